/*
 * Builds canned JSON replies for grid connections, their rates and their bills, each wrapped by
 * the shared envelope helper. List replies put their rows under an inner "data" key, while single
 * records are passed as a bare object. Empty or zero arguments mostly become JSON null, so tests
 * can cover absent values. The functions share no state, and bills builds its rows through bill.
 */
#include "grid_fixture.h"

#include "crm_samples.h"

namespace gridfixture {

namespace {
std::string gridText(const QString& t) {
    return t.toStdString();
}
}  // namespace

qb::Json connectionList(const QList<Connection>& rows) {
    qb::Json data = qb::Json::array();
    for (const Connection& c : rows) {
        qb::Json row = {{"id", gridText(c.id)},
                        {"connection_name", gridText(c.name)},
                        {"created_by", gridText(c.createdBy)},
                        {"ts_amount", "2200.00"},
                        {"ts_amount_uom", "VA"},
                        {"ts_phase", "220 V - 1 Phase"},
                        {"yei_ds", 3},
                        {"yei_amount", "4200"},
                        {"yei_amount_uom", "kWh"},
                        {"yei_ur", "75"},
                        {"fi_amount", "3250000.00"},
                        {"fi_amount_uom", "IDR"},
                        {"fi_avg_rate", "1444.70"},
                        {"rate", {{"id", "2"}, {"rate_group", "R-1/TR"}, {"power_limit", "2200 VA"}}}};
        // Without a picture the "grid_connection" key is absent, not null. With one, the picture
        // id is the row id plus "9", so connection "12" gets picture "129".
        if (c.picture) {
            qb::Json pic = {{"id", gridText(c.id + "9")}, {"image", "http://127.0.0.1:9/none.png"}};
            pic["desc"] = c.pictureDesc.isEmpty() ? qb::Json(nullptr) : qb::Json(gridText(c.pictureDesc));
            row["grid_connection"] = pic;
        }
        data.push_back(row);
    }
    return crm_samples::envelope(true, "Success", {{"data", data}});
}

qb::Json specification(const QString& name, const char* tsAmount, const QString& unit, const QString& phase,
                       const QString& rateId, const QString& maxUom, const QString& tsRateId) {
    qb::Json d = {{"id", "51"}, {"connection_name", gridText(name)}};
    // Only a null pointer gives JSON null here; an empty C string stays an empty string, unlike
    // the QString arguments below.
    d["ts_amount"] = tsAmount ? qb::Json(tsAmount) : qb::Json(nullptr);
    d["ts_amount_uom"] = unit.isEmpty() ? qb::Json(nullptr) : qb::Json(gridText(unit));
    d["ts_phase"] = phase.isEmpty() ? qb::Json(nullptr) : qb::Json(gridText(phase));
    d["ts_rate_id"] = tsRateId.isEmpty() ? qb::Json(nullptr) : qb::Json(gridText(tsRateId));
    // The rate is left out only when both arguments are empty. A rate id alone still gives a rate,
    // with a null upper unit.
    if (!maxUom.isEmpty() || !rateId.isEmpty())
        d["rate"] = {{"id", gridText(rateId)}, {"power_limit_max_uom", maxUom.isEmpty() ? qb::Json(nullptr) : qb::Json(gridText(maxUom))}};
    return crm_samples::envelope(true, "Success", d);
}

qb::Json rates() {
    qb::Json rows = qb::Json::array();
    const char* units[] = {"VA", "kVA", "MVA", "W"};
    // The limit doubles with each row: 900, 1800, 3600, 7200.
    for (int i = 0; i < 4; ++i)
        rows.push_back({{"id", std::to_string(i + 1)},
                        {"rate_group", "R-" + std::to_string(i + 1)},
                        {"power_limit", "up to " + std::to_string(900 << i)},
                        {"power_limit_max_uom", units[i]}});
    return crm_samples::envelope(true, "Success", {{"data", rows}});
}

qb::Json bill(const QString& date, const QString& lwbp, const QString& wbp) {
    // The id is "7" plus the month digits, so "2025-03-01" gives "703". The date needs at least
    // five characters, or substr throws.
    return {{"id", "7" + gridText(date.left(7)).substr(5)},
            {"bill_date", gridText(date)},
            {"lwbp", gridText(lwbp)},
            {"wbp", gridText(wbp)},
            {"amount_kwh", "1000.00"},
            {"amount_idr", "1699530.00"}};
}

qb::Json bills(const QStringList& lwbp) {
    qb::Json rows = qb::Json::array();
    int month = 1;
    for (const QString& v : lwbp) {
        // Months are zero-padded and count from January, so more than twelve figures would run
        // past "2025-12-01". The wbp figure is the same in every row, whatever lwbp holds.
        qb::Json b = bill(QStringLiteral("2025-%1-01").arg(month, 2, 10, QChar(u'0')), v, QStringLiteral("50.00"));
        // Replaces the id bill derived from the date: the rows become "801", "802" and so on.
        b["id"] = std::to_string(800 + month);
        rows.push_back(b);
        ++month;
    }
    return crm_samples::envelope(true, "Success", {{"data", rows}});
}

qb::Json yearEnjoy(const QString& name, int yeiDs) {
    qb::Json d = {{"id", "51"}, {"connection_name", gridText(name)}};
    // Zero stands for no value and is sent as null.
    d["yei_ds"] = yeiDs ? qb::Json(yeiDs) : qb::Json(nullptr);
    return crm_samples::envelope(true, "Success", d);
}

qb::Json added(const QString& id) {
    return crm_samples::envelope(true, "Success", {{"id", gridText(id)}, {"connection_name", "Sambungan Baru"}});
}

qb::Json status(bool ok) {
    return crm_samples::envelope(ok, ok ? "Success" : "Failed");
}

}  // namespace gridfixture
