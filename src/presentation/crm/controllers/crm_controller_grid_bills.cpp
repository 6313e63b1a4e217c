// The yearly enjoy information and the bills of the selected grid connection.
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/crm_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_grid_rules.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"

#include <QDate>
#include <QPointer>

namespace {
// Loads and changes the data source and the bills of a grid connection, keeping the form fields,
// the list and its totals in yearlyEnjoy_. Writes take the connection from grid_ and their values
// from the form, so both must be set before the call. A bill edit starts with openBillEdit, which
// fills the form and notes the bill's id for the later save. After a bill is added, changed or
// removed, refreshBillsAfterChange starts the reloads and readies the form for the next entry.
QString today() {
    return QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
}
}  // namespace

QCoro::Task<bool> CrmController::fetchConnectionYearEnjoyInfo(QString connectionId) {
    if (!crmService_) co_return false;
    // The controller can be destroyed while the request is out. The QPointer then turns null, so
    // it is tested after the wait, before a member is touched.
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionYearEnjoyInfo(connectionId);
    if (!self || !reply || reply->status != true || !reply->data) co_return false;
    technical_->connectionNameDetail = reply->data->connectionName.value_or(QString());
    const int source = reply->data->yeiDs.value_or(0);
    // A missing source counts as 0, and 0 becomes an empty text, meaning no choice: 3 gives "3",
    // while 0 or no value gives "".
    yearlyEnjoy_->dataSource = source == 0 ? QString() : QString::number(source);
    co_return true;
}

// Only the data source is emptied; the connection name set by the same load stays.
void CrmController::clearYearEnjoyInfo() {
    yearlyEnjoy_->dataSource = QString();
}

QCoro::Task<bool> CrmController::fetchConnectionEditYearEnjoyInfo() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply =
        co_await crmService_->fetchConnectionEditYearEnjoyInfo(grid_->connectionId(), yearlyEnjoy_->dataSource());
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Data Source has been successfully updated"));
    // The reload is started but not awaited, so the true that follows means the save was taken,
    // not that the fields are already fresh.
    fetchConnectionYearEnjoyInfo(grid_->connectionId());
    co_return true;
}

QCoro::Task<bool> CrmController::fetchConnectionBill(QString connectionId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionBill(connectionId);
    // A reply without its data record changes nothing.
    if (!self || !reply || reply->status != true || !reply->data) co_return false;
    setBills(reply->data->data);
    co_return true;
}

void CrmController::setBills(QList<crm::bill_list::Datum> bills) {
    using Bill = crm::bill_list::Datum;
    CrmYearlyEnjoyState& y = *yearlyEnjoy_;
    // The member pointer picks the column that billSum adds up, so one helper serves all four
    // totals.
    y.totalLwbp = crmgrid::billSum(bills, &Bill::lwbp);
    y.totalWbp = crmgrid::billSum(bills, &Bill::wbp);
    y.totalAmountKwh = crmgrid::billSum(bills, &Bill::amountKwh);
    y.totalAmountIdr = crmgrid::billSum(bills, &Bill::amountIdr);
    // This comes last because the move gives the rows away; sums taken after it would no longer
    // see them. It also means the totals are already in place when the list changes.
    y.billList.assign(std::move(bills));
}

// Going through setBills recomputes the totals too, so none remain from the bills shown before.
void CrmController::clearBills() {
    setBills({});
}

// The three loads run side by side and may finish in any order, while the form is reset without
// waiting for them. The id is read once, so the bills and the yearly information are asked for the
// same connection.
void CrmController::refreshBillsAfterChange() {
    const QString connection = grid_->connectionId();
    fetchConnectionBill(connection);
    fetchConnectionYearEnjoyInfo(connection);
    fetchContectionList();
    yearlyEnjoy_->dateFormat = today();
    yearlyEnjoy_->lwbp.renew();
    yearlyEnjoy_->wbp.renew();
}

QCoro::Task<bool> CrmController::fetchConnectionAddBill() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    CrmYearlyEnjoyState& y = *yearlyEnjoy_;
    // The form is read before the wait, so later typing does not alter this request. The reference
    // y is not used afterwards, when the controller may be gone.
    const auto reply =
        co_await crmService_->fetchConnectionAddBill(grid_->connectionId(), y.dateFormat(), y.lwbp.text(), y.wbp.text());
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Data Bill has been successfully added"));
    refreshBillsAfterChange();
    co_return true;
}

QCoro::Task<bool> CrmController::fetchConnectionEditDetailBill(QString billId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionEditDetailBill(grid_->connectionId(), billId);
    if (!self || !reply || reply->status != true || !reply->data) co_return false;
    CrmYearlyEnjoyState& y = *yearlyEnjoy_;
    const QDate day = reply->data->billDate ? reply->data->billDate->at.date() : QDate();
    // The form needs a date, so a bill with a missing or invalid one gets today's; 5 March 2024
    // becomes "2024-03-05".
    y.dateFormat = day.isValid() ? day.toString(QStringLiteral("yyyy-MM-dd")) : today();
    y.lwbp.renew();
    // The text is set after renew, on the control the holder has now; the other order would lose
    // it. A missing figure leaves the field empty.
    y.lwbp.current()->setText(crmgrid::integerPart(reply->data->lwbp).value_or(QString()));
    y.wbp.renew();
    y.wbp.current()->setText(crmgrid::integerPart(reply->data->wbp).value_or(QString()));
    co_return true;
}

QCoro::Task<bool> CrmController::openBillEdit(QString billId) {
    QPointer<CrmController> self(this);
    // False can also mean that the controller has gone, so self is tested again before the message
    // is shown.
    if (!co_await fetchConnectionEditDetailBill(billId) || !self) {
        if (self) AlertVeltaro::errorSnackBar(QStringLiteral("Unable to load the bill"));
        co_return false;
    }
    // Stored only after the form was filled from this bill, because fetchConnectionEditBill saves
    // the form under this id. A failed load leaves the earlier id in place.
    yearlyEnjoy_->billId = billId;
    co_return true;
}

QCoro::Task<bool> CrmController::fetchConnectionEditBill() {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    CrmYearlyEnjoyState& y = *yearlyEnjoy_;
    const auto reply = co_await crmService_->fetchConnectionEditBill(grid_->connectionId(), y.billId(), y.dateFormat(),
                                                                     y.lwbp.text(), y.wbp.text());
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Data Bill has been successfully updated"));
    refreshBillsAfterChange();
    co_return true;
}

// The id comes from the caller and not from the form, so a bill can be removed without being
// opened for editing. Success still resets the form through the refresh.
QCoro::Task<bool> CrmController::fetchConnectionDeleteBill(QString billId) {
    if (!crmService_) co_return false;
    QPointer<CrmController> self(this);
    const auto reply = co_await crmService_->fetchConnectionDeleteBill(grid_->connectionId(), billId);
    if (!self || !reply || reply->status != true) co_return false;
    AlertVeltaro::validSnackBar(QStringLiteral("Delete Data Bill has been successfully"));
    refreshBillsAfterChange();
    co_return true;
}
