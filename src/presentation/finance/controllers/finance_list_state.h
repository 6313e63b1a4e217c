#pragma once
// The finance screen, its menu and its two lists: the pages, searches, filters and sort, which
// outlive a switch between the lists and the pages pushed from them.
#include "datalayers/models/finance/response/billing_contract_list_response_model.h"
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QStringList>

struct FinanceListState {
    // The signed-in user's role name; "null" when none is stored.
    qb::Rx<QString> roles;
    const QStringList menuItems{QStringLiteral("Invoices"), QStringLiteral("Contracts")};
    // 0 the invoice list, 1 the contract list.
    qb::Rx<int> menuIndex{0};
    qb::Rx<QString> contractTitle{QStringLiteral("Contract")};
    qb::Rx<QString> invoiceTitle{QStringLiteral("Invoice")};

    TextFieldHolder contractSearch;
    // The page the next contract load asks for.
    qb::Rx<int> contractPage{1};
    qb::RxList<finance::billing_contract_list::Datum> contractList;
    qb::Rx<PageMeta> contractMeta;
    qb::Rx<bool> isLoadingContract{false};
    // A contract row waits for its chart, from the tap to its page.
    qb::Rx<bool> isOpeningContract{false};

    TextFieldHolder invoiceSearch;
    qb::Rx<int> invoicePage{1};
    qb::RxList<finance::billing_invoice_list::Datum> invoiceList;
    qb::Rx<PageMeta> invoiceMeta;
    qb::Rx<bool> isLoadingInvoice{false};
    // Empty (all), "Unpaid" or "Paid".
    qb::Rx<QString> invoiceStatus;
    // "false" the live invoices, "true" the bin; set to "false" at start-up.
    qb::Rx<QString> cancelledFilter;
    // The invoice list's sort, also sent with the contract list: "date" or "created_at", and
    // "asc" or "desc"; empty until chosen.
    qb::Rx<QString> sortBy;
    qb::Rx<QString> sortType;
    qb::Rx<bool> isSelectingInvoices{false};
    // In ticking order.
    qb::RxList<QString> selectedInvoiceIds;
};
