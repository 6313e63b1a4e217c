/*
 * Builds fixed sample replies about bids, projects, contacts, connections and flexilease rates as
 * Json values. Small constant tables hold the facts that differ between rows. Record builders turn
 * a table row into a nested record, mostly of constants, and the public functions pick the rows,
 * wrap lists in a page and put the result into the reply envelope. Nothing changes at run time, so
 * calls may come in any order and equal arguments give equal replies. The tables are tied together
 * by position and by id: a row names its person by index, and contact and address ids are made
 * from that person's id.
 */
#include "sample/bid_project_sample.h"

using qb::Json;

namespace sample {

namespace {

// The id needs its two-character prefix, because bidUser cuts exactly two characters off it to
// form the referral code. The members point at string literals, so nothing here owns memory.
struct BidPerson {
    const char* id;
    const char* first;
    const char* last;
    const char* email;
    const char* phone;
    const char* city;
};

// The order matters. BidRow and ProjectRow store an index into this array, and the record builders
// also pick entries 1, 2 and 4 directly and pair them with the written ids u-12, u-13 and u-15.
// Add new people at the end: an insertion would move bids to another contact and leave those
// written ids beside the wrong person.
const BidPerson kBidPeople[] = {
    {"u-11", "Budi", "Santoso", "budi.santoso@example.co.id", "081234567801", "Bandung"},
    {"u-12", "Siti", "Rahmawati", "siti.rahmawati@example.co.id", "081234567802", "Surabaya"},
    {"u-13", "Agus", "Wijaya", "agus.wijaya@example.co.id", "081234567803", "Semarang"},
    {"u-14", "Dewi", "Lestari", "dewi.lestari@example.co.id", "081234567804", "Denpasar"},
    {"u-15", "Rudi", "Hartono", "rudi.hartono@example.co.id", "081234567805", "Medan"},
};

// Builds the user object nested in contacts and engineers. `p.id + 2` skips the "u-", so u-11 gets
// the referral REF11. Missing values come in two forms, null for the code and middle name and an
// empty string for the picture, and `blocked` is the text "0", not a boolean.
Json bidUser(const BidPerson& p) {
    return Json{{"id", p.id},
                {"code", nullptr},
                {"name", std::string(p.first) + " " + p.last},
                {"phone", p.phone},
                {"email", p.email},
                {"status", "Active"},
                {"picture", ""},
                {"blocked", "0"},
                {"user_id", p.id},
                {"referral", "REF" + std::string(p.id + 2)},
                {"city", p.city},
                {"address", std::string("Jl. Merdeka No. 1, ") + p.city},
                {"password_otp", "731905"},
                {"first_name", p.first},
                {"middle_name", nullptr},
                {"last_name", p.last},
                {"gender", "Male"},
                {"date_of_birth", "1988-04-17"},
                {"country_id", 62}};
}

// Three ids meet here: `id` is the contact's own, `user_id` is the fixed user u-1, and
// `user_contact_id` is the person whose record is nested under `user`. The caller forms contactId,
// by the rule "ct-" plus the person's id, and nothing here checks it.
Json contactOf(const BidPerson& p, const char* contactId) {
    return Json{{"id", contactId},      {"user_id", "u-1"},       {"type", "Personal"},
                {"relation", "Associate"}, {"created_by", "u-1"},  {"updated_by", nullptr},
                {"created_at", "2025-11-03 09:12:00"}, {"updated_at", "2025-11-03 09:12:00"},
                {"user_contact_id", p.id}, {"user", bidUser(p)}};
}

// Coordinates, phone, area and harvest are texts, while `favorite` is a real boolean. The Json
// copies the texts, so callers may pass c_str() of a temporary string.
Json address(const char* id, const char* contactId, const char* name, const char* street, const char* lat,
             const char* lng, bool favorite) {
    return Json{{"id", id},           {"contact_id", contactId}, {"name", name},
                {"address", street},  {"latitude", lat},         {"longitude", lng},
                {"pic", "Pak Joko"},  {"phone", "0227271234"},   {"areal", "1200"},
                {"harvest", "0"},     {"favorite", favorite},    {"notes", "With Desktops"},
                {"created_by", "u-1"}, {"updated_by", nullptr},  {"created_at", "2025-10-01 08:00:00"},
                {"updated_at", "2025-10-01 08:00:00"}, {"user_id", "u-1"}};
}

// With a discount of 0.00 the price and the price_amount are the same text; another discount would
// need an amount of its own. The category name is used twice, for the sub-category and for the
// category above it.
Json product(const char* id, const char* name, const char* price, const char* category) {
    return Json{{"id", id},
                {"product_category_sub_id", "sc-1"},
                {"type", "Product"},
                {"name", name},
                {"datasheet", nullptr},
                {"picture", nullptr},
                {"conversion", "1"},
                {"price", price},
                {"discount_percent", "0.00"},
                {"price_amount", price},
                {"status", "Active"},
                {"index", 1},
                {"sub_category",
                 {{"id", "sc-1"}, {"name", category}, {"category", {{"id", "c-1"}, {"name", category}}}}}};
}

// A cost line: `qty` units at `price` whole rupiah, its amount their product.
Json cost(const char* id, const char* recordId, const char* itemName, int qty, long long price, const char* category) {
    // Prices travel as text with two decimals. For 400 units at 2500000 the price reads 2500000.00
    // and the amount 1000000000.00. Since `price` is a long long, the product is computed in that
    // wider type and not in int.
    const std::string each = std::to_string(price) + ".00";
    // The line's item_id and the id of its nested product are both "pr-" plus the line id, so c1
    // refers to pr-c1 in both places.
    return Json{{"id", id},         {"project_id", recordId}, {"type", category}, {"item_id", std::string("pr-") + id},
                {"item_name", itemName}, {"qty", qty},        {"price", each},
                {"amount", std::to_string(price * qty) + ".00"},
                {"product", product((std::string("pr-") + id).c_str(), itemName, each.c_str(), category)}};
}

// `file` is appended straight to a base URL that already ends in a slash, so it has to be a
// relative path such as survey/atap-1.jpg.
Json picture(const char* id, const char* recordId, const char* type, const char* category, const char* sub,
             const char* file) {
    return Json{{"id", id},           {"project_id", recordId}, {"type", type}, {"category", category},
                {"image", std::string("https://files.quorbit.example/") + file},
                {"created_by", "u-1"}, {"updated_by", nullptr}, {"created_at", "2026-01-12 10:00:00"},
                {"updated_at", "2026-01-12 10:00:00"}, {"desc", "Foto lapangan"}, {"category_sub", sub},
                {"date", "2026-01-12"}, {"extension", "jpg"}};
}

// The id needs a two-character prefix, since the bid, lead and quotation numbers are built from
// `id + 2`. `person` is an index into kBidPeople that nothing tests, so it must stay within 0 to
// 4.
struct BidRow {
    const char* id;
    const char* stage;  // list code
    const char* statusSub;
    const char* client;
    int version;
    int person;
};

// The rows cover the four stage codes, with code 1 twice, as Proposal Revision and as Sales
// Revision, so a filter on stage 1 returns two bids. The order here is also the order of bidList
// and bidIds.
const BidRow kBids[] = {
    {"b-101", "0", "Offer", "PT Sinar Surya Abadi", 1, 0},
    {"b-102", "1", "Proposal Revision", "CV Mitra Tani Makmur", 3, 1},
    {"b-103", "1", "Sales Revision", "Hotel Puri Indah", 1, 2},
    {"b-104", "2", "Rejected", "Koperasi Nelayan Sejahtera", 1, 3},
    {"b-105", "3", "Approval", "RS Harapan Kita Bali", 3, 4},
};

// Returns a pointer into the constant table, which stays valid for the whole run and must not be
// freed, or nullptr for an unknown id.
const BidRow* findBid(const QString& id) {
    for (const auto& b : kBids)
        if (id == QLatin1String(b.id)) return &b;
    return nullptr;
}

// Serves both the list and the detail; `full` only adds keys. The amounts are constants that have
// to agree: 1250000000 less 5 percent (62500000) is 1187500000, 11 percent VAT adds 130625000 to
// give 1318125000, and the 20 percent deposit on that is 263625000. Changing one means working out
// the others again.
Json bidRecord(const BidRow& b, bool full) {
    // Contact and address ids appear both at the top level and inside the nested objects, made
    // from this person's id each time. For person 0 they are ct-u-11 and ad-u-11, and the two
    // places must stay equal.
    const BidPerson& p = kBidPeople[b.person];
    // The three cost lines come to 1000000000, 230000000 and 20000000, together the gross
    // 1250000000. The surveyor's 17812500 is 1.5 percent of amount_final, and the commission_total
    // of 23750000 is 2 percent of it.
    Json j{{"id", b.id},
           {"contact_id", std::string("ct-") + p.id},
           {"contact_address_id", std::string("ad-") + p.id},
           {"category", "Commercial"},
           {"type", "On Grid"},
           {"client_name", b.client},
           {"electrical_use", "197"},
           {"desc", "Atap pabrik, 2 gedung"},
           {"status", "Bid"},
           {"status_sub", b.statusSub},
           {"priority", 2},
           {"price_amount", "1250000000.00"},
           {"survey_at", "2026-01-08 09:00:00"},
           {"propose_at", "2026-01-20 14:00:00"},
           {"address", nullptr},
           {"created_by", "u-1"},
           {"updated_by", "u-1"},
           {"created_at", "2025-12-15 08:30:00"},
           {"updated_at", "2026-02-02 16:45:00"},
           {"project_no", nullptr},
           {"bid_no", std::string("BID/2026/") + (b.id + 2)},
           {"lead_no", std::string("LEAD/2025/") + (b.id + 2)},
           {"discount_percent", "5.00"},
           {"discount_amount", "62500000.00"},
           {"amount_final", "1187500000.00"},
           {"vat_percent", "11.00"},
           {"vat_amount", "130625000.00"},
           {"total_final", "1318125000.00"},
           {"deposit_min", "10.00"},
           {"deposit_percent", "20.00"},
           {"deposit_amount", "263625000.00"},
           {"roi_percent", "18.50"},
           {"roi_amount", "243853125.00"},
           {"quotation", "Q-" + std::string(b.id + 2)},
           {"user_id", "u-1"},
           {"self_survey_flag", false},
           {"commission_percent", "2.00"},
           {"commission_total", "23750000.00"},
           {"flexilease_duration_year", 5},
           {"bid_version", b.version},
           {"project_id", nullptr},
           {"deposit_status", false},
           {"progress", 60},
           {"contact", contactOf(p, (std::string("ct-") + p.id).c_str())},
           {"contact_address", address((std::string("ad-") + p.id).c_str(), (std::string("ct-") + p.id).c_str(),
                                       "Pabrik Utama", "Jl. Soekarno-Hatta No. 590", "-6.9420", "107.6510", true)},
           {"surveyors", Json::array({{{"id", "sv-1"}, {"project_id", b.id}, {"contact_id", "ct-u-12"},
                                       {"commission_percent", "1.50"}, {"commission_amount", "17812500.00"},
                                       {"status", "Approved"}, {"contact", contactOf(kBidPeople[1], "ct-u-12")}}})},
           {"engineers", Json::array({{{"id", "en-1"}, {"project_id", b.id}, {"type", "Lead Engineer"},
                                       {"user_id", "u-13"}, {"status", nullptr}, {"user", bidUser(kBidPeople[2])}}})},
           // Its products add up to its gross amount (`price_amount`).
           {"costs", Json::array({cost("c1", b.id, "Panel Surya 550 Wp", 400, 2500000, "Harvest"),
                                  cost("c2", b.id, "Inverter 50 kW", 2, 115000000, "Standard Package"),
                                  cost("c3", b.id, "Kabel DC 6 mm", 8, 2500000, "Accessories")})},
           {"image_surveys", Json::array({picture("is-1", b.id, "Survey", "Building", "Roof", "survey/atap-1.jpg")})},
           {"histories", Json::array({{{"id", "h-1"}, {"project_id", b.id}, {"status", "Bid"},
                                       {"desc", std::string("Masuk tahap ") + b.statusSub}, {"active_flag", true}}})},
           {"image_installations", Json::array()}};
    // List rows lack these keys, so a reader shared by list and detail must cope with their
    // absence as well as with the nulls set here.
    if (full) {
        j["project_name"] = nullptr;
        j["project_date"] = nullptr;
        j["project_type"] = "Indirect";
        j["has_system_data"] = false;
        j["project_status"] = nullptr;
        j["estimated_monthly_bill"] = "45000000";
        j["lead_type"] = "Indirect";
        j["project_surveys"] = Json::array();
        // The room id follows the bid, such as room-b-101. Its timestamp has the T and Z form,
        // unlike the space-separated ones in the rest of the record, so a reader meets both
        // formats.
        j["chat_rooms"] = Json::array({{{"id", std::string("room-") + b.id}, {"project_id", b.id}, {"type", "Group"},
                                        {"name", b.client}, {"created_at", "2025-12-15T08:30:00.000Z"}}});
        j["covers"] = Json::array();
    }
    return j;
}

// `projectType` selects the whole variant in projectRecord and is also written out as
// project_type. The rules for `id` and `person` are those of BidRow.
struct ProjectRow {
    const char* id;
    const char* client;
    const char* projectType;
    int person;
};

const ProjectRow kProjects[] = {
    {"p-201", "Villa Ubud Hijau", "Direct", 3},
    {"p-202", "PT Kencana Textile", "Indirect", 0},
};

// The amounts come in two consistent sets. Direct: 50 panels at 2500000 plus one inverter at
// 60000000 give 185000000, VAT makes it 205350000, and the 30 percent deposit is 61605000.
// Otherwise 1000 panels and two inverters at 125000000 give 2750000000, then 3052500000 with VAT
// and a deposit of 915750000.
Json projectRecord(const ProjectRow& r, bool full) {
    const BidPerson& p = kBidPeople[r.person];
    // Compared as std::string because == on two char pointers would compare addresses. Only the
    // exact text "Direct" counts; another spelling falls into the indirect variant.
    const bool direct = std::string(r.projectType) == "Direct";
    // A direct project has empty strings, not nulls, for its bid and lead numbers. The other one
    // names BID/2026/105, the number bidRecord derives from b-105, and repeats that bid's version
    // 3, so a change to that row has to be carried over here.
    Json j{{"id", r.id},
           {"contact_id", std::string("ct-") + p.id},
           {"contact_address_id", std::string("ad-") + p.id},
           {"category", direct ? "Residential" : "Industrial"},
           {"type", "On Grid"},
           {"client_name", r.client},
           {"electrical_use", direct ? "23" : "555"},
           {"desc", direct ? "Proyek langsung" : "Dari bid BID/2026/105"},
           {"status", "Project"},
           {"status_sub", "Installation"},
           {"priority", 3},
           {"price_amount", direct ? "185000000.00" : "2750000000.00"},
           {"survey_at", "2026-02-10 09:00:00"},
           {"propose_at", "2026-02-20 09:00:00"},
           {"address", nullptr},
           {"created_by", "u-1"},
           {"updated_by", "u-1"},
           {"created_at", "2026-02-01 08:00:00"},
           {"updated_at", "2026-03-05 11:20:00"},
           {"project_no", std::string("PRJ/2026/") + (r.id + 2)},
           {"bid_no", direct ? "" : "BID/2026/105"},
           {"lead_no", direct ? "" : "LEAD/2025/105"},
           {"discount_percent", "0.00"},
           {"discount_amount", "0.00"},
           {"amount_final", direct ? "185000000.00" : "2750000000.00"},
           {"vat_percent", "11.00"},
           {"vat_amount", direct ? "20350000.00" : "302500000.00"},
           {"total_final", direct ? "205350000.00" : "3052500000.00"},
           {"deposit_min", "10.00"},
           {"deposit_percent", "30.00"},
           {"deposit_amount", direct ? "61605000.00" : "915750000.00"},
           {"roi_percent", "17.00"},
           {"roi_amount", "34909500.00"},
           {"quotation", ""},
           {"user_id", "u-1"},
           {"self_survey_flag", false},
           {"commission_percent", "0.00"},
           {"commission_total", "0.00"},
           {"flexilease_duration_year", 7},
           {"bid_version", direct ? 1 : 3},
           {"project_id", r.id},
           {"deposit_status", true},
           {"progress", 80},
           {"project_status", "Running"},
           {"project_sub", ""},
           {"contact", contactOf(p, (std::string("ct-") + p.id).c_str())},
           {"contact_address", address((std::string("ad-") + p.id).c_str(), (std::string("ct-") + p.id).c_str(),
                                       r.client, "Jl. Raya Ubud No. 88, Gianyar", "-8.5069", "115.2625", true)},
           {"surveyors", Json::array()},
           {"engineers", Json::array({{{"id", "en-2"}, {"project_id", r.id}, {"type", "Engineer"},
                                       {"user_id", "u-15"}, {"status", nullptr}, {"user", bidUser(kBidPeople[4])}}})},
           {"images", Json::array({picture("im-1", r.id, "Project", "Installation", "Mounting", "project/mounting-1.jpg"),
                                   picture("im-2", r.id, "Project", "Installation", "Wiring", "project/wiring-1.jpg"),
                                   picture("im-3", r.id, "Project", "Commissioning", "Testing", "project/testing.pdf")})},
           // Its products add up to its gross amount (`price_amount`).
           {"costs", Json::array({{{"id", "pc-1"}, {"project_id", r.id}, {"type", "Harvest"}, {"item_id", "pr-9"},
                                   {"item_name", "Panel Surya 550 Wp"}, {"qty", direct ? 50 : 1000}, {"price", "2500000.00"},
                                   {"amount", direct ? "125000000.00" : "2500000000.00"}},
                                  {{"id", "pc-2"}, {"project_id", r.id}, {"type", "Standard Package"},
                                   {"item_id", "pr-10"}, {"item_name", direct ? "Inverter 10 kW" : "Inverter 125 kW"},
                                   {"qty", direct ? 1 : 2}, {"price", direct ? "60000000.00" : "125000000.00"},
                                   {"amount", direct ? "60000000.00" : "250000000.00"}}})},
           {"histories", Json::array({{{"id", "h-9"}, {"project_id", r.id}, {"status", "Project"},
                                       {"desc", "Instalasi berjalan"}, {"active_flag", true}}})}};
    // As with bids, these keys are for the detail only, but project_status is already in the short
    // record here. The contract number again skips the id's prefix: p-201 becomes KTR/2026/201.
    if (full) {
        j["project_single"] = false;
        j["storage_capacity"] = direct ? "10.5" : "0";
        j["contract_no"] = std::string("KTR/2026/") + (r.id + 2);
        j["system_type"] = direct ? "Hybrid" : "On Grid";
        j["project_name"] = r.client;
        j["project_date"] = "2026-02-01";
        j["project_type"] = r.projectType;
        j["has_system_data"] = !direct;
        j["estimated_monthly_bill"] = direct ? "3500000" : "120000000";
        j["lead_type"] = direct ? "Direct" : "Indirect";
        j["capacity"] = direct ? "12.1" : "550";
        j["group_id"] = "g-1";
        j["project_surveys"] = Json::array();
        j["chat_rooms"] = Json::array({{{"id", std::string("room-") + r.id}, {"project_id", r.id},
                                        {"type", "Group"}, {"name", r.client}, {"created_at", "2026-02-01T08:00:00.000Z"}}});
        j["group"] = {{"id", "g-1"}, {"name", "Pelanggan Bali"}};
        j["covers"] = Json::array({{{"id", "cv-1"}, {"project_id", r.id}, {"type", "Cover"}, {"category", "Cover"},
                                    {"image", "https://files.quorbit.example/cover/cover-1.png"},
                                    {"category_sub", "Cover"}}});
    }
    return j;
}

}  // namespace

// The success envelope. A failed lookup does not pass through here: it returns status false and a
// message, with no `data` key at all.
Json ok(Json data, const char* message) {
    return Json{{"status", true}, {"message", message}, {"data", std::move(data)}};
}

Json page(Json rows, const QString& path) {
    // Counted before the rows are moved into the reply, since a moved-from Json no longer tells
    // its size.
    const auto n = qint64(rows.size());
    // Everything is presented as one page, whatever the number of rows; per_page stays 50 and
    // nothing is cut off. An empty list gives from 0 and to 0.
    return Json{{"data", std::move(rows)},
                {"links", {{"first", path.toStdString() + "?page=1"}, {"last", path.toStdString() + "?page=1"},
                           {"prev", nullptr}, {"next", nullptr}}},
                {"meta", {{"current_page", 1}, {"from", n ? 1 : 0}, {"last_page", 1},
                          {"links", Json::array({{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}},
                                                 {{"url", path.toStdString() + "?page=1"}, {"label", "1"}, {"active", true}},
                                                 {{"url", nullptr}, {"label", "Next &raquo;"}, {"active", false}}})},
                          {"path", path.toStdString()}, {"per_page", 50}, {"to", n}, {"total", n}}}};
}

Json bidList(const QString& stage) {
    Json rows = Json::array();
    // An empty stage and an unknown one, such as "7", both select every bid, so a mistyped code
    // shows up as too many rows and not as an empty list.
    const bool all = stage != u"0" && stage != u"1" && stage != u"2" && stage != u"3";
    for (const auto& b : kBids)
        if (all || stage == QLatin1String(b.stage)) rows.push_back(bidRecord(b, false));
    return ok(page(std::move(rows), "https://api.quorbit.example/api/v1/bid/index"));
}

Json bidDetail(const QString& id) {
    const BidRow* b = findBid(id);
    // An unknown id is answered, not thrown. Readers must look at `status` before they touch
    // `data`, which is missing here.
    if (!b) return Json{{"status", false}, {"message", "Data not found"}};
    return ok(bidRecord(*b, true));
}

// The id is only echoed into project_id and is not looked up, so an id outside the table also gets
// one connection and a success reply.
Json bidConnections(const QString& id) {
    Json rows = Json::array({{{"id", "gc-1"}, {"project_id", id.toStdString()}, {"connection_name", "PLN Gedung A"},
                              {"ts_amount", "197000.00"}, {"ts_amount_uom", "VA"}, {"ts_phase", "380 V - 3 Phase"},
                              {"yei_ds", 1}, {"yei_amount", "240000"}, {"yei_amount_uom", "kWh"}, {"yei_ur", "85"},
                              {"fi_amount", "345000000.00"}, {"fi_amount_uom", "IDR"}, {"fi_avg_rate", "1444.70"},
                              {"created_at", "2026-01-08 10:20:30"}, {"updated_at", "2026-01-08 10:20:30"},
                              {"rate", {{"id", "r-1"}, {"rate_group", "B-3"}, {"power_limit", "> 200 kVA"}}}}});
    return ok(page(std::move(rows), "https://api.quorbit.example/api/v1/lead/connection/index"));
}

Json flexileaseRates() {
    Json rows = Json::array();
    // Indexed by `y - 1`, so the array needs an entry for each year of the loop. Year 1 gets
    // 31500000, and each further year is 1300000 lower, down to 23700000 in year 7.
    const char* totals[] = {"31500000", "30200000", "28900000", "27600000", "26300000", "25000000", "23700000"};
    for (int y = 1; y <= 7; ++y)
        rows.push_back({{"id", "fr-" + std::to_string(y)}, {"year", y}, {"yield", "1.35"}, {"price", "1444.70"},
                        {"total", totals[y - 1]}, {"created_by", "u-1"}, {"updated_by", nullptr},
                        {"created_at", "2025-09-01 08:00:00"}, {"updated_at", "2025-09-01 08:00:00"}});
    Json p = page(std::move(rows), "https://api.quorbit.example/api/v1/flexilease_rate/index");
    return ok(std::move(p));
}

Json projectList() {
    Json rows = Json::array();
    // The short form, without chat rooms, group or covers; projectDetail builds the same rows with
    // them.
    for (const auto& r : kProjects) rows.push_back(projectRecord(r, false));
    return ok(page(std::move(rows), "https://api.quorbit.example/api/v1/project/approved/index"));
}

Json projectDetail(const QString& id) {
    for (const auto& r : kProjects)
        if (id == QLatin1String(r.id)) return ok(projectRecord(r, true));
    // The same failure shape as in bidDetail. The billing sample relies on its false `status` to
    // turn an unknown project into null.
    return Json{{"status", false}, {"message", "Data not found"}};
}

Json contactList() {
    Json rows = Json::array();
    for (const auto& p : kBidPeople) {
        // Uses the same id rules as the bid and project records, so a contact_id such as ct-u-11
        // found in a bid can be found in this list.
        Json c = contactOf(p, (std::string("ct-") + p.id).c_str());
        c["links"] = Json::array();
        c["addresses"] = Json::array({address((std::string("ad-") + p.id).c_str(), (std::string("ct-") + p.id).c_str(),
                                              "Rumah", "Jl. Diponegoro No. 12", "-6.9000", "107.6100", true)});
        rows.push_back(std::move(c));
    }
    return ok(page(std::move(rows), "https://api.quorbit.example/api/v1/contact/index"));
}

// Follows the table, so the ids stay in step with findBid when a row is added.
QStringList bidIds() {
    QStringList ids;
    for (const auto& b : kBids) ids << QString::fromLatin1(b.id);
    return ids;
}

QStringList projectIds() {
    QStringList ids;
    for (const auto& r : kProjects) ids << QString::fromLatin1(r.id);
    return ids;
}

// Repeats the "ct-" prefix that contactList gives its rows; if one changes, the other must too.
QStringList contactIds() {
    QStringList ids;
    for (const auto& p : kBidPeople) ids << QStringLiteral("ct-") + QString::fromLatin1(p.id);
    return ids;
}

// Answers for whatever contact id it gets, without a lookup. The address ids contain the whole
// contact id: ct-u-11 yields ad1-ct-u-11 and ad2-ct-u-11, and only the first is the favorite.
Json contactAddresses(const QString& contactId) {
    const std::string c = contactId.toStdString();
    Json rows = Json::array({address(("ad1-" + c).c_str(), c.c_str(), "Rumah", "Jl. Diponegoro No. 12, Bandung",
                                     "-6.9000", "107.6100", true),
                             address(("ad2-" + c).c_str(), c.c_str(), "Gudang", "Jl. Rungkut Industri III No. 7, Surabaya",
                                     "-7.3290", "112.7690", false)});
    return ok(page(std::move(rows), "https://api.quorbit.example/api/v1/contact/address/index"));
}

}  // namespace sample
