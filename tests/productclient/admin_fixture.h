/*
 * Serves in-memory row lists through a fake backend and opens the product page against it.
 * Catalogue::start points the app's base URL at that backend and registers handlers that read and
 * change the lists on each request, so a stored or deleted row shows in the next list answer. The
 * handlers hold pointers and references into the Catalogue, so it must stay at its address while
 * the backend lives. Call installRoutes and start before openProduct, and stop when the test is
 * done.
 */
#pragma once
// A catalogue the administration tests change: main categories and sub categories with paging,
// store, update and delete, plus the empty shop answers the "/product" page asks for at start.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/navigation/bindings/controllers/product_controller_binding.h"
#include "presentation/product/product_screen.h"
#include "sample/product_sample.h"
#include "shop_fixture.h"

#include <QUrl>

namespace adminfixture {

using qb::Json;

inline Json category(int n, const std::string& status = "Active") {
    const std::string id = std::to_string(n);
    return Json{{"id", id}, {"name", "Kategori " + id}, {"initial", "K" + id}, {"desc", "Deskripsi " + id},
                {"status", status}};
}

// Pass a null `main` for a row without a main category: both keys are then left out, and a list
// request filtered by main category skips the row. Otherwise the row holds its own copy of `main`,
// which later updates to the category list do not reach.
inline Json subCategory(int n, const Json& main, const std::string& price = "1500000.00") {
    const std::string id = "s" + std::to_string(n);
    Json row{{"id", id}, {"name", "Sub " + id}, {"uoms", "Wp"}, {"price", price}, {"status", "Active"}};
    if (!main.is_null()) {
        row["product_category_id"] = main["id"];
        row["category"] = main;
    }
    return row;
}

// The number gives both the id and the code: 1 becomes "q1" and "QUO/2026/03/1001". The creation
// time is 23:30 UTC, which is already 6 March in zones an hour or more ahead.
inline Json quotation(int n, const std::string& subject, const Json& user = Json{{"first_name", "Dewi"}, {"last_name", "Lestari"}}) {
    const std::string id = "q" + std::to_string(n);
    return Json{{"id", id},
                {"code", "QUO/2026/03/" + std::to_string(1000 + n)},
                {"subject", subject},
                {"total_after_discount", "12500000.00"},
                {"total_final", "13875000.00"},
                {"created_at", "2026-03-05T23:30:00.000000Z"},
                {"quotation", "https://files.quorbit.example/quotation/" + id + ".pdf"},
                {"user", user}};
}

struct Catalogue {
    FakeBackend* backend = nullptr;
    QList<Json> categories{category(1), category(2, "Inactive"), category(3)};
    QList<Json> subs{subCategory(1, category(1)), subCategory(2, category(3), "250000.00")};
    QList<Json> quotations{quotation(1, "Atap Villa Canggu"), quotation(2, "Gudang Cikarang")};
    // Read again at each list request, so a test can change the page sizes after start.
    int categoryPage = 10;
    int subPage = 10;
    // Replies of these kinds answer {"status": false} (list, store, update, delete).
    QStringList refusing;
    // Shared by both tables and far above the ids the lists begin with, so a stored row gets an id
    // of its own.
    int nextId = 100;

    QString base() const { return backend->baseUrl(); }
    // Matches the method exactly and the path by any part of it, and keeps the order in which the
    // requests were recorded.
    QList<RecordedRequest> calls(const QString& method, const QString& pathPart) const {
        QList<RecordedRequest> out;
        for (const auto& r : backend->requests())
            if (r.method == method && r.path.contains(pathPart)) out << r;
        return out;
    }
    // The leading slash makes section 0 empty, so in "/api/v1/product/category/7/update" section 5
    // is "7". The id is percent-decoded to compare equal to the one in the row.
    static QString idOf(const RecordedRequest& r) {
        return QUrl::fromPercentEncoding(r.path.section('/', 5, 5).toUtf8());
    }
    // Also the answer to an update or delete whose id is in no row.
    static ScriptedReply refused() { return ScriptedReply::json(Json{{"status", false}, {"message", "Gagal"}}, 422); }

    // `rows` and `perPage` are captured by reference and used long after this returns, so pass
    // members of this Catalogue, not locals.
    void installTable(const QString& kind, QList<Json>& rows, int& perPage) {
        const QString p = "/api/v1/product/" + kind + "/";
        backend->onHandler("GET", p + "index", [this, kind, p, &rows, &perPage](const RecordedRequest& r) {
            if (refusing.contains("list")) return refused();
            QList<Json> shown;
            const QString name = r.queryValue("q_name");
            const QString main = r.queryValue("product_category_id");
            // Both filters must hold when both are given; an empty one lets every row through. The
            // name matches on any part, with case counting.
            for (const auto& row : rows) {
                if (!name.isEmpty() && !QString::fromStdString(row.value("name", "")).contains(name)) continue;
                if (!main.isEmpty() && QString::fromStdString(row.value("product_category_id", "")) != main) continue;
                shown << row;
            }
            // A missing or unreadable page number converts to 0 and is raised to 1.
            const int page = qMax(1, r.queryValue("page").toInt());
            return ScriptedReply::json(sample::productPage(shown, base() + p.mid(1) + "index", page, perPage));
        });
        backend->onHandler("POST", p + "store", [this, &rows](const RecordedRequest& r) {
            if (refusing.contains("store")) return refused();
            // The row keeps just what the body carried, and the id set here replaces one the body
            // may hold. No nested "category" object is added to a stored sub category.
            Json row = r.json;
            row["id"] = std::to_string(nextId++);
            rows << row;
            return ScriptedReply::json(Json{{"status", true}, {"message", "Stored"}, {"data", row}});
        });
        backend->onShape("PUT", p + "*/update", [this, &rows](const RecordedRequest& r) {
            if (refusing.contains("update")) return refused();
            for (auto& row : rows)
                if (QString::fromStdString(row.value("id", "")) == idOf(r)) {
                    // Merged key by key into the row itself, so keys the body lacks keep their old
                    // values.
                    for (auto it = r.json.begin(); it != r.json.end(); ++it) row[it.key()] = it.value();
                    return ScriptedReply::json(Json{{"status", true}, {"message", "Updated"}, {"data", row}});
                }
            return refused();
        });
        backend->onShape("DELETE", p + "*/delete", [this, &rows](const RecordedRequest& r) {
            if (refusing.contains("delete")) return refused();
            for (qsizetype i = 0; i < rows.size(); ++i)
                if (QString::fromStdString(rows[i].value("id", "")) == idOf(r)) {
                    // Returns right after the removal, since the later rows have moved down by one
                    // and the loop index no longer fits them.
                    rows.removeAt(i);
                    return ScriptedReply::json(Json{{"status", true}, {"message", "Deleted"}});
                }
            return refused();
        });
    }

    // False when the backend cannot start; no handler is installed then and the environment is
    // left as it was.
    bool start(QObject* owner) {
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        // Has to follow the change of the variable, so that the configuration picks up the new
        // address.
        ConfigEnvironments::reload();
        installTable("category", categories, categoryPage);
        installTable("sub_category", subs, subPage);
        backend->onHandler("GET", "/api/v1/quotation/index", [this](const RecordedRequest& r) {
            QList<Json> shown;
            const QString subject = r.queryValue("q_subject");
            for (const auto& q : quotations)
                if (subject.isEmpty() || QString::fromStdString(q.value("subject", "")).contains(subject)) shown << q;
            return ScriptedReply::json(sample::productPage(shown, base() + "api/v1/quotation/index",
                                                           qMax(1, r.queryValue("page").toInt()), 10));
        });
        backend->onShape("DELETE", "/api/v1/quotation/*/delete", [this](const RecordedRequest& r) {
            if (refusing.contains("delete")) return refused();
            // This path is one part shorter than the product ones: in
            // "/api/v1/quotation/q1/delete" the id is section 4.
            const QString id = QUrl::fromPercentEncoding(r.path.section('/', 4, 4).toUtf8());
            for (qsizetype i = 0; i < quotations.size(); ++i)
                if (QString::fromStdString(quotations[i].value("id", "")) == id) {
                    quotations.removeAt(i);
                    return ScriptedReply::json(Json{{"status", true}, {"message", "Deleted"}});
                }
            return refused();
        });
        // Capturing `path` as a pointer works because string literals live as long as the program.
        for (const char* path : {"/api/v1/product/item/index", "/api/v1/cart/index"})
            backend->onHandler("GET", path, [this, path](const RecordedRequest&) {
                return ScriptedReply::json(sample::productPage({}, base() + QString(path).mid(1), 1, 10));
            });
        return true;
    }
};

// Signs a user in with `role` (none when empty).
inline void signIn(const QString& role) {
    // The using-declarations make the inherited write and remove callable from here, without an
    // object.
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    // Removed first, so that an empty `role` does not leave the role of an earlier sign-in behind.
    Store::remove(CacheManagerKey::ROLES);
    if (!role.isEmpty()) Store::write(CacheManagerKey::ROLES, role);
}

inline void installRoutes() {
    // The cast result is dereferenced, so a QApplication must already exist.
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/product", [] { return new ProductScreen; }, [] { ProductControllerBinding::dependencies(); }},
    });
}

// Opens "/product" over the home page as `role`.
inline ProductScreen* openProduct(const QString& role = QStringLiteral("Administrator")) {
    // The role is stored before the page is built, so the page starts with it in place.
    signIn(role);
    auto& nav = qb::Navigator::instance();
    nav.offAllNamed("/home");
    nav.toNamed("/product");
    // Null when the navigation did not end on a ProductScreen, so callers may get no page.
    auto* page = qobject_cast<ProductScreen*>(nav.currentWidget());
    if (page) page->resize(1280, 800);
    return page;
}

inline void stop(Catalogue& catalogue) {
    // The app is reset while the backend still exists, and the pointer is cleared afterwards so
    // that it does not dangle.
    shopfixture::resetApp();
    delete catalogue.backend;
    catalogue.backend = nullptr;
}

}  // namespace adminfixture
