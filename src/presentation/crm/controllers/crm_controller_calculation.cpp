// The PV calculation and the "Others" subjects of the open building, forwarded to the shared
// survey work.
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailCalculation() {
    return loads_->surveyWork->fetchLeadBuildingDetailCalculation();
}

void CrmController::calculateTotal() { loads_->surveyWork->calculateTotal(); }

void CrmController::genrateRoofs(int roofs) { loads_->surveyWork->genrateRoofs(roofs); }

QString CrmController::roofsText() const { return loads_->surveyWork->roofsText(); }

QCoro::Task<bool> CrmController::fetchCalculationUpdate() {
    co_return (co_await loads_->surveyWork->fetchCalculationUpdate()).taken;  // unguarded: returns the work's outcome to its caller
}

void CrmController::addRoof() { loads_->surveyWork->addRoof(); }

void CrmController::removeRoof(int index) { loads_->surveyWork->removeRoof(index); }

void CrmController::pickCalculationFiles(QWidget* parent) { loads_->surveyWork->pickCalculationFiles(parent); }

QStringList CrmController::calculationFiles() const { return loads_->surveyWork->calculationFiles(); }

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailOther() { return loads_->surveyWork->fetchLeadBuildingDetailOther(); }

QCoro::Task<bool> CrmController::fetchDeleteOther(QString subjectId) {
    co_return (co_await loads_->surveyWork->fetchDeleteOther(std::move(subjectId))).taken;  // unguarded: returns the work's outcome to its caller
}
