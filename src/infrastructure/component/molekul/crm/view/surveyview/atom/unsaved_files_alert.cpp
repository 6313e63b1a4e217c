/*
 * Opens the alert through `DialogVeltaro::confirmationDialog` and returns its route id at once,
 * without waiting for an answer. The answer arrives later through the two button handlers, and an
 * empty callback just closes the alert.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/atom/unsaved_files_alert.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "platform/navigator.h"

#include <memory>

namespace unsavedfiles {

int ask(std::function<void()> onCancelAnyway, std::function<void()> onSave) {
    // The handlers are built before the alert has a route id, so they share this cell. It is
    // filled when the dialog opens and read when a button is pressed.
    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert");
    o.centerTitleHeading = true;
    o.icon = QStringLiteral("assets/icons/ic_warning_save.svg");
    o.sizeicon = 150;
    o.title = QStringLiteral(
        "It looks like you have been editing something.\nIf you leave before saving, your changes will be lost.");
    o.desc = QStringLiteral("You can save changes by clicking on the following button");
    o.stringConfirm = QStringLiteral("Cancel Anyway");
    o.onConfirm = [route, onCancelAnyway] {
        qb::Navigator::instance().popRoute(*route);
        if (onCancelAnyway) onCancelAnyway();
    };
    o.stringCancel = QStringLiteral("Save");
    o.onCancel = [route, onSave] {
        qb::Navigator::instance().popRoute(*route);
        if (onSave) onSave();
    };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

}  // namespace unsavedfiles
