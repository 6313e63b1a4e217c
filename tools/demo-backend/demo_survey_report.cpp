#include "demo_data.h"
#include "fake_backend.h"
#include "sample/bid_project_sample.h"
#include "stage_panel_samples.h"

// The survey report of the stage-panel records (leads in "Proposal" and "Commission", bids in
// "Offer" and version 3, a project): the survey date and the approved surveyors, two with a
// picture the demo draws and one without. Their buildings, engineering contacts and connections
// are the survey demo's, which answers every record id.
namespace {

using qb::Json;

Json surveyor(const std::string& record, const char* id, const char* first, const char* middle, const char* last,
              const std::string& picture) {
    Json user = {{"id", std::string("u-") + id},     {"first_name", first}, {"middle_name", middle ? Json(middle) : Json(nullptr)},
                 {"last_name", last},                {"email", std::string(first) + "@veltaro.example"},
                 {"picture", picture.empty() ? Json(nullptr) : Json(picture)}};
    return Json{{"id", std::string("sv-") + id},
                {"project_id", record},
                {"contact_id", std::string("ct-") + id},
                {"status", "Approved"},
                {"contact", {{"id", std::string("ct-") + id}, {"user", user}}}};
}

}  // namespace

void installSurveyReportDemo(FakeBackend& backend) {
    int n = 0;
    for (const auto& s : stage_panel_samples::samples()) {
        const QString sampleId = s.id;
        const bool later = n % 2;
        // Built on each request: the pictures' address is known once the back end listens.
        backend.onHandler("GET", "/api/v1/" + s.path, [&backend, sampleId, later](const RecordedRequest&) {
            const QString base = backend.baseUrl() + "stage-pictures/";
            const std::string pictures = base.toStdString() + "surveyor/";
            Json r = stage_panel_samples::record(sampleId, base);
            const std::string id = sampleId.toStdString();
            r["survey_at"] = later ? "2026-01-14T10:00:00+07:00" : "2025-11-05T23:30:00-05:00";
            Json people = Json::array({surveyor(id, "71", "Putu", "Eka", "Saputra", pictures + "putu.png"),
                                       surveyor(id, "72", "Wayan", nullptr, "Sudarsana", pictures + "wayan.png"),
                                       surveyor(id, "73", "Nyoman", nullptr, "Arta", "")});
            // A surveyor who has not answered is not on the report.
            Json waiting = surveyor(id, "74", "Kadek", nullptr, "Dwi", "");
            waiting["status"] = "Waiting";
            people.push_back(waiting);
            r["surveyors"] = people;
            return ScriptedReply::json(sample::ok(r));
        });
        ++n;
    }
}
