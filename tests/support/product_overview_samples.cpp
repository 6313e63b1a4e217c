/*
 * Builds product overview records as JSON in layers: a panel sample gets stage parts and a new id,
 * then product lines, and last the amounts worked out from those lines. The indirect lead, the bid
 * and the project take this path through indirect(), while the direct lead has no lines and gets
 * its amounts as fixed text. Quotation documents are made separately and tied to a record by its
 * id.
 */
#include "product_overview_samples.h"

#include "crm_stage_samples.h"
#include "sample/bid_project_sample.h"
#include "stage_panel_samples.h"

#include <cstdio>

namespace product_overview_samples {

using qb::Json;

namespace {

std::string overviewText(const QString& s) { return s.toStdString(); }

std::string money(long long v) { return std::to_string(v) + ".00"; }

// The lines carry the id given here, so callers pass the same id to indirect(). They are neither
// in id order nor grouped: Harvest comes second and again last.
Json lines(const QString& id) {
    using crm_stage_samples::costLine;
    return Json::array({
        costLine(id, "p7", "Accessories", "Kabel PV 6 mm (per meter)", 120, "18500.00"),
        costLine(id, "p1", "Harvest", "Panel Surya Mono 550 Wp", 40, "2750000.00"),
        costLine(id, "p5", "X", "Jasa Pengiriman Kupang", 1, "3500000.00"),
        costLine(id, "p3", "Store", "Baterai LiFePO4 5 kWh", 2, "18500000.00"),
        costLine(id, "p2", "Convert", "Inverter Hybrid 10 kW", 1, "28500000.00"),
        costLine(id, "p6", nullptr, "Biaya Perizinan PLN", 1, "2250000.00"),
        costLine(id, "p4", "Enjoy", "Smart Meter Monitoring", 2, "1500000.00"),
        costLine(id, "p8", "Standard Package", "Paket Standar 10 kWp", 1, "45000000.00"),
        costLine(id, "p9", "Harvest", "Mounting Rail Aluminium", 24, "425000.00"),
    });
}

// A stage panel record of `panelId`'s kind as record `id`, with the stage parts.
Json base(const QString& panelId, const QString& id, const QString& fileBase) {
    Json r = crm_stage_samples::stageRecord(stage_panel_samples::record(panelId), fileBase);
    r["id"] = overviewText(id);
    return r;
}

}  // namespace

// Works in whole units, and each division drops the fraction. A gross of 1000000 at 5 percent
// gives discount 50000, amount 950000, VAT 104500 and total 1054500.
void setAmounts(Json& record, int percent) {
    long long gross = 0;
    for (const Json& line : record["costs"]) {
        // Only the part before the point counts, so "18500.00" is read as 18500; a line without a
        // price adds nothing.
        const std::string price = line.value("price", std::string("0"));
        gross += line.value("qty", 0LL) * std::stoll(price.substr(0, price.find('.')));
    }
    const long long discount = gross * percent / 100;
    const long long amount = gross - discount;
    const long long vat = amount * 11 / 100;
    record["discount_percent"] = money(percent);
    record["discount_amount"] = money(discount);
    record["amount_final"] = money(amount);
    record["vat_percent"] = "11.00";
    record["vat_amount"] = money(vat);
    record["total_final"] = money(amount + vat);
}

namespace {

// An indirect record of a panel sample's kind: its number under `numberKey`, the lines, the
// amounts at `percent` discount and a quotation named after the number.
Json indirect(const QString& panelId, const QString& id, const char* numberKey, const std::string& number,
              Json costs, int percent, const QString& fileBase) {
    Json r = base(panelId, id, fileBase);
    r[numberKey] = number;
    r["lead_type"] = "Indirect";
    r["costs"] = std::move(costs);
    // Reads the lines back from the record, so costs has to be set first.
    setAmounts(r, percent);
    r["quotation"] = overviewText(fileBase) + "quotations/" + number + ".pdf";
    return r;
}

}  // namespace

Json indirectLead(const QString& fileBase) {
    Json r = indirect("9001", kIndirectLead, "lead_no", "LD-2026-9121", lines(kIndirectLead), 5, fileBase);
    r["client_name"] = "PT Sinar Padi Makmur";
    return r;
}

Json directLead(const QString& fileBase) {
    Json r = base(QStringLiteral("9001"), kDirectLead, fileBase);
    r["lead_no"] = "LD-2026-9122";
    r["client_name"] = "CV Rempah Nusantara";
    r["lead_type"] = "Direct";
    r["costs"] = Json::array();
    r["discount_percent"] = "0.00";
    r["discount_amount"] = "0.00";
    // There are no lines to add up, so the figures are written out: 11 percent of 385000000 is
    // 42350000, together 427350000.
    r["amount_final"] = "385000000.00";
    r["vat_percent"] = "11.00";
    r["vat_amount"] = "42350000.00";
    r["total_final"] = "427350000.00";
    r["quotation"] = nullptr;
    return r;
}

Json revisionBid(const QString& fileBase) {
    Json costs = lines(kRevisionBid);
    // Position 5 is p6 in the order of lines(), so a line added or moved before it there changes
    // this number. Erasing first also keeps p6 out of the amounts.
    costs.erase(costs.begin() + 5);  // no typeless line on the bid
    return indirect("9004", kRevisionBid, "bid_no", "BD-2026-9123", std::move(costs), 10, fileBase);
}

Json project(const QString& fileBase) {
    return indirect("9005", kProject, "project_no", "PRJ-2026-9124", lines(kProject), 7, fileBase);
}

Json quotations(const QString& recordId, int count, const QString& fileBase) {
    Json out = Json::array();
    for (int i = 1; i <= count; ++i) {
        char at[32];
        // Number 1 falls on 3 March at 09:15, number 2 on 4 March at 10:15. The hour grows too, so
        // number 15, at 23:15, is the last with a valid time.
        std::snprintf(at, sizeof at, "2026-03-%02d %02d:15:00", 2 + i, 8 + i);
        out.push_back(crm_stage_samples::document(recordId, "q" + QString::number(i), "Quotation", "Lead", at, fileBase));
    }
    // Dated before the quotations though it comes last, and present even when count is 0.
    out.push_back(crm_stage_samples::document(recordId, "er1", "Engineering Report", "Proposal", "2026-03-01 10:00:00",
                                              fileBase));
    return out;
}

}  // namespace product_overview_samples
