#include "infrastructure/component/molekul/crm/view/lead_card.h"

#include "datalayers/models/crm/lead_list_response_model.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int kStar = 16;

QLabel* leadLabel(const QString& text, TextStyle style, const char* name) {
    auto* l = new QLabel(text);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    l->setTextFormat(Qt::PlainText);
    // A long text wraps inside the card rather than widening it (and every card of the page).
    l->setWordWrap(true);
    return l;
}

// The grey band at the foot of the card, rounded like the card's lower corners.
class Band : public QWidget {
public:
    Band() { setObjectName(QStringLiteral("leadCardBand")); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(KitPaint::roundedPath(rect(), InputBorder{0, 0, 10, 10, 0}), KitColor::argb(KitColor::lightGrey));
    }
};
}  // namespace

QString LeadCard::titleOf(const crm::lead_list::Datum& row) {
    const QString no = row.leadNo.value_or(QString());
    if (!row.contactAddress) return no;
    return no + QLatin1Char(' ') + row.contactAddress->name.value_or(QString());
}

void LeadCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

LeadCard::LeadCard(const crm::lead_list::Datum& row, Options o, QWidget* parent) : QWidget(parent), onTap_(o.onTap) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
    setObjectName(QStringLiteral("leadCard"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    if (o.selectable) {
        check_ = new QCheckBox;
        check_->setObjectName(QStringLiteral("leadCheck"));
        check_->setCursor(Qt::PointingHandCursor);
        check_->setChecked(o.selected);
        connect(check_, &QCheckBox::toggled, this, [toggle = o.onToggle] {
            if (toggle) toggle();
        });
        line->addWidget(check_);
    }

    auto* body = new QWidget;
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    auto* top = new QWidget;
    auto* topColumn = new QVBoxLayout(top);
    topColumn->setContentsMargins(15, 10, 15, 6);
    topColumn->setSpacing(2);
    auto* first = new QHBoxLayout;
    first->setSpacing(2);
    first->addWidget(leadLabel(titleOf(row), headingB4.copyWith(KitColor::darkText), "leadTitle"), 1);
    // Priorities run 0 to 3; none shows no star.
    stars_ = int(std::clamp<qint64>(row.priority.value_or(0), 0, 3));
    const QPixmap star = Assets::svg(QStringLiteral("assets/icons/ic_star.svg"), kStar, std::nullopt, 2.0);
    for (int i = 0; i < stars_; ++i) {
        auto* s = new QLabel;
        s->setObjectName(QStringLiteral("leadStar"));
        s->setPixmap(star);
        first->addWidget(s);
    }
    topColumn->addLayout(first);
    auto* stage = leadLabel(row.statusSub.value_or(QString()), regular6.copyWith(KitColor::grey), "leadStage");
    stage->setAlignment(Qt::AlignRight);
    topColumn->addWidget(stage);
    column->addWidget(top);

    auto* band = new Band;
    auto* bandRow = new QHBoxLayout(band);
    bandRow->setContentsMargins(15, 6, 15, 6);
    bandRow->addWidget(leadLabel(row.clientName.value_or(QString()), regular5.copyWith(KitColor::darkText), "leadClient"), 1);
    const QString history = row.histories.isEmpty() ? QString() : row.histories.first().desc.value_or(QString());
    auto* desc = leadLabel(history, regular5.copyWith(KitColor::darkText), "leadHistory");
    desc->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    bandRow->addWidget(desc, 1);
    column->addWidget(band);

    line->addWidget(new CardVeltaro({.child = body, .blurRadius = 2}), 1);
}

void LeadCard::setSelected(bool selected) {
    if (!check_) return;
    const QSignalBlocker block(check_);
    check_->setChecked(selected);
}
