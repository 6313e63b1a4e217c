#include "presentation/project/controllers/project_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/project_service.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/crm_record_dialog.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/project_detail_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "platform/latest_load.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_document_filter.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_record_loader.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "presentation/crm/controllers/project_title.h"
#include "presentation/project/controllers/project_state.h"

#include <QPointer>
#include <QTimer>

namespace {
constexpr int kProjectPageSize = 50;
const QString kProjectReportLink = QStringLiteral("Project Report");
const QString kProjectPagesTitle = QStringLiteral("Project");

QCoro::Task<> projectDocumentsOf(QPointer<ProjectController> c, QString id) {
    if (c) co_await c->fetchDocumentList(id);  // unguarded: the list load guards its own writes
}
}  // namespace

struct ProjectController::Loads {
    qb::LatestLoad list;
    qb::LatestLoad record;
};

ProjectController::ProjectController()
    : RecordReportHost(this, {.emptyConnectionsWithoutData = true}),
      list_(std::make_unique<ProjectListState>()),
      screen_(std::make_unique<ProjectScreenState>()),
      open_(std::make_unique<ProjectOpenState>(openRecordLife())),
      stages_(std::make_unique<ProjectStageImages>(openRecordLife())),
      reports_(std::make_unique<ProjectReportState>()),
      loads_(std::make_unique<Loads>()) {}

ProjectController::~ProjectController() = default;

void ProjectController::onInit() {
    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // An instance already registered is the one used.
    projectService_ = registry.put(new ProjectService(urlApps));
    crmService_ = registry.put(new CRMService(urlApps, kProjectPageSize));
    list_->userRole = getRoles().value_or(QString());
    fetchProjectList();
    controllerProject_ = new qb::TabState(4, this);
    controllerSurvey_ = new qb::TabState(3, this);
    controllerProposal_ = new qb::TabState(4, this);
    list_->idCreated = getIdUser().value_or(QString());
    fetchFlexileaseRate();
    qb::Controller::onInit();
}

void ProjectController::onReady() {
    qb::Controller::onReady();
    auto& nav = qb::Navigator::instance();
    const QVariantMap args = nav.arguments();
    // The home menus open the route without arguments: the fields keep their initial values.
    if (args.isEmpty()) return;
    auto text = [&args](const char* key) { return args.value(QString::fromLatin1(key)).toString(); };
    screen_->isNotif = text("isNotif");
    screen_->notifTitle = text("name");
    // The record the link names, shown until a project opens; a report link's project opens
    // with them.
    const QString id = text("projectId");
    const Opened named = [this, id, stage = text("statusSub"), kind = text("isStatusCRM")](const qb::RecordTicket& life) {
        open_->projectId.set(life, id);
        open_->statusSub.set(life, stage);
        open_->isStatusCRM.set(life, kind);
    };
    named(open_->ticket());
    if (screen_->isNotif() != kProjectReportLink) return;
    linkRouteId_ = nav.currentPageRouteId();
    openReportLink(id, named);
}

QString ProjectController::roleCode(const QString& role) {
    const bool backOffice = role == u"Administrator" || role == u"Sales Veltaro" || role == u"Finance";
    return backOffice ? QStringLiteral("admin") : QStringLiteral("customer");
}

QCoro::Task<> ProjectController::fetchProjectList() {
    if (!projectService_) co_return;
    QPointer<ProjectController> self(this);
    ProjectListState& s = *list_;
    const int ticket = loads_->list.begin();
    s.isLoadingList = true;
    // Sent as typed, surrounding blanks included.
    const QString search = s.searchController.text();
    const auto reply = co_await projectService_->fetchProjectList(roleCode(s.userRole()), search, s.projectPage(),
                                                                  kProjectPageSize, QString(), QString());
    // An older load's reply never replaces the latest one's rows, nor ends its flag.
    if (!self || !loads_->list.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        s.projectList.assign(reply->data ? reply->data->data : QList<project::project_list::Datum>{});
        s.projectMeta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingList = false;
}

void ProjectController::fetchWithPagination(int page) {
    list_->projectPage = page;
    fetchProjectList();
}

QString ProjectController::recordId() const { return open_->projectId(); }

QCoro::Task<bool> ProjectController::fetchProjectDetail(QString id) { return loadProject(std::move(id), {}); }

QCoro::Task<bool> ProjectController::loadProject(QString id, Opened opened) {
    if (!projectService_) co_return false;
    QPointer<ProjectController> self(this);
    const int ticket = loads_->record.begin();
    ProjectOpenState& o = *open_;
    // The writes belong to the record open when the reply comes: a good reply that opens this
    // record hands on its opening's ticket, and the project open is then the one asked for.
    auto life = std::make_shared<qb::RecordTicket>(recordTicket());
    std::function<void()> onOpened = [this, life, id, opened = std::move(opened)] {  // unguarded: the opening runs it under its own guard, on the latest good reply
        *life = recordTicket();
        open_->projectId.set(*life, id);
        if (opened) opened(*life);
    };
    crmload::Target target{
        .life = life,
        .record = &record(),
        .documents = &documents(),
        .depositAdjustment = &o.depositAdjustment,
        .durationAdjustment = &o.durationAdjustment,
        .currentTotal = &o.currentTotal,
        .directProject = &o.directProject,
        .isLoadingDetail = &screen_->isLoadingDetail,
        .statusSub = &o.statusSub,
        .stages = stages_.get(),
        .fetchDocuments = [self](QString recordId) { return projectDocumentsOf(self, std::move(recordId)); },  // unguarded: the loader runs it under its own guard
    };
    auto call = opening(id, projectService_->fetchProjectDetail(id), loads_->record, ticket, std::move(onOpened));
    co_return co_await crmload::loadProject(this, std::move(target), std::move(call), crmload::projectScreen(),  // unguarded: returns the load's outcome to its caller
                                            o.projectDetail, loads_->record, ticket);
}

QCoro::Task<> ProjectController::fetchDocumentList(QString id) {
    if (!crmService_) co_return;
    const qb::RecordTicket life = recordTicket();
    const auto reply = co_await crmService_->fetchDocumentList(id);
    if (!life.lives() || !reply || reply->status != true) co_return;
    crmdocs::fillDocumentLists(documents(), life, reply->data);
}

int ProjectController::showReportDialog(const QString& heading, int linkRoute) {
    QPointer<ProjectController> self(this);
    // The project's own page on this screen is its report.
    const crmopen::Menu menu{
        heading,
        {crmopen::Entry{QStringLiteral("Survey Report"), QStringLiteral("assets/icons/ic_survey_report.svg"),
                        crmopen::Page::SurveyReportDetail, kProjectPagesTitle, true},
         crmopen::Entry{QStringLiteral("Proposal Report"), QStringLiteral("assets/icons/ic_proposal_report.svg"),
                        crmopen::Page::ProposalReport, kProjectPagesTitle, true},
         crmopen::Entry{QStringLiteral("Project Report"), QStringLiteral("assets/icons/ic_commision_survey.svg"),
                        crmopen::Page::ProjectDetail, std::nullopt, true}}};
    return CrmRecordDialog::show(menu, [self, linkRoute](const crmopen::Entry& e) {
        if (self) self->openReportPage(int(e.page), e.text, linkRoute);
    });
}

QCoro::Task<> ProjectController::openReportPage(int entry, QString label, int linkRoute) {
    QPointer<ProjectController> self(this);
    const auto page = crmopen::Page(entry);
    auto& nav = qb::Navigator::instance();
    auto closed = nav.pushPageForResult(
        [self, page]() -> QWidget* {  // unguarded: the navigator builds the page at once, before any await
            if (!self) return nullptr;
            if (page == crmopen::Page::SurveyReportDetail) return new SurveyReportDetail(*self, kProjectPagesTitle);
            if (page == crmopen::Page::ProposalReport) return new ProposalReport(*self, kProjectPagesTitle);
            return new ProjectDetailReport(self);
        },
        label);
    const int route = linkRoute;
    if (!route) co_return;
    // The route the link opened lives while this controller does.
    const qb::OwnTicket alive = ownerTicket();
    co_await closed;
    if (!alive.lives()) co_return;
    // Back to the screen the link came from, unless "/project" has already left the stack.
    QTimer::singleShot(0, &nav, [route] {
        auto& n = qb::Navigator::instance();
        if (n.contains(route)) n.popRoute(route);
    });
}

QCoro::Task<> ProjectController::openReportLink(QString id, Opened named) {
    const qb::OwnTicket alive = ownerTicket();
    co_await loadProject(std::move(id), std::move(named));
    if (!alive.lives()) co_return;
    // The route's controller is new, so even a failed load shows no other project.
    showReportDialog(screen_->notifTitle(), linkRouteId_);
}

QCoro::Task<> ProjectController::openProjectRow(int row) {
    if (row < 0 || row >= list_->projectList.size()) co_return;
    const project::project_list::Datum project = list_->projectList.at(row);
    // A card's pages return to the list, whatever a link opened before.
    linkRouteId_ = 0;
    // The card's stage and kind are the open project's once it opens, before its reply is
    // applied; a project that does not load leaves the one open before as it was.
    const Opened opened = [this, project](const qb::RecordTicket& life) {
        if (!life.lives()) return;
        open_->statusSub.set(life, project.statusSub.value_or(QString()));
        open_->isStatusCRM.set(life, project.status.value_or(QString()));
    };
    const qb::OwnTicket alive = ownerTicket();
    const bool loaded = co_await loadProject(project.id.value_or(QString()), opened);
    // A project that did not load (or whose load another tap replaced) opens no dialog: its
    // reports would show another project.
    if (!alive.lives() || !loaded) co_return;
    showReportDialog(projecttitle::title(project, false), 0);
}
