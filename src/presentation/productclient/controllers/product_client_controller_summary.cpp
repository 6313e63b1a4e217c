// The order summary: the ticked lines' totals with 11 % VAT, and the quotation request.
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/product/add_quotation_request_model.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/molekul/productclient/product_summary_view.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "presentation/productclient/controllers/product_client_controller.h"

#include <QPointer>

#include <limits>

void ProductClientController::goingToProductSummary() {
    isQuotationNameFilled = false;
    quotationNameController.clear();
    qint64 gross = 0;
    for (const auto& line : selectedCart()) {
        if (__builtin_add_overflow(gross, line->lineAmount, &gross)) gross = std::numeric_limits<qint64>::max();
    }
    grossAmount = gross;
    totalAmount = gross;
    // The VAT keeps its decimals; the page shows it without them.
    const auto times11 = qb::checkedProduct(gross, 11);
    vatAmount = times11 ? double(*times11) / 100.0 : double(gross) * 11.0 / 100.0;
    totalFinal = double(gross) + vatAmount();
    QPointer<ProductClientController> c(this);
    qb::Navigator::instance().pushPage([c] { return new ProductSummaryView(c); }, QStringLiteral("productSummary"));
}

QCoro::Task<> ProductClientController::requestQuotation() {
    if (isSavingQuotation() || quotationNameController.text().isEmpty()) co_return;
    QPointer<ProductClientController> self(this);
    isSavingQuotation = true;
    co_await fetchAddQuotation();
    if (self) isSavingQuotation = false;
}

QCoro::Task<> ProductClientController::fetchAddQuotation() {
    QPointer<ProductClientController> self(this);
    product::AddQuotationRequestModel request;
    request.subject = quotationNameController.text();
    for (const auto& line : selectedCart()) {
        product::ProductRequest p;
        p.productId = line->product ? line->product->id.value_or(QString()) : QString();
        const auto qty = line->qty ? qb::wholeAmount(*line->qty) : std::nullopt;
        p.qty = qty ? QString::number(*qty) : line->qty.value_or(QString());
        request.products.append(p);
    }
    const auto reply = co_await productService_->fetchAddQuotation(request);
    if (!self) co_return;
    if (reply && reply->status.value_or(false)) {
        AlertVeltaro::validSnackBar(reply->message.value_or(QString()));
        // The quotation list takes the summary's place (next step of the shop).
        fetchCartList();
        co_return;
    }
    AlertVeltaro::errorSnackBar(QStringLiteral("Please try again .."));
}
