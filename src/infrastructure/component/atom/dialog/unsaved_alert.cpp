/*
 * Fills in a fixed confirmation dialog and makes both answers close that very dialog before the
 * caller's action runs.
 */
#include "infrastructure/component/atom/dialog/unsaved_alert.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "platform/navigator.h"

#include <memory>

namespace kitdialog {

int unsavedAlert(std::function<void()> onCancelAnyway, std::function<void()> onSave) {
    // Starts at 0 and gets the id after showing; the handlers share this holder because they are
    // made first.
    auto route = std::make_shared<int>(0);
    const auto close = [route] {
        auto& nav = qb::Navigator::instance();
        // Does nothing for an id not yet set or a route already gone, so repeated calls do no
        // harm.
        if (*route && nav.contains(*route)) nav.popRoute(*route);
    };
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert");
    o.centerTitleHeading = true;
    o.icon = QStringLiteral("assets/icons/ic_warning_save.svg");
    o.sizeicon = 150;
    o.title = QStringLiteral("It looks like you have been editing something.\nIf you leave before saving, your changes will be lost.");
    o.desc = QStringLiteral("You can save changes by clicking on the following button");
    o.stringConfirm = QStringLiteral("Cancel Anyway");
    o.onConfirm = [close, onCancelAnyway] {
        // Closing comes first, so a route the callback pushes or pops is not mixed up with the
        // alert.
        close();
        if (onCancelAnyway) onCancelAnyway();
    };
    o.stringCancel = QStringLiteral("Save");
    // The filled button, so saving is the answer that stands out.
    o.onCancel = [close, onSave] {
        close();
        if (onSave) onSave();
    };
    o.onCloseTitleHeading = close;
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

}  // namespace kitdialog
