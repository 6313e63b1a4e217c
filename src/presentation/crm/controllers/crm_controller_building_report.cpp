// The CRM controller as host of a building's read-only report pages: each member is the field
// of the open building's survey state.
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"

// Hands the report pages references to fields of the controller's state objects, so a page reads
// and follows the same values the loads write and no copy has to be kept in step. Survey data
// comes from survey_, while the role, the edit flag, the picked files and the upload notes live in
// states that other pages use too. Results typed qb::RxRead are const and can only be read by a
// page; the qb::Rx, qb::RxList and TextFieldHolder ones are open to its changes. The references
// must not outlive the controller's states.
qb::RecordTicket CrmController::surveyTicket() const { return survey_->ticket(); }
const qb::RxRead<crm::building_detail::BuildingDetail>& CrmController::buildingDetail() { return survey_->buildingDetail; }
const qb::RxRead<QString>& CrmController::nameCategorySurvey() { return survey_->nameCategorySurvey; }
// A page gets the category read-only, so its choice is written here. The ticket is taken in the
// same call, so the name belongs to the record open at the moment of the choice and not to one
// captured earlier.
void CrmController::chooseCategory(const QString& name) { survey_->nameCategorySurvey.set(survey_->ticket(), name); }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::outsideOne() { return survey_->outsideOne; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::outsideTwo() { return survey_->outsideTwo; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::outsideThree() { return survey_->outsideThree; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::outsideFour() { return survey_->outsideFour; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::insideOne() { return survey_->insideOne; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::electricalOne() { return survey_->electricalOne; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::electricalTwo() { return survey_->electricalTwo; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::electricalThree() { return survey_->electricalThree; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::electricalFour() { return survey_->electricalFour; }
const qb::RxRead<QList<CrmSurveyPicture>>& CrmController::electricalFive() { return survey_->electricalFive; }
// Writable and shared: connectionPermissions reads the same field, so a change made here also
// changes what a connection card allows.
qb::Rx<QString>& CrmController::userRole() { return shared_->userRole; }
// This list belongs to the project state, so files left in it by one form are still there for the
// next one that uses it.
qb::RxList<QString>& CrmController::imageFileMulti() { return projects_->imageFileMulti; }
// connectionPictureDesc returns this same holder, so notes typed for a survey picture and for a
// connection picture share one text.
TextFieldHolder& CrmController::descUploadSurvey() { return grid_->descUploadSurvey; }
const qb::RxRead<QList<crm::other_detail::Datum>>& CrmController::otherBuildingSurvey() { return survey_->otherBuildingSurvey; }
const qb::RxRead<bool>& CrmController::calculationSurveyData() { return survey_->calculationSurveyData; }
const qb::RxRead<int>& CrmController::roofsLength() { return survey_->roofsLength; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& CrmController::pvPanel() { return survey_->pvPanel; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& CrmController::quantityPv() { return survey_->quantityPv; }
const qb::RxRead<QList<BuildingReportHost::TextField>>& CrmController::descPv() { return survey_->descPv; }
TextFieldHolder& CrmController::dcCable() { return survey_->dcCable; }
TextFieldHolder& CrmController::acCable() { return survey_->acCable; }
TextFieldHolder& CrmController::inverterType() { return survey_->inverterType; }
TextFieldHolder& CrmController::inverterQty() { return survey_->inverterQty; }
const qb::RxRead<QList<crm::calculation_detail::Image>>& CrmController::pvImage() { return survey_->pvImage; }
const qb::RxRead<double>& CrmController::totalPvPanel() { return survey_->totalPvPanel; }
const qb::RxRead<double>& CrmController::totalQuantityPv() { return survey_->totalQuantityPv; }
qb::Rx<bool>& CrmController::isEdit() { return shared_->isEdit; }
const qb::RxRead<double>& CrmController::outsideValue() { return survey_->outsideValue; }
const qb::RxRead<double>& CrmController::insideValue() { return survey_->insideValue; }
const qb::RxRead<double>& CrmController::electricalValue() { return survey_->electricalValue; }
const qb::RxRead<double>& CrmController::othersValue() { return survey_->othersValue; }
const qb::RxRead<double>& CrmController::calculationValue() { return survey_->calculationValue; }
TextFieldHolder& CrmController::subjectOther() { return survey_->subjectOther; }

// The title belongs to the survey state and is renewed here, while the upload's notes and files
// are left to openSurveyPictureUpload. Both steps are needed, or a new subject would start with
// leftovers of the last one.
void CrmController::resetOtherSubject() {
    survey_->subjectOther.renew();
    // Empty notes and an empty choice: "Submit" then sends the title and notes without files.
    openSurveyPictureUpload();
}
