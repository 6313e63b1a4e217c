// Loading a lead, bid or project into the proposal, commission, flexilease and project fields:
// one set of steps, and a table per loader of which steps it runs and in what order.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/crm_record_parts.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "datalayers/service/remote/bid_service.h"
#include "datalayers/service/remote/crm_service.h"
#include "datalayers/service/remote/project_service.h"
#include "infrastructure/component/extentions/format_number.h"
#include "presentation/crm/controllers/engineering_report_ops.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_controller_loads.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_loader.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "platform/worker_task.h"

#include <QPointer>

#include <cmath>
#include <type_traits>

namespace crmload {

using S = Step;

// Each lead loader sets the covers, which the print page's cover tab reads, before any step that
// may end it.
const Variation& proposal() {
    static const Variation v{{S::Covers, S::SelfSurveyFlag, S::EngineerRequest, S::CostRequest, S::DiscountPercent,
                              S::SurveyorApproved, S::CommissionFields, S::CommissionTotal, S::CommissionRequest,
                              S::DepositMin, S::ProposedInstallation, S::EngineerLists, S::CostGroups,
                              S::AmountAndVat, S::TotalFinal, S::ProductDirect, S::Documents},
                             {}};
    return v;
}

// The commission's report pages read the product flag, the report files and the final price too:
// the flag and the documents come first, as no value of the record can end them; the final price
// before the deposit minimum, which a lead has only once it was set in this stage.
const Variation& commission() {
    static const Variation v{{S::Covers, S::ProductDirect, S::Documents, S::SelfSurveyFlag, S::EngineerRequest,
                              S::DiscountPercent, S::SurveyorApproved, S::DepositStatus, S::CommissionFields,
                              S::CommissionTotal, S::CommissionRequest, S::ProposedInstallation, S::EngineerLists,
                              S::CostGroups, S::TotalFinal, S::DepositMin},
                             {}};
    return v;
}

const Variation& bid() {
    static const Variation v{{S::SelfSurveyFlag, S::Priority, S::EngineerRequest, S::CostRequest, S::DiscountPercent,
                              S::SurveyorApproved, S::CommissionFields, S::DepositStatus, S::CommissionTotal,
                              S::CommissionRequest, S::DepositMin, S::ProposedInstallation, S::EngineerLists,
                              S::CostGroups, S::FlexileaseTerms, S::CurrentTotal, S::AmountAndVat, S::TotalFinal,
                              S::Covers, S::ProductDirect, S::Documents},
                             {QStringLiteral("Commission"), QStringLiteral("Sales Revision")}};
    return v;
}

const Variation& project() {
    static const Variation v{{S::DirectProject, S::SurveyorApproved, S::CommissionFields, S::EngineerLists,
                              S::TimelineImages, S::ProposedInstallation, S::CostGroups, S::StageImages,
                              S::FlexileaseTerms, S::DepositMinValue, S::CurrentTotal, S::AmountAndVat, S::TotalFinal,
                              S::Covers, S::ProductDirect, S::Documents},
                             {}};
    return v;
}

const Variation& projectScreen() {
    static const Variation v{{S::DirectProject, S::SurveyorApproved, S::EngineerLists, S::TimelineImages,
                              S::ProposedInstallation, S::CostGroups, S::FlexileaseDuration, S::FlexileaseDeposit,
                              S::CurrentTotal, S::StageImages, S::ProductDirect, S::DirectDocuments, S::TotalFinal},
                             {}};
    return v;
}

const Variation& bidScreen() {
    static const Variation v{{S::DirectProject, S::SurveyorApproved, S::EngineerLists, S::ProposedInstallation,
                              S::CostGroups, S::DiscountPercent, S::FlexileaseDuration, S::FlexileaseDeposit,
                              S::CurrentTotal, S::DepositMinText, S::ProductDirect, S::Documents, S::TotalFinal},
                             {},
                             CostKey::ProductCategory};
    return v;
}

}  // namespace crmload

namespace {

using crmload::Step;
using qb::Json;

// A number the server sends as text; nothing when it is absent or no number.
std::optional<double> number(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    bool ok = false;
    const double v = text->trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    return v;
}

// A value dropped to its whole part; nothing outside the 64-bit range.
std::optional<std::int64_t> whole(std::optional<double> v) {
    if (!v) return std::nullopt;
    const double t = std::trunc(*v);
    if (t < -9.2e18 || t > 9.2e18) return std::nullopt;
    return std::int64_t(t);
}

// "Grouped without decimals": 1500000 gives "1.500.000", 12.5 gives "13".
QString grouped(double v) { return FormatNumber::convertToComa(v, 0); }

Json textOrNull(const std::optional<QString>& v) { return v ? Json(v->toStdString()) : Json(nullptr); }

template <class T, class Keep>
QList<T> keepWhere(const QList<T>& all, Keep keep) {
    QList<T> out;
    for (const auto& item : all)
        if (keep(item)) out.append(item);
    return out;
}

bool is(const std::optional<QString>& v, QStringView text) { return v && *v == text; }


template <class Picture>
bool filedUnder(const Picture& p, QStringView category, QStringView sub) {
    return is(p.category, category) && is(p.categorySub, sub);
}

// The cost groups by the exact key (a line's `type` or its product's category `name`); the last
// one takes every other value and none.
struct CostGroup {
    const char16_t* key;
    qb::GroupRxList<CrmCostLine> CrmRecordState::*list;
    qb::GroupRx<std::int64_t> CrmRecordState::*total;
};
constexpr CostGroup kCostGroups[] = {
    {u"Harvest", &CrmRecordState::harvestCost, &CrmRecordState::totalAmountHarvest},
    {u"Standard Package", &CrmRecordState::standardCost, &CrmRecordState::totalAmountStandard},
    {u"Enjoy", &CrmRecordState::enjoyCost, &CrmRecordState::totalAmountEnjoy},
    {u"Store", &CrmRecordState::storeCost, &CrmRecordState::totalAmountStore},
    {u"Accessories", &CrmRecordState::accessoriesCost, &CrmRecordState::totalAmountAccessories},
    {u"Convert", &CrmRecordState::convertCost, &CrmRecordState::totalAmountConvert},
    {nullptr, &CrmRecordState::otherCost, &CrmRecordState::totalAmountOther},
};

// A fresh, empty text field in place of the old one.
void renew(TextFieldHolder& field, const QString& text = QString()) {
    field.renew();
    if (!text.isEmpty()) field.current()->setText(text);
}

CrmTextField textField(const QString& text) {
    return CrmTextField(new TextEditingController(text), [](TextEditingController* f) { f->deleteLater(); });
}

// The deposit: the larger of the percent and the minimum, the percent when they are equal; cut to
// a whole number.
std::optional<std::int64_t> depositOf(std::optional<double> percent, std::optional<double> minimum) {
    if (!percent || !minimum) return std::nullopt;
    return whole(*percent >= *minimum ? percent : minimum);
}

// The value a field has before any record is loaded, so a record that lacks it never shows or
// sends the previous record's.
void reset(const crmload::Target& t, const qb::RecordTicket& life, Step step) {
    CrmRecordState& r = *t.record;
    switch (step) {
    case Step::SelfSurveyFlag: t.lead->selfSurveyFlag.set(life, false); break;
    case Step::Priority: t.lead->priority.set(life, 0); break;
    case Step::DirectProject: t.directProject.set(life, false); break;
    case Step::EngineerRequest: r.engineerRequest.clear(life); break;
    case Step::CostRequest: r.costRequest.clear(life); break;
    case Step::DiscountPercent: renew(r.discountPercent); break;
    case Step::SurveyorApproved: r.surveyorApproved.clear(life); break;
    case Step::DepositStatus: r.depositStatus.set(life, false); break;
    case Step::CommissionFields:
        r.commissionAmountFields.clear(life);
        r.commissionPercentFields.clear(life);
        break;
    case Step::CommissionTotal: r.commissionTotal.set(life, 0); break;
    case Step::CommissionRequest: r.commissionRequest.clear(life); break;
    case Step::DepositMin:
        renew(r.depositMin);
        r.depositMinValue.set(life, 0);
        break;
    case Step::DepositMinValue: r.depositMinValue.set(life, 0); break;
    case Step::DepositMinText: renew(r.depositMin); break;
    case Step::TimelineImages: (t.stages->*projectstages::kTimeline.list).clear(life); break;
    case Step::ProposedInstallation: r.proposedInstallation.clear(life); break;
    case Step::EngineerLists:
        r.selectEngineerLead.clear(life);
        r.selectEngineer.clear(life);
        break;
    case Step::CostGroups:
        for (const CostGroup& g : kCostGroups) {
            (r.*g.list).clear(life);
            (r.*g.total).set(life, 0);
        }
        break;
    case Step::StageImages:
        for (int s = 1; s < projectstages::kSectionCount; ++s)
            (t.stages->*projectstages::kSections[s].list).clear(life);
        break;
    case Step::FlexileaseTerms:
        t.durationAdjustment.set(life, CrmBidState::kInitialTerm);
        t.depositAdjustment.set(life, CrmBidState::kInitialTerm);
        break;
    case Step::FlexileaseDuration: t.durationAdjustment.set(life, CrmBidState::kInitialTerm); break;
    case Step::FlexileaseDeposit: t.depositAdjustment.set(life, CrmBidState::kInitialTerm); break;
    case Step::CurrentTotal: t.currentTotal.set(life, 0.0); break;
    case Step::AmountAndVat:
        renew(r.amountFinal);
        renew(r.ppnField);
        break;
    case Step::TotalFinal: r.totalFinalPriceValue.set(life, QString()); break;
    case Step::Covers: t.lead->coverImages.clear(life); break;
    case Step::ProductDirect: r.isProductDirect.set(life, false); break;
    case Step::Documents:
    case Step::DirectDocuments:
        t.documents->quatationList.clear(life);
        t.documents->engineerReportFile.clear(life);
        break;
    }
}

// What the steps assign from a record's long lists, filtered once before anything is written: on
// a worker for a large record, so copying thousands of pictures or engineers never holds the window.
struct Shaped {
    QList<CrmPicture> proposedInstallation;
    QList<CrmEngineer> leadEngineers;
    QList<CrmEngineer> engineers;
    QList<CrmSurveyor> approved;
    QList<Json> engineerRequest;
    QList<QList<CrmPicture>> stages;  // by section, for a record with stages of its own
};

template <class Record>
Shaped shape(const Record& rec) {
    const crm::RecordParts& parts = crm::partsOrEmpty(rec.parts);
    Shaped out;
    out.proposedInstallation =
        keepWhere(parts.pictures, [](const auto& p) { return engreport::isReportPicture(p.category, p.type); });
    out.leadEngineers = keepWhere(parts.engineers, [](const auto& e) { return is(e.type, u"Lead Engineer"); });
    out.engineers = keepWhere(parts.engineers, [](const auto& e) { return is(e.type, u"Engineer"); });
    out.approved = keepWhere(parts.surveyors, [](const auto& s) { return is(s.status, u"Approved"); });
    out.engineerRequest.reserve(rec.engineers.size());
    for (const auto& e : rec.engineers)
        out.engineerRequest.append(Json{{"type", textOrNull(e.type)}, {"user_id", textOrNull(e.userId)}});
    // Only a project's loader runs the stage steps; a bid has no `images` of its own.
    if constexpr (requires { rec.images; }) {
        for (const auto& section : projectstages::kSections)
            out.stages.append(keepWhere(parts.stagePictures, [&section](const auto& p) {
                return filedUnder(p, section.category, section.categorySub);
            }));
    }
    return out;
}

// Up to this many list items a record is shaped in place: the hand-over to a worker costs more.
constexpr qsizetype kShapedInPlace = 64;

template <class Record>
QCoro::Task<Shaped> shaped(Record record) {
    const crm::RecordParts& parts = crm::partsOrEmpty(record.parts);
    const qsizetype items = parts.pictures.size() + parts.stagePictures.size() + parts.engineers.size() +
                            parts.surveyors.size();
    return qb::inPlaceOrOnWorker(items, kShapedInPlace, [record = std::move(record)] { return shape(record); });
}

template <class Record>
class Steps {
public:
    Steps(const crmload::Target& t, const qb::RecordTicket& life, const Record& record, const Shaped& shaped,
          bool emptyCommission, crmload::CostKey costKey)
        : t_(t), life_(life), r_(*t.record), rec_(record), shaped_(shaped), emptyCommission_(emptyCommission),
          costKey_(costKey) {}

    // False when the record lacks what the step needs: the load ends there.
    bool run(Step step) {
        switch (step) {
        case Step::SelfSurveyFlag:
            if (!rec_.selfSurveyFlag) return false;
            t_.lead->selfSurveyFlag.set(life_, *rec_.selfSurveyFlag);
            return true;
        case Step::Priority:
            if (!rec_.priority) return false;
            t_.lead->priority.set(life_, int(*rec_.priority));
            return true;
        case Step::DirectProject: t_.directProject.set(life_, is(rec_.projectType, u"Direct")); return true;
        case Step::EngineerRequest: r_.engineerRequest.assign(life_, shaped_.engineerRequest); return true;
        case Step::CostRequest: {
            QList<Json> rows;
            for (const auto& line : rec_.costs)
                rows.append(Json{{"type", textOrNull(line.type)},
                                 {"item_id", textOrNull(line.itemId)},
                                 {"qty", line.qty ? Json(*line.qty) : Json(nullptr)}});
            r_.costRequest.assign(life_, rows);
            return true;
        }
        case Step::DiscountPercent: {
            const auto percent = whole(number(rec_.discountPercent));
            if (!percent) return false;
            r_.discountPercent.current()->setText(QString::number(*percent));
            return true;
        }
        case Step::SurveyorApproved: r_.surveyorApproved.assign(life_, shaped_.approved); return true;
        case Step::DepositStatus:
            if (!rec_.depositStatus) return false;
            r_.depositStatus.set(life_, *rec_.depositStatus);
            return true;
        case Step::CommissionFields: return commissionFields();
        case Step::CommissionTotal: {
            const auto total = whole(number(rec_.commissionTotal));
            if (!total) return false;
            r_.commissionTotal.set(life_, *total);
            return true;
        }
        case Step::CommissionRequest: {
            QList<Json> rows;
            for (const auto& s : rec_.surveyors)
                if (is(s.status, u"Approved"))
                    rows.append(Json{{"contact_id", textOrNull(s.contactId)},
                                     {"commission_percent", textOrNull(s.commissionPercent)},
                                     {"commission_amount", textOrNull(s.commissionAmount)}});
            r_.commissionRequest.assign(life_, rows);
            return true;
        }
        case Step::DepositMin:
        case Step::DepositMinValue:
        case Step::DepositMinText: {
            const auto deposit = number(rec_.depositMin);
            if (!deposit) return false;
            const QString text = grouped(*deposit);
            if (step != Step::DepositMinValue) r_.depositMin.current()->setText(text);
            if (step == Step::DepositMinText) return true;
            // The value is the shown text read back, which a grouped "1.000" is not.
            bool ok = false;
            const int value = text.toInt(&ok);
            if (!ok) return false;
            r_.depositMinValue.set(life_, value);
            return true;
        }
        case Step::TimelineImages: stage(projectstages::kTimeline); return true;
        case Step::ProposedInstallation:
            r_.proposedInstallation.assign(life_, shaped_.proposedInstallation);
            return true;
        case Step::EngineerLists:
            r_.selectEngineerLead.assign(life_, shaped_.leadEngineers);
            r_.selectEngineer.assign(life_, shaped_.engineers);
            return true;
        case Step::CostGroups: return costGroups();
        case Step::StageImages:
            for (int s = 1; s < projectstages::kSectionCount; ++s) stage(projectstages::kSections[s]);
            return true;
        case Step::FlexileaseTerms: {
            const auto adjustment = depositOf(number(rec_.depositPercent), number(rec_.depositMin));
            if (!rec_.flexileaseDurationYear || !adjustment) return false;
            t_.durationAdjustment.set(life_, int(*rec_.flexileaseDurationYear));
            t_.depositAdjustment.set(life_, int(*adjustment));
            return true;
        }
        case Step::FlexileaseDuration:
            if (!rec_.flexileaseDurationYear) return false;
            t_.durationAdjustment.set(life_, int(*rec_.flexileaseDurationYear));
            return true;
        case Step::FlexileaseDeposit: {
            const auto adjustment = depositOf(number(rec_.depositPercent), number(rec_.depositMin));
            if (!adjustment) return false;
            t_.depositAdjustment.set(life_, int(*adjustment));
            return true;
        }
        case Step::CurrentTotal: t_.currentTotal.set(life_, 0.0); return true;
        case Step::AmountAndVat: {
            const auto amount = number(rec_.amountFinal);
            if (!amount) return false;
            r_.amountFinal.current()->setText(grouped(*amount));
            const auto vat = number(rec_.vatPercent);
            if (!vat) return false;
            r_.ppnField.current()->setText(grouped(*vat));
            return true;
        }
        case Step::TotalFinal: {
            const auto total = number(rec_.totalFinal);
            if (!total) return false;
            r_.totalFinalPriceValue.set(life_, grouped(*total));
            return true;
        }
        case Step::Covers:
            t_.lead->coverImages.assign(life_, crm::partsOrEmpty(rec_.parts).covers);
            return true;
        case Step::ProductDirect: r_.isProductDirect.set(life_, !is(rec_.leadType, u"Indirect")); return true;
        case Step::Documents:
        case Step::DirectDocuments: return true;  // awaited by the loader itself
        }
        return true;
    }

private:
    bool commissionFields() {
        QList<CrmTextField> amounts;
        QList<CrmTextField> percents;
        for (const auto& s : rec_.surveyors) {
            if (!is(s.status, u"Approved")) continue;
            if (emptyCommission_) {
                amounts.append(textField(QString()));
                percents.append(textField(QString()));
                continue;
            }
            const auto amount = number(s.commissionAmount);
            const auto percent = number(s.commissionPercent);
            if (!amount || !percent) return false;
            amounts.append(textField(grouped(*amount)));
            percents.append(textField(grouped(*percent)));
        }
        r_.commissionAmountFields.assign(life_, amounts);
        r_.commissionPercentFields.assign(life_, percents);
        return true;
    }

    bool costGroups() {
        constexpr int kGroups = int(std::size(kCostGroups));
        QList<CrmCostLine> lists[kGroups];
        std::int64_t totals[kGroups] = {};
        for (const auto& line : rec_.costs) {
            int g = 0;
            const std::optional<QString> key = costKey(line);
            while (kCostGroups[g].key && !is(key, kCostGroups[g].key)) ++g;
            // A lead line whose price reads as no amount has no total; the group sums the others.
            std::optional<std::int64_t> lineTotal = line.lineTotal;
            std::optional<std::int64_t> unitPrice;
            if constexpr (requires { line.unitPrice; }) {
                // A missing price counts 0 (IDR 0, "2 x 0"); only a present, unreadable one is empty.
                unitPrice = line.price ? line.unitPrice : std::optional<std::int64_t>(0);
                if (!line.price) lineTotal = 0;
            }
            lists[g].append(CrmCostLine{line.id.value_or(QString()), line.type.value_or(QString()),
                                        line.itemId.value_or(QString()), line.itemName.value_or(QString()), line.qty,
                                        line.price.value_or(QString()), line.amount.value_or(QString()),
                                        lineTotal.value_or(0), unitPrice, !lineTotal});
            if (lineTotal && __builtin_add_overflow(totals[g], *lineTotal, &totals[g])) return false;
        }
        for (int g = 0; g < kGroups; ++g) {
            (r_.*kCostGroups[g].list).assign(life_, lists[g]);
            (r_.*kCostGroups[g].total).set(life_, totals[g]);
        }
        return true;
    }

    // The line's `type`, or its product's category `name` (none where a link is missing).
    template <class Line>
    std::optional<QString> costKey(const Line& line) const {
        if (costKey_ == crmload::CostKey::LineType) return line.type;
        if constexpr (requires { line.product; }) {
            if (line.product && line.product->subCategory && line.product->subCategory->category)
                return line.product->subCategory->category->name;
        }
        return std::nullopt;
    }

    // Only a project's loader runs the stage steps; a bid has no `images` of its own.
    void stage(const projectstages::Section& s) {
        const qsizetype at = &s - projectstages::kSections;
        if (at < shaped_.stages.size()) (t_.stages->*s.list).assign(life_, shaped_.stages.at(at));
    }

    const crmload::Target& t_;
    const qb::RecordTicket& life_;
    CrmRecordState& r_;
    const Record& rec_;
    const Shaped& shaped_;
    const bool emptyCommission_;
    const crmload::CostKey costKey_;
};

// Steps 1 to 19: the reply, the record stored, the loader's steps in its order up to the first
// that fails (the documents awaited at their place), and the busy flag cleared in every case.
// Only the latest load of the open record (`latest`, `ticket`) writes it and clears the flag, and
// only while the opening it belongs to (`t.life`) lives.
template <class Reply, class Record>
QCoro::Task<bool> loadRecord(QPointer<QObject> owner, crmload::Target t, QCoro::Task<std::optional<Reply>> call,
                             const crmload::Variation& variation, crmload::Field<Record> target,
                             const qb::LatestLoad& latest, int ticket) {
    *t.isLoadingDetail = true;
    const auto reply = co_await std::move(call);
    if (!owner || !t.life->lives() || !latest.isLatest(ticket)) co_return false;
    const bool loaded = reply && reply->status == true;
    Shaped parts;
    if (loaded && reply->data) {
        auto shaping = shaped(*reply->data);
        parts = co_await std::move(shaping);
        if (!owner || !t.life->lives() || !latest.isLatest(ticket)) co_return false;
    }
    if (loaded) {
        const qb::RecordTicket& life = *t.life;
        for (Step step : variation.steps) reset(t, life, step);
        target.set(life, reply->data.value_or(Record{}));
        if (reply->data) {
            const Record& record = *reply->data;
            const bool emptyCommission = t.statusSub && variation.emptyCommissionIn.contains((*t.statusSub)());
            Steps<Record> steps(t, life, record, parts, emptyCommission, variation.costKey);
            for (Step step : variation.steps) {
                if (step == Step::DirectDocuments && !is(record.leadType, u"Direct")) continue;
                if (step == Step::Documents || step == Step::DirectDocuments) {
                    co_await t.fetchDocuments(record.id.value_or(QString()));
                    if (!owner || !t.life->lives() || !latest.isLatest(ticket)) co_return false;
                    continue;
                }
                if (!steps.run(step)) break;
            }
        }
    }
    *t.isLoadingDetail = false;
    co_return loaded;
}

QCoro::Task<> crmDocumentsOf(QPointer<CrmController> c, QString id) {
    if (c) co_await c->fetchDocumentList(id);  // unguarded: the list load guards its own writes
}

// The CRM controller's state as the loaders' target, for the record open now.
crmload::Target crmTarget(CrmController& c) {
    QPointer<CrmController> guard(&c);
    return crmload::Target{
        .life = std::make_shared<qb::RecordTicket>(c.record().ticket()),
        .record = &c.record(),
        .documents = &c.documents(),
        .depositAdjustment = &c.bids().depositAdjustment,
        .durationAdjustment = &c.bids().durationAdjustment,
        .currentTotal = &c.bids().currentTotal,
        .directProject = &c.projects().directProject,
        .isLoadingDetail = &c.shared().isLoadingDetail,
        .statusSub = &c.shared().statusSub,
        .lead = &c.detail(),
        .stages = &c.projects(),
        .fetchDocuments = [guard](QString id) { return crmDocumentsOf(guard, std::move(id)); },
    };
}

}  // namespace

QCoro::Task<bool> CrmController::fetchLeadProposal(QString id) {
    if (!crmService_) co_return false;
    const int ticket = loads_->beginRecord();
    co_return co_await loadRecord(this, crmTarget(*this), crmService_->fetchLeadProposal(id), crmload::proposal(),  // unguarded: returns the load's outcome to its caller
                                  crmload::Field(detail_->leadDetail), loads_->record, ticket);
}

QCoro::Task<bool> CrmController::fetchLeadCommission(QString id) {
    if (!crmService_) co_return false;
    const int ticket = loads_->beginRecord();
    co_return co_await loadRecord(this, crmTarget(*this), crmService_->fetchLeadCommission(id), crmload::commission(),  // unguarded: returns the load's outcome to its caller
                                  crmload::Field(detail_->leadDetail), loads_->record, ticket);
}

QCoro::Task<bool> CrmController::fetchBidDetail(QString id) {
    if (!bidService_) co_return false;
    const int ticket = loads_->beginRecord();
    co_return co_await loadRecord(this, crmTarget(*this), bidService_->fetchBidDetail(id), crmload::bid(),  // unguarded: returns the load's outcome to its caller
                                  crmload::Field(bids_->bidDetail), loads_->record, ticket);
}

QCoro::Task<bool> CrmController::fetchProjectDetail(QString id) {
    if (!projectService_) co_return false;
    const int ticket = loads_->beginRecord();
    co_return co_await loadRecord(this, crmTarget(*this), projectService_->fetchProjectDetail(id), crmload::project(),  // unguarded: returns the load's outcome to its caller
                                  crmload::Field(projects_->projectDetail), loads_->record, ticket);
}

namespace crmload {

QCoro::Task<bool> loadBid(QPointer<QObject> owner, Target target,
                          QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>> call,
                          const Variation& variation, Field<bid::bid_detail::BidDetail> holder,
                          const qb::LatestLoad& latest, int ticket) {
    return loadRecord(owner, std::move(target), std::move(call), variation, holder, latest, ticket);
}

QCoro::Task<bool> loadProject(QPointer<QObject> owner, Target target,
                              QCoro::Task<std::optional<project::project_detail::ProjectDetailResponseModel>> call,
                              const Variation& variation, Field<project::project_detail::ProjectDetail> holder,
                              const qb::LatestLoad& latest, int ticket) {
    return loadRecord(owner, std::move(target), std::move(call), variation, holder, latest, ticket);
}

}  // namespace crmload
