/*
 * Drives the date row with real mouse clicks against a real controller whose HTTP calls end at two
 * local fakes, and reads the outcome from the controller's fields as well as from the row's child
 * widgets. A test calls make() first, which registers the service and then a controller with a
 * fixed clock, and builds the row on that controller. The navigator and the registry are
 * process-wide, so init and cleanup reset both around each test. The row is a local of the test
 * and is gone before cleanup empties the registry.
 */
#include "await_task.h"
#include "datalayers/service/remote/system_data_service.h"
#include "energy_fixture.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/loading/loading_text.h"
#include "infrastructure/component/molekul/systemdata/date_system_data.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "test_registry.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using qb::Json;

class DateSystemDataTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EnergyServers> servers;

    // The clock stands at 20 June 2023, 10:00, so no later day can be picked. The two cells are
    // set only after showChart has been awaited: the first load has then ended and cannot write
    // over them.
    SystemdataController* make() {
        qb::Registry::instance().put(new SystemDataService(servers->base->baseUrl()));
        auto* c = new SystemdataController;
        c->setClock([] { return QDateTime(QDate(2023, 6, 20), QTime(10, 0)); });
        qb::Registry::instance().put(c);
        awaitTask(c->showChart(0));
        c->project.chartMode.set(c->project.ticket(), 1);
        c->chart.activeSince.set(c->chart.ticket(), "2023-06-01");
        return c;
    }
    // The check comes before rect() is read, so a child that findChild does not find is a recorded
    // failure and not a crash.
    static void tap(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
    }

private slots:
    // Set once for the whole class, while init resets the navigator before each test and then
    // opens "/home"; the routes have to outlive that reset.
    void initTestCase() { qb::Navigator::instance().setRoutes({{"/home", [] { return new QLabel("home"); }, {}}}); }
    void init() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers = std::make_unique<EnergyServers>();
        QVERIFY(servers->start());
        // Every request is answered with success false, so a run ends soon and without chart data.
        // Only the dates and the loading state matter here.
        for (auto* fake : {servers->base.get(), servers->live.get()})
            fake->setFallback([](const RecordedRequest&) { return ScriptedReply::json(Json{{"success", false}}); });
        qb::Navigator::instance().offAllNamed("/home");
    }
    void cleanup() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers.reset();
    }

    void arrowsStepAndGrey() {
        auto* c = make();
        c->startDateDay = "2023-06-10";
        c->endDateDay = "2023-06-10";
        DateSystemData row(c);
        row.show();
        tap(row.findChild<QToolButton*>("nextArrow"));
        QCOMPARE(c->startDateDay(), "2023-06-11");
        // The run is loading: the label gives way to "Loading", the arrows grey and refuse.
        QVERIFY(c->chart.isRefreshChart());
        QVERIFY(!row.arrowEnabled(true));
        QVERIFY(row.findChild<LoadingText*>("dateLoading")->isVisible());
        QVERIFY(!row.findChild<QLabel*>("dateLabel")->isVisible());
        tap(row.findChild<QToolButton*>("nextArrow"));
        QCOMPARE(c->startDateDay(), "2023-06-11");
        tap(row.findChild<QWidget*>("dateMiddle"));
        // Route 0 means that no dialog is open: the middle of the row refuses too while the run is
        // loading.
        QCOMPARE(row.dialogRoute(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        QCOMPARE(row.findChild<QLabel*>("dateLabel")->text(), "Sun, 11 Jun 2023");
        QVERIFY(row.arrowEnabled(true));
        // 1 June is the active-since date from make(), so there is no earlier day to step to and
        // the previous arrow ends up disabled.
        c->startDateDay = "2023-06-01";
        tap(row.findChild<QToolButton*>("previousArrow"));
        QVERIFY(c->isDisablePrevious());
        QVERIFY(!row.arrowEnabled(false));
    }

    void dialogPicksAndApplies() {
        auto* c = make();
        c->startDateDay = "2023-06-10";
        c->endDateDay = "2023-06-10";
        DateSystemData row(c);
        row.show();
        tap(row.findChild<QWidget*>("dateMiddle"));
        QVERIFY(row.dialogRoute() != 0);
        auto* dialog = qb::Navigator::instance().currentWidget();
        auto* picker = dialog->findChild<CalendarPicker*>("periodPicker");
        QVERIFY(picker);
        QCOMPARE(picker->size(), QSize(300, 250));
        // The pickable days run from the active-since date to the clock's day: 31 May is one day
        // too early, 21 June one day too late.
        QVERIFY(!picker->isSelectable(QDate(2023, 5, 31)));
        QVERIFY(!picker->isSelectable(QDate(2023, 6, 21)));
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->dayRect(QDate(2023, 6, 12)).center().toPoint());
        QTest::mouseClick(picker, Qt::LeftButton, {}, picker->dayRect(QDate(2023, 6, 14)).center().toPoint());
        // Counts the picked ends, not the days between them: 12 and 14 June give 2, though the
        // label spans three days. This is the pending pick; rangeCount is the applied one and
        // moves only on OK.
        QCOMPARE(c->rangeCountPicked(), 2);
        QCOMPARE(c->dateLabel(), "12 - 14 Jun 2023");
        // Cancel applies nothing; the written texts stay.
        tap(dialog->findChild<QPushButton*>("periodCancel"));
        QTRY_COMPARE_WITH_TIMEOUT(row.dialogRoute(), 0, 5000);
        QCOMPARE(c->rangeCount(), 0);
        QCOMPARE(c->dateLabel(), "12 - 14 Jun 2023");
        // Monthly, then OK: the run reads the applied pick.
        tap(row.findChild<QWidget*>("dateMiddle"));
        // Looked up again, because the dialog of the first tap was closed by Cancel and its
        // pointer must not be used any more.
        dialog = qb::Navigator::instance().currentWidget();
        tap(dialog->findChild<QPushButton*>("periodMonthly"));
        QCOMPARE(c->periodTypePicked(), 1);
        QVERIFY(dialog->findChild<CalendarPicker*>("periodPicker")->controller()->view() ==
                DatePickerController::View::Year);
        tap(dialog->findChild<QPushButton*>("periodOk"));
        QTRY_COMPARE_WITH_TIMEOUT(row.dialogRoute(), 0, 5000);
        QCOMPARE(c->periodType(), 1);
        // No day is clicked in this second dialog, yet OK applies a count of 2.
        QCOMPARE(c->rangeCount(), 2);
        QCOMPARE(c->currentPeriod(), "June/2023");
        // Waits for the run that OK started, so it has ended before the row and the servers are
        // torn down.
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
    }
};

QB_TEST(DateSystemDataTest)
#include "date_system_data_test.moc"
