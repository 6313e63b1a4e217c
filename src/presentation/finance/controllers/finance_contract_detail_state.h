#pragma once
// The open contract: its record, items, statement in contract mode, this month's harvest chart,
// the invoice prints and the item dialogs.
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "datalayers/models/finance/response/billing_item_list_response_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "presentation/login/controllers/form_key.h"

#include <QDateTime>

#include <optional>

struct FinanceContractDetailState {
    explicit FinanceContractDetailState(const QDateTime& usageMonthStart) : usageMonth(usageMonthStart) {}

    qb::Rx<QString> contractId;
    // The open contract's number: the invoice list's contract filter in contract mode.
    qb::Rx<QString> contractNo;
    qb::Rx<finance::billing_contract_detail::Data> contractDetail;
    // On while a contract's page is open: the invoice list load fills `contractInvoices`.
    qb::Rx<bool> contractInvoiceMode{false};
    // Newest `date` first.
    qb::RxList<finance::billing_invoice_list::Datum> contractInvoices;
    qb::Rx<int> rentInvoiceCount{0};
    // The open contract is 3 or more whole days old.
    qb::Rx<bool> contractItemsLocked{false};
    qb::RxList<finance::billing_contract_detail::ItemElement> harvestItems;
    qb::RxList<finance::billing_contract_detail::ItemElement> maintenanceItems;
    // The month named on the "Current Month Usage" card: the 5th of the month after the
    // controller's creation, at midnight.
    qb::Rx<QDateTime> usageMonth;
    qb::Rx<bool> isLoadingDetail{false};
    // The contract being updated or invoiced.
    std::optional<QString> billingContractId;

    qb::RxList<systemdata::ChartHrKwh> chartHarvestKwh;
    // Top of the chart's value axis.
    qb::Rx<double> maxHeight{0};
    // Read by the chart; only ever set to false.
    qb::Rx<bool> isRefreshHarvestChart{false};
    // kWh harvested this month at the contract's site.
    qb::Rx<double> harvest{0};

    qb::Rx<bool> isPrinting{false};
    qb::Rx<QString> printStatus;
    qb::Rx<QString> printUrl;

    qb::Rx<QString> billingItemCategory;
    qb::RxList<finance::billing_item_list::Datum> billingItemList;
    qb::Rx<int> billingItemPage{1};
    qb::Rx<bool> isLoadingBillingItem{true};
    std::optional<QString> billingItemId;
    qb::Rx<QString> selectedBillingItem;
    TextFieldHolder itemQtyField;
    TextFieldHolder itemUnitField;
    TextFieldHolder itemPriceField;
    FormKey itemFormKey;
    qb::Rx<bool> isSavingHarvestItem{false};
    qb::Rx<bool> isSavingMaintenanceItem{false};
};
