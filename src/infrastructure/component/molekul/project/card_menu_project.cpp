/*
 * Builds a one-entry menu whose tap writes the chosen index into the controller's list state and
 * then starts the project load. The tap does not colour the entry itself: the highlight follows
 * from the state, through the listener on `menuIndex`.
 */
#include "infrastructure/component/molekul/project/card_menu_project.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/size.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroTask>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr QRgb kProjectMenuSelected = 0xFF3F3F3F;
}  // namespace

CardMenuProject::CardMenuProject(ProjectController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardMenuProject"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 20, 0, 20);
    column->setSpacing(0);
    auto* heading = new KitLabel(QStringLiteral("Menu"));
    heading->setObjectName(QStringLiteral("projectMenuHeading"));
    headingB3.copyWith(KitColor::white).applyTo(heading);
    heading->setContentsMargins(20, 0, 20, 0);
    column->addWidget(heading);
    paddingItem.addTo(column);
    // The tap handler holds this guarded pointer instead of a raw one, so a tap after the
    // controller is gone does nothing.
    QPointer<ProjectController> guard = controller;
    item_ = new MenuItem({.icon = QStringLiteral("assets/icons/ic_list.svg"),
                          .label = QStringLiteral("Project Reference"),
                          .onTap = [guard] {
                              if (!guard) return;
                              guard->list().menuIndex = 0;
                              guard->fetchProjectList();
                          }});
    item_->setObjectName(QStringLiteral("projectMenu Project Reference"));
    column->addWidget(item_);
    column->addStretch();
    // `highlight()` dereferences `item_`, so the listener and the first call both come after the
    // entry is built.
    if (controller) controller->list().menuIndex.listen(this, [this] { highlight(); });
    highlight();
}

void CardMenuProject::highlight() {
    // Without a controller nothing counts as selected, and the entry keeps a transparent
    // background.
    const bool selected = controller_ && controller_->list().menuIndex() == 0;
    KitButton::Look look = item_->look();
    // Only the background of the copied look changes; icon, text and other settings go back as
    // they were.
    look.background = KitColor::argb(selected ? kProjectMenuSelected : KitColor::transparent);
    item_->setLook(look);
}
