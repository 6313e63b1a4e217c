/*
 * Drives the finance screen: it loads the contract and invoice lists, opens contracts and invoices
 * on their own pages, and sends the user's writes for items and invoices. A load takes a ticket
 * from `loads_`, raises a loading flag, waits for the service and writes its reply into the state
 * groups only if that ticket still counts. Two lifetimes guard what follows a wait: the
 * controller's own, and that of the open contract, which ends when another is opened or its page
 * closes. An accepted write starts the matching reload instead of patching rows. `onInit` has to
 * run first, because it creates the services without which the requests do nothing.
 */
#include "presentation/finance/controllers/finance_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/models/finance/request/billing_contract_request_model.h"
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/finance_service.h"
#include "datalayers/service/remote/project_service.h"
#include "datalayers/service/remote/system_data_service.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/form_invoice_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"
#include "infrastructure/navigation/bindings/controllers/finance_controller_binding.h"
#include "platform/alerts.h"
#include "platform/latest_load.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "platform/navigator.h"
#include "platform/record.h"
#include "platform/registry.h"
#include "presentation/finance/controllers/billing_invoice.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/billing_pages.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_controller_loads.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"

#include <QPointer>


namespace {
// A page of the finance screen, handed this controller, pushed on the finance binding with `args`.
template <class Page>
qb::RouteResult pushFinancePage(QPointer<FinanceController> self, const QString& label, const QVariantMap& args) {
    // Only the page and the binding are named; the controller type is deduced from `self`. The
    // page is built from that guarded pointer, so a controller that is gone by then yields no
    // page.
    return billing::pushPage<Page, FinanceControllerBinding>(self, label, args);
}

// The fields are matched by position with `billing::ChartFields`. `harvest` and `maxHeight` have
// the same type, so swapping them would still compile and would show the month's sum as the axis
// top.
billing::ChartFields financeChartFields(FinanceContractDetailState& s) {
    return {s.harvest, s.chartHarvestKwh, s.maxHeight, s.isRefreshHarvestChart};
}

// Contract `id` opened: the last contract's record, items, statement, chart and flags emptied as a
// whole and its replies dropped.
qb::RecordTicket openFinanceContract(qb::OpenRecord& record, FinanceContractDetailState& d, const QString& id) {
    // The opening comes first because it empties the group; an id written before it would be lost.
    // The id is then written under the new lifetime's ticket, which callers keep to tell whether
    // this contract is still open.
    const qb::RecordTicket life = record.open();
    d.contractId.set(life, id);
    return life;
}
}  // namespace

// `contract_` and `payment_` are built on records inside `loads_`, so `loads_` has to be
// constructed before them and destroyed after them. C++ takes that order from the member
// declarations in the class, not from this list. The usage month is fixed here once: a controller
// created on 20 March 2024 gets 5 April 2024 at midnight.
FinanceController::FinanceController()
    : loads_(std::make_unique<Loads>()),
      lists_(std::make_unique<FinanceListState>()),
      contractForm_(std::make_unique<FinanceContractFormState>(billing::now())),
      contract_(std::make_unique<FinanceContractDetailState>(loads_->contract, billing::usageMonthAfter(billing::now()))),
      invoiceForm_(std::make_unique<FinanceInvoiceFormState>(billing::now())),
      payment_(std::make_unique<FinancePaymentState>(loads_->invoice)) {}

// Defined here, where the state types are complete: a `unique_ptr` can't delete a type that is
// only forward-declared.
FinanceController::~FinanceController() = default;


void FinanceController::onInit() {
    // Set before the first load, which sends it along. Without a role the text "null" stands in,
    // and `billing::roleFilter` maps that to "client" like other texts outside the back-office
    // roles.
    lists_->roles = getRoles().value_or(QStringLiteral("null"));
    auto& registry = qb::Registry::instance();
    const auto env = ConfigEnvironments::getEnvironments();
    const QString urlApps = env.value(QStringLiteral("urlApps"));
    // The services have to exist before the loads below, which return at once while
    // `financeService_` is null.
    financeService_ = registry.put(new FinanceService(urlApps));
    projectService_ = registry.put(new ProjectService(urlApps));
    systemDataService_ = registry.put(new SystemDataService(env.value(QStringLiteral("urlSystemData"))));
    // One list is loaded at the start, the one the menu entry shows: entry 0 is the invoice list,
    // another entry the contract list.
    if (lists_->menuIndex() != 0) {
        fetchBillingContractList();
    } else {
        // Set before the load, which copies the filter when it starts. The same value later
        // decides what a delete does: under "false", `goToDeleteInvoice` cancels the invoice
        // instead of deleting it.
        lists_->cancelledFilter = QStringLiteral("false");
        fetchBillingInvoiceList();
    }
    qb::Controller::onInit();
}

QCoro::Task<> FinanceController::fetchBillingContractList() {
    // This method is no coroutine itself but passes on the task of the shared load, so without a
    // service it has to return a task that is already finished.
    if (!financeService_) return [] -> QCoro::Task<> { co_return; }();
    FinanceListState& s = *lists_;
    // The arguments are values read now, so a page or search changed during the wait doesn't alter
    // this request. The fields are references into this controller's state, which is why the load
    // also gets `this` as owner and checks it before writing.
    return billing::loadContractList(this, *financeService_,
                                     {.page = s.contractPage(),
                                      .roles = s.roles(),
                                      .search = s.contractSearch.text(),
                                      .sortBy = s.sortBy(),
                                      .sortType = s.sortType()},
                                     {s.contractList, s.contractMeta, s.isLoadingContract, loads_->contracts});
}

// One load serves two lists. With `contractInvoiceMode` on, the rows of contract `contractNo` go
// to the open contract's statement; with it off, the filtered page goes to the invoice list. Both
// kinds take their ticket from `loads_->invoices`, so starting either makes a running load of the
// other stale.
QCoro::Task<> FinanceController::fetchBillingInvoiceList() {
    if (!financeService_) return [] -> QCoro::Task<> { co_return; }();
    FinanceListState& s = *lists_;
    FinanceContractDetailState& d = *contract_;
    // Mode, contract number and contract ticket are all read at this moment, so a caller has to
    // set the first two before calling.
    return billing::loadInvoiceList(this, *financeService_,
                                    {.roles = s.roles(),
                                     .contractMode = d.contractInvoiceMode(),
                                     .contractNo = d.contractNo(),
                                     .page = s.invoicePage(),
                                     .search = s.invoiceSearch.text(),
                                     .sortBy = s.sortBy(),
                                     .sortType = s.sortType(),
                                     .status = s.invoiceStatus(),
                                     .cancelledFilter = s.cancelledFilter(),
                                     .contract = loads_->contract.ticket()},
                                    {s.invoiceList, d.contractInvoices, s.invoiceMeta, d.rentInvoiceCount,
                                     s.isLoadingInvoice, loads_->invoices});
}

// The mode goes on before the detail load, because that load ends by fetching invoices; with the
// mode still off they would land in the invoice list and not in the statement.
QCoro::Task<> FinanceController::initBillingContractDetail(QString contractId) {
    contract_->contractInvoiceMode = true;
    return fetchBillingContractDetail(std::move(contractId));
}

// Loads the record of contract `id`, then derives the item lists and the lock from it and starts
// the statement load. It serves the page's first load as well as the reload after an accepted
// write.
QCoro::Task<> FinanceController::fetchBillingContractDetail(QString id) {
    if (!financeService_) co_return;
    FinanceContractDetailState& d = *contract_;
    // Another contract than the open one is opened first: none of the last one's figures stays.
    // With none open (its page's first load, after the row's chart) it takes the running lifetime.
    const bool another = !d.contractId().isEmpty() && id != d.contractId();
    // Asking again for the open contract keeps its lifetime, so the chart loaded before the page
    // opened survives the reload. With "A" open, a request for "A" keeps everything, while one for
    // "B" starts from empty.
    const qb::RecordTicket life = another ? openFinanceContract(loads_->contract, d, id) : loads_->contract.ticket();
    // This write matters when no contract id was set yet; in the other cases the same id already
    // stands.
    d.contractId.set(life, id);
    const int ticket = loads_->detail.begin();
    d.isLoadingDetail.set(life, true);
    const auto reply = co_await financeService_->fetchBillingContractDetail(id);
    // The first test drops a reply for a contract no longer open, the second the reply of an older
    // load of the same contract.
    if (!life.lives() || !loads_->detail.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        d.contractDetail.set(life, reply->data.value_or(finance::billing_contract_detail::Data{}));
        if (reply->data) {
            // The number has to be stored before the invoice load below, which uses it as its
            // contract filter.
            d.contractNo.set(life, reply->data->number.value_or(QString()));
            timeExpired(life, *reply->data);
            // Not awaited: the statement has its own loading flag, so the page's veil lifts
            // without waiting for it.
            fetchBillingInvoiceList();
        }
    }
    // These flags end on a refused or failed reply too, so the page can't stay veiled after the
    // latest load. The saving flags are lowered here because an accepted item store leaves them
    // raised for this reload.
    d.isLoadingDetail.set(life, false);
    d.isSavingHarvestItem.set(life, false);
    d.isSavingMaintenanceItem.set(life, false);
}

// Decides whether a contract's items may still change, from its creation time and a given `now`. A
// missing or unreadable creation time counts as locked, so an unknown age never opens the items
// for editing.
bool FinanceController::contractItemsLockedAt(const std::optional<QString>& createdAt, const QDateTime& now) {
    if (!createdAt) return true;
    const auto created = qb::parseIsoDateTime(createdAt->toStdString());
    if (!created || !created->isValid()) return true;
    // Whole days, cut toward zero: a time in the future is day 0.
    constexpr qint64 kDayMs = 86'400'000;
    const qint64 age = created->msecsTo(now);
    // The division drops the part of a day: 259,199,999 ms is still day 2 and leaves the items
    // open, 259,200,000 ms is day 3 and locks them.
    return age / kDayMs >= 3;
}

// Splits the record's items into the page's two lists and judges the lock against the clock at the
// moment the detail lands. An item of another type appears in neither list but stays in
// `contractDetail`.
void FinanceController::timeExpired(const qb::RecordTicket& life, const finance::billing_contract_detail::Data& contract) {
    QList<finance::billing_contract_detail::ItemElement> harvest, maintenance;
    for (const auto& item : contract.items) {
        if (item.type == QStringLiteral("Harvest")) harvest.append(item);
        else if (item.type == QStringLiteral("Maintenance")) maintenance.append(item);
    }
    contract_->harvestItems.assign(life, std::move(harvest));
    contract_->maintenanceItems.assign(life, std::move(maintenance));
    contract_->contractItemsLocked.set(life, contractItemsLockedAt(contract.createdAt, billing::now()));
}

QCoro::Task<> FinanceController::addContractInvoice() {
    QPointer<FinanceController> self(this);
    const qb::OwnTicket own = loads_->own.ticket();
    // A copy, so the form's arguments come from one consistent record whatever is loaded later.
    const finance::billing_contract_detail::Data contract = contract_->contractDetail();
    const auto text = [](const std::optional<QString>& v) { return v.value_or(QString()); };
    finance::BankItem bank;
    QVariantMap bankArgument;
    if (contract.bank) {
        const auto& b = *contract.bank;
        bank = {.id = text(b.id), .provider = text(b.provider), .branch = text(b.branch), .name = text(b.name),
                .number = text(b.number), .status = text(b.status), .desc = std::nullopt};
        bankArgument = {{QStringLiteral("id"), text(b.id)},         {QStringLiteral("provider"), text(b.provider)},
                        {QStringLiteral("branch"), text(b.branch)}, {QStringLiteral("name"), text(b.name)},
                        {QStringLiteral("number"), text(b.number)}, {QStringLiteral("status"), text(b.status)}};
    } else {
        // A contract without a bank still hands the form one entry, with empty texts, while the
        // `bank` argument stays an empty map. The form state therefore holds exactly one bank in
        // both cases.
        bank = {.id = QString(), .provider = QString(), .branch = QString(), .name = QString(), .number = QString(),
                .status = QString(), .desc = std::nullopt};
    }
    // Assigned before the push, so the bank is in place by the time the page is built.
    invoiceForm_->selectedBanks.assign({bank});
    const QVariantMap args{{QStringLiteral("type"), QStringLiteral("Harvest")},
                           {QStringLiteral("contractNo"), text(contract.number)},
                           {QStringLiteral("billingContractId"), text(contract.id)},
                           {QStringLiteral("projectId"), text(contract.projectId)},
                           {QStringLiteral("projectName"), ContractDetailView::heading(contract)},
                           {QStringLiteral("bank"), bankArgument}};
    qb::RouteResult closed = pushFinancePage<FormInvoiceView>(self, QStringLiteral("FormInvoiceView"), args);
    // The reload after this wait runs whatever the form returned. It follows the mode in force at
    // that time, so it refreshes the statement while a contract is open in contract mode.
    co_await closed;
    if (!own.lives()) co_return;
    fetchBillingInvoiceList();
}

QCoro::Task<> FinanceController::openContractInvoice(int row) {
    // The row comes from the view and the statement may have been reloaded since it was drawn, so
    // an index outside the list is ignored.
    if (row < 0 || row >= contract_->contractInvoices.size()) co_return;
    QPointer<FinanceController> self(this);
    const qb::RecordTicket life = loads_->contract.ticket();
    // Copied before the wait: a statement reload could replace the rows and leave `row` pointing
    // at another invoice.
    const QString id = contract_->contractInvoices.at(row).id.value_or(QString());
    payment_->invoiceId = id;
    // The task is kept, not awaited at once, so that the invoice's ticket can be taken between its
    // start and its end. A ticket taken before the start would belong to the invoice opened
    // earlier, and the page would not open.
    QCoro::Task<> load = fetchShowBillingInvoice(id);
    // Taken once the load has opened the invoice (tasks start at once).
    const qb::RecordTicket invoice = loads_->invoice.ticket();
    co_await std::move(load);
    // The invoice page opens only over the contract it was tapped on, for the invoice still open.
    if (!life.lives() || !invoice.lives()) co_return;
    pushFinancePage<InvoicesDetailView>(self, QStringLiteral("InvoicesDetailView"), {{QStringLiteral("billingId"), id}});
}

QCoro::Task<> FinanceController::fetchPrintInvoice() {
    if (!financeService_) return [] -> QCoro::Task<> { co_return; }();
    FinanceContractDetailState& d = *contract_;
    // The print runs under the controller's own ticket, not the contract's, because its status and
    // link are kept apart from any opening. The invoice id is read now, so opening another invoice
    // meanwhile doesn't change what is printed.
    return billing::loadPrintInvoice(loads_->own.ticket(), *financeService_, payment_->invoiceId(),
                                     {d.isPrinting, d.printStatus, d.printUrl, loads_->prints});
}

QCoro::Task<> FinanceController::downloadAndSaveFiles(QWidget* context, QStringList urls) {
    // The leading `::` picks the free function; without it the method would call itself without
    // end.
    return ::downloadAndSaveFiles(context, std::move(urls));
}

// Prepares the item dialog for `category`. The last list, pick and field texts go first, so
// `goToSaveBillingContractItem` refuses until an item of the new category is chosen. The category
// has to be set before the load, which copies it at its start.
void FinanceController::initBillingItems(QString category) {
    FinanceContractDetailState& d = *contract_;
    d.billingItemList.clear();
    d.billingItemId.reset();
    d.selectedBillingItem = QString();
    d.billingItemCategory = std::move(category);
    d.itemQtyField.renew();
    d.itemUnitField.renew();
    d.itemPriceField.renew();
    fetchBilingItemList();
}

QCoro::Task<> FinanceController::fetchBilingItemList() {
    if (!financeService_) co_return;
    QPointer<FinanceController> self(this);
    FinanceContractDetailState& d = *contract_;
    // A master list: it outlives an opening.
    const int ticket = loads_->billingItems.begin();
    d.isLoadingBillingItem = true;
    const int page = d.billingItemPage();
    const QString category = d.billingItemCategory();
    const std::optional<QString> paging = QStringLiteral("1000");
    const auto reply = co_await financeService_->fetchBillingItemList(page, paging, category);
    // When the category changes during a load, the newer load holds the latest ticket, so the
    // older category's items are dropped here.
    if (!self || !loads_->billingItems.isLatest(ticket)) co_return;
    // A true status without data empties the list; a failed or refused reply leaves it as it was.
    if (reply && reply->status == true)
        d.billingItemList.assign(reply->data ? reply->data->data : QList<finance::billing_item_list::Datum>{});
    d.isLoadingBillingItem = false;
}

// Checks the dialog's input, then starts the store. The text "Rent" leads to a harvest item, every
// other text to a maintenance item. A refused check returns a finished task and does not call
// `accepted`, so the caller can keep its dialog open.
QCoro::Task<> FinanceController::goToSaveBillingContractItem(QString typeText, QString contractId,
                                                             std::function<void()> accepted) {
    FinanceContractDetailState& d = *contract_;
    const bool harvest = typeText == u"Rent";
    // Both kinds need a chosen billing item from a loaded list.
    if (d.isLoadingBillingItem() || d.selectedBillingItem().isEmpty()) return [] -> QCoro::Task<> { co_return; }();
    // Only maintenance items carry quantity, unit and price, so a harvest item skips the form's
    // validation.
    if (!harvest && !d.itemFormKey.validate()) return [] -> QCoro::Task<> { co_return; }();
    // Called once the input passes, before the server has answered. The store reads
    // `billingItemId` and the item fields after this call, so the callback must leave them
    // untouched.
    if (accepted) accepted();
    // The user's submit, on the contract open now.
    d.isLoadingDetail.set(d.ticket(), true);
    if (harvest) return fetchAddBillingHarvestItem(std::move(contractId));
    return fetchAddBillingMaintenanceItem(QStringLiteral("Maintenance"), std::move(contractId));
}

QCoro::Task<> FinanceController::fetchAddBillingHarvestItem(QString contractId) {
    return storeContractItem(ItemStore::Harvest, QStringLiteral("Harvest"), std::move(contractId));
}

QCoro::Task<> FinanceController::fetchAddBillingMaintenanceItem(QString type, QString contractId) {
    return storeContractItem(ItemStore::Maintenance, std::move(type), std::move(contractId));
}

// Stores one item on contract `contractId`. Exactly one of the two request models is filled, by
// `kind`, and the service call gets both. The result goes to the contract that was open at the
// start.
QCoro::Task<> FinanceController::storeContractItem(ItemStore kind, QString type, QString contractId) {
    if (!financeService_) co_return;
    const qb::RecordTicket life = loads_->contract.ticket();
    FinanceContractDetailState& d = *contract_;
    qb::GroupRx<bool>& saving = kind == ItemStore::Harvest ? d.isSavingHarvestItem : d.isSavingMaintenanceItem;
    std::optional<finance::HarvestItemRequestModel> harvest;
    std::optional<finance::MaintenanceItemRequestModel> maintenance;
    if (kind == ItemStore::Harvest) {
        harvest = finance::HarvestItemRequestModel{.billingItemId = d.billingItemId, .type = type};
    } else {
        bool qtyOk = false, priceOk = false;
        // The quantity must be a whole number: "12" is read as 12, while "2,5" fails and stops the
        // store.
        const qint64 qty = d.itemQtyField.text().trimmed().toLongLong(&qtyOk);
        QString priceText = d.itemPriceField.text();
        // Dots are thousands separators here and have to go before the conversion: "1.500" becomes
        // 1500, where a plain conversion would read 1.5. A comma isn't translated as in
        // `contractPriceOf`, so "1.500,50" can't be read and nothing is sent.
        priceText.remove(u'.');
        const double price = priceText.trimmed().toDouble(&priceOk);
        // Digits only reach here; a figure that still cannot be read sends nothing.
        if (!qtyOk || !priceOk) {
            // `goToSaveBillingContractItem` has already raised this veil, and with no request sent
            // nothing else would lower it.
            d.isLoadingDetail.set(life, false);
            co_return;
        }
        maintenance = finance::MaintenanceItemRequestModel{
            .billingItemId = d.billingItemId, .qty = qty, .unit = d.itemUnitField.text(), .price = price, .type = type};
    }
    // Raised only after the figures were read, so the early exit above has no saving flag to undo.
    saving.set(life, true);
    const auto reply = co_await financeService_->fetchAddContractItem(contractId, harvest, maintenance);
    // Another contract opened meanwhile has its own page and flags.
    if (!life.lives()) co_return;
    // A write counts as accepted only with a true status and the message "OK" together; a true
    // status with another message takes the failure path. On acceptance the flags stay raised
    // until the detail reload ends them.
    if (reply && reply->status == true && reply->message == QStringLiteral("OK")) {
        fetchBillingContractDetail(d.contractId());
        co_return;
    }
    d.isLoadingDetail.set(life, false);
    saving.set(life, false);
}

QCoro::Task<> FinanceController::goToDeleteBillingContractItem(QString contractId, QString itemId) {
    return fetchDeleteBillingContractItem(std::move(contractId), std::move(itemId));
}

// Touches two things with different lifetimes: the open contract's page and the contract list
// behind it. The controller's ticket decides whether anything is done after the wait, the
// contract's whether the page is reloaded.
QCoro::Task<> FinanceController::fetchDeleteBillingContractItem(QString contractId, QString itemId) {
    if (!financeService_) co_return;
    const qb::OwnTicket own = loads_->own.ticket();
    const qb::RecordTicket life = loads_->contract.ticket();
    FinanceContractDetailState& d = *contract_;
    // The delete holds the contract list's loading state like a load does.
    const int ticket = loads_->contracts.begin();
    // The ticket just taken makes a list load already running stale, so its reply can't end this
    // flag while the delete is still under way.
    lists_->isLoadingContract = true;
    d.isLoadingDetail.set(life, true);
    const auto reply = co_await financeService_->fetchDeleteBillingContractItem(contractId, itemId);
    if (!own.lives()) co_return;
    // The contract list's flag is the list's; the page's are the contract's, still open or not.
    if (reply && reply->status == true && reply->message == QStringLiteral("OK")) {
        // Without this test, a contract closed during the delete would be loaded again, and one
        // opened meanwhile would be replaced by the old one.
        if (life.lives()) fetchBillingContractDetail(contractId);
        fetchBillingContractList();
        co_return;
    }
    d.isLoadingDetail.set(life, false);
    // If a newer list load has begun, the flag belongs to it and is left alone.
    if (loads_->contracts.isLatest(ticket)) lists_->isLoadingContract = false;
}

void FinanceController::fetchcontractsWithPagination(int page) {
    // The page is stored, not just passed on, so later reloads, such as the one after an item is
    // deleted, ask for the same page again.
    lists_->contractPage = page;
    fetchBillingContractList();
}

void FinanceController::fetchBilingWithPagination(int page) {
    lists_->invoicePage = page;
    fetchBillingInvoiceList();
}

QCoro::Task<> FinanceController::fetchBankAccountList() {
    if (!financeService_) co_return;
    QPointer<FinanceController> self(this);
    FinanceContractFormState& f = *contractForm_;
    const int ticket = loads_->banks.begin();
    f.isLoadingBank = true;
    const auto reply = co_await financeService_->fetchBankAccountList();
    if (!self || !loads_->banks.isLatest(ticket)) co_return;
    // A failed reply keeps the accounts loaded earlier, so the pickers remain usable; a true
    // status without data empties them.
    if (reply && reply->status == true)
        f.bankList.assign(reply->data ? reply->data->data : QList<finance::bank_account_list::Datum>{});
    f.isLoadingBank = false;
}

bool FinanceController::isOpeningContract() const {
    return lists_->isOpeningContract();
}

// Loads the chart for the contract open at the time of the call, so that contract has to be opened
// first. Without the service the result is false, which `openBillingContract` treats like a
// transfer that brought no reply.
QCoro::Task<bool> FinanceController::fetchChartHarvest(QString siteName) {
    if (!systemDataService_) return [] -> QCoro::Task<bool> { co_return false; }();
    return billing::loadChartHarvest(loads_->contract.ticket(), *systemDataService_, std::move(siteName),
                                     financeChartFields(*contract_));
}

// Worked out from the current points, not read from `maxHeight`: a largest value of 50 kWh gives
// 60.
double FinanceController::maxValueHeight() const {
    return billing::maxValueHeight(contract_->chartHarvestKwh());
}

// This accessor and the two below hand out a read view, so a chart can follow the values while
// writing stays with the controller.
const qb::RxRead<QList<systemdata::ChartHrKwh>>& FinanceController::chartHarvestKwh() const {
    return contract_->chartHarvestKwh;
}

const qb::RxRead<double>& FinanceController::maxHeight() const {
    return contract_->maxHeight;
}

const qb::RxRead<bool>& FinanceController::isRefreshHarvestChart() const {
    return contract_->isRefreshHarvestChart;
}

void FinanceController::cleanConfirmationPayment() {
    FinancePaymentState& p = *payment_;
    // The chosen bank account lives in `contractForm_` and is shared by the payment and contract
    // forms, so this call reaches the contract form's pick as well. `addBillingContract` relies on
    // that before it shows its form.
    billing::cleanPaymentForm({p.paymentImages, contractForm_->bankAccountId, p.paymentDate, p.paymentDescField,
                               p.paymentProviderField, p.accountNameField, p.accountNumberField,
                               p.paymentAmountField});
}

QCoro::Task<> FinanceController::addBillingContract() {
    QPointer<FinanceController> self(this);
    const qb::OwnTicket own = loads_->own.ticket();
    cleanConfirmationPayment();
    fetchBankAccountList();
    qb::RouteResult closed = pushFinancePage<ContractFormView>(self, QStringLiteral("ContractFormView"), {});
    // Noted before the wait, because `fetchAddBillingContract` pops exactly this route, with the
    // result true, once the contract is stored.
    contractFormRoute_ = closed.routeId;
    const std::optional<QVariant> result = co_await closed;
    if (!own.lives()) co_return;
    // Back to 0 when the form closes, so the reply of a store still on its way finds no page to
    // pop.
    contractFormRoute_ = 0;
    // Only the boolean true that a successful store passes on reloads the list; a form closed in
    // another way leaves it as it is.
    if (result && result->typeId() == QMetaType::Bool && result->toBool()) fetchBillingContractList();
}

// Opens the contract of a tapped row in three stages: a fresh lifetime, the month's chart of its
// site, then the detail page, which is awaited until it closes. After each wait the lifetime is
// checked, so only the latest tap goes on.
QCoro::Task<> FinanceController::openBillingContract(int row) {
    if (row < 0 || row >= lists_->contractList.size()) co_return;
    QPointer<FinanceController> self(this);
    // A copy, because the list may be reloaded while the chart is on its way.
    const billing::ContractRow contract = lists_->contractList.at(row);
    const QString siteName = contract.project ? contract.project->projectName.value_or(QString()) : QString();
    const QString id = contract.id.value_or(QString());
    // Noted before the wait; compared afterwards, it shows whether the user has left the list.
    const billing::ListSpot tapped = billing::listSpot(lists_->menuIndex());
    // From nothing: without a site the chart stays empty, and a failed chart shows no other's. A
    // second tap replaces the first: the first's chart lands nowhere and its page never opens.
    const qb::RecordTicket life = openFinanceContract(loads_->contract, *contract_, id);
    // Written even when there is no site: an earlier tap that was replaced returns without
    // touching the flag, so this one has to turn it off.
    lists_->isOpeningContract = !siteName.isEmpty();
    if (!siteName.isEmpty()) {
        // The page waits for the chart, so it opens with the figures in place and not with an
        // empty chart that fills later.
        const bool answered = co_await fetchChartHarvest(siteName);
        if (!life.lives()) co_return;
        lists_->isOpeningContract = false;
        // The page still opens, with an empty chart.
        if (!answered) qb::Alerts::instance().failed(qb::kUnknownNetworkError);
    }
    // Only over the list that was tapped: a user gone elsewhere meanwhile gets no page.
    if (!billing::stillOn(tapped, lists_->menuIndex())) {
        loads_->contract.close();
        co_return;
    }
    qb::RouteResult closed =
        pushFinancePage<ContractDetailView>(self, QStringLiteral("ContractDetailView"), {{ContractDetailView::kContractIdArgument, id}});
    co_await closed;
    // Another contract opened meanwhile owns the statement now.
    if (!life.lives()) co_return;
    // What the page showed goes with it, and so does every reply still on its way for it.
    loads_->contract.close();
    // The statement belongs to the page: later invoice loads are the invoice list's again.
    contract_->contractInvoiceMode = false;
}

// Changes both filters before the one load that reads them. The ticks are dropped because they
// name rows of the old filter, and the new filter may turn a cancel of the selection into a
// delete.
QCoro::Task<> FinanceController::chooseInvoiceFilter(QString status, QString cancelled) {
    FinanceListState& s = *lists_;
    s.invoiceStatus = std::move(status);
    s.cancelledFilter = std::move(cancelled);
    s.selectedInvoiceIds.clear();
    s.isSelectingInvoices = false;
    return fetchBillingInvoiceList();
}

// Keeps each id at most once: ticking an id already present, or unticking an absent one, changes
// nothing.
void FinanceController::setInvoiceTicked(const QString& id, bool ticked) {
    qb::RxList<QString>& ids = lists_->selectedInvoiceIds;
    const qsizetype at = ids().indexOf(id);
    if (ticked && at < 0) ids.append(id);
    else if (!ticked && at >= 0) ids.removeAt(at);
}

bool FinanceController::isInvoiceTicked(const QString& id) const {
    return lists_->selectedInvoiceIds().contains(id);
}

// The contract list sends the same two sort values, so its next load loses the sort as well.
QCoro::Task<> FinanceController::resetInvoiceSort() {
    lists_->sortBy = QString();
    lists_->sortType = QString();
    return fetchBillingInvoiceList();
}

// Live invoices can be selected by every role; under another filter, where the selection would be
// deleted and not cancelled, only the administrator may select.
bool FinanceController::invoicesSelectable() const {
    return lists_->cancelledFilter() == u"false" || lists_->roles() == u"Administrator";
}

// The filter in force decides the action: a live invoice is cancelled, one listed under another
// filter is deleted. `goToDeleteSelectedInvoice` follows the same rule.
QCoro::Task<> FinanceController::goToDeleteInvoice(QString id) {
    return lists_->cancelledFilter() == u"false" ? fetchCancelBillingInvoice(std::move(id))
                                                 : fetchDeleteInvoice(std::move(id));
}

QCoro::Task<> FinanceController::fetchCancelBillingInvoice(QString id) {
    return writeInvoices(InvoiceWrite::CancelOne, {std::move(id)});
}

QCoro::Task<> FinanceController::fetchDeleteInvoice(QString id) {
    return writeInvoices(InvoiceWrite::DeleteOne, {std::move(id)});
}

QCoro::Task<> FinanceController::goToDeleteSelectedInvoice(QList<QString> ids) {
    return lists_->cancelledFilter() == u"false" ? fetchCancelSelectedInvoice(std::move(ids))
                                                 : fetchDeleteSelectedInvoice(std::move(ids));
}

QCoro::Task<> FinanceController::fetchCancelSelectedInvoice(QList<QString> ids) {
    return writeInvoices(InvoiceWrite::CancelSelected, std::move(ids));
}

QCoro::Task<> FinanceController::fetchDeleteSelectedInvoice(QList<QString> ids) {
    return writeInvoices(InvoiceWrite::DeleteSelected, std::move(ids));
}

// The common path of the four invoice writes. The single kinds use the first id, the others the
// whole selection; waiting, guarding and reloading are the same for all.
QCoro::Task<> FinanceController::writeInvoices(InvoiceWrite kind, QList<QString> ids) {
    if (!financeService_) co_return;
    const qb::OwnTicket own = loads_->own.ticket();
    // The write holds the list's loading state like a load does, so a load started meanwhile
    // owns it from then on.
    const int ticket = loads_->invoices.begin();
    lists_->isLoadingInvoice = true;
    finance::InvoiceRequest selection;
    selection.selected = ids;
    // No temporaries in the awaited calls (GCC 12 destroys such a temporary twice).
    const QString id = ids.value(0);
    std::optional<GlobalResponse> reply;
    switch (kind) {
    case InvoiceWrite::CancelOne:
        reply = co_await financeService_->fetchCancelBillingInvoice(id);
        break;
    case InvoiceWrite::DeleteOne:
        reply = co_await financeService_->fetchDeleteInvoice(id);
        break;
    case InvoiceWrite::CancelSelected:
        reply = co_await financeService_->fetchCancelSelectedInvoice(selection);
        break;
    case InvoiceWrite::DeleteSelected:
        reply = co_await financeService_->fetchDeleteSelectedInvoice(selection);
        break;
    }
    if (!own.lives()) co_return;
    if (reply && reply->status == true && reply->message == QStringLiteral("OK")) {
        // The loading flag stays on and passes to this load, so the list shows no idle moment
        // between the write and the fresh rows.
        fetchBillingInvoiceList();
        co_return;
    }
    if (loads_->invoices.isLatest(ticket)) lists_->isLoadingInvoice = false;
}

QCoro::Task<> FinanceController::addInvoice() {
    QPointer<FinanceController> self(this);
    const qb::OwnTicket own = loads_->own.ticket();
    qb::RouteResult closed =
        pushFinancePage<FormInvoiceView>(self, QStringLiteral("FormInvoiceView"), {{QStringLiteral("type"), QStringLiteral("invoice")}});
    // The list is reloaded whatever the form returned, since this wait does not look at the
    // result.
    co_await closed;
    if (!own.lives()) co_return;
    fetchBillingInvoiceList();
}

void FinanceController::openInvoiceDetail(int row) {
    if (row < 0 || row >= lists_->invoiceList.size()) return;
    // A reference is enough here: the ids are copied into the arguments before the push, and
    // nothing is awaited.
    const billing::InvoiceRow& inv = lists_->invoiceList.at(row);
    QVariantMap args{{QStringLiteral("billingId"), inv.id.value_or(QString())}};
    // The project id goes along only while the invoice isn't paid, so a paid one opens with its
    // billing id alone.
    if (inv.status != QStringLiteral("Paid")) args.insert(QStringLiteral("projectId"), inv.projectId.value_or(QString()));
    pushFinancePage<InvoicesDetailView>(this, QStringLiteral("InvoicesDetailView"), args);
}

void FinanceController::openPaymentConfirmation(int row) {
    if (row < 0 || row >= lists_->invoiceList.size()) return;
    const billing::InvoiceRow& inv = lists_->invoiceList.at(row);
    // An invoice without items opens no payment page; the tap then has no effect.
    if (inv.items.isEmpty()) return;
    pushFinancePage<PaymentConfirmationView>(this, QStringLiteral("PaymentConfirmationView"),
                                             {{QStringLiteral("billingId"), inv.id.value_or(QString())},
                                              {QStringLiteral("projectId"), inv.projectId.value_or(QString())}});
}

// Opens the payments of the invoice held in `payment_`, so its detail has to be loaded first; no
// list row is involved.
void FinanceController::openOpenInvoicePayments() {
    const auto& inv = payment_->invoiceDetail();
    pushFinancePage<PaymentConfirmationView>(this, QStringLiteral("PaymentConfirmationView"),
                                             {{QStringLiteral("billingId"), inv.id.value_or(QString())},
                                              {QStringLiteral("projectId"), inv.projectId.value_or(QString())}});
}
