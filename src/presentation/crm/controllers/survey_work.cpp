/*
 * Carries out the survey work on the open record: its building list, the opened building, the
 * pictures and "Others" subjects, the PV calculation and the engineering contacts. A write copies
 * its ids and field texts, awaits the service, turns the reply into an `Outcome` and changes
 * shared state only while the ticket taken before the call still lives. The loads of a building
 * run through `surveyreads` with the bundle from `source()`, and `loads_` groups them into rounds,
 * so that closing a building can wait for them before it sends the progress. Picked files and
 * notes are one shared choice for pictures, "Others" and the calculation, so a pick or a dialog
 * opening comes before the upload that sends it.
 */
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

// Only a status equal to true counts as taken, and a missing message becomes empty text. With no
// reply the result is a default `Outcome`, the same value the writes return when there is no
// service.
Outcome workOutcome(const std::optional<GlobalResponse>& reply) {
    if (!reply) return {};
    return Outcome{reply->status == true, reply->message.value_or(QString())};
}

// Each call makes a controller of its own, so no two roof rows share one text.
CrmTextField workField(const QString& text) { return std::make_shared<TextEditingController>(text); }

// The caller keeps `i` inside the list; only a null entry is handled here, read as empty text.
QString workFieldText(const qb::GroupRxList<CrmTextField>& fields, qsizetype i) {
    const CrmTextField& f = fields.at(i);
    return f ? f->text() : QString();
}

// A roof field edited: the text stored, "0" for an emptied field.
void storeRoofText(const qb::GroupRxList<CrmTextField>& fields, int index, const QString& text) {
    // With two roofs, 0 and 1 are accepted, while -1 and 2 are ignored.
    if (index < 0 || index >= fields.size()) return;
    const CrmTextField& f = fields.at(index);
    const QString stored = text.isEmpty() ? QStringLiteral("0") : text;
    // An equal text is not set again, so an edit that the controller already holds causes no
    // second write.
    if (f && f->text() != stored) f->setText(stored);
}

}  // namespace

// `owner` becomes the QObject parent, so it deletes this object with itself, and `source()` hands
// it on as the owner that a load checks before writing. `groups` holds pointers, so the states
// behind them have to outlive this object, and `imageFileMulti` is used right here.
SurveyWork::SurveyWork(QObject* owner, Groups groups, Ids ids, Options options)
    : QObject(owner), groups_(groups), ids_(std::move(ids)), options_(std::move(options)) {
    loads_ = new CrmBuildingLoads(this);
    // Only a pick made through `pickCalculationFiles` claims the files for the calculation.
    groups_.imageFileMulti->listen(this, [this] { groups_.survey->calculationFilesChosen = pickingCalculationFiles_; });
}

// Built anew for each load, so the service and the record id are those of the moment the load
// starts. The stage alone is passed as a function, because a load reads it only when its reply is
// applied and it may have changed by then.
surveyreads::BuildingSource SurveyWork::source() {
    const std::function<QString()> stage = ids_.stage;
    // The guard keeps a late call from running the stage function after this object is gone; it
    // then reads as empty text.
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

// With quoted names, "Add" and "Hall A" give: Add Building "Hall A" Successful; without them, the
// name is left out. The two-argument `arg` fills both places in one pass, so a name that itself
// contains "%1" stays as typed.
QString SurveyWork::buildingText(const QString& verb, const QString& name) const {
    if (!options_.quotedBuildingNames) return QStringLiteral("%1 Building Successful").arg(verb);
    return QStringLiteral("%1 Building \"%2\" Successful").arg(verb, name);
}

// ---- Buildings ----

QCoro::Task<> SurveyWork::fetchLeadBuildingList() {
    CRMService* service = ids_.service();
    if (!service) co_return;
    CrmSurveyState& s = *groups_.survey;
    // Taken before the wait and checked straight after it, so a reply for a record that has since
    // been left cannot fill the list of the next one.
    const qb::RecordTicket life = s.ticket();
    const auto reply = co_await service->fetchLeadBuildingList(ids_.recordId());
    if (!life.lives()) co_return;
    // A reply without data also keeps the list as it was, unlike the engineering contacts' reload,
    // which then empties its list.
    if (!reply || reply->status != true || !reply->data) co_return;
    s.buildingList.assign(life, reply->data->data);
}

// Each write below shows its own outcome whatever record is open when the reply comes; what it
// reloads, and what it empties, only while the record it was made on is still open.

QCoro::Task<Outcome> SurveyWork::fetchLeadBuildingListAdd() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = groups_.survey->ticket();
    // The name and the message are fixed before the wait, as the dialog field can be edited or
    // renewed while the request runs. From the reply to the ticket check only locals are used;
    // members come after the check.
    const QString name = groups_.survey->buildingName.text();
    const QString done = buildingText(QStringLiteral("Add"), name);
    const auto reply = co_await service->fetchLeadBuildingListAdd(ids_.leadId(), name);  // unguarded: the add's own outcome
    const Outcome outcome = workOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(done);
    if (!life.lives() || !outcome.taken) co_return outcome;
    // Started but not awaited: the caller gets the outcome without waiting for the new list.
    fetchLeadBuildingList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadBuildingDetailEdit() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const CrmSurveyState& s = *groups_.survey;
    const qb::RecordTicket life = s.ticket();
    const QString name = s.buildingName.text();
    const QString building = s.buildingId();
    const QString done = buildingText(QStringLiteral("Update"), name);
    const auto reply = co_await service->fetchLeadBuildingDetailEdit(ids_.leadId(), building, name);  // unguarded: the rename's own outcome
    const Outcome outcome = workOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(done);
    if (!life.lives() || !outcome.taken) co_return outcome;
    // This reload begins no new round, so loads of the building already under way keep their
    // lifetime. Its reply is dropped if another building is opened first.
    fetchLeadBuildingDetail();
    fetchLeadBuildingList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadBuildingDetailDelete() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const qb::RecordTicket life = groups_.survey->ticket();
    const QString building = groups_.survey->buildingId();
    const QString done = buildingText(QStringLiteral("Delete"), groups_.survey->buildingName.text());
    // Copied before the wait like the success text. When the option is empty, a refused removal
    // shows no message and the caller learns of it from the outcome alone.
    const QString refused = options_.buildingDeleteRefusedText;
    const auto reply = co_await service->fetchLeadBuildingDetailDelete(ids_.leadId(), building);  // unguarded: the removal's own outcome
    const Outcome outcome = workOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(done);
    else if (!refused.isEmpty()) AlertVeltaro::errorSnackBar(refused);
    if (!life.lives() || !outcome.taken) co_return outcome;
    fetchLeadBuildingList();
    co_return outcome;
}

// This load and the two below bind to the record, building and round that are current at the call.
// Called directly, they still respect the round's lifetime but do not report their end to
// `loads_`; only `startBuildingRound` tracks them.
QCoro::Task<bool> SurveyWork::fetchLeadBuildingDetail() { return surveyreads::loadBuildingDetail(source()); }

QCoro::Task<bool> SurveyWork::fetchLeadBuildingDetailOther() { return surveyreads::loadBuildingOthers(source()); }

QCoro::Task<bool> SurveyWork::fetchLeadBuildingDetailCalculation() {
    return surveyreads::loadBuildingCalculation(source());
}

// The loads are passed as functions, not as started tasks, because the round has to begin first:
// each load takes the round's lifetime as it starts and would otherwise hold that of the round
// before. The functions are called before `startBuildingRound` returns, so capturing `this` is
// enough.
void SurveyWork::fetchLeadBuildingValue() {
    surveyreads::startBuildingRound(
        *loads_, [this] { return fetchLeadBuildingDetail(); }, [this] { return fetchLeadBuildingDetailOther(); },
        [this] { return fetchLeadBuildingDetailCalculation(); });
}

QCoro::Task<Outcome> SurveyWork::fetchUpdateBuilding() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const CrmSurveyState& s = *groups_.survey;
    const qb::RecordTicket life = s.ticket();
    // The mean of the five values as they stand now. Two "Outside" lists filled (50), "Inside"
    // filled (100), two "Electrical" lists (40), no "Others" (0) and a calculation (100) make 290
    // / 5, sent as "58". The values are meaningful only once the building's loads have ended,
    // which `closeBuilding` waits for.
    const QString progress = crmsurvey::progressText(s.outsideValue(), s.insideValue(), s.electricalValue(),
                                                     s.othersValue(), s.calculationValue());
    const QString building = s.buildingId();
    // Sent under `recordId()`, as the reads are, whereas the building add, rename and removal use
    // `leadId()`.
    const auto reply = co_await service->fetchUpdateBuilding(ids_.recordId(), building, progress);  // unguarded: the progress's own outcome
    const Outcome outcome = workOutcome(reply);
    if (!life.lives() || !outcome.taken) co_return outcome;
    fetchLeadBuildingList();
    co_return outcome;
}

// Begins the round but starts no load, unlike `openBuilding`; the caller starts the loads and uses
// the returned ticket to see whether its opening is still the latest.
int SurveyWork::beginOpening(const QString& id) { return surveyreads::beginOpening(*groups_.survey, *loads_, id); }

// `fetchLeadBuildingValue` begins a further round, so a ticket from `beginOpening` is to be
// compared before that call.
bool SurveyWork::isCurrentOpening(int ticket) const { return ticket == loads_->round(); }

void SurveyWork::openBuilding(const QString& buildingId) {
    CrmSurveyState& s = *groups_.survey;
    // The user's tap, on the record open now.
    const qb::RecordTicket t = s.ticket();
    // Set before the loads start, since each reads `buildingId` from the state at its start and
    // sends that.
    s.buildingId.set(t, buildingId);
    // Nothing of the building opened before shows while this one loads.
    surveyreads::clearBuildingFields(s, t);
    fetchLeadBuildingValue();
}

// True only when the progress was sent and taken. A stage that sends none, a failed load, another
// building opened or another record opened all end in false.
QCoro::Task<bool> SurveyWork::closeBuilding() {
    if (options_.progressOnlyInSurvey && ids_.stage() != u"Survey") co_return false;
    const qb::RecordTicket life = groups_.survey->ticket();
    // Dies with a newer building opening (a new round) or with the loads.
    const qb::RecordTicket round = loads_->life();
    const int ticket = loads_->round();
    // A page closed early waits for its building's loads, so no value of another building is sent.
    while (loads_->round() == ticket && loads_->running()) {
        // The loop tests the round again after each signal. The two tickets are checked first,
        // because `loads_` itself may be gone when the wait ends.
        co_await qCoro(loads_, &CrmBuildingLoads::settled);
        if (!life.lives() || !round.lives()) co_return false;
    }
    // A failed load leaves its value at the 0 set on opening, which would lower the progress: with
    // four values at 100 and "Others" not loaded, 80 would go out instead of 100.
    if (loads_->round() != ticket || !loads_->succeeded()) co_return false;
    const Outcome sent = co_await fetchUpdateBuilding();  // unguarded: the progress's own outcome
    co_return sent.taken;
}

// ---- Pictures and "Others" ----

void SurveyWork::openSurveyPictureUpload() {
    groups_.descUploadSurvey->renew();
    // This change reaches the constructor's listener outside `pickCalculationFiles`, so the
    // calculation no longer claims the files.
    groups_.imageFileMulti->assign({});
    // An empty choice still uploads: the reply decides.
    groups_.survey->imageFileMultiChosen = true;
}

void SurveyWork::showUploadOutcome(const Outcome& outcome) {
    // A failure keeps the files and notes for another try.
    if (!outcome.taken) AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
    else AlertVeltaro::validSnackBar(QStringLiteral("Your image has been uploaded"));
}

// Call only after the ticket check: the files and notes are shared, and a late reply would
// otherwise empty what the user chose for the next record. `lead` is the id copied before the
// upload, so the callback gets the record the pictures went to.
void SurveyWork::uploadDone(const QString& lead) {
    if (options_.afterUpload) options_.afterUpload(lead);
    groups_.imageFileMulti->assign({});
    groups_.descUploadSurvey->current()->clear();
}

// The pair has to match an entry of `surveySubCategories` exactly, including case; `splitPictures`
// puts a picture with any other pair in no list, so it would not count towards a category's value.
QCoro::Task<Outcome> SurveyWork::fetchAddImageBuilding(QString category, QString categorySub) {
    CRMService* service = ids_.service();
    // Opening the upload dialog already counts as a choice, so an empty file list passes here.
    if (!service || !groups_.survey->imageFileMultiChosen()) co_return Outcome{};
    const qb::RecordTicket life = groups_.survey->ticket();
    const QString lead = ids_.leadId();
    const QString desc = groups_.descUploadSurvey->text();
    const QStringList files = (*groups_.imageFileMulti)();
    const QString building = groups_.survey->buildingId();
    const auto reply = co_await service->fetchAddImageBuilding(lead, category, categorySub, desc, files, building);  // unguarded: the upload's own outcome
    const Outcome outcome = workOutcome(reply);
    showUploadOutcome(outcome);
    // Another record opened meanwhile: its page, files and reloads are not this upload's.
    if (!life.lives() || !outcome.taken) co_return outcome;
    uploadDone(lead);
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchAddImageBuildingOther() {
    CRMService* service = ids_.service();
    if (!service || !groups_.survey->imageFileMultiChosen()) co_return Outcome{};
    CrmSurveyState& s = *groups_.survey;
    const qb::RecordTicket life = s.ticket();
    const QString lead = ids_.leadId();
    const QString building = s.buildingId();
    const QString subject = s.subjectOther.text();
    const QStringList files = (*groups_.imageFileMulti)();
    const QString desc = groups_.descUploadSurvey->text();
    const auto reply = co_await service->fetchAddImageBuildingOther(lead, building, subject, files, desc);  // unguarded: the upload's own outcome
    const Outcome outcome = workOutcome(reply);
    showUploadOutcome(outcome);
    if (!life.lives() || !outcome.taken) co_return outcome;
    uploadDone(lead);
    // The subject belongs to this upload alone, so it is emptied here and not in `uploadDone`.
    // After a failure it stays, with the files and notes, for another try.
    s.subjectOther.current()->clear();
    co_return outcome;
}

// Takes no ticket because it changes no state and starts no reload; showing the building without
// the picture is left to the caller, who can act on the outcome.
QCoro::Task<Outcome> SurveyWork::fetchDeleteImageBuilding(QString pictureId) {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const QString building = groups_.survey->buildingId();
    const auto reply = co_await service->fetchDeleteImageBuilding(building, pictureId);  // unguarded: the removal's own outcome
    const Outcome outcome = workOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("The picture has been successfully deleted"));
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchDeleteOther(QString subjectId) {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const QString building = groups_.survey->buildingId();
    // Copied before the wait, so that showing the outcome needs no member. As with a picture's
    // removal, the reload is the caller's.
    const QString deleted = options_.othersDeletedText;
    const auto reply = co_await service->fetchDeleteOther(ids_.leadId(), building, subjectId);  // unguarded: the removal's own outcome
    const Outcome outcome = workOutcome(reply);
    if (!outcome.taken) AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Delete Other Building"));
    else AlertVeltaro::validSnackBar(deleted);
    co_return outcome;
}

// ---- PV calculation ----

void SurveyWork::calculateTotal() { surveyreads::sumRoofs(*groups_.survey, groups_.survey->ticket()); }

// Turns the roof fields into the JSON entries that `fetchCalculationUpdate` sends. It has to run
// after the last edit and before the save, which reads only the stored entries and not the fields.
void SurveyWork::genrateRoofs(int roofs) {
    CrmSurveyState& s = *groups_.survey;
    const qb::RecordTicket t = s.ticket();
    QList<QString> texts;
    // Bounded by the shortest list, and a negative number counts as 0: asked for 3 roofs with 2
    // rows present, it makes 2 entries.
    const qsizetype count =
        std::min({qsizetype(std::max(roofs, 0)), s.pvPanel.size(), s.quantityPv.size(), s.descPv.size()});
    for (qsizetype i = 0; i < count; ++i) {
        // Names count from 1, so row 0 becomes "Roof 1" and no two entries share a name. Grouping
        // dots are removed from the two numbers, "1.250" going out as "1250"; the description is
        // kept as typed.
        const crm::Roofs roof{QStringLiteral("Roof %1").arg(i + 1),
                              {crmnumber::withoutDots(workFieldText(s.pvPanel, i)),
                               crmnumber::withoutDots(workFieldText(s.quantityPv, i)), workFieldText(s.descPv, i)}};
        texts.append(roof.toJson());
    }
    // Replaces the earlier entries as a whole, so none of a removed roof stays.
    s.roofsJson.assign(t, texts);
}

QString SurveyWork::roofsText() const {
    const QList<QString>& roofs = groups_.survey->roofsJson();
    // No roofs give empty text, not an empty JSON object.
    if (roofs.isEmpty()) return {};
    if (roofs.size() == 1) return roofs.first();
    // Each entry is one object with one member; the members go into one object as they are.
    QStringList members;
    // Cuts the outer braces, so {"Roof 1": a} and {"Roof 2": b} join into {"Roof 1": a, "Roof 2":
    // b}. This relies on `toJson` giving text whose first and last characters are those braces.
    for (const QString& roof : roofs) members.append(roof.mid(1, roof.size() - 2));
    return u'{' + members.join(QStringLiteral(", ")) + u'}';
}

QCoro::Task<Outcome> SurveyWork::fetchCalculationUpdate() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    CrmSurveyState& s = *groups_.survey;
    const qb::RecordTicket life = s.ticket();
    using crmnumber::withoutDots;
    const QString lead = ids_.leadId();
    const QString building = s.buildingId();
    // All fields are copied before the wait, so edits made while the save runs are not part of it.
    const QString roofs = roofsText();
    const QString dc = withoutDots(s.dcCable.text());
    const QString ac = withoutDots(s.acCable.text());
    const QString inverter = s.inverterType.text();
    const QString inverters = withoutDots(s.inverterQty.text());
    const QStringList files = calculationFiles();
    const auto reply = co_await service->fetchCalculationUpdate(lead, building, roofs, dc, ac, inverter, inverters, files);  // unguarded: the save's own outcome
    const Outcome outcome = workOutcome(reply);
    if (!outcome.taken) AlertVeltaro::errorSnackBar(QStringLiteral("Failed to Update Calculation"));
    else AlertVeltaro::validSnackBar(QStringLiteral("Update Calculation Successfully"));
    if (!life.lives() || !outcome.taken) co_return outcome;
    // The reload empties the calculation fields when its reply arrives and fills them from the
    // server, so edits made between the save and that reply are replaced.
    fetchLeadBuildingDetailCalculation();
    groups_.imageFileMulti->assign({});
    groups_.descUploadSurvey->current()->clear();
    s.subjectOther.current()->clear();
    co_return outcome;
}

void SurveyWork::addRoof() {
    CrmSurveyState& s = *groups_.survey;
    const qb::RecordTicket t = s.ticket();
    // The length and the three lists grow together, as a roof is one index across all of them. The
    // totals need no new sum, since the new roof adds 0 times 0.
    s.roofsLength.set(t, s.roofsLength() + 1);
    s.pvPanel.append(t, workField(QStringLiteral("0")));
    s.quantityPv.append(t, workField(QStringLiteral("0")));
    s.descPv.append(t, workField(QString()));
}

void SurveyWork::removeRoof(int index) {
    CrmSurveyState& s = *groups_.survey;
    // The row has to exist in all three lists or nothing is removed; taking it from only some
    // would pair the numbers of one roof with the description of another.
    if (index < 0 || index >= s.pvPanel.size() || index >= s.quantityPv.size() || index >= s.descPv.size()) return;
    const qb::RecordTicket t = s.ticket();
    s.roofsLength.set(t, std::max(0, s.roofsLength() - 1));
    s.pvPanel.removeAt(t, index);
    s.quantityPv.removeAt(t, index);
    s.descPv.removeAt(t, index);
    // Roofs of 400 x 10 and 500 x 4 total 6000 with 14 panels; with the second removed, this
    // brings them to 4000 and 10.
    calculateTotal();
}

void SurveyWork::editRoofPanel(int index, const QString& text) {
    // Stored before the sum, because `sumRoofs` reads the fields and not `text`. An emptied field
    // becomes "0", so its roof adds nothing to the power and the sum goes on.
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
    // The flag is up only for the duration of this call, in which the files are assigned and the
    // listener reads it. Lowered afterwards, it lets the next ordinary pick or dialog opening take
    // the files from the calculation.
    pickImagMultiple(parent);
    pickingCalculationFiles_ = false;
}

// Files picked for a picture upload give an empty list here, so they are not sent along with a
// calculation.
QStringList SurveyWork::calculationFiles() const {
    return groups_.survey->calculationFilesChosen() ? (*groups_.imageFileMulti)() : QStringList{};
}

// ---- Pickers ----

void SurveyWork::pickImagMultiple(QWidget* parent) {
    const QStringList files =
        qb::Desktop::instance().pickFiles(parent, QString(), CrmController::multipleFileExtensions(), true);
    // A cancelled pick changes nothing.
    if (files.isEmpty()) return;
    // Replaces the earlier choice instead of adding to it.
    groups_.imageFileMulti->assign(files);
    groups_.survey->imageFileMultiChosen = true;
}

void SurveyWork::pickImageSingle(QWidget* parent) {
    const QStringList files =
        qb::Desktop::instance().pickFiles(parent, QString(), CrmController::multipleFileExtensions(), false);
    // A cancelled pick keeps the file chosen before. The single file is held apart from the
    // multiple choice and sets neither of its flags.
    if (!files.isEmpty()) *groups_.imageFile = files.first();
}

// ---- Engineering contact persons ----

QCoro::Task<bool> SurveyWork::fetchLeadContactPersonEngineerList() {
    CRMService* service = ids_.service();
    if (!service) co_return false;
    CrmContactPersonState& p = *groups_.contacts;
    // The ticket comes from the contacts' own state, not the survey's, as that is the state
    // written below.
    const qb::RecordTicket life = p.ticket();
    const auto reply = co_await service->fetchLeadContactPersonEngineerList(ids_.recordId());
    if (!life.lives()) co_return false;
    if (!reply || reply->status != true) co_return false;
    // A successful reply without data means no contacts: the list is emptied and the load still
    // counts as true.
    p.contactPersonEngineerList.assign(life, reply->data ? reply->data->data : QList<crm::contact_person_list::Datum>{});
    co_return true;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadContactPersonEngineerListAdd() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const CrmContactPersonState& p = *groups_.contacts;
    const qb::RecordTicket life = p.ticket();
    // The three texts are read before the wait, so renewing the dialog fields meanwhile does not
    // alter the request.
    const QString name = p.contactPersonEngineerName.text();
    const QString phone = p.contactPersonEngineerPhone.text();
    const QString desc = p.contactPersonEngineerDesc.text();
    const auto reply = co_await service->fetchLeadContactPersonEngineerListAdd(ids_.leadId(), name, phone, desc);  // unguarded: the add's own outcome
    const Outcome outcome = workOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("Update Contact Person Engineer Successful"));
    if (!life.lives() || !outcome.taken) co_return outcome;
    fetchLeadContactPersonEngineerList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadContactPersonEngineerListEdit() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const CrmContactPersonState& p = *groups_.contacts;
    const qb::RecordTicket life = p.ticket();
    // The contact chosen in the state before this call. Choosing another one while the request
    // runs does not redirect it.
    const QString id = p.contactPersonEngineerId();
    const QString name = p.contactPersonEngineerName.text();
    const QString phone = p.contactPersonEngineerPhone.text();
    const QString desc = p.contactPersonEngineerDesc.text();
    const auto reply = co_await service->fetchLeadContactPersonEngineerListEdit(ids_.leadId(), id, name, phone, desc);  // unguarded: the edit's own outcome
    const Outcome outcome = workOutcome(reply);
    // A refused edit shows no message; the caller has the outcome with the reply's message.
    if (outcome.taken)
        AlertVeltaro::validSnackBar(QStringLiteral("Update Contact Person Engineer \"%1\" Successful").arg(name));
    if (!life.lives() || !outcome.taken) co_return outcome;
    fetchLeadContactPersonEngineerList();
    co_return outcome;
}

QCoro::Task<Outcome> SurveyWork::fetchLeadContactPersonEngineerListDelete() {
    CRMService* service = ids_.service();
    if (!service) co_return Outcome{};
    const CrmContactPersonState& p = *groups_.contacts;
    const qb::RecordTicket life = p.ticket();
    const QString id = p.contactPersonEngineerId();
    // Named by the name field as it is when the removal goes out, edited or not.
    const QString name = p.contactPersonEngineerName.text();
    const auto reply = co_await service->fetchLeadContactPersonEngineerListDelete(ids_.leadId(), id);  // unguarded: the removal's own outcome
    const Outcome outcome = workOutcome(reply);
    if (outcome.taken)
        AlertVeltaro::validSnackBar(QStringLiteral("Delete Contact Person Engineer \"%1\" Successful").arg(name));
    if (!life.lives() || !outcome.taken) co_return outcome;
    // The row goes by reloading the list, not by removing it locally, so the list shows what the
    // server holds.
    fetchLeadContactPersonEngineerList();
    co_return outcome;
}

}  // namespace surveywork
