#include "presentation/biling/controllers/biling_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/project_service.h"
#include "datalayers/service/remote/system_data_service.h"
#include "infrastructure/component/molekul/biling/view/biling_detail_contract.h"
#include "infrastructure/component/molekul/biling/view/biling_payment.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "infrastructure/component/molekul/biling/view/biling_statement.h"
#include "infrastructure/navigation/bindings/controllers/biling_controller_binding.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/registry.h"
#include "presentation/biling/controllers/biling_state.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "presentation/finance/controllers/billing_invoice.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/billing_pages.h"

#include <QPointer>

struct BilingController::Loads {
    qb::LatestLoad contracts;
    qb::LatestLoad invoices;
    // The contract and the invoice share the one detail flag.
    qb::LatestLoad detail;
    // The print the user asked for last owns the print fields.
    qb::LatestLoad prints;
    // The contract opened last: the next opening (or leaving its page) empties what it showed and
    // ends every reply still on its way for it.
    qb::OpenRecord contract;
    // The invoice shown: opening another one empties what it showed and ends its replies; a
    // reload of the same one keeps it until its reply.
    qb::OpenRecord invoice;
    // The controller's own: the payment upload's outcome, whatever is open.
    qb::Lifetime own;
};

namespace {

template <class Page>
qb::RouteResult pushBilingPage(QPointer<BilingController> self, const QString& label) {
    return billing::pushPage<Page, BilingControllerBinding>(self, label);
}

billing::ChartFields bilingChartFields(BilingState& s) {
    return {s.harvest, s.chartHarvestKwh, s.maxHeight, s.isRefreshHarvestChart};
}

billing::PaymentForm bilingPaymentForm(BilingState& s) {
    return {s.imageFileMulti,   s.bankAccountId,        s.paymentDate,        s.paymentDescField,
            s.paymentProviderField, s.accountNameField, s.accountNumberField, s.paymentAmountField};
}

}  // namespace

BilingController::BilingController()
    : loads_(std::make_unique<Loads>()), state_(std::make_unique<BilingState>(loads_->contract, loads_->invoice)) {}

BilingController::~BilingController() = default;

void BilingController::onInit() {
    BilingState& s = *state_;
    s.roles = getRoles().value_or(QStringLiteral("null"));
    const QDateTime now = billing::now();
    s.usageMonth = billing::usageMonthAfter(now);
    s.paymentDate = now.date().toString(QStringLiteral("yyyy-MM-dd"));
    auto& registry = qb::Registry::instance();
    const auto env = ConfigEnvironments::getEnvironments();
    const QString urlApps = env.value(QStringLiteral("urlApps"));
    financeService_ = registry.put(new FinanceService(urlApps));
    projectService_ = registry.put(new ProjectService(urlApps));
    fetchBillingContractList();
    fetchBillingInvoiceList();
    systemDataService_ = registry.put(new SystemDataService(env.value(QStringLiteral("urlSystemData"))));
    qb::Controller::onInit();
}

QCoro::Task<> BilingController::fetchBillingInvoiceList() {
    if (!financeService_) return [] -> QCoro::Task<> { co_return; }();
    BilingState& s = *state_;
    return billing::loadInvoiceList(this, *financeService_,
                                    {.roles = s.roles(),
                                     .contractMode = s.contractInvoiceMode(),
                                     .contractNo = s.contractNo(),
                                     .page = s.invoicePage(),
                                     .search = s.invoiceSearch.text(),
                                     .sortBy = s.sortBy(),
                                     .sortType = s.sortType(),
                                     .status = s.invoiceStatus(),
                                     .cancelledFilter = s.cancelledFilter(),
                                     .contract = loads_->contract.ticket()},
                                    {s.invoiceList, s.contractInvoices, s.invoiceMeta, s.rentInvoiceCount,
                                     s.isLoadingInvoice, loads_->invoices});
}

QCoro::Task<> BilingController::fetchBillingContractList() {
    if (!financeService_) return [] -> QCoro::Task<> { co_return; }();
    BilingState& s = *state_;
    return billing::loadContractList(this, *financeService_,
                                     {.page = s.contractPage(),
                                      .roles = s.roles(),
                                      .search = s.contractSearch.text(),
                                      .sortBy = s.sortBy(),
                                      .sortType = s.sortType()},
                                     {s.contractList, s.contractMeta, s.isLoadingContract, loads_->contracts});
}

void BilingController::fetchBilingWithPagination(int page) {
    state_->invoicePage = page;
    fetchBillingInvoiceList();
}

void BilingController::fetchContractsWithPagination(int page) {
    state_->contractPage = page;
    fetchBillingContractList();
}

QCoro::Task<> BilingController::chooseInvoiceStatus(QString status) {
    state_->invoiceStatus = std::move(status);
    state_->cancelledFilter = QStringLiteral("false");
    return fetchBillingInvoiceList();
}

QCoro::Task<> BilingController::resetInvoiceSort() {
    state_->sortBy = QString();
    state_->sortType = QString();
    return fetchBillingInvoiceList();
}

QCoro::Task<> BilingController::fetchBillingContractDetail() {
    if (!financeService_) co_return;
    BilingState& s = *state_;
    // Never another contract's figures under this one's page.
    const qb::RecordTicket life = loads_->contract.open();
    const int ticket = loads_->detail.begin();
    s.isLoadingDetail = true;
    const QString id = s.contractId();
    const auto reply = co_await financeService_->fetchBillingContractDetail(id);
    if (!life.lives() || !loads_->detail.isLatest(ticket)) co_return;
    if (reply && reply->status == true && reply->data) {
        const auto& data = *reply->data;
        s.contractDetail.set(life, data);
        QList<finance::billing_contract_detail::ItemElement> harvest, maintenance;
        for (const auto& item : data.items) {
            if (item.type == QStringLiteral("Harvest")) harvest.append(item);
            else if (item.type == QStringLiteral("Maintenance")) maintenance.append(item);
        }
        s.harvestItems.assign(life, std::move(harvest));
        s.maintenanceItems.assign(life, std::move(maintenance));
        s.contractNo.set(life, data.number.value_or(QString()));
        co_await fetchBillingInvoiceList();
        if (!life.lives() || !loads_->detail.isLatest(ticket)) co_return;
    }
    s.isLoadingDetail = false;
}

bool BilingController::isOpeningContract() const {
    return state_->isOpeningContract();
}

QCoro::Task<bool> BilingController::fetchChartHarvest(QString siteName) {
    if (!systemDataService_) return [] -> QCoro::Task<bool> { co_return false; }();
    return billing::loadChartHarvest(loads_->contract.ticket(), *systemDataService_, std::move(siteName),
                                     bilingChartFields(*state_));
}

double BilingController::maxValueHeight() const {
    return billing::maxValueHeight(state_->chartHarvestKwh());
}

const qb::RxRead<QList<systemdata::ChartHrKwh>>& BilingController::chartHarvestKwh() const {
    return state_->chartHarvestKwh;
}

const qb::RxRead<double>& BilingController::maxHeight() const {
    return state_->maxHeight;
}

const qb::RxRead<bool>& BilingController::isRefreshHarvestChart() const {
    return state_->isRefreshHarvestChart;
}

QCoro::Task<> BilingController::fetchShowBillingInvoice() {
    if (!financeService_) co_return;
    BilingState& s = *state_;
    const QString id = s.invoiceId();
    // Never another invoice's figures under this one's page; a reload of the one shown (after an
    // upload) keeps it as it is until its reply.
    const bool another = s.invoiceDetail().id.value_or(QString()) != id;
    const qb::RecordTicket life = another ? loads_->invoice.open() : loads_->invoice.ticket();
    const qb::OwnTicket own = loads_->own.ticket();
    const int ticket = loads_->detail.begin();
    s.isLoadingDetail = true;
    const auto reply = co_await financeService_->fetchBillingInvoiceDetail(id);
    // The veil is the latest load's, whichever record it is of.
    if (!own.lives() || !loads_->detail.isLatest(ticket)) co_return;
    s.isLoadingDetail = false;
    if (!life.lives()) co_return;
    if (reply && reply->status == true) {
        const auto data = reply->data.value_or(finance::billing_invoice_detail::Data{});
        s.invoiceDetail.set(life, data);
        s.bankList.assign(life, data.banks);
        const billing::KwhLine kwh = billing::kwhLine(data.items);
        s.hasKwhItem.set(life, kwh.found);
        if (kwh.qty) s.kwhQuantity.set(life, *kwh.qty);
    }
}

QCoro::Task<> BilingController::fetchPrintInvoice() {
    if (!financeService_) return [] -> QCoro::Task<> { co_return; }();
    BilingState& s = *state_;
    return billing::loadPrintInvoice(loads_->own.ticket(), *financeService_, s.invoiceId(),
                                     {s.isPrinting, s.printStatus, s.printUrl, loads_->prints});
}

QCoro::Task<> BilingController::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    return ::downloadAndSaveFiles(context, std::move(urls));
}

void BilingController::pickImagMultiple(QWidget* parent) {
    const QStringList files =
        qb::Desktop::instance().pickFiles(parent, QString(), paymentupload::receiptExtensions(), true);
    if (files.isEmpty()) return;
    state_->imageFileMulti = std::optional<QStringList>(files);
}

void BilingController::cleanConfirmationPayment() {
    billing::cleanPaymentForm(bilingPaymentForm(*state_));
}

QCoro::Task<bool> BilingController::fetchAddPaymentConfirmation() {
    if (!financeService_) co_return false;
    const qb::RecordTicket life = loads_->invoice.ticket();
    // The upload shows its own outcome, whatever is open by then.
    const bool sent = co_await billing::sendPaymentConfirmation(
        life, *financeService_, state_->invoiceId(), bilingPaymentForm(*state_),
        {.success = QStringLiteral("Your payment confirmation has been uploaded"),
         .failure = QStringLiteral("Unable to payment confirmation and try again")});
    // The reload is the invoice's, only while it is still the open one.
    if (!life.lives()) co_return sent;
    if (sent) fetchShowBillingInvoice();
    co_return sent;
}

QCoro::Task<> BilingController::openBillingContract(int row) {
    BilingState& s = *state_;
    if (row < 0 || row >= s.contractList.size()) co_return;
    QPointer<BilingController> self(this);
    const billing::ContractRow contract = s.contractList.at(row);
    const billing::ListSpot tapped = billing::listSpot(s.menuIndex());
    s.isOpeningContract = true;
    s.contractId = contract.id.value_or(QString());
    s.contractInvoiceMode = true;
    // The load opens the contract before its first request goes out (tasks start at once); a
    // second tap opens the next one, so the first's chart lands nowhere and its page never opens.
    QCoro::Task<> detail = fetchBillingContractDetail();
    const qb::RecordTicket life = loads_->contract.ticket();
    co_await std::move(detail);
    if (!self || !life.lives()) co_return;
    const QString siteName = contract.project ? contract.project->projectName.value_or(QString()) : QString();
    // Without a site the chart stays as the opening left it: empty.
    if (!siteName.isEmpty()) {
        const bool answered = co_await fetchChartHarvest(siteName);
        if (!self || !life.lives()) co_return;
        // The page still opens, with an empty chart.
        if (!answered) qb::Alerts::instance().failed(qb::kUnknownNetworkError);
    }
    s.isOpeningContract = false;
    // Only over the list that was tapped: a user gone elsewhere meanwhile gets no page.
    if (!billing::stillOn(tapped, s.menuIndex())) {
        loads_->contract.close();
        s.contractInvoiceMode = false;
        co_return;
    }
    qb::RouteResult closed = pushBilingPage<BilingDetailContract>(self, QStringLiteral("BilingDetailContract"));
    co_await closed;
    // Another contract opened meanwhile owns the statement now.
    if (!life.lives()) co_return;
    // What the page showed goes with it, and so does every reply still on its way for it.
    loads_->contract.close();
    // The statement belongs to the page: later invoice loads are the user's list again.
    s.contractInvoiceMode = false;
}

QCoro::Task<> BilingController::openInvoice(QString id, InvoicePage page) {
    QPointer<BilingController> self(this);
    state_->invoiceId = std::move(id);
    QCoro::Task<> load = fetchShowBillingInvoice();
    // Taken once the load has opened the invoice (tasks start at once): a second tap opens the
    // next one, and the first's page never opens.
    const qb::RecordTicket life = loads_->invoice.ticket();
    co_await std::move(load);
    if (!life.lives()) co_return;
    if (page == InvoicePage::Statement) pushBilingPage<BilingStatement>(self, QStringLiteral("BilingStatement"));
    else pushBilingPage<BilingPayment>(self, QStringLiteral("BilingPayment"));
}

QCoro::Task<> BilingController::openInvoiceStatement(int row) {
    if (row < 0 || row >= state_->invoiceList.size()) return [] -> QCoro::Task<> { co_return; }();
    return openInvoice(state_->invoiceList.at(row).id.value_or(QString()), InvoicePage::Statement);
}

QCoro::Task<> BilingController::openInvoicePayment(int row) {
    if (row < 0 || row >= state_->invoiceList.size()) return [] -> QCoro::Task<> { co_return; }();
    return openInvoice(state_->invoiceList.at(row).id.value_or(QString()), InvoicePage::Payment);
}

QCoro::Task<> BilingController::openContractInvoice(int row) {
    if (row < 0 || row >= state_->contractInvoices.size()) return [] -> QCoro::Task<> { co_return; }();
    return openInvoice(state_->contractInvoices.at(row).id.value_or(QString()), InvoicePage::Statement);
}

void BilingController::openPaymentPage() {
    pushBilingPage<BilingPayment>(this, QStringLiteral("BilingPayment"));
}
