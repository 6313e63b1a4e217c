/*
 * Registers handlers that serve four sample records and their quotation lists from one in-memory
 * state. Each handler calls ready() before it touches that state, which fills both hashes once and
 * then leaves them alone. Reads go through copies, while the PUT, POST and DELETE handlers write
 * into the stored JSON, so the next GET returns what was changed. The two document routes are
 * shared, and their handlers give no reply for ids that aren't held here.
 */
#include "demo_data.h"
#include "demo_shared_routes.h"
#include "fake_backend.h"
#include "product_overview_samples.h"
#include "sample/bid_project_sample.h"

#include <QDateTime>
#include <QHash>

#include <memory>

// The product overview's records: an indirect lead and a direct lead in "Proposal", an indirect
// bid in "Proposal Revision" and an indirect project. The direct/indirect switch, the final price, the discount
// and uploaded or deleted quotations are kept for the run, so every reload shows them.
namespace {

using qb::Json;
namespace pos = product_overview_samples;

// One instance is held by a shared_ptr that the handlers copy, so it outlives the install function
// and they all see the same edits.
struct State {
    QHash<QString, Json> records;    // by id, built at the first request (file addresses need the port)
    QHash<QString, Json> documents;  // by record id
    // Only ever counts up, so an id such as "up2" isn't given out again after its document is
    // deleted.
    int uploads = 0;
};

Json answer(bool ok, const char* message) { return Json{{"status", ok}, {"message", message}}; }

}  // namespace

void installProductOverviewDemo(FakeBackend& backend) {
    const QString p = "/api/v1/";
    auto state = std::make_shared<State>();
    // Filled records mark the state as built, so later calls return at once and keep the edits.
    // The backend is captured by reference and has to outlive the handlers.
    auto ready = [&backend, state] {
        if (!state->records.isEmpty()) return;
        const QString files = backend.baseUrl() + "files/";
        state->records[pos::kIndirectLead] = pos::indirectLead(files);
        state->records[pos::kDirectLead] = pos::directLead(files);
        state->records[pos::kRevisionBid] = pos::revisionBid(files);
        state->records[pos::kProject] = pos::project(files);
        state->documents[pos::kProject] = pos::quotations(pos::kProject, 2, files);
        state->documents[pos::kIndirectLead] = pos::quotations(pos::kIndirectLead, 0, files);
        state->documents[pos::kDirectLead] = pos::quotations(pos::kDirectLead, 3, files);
        state->documents[pos::kRevisionBid] = pos::quotations(pos::kRevisionBid, 1, files);
    };
    // Makes a GET handler bound to one id. value() hands demoBidMoved a copy, so whatever it
    // changes stays out of the stored record.
    auto show = [ready, state](const QString& id) {
        return [ready, state, id](const RecordedRequest&) {
            ready();
            return ScriptedReply::json(sample::ok(demoBidMoved(state->records.value(id))));
        };
    };
    backend.onHandler("GET", p + "lead/proposal/" + pos::kIndirectLead + "/show", show(pos::kIndirectLead));
    backend.onHandler("GET", p + "lead/proposal/" + pos::kDirectLead + "/show", show(pos::kDirectLead));
    backend.onHandler("GET", p + "bid/" + pos::kRevisionBid + "/show", show(pos::kRevisionBid));
    demoRevisionSubmits(backend, pos::kRevisionBid);
    backend.onHandler("GET", p + "project/approved/" + pos::kProject + "/show", show(pos::kProject));

    for (const QString& id : {pos::kIndirectLead, pos::kDirectLead, pos::kRevisionBid, pos::kProject}) {
        backend.onHandler("GET", p + "lead/docs/" + id + "/index", [ready, state, id](const RecordedRequest&) {
            ready();
            return ScriptedReply::json(sample::ok(state->documents.value(id)));
        });
        // The direct/indirect switch with the final price and VAT.
        backend.onHandler("PUT", p + "lead/" + id + "/update/partial", [ready, state, id](const RecordedRequest& r) {
            ready();
            // A reference into the hash, so the assignments below change the record that the show
            // route reads.
            Json& record = state->records[id];
            // A missing lead_type reads as an empty string and gets the 422. The check comes
            // before the first write, so a refused request leaves the record as it was.
            const std::string type = r.json.value("lead_type", std::string());
            if (type != "Direct" && type != "Indirect") return ScriptedReply::json(answer(false, "Invalid lead type"), 422);
            record["lead_type"] = type;
            const std::string amount = r.json.value("amount_final", std::string());
            const std::string vat = r.json.value("vat", std::string());
            // Amounts change only for "Direct" with a price; a switch to "Indirect", or one
            // without a price, leaves the earlier amounts in place.
            if (type == "Direct" && !amount.empty()) {
                const long long a = std::stoll(amount);
                const long long v = vat.empty() ? 0 : std::stoll(vat);
                record["amount_final"] = std::to_string(a) + ".00";
                record["vat_percent"] = std::to_string(v) + ".00";
                // Multiplied before dividing, in whole numbers: 1500000 at 11 gives 165000 and a
                // total of 1665000, while 999 at 11 gives 10989 / 100 = 109, the fraction dropped.
                // Dividing first would lose more.
                record["vat_amount"] = std::to_string(a * v / 100) + ".00";
                record["total_final"] = std::to_string(a + a * v / 100) + ".00";
            }
            return ScriptedReply::json(answer(true, "Success"));
        });
    }
    backend.onHandler("PUT", p + "lead/cost/" + pos::kIndirectLead + "/update", [ready, state](const RecordedRequest& r) {
        ready();
        const std::string percent = r.json.value("discount_percent", std::string("0"));
        // The discount arrives here as text, and an empty one counts as 0; the revision route
        // below reads it as a number.
        pos::setAmounts(state->records[pos::kIndirectLead], percent.empty() ? 0 : std::stoi(percent));
        return ScriptedReply::json(answer(true, "Success"));
    });
    backend.onHandler("PUT", p + "bid/proposal_revision/" + pos::kRevisionBid + "/cost/update",
                      [ready, state](const RecordedRequest& r) {
                          ready();
                          pos::setAmounts(state->records[pos::kRevisionBid], r.json.value("discount_percent", 0));
                          return ScriptedReply::json(answer(true, "Success"));
                      });
    // A new quotation becomes the newest document of its record.
    demoroutes::onShared(backend, "POST", p + "lead/docs/store", [&backend, ready, state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        ready();
        QString id;
        // The form is multipart, so the record id is searched among the parts; if lead_id came
        // twice, the last one would win.
        for (const RecordedPart& part : r.parts)
            if (part.name == u"lead_id") id = QString::fromUtf8(part.body);
        // nullopt means no reply from this handler, and it is returned before the counter or a
        // list changes.
        if (!state->documents.contains(id)) return std::nullopt;
        const QString doc = "up" + QString::number(++state->uploads);
        const std::string at = QDateTime::currentDateTimeUtc().toString("yyyy-MM-dd HH:mm:ss").toStdString();
        // Only this entry is kept, not the uploaded bytes. The first upload to a record gets a
        // file name ending in "-up1.pdf".
        Json d{{"id", doc.toStdString()}, {"project_id", id.toStdString()}, {"type", "Lead"}, {"category", "Quotation"},
               {"file", (backend.baseUrl() + "files/docs/" + id + "-" + doc + ".pdf").toStdString()},
               {"created_by", "1"}, {"updated_by", nullptr}, {"created_at", at}, {"updated_at", at}};
        state->documents[id].push_back(d);
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}, {"data", d}});
    });
    demoroutes::onShared(backend, "DELETE", p + "lead/docs/*/delete", [ready, state](const RecordedRequest& r) -> std::optional<ScriptedReply> {
        ready();
        // The second piece from the end: ".../lead/docs/up1/delete" gives "up1".
        const QString doc = r.path.section('/', -2, -2);
        // The path names the document but not its record, so every record's list is searched. The
        // return straight after erase matters, because erasing invalidates the iterator.
        for (Json& docs : state->documents) {
            for (auto it = docs.begin(); it != docs.end(); ++it) {
                if (it->value("id", std::string()) != doc.toStdString()) continue;
                docs.erase(it);
                return ScriptedReply::json(answer(true, "Deleted"));
            }
        }
        return std::nullopt;
    });
}
