/*
 * Runs the settings service against a scripted backend and checks both directions: what each
 * operation sends and what it makes of the replies. Requests are mostly table-driven: a list of
 * cases pairs a service call with its expected method, path, headers, query and form, and one test
 * walks through it. The remaining tests cover bodies that need an exact look, ids that must not be
 * sent, and which replies decode, fail silently or raise an alert. A backend reply must be
 * scripted before the call is awaited, because the recorded request is read only afterwards.
 */
#include "await_task.h"
#include "datalayers/service/remote/setting_admin_service.h"
#include "settingadmin_fixture.h"
#include "test_registry.h"

#include <QTemporaryDir>

#include <deque>
#include <functional>

using qb::Json;
using namespace settingfixture;

namespace {

using ServiceCall = std::function<QCoro::Task<bool>(const SettingAdminService&)>;

// Reduces any operation's task to whether a reply was decoded. The operations return different
// reply types, and this is what lets them all fit the single ServiceCall signature.
template <class R>
QCoro::Task<bool> answered(QCoro::Task<std::optional<R>> task) {
    // Tests whether the optional holds a value, not what the reply says: a decoded refusal with
    // "status": false still counts as true.
    co_return bool(co_await std::move(task));
}

// The text members are plain pointers that own nothing, so they must point at literals or at
// strings that live as long as the case table.
struct ServiceCase {
    const char* name;
    ServiceCall call;
    const char* method;
    const char* path;
    // "json" (Content-Type application/json), "none" (no Content-Type), "form", "multipart"
    const char* headers;
    // The query is compared for every case, so leaving it empty demands a request without one. The
    // form is compared only when `headers` is "form".
    qb::Pairs query;
    qb::Pairs form;
};

// Holds the characters that form encoding gives a meaning to, plus a non-ASCII letter. Sent
// unescaped as name=a+b&c=d é it would be read as name "a b" and a second field c; only proper
// escaping brings it back whole.
const QString kOdd = QStringLiteral("a+b&c=d é");

// Built once on first use and then shared, so an index handed out by the data function means the
// same case in the test function.
const std::vector<ServiceCase>& serviceCases() {
    static const std::vector<ServiceCase> cases = [] {
        std::vector<ServiceCase> c;
        const qb::Pairs listQuery{{"q_paging", "50"}, {"page", "3"}};
        const qb::Pairs nameDesc{{"name", kOdd}, {"desc", "d"}};
        // The five name-and-description tables: lists, adds, updates; deletes by their method.
        struct Nd {
            const char* t;
            // Deletion is not uniform: the first four tables delete with GET and "skill" with
            // DELETE, so the method is stated per table.
            const char* deleteMethod;
            ServiceCall list, add, edit, del;
        };
        // The id "a/b" contains a slash on purpose. It must travel as a%2Fb; left as it is, it
        // would add a segment to the path.
        const std::vector<Nd> nds{
            {"group", "GET", [](auto& s) { return answered(s.fetchListCostumerGroup(3)); },
             [](auto& s) { return answered(s.fetchAddCostumerGroup(kOdd, "d")); },
             [](auto& s) { return answered(s.fetchEditCostumerGroup("a/b", kOdd, "d")); },
             [](auto& s) { return answered(s.fetchDeleteCostumerGroup("a/b")); }},
            {"category", "GET", [](auto& s) { return answered(s.fetchListLeadCategory(3)); },
             [](auto& s) { return answered(s.fetchAddLeadCategory(kOdd, "d")); },
             [](auto& s) { return answered(s.fetchEditLeadCategory("a/b", kOdd, "d")); },
             [](auto& s) { return answered(s.fetchDeleteLeadCategory("a/b")); }},
            {"type", "GET", [](auto& s) { return answered(s.fetchListLeadType(3)); },
             [](auto& s) { return answered(s.fetchAddLeadType(kOdd, "d")); },
             [](auto& s) { return answered(s.fetchEditLeadType("a/b", kOdd, "d")); },
             [](auto& s) { return answered(s.fetchDeleteLeadType("a/b")); }},
            {"system_type", "GET", [](auto& s) { return answered(s.fetchListSystemType(3)); },
             [](auto& s) { return answered(s.fetchAddSystemType(kOdd, "d")); },
             [](auto& s) { return answered(s.fetchEditSystemType("a/b", kOdd, "d")); },
             [](auto& s) { return answered(s.fetchDeleteSystemType("a/b")); }},
            {"skill", "DELETE", [](auto& s) { return answered(s.fetchListSkills(3)); },
             [](auto& s) { return answered(s.fetchAddSkills(kOdd, "d")); },
             [](auto& s) { return answered(s.fetchEditSkills("a/b", kOdd, "d")); },
             [](auto& s) { return answered(s.fetchDeleteSkills("a/b")); }},
        };
        // Owns the names and paths put together at run time. A deque does not move its elements
        // when it grows at the end, so the c_str() pointers stay valid; a vector could relocate
        // the strings and leave them dangling. It is static because the cases are.
        static std::deque<std::string> names;
        const auto name = [](std::string n) { return names.emplace_back(std::move(n)).c_str(); };
        const auto path = [](std::string p) { return names.emplace_back(std::move(p)).c_str(); };
        // Five tables with four operations each give 20 cases. For "skill" the paths are
        // /api/v1/skill/index, /store, /a%2Fb/update and /a%2Fb/delete.
        for (const auto& nd : nds) {
            const std::string t = nd.t;
            c.push_back({name(t + " list"), nd.list, "GET", path("/api/v1/" + t + "/index"), "json", listQuery, {}});
            c.push_back({name(t + " add"), nd.add, "POST", path("/api/v1/" + t + "/store"), "form", {}, nameDesc});
            c.push_back({name(t + " update"), nd.edit, "PUT", path("/api/v1/" + t + "/a%2Fb/update"), "form", {},
                         nameDesc});
            c.push_back(
                {name(t + " delete"), nd.del, nd.deleteMethod, path("/api/v1/" + t + "/a%2Fb/delete"), "none", {}, {}});
        }
        // Rates and links have just their list and delete here. Saving them uses a JSON or
        // multipart body, which tests further down compare in detail.
        c.push_back({"rate list", [](auto& s) { return answered(s.fetchListRatePLN(3)); }, "GET", "/api/v1/rate/index",
                     "json", listQuery, {}});
        c.push_back({"rate delete", [](auto& s) { return answered(s.fetchDeleteRatePLN("7")); }, "DELETE",
                     "/api/v1/rate/7/delete", "none", {}, {}});
        c.push_back({"link list", [](auto& s) { return answered(s.fetchListContactType(3)); }, "GET",
                     "/api/v1/link/index", "json", listQuery, {}});
        c.push_back({"link delete", [](auto& s) { return answered(s.fetchDeleteContactType("7")); }, "DELETE",
                     "/api/v1/link/7/delete", "none", {}, {}});
        // One set of fields serves both add and update: the id goes into the path and does not
        // appear in the form.
        const qb::Pairs lease{{"year", "4"}, {"yield", "1"}, {"price", kOdd}};
        c.push_back({"flexilease list", [](auto& s) { return answered(s.fetchListFlexileaseRate(3)); }, "GET",
                     "/api/v1/flexilease_rate/index", "json", listQuery, {}});
        c.push_back({"flexilease add", [](auto& s) { return answered(s.fetchAddFlexileaseRate("4", "1", kOdd)); },
                     "POST", "/api/v1/flexilease_rate/store", "form", {}, lease});
        // A space in an id becomes %20 in the path, unlike the plus sign that a form body may use
        // for it.
        c.push_back(
            {"flexilease update", [](auto& s) { return answered(s.fetchEditFlexileaseRate("fr 1", "4", "1", kOdd)); },
             "PUT", "/api/v1/flexilease_rate/fr%201/update", "form", {}, lease});
        c.push_back({"flexilease delete", [](auto& s) { return answered(s.fetchDeleteFlexileaseRate("7")); },
                     "DELETE", "/api/v1/flexilease_rate/7/delete", "none", {}, {}});
        // The empty status is expected in the form as well: a blank value is sent as an empty
        // field, not left out.
        const qb::Pairs bank{{"provider", "BCA"}, {"branch", kOdd}, {"name", "N"},
                             {"number", "12"},    {"status", ""},   {"desc", "d"}};
        c.push_back({"bank list", [](auto& s) { return answered(s.fetchListBankAccount(3)); }, "GET",
                     "/api/v1/bank_account/index", "json", listQuery, {}});
        c.push_back({"bank add", [](auto& s) { return answered(s.fetchAddBankAccount("BCA", kOdd, "N", "12", "", "d")); },
                     "POST", "/api/v1/bank_account/store", "form", {}, bank});
        c.push_back({"bank update",
                     [](auto& s) { return answered(s.fetchUpdateBankAccount("9", "BCA", kOdd, "N", "12", "", "d")); },
                     "PUT", "/api/v1/bank_account/9/update", "form", {}, bank});
        c.push_back({"bank delete", [](auto& s) { return answered(s.fetchDeleteBankAccount("9")); }, "DELETE",
                     "/api/v1/bank_account/9/delete", "none", {}, {}});
        // The calls below pass only amount and percent, yet an empty desc is expected too, so the
        // service adds that field itself.
        const qb::Pairs tier{{"commission_amount", "1500000"}, {"commission_percent", "10"}, {"desc", ""}};
        c.push_back({"commission list", [](auto& s) { return answered(s.fetchListCommision(3)); }, "GET",
                     "/api/v1/commission_rate/index", "json", listQuery, {}});
        c.push_back({"commission add", [](auto& s) { return answered(s.fetchAddCommision("1500000", "10")); }, "POST",
                     "/api/v1/commission_rate/store", "form", {}, tier});
        c.push_back({"commission update",
                     [](auto& s) { return answered(s.fetchUpdateCommision("c1", "1500000", "10")); }, "PUT",
                     "/api/v1/commission_rate/c1/update", "form", {}, tier});
        c.push_back({"commission delete", [](auto& s) { return answered(s.fetchDeleteCommision("c1")); }, "DELETE",
                     "/api/v1/commission_rate/c1/delete", "none", {}, {}});
        // A read that, unlike the lists, is expected to carry no Content-Type. Its id is escaped
        // in the same way, "c/1" to c%2F1.
        c.push_back({"commission detail", [](auto& s) { return answered(s.fetchDetailCommision("c/1")); }, "GET",
                     "/api/v1/commission_rate/c%2F1/edit", "none", {}, {}});
        return c;
    }();
    return cases;
}

}  // namespace

class SettingAdminServiceTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Built when needed, since the backend's address is known only once the rig has started.
    SettingAdminService service() const { return SettingAdminService(rig.backend->baseUrl()); }

private slots:
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // Each row carries just a position in the shared table, and the case's name becomes the row's
    // name in the test output.
    void everyOperationSendsItsRequest_data() {
        QTest::addColumn<int>("index");
        for (int i = 0; i < int(serviceCases().size()); ++i) QTest::newRow(serviceCases()[i].name) << i;
    }
    void everyOperationSendsItsRequest() {
        QFETCH(int, index);
        const ServiceCase& c = serviceCases()[index];
        // Every request gets a good answer whatever its path. A wrong path therefore shows up in
        // the comparison below with both values, and not as a failed call.
        rig.backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(done()); });
        // The temporary service lives until the end of this full expression, and awaitTask()
        // finishes within it, so the coroutine can use its reference throughout.
        QVERIFY(awaitTask(c.call(service())));
        const RecordedRequest r = rig.backend->last();
        QCOMPARE(r.method, QString(c.method));
        QCOMPARE(r.path, QString(c.path));
        QCOMPARE(r.queryItems, c.query);
        // Only the scheme is checked; the token after it is left open.
        QVERIFY(r.header("Authorization").startsWith("Bearer "));
        const QByteArray type = r.header("Content-Type");
        const QString headers = c.headers;
        if (headers == u"json") QCOMPARE(type, QByteArray("application/json"));
        // These requests must have neither a type nor a body; QVERIFY2 prints the unexpected type
        // when there is one.
        if (headers == u"none") {
            QVERIFY2(type.isEmpty(), type.constData());
            QVERIFY(r.body.isEmpty());
        }
        if (headers == u"form") {
            // A prefix is enough here, which leaves room for a charset after the type. The fields
            // are then compared in decoded form.
            QVERIFY(type.startsWith("application/x-www-form-urlencoded"));
            QCOMPARE(r.form, c.form);
        }
    }

    // Besides the empty id this covers "..", which as a path segment means one level up:
    // /api/v1/group/../update would resolve to /api/v1/update. Such calls end without a reply.
    void anEmptyIdSendsNothing() {
        const auto s = service();
        QVERIFY(!awaitTask(answered(s.fetchDeleteSkills(""))));
        QVERIFY(!awaitTask(answered(s.fetchEditCostumerGroup("..", "n", "d"))));
        QVERIFY(!awaitTask(answered(s.fetchDetailCommision(""))));
        // Shows that the calls were stopped before sending; a failed request would also have given
        // false above.
        QVERIFY(rig.backend->requests().isEmpty());
    }

    void tariffBodyIsStringsInTheBackEndsOrder() {
        rig.backend->onJson("PUT", "/api/v1/rate/r1/update", done());
        // The arguments are not in the order of the body: the conversion "1" is passed after the
        // upper limit "2200" and "kVA" but is written before them.
        QVERIFY(awaitTask(answered(
            service().fetchEditRatePLN("r1", "R-1", "1.300", "1444", "1300", "VA", "2200", "kVA", "1", "220 V - 1 Phase"))));
        const RecordedRequest r = rig.backend->last();
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        // Compared as raw text, because parsing would hide the two things at stake: the order of
        // the keys and the quotes around numbers such as "1444".
        QCOMPARE(QString::fromUtf8(r.body),
                 QString("{\"rate_group\":\"R-1\",\"power_limit\":\"1.300\",\"electrical_charges\":\"1444\","
                         "\"power_limit_min\":\"1300\",\"power_limit_min_uom\":\"VA\",\"power_limit_conversion\":\"1\","
                         "\"power_limit_max\":\"2200\",\"power_limit_max_uom\":\"kVA\",\"phase_voltage\":\"220 V - 1 "
                         "Phase\"}"));
    }

    void contactTypeIconGoesAsPngUnderItsOwnName() {
        QTemporaryDir dir;
        const QString file = dir.filePath("logo.jpg");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("\xFF\xD8\xFF\xE0 jpeg bytes");
        // Closing flushes the bytes to disk, so the service finds the complete file when it reads
        // it.
        f.close();
        rig.backend->onJson("POST", "/api/v1/link/store", done());
        QVERIFY(awaitTask(answered(service().fetchAddContactType(kOdd, file, "https", "d", "url"))));
        const RecordedRequest r = rig.backend->last();
        QVERIFY(r.header("Content-Type").startsWith("multipart/form-data; boundary="));
        QVERIFY(r.header("Authorization").startsWith("Bearer "));
        // Checked first because the loop and the lines after it index up to part 4.
        QCOMPARE(r.parts.size(), 5);
        const QStringList order{"name", "type", "page", "desc", "icon"};
        for (int i = 0; i < 5; ++i) QCOMPARE(r.parts[i].name, order[i]);
        QCOMPARE(QString::fromUtf8(r.parts[0].body), kOdd);
        QCOMPARE(r.parts[4].fileName, QString("logo.jpg"));
        // The part is declared as image/png although the file is called logo.jpg; name and bytes
        // go through unchanged, so nothing is converted.
        QCOMPARE(r.parts[4].contentType, QString("image/png"));
        QCOMPARE(r.parts[4].body, QByteArray("\xFF\xD8\xFF\xE0 jpeg bytes"));
    }

    void statusRules_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        // Chooses between two operations in the test: false runs the skill add, true the rate add,
        // which reports nothing on a bad reply.
        QTest::addColumn<bool>("silentOperation");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<bool>("snackbar");
        const QByteArray refused("{\"status\":false,\"message\":\"Not Found\"}");
        const QByteArray html("<html><body>oops</body></html>");
        // A 404 with a readable body counts as an answer: the caller gets the decoded refusal and
        // no alert is raised. The same body under 500 gives no reply at all.
        QTest::newRow("404 reaches the caller") << 404 << refused << QByteArray("application/json") << false << true << false;
        QTest::newRow("500 is silent") << 500 << refused << QByteArray("application/json") << false << false << false;
        // Status 200 does not help if the body is not JSON. The two HTML rows differ only in the
        // operation called, and so only in whether an alert appears.
        QTest::newRow("HTML alerts") << 200 << html << QByteArray("text/html") << false << false << true;
        QTest::newRow("HTML, silent add") << 200 << html << QByteArray("text/html") << true << false << false;
    }
    void statusRules() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, silentOperation);
        QFETCH(bool, decoded);
        QFETCH(bool, snackbar);
        rig.backend->setFallback([=](const RecordedRequest&) {
            return ScriptedReply{.status = status, .body = body, .contentType = contentType};
        });
        // Created before the call so that it catches alerts raised while the reply is being
        // handled.
        AlertLog log;
        const auto s = service();
        const bool came = silentOperation
                              ? awaitTask(answered(s.fetchAddRatePLN("", "", "", "", "", "", "", "", "")))
                              : awaitTask(answered(s.fetchAddSkills("n", "d")));
        QCOMPARE(came, decoded);
        // The whole log is compared, so a second alert or one with other wording fails as well.
        QCOMPARE(log.lines, snackbar ? QStringList{"Failed!: " + qb::kUnknownNetworkError} : QStringList{});
    }

    void decodeRules_data() {
        QTest::addColumn<QString>("table");
        QTest::addColumn<QByteArray>("row");
        QTest::addColumn<bool>("reads");
        // One field of the wrong type makes the whole list unreadable: a numeric id is refused in
        // each of these seven tables.
        QTest::newRow("numeric id, group") << "group" << QByteArray("{\"id\":7}") << false;
        QTest::newRow("numeric id, skill") << "skill" << QByteArray("{\"id\":7}") << false;
        QTest::newRow("numeric id, rate") << "rate" << QByteArray("{\"id\":7}") << false;
        QTest::newRow("numeric id, link") << "link" << QByteArray("{\"id\":7}") << false;
        QTest::newRow("numeric id, flexilease") << "flexilease_rate" << QByteArray("{\"id\":7}") << false;
        QTest::newRow("numeric id, bank") << "bank_account" << QByteArray("{\"id\":7}") << false;
        QTest::newRow("numeric id, commission") << "commission_rate" << QByteArray("{\"id\":7}") << false;
        // The same numeric desc is accepted for lead types and refused for groups, so the tables'
        // decoders cannot be swapped for one another.
        QTest::newRow("lead type numeric desc") << "type" << QByteArray("{\"desc\":12}") << true;
        QTest::newRow("group numeric desc") << "group" << QByteArray("{\"desc\":12}") << false;
        // Groups read created_at as a date and time, so "yesterday" fails there, while skills keep
        // the stamp as text and accept it.
        QTest::newRow("group date-time") << "group" << QByteArray("{\"created_at\":\"2025-05-12T02:00:00.000000Z\"}") << true;
        QTest::newRow("group stamp not a date") << "group" << QByteArray("{\"created_at\":\"yesterday\"}") << false;
        QTest::newRow("skill stamp is text") << "skill" << QByteArray("{\"created_at\":\"yesterday\"}") << true;
        // The year must be a JSON number when read, although the add and update calls send it as
        // text.
        QTest::newRow("flexilease year text") << "flexilease_rate" << QByteArray("{\"year\":\"3\"}") << false;
        QTest::newRow("flexilease year whole") << "flexilease_rate" << QByteArray("{\"year\":3}") << true;
    }
    void decodeRules() {
        QFETCH(QString, table);
        QFETCH(QByteArray, row);
        QFETCH(bool, reads);
        // The row is set into the list's usual envelope, so the field under test is the only thing
        // that varies between cases.
        rig.backend->on("GET", "/api/v1/" + table + "/index",
                        ScriptedReply{.body = "{\"status\":true,\"data\":{\"data\":[" + row + "]}}"});
        const auto s = service();
        // The key is also the table's segment in the path, so a single string selects both the
        // scripted reply and the call. A new data row for another table needs an entry here:
        // value() would otherwise return an empty function, and calling that throws.
        const QHash<QString, ServiceCall> lists{
            {"group", [](auto& v) { return answered(v.fetchListCostumerGroup(1)); }},
            {"type", [](auto& v) { return answered(v.fetchListLeadType(1)); }},
            {"skill", [](auto& v) { return answered(v.fetchListSkills(1)); }},
            {"rate", [](auto& v) { return answered(v.fetchListRatePLN(1)); }},
            {"link", [](auto& v) { return answered(v.fetchListContactType(1)); }},
            {"flexilease_rate", [](auto& v) { return answered(v.fetchListFlexileaseRate(1)); }},
            {"bank_account", [](auto& v) { return answered(v.fetchListBankAccount(1)); }},
            {"commission_rate", [](auto& v) { return answered(v.fetchListCommision(1)); }},
        };
        QCOMPARE(awaitTask(lists.value(table)(s)), reads);
    }

    void flexileaseNextLinkMustBeText_data() {
        QTest::addColumn<QByteArray>("next");
        QTest::addColumn<bool>("flexileaseReads");
        QTest::newRow("text") << QByteArray("\"?page=2\"") << true;
        QTest::newRow("null") << QByteArray("null") << true;
        QTest::newRow("number") << QByteArray("2") << false;
    }
    // Both lists receive the same body. Skills must read it in every case, which shows that a
    // numeric next link is refused by the flexilease decoder alone and that the body is otherwise
    // sound.
    void flexileaseNextLinkMustBeText() {
        QFETCH(QByteArray, next);
        QFETCH(bool, flexileaseReads);
        const QByteArray body = "{\"status\":true,\"data\":{\"data\":[],\"links\":{\"next\":" + next + "}}}";
        rig.backend->on("GET", "/api/v1/flexilease_rate/index", ScriptedReply{.body = body});
        rig.backend->on("GET", "/api/v1/skill/index", ScriptedReply{.body = body});
        const auto s = service();
        QCOMPARE(awaitTask(answered(s.fetchListFlexileaseRate(1))), flexileaseReads);
        QVERIFY(awaitTask(answered(s.fetchListSkills(1))));
    }

    void commissionDetailReadsTheTier() {
        rig.backend->onJson("GET", "/api/v1/commission_rate/c1/edit",
                            {{"status", true},
                             {"data", {{"id", "c1"}, {"commission_percent", "10.00"}, {"commission_amount", "1500000.00"}}}});
        // Awaited without answered(), because this test needs the decoded values and not just the
        // fact that a reply came.
        const auto reply = awaitTask(service().fetchDetailCommision("c1"));
        QVERIFY(reply && reply->data);
        // The amounts stay text exactly as received: "1500000.00" keeps its decimals and is not
        // turned into a number.
        QCOMPARE(reply->data->commissionAmount, std::optional<QString>("1500000.00"));
        QCOMPARE(reply->data->commissionPercent, std::optional<QString>("10.00"));
    }
};

QB_TEST(SettingAdminServiceTest)
#include "setting_admin_service_test.moc"
