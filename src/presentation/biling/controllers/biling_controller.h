#pragma once
// The one state holder of "/biling" and of the pages pushed from it: the user's invoices and
// contracts page by page, the open contract with its statement and harvest chart, the open
// invoice with its print, and the payment confirmation upload. The list loads, sorts, chart,
// print and upload are the ones the finance controller shares (billing_lists.h,
// billing_invoice.h); the fields are in BilingState.
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/molekul/systemdata/chart_column_source.h"
#include "platform/controller.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <memory>

class FinanceService;
class ProjectService;
class SystemDataService;
class QWidget;
struct BilingState;

class BilingController : public qb::Controller, public CacheManager, public ChartColumnSource {
    Q_OBJECT
public:
    // Every field at its initial value; loads nothing.
    BilingController();
    ~BilingController() override;

    // The role, the usage month, today's payment date, the billing and project clients, both
    // lists started at once, then the energy-data client.
    void onInit() override;

    BilingState& state() const { return *state_; }

    FinanceService* financeService() const { return financeService_; }
    ProjectService* projectService() const { return projectService_; }
    SystemDataService* systemDataService() const { return systemDataService_; }

    // ---- Lists (a reply counts only for the latest load of its list) ----
    QCoro::Task<> fetchBillingInvoiceList();
    QCoro::Task<> fetchBillingContractList();
    // Set the page and start the load without waiting; search, filters and sort stay.
    void fetchBilingWithPagination(int page);
    void fetchContractsWithPagination(int page);
    // A status chip: the status set, live invoices, the list loaded with the page it is on.
    QCoro::Task<> chooseInvoiceStatus(QString status);
    // "Reset" of the sort dialog: both sort values emptied (the list then asks created_at,
    // desc), the list loaded.
    QCoro::Task<> resetInvoiceSort();

    // ---- The open contract ----
    // Contract `contractId`, emptied first: on `status` true the record, its items by type, its
    // number, then its invoices (awaited, in contract mode). The loading flag ends off in every
    // case.
    QCoro::Task<> fetchBillingContractDetail();
    // This month's harvest chart of `siteName`; a failure changes nothing. True when a reply came
    // (a failed transfer or the stall limit gives false).
    QCoro::Task<bool> fetchChartHarvest(QString siteName);
    double maxValueHeight() const;
    const qb::RxRead<QList<systemdata::ChartHrKwh>>& chartHarvestKwh() const override;
    const qb::RxRead<double>& maxHeight() const override;
    const qb::RxRead<bool>& isRefreshHarvestChart() const override;

    // ---- The open invoice ----
    // Invoice `invoiceId`, emptied first when another invoice than the one held opens (a reload of
    // the same one keeps it until its reply): on `status` true the record, its banks and its "kWh"
    // line. The loading flag ends off in every case.
    QCoro::Task<> fetchShowBillingInvoice();
    // The PDF of invoice `invoiceId` (billing_invoice.h).
    QCoro::Task<> fetchPrintInvoice();
    // The program's one download routine.
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls);

    // ---- Payment confirmation form ----
    // The file dialog for several proof files; a choice replaces the earlier one, a cancel
    // changes nothing.
    void pickImagMultiple(QWidget* parent = nullptr);
    // No files, no destination account, today's date, the five text fields new and empty.
    void cleanConfirmationPayment();
    // Uploads the form for invoice `invoiceId`; on `status` true the files are emptied and the
    // invoice reloads (not awaited), only while that invoice is still open; the snackbar shows
    // whatever opened since. Returns whether it was accepted.
    QCoro::Task<bool> fetchAddPaymentConfirmation();

    // ---- Pages opened from the lists ----
    // A tap on contract row `row`: contract mode on, the contract and its invoices, this month's
    // chart of its site (or an empty chart), then its page; contract mode ends when the page
    // closes. The screen's veil covers the whole wait; the page opens only while the tapped list
    // is still what is shown, and a chart that never came says so in red. A second tap replaces
    // the first.
    QCoro::Task<> openBillingContract(int row);
    bool isOpeningContract() const;
    // "Go to details" and "Payment Confirmation" of invoice row `row`: the invoice loaded, then
    // its statement or payment page (not awaited).
    QCoro::Task<> openInvoiceStatement(int row);
    QCoro::Task<> openInvoicePayment(int row);
    // A statement row of the open contract: the invoice loaded, then its statement.
    QCoro::Task<> openContractInvoice(int row);
    // "Payment Confirmation" of the statement: the payment page over the invoice already held.
    void openPaymentPage();

private:
    struct Loads;
    enum class InvoicePage { Statement, Payment };
    QCoro::Task<> openInvoice(QString id, InvoicePage page);

    // First: the state groups are made over its records.
    std::unique_ptr<Loads> loads_;
    std::unique_ptr<BilingState> state_;
    FinanceService* financeService_ = nullptr;
    ProjectService* projectService_ = nullptr;
    SystemDataService* systemDataService_ = nullptr;
};
