/*
 * Builds one list row as a widget, either from a lead record or from content the caller has
 * prepared; the record constructor turns its row into such content and delegates. The card's texts
 * and stars are fixed at construction, and afterwards just the check box can change. A tap on the
 * row and a toggle of the box reach the owner through separate callbacks.
 */
#include "infrastructure/component/molekul/crm/view/lead_card.h"

#include "datalayers/models/crm/lead_list_response_model.h"
#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCheckBox>
#include <QMouseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QSignalBlocker>

#include <algorithm>

namespace {
constexpr int kStar = 16;

}  // namespace

QString LeadCard::titleOf(const crm::lead_list::Datum& row) {
    const QString no = row.leadNo.value_or(QString());
    if (!row.contactAddress) return no;
    return no + QLatin1Char(' ') + row.contactAddress->name.value_or(QString());
}

// The release has to fall inside the row, so a press can be called off by moving the pointer out
// before letting go.
void LeadCard::mouseReleaseEvent(QMouseEvent* event) {
    QWidget::mouseReleaseEvent(event);
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()) && onTap_) onTap_();
}

namespace {
// A priority of 5 gives 3 stars, and -1 or a missing one gives 0. The clamp runs on the 64-bit
// value, so the narrowing to int cannot wrap. The first history entry fills the right side of the
// band.
LeadCard::Content leadContentOf(const crm::lead_list::Datum& row) {
    // Priorities run 0 to 3; none shows no star.
    return {.title = LeadCard::titleOf(row),
            .stars = int(std::clamp<qint64>(row.priority.value_or(0), 0, 3)),
            .stage = row.statusSub.value_or(QString()),
            .bandLeft = row.clientName.value_or(QString()),
            .bandRight = row.histories.isEmpty() ? QString() : row.histories.first().desc.value_or(QString())};
}
}  // namespace

LeadCard::LeadCard(const crm::lead_list::Datum& row, Options o, QWidget* parent)
    : LeadCard(leadContentOf(row), std::move(o), parent) {}

LeadCard::LeadCard(const Content& content, Options o, QWidget* parent) : QWidget(parent), onTap_(o.onTap) {
    if (onTap_) setCursor(Qt::PointingHandCursor);
    const QString prefix = content.namePrefix;
    setObjectName(prefix + QStringLiteral("Card"));
    auto* line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(10);
    if (o.selectable) {
        check_ = new QCheckBox;
        check_->setObjectName(prefix + QStringLiteral("Check"));
        check_->setCursor(Qt::PointingHandCursor);
        // The starting state is set before the signal is connected, so building a selected row
        // does not call `onToggle`.
        check_->setChecked(o.selected);
        connect(check_, &QCheckBox::toggled, this, [toggle = o.onToggle] {
            if (toggle) toggle();
        });
        line->addWidget(check_);
    }

    // Clamped here as well, because a caller's own `Content` does not pass through
    // `leadContentOf`.
    stars_ = std::clamp(content.stars, 0, 3);
    // Local copies, so that `decorate` captures plain values and neither the card nor `content`.
    const QString stage = content.stage;
    const int stars = stars_;
    auto* card = new TwoBandCard(
        {.title = content.title,
         .bandLeft = content.bandLeft,
         .bandRight = content.bandRight,
         .namePrefix = prefix,
         .decorate =
             [stars, stage, prefix](QBoxLayout* titleRow, QBoxLayout* upper) {
                 const QPixmap star = Assets::svg(QStringLiteral("assets/icons/ic_star.svg"), kStar, std::nullopt, 2.0);
                 for (int i = 0; i < stars; ++i) {
                     auto* s = new KitLabel;
                     s->setObjectName(prefix + QStringLiteral("Star"));
                     s->setPixmap(star);
                     titleRow->addWidget(s);
                 }
                 auto* label = TwoBandCard::cardText(stage, regular6.copyWith(KitColor::grey), prefix + QStringLiteral("Stage"));
                 label->setAlignment(Qt::AlignRight);
                 upper->addWidget(label);
             },
         .upperMargins = QMargins(15, 10, 15, 6),
         .bandRightBold = content.bandRightBold});
    line->addWidget(card, 1);
}

void LeadCard::setSelected(bool selected) {
    if (!check_) return;
    // With signals blocked, a selection set by the owner does not come back to it as a user's
    // toggle.
    const QSignalBlocker block(check_);
    check_->setChecked(selected);
}
