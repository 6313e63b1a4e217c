/*
 * Serves the lead part of the CRM from one in-memory store that the handlers hold through a shared
 * pointer. installCrmDemo fills the store, ties the leads to people of the contact book, dresses
 * the sample leads for their stages and then registers the routes. Each lead gets its own routes
 * from serveLead, at the start or when it is stored, and most of them go through answer(), which
 * looks the record up at the time of the call. Paths shared with other records decline ids not
 * found here. File addresses made before the back end listens carry a placeholder, swapped when
 * the record is read.
 */
#include "crm_samples.h"
#include "crm_stage_samples.h"
#include "demo_commission_stages.h"
#include "demo_data.h"
#include "demo_shared_routes.h"
#include "demo_media.h"
#include "fake_backend.h"
#include "sample/contact_book.h"

#include <QDateTime>

#include <functional>
#include <memory>

// The lead pipeline: leads in every stage, kept in memory for the run, so a lead stored, edited
// or deleted in the client shows so on the next list; documents uploaded are listed back.
namespace {

using qb::Json;

// The handlers own this store together, so it lives as long as one of them does. The order of
// `details` carries meaning: the sample leads are put in first, stageLeads and surveyPeople count
// on that, and a lead stored later goes in front of them all.
struct CrmState {
    QList<Json> details;                 // full lead records, newest first
    QMap<QString, QList<Json>> documents;  // by record id
    QMap<QString, QList<Json>> contactPersons;  // engineering contact persons, by lead id
    QMap<QString, QByteArray> files;     // uploaded file bodies by URL path
    QSet<QString> storedThisRun;         // ids of the leads "lead/store" made
    // One counter numbers stored leads, contact persons, uploaded documents and covers, so their
    // numbers do not clash with one another. An uploaded document uses two of them.
    int nextId = 201;
    // Its address is known once it listens, so file addresses are made when a reply goes out.
    const FakeBackend* backend = nullptr;
    QString base() const { return backend ? backend->baseUrl() : QString(); }
};

// Stands for the back end's own address in records made before it listens.
const QByteArray kBaseMark = "http://demo-base.invalid/";

// Works on the finished body text, so an address is replaced however deep it sits in the record,
// while the store itself keeps the placeholder. The placeholder ends in a slash, so base() has to
// end in one too.
ScriptedReply rebased(ScriptedReply reply, const CrmState& s) {
    reply.body.replace(kBaseMark, s.base().toUtf8());
    return reply;
}

std::string crmText(const QString& v) {
    return v.toStdString();
}

// A text key of a record; empty when absent, null or of another kind.
QString textAt(const Json& record, const char* key) {
    const auto it = record.find(key);
    return it != record.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QString idOf(const Json& lead) {
    return textAt(lead, "id");
}

// The lead row is the record without the keys only the detail carries.
Json rowOf(const Json& detail) {
    // The sample row sets the shape: only keys it already has are taken from the record, and a key
    // missing from the record keeps the sample's value.
    Json row = crm_samples::leadRow(0);
    for (auto it = row.begin(); it != row.end(); ++it)
        if (detail.contains(it.key())) it.value() = detail[it.key()];
    row["price_offer"] = detail.value("price_amount", Json("0"));
    // An empty text goes out as null. `detail` is const, so [] cannot add a key here: every record
    // in the store has to carry these three keys.
    for (const char* key : {"propose_at", "project_no", "bid_no"})
        if (detail[key] == Json("")) row[key] = nullptr;
    if (row["contact"].is_object() && row["contact"]["user"].is_object()) row["contact"]["user"]["password_otp"] = nullptr;
    return row;
}

// The pointer leads into the list itself, so writing through it changes the store. It holds only
// until a lead is added or removed; look the lead up again after that.
Json* find(CrmState& s, const QString& id) {
    for (auto& d : s.details)
        if (idOf(d) == id) return &d;
    return nullptr;
}



// The contact book as the contacts demo first serves it: the contact of a lead and its site
// come from there, so the lead form finds its choices and the detail page shows the person.
const QList<Json>& bookContacts() {
    // Built at the first call and not changed afterwards, so pointers to its rows, as bookContact
    // hands out, stay valid. Contacts added during the run do not appear in it.
    static const QList<Json> rows = [] {
        QList<Json> out;
        const Json book = sample::contactBook(100);
        if (book.contains("data") && book["data"].is_object() && book["data"]["data"].is_array())
            for (const auto& row : book["data"]["data"]) out.append(row);
        return out;
    }();
    return rows;
}

const Json* bookContact(const QString& contactId) {
    for (const auto& row : bookContacts())
        if (textAt(row, "id") == contactId) return &row;
    return nullptr;
}

// `contact` and `contact_address` of the lead from its `contact_id` and `contact_address_id`; a
// contact the book does not know (added during this run) keeps only its id.
void attachContact(Json& lead) {
    const QString contactId = textAt(lead, "contact_id");
    const QString addressId = textAt(lead, "contact_address_id");
    // An empty id gives a null contact, so a reader can tell "no contact" from "a contact the book
    // does not have", which is an object with a null user.
    Json contact = contactId.isEmpty() ? Json(nullptr) : Json{{"id", crmText(contactId)}, {"user", nullptr}};
    Json site = nullptr;
    if (const Json* row = bookContact(contactId)) {
        contact = *row;
        // The address is looked for among this contact's own addresses only. An id that belongs to
        // somebody else leaves the site null.
        for (const auto& a : (*row)["addresses"])
            if (textAt(a, "id") == addressId) site = a;
        // The addresses and links are taken off the copy, not the book row, which other leads
        // still need whole.
        contact.erase("addresses");
        contact.erase("links");
    }
    lead["contact"] = contact;
    lead["contact_address"] = site;
}

// The sample leads belong to people of the contact book who have a site, one after another, so
// editing one finds its contact and address among the form's choices.
void moveOntoContactBook(QList<Json>& leads) {
    QList<const Json*> withSites;
    for (const auto& row : bookContacts())
        if (row.contains("addresses") && row["addresses"].is_array() && !row["addresses"].empty()) withSites.append(&row);
    // With nobody to choose from, the modulo below would divide by zero; the leads then keep the
    // contacts they came with.
    if (withSites.isEmpty()) return;
    for (qsizetype i = 0; i < leads.size(); ++i) {
        Json& lead = leads[i];
        const Json& person = *withSites[i % withSites.size()];
        const Json& sites = person["addresses"];
        lead["contact_id"] = person["id"];
        const bool hasSite = lead.contains("contact_address") && lead["contact_address"].is_object();
        // Each full round through the people moves on to their next site. With 40 people, leads 1
        // and 41 both get person 1: 1 / 40 = 0 picks the first site, 41 / 40 = 1 the second, or
        // the first again if there is just one. A lead without a site keeps none, which preserves
        // the gaps moreLeads made.
        lead["contact_address_id"] = hasSite ? sites[(i / withSites.size()) % sites.size()]["id"] : Json(nullptr);
        attachContact(lead);
    }
}

// The common path of reads and writes on one lead. The lookup happens at each call, so the routes
// of a deleted lead stay registered and answer 404. An empty `change` makes it a read that returns
// the record; otherwise the record is changed in place, its "updated_at" is set to the present,
// and the reply carries no record, so the client has to read again to see the result.
ScriptedReply answer(CrmState& s, const QString& id, const std::function<void(Json&)>& change) {
    Json* lead = find(s, id);
    if (!lead) return ScriptedReply::json(crm_samples::envelope(false, "Lead not found"), 404);
    if (!change) return rebased(ScriptedReply::json(crm_samples::envelope(true, "Success", *lead)), s);
    change(*lead);
    (*lead)["updated_at"] = crmText(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    return ScriptedReply::json(crm_samples::envelope(true, "Success"));
}

void setStage(Json& d, const char* status, const char* sub) {
    d["status"] = status;
    d["status_sub"] = sub;
}

// The calls on one lead, by its id.
void serveLead(FakeBackend& backend, const std::shared_ptr<CrmState>& state, const QString& id) {
    const QString p = "/api/v1/lead/";
    // The four pages read the same full record. The `{}` becomes an empty std::function, which is
    // how answer() knows a read.
    for (const char* read : {"detail/%1/edit", "survey/%1/edit", "proposal/%1/show", "commission/%1/edit"})
        backend.onHandler("GET", p + QString(read).arg(id), [state, id](const RecordedRequest&) { return answer(*state, id, {}); });
    backend.onHandler("GET", p + "docs/" + id + "/index", [state, id](const RecordedRequest&) {
        Json list = Json::array();
        for (const auto& d : state->documents.value(id)) list.push_back(d);
        return rebased(ScriptedReply::json(crm_samples::envelope(true, "Success", list)), *state);
    });
    backend.onHandler("GET", p + "contact/" + id, [state, id](const RecordedRequest&) {
        Json list = Json::array();
        for (const auto& d : state->contactPersons.value(id)) list.push_back(d);
        return ScriptedReply::json(crm_samples::envelope(true, "Success", {{"data", list}}));
    });
    backend.onHandler("POST", p + "contact/" + id + "/store", [state, id](const RecordedRequest& r) {
        const std::string now = crmText(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        state->contactPersons[id].append(Json{{"id", crmText(QString::number(state->nextId++))}, {"project_id", crmText(id)},
                                              {"name", crmText(r.formValue("name"))}, {"phone", crmText(r.formValue("phone"))},
                                              {"desc", crmText(r.formValue("desc"))}, {"created_by", "1"},
                                              {"updated_by", "1"}, {"created_at", now}, {"updated_at", now}});
        return ScriptedReply::json(crm_samples::envelope(true, "Contact person stored"));
    });
    // The update (a POST with "_method" PUT) and the removal of one contact person.
    backend.onPrefix("POST", p + "contact/" + id + "/", [state, id](const RecordedRequest& r) {
        // Takes the last part of the path but one, so the person's id has to be followed by one
        // more part. An id that is not in the list changes nothing and still gets the success
        // reply.
        const QString person = r.path.section('/', -2, -2);
        for (Json& d : state->contactPersons[id])
            if (textAt(d, "id") == person)
                for (const char* key : {"name", "phone", "desc"}) d[key] = crmText(r.formValue(key));
        return ScriptedReply::json(crm_samples::envelope(true, "Contact person updated"));
    });
    backend.onPrefix("DELETE", p + "contact/" + id + "/", [state, id](const RecordedRequest& r) {
        const QString person = r.path.section('/', -2, -2);
        auto& list = state->contactPersons[id];
        list.removeIf([&](const Json& d) { return textAt(d, "id") == person; });
        return ScriptedReply::json(crm_samples::envelope(true, "Contact person removed"));
    });
    // This helper borrows the locals of serveLead and is used only inside it. The handler it
    // registers outlives the call, so that one copies `state`, `id` and `f`; capturing them by
    // reference would leave it with dead locals.
    const auto change = [&](const char* method, const QString& path, std::function<void(Json&, const RecordedRequest&)> f) {
        backend.onHandler(method, p + path.arg(id), [state, id, f](const RecordedRequest& r) {
            return answer(*state, id, [&](Json& d) { f(d, r); });
        });
    };
    change("PUT", "%1/update", [](Json& d, const RecordedRequest& r) {
        for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "electrical_use",
                                "desc", "project_status", "estimated_monthly_bill"})
            d[key] = crmText(r.formValue(key));
        // Has to follow the loop: the contact and site are rebuilt from the two ids just written,
        // and would otherwise still show the former person.
        attachContact(d);
    });
    change("PUT", "%1/update/partial", [](Json& d, const RecordedRequest& r) {
        // A key the body leaves out is overwritten with an empty text, not kept. The body says
        // "vat" where the record says "vat_percent".
        d["amount_final"] = r.json.value("amount_final", Json(""));
        d["vat_percent"] = r.json.value("vat", Json(""));
        d["lead_type"] = r.json.value("lead_type", Json(""));
    });
    change("PUT", "detail/%1/update", [](Json& d, const RecordedRequest& r) {
        d["priority"] = r.json.value("priority", Json(0));
        d["self_survey_flag"] = r.json.value("self_survey_flag", Json(false));
        // The surveyors by contact id, each with the contact the book knows.
        Json rows = Json::array();
        // The whole surveyor list is replaced. A surveyor named again starts over as "Pending"
        // with null shares, and a body without "surveyor" empties the list.
        const Json ids = r.json.value("surveyor", Json::array());
        const std::string now = crmText(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        for (const auto& id : ids) {
            if (!id.is_string()) continue;
            Json contact = nullptr;
            if (const Json* row = bookContact(QString::fromStdString(id.get<std::string>()))) {
                contact = *row;
                contact.erase("addresses");
                contact.erase("links");
            }
            // The id joins lead and contact: lead 1001 with contact "c911" gives "sv-1001-c911". A
            // contact the book does not know still gets its row, with a null contact.
            rows.push_back(Json{{"id", crmText("sv-" + idOf(d)) + "-" + id.get<std::string>()},
                                {"project_id", d["id"]},
                                {"contact_id", id},
                                {"commission_percent", nullptr},
                                {"commission_amount", nullptr},
                                {"created_by", "1"},
                                {"updated_by", nullptr},
                                {"created_at", now},
                                {"updated_at", now},
                                {"status", "Pending"},
                                {"contact", contact}});
        }
        d["surveyors"] = rows;
    });
    // The choice is kept; an empty or unknown one is refused as the server does.
    backend.onHandler("PUT", p + "engineer/" + id + "/update", [state, id](const RecordedRequest& r) {
        // The choice is checked before the lead is touched, so a refused one leaves both the
        // engineers and "updated_at" as they were.
        const Json engineers = demoEngineerEntries(state->base(), id, r.json);
        if (engineers.is_null())
            return ScriptedReply::json(crm_samples::envelope(false, "The engineer field is required."), 422);
        return answer(*state, id, [&](Json& d) { d["engineers"] = engineers; });
    });
    change("PUT", "cost/%1/update", [](Json& d, const RecordedRequest& r) {
        // Unlike the other updates, a missing key leaves the old discount in place.
        if (r.json.contains("discount_percent")) d["discount_percent"] = r.json["discount_percent"];
    });
    // The lambda does nothing but is not an empty std::function, so answer() treats the call as a
    // write: it stamps "updated_at" and reports success, and the shares stay as they were.
    change("PUT", "commission/surveyor/%1/update", [](Json&, const RecordedRequest&) {});
    change("PUT", "commission/%1/update", [](Json& d, const RecordedRequest& r) {
        d["deposit_min"] = r.json.value("deposit_min", Json(""));
        // Set by any saved minimum, an empty one included; the lead built for this action starts
        // with false.
        d["deposit_status"] = true;
    });
    // The usual way is Draft, Survey, Proposal, Commission and then a bid in "Negotiation", while
    // revising a proposal leads back to "Draft". The stage the lead is in is not checked, so each
    // call sets its target from anywhere. A lead turned into a bid stays in this store and in the
    // lead list.
    change("POST", "detail/%1/submit", [](Json& d, const RecordedRequest&) { setStage(d, "Lead", "Survey"); });
    change("POST", "survey/%1/submit", [](Json& d, const RecordedRequest&) { setStage(d, "Lead", "Proposal"); });
    change("POST", "proposal/%1/approve", [](Json& d, const RecordedRequest&) { setStage(d, "Lead", "Commission"); });
    change("POST", "proposal/%1/revise", [](Json& d, const RecordedRequest&) { setStage(d, "Lead", "Draft"); });
    change("POST", "commission/%1/submit", [](Json& d, const RecordedRequest&) { setStage(d, "Bid", "Negotiation"); });
}

// Enough leads for several pages of the list: every lead stage, priorities 0 to 3, some without
// a site address or a history, created a day apart.
QList<Json> moreLeads() {
    static const char* const kinds[] = {"PT", "CV", "Toko", "Rumah", "Hotel", "Klinik", "Sekolah", "Gudang"};
    static const char* const names[] = {"Surya Abadi", "Sinar Terang", "Cahaya Baru", "Mitra Energi", "Bumi Lestari",
                                        "Angkasa Raya", "Harapan Jaya", "Tirta Makmur", "Karya Mandiri",
                                        "Sentosa Indah", "Putra Nusantara"};
    static const char* const stages[] = {"Draft", "Survey", "Proposal", "Commission"};
    QList<Json> out;
    const QDateTime first(QDate(2026, 3, 1), QTime(9, 0), Qt::UTC);
    // Ids run from 1001 to 1130, clear of the counter for stored leads, which starts at 201. The
    // number `i` alone decides each lead's values, so every run starts with the same list.
    for (int i = 0; i < 130; ++i) {
        Json d = crm_samples::leadDetail(i % crm_samples::leadCount());
        const std::string id = std::to_string(1001 + i);
        d["id"] = id;
        d["lead_no"] = "LD-2026-" + std::to_string(1001 + i);
        // Stepping by 7 through 11 names visits them all before one repeats. Lead 5 is kinds[5]
        // "Klinik" with names[35 % 11 = 2], "Klinik Cahaya Baru".
        d["client_name"] = std::string(kinds[i % 8]) + " " + names[(i * 7) % 11];
        d["status"] = "Lead";
        d["status_sub"] = stages[i % 4];
        // The priority changes every four leads while the stage changes with each one, so every
        // stage meets every priority within 16 leads. Lead 6 is in "Proposal" (6 % 4 = 2) with
        // priority 1 (6 / 4).
        d["priority"] = (i / 4) % 4;
        // Going back a day per lead keeps the list newest first without sorting: lead 0 is from
        // 2026-03-01 and lead 129 from 2025-10-23.
        const std::string at = crmText(first.addDays(-i).toString(Qt::ISODateWithMs));
        d["created_at"] = d["updated_at"] = at;
        // The steps 9 and 7 share no factor, so the gaps fall on different leads for the most
        // part, and on the same one now and then: lead 31 has neither a site nor a history.
        if (i % 9 == 4) {
            d["contact_address"] = nullptr;
            d["contact_address_id"] = nullptr;
        }
        if (i % 7 == 3) d["histories"] = Json::array();
        else if (d["histories"].is_array() && !d["histories"].empty())
            d["histories"][0]["desc"] = std::string("Lead moved to ") + stages[i % 4];
        if (i == 0) {
            // One awkward lead: "&" in its name, a long description and a long last history entry.
            d["client_name"] = "Sürya & Söhne Industrial & Utility";
            d["desc"] = "Atap pabrik 1.200 m2 menghadap utara dengan genteng metal yang baru dipasang, sambungan PLN "
                        "197 kVA, akses truk dari jalan samping, tanpa naungan pohon; pemilik ingin survei sebelum akhir bulan";
            d["histories"][0]["desc"] = "Lead moved to Draft after the client asked to add a second building and to "
                                        "move the survey date twice because the site manager was away";
        }
        out.append(d);
    }
    return out;
}

// The sample leads in "Proposal" and "Commission" carry costs in every group, engineers,
// approved surveyors, pictures and documents.
void stageLeads(CrmState& state, const QString& base) {
    // Only the first leadCount() records are sample leads, so this has to run before anything is
    // put in front of them. The generated leads also stand in these stages but are left plain.
    for (qsizetype i = 0; i < crm_samples::leadCount() && i < state.details.size(); ++i) {
        Json& d = state.details[i];
        const QString stage = textAt(d, "status_sub");
        if (stage != u"Proposal" && stage != u"Commission") continue;
        d = crm_stage_samples::stageRecord(d, base);
        const QString id = idOf(d);
        for (const Json& doc : crm_stage_samples::documents(id, base + "files/")) state.documents[id].append(doc);
    }
}

// The sample lead in "Survey": surveyors who answered "Approved", "Rejected" and "Waiting", and
// the lead's creator, who surveys it himself; engineering contact persons, one without a
// description.
void surveyPeople(CrmState& state) {
    for (qsizetype i = 0; i < crm_samples::leadCount() && i < state.details.size(); ++i) {
        Json& d = state.details[i];
        if (textAt(d, "status_sub") != u"Survey" || !d["surveyors"].is_array() || d["surveyors"].empty()) continue;
        // The lead's first surveyor serves as the pattern for all four, so keys not set below,
        // such as timestamps, come from there. This is why a lead without surveyors is passed over
        // above.
        const Json model = d["surveyors"][0];
        const struct { const char* status; const char* contact; const char* user; const char* first; const char* last; } people[] = {
            {"Approved", "c911", "u911", "Rizky", "Ramadhan"},
            {"Rejected", "c912", "u912", "Wayan", "Suarta"},
            {"Waiting", "c913", "u913", "Agus", "Pratama"},
            {"Approved", "c914", "u914", "Komang", "Arya"}};
        Json rows = Json::array();
        for (const auto& who : people) {
            Json s = model;
            s["id"] = std::string("s-") + who.contact;
            s["status"] = who.status;
            s["contact_id"] = who.contact;
            s["contact"]["id"] = who.contact;
            s["contact"]["user"]["id"] = who.user;
            s["contact"]["user"]["first_name"] = who.first;
            s["contact"]["user"]["middle_name"] = nullptr;
            s["contact"]["user"]["last_name"] = who.last;
            s["contact"]["user"]["email"] = std::string(who.first) + "." + who.last + "@surya.test";
            rows.push_back(s);
        }
        d["surveyors"] = rows;
        // The same user id as the last surveyor in the table, which is what makes that surveyor
        // the lead's creator.
        d["created_by"] = "u914";
        const QString id = idOf(d);
        const std::string at = d.value("created_at", std::string());
        state.contactPersons[id] = {
            Json{{"id", "cp-" + crmText(id) + "-1"}, {"project_id", crmText(id)}, {"name", "Made Wirawan"},
                 {"phone", "+6281237654321"}, {"desc", nullptr}, {"created_by", "1"}, {"updated_by", "1"},
                 {"created_at", at}, {"updated_at", at}},
            Json{{"id", "cp-" + crmText(id) + "-2"}, {"project_id", crmText(id)}, {"name", "Ketut Sari Dewi"},
                 {"phone", "+6285737001122"}, {"desc", "Pengelola Gedung 1"}, {"created_by", "1"},
                 {"updated_by", "1"}, {"created_at", at}, {"updated_at", at}}};
    }
}

void serveLeads(FakeBackend& backend, const std::shared_ptr<CrmState>& state) {
    for (const auto& d : state->details) serveLead(backend, state, idOf(d));
}

// The store of the CRM demo installed last (one back end runs at a time).
std::weak_ptr<CrmState>& crmDemoState() {
    // A weak pointer, so this static does not keep the store alive once the back end and its
    // handlers are gone. lock() then gives null, and the look-ups below answer as for an unknown
    // id.
    static std::weak_ptr<CrmState> state;
    return state;
}

}  // namespace

// Turns a request's engineer choice into full record entries, for leads here and for the bids in
// revision. It is all or nothing: a missing or empty list, an entry that is no object, a type
// other than the two allowed or an unknown user gives null, and the entries built so far are
// dropped. Callers take null as a refusal and must not store it.
Json demoEngineerEntries(const QString& base, const QString& recordId, const Json& body) {
    const auto list = body.find("engineer");
    if (list == body.end() || !list->is_array() || list->empty()) return nullptr;
    const Json users = crm_samples::engineerList(base + "stage-pictures/")["data"];
    const std::string now = crmText(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
    Json out = Json::array();
    int n = 1;
    for (const Json& entry : *list) {
        if (!entry.is_object()) return nullptr;
        const QString type = textAt(entry, "type");
        const QString userId = textAt(entry, "user_id");
        if (type != u"Lead Engineer" && type != u"Engineer") return nullptr;
        // Points into `users`, a local copy of the sample list, so the person is copied out below
        // before keys are removed.
        const Json* user = nullptr;
        for (const Json& u : users)
            if (textAt(u, "id") == userId) user = &u;
        if (!user) return nullptr;
        Json person = *user;
        for (const char* key : {"roles", "upline", "downlines"}) person.erase(key);
        // Numbers start at 1 in each call, in the order chosen: the first entry for record
        // "b-9103" is "en-b-9103-1". Saving again gives the same ids anew.
        out.push_back(Json{{"id", crmText(QStringLiteral("en-%1-%2").arg(recordId).arg(n++))},
                           {"project_id", crmText(recordId)}, {"type", crmText(type)}, {"user_id", crmText(userId)},
                           {"created_by", "1"}, {"updated_by", "1"}, {"created_at", now}, {"updated_at", now},
                           {"status", nullptr}, {"user", person}});
    }
    return out;
}

// Deleting a lead does not take its id out of the set, so this stays true for a stored lead that
// has since been removed.
bool demoLeadStoredThisRun(const QString& id) {
    const auto state = crmDemoState().lock();
    return state && state->storedThisRun.contains(id);
}

// Gives a copy, so the caller can change it without touching the store. An unknown id, or no
// living demo, gives a null value.
Json demoRecordOf(const QString& id) {
    const auto state = crmDemoState().lock();
    const Json* record = state ? find(*state, id) : nullptr;
    return record ? *record : Json();
}

// The steps depend on their order. The sample leads go in first, because stageLeads and
// surveyPeople find them by position; all leads are in place before they are moved onto the
// contact book; and the per-lead routes come last, as serveLeads only covers leads present at that
// moment.
void installCrmDemo(FakeBackend& backend) {
    auto state = std::make_shared<CrmState>();
    crmDemoState() = state;
    for (int i = 0; i < crm_samples::leadCount(); ++i) {
        Json d = crm_samples::leadDetail(i);
        // The list shows priorities 0 to 3.
        d["priority"] = qMin(d.value("priority", 0), 3);
        state->details.append(d);
    }
    state->details.append(moreLeads());
    state->details.append(commissionStageLeads(QString::fromLatin1(kBaseMark), state->documents));
    moveOntoContactBook(state->details);
    // base() is empty up to here. The builders around this line are given the placeholder all the
    // same, since the address is known only once the back end listens.
    state->backend = &backend;
    stageLeads(*state, QString::fromLatin1(kBaseMark));
    surveyPeople(*state);
    const QString p = "/api/v1/";
    const Json ok = crm_samples::envelope(true, "Success");

    backend.onHandler("GET", p + "lead/index", [state](const RecordedRequest& r) {
        const QString base = state->base();
        const QString search = r.queryValue("q_client_name").trimmed();
        const QString orderBy = r.queryValue("q_order_by");
        const bool asc = r.queryValue("q_order_type") == "asc";
        QList<Json> rows;
        for (const auto& d : state->details) {
            const QString name = QString::fromStdString(d.value("client_name", std::string()));
            const QString no = QString::fromStdString(d.value("lead_no", std::string()));
            if (search.isEmpty() || name.contains(search, Qt::CaseInsensitive) || no.contains(search, Qt::CaseInsensitive))
                rows.append(rowOf(d));
        }
        // Without an order the rows keep the store's order. Any order other than "priority" sorts
        // by creation time; comparing the texts is enough, as they start with the date and time
        // from year down to second. The descending case has its own comparison instead of a
        // reversed result, so equal rows keep the store's order both ways.
        if (!orderBy.isEmpty())
            std::stable_sort(rows.begin(), rows.end(), [&](const Json& a, const Json& b) {
                const bool less = orderBy == "priority" ? a["priority"].get<int>() < b["priority"].get<int>()
                                                        : a["created_at"].get<std::string>() < b["created_at"].get<std::string>();
                const bool greater = orderBy == "priority" ? b["priority"].get<int>() < a["priority"].get<int>()
                                                           : b["created_at"].get<std::string>() < a["created_at"].get<std::string>();
                return asc ? less : greater;
            });
        // A missing or unreadable number turns into 0 and is raised to 1, which keeps the offset
        // from going negative. Page 3 of 25 starts at row (3 - 1) * 25 = 50; a page past the end
        // is empty. The total sent along counts the rows that matched the search.
        const int perPage = qMax(1, r.queryValue("q_paging").toInt());
        const int page = qMax(1, r.queryValue("page").toInt());
        const QList<Json> slice = rows.mid((page - 1) * perPage, perPage);
        return ScriptedReply::json(
            crm_samples::envelope(true, "Success", crm_samples::leadPage(slice, page, perPage, int(rows.size()), base)));
    });

    backend.onHandler("POST", p + "lead/store", [state, &backend](const RecordedRequest& r) {
        // As the server: a lead needs its contact, category and type; nothing is stored without.
        for (const char* key : {"contact_id", "category", "type"})
            if (r.formValue(key).trimmed().isEmpty())
                return ScriptedReply::json(
                    {{"status", false}, {"message", "The " + std::string(key) + " field is required."}}, 422);
        // Starting from a sample record gives the new lead every key that the sample details
        // carry; the sample's own content is overwritten or emptied below.
        Json lead = crm_samples::leadDetail(0);
        const QString id = QString::number(state->nextId++);
        const std::string now = crmText(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
        lead["id"] = crmText(id);
        // The first stored lead takes 201 and becomes "LD-2026-0201".
        lead["lead_no"] = "LD-2026-0" + crmText(id);
        for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "electrical_use",
                                "desc", "project_status", "estimated_monthly_bill"})
            lead[key] = crmText(r.formValue(key));
        lead["status"] = "Lead";
        lead["status_sub"] = "Draft";
        lead["priority"] = 0;
        lead["created_at"] = lead["updated_at"] = now;
        // Clears the sample's people, costs, pictures and history, which would otherwise show as
        // the new lead's own. The first history entry can only be added after this.
        for (const char* list : {"surveyors", "engineers", "images", "costs", "covers", "chat_rooms", "histories"})
            lead[list] = Json::array();
        lead["self_survey_flag"] = false;
        lead["histories"].push_back(Json{{"id", "h" + crmText(id)},
                                         {"project_id", crmText(id)},
                                         {"status", "Draft"},
                                         {"desc", "Lead created"},
                                         {"user_id", "1"},
                                         {"created_by", "1"},
                                         {"updated_by", "1"},
                                         {"created_at", now},
                                         {"updated_at", now},
                                         {"active_flag", true}});
        attachContact(lead);
        state->storedThisRun.insert(id);
        // In front, so the newest lead tops an unsorted list. Its routes are registered right
        // after, before the reply tells the client the id to ask for.
        state->details.prepend(lead);
        serveLead(backend, state, id);
        Json data = Json::object();
        for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "electrical_use",
                                "desc", "user_id", "created_by", "id", "updated_at", "created_at"})
            data[key] = lead[key];
        return ScriptedReply::json(crm_samples::envelope(true, "Lead created", data));
    });

    backend.onHandler("DELETE", p + "lead/delete_selected", [state, ok](const RecordedRequest& r) {
        QStringList ids;
        for (const auto& id : r.json.value("selected", Json::array())) if (id.is_string()) ids << QString::fromStdString(id.get<std::string>());
        // The routes of a removed lead stay, and answer() gives 404 for them from now on.
        state->details.removeIf([&](const Json& d) { return ids.contains(idOf(d)); });
        // The CRM's bid and project tabs delete through the same call.
        for (const QString& id : ids) demoDeletedRecords().insert(id);
        return ScriptedReply::json(ok);
    });

    backend.onHandler("GET", p + "lead/export", [state](const RecordedRequest&) {
        return ScriptedReply::json(crm_samples::envelope(true, "Success", crmText(state->base() + "files/leads-export.xlsx")));
    });
    backend.onHandler("GET", p + "lead/engineer/index", [state](const RecordedRequest&) {
        return ScriptedReply::json(
            crm_samples::envelope(true, "Success", crm_samples::engineerList(state->base() + "stage-pictures/")));
    });
    for (const char* kind : {"system_type", "category", "type", "group"})
        backend.onJson("GET", p + kind + "/index", crm_samples::envelope(true, "Success", crm_samples::masterList(kind)));
    ScriptedReply xlsx;
    // The exported file is the same fixed body each time, whatever leads are in the store.
    xlsx.contentType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";
    xlsx.body = "PK\x03\x04 sample export";
    backend.on("GET", "/files/leads-export.xlsx", xlsx);

    // Lead reads and writes: the path names the lead; what a write changes is kept.
    serveLeads(backend, state);

    demoroutes::onShared(backend, "POST", p + "lead/docs/store", [state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        const QString base = state->base();
        // Prefers a text part of the upload; a part with a file name is content, not a field, even
        // under the same name. Failing that, the ordinary form value is used.
        auto field = [&](const char* name) {
            for (const auto& f : r.parts)
                if (f.name == name && f.fileName.isEmpty()) return QString::fromUtf8(f.body);
            return r.formValue(name);
        };
        const QString record = field("lead_id");
        // The same path serves other kinds of records. An empty optional means that the record is
        // not a lead of this store and the request is declined, with nothing saved.
        if (!find(*state, record)) return std::nullopt;
        for (const auto& part : r.parts) {
            if (part.fileName.isEmpty()) continue;
            // The address takes one number and the document's id the next: with the counter at
            // 201, the file lies under "/files/docs/201/" and the document's id is "202". The path
            // keeps its leading slash as the key, since the "/files/" handler looks it up by
            // request path; mid(1) drops it where `base` already ends in one.
            const QString url = "/files/docs/" + QString::number(state->nextId++) + "/" + part.fileName;
            state->files.insert(url, part.body);
            const std::string now = crmText(QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs));
            // New uploads go in front of the sample documents. The date is the first ten
            // characters of the time, such as "2026-03-20", and the extension is what follows the
            // last dot, so "roof.plan.pdf" gives "pdf".
            state->documents[record].prepend(Json{{"id", crmText(QString::number(state->nextId++))},
                                                  {"project_id", crmText(record)},
                                                  {"type", crmText(field("type"))},
                                                  {"category", crmText(field("category"))},
                                                  {"category_sub", nullptr},
                                                  {"file", crmText(base + url.mid(1))},
                                                  {"date", now.substr(0, 10)},
                                                  {"desc", nullptr},
                                                  {"created_by", "1"},
                                                  {"updated_by", nullptr},
                                                  {"created_at", now},
                                                  {"updated_at", now},
                                                  {"extension", crmText(part.fileName.section('.', -1))}});
        }
        return ScriptedReply::json(crm_samples::envelope(true, "Document uploaded"));
    });
    demoroutes::onShared(backend, "DELETE", p + "lead/docs/*/delete", [state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        const std::string doc = crmText(r.path.section('/', -2, -2));
        // The path names the document but not its record, so every list is searched, up to the
        // first that loses an entry. The uploaded bytes stay in `files`.
        for (auto& docs : state->documents)
            if (docs.removeIf([&](const Json& d) { return d.value("id", std::string()) == doc; }) > 0)
                return ScriptedReply::json(crm_samples::envelope(true, "Document has been deleted"));
        return std::nullopt;
    });

    // A lead's cover goes through the project picture store: it joins the lead's covers (and its
    // file is served) for the rest of the run.
    demoroutes::onShared(backend, "POST", p + "project/image/store", [state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        QString record;
        for (const auto& part : r.parts)
            if (part.name == u"project_id" && part.fileName.isEmpty()) record = QString::fromUtf8(part.body);
        // The pointer stays good through the loop below, which adds covers and files but no leads.
        Json* lead = find(*state, record);
        if (!lead) return std::nullopt;
        if (!lead->contains("covers") || !(*lead)["covers"].is_array()) (*lead)["covers"] = Json::array();
        for (const auto& part : r.parts) {
            // Only file parts named "images[]" count; an upload without one still reports success
            // and adds nothing. One number serves both address and id here: 205 gives
            // "/files/covers/205/" and "cvn205".
            if (part.name != u"images[]" || part.fileName.isEmpty()) continue;
            const QString id = QString::number(state->nextId++);
            const QString url = "/files/covers/" + id + "/" + part.fileName;
            state->files.insert(url, part.body);
            (*lead)["covers"].push_back(Json{{"id", crmText("cvn" + id)},
                                              {"project_id", crmText(record)},
                                              {"type", "Cover"},
                                              {"category", "Cover"},
                                              {"category_sub", "Cover"},
                                              {"image", crmText(state->base() + url.mid(1))},
                                              {"desc", nullptr}});
        }
        return ScriptedReply::json(crm_samples::envelope(true, "Success"));
    });
    demoroutes::onShared(backend, "DELETE", p + "project/image/*/delete", [state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        const std::string id = crmText(r.path.section('/', -2, -2));
        for (auto& lead : state->details) {
            if (!lead.contains("covers") || !lead["covers"].is_array()) continue;
            Json& covers = lead["covers"];
            for (auto it = covers.begin(); it != covers.end(); ++it)
                if (it->value("id", std::string()) == id) {
                    // erase() makes the loop's iterator invalid, so the handler has to return at
                    // once.
                    covers.erase(it);
                    return ScriptedReply::json(crm_samples::envelope(true, "Deleted"));
                }
        }
        return std::nullopt;
    });

    // Reports take a second, so the print dialog's spinner shows; the commissioning report is
    // refused, so its failure can be seen too.
    backend.onPrefix("GET", p + "projects/export/pdf/", [state](const RecordedRequest& r) {
        constexpr int kReportMs = 1000;
        const QString base = state->base();
        // Slashes become dashes so that the name fits in one file name:
        // "project/commission/report" turns into "project-commission-report", the one refused
        // below. The refusal still has HTTP status 200, so a client has to look at the reply's own
        // status flag.
        const QString name = r.path.mid(QString("/api/v1/projects/export/pdf/").size()).replace('/', '-');
        if (name == u"project-commission-report")
            return ScriptedReply::json(crm_samples::envelope(false, "Report could not be made"), 200, kReportMs);
        // The address leads to the "/files/" handler below. No file is stored under it, so opening
        // it brings up the generated PDF.
        return ScriptedReply::json(crm_samples::envelope(true, "Report ready",
                                                         crmText(base + "files/" + name + "-" + r.queryValue("q_project_id") + ".pdf")),
                                   200, kReportMs);
    });
    backend.onPrefix("GET", "/files/", [state](const RecordedRequest& r) {
        ScriptedReply file;
        // An uploaded file comes back byte for byte; any other path gets a small PDF made with the
        // last part of the path. The content type depends on the path's ending alone, not on the
        // bytes.
        file.body = state->files.value(r.path, demomedia::pdf(QStringLiteral("Quorbit report"), r.path.section('/', -1)));
        file.contentType = r.path.endsWith(".pdf") ? "application/pdf" : "application/octet-stream";
        return file;
    });
}
