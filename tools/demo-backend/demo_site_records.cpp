// The monitoring-site register of the fixed energy-data server: the energy-data demo's sites
// first, then a few dozen more, which the settings' add and update change for the run. The list
// is a bare array, as the server sends it.
#include "demo_billing.h"
#include "demo_data.h"
#include "fake_backend.h"

#include <QDate>

#include <memory>

using qb::Json;

namespace {

// The list, add and update handlers share one register through a shared_ptr.
struct SiteRegister {
    Json records = Json::array();
};

std::string siteStd(const QString& s) { return s.toStdString(); }

// The body's value of `key` as text: the client sends every value as a string.
std::string siteValue(const Json& body, const char* key) {
    // The checks run in this order because a const body may only be indexed by a key it has. A
    // missing or non-text value gives an empty string.
    if (!body.is_object() || !body.contains(key) || !body[key].is_string()) return {};
    return body[key].get<std::string>();
}

// What the server stores of a sent figure: a whole number, or null when it is none.
Json siteWhole(const std::string& text) {
    bool ok = false;
    // The whole text has to be an integer: "12" is stored as 12, while "12.5" and "" become null.
    const qlonglong v = QString::fromStdString(text).toLongLong(&ok);
    return ok ? Json(v) : Json(nullptr);
}

Json siteReal(const std::string& text) {
    bool ok = false;
    // Unlike siteWhole this keeps decimals, so "12.5" is stored as 12.5.
    const double v = QString::fromStdString(text).toDouble(&ok);
    return ok ? Json(v) : Json(nullptr);
}

// Builds a whole record from the body alone. A text field the body leaves out becomes "" and a
// figure becomes null; nothing is taken from an earlier record except what the caller passes in
// `stamps`.
Json siteRecordOf(const Json& body, const Json& stamps) {
    // A missing or malformed model is read as an empty object, which gives two empty names.
    Json model = body.contains("model") && body["model"].is_object() ? body["model"] : Json::object();
    Json record = {{"project_id", siteValue(body, "project_id")},
                   {"project_name", siteValue(body, "project_name")},
                   {"db_name", siteValue(body, "db_name")},
                   {"start_date", siteValue(body, "start_date")},
                   {"investment", siteWhole(siteValue(body, "investment"))},
                   {"capacity", siteReal(siteValue(body, "capacity"))},
                   {"inverter", siteWhole(siteValue(body, "inverter"))},
                   {"chint", siteWhole(siteValue(body, "chint"))},
                   {"model", {{"inverter", siteValue(model, "inverter")}, {"chint", siteValue(model, "chint")}}}};
    for (const auto& [key, value] : stamps.items()) record[key] = value;
    return record;
}

// A new record has equal created and updated stamps, both at a fixed 08:00 of the given day.
Json siteStamps(const QDate& created) {
    const std::string at = siteStd(created.toString("yyyy-MM-dd") + "T08:00:00.000Z");
    return {{"createdAt", at}, {"updatedAt", at}, {"deletedAt", nullptr}};
}

std::shared_ptr<SiteRegister> demoSiteRegister() {
    auto reg = std::make_shared<SiteRegister>();
    QStringList names = demoEnergySites();
    static const char* const kPlaces[] = {"Cikarang", "Karawang", "Nusa Dua", "Yogyakarta", "Muara Baru", "Sentul",
                                          "Bandung", "Bogor", "Depok", "Bekasi", "Ubud", "Surabaya"};
    static const char* const kKinds[] = {"Gudang", "Pabrik", "Kantor", "Hotel", "Sekolah", "Ruko"};
    // Adds names until there are 36, or none if the demo's own sites are that many. Stepping the
    // places by 5 reaches all twelve: 0 gives "Gudang Cikarang", 1 gives "Pabrik Sentul". The
    // pairs recur every twelve names, so the project id is what tells sites apart.
    for (int i = 0; names.size() < 36; ++i)
        names << QStringLiteral("%1 %2").arg(QLatin1String(kKinds[i % 6]), QLatin1String(kPlaces[(i * 5) % 12]));
    static const char* const kInverters[] = {"Sungrow SG50CX", "Huawei SUN2000-100KTL", "Growatt MAX 80KTL3",
                                             "SMA Sunny Tripower 25"};
    const QDate first(2020, 1, 5);
    for (int i = 0; i < names.size(); ++i) {
        // Starts lie 41 days apart: 5 January 2020, then 15 February 2020.
        const QDate start = first.addDays(i * 41);
        // Counted in whole tenths so that one decimal comes out: site 0 has 105, sent as 10.5, and
        // site 5 has 790, sent as 79.0.
        const qint64 capacityTenths = 105 + (i * 137) % 4800;
        // Ids run from PR-201 and database names from veltaro_site_01. Every fourth site has a
        // null chint count and a null chint model together, so clients meet sites without one.
        Json record = {{"project_id", siteStd(QStringLiteral("PR-%1").arg(201 + i))},
                       {"project_name", siteStd(names[i])},
                       {"db_name", siteStd(QStringLiteral("veltaro_site_%1").arg(i + 1, 2, 10, QLatin1Char('0')))},
                       {"start_date", siteStd(start.toString("d/M/yyyy"))},
                       {"investment", qint64(150000000) + qint64(i) * 37500000},
                       {"capacity", capacityTenths % 10 == 0 ? Json(double(capacityTenths / 10)) : Json(capacityTenths / 10.0)},
                       {"inverter", 1 + i % 12},
                       {"chint", i % 4 == 3 ? Json(nullptr) : Json(1 + i % 3)},
                       {"model", {{"inverter", kInverters[i % 4]}, {"chint", i % 4 == 3 ? Json(nullptr) : Json("NXB-63")}}}};
        const Json stamps = siteStamps(start);
        for (const auto& [key, value] : stamps.items()) record[key] = value;
        reg->records.push_back(std::move(record));
    }
    return reg;
}

}  // namespace

void installSiteRecordsDemo(FakeBackend& live) {
    auto reg = demoSiteRegister();
    live.onHandler("GET", "/api/site/dashboard", [reg](const RecordedRequest&) { return ScriptedReply::json(reg->records); });
    live.onHandler("POST", "/api/site/store", [reg](const RecordedRequest& r) {
        // An id sent as a number reads as empty too, so it is refused here.
        if (siteValue(r.json, "project_id").empty())
            return ScriptedReply::json(Json{{"message", "project_id is required"}}, 422);
        // Ids have to stay unique, because an update changes the first record that matches and
        // then stops.
        for (const Json& record : reg->records)
            if (record.value("project_id", Json()) == Json(siteValue(r.json, "project_id")))
                return ScriptedReply::json(Json{{"message", "project_id already exists"}}, 409);
        reg->records.push_back(siteRecordOf(r.json, siteStamps(QDate::currentDate())));
        return ScriptedReply::json(Json{{"message", "data Update"}});
    });
    // The server finds the record by its project id, which the edit dialog does not let change.
    live.onHandler("POST", "/api/site/update", [reg](const RecordedRequest& r) {
        for (Json& record : reg->records) {
            if (record.value("project_id", Json()) != Json(siteValue(r.json, "project_id"))) continue;
            // The creation stamp is read from the old record before that is overwritten;
            // siteRecordOf would not carry it over.
            Json stamps = {{"createdAt", record.value("createdAt", Json())},
                           {"updatedAt", siteStd(QDate::currentDate().toString("yyyy-MM-dd") + "T08:00:00.000Z")},
                           {"deletedAt", nullptr}};
            // The record is replaced as a whole at its place in the list, so the client has to
            // send every field, not only the changed ones.
            record = siteRecordOf(r.json, stamps);
            return ScriptedReply::json(Json{{"message", "data Update"}});
        }
        return ScriptedReply::json(Json{{"message", "data not found"}}, 404);
    });
}
