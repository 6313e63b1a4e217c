/*
 * Builds the JSON replies of the survey screens from nothing but the ids passed in. A hash of the
 * id picks names, amounts and dates, so the same id gives the same reply on every run and no state
 * is kept. Row builders make single records, the list and detail functions collect or adjust them,
 * and `page` and `envelope` add the paging data and the outer reply. Several ids and rate numbers
 * are worked out in more than one function, and those formulas have to stay in step for the
 * replies to fit together.
 */
#include "survey_samples.h"

#include <QDate>

namespace surveysamples {

namespace {

// Gives UTF-8 text, the form the JSON values hold.
std::string s(const QString& t) {
    return t.toStdString();
}
// Most ids and amounts are JSON strings in these replies, so numbers pass through here; money gets
// ".00" appended by the caller.
std::string s(qint64 n) {
    return std::to_string(n);
}

// A small number taken from an id, the same on every run.
uint seedOf(const QString& id) {
    // An FNV-1a step for each UTF-16 unit, with unsigned arithmetic that wraps by definition.
    // `qHash` would not do as a replacement where its seed changes between runs. Changing anything
    // here changes nearly all sample values at once.
    uint h = 2166136261u;
    for (QChar c : id) h = (h ^ c.unicode()) * 16777619u;
    return h;
}

// The lookups below use literal sizes (`% 6` here, `% 5` for buildings, `% 3` for engineers), so a
// table that shrinks without its modulus being changed would be read past its end.
const char* const kClients[] = {"Budi Santoso", "PT Cahaya Nusantara", "Siti Rahmawati", "CV Mitra Tani",
                                "Hendra Wijaya", "Yayasan Harapan Bangsa"};
const char* const kBuildings[] = {"Rumah Utama", "Gudang Belakang", "Kantor", "Pabrik A", "Garasi"};
// Goes together with `kSubs`: the same index picks a category and its two sub-categories.
const char* const kCategories[] = {"Outside", "Inside", "Electrical"};
const char* const kSubs[][2] = {{"Roof Top", "Surrounding"}, {"Ceiling", "Attic"}, {"Main Panel", "kWh Meter"}};
const char* const kEngineers[][2] = {{"Agus Pratama", "081234567801"}, {"Dewi Lestari", "081298765432"},
                                     {"Rudi Hartono", "085712340987"}};
// Tariff groups: group, power limit, charge per kWh, the limits with their units, a connection's
// capacity in the group with its unit, and its voltage and phase.
const char* const kRates[][10] = {
    {"R-1/TR", "900 VA", "1352.00", "450.00", "VA", "900.00", "VA", "900", "VA", "220 V - 1 Phase"},
    {"R-1/TR", "1300 VA", "1444.70", "900.00", "VA", "1300.00", "VA", "1300", "VA", "220 V - 1 Phase"},
    {"R-2/TR", "3500 - 5500 VA", "1699.53", "3500.00", "VA", "5500.00", "VA", "4400", "VA", "220 V - 1 Phase"},
    {"B-2/TR", "6600 VA - 200 kVA", "1444.70", "6600.00", "VA", "200.00", "kVA", "23000", "VA", "380 V - 3 Phase"},
    {"I-3/TM", "> 200 kVA", "1114.74", "200.00", "kVA", "30.00", "MVA", "345", "kVA", "20 kV - 3 Phase"}};

// The seed fixes the base day and the hour, and `day` moves the date on, so a larger `day` with
// the same seed is always later. Seed 310 with day 3 gives 10 + 3 = 13 days after 6 January and
// hour 1 + 6: "2025-01-19T07:15:00.000000Z". The hour stays within 1 to 8, which the fixed leading
// zero depends on.
QString stamp(uint seed, int day) {
    const QDate d = QDate(2025, 1, 6).addDays(int(seed % 300) + day);
    return d.toString("yyyy-MM-dd") + QStringLiteral("T0%1:15:00.000000Z").arg(1 + int(seed % 8));
}

}  // namespace

Json envelope(Json data, const QString& message) {
    return {{"status", true}, {"message", s(message)}, {"data", std::move(data)}};
}

// For actions that return no record: the `data` key is left out, not set to null.
Json done(const QString& message) {
    return {{"status", true}, {"message", s(message)}};
}

// Presents all rows as the one and only page, whatever their number, so `total` and `to` equal the
// row count and there is no next address. An empty list gives `from` 0, `to` 0 and still
// `last_page` 1.
Json page(const QString& path, Json rows) {
    // Counted before `rows` is moved into the result, as it can no longer be relied on afterwards.
    const qint64 n = qint64(rows.size());
    const std::string url = "https://api.quorbit.id/api/v1/" + s(path);
    return {{"data", std::move(rows)},
            {"links", {{"first", url + "?page=1"}, {"last", url + "?page=1"}, {"prev", nullptr}, {"next", nullptr}}},
            {"meta",
             {{"current_page", 1},
              {"from", n ? 1 : 0},
              {"last_page", 1},
              {"links",
               {{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}},
                {{"url", url + "?page=1"}, {"label", "1"}, {"active", true}},
                {{"url", nullptr}, {"label", "Next &raquo;"}, {"active", false}}}},
              {"path", url},
              {"per_page", 100},
              {"to", n},
              {"total", n}}}};
}

// The full project record. `shortProject` and `connectionDetail` remove keys from it by name, so a
// key added here also shows up in the connection replies unless it is removed there.
Json project(const QString& lead) {
    const uint seed = seedOf(lead);
    // Prices run from 45,000,000 to 142,500,000 in steps of 2,500,000. With seed 4 the price is
    // 55,000,000, the VAT 6,050,000, the total 61,050,000 and the 30 percent deposit 18,315,000.
    // The percentages in the record are separate literals, so a changed rate must be changed in
    // both places.
    const qint64 price = 45000000 + qint64(seed % 40) * 2500000;
    const qint64 vat = price * 11 / 100;
    return {{"id", s(lead)},
            {"contact_id", s(1000 + seed % 500)},
            {"contact_address_id", s(2000 + seed % 700)},
            {"category", seed % 2 ? "Commercial" : "Residential"},
            {"type", "On Grid"},
            {"client_name", kClients[seed % 6]},
            {"electrical_use", s(2200 + (seed % 5) * 1100)},
            {"desc", "Pemasangan PLTS atap"},
            {"status", "Lead"},
            {"status_sub", "Survey"},
            {"priority", int(seed % 3) + 1},
            {"price_amount", s(price) + ".00"},
            {"survey_at", s(stamp(seed, 3))},
            {"propose_at", nullptr},
            {"address", nullptr},
            {"created_by", "3"},
            {"updated_by", "3"},
            {"created_at", s(stamp(seed, 0))},
            {"updated_at", s(stamp(seed, 4))},
            {"project_no", nullptr},
            {"bid_no", nullptr},
            {"lead_no", "LD-2025-" + s(100 + seed % 900)},
            {"discount_percent", "0.00"},
            {"discount_amount", "0.00"},
            {"amount_final", s(price) + ".00"},
            {"vat_percent", "11.00"},
            {"vat_amount", s(vat) + ".00"},
            {"total_final", s(price + vat) + ".00"},
            {"deposit_min", "30.00"},
            {"deposit_percent", "30.00"},
            {"deposit_amount", s((price + vat) * 30 / 100) + ".00"},
            {"roi_percent", "18.50"},
            {"roi_amount", s(price / 6) + ".00"},
            {"quotation", "QT-" + s(lead)},
            {"user_id", "3"},
            {"self_survey_flag", true},
            {"commission_percent", "2.50"},
            {"commission_total", s(price / 40) + ".00"},
            {"flexilease_duration_year", 5},
            {"bid_version", 1},
            {"project_id", nullptr},
            {"deposit_status", false},
            {"progress", 30},
            {"project_surveys", Json::array()}};
}

Json buildingPicture(const QString& lead, const QString& building, int index) {
    // The index runs through the categories first and changes the sub-category after every three.
    // Indexes 0 to 5 give Roof Top, Ceiling, Main Panel, Surrounding, Attic and kWh Meter, each
    // pair once; from 6 on they repeat.
    const int c = index % 3;
    return {{"id", s(building) + "0" + s(index + 1)},
            {"project_id", s(lead)},
            {"type", "Survey"},
            {"category", kCategories[c]},
            {"image", "https://files.quorbit.id/survey/" + s(building) + "_" + s(index + 1) + ".jpg"},
            {"created_by", "5"},
            {"updated_by", nullptr},
            {"created_at", s(stamp(seedOf(building), index))},
            {"updated_at", s(stamp(seedOf(building), index))},
            {"desc", "Foto survei " + std::string(kSubs[c][index / 3 % 2])},
            {"project_connection_id", nullptr},
            {"building_id", s(building)},
            {"calculation_id", nullptr},
            {"category_sub", kSubs[c][index / 3 % 2]},
            {"extension", "jpg"}};
}

Json buildingRow(const QString& lead, int index) {
    // Adding the index makes neighbouring rows differ in name, dates and progress. The progress is
    // a multiple of ten from 0 to 100: a seed of 5 gives 35 % 11 = 2, so 20.
    const uint seed = seedOf(lead) + uint(index);
    // Hashes the lead without the index, so all buildings of a lead share a prefix and differ in
    // the last digits.
    const QString id = QString::number(seedOf(lead) % 9000 + 100) + QString::number(index + 1);
    return {{"id", s(id)},
            {"project_id", s(lead)},
            {"name", kBuildings[seed % 5]},
            {"created_at", s(stamp(seed, 1))},
            {"updated_at", s(stamp(seed, 2))},
            {"created_by", "5"},
            {"updated_by", nullptr},
            {"progress_buildings", int((seed * 7) % 11) * 10},
            {"project", project(lead)},
            {"images", {buildingPicture(lead, id, 0)}}};
}

Json contactRow(const QString& lead, int index) {
    // Moves one engineer on per row, so the two contacts of a lead normally name different people.
    const auto& e = kEngineers[(seedOf(lead) + uint(index)) % 3];
    return {{"id", s(seedOf(lead) % 5000 + 10 * qint64(index) + 1)},
            {"project_id", s(lead)},
            {"name", e[0]},
            {"phone", e[1]},
            {"desc", index ? "Teknisi listrik lapangan" : "Penanggung jawab survei"},
            {"created_by", "3"},
            {"updated_by", nullptr},
            {"created_at", s(stamp(seedOf(lead), index))},
            {"updated_at", s(stamp(seedOf(lead), index))}};
}

Json otherSubject(const QString& lead, const QString& building, int index) {
    // The "7" keeps these ids apart from the building's pictures ("0") and calculation ("5").
    // Building 2011 with index 1 gives "201171", and its file, which points back through
    // `other_id`, is "2011711".
    const std::string id = s(building) + "7" + s(index);
    return {{"id", id},
            {"project_id", s(lead)},
            {"building_id", s(building)},
            {"subject", index ? "Akses tangga ke atap" : "Kondisi rangka atap"},
            {"notes", index ? "Perlu tangga 6 meter" : "Rangka baja ringan, kondisi baik"},
            {"created_by", "5"},
            {"updated_by", nullptr},
            {"created_at", s(stamp(seedOf(building), 5))},
            {"updated_at", s(stamp(seedOf(building), 5))},
            {"files",
             {{{"id", id + "1"},
               {"other_id", id},
               {"file", "https://files.quorbit.id/others/" + id + ".jpg"},
               {"created_at", s(stamp(seedOf(building), 5))},
               {"updated_at", s(stamp(seedOf(building), 5))},
               {"extension", "jpg"}}}}};
}

Json rateRow(int index) {
    // The table lookup wraps but the id does not: index 5 would repeat the first group under id 6.
    // The callers here stay within 0 to 4.
    const auto& r = kRates[index % 5];
    return {{"id", s(index + 1)},
            {"rate_group", r[0]},
            {"power_limit", r[1]},
            {"electrical_charges", r[2]},
            {"created_by", "1"},
            {"updated_by", nullptr},
            {"created_at", "2025-01-02T08:00:00.000000Z"},
            {"updated_at", "2025-01-02T08:00:00.000000Z"},
            {"phase_voltage", r[9]},
            {"power_limit_min", r[3]},
            {"power_limit_min_uom", r[4]},
            {"power_limit_max", r[5]},
            {"power_limit_max_uom", r[6]},
            {"power_limit_conversion", "1000.00"}};
}

namespace {

// The project as it is nested in connection replies, without the keys that only the full record
// has.
Json shortProject(const QString& lead) {
    Json p = project(lead);
    for (const char* k : {"bid_version", "project_id", "deposit_status", "progress", "project_surveys"}) p.erase(k);
    return p;
}

// The part that the list row and the detail reply have in common. Both callers attach the full
// rate themselves.
Json connectionKeys(const QString& lead, const QString& id, int index) {
    const uint seed = seedOf(id);
    // The callers work out the same `seedOf(id) % 5` for `rateRow`, whose id is the index plus
    // one, so `ts_rate_id` matches the attached rate. Remainder 3 gives "23000.00" VA, 380 V and
    // rate id "4". Change the formula in all three places together.
    const int rate = int(seed % 5);
    return {{"id", s(id)},
            {"project_id", s(lead)},
            {"connection_name", index ? "Sambungan Gudang" : "Sambungan Utama"},
            {"ts_amount", std::string(kRates[rate][7]) + ".00"},
            {"ts_amount_uom", kRates[rate][8]},
            {"ts_phase", kRates[rate][9]},
            {"yei_ds", int(seed % 3) + 1},
            {"yei_amount", s(3000 + seed % 9000)},
            {"yei_amount_uom", "kWh"},
            {"yei_ur", s(60 + seed % 30)},
            {"fi_amount", s(2500000 + (seed % 20) * 150000) + ".00"},
            {"fi_amount_uom", "IDR"},
            {"fi_avg_rate", kRates[rate][2]},
            {"created_by", "3"},
            {"updated_by", "3"},
            {"created_at", s(stamp(seed, 0))},
            {"updated_at", s(stamp(seed, 2))},
            {"ts_rate_id", s(rate + 1)}};
}

QString connectionId(const QString& lead, int index) {
    return QString::number(seedOf(lead) % 9000 + 500) + QString::number(index + 1);
}

}  // namespace

Json connectionRow(const QString& lead, int index) {
    const QString id = connectionId(lead, index);
    Json row = connectionKeys(lead, id, index);
    // Takes its dates from the row, so picture and connection have the same creation time.
    const Json picture = {{"id", s(id) + "9"},
                          {"project_id", s(lead)},
                          {"type", "Connection"},
                          {"category", "Grid Connection"},
                          {"image", "https://files.quorbit.id/connection/" + s(id) + ".jpg"},
                          {"created_by", "3"},
                          {"updated_by", nullptr},
                          {"created_at", row["created_at"]},
                          {"updated_at", row["created_at"]},
                          {"desc", "Meteran PLN"},
                          {"project_connection_id", s(id)}};
    // Only the first connection has a picture, present both as the single object and in the array.
    // Later rows have null and an empty array, so one list covers both cases.
    row["grid_connection"] = index ? Json(nullptr) : picture;
    row["image_connections"] = index ? Json::array() : Json::array({picture});
    row["rate"] = rateRow(int(seedOf(id) % 5));
    row["project"] = shortProject(lead);
    return row;
}

Json connectionDetail(const QString& connection) {
    // Only the connection id is known here, so the lead is derived from it and lies between 100
    // and 499. It is not the lead whose list held the connection, but `billRow` uses the same
    // formula, so detail and bills agree on the project.
    const QString lead = QString::number(seedOf(connection) % 400 + 100);
    Json data = connectionKeys(lead, connection, 0);
    Json p = shortProject(lead);
    // The nested project differs from the list's: three more keys go, `price_offer` repeats the
    // price, and `image_connections` sits inside the project instead of beside it.
    for (const char* k : {"commission_percent", "commission_total", "flexilease_duration_year"}) p.erase(k);
    p["price_offer"] = p["price_amount"];
    p["image_connections"] = Json::array();
    data["project"] = p;
    data["rate"] = rateRow(int(seedOf(connection) % 5));
    return envelope(data);
}

Json billRow(const QString& connection, int index) {
    const uint seed = seedOf(connection) + uint(index) * 31;
    // The two readings add up to `amount_kwh`, and the amount is that sum times 1700. Readings of
    // 250 and 60 give "310.00" kWh and "527000.00". The literal rate id and charge match the third
    // row of `kRates` and must follow it if it changes.
    const qint64 lwbp = 250 + seed % 400;
    const qint64 wbp = 60 + seed % 90;
    return {{"id", s(connection) + s(10 + index)},
            {"project_id", s(seedOf(connection) % 400 + 100)},
            {"project_connection_id", s(connection)},
            {"bill_date", s(QDate(2025, 1 + index % 12, 1).toString("yyyy-MM-dd"))},
            {"lwbp", s(lwbp) + ".00"},
            {"wbp", s(wbp) + ".00"},
            {"rate_id", "3"},
            {"electrical_charges", "1699.53"},
            {"amount_kwh", s(lwbp + wbp) + ".00"},
            {"amount_idr", s((lwbp + wbp) * 1700) + ".00"},
            {"created_by", "3"},
            {"updated_by", nullptr},
            {"created_at", s(stamp(seed, index))},
            {"updated_at", s(stamp(seed, index))}};
}

Json documentRow(const QString& record, int index) {
    // The index is also the last digit of `date` ("2025-06-1" and 0 gives the 10th), so only 0 to
    // 9 make a valid date.
    const std::string id = s(seedOf(record) % 900 + 10) + s(index);
    return {{"id", id},
            {"project_id", s(record)},
            {"type", index ? "Proposal" : "Lead"},
            {"category", index ? "Engineering Report" : "Quotation"},
            {"category_sub", nullptr},
            {"file", "https://files.quorbit.id/docs/" + id + (index ? ".pdf" : "_quotation.pdf")},
            {"date", "2025-06-1" + s(index)},
            {"desc", nullptr},
            {"created_by", "3"},
            {"updated_by", nullptr},
            {"created_at", s(stamp(seedOf(record), index * 3))},
            {"updated_at", s(stamp(seedOf(record), index * 3))},
            {"extension", "pdf"}};
}

Json buildingList(const QString& lead) {
    Json rows = Json::array();
    // Two or three buildings, depending on whether the lead's hash is even or odd.
    for (int i = 0; i < 2 + int(seedOf(lead) % 2); ++i) rows.push_back(buildingRow(lead, i));
    return envelope(page("lead/building/" + lead + "/index", std::move(rows)));
}

Json buildingDetail(const QString& lead, const QString& building) {
    Json images = Json::array();
    // Six pictures are just enough to show every category with both its sub-categories.
    for (int i = 0; i < 6; ++i) images.push_back(buildingPicture(lead, building, i));
    // Starts from the lead's first row, so name and dates depend on the lead alone; only the id
    // and the pictures follow `building`.
    Json row = buildingRow(lead, 0);
    row["id"] = s(building);
    row.erase("progress_buildings");
    row["images"] = std::move(images);
    return envelope(row);
}

Json calculation(const QString& lead, const QString& building) {
    const std::string calc = s(building) + "5";
    const uint seed = seedOf(building);
    Json roofs = Json::array();
    // Two roofs with different module sizes. The count lies between 8 and 23, and the second roof
    // has one more than the first, except where 23 wraps round to 8.
    for (int i = 0; i < 2; ++i)
        roofs.push_back({{"id", calc + s(i)},
                         {"calculation_id", calc},
                         {"wp", i ? "450" : "550"},
                         {"pcs", s(8 + (seed + uint(i)) % 16)},
                         {"name", i ? "Atap Timur" : "Atap Barat"},
                         {"created_at", s(stamp(seed, 6))},
                         {"updated_at", s(stamp(seed, 6))},
                         {"desc", i ? "Genteng metal" : "Dak beton"}});
    // `cables` and `images` are arrays with one object each; the outermost pair of braces makes
    // the array, and without it the value would become a plain object.
    return envelope({{"id", calc},
                     {"project_id", s(lead)},
                     {"building_id", s(building)},
                     {"created_by", "5"},
                     {"updated_by", "5"},
                     {"created_at", s(stamp(seed, 6))},
                     {"updated_at", s(stamp(seed, 6))},
                     {"roofs", std::move(roofs)},
                     {"cables",
                      {{{"id", calc + "c"},
                        {"calculation_id", calc},
                        {"dc_cable", s(40 + seed % 60)},
                        {"ac_cable", s(15 + seed % 30)},
                        {"inverter_type", seed % 2 ? "Hybrid 5 kW" : "On Grid 10 kW"},
                        {"inventer_qty", s(1 + seed % 2)},
                        {"created_at", s(stamp(seed, 6))},
                        {"updated_at", s(stamp(seed, 6))}}}},
                     {"images",
                      {{{"id", calc + "i"},
                        {"project_id", s(lead)},
                        {"type", "Calculation"},
                        {"category", "Calculation"},
                        {"image", "https://files.quorbit.id/calculation/" + calc + ".jpg"},
                        {"created_by", "5"},
                        {"updated_by", nullptr},
                        {"created_at", s(stamp(seed, 6))},
                        {"updated_at", s(stamp(seed, 6))},
                        {"desc", "Denah panel"},
                        {"project_connection_id", nullptr},
                        {"building_id", s(building)},
                        {"calculation_id", calc},
                        {"category_sub", "Layout"}}}}});
}

Json others(const QString& lead, const QString& building) {
    // The array is put straight into `data`, without the paging that `contactPersons` adds;
    // `documents` does the same.
    return envelope({otherSubject(lead, building, 0), otherSubject(lead, building, 1)});
}

Json contactPersons(const QString& lead) {
    return envelope(page("lead/contact/" + lead, {contactRow(lead, 0), contactRow(lead, 1)}));
}

Json documents(const QString& record) {
    return envelope({documentRow(record, 0), documentRow(record, 1)});
}

Json connectionList(const QString& lead) {
    return envelope(page("lead/connection/index", {connectionRow(lead, 0), connectionRow(lead, 1)}));
}

Json billList(const QString& connection) {
    Json rows = Json::array();
    // Four bills, dated the first of January to the first of April 2025.
    for (int i = 0; i < 4; ++i) rows.push_back(billRow(connection, i));
    return envelope(page("lead/connection/bill/" + connection + "/index", std::move(rows)));
}

Json bill(const QString& connection, const QString& bill) {
    // The contents are always those of the connection's first bill, whichever id is asked for. The
    // date gets a time part here, unlike the plain date in the list.
    Json row = billRow(connection, 0);
    row["id"] = s(bill);
    row["bill_date"] = "2025-01-01 00:00:00";
    return envelope(row);
}

Json rates() {
    Json rows = Json::array();
    // One row per entry of `kRates`, with ids 1 to 5, so every `ts_rate_id` of a connection is
    // found in this list.
    for (int i = 0; i < 5; ++i) rows.push_back(rateRow(i));
    return envelope(page("rate/index", std::move(rows)));
}

// The id comes from record and category joined, between 10000 and 99999. Adding to the same record
// and category twice therefore gives the same id, and `type` has no influence on it.
Json addedImage(const QString& record, const QString& category, const QString& type) {
    return envelope({{"project_id", s(record)},
                     {"category", s(category)},
                     {"type", s(type)},
                     {"desc", ""},
                     {"created_by", "3"},
                     {"image", "https://files.quorbit.id/uploads/" + s(record) + ".png"},
                     {"id", s(seedOf(record + category) % 90000 + 10000)},
                     {"updated_at", "2025-07-01T09:30:00.000000Z"},
                     {"created_at", "2025-07-01T09:30:00.000000Z"}});
}

// The caller chooses the new id, so it knows in advance which connection to look for afterwards.
Json connectionAdded(const QString& lead, const QString& name, const QString& id) {
    return envelope({{"project_id", s(lead)},
                     {"connection_name", s(name)},
                     {"created_by", "3"},
                     {"id", s(id)},
                     {"updated_at", "2025-07-01T09:30:00.000000Z"},
                     {"created_at", "2025-07-01T09:30:00.000000Z"}});
}

// One named example of each reply listed, for going through them in a loop. The ids fit together:
// bill "501110" is the first row of the bill list of connection "5011", whose id is the connection
// followed by 10. Technical data and yearly figures come from the same detail reply, so those two
// entries are equal.
QList<QPair<QString, Json>> replies() {
    return {{"building list", buildingList("101")},
            {"building detail", buildingDetail("101", "2011")},
            {"calculation", calculation("101", "2011")},
            {"others", others("101", "2011")},
            {"contact persons", contactPersons("101")},
            {"added image", addedImage("101", "Quotation", "Lead")},
            {"connection list", connectionList("101")},
            {"connection technical data", connectionDetail("5011")},
            {"yearly enjoy", connectionDetail("5011")},
            {"bill list", billList("5011")},
            {"bill", bill("5011", "501110")},
            {"connection add", connectionAdded("101", "Sambungan Baru", "5013")},
            {"rates", rates()}};
}

}  // namespace surveysamples
