// The cart's work on a 10,000-line cart (a server that ignores q_paging): grouping the lines,
// select all with its de-duplication, one group tick and the amounts, against building the same
// lines alone.
#include "datalayers/models/product/cart_list_response_model.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "sample/product_sample.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kLines = 10000;
constexpr int kRuns = 21;

QList<product::DataCart> lines() {
    const QList<qb::Json> items = sample::productItems(QStringLiteral("https://api.quorbit.example/"));
    QList<qb::Json> rows;
    for (int i = 0; i < kLines; ++i) {
        qb::Json item = items[i % items.size()];
        item["id"] = std::to_string(100000 + i);
        // Every hundredth line repeats an id, so the de-duplication has work to do.
        const QString id = QString("c-%1").arg(i % 100 == 99 ? i - 1 : i);
        rows << sample::cartLine(id, "u-7", "Quotation", "", item, i % 2 ? "3" : "12.00");
    }
    const auto reply = qb::fromJson<product::CartListResponseModel>(
        sample::productPage(rows, "https://api.quorbit.example/api/v1/cart/index", 1, kLines));
    return reply && reply->data ? reply->data->data : QList<product::DataCart>{};
}

double median(QList<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QList<product::DataCart> rows = lines();
    if (rows.size() != kLines) return 1;
    QList<double> alone, cart;
    qint64 check = 0;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer t;
        t.start();
        QList<CartLinePtr> built;
        built.reserve(rows.size());
        for (const auto& row : rows) built.append(std::make_shared<const product::DataCart>(row));
        alone << t.nsecsElapsed() / 1e6;
        check += built.size();

        ProductClientController c(std::nullopt);
        // A reply's own rows, as a load hands them over.
        QList<product::DataCart> reply = rows;
        reply.detach();
        t.restart();
        c.setCartLines(std::move(reply), true);
        c.isSelectedAll = true;
        c.onSelectedAllCart(true);
        c.onSelectedGroupCart(ProductGroup::Harvest, false);
        c.onSelectedGroupCart(ProductGroup::Harvest, true);
        cart << t.nsecsElapsed() / 1e6;
        check += c.amountSelected();
    }
    const double a = median(alone), g = median(cart);
    std::printf("10,000-line cart: lines alone %.1f ms; grouping + select all + group tick + amounts %.1f ms "
                "(%.1fx the lines alone)\n",
                a, g, g / a);
    return check > 0 ? 0 : 1;
}
