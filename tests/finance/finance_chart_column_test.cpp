/*
 * Runs the harvest column chart against a scripted source and reads back its geometry, caption,
 * tooltip and clicked column. Each test fills the source's reactive fields and builds the chart on
 * it; one object serves for both pointer arguments, as it is a QObject and a ChartColumnSource at
 * once. Drawing is exercised through grab(), which renders the widget without showing it.
 */
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "infrastructure/component/molekul/systemdata/chart_column_source.h"
#include "test_registry.h"

#include <QPixmap>
#include <QTest>

namespace {

struct ChartColumnFakeSource : QObject, ChartColumnSource {
    qb::RxList<systemdata::ChartHrKwh> points;
    qb::Rx<double> top{0};
    qb::Rx<bool> refresh{false};
    const qb::RxList<systemdata::ChartHrKwh>& chartHarvestKwh() const override { return points; }
    const qb::Rx<double>& maxHeight() const override { return top; }
    const qb::Rx<bool>& isRefreshHarvestChart() const override { return refresh; }
    void setKwh(const QList<double>& kwh) {
        QList<systemdata::ChartHrKwh> list;
        for (double v : kwh) list.append({.dateTime = {}, .harvestRatio = {}, .dataKwh = v});
        points.assign(list);
    }
};

}  // namespace

// The harvest column chart: one column per point against the axis top, the tooltip, the dots
// while refreshing, and no points without a crash.
class FinanceChartColumnTest : public QObject {
    Q_OBJECT

private slots:
    void columnsAndTooltips_data() {
        QTest::addColumn<bool>("billing");
        QTest::addColumn<QString>("tooltip");
        QTest::newRow("billing") << true << "Day 2 : 20,00";
        QTest::newRow("other pages") << false << "2 : 20,00";
    }
    void columnsAndTooltips() {
        QFETCH(bool, billing);
        QFETCH(QString, tooltip);
        ChartColumnFakeSource source;
        source.setKwh({10.5, 20});
        // With the axis top at 24 the column of 20 reaches 20 / 24, about 83 % of the axis, which
        // keeps it under the 90 % bound below.
        source.top = 24;
        ChartColumn chart(&source, &source, {.period = 1, .isBiling = billing});
        chart.resize(400, ChartColumn::kHeight);
        QCOMPARE(chart.height(), 170);
        QCOMPARE(chart.columnCount(), 2);
        QCOMPARE(chart.caption(), QString("This Month Harvest"));
        const QRectF low = chart.columnRect(0), high = chart.columnRect(1);
        // Heights must be proportional to the values: 10.5 / 20 = 0.525, give or take 0.01. A
        // baseline other than zero would distort this ratio.
        QVERIFY(qAbs(low.height() / high.height() - 10.5 / 20) < 0.01);
        QVERIFY(high.height() < 170 * 0.9);
        QCOMPARE(chart.tooltipFor(1), tooltip);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, high.center().toPoint());
        QCOMPARE(chart.shownColumn(), 1);
        QVERIFY(!chart.grab().isNull());
    }

    void dotsWhileRefreshing() {
        ChartColumnFakeSource source;
        source.setKwh({1, 2, 3});
        ChartColumn chart(&source, &source, {.isBiling = true});
        chart.resize(400, ChartColumn::kHeight);
        // Set after the chart was built, so the chart has to follow the source rather than keep
        // the value it started with.
        source.refresh = true;
        QVERIFY(chart.showsDots());
        QVERIFY(chart.caption().isEmpty());
        QVERIFY(!chart.grab().isNull());
        source.refresh = false;
        QVERIFY(!chart.showsDots());
    }

    void noPoints() {
        ChartColumnFakeSource source;
        ChartColumn chart(&source, &source, {.isBiling = true});
        chart.resize(400, ChartColumn::kHeight);
        QCOMPARE(chart.columnCount(), 0);
        // Index 0 is already out of range here; a null rectangle is the expected answer.
        QVERIFY(chart.columnRect(0).isNull());
        QVERIFY(!chart.grab().isNull());
        QTest::mouseClick(&chart, Qt::LeftButton, {}, QPoint(200, 80));
        // -1 means that no column is shown, which a click on an empty chart must not change.
        QCOMPARE(chart.shownColumn(), -1);
    }
};

QB_TEST(FinanceChartColumnTest)

#include "finance_chart_column_test.moc"
