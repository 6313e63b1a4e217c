/*
 * Serves sample installation jobs and one CRM lead whose report pictures can change while the
 * process runs. The first request for a job's pictures copies them from the sample into a store
 * kept per back-end address; from then on showing, adding and removing all work on that stored
 * list. The handlers set up at the end build their reply at each request, so a change shows in the
 * next answer, and for the report job the same list feeds both the job page and the lead page. The
 * extra job rows and records come from one generator, so a list row and its opened record agree.
 */
#include "demo_engineering_report.h"

#include "crm_samples.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "sample/myjobs_sample.h"

#include <QDateTime>

#include <memory>

namespace demoreport {

namespace {

using qb::Json;

std::string reportText(const QString& s) { return s.toStdString(); }

// The report pictures of every installation job, kept per back-end address: a test run starts
// many back ends, and a picture must point at the one that serves it.
struct ReportStore {
    // A missing key means the job was not loaded yet; a present but empty list means it has no
    // report pictures now.
    QHash<QString, QList<Json>> pictures;  // job -> report pictures
    // Shared by the jobs of one address, so two uploads to different jobs still get different
    // numbers.
    int nextId = 1;
};

// The first call for an address creates its empty store. The reference is good only until another
// address is added, since a hash insert can move its entries.
ReportStore& reportStore(const QString& base) {
    static QHash<QString, ReportStore> stores;
    return stores[base];
}

// Type and category are fixed to the values isReportPicture tests for, so whatever is built here
// counts as a report picture. The title goes into "category_sub"; title and description are Json
// so that either can be null.
Json reportPicture(const std::string& job, const std::string& id, Json title, const std::string& url, Json desc,
                   const char* by) {
    return Json{{"id", id}, {"project_id", job}, {"type", "Installation"}, {"category", "Proposed Installation"},
                {"image", url}, {"created_by", by}, {"updated_by", nullptr},
                {"created_at", "2026-03-03T02:15:00.000000Z"}, {"updated_at", "2026-03-03T02:15:00.000000Z"},
                {"desc", std::move(desc)}, {"project_connection_id", nullptr}, {"building_id", nullptr},
                {"calculation_id", nullptr}, {"category_sub", std::move(title)}, {"date", "2026-03-03"}};
}

bool isReportPicture(const Json& p) {
    // A missing key reads as empty text, so such a picture does not count.
    return p.value("category", std::string()) == "Proposed Installation" && p.value("type", std::string()) == "Installation";
}

// Job "1977": the engineer "5" took most of them; "6" the inverter and the grounding.
QList<Json> seededPictures(const QString& base) {
    const std::string job = kReportJob;
    // The folder name is appended directly, so the base address must end in a slash.
    const std::string pictures = reportText(base) + "stage-pictures/";
    const std::string files = reportText(base) + "report-files/";
    return {
        reportPicture(job, "rp-1977-1", "Panel layout", pictures + "Panel.jpg",
                      "Susunan 18 panel 550 Wp di atap gudang barat, kemiringan 10 derajat menghadap utara.", "5"),
        reportPicture(job, "rp-1977-2", "Inverter", pictures + "Inverter.png",
                      "Inverter 8 kW di ruang panel lantai dasar. Jalur kabel DC lewat tray baru sepanjang 14 meter, "
                      "setiap sambungan diberi label dan diuji tahanan isolasinya sebelum dihubungkan ke MDP.", "6"),
        reportPicture(job, "rp-1977-3", "Uji fungsi", files + "uji-fungsi-1977.mp4", "Rekaman uji fungsi saat beban puncak.", "5"),
        reportPicture(job, "rp-1977-4", "Single Line Diagram", files + "sld-1977.pdf", "Diagram satu garis rev. 1.", "5"),
        reportPicture(job, "rp-1977-5", nullptr, pictures + "Grounding.png", nullptr, "6"),
    };
}

Json reportDocument(const char* id, const std::string& file, const char* createdAt, const char* by) {
    // The date is the first ten characters of the timestamp: "2026-02-24T06:30:00.000000Z" gives
    // "2026-02-24".
    return Json{{"id", id}, {"project_id", kReportJob}, {"type", "Proposal"}, {"category", "Engineering Report"},
                {"category_sub", nullptr}, {"file", file}, {"date", std::string(createdAt).substr(0, 10)},
                {"desc", nullptr}, {"created_by", by}, {"updated_by", by}, {"created_at", createdAt},
                {"updated_at", createdAt}, {"extension", "pdf"}};
}

// The extra ids run from 1981 to 2016, just past the samples 1961 to 1980 they are built from.
constexpr int kFirstMoreJob = 1981;
constexpr int kMoreJobs = 36;
constexpr const char* kRefusedJob = "1999";

// Picked by n % 6 and, for the engineer types below, n % 4; a table that changes length needs its
// divisor changed too.
const char* const kMoreStages[] = {"Proposal Revision", "Installation", "Commission", "Proposal Revision", "Installation",
                                   "Project"};
const char* const kMoreEngineerTypes[] = {"Engineer", "Electrician", "Lead Engineer", "Rigger"};

// Job `n` of the extra ones, as its list row (`detail` false) or its record.
Json moreJob(int n, bool detail) {
    // Cycles through 20 samples. For n = 7: sample 1968 becomes job 1988 with lead LD-2026-4107,
    // stage "Installation", version 1, a null address and priority 3.
    const QString base = QString::number(1961 + n % 20);
    Json j = detail ? sample::installationJobDetail(base) : sample::installationJobRow(base);
    const std::string id = std::to_string(kFirstMoreJob + n);
    // The pictures are later looked up by the record's own id, so keeping the sample's id would
    // mix this job's pictures with the sample's.
    j["id"] = id;
    j["lead_no"] = "LD-2026-" + std::to_string(4100 + n);
    j["bid_no"] = "BD-2026-" + std::to_string(7100 + n);
    j["status_sub"] = kMoreStages[n % 6];
    // Versions: none, 1 and 3 in turn.
    if (n % 3 == 0) j.erase("bid_version");
    else j["bid_version"] = n % 3 == 1 ? 1 : 3;
    if (n % 4 == 3) j["contact_address"] = nullptr;
    j["priority"] = n % 4;
    if (detail && j["engineers"].is_array() && !j["engineers"].empty()) {
        // A copy, so the changes below leave the first engineer as it was.
        Json second = j["engineers"][0];
        second["id"] = "en-" + id + "-2";
        second["type"] = kMoreEngineerTypes[n % 4];
        if (second["user"].is_object()) {
            // Every fifth job has an engineer with a last name only.
            second["user"]["first_name"] = n % 5 == 0 ? Json(nullptr) : Json("Teknisi");
            second["user"]["last_name"] = std::to_string(n);
            second["user"]["picture"] = nullptr;
        }
        j["engineers"].push_back(std::move(second));
    }
    return j;
}

// The installation job's record as the sample gives it, or null for an id that is none.
Json sampleJobDetail(const QString& id) {
    if (id == QLatin1String(kReportJob)) return sample::installationJobDetail(id);
    const int n = id.toInt() - kFirstMoreJob;
    // Comparing the number turned back into text rejects other spellings: "01981" parses to 1981
    // but is not that job. Text that is no number parses to 0 and falls out of the range.
    if (n >= 0 && n < kMoreJobs && QString::number(kFirstMoreJob + n) == id) return moreJob(n, true);
    return sample::installationJobDetail(id);
}

// The job's report pictures as the run left them; first those of its sample (1977's own set).
QList<Json>* picturesOf(const QString& base, const QString& job) {
    ReportStore& s = reportStore(base);
    auto it = s.pictures.find(job);
    // Found even when empty, so removed pictures are not seeded again.
    if (it != s.pictures.end()) return &*it;
    QList<Json> seeded;
    if (job == QLatin1String(kReportJob)) {
        seeded = seededPictures(base);
    } else {
        const Json detail = sampleJobDetail(job);
        // Nothing is stored for an unknown job, and callers must handle the null pointer.
        if (!detail.is_object()) return nullptr;
        for (const Json& p : detail.value("image_installations", Json::array()))
            if (isReportPicture(p)) seeded << p;
    }
    // The pointer leads into the hash, so use it before another job's list is inserted.
    return &*s.pictures.insert(job, seeded);
}

// The job's record with its report pictures as they stand, after its other installation pictures.
Json withReportPictures(const QString& base, Json job) {
    const QList<Json>* pictures = picturesOf(base, QString::fromStdString(job.value("id", std::string())));
    if (!pictures) return job;
    // The sample's own report pictures are dropped first; otherwise they would show twice, and
    // removed ones would come back.
    Json installed = Json::array();
    for (const Json& p : job.value("image_installations", Json::array()))
        if (!isReportPicture(p)) installed.push_back(p);
    for (const Json& p : *pictures) installed.push_back(p);
    job["image_installations"] = std::move(installed);
    return job;
}

}  // namespace

QList<Json> moreInstallationRows() {
    QList<Json> rows;
    for (int n = 0; n < kMoreJobs; ++n) rows.append(moreJob(n, false));
    return rows;
}

Json jobDocuments(const QString& base) {
    const std::string files = reportText(base) + "report-files/";
    Json quotation = reportDocument("rf-1977-q", files + "penawaran-1977.pdf", "2026-03-04T01:00:00.000000Z", "3");
    quotation["type"] = "Lead";
    quotation["category"] = "Quotation";
    // The revisions are out of date order (2, 4, 1, 3), so position does not tell which is newest.
    // The quotation differs from them in type and category.
    return Json::array({reportDocument("rf-1977-2", files + "laporan-teknik-1977-rev2.pdf", "2026-02-24T06:30:00.000000Z", "6"),
                        reportDocument("rf-1977-4", files + "laporan-teknik-1977-rev4.pdf", "2026-03-05T09:10:00.000000Z", "5"),
                        reportDocument("rf-1977-1", files + "laporan-teknik-1977-rev1.pdf", "2026-02-17T04:10:00.000000Z", "5"),
                        reportDocument("rf-1977-3", files + "laporan-teknik-1977-rev3.pdf", "2026-03-01T08:45:10.000000Z", "6"),
                        std::move(quotation)});
}

Json installationJob(const QString& base, const QString& id) {
    const Json job = sampleJobDetail(id);
    return job.is_object() ? withReportPictures(base, job) : job;
}

// Returns false, leaving `stored` untouched, for another category or an unknown job.
bool storePicture(const QString& base, const QString& lead, const QString& category, const QString& url,
                  const QString& desc, const QString& title, const QString& user, Json& stored) {
    if (category != u"Proposed Installation") return false;
    // Loads the sample's pictures first, so the new one is added after them.
    QList<Json>* pictures = picturesOf(base, lead);
    if (!pictures) return false;
    ReportStore& s = reportStore(base);
    const QString now = QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
    // Gives ids such as "rp-1977-new-1". The temporary behind c_str() lives until this statement
    // ends, by which time the record holds its own copy.
    stored = reportPicture(reportText(lead), "rp-" + reportText(lead) + "-new-" + std::to_string(s.nextId++),
                           reportText(title), reportText(url), reportText(desc),
                           user.isEmpty() ? "5" : user.toStdString().c_str());
    stored["created_at"] = stored["updated_at"] = reportText(now);
    pictures->append(stored);
    return true;
}

// Needs no job, as it searches the lists loaded for this address and stops at the first one that
// held the id. False means no loaded list has it.
bool removePicture(const QString& base, const QString& id) {
    const std::string key = reportText(id);
    for (QList<Json>& pictures : reportStore(base).pictures)
        if (pictures.removeIf([&](const Json& p) { return p["id"] == key; }) > 0) return true;
    return false;
}

void install(FakeBackend& backend) {
    // The handlers keep this pointer, so the back end must outlive them; they ask it for its
    // address at each request.
    FakeBackend* b = &backend;
    // My Jobs: the job with its other installation pictures and the kept report pictures.
    backend.onHandler("GET", QStringLiteral("/api/v1/myjob/installation/%1/edit").arg(QLatin1String(kReportJob)),
                      [b](const RecordedRequest&) {
                          return ScriptedReply::json(crm_samples::envelope(
                              true, "Success", installationJob(b->baseUrl(), QString::fromLatin1(kReportJob))));
                      });
    for (int n = 0; n < kMoreJobs; ++n) {
        const QString id = QString::number(kFirstMoreJob + n);
        backend.onHandler("GET", QStringLiteral("/api/v1/myjob/installation/%1/edit").arg(id), [b, id](const RecordedRequest&) {
            // Job 1999 is n = 18, so it is among the extra rows, yet opening it answers 403.
            if (id == QLatin1String(kRefusedJob))
                return ScriptedReply::json(crm_samples::envelope(false, "This job is no longer assigned to you"), 403);
            return ScriptedReply::json(crm_samples::envelope(true, "Success", installationJob(b->baseUrl(), id)));
        });
    }
    // The CRM: the job's lead in "Proposal" with the same report pictures.
    backend.onHandler("GET", QStringLiteral("/api/v1/lead/proposal/%1/show").arg(QLatin1String(kReportJob)),
                      [b](const RecordedRequest&) {
                          Json r = crm_samples::leadDetail(0);
                          r["id"] = kReportJob;
                          r["status_sub"] = "Proposal";
                          Json pictures = Json::array();
                          // Dereferenced without a check because the report job has its own seed
                          // and so does not yield a null pointer.
                          for (const Json& p : *picturesOf(b->baseUrl(), QString::fromLatin1(kReportJob))) pictures.push_back(p);
                          r["images"] = std::move(pictures);
                          return ScriptedReply::json(crm_samples::envelope(true, "Success", std::move(r)));
                      });
}

}  // namespace demoreport
