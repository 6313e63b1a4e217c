// The PV calculation and the "Others" subjects of the open building: loading them into editable
// fields, the totals over the roofs, the roofs text the server expects, the save, and adding and
// removing subjects.
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/costs_request.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_source.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"

#include <QPointer>

#include <algorithm>
#include <memory>

namespace {

bool accepted(const std::optional<GlobalResponse>& reply) { return reply && reply->status == true; }

using crmnumber::withoutDots;

CrmTextField field(const QString& text) { return std::make_shared<TextEditingController>(text); }

QString textOf(const qb::RxList<CrmTextField>& fields, qsizetype i) {
    const CrmTextField& f = fields.at(i);
    return f ? f->text() : QString();
}


}  // namespace

void CrmController::clearCalculationFields() { surveyreads::clearCalculationFields(*survey_); }

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(crmBuildingSource(*this, buildingLoads_));
}

void CrmController::calculateTotal() { surveyreads::sumRoofs(*survey_); }

void CrmController::genrateRoofs(int roofs) {
    CrmSurveyState& s = *survey_;
    s.roofsJson.clear();
    const qsizetype count =
        std::min({qsizetype(std::max(roofs, 0)), s.pvPanel.size(), s.quantityPv.size(), s.descPv.size()});
    for (qsizetype i = 0; i < count; ++i) {
        const crm::Roofs roof{QStringLiteral("Roof %1").arg(i + 1),
                              {withoutDots(textOf(s.pvPanel, i)), withoutDots(textOf(s.quantityPv, i)),
                               textOf(s.descPv, i)}};
        s.roofsJson.append(roof.toJson());
    }
}

QString CrmController::roofsText() const {
    const QList<QString>& roofs = survey_->roofsJson();
    if (roofs.isEmpty()) return {};
    if (roofs.size() == 1) return roofs.first();
    // Each entry is one object with one member; the members go into one object as they are.
    QStringList members;
    for (const QString& roof : roofs) members.append(roof.mid(1, roof.size() - 2));
    return u'{' + members.join(QStringLiteral(", ")) + u'}';
}

QCoro::Task<bool> CrmController::fetchCalculationUpdate() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const CrmSurveyState& s = *survey_;
    const auto reply = co_await crmService_->fetchCalculationUpdate(
        shared_->leadId(), s.buildingId(), roofsText(), withoutDots(s.dcCable.text()), withoutDots(s.acCable.text()),
        s.inverterType.text(), withoutDots(s.inverterQty.text()), calculationFiles());
    if (!self) co_return false;
    if (!accepted(reply)) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Update Calculation"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Update Calculation Successfully"));
    fetchLeadBuildingDetailCalculation();
    projects_->imageFileMulti.assign({});
    grid_->descUploadSurvey.current()->clear();
    survey_->subjectOther.current()->clear();
    co_return true;
}

void CrmController::addRoof() {
    CrmSurveyState& s = *survey_;
    s.roofsLength = s.roofsLength() + 1;
    s.pvPanel.append(field(QStringLiteral("0")));
    s.quantityPv.append(field(QStringLiteral("0")));
    s.descPv.append(field(QString()));
}

void CrmController::removeRoof(int index) {
    CrmSurveyState& s = *survey_;
    if (index < 0 || index >= s.pvPanel.size() || index >= s.quantityPv.size() || index >= s.descPv.size()) return;
    s.roofsLength = std::max(0, s.roofsLength() - 1);
    s.pvPanel.removeAt(index);
    s.quantityPv.removeAt(index);
    s.descPv.removeAt(index);
    calculateTotal();
}

void CrmController::watchCalculationFiles() {
    // Only a pick made through `pickCalculationFiles` claims the files.
    projects_->imageFileMulti.listen(this, [this] { survey_->calculationFilesChosen = pickingCalculationFiles_; });
}

void CrmController::pickCalculationFiles(QWidget* parent) {
    // A cancelled file dialog changes nothing, so an earlier choice stays the calculation's.
    pickingCalculationFiles_ = true;
    pickImagMultiple(parent);
    pickingCalculationFiles_ = false;
}

QStringList CrmController::calculationFiles() const {
    return survey_->calculationFilesChosen() ? projects_->imageFileMulti() : QStringList{};
}

QCoro::Task<bool> CrmController::fetchLeadBuildingDetailOther() {
    return surveyreads::loadBuildingOthers(crmBuildingSource(*this, buildingLoads_));
}

QCoro::Task<bool> CrmController::fetchDeleteOther(QString subjectId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchDeleteOther(shared_->leadId(), survey_->buildingId(), subjectId);
    if (!self) co_return false;
    if (!accepted(reply)) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Delete Other Building"));
        co_return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Delete Subject Other Building Succefuly"));
    co_return true;
}
