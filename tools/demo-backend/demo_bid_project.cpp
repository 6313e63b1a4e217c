#include "demo_data.h"
#include "fake_backend.h"
#include "platform/money.h"
#include "sample/bid_project_sample.h"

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

}  // namespace

void installBidProjectDemo(FakeBackend& backend) {
    for (const char* stage : {"0", "1", "2", "3", ""}) {
        static const char* paths[] = {"/api/v1/bid/offer/index", "/api/v1/bid/revised/index",
                                      "/api/v1/bid/rejected/index", "/api/v1/bid/approval/index", "/api/v1/bid/index"};
        const int i = *stage ? stage[0] - '0' : 4;
        backend.onJson("GET", paths[i], sample::bidList(QString::fromLatin1(stage)));
    }
    backend.onJson("GET", "/api/v1/flexilease_rate/index", sample::flexileaseRates());
    for (const QString& id : sample::bidIds()) {
        backend.onJson("GET", "/api/v1/bid/" + id + "/show", sample::bidDetail(id));
        for (const char* path : {"offer/%1/approve", "offer/%1/reject", "approval/%1/approve", "approval/%1/reject",
                                 "sales_revision/%1/submit", "proposal_revision/%1/submit"})
            backend.onJson("POST", "/api/v1/bid/" + QString::fromLatin1(path).arg(id), ok());
        for (const char* path : {"sales_revision/%1/update", "proposal_revision/%1/cost/update",
                                 "proposal_revision/%1/engineer/update", "flexilease/%1/update"})
            backend.onJson("PUT", "/api/v1/bid/" + QString::fromLatin1(path).arg(id), ok());
        const QString report = "storage/report/bid-" + id + ".pdf";
        backend.on("GET", "/" + report, fileReply(pdf("Laporan Bid " + id), "application/pdf"));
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
