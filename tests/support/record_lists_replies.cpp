/*
 * Registers handlers on the fake back end that build their replies from the record id found in the
 * request. List and specification replies go through one shared check that can turn them into a
 * refusal; saves and rates skip it and are the same for every record.
 */
#include "record_lists_replies.h"

#include "crm_samples.h"
#include "grid_fixture.h"
#include "survey_samples.h"

namespace recordlists {

QString connectionOf(const QString& record) { return u'c' + record; }

// A whole number per record, so two records' pages never agree.
QString capacityOf(const QString& record) { return QString::number(1000 + record.toInt() % 1000); }

void serve(FakeBackend& b, std::function<bool(const QString& record)> fails) {
    // The predicate is asked at each request, not once here, so a test can change which records
    // are refused between requests. The handlers hold copies because they run after serve() has
    // returned.
    auto reply = [fails](const QString& record, qb::Json ok) {
        return fails(record) ? ScriptedReply::json(crm_samples::envelope(false, "No")) : ScriptedReply::json(std::move(ok));
    };
    // The path starts with a slash, so part 0 is empty: in /api/v1/lead/building/9/index part 5 is
    // 9.
    auto segment = [](const RecordedRequest& r, int index) { return r.path.split(u'/').value(index); };
    b.onShape("GET", "/api/v1/lead/building/*/index", [reply, segment](const RecordedRequest& r) {
        return reply(segment(r, 5), surveysamples::buildingList(segment(r, 5)));
    });
    b.onShape("GET", "/api/v1/lead/contact/*", [reply, segment](const RecordedRequest& r) {
        return reply(segment(r, 5), surveysamples::contactPersons(segment(r, 5)));
    });
    b.onShape("GET", "/api/v1/lead/docs/*/index", [reply, segment](const RecordedRequest& r) {
        return reply(segment(r, 5), surveysamples::documents(segment(r, 5)));
    });
    b.onHandler("GET", "/api/v1/lead/connection/index", [reply](const RecordedRequest& r) {
        const QString record = r.queryValue("q_lead_id");
        return reply(record, surveysamples::connectionList(record));
    });
    b.onShape("GET", "/api/v1/lead/connection/technical_spesification/*/show", [reply, segment](const RecordedRequest& r) {
        // Undoes connectionOf(): c9121 gives record 9121, whose capacity is then sent as 1121.00.
        const QString record = segment(r, 6).mid(1);
        const std::string capacity = (capacityOf(record) + QStringLiteral(".00")).toStdString();
        return reply(record, gridfixture::specification("Connection of " + record, capacity.c_str(), "VA",
                                                        "220 V - 1 Phase", "1", "VA", "1"));
    });
    b.onShape("PUT", "/api/v1/lead/connection/technical_spesification/*/update",
              [](const RecordedRequest&) { return ScriptedReply::json(gridfixture::status(true)); });
    b.onJson("POST", "/api/v1/lead/docs/store", gridfixture::status(true));
    b.onJson("POST", "/api/v1/lead/image/store", gridfixture::status(true));
    b.onJson("GET", "/api/v1/rate/index", gridfixture::rates());
}

}  // namespace recordlists
