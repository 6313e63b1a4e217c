/*
 * Runs the profile and notification services against a fake HTTP backend and checks both
 * directions: the request that goes out and the record that is read from the reply. A case scripts
 * a route, lets awaitTask run the call to its end, then looks at the returned value and at the
 * request the backend recorded last. The failure tables also count the alerts raised, because a
 * call that returns nothing may do so silently or with a snackbar. The backend is new for each
 * case, while the stored token outlives a case and has to be reset in init.
 */
#include "await_task.h"
#include "datalayers/service/remote/notification_service.h"
#include "datalayers/service/remote/profil_service.h"
#include "home_fixture.h"
#include "platform/alerts.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using qb::Json;

class HomeServicesTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // profileRequestShape stores tok-9, yet notificationListQuery, which runs later, expects
        // the text null in its header. This reset is what stands between them, so removing it
        // makes the result depend on the order of the cases.
        CacheManager().saveRefreshToken(std::nullopt);
    }
    // Deleting the backend also takes it off this object's child list, so it is not deleted a
    // second time at the end.
    void cleanup() { delete backend; }

    void profileRequestShape() {
        backend->onJson("GET", homefixture::kProfilePath, {{"status", true}, {"data", {{"id", "9"}}}});
        ProfilService service(backend->baseUrl());
        auto reply = awaitTask(service.fetchProfil());
        QVERIFY(reply);
        QCOMPARE(*reply->data->id, QString("9"));
        const auto req = backend->last();
        QCOMPARE(req.method, QString("GET"));
        QCOMPARE(req.path, homefixture::kProfilePath);
        // No token stored: the header still goes out, with the text null.
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer null"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));

        // The service object is the same as before, so this shows that the token is read for each
        // request and not kept from construction.
        CacheManager().saveToken("tok-9", "a@b.c");
        awaitTask(service.fetchProfil());
        QCOMPARE(backend->last().header("Authorization"), QByteArray("Bearer tok-9"));
    }

    // Three outcomes are told apart: a 404 with a JSON body is still decoded and returned, a 500
    // gives nothing and stays silent, and a 200 whose body cannot be read gives nothing but raises
    // one snackbar.
    void profileFailures_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("replied");
        QTest::addColumn<int>("snackbars");
        QTest::newRow("404 decoded") << 404 << QByteArray(R"({"status":false,"message":"Not found"})") << true << 0;
        QTest::newRow("500 silent") << 500 << QByteArray(R"({"status":false})") << false << 0;
        QTest::newRow("not json") << 200 << QByteArray("<html>oops</html>") << false << 1;
        // One field of the wrong kind fails the whole reply: the id must be text, so 9 without
        // quotes is refused. The next row shows the same for a field nested inside a role.
        QTest::newRow("numeric id") << 200 << QByteArray(R"({"status":true,"data":{"id":9}})") << false << 1;
        QTest::newRow("role name number") << 200 << QByteArray(R"({"status":true,"data":{"roles":[{"name":1}]}})") << false << 1;
    }
    void profileFailures() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(bool, replied);
        QFETCH(int, snackbars);
        ScriptedReply r;
        r.status = status;
        r.body = body;
        backend->on("GET", homefixture::kProfilePath, r);
        // The spy has to exist before the call, since it records only signals sent after it was
        // made.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        auto reply = awaitTask(ProfilService(backend->baseUrl()).fetchProfil());
        QCOMPARE(bool(reply), replied);
        QCOMPARE(alerts.count(), snackbars);
        // The second signal argument holds the message. It is read only when an alert was
        // expected, and the count check above has then already made sure that entry 0 exists.
        if (snackbars) QCOMPARE(alerts[0][1].toString(), qb::kUnknownNetworkError);
    }

    // Reads one record with mixed kinds: code is kept as raw JSON, country_id becomes an integer,
    // and a null upline is the same as none. Roles nest, and the inner pivot has both role_id and
    // role__id, which must land in two separate fields.
    void profileRecordReading() {
        const Json data = {{"id", "5"},
                           {"code", 77},
                           {"country_id", 62},
                           {"upline", nullptr},
                           {"roles",
                            {{{"id", "2"},
                              {"name", "Sales"},
                              {"desc", {{"any", true}}},
                              {"pivot", {{"user_id", "5"}, {"role_id", "2"}}},
                              {"roles", {{{"id", "8"}, {"name", "Sub"}, {"pivot", {{"role_id", "a"}, {"role__id", "b"}}}}}}}}}};
        auto r = profile::ProfilResponse::fromJson({{"status", true}, {"data", data}});
        QVERIFY(r);
        const profile::DataProfil& p = *r->data;
        QCOMPARE(p.code, Json(77));
        QCOMPARE(*p.countryId, 62);
        QVERIFY(!p.upline);
        QVERIFY(p.downlines.isEmpty());
        QCOMPARE(p.roles.size(), 1);
        QCOMPARE(*p.roles[0].pivot->roleId, QString("2"));
        QCOMPARE(*p.roles[0].roles[0].pivot->roleId, QString("a"));
        QCOMPARE(*p.roles[0].roles[0].pivot->roleId2, QString("b"));

        // No roles key: an empty list; the writer keeps the reading order and writes it empty.
        auto bare = profile::ProfilResponse::fromJson({{"status", true}, {"data", {{"id", "1"}}}});
        QVERIFY(bare && bare->data->roles.isEmpty());
        const Json written = bare->data ? qb::toJson(*bare->data) : Json();
        // The first and last keys are checked because their order matters to the writer: id comes
        // first and roles last.
        QCOMPARE(written.begin().key(), std::string("id"));
        QCOMPARE(written.back(), Json::array());
        // Reading a constant JSON object by key requires the key to exist, so the writer must put
        // out upline as null instead of leaving it out.
        QVERIFY(written["upline"].is_null());

        // The upline's date of birth is a date, written back as yyyy-MM-dd; its old ids are integers.
        auto withUpline = profile::ProfilResponse::fromJson(
            {{"data", {{"upline", {{"date_of_birth", "1990-04-09"}, {"province_id_old", 12}, {"country_id", "62"}}}}}});
        QVERIFY(withUpline);
        QCOMPARE(*withUpline->data->upline->dateOfBirth, QDate(1990, 4, 9));
        QCOMPARE(qb::toJson(*withUpline->data->upline)["date_of_birth"], Json("1990-04-09"));
        // The same text "62" was accepted as the upline's country_id just above; the profile's own
        // country_id must be an integer, so here it fails the reply.
        QVERIFY(!profile::ProfilResponse::fromJson({{"data", {{"country_id", "62"}}}}));
    }

    // Every "_old" id of the upline is an integer: a number reads, a text fails the reply. The
    // profile's own "_old" ids take any kind.
    void uplineOldIdsAreIntegers_data() {
        QTest::addColumn<QString>("key");
        for (const char* key : {"country_id_old", "province_id_old", "city_id_old", "district_id_old", "village_id_old"})
            QTest::newRow(key) << QString::fromLatin1(key);
    }
    void uplineOldIdsAreIntegers() {
        QFETCH(QString, key);
        const std::string k = key.toStdString();
        // The key is used twice in one reply: 7 inside the upline, where it must be an integer,
        // and "x" in the profile itself, where text is allowed.
        auto number = profile::ProfilResponse::fromJson({{"data", {{"upline", {{k, 7}}}, {k, "x"}}}});
        QVERIFY(number);
        QCOMPARE(qb::toJson(*number->data->upline)[k], Json(7));
        QVERIFY(!profile::ProfilResponse::fromJson({{"data", {{"upline", {{k, "7"}}}}}}));
        // 7.5 is a number but not an integer, so it is refused instead of being cut to 7.
        QVERIFY(!profile::ProfilResponse::fromJson({{"data", {{"upline", {{k, 7.5}}}}}}));
    }

    void profileUpdateAndDelete() {
        backend->onJson("POST", "/api/v1/profile/update", {{"status", true}, {"message", "Updated"}});
        ProfilService service(backend->baseUrl());
        auto up = awaitTask(service.updateProfil("Rina", "", "Hartono", "0812", "Female", "1990-04-09"));
        QVERIFY(up);
        QCOMPARE(*up->message, QString("Updated"));
        auto req = backend->last();
        // The update travels as a POST with _method set to PUT. Empty values are sent too: the
        // blank middle name, and both password fields, which the call above does not pass.
        QCOMPARE(req.form, (qb::Pairs{{"first_name", "Rina"},
                                      {"middle_name", ""},
                                      {"last_name", "Hartono"},
                                      {"phone", "0812"},
                                      {"gender", "Female"},
                                      {"date_of_birth", "1990-04-09"},
                                      {"password", ""},
                                      {"password_confirmation", ""},
                                      {"_method", "PUT"}}));
        QCOMPARE(req.header("Accept"), QByteArray("application/json"));

        // A 403 with a JSON body is decoded like the 404 in profileFailures, so the caller gets
        // status false instead of nothing.
        backend->onJson("POST", "/api/v1/profile/delete", {{"status", false}, {"message", "Wrong password"}}, 403);
        auto del = awaitTask(service.deleteAccount("pw&1", "pw&1"));
        QVERIFY(del);
        QCOMPARE(*del->status, false);
        // The & in the password separates fields in a form body. It must be escaped on the way
        // out, or the value would arrive as "pw" followed by a stray field.
        QCOMPARE(backend->last().form, (qb::Pairs{{"password", "pw&1"}, {"password_confirmation", "pw&1"}}));
        QVERIFY(backend->last().header("Accept").isEmpty());
    }

    void notificationListQuery_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("query");
        // With no filter the q_status key is still sent, with an empty value.
        QTest::newRow("all") << QString() << QString("q_status=");
        QTest::newRow("unread") << QString("Unread") << QString("q_status=Unread");
    }
    void notificationListQuery() {
        QFETCH(QString, status);
        QFETCH(QString, query);
        backend->onJson("GET", homefixture::kListPath, homefixture::listReply(homefixture::rows(2)));
        auto reply = awaitTask(NotificationService(backend->baseUrl()).fetchNotification(status));
        QVERIFY(reply);
        QCOMPARE(reply->data->datas.size(), 2);
        const auto req = backend->last();
        QCOMPARE(req.query, query);
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer null"));
    }

    // A reply without data and one with null datas both count as 0 rows, which is different from
    // -1, where the service returns nothing at all.
    void notificationListReading_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<int>("rows");  // -1: nothing returned
        QTest::addColumn<int>("snackbars");
        QTest::newRow("no data") << QByteArray(R"({"status":true})") << 200 << 0 << 0;
        QTest::newRow("datas null") << QByteArray(R"({"status":true,"data":{"datas":null}})") << 200 << 0 << 0;
        QTest::newRow("numeric id") << QByteArray(R"({"status":true,"data":{"datas":[{"id":7}]}})") << 200 << -1 << 1;
        QTest::newRow("404 status false") << QByteArray(R"({"status":false,"message":"none"})") << 404 << 0 << 0;
        QTest::newRow("500") << QByteArray(R"({"status":false})") << 500 << -1 << 0;
    }
    void notificationListReading() {
        QFETCH(QByteArray, body);
        QFETCH(int, httpStatus);
        QFETCH(int, rows);
        QFETCH(int, snackbars);
        ScriptedReply r;
        r.status = httpStatus;
        r.body = body;
        backend->on("GET", homefixture::kListPath, r);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        auto reply = awaitTask(NotificationService(backend->baseUrl()).fetchNotification(QString()));
        QCOMPARE(bool(reply), rows >= 0);
        // Missing data is counted as 0 rows, so the table needs no separate column for it.
        if (reply) QCOMPARE(reply->data ? int(reply->data->datas.size()) : 0, rows);
        QCOMPARE(alerts.count(), snackbars);
    }

    // The body is compared as exact text: compact JSON with the id as a string in a list. A body
    // such as {"ids":[42]} would fail.
    void readMarkBody() {
        backend->onJson("PUT", homefixture::kReadPath, {{"status", true}, {"message", "done"}});
        auto reply = awaitTask(NotificationService(backend->baseUrl()).isReadNotification({"42"}));
        QVERIFY(reply && *reply->status);
        const auto req = backend->last();
        QCOMPARE(req.method, QString("PUT"));
        QCOMPARE(QString::fromUtf8(req.body), QString(R"({"ids":["42"]})"));
        QCOMPARE(req.header("Content-Type"), QByteArray("application/json"));
    }
};

QB_TEST(HomeServicesTest)
#include "services_test.moc"
