#include "presentation/crm/controllers/survey_work.h"

#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/costs_request.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "platform/desktop.h"
#include "presentation/crm/controllers/crm_building_loads.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/survey_sub_categories.h"

#include <QCoroSignal>
#include <QPointer>

#include <algorithm>
#include <memory>

namespace surveywork {

namespace {

Outcome workOutcome(const std::optional<GlobalResponse>& reply) {
    if (!reply) return {};
    return Outcome{reply->status == true, reply->message.value_or(QString())};
}

CrmTextField workField(const QString& text) { return std::make_shared<TextEditingController>(text); }

QString workFieldText(const qb::RxList<CrmTextField>& fields, qsizetype i) {
    const CrmTextField& f = fields.at(i);
    return f ? f->text() : QString();
}

// A roof field edited: the text stored, "0" for an emptied field.
void storeRoofText(qb::RxList<CrmTextField>& fields, int index, const QString& text) {
    if (index < 0 || index >= fields.size()) return;
    const CrmTextField& f = fields.at(index);
    const QString stored = text.isEmpty() ? QStringLiteral("0") : text;
    if (f && f->text() != stored) f->setText(stored);
}

}  // namespace

SurveyWork::SurveyWork(QObject* owner, Groups groups, Ids ids, Options options)
    : QObject(owner), groups_(groups), ids_(std::move(ids)), options_(std::move(options)) {
    loads_ = new CrmBuildingLoads(this);
    // Only a pick made through `pickCalculationFiles` claims the files for the calculation.
    groups_.imageFileMulti->listen(this, [this] { groups_.survey->calculationFilesChosen = pickingCalculationFiles_; });
}

surveyreads::BuildingSource SurveyWork::source() {
    const std::function<QString()> stage = ids_.stage;
    QPointer<SurveyWork> guard(this);
    return surveyreads::BuildingSource{
        .owner = parent(),
        .service = ids_.service(),
        .state = groups_.survey,
        .loads = loads_,
        .recordId = ids_.recordId(),
        .stage = [guard, stage] { return guard ? stage() : QString(); },
        .calculationByPresence = options_.calculationByPresence,
    };
}

QString SurveyWork::buildingText(const QString& verb) const {
    if (!options_.quotedBuildingNames) return QStringLiteral("%1 Building Successful").arg(verb);
    return QStringLiteral("%1 Building \"%2\" Successful").arg(verb, groups_.survey->buildingName.text());
}

// ---- Buildings ----

QCoro::Task<> SurveyWork::fetchLeadBuildingList() {
    CRMService* service = ids_.service();
    if (!service) co_return;
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchLeadBuildingList(ids_.recordId());
    if (!life.lives() || !reply || reply->status != true || !reply->data) co_return;
    groups_.buildingList->assign(reply->data->data);
}

QCoro::Task<Outcome> SurveyWork::fetchLeadBuildingListAdd() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchLeadBuildingListAdd(ids_.leadId(), groups_.survey->buildingName.text());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(buildingText(QStringLiteral("Add")));
    fetchLeadBuildingList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadBuildingDetailEdit() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const CrmSurveyState& s = *groups_.survey;
    const auto reply = co_await service->fetchLeadBuildingDetailEdit(ids_.leadId(), s.buildingId(), s.buildingName.text());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(buildingText(QStringLiteral("Update")));
    fetchLeadBuildingDetail();
    fetchLeadBuildingList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadBuildingDetailDelete() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchLeadBuildingDetailDelete(ids_.leadId(), groups_.survey->buildingId());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives()) co_return outcome;
    if (!outcome.taken) {
        if (!options_.buildingDeleteRefusedText.isEmpty()) AlertVeltaro::errorSnackBar(options_.buildingDeleteRefusedText);
        co_return outcome;
    }
    AlertVeltaro::validSnackBar(buildingText(QStringLiteral("Delete")));
    fetchLeadBuildingList();
    co_return outcome;
}

QCoro::Task<bool> SurveyWork::fetchLeadBuildingDetail() { return surveyreads::loadBuildingDetail(source()); }

QCoro::Task<bool> SurveyWork::fetchLeadBuildingDetailOther() { return surveyreads::loadBuildingOthers(source()); }

QCoro::Task<bool> SurveyWork::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(source());
}

void SurveyWork::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *loads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
}

QCoro::Task<Outcome> SurveyWork::fetchUpdateBuilding() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const CrmSurveyState& s = *groups_.survey;
    const QString progress = crmsurvey::progressText(s.outsideValue(), s.insideValue(), s.electricalValue(),
                                                     s.othersValue(), s.calculationValue());
    const auto reply = co_await service->fetchUpdateBuilding(ids_.recordId(), s.buildingId(), progress);
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    fetchLeadBuildingList();
    co_return outcome;
}

int SurveyWork::beginOpening(const QString& id) { return surveyreads::beginOpening(*groups_.survey, *loads_, id); }

bool SurveyWork::isCurrentOpening(int ticket) const { return ticket == loads_->ticket(); }

void SurveyWork::openBuilding(const QString& buildingId) {
    groups_.survey->buildingId = buildingId;
    // Nothing of the building opened before shows while this one loads.
    surveyreads::clearBuildingFields(*groups_.survey);
    fetchLeadBuildingValue();
}

void SurveyWork::emptyRecord() {
    loads_->drop();
    groups_.survey->buildingId = QString();
    surveyreads::clearBuildingFields(*groups_.survey);
    groups_.buildingList->assign({});
    groups_.contacts->contactPersonEngineerList.assign({});
}

QCoro::Task<bool> SurveyWork::closeBuilding() {
    if (options_.progressOnlyInSurvey && ids_.stage() != u"Survey") co_return false;
    const qb::RecordTicket life = ids_.record();
    QPointer<SurveyWork> self(this);
    QPointer<CrmBuildingLoads> loads(loads_);
    const int ticket = loads->ticket();
    // A page closed early waits for its building's loads, so no value of another building is sent.
    while (loads && loads->ticket() == ticket && loads->running()) co_await qCoro(loads.data(), &CrmBuildingLoads::settled);
    if (!self || !life.lives() || !loads || loads->ticket() != ticket || !loads->succeeded()) co_return false;
    co_return (co_await fetchUpdateBuilding()).taken;
}

// ---- Pictures and "Others" ----

void SurveyWork::openSurveyPictureUpload() {
    groups_.descUploadSurvey->renew();
    groups_.imageFileMulti->assign({});
    // An empty choice still uploads: the reply decides.
    groups_.survey->imageFileMultiChosen = true;
}

bool SurveyWork::uploadEnded(const Outcome& outcome, const QString& lead, const qb::RecordTicket& life) {
    // Another record opened meanwhile: its page, files and reloads are not this upload's.
    if (!life.lives()) return false;
    if (!outcome.taken) {
        // The files and notes stay for another try.
        AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
        return false;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Your image has been uploaded"));
    if (options_.afterUpload) options_.afterUpload(lead);
    groups_.imageFileMulti->assign({});
    groups_.descUploadSurvey->current()->clear();
    return true;
}

QCoro::Task<Outcome> SurveyWork::fetchAddImageBuilding(QString category, QString categorySub) {
    CRMService* service = ids_.service();
    if (!service || !groups_.survey->imageFileMultiChosen()) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const QString lead = ids_.leadId();
    const auto reply = co_await service->fetchAddImageBuilding(lead, category, categorySub, groups_.descUploadSurvey->text(),
                                                               (*groups_.imageFileMulti)(), groups_.survey->buildingId());
    const Outcome outcome = workOutcome(reply);
    uploadEnded(outcome, lead, life);
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchAddImageBuildingOther() {
    CRMService* service = ids_.service();
    if (!service || !groups_.survey->imageFileMultiChosen()) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const QString lead = ids_.leadId();
    CrmSurveyState& s = *groups_.survey;
    const auto reply = co_await service->fetchAddImageBuildingOther(lead, s.buildingId(), s.subjectOther.text(),
                                                                    (*groups_.imageFileMulti)(), groups_.descUploadSurvey->text());
    const Outcome outcome = workOutcome(reply);
    if (uploadEnded(outcome, lead, life)) groups_.survey->subjectOther.current()->clear();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchDeleteImageBuilding(QString pictureId) {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchDeleteImageBuilding(groups_.survey->buildingId(), pictureId);
    const Outcome outcome = workOutcome(reply);
    if (life.lives() && outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("The picture has been successfully deleted"));
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchDeleteOther(QString subjectId) {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchDeleteOther(ids_.leadId(), groups_.survey->buildingId(), subjectId);
    const Outcome outcome = workOutcome(reply);
    if (!life.lives()) co_return outcome;
    if (!outcome.taken) AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Delete Other Building"));
    else AlertVeltaro::validSnackBar(options_.othersDeletedText);
    co_return outcome;
}

// ---- PV calculation ----

void SurveyWork::calculateTotal() { surveyreads::sumRoofs(*groups_.survey); }

void SurveyWork::genrateRoofs(int roofs) {
    CrmSurveyState& s = *groups_.survey;
    s.roofsJson.clear();
    const qsizetype count =
        std::min({qsizetype(std::max(roofs, 0)), s.pvPanel.size(), s.quantityPv.size(), s.descPv.size()});
    for (qsizetype i = 0; i < count; ++i) {
        const crm::Roofs roof{QStringLiteral("Roof %1").arg(i + 1),
                              {crmnumber::withoutDots(workFieldText(s.pvPanel, i)),
                               crmnumber::withoutDots(workFieldText(s.quantityPv, i)), workFieldText(s.descPv, i)}};
        s.roofsJson.append(roof.toJson());
    }
}

QString SurveyWork::roofsText() const {
    const QList<QString>& roofs = groups_.survey->roofsJson();
    if (roofs.isEmpty()) return {};
    if (roofs.size() == 1) return roofs.first();
    // Each entry is one object with one member; the members go into one object as they are.
    QStringList members;
    for (const QString& roof : roofs) members.append(roof.mid(1, roof.size() - 2));
    return u'{' + members.join(QStringLiteral(", ")) + u'}';
}

QCoro::Task<Outcome> SurveyWork::fetchCalculationUpdate() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const CrmSurveyState& s = *groups_.survey;
    using crmnumber::withoutDots;
    const auto reply = co_await service->fetchCalculationUpdate(
        ids_.leadId(), s.buildingId(), roofsText(), withoutDots(s.dcCable.text()), withoutDots(s.acCable.text()),
        s.inverterType.text(), withoutDots(s.inverterQty.text()), calculationFiles());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives()) co_return outcome;
    if (!outcome.taken) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Update Calculation"));
        co_return outcome;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Update Calculation Successfully"));
    fetchLeadBuildingDetailCalculation();
    groups_.imageFileMulti->assign({});
    groups_.descUploadSurvey->current()->clear();
    groups_.survey->subjectOther.current()->clear();
    co_return outcome;
}

void SurveyWork::addRoof() {
    CrmSurveyState& s = *groups_.survey;
    s.roofsLength = s.roofsLength() + 1;
    s.pvPanel.append(workField(QStringLiteral("0")));
    s.quantityPv.append(workField(QStringLiteral("0")));
    s.descPv.append(workField(QString()));
}

void SurveyWork::removeRoof(int index) {
    CrmSurveyState& s = *groups_.survey;
    if (index < 0 || index >= s.pvPanel.size() || index >= s.quantityPv.size() || index >= s.descPv.size()) return;
    s.roofsLength = std::max(0, s.roofsLength() - 1);
    s.pvPanel.removeAt(index);
    s.quantityPv.removeAt(index);
    s.descPv.removeAt(index);
    calculateTotal();
}

void SurveyWork::editRoofPanel(int index, const QString& text) {
    storeRoofText(groups_.survey->pvPanel, index, text);
    calculateTotal();
}

void SurveyWork::editRoofQuantity(int index, const QString& text) {
    storeRoofText(groups_.survey->quantityPv, index, text);
    calculateTotal();
}

void SurveyWork::pickCalculationFiles(QWidget* parent) {
    // A cancelled file dialog changes nothing, so an earlier choice stays the calculation's.
    pickingCalculationFiles_ = true;
    pickImagMultiple(parent);
    pickingCalculationFiles_ = false;
}

QStringList SurveyWork::calculationFiles() const {
    return groups_.survey->calculationFilesChosen() ? (*groups_.imageFileMulti)() : QStringList{};
}

// ---- Pickers ----

void SurveyWork::pickImagMultiple(QWidget* parent) {
    const QStringList files =
        qb::Desktop::instance().pickFiles(parent, QString(), CrmController::multipleFileExtensions(), true);
    // A cancelled pick changes nothing.
    if (files.isEmpty()) return;
    groups_.imageFileMulti->assign(files);
    groups_.survey->imageFileMultiChosen = true;
}

void SurveyWork::pickImageSingle(QWidget* parent) {
    const QStringList files =
        qb::Desktop::instance().pickFiles(parent, QString(), CrmController::multipleFileExtensions(), false);
    if (!files.isEmpty()) *groups_.imageFile = files.first();
}

// ---- Engineering contact persons ----

QCoro::Task<bool> SurveyWork::fetchLeadContactPersonEngineerList() {
    CRMService* service = ids_.service();
    if (!service) co_return false;
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchLeadContactPersonEngineerList(ids_.recordId());
    if (!life.lives() || !reply || reply->status != true) co_return false;
    groups_.contacts->contactPersonEngineerList.assign(reply->data ? reply->data->data
                                                                   : QList<crm::contact_person_list::Datum>{});
    co_return true;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadContactPersonEngineerListAdd() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const CrmContactPersonState& p = *groups_.contacts;
    const auto reply = co_await service->fetchLeadContactPersonEngineerListAdd(
        ids_.leadId(), p.contactPersonEngineerName.text(), p.contactPersonEngineerPhone.text(),
        p.contactPersonEngineerDesc.text());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(QStringLiteral("Update Contact Person Engineer Successful"));
    fetchLeadContactPersonEngineerList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadContactPersonEngineerListEdit() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const CrmContactPersonState& p = *groups_.contacts;
    const auto reply = co_await service->fetchLeadContactPersonEngineerListEdit(
        ids_.leadId(), p.contactPersonEngineerId(), p.contactPersonEngineerName.text(),
        p.contactPersonEngineerPhone.text(), p.contactPersonEngineerDesc.text());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(QStringLiteral("Update Contact Person Engineer \"%1\" Successful")
                                    .arg(groups_.contacts->contactPersonEngineerName.text()));
    fetchLeadContactPersonEngineerList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadContactPersonEngineerListDelete() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const auto reply = co_await service->fetchLeadContactPersonEngineerListDelete(
        ids_.leadId(), groups_.contacts->contactPersonEngineerId());
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    // Named by the name field as it is now, edited or not.
    AlertVeltaro::validSnackBar(QStringLiteral("Delete Contact Person Engineer \"%1\" Successful")
                                    .arg(groups_.contacts->contactPersonEngineerName.text()));
    fetchLeadContactPersonEngineerList();
    co_return outcome;
}

}  // namespace surveywork
