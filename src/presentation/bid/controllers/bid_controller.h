#pragma once
// The one controller of "/bid" and of the bid page opened from it: the bids of the chosen stage
// with search and paging, the open bid and what its page derives from it, the four offer and
// finance decisions, and the members the survey and proposal reports read of their host. A bid
// is never in "Survey", so it offers no survey writes.
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "platform/open_record.h"
#include "presentation/crm/controllers/record_report_host.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>
#include <optional>

class BidService;
class CRMService;
namespace qb { class TabState; }
namespace bid::bid_list { struct Datum; }

struct BidListState;
struct BidRecordState;
struct BidReportState;

// The outcome of a decision: whether the server took it (`status` true), with its message, and a
// ticket of the bid decided on that lives while that bid is still the one open.
struct BidDecision {
    bool taken = false;
    QString message;
    qb::RecordTicket bid;
};

class BidController : public qb::Controller, public CacheManager, public RecordReportHost {
    Q_OBJECT
public:
    // Every field at its initial value; loads nothing.
    BidController();
    ~BidController() override;

    // The services, the signed-in user, the tab states; then the list and the rate table.
    void onInit() override;
    // The route's arguments; a "Bid Report" link loads its bid and offers its two reports.
    void onReady() override;
    void onClose() override { endOwnLifetime(); }

    // ---- State, by field group (the open bid's record, documents and survey: `RecordReportHost`) ----
    BidListState& list() const { return *list_; }
    // The open bid, emptied by each opening; its free members outlive it.
    BidRecordState& open() const { return *bid_; }
    BidReportState& reports() const { return *reports_; }

    BidService* bidService() const { return bidService_; }
    CRMService* crmService() const override { return crmService_; }
    qb::TabState* controllerSurvey() const override { return controllerSurvey_; }
    qb::TabState* controllerProposal() const override { return controllerProposal_; }

    // `q_role` of the list: "admin" for "Administrator", "Sales Veltaro" and "Finance", else
    // "customer".
    static QString roleCode(const QString& role);

    // ---- Stage menu: 0 "Offer", 1 "Revised", 2 "Rejected", 3 "Approved" ----
    static constexpr int kStageCount = 4;
    static QString stageLabel(int index);
    // A menu choice: the search emptied, `menuIndex` and `statusSub` set ("Approval" for
    // "Approved"), page 1, the list reloaded (not awaited). The current entry reloads too.
    void selectMenu(int index);

    // ---- Bid list (only the latest load applies; `isLoadingList` until it ends) ----
    QCoro::Task<> fetchBidList();
    // Sets `bidPage` and starts the load without waiting for it.
    void fetchBidWithPagination(int page);

    // ---- The open bid (silent; true when the reply's `status` was). A good reply of another bid
    // opens it with `bidId` set: nothing of the bid open before stays, and its late replies are
    // dropped. ----
    QCoro::Task<bool> fetchBidDetail(QString id);
    QCoro::Task<> fetchDocumentList(QString id);

    // ---- Decisions on `bidId`: the success text, the bid and then the list reloaded; a refusal
    // or no reply shows one red snackbar and changes nothing ----
    QCoro::Task<BidDecision> fetchSubmitApprovedOffer();
    QCoro::Task<BidDecision> fetchSubmitRejectedOffer();
    QCoro::Task<BidDecision> fetchSubmitApprovedFinance();
    QCoro::Task<BidDecision> fetchSubmitRejectedFinance();
    bool isDeciding() const { return decisionsRunning_ > 0; }
    // Who decides: in "Offer" "Administrator" and "Sales Veltaro", in "Approval" "Administrator"
    // and "Finance"; nobody in any other stage.
    static bool decides(const QString& stage, const QString& role);

    // ---- A list card tapped: the bid loaded under the veil, then its report dialog; once the
    // dialog has closed (a page chosen or not), its connections load. A bid that does not load
    // opens nothing and loads nothing more. A card's pages never close "/bid". ----
    QCoro::Task<> openBidRow(int row);
    // The bid title of a list row: number, version other than 1, site ("null" for what is absent).
    static QString rowTitle(const bid::bid_list::Datum& row);

    // ---- The report link ----
    // The "/bid" route a "Bid Report" link opened (0 otherwise, and once a card has opened a bid).
    int linkRouteId() const { return linkRouteId_; }
    // The bid page over this controller, showing report `reportIndex` (0 survey, 1 proposal);
    // opened from the link's dialog (`linkRoute`), closing it closes that route too, once a
    // decision started from it has ended.
    QCoro::Task<> openBidPage(int reportIndex, int linkRoute = 0);

    // ---- Report members (the record's own are `RecordReportHost`'s) ----
    QObject* hostObject() override { return this; }
    const qb::RxRead<QString>& isStatusCRM() override;
    const qb::RxRead<QString>& statusSub() override;
    const qb::RxRead<crm::lead_detail::DataDetail>& leadDetail() override;
    const qb::RxRead<bid::bid_detail::BidDetail>& bidDetail() override;
    const qb::RxRead<project::project_detail::ProjectDetail>& projectDetail() override;
    const qb::RxRead<bool>& directProject() override;
    const qb::RxRead<int>& depositAdjustment() override;
    const qb::RxRead<int>& durationAdjustment() override;
    const qb::RxRead<double>& currentTotal() override;
    void setDepositAdjustment(int percent) override;
    void setDurationAdjustment(int years) override;
    void setCurrentTotal(double total) override;
    qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() override;
    QCoro::Task<> fetchFlexileaseRate() override;
    qb::Rx<QString>& idCreated() override;
    // The same connections as the bid service decodes them.
    QCoro::Task<> fetchContectionListBid();

signals:
    // A decision has ended (taken or not).
    void decisionSettled();

private:
    struct Loads;
    enum class Decision { ApproveOffer, RejectOffer, ApproveFinance, RejectFinance };
    QCoro::Task<BidDecision> decide(Decision which);
    // The stage tab `index` with an empty search, on page 1 (a menu choice and a decision).
    void showStageTab(int index);
    // What an opener gives the bid it opens (a card: its row's; the link: its arguments).
    struct Opening {
        QString statusSub;
        QString isStatusCRM;
    };
    // Loads bid `id`; as it opens, `bidId` and what `opening` holds are set. `life` ends as the
    // ticket of the bid open when the load ends (the new one once it opened).
    QCoro::Task<bool> loadBid(QString id, std::optional<Opening> opening,
                              std::shared_ptr<qb::RecordTicket> life = nullptr);
    QCoro::Task<> openReportLink();
    // The report dialog; its pages close `linkRoute` after them (0: none).
    int showReportDialog(const QString& heading, int linkRoute);
    QString recordId() const override;

    std::unique_ptr<BidListState> list_;
    std::unique_ptr<BidRecordState> bid_;
    std::unique_ptr<BidReportState> reports_;
    std::unique_ptr<Loads> loads_;
    BidService* bidService_ = nullptr;
    CRMService* crmService_ = nullptr;
    qb::TabState* controllerSurvey_ = nullptr;
    qb::TabState* controllerProposal_ = nullptr;
    int linkRouteId_ = 0;
    int decisionsRunning_ = 0;
};
