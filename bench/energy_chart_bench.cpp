// Drawing the energy charts of the system-data page: the four series of a month of 5-minute
// points (8,640 a series) on the column chart, and a 7-period range of them (28 charts), against
// a bare widget filling the same columns; and `findCR` over 5,000 customer references with the
// list redrawn.
#include "datalayers/models/systemdata/chart_excess_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "infrastructure/component/molekul/systemdata/chart_series_source.h"
#include "infrastructure/component/molekul/systemdata/list_system_data_view.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QListView>
#include <QPainter>

#include <cmath>
#include <cstdio>

namespace {

// Thirty days of 288 points, as a day has 1,440 minutes and a point covers five.
constexpr int kPoints = 30 * 288;
constexpr int kPeriods = 7;
constexpr int kReferences = 5000;

// The chart fields of a controller, filled once.
struct BenchSeries : QObject, ChartSeriesSource {
    // The first four lists feed the single-period charts. The lists of lists further down hold one
    // such series per period and feed the charts made with an index.
    qb::RxList<systemdata::ChartHrKwh> harvest;
    qb::RxList<systemdata::ChartSource> source;
    qb::RxList<systemdata::ChartEnjoy> enjoy;
    qb::RxList<systemdata::ChartExcessKwh> excess;
    // The scale top of 6 lies above the largest generated value, 5, and equals the 6.0 that
    // BareColumns divides by.
    qb::Rx<double> top{6}, ratio{3.9}, multiple{6};
    // One flag answers for the harvest, source and excess refresh getters, so none of them reports
    // a refresh.
    qb::Rx<bool> off{false};
    qb::RxList<QList<systemdata::ChartHrKwh>> harvestList;
    qb::RxList<QList<systemdata::ChartSource>> sourceList;
    qb::RxList<QList<systemdata::ChartEnjoy>> enjoyList;
    qb::RxList<QList<systemdata::ChartExcessKwh>> excessList;
    // Stays empty, unlike the other period lists, which get kPeriods entries.
    qb::RxList<double> ratioList;

    BenchSeries() {
        QList<systemdata::ChartHrKwh> h;
        QList<systemdata::ChartSource> s;
        QList<systemdata::ChartEnjoy> e;
        QList<systemdata::ChartExcessKwh> x;
        for (int i = 0; i < kPoints; ++i) {
            // Folds a sine wave into the range 0 to 5: point 0 is 0 and point 157 is very close to
            // 5. The other series are fractions of the same value, so all four rise and fall
            // together.
            const double v = std::abs(std::sin(i * 0.01)) * 5;
            h.append({{}, 3.9, v});
            s.append({{}, v / 2, v / 3});
            e.append({{}, v * 0.8});
            x.append({{}, v * 0.1});
        }
        harvest.assign(h);
        source.assign(s);
        enjoy.assign(e);
        excess.assign(x);
        // The count constructor repeats one series seven times. QList shares its data until a
        // write, so the periods do not take seven times the memory.
        harvestList.assign(QList<QList<systemdata::ChartHrKwh>>(kPeriods, h));
        sourceList.assign(QList<QList<systemdata::ChartSource>>(kPeriods, s));
        enjoyList.assign(QList<QList<systemdata::ChartEnjoy>>(kPeriods, e));
        excessList.assign(QList<QList<systemdata::ChartExcessKwh>>(kPeriods, x));
    }
    // The getters return references to the fields, so this object has to outlive the charts that
    // read through it.
    const qb::RxList<systemdata::ChartHrKwh>& chartHarvestKwh() const override { return harvest; }
    const qb::Rx<double>& maxHeight() const override { return top; }
    const qb::Rx<bool>& isRefreshHarvestChart() const override { return off; }
    const qb::RxList<systemdata::ChartSource>& chartSourceKwh() const override { return source; }
    const qb::RxList<systemdata::ChartEnjoy>& chartEnjoyKwh() const override { return enjoy; }
    const qb::RxList<systemdata::ChartExcessKwh>& chartExcessKwh() const override { return excess; }
    const qb::Rx<double>& harvestRatio() const override { return ratio; }
    const qb::Rx<bool>& isRefreshSourceChart() const override { return off; }
    const qb::Rx<bool>& isRefreshExcessChart() const override { return off; }
    const qb::RxList<QList<systemdata::ChartHrKwh>>& chartHarvestKwhList() const override { return harvestList; }
    const qb::RxList<QList<systemdata::ChartSource>>& chartSourceKwhList() const override { return sourceList; }
    const qb::RxList<QList<systemdata::ChartEnjoy>>& chartEnjoyKwhList() const override { return enjoyList; }
    const qb::RxList<QList<systemdata::ChartExcessKwh>>& chartExcessKwhList() const override { return excessList; }
    const qb::RxList<double>& harvestRatioList() const override { return ratioList; }
    const qb::Rx<double>& chartMultiple() const override { return multiple; }
};

// The same columns, filled as plain rectangles.
class BareColumns : public QWidget {
public:
    explicit BareColumns(QList<double> values) : values_(std::move(values)) { setFixedHeight(ChartColumn::kHeight); }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        // The width of one value's place, fractional on purpose: 8,640 values across 1,000 pixels
        // give about 0.12 pixel each, which whole numbers would round to 0.
        const qreal slot = width() / qreal(values_.size());
        for (int i = 0; i < values_.size(); ++i) {
            // Leaves 18 pixels below the columns and 22 above. A value of 3 fills half of the
            // remaining height, and values over 6 are cut to the full height.
            const qreal h = (height() - 40) * std::min(1.0, values_[i] / 6.0);
            // Columns are at least 2 pixels wide, so in a month's chart neighbours overlap heavily
            // and the same pixels are filled many times.
            p.fillRect(QRectF(slot * i, height() - 18 - h, std::max<qreal>(2, slot * 0.6), h), QColor(0, 176, 79));
        }
    }

private:
    QList<double> values_;
};

// Renders the charts one after another onto the same spot of the canvas; only the time matters,
// not the picture. The widgets need not be shown for this.
double drawAll(const QList<QWidget*>& charts, QImage& canvas) {
    QElapsedTimer t;
    t.start();
    for (QWidget* chart : charts) {
        // Made anew for each chart, since an image accepts only one active painter at a time and
        // this one ends with the loop body.
        QPainter p(&canvas);
        chart->render(&p);
    }
    return double(t.nsecsElapsed()) / 1e6;
}

}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? "offscreen" : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    BenchSeries series;
    using T = systemdata::ChartType;
    QList<QWidget*> month, range, bare;
    for (T type : {T::HARVEST, T::SOURCE, T::ENJOY, T::EXCESS}) {
        // The series is passed twice because it serves in two roles, as a QObject and as the
        // ChartSeriesSource.
        month.append(new ChartColumn(&series, &series, {.period = 1, .type = type}));
        // The index picks the period. Four types times seven periods give the 28 charts of the
        // range.
        for (int i = 0; i < kPeriods; ++i) range.append(new ChartColumn(&series, &series, {.period = 1, .type = type, .index = i}));
        QList<double> values;
        // The bare widgets take the harvest values for all four types, with a missing value
        // counted as 0.
        for (const auto& point : series.harvest()) values.append(point.dataKwh.value_or(0));
        bare.append(new BareColumns(values));
    }
    for (QWidget* w : month + bare) w->resize(1000, ChartColumn::kHeight);
    // 1000 / 7 gives 142 pixels, so seven period charts side by side take about the width of one
    // month chart.
    for (QWidget* w : range) w->resize(1000 / kPeriods, ChartColumn::kHeight);
    // As large as the biggest chart, so no drawing is clipped away.
    QImage canvas(1000, ChartColumn::kHeight, QImage::Format_ARGB32_Premultiplied);

    // Interleaved, best of many, so a busy machine slows both sides alike.
    double monthMs = 1e18, rangeMs = 1e18, bareMs = 1e18;
    for (int round = 0; round < 10; ++round) {
        monthMs = std::min(monthMs, drawAll(month, canvas));
        rangeMs = std::min(rangeMs, drawAll(range, canvas));
        bareMs = std::min(bareMs, drawAll(bare, canvas));
    }

    SystemdataController c;
    QList<SystemdataController::CustomerReference> refs;
    for (int i = 0; i < kReferences; ++i) {
        SystemdataController::CustomerReference r;
        r.company = QStringLiteral("company%1").arg(i % 40);
        // Only indexes divisible by 7 get the name containing "abc": 715 of the 5,000 references.
        r.siteName = QStringLiteral("Site %1 %2").arg(i).arg(i % 7 ? QStringLiteral("Roof") : QStringLiteral("Warehouse abc"));
        r.capacity = 10 + i % 300;
        r.harvestRatio = 3.5;
        r.sites = 1 + i % 3;
        refs.append(r);
    }
    c.listCR.assign(refs);
    ListSystemDataView view(&c);
    view.resize(1000, 700);
    QImage page(1000, 700, QImage::Format_ARGB32_Premultiplied);
    double findMs = 1e18, clearMs = 1e18;
    for (int round = 0; round < 10; ++round) {
        // Set before the clock starts, so whatever the text change itself sets off is not
        // measured, only findCR and the redraw.
        c.searchController->setText(QStringLiteral("abc"));
        QElapsedTimer t;
        t.start();
        const int found = int(c.findCR().size());
        {
            // The inner block ends the painter before the clock is read, and before the next
            // painter opens on the same image.
            QPainter p(&page);
            view.render(&p);
        }
        findMs = std::min(findMs, double(t.nsecsElapsed()) / 1e6);
        // Clearing the text is measured as a case of its own, because the full list has to come
        // back.
        c.searchController->setText(QString());
        t.restart();
        const int all = int(c.findCR().size());
        {
            QPainter p(&page);
            view.render(&p);
        }
        clearMs = std::min(clearMs, double(t.nsecsElapsed()) / 1e6);
        // Guards the figures: a search that finds nothing, or a cleared one that does not return
        // all 5,000 references, ends the program with an error instead of a time.
        if (found <= 0 || all != kReferences) return 1;
    }
    // The list size is cast to long long so that it matches %lld on every platform.
    std::printf("month of %d points, four series: %.2f ms; %d-period range (%lld charts): %.2f ms; bare widget, four "
                "series: %.2f ms\nfindCR over %d references with the list redrawn: \"abc\" %.2f ms, cleared %.2f ms\n",
                kPoints, monthMs, kPeriods, static_cast<long long>(range.size()), rangeMs, bareMs, kReferences, findMs, clearMs);
    // The charts have no parent to delete them. They go here, while the series they point to and
    // the application still exist.
    qDeleteAll(month + range + bare);
    return 0;
}
