#include "demo_data.h"
#include "fake_backend.h"
#include "platform/money.h"
#include "sample/bid_project_sample.h"

#include <QHash>

// Bids of every stage, approved projects (direct and converted) and flexilease rates; the contacts
// they pick from are the contact demo's. Exports and reports are files the demo serves itself, so
// they can be saved.
namespace {

using qb::Json;

QByteArray pdf(const QString& title) {
    const QByteArray text = title.toLatin1();
    return "%PDF-1.4\n1 0 obj<</Type/Catalog/Pages 2 0 R>>endobj\n"
           "2 0 obj<</Type/Pages/Kids[3 0 R]/Count 1>>endobj\n"
           "3 0 obj<</Type/Page/Parent 2 0 R/MediaBox[0 0 595 842]/Contents 4 0 R"
           "/Resources<</Font<</F1<</Type/Font/Subtype/Type1/BaseFont/Helvetica>>>>>>>>endobj\n"
           "4 0 obj<</Length " + QByteArray::number(text.size() + 36) + ">>stream\nBT /F1 18 Tf 72 770 Td (" + text +
           ") Tj ET\nendstream endobj\ntrailer<</Root 1 0 R>>\n%%EOF\n";
}

ScriptedReply fileReply(QByteArray body, const QByteArray& type) {
    ScriptedReply r;
    r.body = std::move(body);
    r.contentType = type;
    return r;
}

Json ok() { return Json{{"status", true}, {"message", "Success"}}; }

// Where the run's decisions moved each bid: {status, status_sub}.
QHash<QString, std::pair<QString, QString>>& movedBids() {
    static QHash<QString, std::pair<QString, QString>> moved;
    return moved;
}

// The list tab a stage shows under: 0 offer, 1 revised, 2 rejected, 3 approval; -1 none.
int tabOfStage(const QString& statusSub) {
    if (statusSub == u"Offer") return 0;
    if (statusSub == u"Proposal Revision" || statusSub == u"Sales Revision") return 1;
    if (statusSub == u"Rejected") return 2;
    if (statusSub == u"Approval") return 3;
    return -1;
}

// The deciders of a decision: the offer by "Administrator" and "Sales Veltaro", the finance
// approval by "Administrator" and "Finance" (the demo's user ids "1", "4" and "2").
struct DemoDecision {
    const char* path;
    bool offer;
    const char* status;
    const char* statusSub;
};
constexpr DemoDecision kDecisions[] = {
    {"offer/%1/approve", true, "Bid", "Approval"},
    {"offer/%1/reject", true, "Bid", "Rejected"},
    {"approval/%1/approve", false, "Project", "Project"},
    {"approval/%1/reject", false, "Bid", "Rejected"},
};

bool mayDecide(const DemoDecision& d, const QString& userId) {
    if (userId == u"1") return true;
    return d.offer ? userId == u"4" : userId == u"2";
}


// Each stage list of the back office holds more than one page: the sample's bids, then these
// made from the sample bid of the stage, versions 1 and 3, every other one without address.
constexpr int kDemoBidsPerStage = 56;
constexpr int kDemoBidsPerPage = 50;

QList<Json>& madeBids(int tab) {
    static QList<Json> made[4];
    if (made[tab].isEmpty()) {
        static const char* templates[4][2] = {{"b-101", "b-101"}, {"b-102", "b-103"}, {"b-104", "b-104"}, {"b-105", "b-105"}};
        static const char* clients[] = {"PT Cahaya Nusantara", "CV Energi Hijau", "Pabrik Tekstil Makmur", "Gudang Utara Logistik",
                                        "Sekolah Harapan Bangsa", "Hotel Laut Biru", "Koperasi Tani Subur"};
        for (int n = 0; n < kDemoBidsPerStage; ++n) {
            Json r = sample::bidDetail(QString::fromLatin1(templates[tab][n % 2]))["data"];
            const std::string id = "b-" + std::to_string(2000 + tab * 100 + n);
            r["id"] = id;
            r["bid_no"] = "BID/2026/" + std::to_string(300 + tab * 100 + n);
            r["client_name"] = clients[n % 7];
            r["bid_version"] = n % 3 == 1 ? 3 : 1;
            if (n % 2 == 1) r["contact_address"] = nullptr;
            if (r.contains("chat_rooms") && r["chat_rooms"].is_array() && !r["chat_rooms"].empty())
                r["chat_rooms"][0]["id"] = "room-" + id;
            made[tab].push_back(std::move(r));
        }
    }
    return made[tab];
}

Json demoBidPage(Json rows, int page, const std::string& path) {
    const int total = int(rows.size());
    const int last = qMax(1, (total + kDemoBidsPerPage - 1) / kDemoBidsPerPage);
    page = qBound(1, page, last);
    Json shown = Json::array();
    for (int i = (page - 1) * kDemoBidsPerPage; i < qMin(total, page * kDemoBidsPerPage); ++i) shown.push_back(rows[i]);
    auto link = [&path](int p) { return Json(path + "?page=" + std::to_string(p)); };
    Json links = Json::array({{{"url", page > 1 ? link(page - 1) : Json()}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= last; ++p) links.push_back({{"url", link(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? link(page + 1) : Json()}, {"label", "Next &raquo;"}, {"active", false}});
    const int from = total ? (page - 1) * kDemoBidsPerPage + 1 : 0;
    return Json{{"data", std::move(shown)},
                {"links", {{"first", link(1)}, {"last", link(last)}, {"prev", page > 1 ? link(page - 1) : Json()},
                           {"next", page < last ? link(page + 1) : Json()}}},
                {"meta", {{"current_page", page}, {"from", from}, {"last_page", last}, {"links", links}, {"path", path},
                          {"per_page", kDemoBidsPerPage}, {"to", total ? from + int(shown.size()) - 1 : 0}, {"total", total}}}};
}

QList<std::function<Json()>>& firstStageRows(int tab) {
    static QList<std::function<Json()>> first[4];
    return first[tab];
}

bool demoBidMatches(const Json& row, const QString& search) {
    if (search.isEmpty()) return true;
    for (const char* key : {"bid_no", "client_name"})
        if (row.contains(key) && row[key].is_string() &&
            QString::fromStdString(row[key].get<std::string>()).contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

void demoAddBidStageRows(int tab, std::function<Json()> rows) {
    if (tab >= 0 && tab < 4 && rows) firstStageRows(tab).append(std::move(rows));
}

Json demoBidMoved(Json record) {
    if (!record.is_object() || !record.contains("id") || !record["id"].is_string()) return record;
    const auto moved = movedBids().constFind(QString::fromStdString(record["id"].get<std::string>()));
    if (moved == movedBids().constEnd()) return record;
    record["status"] = moved->first.toStdString();
    record["status_sub"] = moved->second.toStdString();
    return record;
}

void installBidProjectDemo(FakeBackend& backend) {
    // Modules installed after this one on the same back end add their rows again.
    for (int tab = 0; tab < 4; ++tab) firstStageRows(tab).clear();
    backend.onJson("GET", "/api/v1/bid/index", sample::bidList(QString()));
    // The stage lists follow the run's decisions: a decided bid shows under its new stage.
    static const char* stagePaths[] = {"/api/v1/bid/offer/index", "/api/v1/bid/revised/index",
                                       "/api/v1/bid/rejected/index", "/api/v1/bid/approval/index"};
    for (int tab = 0; tab < 4; ++tab)
        backend.onHandler("GET", stagePaths[tab], [tab, &backend](const RecordedRequest& r) {
            // The sales account's rejected list starts empty: only what this run rejects shows.
            const bool sales = demoUserIdForToken(r.header("Authorization")) == u"3";
            const QString search = r.queryValue("q_bid_no");
            Json rows = Json::array();
            auto take = [&](const Json& row) {
                const Json now = demoBidMoved(row);
                if (tabOfStage(QString::fromStdString(now.value("status_sub", std::string()))) != tab) return;
                if (sales && tab == 2 && !movedBids().contains(QString::fromStdString(now["id"].get<std::string>())))
                    return;
                if (demoBidMatches(now, search)) rows.push_back(now);
            };
            for (const auto& extra : firstStageRows(tab))
                for (const Json& row : extra())
                    if (demoBidMatches(row, search)) rows.push_back(row);
            const Json sampleList = sample::bidList(QString());
            for (const Json& row : sampleList["data"]["data"]) take(row);
            for (int t = 0; t < 4; ++t)
                for (const Json& row : madeBids(t)) take(row);
            const std::string path = (backend.baseUrl() + QString(stagePaths[tab]).mid(1)).toStdString();
            return ScriptedReply::json(sample::ok(demoBidPage(std::move(rows), r.queryValue("page").toInt(), path)));
        });
    backend.onJson("GET", "/api/v1/flexilease_rate/index", sample::flexileaseRates());
    QStringList everyBid = sample::bidIds();
    for (int tab = 0; tab < 4; ++tab)
        for (const Json& made : madeBids(tab)) everyBid << QString::fromStdString(made["id"].get<std::string>());
    for (const QString& id : everyBid) {
        if (sample::bidIds().contains(id)) backend.onJson("GET", "/api/v1/bid/" + id + "/show", sample::bidDetail(id));
        for (const DemoDecision& d : kDecisions)
            backend.onHandler("POST", "/api/v1/bid/" + QString::fromLatin1(d.path).arg(id), [d, id](const RecordedRequest& r) {
                if (!mayDecide(d, demoUserIdForToken(r.header("Authorization"))))
                    return ScriptedReply::json(
                        Json{{"status", false}, {"message", "Your role may not take this decision on the bid."}}, 403);
                movedBids().insert(id, {QString::fromLatin1(d.status), QString::fromLatin1(d.statusSub)});
                return ScriptedReply::json(ok());
            });
        for (const char* path : {"sales_revision/%1/submit", "proposal_revision/%1/submit"})
            backend.onJson("POST", "/api/v1/bid/" + QString::fromLatin1(path).arg(id), ok());
        for (const char* path : {"sales_revision/%1/update", "proposal_revision/%1/cost/update",
                                 "proposal_revision/%1/engineer/update", "flexilease/%1/update"})
            backend.onJson("PUT", "/api/v1/bid/" + QString::fromLatin1(path).arg(id), ok());
        const QString report = "storage/report/bid-" + id + ".pdf";
        backend.on("GET", "/" + report, fileReply(pdf("Laporan Bid " + id), "application/pdf"));
    }
    for (int tab = 0; tab < 4; ++tab)
        for (const Json& made : madeBids(tab)) {
            const QString id = QString::fromStdString(made["id"].get<std::string>());
            backend.onHandler("GET", "/api/v1/bid/" + id + "/show", [tab, id](const RecordedRequest&) {
                for (const Json& r : madeBids(tab))
                    if (r["id"] == id.toStdString()) return ScriptedReply::json(sample::ok(demoBidMoved(r)));
                return ScriptedReply::json(Json{{"status", false}, {"message", "Data not found"}});
            });
        }
    // The connection list is asked by query (q_lead_id), so one handler answers every id.
    backend.onHandler("GET", "/api/v1/lead/connection/index", [](const RecordedRequest& req) {
        return ScriptedReply::json(sample::bidConnections(req.queryValue("q_lead_id")));
    });

    backend.onJson("GET", "/api/v1/project/approved/index", sample::projectList());
    for (const QString& id : sample::projectIds()) {
        backend.onJson("GET", "/api/v1/project/approved/" + id + "/show", sample::projectDetail(id));
        backend.onJson("PUT", "/api/v1/project/direct/" + id + "/update", ok());
        backend.on("GET", "/storage/report/project-" + id + ".pdf",
                   fileReply(pdf("Laporan Proyek " + id), "application/pdf"));
    }
    backend.onHandler("POST", "/api/v1/project/direct/store", [](const RecordedRequest& req) {
        Json data = req.json.is_object() ? req.json : Json::object();
        data.erase("vat");
        const auto total = qb::wholeAmount(QString::fromStdString(data.value("total_final", std::string())));
        data["total_final"] = total.value_or(0);
        data["has_system_data"] = data.value("has_system_data", false);
        data["id"] = "p-301";
        return ScriptedReply::json(Json{{"status", true}, {"message", "Project stored"}, {"data", data}});
    });
    backend.onJson("POST", "/api/v1/project/image/store", ok());

    const QByteArray sheet = "No;Nomor Bid;Klien;Tahap;Total\n1;BID/2026/101;PT Sinar Surya Abadi;Offer;1318125000\n";
    backend.on("GET", "/storage/export/bid-2026.csv", fileReply(sheet, "text/csv"));
    backend.on("GET", "/storage/export/project-2026.csv",
               fileReply("No;Nomor Proyek;Klien;Total\n1;PRJ/2026/201;Villa Ubud Hijau;205350000\n", "text/csv"));
    backend.onHandler("GET", "/api/v1/bid/export", [&backend](const RecordedRequest&) {
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"},
                                        {"data", (backend.baseUrl() + "storage/export/bid-2026.csv").toStdString()}});
    });
    backend.onHandler("GET", "/api/v1/project/approved/export", [&backend](const RecordedRequest&) {
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"},
                                        {"data", (backend.baseUrl() + "storage/export/project-2026.csv").toStdString()}});
    });
}
