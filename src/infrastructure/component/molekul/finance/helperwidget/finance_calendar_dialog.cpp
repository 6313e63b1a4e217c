/*
 * Shows a calendar in a dialog and passes the picked day to the caller's function. The calendar's
 * handler and the heading's close action share one route cell, which is filled when the dialog is
 * pushed and read only when one of them fires.
 */
#include "infrastructure/component/molekul/finance/helperwidget/finance_calendar_dialog.h"

#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/date/date_picker_controller.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_dialog_route.h"

#include <QVBoxLayout>

namespace financecalendar {

QDate farMaxDate() {
    return QDate(2200, 12, 31);
}

int open(const QString& label, QDate current, std::function<void(QDate)> picked) {
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("financeCalendar"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    // A child of the content widget, so it is destroyed together with the calendar that uses it.
    auto* state = new DatePickerController(content);
    // An invalid date, such as a default `QDate()`, opens the calendar on today, with today
    // selected.
    const QDate shown = current.isValid() ? current : QDate::currentDate();
    state->setDisplayDate(shown);
    state->setSelectedDate(shown);
    // The route id is known only once the dialog is pushed.
    const financedialog::RouteCell route = financedialog::newRoute();
    CalendarPicker::Options po;
    po.controller = state;
    po.maxDate = farMaxDate();
    po.boxWidth = 300;
    po.boxHeight = 300;
    // The day is handed over before the dialog closes, and an empty `picked` is skipped. Closing
    // by the heading does not call `picked`, so the caller's date stays as it was.
    po.onSelectionChanged = [route, picked](QDate day) {
        if (picked) picked(day);
        financedialog::close(route);
    };
    auto* picker = new CalendarPicker(po, content);
    picker->setObjectName(QStringLiteral("financeCalendarPicker"));
    column->addWidget(picker, 0, Qt::AlignHCenter);
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                               {.titleHeading = label,
                                                .onCloseTitleHeading = financedialog::closer(route),
                                                .column = content,
                                                .hide = false});
    return *route;
}

}  // namespace financecalendar
