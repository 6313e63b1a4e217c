#include "presentation/crm/controllers/grid_work.h"

#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/models/global/global_response.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/alert/refusal_snack_bar.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_number_text.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"

#include <QDate>

namespace gridwork {

namespace {

template <class Reply>
Outcome gridOutcome(const std::optional<Reply>& reply) {
    if (!reply) return {};
    return Outcome{reply->status == true, reply->message.value_or(QString())};
}

// The red text of a refused write: the controller's own, else the reply's message or the
// network text.
void showRefusal(const QString& own, const Outcome& outcome) {
    if (!own.isEmpty()) AlertVeltaro::errorSnackBar(own);
    else refusalSnackBar(outcome.message.isEmpty() ? std::nullopt : std::optional<QString>(outcome.message));
}

QString gridToday() { return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")); }

// A unit the rate table sends as text; any other JSON kind counts as none.
QString rateUnitText(const qb::Any& unit) {
    return unit.is_string() ? QString::fromStdString(unit.get<std::string>()) : QString();
}

}  // namespace

GridWork::GridWork(QObject* owner, Groups groups, Ids ids, Options options)
    : QObject(owner), groups_(groups), ids_(std::move(ids)), options_(std::move(options)) {}

// ---- Connections ----

QCoro::Task<> GridWork::fetchContectionList() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return;
    CrmGridState& g = *groups_.grid;
    const qb::RecordTicket life = g.ticket();
    const int ticket = g.listLoads.begin();
    const QString record = ids_.listId();
    const auto reply = co_await calls->connectionList(record);
    if (!life.lives() || !g.listLoads.isLatest(ticket)) co_return;
    if (!reply || reply->status != true) co_return;
    g.gridLeadList.assign(life, reply->data ? reply->data->data : QList<crm::connection_list::Datum>{});
}

// Each write below shows its own outcome whatever record is open when the reply comes; what it
// reloads, selects or empties, only while the record (or page) it was made on is still open.

QCoro::Task<Outcome> GridWork::fetchConnectionAdd() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    CrmGridState& g = *groups_.grid;
    const qb::RecordTicket life = g.ticket();
    const QString lead = ids_.leadId();
    const QString name = g.connectionName.text();
    const QString refusedText = options_.addRefusedText;
    const bool withoutIdRefused = options_.addWithoutIdRefused;
    const auto reply = co_await calls->connectionAdd(lead, name);  // unguarded: the add's own outcome
    Outcome outcome = gridOutcome(reply);
    const QString id = reply && reply->data ? reply->data->id.value_or(QString()) : QString();
    // Stored without a new id: nothing to open, a refusal without a text of its own.
    const bool stored = outcome.taken;
    if (outcome.taken && id.isEmpty() && withoutIdRefused) outcome = Outcome{};
    // A refusal keeps the typed name and the open connection for another try.
    if (!outcome.taken) showRefusal(refusedText, outcome);
    else AlertVeltaro::validSnackBar(QStringLiteral("Add Grid Connection succesfully"));
    if (!life.lives()) co_return outcome;
    if (stored) fetchContectionList();
    if (!outcome.taken) co_return outcome;
    g.connectionId.set(life, id);
    g.connectionName.renew(life);
    co_return outcome;
}

QCoro::Task<Outcome> GridWork::submitConnectionAdd() {
    const qb::RecordTicket life = groups_.grid->ticket();
    const Outcome added = co_await fetchConnectionAdd();  // unguarded: the add reports itself
    if (!life.lives()) co_return added;
    if (!added.taken) co_return added;
    // Without the new id there is no specification to open; the list page stays.
    const QString id = groups_.grid->connectionId();
    if (id.isEmpty()) co_return Outcome{false, added.message};
    co_await fetchRate();
    if (!life.lives()) co_return Outcome{};
    const bool opened = co_await openTechnicalSpesification(id, false);
    if (!life.lives()) co_return Outcome{};
    co_return Outcome{opened, added.message};
}

QCoro::Task<Outcome> GridWork::fetchConnectionDelete(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const qb::RecordTicket life = groups_.grid->ticket();
    const auto reply = co_await calls->connectionDelete(connectionId);  // unguarded: the removal's own outcome
    const Outcome outcome = gridOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("The Connection has been successfully deleted"));
    if (!life.lives()) co_return outcome;
    if (outcome.taken) fetchContectionList();
    co_return outcome;
}

// ---- The connection's picture ----

void GridWork::openConnectionUpload() {
    *groups_.imageFile = QString();
    groups_.descUploadSurvey->renew();
}

QCoro::Task<Outcome> GridWork::uploadPicture(QString connectionId, QString successText) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const QString file = (*groups_.imageFile)();
    // Nothing picked: nothing to send, and nothing shown.
    if (file.isEmpty()) co_return Outcome{};
    const qb::RecordTicket life = groups_.grid->ticket();
    const QString lead = ids_.leadId();
    const QString desc = groups_.descUploadSurvey->text();
    const auto reply = co_await calls->addPicture(lead, desc, file, connectionId);  // unguarded: the upload's own outcome
    const Outcome outcome = gridOutcome(reply);
    // A failure keeps the file and the description for another try.
    if (!outcome.taken) AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
    else AlertVeltaro::validSnackBar(successText);
    // Another record opened meanwhile: its list, file and description are not this upload's.
    if (!life.lives()) co_return outcome;
    if (!outcome.taken) co_return outcome;
    fetchContectionList();
    *groups_.imageFile = QString();
    groups_.descUploadSurvey->renew();
    co_return outcome;
}

QCoro::Task<Outcome> GridWork::fetchSaveImageConnection(QString connectionId) {
    return uploadPicture(std::move(connectionId), QStringLiteral("Your image has been uploaded"));
}

QCoro::Task<Outcome> GridWork::fetchChangeImageConnection(QString connectionId, QString oldPictureId) {
    const qb::RecordTicket life = groups_.grid->ticket();
    const qb::OwnTicket alive = own_.ticket();
    // The new picture first: the old one goes only once the new one is stored.
    const Outcome outcome =
        co_await uploadPicture(std::move(connectionId), QStringLiteral("Your image has been changed"));  // unguarded: the upload reports itself
    // The change is the user's own: the old picture goes whatever record is open now, as long as
    // the work (and its calls) still exist.
    if (!alive.lives()) co_return outcome;
    if (!outcome.taken || oldPictureId.isEmpty()) co_return outcome;
    co_await fetchDeleteImageConnection(oldPictureId);  // unguarded: the change's own removal
    if (!life.lives()) co_return outcome;
    fetchContectionList();
    co_return outcome;
}

QCoro::Task<> GridWork::fetchDeleteImageConnection(QString pictureId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return;
    const auto reply = co_await calls->deletePicture(pictureId);  // unguarded: the reply is not looked at
    (void)reply;
}

// ---- Technical specification ----

QCoro::Task<> GridWork::fetchRate() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return;
    const qb::OwnTicket alive = own_.ticket();
    const auto reply = co_await calls->rates();
    if (!alive.lives()) co_return;
    if (!reply || reply->status != true) co_return;
    groups_.technical->rateList.assign(reply->data ? reply->data->data : QList<crm::rate_list::Datum>{});
}

QCoro::Task<bool> GridWork::fetchConnectionTechnicalSpesification(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    CrmTechnicalState& t = *groups_.technical;
    // The connection's page open now: it dies with another page or record opened.
    const qb::RecordTicket page = t.ticket();
    const auto reply = co_await calls->specification(connectionId);
    if (!page.lives()) co_return false;
    if (!reply || reply->status != true || !reply->data) co_return false;
    const auto& d = *reply->data;
    t.connectionNameDetail.set(page, d.connectionName.value_or(QString()));
    t.rateId.set(page, d.rate ? d.rate->id.value_or(QString()) : QString());
    t.powerCapacity.fill(page, crmgrid::integerPart(d.tsAmount).value_or(QString()));
    t.powerUnit.set(page, d.tsAmountUom.value_or(QString()));
    t.voltagePhase.set(page, d.tsPhase.value_or(QString()));
    const QStringList units =
        d.rate ? crmgrid::unitsForLoadedRate(d.rate->powerLimitMaxUom.value_or(QString())) : QStringList{};
    if (!units.isEmpty()) t.rateId.set(page, d.tsRateId.value_or(QString()));
    t.unitList.assign(page, units);
    fetchContectionList();
    co_return true;
}

QCoro::Task<bool> GridWork::openTechnicalSpesification(QString connectionId, bool loadRates) {
    CrmGridState& g = *groups_.grid;
    const qb::RecordTicket life = g.ticket();
    // Nothing of the page opened before shows, and its late replies are dropped.
    const qb::RecordTicket page = g.page.record().open();
    if (loadRates) fetchRate();
    g.connectionId.set(life, connectionId);
    const bool loaded = co_await fetchConnectionTechnicalSpesification(connectionId);
    if (!life.lives() || !page.lives()) co_return false;
    if (!loaded) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load the technical specification"));
        co_return false;
    }
    g.gridPageIndex.set(life, 1);
    co_return true;
}

void GridWork::chooseRate(const QString& rateId) {
    CrmTechnicalState& t = *groups_.technical;
    // The user's choice on the page open now.
    const qb::RecordTicket page = t.ticket();
    t.powerUnit.set(page, QString());
    QString maxUom;
    for (const auto& row : t.rateList())
        if (row.id.value_or(QString()) == rateId) maxUom = rateUnitText(row.powerLimitMaxUom);
    t.unitList.assign(page, crmgrid::unitsForChosenRate(maxUom));
    t.rateId.set(page, rateId);
}

QCoro::Task<Outcome> GridWork::fetchConnectionTechnicalSpesificationUpdate() {
    GridCalls* calls = ids_.calls();
    CrmTechnicalState& t = *groups_.technical;
    if (!calls || t.isSavingSpecification()) co_return Outcome{};
    const qb::OwnTicket alive = own_.ticket();
    const qb::RecordTicket life = groups_.grid->ticket();
    const qb::RecordTicket page = t.ticket();
    t.isSavingSpecification = true;
    // Named before the await: GCC 12 loses temporaries handed straight into an awaited call.
    const auto connection = groups_.grid->connectionId();
    const QString capacity = options_.capacityAsTyped ? t.powerCapacity.text() : t.powerCapacity.text().remove(u'.');
    const auto unit = t.powerUnit();
    const auto rate = t.rateId();
    const auto voltage = t.voltagePhase();
    const QString refusedText = options_.specificationRefusedText;
    auto saving = calls->specificationUpdate(connection, capacity, unit, rate, voltage);
    const auto reply = co_await std::move(saving);  // unguarded: the save's own outcome
    const Outcome outcome = gridOutcome(reply);
    // The page stays with the edits after a refusal.
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("Technical Spesification successfully updated"));
    else showRefusal(refusedText, outcome);
    if (!alive.lives()) co_return outcome;
    // The save's own flag.
    t.isSavingSpecification = false;
    if (!life.lives()) co_return outcome;
    if (!outcome.taken) co_return outcome;
    fetchContectionList();
    // Back to the list, unless another connection's page opened since.
    if (page.lives()) groups_.grid->gridPageIndex.set(life, 0);
    co_return outcome;
}

// ---- Yearly enjoy information and bills ----

QCoro::Task<bool> GridWork::openYearEnjoyInfo(QString connectionId) {
    CrmGridState& g = *groups_.grid;
    const qb::RecordTicket life = g.ticket();
    // Nothing of the page opened before shows, its bill dialog's values included, and its late
    // replies are dropped.
    const qb::RecordTicket page = g.page.record().open();
    g.connectionId.set(life, connectionId);
    groups_.yearly->dateFormat.set(page, gridToday());
    // The page opens whatever the loads give: what failed shows empty (as the opening left it),
    // never another connection's values.
    co_await fetchConnectionYearEnjoyInfo(connectionId);
    if (!life.lives() || !page.lives()) co_return false;
    co_await fetchConnectionBill(connectionId);
    if (!life.lives() || !page.lives()) co_return false;
    g.gridPageIndex.set(life, 2);
    co_return true;
}

QCoro::Task<bool> GridWork::fetchConnectionYearEnjoyInfo(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    const qb::RecordTicket page = groups_.yearly->ticket();
    const int ticket = yearlyLoads_.begin();
    const auto reply = co_await calls->yearEnjoy(connectionId);
    // A reply to a load started before another (another page's, or a newer one) writes nothing.
    if (!page.lives() || !yearlyLoads_.isLatest(ticket)) co_return false;
    if (!reply || reply->status != true || !reply->data) co_return false;
    groups_.technical->connectionNameDetail.set(page, reply->data->connectionName.value_or(QString()));
    const int source = reply->data->yeiDs.value_or(0);
    groups_.yearly->dataSource.set(page, source == 0 ? QString() : QString::number(source));
    co_return true;
}

QCoro::Task<Outcome> GridWork::fetchConnectionEditYearEnjoyInfo() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const qb::RecordTicket page = groups_.yearly->ticket();
    const QString connection = groups_.grid->connectionId();
    const QString source = groups_.yearly->dataSource();
    const auto reply = co_await calls->yearEnjoyUpdate(connection, source);  // unguarded: the save's own outcome
    const Outcome outcome = gridOutcome(reply);
    if (!outcome.taken) showRefusal(QString(), outcome);
    else AlertVeltaro::validSnackBar(QStringLiteral("Data Source has been successfully updated"));
    if (!page.lives()) co_return outcome;
    if (outcome.taken) fetchConnectionYearEnjoyInfo(connection);
    co_return outcome;
}

QCoro::Task<bool> GridWork::fetchConnectionBill(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    const qb::RecordTicket page = groups_.yearly->ticket();
    const int ticket = billLoads_.begin();
    const auto reply = co_await calls->bills(connectionId);
    if (!page.lives() || !billLoads_.isLatest(ticket)) co_return false;
    // A reply without its data record changes nothing.
    if (!reply || reply->status != true || !reply->data) co_return false;
    setBills(page, reply->data->data);
    co_return true;
}

void GridWork::setBills(const qb::RecordTicket& page, QList<crm::bill_list::Datum> bills) {
    using Bill = crm::bill_list::Datum;
    CrmYearlyEnjoyState& y = *groups_.yearly;
    y.totalLwbp.set(page, crmgrid::billSum(bills, &Bill::lwbp));
    y.totalWbp.set(page, crmgrid::billSum(bills, &Bill::wbp));
    y.totalAmountKwh.set(page, crmgrid::billSum(bills, &Bill::amountKwh));
    y.totalAmountIdr.set(page, crmgrid::billSum(bills, &Bill::amountIdr));
    y.billList.assign(page, std::move(bills));
}

void GridWork::afterBillChange(const qb::RecordTicket& page) {
    const QString connection = groups_.grid->connectionId();
    fetchConnectionBill(connection);
    fetchConnectionYearEnjoyInfo(connection);
    fetchContectionList();
    CrmYearlyEnjoyState& y = *groups_.yearly;
    y.dateFormat.set(page, gridToday());
    y.lwbp.renew(page);
    y.wbp.renew(page);
}

QCoro::Task<Outcome> GridWork::fetchConnectionAddBill() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const CrmYearlyEnjoyState& y = *groups_.yearly;
    const qb::RecordTicket page = y.ticket();
    const QString connection = groups_.grid->connectionId();
    const QString date = y.dateFormat();
    const QString lwbp = y.lwbp.text();
    const QString wbp = y.wbp.text();
    const auto reply = co_await calls->billAdd(connection, date, lwbp, wbp);  // unguarded: the bill's own outcome
    const Outcome outcome = gridOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("Data Bill has been successfully added"));
    if (!page.lives()) co_return outcome;
    if (outcome.taken) afterBillChange(page);
    co_return outcome;
}

QCoro::Task<bool> GridWork::fetchConnectionEditDetailBill(QString billId) {
    return loadBill(std::move(billId), billDetailLoads_.begin());
}

QCoro::Task<bool> GridWork::loadBill(QString billId, int ticket) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    CrmYearlyEnjoyState& y = *groups_.yearly;
    // The connection's page open now, and the bill asked for last on it.
    const qb::RecordTicket page = y.ticket();
    const QString connection = groups_.grid->connectionId();
    y.isLoadingBill.set(page, true);
    const auto reply = co_await calls->billDetail(connection, billId);
    if (!page.lives() || !billDetailLoads_.isLatest(ticket)) co_return false;
    y.isLoadingBill.set(page, false);
    if (!reply || reply->status != true || !reply->data) co_return false;
    const QDate day = reply->data->billDate ? reply->data->billDate->at.date() : QDate();
    y.dateFormat.set(page, day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : gridToday());
    y.lwbp.fill(page, crmgrid::integerPart(reply->data->lwbp).value_or(QString()));
    y.wbp.fill(page, crmgrid::integerPart(reply->data->wbp).value_or(QString()));
    co_return true;
}

QCoro::Task<bool> GridWork::openBillEdit(QString billId) {
    const qb::RecordTicket page = groups_.yearly->ticket();
    const int ticket = billDetailLoads_.begin();
    const bool loaded = co_await loadBill(billId, ticket);
    // Another page or record opened since, or another bill asked for: this one opens nothing.
    if (!page.lives() || !billDetailLoads_.isLatest(ticket)) co_return false;
    if (!loaded) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load the bill"));
        co_return false;
    }
    groups_.yearly->billId.set(page, billId);
    co_return true;
}

QCoro::Task<Outcome> GridWork::fetchConnectionEditBill() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const CrmYearlyEnjoyState& y = *groups_.yearly;
    const qb::RecordTicket page = y.ticket();
    // No bill loaded on the page open now: nothing to save to.
    const QString bill = y.billId();
    if (bill.isEmpty()) co_return Outcome{};
    const QString connection = groups_.grid->connectionId();
    const QString date = y.dateFormat();
    const QString lwbp = y.lwbp.text();
    const QString wbp = y.wbp.text();
    const auto reply = co_await calls->billUpdate(connection, bill, date, lwbp, wbp);  // unguarded: the bill's own outcome
    const Outcome outcome = gridOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("Data Bill has been successfully updated"));
    if (!page.lives()) co_return outcome;
    if (outcome.taken) afterBillChange(page);
    co_return outcome;
}

QCoro::Task<Outcome> GridWork::fetchConnectionDeleteBill(QString billId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const qb::RecordTicket page = groups_.yearly->ticket();
    const QString connection = groups_.grid->connectionId();
    const auto reply = co_await calls->billDelete(connection, billId);  // unguarded: the removal's own outcome
    const Outcome outcome = gridOutcome(reply);
    if (outcome.taken) AlertVeltaro::validSnackBar(QStringLiteral("Delete Data Bill has been successfully"));
    if (!page.lives()) co_return outcome;
    if (outcome.taken) afterBillChange(page);
    co_return outcome;
}

}  // namespace gridwork
