/*
 * Calls the users service without any screen and checks both sides of the exchange: the list
 * request as the backend recorded it, and the reply as decoded into typed rows. Scripted replies
 * cover refusals, bodies that do not decode and rows with missing keys, together with whether a
 * snackbar is raised. The last two tests write decoded rows back to JSON to see what survives the
 * round trip. Each test scripts or rewrites the reply before it awaits the call.
 */
#include "await_task.h"
#include "datalayers/service/remote/users_service.h"
#include "expect_subset.h"
#include "fake_backend_rewrite.h"
#include "test_registry.h"
#include "users_fixture.h"

#include <QSignalSpy>

using qb::Json;
using namespace usersfixture;

namespace {
// With withMeta false the key is left out altogether, not set to null, so the reader has to cope
// with its absence.
Json envelope(Json rows, bool withMeta = true) {
    Json data = {{"data", rows}};
    if (withMeta)
        data["meta"] = {{"current_page", 1},
                        {"links", Json::array({{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}}})}};
    return {{"status", true}, {"message", "Success"}, {"data", data}};
}
}  // namespace

class UsersServiceTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    // A rig per test keeps recorded requests apart, so last() can only be the request made in that
    // test.
    void init() { QVERIFY(rig.start(this, 120)); }
    void cleanup() { rig.stop(); }

    void queryKeysInOrderWithTheSearchWhole_data() {
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("type");
        QTest::addColumn<QString>("by");
        // Unencoded, the "&" would start a new parameter, the "=" would split a value and the "#"
        // would end the query. The search has to come back as one piece.
        QTest::newRow("special characters") << "a b&c=d#e" << "asc" << "status";
        // Empty values still send their keys.
        QTest::newRow("all empty") << "" << "" << "";
    }
    void queryKeysInOrderWithTheSearchWhole() {
        QFETCH(QString, search);
        QFETCH(QString, type);
        QFETCH(QString, by);
        const auto reply = awaitTask(UsersService().fetchListUsers(3, search, type, by));
        QVERIFY(reply);
        const RecordedRequest r = rig.backend->last();
        QCOMPARE(r.method, QString("GET"));
        QCOMPARE(r.path, kUserIndex);
        // The comparison covers order, keys and values at once. The search appears twice, for name
        // and email, and the page size is always sent.
        const qb::Pairs expected{{"q_paging", "50"}, {"page", "3"},       {"q_name", search},
                                 {"q_email", search}, {"q_order_type", type}, {"q_order_by", by}};
        QCOMPARE(r.queryItems, expected);
        QVERIFY(r.header("Authorization").startsWith("Bearer "));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    }

    void statusMatrix_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<bool>("snackbar");
        // A 404 with a readable body is still handed to the caller, who sees status false, and
        // raises no snackbar.
        QTest::newRow("404 status false") << 404 << QByteArray("{\"status\":false,\"message\":\"Not Found\"}")
                                          << QByteArray("application/json") << true << false;
        // A server error gives no reply and is silent here, even though its body is valid JSON.
        QTest::newRow("500") << 500 << QByteArray("{\"status\":false}") << QByteArray("application/json") << false
                             << false;
        QTest::newRow("HTML") << 200 << QByteArray("<html><body>oops</body></html>") << QByteArray("text/html")
                              << false << true;
        // Ids are strings: a number is not converted but makes the whole reply undecodable, which
        // is reported like the HTML page.
        QTest::newRow("id as number")
            << 200 << QByteArray("{\"status\":true,\"data\":{\"data\":[{\"id\":7}]}}") << QByteArray("application/json")
            << false << true;
    }
    void statusMatrix() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QByteArray, contentType);
        QFETCH(bool, decoded);
        QFETCH(bool, snackbar);
        rig.backend->on("GET", kUserIndex, ScriptedReply{.status = status, .body = body, .contentType = contentType});
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const auto reply = awaitTask(UsersService().fetchListUsers(1, "", "", ""));
        QCOMPARE(bool(reply), decoded);
        // Reached only if the previous comparison held, so the reply is there whenever decoding
        // was expected.
        if (decoded) QCOMPARE(reply->status, std::optional<bool>(false));
        // A snackbar may be showing or still waiting its turn, and either counts as raised.
        const bool shown = AlertVeltaro::instance().current() || AlertVeltaro::instance().queued() > 0;
        QCOMPARE(shown, snackbar);
        if (snackbar) QCOMPARE(AlertVeltaro::instance().current()->message, qb::kUnknownNetworkError);
    }

    void rowWithoutListsReadsEmptyAndKeepsNoOneTimePassword() {
        // No roles, downlines or upline in this row: the lists must read as empty and the upline
        // as unset, without failing the decode.
        const Json row = {{"id", "9"}, {"email", "x@y.id"}, {"password_otp", "123456"},
                          {"date_of_birth", "1990-01-05T10:00:00.000000Z"}};
        rig.backend->onJson("GET", kUserIndex, envelope(Json::array({row}), false));
        const auto reply = awaitTask(UsersService().fetchListUsers(1, "", "", ""));
        QVERIFY(reply && reply->data);
        QVERIFY(!reply->data->meta);
        const auto& d = reply->data->data.at(0);
        QVERIFY(d.roles.isEmpty());
        QVERIFY(d.downlines.isEmpty());
        QVERIFY(!d.upline);
        // Written back, the one-time password is gone, the date of birth is cut from
        // 1990-01-05T10:00:00.000000Z to 1990-01-05, and the unset upline appears as null instead
        // of being left out.
        const Json back = qb::toJson(d);
        QVERIFY(!back.contains("password_otp"));
        QCOMPARE(back["date_of_birth"], Json("1990-01-05"));
        QCOMPARE(back["upline"], Json(nullptr));
    }

    // Every row of the page the directory served is read with all its keys, and none writes back
    // a one-time password, though each row was served with one (as another user's row may be).
    void sampleDirectoryReadsWholeAndSendsNoOneTimePassword() {
        Json served;
        // Changes the reply on its way out and keeps the body as served, so the comparison uses
        // exactly what the service received. The capture is by reference, so the call must be
        // awaited while served is in scope.
        setReplyRewrite(*rig.backend, [&served](ScriptedReply& r) {
            Json body = Json::parse(r.body.toStdString());
            for (Json& row : body["data"]["data"]) row["password_otp"] = "493021";
            r.body = QByteArray::fromStdString(body.dump());
            // The move comes last because the reply body is dumped from the same object just
            // above.
            served = std::move(body);
        });
        const auto reply = awaitTask(UsersService().fetchListUsers(2, "", "desc", "last_login"));
        QVERIFY(reply && reply->data && reply->data->meta);
        QCOMPARE(reply->data->data.size(), 50);
        QCOMPARE(reply->data->meta->currentPage, std::optional<qint64>(2));
        Json rows = served["data"]["data"];
        QCOMPARE(rows.size(), std::size_t(50));
        // A date of birth is read as its day.
        const auto asDay = [](Json& user) {
            // An upline may be null and a date may be missing or null, so all three conditions
            // come before the cut. The first ten characters of a timestamp are its day.
            if (user.is_object() && user.contains("date_of_birth") && user["date_of_birth"].is_string())
                user["date_of_birth"] = user["date_of_birth"].get<std::string>().substr(0, 10);
        };
        // Uplines and downlines are users with a date of birth of their own, so they are cut to
        // the day in the same way before comparing.
        for (std::size_t i = 0; i < rows.size(); ++i) {
            asDay(rows[i]);
            if (rows[i].contains("upline")) asDay(rows[i]["upline"]);
            if (rows[i].contains("downlines"))
                for (Json& d : rows[i]["downlines"]) asDay(d);
            // The label carries the index, so a mismatch names its row among the 50.
            expectSubset(rows[i], qb::toJson(reply->data->data.at(qsizetype(i))), "row " + std::to_string(i));
        }
    }
};

// As with any Q_OBJECT class defined in a source file, the moc output has to be included below.
QB_TEST(UsersServiceTest)
#include "users_service_test.moc"
