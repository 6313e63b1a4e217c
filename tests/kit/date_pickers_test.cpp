// The three date pickers: the bound text, the views, no future days, and the pick-one close.
#include "patience.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/date/date_veltaro_costum.h"
#include "infrastructure/component/atom/date/date_veltaro_pick_one.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "kit_test_support.h"
#include "platform/rx.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// The two observable fields that DateVeltaro::of takes from its host. A 1 in isCalender opens the
// year view, so tests that click days set it to 0 before they build the picker.
struct Host {
    qb::Rx<int> isCalender{1};
    qb::Rx<QString> dateFormat{QStringLiteral("2024-02-29")};
};

// Clicks the centre of a cell. An empty rectangle fails the check and no click is sent, but
// QVERIFY returns only from this helper and the test itself goes on.
void clickAt(CalendarPicker* p, const QRectF& r) {
    QVERIFY(!r.isEmpty());
    QTest::mouseClick(p, Qt::LeftButton, {}, r.center().toPoint());
}
}  // namespace

class DatePickersTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window_ = nullptr;

private slots:
    void initTestCase() {
        window_ = new qb::MainWindow;
        window_->show();
    }
    void cleanupTestCase() { delete window_; }
    // Runs before every data row as well. It leaves /home as the only route, so depth is 1 and an
    // opened dialog makes it 2.
    void init() {
        kittest::resetNavigation(window_);
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
    }
    // Dialogs of a test go before its locals do.
    void cleanup() { kittest::resetNavigation(window_); }

    void boundLeapDayOpensSelectedAndShown() {
        qb::Rx<QString> date{QStringLiteral("2024-02-29")};
        DatePickerController c;
        DateVeltaroPickOne pick({.pickerController = &c, .date = &date});
        // Nothing has been clicked or shown yet: building the picker is enough to carry the bound
        // text into the controller.
        QCOMPARE(c.selectedDate(), QDate(2024, 2, 29));
        QCOMPARE(c.displayDate(), QDate(2024, 2, 29));
        QCOMPARE(c.view(), DatePickerController::View::Month);
        QCOMPARE(pick.picker()->title(), QStringLiteral("February 2024"));
    }

    void boundTextForms_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QDate>("day");
        QTest::newRow("date") << "2024-03-05" << QDate(2024, 3, 5);
        // The time part is dropped, so a minute before midnight still gives the 5th.
        QTest::newRow("date and time") << "2024-03-05T23:59:10" << QDate(2024, 3, 5);
        QTest::newRow("space and zone") << "2024-03-05 10:00:00Z" << QDate(2024, 3, 5);
        QTest::newRow("no date") << "soon" << QDate();
        QTest::newRow("empty") << "" << QDate();
    }
    void boundTextForms() {
        QFETCH(QString, text);
        QFETCH(QDate, day);
        qb::Rx<QString> date{text};
        DatePickerController c;
        DateVeltaroCostum picker({.pickerController = &c, .view = 0, .date = &date});
        QCOMPARE(c.selectedDate(), day);
        // A text that is no date shows the current month and selects nothing.
        QCOMPARE(c.displayDate(), day.isValid() ? day : QDate::currentDate());
    }

    void pickWritesTheDayAndOnlyPickOneCloses_data() {
        // The numbers 0, 1 and 2 choose the class to build, because the three are made in
        // different ways.
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("depthAfter");
        QTest::newRow("DateVeltaro") << 0 << 2;
        QTest::newRow("DateVeltaroCostum") << 1 << 2;
        // Depth 1 means the dialog has closed after the pick and only /home is left.
        QTest::newRow("DateVeltaroPickOne") << 2 << 1;
    }
    void pickWritesTheDayAndOnlyPickOneCloses() {
        QFETCH(int, kind);
        QFETCH(int, depthAfter);
        Host host;
        // Day cells are needed for the click below, so the host must ask for the month view before
        // the picker is made.
        host.isCalender = 0;
        host.dateFormat = QStringLiteral("2024-03-20");
        DatePickerController c;
        DateVeltaroBase* picker = nullptr;
        // This one is not given the local controller c, so its controller is reached through the
        // picker itself.
        if (kind == 0) picker = DateVeltaro::of(host);
        if (kind == 1) picker = new DateVeltaroCostum({.pickerController = &c, .view = 0, .date = &host.dateFormat});
        if (kind == 2) picker = new DateVeltaroPickOne({.pickerController = &c, .date = &host.dateFormat});
        QPointer<DateVeltaroBase> guard(picker);
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.column = picker});
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        clickAt(picker->picker(), picker->picker()->dayRect(QDate(2024, 3, 5)));
        // The bound text is written in all three cases; only what happens to the dialog differs.
        QCOMPARE(host.dateFormat(), QStringLiteral("2024-03-05"));
        QCOMPARE(qb::Navigator::instance().depth(), depthAfter);
        // Once the dialog has closed, the picker in it may be gone too, so its controller is read
        // only while the dialog is still open.
        if (depthAfter == 2) QCOMPARE(picker->pickerController()->selectedDate(), QDate(2024, 3, 5));
    }

    void pickOneClosesTheSnackbarFirst() {
        AlertVeltaro& a = AlertVeltaro::instance();
        // The alert object is shared by the whole process, so its timings are set again at the end
        // of this test.
        a.setTimings(3000, 10);
        qb::Rx<QString> date{QStringLiteral("2024-03-20")};
        DatePickerController c;
        auto* pick = new DateVeltaroPickOne({.pickerController = &c, .date = &date});
        DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, {.column = pick});
        AlertVeltaro::errorSnackBar(QStringLiteral("shown"));
        QVERIFY(a.current());
        // The spy must be listening before the click, because the pick itself starts the closing
        // of the snackbar.
        QSignalSpy closed(&a, &AlertVeltaro::closed);
        clickAt(pick->picker(), pick->picker()->dayRect(QDate(2024, 3, 6)));
        QCOMPARE(date(), QStringLiteral("2024-03-06"));
        QCOMPARE(qb::Navigator::instance().depth(), 2);  // the back step took the snackbar
        // Closing ends some time after the click, so the test waits for the signal before it
        // changes the timings.
        QVERIFY(qbtest::waitForSignal(closed, 3000));
        a.setTimings(3000, 1000);
    }

    void tomorrowIsNeverSelectable_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("DateVeltaro") << 0;
        QTest::newRow("DateVeltaroCostum") << 1;
        QTest::newRow("DateVeltaroPickOne") << 2;
    }
    void tomorrowIsNeverSelectable() {
        QFETCH(int, kind);
        const QDate today = QDate::currentDate();
        const QDate tomorrow = today.addDays(1);
        Host host;
        host.isCalender = 0;
        // Today is the latest day that can be picked; starting from it, any change of the text or
        // the selection shows that a later day got through.
        host.dateFormat = CalendarPicker::formatDate(today);
        DatePickerController c;
        // Declared after host and c, so it is destroyed before them: locals go in reverse order,
        // and the picker holds pointers to their fields.
        std::unique_ptr<DateVeltaroBase> picker;
        if (kind == 0) picker.reset(DateVeltaro::of(host));
        if (kind == 1) picker.reset(new DateVeltaroCostum({.pickerController = &c, .view = 0, .date = &host.dateFormat}));
        if (kind == 2) picker.reset(new DateVeltaroPickOne({.pickerController = &c, .date = &host.dateFormat}));
        CalendarPicker* p = picker->picker();
        QVERIFY(p->isSelectable(today));
        QVERIFY(!p->isSelectable(tomorrow));
        // Tomorrow in this month: a click changes nothing; in the next month: no paging there.
        if (tomorrow.month() == today.month()) clickAt(p, p->dayRect(tomorrow));
        else QVERIFY(!p->canPageForward());
        // Called directly, whatever canPageForward says, so the limit must hold inside the method
        // as well. The month after the current one lies wholly in the future in either case.
        p->pageForward();
        QCOMPARE(host.dateFormat(), CalendarPicker::formatDate(today));
        QCOMPARE(picker->pickerController()->selectedDate(), today);
        QVERIFY(picker->pickerController()->displayDate() <= today);
    }

    void yearViewFutureMonthsArePale() {
        const QDate today = QDate::currentDate();
        qb::Rx<QString> date{CalendarPicker::formatDate(today)};
        DatePickerController c;
        DateVeltaroCostum picker({.pickerController = &c, .view = 1, .date = &date});
        QCOMPARE(picker.picker()->title(), QString::number(today.year()));
        // The year shown is the current one, and the next holds only future months.
        QVERIFY(!picker.picker()->canPageForward());
        // In December the shown year has no later month left to click.
        if (today.month() < 12) {
            clickAt(picker.picker(), picker.picker()->monthRect(today.month() + 1));
            QCOMPARE(date(), CalendarPicker::formatDate(today));
        }
    }

    void costumViewChoice_data() {
        QTest::addColumn<int>("view");  // -1 absent
        QTest::addColumn<int>("isCalender");
        QTest::addColumn<bool>("yearView");
        QTest::newRow("view 0 beats isCalender 1") << 0 << 1 << false;
        QTest::newRow("view 1 beats isCalender 0") << 1 << 0 << true;
        QTest::newRow("no view, isCalender 1") << -1 << 1 << true;
        QTest::newRow("no view, isCalender 0") << -1 << 0 << false;
        // Neither 0 nor 1 asks for a view, so the controller keeps the one it started with, which
        // is not Year.
        QTest::newRow("other value leaves the view") << -1 << 7 << false;
    }
    void costumViewChoice() {
        QFETCH(int, view);
        QFETCH(int, isCalender);
        QFETCH(bool, yearView);
        // Passed by address, so it is declared before the picker and outlives it.
        qb::Rx<int> crmIsCalender{isCalender};
        qb::Rx<QString> date{QStringLiteral("2024-03-05")};
        DatePickerController c;
        DateVeltaroCostum picker({.pickerController = &c, .isCalender = &crmIsCalender,
                                  .view = view < 0 ? std::nullopt : std::optional<int>(view), .date = &date});
        QCOMPARE(c.view() == DatePickerController::View::Year, yearView);
    }

    void yearViewPicksOrNavigates_data() {
        QTest::addColumn<bool>("viewNavigation");
        QTest::newRow("no navigation: the month's first day") << false;
        QTest::newRow("navigation: the month's days") << true;
    }
    void yearViewPicksOrNavigates() {
        QFETCH(bool, viewNavigation);
        qb::Rx<QString> date{QStringLiteral("2024-03-05")};
        DatePickerController c;
        // The picker starts in the year view in both rows; only viewNavigation differs.
        DateVeltaroCostum picker({.pickerController = &c, .view = 1, .date = &date, .viewNavigation = viewNavigation});
        clickAt(picker.picker(), picker.picker()->monthRect(7));
        if (!viewNavigation) {
            // Without navigation a month is itself the answer, written as its first day.
            QCOMPARE(date(), QStringLiteral("2024-07-01"));
            return;
        }
        // With navigation the first click only turns the page to July, so the text must be
        // unchanged until a day is clicked.
        QCOMPARE(date(), QStringLiteral("2024-03-05"));
        QCOMPARE(c.view(), DatePickerController::View::Month);
        QCOMPARE(picker.picker()->title(), QStringLiteral("July 2024"));
        clickAt(picker.picker(), picker.picker()->dayRect(QDate(2024, 7, 9)));
        QCOMPARE(date(), QStringLiteral("2024-07-09"));
    }

    void hostFieldsRebuildDateVeltaro() {
        Host host;
        std::unique_ptr<DateVeltaro> picker(DateVeltaro::of(host));
        QCOMPARE(picker->pickerController()->view(), DatePickerController::View::Year);
        // The picker follows its host's fields: a plain assignment is enough, and the new view is
        // there on the next line without running the event loop.
        host.isCalender = 0;
        QCOMPARE(picker->pickerController()->view(), DatePickerController::View::Month);
        host.dateFormat = QStringLiteral("2023-11-02");
        QCOMPARE(picker->pickerController()->selectedDate(), QDate(2023, 11, 2));
        // The new text moves the page as well as the selection, from February 2024 to November
        // 2023.
        QCOMPARE(picker->picker()->title(), QStringLiteral("November 2023"));
    }

    void pickOneHeaderOpensNothing() {
        qb::Rx<QString> date{QStringLiteral("2024-03-05")};
        DatePickerController c;
        DateVeltaroPickOne pick({.pickerController = &c, .date = &date});
        // A click on the title must not lead to the year view here: this picker stays on the days
        // of a month.
        clickAt(pick.picker(), pick.picker()->titleRect());
        QCOMPARE(c.view(), DatePickerController::View::Month);
    }
};

#include "date_pickers_test.moc"
QB_TEST(DatePickersTest)
