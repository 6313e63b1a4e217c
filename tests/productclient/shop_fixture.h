/*
 * Sets up the shop under test against a fake server and takes it down again. installRoutes
 * prepares the theme and the two routes, Shop::start launches the server and points the app's
 * configuration at it, openShop navigates to the shop, and settled tells when its loads are over.
 * The handlers read the Shop members when a request comes in, so a change made between two
 * requests shows in the next reply. stopShop ends a test by clearing the app's singletons before
 * the server is deleted.
 */
#pragma once
// A small catalogue served by the fake back end for the shop tests: main categories, their sub
// categories, a chosen number of items per sub category, item details, the cart and its store.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/product_client_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/productclient/controllers/product_client_controller.h"
#include "presentation/productclient/productclient_screen.h"
#include "sample/product_sample.h"

#include <QApplication>
#include <QLabel>
#include <QMap>

namespace shopfixture {

using qb::Json;

inline Json category(const std::string& id, const Json& name) { return Json{{"id", id}, {"name", name}}; }

inline Json subCategory(const std::string& id, const std::string& name, const Json& main) {
    return Json{{"id", id}, {"name", name}, {"category", main}};
}

// Numbers start at zero: item("11", 0) has the id "11-0", which the default detail and the cart
// line also use.
inline Json item(const std::string& subId, int n) {
    const std::string id = subId + "-" + std::to_string(n);
    return Json{{"id", id}, {"name", "Produk " + id}, {"price_amount", "1500000.00"}, {"picture", nullptr}};
}

// The whole server side of one test; tests change the members before the first call.
struct Shop {
    // Created by start() with the owner as parent and deleted by stopShop(); null outside that
    // span.
    FakeBackend* backend = nullptr;
    QList<Json> categories{category("1", "Harvest"), category("2", "Convert"), category("3", "Accessories")};
    // Keyed by main category id. "3" has no entry, so value() gives an empty list and Accessories
    // is served as an empty page.
    QMap<QString, QList<Json>> subs{
        {"1", {subCategory("11", "Panel Surya", category("1", "Harvest")),
               subCategory("12", "Mounting", category("1", "Harvest")),
               subCategory("13", "Kabel", category("1", "Harvest"))}},
        {"2", {subCategory("21", "Inverter", category("2", "Convert"))}}};
    // Items per sub category; a sub category named in `failing` answers 500.
    QMap<QString, int> itemCounts{{"11", 10}, {"12", 3}, {"13", 0}, {"21", 25}};
    QStringList failing;
    Json detail = Json{{"status", true},
                       {"message", "Success"},
                       {"data",
                        {{"id", "11-0"},
                         {"name", "Panel Surya 550 Wp"},
                         {"price_amount", "2500000.00"},
                         {"weight", "28 kg"},
                         {"dimension", "2278 x 1134 x 35 mm"},
                         {"desc", "Panel monokristalin"},
                         {"sub_category", subCategory("11", "Panel Surya", category("1", "Harvest"))}}}};
    Json storeReply = Json{{"status", true}, {"message", "Success"}};
    int storeStatus = 200;
    QString cartQty = QStringLiteral("3.00");

    QString base() const { return backend->baseUrl(); }
    static Json page(const QList<Json>& rows, const QString& path, int number, int perPage) {
        return sample::productPage(rows, path, number, perPage);
    }

    // The handlers capture this, so the Shop must stay at the same address while the server runs;
    // assign a new value to it only before start(). Returns false when the server cannot start,
    // with no handler set.
    bool start(QObject* owner) {
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        // The server's address is known only once it has started, and the reload must follow for
        // the configuration to pick it up.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        backend->onHandler("GET", "/api/v1/product/category/index", [this](const RecordedRequest&) {
            return ScriptedReply::json(page(categories, base() + "api/v1/product/category/index", 1, 10));
        });
        backend->onHandler("GET", "/api/v1/product/sub_category/index", [this](const RecordedRequest& r) {
            return ScriptedReply::json(
                page(subs.value(r.queryValue("product_category_id")), base() + "api/v1/product/sub_category/index", 1, 50));
        });
        backend->onHandler("GET", "/api/v1/product/item/index", [this](const RecordedRequest& r) {
            const QString sub = r.queryValue("product_category_sub_id");
            if (failing.contains(sub)) return ScriptedReply::json(Json{{"message", "Server Error"}}, 500);
            QList<Json> rows;
            // All rows are built and productPage receives them with the requested page and page
            // size; "21" gives 21-0 to 21-24, and an unknown sub category gives none.
            for (int i = 0; i < itemCounts.value(sub); ++i) rows.append(item(sub.toStdString(), i));
            return ScriptedReply::json(page(rows, base() + "api/v1/product/item/index", r.queryValue("page").toInt(),
                                            r.queryValue("q_paging").toInt()));
        });
        // The wildcard answers any item id with the same detail; tests that need different
        // products script exact paths.
        backend->onShape("GET", "/api/v1/product/item/*/show", [this](const RecordedRequest&) {
            return ScriptedReply::json(detail);
        });
        backend->onHandler("POST", "/api/v1/cart/store", [this](const RecordedRequest&) {
            return ScriptedReply::json(storeReply, storeStatus);
        });
        backend->onHandler("GET", "/api/v1/cart/index", [this](const RecordedRequest&) {
            const Json line{{"id", "c-1"}, {"type", "Quotation"}, {"product_id", "11-0"}, {"qty", cartQty.toStdString()},
                            {"product", {{"id", "11-0"}, {"name", "Produk 11-0"}, {"price_amount", "1500000.00"}}}};
            return ScriptedReply::json(page({line}, base() + "api/v1/cart/index", 1, 100));
        });
        return true;
    }
};

inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
}

inline void installRoutes() {
    // The cast result is dereferenced, so a QApplication must already exist; a plain
    // QCoreApplication would not do.
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/productclient", [] { return new ProductclientScreen; }, [] { ProductClientControllerBinding::dependencies(); }},
    });
}

// Opens the shop over the home page and waits for its start-up loads to end.
// With `closed`, the shop is opened as a caller that awaits its result would open it.
inline ProductClientController* openShop(const QVariantMap& args = {}, qb::RouteResult* closed = nullptr) {
    auto& nav = qb::Navigator::instance();
    nav.offAllNamed("/home");
    if (closed)
        *closed = nav.toNamedForResult("/productclient", args);
    else
        nav.toNamed("/productclient", args);
    return qb::Registry::instance().find<ProductClientController>();
}

// The end of each test function: a fresh app state and no back end.
inline void stopShop(Shop& shop) {
    resetApp();
    // Deleting a child object also takes it off its QObject parent, so the owner does not delete
    // it again.
    delete shop.backend;
    // With the pointer nulled, a second call deletes nothing.
    shop.backend = nullptr;
}

// A null controller counts as not settled, so this can be polled directly on the result of
// openShop().
inline bool settled(const ProductClientController* c) {
    return c && !c->isLoadingCategory() && !c->isLoadingSubCategory() && !c->isLoadingCart() &&
           !c->isLoadingProduct() && !c->isLoadingDetail();
}

}  // namespace shopfixture
