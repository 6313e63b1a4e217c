/*
 * Lays out and paints a dialog box whose outer margin is room for its own shadow, so layout,
 * minimum width and painting have to agree on kShadow.
 */
#include "infrastructure/component/atom/dialog/dialog_frame.h"

#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kShadow = 12;
}

DialogFrame::DialogFrame(QWidget* content, QMargins titlePadding) : content_(content) {
    setObjectName(QStringLiteral("dialogVeltaro"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(kShadow, kShadow, kShadow, kShadow);
    column->setSpacing(0);
    // The empty title line keeps the toolkit's title height above the content.
    auto* title = new KitLabel(QString());
    title->setObjectName(QStringLiteral("dialogTitleLine"));
    TextStyle{20, QFont::Medium}.applyTo(title);
    title->setContentsMargins(titlePadding);
    // Fixed because the text is empty: with a font height of 24 and paddings of 8 above and below,
    // the line is 40 high.
    title->setFixedHeight(title->fontMetrics().height() + titlePadding.top() + titlePadding.bottom());
    column->addWidget(title);
    auto* padded = new QVBoxLayout;
    padded->setContentsMargins(8, 8, 8, 8);
    padded->addWidget(content);
    column->addLayout(padded);
    column->addSpacing(16);
    // 280 is the visible box; with 12 of shadow room on both sides the widget is at least 304
    // wide.
    setMinimumWidth(280 + 2 * kShadow);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Maximum);
}

void DialogFrame::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF box = QRectF(rect()).adjusted(kShadow, kShadow, -kShadow, -kShadow);
    // Painted before the box, which then covers the inner part and leaves just the rim, moved 4
    // down.
    KitPaint::shadow(p, box.translated(0, 4), 20, kShadow, QColor(0, 0, 0, 60));
    p.fillPath(KitPaint::roundedPath(box, 20), palette().color(QPalette::Base));
}
