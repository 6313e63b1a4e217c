// Buildings and survey progress: adding, renaming and removing buildings, loading one building
// with its pictures split by sub-category and the completion values, storing the progress when
// its page closes, the survey pictures, the shared file pickers and the hand-over of a survey.
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/engineering_report_ops.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QPointer>

namespace {

bool surveyAccepted(const std::optional<GlobalResponse>& reply) { return reply && reply->status == true; }

}  // namespace

// The building and picture work is the shared survey work's; the CRM names the open record,
// keeps its unquoted texts and reloads the lead after an upload (see the constructor).

bool CrmController::isCurrentOpening(int ticket) const { return loads_->surveyWork->isCurrentOpening(ticket); }


QCoro::Task<bool> CrmController::fetchLeadBuildingListAdd() {
    co_return (co_await loads_->surveyWork->fetchLeadBuildingListAdd()).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<bool> CrmController::fetchLeadBuildingDetail() { return loads_->surveyWork->fetchLeadBuildingDetail(); }

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailEdit() {
    co_return (co_await loads_->surveyWork->fetchLeadBuildingDetailEdit()).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailDelete() {
    co_return (co_await loads_->surveyWork->fetchLeadBuildingDetailDelete()).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<> CrmController::fetchLeadBuildingValue() {
    loads_->surveyWork->fetchLeadBuildingValue();
    co_return;
}

QCoro::Task<bool> CrmController::fetchUpdateBuilding() { co_return (co_await loads_->surveyWork->fetchUpdateBuilding()).taken; }  // unguarded: returns the work's outcome to its caller

int CrmController::beginBuildingOpening(const QString& id) { return loads_->surveyWork->beginOpening(id); }

void CrmController::openBuilding(const QString& buildingId) { loads_->surveyWork->openBuilding(buildingId); }

QCoro::Task<bool> CrmController::closeBuilding() { return loads_->surveyWork->closeBuilding(); }

QCoro::Task<bool> CrmController::fetchSubmitSurveyLead() {
    if (!crmService_) co_return false;
    const qb::RecordTicket life = loads_->open.ticket();
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitSurveyLead(lead);  // unguarded: the step's own outcome
    if (!surveyAccepted(reply)) {
        // The page stays in "Survey" and says why.
        AlertVeltaro::errorSnackBar(QStringLiteral("Submit Survey Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Submit Survey Successful"));
    if (!life.lives()) co_return true;
    co_await fetchLeadProposal(lead);
    if (!life.lives()) co_return true;
    co_await fetchLeadList();  // unguarded: the list's reload, the last step
    co_return true;
}

QCoro::Task<bool> CrmController::fetchAddImageBuilding(QString category, QString categorySub) {
    co_return (co_await loads_->surveyWork->fetchAddImageBuilding(std::move(category), std::move(categorySub))).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<bool> CrmController::fetchAddImageBuildingOther() {
    co_return (co_await loads_->surveyWork->fetchAddImageBuildingOther()).taken;  // unguarded: returns the work's outcome to its caller
}

QCoro::Task<bool> CrmController::fetchDeleteImageBuilding(QString pictureId) {
    co_return (co_await loads_->surveyWork->fetchDeleteImageBuilding(std::move(pictureId))).taken;  // unguarded: returns the work's outcome to its caller
}

const QStringList& CrmController::multipleFileExtensions() {
    static const QStringList list{"jpg", "jpeg", "png", "gif", "bmp", "tiff", "webp", "mp4",  "avi",  "mkv", "mov", "wmv",
                                  "flv", "webm", "3gp", "pdf", "doc", "docx", "txt",  "rtf",  "odt",  "csv", "xls"};
    return list;
}

const QStringList& CrmController::documentExtensions() {
    static const QStringList list{"pdf", "doc", "docx", "txt", "rtf", "odt", "csv", "xls"};
    return list;
}

const QStringList& CrmController::pictureExtensions() {
    static const QStringList list{"jpg", "jpeg", "png", "gif", "bmp", "tiff", "webp"};
    return list;
}

void CrmController::openSurveyPictureUpload() { loads_->surveyWork->openSurveyPictureUpload(); }

void CrmController::pickImagMultiple(QWidget* parent) { loads_->surveyWork->pickImagMultiple(parent); }

void CrmController::pickImageSingleDocument(QWidget* parent) {
    const QString file = engreport::pickSingleDocument(parent);
    if (!file.isEmpty()) documents_->imageFile = file;
}
