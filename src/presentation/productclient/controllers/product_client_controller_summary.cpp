// The order summary (the ticked lines' totals with 11 % VAT, the quotation request) and the
// shop's own quotations.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/add_quotation_request_model.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/molekul/productclient/product_summary_view.h"
#include "infrastructure/component/molekul/productclient/quotation_view.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"

#include <QPointer>

#include <limits>

// Computes the figures before the page is pushed, so the summary opens with finished amounts and
// an empty quotation name. For ticked lines of 1000 and 50, gross is 1050, VAT is 1050 * 11 / 100
// = 115.5 and the final total is 1165.5.
void ProductClientController::goingToProductSummary() {
    isQuotationNameFilled = false;
    quotationNameController.clear();
    qint64 gross = 0;
    for (const auto& line : selectedCart()) {
        // On overflow the builtin leaves the wrapped sum in gross, so it is replaced by the
        // largest amount rather than shown as a negative one.
        if (__builtin_add_overflow(gross, line->lineAmount, &gross)) gross = std::numeric_limits<qint64>::max();
    }
    grossAmount = gross;
    totalAmount = gross;
    // The VAT keeps its decimals; the page shows it without them.
    const auto times11 = qb::checkedProduct(gross, 11);
    // Multiplying by 11 in whole numbers first keeps the product exact; only a gross too large for
    // that takes the floating-point path.
    vatAmount = times11 ? double(*times11) / 100.0 : double(gross) * 11.0 / 100.0;
    totalFinal = double(gross) + vatAmount();
    // The page factory holds a QPointer, which turns null if the controller is destroyed before
    // the factory runs.
    QPointer<ProductClientController> c(this);
    qb::Navigator::instance().pushPage([c] { return new ProductSummaryView(c); }, QStringLiteral("productSummary"));
}

QCoro::Task<> ProductClientController::requestQuotation(int summaryRouteId) {
    // An empty name or a save still under way ends the call here, so a second tap cannot send the
    // same quotation twice.
    if (isSavingQuotation() || quotationNameController.text().isEmpty()) co_return;
    const qb::OwnTicket life = life_.ticket();
    isSavingQuotation = true;
    co_await fetchAddQuotation(summaryRouteId);
    // The controller may be gone once the request returns, so the ticket is checked before any
    // member is touched.
    if (!life.lives()) co_return;
    isSavingQuotation = false;
}

QCoro::Task<> ProductClientController::fetchAddQuotation(int summaryRouteId) {
    const qb::OwnTicket life = life_.ticket();
    product::AddQuotationRequestModel request;
    request.subject = quotationNameController.text();
    for (const auto& line : selectedCart()) {
        product::ProductRequest p;
        p.productId = line->product ? line->product->id.value_or(QString()) : QString();
        const auto qty = line->qty ? qb::wholeAmount(*line->qty) : std::nullopt;
        // A quantity that reads as a whole amount is sent as plain digits; otherwise its own text
        // goes out unchanged, or an empty text if there is none.
        p.qty = qty ? QString::number(*qty) : line->qty.value_or(QString());
        request.products.append(p);
    }
    const auto reply = co_await productService_->fetchAddQuotation(request);
    if (!life.lives()) co_return;
    if (reply && reply->status.value_or(false)) {
        AlertVeltaro::validSnackBar(reply->message.value_or(QString()));
        goingToQuotationInProductSummary(summaryRouteId);
        co_return;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Please try again .."));
}

void ProductClientController::goingToQuotationInProductSummary(int summaryRouteId) {
    // The page number is set before the fetch because fetchQuotationList reads it when it builds
    // its request.
    quotationPage = 1;
    fetchCartList();
    fetchQuotationList();
    auto& nav = qb::Navigator::instance();
    // The summary is taken off before the quotations are pushed, so going back from them does not
    // land on a summary already sent.
    nav.popRoute(summaryRouteId);
    QPointer<ProductClientController> c(this);
    nav.pushPage([c] { return new QuotationView(c); }, QStringLiteral("quotation"));
}

void ProductClientController::goingToQuotation() {
    quotationPage = 1;
    fetchQuotationList();
    QPointer<ProductClientController> c(this);
    qb::Navigator::instance().pushPage([c] { return new QuotationView(c); }, QStringLiteral("quotation"));
}

QCoro::Task<> ProductClientController::fetchQuotationList() {
    const qb::OwnTicket life = life_.ticket();
    isLoadingQuotation = true;
    const int ticket = quotationLoad_.begin();
    auto reply = co_await productService_->fetchQuotationList(quotationPage());
    // Only the newest request may write. If page 2 is asked for and then page 3, a late reply for
    // page 2 is dropped here and the loading flag stays on until page 3 answers.
    if (!life.lives() || !quotationLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status.value_or(false)) {
        // A successful reply without data empties the list, while a failed one keeps the rows
        // already shown.
        quotationList.assign(reply->data ? std::move(reply->data->data) : QList<product::DataQuotation>{});
        quotationMeta = reply->data && reply->data->meta ? *reply->data->meta : product::DataMeta{};
    }
    isLoadingQuotation = false;
}

void ProductClientController::fetchQuotationPagination(int page) {
    quotationPage = page;
    fetchQuotationList();
}

void ProductClientController::toggleQuotationSelected(const QString& id) {
    if (selectedQuotationIds().contains(id))
        selectedQuotationIds.update([&](QList<QString>& ids) { ids.removeAll(id); });
    else
        selectedQuotationIds.append(id);
}

QCoro::Task<> ProductClientController::fetchDeleteQuotationSelected() {
    const qb::OwnTicket life = life_.ticket();
    // The ids are copied so that ticks changed during the wait do not alter the request.
    const QStringList ids = selectedQuotationIds();
    const auto reply = co_await productService_->fetchDeleteQuotationSelected(ids);
    if (!life.lives()) co_return;
    if (reply && reply->status.value_or(false)) {
        AlertVeltaro::validSnackBar(QStringLiteral("Delete Quotation Successful"));
        selectedQuotationIds.assign({});
    }
}
