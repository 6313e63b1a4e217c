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
#include "presentation/systemdata/controllers/systemdata_state.h"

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

    // The screen's own: the company, the customer-reference list and its search, which outlive
    // every opening.
    qb::Rx<bool> isLoading{false};
    TextEditingController* searchController = nullptr;
    qb::Rx<QString> company;
    qb::RxList<CustomerReference> listCR;
    qb::RxList<CustomerReference> listCRFilter;
    // A customer reference's tap waits for its projects under the screen's veil, until its page.
    qb::Rx<bool> isOpeningReference{false};

    // The three records of the detail page, each before its state group: the customer reference
    // tapped, the project chosen on its page, and what is shown of that project. Opening one
    // opens those inside it.
    qb::OpenRecord referenceRecord;
    qb::OpenRecord projectRecord;
    qb::OpenRecord shownRecord;
    SystemdataReferenceState reference{referenceRecord};
    SystemdataProjectState project{projectRecord};
    SystemdataChartState chart{shownRecord};

    // The user's choices on the page: they outlive an opening.
    qb::Rx<bool> isNoProject{false};
    qb::Rx<QString> isNotif;
    qb::Rx<bool> isFromSiteLocation{false};
    qb::Rx<bool> isFullScreen{false};
    qb::Rx<int> menuIndex{0};
    qb::Rx<int> hoverIndex{0};
    qb::Rx<bool> isHover{true};
    qb::RxList<bool> expandTotals{QList<bool>{true}};
    // Live cards (true) or charts.
    qb::Rx<bool> isStream{false};

    // Period state: the user's choice of period, kept from one project to the next.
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
    qb::Rx<bool> isDisableNext{true};
    qb::Rx<bool> isDisablePrevious{false};

    // The export dialog's choices.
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
    // The steps of a run, writing `chart` while `life` lives and their run is the latest.
    QCoro::Task<> fetchSystemDataDetails(QString period);
    QCoro::Task<> fetchChartHarvest(QString period);
    QCoro::Task<> fetchChartSourceEnjoy(QString period);
    QCoro::Task<> fetchChartExcess(QString period);
    double _maxValueHeight() const;
    double _reduceHeightSource() const;
    double _reduceHeightExcess() const;
    void _clearSetData(const qb::RecordTicket& life);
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
    void takeFrame(const qb::RecordTicket& life, const QString& text);
    // Open a record and those inside it; what was shown of the one left ends with it (its chart
    // run and refresh, its project list's refresh).
    qb::RecordTicket openReference();
    qb::RecordTicket openProject();
    qb::RecordTicket openShown();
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
    // Index of the period a run is loading: the per-period lists are padded up to it.
    int periodIndex_ = 0;
    bool verifying_ = false;
    // Set by onClose: no live stream connects after the route has left.
    bool closed_ = false;
    // The controller's own loads (the verification, the customer references, the pages it
    // pushes): they end with its route.
    qb::Lifetime own_;
    int routeId_ = 0;
};
