#pragma once
// What the finance and the billing controllers share of their lists: the role rule, the two list
// loads with their arguments (the contract mode's included), the newest-first sorts, the RENT
// count, this month's harvest chart and its axis top, and the clock their dates come from. Each
// controller hands its own fields in; a reply lands only while its controller lives and its load
// is the latest of that list, and what belongs to the open contract only while that contract is
// still the open one.
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QCoroTask>
#include <QDateTime>
#include <QPointer>

#include <functional>

class FinanceService;
class SystemDataService;

namespace billing {

using ContractRow = finance::billing_contract_list::Datum;
using InvoiceRow = finance::billing_invoice_list::Datum;

// "Administrator", "Sales Veltaro", "Finance" and "Engineer Veltaro", as exact texts.
bool isBackOffice(const QString& role);
// `q_role`: "admin" for the back-office roles, "client" for every other text.
QString roleFilter(const QString& role);

// The time the controllers' dates start from; tests fix it.
void setClock(std::function<QDateTime()> clock);
QDateTime now();
// The 5th of the month after `at`'s, at local midnight (December gives January of the next year).
QDateTime usageMonthAfter(const QDateTime& at);

// ---- Contract list ----
struct ContractListAsk {
    int page = 1;
    QString roles;
    QString search;
    // The invoice list's sort values, sent as they stand (`q_type`, `q_order_type`).
    QString sortBy;
    QString sortType;
};
struct ContractListFields {
    qb::RxList<ContractRow>& list;
    qb::Rx<PageMeta>& meta;
    qb::Rx<bool>& loading;
    qb::LatestLoad& latest;
};
// On `status` true: the page's rows, newest `contract_date` first, and its meta.
QCoro::Task<> loadContractList(QPointer<QObject> owner, const FinanceService& service, ContractListAsk ask,
                               ContractListFields fields);

// ---- Invoice list ----
struct InvoiceListAsk {
    QString roles;
    // Contract mode: the invoices of contract `contractNo`.
    bool contractMode = false;
    QString contractNo;
    int page = 1;
    QString search;
    QString sortBy;
    QString sortType;
    QString status;
    QString cancelledFilter;
    // The open contract's ticket: in contract mode a statement of a contract no longer open lands
    // nowhere; outside it the RENT count goes back to 0 only for the contract still open.
    qb::RecordTicket contract;
};
// The arguments of the billing client's invoice list call.
struct InvoiceListQuery {
    QString cancelled;
    int page = 1;
    QString paging;
    QString contract;
    QString role;
    QString search;
    QString orderBy;
    QString orderByType;
    QString status;
    bool operator==(const InvoiceListQuery&) const = default;
};
// Outside contract mode the list's own values; in contract mode the contract's invoices: page 1,
// 120 a page, no search, no status, live invoices only, so a statement never depends on where
// the invoice list stands. The other roles always ask for live invoices.
InvoiceListQuery invoiceListQuery(const InvoiceListAsk& ask);
struct InvoiceListFields {
    // The list and its paging outlive an opening; the statement is the open contract's.
    qb::RxList<InvoiceRow>& invoiceList;
    qb::GroupRxList<InvoiceRow>& contractInvoices;
    qb::Rx<PageMeta>& meta;
    qb::GroupRx<int>& rentInvoiceCount;
    qb::Rx<bool>& loading;
    qb::LatestLoad& latest;
};
// On `status` true: the rows into `contractInvoices` (newest `date` first) in contract mode,
// else into `invoiceList`; the meta in both; the RENT count in contract mode, else 0. The mode
// is the one the load started in. A statement whose contract was closed meanwhile writes nothing
// but the end of the loading flag it holds.
QCoro::Task<> loadInvoiceList(QPointer<QObject> owner, const FinanceService& service, InvoiceListAsk ask,
                              InvoiceListFields fields);

// Rows whose `number` holds "RENT" (that case, anywhere); a row without number holds none.
int rentCount(const QList<InvoiceRow>& rows);
// Newest first by the date text read as an instant (a text without zone is local time); rows
// whose date cannot be read go last; equal dates keep their order.
void sortContractsNewestFirst(QList<ContractRow>& rows);
void sortInvoicesNewestFirst(QList<InvoiceRow>& rows);

// ---- Harvest chart ----
// The open contract's.
struct ChartFields {
    qb::GroupRx<double>& harvest;
    qb::GroupRxList<systemdata::ChartHrKwh>& points;
    qb::GroupRx<double>& maxHeight;
    qb::GroupRx<bool>& isRefreshHarvestChart;
};
// "MMMM/yyyy" of `at` with English month names ("March/2024").
QString chartPeriod(const QDateTime& at);
// The largest `dataKwh` x 1.2 (a missing value counts 0; no points 0).
double maxValueHeight(const QList<systemdata::ChartHrKwh>& points);
// This month's harvest of `siteName` for the contract whose lifetime `contract` is: on `success`
// the month's sum, its points and the axis top; a failure changes nothing and shows nothing. The
// refresh flag ends false. A reply for a contract no longer open is dropped. True when a reply
// came (refused or not); false when none came (a failed transfer, the stall limit).
QCoro::Task<bool> loadChartHarvest(qb::RecordTicket contract, const SystemDataService& service, QString siteName,
                               ChartFields fields);

}  // namespace billing
