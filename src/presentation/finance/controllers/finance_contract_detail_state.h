#pragma once
// The open contract: its record, items, statement and this month's harvest chart, emptied by each
// opening; and, free of it, the contract mode, the usage month, the last print and the item
// dialogs.
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "datalayers/models/finance/response/billing_item_list_response_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "platform/state_group.h"
#include "presentation/login/controllers/form_key.h"

#include <QDateTime>

#include <optional>

struct FinanceContractDetailState : qb::Group<FinanceContractDetailState> {
    FinanceContractDetailState(qb::OpenRecord& record, const QDateTime& usageMonthStart)
        : Group(record), usageMonth(usageMonthStart) {}

    // ---- The open contract ----
    qb::GroupRx<QString> contractId;
    // The open contract's number: the invoice list's contract filter in contract mode.
    qb::GroupRx<QString> contractNo;
    qb::GroupRx<finance::billing_contract_detail::Data> contractDetail;
    // Newest `date` first.
    qb::GroupRxList<finance::billing_invoice_list::Datum> contractInvoices;
    qb::GroupRx<int> rentInvoiceCount{0};
    // The open contract is 3 or more whole days old.
    qb::GroupRx<bool> contractItemsLocked{false};
    qb::GroupRxList<finance::billing_contract_detail::ItemElement> harvestItems;
    qb::GroupRxList<finance::billing_contract_detail::ItemElement> maintenanceItems;
    qb::GroupRx<bool> isLoadingDetail{false};
    qb::GroupRx<bool> isSavingHarvestItem{false};
    qb::GroupRx<bool> isSavingMaintenanceItem{false};

    qb::GroupRxList<systemdata::ChartHrKwh> chartHarvestKwh;
    // Top of the chart's value axis.
    qb::GroupRx<double> maxHeight{0};
    // Read by the chart; only ever set to false.
    qb::GroupRx<bool> isRefreshHarvestChart{false};
    // kWh harvested this month at the contract's site.
    qb::GroupRx<double> harvest{0};

    // ---- Free: each outlives an opening ----
    // On while a contract's page is open: the invoice list load fills `contractInvoices`. The
    // page's own, set by the page and by the invoice form, ended when the page closes.
    qb::Rx<bool> contractInvoiceMode{false};
    // The month named on the "Current Month Usage" card: the 5th of the month after the
    // controller's creation, at midnight.
    qb::Rx<QDateTime> usageMonth;
    // The contract the user is updating or invoicing, as the form was opened for it.
    std::optional<QString> billingContractId;

    // The invoice print the user asked for last (a statement row's or the open invoice's), shown
    // in its dialog over whichever page asked.
    qb::Rx<bool> isPrinting{false};
    qb::Rx<QString> printStatus;
    qb::Rx<QString> printUrl;

    // The item dialogs: the billing items are a master list, the rest what the user picks and types.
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
};
