/*
 * Shows the two menu entries and marks the chosen one. A tap only calls selectMenu() on the
 * controller; the highlight follows from menuIndex, so it is also right when the index is changed
 * elsewhere.
 */
#include "infrastructure/component/molekul/myjobs/card_menu_my_jobs.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QRgb kJobMenuSelected = 0xFF3F3F3F;
}  // namespace

CardMenuMyJobs::CardMenuMyJobs(MyjobsController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuMyJobs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("myJobsMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    // The position in these arrays is the menu index passed to selectMenu(): 0 is Survey, 1 is
    // Installation. CardContentMyJobs shows the installation list for 1, so the order must match
    // it, and both arrays must stay in step.
    const char* const labels[] = {"Survey", "Installation"};
    const char* const names[] = {"myJobsMenuSurvey", "myJobsMenuInstallation"};
    // The tap handlers hold this guarded pointer, so a tap after the controller is destroyed does
    // nothing.
    QPointer<MyjobsController> guard = controller;
    for (int i = 0; i < 2; ++i) {
        auto* item = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                                   .label = QString::fromLatin1(labels[i]),
                                   .onTap = [guard, i] {
                                       if (guard) guard->selectMenu(i);
                                   }});
        item->setObjectName(QString::fromLatin1(names[i]));
        column->addWidget(item);
        items_.append(item);
    }
    column->addStretch();
    if (controller) controller->lists().menuIndex.listen(this, [this] { highlight(); });
    highlight();
}

// Without a controller the selection is -1, which matches no entry, so both stay transparent.
void CardMenuMyJobs::highlight() {
    const int selected = controller_ ? controller_->lists().menuIndex() : -1;
    for (int i = 0; i < items_.size(); ++i) {
        // The whole look is read, changed in its background only and set again, which keeps the
        // entry's other settings.
        KitButton::Look look = items_[i]->look();
        look.background = KitColor::argb(i == selected ? kJobMenuSelected : KitColor::transparent);
        items_[i]->setLook(look);
    }
}
