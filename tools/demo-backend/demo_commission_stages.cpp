/*
 * Builds two leads and two bids that stand at stages where something is left to decide, and
 * registers the calls that act on the bids. The leads are handed back as finished records for the
 * caller to store and serve. The bids are built anew for each request that needs them, because
 * their file addresses depend on the back end's own address. The engineer choice is what is
 * remembered between requests, in a map the handlers share; a show reply lays it over the fresh
 * bid before demoBidMoved gets it.
 */
#include "demo_commission_stages.h"

#include "crm_samples.h"
#include "crm_stage_samples.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "sample/bid_project_sample.h"

#include <QMap>

#include <memory>

// The records the stage actions move on: a lead to share the commission of, a proposal to
// approve or revise, and two bids, one in "Proposal Revision" and one in "Sales Revision".
namespace {

using qb::Json;

const char* const kCommissionLead = "9101";
const char* const kProposalLead = "9102";
const char* const kRevisionBid = "b-9103";
const char* const kSalesBid = "b-9104";

// The stage parts of a record, its shares not yet given.
Json withOpenShares(Json record, const QString& base) {
    // stageRecord comes first, since the loop below rewrites the surveyors of the record it
    // returns.
    record = crm_stage_samples::stageRecord(record, base);
    record["commission_total"] = "3000000.00";
    for (Json& s : record["surveyors"]) {
        // An approved surveyor stays approved but with both shares at 0.00, so the whole
        // 3000000.00 is still to be divided. Any other status, a rejection included, becomes
        // "Waiting".
        if (s["status"] == "Approved") {
            s["commission_percent"] = "0.00";
            s["commission_amount"] = "0.00";
        } else {
            s["status"] = "Waiting";
        }
    }
    return record;
}

Json lead(int sample, const char* id, const char* number, const char* client, const char* stage) {
    Json d = crm_samples::leadDetail(sample);
    d["id"] = id;
    d["lead_no"] = number;
    d["client_name"] = client;
    d["status"] = "Lead";
    d["status_sub"] = stage;
    d["priority"] = 3;
    d["created_at"] = d["updated_at"] = "2026-03-20T02:30:00.000000Z";
    return d;
}

Json bid(const char* id, const char* number, const char* client, const char* stage, const QString& base) {
    Json b = withOpenShares(sample::bidDetail(sample::bidIds().first())["data"], base);
    b["id"] = id;
    b["bid_no"] = number;
    b["client_name"] = client;
    b["status_sub"] = stage;
    b["lead_type"] = "Indirect";
    return b;
}

// A list row of the bid `b`, in the sample list's shape.
Json bidRow(const Json& b) {
    // The sample row decides which keys come out: a key the bid lacks keeps the sample's value,
    // and a key only the bid has is left out.
    Json row = sample::bidList("")["data"]["data"][0];
    for (auto it = row.begin(); it != row.end(); ++it)
        if (b.contains(it.key())) it.value() = b[it.key()];
    return row;
}

}  // namespace

// `base` has to end in a slash, as "files/" is joined straight onto it. Documents are appended, so
// a second call with the same map would list them twice.
QList<Json> commissionStageLeads(const QString& base, QMap<QString, QList<Json>>& documents) {
    Json commission = withOpenShares(lead(3, kCommissionLead, "LD-2026-9101", "PT Sumber Tani Lestari", "Commission"), base);
    commission["deposit_status"] = false;
    commission["deposit_min"] = "0.00";
    Json proposal = crm_stage_samples::stageRecord(
        lead(2, kProposalLead, "LD-2026-9102", "CV Dapur Nusantara Sejahtera", "Proposal"), base);
    proposal["lead_type"] = "Indirect";
    for (const Json& doc : crm_stage_samples::documents(kProposalLead, base + "files/"))
        documents[kProposalLead].append(doc);
    return {commission, proposal};
}

void installCommissionStagesDemo(FakeBackend& backend) {
    // File addresses are made when asked: the back end's own address is known once it listens.
    const auto bids = [&backend] {
        const QString base = backend.baseUrl();
        return QList<Json>{bid(kRevisionBid, "BD-2026-9103", "Hotel Pantai Kuta Asri", "Proposal Revision", base),
                           bid(kSalesBid, "BD-2026-9104", "Klinik Sehat Sentosa", "Sales Revision", base)};
    };
    // Engineer saves are kept for the run, by bid.
    auto engineers = std::make_shared<QMap<QString, Json>>();
    for (const char* id : {kRevisionBid, kSalesBid}) {
        const QString key = QString::fromLatin1(id);
        backend.onHandler("GET", "/api/v1/bid/" + key + "/show", [bids, key, engineers](const RecordedRequest&) {
            for (Json b : bids())
                if (b["id"] == key.toStdString()) {
                    // The bid is a fresh copy without earlier saves, so the kept choice has to be
                    // put in at every read.
                    if (engineers->contains(key)) b["engineers"] = engineers->value(key);
                    return ScriptedReply::json(sample::ok(demoBidMoved(b)));
                }
            return ScriptedReply::json(sample::ok(nullptr), 404);
        });
        backend.onHandler("PUT", "/api/v1/bid/proposal_revision/" + key + "/engineer/update",
                          [&backend, key, engineers](const RecordedRequest& r) {
                              // A null result means the choice was refused: the map is left alone
                              // and the engineers saved before stay in force.
                              const Json chosen = demoEngineerEntries(backend.baseUrl(), key, r.json);
                              if (chosen.is_null())
                                  return ScriptedReply::json(crm_samples::envelope(false, "The engineer field is required."), 422);
                              engineers->insert(key, chosen);
                              return ScriptedReply::json(sample::ok(nullptr));
                          });
        backend.onHandler("GET", "/api/v1/lead/docs/" + key + "/index", [&backend, key](const RecordedRequest&) {
            return ScriptedReply::json(sample::ok(crm_stage_samples::documents(key, backend.baseUrl() + "files/")));
        });
        demoRevisionSubmits(backend, key);
        // Both updates get a fixed success reply. The values sent are not stored here, so they do
        // not show in the next read of the bid.
        for (const char* path : {"sales_revision/%1/update", "proposal_revision/%1/cost/update"})
            backend.onJson("PUT", "/api/v1/bid/" + QString::fromLatin1(path).arg(key), sample::ok(nullptr));
    }
    // The whole bid list and the revised tab show the two bids first.
    backend.onHandler("GET", "/api/v1/bid/index", [bids](const RecordedRequest&) {
        Json list = sample::bidList(QString());
        Json rows = Json::array();
        // The row is cut from what demoBidMoved returns, not from the bid as built. The request's
        // search and paging values are not looked at, so the two bids lead every reply.
        for (const Json& b : bids()) rows.push_back(bidRow(demoBidMoved(b)));
        for (const Json& row : list["data"]["data"]) rows.push_back(demoBidMoved(row));
        list["data"]["data"] = rows;
        return ScriptedReply::json(list);
    });
    demoAddBidStageRows(1, [bids] {
        Json rows = Json::array();
        for (const Json& b : bids()) rows.push_back(bidRow(b));
        return rows;
    });
}
