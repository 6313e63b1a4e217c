/*
 * Loads the contract list, the invoice list and the harvest chart into fields lent by a
 * controller, and holds the role, clock, sorting and query rules those loads share. Each list load
 * takes a ticket from `latest`, awaits the service, and writes only if its owner still exists and
 * no newer load has begun. The chart load depends on the contract's ticket instead. A failed list
 * reply keeps the rows already there and only ends the loading state.
 */
#include "presentation/finance/controllers/billing_lists.h"

#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/system_data_service.h"
#include "infrastructure/component/extentions/chart_axis_top.h"
#include "platform/record.h"

#include <QLocale>

#include <algorithm>
#include <optional>

namespace billing {

namespace {

constexpr int kBillingPageSize = 50;
constexpr int kContractInvoicePageSize = 120;

// Holds the replacement clock. While the function is empty, now() reads the system time, so
// passing an empty function to setClock restores it.
std::function<QDateTime()>& billingClock() {
    static std::function<QDateTime()> clock;
    return clock;
}

// The instant of a date text, or nothing when it holds no date.
std::optional<qint64> billingInstantOf(const std::optional<QString>& text) {
    if (!text) return std::nullopt;
    const auto at = qb::parseIsoDateTime(text->toStdString());
    if (!at || !at->isValid()) return std::nullopt;
    return at->toMSecsSinceEpoch();
}

// Each date is parsed once, before sorting. Rows without a readable date go last, and the stable
// sort keeps the received order among them and among equal dates: none, 1 May, 3 May becomes 3
// May, 1 May, none.
template <class Row, class Key>
void billingNewestFirst(QList<Row>& rows, Key key) {
    QList<std::pair<std::optional<qint64>, Row>> keyed;
    keyed.reserve(rows.size());
    for (auto& row : rows) keyed.append({billingInstantOf(key(row)), std::move(row)});
    std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
        if (!a.first || !b.first) return a.first.has_value() && !b.first.has_value();
        return *a.first > *b.first;
    });
    rows.clear();
    for (auto& entry : keyed) rows.append(std::move(entry.second));
}

}  // namespace

// The match is exact, so an empty, unknown or differently cased role counts as a client.
bool isBackOffice(const QString& role) {
    return role == u"Administrator" || role == u"Sales Veltaro" || role == u"Finance" || role == u"Engineer Veltaro";
}

QString roleFilter(const QString& role) {
    return isBackOffice(role) ? QStringLiteral("admin") : QStringLiteral("client");
}

void setClock(std::function<QDateTime()> clock) {
    billingClock() = std::move(clock);
}

QDateTime now() {
    return billingClock() ? billingClock()() : QDateTime::currentDateTime();
}

// Gives midnight on the 5th of the following month, whatever the day: 2 March gives 5 April, and
// 31 December gives 5 January of the next year.
QDateTime usageMonthAfter(const QDateTime& at) {
    const QDate today = at.date();
    const QDate next = QDate(today.year(), today.month(), 1).addMonths(1);
    return QDateTime(QDate(next.year(), next.month(), 5), QTime(0, 0));
}

QCoro::Task<> loadContractList(QPointer<QObject> owner, const FinanceService& service, ContractListAsk ask,
                               ContractListFields f) {
    const int ticket = f.latest.begin();
    f.loading = true;
    // No temporaries in the awaited call (GCC 12 destroys such a temporary twice).
    const QString role = roleFilter(ask.roles);
    const auto reply = co_await service.fetchBillingContractList(ask.page, role, ask.search, ask.sortBy, ask.sortType);
    // The owner is tested before `latest`, which is a reference into the caller's state. An
    // overtaken load leaves `loading` set for the newer one to clear.
    if (!owner || !f.latest.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        QList<ContractRow> rows = reply->data ? reply->data->data : QList<ContractRow>{};
        sortContractsNewestFirst(rows);
        f.meta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
        f.list.assign(std::move(rows));
    }
    f.loading = false;
}

InvoiceListQuery invoiceListQuery(const InvoiceListAsk& ask) {
    InvoiceListQuery q;
    q.role = roleFilter(ask.roles);
    q.orderBy = ask.sortBy.isEmpty() ? QStringLiteral("created_at") : ask.sortBy;
    q.orderByType = ask.sortType.isEmpty() ? QStringLiteral("desc") : ask.sortType;
    // Contract mode ignores the asked page, search, status and cancelled filter; only the role and
    // the ordering carry over from the ask.
    if (ask.contractMode) {
        q.cancelled = QStringLiteral("false");
        q.page = 1;
        q.paging = QString::number(kContractInvoicePageSize);
        q.contract = ask.contractNo;
        return q;
    }
    // The cancelled filter is honoured for back office roles only; a client's query carries
    // "false" whatever was chosen.
    q.cancelled = isBackOffice(ask.roles) ? ask.cancelledFilter : QStringLiteral("false");
    q.page = ask.page;
    q.paging = QString::number(kBillingPageSize);
    q.search = ask.search;
    q.status = ask.status;
    return q;
}

QCoro::Task<> loadInvoiceList(QPointer<QObject> owner, const FinanceService& service, InvoiceListAsk ask,
                              InvoiceListFields f) {
    const int ticket = f.latest.begin();
    f.loading = true;
    const InvoiceListQuery q = invoiceListQuery(ask);
    const auto reply = co_await service.fetchBillingInvoiceList(q.cancelled, q.page, q.paging, q.contract, q.role,
                                                                q.search, q.orderBy, q.orderByType, q.status);
    if (!owner || !f.latest.isLatest(ticket)) co_return;
    if (ask.contractMode && !ask.contract.lives()) {
        // The contract closed while this was still the newest load, so no other load would end the
        // loading state.
        f.loading = false;
        co_return;
    }
    if (reply && reply->status == true) {
        QList<InvoiceRow> rows;
        if (reply->data) rows = reply->data->data;
        f.meta = reply->data && reply->data->meta ? *reply->data->meta : PageMeta{};
        if (ask.contractMode) {
            sortInvoicesNewestFirst(rows);
            // Counted before the next line moves the rows away.
            f.rentInvoiceCount.set(ask.contract, rentCount(rows));
            f.contractInvoices.assign(ask.contract, std::move(rows));
        } else {
            f.rentInvoiceCount.set(ask.contract, 0);
            f.invoiceList.assign(std::move(rows));
        }
    }
    f.loading = false;
}

// Counts the numbers that hold "RENT" in capitals anywhere: "INV/RENT/01" counts, "INV/rent/02"
// and a row without a number do not.
int rentCount(const QList<InvoiceRow>& rows) {
    return int(std::count_if(rows.begin(), rows.end(), [](const InvoiceRow& row) {
        return row.number && row.number->contains(QLatin1String("RENT"), Qt::CaseSensitive);
    }));
}

void sortContractsNewestFirst(QList<ContractRow>& rows) {
    billingNewestFirst(rows, [](const ContractRow& r) { return r.contractDate; });
}

void sortInvoicesNewestFirst(QList<InvoiceRow>& rows) {
    billingNewestFirst(rows, [](const InvoiceRow& r) { return r.date; });
}

// The locale is fixed so the month name stays English whatever the system language, as in
// "March/2025".
QString chartPeriod(const QDateTime& at) {
    return QLocale(QLocale::English, QLocale::UnitedStates).toString(at.date(), QStringLiteral("MMMM/yyyy"));
}

// A point without a reading enters the scale as 0.
double maxValueHeight(const QList<systemdata::ChartHrKwh>& points) {
    QList<double> values;
    values.reserve(points.size());
    for (const auto& p : points) values.append(p.dataKwh.value_or(0));
    return chartAxisTop(values);
}

// The result tells whether a reply came, not whether it succeeded: a reply with `success` false
// still returns true, and the chart keeps its earlier values.
QCoro::Task<bool> loadChartHarvest(qb::RecordTicket contract, const SystemDataService& service, QString siteName,
                                   ChartFields f) {
    const QString period = chartPeriod(now());
    const auto reply = co_await service.fetchHarvestMonthHttp(siteName, period);
    if (!contract.lives()) co_return reply.has_value();
    if (reply && reply->success == true) {
        const auto& data = reply->data;
        f.harvest.set(contract, data && data->header ? data->header->sumHarvest.value_or(0) : 0.0);
        f.points.assign(contract, data ? data->chart : QList<systemdata::ChartHrKwh>{});
        // Reads the points back from the field, so it has to follow their assignment.
        f.maxHeight.set(contract, maxValueHeight(f.points()));
    }
    f.isRefreshHarvestChart.set(contract, false);
    co_return reply.has_value();
}

}  // namespace billing
