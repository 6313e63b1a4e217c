// The technical specification of the selected grid connection and the tariff groups.
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"

#include <QPointer>

namespace {
// A unit the rate table sends as text; any other JSON kind counts as none.
QString unitText(const qb::Any& unit) {
    return unit.is_string() ? QString::fromStdString(unit.get<std::string>()) : QString();
}
}  // namespace

// Loads the tariff groups that chooseRate later searches. A failed or refused reply keeps the
// groups already held, while a successful reply without data empties them.
QCoro::Task<> CrmController::fetchRate() {
    if (!crmService_) co_return;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchRate();
    if (!self || !reply || reply->status != true) co_return;
    technical_->rateList.assign(reply->data ? reply->data->data : QList<crm::rate_list::Datum>{});
}

// Fills the technical state from the connection's stored specification, with an empty text for
// each value the reply lacks. A false result leaves that state as it was. The connection list
// reload at the end is started but not awaited, so true can come back before the list is fresh.
QCoro::Task<bool> CrmController::fetchConnectionTechnicalSpesification(QString connectionId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionTechnicalSpesification(connectionId);
    if (!self || !reply || reply->status != true || !reply->data) co_return false;
    const auto& d = *reply->data;
    CrmTechnicalState& t = *technical_;
    t.connectionNameDetail = d.connectionName.value_or(QString());
    t.rateId = d.rate ? d.rate->id.value_or(QString()) : QString();
    t.powerCapacity.renew();
    t.powerCapacity.current()->setText(crmgrid::integerPart(d.tsAmount).value_or(QString()));
    t.powerUnit = d.tsAmountUom.value_or(QString());
    t.voltagePhase = d.tsPhase.value_or(QString());
    const QStringList units = d.rate ? crmgrid::unitsForLoadedRate(d.rate->powerLimitMaxUom.value_or(QString()))
                                     : QStringList{};
    // The id taken from the nested rate above holds only when that rate gives no units. Otherwise
    // tsRateId replaces it, even with an empty text when the reply has none.
    if (!units.isEmpty()) t.rateId = d.tsRateId.value_or(QString());
    t.unitList.assign(units);
    fetchContectionList();
    co_return true;
}

void CrmController::chooseRate(const QString& rateId) {
    CrmTechnicalState& t = *technical_;
    // The units and the chosen unit belong to the previous rate. Both go first, so a save cannot
    // pair the new rate with a unit picked under the old one.
    t.unitList.clear();
    t.powerUnit = QString();
    QString maxUom;
    for (const auto& row : t.rateList())
        if (row.id.value_or(QString()) == rateId) maxUom = unitText(row.powerLimitMaxUom);
    // A rate id that matches no row leaves maxUom empty, and the units are then worked out from
    // that empty text.
    t.unitList.assign(crmgrid::unitsForChosenRate(maxUom));
    t.rateId = rateId;
}

QCoro::Task<bool> CrmController::fetchConnectionTechnicalSpesificationUpdate() {
    // One save at a time: a second call while the first waits returns false without a request. The
    // flag is cleared at the end on success and failure alike, otherwise no later save could
    // start.
    if (!crmService_ || technical_->isSavingSpecification()) co_return false;
    QPointer<CrmController> self(this);
    CrmTechnicalState& t = *technical_;
    t.isSavingSpecification = true;
    const auto reply = co_await crmService_->fetchConnectionTechnicalSpesificationUpdate(
        grid_->connectionId(), t.powerCapacity.text().remove(u'.'), t.powerUnit(), t.rateId(), t.voltagePhase());
    // grid_ and the state behind t are reached through the controller, so nothing below may run
    // once it is gone. False here says nothing about whether the service stored the values.
    if (!self) co_return false;
    const bool saved = reply && reply->status == true;
    if (saved) {
        AlertVeltaro::validSnackBar(QStringLiteral("Technical Spesification successfully updated"));
        fetchContectionList();
        grid_->gridPageIndex = 0;
    } else {
        // The page stays with the edits.
        AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Update Technical Specification"));
    }
    t.isSavingSpecification = false;
    co_return saved;
}
