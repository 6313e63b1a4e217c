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
#include <QPointer>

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
    : QObject(owner), groups_(groups), ids_(std::move(ids)), options_(std::move(options)) {
    specification_.setEmpty([this] {
        CrmTechnicalState& t = *groups_.technical;
        t.connectionNameDetail = QString();
        t.rateId = QString();
        t.powerCapacity.renew();
        qb::emptyFields(t.powerUnit, t.voltagePhase, t.unitList);
    });
}

void GridWork::emptyRecord() {
    specification_.close();
    CrmGridState& g = *groups_.grid;
    g.gridPageIndex = 0;
    g.gridLeadList.assign({});
    g.connectionId = QString();
    g.connectionName.renew();
    // The yearly page's loads of the previous record's connection count for nothing.
    yearlyOpenings_.begin();
    yearlyLoads_.begin();
    billLoads_.begin();
}

// ---- Connections ----

QCoro::Task<> GridWork::fetchContectionList() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return;
    const qb::RecordTicket life = ids_.record();
    CrmGridState& g = *groups_.grid;
    const int ticket = g.listLoads.begin();
    const auto reply = co_await calls->connectionList(ids_.listId());
    if (!life.lives() || !g.listLoads.isLatest(ticket) || !reply || reply->status != true) co_return;
    g.gridLeadList.assign(reply->data ? reply->data->data : QList<crm::connection_list::Datum>{});
}

QCoro::Task<Outcome> GridWork::fetchConnectionAdd() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    CrmGridState& g = *groups_.grid;
    const auto reply = co_await calls->connectionAdd(ids_.leadId(), g.connectionName.text());
    Outcome outcome = gridOutcome(reply);
    // Added to a record no longer open: nothing of it is selected under the open one.
    if (!life.lives()) co_return Outcome{};
    const QString id = reply && reply->data ? reply->data->id.value_or(QString()) : QString();
    if (outcome.taken && id.isEmpty() && options_.addWithoutIdRefused) {
        // Nothing to open: a refusal without a text of its own.
        fetchContectionList();
        outcome = Outcome{};
    }
    if (!outcome.taken) {
        // The typed name and the open connection stay for another try.
        showRefusal(options_.addRefusedText, outcome);
        co_return outcome;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Add Grid Connection succesfully"));
    fetchContectionList();
    g.connectionId = id;
    g.connectionName.renew();
    co_return outcome;
}

QCoro::Task<Outcome> GridWork::submitConnectionAdd() {
    const qb::RecordTicket life = ids_.record();
    const Outcome added = co_await fetchConnectionAdd();
    if (!life.lives() || !added.taken) co_return added;
    // Without the new id there is no specification to open; the list page stays.
    const QString id = groups_.grid->connectionId();
    if (id.isEmpty()) co_return Outcome{false, added.message};
    co_await fetchRate();
    if (!life.lives()) co_return Outcome{};
    const bool opened = co_await openTechnicalSpesification(id, false);
    co_return Outcome{opened, added.message};
}

QCoro::Task<Outcome> GridWork::fetchConnectionDelete(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    const qb::RecordTicket life = ids_.record();
    const Outcome outcome = gridOutcome(co_await calls->connectionDelete(connectionId));
    if (!life.lives() || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(QStringLiteral("The Connection has been successfully deleted"));
    fetchContectionList();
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
    const qb::RecordTicket life = ids_.record();
    const Outcome outcome = gridOutcome(
        co_await calls->addPicture(ids_.leadId(), groups_.descUploadSurvey->text(), file, connectionId));
    if (!life.lives()) co_return outcome;
    if (!outcome.taken) {
        // The file and the description stay for another try.
        AlertVeltaro::errorSnackBar(crmnumber::uploadTooLarge());
        co_return outcome;
    }
    AlertVeltaro::validSnackBar(successText);
    fetchContectionList();
    *groups_.imageFile = QString();
    groups_.descUploadSurvey->renew();
    co_return outcome;
}

QCoro::Task<Outcome> GridWork::fetchSaveImageConnection(QString connectionId) {
    co_return co_await uploadPicture(std::move(connectionId), QStringLiteral("Your image has been uploaded"));
}

QCoro::Task<Outcome> GridWork::fetchChangeImageConnection(QString connectionId, QString oldPictureId) {
    const qb::RecordTicket life = ids_.record();
    // The new picture first: the old one goes only once the new one is stored.
    const Outcome outcome =
        co_await uploadPicture(std::move(connectionId), QStringLiteral("Your image has been changed"));
    if (!life.lives() || !outcome.taken) co_return outcome;
    if (!oldPictureId.isEmpty()) {
        co_await fetchDeleteImageConnection(oldPictureId);
        if (life.lives()) fetchContectionList();
    }
    co_return outcome;
}

QCoro::Task<> GridWork::fetchDeleteImageConnection(QString pictureId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return;
    (void)co_await calls->deletePicture(pictureId);
}

// ---- Technical specification ----

QCoro::Task<> GridWork::fetchRate() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return;
    const qb::RecordTicket alive = own_.ticket();
    const auto reply = co_await calls->rates();
    if (!alive.lives() || !reply || reply->status != true) co_return;
    groups_.technical->rateList.assign(reply->data ? reply->data->data : QList<crm::rate_list::Datum>{});
}

QCoro::Task<bool> GridWork::fetchConnectionTechnicalSpesification(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    const qb::RecordTicket life = ids_.record();
    const qb::RecordTicket page = specification_.ticket();
    const auto reply = co_await calls->specification(connectionId);
    // Another record or connection opened since: its page is not this reply's.
    if (!life.lives() || !page.lives() || !reply || reply->status != true || !reply->data) co_return false;
    const auto& d = *reply->data;
    CrmTechnicalState& t = *groups_.technical;
    t.connectionNameDetail = d.connectionName.value_or(QString());
    t.rateId = d.rate ? d.rate->id.value_or(QString()) : QString();
    t.powerCapacity.renew();
    t.powerCapacity.current()->setText(crmgrid::integerPart(d.tsAmount).value_or(QString()));
    t.powerUnit = d.tsAmountUom.value_or(QString());
    t.voltagePhase = d.tsPhase.value_or(QString());
    const QStringList units =
        d.rate ? crmgrid::unitsForLoadedRate(d.rate->powerLimitMaxUom.value_or(QString())) : QStringList{};
    if (!units.isEmpty()) t.rateId = d.tsRateId.value_or(QString());
    t.unitList.assign(units);
    fetchContectionList();
    co_return true;
}

QCoro::Task<bool> GridWork::openTechnicalSpesification(QString connectionId, bool loadRates) {
    const qb::RecordTicket life = ids_.record();
    // Nothing of the connection opened before shows, and its late reply is dropped.
    const qb::RecordTicket page = specification_.open();
    if (loadRates) fetchRate();
    groups_.grid->connectionId = connectionId;
    const bool loaded = co_await fetchConnectionTechnicalSpesification(connectionId);
    if (!life.lives() || !page.lives()) co_return false;
    if (!loaded) {
        AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load the technical specification"));
        co_return false;
    }
    groups_.grid->gridPageIndex = 1;
    co_return true;
}

void GridWork::chooseRate(const QString& rateId) {
    CrmTechnicalState& t = *groups_.technical;
    t.unitList.clear();
    t.powerUnit = QString();
    QString maxUom;
    for (const auto& row : t.rateList())
        if (row.id.value_or(QString()) == rateId) maxUom = rateUnitText(row.powerLimitMaxUom);
    t.unitList.assign(crmgrid::unitsForChosenRate(maxUom));
    t.rateId = rateId;
}

QCoro::Task<Outcome> GridWork::fetchConnectionTechnicalSpesificationUpdate() {
    GridCalls* calls = ids_.calls();
    CrmTechnicalState& t = *groups_.technical;
    if (!calls || t.isSavingSpecification()) co_return Outcome{};
    const qb::RecordTicket alive = own_.ticket();
    const qb::RecordTicket page = specification_.ticket();
    t.isSavingSpecification = true;
    // Named before the await: GCC 12 loses temporaries handed straight into an awaited call.
    const auto connection = groups_.grid->connectionId();
    const QString capacity = options_.capacityAsTyped ? t.powerCapacity.text() : t.powerCapacity.text().remove(u'.');
    const auto unit = t.powerUnit();
    const auto rate = t.rateId();
    const auto voltage = t.voltagePhase();
    auto saving = calls->specificationUpdate(connection, capacity, unit, rate, voltage);
    const Outcome outcome = gridOutcome(co_await std::move(saving));
    if (!alive.lives()) co_return outcome;
    // The save's own flag; the page it left is another connection's once one opened since.
    if (!page.lives()) {
        t.isSavingSpecification = false;
        co_return outcome;
    }
    if (outcome.taken) {
        AlertVeltaro::validSnackBar(QStringLiteral("Technical Spesification successfully updated"));
        fetchContectionList();
        groups_.grid->gridPageIndex = 0;
    } else {
        // The page stays with the edits.
        showRefusal(options_.specificationRefusedText, outcome);
    }
    t.isSavingSpecification = false;
    co_return outcome;
}

// ---- Yearly enjoy information and bills ----

QCoro::Task<bool> GridWork::openYearEnjoyInfo(QString connectionId) {
    QPointer<GridWork> self(this);
    const int ticket = yearlyOpenings_.begin();
    groups_.grid->connectionId = connectionId;
    const bool sourceLoaded = co_await fetchConnectionYearEnjoyInfo(connectionId);
    // Another connection opened since: its opening writes the page.
    if (!self || !yearlyOpenings_.isLatest(ticket)) co_return false;
    if (!sourceLoaded) groups_.yearly->dataSource = QString();
    const bool billsLoaded = co_await fetchConnectionBill(connectionId);
    if (!self || !yearlyOpenings_.isLatest(ticket)) co_return false;
    if (!billsLoaded) setBills({});
    // The page opens whatever the loads gave; what failed shows empty, never another
    // connection's values.
    groups_.grid->gridPageIndex = 2;
    co_return true;
}

QCoro::Task<bool> GridWork::fetchConnectionYearEnjoyInfo(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    QPointer<GridWork> self(this);
    const int ticket = yearlyLoads_.begin();
    const auto reply = co_await calls->yearEnjoy(connectionId);
    // A reply to a load started before another (another connection's) writes nothing.
    if (!self || !yearlyLoads_.isLatest(ticket)) co_return false;
    if (!reply || reply->status != true || !reply->data) co_return false;
    groups_.technical->connectionNameDetail = reply->data->connectionName.value_or(QString());
    const int source = reply->data->yeiDs.value_or(0);
    groups_.yearly->dataSource = source == 0 ? QString() : QString::number(source);
    co_return true;
}

QCoro::Task<Outcome> GridWork::fetchConnectionEditYearEnjoyInfo() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    QPointer<GridWork> self(this);
    const QString connection = groups_.grid->connectionId();
    const Outcome outcome = gridOutcome(co_await calls->yearEnjoyUpdate(connection, groups_.yearly->dataSource()));
    if (!self) co_return outcome;
    if (!outcome.taken) {
        showRefusal(QString(), outcome);
        co_return outcome;
    }
    AlertVeltaro::validSnackBar(QStringLiteral("Data Source has been successfully updated"));
    fetchConnectionYearEnjoyInfo(connection);
    co_return outcome;
}

QCoro::Task<bool> GridWork::fetchConnectionBill(QString connectionId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    QPointer<GridWork> self(this);
    const int ticket = billLoads_.begin();
    const auto reply = co_await calls->bills(connectionId);
    if (!self || !billLoads_.isLatest(ticket)) co_return false;
    // A reply without its data record changes nothing.
    if (!reply || reply->status != true || !reply->data) co_return false;
    setBills(reply->data->data);
    co_return true;
}

void GridWork::setBills(QList<crm::bill_list::Datum> bills) {
    using Bill = crm::bill_list::Datum;
    CrmYearlyEnjoyState& y = *groups_.yearly;
    y.totalLwbp = crmgrid::billSum(bills, &Bill::lwbp);
    y.totalWbp = crmgrid::billSum(bills, &Bill::wbp);
    y.totalAmountKwh = crmgrid::billSum(bills, &Bill::amountKwh);
    y.totalAmountIdr = crmgrid::billSum(bills, &Bill::amountIdr);
    y.billList.assign(std::move(bills));
}

void GridWork::afterBillChange() {
    const QString connection = groups_.grid->connectionId();
    fetchConnectionBill(connection);
    fetchConnectionYearEnjoyInfo(connection);
    fetchContectionList();
    CrmYearlyEnjoyState& y = *groups_.yearly;
    y.dateFormat = gridToday();
    y.lwbp.renew();
    y.wbp.renew();
}

QCoro::Task<Outcome> GridWork::fetchConnectionAddBill() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    QPointer<GridWork> self(this);
    const CrmYearlyEnjoyState& y = *groups_.yearly;
    const Outcome outcome = gridOutcome(
        co_await calls->billAdd(groups_.grid->connectionId(), y.dateFormat(), y.lwbp.text(), y.wbp.text()));
    if (!self || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(QStringLiteral("Data Bill has been successfully added"));
    afterBillChange();
    co_return outcome;
}

QCoro::Task<bool> GridWork::fetchConnectionEditDetailBill(QString billId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return false;
    QPointer<GridWork> self(this);
    const auto reply = co_await calls->billDetail(groups_.grid->connectionId(), billId);
    if (!self || !reply || reply->status != true || !reply->data) co_return false;
    CrmYearlyEnjoyState& y = *groups_.yearly;
    const QDate day = reply->data->billDate ? reply->data->billDate->at.date() : QDate();
    y.dateFormat = day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : gridToday();
    y.lwbp.renew();
    y.lwbp.current()->setText(crmgrid::integerPart(reply->data->lwbp).value_or(QString()));
    y.wbp.renew();
    y.wbp.current()->setText(crmgrid::integerPart(reply->data->wbp).value_or(QString()));
    co_return true;
}

QCoro::Task<bool> GridWork::openBillEdit(QString billId) {
    QPointer<GridWork> self(this);
    if (!co_await fetchConnectionEditDetailBill(billId) || !self) {
        if (self) AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load the bill"));
        co_return false;
    }
    groups_.yearly->billId = billId;
    co_return true;
}

QCoro::Task<Outcome> GridWork::fetchConnectionEditBill() {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    QPointer<GridWork> self(this);
    const CrmYearlyEnjoyState& y = *groups_.yearly;
    const Outcome outcome = gridOutcome(co_await calls->billUpdate(groups_.grid->connectionId(), y.billId(),
                                                                   y.dateFormat(), y.lwbp.text(), y.wbp.text()));
    if (!self || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(QStringLiteral("Data Bill has been successfully updated"));
    afterBillChange();
    co_return outcome;
}

QCoro::Task<Outcome> GridWork::fetchConnectionDeleteBill(QString billId) {
    GridCalls* calls = ids_.calls();
    if (!calls) co_return Outcome{};
    QPointer<GridWork> self(this);
    const Outcome outcome = gridOutcome(co_await calls->billDelete(groups_.grid->connectionId(), billId));
    if (!self || !outcome.taken) co_return outcome;
    AlertVeltaro::validSnackBar(QStringLiteral("Delete Data Bill has been successfully"));
    afterBillChange();
    co_return outcome;
}

}  // namespace gridwork
