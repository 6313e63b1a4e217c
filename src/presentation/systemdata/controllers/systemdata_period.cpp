/*
 * Moves the chart period by writing the controller's period fields, which hold the same period in
 * several forms: ISO days to calculate with, a key with the month's name, and a label to show. An
 * arrow step reads the ISO days back, shifts them, rewrites the forms and then starts a chart run.
 * The two dialog functions write fields without starting a run.
 */
#include "presentation/systemdata/controllers/systemdata_period.h"

#include "infrastructure/component/extentions/date_format.h"
#include "platform/alerts.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"

namespace {

// The arrows' bounds are compared as text, so `startDateDay`, today and `activeSince` must all
// keep this form.
const QString kPeriodIso = QStringLiteral("yyyy-MM-dd");

// A day cut at a month's end does not come back: 31 March 2024 less one month is 29 February, and
// one month on from there is 29 March.
QDate sdpShift(int type, const QDate& day, int n) { return type == 1 ? day.addMonths(n) : day.addDays(n); }

}  // namespace

namespace sdperiod {

QString periodKey(int type, const QDate& day) {
    return DatePattern::format(day, type == 1 ? QStringLiteral("MMMM/yyyy") : QStringLiteral("dd/MMMM/yyyy"));
}

QString periodLabel(int type, const QDate& first, const QDate& last) {
    if (type == 1) {
        if (first.year() == last.year() && first.month() == last.month())
            return DatePattern::format(first, QStringLiteral("MMMM yyyy"));
        return DatePattern::format(first, QStringLiteral("MMMM")) + QStringLiteral(" - ") +
               DatePattern::format(last, QStringLiteral("MMMM yyyy"));
    }
    if (first == last) return DatePattern::format(first, QStringLiteral("EEE, dd MMM yyyy"));
    return DatePattern::format(first, QStringLiteral("dd")) + QStringLiteral(" - ") +
           DatePattern::format(last, QStringLiteral("dd MMM yyyy"));
}

bool step(SystemdataController& c, bool forward) {
    const QString todayIso = c.today().toString(kPeriodIso);
    if (forward) {
        const bool atToday = c.startDateDay() == todayIso;
        c.isDisablePrevious = false;
        c.isDisableNext = atToday;
        if (c.chart.isRefreshChart() || c.isDisableNext()) return false;
    } else {
        const bool atFirst = c.startDateDay() == c.chart.activeSince();
        c.isDisablePrevious = atFirst;
        c.isDisableNext = false;
        if (c.chart.isRefreshChart() || c.isDisablePrevious()) return false;
    }
    const int type = c.periodTypePicked();
    const int k = c.rangeCount();
    const QDate start = QDate::fromString(c.startDateDay(), kPeriodIso);
    const QDate end = QDate::fromString(c.endDateDay(), kPeriodIso);
    // Forward from the last period shown, back from the first; the range keeps k + 1 periods.
    const QDate first = forward ? sdpShift(type, end, 1) : sdpShift(type, start, -(k + 1));
    // With 10 to 12 March shown and k = 2, forward gives 13 to 15 March and back gives 7 to 9
    // March.
    const QDate last = forward ? sdpShift(type, end, k + 1) : sdpShift(type, start, -1);
    if (!first.isValid() || !last.isValid()) return false;
    c.startDateDay = first.toString(kPeriodIso);
    c.endDateDay = last.toString(kPeriodIso);
    c.startDate = periodKey(type, first);
    if (type == 1 || k > 0) {
        c.currentPeriod = periodKey(type, first);
        c.currentPeriodDay = first.toString(kPeriodIso);
    }
    c.dateLabel = periodLabel(type, first, last);
    c.showChart(c.project.chartMode());
    // Arriving at today turns the next arrow off at once; the flag set above was judged by the day
    // before the move.
    if (forward && type == 0 && k == 0 && c.startDateDay() == todayIso) c.isDisableNext = true;
    return true;
}

void pickType(SystemdataController& c, int type) {
    const QDate start = QDate::fromString(c.startDateDay(), kPeriodIso);
    c.periodTypePicked = type;
    c.startDate = periodKey(type, start);
    c.dateLabel = periodLabel(type, start, start);
}

void pickRange(SystemdataController& c, const QDate& first, const QDate& last) {
    const int type = c.periodTypePicked();
    // Months are counted across years, ignoring the days: November 2023 to February 2024 is 12 * 1
    // + (2 - 11) = 3.
    const int count = type == 1 ? 12 * (last.year() - first.year()) + (last.month() - first.month())
                                : int(first.daysTo(last));
    // The count leaves out the first period: 1 to 7 March gives 6 and passes, 1 to 8 March gives 7
    // and is refused, as is a negative count.
    if (count >= 0 && count < 7) {
        c.rangeCountPicked = count;
        c.startDate = periodKey(type, first);
        c.startDateDay = first.toString(kPeriodIso);
        c.endDateDay = last.toString(kPeriodIso);
        c.currentPeriod = periodKey(type, first);
        c.currentPeriodDay = first.toString(kPeriodIso);
    } else {
        qb::Alerts::instance().failed(type == 1 ? kMaxMonths : kMaxDays);
        c.startDate = periodKey(type, c.today());
    }
    c.dateLabel = periodLabel(type, first, last);
}

}  // namespace sdperiod
