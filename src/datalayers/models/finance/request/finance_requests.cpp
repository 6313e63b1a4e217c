/*
 * Builds the JSON bodies of the finance requests in two steps: a record becomes an object from its
 * field table, then the object becomes text. Between the two, a body holding a number that is not
 * finite is turned into nothing, and that result passes through to the text. The multiple item
 * store takes its own path and returns its object directly.
 */
#include "datalayers/models/finance/request/billing_contract_request_model.h"
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "datalayers/models/finance/request/billing_item_request_model.h"
#include "platform/rx.h"

#include <cmath>

namespace finance {

namespace {
// Walks objects and arrays to any depth and stops at the first bad number: {"vat": 23.0,
// "discount": NaN} gives false. Integers, texts and empty containers pass.
bool allNumbersFinite(const qb::Json& j) {
    if (j.is_number_float()) return std::isfinite(j.get<double>());
    if (j.is_structured())
        for (const auto& v : j)
            if (!allNumbersFinite(v)) return false;
    return true;
}
}  // namespace

// The check has to come before the text is made, because dump writes NaN and infinity as null
// without failing.
std::optional<qb::Json> finiteBody(qb::Json body) {
    if (!allNumbersFinite(body)) return std::nullopt;
    return body;
}

std::optional<QString> compactText(const std::optional<qb::Json>& body) {
    if (!body) return std::nullopt;
    return QString::fromStdString(body->dump());
}

#define FINANCE_REQUEST_BODY_IO(Record)                                                              \
    std::optional<qb::Json> Record::toMap() const { return finiteBody(qb::toJson(*this)); }        \
    std::optional<QString> Record::toJson() const { return compactText(toMap()); }

FINANCE_REQUEST_BODY_IO(BillingContractRequestModel)
FINANCE_REQUEST_BODY_IO(HarvestItemRequestModel)
FINANCE_REQUEST_BODY_IO(MaintenanceItemRequestModel)
FINANCE_REQUEST_BODY_IO(BillingInvoiceRequestModel)
FINANCE_REQUEST_BODY_IO(UnNumberBillingInvoiceRequestModel)
FINANCE_REQUEST_BODY_IO(InvoicePaymentRequestModel)
FINANCE_REQUEST_BODY_IO(InvoiceRequest)
FINANCE_REQUEST_BODY_IO(BillingItemRequestModel)
FINANCE_REQUEST_BODY_IO(ItemcategoryRequestModel)

qb::Json BillingItem::toMap() const { return qb::toJson(*this); }

// Lines are read from the list at the moment of the call. A null or empty list still gives
// {"items": []}. The lines' numbers are integers, so no finite check is needed.
qb::Json BillingItemRequest::toJson() const {
    qb::Json lines = qb::Json::array();
    if (items)
        for (const BillingItem& line : items->value()) lines.push_back(line.toMap());
    return qb::Json{{"items", std::move(lines)}};
}

}  // namespace finance
