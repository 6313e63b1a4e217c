/*
 * Builds catalogue, cart and quotation records as JSON from two constant tables, one of main
 * categories and one of sub categories. Ids come from table positions, so the same position gives
 * the same id on each call. Records nest: an item is expanded by productDetail with its sub
 * category, which carries its main category, and cartLine embeds that result, while quotation
 * embeds the item as it was passed in. productPage wraps a list of rows in the paged reply, and
 * the reply functions at the end combine these steps for a fixed base address.
 */
#include "sample/product_sample.h"

#include "platform/money.h"

namespace sample {

using qb::Json;

namespace {

std::string productStr(const QString& t) { return t.toStdString(); }

// One sub category and the recipe for its items. The category text must equal a name in
// kProductCategories, because categoryIndex looks it up by text. Item k has the size size + k *
// step, which replaces %1 in model.
struct Sub {
    const char* category;
    const char* name;
    const char* uoms;
    qint64 price;       // per unit of measure
    const char* model;  // item name stem
    qint64 size;        // units of measure per item, first model
    qint64 step;        // added per further model
    const char* weight;
    const char* dimension;
};

// Main categories: the six of the shop, and one that groups as "Others".
const char* const kProductCategories[][4] = {
    {"Harvest", "HRV", "Panel surya monokristal dan polikristal", "2025-02-03T08:15:00.000000Z"},
    {"Convert", "CNV", "Inverter on-grid, off-grid dan hybrid", "2025-02-03T08:20:00.000000Z"},
    {"Store", "STR", "Baterai penyimpanan energi", "2025-02-03T08:25:00.000000Z"},
    {"Enjoy", "ENJ", "Pengisi daya kendaraan listrik dan perangkat rumah pintar", "2025-02-04T09:00:00.000000Z"},
    {"Standard Package", "PKG", "Paket PLTS atap siap pasang", "2025-02-04T09:10:00.000000Z"},
    {"Accessories", "ACC", "Kabel, konektor, proteksi dan rangka", "2025-02-05T10:00:00.000000Z"},
    {"Monitoring", "MON", "Pemantauan produksi energi", "2025-03-11T13:45:00.000000Z"},
};

// Row order is part of the data: row i gets the id 101 + i and its items start at 1001 + i *
// kItemsPerSub. A row inserted in the middle shifts the ids after it, and also moves the items
// that cartListReply and quotationListReply pick by position. New rows are best added at the end.
const Sub kProductSubs[] = {
    {"Harvest", "Panel Monokristal", "Wp", 4500, "Panel Surya Mono %1 Wp", 400, 10, "21.8 kg", "1722 x 1134 x 30 mm"},
    {"Harvest", "Panel Polikristal", "Wp", 3800, "Panel Surya Poly %1 Wp", 300, 10, "18.5 kg", "1640 x 992 x 35 mm"},
    {"Harvest", "Panel Bifacial", "Wp", 5200, "Panel Bifacial %1 Wp", 500, 10, "27.5 kg", "2094 x 1134 x 30 mm"},
    {"Convert", "Inverter On-Grid", "kW", 2400000, "Inverter On-Grid %1 kW", 3, 1, "10.6 kg", "345 x 330 x 150 mm"},
    {"Convert", "Inverter Hybrid", "kW", 3850000, "Inverter Hybrid %1 kW", 3, 1, "17.2 kg", "420 x 375 x 180 mm"},
    {"Convert", "Microinverter", "unit", 2150000, "Microinverter %1 W", 600, 100, "2.4 kg", "212 x 167 x 37 mm"},
    {"Store", "Baterai Lithium", "kWh", 6200000, "Baterai LiFePO4 %1 kWh", 5, 1, "48 kg", "600 x 420 x 180 mm"},
    {"Store", "Baterai Rak", "kWh", 5900000, "Modul Baterai Rak %1 kWh", 3, 1, "36 kg", "442 x 420 x 133 mm"},
    {"Enjoy", "Pengisi Daya EV", "unit", 11500000, "EV Charger %1 kW", 7, 4, "5.5 kg", "330 x 220 x 110 mm"},
    {"Enjoy", "Meteran Pintar", "unit", 1850000, "Meteran Pintar Seri %1", 1, 1, "0.9 kg", "120 x 90 x 65 mm"},
    {"Standard Package", "Paket Rumah", "kWp", 14500000, "Paket PLTS Rumah %1 kWp", 2, 1, "180 kg", "-"},
    {"Standard Package", "Paket Usaha", "kWp", 13200000, "Paket PLTS Usaha %1 kWp", 10, 5, "900 kg", "-"},
    {"Accessories", "Kabel PV", "m", 18500, "Kabel PV 4 mm2 Gulung %1 m", 50, 50, "3.1 kg", "Gulungan"},
    {"Accessories", "Konektor MC4", "pasang", 35000, "Konektor MC4 Isi %1", 10, 10, "0.3 kg", "Kotak"},
    {"Accessories", "Rangka Atap", "m", 97500, "Rel Rangka Aluminium %1 m", 2, 1, "1.2 kg", "40 x 40 mm"},
    {"Accessories", "Proteksi DC", "unit", 425000, "Kotak Proteksi DC %1 String", 1, 1, "1.8 kg", "300 x 200 x 120 mm"},
    {"Monitoring", "Pemantau Energi", "unit", 1250000, "Data Logger Wi-Fi Seri %1", 1, 1, "0.4 kg", "110 x 70 x 30 mm"},
};
constexpr int kSubCount = int(sizeof(kProductSubs) / sizeof(kProductSubs[0]));
// Besides the ids, the created_at day in productItems depends on this: it is 10 + k in March, so
// 18 items end on the 27th and more than 22 would pass the 31st.
constexpr int kItemsPerSub = 18;  // 306 items

// Gives the table position for a name, and 0 (Harvest) for a name that is not in the table, so a
// misspelt category shows up under Harvest instead of failing. The limit 7 must follow the number
// of rows in kProductCategories.
int categoryIndex(const char* name) {
    for (int i = 0; i < 7; ++i)
        if (qstrcmp(kProductCategories[i][0], name) == 0) return i;
    return 0;
}

// Money is counted in whole units and gets its two decimals only as text, so 4500 becomes
// "4500.00".
std::string amount(qint64 v) { return std::to_string(v) + ".00"; }

// The caller must pass 0 to 6, as the index is not checked. Only the last category, at index 6, is
// inactive, which gives lists one row of that status.
Json categoryRow(int i) {
    return Json{{"id", std::to_string(i + 1)},        {"name", kProductCategories[i][0]},  {"desc", kProductCategories[i][2]},
                {"status", i == 6 ? "Inactive" : "Active"}, {"created_by", "Admin Quorbit"}, {"updated_by", "Admin Quorbit"},
                {"created_at", kProductCategories[i][3]},    {"updated_at", kProductCategories[i][3]}, {"initial", kProductCategories[i][1]}};
}

// The index is not checked here, so productDetail tests the range before it calls this. Row 3
// becomes id "104" with product_category_id "2", since Convert is at index 1 of the category
// table.
Json subRow(int i) {
    const Sub& sub = kProductSubs[i];
    return Json{{"id", std::to_string(101 + i)},
                {"product_category_id", std::to_string(categoryIndex(sub.category) + 1)},
                {"name", sub.name},
                {"uoms", sub.uoms},
                {"price", amount(sub.price)},
                {"status", "Active"},
                {"created_by", "Admin Quorbit"},
                {"updated_by", "Admin Quorbit"},
                {"created_at", "2025-02-06T02:30:00.000000Z"},
                {"updated_at", "2025-08-19T04:05:00.000000Z"},
                {"items_count", kItemsPerSub},
                {"category", categoryRow(categoryIndex(sub.category))}};
}

}  // namespace

QList<Json> productCategories() {
    QList<Json> out;
    for (int i = 0; i < 7; ++i) out << categoryRow(i);
    return out;
}

QList<Json> productSubCategories() {
    QList<Json> out;
    for (int i = 0; i < kSubCount; ++i) out << subRow(i);
    return out;
}

// Items come out grouped by sub category, so the item at position i * kItemsPerSub + k is model k
// of row i. The fixed replies below rely on this order.
QList<Json> productItems(const QString& base) {
    QList<Json> out;
    for (int i = 0; i < kSubCount; ++i) {
        const Sub& sub = kProductSubs[i];
        for (int k = 0; k < kItemsPerSub; ++k) {
            const qint64 size = sub.size + k * sub.step;
            // Goods sold by "unit" are priced per piece, and their size appears only in the name.
            // Other measures, "pasang" and "m" included, multiply the price by the size.
            const bool perItem = QByteArray(sub.uoms) == "unit";
            // The third mono panel has size 400 + 2 * 10 = 420, so it costs 4500 * 420 = 1890000.
            // The third microinverter costs 2150000 + 2 * 75000 = 2300000, whatever its wattage.
            // This total goes into price_amount, while price holds the amount per unit of measure.
            const qint64 price = perItem ? sub.price + k * 75000 : sub.price * size;
            // Models 5, 11 and 17 of a sub category carry 5 percent. The discount is listed beside
            // price_amount and is not taken off it.
            const qint64 discountPercent = k % 6 == 5 ? 5 : 0;
            // Runs without gaps from 1001 to 1306 over the 17 sub categories.
            const std::string id = std::to_string(1001 + i * kItemsPerSub + k);
            const QString name = QString::fromUtf8(sub.model).arg(size);
            out << Json{{"id", id},
                        {"product_category_sub_id", std::to_string(101 + i)},
                        {"type", k % 4 == 3 ? "Pre-Order" : "Ready Stock"},
                        {"name", productStr(name)},
                        {"datasheet", productStr(base) + "storage/product/datasheet/" + id + ".pdf"},
                        {"picture", productStr(base) + "storage/product/picture/" + id + ".png"},
                        {"conversion", std::to_string(perItem ? 1 : size)},
                        {"price", amount(perItem ? price : sub.price)},
                        {"discount_percent", std::to_string(discountPercent)},
                        {"price_amount", amount(price)},
                        {"status", k % 9 == 8 ? "Inactive" : "Active"},
                        {"created_by", "Admin Quorbit"},
                        {"updated_by", "Admin Quorbit"},
                        {"created_at", "2025-03-" + std::to_string(10 + k) + "T03:00:00.000000Z"},
                        {"updated_at", "2025-09-" + std::to_string(1 + k) + "T07:30:00.000000Z"},
                        {"desc", productStr(name) + ", bergaransi resmi, termasuk panduan pemasangan."},
                        {"discount_amount", amount(price * discountPercent / 100)},
                        {"weight", sub.weight},
                        {"dimension", sub.dimension}};
        }
    }
    return out;
}

// Works on a copy, so the list row passed in stays as it was. Weight and dimension are taken out
// and set again after sub_category, with their values read from the untouched item; an item
// without them gets empty text.
Json productDetail(const Json& item) {
    Json d = item;
    // An item without this key counts as belonging to sub category 101. The text must start with a
    // number, or std::stoi throws.
    const std::string subId = item.value("product_category_sub_id", std::string("101"));
    const int i = std::stoi(subId) - 101;
    d.erase("weight");
    d.erase("dimension");
    // subRow reads the table unchecked, so an id outside 101 to 117 has to become null here.
    d["sub_category"] = i >= 0 && i < kSubCount ? subRow(i) : Json(nullptr);
    d["weight"] = item.value("weight", std::string());
    d["dimension"] = item.value("dimension", std::string());
    return d;
}

// An empty project id is written as null, not as empty text. The quantity is passed on as the text
// it came in, so "3" and "2.00" both reach the reader unchanged.
Json cartLine(const QString& id, const QString& userId, const QString& type, const QString& projectId, const Json& item,
              const QString& qty) {
    return Json{{"id", productStr(id)},
                {"user_id", productStr(userId)},
                {"project_id", projectId.isEmpty() ? Json(nullptr) : Json(productStr(projectId))},
                {"type", productStr(type)},
                {"product_id", item.value("id", std::string())},
                {"qty", productStr(qty)},
                {"created_by", "Rina Wulandari"},
                {"updated_by", "Rina Wulandari"},
                {"created_at", "2026-01-12T06:40:00.000000Z"},
                {"updated_at", "2026-01-12T06:40:00.000000Z"},
                {"product", productDetail(item)}};
}

// A fixed user whose id "u-7" is also the one on the lines of cartListReply. The place ids mix
// types on purpose of the record's shape: province_id_old is the number 51 while province_id is
// the text "51", so readers have to accept both.
Json quotationUser() {
    return Json{{"id", "u-7"},           {"code", "USR-0007"},      {"name", "Rina Wulandari"},
                {"phone", "081234567890"}, {"email", "rina.wulandari@quorbit.example"}, {"status", "Active"},
                {"picture", nullptr},      {"blocked", "0"},          {"blocked_reason", nullptr},
                {"user_id", "u-7"},        {"referral", "RINA7"},     {"country_id_old", 62},
                {"province", "Bali"},      {"province_id_old", 51},   {"city", "Kabupaten Badung"},
                {"city_id_old", 5103},     {"district", "Kuta Utara"}, {"district_id_old", 510303},
                {"village", "Canggu"},     {"village_id_old", "5103032006"}, {"address", "Jl. Pantai Batu Bolong No. 18"},
                {"first_name", "Rina"},    {"middle_name", nullptr},  {"last_name", "Wulandari"},
                {"gender", "Female"},      {"date_of_birth", "1990-03-05"}, {"country_id_old_2", nullptr},
                {"province_id", "51"},     {"city_id", "5103"},       {"district_id", "510303"},
                {"village_id", "5103032006"}, {"country_id", 62}};
}

// Adds up price times quantity over the lines, then derives the tax and the final total from that
// sum. Prices are taken from price_amount, so a discount_percent on an item does not change the
// totals. No lines give zero amounts and an empty details array.
Json quotation(const QString& id, const QString& code, const QString& subject, const QList<QPair<Json, Json>>& lines,
               const QString& createdAt, const QString& base) {
    qint64 gross = 0;
    Json details = Json::array();
    int n = 0;
    for (const auto& [item, qty] : lines) {
        const qint64 price = qb::wholeAmount(QString::fromStdString(item.value("price_amount", std::string("0")))).value_or(0);
        // A quantity that is not text, or that wholeAmount cannot read, counts as 0 and the line
        // is still listed.
        const qint64 count = qb::wholeAmount(QString::fromStdString(qty.is_string() ? qty.get<std::string>() : "0")).value_or(0);
        gross += price * count;
        details.push_back({{"id", productStr(id) + "-" + std::to_string(++n)},
                           {"quotation_id", productStr(id)},
                           {"product_name", item.value("name", std::string())},
                           {"product_id", item.value("id", std::string())},
                           {"qty", qty.is_string() ? qty : Json("0")},
                           {"price", amount(price)},
                           {"amount", amount(price * count)},
                           {"created_by", "Rina Wulandari"},
                           {"updated_by", "Rina Wulandari"},
                           {"created_at", productStr(createdAt)},
                           {"updated_at", productStr(createdAt)},
                           {"product", item}});
    }
    // Multiplying before dividing keeps the precision of whole numbers; the rest is cut off, so a
    // gross of 99 gives a tax of 10.
    const qint64 vat = gross * 11 / 100;
    return Json{{"id", productStr(id)},
                {"code", productStr(code)},
                {"subject", productStr(subject)},
                {"address", ""},
                {"gross_amount", amount(gross)},
                {"discount_percent", "0"},
                {"discount_amount", "0.00"},
                {"total_after_discount", amount(gross)},
                {"vat_percent", "11"},
                {"vat_amount", amount(vat)},
                {"total_final", amount(gross + vat)},
                {"quotation", productStr(base) + "storage/quotation/" + productStr(id) + ".pdf"},
                {"created_by", "Rina Wulandari"},
                {"updated_by", "Rina Wulandari"},
                {"created_at", productStr(createdAt)},
                {"updated_at", productStr(createdAt)},
                {"quotation_details", details},
                {"user", quotationUser()}};
}

// Cuts one page out of the rows and describes it. Page numbers outside the range are moved to the
// nearest page, so 17 rows at 10 a page asked for page 9 return page 2, with rows 11 to 17.
Json productPage(const QList<Json>& rows, const QString& path, int page, int perPage) {
    perPage = qMax(1, perPage);
    const int total = int(rows.size());
    // Rounds up, and an empty list still has one page, which keeps the bounds for page valid.
    const int last = qMax(1, (total + perPage - 1) / perPage);
    page = qBound(1, page, last);
    const int from = (page - 1) * perPage;
    const int to = qMin(total, from + perPage);
    Json data = Json::array();
    for (int i = from; i < to; ++i) data.push_back(rows[i]);
    const std::string p = productStr(path);
    // A page outside 1 to last has no address, which is how the previous link on the first page
    // and the next link on the last one become null.
    auto url = [&](int n) { return n < 1 || n > last ? Json(nullptr) : Json(p + "?page=" + std::to_string(n)); };
    // The extra pair of braces makes this an array holding one object; without it the three pairs
    // would become three separate elements.
    Json links = Json::array({{{"url", url(page - 1)}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int n = 1; n <= last; ++n) links.push_back({{"url", url(n)}, {"label", std::to_string(n)}, {"active", n == page}});
    links.push_back({{"url", url(page + 1)}, {"label", "Next &raquo;"}, {"active", false}});
    return Json{{"status", true},
                {"message", "Success"},
                {"data",
                 {{"data", data},
                  {"links", {{"first", p + "?page=1"}, {"last", p + "?page=" + std::to_string(last)}, {"prev", url(page - 1)}, {"next", url(page + 1)}}},
                  {"meta",
                   {{"current_page", page},
                    {"from", total ? Json(from + 1) : Json(nullptr)},
                    {"last_page", last},
                    {"links", links},
                    {"path", p},
                    {"per_page", perPage},
                    {"to", total ? Json(to) : Json(nullptr)},
                    {"total", total}}}}}};
}

namespace {
// Must end in a slash, since the paths are appended without one.
const QString kTestBase = "https://api.quorbit.example/";
}

Json categoryListReply() { return productPage(productCategories(), kTestBase + "api/v1/product/category/index", 1, 10); }

Json subCategoryListReply() {
    return productPage(productSubCategories().mid(0, 3), kTestBase + "api/v1/product/sub_category/index", 1, 10);
}

// The first four items are mono panels, and the fourth is "Pre-Order", so this short page shows
// both types.
Json productListReply() {
    return productPage(productItems(kTestBase).mid(0, 4), kTestBase + "api/v1/product/item/index", 1, 10);
}

Json productDetailReply() {
    return Json{{"status", true}, {"message", "Success"}, {"data", productDetail(productItems(kTestBase).first())}};
}

// Overwrites price_amount with round figures, one with decimals and one without, so both ways of
// writing amounts occur. The lines come to 3 * 250000 + 2 * 1500000 = 3750000.
Json cartListReply() {
    Json panel = productItems(kTestBase)[0];
    panel["price_amount"] = "250000.00";
    // Position 54 is the first item of table row 3, the 3 kW on-grid inverter.
    Json inverter = productItems(kTestBase)[3 * kItemsPerSub];
    inverter["price_amount"] = "1500000";
    return productPage({cartLine("c-1", "u-7", "Quotation", "", panel, "3"), cartLine("c-2", "u-7", "Quotation", "", inverter, "2.00")},
                       kTestBase + "api/v1/cart/index", 1, 100);
}

// Takes twelve 420 Wp panels at 1890000 and one 9 kW inverter at 21600000: gross 44280000, tax
// 4870800, final total 49150800.
Json quotationListReply() {
    const auto items = productItems(kTestBase);
    return productPage({quotation("q-1", "QUO/2026/01/0001", "Atap Villa Canggu", {{items[2], Json("12")}, {items[60], Json("1")}},
                                  "2026-01-14T03:10:00.000000Z", kTestBase)},
                       kTestBase + "api/v1/quotation/index", 1, 10);
}

}  // namespace sample
