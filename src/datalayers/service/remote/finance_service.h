#pragma once
// The REST client of the billing API: contracts and their items, invoices and their items,
// cancelling and deleting invoices, the invoice print, payments, payment confirmations and their
// review, the bank accounts, and the billing items and categories of the settings' tables.
// Every operation returns the reply (callers judge it) or nothing when the call failed.
#include "datalayers/models/crm/file_url_response.h"
#include "datalayers/models/finance/request/billing_contract_request_model.h"
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "datalayers/models/finance/request/billing_item_request_model.h"
#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "datalayers/models/finance/response/billing_item_list_response_model.h"
#include "datalayers/models/finance/response/invoice_response_model.h"
#include "datalayers/models/finance/response/item_category_list_response_model.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

class FinanceService : public CacheManager {
public:
    explicit FinanceService(QString urlApps) : urlApps(std::move(urlApps)) {}

    const QString urlApps;

    template <class R>
    using Reply = QCoro::Task<std::optional<R>>;

    // Contracts.
    Reply<finance::BillingContractListResponseModel> fetchBillingContractList(int page, const QString& role,
                                                                              const QString& search,
                                                                              const QString& qType,
                                                                              const QString& qOrderType) const;
    Reply<finance::BillingContractDetailResponseModel> fetchBillingContractDetail(const QString& id) const;
    // Outside 200..404 the reply's `message` (or the network text) shows in the red snackbar.
    Reply<GlobalResponse> fetchAddBillingContract(const finance::BillingContractRequestModel& model) const;
    Reply<GlobalResponse> fetchUpdateBillingContract(const QString& id,
                                                     const finance::BillingContractRequestModel& model) const;
    Reply<GlobalResponse> fetchDeleteBillingContract(const QString& id) const;
    // Sends the harvest record when one is given, else the maintenance record.
    Reply<GlobalResponse> fetchAddContractItem(
        const QString& id, const std::optional<finance::HarvestItemRequestModel>& harvestModel = std::nullopt,
        const std::optional<finance::MaintenanceItemRequestModel>& maintenanceModel = std::nullopt) const;
    Reply<GlobalResponse> fetchDeleteBillingContractItem(const QString& id, const QString& itemId) const;

    // Invoices, payments and confirmations.
    Reply<finance::BillingInvoiceListResponseModel> fetchBillingInvoiceList(
        const QString& qCancelled, int page, const QString& paging, const QString& contract, const QString& role,
        const QString& search, const QString& orderBy, const QString& orderByType, const QString& status) const;
    Reply<finance::BillingInvoiceDetailResponseModel> fetchBillingInvoiceDetail(const QString& id) const;
    Reply<finance::InvoiceResponseModel> fetchAddBillingInvoice(const finance::BillingInvoiceRequestModel& model) const;
    Reply<finance::InvoiceResponseModel> fetchAddBillingInvoice(
        const finance::UnNumberBillingInvoiceRequestModel& model) const;
    Reply<GlobalResponse> fetchAddInvoiceItemMulti(const QString& id, const finance::BillingItemRequest& items) const;
    Reply<GlobalResponse> fetchDeleteInvoice(const QString& id) const;
    Reply<GlobalResponse> fetchCancelBillingInvoice(const QString& id) const;
    Reply<GlobalResponse> fetchDeleteSelectedInvoice(const finance::InvoiceRequest& selection) const;
    Reply<GlobalResponse> fetchCancelSelectedInvoice(const finance::InvoiceRequest& selection) const;
    Reply<crm::PrintResponseModelGlobal> fetchPrintInvoice(const QString& id) const;
    Reply<GlobalResponse> fetchAddInvoicePayment(const QString& id,
                                                 const finance::InvoicePaymentRequestModel& model) const;
    // The eight texts ("status" always "Open"), then one "images[]" part per file, each read whole.
    // Silent: a failure, an unreadable file included, gives nothing and no snackbar.
    Reply<GlobalResponse> fetchAddPaymentConfirmation(const QString& accountName, const QString& accountNumber,
                                                      const QString& amount, const QString& date,
                                                      const QString& desc, const QString& invoiceId,
                                                      const QString& bankAccountId, const QStringList& files,
                                                      const QString& provider) const;
    Reply<crm::PrintResponseModelGlobalGet> fetchPaymentConfirmationConfim(const QString& confirmationId,
                                                                           const QString& invoiceId) const;
    Reply<crm::PrintResponseModelGlobalGet> fetchPaymentConfirmationFail(const QString& confirmationId,
                                                                         const QString& invoiceId) const;

    // Bank accounts.
    Reply<finance::BankAccountListResponseModel> fetchBankAccountList() const;

    // Billing items and item categories; `paging` none asks "50".
    Reply<finance::BillingItemListResponseModel> fetchBillingItemList(
        int page, const std::optional<QString>& paging = std::nullopt, const QString& qCategory = QString()) const;
    Reply<GlobalResponse> fetchAddBillingItem(const finance::BillingItemRequestModel& model) const;
    Reply<GlobalResponse> fetchUpdateBillingItem(const QString& id, const finance::BillingItemRequestModel& model) const;
    Reply<GlobalResponse> fetchDeleteBillingItem(const QString& id) const;
    Reply<finance::ItemCategoryListResponseModel> fetchItemCategoryList(int page) const;
    Reply<GlobalResponse> fetchAddItemCategory(const finance::ItemcategoryRequestModel& model) const;
    Reply<GlobalResponse> fetchUpdateItemCategory(const QString& id,
                                                  const finance::ItemcategoryRequestModel& model) const;
    Reply<GlobalResponse> fetchDeleteItemCategory(const QString& id) const;

    // 200..404 decoded, no time-out; an exception shows the network text (every call but the
    // upload, which is silent). JSON bodies carry "application/json; charset=utf-8".
    qb::CallFrame alerting() const;
    qb::CallFrame silent() const;
};
