/*
 * Builds the billing requests for contracts, invoices, payments, bank accounts, items and item
 * categories, and sends each through a call frame made for that call. Lists go straight to the
 * frame, while a path that holds an id goes through a helper that takes the id as well. Apart from
 * fetchAddBillingContract, bodies made by toMap pass through financeJson, which stops before any
 * request when there is no body. fetchAddBillingContract runs the transfer and decoding steps
 * itself, so that it can show the server's own message. Callers get an optional reply, and the
 * methods share just the base address urlApps.
 */
#include "datalayers/service/remote/finance_service.h"

#include "datalayers/service/remote/id_guard.h"
#include "platform/alerts.h"

using qb::Request;
using qb::seg;

namespace {

// A list query of the billing API: an empty value goes as the key alone.
Request financeList(QString path, qb::Pairs query) {
    // The query pairs keep their keys even when a filter is unused.
    Request r = Request::get(std::move(path), std::move(query), false);
    // With this flag, the pairs page "2" and project_id "" go out as page=2&project_id. Without
    // it, the empty filters of the lists below would be written differently.
    r.bareEmptyQueryKeys = true;
    return r;
}

// Passes false as the third argument just as financeList does, but has no query, so the flag for
// empty keys doesn't matter.
Request financeGet(QString path) { return Request::get(std::move(path), {}, false); }
// A GET that cancels, confirms or refutes: sent once.
Request financeChange(QString path) { return Request::changingGet(std::move(path)); }

// Used for deletes without a body. fetchDeleteSelectedInvoice has one and therefore builds its
// request from Request::del directly.
Request financeDelete(QString path) {
    Request r = Request::del(std::move(path));
    r.jsonHeader = false;
    return r;
}

// A JSON body that could not be written (a real that is not finite) fails the call as an
// exception would: the frame's failure rule, no request.
template <class R>
QCoro::Task<std::optional<R>> financeJson(qb::CallFrame frame, Request request, std::optional<qb::Json> body) {
    // Frame, request and body are taken by value because this is a coroutine: it can suspend in
    // the call below, after the caller's temporaries, such as the result of alerting(), are gone.
    // A reference to them would dangle.
    if (!body) {
        frame.failed(false);
        co_return std::nullopt;
    }
    // Callers pass {} or an empty object as a placeholder body, which is replaced here once the
    // real one is known to exist.
    request.json = std::move(*body);
    co_return co_await frame.call<R>(std::move(request));  // unguarded: returns the reply to its caller
}

// Not a coroutine, so it can take the frame and id by reference: both are used before it returns,
// and financeJson gets its own copy of the frame.
template <class R>
QCoro::Task<std::optional<R>> financeJsonWithId(const qb::CallFrame& frame, const QString& id, Request request,
                                                std::optional<qb::Json> body) {
    // The id is tested before the body, so when both are bad the call ends as a refused id and
    // frame.failed is not reached. By then the arguments have been evaluated: toMap has run and
    // the path is built, and both are dropped.
    if (!qb::isSendableId(id)) return qb::noReply<R>();
    return financeJson<R>(frame, std::move(request), std::move(body));
}

}  // namespace

// A new frame is built on each call, so nothing carries over from one request to the next. The
// JSON content type with its charset is set on the policy here and again in silent(); keep the two
// alike.
qb::CallFrame FinanceService::alerting() const {
    qb::CallPolicy policy{.alertOnException = true};
    policy.jsonContentType = "application/json; charset=utf-8";
    return qb::CallFrame(urlApps, std::move(policy));
}

// Same as alerting() except that alertOnException stays at its default. Here only
// fetchAddPaymentConfirmation uses it.
qb::CallFrame FinanceService::silent() const {
    qb::CallPolicy policy;
    policy.jsonContentType = "application/json; charset=utf-8";
    return qb::CallFrame(urlApps, std::move(policy));
}

// Contracts.

FinanceService::Reply<finance::BillingContractListResponseModel> FinanceService::fetchBillingContractList(
    int page, const QString& role, const QString& search, const QString& qType, const QString& qOrderType) const {
    // One search text fills three keys: "A12" goes out as q_project_no, q_address_name and
    // q_number. The page size is fixed at 50, and project_id is always empty, so it is sent as a
    // bare key.
    return alerting().call<finance::BillingContractListResponseModel>(financeList(
        "billing/contract/index", {{"q_role", role},
                                   {"page", QString::number(page)},
                                   {"q_paging", "50"},
                                   {"project_id", QString()},
                                   {"q_order_type", qOrderType},
                                   {"q_type", qType},
                                   {"q_project_no", search},
                                   {"q_address_name", search},
                                   {"q_number", search}}));
}

// The read ends in /edit and changes nothing, which is why it uses financeGet and not
// financeChange.
FinanceService::Reply<finance::BillingContractDetailResponseModel> FinanceService::fetchBillingContractDetail(
    const QString& id) const {
    return qb::callWithId<finance::BillingContractDetailResponseModel>(
        alerting(), id, financeGet("billing/contract/" + seg(id) + "/edit"));
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchAddBillingContract(
    const finance::BillingContractRequestModel& model) const {
    // The frame is a local of the coroutine, so it lives across both co_awaits and serves the
    // transfer, the status test and the decoding alike.
    const qb::CallFrame frame = alerting();
    // The model arrives by reference and is read here, before the first suspension; nothing below
    // touches it again.
    const auto body = model.toMap();
    if (!body) {
        frame.failed(false);
        co_return std::nullopt;
    }
    // The raw reply is awaited on its own so that the status and body can be looked at before the
    // usual decoding. An empty result ends the call at once, with nothing to read a message from.
    auto raw = co_await qb::CallFrame::transfer(frame, Request::postJson("billing/contract/store", *body));  // unguarded: the store's own outcome
    if (!raw) co_return std::nullopt;
    // This test has to come before decode, which is given the raw reply by move and leaves no body
    // to search for a message.
    if (!frame.inRange(raw->status)) {
        // The store's own rule: the server's message when its body has one.
        const qb::Json j = qb::parseJson(raw->body);
        // Stays empty unless the body is an object with a string under message. The tests run in
        // this order because [] on a const JSON object needs the key to exist, and
        // get<std::string> needs a string.
        QString message;
        if (j.is_object() && j.contains("message") && j["message"].is_string())
            message = QString::fromStdString(j["message"].get<std::string>());
        // A body of {"message": "Number taken"} shows that text. A body that isn't an object, a
        // message that is a number, or an empty string all show kUnknownNetworkError.
        qb::Alerts::instance().failed(message.isEmpty() ? qb::kUnknownNetworkError : message);
        co_return std::nullopt;
    }
    // Only a reply in the accepted range gets this far. An empty result from decode ends the call,
    // and a body that is valid JSON but doesn't fit GlobalResponse is reported by frame.failed
    // below.
    auto decoding = qb::CallFrame::decode(frame, std::move(*raw));
    const auto json = co_await decoding;  // unguarded: returns the reply to its caller
    if (!json) co_return std::nullopt;
    auto reply = qb::fromJson<GlobalResponse>(*json);
    // The empty reply is still returned after the failure is reported, so the caller sees nullopt
    // as in the other failing branches.
    if (!reply) frame.failed(false);
    co_return reply;
}

// Sends the same model as the add, but through the shared helper, so it doesn't have the add's
// handling of the server's message.
FinanceService::Reply<GlobalResponse> FinanceService::fetchUpdateBillingContract(
    const QString& id, const finance::BillingContractRequestModel& model) const {
    return financeJsonWithId<GlobalResponse>(
        alerting(), id, Request::putJson("billing/contract/" + seg(id) + "/update", {}), model.toMap());
}

// An unsendable id is left to callWithId, which gets the id beside the finished request.
FinanceService::Reply<GlobalResponse> FinanceService::fetchDeleteBillingContract(const QString& id) const {
    return qb::callWithId<GlobalResponse>(alerting(), id, financeDelete("billing/contract/" + seg(id) + "/delete"));
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchAddContractItem(
    const QString& id, const std::optional<finance::HarvestItemRequestModel>& harvestModel,
    const std::optional<finance::MaintenanceItemRequestModel>& maintenanceModel) const {
    // Neither record is no body at all: the call fails as one whose body cannot be written.
    std::optional<qb::Json> body;
    // The harvest record wins when both are given, and the maintenance one is then ignored.
    // Whatever its toMap yields stands, because the second branch looks at whether a harvest
    // record exists and not at whether it gave a body.
    if (harvestModel) body = harvestModel->toMap();
    else if (maintenanceModel) body = maintenanceModel->toMap();
    // The id is still checked first, so a refused id with neither record given ends as a refused
    // id, not as a failed body.
    return financeJsonWithId<GlobalResponse>(
        alerting(), id, Request::postJson("billing/contract/item/" + seg(id) + "/store", {}), body);
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchDeleteBillingContractItem(const QString& id,
                                                                                    const QString& itemId) const {
    // Both ids are handed over for checking, and both appear in the path, contract first and item
    // second.
    return qb::callWithIds<GlobalResponse>(
        alerting(), id, itemId, financeDelete("billing/contract/item/" + seg(id) + "/" + seg(itemId) + "/delete"));
}

// Invoices, payments and confirmations.

FinanceService::Reply<finance::BillingInvoiceListResponseModel> FinanceService::fetchBillingInvoiceList(
    const QString& qCancelled, int page, const QString& paging, const QString& contract, const QString& role,
    const QString& search, const QString& orderBy, const QString& orderByType, const QString& status) const {
    // The search text fills two keys here, q_address_name and q_project_no. Unlike in the contract
    // list, the page size comes from the caller as a string and is passed on unchecked. Unused
    // filters stay in the query as bare keys.
    return alerting().call<finance::BillingInvoiceListResponseModel>(financeList(
        "billing/invoice/index", {{"q_contract", contract},
                                  {"q_role", role},
                                  {"page", QString::number(page)},
                                  {"q_paging", paging},
                                  {"q_order_by_type", orderByType},
                                  {"q_order_by", orderBy},
                                  {"q_address_name", search},
                                  {"q_project_no", search},
                                  {"q_status", status},
                                  {"q_cancelled", qCancelled}}));
}

FinanceService::Reply<finance::BillingInvoiceDetailResponseModel> FinanceService::fetchBillingInvoiceDetail(
    const QString& id) const {
    // Follows the contract detail: a plain read whose path ends in /edit.
    return qb::callWithId<finance::BillingInvoiceDetailResponseModel>(
        alerting(), id, financeGet("billing/invoice/" + seg(id) + "/edit"));
}

// The two overloads post to the same address and differ only in the model type, so the argument's
// type alone decides which body is sent. No id is needed, hence financeJson and not the variant
// with one.
FinanceService::Reply<finance::InvoiceResponseModel> FinanceService::fetchAddBillingInvoice(
    const finance::BillingInvoiceRequestModel& model) const {
    return financeJson<finance::InvoiceResponseModel>(alerting(), Request::postJson("billing/invoice/store", {}),
                                                      model.toMap());
}

// Decodes the same reply model as the overload above, so callers can treat both results alike.
FinanceService::Reply<finance::InvoiceResponseModel> FinanceService::fetchAddBillingInvoice(
    const finance::UnNumberBillingInvoiceRequestModel& model) const {
    return financeJson<finance::InvoiceResponseModel>(alerting(), Request::postJson("billing/invoice/store", {}),
                                                      model.toMap());
}

// The body comes from toJson and goes straight into the request, so there is no empty-body branch
// as with toMap in financeJson; just the id is checked.
FinanceService::Reply<GlobalResponse> FinanceService::fetchAddInvoiceItemMulti(
    const QString& id, const finance::BillingItemRequest& items) const {
    return qb::callWithId<GlobalResponse>(
        alerting(), id, Request::postJson("billing/invoice/item/" + seg(id) + "/multiple/store", items.toJson()));
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchDeleteInvoice(const QString& id) const {
    return qb::callWithId<GlobalResponse>(alerting(), id, financeDelete("billing/invoice/" + seg(id) + "/delete"));
}

// Cancelling is a GET that changes data, so it must go through financeChange. With financeGet it
// would be treated like an ordinary read.
FinanceService::Reply<GlobalResponse> FinanceService::fetchCancelBillingInvoice(const QString& id) const {
    return qb::callWithId<GlobalResponse>(alerting(), id, financeChange("billing/invoice/" + seg(id) + "/cancel"));
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchDeleteSelectedInvoice(
    const finance::InvoiceRequest& selection) const {
    // The empty object is a placeholder that financeJson replaces with the selection. If the
    // selection gives no body, nothing is sent, so the placeholder itself never goes out.
    Request r = Request::del("billing/invoice/delete_selected", qb::Json::object());
    return financeJson<GlobalResponse>(alerting(), std::move(r), selection.toMap());
}

// Sends the same kind of selection as the delete above, but as a POST and to its own address. The
// single cancel, by contrast, is a GET.
FinanceService::Reply<GlobalResponse> FinanceService::fetchCancelSelectedInvoice(
    const finance::InvoiceRequest& selection) const {
    return financeJson<GlobalResponse>(alerting(), Request::postJson("billing/invoice/cancel_selected", {}),
                                       selection.toMap());
}

// A read, so financeGet is right even though the path ends in an action word.
FinanceService::Reply<crm::PrintResponseModelGlobal> FinanceService::fetchPrintInvoice(const QString& id) const {
    return qb::callWithId<crm::PrintResponseModelGlobal>(alerting(), id,
                                                         financeGet("billing/invoice/" + seg(id) + "/print"));
}

// The invoice id is in the path and the payment in the JSON body; both have to be usable before a
// request is made.
FinanceService::Reply<GlobalResponse> FinanceService::fetchAddInvoicePayment(
    const QString& id, const finance::InvoicePaymentRequestModel& model) const {
    return financeJsonWithId<GlobalResponse>(
        alerting(), id, Request::postJson("billing/invoice/payment/" + seg(id) + "/store", {}), model.toMap());
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchAddPaymentConfirmation(
    const QString& accountName, const QString& accountNumber, const QString& amount, const QString& date,
    const QString& desc, const QString& invoiceId, const QString& bankAccountId, const QStringList& files,
    const QString& provider) const {
    // Each file becomes an images[] part in the order given and is marked inMemory. With no files
    // the list stays empty and the form holds just its text fields.
    QList<qb::UploadFile> parts;
    for (const QString& f : files)
        parts.append({.field = "images[]", .path = f, .contentType = "application/octet-stream", .inMemory = true});
    // The only call here that uses silent(), so a caller has to look at the empty reply itself.
    // The invoice id appears in the path alone, and status is fixed to "Open". The amount and date
    // are strings that are sent as given.
    return qb::callWithId<GlobalResponse>(
        silent(), invoiceId,
        Request::multipart("billing/invoice/payment/confirmation/" + seg(invoiceId) + "/store",
                           {{"date", date},
                            {"provider", provider},
                            {"account_name", accountName},
                            {"account_number", accountNumber},
                            {"amount", amount},
                            {"status", "Open"},
                            {"desc", desc},
                            {"bank_account_id", bankAccountId}},
                           std::move(parts)));
}

// The parameters start with the confirmation, but the path starts with the invoice. Both are
// strings, so a call with the two swapped compiles and asks for the wrong confirmation.
FinanceService::Reply<crm::PrintResponseModelGlobalGet> FinanceService::fetchPaymentConfirmationConfim(
    const QString& confirmationId, const QString& invoiceId) const {
    return qb::callWithIds<crm::PrintResponseModelGlobalGet>(
        alerting(), invoiceId, confirmationId,
        financeChange("billing/invoice/payment/confirmation/" + seg(invoiceId) + "/" + seg(confirmationId) + "/confirm"));
}

// The counterpart of the confirm call, with the same parameter order and the same reply model; the
// last path segment makes the difference. It too changes data and so uses financeChange.
FinanceService::Reply<crm::PrintResponseModelGlobalGet> FinanceService::fetchPaymentConfirmationFail(
    const QString& confirmationId, const QString& invoiceId) const {
    return qb::callWithIds<crm::PrintResponseModelGlobalGet>(
        alerting(), invoiceId, confirmationId,
        financeChange("billing/invoice/payment/confirmation/" + seg(invoiceId) + "/" + seg(confirmationId) + "/fail"));
}

// Bank accounts.

FinanceService::Reply<finance::BankAccountListResponseModel> FinanceService::fetchBankAccountList() const {
    // Sends a page size of 50 and no page number, so there is no way to ask for later pages
    // through this method.
    return alerting().call<finance::BankAccountListResponseModel>(financeList("bank_account/index", {{"q_paging", "50"}}));
}

// Billing items and item categories.

FinanceService::Reply<finance::BillingItemListResponseModel> FinanceService::fetchBillingItemList(
    int page, const std::optional<QString>& paging, const QString& qCategory) const {
    // Without a paging value the size is "50". A value that is present but empty is not replaced:
    // q_paging then goes out as a bare key. q_name is always empty here and is sent the same way.
    return alerting().call<finance::BillingItemListResponseModel>(
        financeList("billing/item/index", {{"page", QString::number(page)},
                                           {"q_paging", paging.value_or(QStringLiteral("50"))},
                                           {"q_category", qCategory},
                                           {"q_name", QString()}}));
}

// Creating needs no id, so an unusable body is the one thing that stops this call before a
// request.
FinanceService::Reply<GlobalResponse> FinanceService::fetchAddBillingItem(
    const finance::BillingItemRequestModel& model) const {
    return financeJson<GlobalResponse>(alerting(), Request::postJson("billing/item/store", {}), model.toMap());
}

// Uses the same model as the add, sent by PUT. The {} is filled in by financeJson after both the
// id and the body have passed.
FinanceService::Reply<GlobalResponse> FinanceService::fetchUpdateBillingItem(
    const QString& id, const finance::BillingItemRequestModel& model) const {
    return financeJsonWithId<GlobalResponse>(alerting(), id,
                                             Request::putJson("billing/item/" + seg(id) + "/update", {}), model.toMap());
}

FinanceService::Reply<GlobalResponse> FinanceService::fetchDeleteBillingItem(const QString& id) const {
    return qb::callWithId<GlobalResponse>(alerting(), id, financeDelete("billing/item/" + seg(id) + "/delete"));
}

// Pages are picked by number with a fixed size of 50: page 3 gives page=3&q_paging=50. The number
// is not checked for range here.
FinanceService::Reply<finance::ItemCategoryListResponseModel> FinanceService::fetchItemCategoryList(int page) const {
    return alerting().call<finance::ItemCategoryListResponseModel>(
        financeList("billing/item/category/index", {{"page", QString::number(page)}, {"q_paging", "50"}}));
}

// Category addresses lie under billing/item/category, next to those of the items, so a change to
// that prefix affects all four category methods.
FinanceService::Reply<GlobalResponse> FinanceService::fetchAddItemCategory(
    const finance::ItemcategoryRequestModel& model) const {
    return financeJson<GlobalResponse>(alerting(), Request::postJson("billing/item/category/store", {}),
                                       model.toMap());
}

// The id goes through seg for the path and is passed unchanged for the check, so the test sees the
// caller's value and not the path form.
FinanceService::Reply<GlobalResponse> FinanceService::fetchUpdateItemCategory(
    const QString& id, const finance::ItemcategoryRequestModel& model) const {
    return financeJsonWithId<GlobalResponse>(
        alerting(), id, Request::putJson("billing/item/category/" + seg(id) + "/update", {}), model.toMap());
}

// As with the other single deletes here, the request has no body and jsonHeader is cleared.
FinanceService::Reply<GlobalResponse> FinanceService::fetchDeleteItemCategory(const QString& id) const {
    return qb::callWithId<GlobalResponse>(alerting(), id,
                                          financeDelete("billing/item/category/" + seg(id) + "/delete"));
}
