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
std::array<qb::RxList<CrmSurveyPicture>*, crmsurvey::kSubCategoryCount> readPictureLists(CrmSurveyState& s) {
    return {&s.outsideOne,    &s.outsideTwo,    &s.outsideThree,  &s.outsideFour,   &s.insideOne,
            &s.electricalOne, &s.electricalTwo, &s.electricalThree, &s.electricalFour, &s.electricalFive};
}

CrmTextField readField(const QString& text) { return std::make_shared<TextEditingController>(text); }

QString readFieldText(const qb::RxList<CrmTextField>& fields, qsizetype i) {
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
    const bool ok = co_await std::move(load);
    if (loads) loads->end(ticket, ok);
}

}  // namespace

void clearBuildingFields(CrmSurveyState& s) {
    s.buildingDetail = crm::building_detail::BuildingDetail{};
    for (auto* list : readPictureLists(s)) list->assign({});
    s.outsideValue = 0;
    s.insideValue = 0;
    s.electricalValue = 0;
    s.othersValue = 0;
    s.otherBuildingSurvey.assign({});
    clearCalculationFields(s);
}

void clearCalculationFields(CrmSurveyState& s) {
    s.calculationValue = 0;
    s.calculationSurveyData = false;
    s.calculationDetail = crm::calculation_detail::DataCalculation{};
    s.roofsLength = 0;
    s.dcCable.renew();
    s.acCable.renew();
    s.inverterType.renew();
    s.inverterQty.renew();
    s.pvImage.assign({});
    s.pvPanel.assign({});
    s.quantityPv.assign({});
    s.descPv.assign({});
}

int beginOpening(CrmSurveyState& s, CrmBuildingLoads& loads, const QString& id) {
    s.buildingId = id;
    clearBuildingFields(s);
    return loads.begin();
}

void endOpening(CrmSurveyState& s, CrmBuildingLoads& loads) {
    loads.close();
    s.buildingId = QString();
    s.nameCategorySurvey = QString();
    clearBuildingFields(s);
    s.totalPvPanel = 0;
    s.totalQuantityPv = 0;
}

QCoro::Task<bool> loadBuildingDetail(BuildingSource source) {
    if (!source.service || !source.loads) co_return false;
    // Dies with the next building opened, another record opened, or the owner.
    const qb::RecordTicket life = source.loads->life();
    const auto reply = co_await source.service->fetchLeadBuildingDetail(source.recordId, source.state->buildingId());
    if (!life.lives() || !source.owner) co_return false;
    if (!reply || reply->status != true) co_return false;
    CrmSurveyState& s = *source.state;
    if (!reply->data) {
        // The lists and values stay as they were.
        s.buildingDetail = crm::building_detail::BuildingDetail{};
        co_return true;
    }
    s.buildingDetail = *reply->data;
    const auto split = crmsurvey::splitPictures(reply->data->images);
    const auto lists = readPictureLists(s);
    std::array<bool, crmsurvey::kSubCategoryCount> filled{};
    for (std::size_t i = 0; i < lists.size(); ++i) {
        lists[i]->assign(split[i]);
        filled[i] = !split[i].isEmpty();
    }
    // The stage as it is now; the "Others" and calculation loads set their own values.
    const QString stage = source.stage();
    const auto values = crmsurvey::pictureValues(stage, filled);
    s.outsideValue = values.outside;
    s.insideValue = values.inside;
    s.electricalValue = values.electrical;
    if (stage != u"Survey") {
        // "Draft" gives 0 and any later stage 100, whatever the building holds.
        s.othersValue = crmsurvey::presenceValue(stage, true);
        s.calculationValue = crmsurvey::presenceValue(stage, true);
    }
    co_return true;
}

QCoro::Task<bool> loadBuildingOthers(BuildingSource source) {
    if (!source.service || !source.loads) co_return false;
    const qb::RecordTicket life = source.loads->life();
    const auto reply = co_await source.service->fetchLeadBuildingDetailOther(source.recordId, source.state->buildingId());
    if (!life.lives() || !source.owner || !reply || reply->status != true) co_return false;
    CrmSurveyState& s = *source.state;
    s.otherBuildingSurvey.assign(reply->data);
    s.othersValue = crmsurvey::presenceValue(source.stage(), !reply->data.isEmpty());
    co_return true;
}

QCoro::Task<bool> loadBuildingCalculation(BuildingSource source) {
    if (!source.service || !source.loads) co_return false;
    const qb::RecordTicket life = source.loads->life();
    const auto reply =
        co_await source.service->fetchLeadBuildingDetailCalculation(source.recordId, source.state->buildingId());
    if (!life.lives() || !source.owner || !reply || reply->status != true) co_return false;
    // Every load starts from empty fields, so nothing of another building or record stays.
    CrmSurveyState& s = *source.state;
    clearCalculationFields(s);
    const auto& data = reply->data;
    s.calculationValue = crmsurvey::presenceValue(source.stage(), !source.calculationByPresence || data.has_value());
    s.calculationSurveyData = data.has_value();
    if (!data) co_return true;
    s.calculationDetail = *data;
    s.roofsLength = int(data->roofs.size());
    if (!data->cables.isEmpty()) {
        const auto& cable = data->cables.first();
        s.dcCable.current()->setText(crmnumber::grouped(cable.dcCable));
        s.acCable.current()->setText(crmnumber::grouped(cable.acCable));
        s.inverterType.current()->setText(cable.inverterType.value_or(QString()));
        s.inverterQty.current()->setText(crmnumber::grouped(cable.inventerQty));
    }
    s.pvImage.assign(data->images);
    QList<CrmTextField> panels, quantities, descriptions;
    for (const auto& roof : data->roofs) {
        panels.append(readField(crmnumber::grouped(roof.wp)));
        quantities.append(readField(crmnumber::grouped(roof.pcs)));
        // A roof without a description shows an empty one.
        descriptions.append(readField(roof.desc.value_or(QString())));
    }
    s.pvPanel.assign(panels);
    s.quantityPv.assign(quantities);
    s.descPv.assign(descriptions);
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

void sumRoofs(CrmSurveyState& s) {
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
    s.totalPvPanel = power;
    s.totalQuantityPv = panels;
}

}  // namespace surveyreads
