/*
 * Runs the shared picker on the caller's controller, or on one the base creates when none is
 * given, with a fixed view taking precedence over the observed one.
 */
#include "infrastructure/component/atom/date/date_veltaro_costum.h"

#include "platform/rx.h"

DateVeltaroCostum::DateVeltaroCostum(Options o, QWidget* parent)
    : DateVeltaroBase(o.date, o.viewNavigation, parent), o_(o) {
    setObjectName(QStringLiteral("dateVeltaroCostum"));
    if (o_.isCalender) listenTo(o_.isCalender->signal());
    build(o_.pickerController);
}

std::optional<DatePickerController::View> DateVeltaroCostum::viewForBuild() const {
    // With `view` set, a change of `isCalender` still rebuilds but cannot choose the view.
    const std::optional<int> v = o_.view ? o_.view : (o_.isCalender ? std::optional<int>(o_.isCalender->value()) : std::nullopt);
    if (v == 0) return DatePickerController::View::Month;
    if (v == 1) return DatePickerController::View::Year;
    return std::nullopt;  // any other value leaves the view as it was
}
