/*
 * Answers bid, project and export requests on a fake back end from sample records and from rows
 * generated out of them. installBidProjectDemo() registers the routes, and the list handlers build
 * their replies at request time by laying the run's state over those rows. Decisions and submits
 * write movedBids(), updates write demoProjectEdits(), the store form appends to
 * demoStoredProjects(), and picture requests change demoProjectPictures(). This state sits in
 * function-local statics, so it lasts as long as the process and is shared by the back ends
 * installed in it. installBidProjectDemo() must run before other modules call
 * demoAddBidStageRows(), because it clears the rows they added.
 */
#include "demo_data.h"
#include "demo_own_files.h"
#include "demo_shared_routes.h"
#include "fake_backend.h"
#include "platform/money.h"
#include "sample/bid_project_sample.h"
#include "sample/contact_book.h"

#include <QDate>
#include <QDateTime>
#include <QHash>
#include <QSet>

#include <algorithm>
#include <iterator>

// Bids of every stage, approved projects (direct and converted) and flexilease rates; the contacts
// they pick from are the contact demo's. Exports and reports are files the demo serves itself, so
// they can be saved.
namespace {

using qb::Json;

// Builds a single page of 595 by 842 points with the title as its only text. The title goes into a
// PDF string as it is, so it must hold no parentheses or backslashes, and characters outside
// Latin-1 are lost.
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

// The bare success reply for calls that return no data. Replies with a record or a page go through
// sample::ok() instead.
Json ok() { return Json{{"status", true}, {"message", "Success"}}; }

// Where the run's decisions moved each bid: {status, status_sub}.
QHash<QString, std::pair<QString, QString>>& movedBids() {
    // Created on first use and not cleared by installBidProjectDemo(), so a bid keeps its stage
    // when another back end is installed in the same process. A later decision replaces the
    // earlier entry.
    static QHash<QString, std::pair<QString, QString>> moved;
    return moved;
}

// The list tab a stage shows under: 0 offer, 1 revised, 2 rejected, 3 approval; -1 none.
int tabOfStage(const QString& statusSub) {
    // The match is exact, and both revision stages share tab 1. A bid whose finance approval is
    // granted gets the stage "Project", which yields -1, so it drops out of the four stage lists.
    if (statusSub == u"Offer") return 0;
    if (statusSub == u"Proposal Revision" || statusSub == u"Sales Revision") return 1;
    if (statusSub == u"Rejected") return 2;
    if (statusSub == u"Approval") return 3;
    return -1;
}

// The deciders of a decision: the offer by "Administrator" and "Sales Veltaro", the finance
// approval by "Administrator" and "Finance" (the demo's user ids "1", "4" and "2").
struct DemoDecision {
    const char* path;
    // Picks the second account that may take the decision: "4" when true, "2" when false.
    bool offer;
    const char* status;
    const char* statusSub;
};
// The bid's id replaces %1 in the path. The last two columns are the status pair the bid is moved
// to, and their stage text must be one that tabOfStage() knows if the bid is to stay in a stage
// list.
constexpr DemoDecision kDecisions[] = {
    {"offer/%1/approve", true, "Bid", "Approval"},
    {"offer/%1/reject", true, "Bid", "Rejected"},
    {"approval/%1/approve", false, "Project", "Project"},
    {"approval/%1/reject", false, "Bid", "Rejected"},
};

// User "1" may take both kinds of decision. An unknown or empty user id matches nothing and is
// refused.
bool mayDecide(const DemoDecision& d, const QString& userId) {
    if (userId == u"1") return true;
    return d.offer ? userId == u"4" : userId == u"2";
}

// The demo's approved projects: the sample's two, then generated ones over several pages, with
// and without contact address and sub-number, pictures from none to every stage section, lead
// types "Direct", "Indirect" and none, and costs in every group. A "customer" sees every second
// one of them.
constexpr int kDemoProjects = 260;

struct DemoStagePair {
    const char* category;
    const char* sub;
};
// The order matters, because a generated project with k pictures uses the first k pairs. The count
// is n % 8, so up to seven entries are read and the table must not become shorter.
constexpr DemoStagePair kDemoStagePairs[] = {
    {"Timeline", "Project Timeline Implementation"}, {"Logistic", "Shipping"},   {"Logistic", "Stepping"},
    {"Logistic", "Arrival"},                         {"Installation", "Installation"},
    {"Commisioning", "Commissioning Test"},          {"Commisioning", "Running Test & Training"},
};
constexpr const char* kDemoSites[] = {"Villa Sanur Asri", "Gudang Cikarang", "Ruko Serpong", "Pabrik Tekstil Bandung",
                                      "Hotel Kuta Permai", "Sekolah Harapan", "Klinik Sehat Medan"};
constexpr const char* kDemoCostTypes[] = {"Harvest", "Standard Package", "Convert", "Accessories", "Enjoy", "Store", "Other"};

// A project record as its list row: without the project's own keys.
Json demoListRow(Json d) {
    // Erasing a key that is absent does nothing, so one list of keys serves sample, generated and
    // stored records alike. The record is taken by value, which leaves the caller's copy whole.
    for (const char* key : {"project_single", "storage_capacity", "contract_no", "system_type", "project_name",
                            "project_date", "project_type", "has_system_data", "estimated_monthly_bill", "lead_type",
                            "capacity", "group_id", "project_surveys", "chat_rooms", "group", "covers"})
        d.erase(key);
    return d;
}

// Declared ahead because demoProject() calls it before its definition.
Json demoProjectMade(int n, bool full);
}  // namespace

// Declared outside the unnamed namespace, where the definitions further down also stand. Inside
// it, the same name would mean a different type.
struct DemoProjectPictures;
DemoProjectPictures& demoProjectPictures();

namespace {

// The projects the run's direct form stored (rows after the made ones) and the texts its
// updates changed, by project id.
QList<Json>& demoStoredProjects() {
    // Entries are only appended. Position i is row kDemoProjects + i, and the show handlers keep
    // that row number, so removing or reordering entries would make them answer with another
    // project.
    static QList<Json> stored;
    return stored;
}
QHash<QString, Json>& demoProjectEdits() {
    static QHash<QString, Json> edits;
    return edits;
}

// An update's texts kept for the project (the kinds of the stored record stay as they were).
void demoRememberProjectEdit(const QString& id, const Json& body) {
    // A body that is not an object changes nothing here, though the calling route still answers
    // with success.
    if (!body.is_object()) return;
    // The index operator adds a null entry for a project not edited before, which is then made an
    // object. Later updates merge into it: a key that is missing or not text keeps its earlier
    // value.
    Json& edit = demoProjectEdits()[id];
    if (!edit.is_object()) edit = Json::object();
    for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "desc", "project_name",
                            "project_no", "project_status", "contract_no", "system_type", "project_date", "group_id"})
        if (body.contains(key) && body[key].is_string()) edit[key] = body[key];
}

// A direct project as the server keeps it from its store body: the sample's keys, each empty
// but for what the body sent; its contact and address joined from the contact book.
Json demoRecordFromStore(const Json& body, const QString& creator) {
    // The first sample project serves only as a pattern for the keys and their kinds. The body
    // must be an object, since value() throws on other kinds; the store handler's check for
    // required fields turns such bodies away before this call.
    Json record = sample::projectDetail(sample::projectIds().first())["data"];
    for (auto it = record.begin(); it != record.end(); ++it) {
        Json& v = it.value();
        // Empties each value by kind: a list becomes an empty list, a flag false, a number 0, and
        // texts and nested objects become null. A price kept as the text "11.00" therefore turns
        // into null, not 0.
        v = v.is_array() ? Json::array() : v.is_boolean() ? Json(false) : v.is_number() ? Json(0) : Json(nullptr);
    }
    // Texts stay texts, as the records read them.
    for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "desc", "project_name",
                            "project_no", "project_status", "contract_no", "system_type", "project_date", "group_id",
                            "capacity", "storage_capacity", "estimated_monthly_bill", "amount_final", "total_final"})
        if (body.contains(key) && body[key].is_string()) record[key] = body[key];
    if (body.contains("has_system_data") && body["has_system_data"].is_boolean()) record["has_system_data"] = body["has_system_data"];
    record["project_type"] = "Direct";
    // Has to follow the copying of the body's texts. Before that, amount_final would still be the
    // emptied null.
    record["price_amount"] = record["amount_final"];
    const Json vat = body.value("vat", Json(nullptr));
    // An empty text, a number or a missing rate leaves the percentage null.
    record["vat_percent"] = vat.is_string() && !vat.get<std::string>().empty() ? vat : Json(nullptr);
    record["status"] = "Project";
    record["status_sub"] = "Approved";
    record["project_sub"] = nullptr;
    record["created_by"] = record["user_id"] = creator.toStdString();
    const std::string now = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss").toStdString();
    record["created_at"] = record["updated_at"] = now;
    // When the contact book does not know the id, the contact and address are not joined and the
    // record is stored without them.
    const Json contact = sample::contactDetail(QString::fromStdString(body.value("contact_id", std::string())));
    if (contact.value("status", false)) {
        Json person = contact["data"];
        // The addresses are copied out before they are erased from the person, because the one the
        // body chose is looked up in them below.
        const Json addresses = person.value("addresses", Json::array());
        person.erase("addresses");
        person.erase("links");
        record["contact"] = person;
        for (const Json& a : addresses)
            if (a.value("id", Json(nullptr)) == body.value("contact_address_id", Json(nullptr))) record["contact_address"] = a;
    }
    return record;
}

// Builds a project in layers: the made or stored record, then the texts changed by updates, then
// the pictures. The id is not among the keys an update can change, so it stays valid as the key
// for both later layers.
Json demoProject(int n, bool full) {
    Json d = demoProjectMade(n, full);
    // constFind() looks without adding an entry, which the index operator would do for each
    // project that was never edited.
    const auto edit = demoProjectEdits().constFind(QString::fromStdString(d.value("id", std::string())));
    if (edit != demoProjectEdits().constEnd())
        for (auto it = edit->begin(); it != edit->end(); ++it) d[it.key()] = it.value();
    demoApplyProjectPictures(d);
    return d;
}

// Row numbers fall into three ranges: the sample's own projects first, generated ones up to 259,
// stored ones from 260. Row 5, for example, is p-206, "Ibu Sekolah Harapan", "Running", priority
// 1, created on 2026-01-06, with an address and five pictures. The same number gives the same made
// record each time, so lists and pages agree.
Json demoProjectMade(int n, bool full) {
    if (n >= kDemoProjects) {
        // A row past the stored ones yields an empty object instead of reading out of range.
        const Json d = demoStoredProjects().value(n - kDemoProjects, Json::object());
        return full ? d : demoListRow(d);
    }
    if (n < int(sample::projectIds().size())) {
        const Json d = sample::projectDetail(sample::projectIds().at(n))["data"];
        return full ? d : demoListRow(d);
    }
    // Alternates between two sample projects as the base, so the sample must hold at least two.
    Json d = sample::projectDetail(sample::projectIds().at(n % 2))["data"];
    const std::string id = "p-" + std::to_string(201 + n);
    const std::string site = kDemoSites[n % std::size(kDemoSites)];
    d["id"] = id;
    d["project_id"] = id;
    d["project_no"] = "PRJ/2026/" + std::to_string(201 + n);
    d["client_name"] = (n % 3 == 0 ? "PT " : "Ibu ") + site;
    d["project_status"] = n % 4 == 0 ? "Pending" : "Running";
    d["priority"] = n % 4;
    d["created_at"] = QDate(2026, 1, 1).addDays(n).toString(QStringLiteral("yyyy-MM-dd 08:00:00")).toStdString();
    // Runs through four forms of project_sub: an empty text, the text "null", the text "2", and no
    // key at all. The last is the null pointer, for which the key is erased.
    static const char* subs[] = {"", "null", "2", nullptr};
    if (subs[n % 4]) d["project_sub"] = subs[n % 4];
    else d.erase("project_sub");
    if (n % 5 == 4) d.erase("contact_address");
    else d["contact_address"]["name"] = site;
    Json images = Json::array();
    const int sections = n % 8;
    // k stays at 6 or below, which keeps the index inside kDemoStagePairs and the day in the date
    // at one digit after its leading zero.
    for (int k = 0; k < sections; ++k)
        images.push_back({{"id", id + "-im-" + std::to_string(k)}, {"project_id", id}, {"type", "Project"},
                          {"category", kDemoStagePairs[k].category}, {"category_sub", kDemoStagePairs[k].sub},
                          // Drawn by this server, as every demo picture.
                          {"image", std::string(demofiles::kBaseMark) + "media/project/stage-" + std::to_string(k) + ".jpg"},
                          {"desc", "Dokumentasi tahap"}, {"date", "2026-03-0" + std::to_string(1 + k)},
                          // Two uploaders: the administrator and the "Sales Veltaro" account.
                          {"created_by", k % 2 ? "4" : "1"}});
    d["images"] = images;
    Json costs = Json::array();
    long long gross = 0;
    for (int k = 0; k < int(std::size(kDemoCostTypes)); ++k) {
        // The unit price grows with k and the quantity runs 1, 2, 3. For k = 2 the price is
        // 4500000, the quantity 3 and the amount 13500000.
        const long long amount = 1500000LL * (k + 1) * (1 + k % 3);
        gross += amount;
        costs.push_back({{"id", id + "-c-" + std::to_string(k)}, {"project_id", id}, {"type", kDemoCostTypes[k]},
                         {"item_id", "pr-" + std::to_string(9 + k)}, {"item_name", std::string(kDemoCostTypes[k]) + " unit"},
                         {"qty", 1 + k % 3}, {"price", std::to_string(1500000 * (k + 1)) + ".00"},
                         {"amount", std::to_string(amount) + ".00"}});
    }
    d["costs"] = costs;
    // Its figures follow from its products: no discount, 11 % VAT, a 30 % deposit.
    const long long vat = gross * 11 / 100;
    const auto money = [](long long v) { return std::to_string(v) + ".00"; };
    // The costs do not depend on n, so generated projects share these figures: a gross of
    // 79500000, VAT of 8745000, a total of 88245000 and a deposit of 26473500. Multiplying before
    // dividing keeps the whole-number arithmetic exact here.
    d["price_amount"] = d["amount_final"] = money(gross);
    d["discount_percent"] = "0.00";
    d["discount_amount"] = "0.00";
    d["vat_percent"] = "11.00";
    d["vat_amount"] = money(vat);
    d["total_final"] = money(gross + vat);
    d["deposit_percent"] = "30.00";
    d["deposit_amount"] = money((gross + vat) * 30 / 100);
    // These keys are set only for the full record, since demoListRow() would strip them again.
    // Every third project has no lead type, while its project type is still "Indirect".
    if (full) {
        d["project_type"] = n % 3 == 0 ? "Direct" : "Indirect";
        if (n % 3 == 2) d.erase("lead_type");
        else d["lead_type"] = n % 3 == 0 ? "Direct" : "Indirect";
    }
    return full ? d : demoListRow(std::move(d));
}

// The page of `rows` that the paged list asks for, with the page links of the server's shape.
// The list's query: search text, "asc" or "desc", and "created_at" or "priority".
struct DemoProjectQuery {
    // Looked for in the client name and the project number, ignoring case. Empty lets every row
    // through.
    QString search;
    // Anything other than "desc" sorts upwards.
    QString orderType;
    // Any value besides "created_at" and "priority" leaves the rows in the order the caller gave.
    QString orderBy;
};

// Filters, sorts and then cuts out the page, in that order, so the total and the page count
// describe the found rows rather than all of them. The built rows are kept in byRow, which saves
// building them again while sorting and cutting.
Json demoProjectPage(const QList<int>& rows, const DemoProjectQuery& q, int page, int perPage, const QString& base) {
    QList<int> found;
    QHash<int, Json> byRow;
    for (int n : rows) {
        const Json row = demoProject(n, false);
        if (demoDeletedRecords().contains(QString::fromStdString(row.value("id", std::string())))) continue;
        const QString client = QString::fromStdString(row.value("client_name", std::string()));
        const QString number = QString::fromStdString(row.value("project_no", std::string()));
        if (q.search.isEmpty() || client.contains(q.search, Qt::CaseInsensitive) ||
            number.contains(q.search, Qt::CaseInsensitive)) {
            found.append(n);
            byRow.insert(n, row);
        }
    }
    if (q.orderBy == u"created_at" || q.orderBy == u"priority") {
        const std::string key = q.orderBy.toStdString();
        const bool desc = q.orderType == u"desc";
        // Priority has few distinct values, so ties are common. The stable sort leaves tied rows
        // in the caller's order, and swapping the operands for "desc" keeps the comparison strict,
        // as the algorithm requires.
        std::stable_sort(found.begin(), found.end(), [&](int a, int b) {
            const Json& x = byRow[a][key];
            const Json& y = byRow[b][key];
            return desc ? y < x : x < y;
        });
    }
    // A missing page size reads as 0 and becomes 1, which avoids dividing by zero. With 130 rows
    // at 50 a page there are three pages; asking for page 9 gives page 3, from row 101 to row 130.
    perPage = std::max(1, perPage);
    const int last = std::max(1, int((found.size() + perPage - 1) / perPage));
    page = std::clamp(page, 1, last);
    Json data = Json::array();
    for (qsizetype i = qsizetype(page - 1) * perPage; i < found.size() && i < qsizetype(page) * perPage; ++i)
        data.push_back(byRow.value(found.at(i)));
    const std::string path = base.toStdString();
    auto at = [&](int p) { return Json(path + "?page=" + std::to_string(p)); };
    // The links are a previous entry, one entry per page and a next entry. Previous on the first
    // page and next on the last have a null address.
    Json links = Json::array({{{"url", page > 1 ? at(page - 1) : Json(nullptr)}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= last; ++p) links.push_back({{"url", at(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? at(page + 1) : Json(nullptr)}, {"label", "Next &raquo;"}, {"active", false}});
    // An empty list reports 0 for both from and to, although it still counts as one page.
    const qint64 from = found.isEmpty() ? 0 : qint64(page - 1) * perPage + 1;
    return Json{{"status", true}, {"message", "Success"},
                {"data", {{"data", data},
                          {"meta", {{"current_page", page}, {"from", from}, {"last_page", last}, {"links", links},
                                    {"path", path}, {"per_page", perPage}, {"to", from ? from + qint64(data.size()) - 1 : 0},
                                    {"total", found.size()}}}}}};
}

// Each stage list of the back office holds more than one page: the sample's bids, then these
// made from the sample bid of the stage, versions 1 and 3, every other one without address.
constexpr int kDemoBidsPerStage = 56;
constexpr int kDemoBidsPerPage = 50;
// The CRM's bid tab takes this many of each stage's made bids (three pages with the sample's).
constexpr int kDemoCrmBidsPerStage = 30;

// Builds the bids of a tab on the first call and returns the same list afterwards. Callers change
// copies only, since the stage lists, the CRM list and the show routes all read this list. The tab
// must be 0 to 3.
QList<Json>& madeBids(int tab) {
    static QList<Json> made[4];
    if (made[tab].isEmpty()) {
        // Tab 1 alternates between two sample bids because tabOfStage() puts two revision stages
        // there. The other tabs repeat a single one.
        static const char* templates[4][2] = {{"b-101", "b-101"}, {"b-102", "b-103"}, {"b-104", "b-104"}, {"b-105", "b-105"}};
        static const char* clients[] = {"PT Cahaya Nusantara", "CV Energi Hijau", "Pabrik Tekstil Makmur", "Gudang Utara Logistik",
                                        "Sekolah Harapan Bangsa", "Hotel Laut Biru", "Koperasi Tani Subur"};
        for (int n = 0; n < kDemoBidsPerStage; ++n) {
            Json r = sample::bidDetail(QString::fromLatin1(templates[tab][n % 2]))["data"];
            // Each tab has a block of a hundred ids and bid numbers, so the count per stage must
            // stay at 100 or less. Tab 2 with n = 7 gives b-2207 and BID/2026/507, in version 3
            // and without an address.
            const std::string id = "b-" + std::to_string(2000 + tab * 100 + n);
            r["id"] = id;
            r["bid_no"] = "BID/2026/" + std::to_string(300 + tab * 100 + n);
            r["client_name"] = clients[n % 7];
            r["bid_version"] = n % 3 == 1 ? 3 : 1;
            if (n % 2 == 1) r["contact_address"] = nullptr;
            // Copies of one sample bid would otherwise all point to the same chat room.
            if (r.contains("chat_rooms") && r["chat_rooms"].is_array() && !r["chat_rooms"].empty())
                r["chat_rooms"][0]["id"] = "room-" + id;
            made[tab].push_back(std::move(r));
        }
    }
    return made[tab];
}

// Returns the page without a status, so callers wrap it in sample::ok(). A missing page number
// arrives as 0 and becomes 1. With 56 rows there are two pages, and the second starts at from = 51
// and holds six rows.
Json demoBidPage(Json rows, int page, const std::string& path) {
    const int total = int(rows.size());
    const int last = qMax(1, (total + kDemoBidsPerPage - 1) / kDemoBidsPerPage);
    page = qBound(1, page, last);
    Json shown = Json::array();
    for (int i = (page - 1) * kDemoBidsPerPage; i < qMin(total, page * kDemoBidsPerPage); ++i) shown.push_back(rows[i]);
    auto link = [&path](int p) { return Json(path + "?page=" + std::to_string(p)); };
    Json links = Json::array({{{"url", page > 1 ? link(page - 1) : Json()}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= last; ++p) links.push_back({{"url", link(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? link(page + 1) : Json()}, {"label", "Next &raquo;"}, {"active", false}});
    const int from = total ? (page - 1) * kDemoBidsPerPage + 1 : 0;
    return Json{{"data", std::move(shown)},
                {"links", {{"first", link(1)}, {"last", link(last)}, {"prev", page > 1 ? link(page - 1) : Json()},
                           {"next", page < last ? link(page + 1) : Json()}}},
                {"meta", {{"current_page", page}, {"from", from}, {"last_page", last}, {"links", links}, {"path", path},
                          {"per_page", kDemoBidsPerPage}, {"to", total ? from + int(shown.size()) - 1 : 0}, {"total", total}}}};
}

// Holds functions rather than rows, so each request asks the adding module for its current
// records.
QList<std::function<Json()>>& firstStageRows(int tab) {
    static QList<std::function<Json()>> first[4];
    return first[tab];
}

// An empty search matches every bid. Otherwise the text must occur in the number or the client
// name, and a field that is absent or not text is passed over.
bool demoBidMatches(const Json& row, const QString& search) {
    if (search.isEmpty()) return true;
    for (const char* key : {"bid_no", "client_name"})
        if (row.contains(key) && row[key].is_string() &&
            QString::fromStdString(row[key].get<std::string>()).contains(search, Qt::CaseInsensitive))
            return true;
    return false;
}

}  // namespace

// What the run's uploads and removals did to the projects' stage pictures: the pictures added
// per project, the ids removed, and the uploaded files by their address path.
struct DemoProjectPictures {
    // Keyed by project id, with the pictures in the order of their upload.
    QHash<QString, QList<Json>> added;
    // Ids stay here for the rest of the run and are applied to the pictures a record brings with
    // it.
    QSet<QString> removed;
    // Keyed by the full request path with its leading slash, the form in which the download
    // handler looks files up.
    QHash<QString, QByteArray> files;
    // Only ever rises, so the id of a removed upload is not given to a later picture.
    int nextId = 1;
};
DemoProjectPictures& demoProjectPictures() {
    static DemoProjectPictures pictures;
    return pictures;
}

// `d`'s images as the run left them.
void demoApplyProjectPictures(Json& d) {
    // Rewrites the images as the record's own pictures without the removed ones, followed by the
    // uploads. The removed set is not applied to uploads, because the delete handler takes those
    // out of the added lists itself. The record ends up with an images list even if it had none.
    const DemoProjectPictures& run = demoProjectPictures();
    const QString id = QString::fromStdString(d.value("id", std::string()));
    Json images = Json::array();
    if (d.contains("images") && d["images"].is_array())
        for (const Json& im : d["images"])
            if (!run.removed.contains(QString::fromStdString(im.value("id", std::string())))) images.push_back(im);
    for (const Json& im : run.added.value(id)) images.push_back(im);
    d["images"] = images;
}

QSet<QString>& demoDeletedRecords() {
    // One set serves bids and projects alike, and both kinds of list leave out the ids in it.
    static QSet<QString> deleted;
    return deleted;
}

// Registers the two submit routes of one bid. A bid in proposal revision first moves to "Sales
// Revision", still under tab 1, and the second submit takes it to "Approval" under tab 3.
void demoRevisionSubmits(FakeBackend& backend, const QString& id) {
    // A submitted proposal revision goes to the sales revision, a submitted sales revision to
    // the approval.
    const struct {
        const char* path;
        const char* next;
    } submits[] = {{"proposal_revision/%1/submit", "Sales Revision"}, {"sales_revision/%1/submit", "Approval"}};
    for (const auto& submit : submits)
        backend.onHandler("POST", "/api/v1/bid/" + QString::fromLatin1(submit.path).arg(id), [id, submit](const RecordedRequest&) {
            movedBids().insert(id, {QStringLiteral("Bid"), QString::fromLatin1(submit.next)});
            return ScriptedReply::json(ok());
        });
}

// A tab outside 0 to 3 or an empty function is ignored, as the first would index past the array
// and the second could not be called. The tab affects only the order of the added rows; which list
// shows them depends on each row's own stage.
void demoAddBidStageRows(int tab, std::function<Json()> rows) {
    if (tab >= 0 && tab < 4 && rows) firstStageRows(tab).append(std::move(rows));
}

// Works on its own copy, so the source record keeps its first stage. Records without a text id,
// and bids no decision has touched, come back unchanged; otherwise only the two status fields are
// replaced.
Json demoBidMoved(Json record) {
    if (!record.is_object() || !record.contains("id") || !record["id"].is_string()) return record;
    const auto moved = movedBids().constFind(QString::fromStdString(record["id"].get<std::string>()));
    if (moved == movedBids().constEnd()) return record;
    record["status"] = moved->first.toStdString();
    record["status_sub"] = moved->second.toStdString();
    return record;
}

// Registers all routes of this module on one back end. Several handlers keep a reference to it and
// ask for its base address when they answer, so it has to live as long as they can be called.
void installBidProjectDemo(FakeBackend& backend) {
    // Modules installed after this one on the same back end add their rows again.
    for (int tab = 0; tab < 4; ++tab) firstStageRows(tab).clear();
    // The CRM's bid tab: every stage together over three pages, searched by client or number and
    // sorted by creation or priority; what "delete_selected" removed stays away.
    backend.onHandler("GET", "/api/v1/bid/index", [&backend](const RecordedRequest& r) {
        // Despite its key, the search text is also matched against the bid number, through
        // demoBidMatches().
        const QString search = r.queryValue("q_client_name");
        QList<Json> rows;
        const Json sampleList = sample::bidList(QString());
        for (const Json& row : sampleList["data"]["data"]) rows.append(demoBidMoved(row));
        for (int t = 0; t < 4; ++t) {
            const QList<Json>& made = madeBids(t);
            for (int n = 0; n < kDemoCrmBidsPerStage && n < made.size(); ++n) {
                // A copy is changed here, so the values meant for this list do not reach the stage
                // lists. The dates run on across the stages, giving each made bid its own day: t =
                // 1 with n = 5 is day 35 after 2026-02-01, which is 2026-03-08.
                Json row = demoBidMoved(made.at(n));
                row["bid_version"] = 1 + n % 3;
                row["priority"] = n % 4;
                row["created_at"] =
                    QDate(2026, 2, 1).addDays(t * kDemoCrmBidsPerStage + n).toString(QStringLiteral("yyyy-MM-dd 09:00:00")).toStdString();
                rows.append(std::move(row));
            }
        }
        // Removal comes before sorting and paging, so the totals and page links count only bids
        // that are shown.
        rows.removeIf([&](const Json& row) {
            return demoDeletedRecords().contains(QString::fromStdString(row.value("id", std::string()))) ||
                   !demoBidMatches(row, search);
        });
        const QString orderBy = r.queryValue("q_order_by");
        if (orderBy == u"created_at" || orderBy == u"priority") {
            const std::string key = orderBy.toStdString();
            const bool desc = r.queryValue("q_order_type") == u"desc";
            // A row without the key compares as null, which sorts below numbers and texts. Rows
            // that compare equal keep their order from above, sample bids first.
            std::stable_sort(rows.begin(), rows.end(), [&](const Json& x, const Json& y) {
                const Json a = x.value(key, Json());
                const Json b = y.value(key, Json());
                return desc ? b < a : a < b;
            });
        }
        Json all = Json::array();
        for (Json& row : rows) all.push_back(std::move(row));
        const std::string path = (backend.baseUrl() + QStringLiteral("api/v1/bid/index")).toStdString();
        return ScriptedReply::json(sample::ok(demoBidPage(std::move(all), r.queryValue("page").toInt(), path)));
    });
    // The stage lists follow the run's decisions: a decided bid shows under its new stage.
    static const char* stagePaths[] = {"/api/v1/bid/offer/index", "/api/v1/bid/revised/index",
                                       "/api/v1/bid/rejected/index", "/api/v1/bid/approval/index"};
    // The paths stand in the tab order of tabOfStage(). The array is static, so the handlers can
    // still read it after this function has returned.
    for (int tab = 0; tab < 4; ++tab)
        backend.onHandler("GET", stagePaths[tab], [tab, &backend](const RecordedRequest& r) {
            // The sales account's rejected list starts empty: only what this run rejects shows.
            const bool sales = demoUserIdForToken(r.header("Authorization")) == u"3";
            const QString search = r.queryValue("q_bid_no");
            Json rows = Json::array();
            // Applies the run's decisions first and then judges the tab by the resulting stage.
            // That is why the loops below pass the rows of all tabs through it: b-2003 is made for
            // the offer tab, but shows under tab 3 once its offer is approved.
            auto take = [&](const Json& row) {
                const Json now = demoBidMoved(row);
                if (tabOfStage(QString::fromStdString(now.value("status_sub", std::string()))) != tab) return;
                if (sales && tab == 2 && !movedBids().contains(QString::fromStdString(now["id"].get<std::string>())))
                    return;
                if (demoBidMatches(now, search)) rows.push_back(now);
            };
            // Another module's rows first, each under the stage the run left it in.
            for (int t = 0; t < 4; ++t)
                for (const auto& extra : firstStageRows(t))
                    for (const Json& row : extra()) take(row);
            const Json sampleList = sample::bidList(QString());
            for (const Json& row : sampleList["data"]["data"]) take(row);
            for (int t = 0; t < 4; ++t)
                for (const Json& row : madeBids(t)) take(row);
            // The base address ends in a slash, so the leading one of the path is cut off before
            // joining.
            const std::string path = (backend.baseUrl() + QString(stagePaths[tab]).mid(1)).toStdString();
            return ScriptedReply::json(sample::ok(demoBidPage(std::move(rows), r.queryValue("page").toInt(), path)));
        });
    backend.onJson("GET", "/api/v1/flexilease_rate/index", sample::flexileaseRates());
    // Collects the sample and the made bids, since the decision, submit, update and report routes
    // are registered once per id. Rows from demoAddBidStageRows() are not included.
    QStringList everyBid = sample::bidIds();
    for (int tab = 0; tab < 4; ++tab)
        for (const Json& made : madeBids(tab)) everyBid << QString::fromStdString(made["id"].get<std::string>());
    for (const QString& id : everyBid) {
        if (sample::bidIds().contains(id)) backend.onJson("GET", "/api/v1/bid/" + id + "/show", sample::bidDetail(id));
        // The decision and the id are captured by value, because both loop variables are gone when
        // a request arrives.
        for (const DemoDecision& d : kDecisions)
            backend.onHandler("POST", "/api/v1/bid/" + QString::fromLatin1(d.path).arg(id), [d, id](const RecordedRequest& r) {
                // The account is judged before the move is recorded, so a refused decision answers
                // 403 and leaves the bid in its stage.
                if (!mayDecide(d, demoUserIdForToken(r.header("Authorization"))))
                    return ScriptedReply::json(
                        Json{{"status", false}, {"message", "Your role may not take this decision on the bid."}}, 403);
                movedBids().insert(id, {QString::fromLatin1(d.status), QString::fromLatin1(d.statusSub)});
                return ScriptedReply::json(ok());
            });
        demoRevisionSubmits(backend, id);
        // These updates are acknowledged with success and change nothing in the run's state.
        for (const char* path : {"sales_revision/%1/update", "proposal_revision/%1/cost/update",
                                 "proposal_revision/%1/engineer/update", "flexilease/%1/update"})
            backend.onJson("PUT", "/api/v1/bid/" + QString::fromLatin1(path).arg(id), ok());
        const QString report = "storage/report/bid-" + id + ".pdf";
        backend.on("GET", "/" + report, fileReply(pdf("Laporan Bid " + id), "application/pdf"));
    }
    for (int tab = 0; tab < 4; ++tab)
        for (const Json& made : madeBids(tab)) {
            const QString id = QString::fromStdString(made["id"].get<std::string>());
            // Looks the bid up again for each request and lays the moves over it, so the page
            // opened after a decision shows the new stage.
            backend.onHandler("GET", "/api/v1/bid/" + id + "/show", [tab, id](const RecordedRequest&) {
                for (const Json& r : madeBids(tab))
                    if (r["id"] == id.toStdString()) return ScriptedReply::json(sample::ok(demoBidMoved(r)));
                return ScriptedReply::json(Json{{"status", false}, {"message", "Data not found"}});
            });
        }
    // The connection list is asked by query (q_lead_id), so one handler answers every id.
    backend.onHandler("GET", "/api/v1/lead/connection/index", [](const RecordedRequest& req) {
        return ScriptedReply::json(sample::bidConnections(req.queryValue("q_lead_id")));
    });

    backend.onHandler("GET", "/api/v1/project/approved/index", [](const RecordedRequest& r) {
        QList<int> rows;
        // An admin request lists all the generated rows. Other requests get the even row numbers,
        // 130 of the 260.
        const bool admin = r.queryValue("q_role") == u"admin";
        for (int n = 0; n < kDemoProjects; ++n)
            if (admin || n % 2 == 0) rows.append(n);
        const std::string me = demoUserIdForToken(r.header("Authorization")).toStdString();
        // A project the run stored is listed for its creator and for admin requests. Each one is
        // put in front, so with two stored the unsorted list begins 261, 260, 0.
        for (int i = 0; i < demoStoredProjects().size(); ++i)
            if (admin || demoStoredProjects().at(i).value("created_by", std::string()) == me) rows.prepend(kDemoProjects + i);
        const DemoProjectQuery q{r.queryValue("q_client_name"), r.queryValue("q_order_type"), r.queryValue("q_order_by")};
        return ScriptedReply::json(demoProjectPage(rows, q, r.queryValue("page").toInt(),
                                                   r.queryValue("q_paging").toInt(),
                                                   "https://api.quorbit.example/api/v1/project/approved/index"));
    });
    for (int n = 0; n < kDemoProjects; ++n) {
        const QString id = QStringLiteral("p-%1").arg(201 + n);
        // Captures the row number and builds the record on each request, so earlier updates and
        // picture changes appear in the reply.
        backend.onHandler("GET", "/api/v1/project/approved/" + id + "/show",
                          [n](const RecordedRequest&) { return ScriptedReply::json(sample::ok(demoProject(n, true))); });
        backend.onHandler("PUT", "/api/v1/project/direct/" + id + "/update", [id](const RecordedRequest& req) {
            demoRememberProjectEdit(id, req.json);
            return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});
        });
        backend.on("GET", "/storage/report/project-" + id + ".pdf",
                   fileReply(pdf("Laporan Proyek " + id), "application/pdf"));
    }
    // A stored project joins its creator's list (and every list of all projects), opens, and takes
    // its own updates. As the server: a project needs its contact and its name, and keeps only
    // what was sent.
    backend.onHandler("POST", "/api/v1/project/direct/store", [&backend](const RecordedRequest& req) {
        // data is what the reply echoes back, while the record kept for the run is built
        // separately from the request body. A body that is not an object counts as empty and fails
        // the check below.
        Json data = req.json.is_object() ? req.json : Json::object();
        for (const char* key : {"contact_id", "project_name"}) {
            // A value that is null or not text counts as empty, as do blanks alone. A missing
            // contact_id is answered with 422 and "The contact id field is required."
            const std::string value = data.value(key, Json(nullptr)).is_string() ? data[key].get<std::string>() : std::string();
            if (QString::fromStdString(value).trimmed().isEmpty())
                return ScriptedReply::json({{"status", false},
                                            {"message", "The " + QString::fromLatin1(key).replace('_', ' ').toStdString() +
                                                            " field is required."}},
                                           422);
        }
        // Leaves only the echo without the rate. demoRecordFromStore() reads it from the untouched
        // request body.
        data.erase("vat");
        // The total must come as text if it is sent at all. The echo carries it as a number, with
        // 0 for a text that yields no amount, while the stored record keeps the text.
        const auto total = qb::wholeAmount(QString::fromStdString(data.value("total_final", std::string())));
        data["total_final"] = total.value_or(0);
        data["has_system_data"] = data.value("has_system_data", false);
        const int n = kDemoProjects + int(demoStoredProjects().size());
        const QString id = QStringLiteral("p-%1").arg(301 + int(demoStoredProjects().size()));
        data["id"] = id.toStdString();
        Json record = demoRecordFromStore(req.json, demoUserIdForToken(req.header("Authorization")));
        // Both id keys were left null by demoRecordFromStore(), so they have to be set before the
        // record is stored: edits, pictures and the list all go by the id.
        record["id"] = record["project_id"] = data["id"];
        // The row number was taken from the list's size before this append, so the first stored
        // project is row 260.
        demoStoredProjects().append(record);
        backend.onHandler("GET", "/api/v1/project/approved/" + id + "/show",
                          [n](const RecordedRequest&) {
                              const Json record = demoProject(n, true);
                              demoChatRoomOf(record);
                              return ScriptedReply::json(sample::ok(record));
                          });
        backend.onHandler("PUT", "/api/v1/project/direct/" + id + "/update", [id](const RecordedRequest& r) {
            demoRememberProjectEdit(id, r.json);
            return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});
        });
        return ScriptedReply::json(Json{{"status", true}, {"message", "Project stored"}, {"data", data}});
    });
    // Stage picture uploads and removals change the project for the rest of the run. The route is
    // shared with the stores of other records' pictures (a lead's covers): an unknown project is
    // theirs.
    demoroutes::onShared(backend, "POST", "/api/v1/project/image/store", [&backend](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        // Reads a text field from the multipart parts and falls back to the plain form value.
        // Parts with a file name are skipped, so an uploaded file is not taken for a text.
        auto field = [&r](const char* name) {
            for (const auto& part : r.parts)
                if (part.name == QLatin1String(name) && part.fileName.isEmpty()) return QString::fromUtf8(part.body);
            return r.formValue(QString::fromLatin1(name));
        };
        const QString project = field("project_id");
        // demoProjectMade() is enough here, as only the id is compared and the edits and pictures
        // would not change it. The search ends at the first match.
        bool known = false;
        for (int n = 0; n < kDemoProjects && !known; ++n)
            known = QString::fromStdString(demoProjectMade(n, false).value("id", std::string())) == project;
        if (!known) return std::nullopt;
        DemoProjectPictures& run = demoProjectPictures();
        const QString uploader = demoUserIdForToken(r.header("Authorization"));
        // One request can carry several files. Each gets its own id and address, and they share
        // the request's category, description and date.
        for (const auto& part : r.parts) {
            if (part.name != u"images[]" || part.fileName.isEmpty()) continue;
            const QString id = QStringLiteral("up-%1").arg(run.nextId++);
            // The id in the path keeps files of the same name apart: the first upload of roof.jpg
            // is stored under /storage/project-uploads/up-1/roof.jpg. The image address is the
            // base address plus this path, so the download handler finds the file by its request
            // path.
            const QString path = "/storage/project-uploads/" + id + "/" + part.fileName;
            run.files.insert(path, part.body);
            run.added[project].append(Json{{"id", id.toStdString()}, {"project_id", project.toStdString()}, {"type", "Project"},
                                           {"category", field("category").toStdString()},
                                           {"category_sub", field("category_sub").toStdString()},
                                           {"image", (backend.baseUrl() + path.mid(1)).toStdString()},
                                           {"desc", field("desc").toStdString()}, {"date", field("date").toStdString()},
                                           {"created_by", uploader.toStdString()}});
        }
        return ScriptedReply::json(Json{{"status", true}, {"message", "Image uploaded"}});
    });
    // Takes every picture no other store knows (the made projects' pictures have no list here).
    demoroutes::onShared(
        backend, "DELETE", "/api/v1/project/image/*/delete",
        [](const RecordedRequest& r) -> std::optional<ScriptedReply> {
            // The id is the second part from the end: /api/v1/project/image/up-3/delete gives
            // up-3.
            const QString id = r.path.section('/', -2, -2);
            // Both steps are needed. The set hides a picture that belongs to a made project's
            // record, while an upload has to leave the added list, where the set is not consulted.
            demoProjectPictures().removed.insert(id);
            for (auto& list : demoProjectPictures().added)
                list.removeIf([&id](const Json& im) { return im.value("id", std::string()) == id.toStdString(); });
            return ScriptedReply::json(Json{{"status", true}, {"message", "Image deleted"}});
        },
        true);
    backend.onPrefix("GET", "/storage/project-uploads/", [](const RecordedRequest& r) {
        // The type is the general one for bytes, whatever was uploaded. A path without an upload
        // gets an empty body.
        return fileReply(demoProjectPictures().files.value(r.path), "application/octet-stream");
    });

    // The exported sheets are fixed texts with semicolons between the columns, so they do not
    // follow the run's decisions or stored projects.
    const QByteArray sheet = "No;Nomor Bid;Klien;Tahap;Total\n1;BID/2026/101;PT Sinar Surya Abadi;Offer;1318125000\n";
    backend.on("GET", "/storage/export/bid-2026.csv", fileReply(sheet, "text/csv"));
    backend.on("GET", "/storage/export/project-2026.csv",
               fileReply("No;Nomor Proyek;Klien;Total\n1;PRJ/2026/201;Villa Ubud Hijau;205350000\n", "text/csv"));
    // An export answers with the address of the sheet, not its content, and the sheet is then
    // fetched from the route registered above. The address is put together per request from the
    // base address of the back end that is asked.
    backend.onHandler("GET", "/api/v1/bid/export", [&backend](const RecordedRequest&) {
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"},
                                        {"data", (backend.baseUrl() + "storage/export/bid-2026.csv").toStdString()}});
    });
    backend.onHandler("GET", "/api/v1/project/approved/export", [&backend](const RecordedRequest&) {
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"},
                                        {"data", (backend.baseUrl() + "storage/export/project-2026.csv").toStdString()}});
    });
}
