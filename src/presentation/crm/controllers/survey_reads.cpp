#include "presentation/crm/controllers/survey_reads.h"

#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/service/remote/crm_service.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"

#include <algorithm>
#include <memory>

namespace surveyreads {

namespace {

// The ten lists of the state, in the order of the sub-category table.
std::array<qb::GroupRxList<CrmSurveyPicture>*, crmsurvey::kSubCategoryCount> readPictureLists(CrmSurveyState& s) {
    return {&s.outsideOne,    &s.outsideTwo,    &s.outsideThree,  &s.outsideFour,   &s.insideOne,
            &s.electricalOne, &s.electricalTwo, &s.electricalThree, &s.electricalFour, &s.electricalFive};
}

CrmTextField readField(const QString& text) { return std::make_shared<TextEditingController>(text); }

QString readFieldText(const qb::GroupRxList<CrmTextField>& fields, qsizetype i) {
    const CrmTextField& f = fields.at(i);
    return f ? f->text() : QString();
}

// A roof's number as typed: grouping dots removed, an empty field 0; nothing when it is no number.
std::optional<double> readRoofNumber(const QString& text) {
    const QString plain = crmnumber::withoutDots(text).trimmed();
    if (plain.isEmpty()) return 0.0;
    bool ok = false;
    const double value = plain.toDouble(&ok);
    return ok ? std::optional<double>(value) : std::nullopt;
}

QCoro::Task<> trackRoundLoad(QPointer<CrmBuildingLoads> loads, int ticket, QCoro::Task<bool> load) {
    // A load of a round closed or begun anew since (or of loads gone) counts for nothing.
    const qb::RecordTicket round = loads ? loads->life() : qb::RecordTicket();
    const bool ok = co_await std::move(load);
    if (!round.lives()) co_return;
    loads->end(ticket, ok);
}

}  // namespace

void clearBuildingFields(CrmSurveyState& s, const qb::RecordTicket& t) {
    s.buildingDetail.set(t, crm::building_detail::BuildingDetail{});
    for (auto* list : readPictureLists(s)) list->clear(t);
    s.outsideValue.set(t, 0);
    s.insideValue.set(t, 0);
    s.electricalValue.set(t, 0);
    s.othersValue.set(t, 0);
    s.otherBuildingSurvey.clear(t);
    clearCalculationFields(s, t);
}

void clearCalculationFields(CrmSurveyState& s, const qb::RecordTicket& t) {
    s.calculationValue.set(t, 0);
    s.calculationSurveyData.set(t, false);
    s.calculationDetail.set(t, crm::calculation_detail::DataCalculation{});
    s.roofsLength.set(t, 0);
    s.dcCable.renew(t);
    s.acCable.renew(t);
    s.inverterType.renew(t);
    s.inverterQty.renew(t);
    s.pvImage.clear(t);
    s.pvPanel.clear(t);
    s.quantityPv.clear(t);
    s.descPv.clear(t);
}

int beginOpening(CrmSurveyState& s, CrmBuildingLoads& loads, const QString& id) {
    // The user's tap: the record open now.
    const qb::RecordTicket t = s.ticket();
    s.buildingId.set(t, id);
    clearBuildingFields(s, t);
    return loads.begin();
}

QCoro::Task<bool> loadBuildingDetail(BuildingSource source) {
    if (!source.service || !source.loads) co_return false;
    // The record's, and the round's: each dies with the next record or building opened, or the owner.
    const qb::RecordTicket life = source.state->ticket();
    const qb::RecordTicket round = source.loads->life();
    const QString building = source.state->buildingId();
    const auto reply = co_await source.service->fetchLeadBuildingDetail(source.recordId, building);
    if (!life.lives() || !round.lives() || !source.owner) co_return false;
    if (!reply || reply->status != true) co_return false;
    CrmSurveyState& s = *source.state;
    if (!reply->data) {
        // The lists and values stay as they were.
        s.buildingDetail.set(life, crm::building_detail::BuildingDetail{});
        co_return true;
    }
    s.buildingDetail.set(life, *reply->data);
    const auto split = crmsurvey::splitPictures(reply->data->images);
    const auto lists = readPictureLists(s);
    std::array<bool, crmsurvey::kSubCategoryCount> filled{};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i]->assign(life, split[i]);
        filled[i] = !split[i].isEmpty();
    }
    // The stage as it is now; the "Others" and calculation loads set their own values.
    const QString stage = source.stage();
    const auto values = crmsurvey::pictureValues(stage, filled);
    s.outsideValue.set(life, values.outside);
    s.insideValue.set(life, values.inside);
    s.electricalValue.set(life, values.electrical);
    if (stage != u"Survey") {
        // "Draft" gives 0 and any later stage 100, whatever the building holds.
        s.othersValue.set(life, crmsurvey::presenceValue(stage, true));
        s.calculationValue.set(life, crmsurvey::presenceValue(stage, true));
    }
    co_return true;
}

QCoro::Task<bool> loadBuildingOthers(BuildingSource source) {
    if (!source.service || !source.loads) co_return false;
    const qb::RecordTicket life = source.state->ticket();
    const qb::RecordTicket round = source.loads->life();
    const QString building = source.state->buildingId();
    const auto reply = co_await source.service->fetchLeadBuildingDetailOther(source.recordId, building);
    if (!life.lives() || !round.lives() || !source.owner) co_return false;
    if (!reply || reply->status != true) co_return false;
    CrmSurveyState& s = *source.state;
    s.otherBuildingSurvey.assign(life, reply->data);
    s.othersValue.set(life, crmsurvey::presenceValue(source.stage(), !reply->data.isEmpty()));
    co_return true;
}

QCoro::Task<bool> loadBuildingCalculation(BuildingSource source) {
    if (!source.service || !source.loads) co_return false;
    const qb::RecordTicket life = source.state->ticket();
    const qb::RecordTicket round = source.loads->life();
    const QString building = source.state->buildingId();
    const auto reply = co_await source.service->fetchLeadBuildingDetailCalculation(source.recordId, building);
    if (!life.lives() || !round.lives() || !source.owner) co_return false;
    if (!reply || reply->status != true) co_return false;
    // Every load starts from empty fields, so nothing of another building or record stays.
    CrmSurveyState& s = *source.state;
    clearCalculationFields(s, life);
    const auto& data = reply->data;
    s.calculationValue.set(life, crmsurvey::presenceValue(source.stage(), !source.calculationByPresence || data.has_value()));
    s.calculationSurveyData.set(life, data.has_value());
    if (!data) co_return true;
    s.calculationDetail.set(life, *data);
    s.roofsLength.set(life, int(data->roofs.size()));
    if (!data->cables.isEmpty()) {
        const auto& cable = data->cables.first();
        s.dcCable.fill(life, crmnumber::grouped(cable.dcCable));
        s.acCable.fill(life, crmnumber::grouped(cable.acCable));
        s.inverterType.fill(life, cable.inverterType.value_or(QString()));
        s.inverterQty.fill(life, crmnumber::grouped(cable.inventerQty));
    }
    s.pvImage.assign(life, data->images);
    QList<CrmTextField> panels, quantities, descriptions;
    for (const auto& roof : data->roofs) {
        panels.append(readField(crmnumber::grouped(roof.wp)));
        quantities.append(readField(crmnumber::grouped(roof.pcs)));
        // A roof without a description shows an empty one.
        descriptions.append(readField(roof.desc.value_or(QString())));
    }
    s.pvPanel.assign(life, panels);
    s.quantityPv.assign(life, quantities);
    s.descPv.assign(life, descriptions);
    co_return true;
}

void startBuildingRound(CrmBuildingLoads& loads, const std::function<QCoro::Task<bool>()>& detail,
                        const std::function<QCoro::Task<bool>()>& others,
                        const std::function<QCoro::Task<bool>()>& calculation) {
    const int ticket = loads.begin();
    QPointer<CrmBuildingLoads> guard(&loads);
    // Each sends its request before the next starts; none is awaited here.
    trackRoundLoad(guard, ticket, detail());
    trackRoundLoad(guard, ticket, others());
    trackRoundLoad(guard, ticket, calculation());
}

void sumRoofs(CrmSurveyState& s, const qb::RecordTicket& t) {
    double power = 0;
    double panels = 0;
    // Never past the end of a list, whatever `roofsLength` says.
    const qsizetype roofs = std::min({qsizetype(s.roofsLength()), s.pvPanel.size(), s.quantityPv.size()});
    for (qsizetype i = 0; i < roofs; ++i) {
        const auto wp = readRoofNumber(readFieldText(s.pvPanel, i));
        const auto pcs = readRoofNumber(readFieldText(s.quantityPv, i));
        // A field that is no number ends the sum with the roofs before it.
        if (!wp || !pcs) break;
        power += *wp * *pcs;
        panels += *pcs;
    }
    s.totalPvPanel.set(t, power);
    s.totalQuantityPv.set(t, panels);
}

}  // namespace surveyreads
