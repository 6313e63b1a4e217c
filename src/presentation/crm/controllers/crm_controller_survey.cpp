// Buildings and survey progress: adding, renaming and removing buildings, loading one building
// with its pictures split by sub-category and the completion values, storing the progress when
// its page closes, the survey pictures, the shared file pickers and the hand-over of a survey.
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_source.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"

#include <QCoroSignal>
#include <QDebug>
#include <QPointer>

namespace {


bool surveyAccepted(const std::optional<GlobalResponse>& reply) { return reply && reply->status == true; }


}  // namespace

bool CrmController::isCurrentOpening(int ticket) const { return ticket == buildingLoads_->ticket(); }

void CrmController::clearBuildingFields() { surveyreads::clearBuildingFields(*survey_); }

QCoro::Task<bool> CrmController::fetchLeadBuildingListAdd() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchLeadBuildingListAdd(shared_->leadId(), survey_->buildingName.text());
    if (!self || !surveyAccepted(reply)) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Add Building Successful"));
    fetchLeadBuildingList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadBuildingDetail() {
    return surveyreads::loadBuildingDetail(crmBuildingSource(*this, buildingLoads_));
}

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailEdit() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchLeadBuildingDetailEdit(shared_->leadId(), survey_->buildingId(),
                                                                         survey_->buildingName.text());
    if (!self || !surveyAccepted(reply)) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Update Building Successful"));
    fetchLeadBuildingDetail();
    fetchLeadBuildingList();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailDelete() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchLeadBuildingDetailDelete(shared_->leadId(), survey_->buildingId());
    if (!self) co_return false;
    if (!surveyAccepted(reply)) {
        // The building page has already closed; without this the user would take it as done.
        AlertVeltaro::errorSnackBar(QStringLiteral("Delete Building Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Delete Building Successful"));
    fetchLeadBuildingList();
    co_return true;
}

QCoro::Task<> CrmController::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *buildingLoads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
    co_return;
}

QCoro::Task<bool> CrmController::fetchUpdateBuilding() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const CrmSurveyState& s = *survey_;
    const QString progress = crmsurvey::progressText(s.outsideValue(), s.insideValue(), s.electricalValue(),
                                                     s.othersValue(), s.calculationValue());
    const auto reply = co_await crmService_->fetchUpdateBuilding(openRecordId(), s.buildingId(), progress);
    if (!self || !surveyAccepted(reply)) co_return false;
    fetchLeadBuildingList();
    co_return true;
}

int CrmController::beginBuildingOpening(const QString& id) {
    return surveyreads::beginOpening(*survey_, *buildingLoads_, id);
}

void CrmController::openBuilding(const QString& buildingId) {
    survey_->buildingId = buildingId;
    // Nothing of the building opened before shows while this one loads.
    clearBuildingFields();
    fetchLeadBuildingValue();
}

QCoro::Task<bool> CrmController::closeBuilding() {
    if (shared_->statusSub() != u"Survey") co_return false;
    QPointer<CrmController> self(this);
    QPointer<CrmBuildingLoads> loads(buildingLoads_);
    const int ticket = loads->ticket();
    // A page closed early waits for its building's loads, so no value of another building is sent.
    while (loads && loads->ticket() == ticket && loads->running()) co_await qCoro(loads.data(), &CrmBuildingLoads::settled);
    if (!self || !loads || loads->ticket() != ticket || !loads->succeeded()) co_return false;
    co_return co_await fetchUpdateBuilding();
}

QCoro::Task<bool> CrmController::fetchSubmitSurveyLead() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchSubmitSurveyLead(lead);
    if (!self) co_return false;
    if (!surveyAccepted(reply)) {
        // The page stays in "Survey" and says why.
        AlertVeltaro::errorSnackBar(QStringLiteral("Submit Survey Unsuccessful"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Submit Survey Successful"));
    co_await fetchLeadProposal(lead);
    if (!self) co_return true;
    co_await fetchLeadList();
    co_return true;
}

bool CrmController::surveyUploadEnded(bool accepted, const QString& lead) {
    if (!accepted) {
        // The files and notes stay for another try.
        AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
        return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Your image has been uploaded"));
    fetchLeadSurvey(lead);
    projects_->imageFileMulti.assign({});
    grid_->descUploadSurvey.current()->clear();
    return true;
}

QCoro::Task<bool> CrmController::fetchAddImageBuilding(QString category, QString categorySub) {
    if (!crmService_ || !survey_->imageFileMultiChosen()) co_return false;
    QPointer<CrmController> self(this);
    const QString lead = shared_->leadId();
    const auto reply = co_await crmService_->fetchAddImageBuilding(
        lead, category, categorySub, grid_->descUploadSurvey.text(), projects_->imageFileMulti(), survey_->buildingId());
    co_return self && surveyUploadEnded(surveyAccepted(reply), lead);
}

QCoro::Task<bool> CrmController::fetchAddImageBuildingOther() {
    if (!crmService_ || !survey_->imageFileMultiChosen()) co_return false;
    QPointer<CrmController> self(this);
    const QString lead = shared_->leadId();
    CrmSurveyState& s = *survey_;
    const auto reply = co_await crmService_->fetchAddImageBuildingOther(
        lead, s.buildingId(), s.subjectOther.text(), projects_->imageFileMulti(), grid_->descUploadSurvey.text());
    if (!self || !surveyUploadEnded(surveyAccepted(reply), lead)) co_return false;
    survey_->subjectOther.current()->clear();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchDeleteImageBuilding(QString pictureId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchDeleteImageBuilding(survey_->buildingId(), pictureId);
    if (!self || !surveyAccepted(reply)) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("The picture has been successfully deleted"));
    co_return true;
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

void CrmController::openSurveyPictureUpload() {
    grid_->descUploadSurvey.renew();
    projects_->imageFileMulti.assign({});
    // An empty choice still uploads: the reply decides.
    survey_->imageFileMultiChosen = true;
}

void CrmController::pickImagMultiple(QWidget* parent) {
    const QStringList files = qb::Desktop::instance().pickFiles(parent, QString(), multipleFileExtensions(), true);
    // A cancelled pick changes nothing.
    if (files.isEmpty()) return;
    projects_->imageFileMulti.assign(files);
    survey_->imageFileMultiChosen = true;
}

void CrmController::pickImageSingleDocument(QWidget* parent) {
    const QStringList files = qb::Desktop::instance().pickFiles(parent, QString(), documentExtensions(), false);
    if (!files.isEmpty()) documents_->imageFile = files.first();
}
