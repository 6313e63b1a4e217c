/*
 * Answers the survey part of a demo lead API from one in-memory store that the routes share. A
 * request's path or form names a lead, building, connection or record; its handler fetches the
 * rows under that key, seeding them from samples at first use, then changes them in place or wraps
 * them in a reply. Uploads go into the same store, and rows carry URLs that the "/demo-files/"
 * route resolves. Listing a lead's buildings also seeds their pictures, others and calculations,
 * so the progress figure and the section pages start from the same data. Connections need an extra
 * id-to-lead index, because several of their routes name no lead.
 */
#include "demo_data.h"
#include "demo_engineering_report.h"
#include "demo_shared_routes.h"
#include "fake_backend.h"
#include "sample/myjobs_sample.h"
#include "survey_samples.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QHash>

#include <memory>

// Buildings, survey pictures, calculations, others, contact persons, documents and grid
// connections of any lead id asked for. Rows start from the shared samples (made from the id, so
// the same lead shows the same site every run); writes and uploads are kept for the run, and
// uploaded files are served back under "/demo-files/".
namespace {

using qb::Json;
namespace ss = surveysamples;

// Tables start empty and are filled key by key. A missing key means the rows were not asked for
// yet and will be seeded; an empty array means they were, and there are none. Keep that difference
// when clearing rows, or the samples come back.
struct Store {
    QHash<QString, Json> buildings;    // lead -> rows
    QHash<QString, Json> pictures;     // building -> survey pictures
    // The value may be something other than an object while the building has no calculation; the
    // save route makes one then.
    QHash<QString, Json> calculations; // building -> calculation
    QHash<QString, Json> others;       // building -> subjects
    QHash<QString, Json> contacts;     // lead -> rows
    QHash<QString, Json> documents;    // record -> rows
    QHash<QString, Json> connections;  // lead -> rows
    // Connection id -> lead. Filled when a lead's list is seeded and when a connection is stored.
    // An entry stays after its connection is deleted, so a hit here does not prove that the row
    // still exists.
    QHash<QString, QString> connectionLead;
    QHash<QString, Json> bills;        // connection -> rows
    QHash<QString, QByteArray> files;  // "n/name" -> bytes
    // Uses the same "n/name" keys as `files`; the two are written together.
    QHash<QString, QByteArray> fileTypes;
    // One counter serves rows of all kinds and files alike. It is raised before use, so the first
    // id made is "90001".
    qint64 nextId = 90000;

    QString newId() { return QString::number(++nextId); }
};

// Json strings here are built from std::string, in UTF-8.
std::string s(const QString& t) {
    return t.toStdString();
}

QString now() {
    return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs);
}

// The path's segments below "/api/v1/".
QStringList segs(const RecordedRequest& r) {
    // "/api/v1/lead/building/7/index" gives {"lead", "building", "7", "index"}, so the lead is at
    // 2. Handlers index the list without a bounds check and rely on their route's shape for its
    // length; a changed route needs its indexes changed too.
    return r.path.mid(int(qstrlen("/api/v1/"))).split('/');
}

ScriptedReply ok(const Json& body) {
    return ScriptedReply::json(body);
}
ScriptedReply done(const QString& message) {
    return ok(ss::done(message));
}
// The failure reply of the routes that look up a row: status false in the body as well as HTTP
// 404.
ScriptedReply missing(const QString& what) {
    return ScriptedReply::json({{"status", false}, {"message", s(what + " not found")}}, 404);
}

// Runs `seed` on the first call for a key and afterwards returns the kept rows, with the writes
// made to them. The result refers into the hash, so use it before anything else is inserted into
// the same table, which may move it. A seed may itself fill other tables, as the building seed
// does.
Json& rowsOf(QHash<QString, Json>& table, const QString& key, const std::function<Json()>& seed) {
    auto it = table.find(key);
    if (it == table.end()) it = table.insert(key, seed());
    return *it;
}

// Ids are compared as strings, so rows must hold "id" as a JSON string, not a number. The pointer
// goes into the array and is good until a row is added or removed; null means no such id.
Json* findRow(Json& rows, const QString& id) {
    for (auto& row : rows)
        if (row.value("id", std::string()) == s(id)) return &row;
    return nullptr;
}

// Removes the first match and returns at once, because the erase ends the validity of the loop's
// iterator. False lets the caller answer "not found".
bool eraseRow(Json& rows, const QString& id) {
    for (auto it = rows.begin(); it != rows.end(); ++it)
        if (it->value("id", std::string()) == s(id)) {
            rows.erase(it);
            return true;
        }
    return false;
}

// Keeps the uploaded files of a request and gives their URLs on this server, in part order.
QStringList keepFiles(Store& store, const RecordedRequest& r) {
    QStringList urls;
    // The URLs use the host the client itself addressed, so it can fetch them by the same route.
    const QString host = QString::fromUtf8(r.header("Host"));
    for (const auto& part : r.parts) {
        // A part without a file name is an ordinary form field; field() reads those.
        if (part.fileName.isEmpty()) continue;
        QString name = part.fileName;
        name.replace(QRegularExpression(R"([^A-Za-z0-9._-])"), "_");
        // The fresh id in front keeps two uploads of the same name apart, as in "90001/roof.jpg"
        // and "90002/roof.jpg".
        const QString key = store.newId() + '/' + name;
        store.files.insert(key, part.body);
        store.fileTypes.insert(key, part.contentType.toUtf8());
        urls << "http://" + host + "/demo-files/" + key;
    }
    return urls;
}

// Looks through the multipart parts first and falls back to the plain form value, so a handler
// works with either encoding. Parts with a file name are passed over, so an upload is not read as
// text.
QString field(const RecordedRequest& r, const QString& name) {
    for (const auto& part : r.parts)
        if (part.name == name && part.fileName.isEmpty()) return QString::fromUtf8(part.body);
    return r.formValue(name);
}

QString extensionOf(const QString& url) {
    return url.section('.', -1).toLower();
}

// A building's `project` is the record it belongs to: the CRM demo's record of that id where
// there is one (its number, client and stage as the lead list shows them), else the My Jobs job
// of that id, else the sample's.
Json ofItsRecord(Json building, const QString& lead) {
    // The building came by value, so what follows changes the reply and not the stored row. The
    // sources are tried in order, and a later one is asked only when the earlier gave no object.
    Json record = demoRecordOf(lead);
    if (!record.is_object()) record = sample::surveyJobDetail(lead);
    if (!record.is_object()) record = sample::installationJobDetail(lead);
    if (!record.is_object() || !building["project"].is_object()) return building;
    // A key the record lacks leaves the sample's value in the building.
    for (const char* key : {"status", "status_sub", "lead_no", "bid_no", "bid_version", "project_no", "client_name"})
        if (record.contains(key)) building["project"][key] = record[key];
    // Past the survey every building counts as surveyed, before it (a draft) as not begun: its
    // progress says what its sections do.
    const std::string stage = record.value("status_sub", Json(nullptr)).is_string() ? record["status_sub"].get<std::string>() : "";
    // A stored progress of 40 is sent as 0 for a "Draft" record, as 40 for "Survey" and as 100 for
    // another stage. With no stage known it stays 40.
    if (building.contains("progress_buildings") && !stage.empty() && stage != "Survey")
        building["progress_buildings"] = stage == "Draft" ? 0 : 100;
    return building;
}

// The record is looked up again for each reply, so a stage changed during the run shows in the
// list without touching the stored rows.
Json allOfTheirRecord(const Json& rows, const QString& lead) {
    Json out = Json::array();
    for (const auto& row : rows) out.push_back(ofItsRecord(row, lead));
    return out;
}

void installBuildings(FakeBackend& b, const std::shared_ptr<Store>& st) {
    // A pointer, so that the lambdas copied into the handlers go on referring to this backend. It
    // must outlive them.
    const FakeBackend* server = &b;
    // The explicit reference return type matters: without it the lambda would return a copy, and
    // rows pushed or edited by the handlers would be lost.
    auto buildings = [st, server](const QString& lead) -> Json& {
        return rowsOf(st->buildings, lead, [&] {
            // Survey job "2048", still a draft, has no building yet; nor has a lead made this run.
            if (lead == u"2048" || demoLeadStoredThisRun(lead)) return Json::array();
            Json rows = ss::buildingList(lead)["data"]["data"];
            // The first building is the demo surveyor's ("sales", id 3): its page offers rename
            // and removal in "Survey"; the others are someone else's.
            if (!rows.empty()) rows[0]["created_by"] = "3";
            // Each building's progress is what its sections hold, as its page works it out.
            for (Json& row : rows) {
                // The sections are seeded under the building's id, in the tables that the picture,
                // others and calculation routes read, and with the same seed functions. Whichever
                // request comes first, the pages show the data this progress was worked out from.
                const QString id = QString::fromStdString(row.value("id", std::string()));
                const Json& pictures = rowsOf(st->pictures, id, [&] { return demoSurveyPictures(*server, lead, id); });
                const Json& others = rowsOf(st->others, id, [&] { return demoSurveyOthers(*server, lead, id); });
                const Json& calculation =
                    rowsOf(st->calculations, id, [&] { return demoSurveyCalculation(*server, lead, id); });
                // Worked out once, when the list is seeded. Later uploads and saves do not
                // recompute it; the client sends a new figure through the progress route.
                row["progress_buildings"] = demoSurveyProgress(pictures, others, calculation);
            }
            return rows;
        });
    };
    auto pictures = [st, server](const QString& lead, const QString& building) -> Json& {
        return rowsOf(st->pictures, building, [&] { return demoSurveyPictures(*server, lead, building); });
    };
    b.onShape("GET", "/api/v1/lead/building/*/index", [=](const RecordedRequest& r) {
        const QString lead = segs(r)[2];
        return ok(ss::envelope(ss::page("lead/building/" + lead + "/index", allOfTheirRecord(buildings(lead), lead))));
    });
    b.onShape("POST", "/api/v1/lead/building/*/store", [=](const RecordedRequest& r) {
        const QString lead = segs(r)[2];
        // Sample row 0 supplies the full set of members, and the lines below replace those that
        // belong to the new building.
        Json row = ss::buildingRow(lead, 0);
        row["id"] = s(st->newId());
        row["name"] = s(r.formValue("name"));
        row["progress_buildings"] = 0;
        row["images"] = Json::array();
        row["created_at"] = row["updated_at"] = s(now());
        // On a lead not asked for before, this call first seeds the sample buildings, and the new
        // one goes after them.
        buildings(lead).push_back(row);
        return done("Building has been added");
    });
    b.onShape("PUT", "/api/v1/lead/building/progress/*/*/update", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        // The word "progress" takes a segment, so the lead is at 3 and the building at 4, one
        // further than in the show and update routes. A progress value that is not a whole number
        // is stored as 0.
        Json* row = findRow(buildings(p[3]), p[4]);
        if (!row) return missing("Building");
        (*row)["progress_buildings"] = r.formValue("progress_buildings").toInt();
        return done("Progress has been updated");
    });
    b.onShape("GET", "/api/v1/lead/building/*/*/show", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json* row = findRow(buildings(p[2]), p[3]);
        if (!row) return missing("Building");
        // A copy of the stored row, so the erase and the new "images" below stay within this
        // reply.
        Json detail = ofItsRecord(*row, p[2]);
        detail.erase("progress_buildings");
        // Replaces the row's own images with the building's kept pictures, so uploads and removals
        // show on the page.
        detail["images"] = pictures(p[2], p[3]);
        return ok(ss::envelope(detail));
    });
    b.onShape("PUT", "/api/v1/lead/building/*/*/update", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json* row = findRow(buildings(p[2]), p[3]);
        if (!row) return missing("Building");
        (*row)["name"] = s(r.formValue("name"));
        (*row)["updated_at"] = s(now());
        return done("Building has been updated");
    });
    b.onShape("DELETE", "/api/v1/lead/building/*/*/delete", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        return eraseRow(buildings(p[2]), p[3]) ? done("Building has been deleted") : missing("Building");
    });
    b.onShape("POST", "/api/v1/lead/building/image/*/store", [=](const RecordedRequest& r) {
        const QString building = segs(r)[3];
        // The path names the building only; the lead comes from the form. It is used to seed the
        // pictures when this building has none yet and to make the sample row.
        const QString lead = field(r, "lead_id");
        // Stays valid through the loop: keepFiles adds to the file tables, not to the pictures.
        Json& rows = pictures(lead, building);
        // Makes one row per uploaded file, all with the same category and description. A request
        // without files adds nothing.
        for (const QString& url : keepFiles(*st, r)) {
            Json pic = ss::buildingPicture(lead, building, 0);
            pic["id"] = s(st->newId());
            pic["category"] = s(field(r, "category"));
            pic["category_sub"] = s(field(r, "category_sub"));
            pic["desc"] = s(field(r, "desc"));
            pic["image"] = s(url);
            pic["extension"] = s(extensionOf(url));
            // The uploader can remove the picture again.
            pic["created_by"] = s(demoUserIdForToken(r.header("Authorization")));
            pic["created_at"] = pic["updated_at"] = s(now());
            rows.push_back(pic);
        }
        return done("Image has been uploaded");
    });
    b.onShape("DELETE", "/api/v1/lead/building/image/*/*/delete", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        // Looks the building up without seeding, so pictures not listed yet count as missing. The
        // end check must come before eraseRow, which needs a real entry.
        auto it = st->pictures.find(p[3]);
        return it != st->pictures.end() && eraseRow(*it, p[4]) ? done("Image has been deleted") : missing("Image");
    });
}

void installCalculationAndOthers(FakeBackend& b, const std::shared_ptr<Store>& st) {
    const FakeBackend* server = &b;
    // Uses the same table, key and seed as the building list, so it makes no difference which of
    // them fills the entry.
    auto calculation = [st, server](const QString& lead, const QString& building) -> Json& {
        return rowsOf(st->calculations, building, [&] { return demoSurveyCalculation(*server, lead, building); });
    };
    auto subjects = [st, server](const QString& lead, const QString& building) -> Json& {
        return rowsOf(st->others, building, [&] { return demoSurveyOthers(*server, lead, building); });
    };
    b.onShape("GET", "/api/v1/lead/calculation/*/*", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        return ok(ss::envelope(calculation(p[2], p[3])));
    });
    b.onShape("POST", "/api/v1/lead/calculation/*/*/save", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        // A reference, so the edits below are the save itself; no write-back follows.
        Json& calc = calculation(p[2], p[3]);
        // A building's first save makes its calculation.
        if (!calc.is_object())
            calc = {{"id", s(st->newId())}, {"project_id", s(p[2])}, {"building_id", s(p[3])}, {"created_by", "1"},
                    {"created_at", s(now())}, {"roofs", Json::array()}, {"cables", Json::array({Json::object()})},
                    {"images", Json::array()}};
        // The last argument turns exceptions off: malformed text gives a value that is neither
        // object nor array, and the stored roofs are then left as they are.
        const Json sent = Json::parse(s(field(r, "roofs")), nullptr, false);
        // The client sends one object with a member per roof ("Roof 1": {wp, pcs, desc}); a list
        // of roofs is taken too.
        Json roofs = sent.is_object() ? sent.value("roofs", Json()) : sent;
        // {"Roof 1": {"wp": 550, "pcs": 10}} has no "roofs" member, so it becomes [{"name": "Roof
        // 1", "wp": 550, "pcs": 10}]. An object that has a "roofs" list skips this step.
        if (sent.is_object() && roofs.is_null()) {
            roofs = Json::array();
            for (auto it = sent.begin(); it != sent.end(); ++it) {
                Json roof = it.value();
                if (roof.is_object()) roof["name"] = it.key();
                roofs.push_back(roof);
            }
        }
        // An empty or absent field clears the roofs, unlike malformed text, which keeps them. This
        // must come after the parsing, since empty text does not parse as a list either.
        if (field(r, "roofs").isEmpty()) roofs = Json::array();
        if (roofs.is_array()) {
            // The sent list replaces the stored one as a whole, and its roofs get new ids at each
            // save. Entries that are not objects are dropped.
            Json kept = Json::array();
            for (const auto& roof : roofs) {
                if (!roof.is_object()) continue;
                Json row = {{"id", s(st->newId())}, {"calculation_id", calc["id"]}};
                for (const char* k : {"wp", "pcs", "name", "desc"}) {
                    // The values are stored as strings: the number 550 becomes "550", a string
                    // stays as it is, and a missing or null member becomes null.
                    const Json v = roof.value(k, Json());
                    row[k] = v.is_string() ? v : v.is_null() ? Json(nullptr) : Json(v.dump());
                }
                row["created_at"] = row["updated_at"] = s(now());
                kept.push_back(row);
            }
            calc["roofs"] = kept;
        }
        // Just the first cable entry is used. Fields the request leaves out are saved as empty
        // strings and not kept from before.
        Json& cable = calc["cables"][0];
        for (const char* k : {"dc_cable", "ac_cable", "inverter_type", "inventer_qty"}) cable[k] = s(field(r, k));
        for (const QString& url : keepFiles(*st, r)) {
            // Copies the first picture to carry over the members not set below; with no picture
            // yet it starts from an empty object. New pictures are added after the old ones.
            Json pic = calc["images"].empty() ? Json::object() : calc["images"][0];
            pic["id"] = s(st->newId());
            pic["image"] = s(url);
            pic["created_at"] = pic["updated_at"] = s(now());
            calc["images"].push_back(pic);
        }
        calc["updated_at"] = s(now());
        return done("Calculation has been saved");
    });
    b.onShape("GET", "/api/v1/lead/others/*/*", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        return ok(ss::envelope(subjects(p[2], p[3])));
    });
    b.onShape("POST", "/api/v1/lead/others/*/*/store", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json row = ss::otherSubject(p[2], p[3], 0);
        // Kept in a variable because the subject's files repeat it as "other_id".
        const std::string id = s(st->newId());
        row["id"] = id;
        row["subject"] = s(field(r, "subject"));
        row["notes"] = s(field(r, "notes"));
        row["created_at"] = row["updated_at"] = s(now());
        // Drops the sample's files, so the subject lists just what was uploaded with it.
        row["files"] = Json::array();
        for (const QString& url : keepFiles(*st, r))
            row["files"].push_back({{"id", s(st->newId())},
                                    {"other_id", id},
                                    {"file", s(url)},
                                    {"created_at", s(now())},
                                    {"updated_at", s(now())},
                                    {"extension", s(extensionOf(url))}});
        subjects(p[2], p[3]).push_back(row);
        return done("Others has been added");
    });
    b.onShape("DELETE", "/api/v1/lead/others/*/*/*/delete", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        // The segments after "others" are lead, building and subject, in that order.
        return eraseRow(subjects(p[2], p[3]), p[4]) ? done("Others has been deleted") : missing("Others");
    });
}

void installContactsAndDocuments(FakeBackend& b, const std::shared_ptr<Store>& st) {
    auto contacts = [st](const QString& lead) -> Json& {
        return rowsOf(st->contacts, lead, [&] {
            Json rows = ss::contactPersons(lead)["data"]["data"];
            // The first is the demo surveyor's ("sales", id 3), the second another user's: a job's
            // tab offers "Remove Contact" on the first only.
            if (rows.size() > 1) rows[1]["created_by"] = "4";
            return rows;
        });
    };
    // The base URL is read when a record is first asked for and not at installation, as the
    // address is known only once the backend listens.
    auto documents = [st, backend = &b](const QString& record) -> Json& {
        return rowsOf(st->documents, record, [&] {
            return record == QLatin1String(demoreport::kReportJob) ? demoreport::jobDocuments(backend->baseUrl())
                                                                   : ss::documents(record)["data"];
        });
    };
    b.onShape("GET", "/api/v1/lead/contact/*", [=](const RecordedRequest& r) {
        const QString lead = segs(r)[2];
        return ok(ss::envelope(ss::page("lead/contact/" + lead, contacts(lead))));
    });
    // Sets the members that storing and updating have in common. It leaves the id, creator and
    // creation time alone, so an update keeps them.
    auto fill = [](Json& row, const RecordedRequest& r) {
        row["name"] = s(r.formValue("name"));
        row["phone"] = s(r.formValue("phone"));
        row["desc"] = s(r.formValue("desc"));
        row["updated_at"] = s(now());
    };
    b.onShape("POST", "/api/v1/lead/contact/*/store", [=](const RecordedRequest& r) {
        const QString lead = segs(r)[2];
        Json row = ss::contactRow(lead, 0);
        row["id"] = s(st->newId());
        row["created_by"] = s(demoUserIdForToken(r.header("Authorization")));
        fill(row, r);
        // Must follow fill(), which sets "updated_at"; a new contact then has two equal times.
        row["created_at"] = row["updated_at"];
        contacts(lead).push_back(row);
        return done("Contact person has been added");
    });
    b.onShape("POST", "/api/v1/lead/contact/*/*/update", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json* row = findRow(contacts(p[2]), p[3]);
        // The update comes as a POST that names its real method in the "_method" field. Without
        // "PUT" there, it is answered like an unknown contact.
        if (!row || r.formValue("_method") != "PUT") return missing("Contact person");
        fill(*row, r);
        return done("Contact person has been updated");
    });
    b.onShape("DELETE", "/api/v1/lead/contact/*/*/delete", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        return eraseRow(contacts(p[2]), p[3]) ? done("Contact person has been deleted") : missing("Contact person");
    });
    b.onShape("GET", "/api/v1/lead/docs/*/index", [=](const RecordedRequest& r) {
        return ok(ss::envelope(documents(segs(r)[2])));
    });
    // The store of every record no other module keeps.
    demoroutes::onShared(b, "POST", "/api/v1/lead/docs/store", [=](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        const QString record = field(r, "lead_id");
        const QStringList urls = keepFiles(*st, r);
        // Both a record id and at least one file are needed; otherwise the reply is 422 and no
        // document row is made.
        if (record.isEmpty() || urls.isEmpty()) return ScriptedReply::json({{"status", false}, {"message", "File is required"}}, 422);
        Json row = ss::documentRow(record, 0);
        row["id"] = s(st->newId());
        row["type"] = s(field(r, "type"));
        row["category"] = s(field(r, "category"));
        // One request makes one document. Of several files, the first is the one the row points
        // to.
        row["file"] = s(urls.first());
        row["extension"] = s(extensionOf(urls.first()));
        row["date"] = s(QDate::currentDate().toString("yyyy-MM-dd"));
        row["created_at"] = row["updated_at"] = s(now());
        // The uploader may delete it later.
        const QString by = demoUserIdForToken(r.header("Authorization"));
        if (!by.isEmpty()) row["created_by"] = row["updated_by"] = s(by);
        documents(record).push_back(row);
        // The sample reply gives the shape; the id and address are then replaced by those of the
        // stored row, so the client can show or delete it straight away.
        Json reply = ss::addedImage(record, field(r, "category"), field(r, "type"));
        reply["data"]["id"] = row["id"];
        reply["data"]["image"] = row["file"];
        return ok(reply);
    }, true);
    demoroutes::onShared(b, "DELETE", "/api/v1/lead/docs/*/delete", [=](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        const QString id = segs(r)[2];
        // The path holds the document's id but not its record, so the lists of all records seeded
        // so far are searched.
        for (auto& rows : st->documents)
            if (eraseRow(rows, id)) return done("Document has been deleted");
        return missing("Document");
    }, true);
}

void installConnections(FakeBackend& b, const std::shared_ptr<Store>& st) {
    auto connections = [st](const QString& lead) -> Json& {
        // Does by hand what rowsOf does, because seeding must also enter the new rows in
        // connectionLead.
        auto it = st->connections.find(lead);
        if (it == st->connections.end()) {
            Json rows = ss::connectionList(lead)["data"]["data"];
            // A third connection, someone else's and with its picture: the demo surveyor sees it
            // read-only on a field job.
            Json other = ss::connectionRow(lead, 0);
            // Digits are appended to the sample's id: "500" would give "5007" for the connection
            // and "50079" for its picture, so they differ from the row they are copied from.
            const std::string otherId = other["id"].get<std::string>() + "7";
            other["id"] = otherId;
            other["connection_name"] = "Sambungan Pompa Air";
            other["created_by"] = "5";
            other["ts_amount_uom"] = "kVA";
            other["grid_connection"]["id"] = otherId + "9";
            other["grid_connection"]["created_by"] = "5";
            other["grid_connection"]["project_connection_id"] = otherId;
            other["grid_connection"]["desc"] = "Panel pompa";
            // Must come after the edits to "grid_connection", since it stores a copy of it.
            other["image_connections"] = Json::array({other["grid_connection"]});
            rows.push_back(other);
            it = st->connections.insert(lead, rows);
            // Without these entries the routes that name just a connection id could not find its
            // row.
            for (const auto& row : *it) st->connectionLead.insert(QString::fromStdString(row["id"]), lead);
        }
        return *it;
    };
    // The connection's row, or nothing for an id no list has shown.
    auto connection = [=](const QString& id) -> Json* {
        // Two steps: the index gives the lead, then the lead's list gives the row. A deleted
        // connection passes the first and fails the second, so the result is null for it as well.
        const auto lead = st->connectionLead.constFind(id);
        return lead == st->connectionLead.constEnd() ? nullptr : findRow(connections(*lead), id);
    };
    // Starts from the sample detail and lays the stored row's values over the members both have,
    // leaving "project" as the sample gives it. An id without a row gets the sample detail
    // unchanged.
    auto detail = [=](const QString& id) {
        Json reply = ss::connectionDetail(id);
        if (Json* row = connection(id)) {
            for (auto it = reply["data"].begin(); it != reply["data"].end(); ++it)
                if (it.key() != "project" && row->contains(it.key())) it.value() = (*row)[it.key()];
            // Copied apart from the loop, so the rate is present even if the sample detail has no
            // such member.
            reply["data"]["rate"] = (*row)["rate"];
        }
        return reply;
    };
    // Kept by connection id, with the samples as the starting bills.
    auto bills = [st](const QString& connection) -> Json& {
        return rowsOf(st->bills, connection, [&] { return ss::billList(connection)["data"]["data"]; });
    };
    auto billPage = [=](const QString& c) {
        return ss::envelope(ss::page("lead/connection/bill/" + c + "/index", bills(c)));
    };
    b.onHandler("GET", "/api/v1/lead/connection/index", [=](const RecordedRequest& r) {
        const QString lead = r.queryValue("q_lead_id");
        return ok(ss::envelope(ss::page("lead/connection/index", connections(lead))));
    });
    b.onHandler("POST", "/api/v1/lead/connection/store", [=](const RecordedRequest& r) {
        const QString lead = r.formValue("lead_id");
        const QString id = st->newId();
        Json row = ss::connectionRow(lead, 1);
        row["id"] = s(id);
        row["connection_name"] = s(r.formValue("connection_name"));
        // The signed-in user's: its creator may work on it.
        row["created_by"] = s(demoUserIdForToken(r.header("Authorization")));
        // Clears the sample's technical and yearly figures, so the new connection starts with them
        // unset.
        for (const char* k : {"ts_amount", "ts_amount_uom", "ts_phase", "yei_ds", "yei_amount", "yei_ur", "ts_rate_id",
                              "rate", "fi_amount", "fi_avg_rate"})
            row[k] = nullptr;
        connections(lead).push_back(row);
        st->connectionLead.insert(id, lead);
        // An empty list entered now stops bills() from seeding sample bills for the new
        // connection.
        st->bills.insert(id, Json::array());
        return ok(ss::connectionAdded(lead, r.formValue("connection_name"), id));
    });
    b.onShape("DELETE", "/api/v1/lead/connection/*/delete", [=](const RecordedRequest& r) {
        const QString id = segs(r)[2];
        const auto lead = st->connectionLead.constFind(id);
        // The lead must be known before the row can be erased; the order of the two tests keeps an
        // end iterator from being read.
        if (lead == st->connectionLead.constEnd() || !eraseRow(connections(*lead), id)) return missing("Connection");
        return done("Connection has been deleted");
    });
    b.onShape("GET", "/api/v1/lead/connection/technical_spesification/*/show",
              [=](const RecordedRequest& r) { return ok(detail(segs(r)[3])); });
    b.onShape("PUT", "/api/v1/lead/connection/technical_spesification/*/update", [=](const RecordedRequest& r) {
        Json* row = connection(segs(r)[3]);
        if (!row) return missing("Connection");
        for (const char* k : {"ts_amount", "ts_amount_uom", "ts_rate_id", "ts_phase"}) (*row)[k] = s(r.formValue(k));
        // Rate ids count from 1 and rateRow from 0: id 1 takes row 0 and id 5 takes row 4. Text
        // reads as 0, so it gives a null rate, as does 6.
        const int rate = r.formValue("ts_rate_id").toInt();
        (*row)["rate"] = rate >= 1 && rate <= 5 ? ss::rateRow(rate - 1) : Json(nullptr);
        return done("Technical specification has been updated");
    });
    b.onShape("GET", "/api/v1/lead/connection/yearly_enjoy_info/*/show",
              [=](const RecordedRequest& r) { return ok(detail(segs(r)[3])); });
    b.onShape("PUT", "/api/v1/lead/connection/yearly_enjoy_info/*/update", [=](const RecordedRequest& r) {
        const QString id = segs(r)[3];
        Json* row = connection(id);
        if (!row) return missing("Connection");
        (*row)["yei_ds"] = r.formValue("yei_ds").toInt();
        // Answers with the detail built after the change, where the update of the technical part
        // sends just a message.
        return ok(detail(id));
    });
    b.onShape("GET", "/api/v1/lead/connection/bill/*/index",
              [=](const RecordedRequest& r) { return ok(billPage(segs(r)[3])); });
    // With lwbp 300 and wbp 100 the row gets "300.00", "100.00", a sum of "400.00" and an amount
    // of 400 * 1700 = "680000.00". Text that is not a whole number, such as "300.5", counts as 0.
    auto fillBill = [](Json& row, const RecordedRequest& r) {
        const qint64 lwbp = r.formValue("lwbp").toLongLong();
        const qint64 wbp = r.formValue("wbp").toLongLong();
        row["bill_date"] = s(r.formValue("bill_date"));
        row["lwbp"] = std::to_string(lwbp) + ".00";
        row["wbp"] = std::to_string(wbp) + ".00";
        row["amount_kwh"] = std::to_string(lwbp + wbp) + ".00";
        row["amount_idr"] = std::to_string((lwbp + wbp) * 1700) + ".00";
        row["updated_at"] = s(now());
    };
    b.onShape("POST", "/api/v1/lead/connection/bill/*/store", [=](const RecordedRequest& r) {
        const QString c = segs(r)[3];
        Json row = ss::billRow(c, 0);
        row["id"] = s(st->newId());
        fillBill(row, r);
        // Relies on fillBill having set "updated_at" just before.
        row["created_at"] = row["updated_at"];
        bills(c).push_back(row);
        // The reply is the whole bill list with the new row in it, not a message.
        return ok(billPage(c));
    });
    b.onShape("GET", "/api/v1/lead/connection/bill/*/*/edit", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json* row = findRow(bills(p[3]), p[4]);
        return row ? ok(ss::envelope(*row)) : missing("Bill");
    });
    b.onShape("PUT", "/api/v1/lead/connection/bill/*/*/update", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json* row = findRow(bills(p[3]), p[4]);
        if (!row) return missing("Bill");
        fillBill(*row, r);
        return done("Bill has been updated");
    });
    b.onShape("DELETE", "/api/v1/lead/connection/bill/*/*/delete", [=](const RecordedRequest& r) {
        const QStringList p = segs(r);
        Json* row = findRow(bills(p[3]), p[4]);
        if (!row) return missing("Bill");
        // A copy taken before the erase: `row` points into the array and no longer refers to this
        // bill afterwards, while the reply still has to show it.
        const Json gone = *row;
        eraseRow(bills(p[3]), p[4]);
        return ok(ss::envelope(gone, "Bill has been deleted"));
    });
    b.onHandler("POST", "/api/v1/lead/image/store", [=, backend = &b](const RecordedRequest& r) {
        const QString id = field(r, "lead_connection_id");
        // May be null here. That matters only further down, since a picture taken by
        // demoreport::storePicture needs no connection.
        Json* row = connection(id);
        const QStringList urls = keepFiles(*st, r);
        Json report;
        // The report gets the first chance at the picture. When it takes it, the reply carries the
        // id and address it gave back, and the connections stay untouched.
        if (!urls.isEmpty() &&
            demoreport::storePicture(backend->baseUrl(), field(r, "id"), field(r, "category"), urls.first(), field(r, "desc"),
                                     field(r, "category_sub"), demoUserIdForToken(r.header("Authorization")), report)) {
            Json reply = ss::addedImage(field(r, "id"), "Proposed Installation", "Installation");
            reply["data"]["id"] = report["id"];
            reply["data"]["image"] = report["image"];
            return ok(reply);
        }
        if (!row || urls.isEmpty()) return missing("Connection");
        // The picture is stored twice: as "grid_connection", where it replaces the one before, and
        // at the end of "image_connections", which keeps the earlier ones. The delete route has to
        // clear both places.
        Json pic = {{"id", s(st->newId())},
                    {"project_id", s(field(r, "id"))},
                    {"type", s(field(r, "type"))},
                    {"category", s(field(r, "category"))},
                    {"image", s(urls.first())},
                    {"created_by", "3"},
                    {"updated_by", nullptr},
                    {"created_at", s(now())},
                    {"updated_at", s(now())},
                    {"desc", s(field(r, "desc"))},
                    {"project_connection_id", s(id)}};
        (*row)["grid_connection"] = pic;
        (*row)["image_connections"].push_back(pic);
        Json reply = ss::addedImage(field(r, "id"), "Grid Connection", "Connection");
        reply["data"]["id"] = pic["id"];
        reply["data"]["image"] = pic["image"];
        reply["data"]["desc"] = pic["desc"];
        return ok(reply);
    });
    b.onShape("DELETE", "/api/v1/lead/image/*/delete", [=, backend = &b](const RecordedRequest& r) {
        // The same order as in the upload: the report's pictures are tried first, then those of
        // the connections.
        if (demoreport::removePicture(backend->baseUrl(), segs(r)[2])) return done("Image has been deleted");
        const std::string id = s(segs(r)[2]);
        for (auto& rows : st->connections)
            for (auto& row : rows) {
                // Done before the list is searched, because a match in the list ends the handler.
                if (row["grid_connection"].is_object() && row["grid_connection"]["id"] == id)
                    row["grid_connection"] = nullptr;
                // A row without this member gets a null here, and looping over null does nothing.
                auto& list = row["image_connections"];
                for (auto it = list.begin(); it != list.end(); ++it)
                    if ((*it)["id"] == id) {
                        // Returning right after the erase keeps the loop from using an iterator
                        // that is no longer valid.
                        list.erase(it);
                        return done("Image has been deleted");
                    }
            }
        // An id found in no list gets the same answer, so deleting a picture twice also succeeds.
        return done("Image has been deleted");
    });
    b.onHandler("GET", "/api/v1/rate/index", [](const RecordedRequest&) { return ok(ss::rates()); });
}

}  // namespace

// The handlers hold shared pointers to the store, so it lives on after this function returns, for
// as long as one of them does. A second call would make a separate, empty store.
void installCrmSurveyDemo(FakeBackend& backend) {
    auto store = std::make_shared<Store>();
    installBuildings(backend, store);
    installCalculationAndOthers(backend, store);
    installContactsAndDocuments(backend, store);
    installConnections(backend, store);
    backend.onShape("GET", "/demo-files/*/*", [store](const RecordedRequest& r) {
        // Cuts "/demo-files/90001/roof.jpg" down to "90001/roof.jpg", the key under which
        // keepFiles stored the bytes and type.
        const QString key = r.path.mid(int(qstrlen("/demo-files/")));
        ScriptedReply reply;
        if (!store->files.contains(key)) return missing("File");
        reply.body = store->files.value(key);
        reply.contentType = store->fileTypes.value(key, "application/octet-stream");
        return reply;
    });
}
