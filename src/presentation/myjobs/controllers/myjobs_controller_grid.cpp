// The grid connections of the open job's lead, forwarded to the shared grid work over
// `gridJob` and the My Jobs service: every call names `leadId`, a refusal shows the reply's
// message (or the network text), and a stored add without a new id counts as refused.
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/myjobs/myjobs_add_images_response.h"
#include "datalayers/service/remote/myjobs_service.h"
#include "presentation/crm/controllers/grid_calls_over.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_grid_state.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"


using gridwork::Outcome;

// Two steps in a fixed order: the parts come first, bound to `openJob`, because the work is then
// given the addresses of their groups. `lists_` and `siteSurvey_` are dereferenced here, so both
// must exist before this runs. It belongs to one run per controller: a second would replace
// `grid_` and free the groups whose addresses the earlier work was handed.
void MyjobsController::makeGridWork() {
    grid_ = std::make_unique<MyjobsGridParts>(lists_->openJob);
    // Reads the id on each call instead of capturing its value, so the work built once follows
    // `leadId` when another job is opened. The same lambda serves as `leadId` and `listId` below,
    // since for a job both are the one lead.
    const auto lead = [this] { return lists_->leadId(); };
    // `this` is handed over as the parent, so `grid_` holds only a plain pointer and must not
    // delete it. The picked picture and its description are fields of the site survey, not of the
    // grid state, which is why two of the addresses come from `siteSurvey_`.
    grid_->work = new gridwork::GridWork(
        this,
        gridwork::Groups{.grid = &grid_->state.grid,
                         .technical = &grid_->state.technical,
                         .yearly = &grid_->state.yearly,
                         .imageFile = &siteSurvey_->imageFile,
                         .descUploadSurvey = &siteSurvey_->descUploadSurvey},
        gridwork::Ids{.calls = [this] { return grid_->calls.get(); },
                      .leadId = lead,
                      .listId = lead},
        gridwork::Options{.addRefusedText = QString(),
                          .specificationRefusedText = QString(),
                          .addWithoutIdRefused = true,
                          .capacityAsTyped = true});
}

// Needs `makeGridWork` to have run, as it writes into `grid_`. The work need not be rebuilt
// afterwards: its `calls` lambda reads `grid_->calls` each time it is asked, so it finds what is
// stored here.
void MyjobsController::startGridWork() {
    // Without a service `grid_->calls` keeps its null pointer and the `calls` lambda answers null;
    // going on would dereference the missing service.
    if (!myJobsService_) return;
    using Job = MYJOBSService;
    // Pairs each operation of the shared work with the My Jobs request that carries it out. The
    // entries are designated initializers, which C++ wants in the order the members are declared,
    // so a new entry goes at its declared place and not simply at the end. `deletePicture` is the
    // same request that removes the report pictures of an installation job.
    grid_->calls = gridwork::callsOver(
        *myJobsService_,
        gridwork::CallTable<Job, myjobs::add_images::MyJobsAddImageResponseModel>{
            .list = &Job::fetchContectionListMyJobs,
            .add = &Job::fetchConnectionAddMyJobs,
            .remove = &Job::fetchConnectionDeleteMyJobs,
            .specification = &Job::fetchConnectionTechnicalSpesificationMyJobs,
            .specificationUpdate = &Job::fetchConnectionTechnicalSpesificationUpdateMyJobs,
            .rates = &Job::fetchRateMyJobs,
            .yearEnjoy = &Job::fetchConnectionYearEnjoyInfoMyJobs,
            .yearEnjoyUpdate = &Job::fetchConnectionEditYearEnjoyInfoMyJobs,
            .bills = &Job::fetchConnectionBillMyJobs,
            .billAdd = &Job::fetchConnectionAddBillMyJobs,
            .billDetail = &Job::fetchConnectionEditDetailBillMyJobs,
            .billUpdate = &Job::fetchConnectionEditBillMyJobs,
            .billDelete = &Job::fetchConnectionDeleteBillMyJobs,
            .addPicture = &Job::fetchAddImage,
            .deletePicture = &Job::fetchDeleteImage});
}

// `const` covers the `grid_` pointer and not what it points to, so these accessors hand out state
// the caller can change. The references end with `grid_`.
MyjobsGridState& MyjobsController::gridJob() const { return grid_->state; }
CrmGridState& MyjobsController::gridConnections() const { return grid_->state.grid; }
CrmTechnicalState& MyjobsController::gridTechnical() const { return grid_->state.technical; }
CrmYearlyEnjoyState& MyjobsController::gridYearly() const { return grid_->state.yearly; }
// The same field that `imageFile()` returns for the installation uploads. There is one picked file
// for the whole controller, so a file picked for one upload is what the other would read until it
// is cleared or replaced.
qb::Rx<QString>& MyjobsController::connectionPicture() const { return siteSurvey_->imageFile; }
TextFieldHolder& MyjobsController::connectionPictureDesc() const { return siteSurvey_->descUploadSurvey; }
// Answers for the sub status at the moment of the call and does not follow it; a view that keeps
// the answer has to ask again through `listenGridRules`.
bool MyjobsController::showsConnectionList() const {
    return crmgrid::fieldJobShowsConnections(surveyJob_->statusSub());
}
crmgrid::CardPermissions MyjobsController::connectionPermissions(const QString& createdBy, bool hasPicture) const {
    // The creator: both ids known and equal.
    const QString user = lists_->idUser();
    // The empty checks matter before the ids are loaded: user "" and creator "" are equal, yet
    // must not count as the creator. User "7" with creator "7" gives true, user "7" with creator
    // "" gives false.
    const bool own = !user.isEmpty() && !createdBy.isEmpty() && user == createdBy;
    return crmgrid::fieldJobCardPermissions(own, hasPicture);
}
// Watches the two controller values the rules above read: `statusSub` for `showsConnectionList`
// and `idUser` for `connectionPermissions`. The creator and the picture flag are arguments, so a
// change in those does not run `again`. A rule that starts reading another value needs its own
// line here.
void MyjobsController::listenGridRules(QObject* context, std::function<void()> again) {
    // Passed as a copy, not moved: the second `listen` still needs the function.
    surveyJob_->statusSub.listen(context, again);
    lists_->idUser.listen(context, again);
}
// Every forwarder below goes through here, and the pointer is dereferenced unchecked, so
// `makeGridWork` must come before any of them.
gridwork::GridWork& MyjobsController::gridWork() const { return *grid_->work; }

// The forwarders are plain functions, not coroutines: they return the work's own task without
// awaiting it, so its result reaches the caller unchanged.
QCoro::Task<> MyjobsController::fetchContectionListMyJobs() { return gridWork().fetchContectionList(); }
QCoro::Task<Outcome> MyjobsController::fetchConnectionAddMyJobs() { return gridWork().fetchConnectionAdd(); }
QCoro::Task<Outcome> MyjobsController::submitConnectionAdd() { return gridWork().submitConnectionAdd(); }
// Ids are taken by value and moved on, because a task may outlive the caller's string; a reference
// could dangle once the task is suspended.
QCoro::Task<Outcome> MyjobsController::fetchConnectionDeleteMyJobs(QString connectionId) {
    return gridWork().fetchConnectionDelete(std::move(connectionId));
}
QCoro::Task<> MyjobsController::fetchRateMyJobs() { return gridWork().fetchRate(); }
QCoro::Task<bool> MyjobsController::fetchConnectionTechnicalSpesificationMyJobs(QString connectionId) {
    return gridWork().fetchConnectionTechnicalSpesification(std::move(connectionId));
}
QCoro::Task<Outcome> MyjobsController::fetchConnectionTechnicalSpesificationUpdateMyJobs() {
    return gridWork().fetchConnectionTechnicalSpesificationUpdate();
}
QCoro::Task<bool> MyjobsController::openTechnicalSpesification(QString connectionId, bool loadRates) {
    return gridWork().openTechnicalSpesification(std::move(connectionId), loadRates);
}
// No task is returned here, so a reference to the caller's string is enough.
void MyjobsController::chooseRate(const QString& rateId) { gridWork().chooseRate(rateId); }
QCoro::Task<bool> MyjobsController::openYearEnjoyInfo(QString connectionId) {
    return gridWork().openYearEnjoyInfo(std::move(connectionId));
}
QCoro::Task<bool> MyjobsController::fetchConnectionYearEnjoyInfoMyJobs(QString connectionId) {
    return gridWork().fetchConnectionYearEnjoyInfo(std::move(connectionId));
}
QCoro::Task<Outcome> MyjobsController::fetchConnectionEditYearEnjoyInfoMyJobs() {
    return gridWork().fetchConnectionEditYearEnjoyInfo();
}
QCoro::Task<bool> MyjobsController::fetchConnectionBillMyJobs(QString connectionId) {
    return gridWork().fetchConnectionBill(std::move(connectionId));
}
QCoro::Task<Outcome> MyjobsController::fetchConnectionAddBill() { return gridWork().fetchConnectionAddBill(); }
// Takes a bill's id, whereas the bill list above takes a connection's. Both are plain `QString`,
// so the compiler does not notice one given for the other.
QCoro::Task<bool> MyjobsController::fetchConnectionEditDetailBillMyJobs(QString billId) {
    return gridWork().fetchConnectionEditDetailBill(std::move(billId));
}
QCoro::Task<bool> MyjobsController::openBillEdit(QString billId) { return gridWork().openBillEdit(std::move(billId)); }
QCoro::Task<Outcome> MyjobsController::fetchConnectionEditBillMyJobs() { return gridWork().fetchConnectionEditBill(); }
QCoro::Task<Outcome> MyjobsController::fetchConnectionDeleteBillMyJobs(QString billId) {
    return gridWork().fetchConnectionDeleteBill(std::move(billId));
}
void MyjobsController::openConnectionUpload() { gridWork().openConnectionUpload(); }
QCoro::Task<Outcome> MyjobsController::fetchSaveImageConnectionMyJobs(QString connectionId) {
    return gridWork().fetchSaveImageConnection(std::move(connectionId));
}
// The connection comes first, the picture being replaced second; swapped arguments would still
// compile.
QCoro::Task<Outcome> MyjobsController::fetchChangeImageConnection(QString connectionId, QString oldPictureId) {
    return gridWork().fetchChangeImageConnection(std::move(connectionId), std::move(oldPictureId));
}
// Unlike the other writes forwarded here, this one gives the caller no `Outcome` to look at, only
// the end of the task.
QCoro::Task<> MyjobsController::fetchDeleteImageConnection(QString pictureId) {
    return gridWork().fetchDeleteImageConnection(std::move(pictureId));
}
