#include "crm_stage_samples.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "sample/bid_project_sample.h"

#include <memory>

// The lease-to-own offer of the bid in "Offer": ten yearly rates in millions of rupiah (the unit
// the offer's deposit term is read in), a minimum deposit of 30 %, and saved terms kept for the
// run. The bid in "Approval" and the direct project keep their own records.
namespace {

using qb::Json;

constexpr const char* kOfferBid = "b-101";

struct Terms {
    std::string deposit = "30.00";
    qint64 years = 8;
};

}  // namespace

Json demoFlexileaseRates() {
    // The customer's yearly electricity cost the plan is measured against, growing 5 % a year.
    const char* totals[] = {"250.00", "262.50", "275.60", "289.40", "303.90",
                            "319.10", "335.00", "351.80", "369.40", "387.80"};
    Json rows = Json::array();
    for (int year = 1; year <= 10; ++year)
        rows.push_back({{"id", "flr-" + std::to_string(year)}, {"year", year}, {"yield", "1.35"},
                        {"price", "1444.70"}, {"total", totals[year - 1]}, {"created_by", "u-1"},
                        {"updated_by", nullptr}, {"created_at", "2026-02-02 09:00:00"},
                        {"updated_at", "2026-02-02 09:00:00"}});
    return sample::ok(Json{{"data", rows}, {"meta", {{"current_page", 1}, {"last_page", 1}, {"per_page", 50}, {"total", 10}}}});
}

void installFlexileaseDemo(FakeBackend& backend) {
    backend.onJson("GET", "/api/v1/flexilease_rate/index", demoFlexileaseRates());
    auto terms = std::make_shared<Terms>();
    const QString id = QString::fromLatin1(kOfferBid);
    backend.onHandler("GET", "/api/v1/bid/" + id + "/show", [&backend, terms, id](const RecordedRequest&) {
        Json bid = crm_stage_samples::stageRecord(sample::bidDetail(id)["data"], backend.baseUrl());
        bid["deposit_min"] = "30.00";
        bid["deposit_percent"] = terms->deposit;
        bid["flexilease_duration_year"] = terms->years;
        return ScriptedReply::json(sample::ok(demoBidMoved(bid)));
    });
    backend.onHandler("PUT", "/api/v1/bid/flexilease/" + id + "/update", [terms](const RecordedRequest& r) {
        bool depositOk = false;
        bool yearsOk = false;
        const int deposit = r.formValue("deposit_percent").toInt(&depositOk);
        const int years = r.formValue("flexilease_duration_year").toInt(&yearsOk);
        if (!depositOk || !yearsOk || deposit < 30 || deposit > 100 || years < 0 || years > 10)
            return ScriptedReply::json(Json{{"status", false}, {"message", "The deposit percent must be at least 30."}});
        terms->deposit = std::to_string(deposit) + ".00";
        terms->years = years;
        return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});
    });
}
