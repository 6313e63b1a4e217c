// Projects in the CRM: the list with its paging and export, the direct project form's add and
// update, and the stage pictures and covers.
#include "datalayers/models/global/export_model_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/project/add_project_direct_response.h"
#include "datalayers/service/remote/project_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QDate>
#include <QDateTime>
#include <QDebug>
#include <QPointer>

namespace {
// Coroutines that send the project requests of the CRM and bring each outcome back into the shared
// form and list states. The add and the update both gather their values through formValues, and a
// form without a usable date ends as a failed save with no request sent. After an await, a method
// that goes on to touch controller state first checks a guard taken before it: a ticket, or a
// QPointer with the load's number. Uploads use the open record's ticket, so a late reply cannot
// disturb a record opened meanwhile. Failed saves and uploads are told in a snack bar and returned
// as false.
constexpr int kProjectPageSize = 50;


using crmnumber::withoutDots;
// The dots must go before the comma turns into one, or the decimal point would be stripped too:
// "1.250,5" becomes "1250,5" and then "1250.5".
QString withPoint(QString text) { return withoutDots(std::move(text)).replace(u',', u'.'); }

// The form's date as "yyyy-MM-dd"; nothing when it is no date.
std::optional<QString> dayText(const QString& text) {
    // A date with a time is accepted as well and loses its time: "2024-03-05T10:00:00" gives
    // "2024-03-05". Empty text gives nothing.
    QDate day = QDate::fromString(text.trimmed(), Qt::ISODate);
    if (!day.isValid()) day = QDateTime::fromString(text.trimmed(), Qt::ISODate).date();
    if (!day.isValid()) return std::nullopt;
    return day.toString(QStringLiteral("yyyy-MM-dd"));
}

// Decides the form of the capacity, the storage capacity and projectSub; the other values are the
// same for both requests.
enum class Body { Add, Update };

// The direct project form's values, each formed as the add or the update sends it.
std::optional<project::DirectProjectValues> formValues(const CrmController& c, Body body) {
    // Checked before anything is gathered, so a caller gets either a full set of values or none.
    const auto date = dayText(c.projects().projectDate());
    if (!date) return std::nullopt;
    const CrmLeadFormState& lead = c.leadForm();
    const CrmProjectState& p = c.projects();
    const CrmRecordState& r = c.record();
    project::DirectProjectValues v;
    v.contactId = lead.contactId();
    v.contactAddressId = lead.contactAddressId();
    v.category = lead.leadCategory();
    v.type = lead.leadType();
    v.clientName = lead.clientName.text();
    v.electricalUse = withoutDots(lead.electricalUse.text());
    v.desc = lead.description.text();
    v.estimatedMonthlyBill = withoutDots(lead.estimatedMonthlyBill.text());
    v.projectName = p.projectName.text();
    v.projectDate = *date;
    v.projectStatus = lead.projectStatus();
    v.hasSystemData = p.hasSystemData();
    // The same field fills amountFinal below, so the request carries one figure under both names.
    v.totalFinal = withoutDots(r.amountFinal.text());
    v.projectNo = p.projectNo.text();
    v.groupId = p.groupId();
    // The add keeps a decimal comma; the update sends a decimal point.
    v.capacity = body == Body::Add ? withoutDots(p.capacity.text()) : withPoint(p.capacity.text());
    // With "1.250,5" in the field, the add sends "1250,5" and the update "1250.5".
    v.storageCapacity = body == Body::Add ? withoutDots(p.storageCapacity.text()) : withPoint(p.storageCapacity.text());
    v.projectSub = body == Body::Add ? QString() : p.projectSub.text();
    v.contractNo = p.contractNo.text();
    v.systemType = p.systemType();
    v.amountFinal = withoutDots(r.amountFinal.text());
    v.vat = withoutDots(r.ppnField.text());
    return v;
}

// A picture or cover upload's outcome: the success text, or the size warning.
bool uploaded(const std::optional<GlobalResponse>& reply, const QString& success) {
    // A missing reply and a status other than true are treated alike, so callers only have to tell
    // done from not done.
    if (reply && reply->status == true) {
        AlertVeltaro::validSnackBar(success);
        return true;
    }
    AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
    return false;
}
}  // namespace

QCoro::Task<> CrmController::fetchProjectList() {
    if (!projectService_) co_return;
    QPointer<CrmController> self(this);
    CrmProjectState& s = *projects_;
    // A later call takes a newer number, which makes this load stale, so quick paging or searching
    // cannot end with an older page on screen.
    const int ticket = loads_->projects.begin();
    s.isLoadingProject = true;
    const auto reply = co_await projectService_->fetchProjectList(roleFilter(), s.searchProject.text(),
                                                                  s.paggingProjectList(), kProjectPageSize,
                                                                  leads_->orderBy(), leads_->orderType());
    // The controller is checked first because loads_ belongs to it. A stale load also leaves the
    // busy flag alone, since the newer load is still running and will clear it.
    if (!self || !loads_->projects.isLatest(ticket)) co_return;
    // A failed load keeps the rows and paging already shown; a successful one without data empties
    // both.
    if (reply && reply->status == true) {
        s.projectList.assign(reply->data ? reply->data->data : QList<project::project_list::Datum>{});
        s.projectMeta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
    }
    s.isLoadingProject = false;
}

void CrmController::fetchProjectWithPagination(int page) {
    // Stored before the call because fetchProjectList reads the page from the state. The task is
    // not awaited: QCoro starts it at once and it runs on by itself.
    projects_->paggingProjectList = page;
    fetchProjectList();
}

QCoro::Task<> CrmController::fetchExportProject() {
    if (!projectService_) co_return;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto reply =
        co_await projectService_->fetchExportProject(roleFilter(), leads_->orderType(), leads_->orderBy());
    if (!alive.lives()) co_return;
    // Any failure empties the address, so the link of an earlier export is not taken for this
    // one's.
    leads_->exportUrl = reply && reply->status == true ? reply->data.value_or(QString()) : QString();
}

QCoro::Task<bool> CrmController::fetchAddProject() {
    if (!projectService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    // Any ending without a stored project, a date that is no date included, leaves it false.
    projects_->isAddProjectSuccess = false;
    // Without values the request is skipped and reply stays empty, which leads to the same message
    // as a refusal by the server.
    const auto values = formValues(*this, Body::Add);
    std::optional<project::add_project_direct::AddProjectStoredReply> reply;
    if (values) {
        auto stored = co_await projectService_->fetchAddProject(*values);
        // With the ticket dead no state may be touched. The caller gets false here even if the
        // server did store the project.
        if (!alive.lives()) co_return false;
        reply = std::move(stored);
    }
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Add Project Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Add Project Successful"));
    // The project stored is the open record from now on, whatever was open before.
    openStoredProject(reply->data ? reply->data->id.value_or(QString()) : QString());
    // Set only after openStoredProject has been called, so code reacting to the flag does not run
    // ahead of that call.
    projects_->isAddProjectSuccess = true;
    co_return true;
}

QCoro::Task<bool> CrmController::fetchUpdateProject() {
    if (!projectService_) co_return false;
    const qb::OwnTicket alive = loads_->own.ticket();
    const auto values = formValues(*this, Body::Update);
    std::optional<GlobalResponse> reply;
    if (values) {
        auto stored = co_await projectService_->fetchUpdateProject(projects_->projectId(), *values);
        if (!alive.lives()) co_return false;
        reply = std::move(stored);
    }
    if (!reply || reply->status != true) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Update Project Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Update Project Successful"));
    // Not awaited, so the caller gets its true without waiting for the list, which reloads with
    // the current page, search and order.
    fetchProjectList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchAddImageProject(QString category, QString categorySub) {
    if (!projectService_) co_return false;
    const QStringList files = projects_->imageFileMulti();
    if (files.isEmpty()) {
        qDebug().noquote() << "error no files picked";
        co_return false;
    }
    // The ticket and the project id are taken before the upload, because another record may be
    // open by the time the reply comes.
    const qb::RecordTicket life = loads_->open.ticket();
    const QString project = projects_->projectId();
    const auto reply = co_await projectService_->fetchAddImageProject(  // unguarded: the upload's own outcome
        project, category, categorySub, grid_->descUploadSurvey.text(), files, projects_->imageDate());
    // The upload's outcome, whatever record is open now; the picked files and the reload only for
    // the record it went to.
    const bool done = uploaded(reply, QStringLiteral("Your image has been uploaded"));
    // This test comes before the one on done: once another record is open, the picked files and
    // the description may be its own and must stay.
    if (!life.lives()) co_return done;
    // After a failure the files and the description are kept, so the user can try again without
    // picking them anew.
    if (!done) co_return false;
    projects_->imageFileMulti.clear();
    grid_->descUploadSurvey.current()->clear();
    // Uses the id saved before the upload. The load refills the stage picture lists and is not
    // awaited.
    fetchProjectDetail(project);
    co_return true;
}

QCoro::Task<bool> CrmController::fetchAddImageProjectSingle(QString, QString, QString) {
    if (!projectService_) co_return false;
    const QString file = documents_->imageFile();
    if (file.isEmpty()) {
        qDebug().noquote() << "error no file picked";
        co_return false;
    }
    const qb::RecordTicket life = loads_->open.ticket();
    const QString record = openRecordId();
    const auto reply = co_await projectService_->fetchAddImageSingle(record, file);  // unguarded: the upload's own outcome
    const bool done = uploaded(reply, QStringLiteral("Your image has been changed"));
    // As in fetchAddImageProject, a changed record ends the method before the pick is cleared. No
    // reload follows here, even on success.
    if (!life.lives()) co_return done;
    if (!done) co_return false;
    documents_->imageFile = QString();
    grid_->descUploadSurvey.current()->clear();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchDeleteImageProject(QString pictureId) {
    if (!projectService_) co_return false;
    const auto reply = co_await projectService_->fetchDeleteImageProject(pictureId);  // unguarded: the removal's own outcome
    // A failed removal shows no message; the false result is the caller's only sign of it. No
    // controller state is touched after the await, so no ticket is taken.
    if (!reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("The picture has been successfully deleted"));
    co_return true;
}
