#pragma once
// The period moves of the chart period row, over the controller's period fields and its "today":
// the steps forward and back, the Daily/Monthly toggle and the range picked in its dialog. Keys
// carry month names ("dd/MMMM/yyyy", "MMMM/yyyy"), as the chart calls expect; a month step whose
// day the new month lacks takes that month's last day.
#include <QDate>
#include <QString>

class SystemdataController;

namespace sdperiod {

inline const QString kMaxDays = QStringLiteral("Max selected 7 days");
inline const QString kMaxMonths = QStringLiteral("Max selected 6 month");

// The key of `day` for period type `type` (0 day, 1 month).
QString periodKey(int type, const QDate& day);
// The row's label of a period from `first` to `last`: one day or month alone, else a range.
QString periodLabel(int type, const QDate& first, const QDate& last);

// One step by `periodTypePicked` and k = `rangeCount` (`forward` true for the next arrow). It
// first sets the arrows' flags; it moves nothing during a run or at its bound, otherwise writes
// the period fields and starts `showChart` with `chartMode` without waiting. True when it moved.
bool step(SystemdataController& c, bool forward);
// The dialog's toggle: the type, and `startDate` and `dateLabel` of `startDateDay` in its form.
void pickType(SystemdataController& c, int type);
// A selection from `first` to `last` in the dialog: at most 6 further days or months, else the
// red snackbar; the label in every case.
void pickRange(SystemdataController& c, const QDate& first, const QDate& last);

}  // namespace sdperiod
