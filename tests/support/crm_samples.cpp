/*
 * Makes CRM replies from one table of sample leads and scripts them on a FakeBackend. Small
 * builders turn a table row into a user, contact, address, history, surveyors, engineers, costs
 * and images; leadRow() joins some of them into a list entry, and leadDetail() extends that entry
 * into the full record. stageRank() decides which parts a lead already has, so a change of
 * status_sub in the table changes several parts of the reply together. Ids are derived from the
 * lead id, which keeps references between the parts consistent. install() goes through the whole
 * table and registers the paths for each lead, and nothing it registers alters the data
 * afterwards.
 */
#include "crm_samples.h"

#include "fake_backend.h"

#include <string>

using qb::Json;

namespace crm_samples {

namespace {

// One row of the table behind the replies. Amounts and coordinates are text because they go into
// the JSON as strings. leadNo carries whichever number fits the status, so a bid has a BD number
// and a project a PR number here.
struct SampleLead {
    const char* id;
    const char* leadNo;
    const char* client;
    const char* status;
    const char* statusSub;
    int priority;
    const char* city;
    const char* street;
    const char* lat;
    const char* lng;
    const char* phone;
    const char* first;
    const char* last;
    const char* electrical;
    const char* bill;
    const char* created;
};

// The rows cover each rank of stageRank(): Draft is 0, Survey 1, Proposal 2 and the last three are
// 3. The first row is also used by engineerList(), and the reply to lead/store in install()
// repeats its client name and contact ids, so keep it first and change them together.
const SampleLead kLeads[] = {
    {"101", "LD-2026-0101", "Hotel Sanur Indah", "Lead", "Draft", 3, "Denpasar", "Jl. Danau Tamblingan No. 48",
     "-8.6905", "115.2625", "081237654321", "Made", "Wirawan", "45000", "18500000", "2026-03-02T08:15:00.000000Z"},
    {"102", "LD-2026-0102", "CV Maju Bersama", "Lead", "Survey", 2, "Bandung", "Jl. Soekarno-Hatta No. 590",
     "-6.9407", "107.6581", "082211334455", "Asep", "Kurniawan", "23000", "9200000", "2026-02-20T03:40:00.000000Z"},
    {"103", "LD-2026-0103", "Pabrik Tekstil Sinar Jaya", "Lead", "Proposal", 5, "Semarang",
     "Jl. Kawasan Industri Candi Blok C-7", "-7.0051", "110.3522", "081390887766", "Hendra", "Gunawan", "182000",
     "96000000", "2026-01-11T02:05:00.000000Z"},
    {"104", "LD-2026-0104", "Rumah Ibu Siti Rahayu", "Lead", "Commission", 1, "Yogyakarta",
     "Jl. Kaliurang Km 7 No. 12", "-7.7430", "110.3856", "085712349876", "Siti", "Rahayu", "7700", "2450000",
     "2025-12-05T06:30:00.000000Z"},
    {"105", "BD-2025-0088", "Sekolah Harapan Bangsa", "Bid", "Negotiation", 4, "Surabaya",
     "Jl. Raya Darmo No. 101", "-7.2865", "112.7386", "081133557799", "Agus", "Setiawan", "66000", "31000000",
     "2025-10-14T01:20:00.000000Z"},
    {"106", "PR-2025-0042", "Gudang Logistik Cikarang", "Project", "Installation", 5, "Bekasi",
     "Jl. Jababeka Raya Blok F No. 3", "-6.2870", "107.1520", "081288990011", "Yohanes", "Simanjuntak", "240000",
     "125000000", "2025-08-03T04:00:00.000000Z"},
};

// Gives a std::string to start a concatenation or comparison with; two plain char pointers cannot
// be joined with +, and == would compare their addresses.
std::string s(const char* v) {
    return v;
}

// Phone, city and street come from the lead, while id and name come from the arguments. So the
// same person built for two leads has the same id but another phone and city.
Json user(const SampleLead& l, const char* id, const char* first, const char* last, bool detail) {
    const std::string name = s(first) + " " + s(last);
    std::string mail = s(first) + "." + s(last) + "@gmail.com";
    for (auto& c : mail) c = char(std::tolower(static_cast<unsigned char>(c)));
    Json u = {{"id", id},
              {"code", nullptr},
              {"name", name},
              {"phone", l.phone},
              {"email", mail},
              {"status", "Active"},
              {"picture", nullptr},
              {"blocked", "0"},
              {"blocked_reason", nullptr},
              {"user_id", "1"},
              {"referral", "QB" + s(id)}};
    // The two shapes differ in more than size. The detail shape adds the *_old keys and fills the
    // region ids, while the short one leaves the region fields other than city and country_id
    // null.
    if (detail) {
        u.update(Json{{"country_id_old", nullptr},
                      {"province", "Jawa"},
                      {"province_id_old", nullptr},
                      {"city", l.city},
                      {"city_id_old", nullptr},
                      {"district", nullptr},
                      {"district_id_old", nullptr},
                      {"village", nullptr},
                      {"village_id_old", nullptr},
                      {"address", l.street},
                      {"password_otp", "493021"},
                      {"first_name", first},
                      {"middle_name", nullptr},
                      {"last_name", last},
                      {"gender", "Male"},
                      {"date_of_birth", "1984-07-19"},
                      {"country_id_old_2", nullptr},
                      {"province_id", "33"},
                      {"city_id", "3374"},
                      {"district_id", "3374010"},
                      {"village_id", "3374010001"},
                      {"country_id", 62}});
    } else {
        u.update(Json{{"country_id", 62},
                      {"province", nullptr},
                      {"province_id", nullptr},
                      {"city", l.city},
                      {"city_id", nullptr},
                      {"district", nullptr},
                      {"district_id", nullptr},
                      {"village", nullptr},
                      {"village_id", nullptr},
                      {"address", l.street},
                      {"password_otp", nullptr},
                      {"first_name", first},
                      {"middle_name", nullptr},
                      {"last_name", last},
                      {"gender", "Male"},
                      {"date_of_birth", "1984-07-19"}});
    }
    return u;
}

// For lead 101 the contact is "c101" and its user "u101". user_contact_id repeats the user's id,
// and leadRow() and address() build the same contact id, so a new prefix has to be changed in all
// of them.
Json contact(const SampleLead& l, bool detail) {
    return {{"id", s("c") + l.id},
            {"user_id", "1"},
            {"type", "Client"},
            {"relation", "Owner"},
            {"created_by", "1"},
            {"updated_by", nullptr},
            {"created_at", l.created},
            {"updated_at", l.created},
            {"user_contact_id", s("u") + l.id},
            {"user", user(l, (s("u") + l.id).c_str(), l.first, l.last, detail)}};
}

// The id is "a" plus the lead id, which leadRow() repeats as contact_address_id. The city is
// joined to both the client name and the street, so a test that looks for the bare street has to
// expect the suffix.
Json address(const SampleLead& l) {
    return {{"id", s("a") + l.id},
            {"contact_id", s("c") + l.id},
            {"name", s(l.client) + " - " + l.city},
            {"address", s(l.street) + ", " + l.city},
            {"latitude", l.lat},
            {"longitude", l.lng},
            {"pic", s(l.first) + " " + l.last},
            {"phone", l.phone},
            {"areal", "Urban"},
            {"harvest", "1450"},
            {"favorite", true},
            {"notes", "Akses atap lewat tangga samping."},
            {"created_by", "1"},
            {"updated_by", nullptr},
            {"created_at", l.created},
            {"updated_at", l.created},
            {"user_id", "1"}};
}

// A single entry for the current status_sub, such as "Lead moved to Survey" for lead 102. Earlier
// stages are not listed, even for a lead that is far along.
Json histories(const SampleLead& l) {
    return Json::array({{{"id", s("h") + l.id},
                         {"project_id", l.id},
                         {"status", l.statusSub},
                         {"desc", s("Lead moved to ") + l.statusSub},
                         {"user_id", "1"},
                         {"created_by", "1"},
                         {"updated_by", "1"},
                         {"created_at", l.created},
                         {"updated_at", l.created},
                         {"active_flag", true}}});
}

// Puts the stages in order so that the builders can ask "at least Survey" with a plain comparison.
// Whatever is not one of the three names ranks 3: Commission, Negotiation and Installation do, and
// so would a misspelt stage.
int stageRank(const SampleLead& l) {
    const std::string sub = l.statusSub;
    if (sub == "Draft") return 0;
    if (sub == "Survey") return 1;
    if (sub == "Proposal") return 2;
    return 3;
}

// The same surveyor, contact "c901" and user "u901", serves each lead from Survey on. The status
// is Pending at rank 1 and Approved from rank 2.
Json surveyors(const SampleLead& l) {
    // A draft gives an empty array, not null, so the key keeps its type in the detail reply.
    if (stageRank(l) < 1) return Json::array();
    Json fluffy = user(l, "u901", "Rizky", "Ramadhan", true);
    fluffy["middle_name"] = "Putra";
    return Json::array({{{"id", s("s") + l.id},
                         {"project_id", l.id},
                         {"contact_id", "c901"},
                         {"commission_percent", "2.5"},
                         {"commission_amount", "0"},
                         {"created_by", "1"},
                         {"updated_by", "1"},
                         {"created_at", l.created},
                         {"updated_at", l.created},
                         {"status", stageRank(l) >= 2 ? "Approved" : "Pending"},
                         {"contact",
                          {{"id", "c901"},
                           {"user_id", "1"},
                           {"type", "Surveyor"},
                           {"relation", "Staff"},
                           {"created_by", "1"},
                           {"updated_by", nullptr},
                           {"created_at", l.created},
                           {"updated_at", l.created},
                           {"user_contact_id", "u901"},
                           {"user", fluffy}}}}});
}

// Present from Proposal on. User "5" is also the first row of engineerList(), so the assigned
// engineer can be found in the list of choices; keep id and name equal in both places.
Json engineers(const SampleLead& l) {
    if (stageRank(l) < 2) return Json::array();
    Json u = user(l, "5", "Dewi", "Lestari", true);
    u["password_otp"] = nullptr;
    u["middle_name"] = "Ayu";
    return Json::array({{{"id", s("e") + l.id},
                         {"project_id", l.id},
                         {"type", "Lead Engineer"},
                         {"user_id", "5"},
                         {"created_by", "1"},
                         {"updated_by", "1"},
                         {"created_at", l.created},
                         {"updated_at", l.created},
                         {"status", nullptr},
                         {"user", u}}});
}

// The amount is worked out from quantity and price, so the two cannot drift apart. std::stoll
// stops at the decimal point: "2750000.00" reads as 2750000, times 24 gives "66000000.00". Cents
// in a price would be dropped, and a price that does not start with a number throws.
Json costLine(const SampleLead& l, const char* id, const char* type, const char* item, const char* name, int qty,
              const char* price) {
    return {{"id", s(id) + "-" + l.id},
            {"project_id", l.id},
            {"type", type},
            {"item_id", item},
            {"item_name", name},
            {"qty", qty},
            {"price", price},
            {"created_by", "1"},
            {"updated_by", "1"},
            {"created_at", l.created},
            {"updated_at", l.created},
            {"amount", std::to_string(qty * std::stoll(price)) + ".00"}};
}

// The four amounts are 66000000, 28500000, 2220000 and 12000000, together 108720000. That sum is
// not tied to the price_amount of leadRow(), so a test must not expect them to agree. The last
// price has no decimals, yet its amount still ends in ".00".
Json costs(const SampleLead& l) {
    if (stageRank(l) < 2) return Json::array();
    return Json::array({costLine(l, "k1", "Standard Package", "p11", "Panel Surya Mono 550 Wp", 24, "2750000.00"),
                        costLine(l, "k2", "Standard Package", "p12", "Inverter Hybrid 10 kW", 1, "28500000.00"),
                        costLine(l, "k3", "Accessories", "p31", "Kabel PV 6 mm (per meter)", 120, "18500.00"),
                        costLine(l, "k4", "Harvest", "p41", "Jasa Instalasi", 1, "12000000")});
}

// Builds either the cover or a roof picture. The ids differ by prefix, "cv103" and "im103", so
// both can appear in one detail. A cover has null for the description and the three link ids,
// while the roof picture has a building id and empty strings for the other two.
Json image(const SampleLead& l, bool cover) {
    Json j = {{"id", s(cover ? "cv" : "im") + l.id},
              {"project_id", l.id},
              {"type", "Installation"},
              {"category", cover ? "Cover" : "Proposed Installation"},
              {"image", "https://files.quorbit.test/leads/" + s(l.id) + (cover ? "/cover.jpg" : "/atap.jpg")},
              {"created_by", "1"},
              {"updated_by", nullptr},
              {"created_at", l.created},
              {"updated_at", l.created},
              {"desc", cover ? Json(nullptr) : Json("Atap utara")},
              {"project_connection_id", cover ? Json(nullptr) : Json("")},
              {"building_id", cover ? Json(nullptr) : Json("b1")},
              {"calculation_id", cover ? Json(nullptr) : Json("")},
              {"category_sub", "Roof"},
              {"date", "2026-03-10"},
              {"extension", "jpg"}};
    return j;
}

}  // namespace

// Taken from the array itself, so a row added to kLeads is listed and gets its own paths in
// install() without further changes.
int leadCount() {
    return int(std::size(kLeads));
}

qb::Json envelope(bool status, const QString& message, const qb::Json& data) {
    return Json{{"status", status}, {"message", message.toStdString()}, {"data", data}};
}

// The index wraps around, so with six leads index 6 gives the first again and a test can ask for
// more rows than the table has. It must not be negative, since the remainder would then be
// negative too.
qb::Json leadRow(int index) {
    const SampleLead& l = kLeads[index % leadCount()];
    // From Proposal on the prices and the quotation are filled. The discount, tax and deposit
    // below are the same for each lead and follow from 178500000: less 5 percent (8925000) is
    // 169575000, plus 11 percent (18653250) is 188228250, and 30 percent of that is 56468475.
    // Change one figure and the later ones must follow.
    const bool proposed = stageRank(l) >= 2;
    return {{"id", l.id},
            {"contact_id", s("c") + l.id},
            {"contact_address_id", s("a") + l.id},
            {"category", "Commercial"},
            {"type", "On Grid"},
            {"client_name", l.client},
            {"electrical_use", l.electrical},
            {"desc", s("PLTS atap untuk ") + l.client},
            {"status", l.status},
            {"status_sub", l.statusSub},
            {"priority", l.priority},
            {"price_offer", proposed ? "185000000" : "0"},
            {"price_amount", proposed ? "178500000" : "0"},
            {"survey_at", stageRank(l) >= 1 ? "2026-03-10 09:00:00" : ""},
            {"propose_at", proposed ? Json("2026-03-18 10:00:00") : Json(nullptr)},
            {"address", nullptr},
            {"created_by", "1"},
            {"updated_by", "1"},
            {"created_at", l.created},
            {"updated_at", l.created},
            {"project_no", s(l.status) == "Project" ? Json(l.leadNo) : Json(nullptr)},
            {"bid_no", s(l.status) != "Lead" ? Json(l.leadNo) : Json(nullptr)},
            {"lead_no", l.leadNo},
            {"discount_percent", "5"},
            {"discount_amount", "8925000"},
            {"amount_final", "169575000"},
            {"vat_percent", "11"},
            {"vat_amount", "18653250"},
            {"total_final", "188228250"},
            {"deposit_min", "30"},
            {"deposit_percent", "30"},
            {"deposit_amount", "56468475"},
            {"roi_percent", "18"},
            {"roi_amount", "33881085"},
            {"quotation", proposed ? Json("https://files.quorbit.test/quotation/" + s(l.id) + ".pdf") : Json("")},
            {"user_id", "1"},
            {"contact", contact(l, false)},
            {"contact_address", address(l)},
            {"histories", histories(l)}};
}

// Takes the shared values from leadRow(), so list and detail agree for the same index. price_offer
// is not carried over.
qb::Json leadDetail(int index) {
    const SampleLead& l = kLeads[index % leadCount()];
    // Constant, so reading a key does not add it. nlohmann's const operator[] needs the key to
    // exist, which means each name in the lists below must also be set in leadRow().
    const Json row = leadRow(index);
    Json d = Json::object();
    for (const char* key :
         {"id", "contact_id", "contact_address_id", "category", "type", "client_name", "electrical_use", "desc", "status",
          "status_sub", "priority", "price_amount", "survey_at"})
        d[key] = row[key];
    // The detail has an empty string where the list row has null. The same holds for project_no
    // and bid_no below, so a reader of both replies must treat the two as "not set".
    d["propose_at"] = row["propose_at"].is_null() ? Json("") : row["propose_at"];
    d["address"] = nullptr;
    for (const char* key : {"created_by", "updated_by", "created_at", "updated_at"}) d[key] = row[key];
    d["project_no"] = row["project_no"].is_null() ? Json("") : row["project_no"];
    d["bid_no"] = row["bid_no"].is_null() ? Json("") : row["bid_no"];
    for (const char* key : {"lead_no", "discount_percent", "discount_amount", "amount_final", "vat_percent",
                            "vat_amount", "total_final", "deposit_min", "deposit_percent", "deposit_amount",
                            "roi_percent", "roi_amount", "quotation", "user_id"})
        d[key] = row[key];
    // The rank drives these fields: progress is 10, 30, 50 or 70 for ranks 0 to 3, the deposit
    // counts as paid from rank 3, images start at Survey and covers at Proposal. The commission
    // total is 2.5 percent of amount_final: 169575000 gives 4239375. project_surveys mixes a
    // number, a text and an object on purpose of type variety, so its elements cannot be read as
    // one type.
    d.update(Json{{"self_survey_flag", true},
                  {"commission_percent", "2.5"},
                  {"commission_total", "4239375"},
                  {"flexilease_duration_year", 5},
                  {"bid_version", 1},
                  {"project_id", nullptr},
                  {"deposit_status", stageRank(l) >= 3},
                  {"progress", 10 + 20 * stageRank(l)},
                  {"project_name", s("PLTS ") + l.client},
                  {"project_date", "2026-04-01"},
                  {"project_type", "On Grid"},
                  {"has_system_data", false},
                  {"project_status", "Pending"},
                  {"estimated_monthly_bill", l.bill},
                  {"lead_type", "Direct"},
                  {"project_surveys", Json::array({1, "Survey 1", {{"id", "ps1"}}})},
                  {"contact", contact(l, true)},
                  {"contact_address", address(l)},
                  {"surveyors", surveyors(l)},
                  {"engineers", engineers(l)},
                  {"images", stageRank(l) >= 1 ? Json::array({image(l, false)}) : Json::array()},
                  {"costs", costs(l)},
                  {"histories", histories(l)},
                  {"chat_rooms",
                   Json::array({{{"id", s("r") + l.id},
                                 {"project_id", l.id},
                                 {"type", "Project"},
                                 {"name", l.client},
                                 {"image", ""},
                                 {"created_by", "1"},
                                 {"updated_by", nullptr},
                                 {"created_at", l.created},
                                 {"updated_at", nullptr}}})},
                  {"covers", stageRank(l) >= 2 ? Json::array({image(l, true)}) : Json::array()}});
    return d;
}

// `base` must end with a slash, because the path is appended without one.
qb::Json leadPage(const QList<qb::Json>& rows, int page, int perPage, int total, const QString& base) {
    return pagedReply(rows, page, perPage, total, base + "api/v1/lead/index");
}

// Builds the page structure of a Laravel resource collection. `rows` are the entries of this page
// alone: they are not cut to perPage, and `total` is the caller's count, so both must fit the page
// asked for.
qb::Json pagedReply(const QList<qb::Json>& rows, int page, int perPage, int total, const QString& pathUrl) {
    // Rounds up: 120 entries at 50 per page give 169 / 50 = 3 pages. The lower bound of 1 keeps a
    // first and last link for an empty list. perPage must not be zero.
    const int last = qMax(1, (total + perPage - 1) / perPage);
    const std::string path = pathUrl.toStdString();
    auto url = [&](int p) { return path + "?page=" + std::to_string(p); };
    Json links = Json::array();
    // The numbered links stand between a previous and a next entry, so the list has last + 2
    // items. At either end of the range the entry stays in place with a null url.
    links.push_back({{"url", page > 1 ? Json(url(page - 1)) : Json(nullptr)}, {"label", "&laquo; Previous"}, {"active", false}});
    for (int p = 1; p <= last; ++p) links.push_back({{"url", url(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? Json(url(page + 1)) : Json(nullptr)}, {"label", "Next &raquo;"}, {"active", false}});
    Json data = Json::array();
    for (const auto& r : rows) data.push_back(r);
    // An empty list starts at 0 instead of 1. With 120 entries at 50 per page, page 3 starts at
    // 101, and the "to" value below is capped at 120 instead of 150.
    const int from = total == 0 ? 0 : (page - 1) * perPage + 1;
    return {{"data", data},
            {"links",
             {{"first", url(1)},
              {"last", url(last)},
              {"prev", page > 1 ? Json(url(page - 1)) : Json(nullptr)},
              {"next", page < last ? Json(url(page + 1)) : Json(nullptr)}}},
            {"meta",
             {{"current_page", page},
              {"from", from},
              {"last_page", last},
              {"links", links},
              {"path", path},
              {"per_page", perPage},
              {"to", qMin(total, page * perPage)},
              {"total", total}}}};
}

// Lists twenty engineers on a single page. Each is built by user() in its detail shape and then
// adjusted field by field, so the overrides have to come after that call.
qb::Json engineerList(const QString& pictureBase) {
    // user() needs a lead for phone and street, so all the engineers share those of the first one;
    // the city it brings is cleared further down.
    const SampleLead& l = kLeads[0];
    Json rows = Json::array();
    // The first three stay as the record tests read them; the stage records' engineers (31, 32)
    // and the report tabs' (42, 44, 45) are among the others.
    const char* people[][4] = {{"5", "Dewi", "Lestari", ""},
                               {"8", "Fajar", "Nugroho", ""},
                               {"9", "Putu", "Ariawan", ""},
                               {"31", "Dewi", "Lestari", "dewi.lestari@veltaro.test"},
                               {"32", "Bayu", "Nugroho", "bayu.nugroho@veltaro.test"},
                               {"42", "Hendra", "Gunawan", "hendra.g@veltaro.test"},
                               {"44", "Putri", "Maharani", "putri.m@veltaro.test"},
                               {"45", "", "", "teknisi.lapangan@veltaro.test"},
                               {"51", "Ananda", "Pratiwi", ""},
                               {"52", "Rudi", "Hartono", ""},
                               {"53", "Wayan", "Sudarma", ""},
                               {"54", "Sari", "Indah", ""},
                               {"55", "Joko", "Susilo", ""},
                               {"56", "Nyoman", "Ardana", ""},
                               {"57", "Citra", "Kirana", ""},
                               {"58", "Eko", "Prasetyo", ""},
                               {"59", "Maya", "Anggraini", ""},
                               {"60", "Gede", "Wirawan", ""},
                               {"61", "Lina", "Marlina", ""},
                               {"62", "Taufik", "Hidayat", ""}};
    int index = 0;
    for (const auto& p : people) {
        Json u = user(l, p[0], p[1], p[2], true);
        if (*p[3]) u["email"] = p[3];
        // An empty first name marks the engineer without name parts: first and last name become
        // null and only the full name is left to show.
        if (!*p[1]) {
            u["first_name"] = nullptr;
            u["last_name"] = nullptr;
            u["name"] = "Teknisi Lapangan";
        }
        // With a picture base, each third row (index 2, 5, 8 and so on) keeps its null picture, so
        // both cases appear in the list. Files are named after the first name, so the two rows
        // named Dewi share "Dewi.png". The base must end with its own separator.
        if (!pictureBase.isEmpty() && index % 3 != 2)
            u["picture"] = (pictureBase + QString::fromLatin1(*p[1] ? p[1] : "Teknisi") + ".png").toStdString();
        ++index;
        u["blocked_reason"] = nullptr;
        u["middle_name"] = nullptr;
        u["province"] = nullptr;
        u["city"] = nullptr;
        u["district"] = nullptr;
        u["village"] = nullptr;
        u["password_otp"] = nullptr;
        Json upline = user(l, "4", "Agus", "Pratama", true);
        // The types are swapped against the engineer's own record: province_id is a number here
        // and text there, country_id text here and a number there. A reader has to accept both
        // forms.
        upline["country_id_old"] = 62;
        upline["province_id"] = 33;
        upline["country_id"] = "62";
        upline["middle_name"] = "";
        // The pivot is the link row Laravel adds to many-to-many relations; its user_id has to be
        // the id of the engineer it sits in.
        u["roles"] = Json::array({{{"id", "r5"},
                                   {"name", "Engineer Veltaro"},
                                   {"status", "Active"},
                                   {"desc", nullptr},
                                   {"created_by", "1"},
                                   {"updated_by", "1"},
                                   {"created_at", "2025-06-01T00:00:00.000000Z"},
                                   {"updated_at", "2025-06-01T00:00:00.000000Z"},
                                   {"group_id", "g2"},
                                   {"pivot", {{"user_id", p[0]}, {"role_id", "r5"}}},
                                   {"roles", Json::array()}}});
        u["upline"] = upline;
        u["downlines"] = Json::array();
        rows.push_back(u);
    }
    // Counted from the rows, so a new person in the table needs no change here as long as the list
    // stays within the 100 per page stated below.
    const int total = int(rows.size());
    return {{"data", rows},
            {"links", {{"first", "?page=1"}, {"last", "?page=1"}, {"prev", nullptr}, {"next", nullptr}}},
            {"meta",
             {{"current_page", 1},
              {"from", 1},
              {"last_page", 1},
              {"links", Json::array()},
              {"path", "lead/engineer/index"},
              {"per_page", 100},
              {"to", total},
              {"total", total}}}};
}

// Gives the choices for one kind of master data. The last branch serves "group" and also any kind
// it does not know, so a misspelt kind yields customer groups instead of an empty list.
qb::Json masterList(const QString& kind) {
    QList<QPair<const char*, const char*>> names;
    if (kind == "system_type") names = {{"On Grid", "Terhubung ke jaringan PLN"}, {"Off Grid", "Dengan baterai"}, {"Hybrid", "PLN dan baterai"}};
    else if (kind == "category") names = {{"Residential", "Rumah tinggal"}, {"Commercial", "Toko, hotel, kantor"}, {"Industrial & Utility", "Pabrik dan gudang"}};
    else if (kind == "type") names = {{"On Grid", "Standar"}, {"Flexilease", "Sewa fleksibel"}, {"Direct Purchase", "Beli putus"}};
    else names = {{"Retail", "Pelanggan perorangan"}, {"Corporate", "Perusahaan"}, {"Government", "Instansi pemerintah"}};
    // Ids are numbered from "1" in the order of the names, so "On Grid" is "1" for both
    // system_type and type. Reordering the names changes their ids, and an id means something only
    // together with its kind.
    Json rows = Json::array();
    int id = 1;
    for (const auto& [name, desc] : names)
        rows.push_back({{"id", std::to_string(id++)},
                        {"name", name},
                        {"desc", desc},
                        {"created_by", "1"},
                        {"updated_by", nullptr},
                        {"created_at", "2025-05-12T02:00:00.000000Z"},
                        {"updated_at", "2025-05-12T02:00:00.000000Z"}});
    return {{"data", rows},
            {"links", {{"first", "?page=1"}, {"last", "?page=1"}, {"prev", nullptr}, {"next", nullptr}}},
            {"meta", {{"current_page", 1}, {"from", 1}, {"last_page", 1}, {"links", Json::array()}, {"per_page", 100}, {"to", rows.size()}, {"total", rows.size()}}}};
}

// Registers the shared lists first, then the paths of each lead, then the report and file routes.
// The base address is read once at the start and goes into the links inside the replies, so the
// back end must already have its final address when this is called.
void install(FakeBackend& backend) {
    const QString base = backend.baseUrl();
    QList<Json> rows;
    for (int i = 0; i < leadCount(); ++i) rows.append(leadRow(i));
    const Json ok = envelope(true, "Success");
    const QString p = "/api/v1/";
    // The six leads fit in one page of 50, so this reply has no next link.
    backend.onJson("GET", p + "lead/index", envelope(true, "Success", leadPage(rows, 1, 50, int(rows.size()), base)));
    backend.onJson("GET", p + "lead/export", envelope(true, "Success", (base + "files/leads-export.xlsx").toStdString()));
    // The new lead has id "201", which is not in the table, so the loop below registers no paths
    // for it. A test that opens the created lead has to script those itself. Its contact and
    // address ids are those of lead 101.
    backend.onJson("POST", p + "lead/store",
                   envelope(true, "Lead created",
                            {{"contact_id", "c101"}, {"contact_address_id", "a101"}, {"category", "Commercial"},
                             {"type", "On Grid"}, {"client_name", "Hotel Sanur Indah"}, {"electrical_use", "45000"},
                             {"desc", "PLTS atap"}, {"user_id", "1"}, {"created_by", "1"}, {"id", "201"},
                             {"updated_at", "2026-03-12T07:00:00.000000Z"},
                             {"created_at", "2026-03-12T07:00:00.000000Z"}}));
    backend.onJson("DELETE", p + "lead/delete_selected", ok);
    backend.onJson("GET", p + "lead/engineer/index", envelope(true, "Success", engineerList()));
    for (const char* kind : {"system_type", "category", "type", "group"})
        backend.onJson("GET", p + kind + "/index", envelope(true, "Success", masterList(kind)));
    // Each lead gets sixteen routes: four reads, seven PUTs and five POSTs, 96 in all for six
    // leads.
    for (int i = 0; i < leadCount(); ++i) {
        const QString id = QString::fromStdString(leadRow(i)["id"].get<std::string>());
        // One detail body answers all four reads. The writes below return a plain success and
        // leave it unchanged, so a read after an update still shows the table's values.
        const Json detail = envelope(true, "Success", leadDetail(i));
        for (const char* read : {"lead/detail/%1/edit", "lead/survey/%1/edit", "lead/proposal/%1/show", "lead/commission/%1/edit"})
            backend.onJson("GET", p + QString(read).arg(id), detail);
        for (const char* put : {"lead/%1/update", "lead/%1/update/partial", "lead/detail/%1/update", "lead/engineer/%1/update",
                                "lead/cost/%1/update", "lead/commission/surveyor/%1/update", "lead/commission/%1/update"})
            backend.onJson("PUT", p + QString(put).arg(id), ok);
        for (const char* post : {"lead/detail/%1/submit", "lead/survey/%1/submit", "lead/proposal/%1/approve",
                                 "lead/proposal/%1/revise", "lead/commission/%1/submit"})
            backend.onJson("POST", p + QString(post).arg(id), ok);
    }
    // Every PDF report path answers with a file this back end serves.
    backend.onPrefix("GET", p + "projects/export/pdf/", [base](const RecordedRequest& r) {
        // What follows the prefix becomes a file name, with slashes turned into dashes: a path
        // ending in "pdf/a/b" with project 103 gives "files/a-b-103.pdf". The prefix length is
        // taken from the text here, so it must stay equal to the registered one. `base` is
        // captured by value because the handler runs after install() has returned.
        const QString name = r.path.mid(QString("/api/v1/projects/export/pdf/").size()).replace('/', '-');
        return ScriptedReply::json(envelope(
            true, "Report ready", (base + "files/" + name + "-" + r.queryValue("q_project_id") + ".pdf").toStdString()));
    });
    backend.onPrefix("GET", "/files/", [](const RecordedRequest& r) {
        ScriptedReply file;
        // The ending alone decides the type, so the lead export's .xlsx is sent as a plain binary
        // stream. The body is the same for both, enough to test a download but not to open the
        // file as a spreadsheet.
        file.contentType = r.path.endsWith(".pdf") ? "application/pdf" : "application/octet-stream";
        file.body = "%PDF-1.4\n% sample\n";
        return file;
    });
}

}  // namespace crm_samples
