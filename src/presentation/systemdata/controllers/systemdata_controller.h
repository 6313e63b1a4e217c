#pragma once
// The one controller of "/systemdata": the user's company and its customer and project
// references, the charts and totals of the opened project for a period or a range of periods,
// the live power stream and the spreadsheet exports. Views read its fields by name and call its
// operations for their events.
#include "datalayers/models/systemdata/chart_excess_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "datalayers/models/systemdata/cr_list.h"
#include "datalayers/models/systemdata/power_detail_response_model.h"
#include "datalayers/models/systemdata/pr_list.h"
#include "datalayers/models/systemdata/system_data_details_model.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>

#include <functional>

class QTimer;
class QWebSocket;
class QWidget;
class SystemDataService;
class TextEditingController;

class SystemdataController : public qb::Controller, public CacheManager {
    Q_OBJECT
public:
    using CustomerReference = systemdata::cr_list::Datum;
    using ProjectReference = systemdata::pr_list::Datum;

    static inline const QString kViewSystemData = QStringLiteral("View System Data");
    static inline const QString kNoAccess = QStringLiteral("You don\u2019t have access to this data");
    static constexpr int kListRefreshMs = 60 * 1000;
    static constexpr int kChartRefreshMs = 600 * 1000;

    SystemdataController();
    ~SystemdataController() override;

    // Seams: "now" (local time), the two refresh intervals and the detail page.
    void setClock(std::function<QDateTime()> clock) { clock_ = std::move(clock); }
    QDateTime now() const;
    QDate today() const { return now().date(); }
    void setRefreshIntervals(int listMs, int chartMs);
    void setDetailPage(std::function<QWidget*(SystemdataController*)> make) { detailPage_ = std::move(make); }

    SystemDataService* _systemDataService = nullptr;
    QTimer* timerList = nullptr;
    QTimer* timerChart = nullptr;
    QPointer<QWebSocket> _channel;

    // References and selection.
    qb::Rx<bool> isLoading{false};
    TextEditingController* searchController = nullptr;
    qb::Rx<QString> company;
    qb::RxList<CustomerReference> listCR;
    qb::RxList<CustomerReference> listCRFilter;
    qb::Rx<QString> siteNameCR;
    qb::Rx<QString> companyCR;
    qb::Rx<QString> companyPR;
    qb::RxList<ProjectReference> listPR;
    qb::Rx<QString> lastUpdatePR;
    qb::Rx<bool> isNoProject{false};
    qb::Rx<int> indexPR{0};
    qb::Rx<int> chartMode{0};
    qb::Rx<QString> projectId;
    qb::Rx<QString> siteList;
    qb::Rx<QString> isNotif;
    qb::Rx<bool> isFromSiteLocation{false};
    qb::Rx<bool> isFullScreen{false};
    qb::Rx<int> menuIndex{0};
    qb::Rx<int> hoverIndex{0};
    qb::Rx<bool> isHover{true};
    qb::RxList<bool> expandTotals{QList<bool>{true}};

    // Period state.
    qb::Rx<int> periodType{0};
    qb::Rx<int> periodTypePicked{0};
    qb::Rx<int> rangeCount{0};
    qb::Rx<int> rangeCountPicked{0};
    qb::Rx<QString> startDate;
    qb::Rx<QString> startDateDay;
    qb::Rx<QString> endDateDay;
    qb::Rx<QString> dateLabel;
    qb::Rx<QString> currentPeriod;
    qb::Rx<QString> currentPeriodDay;
    qb::Rx<QString> activeSince{QStringLiteral("2020-09-01")};
    qb::Rx<bool> isDisableNext{true};
    qb::Rx<bool> isDisablePrevious{false};

    // Chart state of the current period.
    qb::RxList<systemdata::ChartHrKwh> chartHarvestKwh;
    qb::RxList<systemdata::ChartSource> chartSourceKwh;
    qb::RxList<systemdata::ChartEnjoy> chartEnjoyKwh;
    qb::RxList<systemdata::ChartExcessKwh> chartExcessKwh;
    qb::Rx<double> maxHeight{0};
    qb::Rx<double> harvestRatio{0};
    qb::Rx<double> sumHarvest{0};
    qb::Rx<double> sumEnjoy{0};
    qb::Rx<double> sourceImport{0};
    qb::Rx<double> sourceSunDirect{0};
    qb::Rx<double> sourceGenset{0};
    qb::Rx<double> sourceStore{0};
    qb::Rx<double> sumExcess{0};
    qb::Rx<double> excessExport{0};
    qb::Rx<double> excessStore{0};
    qb::Rx<systemdata::DetailSysdat> detailSystemData;
    qb::Rx<bool> isRefreshHarvestChart{true};
    qb::Rx<bool> isRefreshSourceChart{true};
    qb::Rx<bool> isRefreshExcessChart{true};
    qb::Rx<bool> isRefreshChart{true};

    // Per-period lists of a run: entry i is period i.
    qb::RxList<double> harvestRatioList;
    qb::RxList<double> sumHarvestList;
    qb::RxList<QList<systemdata::ChartHrKwh>> chartHarvestKwhList;
    qb::RxList<double> sumEnjoyList;
    qb::RxList<double> sourceImportList;
    qb::RxList<double> sourceSunDirectList;
    qb::RxList<double> sourceGensetList;
    qb::RxList<double> sourceStoreList;
    qb::RxList<QList<systemdata::ChartSource>> chartSourceKwhList;
    qb::RxList<QList<systemdata::ChartEnjoy>> chartEnjoyKwhList;
    qb::RxList<QList<systemdata::ChartExcessKwh>> chartExcessKwhList;
    qb::RxList<double> excessExportList;
    qb::RxList<double> excessStoreList;
    qb::RxList<double> sumExcessList;
    qb::RxList<double> maxHeightList;
    qb::Rx<double> chartMultiple{0};

    // Live power and export.
    qb::Rx<bool> isStream{false};
    qb::Rx<systemdata::PowerDetailResponseModel> powerDetail;
    qb::Rx<QString> dateFormat;
    qb::Rx<QString> exportDateLabel;
    qb::RxList<QString> exportSites;
    qb::Rx<int> exportType{0};

    void onInit() override;
    void onReady() override;
    void onClose() override;
    // The route's arguments; the site-location entry opens the detail page directly.
    QCoro::Task<> ready();

    QCoro::Task<> fetchVerifyUser();
    QCoro::Task<> fetchCRList();
    // `listCR` rows whose `siteName` holds the search text, any case, in order.
    QList<CustomerReference> findCR();
    QCoro::Task<> fetchPRList(QString company);

    // The charts and totals of the opened project for the applied period or range.
    QCoro::Task<> showChart(int mode);
    QCoro::Task<> fetchSystemDataDetails(QString period);
    QCoro::Task<> fetchChartHarvest(QString period);
    QCoro::Task<> fetchChartSourceEnjoy(QString period);
    QCoro::Task<> fetchChartExcess(QString period);
    double _maxValueHeight() const;
    double _reduceHeightSource() const;
    double _reduceHeightExcess() const;
    void _clearSetData();
    void cancelTimer();
    void cancelTimerList();

    QCoro::Task<> monitoringDaily();
    void connectStream();
    void closeStream();
    QCoro::Task<> fetchPrintList();
    // The socket id of a site text: up to its first ":", the last character lower-cased; empty
    // when that gives nothing.
    static QString websocketId(const QString& siteText);
    // A project row's site text: its id, ": " and the trimmed second ":"-part of its name.
    static QString projectSiteText(const ProjectReference& row);

    // The views' events.
    QCoro::Task<> openCustomerReference(CustomerReference row);
    QCoro::Task<> openProjectReference(int index);
    QCoro::Task<> showChartsMode();
    void showLiveCardsMode();
    void toggleFullScreen() { isFullScreen = !isFullScreen(); }
    void openExportDialog();
    void toggleExportSite(const QString& projectName);
    // The export picker's "Save": the kind and the day, and the date button's caption.
    void pickExportDate(int type, const QDate& day);
    // The period picker's "OK", after it closed.
    void applyPickedPeriod();
    // The side menu's "System Data" entry.
    void selectSystemDataMenu();
    // The date texts of today.
    void setDateTextsToday();

signals:
    // Every frame taken into `powerDetail`, equal ones too.
    void eventStream(const systemdata::PowerDetailResponseModel& frame);
    void verificationSettled();

private:
    QCoro::Task<> openDetailPage();
    void takeFrame(const QString& text);
    // A run still going ends here: its steps write nothing more and the picker and the rows may
    // start another.
    void endChartRun();

    std::function<QDateTime()> clock_;
    std::function<QWidget*(SystemdataController*)> detailPage_;
    int listMs_ = kListRefreshMs;
    int chartMs_ = kChartRefreshMs;
    qb::LatestLoad crLoad_;
    qb::LatestLoad prLoad_;
    // The chart runs: a step writes only while its run is the latest one.
    qb::LatestLoad runs_;
    int run_ = 0;
    bool runActive_ = false;
    // The customer reference chosen last, from its tap until its page is left: the project list's
    // refresh belongs to it, and a page is pushed only for it.
    qb::OpenRecord reference_;
    // What the detail page shows now: one project, as live cards or as charts. Choosing another
    // project or mode, or leaving the page, ends it, its chart run and its chart refresh.
    qb::OpenRecord shown_;
    // Index of the period a run is loading: the per-period lists are padded up to it.
    int periodIndex_ = 0;
    bool verifying_ = false;
    bool closed_ = false;
    int routeId_ = 0;
};
