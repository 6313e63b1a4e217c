/*
 * Checks the service client at the level of the wire: which server a call goes to, with which
 * path, query, headers and body, and what it makes of good, bad and broken answers. Tests script a
 * reply on a fake, await one call, then look at the recorded request, the alerts raised and the
 * files in a temporary folder. Lists and charts fail quietly with no reply, whereas an export
 * reports success or a refused status as an alert. init and cleanup set and undo process-wide
 * state: the stored account, the desktop, the write device and the live address.
 */
#include "patience.h"
#include "await_task.h"
#include "datalayers/service/remote/system_data_service.h"
#include "energy_fixture.h"
#include "failure_replies.h"
#include "platform/alerts.h"
#include "platform/folder_file.h"
#include "raw_http_server.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QWebSocket>

using qb::Json;

namespace {

// The values travel through the test table as int and are turned back into the enum in
// runEnergyCall.
enum EnergyCall { HarvestDay, HarvestMonth, SourceDay, SourceMonth, ExcessDay, ExcessMonth, DetailsDay, DetailsMonth,
                  CrList, PrList, Verify };

// Runs call `op` with `site` and `period` (the company for the lists); true when it gave a reply.
bool runEnergyCall(int op, const SystemDataService& s, const QString& site, const QString& period) {
    // There is no default case, so a compiler can warn when an enumerator is added without a call
    // here. The period is passed on only where the call takes one; DetailsDay drops it, and the
    // two lists take it as the company.
    switch (EnergyCall(op)) {
    case HarvestDay: return bool(awaitTask(s.fetchHarvestDayHttp(site, period)));
    case HarvestMonth: return bool(awaitTask(s.fetchHarvestMonthHttp(site, period)));
    case SourceDay: return bool(awaitTask(s.fetchSourceEnjoyDayHttp(site, period)));
    case SourceMonth: return bool(awaitTask(s.fetchSourceEnjoyMonthHttp(site, period)));
    case ExcessDay: return bool(awaitTask(s.fetchExcessDayHttp(site, period)));
    case ExcessMonth: return bool(awaitTask(s.fetchExcessMonthHttp(site, period)));
    case DetailsDay: return bool(awaitTask(s.fetchDetailsDayHttp(site)));
    case DetailsMonth: return bool(awaitTask(s.fetchDetailsMonthHttp(site, period)));
    case CrList: return bool(awaitTask(s.fetchCRList(period)));
    case PrList: return bool(awaitTask(s.fetchPRList(period)));
    case Verify: return bool(awaitTask(s.fetchVerifyUser()));
    }
    // Reached only with a number outside the enum, which then counts as no reply and fails the
    // test that sent it.
    return false;
}

// Every reply member each record needs, so any call reads it.
Json energyAnyReply() {
    // One body serves the chart and details calls, because its header has both sums and its data
    // has the required members of each record. The lists want an array as data and the
    // verification wants a text message, so init answers those paths differently.
    return Json{{"success", true},
                {"message", {{"text", "ok"}}},
                {"data", {{"header", {{"sumEnjoy", 1}, {"sumExcess", 1}}},
                          {"chartEnjoy", Json::array()},
                          {"headerSource", {{"import", 1}, {"sunDirect", 1}, {"genset", 0}, {"store", 0}}},
                          {"chartSource", Json::array()},
                          {"chartExcess", Json::array()},
                          {"totalHarvestEnergy", 1}, {"plnPrice", 1}, {"savingToday", 1}, {"savingSinceSystemActivation", 1}}}};
}

QByteArray energyFileBytes(const QString& path) {
    QFile f(path);
    // A file that cannot be opened gives a marker and not an empty result, so it is not mistaken
    // for an empty file.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Used in both directions: as the type of the scripted spreadsheet and as the Content-Type
// expected on the export request.
const QByteArray kSheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

}  // namespace

class SystemDataServiceCallsTest : public QObject {
    Q_OBJECT
    std::unique_ptr<EnergyServers> servers;
    // A member, because the desktop keeps a pointer to it from init until cleanup.
    EnergyFolderPicker picker;
    // One folder for all tests of the class, which is why init empties it each time.
    QTemporaryDir folder;

    SystemDataService service() const { return SystemDataService(servers->base->baseUrl()); }

    ScriptedReply sheet(const QByteArray& disposition, const QByteArray& body, int status = 200) const {
        ScriptedReply r;
        r.status = status;
        r.body = body;
        r.contentType = kSheetType;
        // A null value sends no such header at all, which is different from an empty header. The
        // "no header" row of the name table depends on it.
        if (!disposition.isNull()) r.headers = {{"content-disposition", disposition}};
        return r;
    }

private slots:
    void init() {
        servers = std::make_unique<EnergyServers>();
        QVERIFY(servers->start());
        // A token is stored on purpose of the header checks: they show that Authorization stays
        // empty even for a signed-in account. The e-mail is what the verification call sends.
        CacheManager().saveToken("tok-98", "finance@demo.quorbit.test");
        const Json any = energyAnyReply();
        for (auto* fake : {servers->base.get(), servers->live.get()})
            fake->setFallback([any](const RecordedRequest& r) {
                if (r.path.startsWith("/api/v1/list-")) return ScriptedReply::json(Json{{"success", true}, {"data", Json::array()}});
                if (r.path == "/api/v1/verify_user")
                    return ScriptedReply::json(Json{{"success", true}, {"message", "ok"}, {"data", {{"company", "veltaro"}}}});
                return ScriptedReply::json(any);
            });
        // The picker outlives a single test, and one of them clears its folder, so both fields are
        // set afresh.
        picker.folder = folder.path();
        picker.asked = 0;
        qb::Desktop::setInstance(&picker);
        QDir dir(folder.path());
        for (const QString& name : dir.entryList(QDir::Files)) dir.remove(name);
    }
    // Runs after a failed test as well, so the overrides are undone here and not at the end of
    // each test. Dropping the servers also takes the live address out of the environment.
    void cleanup() {
        qb::Desktop::setInstance(nullptr);
        qb::FolderFileWriter::setWriteDeviceForTests(QString());
        servers.reset();
        CacheManager().removeAccessToken();
    }

    // The live column tells which of the two servers has to be asked. The query is compared in its
    // encoded form and in order, so both the escaping and the sequence of parameters are fixed.
    void requestTable_data() {
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("site");
        QTest::addColumn<QString>("period");
        QTest::addColumn<bool>("live");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("query");
        const QString day = "05/June/2023", month = "June/2023";
        // The day travels as it was given, with its slashes escaped: 05/June/2023 becomes
        // 05%2FJune%2F2023.
        QTest::newRow("harvest day") << int(HarvestDay) << "Villa" << day << true << "/api/v1/chart/harvest/day"
                                     << "search_date=05%2FJune%2F2023&site_name=Villa";
        // This month call splits its period: June/2023 becomes year=2023 and month=june, in lower
        // case. The other month calls send a first-of-the-month date instead, so June/2023 becomes
        // 01/June/2023.
        QTest::newRow("harvest month") << int(HarvestMonth) << "Villa" << month << true << "/api/v1/chart/harvest/month"
                                       << "year=2023&month=june&site_name=Villa";
        QTest::newRow("source day") << int(SourceDay) << "Villa" << day << false << "/api/v1/enjoy/single/day"
                                    << "search_date=05%2FJune%2F2023&site_name=Villa";
        QTest::newRow("source month") << int(SourceMonth) << "Villa" << month << false << "/api/v1/enjoy/single/month"
                                      << "search_month=01%2FJune%2F2023&site_name=Villa";
        QTest::newRow("excess day") << int(ExcessDay) << "Villa" << day << false << "/api/v1/excess/single/day"
                                    << "search_date=05%2FJune%2F2023&site_name=Villa";
        QTest::newRow("excess month") << int(ExcessMonth) << "Villa" << month << false << "/api/v1/excess/single/month"
                                      << "search_month=01%2FJune%2F2023&site_name=Villa";
        // A period is given but must not show up in the query.
        QTest::newRow("details day, no period") << int(DetailsDay) << "Villa" << day << true << "/api/v1/report/"
                                                << "site_name=Villa";
        QTest::newRow("details month") << int(DetailsMonth) << "Villa" << month << false << "/api/v1/single/month"
                                       << "search_month=01%2FJune%2F2023&site_name=Villa";
        // The characters that would split a query are escaped, so the name stays one value: &
        // becomes %26, = becomes %3D, # becomes %23, and a space becomes a plus sign.
        QTest::newRow("site as one value") << int(DetailsDay) << "A&B = #1" << "" << true << "/api/v1/report/"
                                           << "site_name=A%26B+%3D+%231";
        QTest::newRow("customer references") << int(CrList) << "" << "veltaro" << true << "/api/v1/list-customer"
                                             << "company=veltaro";
        // An empty company still sends its parameter, with nothing after the equals sign.
        QTest::newRow("empty company") << int(CrList) << "" << "" << true << "/api/v1/list-customer" << "company=";
        QTest::newRow("project references") << int(PrList) << "" << "surya abadi" << true << "/api/v1/list-projects"
                                            << "company=surya+abadi";
        QTest::newRow("verify") << int(Verify) << "" << "" << false << "/api/v1/verify_user" << "";
    }
    void requestTable() {
        QFETCH(int, op);
        QFETCH(QString, site);
        QFETCH(QString, period);
        QFETCH(bool, live);
        QFETCH(QString, path);
        QFETCH(QString, query);
        QVERIFY(runEnergyCall(op, service(), site, period));
        FakeBackend& used = live ? *servers->live : *servers->base;
        FakeBackend& other = live ? *servers->base : *servers->live;
        // Exactly one request on the expected server and none on the other, so a repeated call
        // fails just as one to the wrong address does.
        QCOMPARE(used.requests().size(), 1);
        QVERIFY(other.requests().isEmpty());
        const RecordedRequest r = used.last();
        QCOMPARE(r.method, QString(op == Verify ? "POST" : "GET"));
        QCOMPARE(r.path, path);
        QCOMPARE(r.query, query);
        // Sent with GET requests too, although they carry no body.
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(r.header("Authorization").isEmpty());
        // The extra parentheses keep the macro from splitting the braced value at its comma.
        if (op == Verify) QCOMPARE(r.json, (Json{{"email", "finance@demo.quorbit.test"}}));
    }

    // With no account stored, the e-mail is the four-letter text null. The raw body is compared
    // because it shows the quotes, which tell that text from a JSON null.
    void verifyWithoutStoredEmailSendsNull() {
        CacheManager().removeAccessToken();
        QCOMPARE(SystemDataService::emailAccess(), QString("null"));
        QVERIFY(awaitTask(service().fetchVerifyUser()));
        QCOMPARE(servers->base->last().body, QByteArray(R"({"email":"null"})"));
    }

    // Month and year are split at the slash. Without one there is nothing to put in the query, so
    // the call gives no reply and asks no server.
    void monthPeriodWithoutSlashSendsNothing() {
        QVERIFY(!awaitTask(service().fetchHarvestMonthHttp("Villa", "June 2023")));
        QVERIFY(servers->live->requests().isEmpty());
    }

    // The shared failure replies say themselves whether they decode. The rows below add the edges:
    // a readable object counts as a reply even with status 404, while 199 does not, however good
    // its body. In the last row 2.5 is not a whole site count, so the record is refused.
    void statusTable_data() {
        QTest::addColumn<ScriptedReply>("reply");
        QTest::addColumn<bool>("replied");
        for (const FailureReply& f : failureReplies()) QTest::newRow(f.name) << f.reply << f.decoded;
        QTest::newRow("200 object") << ScriptedReply::json(Json{{"success", true}}) << true;
        QTest::newRow("404 object") << ScriptedReply::json(Json{{"success", false}}, 404) << true;
        QTest::newRow("199") << ScriptedReply::json(Json{{"success", true}}, 199) << false;
        QTest::newRow("unreadable record") << ScriptedReply::json(Json{{"data", Json::array({Json{{"sites", 2.5}}})}}) << false;
    }
    void statusTable() {
        QFETCH(ScriptedReply, reply);
        QFETCH(bool, replied);
        // A reply scripted for a path goes before the fallback from init.
        servers->live->on("GET", "/api/v1/list-customer", reply);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QCOMPARE(bool(awaitTask(service().fetchCRList("veltaro"))), replied);
        // No outcome of a list call shows an alert, so the caller learns of a failure only from
        // the missing reply.
        QCOMPARE(alerts.size(), 0);
    }

    void refusedConnectionGivesNothing() {
        // The address is kept and the servers are then destroyed, so nothing listens there any
        // more. Both calls go to the base server, so it does not matter that the live address
        // leaves the environment at the same time.
        const QString closed = servers->base->baseUrl();
        servers.reset();
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const SystemDataService s(closed);
        QVERIFY(!awaitTask(s.fetchSourceEnjoyDayHttp("Villa", "05/June/2023")));
        QVERIFY(!awaitTask(s.fetchVerifyUser()));
        QCOMPARE(alerts.size(), 0);
    }

    void exportNames_data() {
        QTest::addColumn<QByteArray>("disposition");
        QTest::addColumn<QString>("name");
        QTest::newRow("plain") << QByteArray("attachment; filename=report.xlsx") << "report.xlsx";
        QTest::newRow("quoted") << QByteArray("attachment; filename=\"a b.xlsx\"") << "a b.xlsx";
        // With both forms present the encoded one wins and is decoded as UTF-8: %C3%A9 becomes é.
        QTest::newRow("utf-8 preferred")
            << QByteArray("attachment; filename=\"resume.xlsx\"; filename*=UTF-8''r%C3%A9sum%C3%A9.xlsx")
            << QString::fromUtf8("résumé.xlsx");
        // Only the last part of a path is kept, so a name from the server cannot lead out of the
        // chosen folder.
        QTest::newRow("folders dropped") << QByteArray("attachment; filename=../../x.xlsx") << "x.xlsx";
        // Each character that is not allowed becomes one underscore: the colon and the question
        // mark of a:b?.xlsx give a_b_.xlsx.
        QTest::newRow("unsafe characters") << QByteArray("attachment; filename=\"a:b?.xlsx\"") << "a_b_.xlsx";
        // Nothing usable is left of this name, so the default export.xlsx is taken, as it is for a
        // missing name and a missing header.
        QTest::newRow("dot dot") << QByteArray("attachment; filename=..") << "export.xlsx";
        QTest::newRow("no name") << QByteArray("attachment") << "export.xlsx";
        QTest::newRow("no header") << QByteArray() << "export.xlsx";
    }
    void exportNames() {
        QFETCH(QByteArray, disposition);
        QFETCH(QString, name);
        static const char raw[] = "PK\x03\x04\x00\xff binary";
        // The body holds a zero byte and a byte that is not valid UTF-8, so treating it as text
        // would show. The length is given because reading up to the first zero would cut it short;
        // the minus one drops the literal's own terminator.
        const QByteArray bytes(raw, sizeof raw - 1);
        servers->live->on("GET", "/api/export/day", sheet(disposition, bytes));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask(service().fetchPrintDays("A,B", "2024-02-29"));
        // Compares the whole listing, so a second file left beside the saved one fails too.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{name});
        QCOMPARE(energyFileBytes(folder.filePath(name)), bytes);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).value<qb::AlertKind>(), qb::AlertKind::Success);
        QCOMPARE(alerts.at(0).at(1).toString(), QString("Download Report Successful"));
        const RecordedRequest r = servers->live->last();
        // The comma between the sites is escaped as %2C, which keeps the list one value.
        QCOMPARE(r.query, QString("search_date=2024-02-29&data=A%2CB"));
        QCOMPARE(r.header("Content-Type"), kSheetType);
        QVERIFY(r.header("Authorization").isEmpty());
    }

    void exportReplacesTakenName() {
        QFile old(folder.filePath("report.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old bytes") > 0);
        // Closing writes out the buffered bytes, so the old content is on disk before the export
        // starts.
        old.close();
        QFile keep(folder.filePath("keep.txt"));
        QVERIFY(keep.open(QIODevice::WriteOnly) && keep.write("keep") > 0);
        keep.close();
        servers->live->on("GET", "/api/export/month", sheet("attachment; filename=report.xlsx", "new bytes"));
        awaitTask(service().fetchPrintMonth("A", "2024-02-29"));
        // The file of the same name is replaced, with no numbered copy beside it, and the other
        // file in the folder stays as it was.
        QCOMPARE(energyFileBytes(folder.filePath("report.xlsx")), QByteArray("new bytes"));
        QCOMPARE(energyFileBytes(folder.filePath("keep.txt")), QByteArray("keep"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), (QStringList{"keep.txt", "report.xlsx"}));
        // Only year and month are sent: 2024-02-29 becomes year=2024 and month=february, and the
        // day is dropped.
        QCOMPARE(servers->live->last().query, QString("year=2024&month=february&data=A"));
    }

    void exportFolderCancelled() {
        // The picker answers with an empty folder, which stands for a cancel. The reply itself is
        // good, so the user is asked once, and then nothing is saved or shown.
        picker.folder.clear();
        servers->live->on("GET", "/api/export/day", sheet("attachment; filename=report.xlsx", "bytes"));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask(service().fetchPrintDays("A", "2024-02-29"));
        QCOMPARE(picker.asked, 1);
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
        QCOMPARE(alerts.size(), 0);
    }

    // A list call accepts a readable 404, but an export does not: its body would be saved as a
    // spreadsheet. The fake sends the spreadsheet type and a file name with each of these, so only
    // the status can be the reason for refusing.
    void exportRefusedStatus_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("500") << 500;
        QTest::newRow("404 is no spreadsheet") << 404;
        QTest::newRow("302") << 302;
    }
    void exportRefusedStatus() {
        QFETCH(int, status);
        servers->live->on("GET", "/api/export/day", sheet("attachment; filename=report.xlsx", "{}", status));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask(service().fetchPrintDays("A,B", "2024-02-29"));
        // The status is looked at before the folder question, so the user is not asked where to
        // save something that will not be saved.
        QCOMPARE(picker.asked, 0);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).value<qb::AlertKind>(), qb::AlertKind::Failed);
        // The alert names the sites as they were passed in, with a plain comma, not in the escaped
        // form of the query.
        QCOMPARE(alerts.at(0).at(1).toString(), QString("Request failed Download A,B with status: %1.").arg(status));
        QVERIFY(QDir(folder.path()).entryList(QDir::Files).isEmpty());
    }

    void exportWriteFailsSilently() {
        QFile old(folder.filePath("report.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old bytes") > 0);
        old.close();
        // On Linux each write to this device fails for lack of space, so a full disk can be had
        // without filling one. cleanup takes the override away again.
        qb::FolderFileWriter::setWriteDeviceForTests("/dev/full");
        servers->live->on("GET", "/api/export/day", sheet("attachment; filename=report.xlsx", "new bytes"));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask(service().fetchPrintDays("A", "2024-02-29"));
        QCOMPARE(alerts.size(), 0);
        // The old content survives, so the new bytes must not be written straight over the
        // existing file.
        QCOMPARE(energyFileBytes(folder.filePath("report.xlsx")), QByteArray("old bytes"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"report.xlsx"});
    }

    // A spreadsheet that never came whole, or could not be written, is never saved under its name
    // nor reported saved: the old file of that name stays, nothing else is left, nothing is shown.
    void exportThatNeverCameWhole_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<bool>("closes");
        QTest::addColumn<bool>("fullDisk");
        // The same 10,000 bytes are a broken reply or a whole one depending on the announced
        // length: 100,000 in the first row, 10,000 in the last.
        const QByteArray part(10000, 'x');
        const QList<QByteArray> head{"Content-Type: " + kSheetType, "content-disposition: attachment; filename=report.xlsx"};
        QTest::newRow("10,000 of 100,000 bytes, closed")
            << RawHttpServer::response(200, head + QList<QByteArray>{"Content-Length: 100000"}, part) << true << false;
        // A chunked reply announces no total length. Only the closing chunk says that it is
        // complete, and it is left out here.
        QTest::newRow("chunked without its last chunk, closed")
            << RawHttpServer::response(200, head + QList<QByteArray>{"Transfer-Encoding: chunked"},
                                       RawHttpServer::chunked({part, part}, false))
            << true << false;
        // The connection stays open, so nothing but the stall limit can end this call.
        QTest::newRow("silent longer than the stall limit")
            << RawHttpServer::response(200, head + QList<QByteArray>{"Content-Length: 100000"}, part) << false << false;
        // The only row whose reply is complete. It fails later, at the write, and so reaches the
        // folder question.
        QTest::newRow("whole, onto a full disk")
            << RawHttpServer::response(200, head + QList<QByteArray>{"Content-Length: 10000"}, part) << true << true;
    }
    void exportThatNeverCameWhole() {
        QFETCH(QByteArray, reply);
        QFETCH(bool, closes);
        QFETCH(bool, fullDisk);
        QFile old(folder.filePath("report.xlsx"));
        QVERIFY(old.open(QIODevice::WriteOnly) && old.write("old bytes") > 0);
        old.close();
        RawHttpServer raw;
        QVERIFY(raw.start());
        raw.reply = reply;
        raw.close = closes;
        // Puts the raw server in the place of the live fake that init started. The environment is
        // read again by reload(), so the change has no effect without it. The variable is removed
        // with the servers in cleanup.
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", raw.baseUrl().toUtf8());
        ConfigEnvironments::reload();
        SystemDataService::setExportStallTimeoutForTests(300);
        // A guard, because a failing check leaves the function early and the short limit would
        // otherwise stay for the tests that follow.
        const auto restore = qScopeGuard([] { SystemDataService::setExportStallTimeoutForTests(0); });
        if (fullDisk) qb::FolderFileWriter::setWriteDeviceForTests("/dev/full");
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        awaitTask(SystemDataService(servers->base->baseUrl()).fetchPrintDays("A", "2024-02-29"));
        // A broken reply is not asked for a second time.
        QCOMPARE(raw.requests, 1);
        QCOMPARE(alerts.size(), 0);
        // Only a whole reply gets as far as the folder question.
        QCOMPARE(picker.asked, fullDisk ? 1 : 0);
        QCOMPARE(energyFileBytes(folder.filePath("report.xlsx")), QByteArray("old bytes"));
        // Hidden files are listed as well, so a partly written file under a dotted name would be
        // found.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"report.xlsx"});
    }

    // February has no 30th day, so the date is not valid. The export stops before it sends a
    // request or asks for a folder.
    void monthExportOfNoDateSendsNothing() {
        awaitTask(service().fetchPrintMonth("A", "2024-02-30"));
        QVERIFY(servers->live->requests().isEmpty());
        QCOMPARE(picker.asked, 0);
    }

    void websocketOpensOnTheFixedServer() {
        // The client is built on the base address, yet the socket goes to the live server, as the
        // port in the next line shows.
        const auto socket = service().wsChannelConnect("PV0012a");
        QCOMPARE(socket->requestUrl().toString(), QString("ws://127.0.0.1:%1/ws/PV0012a").arg(servers->live->port()));
        QSignalSpy connected(socket.get(), &QWebSocket::connected);
        const bool opened = qbtest::waitForSignal(connected, 5000);
        QVERIFY2(opened, qPrintable(socket->errorString()));
        // The client can be connected a moment before the server has counted the socket, so the
        // count is polled and not read once.
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), qsizetype(1), 5000);
        QCOMPARE(servers->live->webSocketPaths(), QStringList{"/ws/PV0012a"});
        QSignalSpy frames(socket.get(), &QWebSocket::textMessageReceived);
        // Two frames, to show that each arrives as its own message and in the order sent.
        servers->live->pushText("{\"ts\":\"1\"}");
        servers->live->pushText("{\"ts\":\"2\"}");
        QTRY_COMPARE_WITH_TIMEOUT(frames.size(), 2, 5000);
        QCOMPARE(frames.at(0).at(0).toString(), QString("{\"ts\":\"1\"}"));
        QCOMPARE(frames.at(1).at(0).toString(), QString("{\"ts\":\"2\"}"));
        // The client only listens: it sends no greeting or subscription after connecting.
        QVERIFY(servers->live->webSocketReceived().isEmpty());
        QVERIFY(servers->base->webSocketPaths().isEmpty());
        // Opening a websocket is not recorded among the plain requests, so this shows that no HTTP
        // call went along with it.
        QVERIFY(servers->live->requests().isEmpty());
        QSignalSpy ended(socket.get(), &QWebSocket::disconnected);
        servers->live->closeWebSockets();
        QVERIFY(qbtest::waitForSignal(ended, 5000));
        QTRY_COMPARE_WITH_TIMEOUT(servers->live->openWebSocketCount(), qsizetype(0), 5000);
    }

    // An https address gives wss and an http address gives ws, the port is kept, and the closing
    // slash of the address is not doubled. The id is escaped as one path segment: the slash in a
    // b/c becomes %2F and does not start a new one.
    void websocketSchemeFollowsTheBase_data() {
        QTest::addColumn<QString>("live");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("url");
        QTest::newRow("https") << "https://live.example.test/" << "PV0012a" << "wss://live.example.test/ws/PV0012a";
        QTest::newRow("http with port") << "http://127.0.0.1:9/" << "a b/c" << "ws://127.0.0.1:9/ws/a%20b%2Fc";
    }
    void websocketSchemeFollowsTheBase() {
        QFETCH(QString, live);
        QFETCH(QString, id);
        QFETCH(QString, url);
        // Nothing is opened here, only the URL is built, so the address need not exist. cleanup
        // removes the variable.
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", live.toUtf8());
        ConfigEnvironments::reload();
        // The fully encoded form is asked for, because the default one may show escaped characters
        // decoded and hide a difference.
        QCOMPARE(SystemDataService("https://base.example.test/").wsChannelUrl(id).toString(QUrl::FullyEncoded), url);
    }
};

QB_TEST(SystemDataServiceCallsTest)

#include "system_data_service_test.moc"
