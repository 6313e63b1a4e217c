#pragma once
// Every field of "/biling" and of the pages pushed from it: the two lists, the open contract
// with its chart, the open invoice with its print, and the payment confirmation form.
#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/money.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QDateTime>
#include <QStringList>

#include <optional>

// The open contract, emptied by each opening.
struct BilingContractState : qb::Group<BilingContractState> {
    using Group::Group;
    qb::GroupRx<finance::billing_contract_detail::Data> contractDetail;
    qb::GroupRxList<finance::billing_contract_detail::ItemElement> harvestItems;
    qb::GroupRxList<finance::billing_contract_detail::ItemElement> maintenanceItems;
    // The open contract's number: the invoice list's contract filter in contract mode.
    qb::GroupRx<QString> contractNo;
    // Newest `date` first.
    qb::GroupRxList<finance::billing_invoice_list::Datum> contractInvoices;
    qb::GroupRx<int> rentInvoiceCount{0};
    qb::GroupRxList<systemdata::ChartHrKwh> chartHarvestKwh;
    // kWh harvested this month at the contract's site.
    qb::GroupRx<double> harvest{0};
    // Top of the chart's value axis.
    qb::GroupRx<double> maxHeight{0};
    // Read by the chart; only ever set to false.
    qb::GroupRx<bool> isRefreshHarvestChart{false};
};

// The open invoice, emptied when another invoice opens.
struct BilingInvoiceState : qb::Group<BilingInvoiceState> {
    using Group::Group;
    qb::GroupRx<finance::billing_invoice_detail::Data> invoiceDetail;
    // The invoice's banks: the payment destinations.
    qb::GroupRxList<finance::billing_invoice_detail::Bank> bankList;
    qb::GroupRx<bool> hasKwhItem{false};
    qb::GroupRx<qb::Quantity> kwhQuantity;
};

// The open contract's and the open invoice's groups, and beside them what outlives an opening.
struct BilingState : BilingContractState, BilingInvoiceState {
    BilingState(qb::OpenRecord& contract, qb::OpenRecord& invoice)
        : BilingContractState(contract), BilingInvoiceState(invoice) {}
    qb::RecordTicket contractTicket() const { return BilingContractState::ticket(); }
    qb::RecordTicket invoiceTicket() const { return BilingInvoiceState::ticket(); }

    // ---- Free: each outlives an opening ----
    // The signed-in user's role name; "null" when none is stored.
    qb::Rx<QString> roles;
    // 0 "Invoices", 1 "Contracts".
    qb::Rx<int> menuIndex{0};
    // The 5th of the month after the controller's start, at midnight.
    QDateTime usageMonth;
    // A contract or an invoice is loading: the screen's veil, held by the latest of those loads.
    qb::Rx<bool> isLoadingDetail{false};
    // A contract row waits for its contract and chart, from the tap to its page.
    qb::Rx<bool> isOpeningContract{false};

    // ---- Invoice list: its page, search and filters ----
    TextFieldHolder invoiceSearch;
    qb::Rx<bool> isLoadingInvoice{false};
    qb::RxList<finance::billing_invoice_list::Datum> invoiceList;
    qb::Rx<PageMeta> invoiceMeta;
    qb::Rx<int> invoicePage{1};
    // Empty (all), "Unpaid" or "Paid".
    qb::Rx<QString> invoiceStatus;
    // The back-office roles' q_cancelled; nothing sets another value.
    qb::Rx<QString> cancelledFilter{QStringLiteral("false")};
    // "asc" or "desc"; "date" or "created_at"; empty until chosen. Also sent with the contracts.
    qb::Rx<QString> sortType;
    qb::Rx<QString> sortBy;

    // ---- Contract list: its page and search ----
    TextFieldHolder contractSearch;
    qb::Rx<bool> isLoadingContract{false};
    qb::RxList<finance::billing_contract_list::Datum> contractList;
    qb::Rx<PageMeta> contractMeta;
    qb::Rx<int> contractPage{1};

    // ---- What is asked to open ----
    // The contract tapped: the next contract load's argument.
    qb::Rx<QString> contractId;
    // On while a contract's page is open: the invoice list load fills `contractInvoices`.
    qb::Rx<bool> contractInvoiceMode{false};
    // The invoice tapped: the next invoice load's argument.
    qb::Rx<QString> invoiceId;

    // The invoice print the user asked for last (a statement row's or the open invoice's), shown
    // in its dialog over whichever page asked.
    qb::Rx<bool> isPrinting{false};
    qb::Rx<QString> printStatus;
    qb::Rx<QString> printUrl;

    // ---- Payment confirmation form: what the user types and picks ----
    qb::Rx<QString> bankAccountId;
    // "yyyy-MM-dd".
    qb::Rx<QString> paymentDate;
    TextFieldHolder paymentDescField;
    TextFieldHolder paymentProviderField;
    TextFieldHolder accountNameField;
    TextFieldHolder accountNumberField;
    TextFieldHolder paymentAmountField;
    // The proof files; none until the form is first emptied.
    qb::Rx<std::optional<QStringList>> imageFileMulti;
    // Never set true on this screen.
    qb::Rx<bool> isLoadingBank{false};
};
