// The site survey work of a job, forwarded to the shared survey work over `siteSurvey` (the
// texts, ids and rules My Jobs gives it are set in the constructor).
#include "presentation/crm/controllers/survey_work.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"

using surveywork::Outcome;

// Mind the names: this returns the record in `calculationDetail`, while the survey field called
// `calculationSurveyData` is the flag returned by `hasCalculationData`.
const qb::RxRead<crm::calculation_detail::DataCalculation>& MyjobsController::calculationSurveyData() const {
    return siteSurvey_->survey.calculationDetail;
}
const qb::RxRead<bool>& MyjobsController::hasCalculationData() const { return siteSurvey_->survey.calculationSurveyData; }
// Handed out writable, unlike the two above, so a page can switch editing on and off itself. The
// survey host's `isEdit` returns this same object.
qb::Rx<bool>& MyjobsController::isEditCalculation() const { return siteSurvey_->isEditCalculation; }

// As with the grid calls, the forwarders return the shared work's task as it is. Loads answer with
// nothing or a bool, writes with an `Outcome`; the survey host later narrows that to its `taken`
// flag.
QCoro::Task<> MyjobsController::fetchLeadBuildingList() { return surveyWork_->fetchLeadBuildingList(); }
QCoro::Task<Outcome> MyjobsController::fetchLeadBuildingListAdd() { return surveyWork_->fetchLeadBuildingListAdd(); }
QCoro::Task<Outcome> MyjobsController::fetchLeadBuildingDetailEdit() { return surveyWork_->fetchLeadBuildingDetailEdit(); }
QCoro::Task<Outcome> MyjobsController::fetchLeadBuildingDetailDelete() {
    return surveyWork_->fetchLeadBuildingDetailDelete();
}
QCoro::Task<bool> MyjobsController::fetchLeadBuildingDetail() { return surveyWork_->fetchLeadBuildingDetail(); }
QCoro::Task<bool> MyjobsController::fetchLeadBuildingDetailOther() { return surveyWork_->fetchLeadBuildingDetailOther(); }
QCoro::Task<bool> MyjobsController::fetchLeadBuildingDetailCalculation() {
    return surveyWork_->fetchLeadBuildingDetailCalculation();
}
// Returns no task, so a caller cannot wait for the values or learn how the load ended. The survey
// host wraps it where its interface asks for a task.
void MyjobsController::fetchLeadBuildingValue() { surveyWork_->fetchLeadBuildingValue(); }
QCoro::Task<Outcome> MyjobsController::fetchUpdateBuilding() { return surveyWork_->fetchUpdateBuilding(); }
void MyjobsController::openBuilding(const QString& buildingId) { surveyWork_->openBuilding(buildingId); }
QCoro::Task<bool> MyjobsController::closeBuilding() { return surveyWork_->closeBuilding(); }

void MyjobsController::openSurveyPictureUpload() { surveyWork_->openSurveyPictureUpload(); }
// The category goes first and the sub category second; both are strings, so a swap would compile
// and file the picture under the wrong pair.
QCoro::Task<Outcome> MyjobsController::fetchAddImageBuilding(QString category, QString categorySub) {
    return surveyWork_->fetchAddImageBuilding(std::move(category), std::move(categorySub));
}
QCoro::Task<Outcome> MyjobsController::fetchDeleteImageBuilding(QString pictureId) {
    return surveyWork_->fetchDeleteImageBuilding(std::move(pictureId));
}
QCoro::Task<Outcome> MyjobsController::fetchAddImageBuildingOther() { return surveyWork_->fetchAddImageBuildingOther(); }
// Expects the id of the whole subject, not of a picture as `fetchDeleteImageBuilding` does.
QCoro::Task<Outcome> MyjobsController::fetchDeleteOther(QString subjectId) {
    return surveyWork_->fetchDeleteOther(std::move(subjectId));
}
// Does more than forward: it prepares the form for another subject by renewing the subject field
// and then opening the picture upload, as `openSurveyPictureUpload` does for the other survey
// pictures. Calling only the second step would leave the subject field as it was.
void MyjobsController::resetOtherSubject() {
    siteSurvey_->survey.subjectOther.renew();
    surveyWork_->openSurveyPictureUpload();
}

void MyjobsController::calculateTotal() { surveyWork_->calculateTotal(); }
void MyjobsController::genrateRoofs(int roofs) { surveyWork_->genrateRoofs(roofs); }
QCoro::Task<Outcome> MyjobsController::fetchCalculationUpdate() { return surveyWork_->fetchCalculationUpdate(); }
void MyjobsController::addRoof() { surveyWork_->addRoof(); }
void MyjobsController::removeRoof(int index) { surveyWork_->removeRoof(index); }
// Typed text is passed on as it stands, with no check of the number or of `index` at this level;
// the same holds for the quantity below.
void MyjobsController::editRoofPanel(int index, const QString& text) { surveyWork_->editRoofPanel(index, text); }
void MyjobsController::editRoofQuantity(int index, const QString& text) { surveyWork_->editRoofQuantity(index, text); }
void MyjobsController::pickCalculationFiles(QWidget* parent) { surveyWork_->pickCalculationFiles(parent); }
void MyjobsController::pickImagMultiple(QWidget* parent) { surveyWork_->pickImagMultiple(parent); }
void MyjobsController::pickImageSingle(QWidget* parent) { surveyWork_->pickImageSingle(parent); }

// Answers with a bool, while the add, edit and delete below answer with an `Outcome`.
QCoro::Task<bool> MyjobsController::fetchLeadContactPersonEngineerList() {
    return surveyWork_->fetchLeadContactPersonEngineerList();
}
QCoro::Task<Outcome> MyjobsController::fetchLeadContactPersonEngineerListAdd() {
    return surveyWork_->fetchLeadContactPersonEngineerListAdd();
}
// Takes no id, and neither does the delete below: the chosen person is not an argument but state,
// which the survey host sets in `contactPersonEngineerId` through `chooseContactPersonEngineer`.
QCoro::Task<Outcome> MyjobsController::fetchLeadContactPersonEngineerListEdit() {
    return surveyWork_->fetchLeadContactPersonEngineerListEdit();
}
QCoro::Task<Outcome> MyjobsController::fetchLeadContactPersonEngineerListDelete() {
    return surveyWork_->fetchLeadContactPersonEngineerListDelete();
}
