/*
 * Verifies the user, lists customer references and their projects, and shows a project as live
 * cards fed by a web socket or as charts loaded over HTTP. Three nested records, reference,
 * project and shown, hand out tickets: opening an outer one also opens the inner ones, and code
 * that resumes after an await checks a ticket before it writes. A chart run also carries a run
 * number, so a newer run on the same view displaces an older one. showChart drives the fetch steps
 * in a fixed order, because later steps use the series left by earlier ones.
 */
#include "presentation/systemdata/controllers/systemdata_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/system_data_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/chart_axis_top.h"
#include "infrastructure/component/extentions/date_format.h"
#include "platform/navigator.h"
#include "platform/record.h"
#include "platform/registry.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QCoroSignal>
#include <QCoroTimer>
#include <QLabel>
#include <QTimer>
#include <QVBoxLayout>
#include <QWebSocket>

#include <chrono>

namespace {

// The first two forms are the period keys of the chart requests; the ISO form is for days that are
// parsed back or sent for printing. 5 March 2024 gives "05/March/2024", "March/2024" and
// "2024-03-05".
const QString kDayKey = QStringLiteral("dd/MMMM/yyyy");
const QString kMonthKey = QStringLiteral("MMMM/yyyy");
const QString kIsoDay = QStringLiteral("yyyy-MM-dd");
const QString kOwnSite = QStringLiteral("veltaro");

// A missing value counts as 0 instead of being skipped, so the result keeps the positions of
// `points`; fetchChartExcess relies on that to pair values by index.
template <class P, class V>
QList<double> sdValuesOf(const QList<P>& points, V member) {
    QList<double> out;
    out.reserve(points.size());
    for (const auto& p : points) out.append((p.*member).value_or(0));
    return out;
}

// `n` new points of the kind with every value 0 and no time.
template <class P>
QList<P> sdZeroPoints(qsizetype n) {
    return QList<P>(n, P{});
}
// Specialised so that the values set here hold a real 0, whatever a default-made point has in
// them.
template <>
QList<systemdata::ChartSource> sdZeroPoints(qsizetype n) {
    systemdata::ChartSource zero;
    zero.importKwh = 0;
    zero.sunDirect = 0;
    return QList<systemdata::ChartSource>(n, zero);
}
template <>
QList<systemdata::ChartEnjoy> sdZeroPoints(qsizetype n) {
    systemdata::ChartEnjoy zero;
    zero.energyMeterKwh = 0;
    return QList<systemdata::ChartEnjoy>(n, zero);
}
template <>
QList<systemdata::ChartExcessKwh> sdZeroPoints(qsizetype n) {
    systemdata::ChartExcessKwh zero;
    zero.excessKwh = 0;
    return QList<systemdata::ChartExcessKwh>(n, zero);
}

// Gives a per-period list its entry for period `index` when its step appended none.
template <class T>
void sdPadTo(const qb::RecordTicket& life, qb::GroupRxList<T>& list, int index, const T& filler) {
    // Adds at most one entry, so a list reaches index + 1 entries only if each earlier period left
    // its own. At index 1 a list of one entry gets the filler, and a list of two is left alone.
    if (list.size() <= index) list.append(life, filler);
}

// "dd/MM/yyyy" written as "yyyy-MM-dd"; empty when it has fewer than three parts.
QString sdIsoOfSlashed(const QString& text) {
    const QStringList parts = text.split(u'/');
    if (parts.size() < 3) return {};
    return parts.at(2) + u'-' + parts.at(1) + u'-' + parts.at(0);
}

}  // namespace

SystemdataController::SystemdataController() : searchController(new TextEditingController({}, this)) {
    searchController->setObjectName(QStringLiteral("searchController"));
    // Raised before any run, so the charts count as loading until a run lowers it.
    chart.isRefreshChart.set(chart.ticket(), true);
}

SystemdataController::~SystemdataController() = default;

// Ends what hung on the previous customer reference: the list refresh first, then through
// openProject and openShown the project, the chart run and the chart timer. The live socket is not
// closed here; callers use closeStream for that.
qb::RecordTicket SystemdataController::openReference() {
    cancelTimerList();
    referenceRecord.open();
    openProject();
    return referenceRecord.ticket();
}

qb::RecordTicket SystemdataController::openProject() {
    projectRecord.open();
    openShown();
    return projectRecord.ticket();
}

// Ends the run and the timer before the record is replaced, so neither outlives the view it was
// started for. The chart timer's handler checks no ticket and depends on this.
qb::RecordTicket SystemdataController::openShown() {
    endChartRun();
    cancelTimer();
    return shownRecord.open();
}

// A new run number makes the active run's number stale, so its next isLatest check fails and it
// stops. runActive_ has to be lowered here, because a run stopped that way returns without doing
// so and the chart timer would go on skipping its ticks.
void SystemdataController::endChartRun() {
    if (!runActive_) return;
    run_ = runs_.begin();
    runActive_ = false;
}

QDateTime SystemdataController::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

// Both are milliseconds and are read when a timer is started; a timer already running keeps its
// interval.
void SystemdataController::setRefreshIntervals(int listMs, int chartMs) {
    listMs_ = listMs;
    chartMs_ = chartMs;
}

// Dates are kept in two forms, a text used as key or label and an ISO day. The two must change
// together: a range run parses currentPeriodDay but sends currentPeriod.
void SystemdataController::setDateTextsToday() {
    const QDate day = today();
    startDate = DatePattern::format(day, kDayKey);
    currentPeriod = DatePattern::format(day, kDayKey);
    dateLabel = DatePattern::format(day, QStringLiteral("EEE, dd MMM yyyy"));
    startDateDay = day.toString(kIsoDay);
    endDateDay = day.toString(kIsoDay);
    // The run reads this as "yyyy-MM-dd" whenever it is a range.
    currentPeriodDay = day.toString(kIsoDay);
}

void SystemdataController::onInit() {
    setDateTextsToday();
    dateFormat = today().toString(kIsoDay);
    const auto env = ConfigEnvironments::getEnvironments();
    _systemDataService =
        qb::Registry::instance().put(new SystemDataService(env.value(QStringLiteral("urlSystemData"))));
    // Not awaited: it runs up to its first request at once and goes on later, so the service has
    // to be in place by now.
    fetchVerifyUser();
    qb::Controller::onInit();
}

void SystemdataController::onReady() { ready(); }

void SystemdataController::onClose() {
    // Every reply still on its way, and every page, run and refresh, ends with the route.
    closed_ = true;
    // closed_ stops connectStream from opening another socket. Closing own_ ends the tickets taken
    // from it, and openReference ends the records' tickets, the run and both timers.
    // isOpeningReference is lowered by hand because an openCustomerReference whose choice has
    // ended returns without touching it.
    own_.close();
    closeStream();
    openReference();
    isOpeningReference = false;
}

// ---- References ----

QCoro::Task<> SystemdataController::fetchVerifyUser() {
    // A failed verification leaves the company empty, yet the list is still requested with it;
    // that call is also what lowers isLoading again.
    const qb::OwnTicket own = own_.ticket();
    verifying_ = true;
    isLoading = true;
    const auto reply = co_await _systemDataService->fetchVerifyUser();
    if (!own.lives()) co_return;
    if (reply && reply->success == true)
        company = reply->data ? reply->data->company.value_or(QString()) : QString();
    else
        company = QString();
    co_await fetchCRList();
    if (!own.lives()) co_return;
    // Lowered before the signal, because ready() tests verifying_ again when the signal wakes it.
    verifying_ = false;
    emit verificationSettled();
}

QCoro::Task<> SystemdataController::fetchCRList() {
    const qb::OwnTicket own = own_.ticket();
    // A reply overtaken by a later call returns without lowering isLoading; the later call does
    // that when its own reply is in.
    const int ticket = crLoad_.begin();
    isLoading = true;
    const auto reply = co_await _systemDataService->fetchCRList(company());
    if (!own.lives() || !crLoad_.isLatest(ticket)) co_return;
    // A failed reply keeps the rows of the previous load.
    if (reply && reply->success == true) {
        listCR.assign(reply->data);
        findCR();
    }
    isLoading = false;
}

QList<SystemdataController::CustomerReference> SystemdataController::findCR() {
    // Filters the whole of listCR each time, so shortening the search brings rows back. Case does
    // not matter: "nor" finds "North Hall".
    const QString needle = searchController->text().toLower();
    QList<CustomerReference> rows;
    for (const auto& row : listCR()) {
        // A row without a name only matches the empty search.
        if (needle.isEmpty() || (row.siteName && row.siteName->toLower().contains(needle))) rows.append(row);
    }
    listCRFilter.assign(rows);
    return rows;
}

QCoro::Task<> SystemdataController::fetchPRList(QString forCompany) {
    // The list belongs to the customer reference open now; a refresh of one left writes nothing.
    const qb::RecordTicket life = referenceRecord.ticket();
    // The refresh timer can send a request while the last one is unanswered, and only the newest
    // reply is stored. A failed one leaves both the rows and lastUpdatePR alone, so the time shown
    // is that of the last successful load.
    const int ticket = prLoad_.begin();
    reference.companyPR.set(life, forCompany);
    const auto reply = co_await _systemDataService->fetchPRList(forCompany);
    if (!life.lives() || !prLoad_.isLatest(ticket)) co_return;
    if (!reply || reply->success != true) co_return;
    reference.listPR.assign(life, reply->data);
    reference.lastUpdatePR.set(life, DatePattern::format(now(), QStringLiteral("d MMMM y HH:mm:ss")));
}

// ---- Chart runs ----

void SystemdataController::_clearSetData(const qb::RecordTicket& life) {
    // Empties the values of the current period and the lists that hold one entry per period. The
    // lists must start empty, since sdPadTo judges by their length. The refresh flags go up
    // together here; each chart's fetch step lowers its own, and showChart lowers isRefreshChart
    // last.
    SystemdataChartState& s = chart;
    for (auto* v : {&s.harvestRatio, &s.sumHarvest, &s.sumEnjoy, &s.sumExcess, &s.sourceImport, &s.sourceSunDirect,
                    &s.sourceGenset, &s.sourceStore, &s.excessExport, &s.excessStore})
        v->set(life, 0.0);
    s.chartHarvestKwh.clear(life);
    s.chartSourceKwh.clear(life);
    s.chartEnjoyKwh.clear(life);
    s.chartExcessKwh.clear(life);
    for (auto* l : {&s.harvestRatioList, &s.sumHarvestList, &s.sumEnjoyList, &s.sourceImportList,
                    &s.sourceSunDirectList, &s.sourceGensetList, &s.sourceStoreList, &s.excessExportList,
                    &s.excessStoreList, &s.sumExcessList, &s.maxHeightList})
        l->clear(life);
    s.chartHarvestKwhList.clear(life);
    s.chartSourceKwhList.clear(life);
    s.chartEnjoyKwhList.clear(life);
    s.chartExcessKwhList.clear(life);
    s.isRefreshExcessChart.set(life, true);
    s.isRefreshHarvestChart.set(life, true);
    s.isRefreshSourceChart.set(life, true);
    s.isRefreshChart.set(life, true);
}

QCoro::Task<> SystemdataController::showChart(int mode) {
    // The run belongs to what is shown now, and only the latest run of it writes.
    const qb::RecordTicket life = shownRecord.ticket();
    // run_ is shared with the fetch steps, which copy it on entry. The local copy tells this
    // coroutine whether another run has begun since.
    const int run = run_ = runs_.begin();
    runActive_ = true;
    _clearSetData(life);
    SystemdataChartState& s = chart;
    // The caller's current step ends first: what it writes right after starting the run is read.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!life.lives() || !runs_.isLatest(run)) co_return;
    periodIndex_ = 0;
    // Mode 0 loads nothing: the charts stay cleared and only their loading flags go down again.
    if (mode == 0) {
        s.isRefreshExcessChart.set(life, false);
        s.isRefreshHarvestChart.set(life, false);
        s.isRefreshSourceChart.set(life, false);
    } else if (rangeCount() == 0) {
        // A range of 0 is a single period, keyed by startDate. The steps run one after another
        // because source and enjoy take their column count from the harvest, and the excess is
        // paired with the enjoy series.
        const QString key = startDate();
        co_await fetchSystemDataDetails(key);
        if (!life.lives() || !runs_.isLatest(run)) co_return;
        co_await fetchChartHarvest(key);
        if (!life.lives() || !runs_.isLatest(run)) co_return;
        co_await fetchChartSourceEnjoy(key);
        if (!life.lives() || !runs_.isLatest(run)) co_return;
        co_await fetchChartExcess(key);
        if (!life.lives() || !runs_.isLatest(run)) co_return;
    } else {
        const QDate first = QDate::fromString(currentPeriodDay(), kIsoDay);
        const bool months = periodType() == 1;
        const int count = rangeCount();
        co_await fetchSystemDataDetails(currentPeriod());
        if (!life.lives() || !runs_.isLatest(run)) co_return;
        // rangeCount is the distance to the last period, so both ends are loaded: a count of 2
        // gives periods 0, 1 and 2. periodIndex_ tells the fetch steps which entry of the lists is
        // theirs.
        for (int k = 0; k <= count; ++k) {
            periodIndex_ = k;
            const QString key = currentPeriod();
            co_await fetchChartHarvest(key);
            if (!life.lives() || !runs_.isLatest(run)) co_return;
            co_await fetchChartSourceEnjoy(key);
            if (!life.lives() || !runs_.isLatest(run)) co_return;
            co_await fetchChartExcess(key);
            if (!life.lives() || !runs_.isLatest(run)) co_return;
            // Every period counts from the first, so a month's missing day clamps once.
            const QDate next = months ? first.addMonths(k + 1) : first.addDays(k + 1);
            // Counted from 31 January 2023, the following months fall on 28 February and then 31
            // March; stepping from the previous period would give 28 March.
            currentPeriod = DatePattern::format(next, months ? kMonthKey : kDayKey);
            currentPeriodDay = next.toString(kIsoDay);
            s.maxHeightList.append(life, s.maxHeight());
        }
        // The scale is worked out from the tops of all periods, so it can only be set after the
        // loop.
        s.chartMultiple.set(life, chartLargestValue(s.maxHeightList()));
        // The loop has moved the current period past the end of the range. It is put back so that
        // the next timer refresh starts from the first period again.
        currentPeriod = startDate();
        currentPeriodDay = startDateDay();
    }
    // A run that returned early above leaves runActive_ alone: by then the flag belongs to a newer
    // run, or endChartRun has already lowered it.
    runActive_ = false;
    s.isRefreshChart.set(life, false);
}

// Called once per run, ahead of the charts, even for a range. Only the month request takes
// `period`; the day request sends just the site. A failed reply keeps the details already there,
// and the run goes on.
QCoro::Task<> SystemdataController::fetchSystemDataDetails(QString period) {
    const qb::RecordTicket life = shownRecord.ticket();
    const int run = run_;
    const QString site = project.projectId();
    // One await a statement: GCC 12 mis-builds an await inside a conditional expression.
    std::optional<systemdata::SystemDataDetailsResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchDetailsMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchDetailsDayHttp(site);
    if (!life.lives() || !runs_.isLatest(run)) co_return;
    if (!reply || reply->success != true) co_return;
    SystemdataChartState& s = chart;
    s.detailSystemData.set(life, reply->data.value_or(systemdata::DetailSysdat{}));
    // This one site has a fixed start date. For the others the reply's date is turned round,
    // "05/03/2021" to "2021-03-05"; a missing or too short date leaves activeSince as it was.
    if (site == kOwnSite) {
        s.activeSince.set(life, QStringLiteral("2022-09-01"));
    } else if (reply->data && reply->data->activeSince) {
        const QString iso = sdIsoOfSlashed(*reply->data->activeSince);
        if (!iso.isEmpty()) s.activeSince.set(life, iso);
    }
}

QCoro::Task<> SystemdataController::fetchChartHarvest(QString period) {
    const qb::RecordTicket life = shownRecord.ticket();
    const int run = run_;
    const QString site = project.projectId();
    std::optional<systemdata::ChartHarvestResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchHarvestMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchHarvestDayHttp(site, period);
    if (!life.lives() || !runs_.isLatest(run)) co_return;
    SystemdataChartState& s = chart;
    if (reply && reply->success == true) {
        // A successful reply without a header counts as sums of 0, so the period still gets its
        // entries.
        const auto header = reply->data ? reply->data->header : std::nullopt;
        s.sumHarvest.set(life, header ? header->sumHarvest.value_or(0) : 0.0);
        s.harvestRatio.set(life, header ? header->harvestRatio.value_or(0) : 0.0);
        s.sumHarvestList.append(life, s.sumHarvest());
        s.harvestRatioList.append(life, s.harvestRatio());
        const QList<systemdata::ChartHrKwh> points = reply->data ? reply->data->chart : QList<systemdata::ChartHrKwh>{};
        s.chartHarvestKwh.assign(life, points);
        s.chartHarvestKwhList.append(life, points);
        // While there is no enjoy series, the other charts get one zero point per harvest point
        // until their own replies arrive: 24 harvest points give 24 zeros in each.
        if (s.chartEnjoyKwh.isEmpty()) {
            s.chartSourceKwh.assign(life, sdZeroPoints<systemdata::ChartSource>(points.size()));
            s.chartEnjoyKwh.assign(life, sdZeroPoints<systemdata::ChartEnjoy>(points.size()));
            s.chartExcessKwh.assign(life, sdZeroPoints<systemdata::ChartExcessKwh>(points.size()));
        }
        s.maxHeight.set(life, _maxValueHeight());
    }
    // Reached after a failed reply too. A success has appended its entries already and gets
    // nothing more; a failure gets one filler, which keeps entry k of each list on period k.
    sdPadTo(life, s.sumHarvestList, periodIndex_, 0.0);
    sdPadTo(life, s.harvestRatioList, periodIndex_, 0.0);
    sdPadTo(life, s.chartHarvestKwhList, periodIndex_, QList<systemdata::ChartHrKwh>{});
    s.isRefreshHarvestChart.set(life, false);
}

QCoro::Task<> SystemdataController::fetchChartSourceEnjoy(QString period) {
    const qb::RecordTicket life = shownRecord.ticket();
    const int run = run_;
    const QString site = project.projectId();
    std::optional<systemdata::ChartSourceEnjoyResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchSourceEnjoyMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchSourceEnjoyDayHttp(site, period);
    if (!life.lives() || !runs_.isLatest(run)) co_return;
    SystemdataChartState& s = chart;
    if (reply && reply->success == true && reply->data) {
        const auto& data = *reply->data;
        s.sumEnjoy.set(life, data.header ? data.header->sumEnjoy.value_or(0) : 0.0);
        s.sumEnjoyList.append(life, s.sumEnjoy());
        const QList<systemdata::ChartSource> source = data.chartSource.value_or(qb::ListOf<systemdata::ChartSource>{});
        const QList<systemdata::ChartEnjoy> enjoy = data.chartEnjoy.value_or(qb::ListOf<systemdata::ChartEnjoy>{});
        // The two series are stored as a pair and only when the source has points. Otherwise
        // neither list gets an entry here, and the padding below supplies zeros.
        if (!source.isEmpty()) {
            s.chartSourceKwh.assign(life, source);
            s.chartSourceKwhList.append(life, source);
            s.chartEnjoyKwh.assign(life, enjoy);
            s.chartEnjoyKwhList.append(life, enjoy);
        }
        s.maxHeight.set(life, _maxValueHeight());
        const auto header = data.headerSource.value_or(systemdata::HeaderSource{});
        s.sourceImport.set(life, header.import.value_or(0));
        s.sourceSunDirect.set(life, header.sunDirect.value_or(0));
        s.sourceGenset.set(life, header.genset.value_or(0));
        s.sourceStore.set(life, header.store.value_or(0));
        s.sourceImportList.append(life, s.sourceImport());
        s.sourceSunDirectList.append(life, s.sourceSunDirect());
        s.sourceGensetList.append(life, s.sourceGenset());
        s.sourceStoreList.append(life, s.sourceStore());
    } else {
        // The top is worked out even without data, since showChart appends maxHeight for each
        // period of a range.
        s.maxHeight.set(life, _maxValueHeight());
    }
    // The zero series are made as wide as the harvest chart, so that the columns of the period
    // line up.
    const qsizetype columns = s.chartHarvestKwh.size();
    sdPadTo(life, s.sumEnjoyList, periodIndex_, 0.0);
    for (auto* l : {&s.sourceImportList, &s.sourceSunDirectList, &s.sourceGensetList, &s.sourceStoreList})
        sdPadTo(life, *l, periodIndex_, 0.0);
    sdPadTo(life, s.chartSourceKwhList, periodIndex_, sdZeroPoints<systemdata::ChartSource>(columns));
    sdPadTo(life, s.chartEnjoyKwhList, periodIndex_, sdZeroPoints<systemdata::ChartEnjoy>(columns));
    s.isRefreshSourceChart.set(life, false);
}

QCoro::Task<> SystemdataController::fetchChartExcess(QString period) {
    const qb::RecordTicket life = shownRecord.ticket();
    const int run = run_;
    const QString site = project.projectId();
    std::optional<systemdata::ChartExcessResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchExcessMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchExcessDayHttp(site, period);
    if (!life.lives() || !runs_.isLatest(run)) co_return;
    SystemdataChartState& s = chart;
    // Wrapped in a lambda so that an early return ends only the storing; the padding and the
    // refresh flag after it are still reached.
    [&] {
        if (!reply || reply->success != true || !reply->data) return;
        const auto& data = *reply->data;
        const QList<systemdata::ChartExcessKwh> points =
            data.chartExcess.value_or(qb::ListOf<systemdata::ChartExcessKwh>{});
        if (!points.isEmpty()) {
            const QList<double> enjoy = sdValuesOf(s.chartEnjoyKwh(), &systemdata::ChartEnjoy::energyMeterKwh);
            QList<systemdata::ChartExcessKwh> series;
            // Excess counts only where the enjoy point is not 0. Enjoy 5, 0, 1 with excess 2, 3, 4
            // gives 2, 0, 4; when the enjoy height is 0, the whole series is zeros.
            if (_reduceHeightSource() != 0) {
                // An excess point without its enjoy point cannot be paired: the step ends.
                if (points.size() > enjoy.size()) return;
                series = sdZeroPoints<systemdata::ChartExcessKwh>(points.size());
                for (qsizetype i = 0; i < points.size(); ++i)
                    if (enjoy.at(i) != 0) series[i].excessKwh = points.at(i).excessKwh.value_or(0);
            } else {
                series = sdZeroPoints<systemdata::ChartExcessKwh>(points.size());
            }
            s.chartExcessKwh.assign(life, series);
            s.chartExcessKwhList.append(life, series);
        }
        // _reduceHeightExcess reads chartExcessKwh, so the series has to be assigned first. The
        // export share is all or nothing: 100 when neither height is 0, else 0. With 0, sumExcess
        // is 0 as well, whatever the header says.
        s.excessExport.set(life, (_reduceHeightSource() != 0 && _reduceHeightExcess() != 0) ? 100.0 : 0.0);
        s.excessExportList.append(life, s.excessExport());
        s.excessStore.set(life, 0.0);
        s.excessStoreList.append(life, s.excessStore());
        s.sumExcess.set(life, s.excessExport() != 0 && data.header ? data.header->sumExcess.value_or(0) : 0.0);
        s.sumExcessList.append(life, s.sumExcess());
    }();
    // An early return above can leave these lists one entry short. The filler series takes its
    // width from the enjoy series, the one that excess points are paired with.
    sdPadTo(life, s.chartExcessKwhList, periodIndex_,
            sdZeroPoints<systemdata::ChartExcessKwh>(s.chartEnjoyKwh.size()));
    for (auto* l : {&s.excessExportList, &s.excessStoreList, &s.sumExcessList}) sdPadTo(life, *l, periodIndex_, 0.0);
    s.isRefreshExcessChart.set(life, false);
}

double SystemdataController::_maxValueHeight() const {
    // Harvest and enjoy values are joined into one list, so a single axis top serves both charts.
    return chartAxisTop(sdValuesOf(chart.chartHarvestKwh(), &systemdata::ChartHrKwh::dataKwh) +
                        sdValuesOf(chart.chartEnjoyKwh(), &systemdata::ChartEnjoy::energyMeterKwh));
}

// fetchChartExcess only compares this and _reduceHeightExcess with 0, to learn whether a series
// has any height.
double SystemdataController::_reduceHeightSource() const {
    return chartLargestValue(sdValuesOf(chart.chartEnjoyKwh(), &systemdata::ChartEnjoy::energyMeterKwh));
}

double SystemdataController::_reduceHeightExcess() const {
    return chartLargestValue(sdValuesOf(chart.chartExcessKwh(), &systemdata::ChartExcessKwh::excessKwh));
}

// Does nothing without a timer, so callers need not check. The pointer is cleared at once because
// deleteLater frees the object only later, and the next call must not find it.
void SystemdataController::cancelTimer() {
    if (!timerChart) return;
    timerChart->stop();
    timerChart->deleteLater();
    timerChart = nullptr;
}

void SystemdataController::cancelTimerList() {
    if (!timerList) return;
    timerList->stop();
    timerList->deleteLater();
    timerList = nullptr;
}

// ---- Live power and export ----

QString SystemdataController::websocketId(const QString& siteText) {
    // Takes the part before the first colon and lowers its last character: "AB12C: North Hall"
    // gives "AB12c". The empty check has to come before back(), which needs a character.
    QString id = siteText.section(u':', 0, 0);
    if (id.isEmpty()) return {};
    id.back() = id.back().toLower();
    return id;
}

QString SystemdataController::projectSiteText(const ProjectReference& row) {
    // Builds the text that websocketId takes apart again: the id, then the second colon-separated
    // part of the display name. "AB12C" with "Plant: North Hall" gives "AB12C: North Hall"; a name
    // without a colon gives "AB12C: ".
    const QString name = row.displayName.value_or(QString());
    return row.projectId.value_or(QString()) + QStringLiteral(": ") + name.section(u':', 1, 1).trimmed();
}

QCoro::Task<> SystemdataController::monitoringDaily() {
    // Nothing here suspends, so the new connection has been started by the time the call returns.
    // isStream is left to the callers, which raise it afterwards.
    if (isStream()) closeStream();
    connectStream();
    co_return;
}

void SystemdataController::connectStream() {
    // The id is derived from siteList, so callers set that first. Without an id, or once the
    // controller has closed, no socket is opened.
    const QString id = websocketId(project.siteList());
    if (id.isEmpty() || closed_) return;
    // One channel at a time: a new connection replaces the old one.
    if (_channel) closeStream();
    // release() gives up the returned owner's hold. As a child of the controller the socket is
    // deleted with it, unless closeStream gets there first.
    QWebSocket* socket = _systemDataService->wsChannelConnect(id).release();
    socket->setParent(this);
    _channel = socket;
    // The frames belong to what is shown now: live cards of another project or mode take none.
    const qb::RecordTicket life = shownRecord.ticket();
    connect(socket, &QWebSocket::textMessageReceived, this, [this, life](const QString& text) { takeFrame(life, text); });
}

void SystemdataController::takeFrame(const qb::RecordTicket& life, const QString& text) {
    // A text that does not parse is dropped, and the last values stay.
    auto frame = qb::fromJsonBytes<systemdata::PowerDetailResponseModel>(text.toUtf8());
    if (!frame) return;
    // set reports false for an ended ticket; the signal is then held back too, so listeners hear
    // only of frames that were stored.
    if (!chart.powerDetail.set(life, *frame)) return;
    emit eventStream(chart.powerDetail());
}

void SystemdataController::closeStream() {
    if (!_channel) return;
    QWebSocket* socket = _channel.data();
    // Frames still in flight belong to the closed stream.
    disconnect(socket, nullptr, this, nullptr);
    socket->close();
    socket->deleteLater();
    _channel = nullptr;
}

QCoro::Task<> SystemdataController::fetchPrintList() {
    // The sites go out as one comma-separated text. With no site chosen, or an exportType other
    // than 0 and 1, nothing is requested.
    const QString sites = exportSites().join(u',');
    if (sites.isEmpty()) co_return;
    QWidget* parent = qb::Navigator::instance().currentWidget();
    if (exportType() == 0)
        _systemDataService->fetchPrintDays(sites, dateFormat(), parent);
    else if (exportType() == 1)
        _systemDataService->fetchPrintMonth(sites, dateFormat(), parent);
}

// ---- The views' events ----

QCoro::Task<> SystemdataController::ready() {
    const qb::OwnTicket own = own_.ticket();
    auto& nav = qb::Navigator::instance();
    // Read before the detail page is pushed, because this is the route popped at the end.
    routeId_ = nav.currentPageRouteId();
    const QVariantMap args = nav.arguments();
    isNotif = args.value(QStringLiteral("isNotif")).toString();
    // `opened` guards the project's fields and `life` what is shown. Choosing another project ends
    // both, while a change of mode ends only `life`.
    const qb::RecordTicket opened = openProject();
    const qb::RecordTicket life = shownRecord.ticket();
    project.projectId.set(opened, args.value(QStringLiteral("projectId")).toString());
    project.siteList.set(opened, args.value(QStringLiteral("siteList")).toString());
    // Other ways into the page stop here with the arguments stored; this view name goes straight
    // on to the project's detail page.
    if (isNotif() != kViewSystemData) co_return;
    // Only a verified company sees a site's data; otherwise the list says so.
    while (own.lives() && verifying_) {
        co_await qCoro(this, &SystemdataController::verificationSettled);
        if (!own.lives()) co_return;
    }
    if (!own.lives() || !life.lives() || company().isEmpty()) co_return;
    co_await monitoringDaily();
    if (!life.lives()) co_return;
    isStream = true;
    expandTotals.update([](QList<bool>& l) {
        if (l.isEmpty()) l.append(true);
        else l[0] = true;
    });
    isNoProject = false;
    isFromSiteLocation = true;
    isFullScreen = true;
    project.chartMode.set(opened, 1);
    project.indexPR.set(opened, 1);
    // Returns once the page has closed, so what follows winds the page up.
    co_await openDetailPage();
    if (!own.lives()) co_return;
    if (isStream()) closeStream();
    // The page left: what it showed, its run and its refresh end with it.
    openProject();
    // Deferred to the event loop with the navigator as context and the id copied, so the pop does
    // not need this controller to exist still. The route is looked up again because it may be gone
    // by then.
    const int route = routeId_;
    QTimer::singleShot(0, &nav, [route] {
        auto& n = qb::Navigator::instance();
        if (route && n.contains(route)) n.popRoute(route);
    });
}

QCoro::Task<> SystemdataController::openDetailPage() {
    // The builder may run after the controller has gone, so it holds a QPointer and a ticket
    // instead of `this` and returns no widget in that case.
    QPointer<SystemdataController> self(this);
    const qb::OwnTicket own = own_.ticket();
    auto make = detailPage_;
    auto closed = qb::Navigator::instance().pushPageForResult(
        [self, own, make]() -> QWidget* {
            if (!self || !own.lives()) return nullptr;
            if (make) return make(self.data());
            // Stands in for the detail page until its screen comes: its title only.
            auto* page = new QWidget;
            auto* title = new KitLabel(self->isFromSiteLocation() ? QStringLiteral("System Data")
                                                                 : QStringLiteral("System Data (%1)").arg(self->reference.siteNameCR()),
                                     page);
            title->setObjectName(QStringLiteral("systemDataDetailTitle"));
            (new QVBoxLayout(page))->addWidget(title);
            return page;
        },
        QStringLiteral("System Data Detail"));
    // Without a route id there is no page to wait for.
    if (!closed.routeId) co_return;
    co_await closed;  // unguarded: returns once the page has closed; its opener guards
}

QCoro::Task<> SystemdataController::openCustomerReference(CustomerReference row) {
    const QString rowCompany = row.company.value_or(QString());
    // A second tap while the first one's projects load replaces it: one page, one refresh. The
    // page opens with nothing shown yet: no run or chart refresh of an earlier page goes on.
    const qb::RecordTicket choice = openReference();
    const qb::RecordTicket opened = projectRecord.ticket();
    const qb::RecordTicket shown = shownRecord.ticket();
    const qb::OwnTicket own = own_.ticket();
    // The wait for the projects shows from the tap to the page.
    isOpeningReference = true;
    isNoProject = true;
    isFullScreen = false;
    periodTypePicked = 0;
    periodType = 0;
    // The refresh starts before the first load has ended, so two requests can overlap; fetchPRList
    // keeps the newest.
    timerList = new QTimer(this);
    connect(timerList, &QTimer::timeout, this, [this, choice, rowCompany] {
        if (!choice.lives()) return;
        fetchPRList(rowCompany);
    });
    timerList->start(listMs_);
    co_await fetchPRList(rowCompany);
    // After a newer tap isOpeningReference belongs to that tap's wait, so it is left alone here.
    if (!choice.lives()) co_return;
    isOpeningReference = false;
    // The reference can outlive the view it was opened with; when something else is shown by now,
    // no page is pushed.
    if (!shown.lives()) co_return;
    reference.siteNameCR.set(choice, row.siteName.value_or(QString()));
    reference.companyCR.set(choice, rowCompany);
    project.indexPR.set(opened, 0);
    project.chartMode.set(opened, 0);
    // The mode is passed by value and is 0, so this run only clears the charts. It pauses before
    // reading the period fields, which are set below by the time it goes on.
    showChart(project.chartMode());
    // Until a project is picked, the company serves as the site id.
    project.projectId.set(opened, reference.companyCR());
    project.siteList.set(opened, reference.siteNameCR());
    rangeCount = 0;
    periodType = 0;
    setDateTextsToday();
    co_await openDetailPage();
    if (!own.lives()) co_return;
    // The page's refresh and what it showed end with it.
    if (!isNoProject()) {
        if (isStream()) closeStream();
        else cancelTimer();
    }
    isStream = false;
    // Another tap meanwhile owns the records now; else the page's records end with it.
    if (!choice.lives()) co_return;
    // A fresh, empty reference stops the list timer and ends the tickets of the page just closed.
    openReference();
}

QCoro::Task<> SystemdataController::openProjectReference(int index) {
    if (index < 0 || index >= reference.listPR.size()) co_return;
    // Copied, since a refresh may replace listPR while this coroutine waits.
    const ProjectReference row = reference.listPR.at(index);
    expandTotals.update([](QList<bool>& l) {
        if (l.isEmpty()) l.append(true);
        else l[0] = true;
    });
    if (!isNoProject()) {
        if (isStream()) closeStream();
        else cancelTimer();
    }
    // The row tapped is what the page shows now: a chart run of the project left ends with it.
    const qb::RecordTicket opened = openProject();
    const qb::RecordTicket life = shownRecord.ticket();
    isNoProject = false;
    // Has to come before monitoringDaily, which derives the socket's id from this text.
    project.siteList.set(opened, projectSiteText(row));
    co_await monitoringDaily();
    if (!life.lives()) co_return;
    isStream = true;
    project.projectId.set(opened, row.projectName.value_or(QString()));
    // Rows count from 1 here, because openCustomerReference uses 0 for the whole reference.
    project.indexPR.set(opened, index + 1);
    project.chartMode.set(opened, 1);
    // A range run ended by openProject leaves the current period wherever its loop had got to.
    currentPeriod = startDate();
    currentPeriodDay = startDateDay();
}

QCoro::Task<> SystemdataController::showChartsMode() {
    // The refresh belongs to these charts: another mode, project or page chosen meanwhile has none.
    const qb::RecordTicket life = openShown();
    // openShown has ended the earlier run and timer, but the socket has to be closed separately.
    closeStream();
    isStream = false;
    periodTypePicked = 0;
    rangeCount = 0;
    periodType = 0;
    setDateTextsToday();
    co_await showChart(1);
    // applyPickedPeriod can displace this run without ending the view, and the await then returns
    // early with `life` still alive. The timer is started all the same, and its ticks are skipped
    // until the newer run is done.
    if (!life.lives()) co_return;
    cancelTimer();
    timerChart = new QTimer(this);
    // A tick while a run is still loading is skipped: runs never mix.
    connect(timerChart, &QTimer::timeout, this, [this] {
        if (!runActive_) showChart(1);
    });
    timerChart->start(chartMs_);
}

void SystemdataController::showLiveCardsMode() {
    // Comes first so that connectStream takes its ticket from the new record; taken earlier, the
    // ticket would end at once and no frame would be stored.
    openShown();
    connectStream();
    isStream = true;
}

void SystemdataController::openExportDialog() {
    exportDateLabel = QString();
    dateFormat = today().toString(kIsoDay);
    // The applied period stays: a month view made a day view would send its month key as a day.
    exportSites.clear();
}

void SystemdataController::toggleExportSite(const QString& projectName) {
    // Sites keep the order in which they were chosen, and fetchPrintList joins them in that order.
    const qsizetype at = exportSites().indexOf(projectName);
    if (at >= 0) exportSites.removeAt(at);
    else exportSites.append(projectName);
}

void SystemdataController::pickExportDate(int type, const QDate& day) {
    exportType = type;
    // The full ISO day is kept for a month too; only the label differs. 5 March 2024 is labelled
    // "March 2024" for type 1 and "05 March 2024" otherwise.
    dateFormat = day.toString(kIsoDay);
    exportDateLabel = DatePattern::format(day, type == 1 ? QStringLiteral("MMMM y") : QStringLiteral("dd MMMM y"));
}

void SystemdataController::applyPickedPeriod() {
    // Clears the charts at once, then pauses before it reads any period field, so the assignments
    // below still decide what this run loads. They must stay free of awaits, or the run could
    // resume with the old period.
    showChart(project.chartMode());
    periodType = periodTypePicked();
    rangeCount = rangeCountPicked();
    currentPeriod = startDate();
    currentPeriodDay = startDateDay();
}

void SystemdataController::selectSystemDataMenu() {
    menuIndex = 0;
    // Choosing the menu entry verifies the user again and reloads the customer references.
    fetchVerifyUser();
}
