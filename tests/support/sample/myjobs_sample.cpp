/*
 * Builds the JSON replies for two kinds of sample job, survey jobs and installation jobs, from
 * small fixed tables and the job's number. A public call turns the id into an index, and
 * remainders of that index pick the site, client, answer, stage, dates and figures, so the same id
 * gives the same reply each time. A base builder joins the head, contact, address and people; each
 * reply then adds its own pictures, histories, costs or chat room. Some ids are singled out by
 * text or index and get fixed values instead. Nothing is stored between calls, and jobPage cuts a
 * finished array of rows into pages.
 */
#include "sample/myjobs_sample.h"

#include <algorithm>

using qb::Json;

namespace sample {

namespace {

// One row of site data, kept as text because the replies carry power and bill as JSON strings, not
// numbers.
struct JobSite {
    const char* client;
    const char* site;
    const char* street;
    const char* city;
    const char* category;
    const char* type;
    const char* power;
    const char* bill;
};

// Row order matters: jobSiteIndex sends two fixed ids to rows 0 and 1 and spreads the others with
// a remainder of 7, so a row added here stays unused until that number changes too.
const JobSite kJobSites[] = {
    {"PT Surya Abadi", "Gudang Surya Abadi", "Jl. Soekarno-Hatta No. 512", "Bandung 40286", "Industrial", "Rooftop",
     "197", "48500000"},
    {"CV Matahari Jaya", "Toko Matahari", "Jl. Braga No. 21", "Bandung 40111", "Commercial", "Rooftop", "23",
     "6200000"},
    {"Hotel Puri Indah", "Puri Indah Ubud", "Jl. Raya Ubud No. 88", "Gianyar 80571", "Hospitality", "Carport",
     "131", "39000000"},
    {"Rumah Bapak Hendra", "Rumah Hendra", "Jl. Dago Asri II No. 5", "Bandung 40135", "Residential", "Rooftop",
     "6", "1500000"},
    {"PT Nusantara Textile", "Pabrik Cimahi", "Jl. Industri Cimahi No. 3", "Cimahi 40533", "Industrial",
     "Ground Mounted", "555", "210000000"},
    {"SMA Negeri 3", "Gedung Utama SMA 3", "Jl. Belitung No. 8", "Bandung 40113", "Public", "Rooftop", "42",
     "9800000"},
    {"Klinik Sehat Sentosa", "Klinik Sentosa", "Jl. Pahlawan No. 17", "Semarang 50241", "Commercial", "Rooftop",
     "17", "4100000"},
};

// One person under two ids: userId goes into the user object and contactId into the contact object
// around it. middle may be null; the other fields are joined or stored as text without a check and
// must be set.
struct JobPerson {
    const char* userId;
    const char* contactId;
    const char* first;
    const char* middle;
    const char* last;
    const char* email;
    const char* phone;
};

// Picked by n % 4 in jobHead and again in the base builders; the number has to follow the length
// of this table in each place.
const JobPerson kJobClients[] = {
    {"u-31", "c-31", "Hendra", nullptr, "Gunawan", "hendra.gunawan@example.co.id", "081320004501"},
    {"u-32", "c-32", "Ratna", "Sari", "Dewi", "ratna.dewi@example.co.id", "081320004502"},
    {"u-33", "c-33", "Yusuf", nullptr, "Hakim", "yusuf.hakim@example.co.id", "081320004503"},
    {"u-34", "c-34", "Lina", "Maria", "Kusuma", "lina.kusuma@example.co.id", "081320004504"},
};
const JobPerson kJobSurveyor = {"3", "c-3", "Sari", nullptr, "Wulandari", "sari.wulandari@example.co.id",
                                "081220003003"};
const JobPerson kJobSecondSurveyor = {"4", "c-4", "Agus", nullptr, "Pratama", "agus.pratama@example.co.id",
                                      "081220003004"};
const JobPerson kJobEngineer = {"5", "c-5", "Dewi", nullptr, "Lestari", "dewi.lestari@example.co.id",
                                "081220003005"};
const JobPerson kJobSecondEngineer = {"6", "c-6", "Made", "Putu", "Wirawan", "made.wirawan@example.co.id",
                                      "081220003006"};

// Order matters: surveyAnswerAt takes entry n % 4, and the second surveyor of a job gets the entry
// after it, wrapping from the last to the first.
const char* const kJobAnswers[] = {"Waiting", "Approved", "Accepted", "Rejected"};

// Survey ids run from 2001 to 2056 and installation ids from 1961 to 1980. The ranges must not
// meet, or one id would name a job of both kinds. Moving a start also shifts the jobs that are
// singled out by index, such as 40 for "2041", away from those singled out by text.
constexpr int kFirstSurveyJob = 2001;
constexpr int kSurveyJobCount = 56;
constexpr int kFirstInstallationJob = 1961;
constexpr int kInstallationJobCount = 20;

std::string jobStr(const QString& s) {
    return s.toStdString();
}

// Days after 2025-11-01, as the server writes a time stamp.
std::string jobStamp(int day, int hour = 9) {
    // A negative day goes back before the start date: -30 gives 2025-10-02T09:15:00.000000Z. The
    // hour wraps at 24 because QTime is invalid beyond 23, and the six zeros are literal text, not
    // measured microseconds.
    const QDateTime t(QDate(2025, 11, 1).addDays(day), QTime(hour % 24, 15), Qt::UTC);
    return t.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.000000Z")).toStdString();
}

// The full user object nested in contacts and engineers. The joined name leaves out the middle
// name, which appears only under its own key. Place, gender and birth date are the same for each
// person.
Json jobUser(const JobPerson& p) {
    Json u{{"id", p.userId},
           {"code", nullptr},
           {"name", std::string(p.first) + " " + p.last},
           {"phone", p.phone},
           {"email", p.email},
           {"status", "Active"},
           {"picture", ""},
           {"blocked", "0"},
           {"blocked_reason", nullptr},
           {"user_id", p.userId},
           {"referral", std::string("REF") + p.userId},
           {"country_id_old", 62},
           {"province", "Jawa Barat"},
           {"province_id_old", 32},
           {"city", "Bandung"},
           {"city_id_old", 3273},
           {"district", "Coblong"},
           {"district_id_old", 327305},
           {"village", "Dago"},
           {"village_id_old", 3273051003},
           {"address", "Jl. Cigadung Raya No. 12, Bandung"},
           {"first_name", p.first},
           {"middle_name", p.middle ? Json(p.middle) : Json(nullptr)},
           {"last_name", p.last},
           {"gender", "Female"},
           {"date_of_birth", "1990-05-01"},
           {"country_id_old_2", nullptr},
           {"province_id", "32"},
           {"city_id", "3273"},
           {"district_id", "327305"},
           {"village_id", "3273051003"},
           {"country_id", 62}};
    return u;
}

// Wraps the user in a contact; user_id, user_contact_id and the id inside user all come from
// p.userId and so agree.
Json jobContact(const JobPerson& p) {
    return Json{{"id", p.contactId},
                {"user_id", p.userId},
                {"type", "Personal"},
                {"relation", "Customer"},
                {"created_by", "1"},
                {"updated_by", nullptr},
                {"created_at", jobStamp(-30)},
                {"updated_at", jobStamp(-30)},
                {"user_contact_id", p.userId},
                {"user", jobUser(p)}};
}

// The id is "ca-" plus the job id, the same text jobHead writes as contact_address_id, so head and
// address point to each other. Street and city are joined by a line break, which makes the address
// two lines long.
Json jobAddress(const std::string& id, const JobPerson& p, const JobSite& site) {
    return Json{{"id", "ca-" + id},
                {"contact_id", p.contactId},
                {"name", site.site},
                {"address", std::string(site.street) + "\n" + site.city},
                {"latitude", "-6.9147"},
                {"longitude", "107.6098"},
                {"pic", std::string(p.first) + " " + p.last},
                {"phone", p.phone},
                {"areal", "1200"},
                {"harvest", "0"},
                {"favorite", false},
                {"notes", "Access through the side gate"},
                {"created_by", "1"},
                {"updated_by", nullptr},
                {"created_at", jobStamp(-30)},
                {"updated_at", jobStamp(-30)},
                {"user_id", p.userId}};
}

// The row id joins job and user, so it is unique within a job as long as a person is listed there
// once. updated_at is two hours after created_at on the same day, 11:15 against 09:15.
Json jobSurveyor(const std::string& jobId, const JobPerson& p, const char* answer, int day) {
    return Json{{"id", "sv-" + jobId + "-" + p.userId},
                {"project_id", jobId},
                {"contact_id", p.contactId},
                {"commission_percent", "1.5"},
                {"commission_amount", "750000"},
                {"created_by", "1"},
                {"updated_by", "1"},
                {"created_at", jobStamp(day)},
                {"updated_at", jobStamp(day, 11)},
                {"status", answer},
                {"contact", jobContact(p)}};
}

// Unlike a surveyor row, this one nests the user directly, without a contact around it. The id
// again joins job and user, so a person may appear once per job.
Json jobEngineer(const std::string& jobId, const JobPerson& p, const char* role, int day) {
    return Json{{"id", "en-" + jobId + "-" + p.userId},
                {"project_id", jobId},
                {"type", role},
                {"user_id", p.userId},
                {"created_by", "1"},
                {"updated_by", "1"},
                {"created_at", jobStamp(day)},
                {"updated_at", jobStamp(day)},
                {"status", "Active"},
                {"user", jobUser(p)}};
}

// n is the step's place in the job's history and makes the id unique; the caller decides which
// step is marked active.
Json jobHistory(const std::string& jobId, int n, const char* stage, int day, bool active) {
    return Json{{"id", "h-" + jobId + "-" + std::to_string(n)},
                {"project_id", jobId},
                {"status", stage},
                {"desc", std::string("Moved to ") + stage},
                {"user_id", "1"},
                {"created_by", "1"},
                {"updated_by", "1"},
                {"created_at", jobStamp(day)},
                {"updated_at", jobStamp(day)},
                {"active_flag", active}};
}

// created_at carries real fractions, unlike jobStamp: zzz prints the 123 milliseconds and the
// literal 456 follows, giving 08:30:05.123456Z. A reader of these replies therefore meets a time
// stamp with non-zero microseconds.
Json jobChatRoom(const std::string& jobId, const JobSite& site, int day) {
    return Json{{"id", "room-" + jobId},
                {"project_id", jobId},
                {"type", "Group"},
                {"name", std::string(site.site) + " team"},
                {"image", ""},
                {"created_by", "1"},
                {"updated_by", nullptr},
                {"created_at", QDateTime(QDate(2025, 11, 1).addDays(day), QTime(8, 30, 5, 123), Qt::UTC)
                                   .toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz456Z"))
                                   .toStdString()},
                {"updated_at", jobStamp(day)}};
}

// Rows 0 to 2 are survey pictures and rows 3 and 4 installation pictures. Callers pass row numbers
// directly, so a new row belongs at the end, together with a change to the remainder in
// jobPicture.
const char* const kJobPictureKinds[][3] = {
    // category, type, sub-category
    {"Outside", "Survey", "Roof overview"},
    {"Inside", "Survey", "Distribution board"},
    {"Electrical", "Survey", "kWh meter"},
    {"Proposed Installation", "Installation", "Panel layout"},
    {"Grid Connection", "Installation", "Inverter wiring"},
};

// n numbers the picture within its job and forms its id, while kind picks the table row. With n =
// 1 and kind = 3, job 1961 gets img-1961-1, a "Panel layout" picture. Both must be zero or more,
// since kind becomes an array index.
Json jobPicture(const std::string& jobId, int n, int kind, bool withUser) {
    const auto& k = kJobPictureKinds[kind % 5];
    const std::string id = "img-" + jobId + "-" + std::to_string(n);
    Json p{{"id", id},
           {"project_id", jobId},
           {"type", k[1]},
           {"category", k[0]},
           {"image", "https://files.quorbit.example/jobs/" + id + ".jpg"},
           {"created_by", n % 2 ? kJobEngineer.userId : kJobSecondEngineer.userId},
           {"updated_by", nullptr},
           {"created_at", jobStamp(n % 20, 10)},
           {"updated_at", jobStamp(n % 20, 10)},
           {"desc", std::string(k[2]) + " seen from the north side"},
           {"project_connection_id", nullptr},
           {"building_id", "b-" + jobId + "-1"},
           {"calculation_id", nullptr},
           {"category_sub", k[2]},
           {"date", "2025-11-12"},
           {"extension", "jpg"}};
    // The two shapes differ here: without a user the picture carries a calculation_id, with a user
    // that key stays null.
    if (!withUser) {
        p["calculation_id"] = "calc-" + jobId;
        return p;
    }
    // The same odd or even test as in created_by, so the nested user is the creator. The names are
    // written out, and the second one includes the middle name that jobUser would leave out.
    p["user"] = Json{{"id", n % 2 ? kJobEngineer.userId : kJobSecondEngineer.userId},
                     {"name", n % 2 ? "Dewi Lestari" : "Made Putu Wirawan"}};
    return p;
}

// One catalogue row. price is text, copied as it is into the reply and parsed only to work out a
// line's amount.
struct JobProduct {
    const char* name;
    const char* group;
    const char* price;
    const char* subCategory;
    const char* category;
};

const JobProduct kJobProducts[] = {
    {"Mono PERC 550 Wp", "Harvest", "2750000", "PV Module", "Harvest"},
    {"Hybrid Inverter 10 kW", "Convert", "24500000", "Inverter", "Convert"},
    {"Aluminium Rail 4.2 m", "Accessories", "385000", "Mounting", "Accessories"},
    {"DC Cable 6 mm2 (100 m)", "Accessories", "1450000", "Cabling", "Accessories"},
    {"Lithium Battery 5 kWh", "Store", "31000000", "Battery", "Store"},
    {"Monitoring Gateway", "Enjoy", "2100000", "Monitoring", "Enjoy"},
};

// One cost line with its product, sub-category and category nested inside each other. Products
// repeat after six lines, but the line's id uses the full n and stays unique within the job.
Json jobCost(const std::string& jobId, int n) {
    const JobProduct& p = kJobProducts[n % 6];
    const qint64 qty = 1 + (n * 7) % 24;
    const qint64 price = QByteArray(p.price).toLongLong();
    const std::string pid = "pr-" + std::to_string(n % 6 + 1);
    Json category{{"id", std::string("cat-") + p.category},
                  {"name", p.category},
                  {"desc", std::string(p.category) + " products"},
                  {"status", "Active"},
                  {"created_by", "1"},
                  {"updated_by", nullptr},
                  {"created_at", jobStamp(-200)},
                  {"updated_at", jobStamp(-200)},
                  {"initial", std::string(p.category).substr(0, 1)}};
    // category is moved into the last entry, after its id has been read for product_category_id. A
    // braced list is evaluated left to right, so the entry that moves must stay behind the one
    // that reads; product treats sub the same way.
    Json sub{{"id", std::string("sub-") + p.subCategory},
             {"product_category_id", category["id"]},
             {"name", p.subCategory},
             {"uoms", "pcs"},
             {"price", p.price},
             {"status", "Active"},
             {"created_by", "1"},
             {"updated_by", nullptr},
             {"created_at", jobStamp(-200)},
             {"updated_at", jobStamp(-200)},
             {"category", std::move(category)}};
    Json product{{"id", pid},
                 {"product_category_sub_id", sub["id"]},
                 {"type", "Product"},
                 {"name", p.name},
                 {"datasheet", nullptr},
                 {"picture", "https://files.quorbit.example/products/" + pid + ".png"},
                 {"conversion", "1"},
                 {"price", p.price},
                 {"discount_percent", "0"},
                 {"price_amount", p.price},
                 {"status", "Active"},
                 {"created_by", "1"},
                 {"updated_by", nullptr},
                 {"created_at", jobStamp(-200)},
                 {"updated_at", jobStamp(-200)},
                 {"desc", p.name},
                 {"discount_amount", "0"},
                 {"weight", "25"},
                 {"dimension", "2278 x 1134 x 35 mm"},
                 {"index", n % 6 + 1},
                 {"sub_category", std::move(sub)}};
    return Json{{"id", "cost-" + jobId + "-" + std::to_string(n)},
                {"project_id", jobId},
                {"type", p.group},
                {"item_id", pid},
                {"item_name", p.name},
                {"qty", qty},
                {"price", p.price},
                {"created_by", "1"},
                {"updated_by", "1"},
                {"created_at", jobStamp(-5)},
                {"updated_at", jobStamp(-5)},
                {"amount", std::to_string(qty * price)},
                {"product", std::move(product)}};
}

// The site of job number `n`: the demo notifications' jobs are at the sites they name.
int jobSiteIndex(const std::string& id, int n) {
    // Without these two lines the remainder would choose other sites: "2041" has index 40 and 40 %
    // 7 is 5, and "1977" has index 16 and 16 % 7 is 2.
    if (id == "2041") return 0;
    if (id == "1977") return 1;
    return n % 7;
}

// The 43 lead keys of job number `n` (its index among its kind).
Json jobHead(const std::string& id, int n, const char* stage, const char* leadNo) {
    const JobSite& site = kJobSites[jobSiteIndex(id, n)];
    const JobPerson& client = kJobClients[n % 4];
    // Worked example for job 2013, index 12: survey_at is day 12 + 3, or 2025-11-16; propose_at is
    // set because 12 % 3 is 0 and falls on 2025-11-23; the lease lasts 5 years; progress is 108 %
    // 101 = 7. The remainder of 101 keeps progress within 0 to 100, and the lease is 5, 10 or 15
    // years.
    return Json{{"id", id},
                {"contact_id", client.contactId},
                {"contact_address_id", "ca-" + id},
                {"category", site.category},
                {"type", site.type},
                {"client_name", site.client},
                // The demo notification's job shows round figures on its panel.
                {"electrical_use", id == "2041" ? "5500" : site.power},
                {"desc", std::string("Solar PV for ") + site.site + ", " + site.type + " system"},
                {"status", std::string(stage) == "Survey" ? "Lead" : "Project"},
                {"status_sub", stage},
                {"priority", id == "2041" ? 2 : n % 4},
                {"price_amount", "0"},
                {"survey_at", jobStamp(n % 28 + 3)},
                {"propose_at", n % 3 ? Json(nullptr) : Json(jobStamp(n % 28 + 10))},
                {"address", nullptr},
                {"created_by", "1"},
                {"updated_by", "1"},
                {"created_at", jobStamp(n % 28)},
                {"updated_at", jobStamp(n % 28 + 1)},
                {"project_no", std::string(stage) == "Survey" ? Json(nullptr) : Json("PRJ-2025-" + id)},
                {"bid_no", n % 2 ? Json("BID-2025-" + id) : Json(nullptr)},
                {"lead_no", leadNo},
                {"discount_percent", "0"},
                {"discount_amount", "0"},
                {"amount_final", "0"},
                {"vat_percent", "11"},
                {"vat_amount", "0"},
                {"total_final", "0"},
                {"deposit_min", "30"},
                {"deposit_percent", "30"},
                {"deposit_amount", "0"},
                {"roi_percent", "18.5"},
                {"roi_amount", "0"},
                {"quotation", "Q-" + id},
                {"user_id", "2"},
                {"self_survey_flag", n % 6 == 5},
                {"commission_percent", "2"},
                {"commission_total", "0"},
                {"flexilease_duration_year", 5 + n % 3 * 5},
                {"bid_version", n % 3},
                {"project_id", std::string(stage) == "Survey" ? Json(nullptr) : Json(id)},
                {"deposit_status", false},
                {"progress", n * 9 % 101}};
}

// Returns the zero-based index, or -1 for text that is not a number or lies outside the range:
// "2041" gives 40, "2057" gives -1. The public functions check this before they build anything,
// because the builders use the index in remainders that pick table rows.
int surveyIndex(const QString& id) {
    bool ok = false;
    const int n = id.toInt(&ok) - kFirstSurveyJob;
    return ok && n >= 0 && n < kSurveyJobCount ? n : -1;
}

// The same check for installation jobs: "1977" gives 16, and a survey id such as "2041" gives -1.
int installationIndex(const QString& id) {
    bool ok = false;
    const int n = id.toInt(&ok) - kFirstInstallationJob;
    return ok && n >= 0 && n < kInstallationJobCount ? n : -1;
}

// Job "2041" waits for the surveyor's answer in "Survey".
const char* surveyAnswerAt(int n) {
    // The others cycle through the four answers: job 2002 has index 1 and is "Approved", job 2005
    // has index 4 and is "Waiting" again.
    return n == 40 ? "Waiting" : kJobAnswers[n % 4];
}
// Job "2048" is still a draft.
const char* surveyStageAt(int n) {
    // Tested first, since index 47 would otherwise fall through to "Survey" (47 % 5 is 2).
    if (n == 47) return "Draft";
    // Every fifth job is a proposal, starting with job 2005 at index 4.
    return n != 40 && n % 5 == 4 ? "Proposal" : "Survey";
}

// Keys every survey form of job `n` shares: the head, contact, site and surveyors.
Json surveyBase(const QString& qid, int n) {
    const std::string id = jobStr(qid);
    // The temporary string behind c_str() lives until the end of this statement, by which time
    // jobHead has put the number into its result. Job 2041 gets LD-2025-3040; installation jobs
    // count from 1000, so the two kinds do not share lead numbers.
    Json j = jobHead(id, n, surveyStageAt(n), ("LD-2025-" + std::to_string(3000 + n)).c_str());
    // Client and site must be chosen exactly as in jobHead, or contact_id and client_name in the
    // head would disagree with the nested contact and address.
    j["contact"] = jobContact(kJobClients[n % 4]);
    j["contact_address"] = jobAddress(id, kJobClients[n % 4], kJobSites[jobSiteIndex(id, n)]);
    Json surveyors = Json::array({jobSurveyor(id, kJobSurveyor, surveyAnswerAt(n), n % 28 + 2)});
    // Jobs with an odd index have a second surveyor, whose answer is the next in the cycle: at
    // index 1 the first has "Approved" and the second "Accepted".
    if (n % 2) surveyors.push_back(jobSurveyor(id, kJobSecondSurveyor, kJobAnswers[(n + 1) % 4], n % 28 + 2));
    // Job "2046" has three surveyors, the second of whom created the lead.
    if (n == 45) {
        // Index 45 is odd, so the second surveyor is already in the list and this becomes the
        // third. created_by then names that second surveyor in place of the usual "1".
        surveyors.push_back(jobSurveyor(id, kJobSecondEngineer, "Rejected", n % 28 + 2));
        j["created_by"] = kJobSecondSurveyor.userId;
    }
    j["surveyors"] = std::move(surveyors);
    return j;
}

// Two steps a day apart, on the same days as the head's created_at and updated_at, with only the
// later one active.
Json jobHistories(const std::string& id, int n) {
    return Json::array({jobHistory(id, 1, "Draft", n % 28, false), jobHistory(id, 2, "Survey", n % 28 + 1, true)});
}

// Cycles through the first three picture kinds, so the list holds survey pictures only. Numbering
// starts at 0 in each call, so two lists of one job repeat the same picture ids.
Json surveyPictures(const std::string& id, int count, bool withUser) {
    Json a = Json::array();
    for (int i = 0; i < count; ++i) a.push_back(jobPicture(id, i, i % 3, withUser));
    return a;
}

// Indexes 3, 10 and 17 are in revision, which are jobs 1964, 1971 and 1978.
const char* installationStageAt(int n) {
    return n % 7 == 3 ? "Proposal Revision" : "Installation";
}

// The counterpart of surveyBase: one surveyor who has approved, a lead engineer in each job, and a
// second engineer when the index is even.
Json installationBase(const QString& qid, int n) {
    const std::string id = jobStr(qid);
    Json j = jobHead(id, n, installationStageAt(n), ("LD-2025-" + std::to_string(1000 + n)).c_str());
    j["contact"] = jobContact(kJobClients[n % 4]);
    j["contact_address"] = jobAddress(id, kJobClients[n % 4], kJobSites[jobSiteIndex(id, n)]);
    j["surveyors"] = Json::array({jobSurveyor(id, kJobSurveyor, "Approved", n % 28)});
    Json engineers = Json::array({jobEngineer(id, kJobEngineer, "Lead Engineer", n % 28 + 5)});
    if (n % 2 == 0) engineers.push_back(jobEngineer(id, kJobSecondEngineer, "Engineer", n % 28 + 5));
    j["engineers"] = std::move(engineers);
    return j;
}

// Adds the project keys to a partly built job and hands it back. "id" must already be in j,
// because the site and the project_surveys id are derived from it; on a null id the conversion to
// a string would fail.
Json projectKeysOf(Json j, int n) {
    const JobSite& site = kJobSites[jobSiteIndex(j["id"].get<std::string>(), n)];
    j["project_name"] = std::string(site.site) + " PV";
    j["project_date"] = "2025-12-01";
    j["project_type"] = site.type;
    j["has_system_data"] = n % 2 == 0;
    j["project_status"] = "Active";
    j["estimated_monthly_bill"] = j["id"] == "2041" ? "1500000" : site.bill;
    j["project_surveys"] = Json::array({Json{{"id", "ps-" + j["id"].get<std::string>()}, {"status", "Done"}}});
    return j;
}

}  // namespace

QStringList surveyJobIds() {
    QStringList ids;
    for (int i = 0; i < kSurveyJobCount; ++i) ids << QString::number(kFirstSurveyJob + i);
    return ids;
}

QStringList installationJobIds() {
    QStringList ids;
    for (int i = 0; i < kInstallationJobCount; ++i) ids << QString::number(kFirstInstallationJob + i);
    return ids;
}

// Gives the first surveyor's answer only, even when the job has more of them; an unknown id gives
// a null string.
QString surveyJobAnswer(const QString& id) {
    const int n = surveyIndex(id);
    return n < 0 ? QString() : QString::fromLatin1(surveyAnswerAt(n));
}

// The list form of a survey job, or JSON null for an unknown id. The picture in images has the
// same id as the first one in image_surveys, but carries a calculation_id instead of a user.
Json surveyJobRow(const QString& id) {
    const int n = surveyIndex(id);
    if (n < 0) return nullptr;
    Json j = surveyBase(id, n);
    const std::string sid = jobStr(id);
    j["engineers"] = Json::array();
    j["images"] = surveyPictures(sid, 1, false);
    j["histories"] = jobHistories(sid, n);
    j["image_surveys"] = surveyPictures(sid, 2, true);
    return j;
}

Json surveyJobInfo(const QString& id) {
    const int n = surveyIndex(id);
    if (n < 0) return nullptr;
    const std::string sid = jobStr(id);
    Json head = surveyBase(id, n);
    Json j = Json::object();
    // Copies key by key so that project_surveys can be put in just ahead of contact; setting it
    // afterwards would add it at the end.
    for (auto it = head.begin(); it != head.end(); ++it) {
        if (it.key() == "contact") j["project_surveys"] = Json::array();
        j[it.key()] = it.value();
    }
    j["engineers"] = Json::array();
    j["costs"] = Json::array();
    j["image_surveys"] = surveyPictures(sid, 2, true);
    j["histories"] = jobHistories(sid, n);
    j["image_installations"] = Json::array();
    j["chat_rooms"] = Json::array({jobChatRoom(sid, kJobSites[jobSiteIndex(sid, n)], n % 28)});
    // A waiting job whose client has no first name: its panel names the client by e-mail.
    if (sid == "2005") j["contact"]["user"]["first_name"] = nullptr;
    return j;
}

// The fullest survey form: project keys as well as one plain picture, three with a user, and a
// chat room.
Json surveyJobDetail(const QString& id) {
    const int n = surveyIndex(id);
    if (n < 0) return nullptr;
    const std::string sid = jobStr(id);
    Json base = surveyBase(id, n);
    Json j = Json::object();
    for (auto it = base.begin(); it != base.end(); ++it) {
        // By now "id" has been copied, because jobHead writes it first and contact is added after
        // the head. projectKeysOf depends on that order. j is moved in and assigned back, so the
        // keys gathered so far are kept.
        if (it.key() == "contact") j = projectKeysOf(std::move(j), n);
        j[it.key()] = it.value();
    }
    j["images"] = surveyPictures(sid, 1, false);
    j["histories"] = jobHistories(sid, n);
    j["image_surveys"] = surveyPictures(sid, 3, true);
    j["chat_rooms"] = Json::array({jobChatRoom(sid, kJobSites[jobSiteIndex(sid, n)], n % 28)});
    return j;
}

Json installationJobRow(const QString& id) {
    const int n = installationIndex(id);
    if (n < 0) return nullptr;
    const std::string sid = jobStr(id);
    Json j = installationBase(id, n);
    Json images = Json::array();
    // Kinds 2, 3 and 4: one survey picture followed by two installation pictures. The separate
    // list below uses number 9, which keeps its picture id apart from these.
    for (int i = 0; i < 3; ++i) images.push_back(jobPicture(sid, i, i + 2, false));
    j["images"] = std::move(images);
    j["histories"] = jobHistories(sid, n);
    j["image_installations"] = Json::array({jobPicture(sid, 9, 3, true)});
    return j;
}

// The caller sets how long the reply gets; zero or less gives empty lists, and an unknown id gives
// JSON null.
Json installationJobDetail(const QString& id, int costLines, int pictures) {
    const int n = installationIndex(id);
    if (n < 0) return nullptr;
    const std::string sid = jobStr(id);
    Json base = installationBase(id, n);
    Json j = Json::object();
    for (auto it = base.begin(); it != base.end(); ++it) {
        if (it.key() == "contact") j = projectKeysOf(std::move(j), n);
        j[it.key()] = it.value();
    }
    Json costs = Json::array();
    for (int i = 0; i < costLines; ++i) costs.push_back(jobCost(sid, i));
    j["costs"] = std::move(costs);
    Json surveyed = Json::array(), installed = Json::array();
    for (int i = 0; i < pictures; ++i) {
        // Each round adds one picture to both lists. Installation numbers start at 100 so that the
        // ids differ from the survey ones, which holds up to 100 pictures. Every third is a grid
        // connection picture (kind 4), the others panel layouts (kind 3).
        surveyed.push_back(jobPicture(sid, i, i % 3, true));
        // Installation pictures of several categories: report pictures and grid connection ones.
        installed.push_back(jobPicture(sid, 100 + i, i % 3 == 2 ? 4 : 3, true));
    }
    j["image_surveys"] = std::move(surveyed);
    j["histories"] = jobHistories(sid, n);
    j["image_installations"] = std::move(installed);
    return j;
}

// Page numbers start at 1. With 56 rows and 15 per page there are (56 + 14) / 15 = 4 pages, and
// page 4 holds rows 45 to 55, reported as 46 to 56.
Json jobPage(const Json& rows, const QString& path, int page, int perPage) {
    const int total = int(rows.size());
    // Must come before the division below, which would otherwise divide by zero for a page size of
    // 0.
    perPage = std::max(perPage, 1);
    // At least one page even without rows, so the clamp has a valid range and page 1 exists with
    // empty data.
    const int last = std::max(1, (total + perPage - 1) / perPage);
    // A page number out of range gives the nearest existing page, not an error.
    page = std::clamp(page, 1, last);
    const int from = (page - 1) * perPage;
    const int to = std::min(total, from + perPage);
    Json data = Json::array();
    for (int i = from; i < to; ++i) data.push_back(rows[std::size_t(i)]);
    const std::string base = path.toStdString();
    const auto at = [&](int p) { return Json(base + "?page=" + std::to_string(p)); };
    Json links = Json::array({{{"url", page > 1 ? at(page - 1) : Json(nullptr)}, {"label", "&laquo; Previous"},
                               {"active", false}}});
    // One entry per page between "Previous" and "Next", so the list has two entries more than
    // there are pages. At either end the missing neighbour has a null url but keeps its label.
    for (int p = 1; p <= last; ++p)
        links.push_back({{"url", at(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? at(page + 1) : Json(nullptr)}, {"label", "Next &raquo;"}, {"active", false}});
    // from is raised by one to count from 1, or is 0 when there are no rows. to needs no change:
    // the zero-based end, which is not included, equals the one-based number of the last row.
    return Json{{"data", std::move(data)},
                {"links", {{"first", at(1)}, {"last", at(last)}, {"prev", page > 1 ? at(page - 1) : Json(nullptr)},
                           {"next", page < last ? at(page + 1) : Json(nullptr)}}},
                {"meta", {{"current_page", page}, {"from", total ? from + 1 : 0}, {"last_page", last},
                          {"links", std::move(links)}, {"path", base}, {"per_page", perPage}, {"to", to},
                          {"total", total}}}};
}

}  // namespace sample
