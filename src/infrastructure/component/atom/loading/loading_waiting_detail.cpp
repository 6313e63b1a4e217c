/*
 * Lays a translucent veil over the parent widget, with a spinner in a WhiteBox at its centre. An
 * event filter on the parent keeps the veil at the parent's size.
 */
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"

#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"

#include <QEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
class WhiteBox : public QWidget {
public:
    WhiteBox() {
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(12, 12, 12, 12);
        layout->addWidget(new CircularProgress(KitColor::brandRed, 36, 4));
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        // Only the rounded shape is filled, so the veil shows through at the corners.
        p.fillPath(KitPaint::roundedPath(rect(), 12), Qt::white);
    }
};
}  // namespace

LoadingWaitingDetail::LoadingWaitingDetail(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("loadingWaitingDetail"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new WhiteBox, 0, Qt::AlignCenter);
    if (parent) {
        parent->installEventFilter(this);
        setGeometry(parent->rect());
        // Puts the veil above the children the parent has now; ones added later would be stacked
        // over it.
        raise();
    }
}

bool LoadingWaitingDetail::eventFilter(QObject* watched, QEvent* e) {
    if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
    // The filter only watches: false lets the parent handle its events as usual.
    return false;
}

void LoadingWaitingDetail::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), KitColor::withOpacity(KitColor::black, 0.3));
}
