/*
 * Builds the JSON of a late-stage record by laying stage values over a base record the caller
 * supplies. The stage builder reads the record's id first and hands it to the row helpers, so
 * nested cost, people and picture rows carry it as `project_id`. Documents are built by a separate
 * call and are not put into the record. The helpers share no state and use fixed ids and times, so
 * equal input gives equal output.
 */
#include "crm_stage_samples.h"

#include "platform/money.h"

namespace crm_stage_samples {

using qb::Json;

namespace {
std::string stageText(const QString& s) { return s.toStdString(); }

// The phone number is built around the id, so user "21" gets "0812217788" and users with different
// ids differ there too.
Json stageUser(const char* id, const char* first, const char* last, const char* email) {
    return Json{{"id", id}, {"name", std::string(first) + " " + last}, {"email", email}, {"first_name", first},
                {"middle_name", nullptr}, {"last_name", last}, {"phone", "0812" + std::string(id) + "7788"}};
}

// Percent and amount come in as JSON so that a surveyor without a commission can pass null for
// both. The person must carry an `id`: it is copied to the contact's `user_id`, which keeps that
// key in step with the nested `user`.
Json surveyor(const QString& recordId, const char* id, const char* contactId, const char* status, Json percent,
              Json amount, Json person) {
    return Json{{"id", id}, {"project_id", stageText(recordId)}, {"contact_id", contactId},
                {"commission_percent", std::move(percent)}, {"commission_amount", std::move(amount)},
                {"created_by", "1"}, {"updated_by", "1"}, {"created_at", "2026-02-03T02:00:00.000000Z"},
                {"updated_at", "2026-02-03T02:00:00.000000Z"}, {"status", status},
                {"contact", {{"id", contactId}, {"user_id", person["id"]}, {"type", "Surveyor"}, {"user", person}}}};
}

// The `user_id` is taken from the nested person, so the two cannot disagree. `type` is what tells
// the lead engineer from the others.
Json engineer(const QString& recordId, const char* id, const char* type, Json person) {
    return Json{{"id", id}, {"project_id", stageText(recordId)}, {"type", type}, {"user_id", person["id"]},
                {"created_by", "1"}, {"updated_by", "1"}, {"created_at", "2026-02-10T03:00:00.000000Z"},
                {"updated_at", "2026-02-10T03:00:00.000000Z"}, {"status", nullptr}, {"user", person}};
}
}  // namespace

// The item, product, sub-category and category ids all derive from the line's id: "k1" gives
// "pr-k1", "sc-k1" and "cat-k1". Two lines with the same id in one record would therefore share a
// product as well.
Json costLine(const QString& recordId, const QString& id, const Json& type, const QString& name, int qty,
              const QString& price) {
    // Its amount is its quantity times its price; a price that is no amount is repeated as sent.
    const auto each = qb::Money::parse(price);
    // The quantity enters as a number without decimals, so 40 panels at 2750000.00 come to 110
    // million. The result is empty when the price did not parse or the multiplication gives no
    // value.
    const auto amount = each ? each->times(qb::Fixed<0>::fromUnits(qty)) : std::nullopt;
    const QString amountText = amount ? amount->plain() : price;
    return Json{{"id", stageText(id)}, {"project_id", stageText(recordId)}, {"type", type}, {"item_id", "pr-" + stageText(id)},
                {"item_name", stageText(name)}, {"qty", qty}, {"price", stageText(price)}, {"created_by", "1"},
                {"updated_by", "1"}, {"created_at", "2026-02-12T04:00:00.000000Z"},
                {"updated_at", "2026-02-12T04:00:00.000000Z"}, {"amount", stageText(amountText)},
                {"product", {{"id", "pr-" + stageText(id)}, {"name", stageText(name)}, {"price_amount", stageText(price)},
                             {"sub_category", {{"id", "sc-" + stageText(id)}, {"name", stageText(name)},
                                               {"category", {{"id", "cat-" + stageText(id)}, {"name", type}}}}}}}};
}

// The image address is the base, the record id and the picture id joined together: record "7" and
// picture "im-pi" give "stage-pictures/7/im-pi.png" under the base. No slash is added after the
// base, so it has to bring its own. The description is made from the sub-category.
Json picture(const QString& recordId, const QString& id, const QString& type, const QString& category,
             const QString& sub, const QString& pictureBase) {
    return Json{{"id", stageText(id)}, {"project_id", stageText(recordId)}, {"type", stageText(type)}, {"category", stageText(category)},
                {"image", stageText(pictureBase) + "stage-pictures/" + stageText(recordId) + "/" + stageText(id) + ".png"},
                {"created_by", "1"}, {"updated_by", nullptr}, {"created_at", "2026-03-04T05:00:00.000000Z"},
                {"updated_at", "2026-03-04T05:00:00.000000Z"}, {"desc", "Dokumentasi " + stageText(sub)},
                {"project_connection_id", nullptr}, {"building_id", nullptr}, {"calculation_id", nullptr},
                {"category_sub", stageText(sub)}, {"date", "2026-03-04"}, {"extension", "png"}};
}

// One `createdAt` fills both time keys, so passing null leaves both of them null. The file name
// joins record and document id, as in "docs/7-d1.pdf", which keeps the fixed document ids of
// different records apart.
Json document(const QString& recordId, const QString& id, const QString& category, const QString& type,
              const Json& createdAt, const QString& fileBase) {
    return Json{{"id", stageText(id)}, {"project_id", stageText(recordId)}, {"type", stageText(type)}, {"category", stageText(category)},
                {"file", stageText(fileBase) + "docs/" + stageText(recordId) + "-" + stageText(id) + ".pdf"}, {"created_by", "1"},
                {"updated_by", nullptr}, {"created_at", createdAt}, {"updated_at", createdAt}};
}

// The two quotations share category and type and differ in id, file and time, so code that picks
// one of them has to go by those. They stand oldest first.
Json documents(const QString& recordId, const QString& fileBase) {
    return Json::array({document(recordId, "d1", "Quotation", "Lead", "2026-02-14 09:00:00", fileBase),
                        document(recordId, "d2", "Quotation", "Lead", "2026-03-02 10:30:00", fileBase),
                        document(recordId, "d3", "Engineering Report", "Proposal", "2026-03-05 13:15:00", fileBase)});
}

// The base is taken by value, so the caller's record stays as it was. Keys set here replace those
// of the base, and its other keys pass through unchanged.
Json stageRecord(Json base, const QString& pictureBase) {
    const QString id = QString::fromStdString(base.value("id", std::string("0")));
    // The costs below come to 229.220.000; 5 % off and 11 % VAT on what is left.
    base["price_amount"] = "229220000.00";
    // These amounts are written out, not computed: 229220000 less 11461000 leaves 217759000, and
    // 23953490 VAT on that makes 241712490. Changing a cost line below means working out all of
    // them again.
    base["discount_percent"] = "5.00";
    base["discount_amount"] = "11461000.00";
    base["amount_final"] = "217759000.00";
    base["vat_percent"] = "11.00";
    base["vat_amount"] = "23953490.00";
    base["total_final"] = "241712490.00";
    base["deposit_min"] = "20.00";
    base["deposit_percent"] = "25.00";
    // Equals the two approved shares below, 2508000 and 5852000, which are 30 % and 70 % of it.
    base["commission_total"] = "8360000.00";
    base["self_survey_flag"] = false;
    base["deposit_status"] = true;
    base["flexilease_duration_year"] = 10;
    // The line amounts are 110000000, 45000000, 3000000, 37000000, 2220000, 28500000 and 3500000,
    // which add up to `price_amount`.
    base["costs"] = Json::array({
        costLine(id, "k1", "Harvest", "Panel Surya Mono 550 Wp", 40, "2750000.00"),
        costLine(id, "k2", "Standard Package", "Paket Standar 10 kWp", 1, "45000000.00"),
        costLine(id, "k3", "Enjoy", "Paket Enjoy Hemat", 2, "1500000.00"),
        costLine(id, "k4", "Store", "Baterai LiFePO4 5 kWh", 2, "18500000.00"),
        costLine(id, "k5", "Accessories", "Kabel PV 6 mm (per meter)", 120, "18500.00"),
        costLine(id, "k6", "Convert", "Inverter Hybrid 10 kW", 1, "28500000.00"),
        costLine(id, "k7", "Cost", "Jasa Pengiriman", 1, "3500000.00"),
    });
    // The pending surveyor has null percent and amount and takes no part in the commission split,
    // so readers of this list must cope with null there.
    base["surveyors"] = Json::array({
        surveyor(id, "sv1", "ct-21", "Approved", "30.00", "2508000.00",
                 stageUser("21", "Rizky", "Ramadhan", "rizky.ramadhan@surya.test")),
        surveyor(id, "sv2", "ct-22", "Approved", "70.00", "5852000.00",
                 stageUser("22", "Putu", "Ariawan", "putu.ariawan@surya.test")),
        surveyor(id, "sv3", "ct-23", "Pending", nullptr, nullptr,
                 stageUser("23", "Yohanes", "Siregar", "yohanes.s@surya.test")),
    });
    base["engineers"] = Json::array({
        engineer(id, "en1", "Lead Engineer", stageUser("31", "Dewi", "Lestari", "dewi.lestari@veltaro.test")),
        engineer(id, "en2", "Engineer", stageUser("32", "Bayu", "Nugroho", "bayu.nugroho@veltaro.test")),
    });
    // "im-pi" and "im-in" have the same sub-category, "Installation", and differ in type and
    // category. Code that sorts the pictures by sub-category alone would mix them up.
    const Json pictures = Json::array({
        picture(id, "im-pi", "Installation", "Proposed Installation", "Installation", pictureBase),
        picture(id, "im-tl", "Project", "Timeline", "Project Timeline Implementation", pictureBase),
        picture(id, "im-sh", "Project", "Logistic", "Shipping", pictureBase),
        picture(id, "im-st", "Project", "Logistic", "Stepping", pictureBase),
        picture(id, "im-ar", "Project", "Logistic", "Arrival", pictureBase),
        picture(id, "im-in", "Project", "Installation", "Installation", pictureBase),
        picture(id, "im-ct", "Project", "Commisioning", "Commissioning Test", pictureBase),
        picture(id, "im-rt", "Project", "Commisioning", "Running Test & Training", pictureBase),
    });
    base["images"] = pictures;
    // Assigning through the key would add it to a record that never had it, so the key is tested
    // first.
    if (base.contains("image_installations")) base["image_installations"] = pictures;
    // The cover's id contains the record's id, as in "cv-7", while the picture ids above repeat
    // from record to record.
    base["covers"] = Json::array({picture(id, "cv-" + id, "Cover", "Cover", "Cover", pictureBase)});
    return base;
}

}  // namespace crm_stage_samples
