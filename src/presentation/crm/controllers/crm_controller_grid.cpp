// The grid connections of the open record, forwarded to the shared grid work (the CRM's texts
// and ids are set where the controller makes it) and reported as whether the server took them.
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/grid_work.h"

namespace {
// The shared work's outcome as the CRM's operations report it.
QCoro::Task<bool> crmGridTaken(QCoro::Task<gridwork::Outcome> write) {
    // The task is a by-value parameter, so it lives in this coroutine's frame until the write
    // ends, although the member that forwarded it has long returned. Callers learn only whether
    // the write was taken; the rest of the outcome stops here.
    co_return (co_await std::move(write)).taken;  // unguarded: returns the work's outcome to its caller
}
}  // namespace

// There is no null check, so loads_->gridWork must exist before a grid member is called. A const
// member can still hand out a changeable work, because constness does not reach through the
// pointer.
gridwork::GridWork& CrmController::gridWork() const { return *loads_->gridWork; }

// The same field is filled by pickImageSinglePhoto and uploaded by fetchAddDocument, so a
// connection picture and a document share one chosen file.
qb::Rx<QString>& CrmController::connectionPicture() const { return documents_->imageFile; }
TextFieldHolder& CrmController::connectionPictureDesc() const { return grid_->descUploadSurvey; }
// The answer depends on the self-survey flag and the sub-status, the two fields that
// listenGridRules watches, so a page can ask again when either changes.
bool CrmController::takesNewConnections() const {
    return crmgrid::takesNewConnections(detail_->selfSurveyFlag(), shared_->statusSub());
}
// The rule weighs who created the connection, the user's role, the sub-status and whether a
// picture exists. The result is a snapshot and has to be asked for again after a change.
crmgrid::CardPermissions CrmController::connectionPermissions(const QString& createdBy, bool hasPicture) const {
    return crmgrid::cardPermissions(isCreatedBySignedInUser(createdBy), shared_->userRole(), shared_->statusSub(),
                                    hasPicture);
}
// The comparison is exact and case-sensitive: "Survey" allows editing, while "survey", an empty
// text or another stage does not.
bool CrmController::editsGridData() const { return shared_->statusSub() == u"Survey"; }
// The sub-status also feeds editsGridData and connectionPermissions, so one callback can refresh
// all three rules. The user's role is not watched here.
void CrmController::listenGridRules(QObject* context, std::function<void()> again) {
    shared_->statusSub.listen(context, again);
    detail_->selfSurveyFlag.listen(context, again);
}

// This is no coroutine: the work's own task goes straight to the caller. A QCoro task starts at
// once and runs on when dropped, so a caller need not await it.
QCoro::Task<> CrmController::fetchContectionList() { return gridWork().fetchContectionList(); }
QCoro::Task<bool> CrmController::fetchConnectionAdd() { return crmGridTaken(gridWork().fetchConnectionAdd()); }
QCoro::Task<bool> CrmController::submitConnectionAdd() { return crmGridTaken(gridWork().submitConnectionAdd()); }
QCoro::Task<bool> CrmController::fetchConnectionDelete(QString connectionId) {
    return crmGridTaken(gridWork().fetchConnectionDelete(std::move(connectionId)));
}
QCoro::Task<bool> CrmController::fetchSaveImageConnection(QString connectionId) {
    return crmGridTaken(gridWork().fetchSaveImageConnection(std::move(connectionId)));
}
// Only the old picture is named by the caller; the new one is not a parameter.
QCoro::Task<bool> CrmController::fetchChangeImageConnection(QString connectionId, QString oldPictureId) {
    return crmGridTaken(gridWork().fetchChangeImageConnection(std::move(connectionId), std::move(oldPictureId)));
}
// Unlike the other picture writes, this one gives its caller no result, so success cannot be read
// from the finished task.
QCoro::Task<> CrmController::fetchDeleteImageConnection(QString pictureId) {
    return gridWork().fetchDeleteImageConnection(std::move(pictureId));
}

// Only the path is stored, and nothing is uploaded yet. A new pick replaces the earlier one, and
// just the first file of the picker's list is kept.
void CrmController::pickImageSinglePhoto(QWidget* parent) {
    const QStringList files = qb::Desktop::instance().pickFiles(parent, QString(), pictureExtensions(), false);
    // A cancelled pick changes nothing.
    if (!files.isEmpty()) documents_->imageFile = files.first();
}

void CrmController::openConnectionUpload() { gridWork().openConnectionUpload(); }
// Opening and loading calls already yield a bool and are passed on untouched; crmGridTaken is for
// writes, which yield an Outcome.
QCoro::Task<bool> CrmController::openTechnicalSpesification(QString connectionId, bool loadRates) {
    return gridWork().openTechnicalSpesification(std::move(connectionId), loadRates);
}
QCoro::Task<bool> CrmController::openYearEnjoyInfo(QString connectionId) {
    return gridWork().openYearEnjoyInfo(std::move(connectionId));
}

QCoro::Task<> CrmController::fetchRate() { return gridWork().fetchRate(); }
QCoro::Task<bool> CrmController::fetchConnectionTechnicalSpesification(QString connectionId) {
    return gridWork().fetchConnectionTechnicalSpesification(std::move(connectionId));
}
QCoro::Task<bool> CrmController::fetchConnectionTechnicalSpesificationUpdate() {
    return crmGridTaken(gridWork().fetchConnectionTechnicalSpesificationUpdate());
}
void CrmController::chooseRate(const QString& rateId) { gridWork().chooseRate(rateId); }

QCoro::Task<bool> CrmController::fetchConnectionYearEnjoyInfo(QString connectionId) {
    return gridWork().fetchConnectionYearEnjoyInfo(std::move(connectionId));
}
QCoro::Task<bool> CrmController::fetchConnectionEditYearEnjoyInfo() {
    return crmGridTaken(gridWork().fetchConnectionEditYearEnjoyInfo());
}
QCoro::Task<bool> CrmController::fetchConnectionBill(QString connectionId) {
    return gridWork().fetchConnectionBill(std::move(connectionId));
}
QCoro::Task<bool> CrmController::fetchConnectionAddBill() { return crmGridTaken(gridWork().fetchConnectionAddBill()); }
QCoro::Task<bool> CrmController::fetchConnectionEditDetailBill(QString billId) {
    return gridWork().fetchConnectionEditDetailBill(std::move(billId));
}
QCoro::Task<bool> CrmController::openBillEdit(QString billId) { return gridWork().openBillEdit(std::move(billId)); }
QCoro::Task<bool> CrmController::fetchConnectionEditBill() { return crmGridTaken(gridWork().fetchConnectionEditBill()); }
QCoro::Task<bool> CrmController::fetchConnectionDeleteBill(QString billId) {
    return crmGridTaken(gridWork().fetchConnectionDeleteBill(std::move(billId)));
}
