// The CRM controller as host of a building's read-only report pages: each member is the field
// of the open building's survey state.
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"

qb::Rx<crm::building_detail::BuildingDetail>& CrmController::buildingDetail() { return survey_->buildingDetail; }
qb::Rx<QString>& CrmController::nameCategorySurvey() { return survey_->nameCategorySurvey; }
qb::RxList<CrmSurveyPicture>& CrmController::outsideOne() { return survey_->outsideOne; }
qb::RxList<CrmSurveyPicture>& CrmController::outsideTwo() { return survey_->outsideTwo; }
qb::RxList<CrmSurveyPicture>& CrmController::outsideThree() { return survey_->outsideThree; }
qb::RxList<CrmSurveyPicture>& CrmController::outsideFour() { return survey_->outsideFour; }
qb::RxList<CrmSurveyPicture>& CrmController::insideOne() { return survey_->insideOne; }
qb::RxList<CrmSurveyPicture>& CrmController::electricalOne() { return survey_->electricalOne; }
qb::RxList<CrmSurveyPicture>& CrmController::electricalTwo() { return survey_->electricalTwo; }
qb::RxList<CrmSurveyPicture>& CrmController::electricalThree() { return survey_->electricalThree; }
qb::RxList<CrmSurveyPicture>& CrmController::electricalFour() { return survey_->electricalFour; }
qb::RxList<CrmSurveyPicture>& CrmController::electricalFive() { return survey_->electricalFive; }
qb::Rx<QString>& CrmController::userRole() { return shared_->userRole; }
qb::RxList<QString>& CrmController::imageFileMulti() { return projects_->imageFileMulti; }
TextFieldHolder& CrmController::descUploadSurvey() { return grid_->descUploadSurvey; }
qb::RxList<crm::other_detail::Datum>& CrmController::otherBuildingSurvey() { return survey_->otherBuildingSurvey; }
qb::Rx<bool>& CrmController::calculationSurveyData() { return survey_->calculationSurveyData; }
qb::Rx<int>& CrmController::roofsLength() { return survey_->roofsLength; }
qb::RxList<BuildingReportHost::TextField>& CrmController::pvPanel() { return survey_->pvPanel; }
qb::RxList<BuildingReportHost::TextField>& CrmController::quantityPv() { return survey_->quantityPv; }
qb::RxList<BuildingReportHost::TextField>& CrmController::descPv() { return survey_->descPv; }
TextFieldHolder& CrmController::dcCable() { return survey_->dcCable; }
TextFieldHolder& CrmController::acCable() { return survey_->acCable; }
TextFieldHolder& CrmController::inverterType() { return survey_->inverterType; }
TextFieldHolder& CrmController::inverterQty() { return survey_->inverterQty; }
qb::RxList<crm::calculation_detail::Image>& CrmController::pvImage() { return survey_->pvImage; }
qb::Rx<double>& CrmController::totalPvPanel() { return survey_->totalPvPanel; }
qb::Rx<double>& CrmController::totalQuantityPv() { return survey_->totalQuantityPv; }
qb::Rx<bool>& CrmController::isEdit() { return shared_->isEdit; }
qb::Rx<double>& CrmController::outsideValue() { return survey_->outsideValue; }
qb::Rx<double>& CrmController::insideValue() { return survey_->insideValue; }
qb::Rx<double>& CrmController::electricalValue() { return survey_->electricalValue; }
qb::Rx<double>& CrmController::othersValue() { return survey_->othersValue; }
qb::Rx<double>& CrmController::calculationValue() { return survey_->calculationValue; }
TextFieldHolder& CrmController::subjectOther() { return survey_->subjectOther; }

void CrmController::resetOtherSubject() {
    survey_->subjectOther.renew();
    // Empty notes and an empty choice: "Submit" then sends the title and notes without files.
    openSurveyPictureUpload();
}
