/*
 * Answers the report tabs' requests for one lead from a single ReportState that the handlers
 * share. The first show request builds the two covers; record() then lays the state's engineers
 * and covers, with fixed images, over the sample lead. The engineer save and the shared image
 * routes only change that state and reply with a message, so a client sees the result on its next
 * show request. The document index and the files under /report-files/ are fixed and read no state.
 */
#include "crm_samples.h"
#include "demo_data.h"
#include "demo_shared_routes.h"
#include "fake_backend.h"
#include "stage_panel_samples.h"

#include <QDateTime>

#include <memory>

// The report tabs of the sample lead "9001" in "Proposal": proposed-installation pictures, a
// video and a PDF (one entry without description), three engineering report files, two lead
// engineers, engineers with and without pictures, and two covers that "Upload" and "Remove"
// change. Pictures come from the stage pictures the stage demo draws.
namespace {

using qb::Json;

constexpr const char* kLead = "9001";

std::string t(const QString& s) { return s.toStdString(); }

// `middle` and `picture` are Json so that a caller can pass nullptr and send a null. The full name
// leaves the middle name out: "Bayu", "Adi", "Nugroho" gives "Bayu Nugroho".
Json user(const char* id, const char* first, Json middle, const char* last, const char* email, Json picture) {
    return Json{{"id", id}, {"name", std::string(first) + " " + last}, {"email", email}, {"first_name", first},
                {"middle_name", std::move(middle)}, {"last_name", last}, {"picture", std::move(picture)}};
}

// `user_id` is read from the nested person, so the two ids cannot differ; `person` therefore has
// to carry an "id".
Json engineer(const char* id, const char* type, Json person) {
    return Json{{"id", id}, {"project_id", kLead}, {"type", type}, {"user_id", person["id"]},
                {"created_by", "1"}, {"updated_by", "1"}, {"created_at", "2026-02-10T03:00:00.000000Z"},
                {"updated_at", "2026-02-10T03:00:00.000000Z"}, {"status", nullptr}, {"user", person}};
}

// `sub` and `desc` take nullptr for a JSON null, while `url` is sent as text in every case.
// Installation pictures and covers share this shape and differ in type and category.
Json image(const std::string& id, const char* type, const char* category, Json sub, const std::string& url, Json desc) {
    return Json{{"id", id}, {"project_id", kLead}, {"type", type}, {"category", category}, {"image", url},
                {"created_by", "1"}, {"updated_by", nullptr}, {"created_at", "2026-02-20T02:15:00.000000Z"},
                {"updated_at", "2026-02-20T02:15:00.000000Z"}, {"desc", std::move(desc)},
                {"project_connection_id", nullptr}, {"building_id", nullptr}, {"calculation_id", nullptr},
                {"category_sub", std::move(sub)}, {"date", "2026-02-20"}, {"extension", nullptr}};
}

// The date is the first ten characters of the stamp: "2026-03-02T08:45:10.000000Z" gives
// "2026-03-02".
Json document(const char* id, const std::string& file, const char* createdAt) {
    return Json{{"id", id}, {"project_id", kLead}, {"type", "Proposal"}, {"category", "Engineering Report"},
                {"category_sub", nullptr}, {"file", file}, {"date", std::string(createdAt).substr(0, 10)},
                {"desc", nullptr}, {"created_by", "1"}, {"updated_by", "1"}, {"created_at", createdAt},
                {"updated_at", createdAt}, {"extension", "pdf"}};
}

struct ReportState {
    QList<Json> covers;
    Json engineers;  // null until an engineer save
    // Also tells whether the covers were built: 1 means not yet. Building rc1 and rc2 sets it to
    // 3, so the upload after that becomes rc3.
    int nextId = 1;
};

// `base` has to end in a slash, because the folder names are joined to it directly.
Json record(const ReportState& state, const QString& base) {
    Json r = stage_panel_samples::record(QString::fromLatin1(kLead));
    const std::string pictures = t(base) + "stage-pictures/";
    // The test is for null, not for an empty list, since null is what marks a run without a save.
    // The fifth sample person has only an id and an email, so clients also meet a user with no
    // name or picture key.
    r["engineers"] = !state.engineers.is_null() ? state.engineers : Json::array({
        engineer("re1", "Lead Engineer", user("31", "Dewi", nullptr, "Lestari", "dewi.lestari@veltaro.test", pictures + "Dewi.png")),
        engineer("re2", "Lead Engineer", user("42", "Hendra", nullptr, "Gunawan", "hendra.g@veltaro.test", nullptr)),
        engineer("re3", "Engineer", user("32", "Bayu", "Adi", "Nugroho", "bayu.nugroho@veltaro.test", pictures + "Bayu.png")),
        engineer("re4", "Engineer", user("44", "Putri", nullptr, "Maharani", "putri.m@veltaro.test", nullptr)),
        engineer("re5", "Engineer", Json{{"id", "45"}, {"email", "teknisi.lapangan@veltaro.test"}}),
    });
    const auto installation = [&](const char* id, Json sub, const std::string& url, Json desc) {
        return image(id, "Installation", "Proposed Installation", std::move(sub), url, std::move(desc));
    };
    // The video and the PDF point at /report-files/, which the prefix handler below serves; the
    // other urls are stage pictures. The last entry has neither subcategory nor description, both
    // sent as null.
    r["images"] = Json::array({
        installation("ri1", "Panel Surya", pictures + "Panel.jpg",
                     "Susunan 24 panel 550 Wp di atap gudang timur, kemiringan 10 derajat menghadap utara."),
        installation("ri2", "Inverter", pictures + "Inverter.png",
                     "Inverter hybrid 10 kW dipasang di ruang panel lantai dasar, dekat MDP. Jalur kabel DC melewati "
                     "tray baru sepanjang 18 meter dan sudah diberi label di setiap sambungan."),
        installation("ri3", "Uji Fungsi", t(base) + "report-files/uji-fungsi.mp4", "Rekaman uji fungsi inverter saat beban puncak."),
        installation("ri4", "Single Line Diagram", t(base) + "report-files/sld-9001.pdf", "Diagram satu garis rev. 2."),
        installation("ri5", nullptr, pictures + "Grounding.png", nullptr),
    });
    // Starting from an empty array makes a lead without covers send [] instead of null.
    Json covers = Json::array();
    for (const Json& c : state.covers) covers.push_back(c);
    r["covers"] = covers;
    return r;
}

}  // namespace

// Each handler that needs the state holds its own shared_ptr to it, so it outlives this function
// and goes with the last of them.
void installReportTabsDemo(FakeBackend& backend) {
    auto state = std::make_shared<ReportState>();
    // The handlers keep this raw pointer and ask for the base address on every request, so they
    // must not run once the backend is gone.
    FakeBackend* b = &backend;
    const auto cover = [](const std::string& id, const std::string& url) {
        return image(id, "Cover", "Cover", "Cover", url, nullptr);
    };
    // The two covers name the base only once it is known.
    backend.onHandler("GET", QStringLiteral("/api/v1/lead/proposal/%1/show").arg(QLatin1String(kLead)),
                      [state, b, cover](const RecordedRequest&) {
                          // The counter is tested rather than an empty list: after both covers are
                          // removed the list stays empty instead of filling up again.
                          if (state->nextId == 1) {
                              const std::string pictures = t(b->baseUrl()) + "stage-pictures/";
                              state->covers = {cover("rc1", pictures + "Sampul.png"), cover("rc2", pictures + "Sampul-Lama.png")};
                              state->nextId = 3;
                          }
                          return ScriptedReply::json(crm_samples::envelope(true, "Success", record(*state, b->baseUrl())));
                      });
    // An engineer save is kept for the run; an empty or unknown choice is refused.
    backend.onHandler("PUT", QStringLiteral("/api/v1/lead/engineer/%1/update").arg(QLatin1String(kLead)),
                      [state, b](const RecordedRequest& r) {
                          const Json engineers = demoEngineerEntries(b->baseUrl(), QString::fromLatin1(kLead), r.json);
                          // Null is the helper's refusal. Returning here leaves the engineers
                          // saved earlier as they were.
                          if (engineers.is_null())
                              return ScriptedReply::json(crm_samples::envelope(false, "The engineer field is required."), 422);
                          // The new list replaces the old one as a whole, so an engineer missing
                          // from the save is gone from the next show.
                          state->engineers = engineers;
                          return ScriptedReply::json(crm_samples::envelope(true, "Success"));
                      });
    backend.onHandler("GET", QStringLiteral("/api/v1/lead/docs/%1/index").arg(QLatin1String(kLead)), [b](const RecordedRequest&) {
        const std::string files = t(b->baseUrl()) + "report-files/";
        // The rows are in neither id nor date order (2 March, 18 February, 25 February), so a list
        // that should be sorted has to be sorted by the client.
        return ScriptedReply::json(crm_samples::envelope(
            true, "Success",
            Json::array({document("rd3", files + "laporan-teknik-rev3.pdf", "2026-03-02T08:45:10.000000Z"),
                         document("rd1", files + "laporan-teknik-rev1.pdf", "2026-02-18T04:10:00.000000Z"),
                         document("rd2", files + "laporan-teknik-rev2.pdf", "2026-02-25T06:30:00.000000Z")})));
    });
    // A new cover of the lead joins its covers; other records' uploads are their own stores'.
    demoroutes::onShared(backend, "POST", "/api/v1/project/image/store",
                         [state, b, cover](const RecordedRequest& r) -> std::optional<ScriptedReply> {
                             // Only a part without a file name counts as the form field. If the
                             // field comes twice the last one wins; if it is missing, the text
                             // stays empty and the request is passed on.
                             QString project;
                             for (const auto& part : r.parts)
                                 if (part.name == u"project_id" && part.fileName.isEmpty())
                                     project = QString::fromUtf8(part.body);
                             // An empty optional hands the request to the next share of this
                             // route; an error reply here would keep the other stores from seeing
                             // their own uploads.
                             if (project != QLatin1String(kLead)) return std::nullopt;
                             // The uploaded bytes are not kept: every new cover shows the same
                             // picture, and only its id is new (rc3, then rc4).
                             state->covers.append(cover("rc" + std::to_string(state->nextId++),
                                                        t(b->baseUrl()) + "stage-pictures/Sampul-Baru.png"));
                             return ScriptedReply::json(crm_samples::envelope(true, "Success"));
                         });
    demoroutes::onShared(backend, "DELETE", "/api/v1/project/image/*/delete",
                         [state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
                             // The id is the second section from the end:
                             // "/api/v1/project/image/rc1/delete" gives "rc1".
                             const std::string id = t(r.path.section('/', -2, -2));
                             // The number of removed covers decides who answers: with none removed
                             // the id belongs to another store, so the request is passed on.
                             if (state->covers.removeIf([&](const Json& c) { return c["id"] == id; }) == 0)
                                 return std::nullopt;
                             return ScriptedReply::json(crm_samples::envelope(true, "Deleted"));
                         });
    // Only the path's ending matters: all PDF names get the same few bytes, and any other name is
    // sent as video/mp4.
    backend.onPrefix("GET", "/report-files/", [](const RecordedRequest& r) {
        ScriptedReply file;
        file.contentType = r.path.endsWith(".pdf") ? "application/pdf" : "video/mp4";
        file.body = r.path.endsWith(".pdf") ? QByteArray("%PDF-1.4\n%%EOF\n") : QByteArray("demo clip");
        return file;
    });
}
