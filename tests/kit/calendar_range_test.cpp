/*
 * Simulated mouse clicks drive a CalendarPicker in range mode, and the pairs it reports are
 * compared with the range its controller holds. Each test sets up a controller first, hands it to
 * the picker with the two bounds, and taps day or month cells through one helper. A first tap only
 * sets the start in the controller; the second completes the range and makes the callback append
 * to a local list.
 */
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "test_registry.h"

#include <QTest>

namespace {

void tapRangeCell(CalendarPicker& p, const QRectF& r) {
    // On failure QVERIFY leaves only this helper: the calling test is marked failed but carries
    // on.
    QVERIFY(!r.isEmpty());
    QTest::mouseClick(&p, Qt::LeftButton, {}, r.center().toPoint());
}

}  // namespace

class CalendarRangeTest : public QObject {
    Q_OBJECT

private slots:
    void daysInOrderWithinBounds() {
        DatePickerController ctl;
        ctl.setDisplayDate(QDate(2023, 6, 1));
        QList<QPair<QDate, QDate>> told;
        CalendarPicker p({&ctl, QDate(2023, 6, 5), QDate(2023, 6, 20), false,
                          {}, [&](QDate a, QDate b) { told.append({a, b}); }});
        // Before the first day and after the last nothing is taken.
        tapRangeCell(p, p.dayRect(QDate(2023, 6, 4)));
        tapRangeCell(p, p.dayRect(QDate(2023, 6, 21)));
        QVERIFY(!ctl.rangeStart().isValid());
        tapRangeCell(p, p.dayRect(QDate(2023, 6, 16)));
        QCOMPARE(ctl.rangeStart(), QDate(2023, 6, 16));
        QVERIFY(told.isEmpty());
        // This tap lies before the first one, 10 after 16, yet the pair comes out in calendar
        // order.
        tapRangeCell(p, p.dayRect(QDate(2023, 6, 10)));
        QCOMPARE(told, (QList<QPair<QDate, QDate>>{{QDate(2023, 6, 10), QDate(2023, 6, 16)}}));
        QCOMPARE(ctl.rangeEnd(), QDate(2023, 6, 16));
        // A third tap starts a new range; a second tap on the same day is a range of one.
        tapRangeCell(p, p.dayRect(QDate(2023, 6, 12)));
        tapRangeCell(p, p.dayRect(QDate(2023, 6, 12)));
        QCOMPARE(told.last(), qMakePair(QDate(2023, 6, 12), QDate(2023, 6, 12)));
        QVERIFY(!ctl.selectedDate().isValid());
    }
    void monthsGiveTheirFirstDay() {
        DatePickerController ctl;
        ctl.setView(DatePickerController::View::Year);
        ctl.setDisplayDate(QDate(2023, 1, 1));
        QList<QPair<QDate, QDate>> told;
        CalendarPicker p({&ctl, QDate(2023, 1, 15), QDate(2023, 12, 31), false,
                          {}, [&](QDate a, QDate b) { told.append({a, b}); }});
        // January can be tapped although the lower bound is the 15th and the day reported for it,
        // the 1st, lies before that bound.
        tapRangeCell(p, p.monthRect(1));
        tapRangeCell(p, p.monthRect(7));
        QCOMPARE(told, (QList<QPair<QDate, QDate>>{{QDate(2023, 1, 1), QDate(2023, 7, 1)}}));
    }
};

QB_TEST(CalendarRangeTest)
#include "calendar_range_test.moc"
