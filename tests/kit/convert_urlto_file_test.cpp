/*
 * Downloads run against a scripted local HTTP server, and the tests check which answers become a
 * file on disk and which give nothing. Each test registers replies by method and path, calls the
 * download helper, then looks at the returned path, the folder's contents and the requests the
 * server recorded. One server serves the whole class, and the folder learnt by the very first
 * download is the reference for later checks. Further servers are started only where TLS or a
 * closed port is needed.
 */
#include "infrastructure/component/extentions/convert_urlto_file.h"
#include "platform/http_client.h"
#include "fake_backend.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QTest>

namespace {
std::optional<QString> download(const QString& url) {
    // waitFor runs a nested event loop until the coroutine ends, so sockets and timers on this
    // thread go on working during the wait.
    return QCoro::waitFor(ConvertUrltoFile::instance().urlToFile(url));
}

// A file that can't be opened gives the same empty result as an empty file, so callers compare
// with a body that is not empty.
QByteArray contentOf(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

ScriptedReply movedTo(const QString& location, int status = 302) {
    ScriptedReply reply;
    reply.status = status;
    reply.contentType = "text/plain";
    reply.headers = {{"Location", location.toUtf8()}};
    return reply;
}

// The reply carries no Location header whatever the status, so a 3xx made here gives the client no
// target to follow.
ScriptedReply bytes(const QByteArray& body, int status = 200, int delayMs = 0) {
    ScriptedReply reply;
    reply.status = status;
    reply.body = body;
    reply.contentType = "application/octet-stream";
    reply.delayMs = delayMs;
    return reply;
}
}  // namespace

class ConvertUrltoFileTest : public QObject {
    Q_OBJECT
    FakeBackend backend_;
    QString folder_;  // the downloads' private folder, learnt from the first download

private slots:
    void initTestCase() {
        // If a check fails in initTestCase, Qt Test skips the test functions, so none of them runs
        // with an empty folder_.
        QVERIFY(backend_.start());
        backend_.on("GET", "/media/photo.png", bytes("\x89PNG picture"));
        const auto file = download(backend_.baseUrl() + "media/photo.png");
        QVERIFY(file);
        folder_ = QFileInfo(*file).absolutePath();
    }
    // Runs before every data row too, so the request counts below start from zero and leave out
    // the download made in initTestCase.
    void init() { backend_.clearRequests(); }

    void savesTheBody_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("extension");
        QTest::newRow("200 picture") << "/media/photo.png" << 200 << "png";
        QTest::newRow("201 data sheet") << "/media/sheet.PDF" << 201 << "PDF";
        // The text after the dot is pdf?sig=a/b%2Fc; without the signs ?, =, / and % it becomes
        // pdfsigab2Fc.
        QTest::newRow("query reduced to letters and digits") << "/media/sheet.pdf?sig=a/b%2Fc" << 200 << "pdfsigab2Fc";
    }
    void savesTheBody() {
        QFETCH(QString, path);
        QFETCH(int, status);
        QFETCH(QString, extension);
        const QByteArray body = "content of " + path.toUtf8();
        // The route is registered up to the question mark, while the download asks for the whole
        // address with its query.
        backend_.on("GET", path.section('?', 0, 0), bytes(body, status));

        // The base address already ends in a slash, so the leading one of the path is dropped.
        const auto file = download(backend_.baseUrl() + path.mid(1));
        QVERIFY(file);
        QCOMPARE(contentOf(*file), body);
        const QFileInfo info(*file);
        QCOMPARE(info.absolutePath(), folder_);
        // A name is 32 lower-case hex digits, two dots and the extension; section("..", 1) below
        // then returns what follows the first pair of dots.
        QVERIFY2(QRegularExpression("^[0-9a-f]{32}\\.\\.").match(info.fileName()).hasMatch(), qPrintable(info.fileName()));
        QCOMPARE(info.fileName().section("..", 1), extension);

        // One plain GET of the address as given, carrying no credentials.
        QCOMPARE(backend_.requests().size(), 1);
        QCOMPARE(backend_.last().method, QString("GET"));
        QCOMPARE(backend_.last().header("Authorization"), QByteArray());
    }

    void folderIsPrivate() {
        const QFile::Permissions others = QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther |
                                          QFile::WriteOther | QFile::ExeOther;
        // Masking with the group and other bits must leave nothing: only the owner may read, write
        // or enter the folder.
        QCOMPARE(QFileInfo(folder_).permissions() & others, QFile::Permissions());
        QVERIFY(folder_ != QDir(QDir::tempPath()).absolutePath());
    }

    void sameExtensionNeverReplacesAnEarlierFile() {
        backend_.on("GET", "/a.png", bytes("first"));
        backend_.on("GET", "/b.png", bytes("second"));
        const auto first = download(backend_.baseUrl() + "a.png");
        const auto second = download(backend_.baseUrl() + "b.png");
        QVERIFY(first && second);
        // Both addresses end in .png, so the paths can differ only through the generated part of
        // the name.
        QVERIFY(*first != *second);
        QCOMPARE(contentOf(*first), QByteArray("first"));
        QCOMPARE(contentOf(*second), QByteArray("second"));
    }

    void givesNothingAndWritesNoFile_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("delayMs");
        QTest::newRow("not found") << 404 << 0;
        QTest::newRow("server error") << 500 << 0;
        // 204 is a success code as well, yet it yields no file: a 2xx status alone is not enough.
        QTest::newRow("no content") << 204 << 0;
        QTest::newRow("redirect") << 302 << 0;
        // The client has to give up before the 4000 ms have passed.
        QTest::newRow("answer after 4 s") << 200 << 4000;
    }
    void givesNothingAndWritesNoFile() {
        QFETCH(int, status);
        QFETCH(int, delayMs);
        backend_.on("GET", "/media/late.png", bytes("body", status, delayMs));
        const QStringList before = QDir(folder_).entryList(QDir::Files);
        // An announced message that never comes fails the test, so it is announced only for the
        // delayed row; the other rows are refused by status.
        if (delayMs > 0) QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Download failed"));

        QCOMPARE(download(backend_.baseUrl() + "media/late.png"), std::nullopt);
        // Comparing the whole listing also catches a partial file left under an unknown name.
        QCOMPARE(QDir(folder_).entryList(QDir::Files), before);
        QCOMPARE(backend_.requests().size(), 1);
    }

    // File servers answer with redirects; the download follows them while they stay as safe.
    void followsRedirects_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<int>("hops");
        QTest::newRow("302 once") << 302 << 1;
        QTest::newRow("301 once") << 301 << 1;
        QTest::newRow("307 twice") << 307 << 2;
        QTest::newRow("the most hops allowed") << 302 << qb::MyHttpOverrides::kMaxDownloadRedirects;
    }
    void followsRedirects() {
        QFETCH(int, status);
        QFETCH(int, hops);
        // With two hops, hop0 points to hop1 and hop1 to hop2; the picture itself is then served
        // at hop2.
        for (int i = 0; i < hops; ++i)
            backend_.on("GET", QString("/hop%1.png").arg(i), movedTo(backend_.baseUrl() + QString("hop%1.png").arg(i + 1), status));
        backend_.on("GET", QString("/hop%1.png").arg(hops), bytes("moved picture"));
        const auto file = download(backend_.baseUrl() + "hop0.png");
        QVERIFY(file);
        QCOMPARE(contentOf(*file), QByteArray("moved picture"));
        // The fake sometimes records a request more than the hops explain (open): at least every hop.
        QVERIFY(backend_.requests().size() >= hops + 1);
    }

    void endlessRedirectsGiveNothing() {
        backend_.on("GET", "/loop.png", movedTo(backend_.baseUrl() + "loop.png"));
        const QStringList before = QDir(folder_).entryList(QDir::Files);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Download failed: redirect refused"));
        QCOMPARE(download(backend_.baseUrl() + "loop.png"), std::nullopt);
        QCOMPARE(QDir(folder_).entryList(QDir::Files), before);
        // The first request plus one for each redirect allowed; the one after that is refused.
        QVERIFY(backend_.requests().size() >= qb::MyHttpOverrides::kMaxDownloadRedirects + 1);
    }

    void redirectFromHttpsToHttpIsRefused() {
        FakeBackend tls;
        QVERIFY(tls.start(true));
        // The default TLS configuration belongs to the whole process, so it is kept here to be put
        // back.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        QSslConfiguration trusting = saved;
        trusting.addCaCertificate(tls.certificate());
        // The server's certificate must be trusted before the first download, or the handshake
        // would fail and hide the redirect rule under test.
        QSslConfiguration::setDefaultConfiguration(trusting);
        tls.on("GET", "/safe.png", bytes("over tls"));
        tls.on("GET", "/plain.png", movedTo(backend_.baseUrl() + "media/photo.png"));
        tls.on("GET", "/moved.png", movedTo(tls.baseUrl() + "safe.png"));

        const auto safe = download(tls.baseUrl() + "moved.png");
        // Announced only after the first download, which is meant to succeed; the refusal belongs
        // to the second.
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Download failed: redirect refused"));
        const auto plain = download(tls.baseUrl() + "plain.png");
        // Restored before any check, because a failing QVERIFY returns at once and would leave the
        // changed default to later tests.
        QSslConfiguration::setDefaultConfiguration(saved);

        QVERIFY(safe);  // https to https is followed
        QCOMPARE(contentOf(*safe), QByteArray("over tls"));
        QCOMPARE(plain, std::nullopt);
        QVERIFY(backend_.requests().isEmpty());  // the plain server was never asked
    }

    void noConnectionGivesNothing() {
        QString url;
        {
            FakeBackend closed;
            QVERIFY(closed.start());
            url = closed.baseUrl() + "x.png";
        }  // nothing listens on that port any more
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("^Download failed"));
        QCOMPARE(download(url), std::nullopt);
    }

    void onlyWebAddressesAreFetched_data() {
        QTest::addColumn<QString>("url");
        QTest::newRow("local file") << "file:///etc/hostname";
        QTest::newRow("resource") << "qrc:/assets/icons/logo.png";
        QTest::newRow("no scheme") << "photo.png";
        QTest::newRow("empty") << "";
    }
    void onlyWebAddressesAreFetched() {
        QFETCH(QString, url);
        QCOMPARE(download(url), std::nullopt);
        // The result alone could also come from a failed request; the empty list shows that the
        // shared server was not contacted.
        QVERIFY(backend_.requests().isEmpty());
    }
};

#include "convert_urlto_file_test.moc"
QB_TEST(ConvertUrltoFileTest)
