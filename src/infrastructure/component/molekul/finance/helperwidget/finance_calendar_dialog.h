#pragma once
// The date dialog of the finance forms: the kit's confirmation dialog headed by the input's label
// around a 300 by 300 single-day calendar without limits. A picked day is handed over and the
// dialog closes.
#include <QDate>
#include <QString>

#include <functional>

namespace financecalendar {

// The latest day the forms' calendars offer: these forms set no limit.
QDate farMaxDate();

// Opens the dialog on `current`'s month; returns its route id.
int open(const QString& label, QDate current, std::function<void(QDate)> picked);

}  // namespace financecalendar
