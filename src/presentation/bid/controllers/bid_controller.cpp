#include "presentation/bid/controllers/bid_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/alert/refusal_snack_bar.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "infrastructure/component/molekul/crm/view/crm_record_dialog.h"
#include "platform/latest_load.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/bid/controllers/bid_record_state.h"
#include "presentation/bid/controllers/bid_report_state.h"
#include "presentation/crm/controllers/crm_document_filter.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_loader.h"
#include "presentation/crm/controllers/crm_record_menu.h"

#include <QCoroSignal>
#include <QPointer>
#include <QTimer>

namespace {
constexpr int kBidPageSize = 50;
const QString kBidReportLink = QStringLiteral("Bid Report");

// What each decision calls, says on success and which tab it shows afterwards (-1: unchanged).
struct DecisionRow {
    QCoro::Task<std::optional<GlobalResponse>> (BidService::*call)(const QString&) const;
    const char* successText;
    int menuAfter;
};
}  // namespace

struct BidController::Loads {
    qb::LatestLoad list;
    qb::LatestLoad record;
};

BidController::BidController()
    : RecordReportHost(this, {.emptyConnectionsWithoutData = false}),
      list_(std::make_unique<BidListState>()),
      bid_(std::make_unique<BidRecordState>(openRecordLife())),
      reports_(std::make_unique<BidReportState>()),
      loads_(std::make_unique<Loads>()) {}

BidController::~BidController() = default;

void BidController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // An instance already registered is the one used.
    bidService_ = registry.put(new BidService(urlApps, kBidPageSize));
    crmService_ = registry.put(new CRMService(urlApps, kBidPageSize));
    list_->idCreated = getIdUser().value_or(QString());
    controllerSurvey_ = new qb::TabState(3, this);
    controllerProposal_ = new qb::TabState(4, this);
    list_->roles = getRoles().value_or(QString());
    // Each sends its request before the next starts.
    fetchBidList();
    fetchFlexileaseRate();
    qb::Controller::onInit();
}

void BidController::onReady() {
    qb::Controller::onReady();
    auto& nav = qb::Navigator::instance();
    const QVariantMap args = nav.arguments();
    // The home menus open the route without arguments: the fields keep their initial values.
    if (args.isEmpty()) return;
    auto text = [&args](const char* key) { return args.value(QString::fromLatin1(key)).toString(); };
    BidRecordState& s = *bid_;
    s.isNotif = text("isNotif");
    s.bidTitle = text("name");
    // The route's controller is new: the link's bid is the one shown until its own opening.
    const qb::RecordTicket life = s.ticket();
    s.bidId.set(life, text("bidId"));
    s.statusSub.set(life, text("statusSub"));
    s.isStatusCRM.set(life, text("isStatusCRM"));
    if (s.isNotif() != kBidReportLink) return;
    linkRouteId_ = nav.currentPageRouteId();
    openReportLink();
}

// The bid's two reports under `heading`; a tile opens the bid page with its report.
int BidController::showReportDialog(const QString& heading, int linkRoute) {
    QPointer<BidController> self(this);
    const QString title = crmopen::stageTitle(bid_->statusSub());
    const crmopen::Menu menu{
        heading,
        {crmopen::Entry{QStringLiteral("Survey Report"), QStringLiteral("assets/icons/ic_survey_report.svg"),
                        crmopen::Page::SurveyReportDetail, title, true},
         crmopen::Entry{QStringLiteral("Proposal Report"), QStringLiteral("assets/icons/ic_proposal_report.svg"),
                        crmopen::Page::ProposalReport, title, true}}};
    return CrmRecordDialog::show(menu, [self, linkRoute](const crmopen::Entry& e) {
        if (self) self->openBidPage(e.page == crmopen::Page::ProposalReport ? 1 : 0, linkRoute);
    });
}

QCoro::Task<> BidController::openReportLink() {
    const qb::OwnTicket alive = ownerTicket();
    BidRecordState& s = *bid_;
    s.reportIndex.set(s.ticket(), 0);
    // The link's stage and kind hold for its bid once it opens too. The task is named first: GCC 12
    // destroys the temporaries of an awaited expression twice.
    QCoro::Task<bool> load = loadBid(s.bidId(), Opening{s.statusSub(), s.isStatusCRM()});
    co_await load;
    if (!alive.lives()) co_return;
    co_await fetchContectionListBid();
    if (!alive.lives()) co_return;
    // The route's controller is new, so even a failed load shows no other bid.
    showReportDialog(s.bidTitle(), linkRouteId_);
}

QString BidController::rowTitle(const bid::bid_list::Datum& row) {
    const QString null = QStringLiteral("null");
    return crmopen::recordTitle(row.bidNo.value_or(null), row.bidVersion,
                                row.contactAddress ? std::optional<QString>(row.contactAddress->name.value_or(null))
                                                   : std::nullopt);
}

QCoro::Task<> BidController::openBidRow(int row) {
    if (row < 0 || row >= list_->bidList.size()) co_return;
    const bid::bid_list::Datum bid = list_->bidList.at(row);
    // A card's pages return to the list, whatever a link opened before.
    linkRouteId_ = 0;
    const qb::OwnTicket alive = ownerTicket();
    // The ticket of the bid open when the load ends: the card's own once it opened.
    auto opened = std::make_shared<qb::RecordTicket>();
    QCoro::Task<bool> load =
        loadBid(bid.id.value_or(QString()), Opening{bid.statusSub.value_or(QString()), bid.status.value_or(QString())},
                opened);
    const bool loaded = co_await load;
    if (!alive.lives()) co_return;
    // A bid that did not load, or that another opening has replaced, opens no dialog: its reports
    // would show another bid.
    const qb::RecordTicket life = *opened;
    if (!loaded || !life.lives()) co_return;
    bid_->reportIndex.set(life, 0);
    const int dialog = showReportDialog(rowTitle(bid), 0);
    auto& nav = qb::Navigator::instance();
    // Once the dialog has gone (a tile chosen or the close control), on the next turn: the stack
    // change is announced while the dialog is being taken down. Only for the bid still open.
    auto watch = std::make_shared<QMetaObject::Connection>();
    *watch = connect(&nav, &qb::Navigator::stackChanged, this, [this, dialog, watch, life] {
        if (qb::Navigator::instance().contains(dialog)) return;
        disconnect(*watch);
        QTimer::singleShot(0, this, [this, life] {
            if (life.lives()) fetchContectionListBid();
        });
    });
}

QCoro::Task<> BidController::openBidPage(int reportIndex, int linkRoute) {
    QPointer<BidController> self(this);
    const qb::OwnTicket alive = ownerTicket();
    // The user's choice of report, for the bid open now.
    bid_->reportIndex.set(bid_->ticket(), reportIndex);
    const QString title = crmopen::stageTitle(bid_->statusSub());
    auto& nav = qb::Navigator::instance();
    auto closed = nav.pushPageForResult(
        [self, title]() -> QWidget* { return self ? new BidDetail(self, title) : nullptr; },  // unguarded: the push builds the page at once
        QStringLiteral("Bid Detail"));
    const int route = linkRoute;
    if (!route) co_return;
    co_await closed;
    if (!alive.lives()) co_return;
    // A decision taken on the page shows its outcome on the bid screen first.
    while (decisionsRunning_ > 0) {
        co_await qCoro(this, &BidController::decisionSettled);
        if (!alive.lives()) co_return;
    }
    // Back to the screen the link came from, unless "/bid" has already left the stack.
    QTimer::singleShot(0, &nav, [route] {
        auto& n = qb::Navigator::instance();
        if (n.contains(route)) n.popRoute(route);
    });
}

bool BidController::decides(const QString& stage, const QString& role) {
    if (stage == u"Offer") return role == u"Administrator" || role == u"Sales Veltaro";
    if (stage == u"Approval") return role == u"Administrator" || role == u"Finance";
    return false;
}

QString BidController::stageLabel(int index) {
    static const char* const labels[kStageCount] = {"Offer", "Revised", "Rejected", "Approved"};
    return index >= 0 && index < kStageCount ? QString::fromLatin1(labels[index]) : QString();
}

void BidController::selectMenu(int index) {
    if (index < 0 || index >= kStageCount) return;
    static const char* const stages[kStageCount] = {"Offer", "Revised", "Rejected", "Approval"};
    showStageTab(index);
    // The tab's stage, the user's choice for the bid open now.
    bid_->statusSub.set(bid_->ticket(), QString::fromLatin1(stages[index]));
    fetchBidList();
}

// Another stage tab starts on page 1 with an empty search, whoever moves there.
void BidController::showStageTab(int index) {
    list_->searchController.renew();
    list_->bidPage = 1;
    list_->menuIndex = index;
}

QString BidController::roleCode(const QString& role) {
    const bool backOffice = role == u"Administrator" || role == u"Sales Veltaro" || role == u"Finance";
    return backOffice ? QStringLiteral("admin") : QStringLiteral("customer");
}

QCoro::Task<> BidController::fetchBidList() {
    if (!bidService_) co_return;
    QPointer<BidController> self(this);
    BidListState& s = *list_;
    const int ticket = loads_->list.begin();
    s.isLoadingList = true;
    const QString search = s.searchController.text();
    const auto reply = co_await bidService_->fetchBidList(s.bidPage(), QString::number(s.menuIndex()),
                                                          roleCode(s.roles()), search, s.orderType(), s.orderBy());
    // An older load's reply never replaces the latest one's rows, nor ends its flag.
    if (!self || !loads_->list.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        s.bidList.assign(reply->data ? reply->data->data : QList<bid::bid_list::Datum>{});
        s.bidMeta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingList = false;
}

void BidController::fetchBidWithPagination(int page) {
    list_->bidPage = page;
    fetchBidList();
}

QString BidController::recordId() const { return bid_->bidId(); }

QCoro::Task<bool> BidController::fetchBidDetail(QString id) { return loadBid(std::move(id), std::nullopt); }

QCoro::Task<bool> BidController::loadBid(QString id, std::optional<Opening> opening,
                                         std::shared_ptr<qb::RecordTicket> life) {
    if (!bidService_) co_return false;
    const qb::OwnTicket alive = ownerTicket();
    const int ticket = loads_->record.begin();
    BidRecordState& o = *bid_;
    // The writes belong to the record open when the reply comes: a good reply that opens this
    // record hands on its opening's ticket, with which the bid's id and the opener's values go in.
    if (!life) life = std::make_shared<qb::RecordTicket>();
    *life = recordTicket();
    // Run by the opening as the bid opens, on the latest good reply.
    std::function<void()> onOpened = [this, alive, life, id, opening] {
        if (!alive.lives()) return;
        *life = recordTicket();
        BidRecordState& s = *bid_;
        s.bidId.set(*life, id);
        if (!opening) return;
        s.statusSub.set(*life, opening->statusSub);
        s.isStatusCRM.set(*life, opening->isStatusCRM);
    };
    crmload::Target target{
        .life = life,
        .record = &record(),
        .documents = &documents(),
        .depositAdjustment = &o.depositAdjustment,
        .durationAdjustment = &o.durationAdjustment,
        .currentTotal = &o.currentTotal,
        .directProject = &o.directProject,
        .isLoadingDetail = &o.isLoadingDetail,
        .statusSub = &o.statusSub,
        .fetchDocuments = [this](QString recordId) {  // unguarded: run by the load past its guards; the list guards its writes
            return fetchDocumentList(std::move(recordId));
        },
    };
    auto call = this->opening(id, bidService_->fetchBidDetail(id), loads_->record, ticket, std::move(onOpened));
    const bool loaded = co_await crmload::loadBid(this, std::move(target), std::move(call), crmload::bidScreen(),
                                                  o.bidDetail, loads_->record, ticket);
    if (!alive.lives()) co_return false;
    co_return loaded;
}

QCoro::Task<> BidController::fetchDocumentList(QString id) {
    if (!crmService_) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await crmService_->fetchDocumentList(id);
    if (!life.lives() || !reply || reply->status != true) co_return;
    crmdocs::fillDocumentLists(documents(), life, reply->data);
}

QCoro::Task<BidDecision> BidController::decide(Decision which) {
    static const DecisionRow rows[] = {
        {&BidService::fetchSubmitApprovedOffer, "Offer Approved Successful", 3},
        {&BidService::fetchSubmitRejectedOffer, "Offer Rejected Successful", 2},
        {&BidService::fetchSubmitApprovedFinance,
         "Offer Approved Finance Successful, You can see in project menu for development", -1},
        {&BidService::fetchSubmitRejectedFinance, "Offer Rejected Successful", 2},
    };
    BidDecision outcome;
    if (!bidService_) co_return outcome;
    // The bid decided on, and the screen.
    const qb::RecordTicket life = recordTicket();
    const qb::OwnTicket alive = ownerTicket();
    const DecisionRow& row = rows[int(which)];
    const QString id = bid_->bidId();
    const QString successText = QString::fromUtf8(row.successText);
    const int menuAfter = row.menuAfter;
    ++decisionsRunning_;
    // The pointer copied first and the task named: GCC 12 mishandles a pointer read inside the
    // call, and a temporary task awaited across the suspension.
    const auto call = row.call;
    auto decision = (bidService_->*call)(id);
    const auto reply = co_await decision;  // unguarded: the decision's own outcome, said whatever is open now
    outcome.taken = reply && reply->status == true;
    outcome.message = reply ? reply->message.value_or(QString()) : QString();
    // The page and the tab stay on a refusal; it is said once.
    if (outcome.taken) AlertVeltaro::validSnackBar(successText);
    else refusalSnackBar(reply ? reply->message : std::nullopt);
    if (!alive.lives()) co_return outcome;
    if (outcome.taken) {
        // Reloaded only while it is still the bid open, with the stage and kind it shows (a link's
        // bid that had not loaded opens with them); the tab and the list are the screen's.
        auto decided = std::make_shared<qb::RecordTicket>(life);
        if (life.lives()) {
            QCoro::Task<bool> reload = loadBid(id, Opening{bid_->statusSub(), bid_->isStatusCRM()}, decided);
            co_await reload;
        }
        if (!alive.lives()) co_return outcome;
        outcome.bid = *decided;
        if (menuAfter >= 0) showStageTab(menuAfter);
        fetchBidList();
    }
    --decisionsRunning_;
    emit decisionSettled();
    co_return outcome;
}

QCoro::Task<BidDecision> BidController::fetchSubmitApprovedOffer() { return decide(Decision::ApproveOffer); }
QCoro::Task<BidDecision> BidController::fetchSubmitRejectedOffer() { return decide(Decision::RejectOffer); }
QCoro::Task<BidDecision> BidController::fetchSubmitApprovedFinance() { return decide(Decision::ApproveFinance); }
QCoro::Task<BidDecision> BidController::fetchSubmitRejectedFinance() { return decide(Decision::RejectFinance); }
