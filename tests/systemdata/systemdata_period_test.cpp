/*
 * Tests how the system data controller's period is stepped, switched between days and months,
 * picked as a range and applied. A fixed clock makes "today" the same in every run, and two fake
 * servers log which harvest periods are asked for. Tests that need a given period write it
 * straight into the controller, call the sdperiod functions and compare dates, key and label;
 * where a run follows, they wait for the refresh flag to fall before reading the log. Picked and
 * applied values are separate fields, and several checks rest on that difference.
 */
#include "patience.h"
#include "await_task.h"
#include "datalayers/service/remote/system_data_service.h"
#include "energy_fixture.h"
#include "platform/alerts.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "presentation/systemdata/controllers/systemdata_period.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using qb::Json;

namespace {

// The day before the 29th in a leap year: stepping on from here is refused, while the month row
// below may still land on February 29.
const QDate kSdpToday(2024, 2, 28);

Json sdpHarvestReply() {
    return {{"success", true}, {"data", {{"header", {{"harvest_ratio", 1}, {"sum_harvest", 1}}}, {"chart", Json::array()}}}};
}

}  // namespace

class SystemdataPeriodTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EnergyServers> servers;
    // Harvest periods in the order they were asked for. make() empties it at its end, so a test
    // sees its own requests alone.
    QStringList harvestAsked;

    // Builds a controller at rest. The service is registered before the controller, and the clock
    // is set before the controller is registered, so it has the fixed day from then on. Loading
    // and one chart run must be over before a test starts, because a step is refused while the
    // chart refreshes. The registry holds both objects until cleanup resets it.
    SystemdataController* make() {
        qb::Registry::instance().put(new SystemDataService(servers->base->baseUrl()));
        auto* c = new SystemdataController;
        c->setClock([] { return QDateTime(kSdpToday, QTime(10, 0)); });
        qb::Registry::instance().put(c);
        (void)qbtest::waitFor([c] { return !c->isLoading(); });
        // A run that has ended: the row steps only then.
        awaitTask(c->showChart(0));
        c->project.chartMode.set(c->project.ticket(), 1);
        harvestAsked.clear();
        return c;
    }
    // Writes a period as if it had been picked and applied, without starting a run. k is the
    // number of periods after the first, so June 10 to 12 goes with k = 2; it isn't derived from
    // the dates, and the caller must keep them in line. The label and rangeCountPicked stay as
    // they were.
    static void show(SystemdataController* c, int type, int k, const QDate& first, const QDate& last) {
        c->periodTypePicked = type;
        c->periodType = type;
        c->rangeCount = k;
        c->startDateDay = first.toString("yyyy-MM-dd");
        c->endDateDay = last.toString("yyyy-MM-dd");
        c->startDate = sdperiod::periodKey(type, first);
        c->currentPeriod = c->startDate();
        c->currentPeriodDay = c->startDateDay();
    }

private slots:
    void init() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers = std::make_unique<EnergyServers>();
        QVERIFY(servers->start());
        harvestAsked.clear();
        // Both servers get the same answers and the same recorder, so the log doesn't depend on
        // which of them a request goes to.
        for (auto* fake : {servers->base.get(), servers->live.get()}) {
            fake->setFallback([](const RecordedRequest& r) {
                if (r.path.startsWith("/api/v1/chart/harvest/")) return ScriptedReply::json(sdpHarvestReply());
                return ScriptedReply::json(Json{{"success", false}});
            });
            connect(fake, &FakeBackend::requestReceived, this, [this](const RecordedRequest& r) {
                if (!r.path.startsWith("/api/v1/chart/harvest/")) return;
                const QString day = r.queryValue("search_date");
                // A day request is logged as its search_date, such as 01/July/2023. One without it
                // is logged from month and year, in the letter case of the query, which is why the
                // rows below expect "july/2023" here but "July/2023" as startDate.
                harvestAsked << (day.isEmpty() ? r.queryValue("month") + '/' + r.queryValue("year") : day);
            });
        }
    }
    // Pages go first, then the registry with controller and service, and the servers last, so the
    // service doesn't outlive the server whose address it was given.
    void cleanup() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers.reset();
    }

    // A step moves the whole range by its own length, k + 1 periods, so the new range borders on
    // the old one: June 10 to 12 with k = 2 moves 3 days to June 13 to 15, and July to September
    // moves 3 months to October to December.
    void steps_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<int>("k");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<bool>("forward");
        QTest::addColumn<QDate>("newFirst");
        QTest::addColumn<QDate>("newLast");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("asked");
        QTest::newRow("day next") << 0 << 0 << QDate(2023, 6, 30) << QDate(2023, 6, 30) << true << QDate(2023, 7, 1)
                                  << QDate(2023, 7, 1) << "01/July/2023" << "Sat, 01 Jul 2023" << "01/July/2023";
        QTest::newRow("day back") << 0 << 0 << QDate(2023, 7, 1) << QDate(2023, 7, 1) << false << QDate(2023, 6, 30)
                                  << QDate(2023, 6, 30) << "30/June/2023" << "Fri, 30 Jun 2023" << "30/June/2023";
        QTest::newRow("days next") << 0 << 2 << QDate(2023, 6, 10) << QDate(2023, 6, 12) << true << QDate(2023, 6, 13)
                                   << QDate(2023, 6, 15) << "13/June/2023" << "13 - 15 Jun 2023" << "13/June/2023";
        QTest::newRow("days back") << 0 << 2 << QDate(2023, 6, 13) << QDate(2023, 6, 15) << false << QDate(2023, 6, 10)
                                   << QDate(2023, 6, 12) << "10/June/2023" << "10 - 12 Jun 2023" << "10/June/2023";
        QTest::newRow("month next") << 1 << 0 << QDate(2023, 6, 1) << QDate(2023, 6, 1) << true << QDate(2023, 7, 1)
                                    << QDate(2023, 7, 1) << "July/2023" << "July 2023" << "july/2023";
        QTest::newRow("months next") << 1 << 2 << QDate(2023, 7, 1) << QDate(2023, 9, 1) << true << QDate(2023, 10, 1)
                                     << QDate(2023, 12, 1) << "October/2023" << "October - December 2023" << "october/2023";
        QTest::newRow("over the year") << 1 << 0 << QDate(2023, 12, 1) << QDate(2023, 12, 1) << true << QDate(2024, 1, 1)
                                       << QDate(2024, 1, 1) << "January/2024" << "January 2024" << "january/2024";
        QTest::newRow("back over the year") << 1 << 0 << QDate(2024, 1, 1) << QDate(2024, 1, 1) << false
                                            << QDate(2023, 12, 1) << QDate(2023, 12, 1) << "December/2023"
                                            << "December 2023" << "december/2023";
        // January has a 31st and February doesn't, so the day is cut to the month's last, the 29th
        // in 2024. That is one day after the fixed today, yet the step must go through, as the
        // month is the current one.
        QTest::newRow("31st, month next") << 1 << 0 << QDate(2024, 1, 31) << QDate(2024, 1, 31) << true
                                          << QDate(2024, 2, 29) << QDate(2024, 2, 29) << "February/2024"
                                          << "February 2024" << "february/2024";
    }
    void steps() {
        QFETCH(int, type);
        QFETCH(int, k);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(bool, forward);
        QFETCH(QDate, newFirst);
        QFETCH(QDate, newLast);
        QFETCH(QString, startDate);
        QFETCH(QString, label);
        QFETCH(QString, asked);
        auto* c = make();
        // Earlier than any date in the rows, so the first active day doesn't stop the steps back.
        c->chart.activeSince.set(c->chart.ticket(), "2020-09-01");
        show(c, type, k, first, last);
        QVERIFY(sdperiod::step(*c, forward));
        QCOMPARE(c->startDateDay(), newFirst.toString("yyyy-MM-dd"));
        QCOMPARE(c->endDateDay(), newLast.toString("yyyy-MM-dd"));
        QCOMPARE(c->startDate(), startDate);
        QCOMPARE(c->dateLabel(), label);
        if (k > 0 || type == 1) {
            QCOMPARE(c->currentPeriod(), startDate);
            QCOMPARE(c->currentPeriodDay(), newFirst.toString("yyyy-MM-dd"));
        }
        // The run must be marked as started when step returns; the log is complete only once the
        // mark is gone.
        QVERIFY(c->chart.isRefreshChart());
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        // value(0) gives an empty string if nothing was asked, so the check fails without reading
        // past the end. One request goes out per period: k = 2 makes three, the first for the new
        // first period.
        QCOMPARE(harvestAsked.value(0), asked);
        QCOMPARE(harvestAsked.size(), k + 1);
    }

    void greying() {
        auto* c = make();
        // Next on today only greys the arrow.
        show(c, 0, 0, kSdpToday, kSdpToday);
        QVERIFY(!sdperiod::step(*c, true));
        QVERIFY(c->isDisableNext());
        QCOMPARE(c->startDateDay(), "2024-02-28");
        // A day step onto today greys it in the same tap.
        show(c, 0, 0, kSdpToday.addDays(-1), kSdpToday.addDays(-1));
        // From February 27 to 28: the step itself succeeds, and the arrow greys because no further
        // one is possible.
        QVERIFY(sdperiod::step(*c, true));
        QVERIFY(c->isDisableNext());
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        // Back greys at the first active day.
        c->chart.activeSince.set(c->chart.ticket(), "2023-06-01");
        show(c, 0, 0, QDate(2023, 6, 1), QDate(2023, 6, 1));
        QVERIFY(!sdperiod::step(*c, false));
        QVERIFY(c->isDisablePrevious());
        // The grey set by the step onto today must be gone, now that the period lies in the past.
        QVERIFY(!c->isDisableNext());
        // During a run nothing steps.
        show(c, 0, 0, QDate(2023, 6, 5), QDate(2023, 6, 5));
        c->chart.isRefreshChart.set(c->chart.ticket(), true);
        // June 5 has room on both sides, after the first active day and before today, so only the
        // refresh flag can be what refuses these steps.
        QVERIFY(!sdperiod::step(*c, true));
        QVERIFY(!sdperiod::step(*c, false));
        QCOMPARE(c->startDateDay(), "2023-06-05");
    }

    void toggle() {
        auto* c = make();
        show(c, 0, 0, QDate(2023, 6, 10), QDate(2023, 6, 12));
        c->rangeCountPicked = 2;
        // Switching to months rewrites the key and the label but keeps the days behind them. That
        // is why switching back finds June 10 again, though the label then names a single day in
        // spite of the picked count of 2.
        sdperiod::pickType(*c, 1);
        QCOMPARE(c->periodTypePicked(), 1);
        QCOMPARE(c->startDate(), "June/2023");
        QCOMPARE(c->dateLabel(), "June 2023");
        QCOMPARE(c->endDateDay(), "2023-06-12");
        QCOMPARE(c->rangeCountPicked(), 2);
        sdperiod::pickType(*c, 0);
        QCOMPARE(c->startDate(), "10/June/2023");
        QCOMPARE(c->dateLabel(), "Sat, 10 Jun 2023");
        // Cancelled after the toggle: the steps follow the toggled type, the run keeps its own.
        sdperiod::pickType(*c, 1);
        // Only the picked type has changed, the applied one is still days. The step follows the
        // picked type: from June 10 it reaches July, where a day step would give 11/June/2023.
        QCOMPARE(c->periodType(), 0);
        c->endDateDay = "2023-06-10";
        c->rangeCount = 0;
        QVERIFY(sdperiod::step(*c, true));
        QCOMPARE(c->startDate(), "July/2023");
    }

    // The count is the distance from first to last, and 6 is the largest accepted for both types:
    // June 10 to 16 passes, June 10 to 17 is 7 and is refused. Months are counted across the year,
    // so December 2023 to January 2024 gives 1.
    void ranges_data() {
        QTest::addColumn<int>("type");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("alert");
        QTest::newRow("six days on") << 0 << QDate(2023, 6, 10) << QDate(2023, 6, 16) << 6 << "10/June/2023"
                                     << "10 - 16 Jun 2023" << "";
        QTest::newRow("seven days on") << 0 << QDate(2023, 6, 10) << QDate(2023, 6, 17) << -1 << "28/February/2024"
                                       << "10 - 17 Jun 2023" << "Max selected 7 days";
        QTest::newRow("one day") << 0 << QDate(2023, 6, 10) << QDate(2023, 6, 10) << 0 << "10/June/2023"
                                 << "Sat, 10 Jun 2023" << "";
        QTest::newRow("January to July") << 1 << QDate(2023, 1, 1) << QDate(2023, 7, 1) << 6 << "January/2023"
                                         << "January - July 2023" << "";
        QTest::newRow("January to August") << 1 << QDate(2023, 1, 1) << QDate(2023, 8, 1) << -1 << "February/2024"
                                           << "January - August 2023" << "Max selected 6 month";
        QTest::newRow("over the year") << 1 << QDate(2023, 12, 1) << QDate(2024, 1, 1) << 1 << "December/2023"
                                       << "December - January 2024" << "";
        QTest::newRow("one month") << 1 << QDate(2023, 5, 1) << QDate(2023, 5, 1) << 0 << "May/2023" << "May 2023" << "";
    }
    void ranges() {
        QFETCH(int, type);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(int, count);
        QFETCH(QString, startDate);
        QFETCH(QString, label);
        QFETCH(QString, alert);
        auto* c = make();
        c->periodTypePicked = type;
        // Starts from -1 so that an accepted count, 0 for a single period included, must have been
        // written by pickRange. A refused range has to end at -1.
        c->rangeCountPicked = -1;
        // A spy records only what is emitted after its creation, so it has to exist before the
        // pick.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        sdperiod::pickRange(*c, first, last);
        QCOMPARE(c->rangeCountPicked(), count);
        // After a refusal the key is today's in the picked type, 28/February/2024 or
        // February/2024, while the label still names the refused range.
        QCOMPARE(c->startDate(), startDate);
        QCOMPARE(c->dateLabel(), label);
        QCOMPARE(alerts.size(), alert.isEmpty() ? 0 : 1);
        if (!alert.isEmpty()) {
            QCOMPARE(alerts.at(0).at(0).value<qb::AlertKind>(), qb::AlertKind::Failed);
            QCOMPARE(alerts.at(0).at(1).toString(), alert);
        } else {
            QCOMPARE(c->startDateDay(), first.toString("yyyy-MM-dd"));
            QCOMPARE(c->endDateDay(), last.toString("yyyy-MM-dd"));
            QCOMPARE(c->currentPeriod(), startDate);
        }
    }
    void okAppliesTheRange() {
        auto* c = make();
        c->periodTypePicked = 0;
        sdperiod::pickRange(*c, QDate(2023, 6, 10), QDate(2023, 6, 12));
        // Applying carries the picked count over to rangeCount and starts the run. The whole log
        // is compared, so the three days must be asked for once each and in date order.
        c->applyPickedPeriod();
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        QCOMPARE(harvestAsked, (QStringList{"10/June/2023", "11/June/2023", "12/June/2023"}));
        QCOMPARE(c->rangeCount(), 2);
    }
};

// The .moc include below is needed because the Q_OBJECT class is defined in a .cpp file; without
// it the class's meta-object code would be missing at link time.
QB_TEST(SystemdataPeriodTest)
#include "systemdata_period_test.moc"
