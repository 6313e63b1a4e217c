#pragma once
// Carts for the cart tests: lines of chosen main categories, the own cart and one lead's cart
// served by the shop fixture's back end, and scripted update and delete replies.
#include "patience.h"
#include "datalayers/models/product/cart_list_response_model.h"
#include "shop_fixture.h"

#include <QCoreApplication>
#include <QTest>

namespace cartfixture {

using qb::Json;

// A line whose product's main category is `category` (a name, null for a category without a
// name). `shape` "no category" drops the category, "no sub" the sub category.
inline Json line(const std::string& id, const Json& category, const std::string& qty = "1",
                 const std::string& price = "1000.00", const std::string& shape = {}) {
    Json product{{"id", "p-" + id}, {"name", "Produk " + id}, {"price_amount", price}, {"picture", nullptr}};
    if (shape != "no sub") {
        Json sub{{"id", "s-" + id}, {"name", "Sub " + id}};
        if (shape != "no category") sub["category"] = Json{{"id", "k"}, {"name", category}};
        product["sub_category"] = sub;
    }
    return Json{{"id", id}, {"type", "Quotation"}, {"product_id", "p-" + id}, {"qty", qty}, {"product", product}};
}

// The server side of the carts; tests change the members at will.
struct Carts {
    QList<Json> own;
    QList<Json> lead;
    ScriptedReply updateReply = ScriptedReply::json(Json{{"status", true}, {"message", "Cart updated"}});
    ScriptedReply deleteReply = ScriptedReply::json(Json{{"status", true}, {"message", "Cart deleted"}});
    int listDelayMs = 0;

    void install(shopfixture::Shop& shop) {
        FakeBackend* b = shop.backend;
        b->onHandler("GET", "/api/v1/cart/index", [this, b](const RecordedRequest& r) {
            const QList<Json>& rows = r.queryValue("q_type") == "Lead" ? lead : own;
            auto reply = ScriptedReply::json(shopfixture::Shop::page(rows, b->baseUrl() + "api/v1/cart/index", 1, 100));
            reply.delayMs = listDelayMs;
            return reply;
        });
        b->onShape("PUT", "/api/v1/cart/*/update", [this](const RecordedRequest&) { return updateReply; });
        b->onShape("DELETE", "/api/v1/cart/*/delete", [this](const RecordedRequest&) { return deleteReply; });
    }
};

inline QStringList ids(const QList<CartLinePtr>& lines) {
    QStringList out;
    for (const auto& l : lines) out << l->id.value_or(QStringLiteral("-"));
    return out;
}

inline CartLinePtr lineWithId(const ProductClientController* c, const QString& id) {
    for (const auto& l : c->cartList())
        if (l->id == id) return l;
    return {};
}

// The start of each cart test function: a fresh app state, the shop and the carts served.
inline bool startCartShop(shopfixture::Shop& shop, Carts& carts, QObject* owner) {
    shopfixture::resetApp();
    shop = shopfixture::Shop{};
    carts = Carts{};
    if (!shop.start(owner)) return false;
    carts.install(shop);
    return true;
}

inline QList<RecordedRequest> cartLoads(const shopfixture::Shop& shop) {
    return shop.backend->requestsTo("/api/v1/cart/index");
}

inline const QVariantMap kLead{{"inCRM", true}, {"leadId", "77"}};
inline const QVariantMap kBid{{"inBid", true}, {"bidId", "B-9"}, {"discountPercent", 5}};

// The shop opened in a mode, then the cart page with its lines loaded (a short delete tail).
inline ProductClientController* openCart(const shopfixture::Shop& shop, const QVariantMap& args = {},
                                         qb::RouteResult* closed = nullptr) {
    ProductClientController* c = shopfixture::openShop(args, closed);
    if (!c || !qbtest::waitFor([c] { return shopfixture::settled(c); }, 5000)) return nullptr;
    c->cartLoadingTailMs = 50;
    c->goingToCart();
    // The start-up load of the own cart and the cart page's own load.
    if (!qbtest::waitFor([&] { return cartLoads(shop).size() >= 2 && !c->isLoadingCart(); }, 5000)) return nullptr;
    // The page follows a load on the next turn of the event loop.
    QCoreApplication::processEvents();
    return c;
}

}  // namespace cartfixture
