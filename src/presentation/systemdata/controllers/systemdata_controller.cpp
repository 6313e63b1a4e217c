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

const QString kDayKey = QStringLiteral("dd/MMMM/yyyy");
const QString kMonthKey = QStringLiteral("MMMM/yyyy");
const QString kIsoDay = QStringLiteral("yyyy-MM-dd");
const QString kOwnSite = QStringLiteral("veltaro");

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
void sdPadTo(qb::RxList<T>& list, int index, const T& filler) {
    if (list.size() <= index) list.append(filler);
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
    reference_.setEmpty([this] { cancelTimerList(); });
    shown_.setEmpty([this] {
        endChartRun();
        cancelTimer();
    });
}

SystemdataController::~SystemdataController() { closed_ = true; }

void SystemdataController::endChartRun() {
    if (!runActive_) return;
    run_ = runs_.begin();
    runActive_ = false;
    isRefreshChart = false;
}

QDateTime SystemdataController::now() const { return clock_ ? clock_() : QDateTime::currentDateTime(); }

void SystemdataController::setRefreshIntervals(int listMs, int chartMs) {
    listMs_ = listMs;
    chartMs_ = chartMs;
}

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
    fetchVerifyUser();
    qb::Controller::onInit();
}

void SystemdataController::onReady() { ready(); }

void SystemdataController::onClose() {
    closed_ = true;
    run_ = runs_.begin();
    cancelTimer();
    cancelTimerList();
    closeStream();
}

// ---- References ----

QCoro::Task<> SystemdataController::fetchVerifyUser() {
    QPointer<SystemdataController> self(this);
    verifying_ = true;
    isLoading = true;
    const auto reply = co_await _systemDataService->fetchVerifyUser();
    if (!self || closed_) co_return;
    if (reply && reply->success == true)
        company = reply->data ? reply->data->company.value_or(QString()) : QString();
    else
        company = QString();
    co_await fetchCRList();
    if (!self) co_return;
    verifying_ = false;
    emit verificationSettled();
}

QCoro::Task<> SystemdataController::fetchCRList() {
    QPointer<SystemdataController> self(this);
    const int ticket = crLoad_.begin();
    isLoading = true;
    const auto reply = co_await _systemDataService->fetchCRList(company());
    if (!self || closed_ || !crLoad_.isLatest(ticket)) co_return;
    if (reply && reply->success == true) {
        listCR.assign(reply->data);
        findCR();
    }
    isLoading = false;
}

QList<SystemdataController::CustomerReference> SystemdataController::findCR() {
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
    QPointer<SystemdataController> self(this);
    const int ticket = prLoad_.begin();
    companyPR = forCompany;
    const auto reply = co_await _systemDataService->fetchPRList(forCompany);
    if (!self || closed_ || !prLoad_.isLatest(ticket)) co_return;
    if (!reply || reply->success != true) co_return;
    listPR.assign(reply->data);
    lastUpdatePR = DatePattern::format(now(), QStringLiteral("d MMMM y HH:mm:ss"));
}

// ---- Chart runs ----

void SystemdataController::_clearSetData() {
    for (auto* v : {&harvestRatio, &sumHarvest, &sumEnjoy, &sumExcess, &sourceImport, &sourceSunDirect,
                    &sourceGenset, &sourceStore, &excessExport, &excessStore})
        *v = 0.0;
    chartHarvestKwh.clear();
    chartSourceKwh.clear();
    chartEnjoyKwh.clear();
    chartExcessKwh.clear();
    for (auto* l : {&harvestRatioList, &sumHarvestList, &sumEnjoyList, &sourceImportList, &sourceSunDirectList,
                    &sourceGensetList, &sourceStoreList, &excessExportList, &excessStoreList, &sumExcessList,
                    &maxHeightList})
        l->clear();
    chartHarvestKwhList.clear();
    chartSourceKwhList.clear();
    chartEnjoyKwhList.clear();
    chartExcessKwhList.clear();
    isRefreshExcessChart = true;
    isRefreshHarvestChart = true;
    isRefreshSourceChart = true;
    isRefreshChart = true;
}

QCoro::Task<> SystemdataController::showChart(int mode) {
    QPointer<SystemdataController> self(this);
    const int run = run_ = runs_.begin();
    runActive_ = true;
    _clearSetData();
    // The caller's current step ends first: what it writes right after starting the run is read.
    co_await QCoro::sleepFor(std::chrono::milliseconds(0));
    if (!self || closed_ || !runs_.isLatest(run)) co_return;
    periodIndex_ = 0;
    if (mode == 0) {
        isRefreshExcessChart = false;
        isRefreshHarvestChart = false;
        isRefreshSourceChart = false;
    } else if (rangeCount() == 0) {
        const QString key = startDate();
        co_await fetchSystemDataDetails(key);
        if (!self || closed_ || !runs_.isLatest(run)) co_return;
        co_await fetchChartHarvest(key);
        if (!self || closed_ || !runs_.isLatest(run)) co_return;
        co_await fetchChartSourceEnjoy(key);
        if (!self || closed_ || !runs_.isLatest(run)) co_return;
        co_await fetchChartExcess(key);
        if (!self || closed_ || !runs_.isLatest(run)) co_return;
    } else {
        const QDate first = QDate::fromString(currentPeriodDay(), kIsoDay);
        const bool months = periodType() == 1;
        const int count = rangeCount();
        co_await fetchSystemDataDetails(currentPeriod());
        if (!self || closed_ || !runs_.isLatest(run)) co_return;
        for (int k = 0; k <= count; ++k) {
            periodIndex_ = k;
            const QString key = currentPeriod();
            co_await fetchChartHarvest(key);
            if (!self || closed_ || !runs_.isLatest(run)) co_return;
            co_await fetchChartSourceEnjoy(key);
            if (!self || closed_ || !runs_.isLatest(run)) co_return;
            co_await fetchChartExcess(key);
            if (!self || closed_ || !runs_.isLatest(run)) co_return;
            // Every period counts from the first, so a month's missing day clamps once.
            const QDate next = months ? first.addMonths(k + 1) : first.addDays(k + 1);
            currentPeriod = DatePattern::format(next, months ? kMonthKey : kDayKey);
            currentPeriodDay = next.toString(kIsoDay);
            maxHeightList.append(maxHeight());
        }
        chartMultiple = chartLargestValue(maxHeightList());
        currentPeriod = startDate();
        currentPeriodDay = startDateDay();
    }
    runActive_ = false;
    isRefreshChart = false;
}

QCoro::Task<> SystemdataController::fetchSystemDataDetails(QString period) {
    QPointer<SystemdataController> self(this);
    const int run = run_;
    const QString site = projectId();
    // One await a statement: GCC 12 mis-builds an await inside a conditional expression.
    std::optional<systemdata::SystemDataDetailsResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchDetailsMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchDetailsDayHttp(site);
    if (!self || closed_ || !runs_.isLatest(run)) co_return;
    if (!reply || reply->success != true) co_return;
    detailSystemData = reply->data.value_or(systemdata::DetailSysdat{});
    if (site == kOwnSite) {
        activeSince = QStringLiteral("2022-09-01");
    } else if (reply->data && reply->data->activeSince) {
        const QString iso = sdIsoOfSlashed(*reply->data->activeSince);
        if (!iso.isEmpty()) activeSince = iso;
    }
}

QCoro::Task<> SystemdataController::fetchChartHarvest(QString period) {
    QPointer<SystemdataController> self(this);
    const int run = run_;
    const QString site = projectId();
    std::optional<systemdata::ChartHarvestResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchHarvestMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchHarvestDayHttp(site, period);
    if (!self || closed_ || !runs_.isLatest(run)) co_return;
    if (reply && reply->success == true) {
        const auto header = reply->data ? reply->data->header : std::nullopt;
        sumHarvest = header ? header->sumHarvest.value_or(0) : 0.0;
        harvestRatio = header ? header->harvestRatio.value_or(0) : 0.0;
        sumHarvestList.append(sumHarvest());
        harvestRatioList.append(harvestRatio());
        const QList<systemdata::ChartHrKwh> points = reply->data ? reply->data->chart : QList<systemdata::ChartHrKwh>{};
        chartHarvestKwh.assign(points);
        chartHarvestKwhList.append(points);
        if (chartEnjoyKwh.isEmpty()) {
            chartSourceKwh.assign(sdZeroPoints<systemdata::ChartSource>(points.size()));
            chartEnjoyKwh.assign(sdZeroPoints<systemdata::ChartEnjoy>(points.size()));
            chartExcessKwh.assign(sdZeroPoints<systemdata::ChartExcessKwh>(points.size()));
        }
        maxHeight = _maxValueHeight();
    }
    sdPadTo(sumHarvestList, periodIndex_, 0.0);
    sdPadTo(harvestRatioList, periodIndex_, 0.0);
    sdPadTo(chartHarvestKwhList, periodIndex_, QList<systemdata::ChartHrKwh>{});
    isRefreshHarvestChart = false;
}

QCoro::Task<> SystemdataController::fetchChartSourceEnjoy(QString period) {
    QPointer<SystemdataController> self(this);
    const int run = run_;
    const QString site = projectId();
    std::optional<systemdata::ChartSourceEnjoyResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchSourceEnjoyMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchSourceEnjoyDayHttp(site, period);
    if (!self || closed_ || !runs_.isLatest(run)) co_return;
    if (reply && reply->success == true && reply->data) {
        const auto& data = *reply->data;
        sumEnjoy = data.header ? data.header->sumEnjoy.value_or(0) : 0.0;
        sumEnjoyList.append(sumEnjoy());
        const QList<systemdata::ChartSource> source = data.chartSource.value_or(qb::ListOf<systemdata::ChartSource>{});
        const QList<systemdata::ChartEnjoy> enjoy = data.chartEnjoy.value_or(qb::ListOf<systemdata::ChartEnjoy>{});
        if (!source.isEmpty()) {
            chartSourceKwh.assign(source);
            chartSourceKwhList.append(source);
            chartEnjoyKwh.assign(enjoy);
            chartEnjoyKwhList.append(enjoy);
        }
        maxHeight = _maxValueHeight();
        const auto header = data.headerSource.value_or(systemdata::HeaderSource{});
        sourceImport = header.import.value_or(0);
        sourceSunDirect = header.sunDirect.value_or(0);
        sourceGenset = header.genset.value_or(0);
        sourceStore = header.store.value_or(0);
        sourceImportList.append(sourceImport());
        sourceSunDirectList.append(sourceSunDirect());
        sourceGensetList.append(sourceGenset());
        sourceStoreList.append(sourceStore());
    } else {
        maxHeight = _maxValueHeight();
    }
    const qsizetype columns = chartHarvestKwh.size();
    sdPadTo(sumEnjoyList, periodIndex_, 0.0);
    for (auto* l : {&sourceImportList, &sourceSunDirectList, &sourceGensetList, &sourceStoreList})
        sdPadTo(*l, periodIndex_, 0.0);
    sdPadTo(chartSourceKwhList, periodIndex_, sdZeroPoints<systemdata::ChartSource>(columns));
    sdPadTo(chartEnjoyKwhList, periodIndex_, sdZeroPoints<systemdata::ChartEnjoy>(columns));
    isRefreshSourceChart = false;
}

QCoro::Task<> SystemdataController::fetchChartExcess(QString period) {
    QPointer<SystemdataController> self(this);
    const int run = run_;
    const QString site = projectId();
    std::optional<systemdata::ChartExcessResponse> reply;
    if (periodType() == 1) reply = co_await _systemDataService->fetchExcessMonthHttp(site, period);
    else reply = co_await _systemDataService->fetchExcessDayHttp(site, period);
    if (!self || closed_ || !runs_.isLatest(run)) co_return;
    [&] {
        if (!reply || reply->success != true || !reply->data) return;
        const auto& data = *reply->data;
        const QList<systemdata::ChartExcessKwh> points =
            data.chartExcess.value_or(qb::ListOf<systemdata::ChartExcessKwh>{});
        if (!points.isEmpty()) {
            const QList<double> enjoy = sdValuesOf(chartEnjoyKwh(), &systemdata::ChartEnjoy::energyMeterKwh);
            QList<systemdata::ChartExcessKwh> series;
            if (_reduceHeightSource() != 0) {
                // An excess point without its enjoy point cannot be paired: the step ends.
                if (points.size() > enjoy.size()) return;
                series = sdZeroPoints<systemdata::ChartExcessKwh>(points.size());
                for (qsizetype i = 0; i < points.size(); ++i)
                    if (enjoy.at(i) != 0) series[i].excessKwh = points.at(i).excessKwh.value_or(0);
            } else {
                series = sdZeroPoints<systemdata::ChartExcessKwh>(points.size());
            }
            chartExcessKwh.assign(series);
            chartExcessKwhList.append(series);
        }
        excessExport = (_reduceHeightSource() != 0 && _reduceHeightExcess() != 0) ? 100.0 : 0.0;
        excessExportList.append(excessExport());
        excessStore = 0.0;
        excessStoreList.append(excessStore());
        sumExcess = excessExport() != 0 && data.header ? data.header->sumExcess.value_or(0) : 0.0;
        sumExcessList.append(sumExcess());
    }();
    sdPadTo(chartExcessKwhList, periodIndex_,
            sdZeroPoints<systemdata::ChartExcessKwh>(chartEnjoyKwh.size()));
    for (auto* l : {&excessExportList, &excessStoreList, &sumExcessList}) sdPadTo(*l, periodIndex_, 0.0);
    isRefreshExcessChart = false;
}

double SystemdataController::_maxValueHeight() const {
    return chartAxisTop(sdValuesOf(chartHarvestKwh(), &systemdata::ChartHrKwh::dataKwh) +
                        sdValuesOf(chartEnjoyKwh(), &systemdata::ChartEnjoy::energyMeterKwh));
}

double SystemdataController::_reduceHeightSource() const {
    return chartLargestValue(sdValuesOf(chartEnjoyKwh(), &systemdata::ChartEnjoy::energyMeterKwh));
}

double SystemdataController::_reduceHeightExcess() const {
    return chartLargestValue(sdValuesOf(chartExcessKwh(), &systemdata::ChartExcessKwh::excessKwh));
}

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
    QString id = siteText.section(u':', 0, 0);
    if (id.isEmpty()) return {};
    id.back() = id.back().toLower();
    return id;
}

QString SystemdataController::projectSiteText(const ProjectReference& row) {
    const QString name = row.displayName.value_or(QString());
    return row.projectId.value_or(QString()) + QStringLiteral(": ") + name.section(u':', 1, 1).trimmed();
}

QCoro::Task<> SystemdataController::monitoringDaily() {
    if (isStream()) closeStream();
    connectStream();
    co_return;
}

void SystemdataController::connectStream() {
    const QString id = websocketId(siteList());
    if (id.isEmpty() || closed_) return;
    // One channel at a time: a new connection replaces the old one.
    if (_channel) closeStream();
    QWebSocket* socket = _systemDataService->wsChannelConnect(id).release();
    socket->setParent(this);
    _channel = socket;
    connect(socket, &QWebSocket::textMessageReceived, this, [this](const QString& text) { takeFrame(text); });
}

void SystemdataController::takeFrame(const QString& text) {
    auto frame = qb::fromJsonBytes<systemdata::PowerDetailResponseModel>(text.toUtf8());
    if (!frame) return;
    powerDetail.set(*frame);
    emit eventStream(powerDetail());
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
    QPointer<SystemdataController> self(this);
    auto& nav = qb::Navigator::instance();
    routeId_ = nav.currentPageRouteId();
    const QVariantMap args = nav.arguments();
    isNotif = args.value(QStringLiteral("isNotif")).toString();
    projectId = args.value(QStringLiteral("projectId")).toString();
    siteList = args.value(QStringLiteral("siteList")).toString();
    if (isNotif() != kViewSystemData) co_return;
    // Only a verified company sees a site's data; otherwise the list says so.
    while (self && verifying_) co_await qCoro(self.data(), &SystemdataController::verificationSettled);
    if (!self || closed_ || company().isEmpty()) co_return;
    const qb::RecordTicket life = shown_.open();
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
    chartMode = 1;
    indexPR = 1;
    co_await openDetailPage();
    if (!self || closed_) co_return;
    shown_.close();
    if (isStream()) closeStream();
    else cancelTimer();
    const int route = routeId_;
    QTimer::singleShot(0, &nav, [route] {
        auto& n = qb::Navigator::instance();
        if (route && n.contains(route)) n.popRoute(route);
    });
}

QCoro::Task<> SystemdataController::openDetailPage() {
    QPointer<SystemdataController> self(this);
    auto make = detailPage_;
    auto closed = qb::Navigator::instance().pushPageForResult(
        [self, make]() -> QWidget* {
            if (!self) return nullptr;
            if (make) return make(self.data());
            // Stands in for the detail page until its screen comes: its title only.
            auto* page = new QWidget;
            auto* title = new KitLabel(self->isFromSiteLocation() ? QStringLiteral("System Data")
                                                                 : QStringLiteral("System Data (%1)").arg(self->siteNameCR()),
                                     page);
            title->setObjectName(QStringLiteral("systemDataDetailTitle"));
            (new QVBoxLayout(page))->addWidget(title);
            return page;
        },
        QStringLiteral("System Data Detail"));
    if (!closed.routeId) co_return;
    co_await closed;
}

QCoro::Task<> SystemdataController::openCustomerReference(CustomerReference row) {
    QPointer<SystemdataController> self(this);
    const QString rowCompany = row.company.value_or(QString());
    // A second tap while the first one's projects load replaces it: one page, one refresh.
    const qb::RecordTicket choice = reference_.open();
    isNoProject = true;
    isFullScreen = false;
    periodTypePicked = 0;
    periodType = 0;
    listPR.clear();
    cancelTimerList();
    timerList = new QTimer(this);
    connect(timerList, &QTimer::timeout, this, [this, rowCompany] { fetchPRList(rowCompany); });
    timerList->start(listMs_);
    co_await fetchPRList(rowCompany);
    if (!self || closed_ || !choice.lives()) co_return;
    // The page opens with nothing shown yet: no run or chart refresh of an earlier page goes on.
    shown_.open();
    siteNameCR = row.siteName.value_or(QString());
    companyCR = rowCompany;
    indexPR = 0;
    chartMode = 0;
    showChart(chartMode());
    projectId = companyCR();
    siteList = siteNameCR();
    rangeCount = 0;
    periodType = 0;
    setDateTextsToday();
    co_await openDetailPage();
    if (!self || closed_) co_return;
    shown_.close();
    // The list's refresh ends with its page.
    reference_.close();
    if (!isNoProject()) {
        if (isStream()) closeStream();
        else cancelTimer();
    }
    isStream = false;
}

QCoro::Task<> SystemdataController::openProjectReference(int index) {
    QPointer<SystemdataController> self(this);
    if (index < 0 || index >= listPR.size()) co_return;
    const ProjectReference row = listPR.at(index);
    expandTotals.update([](QList<bool>& l) {
        if (l.isEmpty()) l.append(true);
        else l[0] = true;
    });
    if (!isNoProject()) {
        if (isStream()) closeStream();
        else cancelTimer();
    }
    // The row tapped is what the page shows now: a chart run of the project left ends with it.
    const qb::RecordTicket life = shown_.open();
    isNoProject = false;
    siteList = projectSiteText(row);
    co_await monitoringDaily();
    if (!self || closed_ || !life.lives()) co_return;
    isStream = true;
    projectId = row.projectName.value_or(QString());
    indexPR = index + 1;
    chartMode = 1;
    currentPeriod = startDate();
    currentPeriodDay = startDateDay();
}

QCoro::Task<> SystemdataController::showChartsMode() {
    // The refresh belongs to these charts: another mode, project or page chosen meanwhile has none.
    const qb::RecordTicket life = shown_.open();
    closeStream();
    isStream = false;
    periodTypePicked = 0;
    rangeCount = 0;
    periodType = 0;
    setDateTextsToday();
    co_await showChart(1);
    if (!life.lives() || closed_) co_return;
    cancelTimer();
    timerChart = new QTimer(this);
    // A tick while a run is still loading is skipped: runs never mix.
    connect(timerChart, &QTimer::timeout, this, [this] {
        if (!runActive_) showChart(1);
    });
    timerChart->start(chartMs_);
}

void SystemdataController::showLiveCardsMode() {
    shown_.open();
    connectStream();
    isStream = true;
    cancelTimer();
}

void SystemdataController::openExportDialog() {
    exportDateLabel = QString();
    dateFormat = today().toString(kIsoDay);
    // The applied period stays: a month view made a day view would send its month key as a day.
    exportSites.clear();
}

void SystemdataController::toggleExportSite(const QString& projectName) {
    const qsizetype at = exportSites().indexOf(projectName);
    if (at >= 0) exportSites.removeAt(at);
    else exportSites.append(projectName);
}

void SystemdataController::pickExportDate(int type, const QDate& day) {
    exportType = type;
    dateFormat = day.toString(kIsoDay);
    exportDateLabel = DatePattern::format(day, type == 1 ? QStringLiteral("MMMM y") : QStringLiteral("dd MMMM y"));
}

void SystemdataController::applyPickedPeriod() {
    showChart(chartMode());
    periodType = periodTypePicked();
    rangeCount = rangeCountPicked();
    currentPeriod = startDate();
    currentPeriodDay = startDateDay();
}

void SystemdataController::selectSystemDataMenu() {
    menuIndex = 0;
    fetchVerifyUser();
}
