/*
 * Serves the settings' reference tables from in-memory stores that reads and writes share. Each
 * SettingStore joins a table's rows with a fill function that checks a request and copies its
 * fields into a row. installSettingAdminDemo makes the stores first, then registers list, update
 * and delete routes for each, and an add route for those with a fill. Link types have none,
 * because their add carries an icon file; it has its own handler, and the icon bytes are kept by
 * path and served back. Changes show in the next list and last as long as the handlers.
 */
#include "crm_samples.h"
#include "demo_data.h"
#include "demo_own_files.h"
#include "fake_backend.h"
#include "sample/billing_sample.h"
#include "sample/contact_book.h"
#include "survey_samples.h"

#include <QDateTime>
#include <QUrl>

#include <algorithm>
#include <memory>

// The settings' reference tables for the run, one store a table: the lists every screen reads
// (the CRM's groups, categories and types, the survey's tariff groups, the offer's flexilease
// rates, the profile's skills, the contact book's link types) and the settings' writes change
// them. Installed after the other demos, whose static lists of these tables it replaces. Bank
// accounts, billing items and categories are the billing demo's.
namespace {

using qb::Json;

std::string settingStd(const QString& t) { return t.toStdString(); }

// A missing key, a null and a number all give an empty string. Rows are matched by id through this
// function, so a row is found only when its id is stored as a string.
QString settingText(const Json& j, const char* key) {
    const auto it = j.find(key);
    return it != j.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The time is taken in UTC so that the literal Z holds; the six zeros are fixed text, not a
// measured fraction.
QString settingNow() { return QDateTime::currentDateTimeUtc().toString("yyyy-MM-ddTHH:mm:ss.000000Z"); }

ScriptedReply settingDone(const char* message) { return ScriptedReply::json(Json{{"status", true}, {"message", message}}); }
// 422 is for input a fill refuses; callers pass 404 when no row has the id.
ScriptedReply settingRefused(const char* message, int status = 422) {
    return ScriptedReply::json(Json{{"status", false}, {"message", message}}, status);
}

// The id of "/api/v1/<table>/<id>/<action>", decoded.
QString settingIdOf(const RecordedRequest& r) {
    // "/api/v1/skill/skill-3/update" becomes "skill/skill-3/update", whose section 1 is "skill-3".
    // Decoding comes after the split, so an encoded slash inside an id does not shift the
    // sections.
    return QUrl::fromPercentEncoding(r.path.mid(int(qstrlen("/api/v1/"))).section(u'/', 1, 1).toUtf8());
}

// The whole text must be a number with a decimal point: "12.5" passes, while "" and "12,5" do not.
bool settingIsNumber(const QString& text) {
    bool ok = false;
    text.toDouble(&ok);
    return ok;
}

// One table: its rows, how a write fills a row (an error text refuses it), and its delete method.
struct SettingStore {
    // Kept as a bare pointer, so it has to be a string literal or something else that outlives the
    // store. It is both the url segment and the prefix of new ids.
    const char* segment;
    // Some tables are deleted with GET and others with DELETE, so the verb belongs to the table.
    const char* deleteMethod;
    QList<Json> rows;
    // An empty string means the row was accepted. Null marks a table that gets no generic add
    // route.
    std::function<QString(Json& row, const RecordedRequest& r)> fill;
    // Only counts up, so the id of a deleted row is not given out again.
    int next = 1;
};

// The rows of a list reply's page, as they came.
QList<Json> settingRowsOf(const Json& reply) {
    // The rows are read two levels down, at data.data, and both levels must exist because a const
    // reply cannot gain a missing key.
    QList<Json> rows;
    for (const auto& row : reply["data"]["data"]) rows << row;
    return rows;
}

// The name-and-description write; an empty `name` is refused as the back end does.
QString fillNameDesc(Json& row, const RecordedRequest& r) {
    // Trimming is only for the check; the name is stored as sent, with any outer spaces.
    if (r.formValue("name").trimmed().isEmpty()) return QStringLiteral("The name field is required.");
    row["name"] = settingStd(r.formValue("name"));
    row["desc"] = settingStd(r.formValue("desc"));
    return QString();
}

QString fillTariff(Json& row, const RecordedRequest& r) {
    // This table's write comes as a JSON body, while the other fills read form fields.
    if (!r.json.is_object() || settingText(r.json, "rate_group").trimmed().isEmpty())
        return QStringLiteral("The rate group field is required.");
    // All nine keys are written each time: one that the body leaves out, or sends as something
    // other than text, becomes "" and does not keep its old value.
    for (const char* key : {"rate_group", "power_limit", "electrical_charges", "power_limit_min", "power_limit_min_uom",
                            "power_limit_conversion", "power_limit_max", "power_limit_max_uom", "phase_voltage"})
        row[key] = settingStd(settingText(r.json, key));
    return QString();
}

QString fillFlexilease(Json& row, const RecordedRequest& r) {
    bool ok = false;
    const int year = r.formValue("year").toInt(&ok);
    // Text such as "1.5" fails the conversion, and 0 or a negative year is refused as well.
    if (!ok || year < 1) return QStringLiteral("The year must be a number.");
    if (!settingIsNumber(r.formValue("yield")) || !settingIsNumber(r.formValue("price")))
        return QStringLiteral("The yield and price must be numbers.");
    row["year"] = year;
    row["yield"] = settingStd(r.formValue("yield"));
    row["price"] = settingStd(r.formValue("price"));
    // The total is worked out here and never read from the request: a yield of "1200" and a price
    // of "1.5" give "1800.00". Yield and price themselves keep the text that was sent.
    row["total"] = settingStd(QString::number(r.formValue("yield").toDouble() * r.formValue("price").toDouble(), 'f', 2));
    return QString();
}

QString fillCommission(Json& row, const RecordedRequest& r) {
    const QString amount = r.formValue("commission_amount");
    const QString percent = r.formValue("commission_percent");
    if (!settingIsNumber(amount) || !settingIsNumber(percent)) return QStringLiteral("The amount and percent are required.");
    // Rewritten with two decimals, the form commissionRow uses, so "2.5" is stored as "2.50".
    row["commission_amount"] = settingStd(QString::number(amount.toDouble(), 'f', 2));
    row["commission_percent"] = settingStd(QString::number(percent.toDouble(), 'f', 2));
    row["desc"] = settingStd(r.formValue("desc"));
    return QString();
}

// The decimals are appended as text, so only whole amounts and percents can be passed: 5 becomes
// "5.00".
Json commissionRow(int i, qint64 amount, int percent) {
    return Json{{"id", "cr-" + std::to_string(i)},
                {"commission_percent", std::to_string(percent) + ".00"},
                {"commission_amount", std::to_string(amount) + ".00"},
                {"desc", ""},
                {"created_by", "1"},
                {"updated_by", nullptr},
                {"created_at", "2025-08-01 09:00:00"},
                {"updated_at", "2025-08-01 09:00:00"}};
}

// Sixty customer groups, so the list pages.
QList<Json> customerGroups() {
    // masterList gives only the inner level, so it is wrapped in "data" to match the data.data
    // that settingRowsOf reads.
    QList<Json> rows = settingRowsOf(Json{{"data", crm_samples::masterList("group")}});
    const char* kinds[] = {"Perumahan", "Ruko", "Sekolah", "Rumah Sakit", "Pabrik", "Hotel"};
    // Numbering goes on after the sample's own rows and stops at 60; a sample that long would get
    // none added. A generated row 14 is "Sekolah 14" (14 % 6 = 2) with a null description, as
    // every seventh has.
    for (int i = int(rows.size()) + 1; i <= 60; ++i)
        rows << Json{{"id", std::to_string(i)},
                     {"name", std::string(kinds[i % 6]) + " " + std::to_string(i)},
                     {"desc", i % 7 == 0 ? Json(nullptr) : Json("Pelanggan " + std::string(kinds[i % 6]))},
                     {"created_by", "1"},
                     {"updated_by", nullptr},
                     {"created_at", "2025-05-12T02:00:00.000000Z"},
                     {"updated_at", "2025-05-12T02:00:00.000000Z"}};
    return rows;
}

// The contact book's link types, their icons under the run's address (known only once it listens) and their stamps as the
// settings' records read them.
QList<Json> contactTypes(const QString& base) {
    QList<Json> rows = settingRowsOf(sample::contactLinkTypes());
    for (auto& row : rows) {
        QString icon = settingText(row, "icon");
        // Only the address at the front is swapped, so each icon keeps its own path.
        icon.replace(QLatin1String(sample::kSampleBase), base);
        row["icon"] = settingStd(icon);
        row["created_at"] = row["updated_at"] = "2025-01-06T08:00:00.000000Z";
    }
    return rows;
}

struct SettingDemo {
    // Filled completely before any route is registered, because the registering loop walks this
    // list.
    QList<std::shared_ptr<SettingStore>> stores;
    QHash<QString, QByteArray> icons;  // "/storage/settings/<name>" -> bytes
};

// The handlers hold the store by shared_ptr but the backend by reference, so the backend has to
// outlive them. They ask for its address per request, as it may not be listening yet here.
void serveStore(FakeBackend& b, const std::shared_ptr<SettingStore>& st) {
    const QString p = QStringLiteral("/api/v1/") + st->segment;
    b.onHandler("GET", p + "/index", [st, &b](const RecordedRequest& r) {
        // A missing or unreadable page converts to 0 and is raised to 1.
        const int page = std::max(1, r.queryValue("page").toInt());
        // Without a positive q_paging a page holds 50 rows, so the sixty customer groups take two
        // pages.
        const int perPage = r.queryValue("q_paging").toInt() > 0 ? r.queryValue("q_paging").toInt() : 50;
        return ScriptedReply::json(sample::billingOk(
            sample::billingPage(st->rows, b.baseUrl() + "api/v1/" + st->segment + "/index", page, perPage), "Success"));
    });
    b.onShape("PUT", p + "/*/update", [st](const RecordedRequest& r) {
        for (auto& row : st->rows)
            if (settingText(row, "id") == settingIdOf(r)) {
                // The fill works on a copy, so a refused write leaves the stored row untouched.
                // Fields the fill does not set, such as the id and created_at, are carried over.
                Json changed = row;
                if (const QString refusal = st->fill(changed, r); !refusal.isEmpty())
                    return settingRefused(refusal.toUtf8().constData());
                changed["updated_at"] = settingStd(settingNow());
                // `row` is a reference into the list, so the changed row keeps its place.
                row = std::move(changed);
                return settingDone("Data has been updated");
            }
        return settingRefused("Data not found", 404);
    });
    b.onShape(st->deleteMethod, p + "/*/delete", [st](const RecordedRequest& r) {
        // The size before removal is what tells a deletion from an unknown id, which gets a 404.
        const auto before = st->rows.size();
        st->rows.removeIf([&](const Json& row) { return settingText(row, "id") == settingIdOf(r); });
        return st->rows.size() < before ? settingDone("Data has been deleted") : settingRefused("Data not found", 404);
    });
}

void serveStoreAdd(FakeBackend& b, const std::shared_ptr<SettingStore>& st) {
    b.onHandler("POST", QStringLiteral("/api/v1/") + st->segment + "/store", [st](const RecordedRequest& r) {
        // The first row serves as a template, so a new row has every key the table's rows carry,
        // even those the fill does not write; they keep the template's values. In an empty table
        // the row has just the keys written here.
        Json row = st->rows.isEmpty() ? Json::object() : st->rows.first();
        if (const QString refusal = st->fill(row, r); !refusal.isEmpty())
            return settingRefused(refusal.toUtf8().constData());
        // Set after the fill has accepted the row, so a refused add uses up no number. The first
        // added rate is "commission_rate-1", which cannot clash with the sample's "cr-1".
        row["id"] = settingStd(QStringLiteral("%1-%2").arg(QString::fromLatin1(st->segment)).arg(st->next++));
        row["created_by"] = "1";
        row["updated_by"] = nullptr;
        row["created_at"] = row["updated_at"] = settingStd(settingNow());
        st->rows << std::move(row);
        return settingDone("Data has been saved");
    });
}

}  // namespace

void installSettingAdminDemo(FakeBackend& backend) {
    auto demo = std::make_shared<SettingDemo>();
    // Adds the store to the list and also returns it, for the two tables that need further routes
    // of their own.
    const auto make = [&](const char* segment, const char* deleteMethod, QList<Json> rows,
                          std::function<QString(Json&, const RecordedRequest&)> fill) {
        auto st = std::make_shared<SettingStore>(SettingStore{segment, deleteMethod, std::move(rows), std::move(fill)});
        demo->stores << st;
        return st;
    };
    make("group", "GET", customerGroups(), fillNameDesc);
    for (const char* kind : {"category", "type", "system_type"})
        make(kind, "GET", settingRowsOf(Json{{"data", crm_samples::masterList(kind)}}), fillNameDesc);
    make("skill", "DELETE", demoSkillCatalogue(), fillNameDesc);
    make("rate", "DELETE", settingRowsOf(surveysamples::rates()), fillTariff);
    make("flexilease_rate", "DELETE", settingRowsOf(demoFlexileaseRates()), fillFlexilease);
    QList<Json> tiers;
    const qint64 maxima[] = {5000000, 10000000, 25000000, 50000000, 100000000};
    const int percents[] = {5, 4, 3, 2, 1};
    for (int i = 0; i < 5; ++i) tiers << commissionRow(i + 1, maxima[i], percents[i]);
    // commissionRow takes whole percents only, so the fourth rate is changed from "2.00"
    // afterwards.
    tiers[3]["commission_percent"] = "2.50";
    auto commission = make("commission_rate", "DELETE", tiers, fillCommission);
    // The address is not known at install time, so these icon urls carry demofiles::kBaseMark in
    // its place.
    auto links = make("link", "DELETE", contactTypes(QString::fromLatin1(demofiles::kBaseMark)), nullptr);

    for (const auto& st : demo->stores) {
        // Link types are skipped here; their add route is registered further down.
        if (st->fill) serveStoreAdd(backend, st);
        serveStore(backend, st);
    }
    // Reads the same store the generic routes change, so an edit form opens with the row as last
    // saved.
    backend.onShape("GET", "/api/v1/commission_rate/*/edit", [commission](const RecordedRequest& r) {
        for (const auto& row : commission->rows)
            if (settingText(row, "id") == settingIdOf(r))
                return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}, {"data", row}});
        return settingRefused("Data not found", 404);
    });
    // A contact type comes with its icon, a PNG of at most 1 MB, served back under the run's address.
    backend.onHandler("POST", "/api/v1/link/store", [links, demo, &backend](const RecordedRequest& r) {
        // Takes the first part of that name that is not a file; a missing field reads as empty
        // text.
        const auto text = [&](const char* name) {
            for (const auto& part : r.parts)
                if (part.name == name && part.fileName.isEmpty()) return QString::fromUtf8(part.body);
            return QString();
        };
        // Points into the request's parts, so it is good only during this call. If several icon
        // files are sent, the last one counts.
        const RecordedPart* icon = nullptr;
        for (const auto& part : r.parts)
            if (part.name == u"icon" && !part.fileName.isEmpty()) icon = &part;
        // Exactly 1048576 bytes still pass. The type is judged by the first four bytes, not by the
        // file name or the declared type.
        if (!icon || icon->body.size() > 1024 * 1024 || !icon->body.startsWith("\x89PNG"))
            return settingRefused("The icon must be a PNG file of at most 1 MB.");
        if (text("name").trimmed().isEmpty()) return settingRefused("The name field is required.");
        const QString id = QStringLiteral("link-%1").arg(links->next++);
        // The key is the request path with its leading slash. The url in the row leaves that slash
        // out because the base address already ends in one, so both lead to the same entry.
        demo->icons.insert("/storage/settings/" + id + ".png", icon->body);
        Json row{{"id", settingStd(id)},
                 {"name", settingStd(text("name"))},
                 {"icon", settingStd(backend.baseUrl() + "storage/settings/" + id + ".png")},
                 {"type", settingStd(text("type"))},
                 {"page", settingStd(text("page"))},
                 {"desc", settingStd(text("desc"))},
                 {"created_by", "1"},
                 {"updated_by", nullptr},
                 {"created_at", settingStd(settingNow())},
                 {"updated_at", settingStd(settingNow())}};
        links->rows << std::move(row);
        return settingDone("Data has been saved");
    });
    backend.onPrefix("GET", "/storage/settings/", [demo](const RecordedRequest& r) {
        ScriptedReply reply;
        reply.contentType = "image/png";
        reply.body = demo->icons.value(r.path);
        // An unknown path gives empty bytes. A stored icon is never empty, since it had to begin
        // with the PNG signature, so empty can stand for not found.
        if (reply.body.isEmpty()) reply.status = 404;
        return reply;
    });
}
