/*
 * Runs the job service against a local FakeBackend and checks both directions: the request that
 * arrives and the record, or nothing, that the caller gets back. Before each test and each data
 * row init starts a new backend and stores a token, and cleanup removes both. A test scripts the
 * replies for its routes first, waits for the call with awaitTask and then looks at the recorded
 * request. A QSignalSpy on Alerts tells which failures also raise an alert.
 */
#include "await_task.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/models/myjobs/myjobs_add_images_response.h"
#include "datalayers/models/myjobs/myjobs_info_survey_response.h"
#include "datalayers/models/myjobs/myjobs_installation_detail_response.h"
#include "datalayers/models/myjobs/myjobs_installation_list_response.h"
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"
#include "datalayers/service/remote/myjobs_service.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "sample/bid_project_sample.h"
#include "sample/myjobs_sample.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using qb::Json;

namespace {

Json jobSurveyPage() {
    return sample::ok(sample::jobPage(Json::array({sample::surveyJobRow("2041")}),
                                      "https://api.quorbit.example/api/v1/myjob/survey/index", 1, 50));
}

Json jobInstallationPage() {
    return sample::ok(sample::jobPage(Json::array({sample::installationJobRow("1977")}),
                                      "https://api.quorbit.example/api/v1/myjob/installation/index", 1, 50));
}

}  // namespace

class MyJobsServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    // Takes the URL of the current backend, so it works only after init. The service is often a
    // temporary; awaitTask stands in the same expression, which keeps it alive until the wait is
    // over.
    MYJOBSService jobs() const { return MYJOBSService(backend->baseUrl()); }

private slots:
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // Saved through a temporary CacheManager, so the token outlives that object. The
        // operations and picture tests expect it back as `Bearer tok-63`.
        CacheManager().saveToken("tok-63", "a@b.c");
        // The approve, reject and delete rows of operations script no reply of their own and rely
        // on this one, as does the upload from a Windows path.
        backend->setFallback([](const RecordedRequest&) {
            return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}});
        });
    }
    // Runs after a failed test too. The backend is deleted here because its parent, the test
    // object, would free it only at the very end, and one server per test and row would pile up.
    void cleanup() {
        delete backend;
        CacheManager().removeAccessToken();
    }

    // One row per operation: method, path, query, headers, body and the record it reads.
    void operations_data() {
        // `op` picks the case in the switch of operations, where the arguments of the call are
        // fixed. A change to those arguments needs the matching path or query changed here.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        QTest::addColumn<QByteArray>("accept");
        QTest::addColumn<QByteArray>("contentType");
        const QByteArray json = "application/json", form = "application/x-www-form-urlencoded";
        // The call passes Rejected, 3 and Surya: the search text fills two keys, and q_paging=50
        // comes from the service. The query is compared as raw text, so the order of the keys
        // counts; the installation list puts `page` first.
        QTest::newRow("survey list") << 0 << "GET" << "/api/v1/myjob/survey/index"
                                     << "q_surveyors_status=Rejected&q_client_name=Surya&q_lead_no=Surya&page=3&q_paging=50"
                                     << json << QByteArray();
        // The id passed is 20/41. Its slash goes out as %2F and so stays inside one path segment
        // instead of starting another.
        QTest::newRow("survey info") << 1 << "GET" << "/api/v1/myjob/survey/20%2F41/show" << "" << json << QByteArray();
        QTest::newRow("survey detail") << 2 << "GET" << "/api/v1/myjob/survey/20%2F41/edit" << "" << json << QByteArray();
        // Approve and reject name a form as their content type but send no body, which the last
        // check of operations confirms.
        QTest::newRow("approve") << 3 << "POST" << "/api/v1/myjob/survey/20%2F41/approve" << "" << json << form;
        QTest::newRow("reject") << 4 << "POST" << "/api/v1/myjob/survey/20%2F41/reject" << "" << json << form;
        QTest::newRow("installation list") << 5 << "GET" << "/api/v1/myjob/installation/index"
                                           << "page=2&q_paging=50&q_client_name=Surya&q_lead_no=Surya" << json
                                           << QByteArray();
        QTest::newRow("installation detail") << 6 << "GET" << "/api/v1/myjob/installation/19%2077/edit" << "" << json
                                             << QByteArray();
        QTest::newRow("delete picture") << 7 << "DELETE" << "/api/v1/lead/image/img%2F1/delete" << "" << QByteArray()
                                        << json;
    }
    void operations() {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QFETCH(QByteArray, accept);
        QFETCH(QByteArray, contentType);
        const MYJOBSService s = jobs();
        bool read = false;
        switch (op) {
        case 0: {
            // The route is the row's own path, escapes included. A service that asked elsewhere
            // would get the fallback reply, which has no data, and `read` would stay false.
            backend->onJson("GET", path, jobSurveyPage());
            auto r = awaitTask(s.fetchListSurvey("Rejected", 3, "Surya"));
            read = r && r->data && r->data->data.size() == 1 && r->data->data[0].id == u"2041";
            break;
        }
        case 1: {
            backend->onJson("GET", path, sample::ok(sample::surveyJobInfo("2041")));
            auto r = awaitTask(s.fetchInfoSurvey("20/41"));
            read = r && r->data && r->data->leadNo;
            break;
        }
        case 2: {
            backend->onJson("GET", path, sample::ok(sample::surveyJobDetail("2041")));
            auto r = awaitTask(s.fetchDetailSurvey("20/41"));
            read = r && r->data && r->data->chatRooms.size() == 1;
            break;
        }
        case 3: read = bool(awaitTask(s.fetchSurveyApproved("20/41"))); break;
        case 4: read = bool(awaitTask(s.fetchSurveyRejected("20/41"))); break;
        case 5: {
            backend->onJson("GET", path, jobInstallationPage());
            auto r = awaitTask(s.fetchListInstallation(2, "Surya"));
            read = r && r->data && r->data->data.size() == 1 && !r->data->data[0].engineers.isEmpty();
            break;
        }
        case 6: {
            backend->onJson("GET", path, sample::ok(sample::installationJobDetail("1977")));
            auto r = awaitTask(s.fetchDetailInstallation("19 77"));
            read = r && r->data && !r->data->costs.isEmpty();
            break;
        }
        case 7: read = bool(awaitTask(s.fetchDeleteImage("img/1"))); break;
        }
        QVERIFY(read);
        const auto req = backend->last();
        QCOMPARE(req.method, method);
        QCOMPARE(req.path, path);
        QCOMPARE(req.query, query);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-63"));
        QCOMPARE(req.header("Accept"), accept);
        QCOMPARE(req.header("Content-Type"), contentType);
        QVERIFY(req.body.isEmpty());
    }

    void searchArrivesWholeUnderBothKeys() {
        backend->onJson("GET", "/api/v1/myjob/survey/index", jobSurveyPage());
        backend->onJson("GET", "/api/v1/myjob/installation/index", jobInstallationPage());
        // Holds the characters that break an unescaped query: & and = divide pairs, # ends the
        // query and + can be read as a space. The last word adds a letter outside ASCII.
        const QString search = QStringLiteral("PT A&B = #1 + Surabaya \u00c9lan");
        QVERIFY(awaitTask(jobs().fetchListSurvey("", 1, search)));
        auto req = backend->last();
        QCOMPARE(req.queryValue("q_client_name"), search);
        QCOMPARE(req.queryValue("q_lead_no"), search);
        // An empty filter still goes out, with an empty value.
        QVERIFY(req.query.startsWith("q_surveyors_status=&"));
        QVERIFY(awaitTask(jobs().fetchListInstallation(1, search)));
        req = backend->last();
        QCOMPARE(req.queryValue("q_client_name"), search);
        QCOMPARE(req.queryValue("q_lead_no"), search);
    }

    void pictureStore() {
        QTemporaryDir dir;
        const QString path = dir.filePath("plan.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("png-bytes");
        // Closing flushes the bytes to disk before the service reads the file by its path.
        f.close();
        backend->onJson("POST", "/api/v1/lead/image/store",
                        Json{{"status", true},
                             {"message", "Success"},
                             {"data", {{"project_id", "1977"}, {"category", "Proposed Installation"}, {"id", "img-9"}}}});
        auto r = awaitTask(jobs().fetchAddImageProposedInstallation("1977", "North roof", path, "Panel layout"));
        QVERIFY(r && r->data && r->data->id == u"img-9");
        const auto req = backend->last();
        QCOMPARE(req.method, QString("POST"));
        QCOMPARE(req.path, QString("/api/v1/lead/image/store"));
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-63"));
        QVERIFY(req.header("Content-Type").startsWith("multipart/form-data; boundary="));
        // The text parts come first and the file last. The caller's arguments become `id`, `desc`,
        // the file and `category_sub`; `category` and `type` are set by the call itself, and
        // `lead_connection_id` goes out empty.
        const QStringList names{"id", "lead_connection_id", "category", "type", "desc", "category_sub", "images[]"};
        const QList<QByteArray> values{"1977", "", "Proposed Installation", "Installation", "North roof", "Panel layout"};
        // Guards the indexes below. The value loop stops at 6 because the seventh part is the
        // file, which is checked on its own.
        QCOMPARE(req.parts.size(), qsizetype(7));
        for (int i = 0; i < 7; ++i) QCOMPARE(req.parts[i].name, names[i]);
        for (int i = 0; i < 6; ++i) QCOMPARE(req.parts[i].body, values[i]);
        QCOMPARE(req.parts[6].fileName, QString("plan.png"));
        QCOMPARE(req.parts[6].contentType, QString("image/png"));
        QCOMPARE(req.parts[6].body, QByteArray("png-bytes"));
    }

    void pictureFromWindowsPathIsNamedByItsBaseName() {
        QTemporaryDir dir;
        // Where a backslash is an ordinary character in file names, as on Linux, this makes one
        // file whose whole name is the Windows path. The upload name must therefore be cut at
        // backslashes too, leaving plan.png.
        const QString path = dir.filePath("C:\\Users\\me\\plan.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("x");
        f.close();
        QVERIFY(awaitTask(jobs().fetchAddImageProposedInstallation("1977", "", path, "")));
        QCOMPARE(backend->last().parts.last().name, QString("images[]"));
        QCOMPARE(backend->last().parts.last().fileName, QString("plan.png"));
    }

    // An id sent as the number 9 instead of text makes the whole reply unreadable. The picture
    // call shows that only by returning nothing, so the spy has to stay at zero.
    void storeReplyWithNumericIdGivesNothing() {
        backend->onJson("POST", "/api/v1/lead/image/store", Json{{"status", true}, {"data", {{"id", 9}}}});
        QTemporaryDir dir;
        const QString path = dir.filePath("a.png");
        QFile f(path);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!awaitTask(jobs().fetchAddImageProposedInstallation("1977", "", path, "")));
        QCOMPARE(alerts.count(), 0);
    }

    // Besides the empty id, `.` and `..` are refused: as path segments they would be resolved away
    // and lead to another route. The empty request list is the real proof, since a call that was
    // sent and failed also returns nothing.
    void emptyIdSendsNothing() {
        const MYJOBSService s = jobs();
        QVERIFY(!awaitTask(s.fetchInfoSurvey("")));
        QVERIFY(!awaitTask(s.fetchDetailSurvey("")));
        QVERIFY(!awaitTask(s.fetchSurveyApproved("")));
        QVERIFY(!awaitTask(s.fetchSurveyRejected("..")));
        QVERIFY(!awaitTask(s.fetchDetailInstallation(".")));
        QVERIFY(!awaitTask(s.fetchDeleteImage("")));
        QVERIFY(backend->requests().isEmpty());
    }

    // 404 JSON is a record; 404 HTML alerts and gives nothing; 500 is nothing and silent.
    void failureRules() {
        // The spy is not cleared between steps, so its count runs on: 0 after the JSON 404, 1
        // after the HTML one, still 1 after the 500, 2 after the unreadable list and still 2 after
        // the delete.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        backend->onJson("GET", "/api/v1/myjob/survey/2041/show", Json{{"status", false}, {"message", "Data not found"}},
                        404);
        auto notFound = awaitTask(jobs().fetchInfoSurvey("2041"));
        QVERIFY(notFound && notFound->status == false && notFound->message == u"Data not found");
        QCOMPARE(alerts.count(), 0);

        ScriptedReply html;
        html.status = 404;
        html.body = "<html><body>Not Found</body></html>";
        html.contentType = "text/html";
        backend->on("GET", "/api/v1/myjob/survey/2041/edit", html);
        QVERIFY(!awaitTask(jobs().fetchDetailSurvey("2041")));
        QCOMPARE(alerts.count(), 1);

        backend->onJson("GET", "/api/v1/myjob/installation/index", Json{{"status", false}}, 500);
        QVERIFY(!awaitTask(jobs().fetchListInstallation(1, "")));
        QCOMPARE(alerts.count(), 1);

        // A value of the wrong kind: the job calls alert, the picture calls stay silent.
        backend->onJson("GET", "/api/v1/myjob/survey/index", Json{{"status", true}, {"data", {{"meta", {{"current_page", "1"}}}}}});
        QVERIFY(!awaitTask(jobs().fetchListSurvey("", 1, "")));
        QCOMPARE(alerts.count(), 2);
        backend->onJson("DELETE", "/api/v1/lead/image/img-1/delete", Json{{"status", "yes"}});
        QVERIFY(!awaitTask(jobs().fetchDeleteImage("img-1")));
        QCOMPARE(alerts.count(), 2);
    }

    void refusedConnectionAlertsForJobCallsOnly() {
        // Nothing is expected to listen on port 1 of the loopback address, so the connection fails
        // before there is any HTTP status to judge.
        const MYJOBSService closed(QStringLiteral("http://127.0.0.1:1/"));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(!awaitTask(closed.fetchSurveyApproved("2041")));
        QCOMPARE(alerts.count(), 1);
        QVERIFY(!awaitTask(closed.fetchDeleteImage("img-1")));
        QCOMPARE(alerts.count(), 1);
    }
};

// As the class is declared in a .cpp, its moc output has to be included after it.
QB_TEST(MyJobsServiceTest)
#include "myjobs_service_test.moc"
