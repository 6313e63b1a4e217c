/*
 * Takes the view from a host's observable number and rebuilds the calendar whenever that number or
 * the bound text changes.
 */
#include "infrastructure/component/atom/date/date_veltaro.h"

#include "platform/rx.h"

DateVeltaro::DateVeltaro(Options o, QWidget* parent) : DateVeltaroBase(o.dateFormat, o.viewNavigation, parent), o_(o) {
    setObjectName(QStringLiteral("dateVeltaro"));
    if (o_.isCalender) listenTo(o_.isCalender->signal());
    // Null makes the base create a controller owned by this widget.
    build(nullptr);
}

std::optional<DatePickerController::View> DateVeltaro::viewForBuild() const {
    // The host's choice: 0 the month view, anything else the year view.
    const int v = o_.isCalender ? o_.isCalender->value() : 1;
    return v == 0 ? DatePickerController::View::Month : DatePickerController::View::Year;
}
