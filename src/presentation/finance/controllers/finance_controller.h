#pragma once
// The one state holder of "/finance" and of every page pushed from it: the two lists, the
// contract form, the open contract with its chart and prints, the invoice form, the open invoice
// and its payments. The state lives in one object per field group (finance_*_state.h); the list
// loads, sorts and chart are the ones the billing controller shares (billing_lists.h).
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/molekul/systemdata/chart_column_source.h"
#include "platform/controller.h"
#include "platform/open_record.h"

#include <QCoroTask>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <memory>

namespace finance::billing_contract_detail {
struct Data;
}
namespace finance::billing_invoice_detail {
struct PaymentConfirmation;
}
namespace finance {
struct BillingItem;
}

class FinanceService;
class PaymentUploadHost;
class QWidget;
class ProjectService;
class SystemDataService;

struct FinanceContractDetailState;
struct FinanceContractFormState;
struct FinanceInvoiceFormState;
struct FinanceListState;
struct FinancePaymentState;

class FinanceController : public qb::Controller, public CacheManager, public ChartColumnSource {
    Q_OBJECT
public:
    // Every field at its initial value; the dates of the forms and the usage month from the
    // billing clock. Loads nothing.
    FinanceController();
    ~FinanceController() override;

    // The role, the three services (an instance already registered is the one kept), then the
    // list of the chosen menu entry.
    void onInit() override;

    // ---- State, by field group ----
    FinanceListState& lists() const { return *lists_; }
    FinanceContractFormState& contractForm() const { return *contractForm_; }
    FinanceContractDetailState& contract() const { return *contract_; }
    FinanceInvoiceFormState& invoiceForm() const { return *invoiceForm_; }
    FinancePaymentState& payment() const { return *payment_; }

    // ---- Services (set once by onInit; null before) ----
    FinanceService* financeService() const { return financeService_; }
    ProjectService* projectService() const { return projectService_; }
    SystemDataService* systemDataService() const { return systemDataService_; }

    // ---- Lists (a reply counts only for the latest load of its list) ----
    QCoro::Task<> fetchBillingContractList();
    QCoro::Task<> fetchBillingInvoiceList();
    // Set the page and start the load without waiting; search, filters and sort stay.
    void fetchcontractsWithPagination(int page);
    void fetchBilingWithPagination(int page);
    QCoro::Task<> fetchBankAccountList();

    // ---- The open contract ----
    // Once, when the contract page is first built: contract mode on, `contractId` the page's
    // argument, the contract loaded.
    QCoro::Task<> initBillingContractDetail(QString contractId);
    // On `status` true the record (empty without `data`, and no more), its number, the items
    // split and locked, the statement load started; a failed load of another contract than the
    // one shown empties the page's record. The loading and saving flags end off in every case.
    QCoro::Task<> fetchBillingContractDetail(QString id);
    // The items by type in reply order ("Harvest", "Maintenance"; others in neither), and the
    // lock: from 3 whole days after `created_at` (a missing or unreadable one locks).
    // Written under `life`, a ticket of the open contract.
    void timeExpired(const qb::RecordTicket& life, const finance::billing_contract_detail::Data& contract);
    // Whether items created at `createdAt` are locked at `now` (a text without zone is local time).
    static bool contractItemsLockedAt(const std::optional<QString>& createdAt, const QDateTime& now);

    // "Add Invoice" of the contract page: the contract's bank alone in `selectedBanks`, the
    // invoice form of type "Harvest" with the contract's number, ids, heading and bank; the
    // statement reloads however the form closes.
    QCoro::Task<> addContractInvoice();
    // A statement row: `invoiceId` set, the invoice awaited, then its page with "billingId", only
    // while the contract and that invoice are still the open ones.
    QCoro::Task<> openContractInvoice(int row);

    // ---- Invoice prints ----
    // The PDF of invoice `invoiceId`: the status runs "Invoice is being created, please wait a
    // moment", then "Invoice ready" (with its address in `printUrl`) or "Invoice failed". A new
    // print first empties `printUrl`, so only the last print that succeeded is viewed or saved;
    // an earlier print's reply lands nowhere.
    QCoro::Task<> fetchPrintInvoice();
    // The program's one download routine.
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls);

    // ---- The open contract's items ----
    // An item dialog opens: the picker and the three fields emptied, `category` asked for.
    void initBillingItems(QString category);
    // The billing items of `billingItemCategory` (page 1, 1000 a page); a failure leaves the
    // picker empty. The loading flag ends off in every case.
    QCoro::Task<> fetchBilingItemList();
    // "Submit" of an item dialog of section `typeText` ("Rent": harvest). It stores only with a
    // billing item chosen and the list loaded (and, for maintenance, the form's check passed);
    // then `accepted` runs (the dialog closes) before the store. Otherwise nothing happens.
    QCoro::Task<> goToSaveBillingContractItem(QString typeText, QString contractId, std::function<void()> accepted);
    QCoro::Task<> fetchAddBillingHarvestItem(QString contractId);
    QCoro::Task<> fetchAddBillingMaintenanceItem(QString type, QString contractId);
    // No question: the item goes, then the contract and the contract list reload on "OK".
    QCoro::Task<> goToDeleteBillingContractItem(QString contractId, QString itemId);
    QCoro::Task<> fetchDeleteBillingContractItem(QString contractId, QString itemId);

    // ---- Harvest chart of the open contract's site ----
    // True when a reply came (a failed transfer or the stall limit gives false).
    QCoro::Task<bool> fetchChartHarvest(QString siteName);
    double maxValueHeight() const;
    // What the harvest chart reads.
    const qb::RxRead<QList<systemdata::ChartHrKwh>>& chartHarvestKwh() const override;
    const qb::RxRead<double>& maxHeight() const override;
    const qb::RxRead<bool>& isRefreshHarvestChart() const override;

    // ---- The contract form, and the open contract's update and delete ----
    // The "Project Name" pickers' projects: the first 1000 approved ones for the role "admin".
    QCoro::Task<> fetchProjectList();
    // "Submit" of the contract form: every input checked, then the store.
    QCoro::Task<> goToSaveBillingContract();
    // The store; the form's page closes with true on `status` true and `message` "OK".
    QCoro::Task<> fetchAddBillingContract();
    // A "PLN Price" text as sent: "." dropped, "," the decimal mark; nothing when unreadable.
    static std::optional<double> contractPriceOf(const QString& text);
    // "PLN Price After Discount" of the two texts ("" counts 0), two decimals; nothing when the
    // price cannot be read.
    static std::optional<QString> priceAfterDiscountOf(const QString& price, const QString& discount);
    // Writes the price after discount of the form's current texts (an unreadable price leaves it).
    void recomputePriceAfterDiscount();
    // "Contract Update": the open contract copied into the form's fields.
    void setToEditForm(const finance::billing_contract_detail::Data& contract);
    // The update's "Submit", once its dialogs are closed: the page veiled, the update awaited.
    QCoro::Task<> goToUpdateBillingContract(QString id);
    // Sends nothing when "PLN Price" cannot be read; on "OK" the contract reloads, otherwise the
    // veil lifts over the contract as it was.
    QCoro::Task<> fetchUpdateBillingContract();
    // "Yes, delete it": the page veiled until the reply; on `status` true and `message` "OK"
    // `deleted` runs (the dialog and the page close) and the list reloads; otherwise the page
    // stays and a red snackbar tells why.
    QCoro::Task<> goToDeleteBillingContract(QString id, std::function<void()> deleted);
    QCoro::Task<> fetchDeleteBillingContract(QString id, std::function<void()> deleted);

    // ---- The invoice form ----
    // The form opened with the route's arguments: "type" ("Harvest" an invoice of a contract,
    // with "contractNo", "billingContractId", "projectId", "projectName"); the dates now, the
    // lines, discount and VAT emptied, any kept invoice id forgotten, the projects loading.
    void initFormInvoice(const QVariantMap& args);
    // "Submit": the form checked, a line and a bank required, then the store.
    QCoro::Task<> goToSaveBillingInvoice();
    // The invoice (only once: a stored invoice's id is kept), then its lines under its id.
    QCoro::Task<> fetchAddBillingInvoice();
    // The lines of invoice `id`; on "OK" the page that asked closes with true.
    QCoro::Task<> goToSaveBillingInvoiceItem(QString id);
    QCoro::Task<> fetchAddInvoiceItemMulti(QString id);
    // "Add Item" of the invoice's "Detail Item": a line of the picked billing item, its
    // quantity and price, appended; false (nothing added) without an item, a quantity or a
    // price, or when the line's total does not fit 64 bits.
    bool addInvoiceLine();
    void removeInvoiceLine(int index);
    // "Add Bank" of "Bank Detail": the chosen account appended; false when none is chosen or it
    // is already there.
    bool addInvoiceBank();
    void removeInvoiceBank(int index);
    bool isInvoiceBankChosen(const QString& id) const;
    // A line as it shows: "3 Pcs x IDR 150.000" and its amount "450.000".
    static QString invoiceLineText(const finance::BillingItem& line);
    static QString invoiceLineAmountText(const finance::BillingItem& line);

    // ---- The open invoice ----
    // Once, when an invoice's page is first built: "billingId" and "projectId" (each empty when
    // absent), the pending lines emptied, the invoice loading.
    void initInvoiceDetail(const QVariantMap& args);
    // The invoice, its banks (`invoiceBanks`), the kWh quantity and its lines by type. Opening
    // another invoice first empties the one held (a reload of the same one keeps it until its
    // reply); a reply that cannot be read ends the steps where it stands. The invoice's loading
    // flag ends off in every case.
    QCoro::Task<> fetchShowBillingInvoice(QString id);

    // ---- Payment form ----
    // No files, no bank, today's date, the five text fields new and empty.
    void cleanConfirmationPayment();
    // "Choose File": receipts of the 23 types; a choice replaces the files, a cancel changes nothing.
    void pickImagMultiple(QWidget* parent);
    // The upload of the form to the open invoice: on `status` true the green snackbar, the files
    // emptied and the invoice reloaded; otherwise the red snackbar, the values kept. The snackbar
    // shows whatever opened since; the files and the reload are that invoice's only while it is
    // still open.
    QCoro::Task<> fetchAddPaymentConfirmation();
    // The upload form's view of this controller's fields.
    PaymentUploadHost& paymentUploadHost();

    // ---- Review of a payment confirmation ----
    // "Yes, Confirm The Payment": the confirmation confirmed, then its payment recorded; `recorded`
    // runs (the question closes) once the payment is in. Ignored while a review runs. One already
    // confirmed here is not confirmed again (only its payment is recorded), and one whose payment
    // was recorded here sends nothing and only runs `recorded`.
    QCoro::Task<> fetchPaymentConfirm(finance::billing_invoice_detail::PaymentConfirmation confirmation,
                                      std::function<void()> recorded);
    // The payment of a confirmed confirmation, its amount read exactly; an amount that is present
    // but no number records nothing. On `status` true `recorded` runs.
    QCoro::Task<> fetchAddInvoicePayment(finance::billing_invoice_detail::PaymentConfirmation confirmation,
                                         std::function<void()> recorded);
    // "Yes, Refute The Payment": on `status` true `refuted` runs (both dialogs close). Ignored
    // while a review runs. The invoice list's loading flag ends off in every case.
    QCoro::Task<> fetchPaymentFail(QString confirmationId, QString invoiceId, std::function<void()> refuted);
    // Whether this controller recorded the payment of confirmation `id` of invoice `invoiceId`.
    bool isPaymentRecorded(const QString& id, const QString& invoiceId) const;

    // ---- Pages opened from the contract list ----
    // "Add Billing Contract": the payment form emptied, the banks loading, the form pushed; the
    // list reloads when the form closes with true.
    QCoro::Task<> addBillingContract();
    // A tap on contract row `row`: this month's chart of its site (awaited under the screen's
    // veil) or an empty chart, then its page, only while the tapped list is still what is shown.
    // A chart that never came says so in red; the page still opens. A second tap replaces the
    // first. Contract mode ends when the page closes.
    QCoro::Task<> openBillingContract(int row);
    bool isOpeningContract() const;

    // ---- Invoice list: chips, selection, sort, cancel and delete ----
    // A status chip or the bin: both filters set, the selection emptied and ended, the list
    // loaded with the page it is on.
    QCoro::Task<> chooseInvoiceFilter(QString status, QString cancelled);
    // Ticks and tick marks follow `selectedInvoiceIds`: an id is there once at most.
    void setInvoiceTicked(const QString& id, bool ticked);
    bool isInvoiceTicked(const QString& id) const;
    // "Reset" of the sort dialog: both sort values emptied (the loader then asks created_at,
    // desc), the list loaded.
    QCoro::Task<> resetInvoiceSort();
    // The live list's ticks and marks, and in the bin the Administrator's.
    bool invoicesSelectable() const;
    // In the live list ("false") cancel, in the bin delete for good; the list reloads only on
    // `status` true and `message` "OK", else the old cards come back.
    QCoro::Task<> goToDeleteInvoice(QString id);
    QCoro::Task<> fetchCancelBillingInvoice(QString id);
    QCoro::Task<> fetchDeleteInvoice(QString id);
    QCoro::Task<> goToDeleteSelectedInvoice(QList<QString> ids);
    QCoro::Task<> fetchCancelSelectedInvoice(QList<QString> ids);
    QCoro::Task<> fetchDeleteSelectedInvoice(QList<QString> ids);

    // ---- Pages opened from the invoice list (each with the finance binding) ----
    // "Add Invoice": the invoice form of type "invoice"; the list reloads however it closes.
    QCoro::Task<> addInvoice();
    // "Go to details" of invoice row `row`: "billingId", and "projectId" unless it is paid.
    void openInvoiceDetail(int row);
    // "Payment Confirmation" of row `row`: "billingId" and "projectId"; nothing for an invoice
    // without lines.
    void openPaymentConfirmation(int row);
    // "Payment Confirmation" of the open invoice's page: its "billingId" and "projectId".
    void openOpenInvoicePayments();

private:
    struct Loads;
    enum class InvoiceWrite { CancelOne, DeleteOne, CancelSelected, DeleteSelected };
    QCoro::Task<> writeInvoices(InvoiceWrite kind, QList<QString> ids);
    enum class ItemStore { Harvest, Maintenance };
    QCoro::Task<> storeContractItem(ItemStore kind, QString type, QString contractId);

    // First: the state groups are made over its records.
    std::unique_ptr<Loads> loads_;
    std::unique_ptr<FinanceListState> lists_;
    std::unique_ptr<FinanceContractFormState> contractForm_;
    std::unique_ptr<FinanceContractDetailState> contract_;
    std::unique_ptr<FinanceInvoiceFormState> invoiceForm_;
    std::unique_ptr<FinancePaymentState> payment_;
    std::unique_ptr<PaymentUploadHost> uploadHost_;
    FinanceService* financeService_ = nullptr;
    ProjectService* projectService_ = nullptr;
    SystemDataService* systemDataService_ = nullptr;
    // The contract form's route while it is open.
    int contractFormRoute_ = 0;
};
