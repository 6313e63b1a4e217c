// Decoding a 10,000-row product list and a 10,000-line cart (each line's amount computed) into
// records, against parsing the same bytes alone.
#include "datalayers/models/product/cart_list_response_model.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "decode_ratio.h"
#include "sample/product_sample.h"

#include <QCoreApplication>

namespace {

// Sets the rows built, the page size passed to the sample and the count both checks expect, so the
// three change together.
constexpr int kRows = 10000;
const QString kBase = "https://api.quorbit.example/";

// Cycles through the sample items and gives each copy its own id, from "100000" to "109999". The
// sample list must not be empty, since its size is the divisor.
QList<qb::Json> manyItems() {
    const QList<qb::Json> items = sample::productItems(kBase);
    QList<qb::Json> rows;
    for (int i = 0; i < kRows; ++i) {
        qb::Json row = items[i % items.size()];
        row["id"] = std::to_string(100000 + i);
        rows << std::move(row);
    }
    return rows;
}

QByteArray productList() {
    return QByteArray::fromStdString(sample::productPage(manyItems(), kBase + "api/v1/product/item/index", 1, kRows).dump());
}

QByteArray cartList() {
    QList<qb::Json> lines;
    const QList<qb::Json> items = manyItems();
    // The last argument alternates between "12.00" on even lines and "3" on odd ones, so both
    // spellings of a number are decoded.
    for (int i = 0; i < kRows; ++i)
        lines << sample::cartLine(QString("c-%1").arg(i), "u-7", "Quotation", "", items[i], i % 2 ? "3" : "12.00");
    return QByteArray::fromStdString(sample::productPage(lines, kBase + "api/v1/cart/index", 1, kRows).dump());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool list = measureDecode<product::ProductListResponseModel>(
        "10,000-row product list", productList(), 20, [](const auto& r) { return r.data && r.data->data.size() == kRows; });
    const bool cart = measureDecode<product::CartListResponseModel>(
        "10,000-line cart", cartList(), 20,
        [](const auto& r) { return r.data && r.data->data.size() == kRows && r.data->data[1].lineAmount > 0; });
    return list && cart ? 0 : 1;
}
