/*
 * Checks how survey and installation job replies turn from JSON into typed records and back.
 * Several tests take a sample reply for a JobReply kind, change one value through a JSON pointer,
 * pass it through jobDecode and compare what is written with what was sent. Others write
 * default-built records through jobEmpty and hold their keys, in order, against the key tables, or
 * look at the fields of a read record. Replies are built inside each test, so no state passes
 * between tests and their order does not matter.
 */
#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "datalayers/models/myjobs/myjobs_installation_list_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"
#include "sample/bid_project_sample.h"
#include "sample/myjobs_sample.h"
#include "test_registry.h"

#include <QSet>
#include <QTest>

#include <type_traits>

using qb::Json;

namespace {

// Namesakes of different job replies are types of their own.
static_assert(!std::is_same_v<myjobs::survey_list::FluffyUser, myjobs::survey_detail::FluffyUser>);
static_assert(!std::is_same_v<myjobs::survey_detail::PurpleUser, myjobs::info_survey::PurpleUser>);
static_assert(!std::is_same_v<myjobs::installation_list::Engineer, myjobs::installation_detail::Engineer>);
static_assert(!std::is_same_v<myjobs::installation_list::Datum, myjobs::survey_list::Datum>);

// Selects both the sample to send and the record type that reads it, so the two switches below
// must agree on each kind. Data rows carry the kind as an int and the tests cast it back.
enum class JobReply { SurveyList, SurveyDetail, SurveyInfo, InstallationList, InstallationDetail };

// A sample reply of each kind.
Json jobSampleReply(JobReply kind) {
    switch (kind) {
    case JobReply::SurveyList: {
        // Two rows, because envelopesAndPages alters both: it drops `surveyors` from row 0 and
        // sets it to null in row 1.
        Json rows = Json::array({sample::surveyJobRow("2041"), sample::surveyJobRow("2002")});
        return sample::ok(sample::jobPage(rows, "https://api.quorbit.example/api/v1/myjob/survey/index", 1, 50));
    }
    case JobReply::SurveyDetail: return sample::ok(sample::surveyJobDetail("2041"));
    case JobReply::SurveyInfo: return sample::ok(sample::surveyJobInfo("2041"));
    case JobReply::InstallationList: {
        Json rows = Json::array({sample::installationJobRow("1977"), sample::installationJobRow("1964")});
        return sample::ok(sample::jobPage(rows, "https://api.quorbit.example/api/v1/myjob/installation/index", 1, 50));
    }
    case JobReply::InstallationDetail: return sample::ok(sample::installationJobDetail("1977"));
    }
    // Reached only when an int that matches no enumerator was cast to JobReply; nullptr becomes a
    // JSON null.
    return nullptr;
}

// The record type is fixed at compile time, so jobDecode needs one instantiation per kind. A
// failed read ends here as nullopt, which keeps it apart from a record that was read and wrote
// nulls.
template <class R>
std::optional<Json> jobRoundTrip(const Json& sent) {
    auto r = qb::fromJson<R>(sent);
    if (!r) return std::nullopt;
    return qb::toJson(*r);
}

// The reply read and written back, or nothing when it does not read.
std::optional<Json> jobDecode(JobReply kind, const Json& sent) {
    switch (kind) {
    case JobReply::SurveyList: return jobRoundTrip<myjobs::MyJobsSurveyListResponse>(sent);
    case JobReply::SurveyDetail: return jobRoundTrip<myjobs::MyJobsSurveyDetailResponse>(sent);
    case JobReply::SurveyInfo: return jobRoundTrip<myjobs::InfoSurveyResponseMyJobs>(sent);
    case JobReply::InstallationList: return jobRoundTrip<myjobs::MyJobsInstallationListResponse>(sent);
    case JobReply::InstallationDetail: return jobRoundTrip<myjobs::MyJobsInstallationDetailResponse>(sent);
    }
    return std::nullopt;
}

// Keeps the iteration order and does not sort, so comparing two such lists checks order as well as
// presence. `o` has to be an object or null: key() throws for the elements of an array, while a
// null has nothing to iterate and gives an empty list.
QStringList jobKeysOf(const Json& o) {
    QStringList keys;
    for (auto it = o.begin(); it != o.end(); ++it) keys << QString::fromStdString(it.key());
    return keys;
}

// simplified() trims the ends and squeezes runs of whitespace, so a doubled space in a table does
// not produce an empty key.
QStringList jobKeys(const char* spaced) {
    return QString::fromLatin1(spaced).simplified().split(' ');
}

// The five job records start with these keys, in this order. Adjacent literals are joined without
// a separator, so each line but the last must end in a space; otherwise `priority` and
// `price_amount` would merge into one key.
const char* const kJobLeadKeys =
    "id contact_id contact_address_id category type client_name electrical_use desc status status_sub priority "
    "price_amount survey_at propose_at address created_by updated_by created_at updated_at project_no bid_no lead_no "
    "discount_percent discount_amount amount_final vat_percent vat_amount total_final deposit_min deposit_percent "
    "deposit_amount roi_percent roi_amount quotation user_id self_survey_flag commission_percent commission_total "
    "flexilease_duration_year bid_version project_id deposit_status progress";
// DataSurvey and DataInstallation write this group right after the lead keys. InfoSurvey takes
// only `project_surveys` from it, and the list rows take none.
const char* const kJobProjectKeys =
    "project_name project_date project_type has_system_data project_status estimated_monthly_bill project_surveys";
// The 33 user keys less `password_otp`.
const char* const kJobUserKeys =
    "id code name phone email status picture blocked blocked_reason user_id referral country_id_old province "
    "province_id_old city city_id_old district district_id_old village village_id_old address first_name "
    "middle_name last_name gender date_of_birth country_id_old_2 province_id city_id district_id village_id "
    "country_id";
const char* const kJobContactKeys =
    "id user_id type relation created_by updated_by created_at updated_at user_contact_id user";
const char* const kJobAddressKeys =
    "id contact_id name address latitude longitude pic phone areal harvest favorite notes created_by updated_by "
    "created_at updated_at user_id";
const char* const kJobSurveyorKeys =
    "id project_id contact_id commission_percent commission_amount created_by updated_by created_at updated_at "
    "status contact";
const char* const kJobHistoryKeys =
    "id project_id status desc user_id created_by updated_by created_at updated_at active_flag";
const char* const kJobChatRoomKeys = "id project_id type name image created_by updated_by created_at updated_at";
const char* const kJobEngineerKeys =
    "id project_id type user_id created_by updated_by created_at updated_at status user";
// Shared by the pictures of list rows and of the installation detail. The detail pictures write
// one more key, `user`, which the key test appends.
const char* const kJobPictureKeys =
    "id project_id type category image created_by updated_by created_at updated_at desc project_connection_id "
    "building_id calculation_id category_sub date extension";
// First of four nested tables: a cost holds `product`, a product holds `sub_category`, and that
// one holds `category`.
const char* const kJobCostKeys =
    "id project_id type item_id item_name qty price created_by updated_by created_at updated_at amount product";
const char* const kJobProductKeys =
    "id product_category_sub_id type name datasheet picture conversion price discount_percent price_amount status "
    "created_by updated_by created_at updated_at desc discount_amount weight dimension index sub_category";
const char* const kJobSubCategoryKeys =
    "id product_category_id name uoms price status created_by updated_by created_at updated_at category";
const char* const kJobCategoryKeys = "id name desc status created_by updated_by created_at updated_at initial";
const char* const kJobMetaKeys = "current_page from last_page links path per_page to total";

// Writes a value-initialised record, so its keys can be learned without a sample. That works
// because toJson also writes the keys of fields without a value. R must be default constructible.
template <class R>
Json jobEmpty() {
    return qb::toJson(R{});
}

// Every scalar and record of a record built in code is null, every list [].
void expectJobAllEmpty(const Json& o, const QStringList& lists) {
    // Only keys that `o` has are looked at; whether the set is right is the business of
    // recordsWriteTheirTablesKeys. QVERIFY2 returns from this helper alone, so after a failure the
    // calling test is marked failed but still goes on to its next record.
    for (auto it = o.begin(); it != o.end(); ++it) {
        const QString key = QString::fromStdString(it.key());
        if (lists.contains(key)) QVERIFY2(it.value() == Json::array(), qPrintable(key));
        else QVERIFY2(it.value().is_null(), qPrintable(key));
    }
}

}  // namespace

// Qt Test runs the private slots as tests and calls a slot ending in _data first, to fill the
// table for the test of the same name. There is no init or cleanup slot, as everything a test uses
// is local to it.
class MyJobsRecordsTest : public QObject {
    Q_OBJECT
private slots:
    void samplesRoundTripWhole_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("survey list") << int(JobReply::SurveyList);
        QTest::newRow("survey detail") << int(JobReply::SurveyDetail);
        QTest::newRow("survey info") << int(JobReply::SurveyInfo);
        QTest::newRow("installation list") << int(JobReply::InstallationList);
        QTest::newRow("installation detail") << int(JobReply::InstallationDetail);
    }
    void samplesRoundTripWhole() {
        QFETCH(int, kind);
        const Json sent = jobSampleReply(JobReply(kind));
        const auto back = jobDecode(JobReply(kind), sent);
        QVERIFY(back);
        // Every key lands in its field and comes back in the server's order.
        QCOMPARE(QString::fromStdString(back->dump()), QString::fromStdString(sent.dump()));
    }

    // Comparing string lists is sensitive to order, so a key that is absent, extra, renamed or
    // moved fails the line of its record. A new record field needs its key at the same place in
    // the table.
    void recordsWriteTheirTablesKeys() {
        const QStringList lead = jobKeys(kJobLeadKeys);
        const QStringList project = lead + jobKeys(kJobProjectKeys);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::DataSurvey>()),
                 project + jobKeys("contact contact_address surveyors images histories image_surveys chat_rooms"));
        // The info record goes straight from the lead keys to `project_surveys` and has no
        // `images`; infoReadsWithoutProjectKeysOrImages sends those other keys and expects them to
        // be dropped.
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::InfoSurvey>()),
                 lead + jobKeys("project_surveys contact contact_address surveyors engineers costs image_surveys "
                                "histories image_installations chat_rooms"));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::DataInstallation>()),
                 project + jobKeys("contact contact_address surveyors engineers costs image_surveys histories "
                                   "image_installations"));
        // The two list rows differ only in their last list: `image_surveys` for surveys,
        // `image_installations` for installations. Both carry `engineers` and `images` together,
        // which none of the three records above does.
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_list::Datum>()),
                 lead + jobKeys("contact contact_address surveyors engineers images histories image_surveys"));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::Datum>()),
                 lead + jobKeys("contact contact_address surveyors engineers images histories image_installations"));

        // Seven user types write the same key list, though some fields are typed differently, as
        // the strictness rows show. Each is compared because they are separate types, and a change
        // to one does not reach the others.
        const QStringList user = jobKeys(kJobUserKeys);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_list::FluffyUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_list::PurpleUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_detail::FluffyUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::PurpleUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::EngineerUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::EngineerUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::FluffyUser>()), user);
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::info_survey::DataContact>()), jobKeys(kJobContactKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::SurveyorContact>()), jobKeys(kJobContactKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_detail::ContactAddress>()), jobKeys(kJobAddressKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_list::Surveyor>()), jobKeys(kJobSurveyorKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::info_survey::History>()), jobKeys(kJobHistoryKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_detail::ChatRoom>()), jobKeys(kJobChatRoomKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::Engineer>()), jobKeys(kJobEngineerKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::Image>()), jobKeys(kJobPictureKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::ImageSurvey>()), jobKeys(kJobPictureKeys) << "user");
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::ImageInstallation>()),
                 jobKeys(kJobPictureKeys) << "user");
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::ImageInstallationUser>()), jobKeys("id name"));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::Cost>()), jobKeys(kJobCostKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::Product>()), jobKeys(kJobProductKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::SubCategory>()), jobKeys(kJobSubCategoryKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_detail::Category>()), jobKeys(kJobCategoryKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_list::Meta>()), jobKeys(kJobMetaKeys));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::survey_list::Links>()), jobKeys("first last prev next"));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::installation_list::Link>()), jobKeys("url label active"));
        QCOMPARE(jobKeysOf(jobEmpty<myjobs::MyJobsSurveyListResponse>()), jobKeys("status message data"));
    }

    // The named lists must come out as [] and any other key as null. A default such as 0 or an
    // empty string would fail here, because a receiver could not tell it from a value that was
    // really set.
    void recordsBuiltInCodeWriteNullsAndEmptyLists() {
        expectJobAllEmpty(jobEmpty<myjobs::DataSurvey>(),
                       jobKeys("project_surveys surveyors images histories image_surveys chat_rooms"));
        expectJobAllEmpty(jobEmpty<myjobs::InfoSurvey>(),
                       jobKeys("project_surveys surveyors engineers costs image_surveys histories "
                               "image_installations chat_rooms"));
        expectJobAllEmpty(jobEmpty<myjobs::DataInstallation>(),
                       jobKeys("project_surveys surveyors engineers costs image_surveys histories "
                               "image_installations"));
        expectJobAllEmpty(jobEmpty<myjobs::installation_list::Meta>(), jobKeys("links"));
    }

    // `path` is a JSON pointer into the sample, `value` the JSON text to put there, and `reads`
    // tells whether the reply must still decode. A false row states that one wrongly typed value
    // costs the caller the whole reply, not just that field.
    void strictness_data() {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("value");
        QTest::addColumn<bool>("reads");
        const int sl = int(JobReply::SurveyList), sd = int(JobReply::SurveyDetail), si = int(JobReply::SurveyInfo),
                  il = int(JobReply::InstallationList), id = int(JobReply::InstallationDetail);
        // Values are JSON text, so the inner quotes carry the type: the row `priority text` sends
        // the string "2", while `row id number` sends the number 7.
        struct Row {
            const char* name;
            int kind;
            const char* path;
            const char* value;
            bool reads;
        };
        // In list replies /data is the page and /data/data its rows, so /data/data/0/id is the id
        // of the first row; in the other replies /data is the job itself. The `no object` rows put
        // something else where a record belongs, and an empty array fails there too, as in
        // `contact no object`.
        const Row rows[] = {
            {"row id number", sl, "/data/data/0/id", "7", false},
            {"lead_no number", il, "/data/data/0/lead_no", "3001", false},
            {"priority text", sd, "/data/priority", R"("2")", false},
            {"progress fraction", si, "/data/progress", "5.5", false},
            {"current_page text", sl, "/data/meta/current_page", R"("1")", false},
            {"self_survey_flag 0", sd, "/data/self_survey_flag", "0", false},
            {"self_survey_flag 1", sl, "/data/data/0/self_survey_flag", "1", false},
            {"surveyors object", sl, "/data/data/0/surveyors", "{}", false},
            {"surveyor no object", sd, "/data/surveyors/0", "5", false},
            {"history no object", si, "/data/histories/0", R"("x")", false},
            {"chat room no object", sd, "/data/chat_rooms/0", "[]", false},
            {"engineer no object", il, "/data/data/0/engineers/0", "1", false},
            {"detail engineer no object", id, "/data/engineers/0", R"("x")", false},
            {"image no object", il, "/data/data/0/images/0", "null", false},
            {"cost no object", id, "/data/costs/0", "3", false},
            {"data no object", sl, "/data", "[]", false},
            {"detail data no object", sd, "/data", R"("x")", false},
            {"links no object", sl, "/data/links", R"("x")", false},
            {"meta no object", il, "/data/meta", "5", false},
            {"contact no object", sd, "/data/contact", "[]", false},
            {"contact_address no object", si, "/data/contact_address", R"("a")", false},
            {"user no object", sd, "/data/contact/user", "5", false},
            {"product no object", id, "/data/costs/0/product", R"("p")", false},
            {"qty text", id, "/data/costs/0/qty", R"("2")", false},
            {"cost price number", id, "/data/costs/0/price", "2750000", false},
            {"list user otp number", il, "/data/data/0/contact/user/password_otp", "731905", false},
            {"list engineer otp number", il, "/data/data/0/engineers/0/user/password_otp", "731905", false},
            {"survey user otp number", sd, "/data/contact/user/password_otp", "731905", true},
            // The same value, typed differently by each file.
            {"middle_name list engineer", il, "/data/data/0/engineers/0/user/middle_name", "7", false},
            {"middle_name detail engineer", id, "/data/engineers/0/user/middle_name", "7", true},
            {"province list contact user", il, "/data/data/0/contact/user/province", "12", false},
            {"province survey detail contact user", sd, "/data/contact/user/province", "12", true},
            {"country_id info surveyor user", si, "/data/surveyors/0/contact/user/country_id", R"("62")", false},
            {"country_id info contact user", si, "/data/contact/user/country_id", R"("62")", true},
            {"building_id installation picture", id, "/data/image_installations/0/building_id", "5", true},
            {"building_id survey picture", id, "/data/image_surveys/0/building_id", "5", false},
            {"date_of_birth typed user", sd, "/data/contact/user/date_of_birth", R"("not a date")", false},
            {"date_of_birth list engineer", il, "/data/data/0/engineers/0/user/date_of_birth", R"("not a date")",
             false},
            {"date_of_birth survey list surveyor", sl, "/data/data/0/surveyors/0/contact/user/date_of_birth",
             R"("not a date")", true},
            {"date_of_birth installation surveyor", id, "/data/surveyors/0/contact/user/date_of_birth",
             R"("not a date")", true},
            {"chat room day first", sd, "/data/chat_rooms/0/created_at", R"("05/03/2024")", false},
        };
        for (const auto& r : rows)
            QTest::newRow(r.name) << r.kind << QString::fromLatin1(r.path) << QString::fromLatin1(r.value) << r.reads;

        // Raw values keep whatever came and go back unchanged.
        const char* const anyValues[] = {R"("text")", "12", R"({"a":[1,"b"]})", "null"};
        // Each path is crossed with each entry of anyValues, so 19 paths and 4 values give 76
        // rows, all expected to read. Paths ending in /0 replace an element and leave the list
        // around it an array.
        const std::pair<int, const char*> rawKeys[] = {
            {sl, "/data/data/0/propose_at"},   {sl, "/data/data/0/address"},    {sd, "/data/project_no"},
            {si, "/data/bid_no"},              {il, "/data/data/0/project_id"}, {sd, "/data/has_system_data"},
            {id, "/data/has_system_data"},     {sl, "/data/links/prev"},        {il, "/data/links/next"},
            {il, "/data/data/0/engineers/0/status"}, {id, "/data/engineers/0/status"},
            // Elements of the raw lists.
            {sl, "/data/data/0/images/0"},     {sd, "/data/image_surveys/0"},   {id, "/data/project_surveys/0"},
            {sl, "/data/data/0/engineers/0"},  {si, "/data/engineers/0"},       {si, "/data/costs/0"},
            {si, "/data/image_installations/0"}, {il, "/data/data/0/image_installations/0"},
        };
        // The kind is part of the row name because a path can occur for two replies:
        // /data/has_system_data with the value 12 ends in `= 12 (1)` for the survey detail and in
        // `= 12 (4)` for the installation detail.
        for (const auto& [kind, path] : rawKeys)
            for (const char* v : anyValues)
                QTest::newRow(qPrintable(QStringLiteral("%1 = %2 (%3)").arg(path, v).arg(kind)))
                    << kind << QString::fromLatin1(path) << QString::fromLatin1(v) << true;
    }
    void strictness() {
        QFETCH(int, kind);
        QFETCH(QString, path);
        QFETCH(QString, value);
        QFETCH(bool, reads);
        Json sent = jobSampleReply(JobReply(kind));
        const Json::json_pointer at(path.toStdString());
        // Raw-list rows need an element to replace.
        if (!sent.contains(at.parent_pointer()) || sent[at.parent_pointer()].is_array()) {
            // operator[] creates an absent parent as null, and push_back turns that null into an
            // array, so /data/costs would become [null] with an index 0 to replace. A list that
            // already has elements is left as it is.
            auto& list = sent[at.parent_pointer()];
            if (list.empty()) list.push_back(nullptr);
        }
        // A mistyped path would otherwise add an unknown key below instead of changing a field.
        // `password_otp` is exempt: the user records do not write it, so a sample that held it
        // would fail samplesRoundTripWhole, and the assignment has to add it.
        if (!path.endsWith("password_otp")) QVERIFY2(sent.contains(at), qPrintable(path));
        sent[at] = Json::parse(value.toStdString());
        const auto back = jobDecode(JobReply(kind), sent);
        QCOMPARE(bool(back), reads);
        if (!back) return;
        // Of the otp rows only `survey user otp number` gets this far, the others being expected
        // not to read. The number is accepted on reading but its key must not be written back, so
        // there is no value to compare.
        if (path.endsWith("password_otp")) {
            QVERIFY(!(*back)[at.parent_pointer()].contains("password_otp"));
            return;
        }
        QCOMPARE(QString::fromStdString((*back)[at].dump()), QString::fromStdString(sent[at].dump()));
    }

    // `sent` and `written` are both JSON text with their quotes, so one can be parsed into the
    // reply and the other compared with dump() directly. Birth days are written as a date alone,
    // chat room times as a moment in UTC.
    void datesAreWritten_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("sent");
        QTest::addColumn<QString>("written");
        QTest::newRow("birth day with time") << "/data/contact/user/date_of_birth" << R"("1990-05-01T10:00:00")"
                                             << R"("1990-05-01")";
        QTest::newRow("birth day null") << "/data/contact/user/date_of_birth" << "null" << "null";
        // The time is cut off, not rounded: one second before midnight still gives 1990-05-01. A
        // space between date and time reads as well as a T.
        QTest::newRow("surveyor birth day") << "/data/surveyors/0/contact/user/date_of_birth"
                                            << R"("1990-05-01 23:59:59")" << R"("1990-05-01")";
        // 10:00 at seven hours ahead of UTC is 03:00 UTC, so the offset is folded into the time
        // and the result ends in Z.
        QTest::newRow("chat offset") << "/data/chat_rooms/0/created_at" << R"("2024-03-05T10:00:00+07:00")"
                                     << R"("2024-03-05T03:00:00.000Z")";
        // The fraction 123456 keeps its six digits, while the zero fraction of the next row is
        // shortened to three.
        QTest::newRow("chat microseconds") << "/data/chat_rooms/0/created_at" << R"("2024-03-05T23:30:00.123456Z")"
                                           << R"("2024-03-05T23:30:00.123456Z")";
        QTest::newRow("chat zero microseconds") << "/data/chat_rooms/0/created_at"
                                                << R"("2024-03-05T23:30:00.000000Z")"
                                                << R"("2024-03-05T23:30:00.000Z")";
    }
    void datesAreWritten() {
        QFETCH(QString, path);
        QFETCH(QString, sent);
        QFETCH(QString, written);
        Json reply = jobSampleReply(JobReply::SurveyDetail);
        const Json::json_pointer at(path.toStdString());
        reply[at] = Json::parse(sent.toStdString());
        const auto back = jobDecode(JobReply::SurveyDetail, reply);
        QVERIFY(back);
        QCOMPARE(QString::fromStdString((*back)[at].dump()), written);
    }

    // An absent key reads like a null one, yet the key is written, so the output holds more keys
    // than the reply that came in. The user of the contact and the user of an engineer are both
    // tried.
    void absentBirthDayIsWrittenNull() {
        Json reply = jobSampleReply(JobReply::InstallationDetail);
        reply["data"]["contact"]["user"].erase("date_of_birth");
        reply["data"]["engineers"][0]["user"].erase("date_of_birth");
        const auto back = jobDecode(JobReply::InstallationDetail, reply);
        QVERIFY(back);
        QVERIFY((*back)["data"]["contact"]["user"]["date_of_birth"].is_null());
        QVERIFY((*back)["data"]["engineers"][0]["user"]["date_of_birth"].is_null());
    }

    void envelopesAndPages() {
        // `status` true with `data` null: an envelope without data.
        auto empty = qb::fromJsonBytes<myjobs::MyJobsSurveyListResponse>(R"({"status":true,"message":"OK","data":null})");
        QVERIFY(empty && empty->status == true && !empty->data);
        QVERIFY(qb::toJson(*empty)["data"].is_null());
        auto noDetail = qb::fromJsonBytes<myjobs::MyJobsSurveyDetailResponse>(R"({"status":true})");
        QVERIFY(noDetail && !noDetail->data);

        // A page of [] without links and meta writes [] and two nulls.
        for (const char* body : {R"({"status":true,"data":{"data":[]}})", R"({"status":true,"data":{}})"}) {
            // An absent row list reads as an empty one, so both bodies lead to the same output.
            auto bare = qb::fromJsonBytes<myjobs::MyJobsInstallationListResponse>(body);
            QVERIFY(bare && bare->data && bare->data->data.isEmpty());
            QCOMPARE(QString::fromStdString(qb::toJson(*bare)["data"].dump()),
                     QStringLiteral(R"({"data":[],"links":null,"meta":null})"));
        }

        // A meta link without address writes `url` null.
        auto paged = qb::fromJson<myjobs::MyJobsSurveyListResponse>(jobSampleReply(JobReply::SurveyList));
        // The page and its meta are optional, so they are tested before anything is reached
        // through them. The first() call below also relies on the sample page having at least one
        // link.
        QVERIFY(paged && paged->data && paged->data->meta);
        const auto& firstLink = paged->data->meta->links.first();
        QVERIFY(!firstLink.url);
        QVERIFY(qb::toJson(firstLink)["url"].is_null());

        // A row without surveyors, or with null, has none and writes [].
        Json rows = jobSampleReply(JobReply::SurveyList);
        rows["data"]["data"][0].erase("surveyors");
        rows["data"]["data"][1]["surveyors"] = nullptr;
        auto bare = qb::fromJson<myjobs::MyJobsSurveyListResponse>(rows);
        QVERIFY(bare && bare->data);
        QVERIFY(bare->data->data[0].surveyors.isEmpty() && bare->data->data[1].surveyors.isEmpty());
        QCOMPARE(qb::toJson(*bare)["data"]["data"][1]["surveyors"], Json::array());
    }

    // Extra keys in a reply must neither stop the read nor reach the output. The seven keys added
    // here come from the survey detail of the same job, whose record does have them.
    void infoReadsWithoutProjectKeysOrImages() {
        Json reply = jobSampleReply(JobReply::SurveyInfo);
        const Json detail = sample::surveyJobDetail("2041");
        // operator[] on the const `detail` cannot add a key, so the sample detail has to hold all
        // seven.
        for (const char* key : {"project_name", "project_date", "project_type", "has_system_data", "project_status",
                                "estimated_monthly_bill", "images"})
            reply["data"][key] = detail[key];
        const auto back = jobDecode(JobReply::SurveyInfo, reply);
        QVERIFY(back);
        QCOMPARE(jobKeysOf((*back)["data"]), jobKeysOf(jobEmpty<myjobs::InfoSurvey>()));
    }

    void detailPicturesOfSeveralCategoriesAllRead() {
        auto r = qb::fromJson<myjobs::MyJobsInstallationDetailResponse>(sample::ok(
            sample::installationJobDetail("1977", 3, 6)));
        QVERIFY(r && r->data);
        QCOMPARE(r->data->imageInstallations.size(), qsizetype(6));
        QSet<QString> categories;
        // The set drops repeats, so six pictures must come down to two categories. A picture
        // without a category would count as one with an empty name.
        for (const auto& p : r->data->imageInstallations) categories << p.category.value_or(QString());
        QCOMPARE(categories.size(), 2);
        QCOMPARE(r->data->costs.size(), qsizetype(3));
        // Goes from the outside in, so that each nested record is tested before the next one is
        // reached through it.
        QVERIFY(r->data->costs[0].product && r->data->costs[0].product->subCategory &&
                r->data->costs[0].product->subCategory->category);
    }
};

// The class with Q_OBJECT is declared in a .cpp, so the moc output is included below to define its
// meta object.
QB_TEST(MyJobsRecordsTest)
#include "myjobs_records_test.moc"
