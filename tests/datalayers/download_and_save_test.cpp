/*
 * Drives downloadAndSaveFiles end to end: scripted HTTP replies go in, and the texts raised
 * through qb::Alerts and the files in a temporary folder are what gets checked. A test registers
 * replies on a backend made for that test, calls run(), then compares the returned texts and the
 * folder. The folder question is answered by a scripted qb::Desktop, which init() must install
 * before a download starts and cleanup() removes, because that instance is shared beyond the test.
 * Cases that need a half-sent body use a small raw TCP server in place of the backend.
 */
#include "await_task.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/folder_file.h"
#include "presentation/biling/controllers/download_and_save_files.h"
#include "test_registry.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QPointer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

namespace {

// Answers the folder question without a dialog and records how often and with what title it was
// asked.
class FolderPicker : public qb::Desktop {
public:
    // Handed back as it is; an empty string plays the part of a cancelled choice, see
    // cancelledPick().
    QString folder;
    int asked = 0;
    QString pickFolder(QWidget*, const QString& title) override {
        ++asked;
        lastTitle = title;
        return folder;
    }
    // Starts non-empty so that the comparison with an empty title in names() cannot pass before
    // pickFolder() has run.
    QString lastTitle = "unset";
};

ScriptedReply file(const QByteArray& body, int status = 200) {
    ScriptedReply r;
    r.status = status;
    r.body = body;
    r.contentType = "application/pdf";
    return r;
}

// A file that cannot be opened gives a marker text, so it is told apart from a file that exists
// but is empty.
QByteArray read(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<missing>");
}

// Serves one body for any path as a 200 reply that announces the whole length but sends only
// the first `part` bytes; then closes the connection (`close`) or holds the rest until release().
class PartialBodyServer : public QTcpServer {
public:
    QByteArray body;
    // Splits the body in two: left(part) goes out with the headers and mid(part) with release(),
    // so together they give exactly the body.
    qsizetype part = 0;
    bool close = false;
    int requests = 0;

    QString url(const QString& path) { return QStringLiteral("http://127.0.0.1:%1%2").arg(serverPort()).arg(path); }
    // Clearing the list afterwards means a second call does not send the rest twice.
    void release() {
        for (const auto& socket : held_)
            if (socket) socket->write(body.mid(part));
        held_.clear();
    }

protected:
    // Takes over the descriptor itself, so the reply logic is attached to the socket from the
    // start. The socket is a child of the server and is freed with it.
    void incomingConnection(qintptr handle) override {
        auto* socket = new QTcpSocket(this);
        socket->setSocketDescriptor(handle);
        connect(socket, &QTcpSocket::readyRead, socket, [this, socket] {
            if (!socket->readAll().contains("\r\n\r\n")) return;
            ++requests;
            // Content-Length names the whole body whatever is sent now. With a body of 200 * 1024
            // and a part of 1000, the client is promised 204800 bytes and gets 1000, which is how
            // it can tell a cut body from a whole one.
            socket->write("HTTP/1.1 200 OK\r\nContent-Type: application/octet-stream\r\nContent-Length: " +
                          QByteArray::number(body.size()) + "\r\n\r\n" + body.left(part));
            if (close) {
                // disconnectFromHost() still waits for pending bytes, so the client receives the
                // first part and then the end of the connection.
                socket->flush();
                socket->disconnectFromHost();
            } else {
                held_.append(socket);
            }
        });
    }

private:
    // QPointer turns null when a socket is deleted, which lets release() skip it.
    QList<QPointer<QTcpSocket>> held_;
};

}  // namespace

// init() gives every test a fresh backend, an empty folder and a zeroed question count; the picker
// itself is shared by all tests of the object.
class DownloadAndSaveTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    FolderPicker picker;
    QTemporaryDir* dir = nullptr;

    // Downloads the addresses and returns the alert texts in the order they were raised. The spy
    // must exist before the download starts, or early alerts would be missed.
    QStringList run(const QStringList& urls) {
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // The list is a by-value parameter because parameters are kept in the coroutine's own
        // frame, while captures live only as long as the lambda object.
        awaitTask([](QStringList u) -> QCoro::Task<bool> {
            co_await downloadAndSaveFiles(nullptr, u);
            co_return true;
        }(urls));
        QStringList texts;
        for (const auto& a : alerts) {
            // An alert of another kind adds an extra entry, so the exact comparisons in the tests
            // fail on it without a check of their own.
            if (a[0].value<qb::AlertKind>() != qb::AlertKind::Plain) texts << "not plain";
            texts << a[1].toString();
        }
        return texts;
    }
    // The base address already ends in a slash, so the leading one of the path is dropped:
    // "/a.pdf" is appended as "a.pdf".
    QString url(const QString& path) const { return backend->baseUrl() + path.mid(1); }
    // Lists plain files by name. Folders and, on Unix, names starting with a dot are left out, so
    // tests about those look at the path directly. A temporary file left behind would show up
    // here.
    QStringList files() const { return QDir(dir->path()).entryList(QDir::Files, QDir::Name); }

private slots:
    // The backend has to be started before url() is used, since the base address contains its
    // port.
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        dir = new QTemporaryDir;
        picker.folder = dir->path();
        picker.asked = 0;
        qb::Desktop::setInstance(&picker);
    }
    void cleanup() {
        // Drops the shared pointer, as the picker lives only as long as this test object.
        qb::Desktop::setInstance(nullptr);
        // Deleting the QTemporaryDir also removes the folder and what was saved in it.
        delete dir;
        delete backend;
    }

    // Rows with fetch set to false check only the result of downloadFileName(); the others are
    // also downloaded and saved under that name.
    void names_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("fetch");
        QTest::newRow("query and fragment dropped") << "/files/report.pdf?sig=1#p2" << "report.pdf" << true;
        // An escaped slash or backslash stays as its three characters, so the name holds no
        // separator that could lead out of the folder.
        QTest::newRow("escapes kept, no separator") << "/files/a%2F..%5Cx.pdf" << "a%2F..%5Cx.pdf" << true;
        // Nothing follows the last slash, so there is no name to take and "download" is used.
        QTest::newRow("folder URL") << "/exports/" << "download" << true;
        QTest::newRow("dot segment") << "/exports/.." << "download" << false;
        QTest::newRow("forbidden characters") << "/files/a:b*c\\d\"e<f>.pdf" << "a_b_c_d_e_f_.pdf" << false;
        QTest::newRow("control character") << "/files/a\tb.pdf" << "a_b.pdf" << false;
        // The underscore in front keeps a name with a leading dot from becoming a hidden file.
        QTest::newRow("hidden name") << "/files/.profile" << "_.profile" << true;
        QTest::newRow("dots before a name") << "/files/..bashrc" << "_..bashrc" << false;
    }
    void names() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QFETCH(bool, fetch);
        QCOMPARE(downloadFileName(url(path)), name);
        if (!fetch) return;
        // Replies are registered by bare path, so the query is cut here and a fragment on the next
        // line: "/files/report.pdf?sig=1#p2" is registered as "/files/report.pdf".
        const QString raw = path.left(path.indexOf('?') < 0 ? path.size() : path.indexOf('?'));
        backend->on("GET", raw.left(raw.indexOf('#') < 0 ? raw.size() : raw.indexOf('#')), file("%PDF-1.7 " + name.toUtf8()));
        QCOMPARE(run({url(path)}), QStringList{kDownloadSuccess()});
        QCOMPARE(files(), QStringList{name});
        QCOMPARE(read(QDir(dir->path()).filePath(name)), "%PDF-1.7 " + name.toUtf8());
        // The folder question is asked with an empty title.
        QCOMPARE(picker.lastTitle, QString());
    }

    // Both addresses end in plan.pdf. The later one gets a number before its suffix, and the batch
    // still gives a single success text.
    void sameNameTwiceKeepsBoth() {
        backend->on("GET", "/a/plan.pdf", file("first"));
        backend->on("GET", "/b/old/plan.pdf", file("second"));
        QCOMPARE(run({url("/a/plan.pdf"), url("/b/old/plan.pdf")}), QStringList{kDownloadSuccess()});
        // "plan (1).pdf" sorts first because a blank comes before a dot.
        QCOMPARE(files(), (QStringList{"plan (1).pdf", "plan.pdf"}));
        QCOMPARE(read(dir->filePath("plan.pdf")), QByteArray("first"));
        QCOMPARE(read(dir->filePath("plan (1).pdf")), QByteArray("second"));
    }

    // Numbering applies to names within one batch; a file that was in the folder before is
    // overwritten under its own name.
    void existingFileIsReplaced() {
        QFile old(dir->filePath("plan.pdf"));
        QVERIFY(old.open(QIODevice::WriteOnly));
        old.write("old contents");
        old.close();
        backend->on("GET", "/a/plan.pdf", file("new"));
        QCOMPARE(run({url("/a/plan.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(files(), QStringList{"plan.pdf"});
        QCOMPARE(read(dir->filePath("plan.pdf")), QByteArray("new"));
    }

    // Failures are reported in the order of the list, the good files are still saved, and no
    // success text follows. A 204 counts as a failure here although it is a 2xx status, and it
    // leaves no empty file.
    void failedStatusesAreReported() {
        backend->on("GET", "/one.pdf", file("1"));
        backend->on("GET", "/two.pdf", file("{}", 404));
        backend->on("GET", "/three.pdf", file("3"));
        backend->on("GET", "/empty.pdf", file("", 204));
        const QStringList texts = run({url("/one.pdf"), url("/two.pdf"), url("/three.pdf"), url("/empty.pdf")});
        QCOMPARE(texts, (QStringList{kDownloadStatusFailed + "404", kDownloadStatusFailed + "204"}));
        QCOMPARE(files(), (QStringList{"one.pdf", "three.pdf"}));
        // The download requests carry no Authorization header.
        for (const auto& r : backend->requests()) QVERIFY(r.header("Authorization").isEmpty());
    }

    // Each refused address gives its own failure text without stopping the batch.
    void otherSchemesAreNotFetched() {
        backend->on("GET", "/ok.pdf", file("ok"));
        const QStringList texts = run({"file:///etc/passwd", "ftp://127.0.0.1/x.pdf", url("/ok.pdf")});
        QCOMPARE(texts.size(), 2);
        for (const auto& t : texts) QVERIFY2(t.startsWith(kDownloadFailed), qPrintable(t));
        // Only the http address led to a request.
        QCOMPARE(backend->requests().size(), qsizetype(1));
        QCOMPARE(files(), QStringList{"ok.pdf"});
    }

    void refusedConnectionInTheMiddle() {
        // Starting a backend and deleting it yields an address on a port that was just given up,
        // so the connection is refused. The address must be read before the delete.
        auto* gone = new FakeBackend;
        QVERIFY(gone->start());
        const QString dead = gone->baseUrl() + "dead.pdf";
        delete gone;
        backend->on("GET", "/a.pdf", file("a"));
        backend->on("GET", "/c.pdf", file("c"));
        const QStringList texts = run({url("/a.pdf"), dead, url("/c.pdf")});
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(kDownloadFailed), qPrintable(texts[0]));
        QCOMPARE(files(), (QStringList{"a.pdf", "c.pdf"}));
    }

    // The parent folders do not exist either, so the file cannot be created there and the one text
    // is a failure.
    void unwritableFolderIsReported() {
        picker.folder = dir->filePath("no/such/folder");
        backend->on("GET", "/a.pdf", file("a"));
        const QStringList texts = run({url("/a.pdf")});
        QCOMPARE(texts.size(), 1);
        QVERIFY2(texts[0].startsWith(kDownloadFailed), qPrintable(texts[0]));
    }

    // Both addresses are http, so the redirect does not lower the security and is followed. Both
    // also end in final.pdf, so this test does not tell which of them names the file.
    void redirectsAreFollowedNoLessSafe() {
        ScriptedReply moved;
        moved.status = 302;
        moved.headers = {{"Location", url("/store/final.pdf").toUtf8()}};
        backend->on("GET", "/short/final.pdf", moved);
        backend->on("GET", "/store/final.pdf", file("final"));
        QCOMPARE(run({url("/short/final.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(read(dir->filePath("final.pdf")), QByteArray("final"));
    }

    // Replies that end in an error, stall, or cannot be written: each leaves nothing in the
    // folder, names its cause, and the batch goes on with the next address.
    void failuresLeaveNoFile_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("cause");  // after kDownloadFailed; "" for Qt's own text
        QTest::newRow("body cut short") << "cut" << "";
        QTest::newRow("endless redirect") << "loop" << "";
        QTest::newRow("https to http") << "insecure" << kDownloadInsecureRedirect;
        QTest::newRow("headers, then silence") << "stall" << kDownloadStalled;
        QTest::newRow("full disk") << "full" << "No space left on device";
        QTest::newRow("a folder of the name") << "folder" << "Is a directory";
    }
    // Each kind prepares one way to fail, then the same checks run for all: one failure text, no
    // file or temporary file left, and the next address still saved.
    void failuresLeaveNoFile() {
        QFETCH(QString, kind);
        QFETCH(QString, cause);
        QString failing = url("/files/report.pdf");
        FakeBackend tls;
        PartialBodyServer partial;
        // Kept so that the default configuration can be put back after the "insecure" kind changes
        // it.
        const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
        ScriptedReply reply = file(QByteArray(200 * 1024, 'x'));
        if (kind == "cut" || kind == "stall") {
            QVERIFY(partial.listen(QHostAddress::LocalHost));
            partial.body = QByteArray(200 * 1024, 'x');
            partial.part = 1000;
            // Both kinds send 1000 bytes; "cut" then closes the connection, while "stall" keeps it
            // open and silent.
            partial.close = kind == "cut";
            failing = partial.url("/files/report.pdf");
            // Shortened so that the test does not have to sit through the normal waiting time.
            if (kind == "stall") setDownloadStallTimeoutForTests(150);
        } else if (kind == "loop") {
            reply.status = 302;
            // The address redirects to itself, so following it never reaches a body.
            reply.headers = {{"Location", url("/files/report.pdf").toUtf8()}};
        } else if (kind == "insecure") {
            QVERIFY(tls.start(true));
            QSslConfiguration trusting = saved;
            // The test certificate is trusted so that the handshake succeeds and the failure comes
            // from the redirect, not from the certificate.
            trusting.addCaCertificate(tls.certificate());
            QSslConfiguration::setDefaultConfiguration(trusting);
            ScriptedReply moved;
            moved.status = 302;
            // Uses the plain http address, so this must come before failing is changed to the
            // https one below.
            moved.headers = {{"Location", failing.toUtf8()}};
            tls.on("GET", "/files/report.pdf", moved);
            failing = tls.baseUrl() + "files/report.pdf";
        } else if (kind == "full") {
            // Writes to /dev/full fail with "No space left on device", the cause the row expects.
            // Systems without it skip the row.
            if (!QFileInfo::exists("/dev/full")) QSKIP("no /dev/full here");
            qb::FolderFileWriter::setWriteDeviceForTests("/dev/full");
        } else if (kind == "folder") {
            QVERIFY(QDir(dir->path()).mkdir("report.pdf"));
        }
        // Registered for the "insecure" kind too, so a wrongly followed redirect would reach this
        // backend and be seen by the last check.
        backend->on("GET", "/files/report.pdf", reply);
        backend->on("GET", "/files/next.pdf", file("next"));
        // The device override would hit a second file as well, so the "full" kind downloads just
        // the failing address.
        const QStringList texts = kind == "full" ? run({failing}) : run({failing, url("/files/next.pdf")});
        // All three shared settings are put back before the first check, because a failing
        // QCOMPARE or QVERIFY returns at once and would leave them changed for later tests.
        setDownloadStallTimeoutForTests(0);
        qb::FolderFileWriter::setWriteDeviceForTests(QString());
        QSslConfiguration::setDefaultConfiguration(saved);

        QCOMPARE(texts.size(), 1);  // the failure, and no success text after it
        QVERIFY2(texts[0].startsWith(kDownloadFailed), qPrintable(texts[0]));
        if (!cause.isEmpty()) QCOMPARE(texts[0], kDownloadFailed + cause);
        // Some cause must follow the prefix, and it must not be reported as a status failure.
        QVERIFY2(!texts[0].contains("Status code") && texts[0].size() > kDownloadFailed.size(), qPrintable(texts[0]));
        const QStringList expected = kind == "full" ? QStringList{} : QStringList{"next.pdf"};
        QCOMPARE(files(), expected);
        // files() does not list folders, so the folder that blocked the name is checked by itself.
        if (kind == "folder") QVERIFY(QFileInfo(dir->filePath("report.pdf")).isDir());
        if (kind == "insecure") QVERIFY(backend->requestsTo("/files/report.pdf").isEmpty());
    }

    // A link of the target name is replaced by the new file; what it pointed at is untouched.
    void linkInTheFolderIsReplacedNotFollowed() {
        QTemporaryDir outside;
        const QString victim = outside.filePath("victim.txt");
        QFile v(victim);
        QVERIFY(v.open(QIODevice::WriteOnly));
        v.write("keep me");
        v.close();
        QVERIFY(QFile::link(victim, dir->filePath("report.pdf")));
        // A link to a missing file: exists() follows links and reports false for it, yet the name
        // is taken. Opening it for writing would create the file outside the folder.
        QVERIFY(QFile::link(outside.filePath("nothing-yet"), dir->filePath("dangling.pdf")));
        backend->on("GET", "/report.pdf", file("new report"));
        backend->on("GET", "/dangling.pdf", file("new dangling"));
        QCOMPARE(run({url("/report.pdf"), url("/dangling.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(read(victim), QByteArray("keep me"));
        QVERIFY(!QFileInfo::exists(outside.filePath("nothing-yet")));
        for (const QString name : {"report.pdf", "dangling.pdf"}) {
            const QFileInfo saved(dir->filePath(name));
            // isFile() follows links, so it would also hold for a link to a file; this check rules
            // that out.
            QVERIFY(!saved.isSymLink());
            QVERIFY(saved.isFile());
        }
        QCOMPARE(read(dir->filePath("report.pdf")), QByteArray("new report"));
        QCOMPARE(read(dir->filePath("dangling.pdf")), QByteArray("new dangling"));
    }

    // The server's .profile is saved as _.profile, so the two files stand side by side and the
    // user's own is untouched.
    void hiddenFileIsNeverReplaced() {
        QFile hidden(dir->filePath(".profile"));
        QVERIFY(hidden.open(QIODevice::WriteOnly));
        hidden.write("export PATH=/usr/bin");
        hidden.close();
        backend->on("GET", "/.profile", file("from the server"));
        QCOMPARE(run({url("/.profile")}), QStringList{kDownloadSuccess()});
        QCOMPARE(read(dir->filePath(".profile")), QByteArray("export PATH=/usr/bin"));
        QCOMPARE(read(dir->filePath("_.profile")), QByteArray("from the server"));
    }

    // Written as it arrives: a third of the body is on disk, in a temporary file of the folder,
    // while the rest is still held by the server; the file takes its name only when whole.
    void largeBodyIsWrittenWhileItArrives() {
        QByteArray body(3 * 1024 * 1024, '\0');
        // The pattern repeats after 251 bytes, which does not divide block sizes such as 1024, so
        // a lost, doubled or swapped block changes the result.
        for (qsizetype i = 0; i < body.size(); ++i) body[i] = char(i * 7 % 251);
        PartialBodyServer server;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        server.body = body;
        server.part = 1024 * 1024;
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        bool finished = false;
        // Kept in a variable because the running coroutine reaches finished through the lambda's
        // capture; a temporary lambda would be gone at the first suspension.
        const auto saving = [&finished](QStringList urls) -> QCoro::Task<> {
            co_await downloadAndSaveFiles(nullptr, std::move(urls));
            finished = true;
        };
        // Not passed to awaitTask(), which would wait for the end while the server still holds the
        // rest of the body.
        auto task = saving(QStringList{server.url("/big.bin")});
        // Gives -1 unless exactly one temporary file exists, so the polling below goes on until it
        // appears.
        const auto partSize = [this] {
            const QFileInfoList parts = QDir(dir->path()).entryInfoList({"*.part"}, QDir::Files);
            return parts.size() == 1 ? parts[0].size() : -1;
        };
        // The polling runs the event loop, in which both the server and the download make
        // progress.
        QTRY_COMPARE_WITH_TIMEOUT(partSize(), qint64(1024 * 1024), 10000);
        QVERIFY(!QFileInfo::exists(dir->filePath("big.bin")));
        QCOMPARE(server.requests, 1);
        server.release();
        QTRY_VERIFY_WITH_TIMEOUT(finished, 10000);
        QCOMPARE(files(), QStringList{"big.bin"});
        QVERIFY(read(dir->filePath("big.bin")) == body);
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts[0][1].toString(), kDownloadSuccess());
    }

    // An address whose file name has blanks is encoded and saved under the name as sent; the
    // success text comes only when every file of the batch was saved whole.
    void addressWithBlanks() {
        // Registered in the escaped form in which the path arrives, while the address below is
        // given with plain blanks.
        backend->on("GET", "/files/Plan%20Atap%202.pdf", file("plan"));
        QCOMPARE(run({url("/files/Plan Atap 2.pdf")}), QStringList{kDownloadSuccess()});
        QCOMPARE(files(), QStringList{"Plan Atap 2.pdf"});
        backend->on("GET", "/files/gone.pdf", file("{}", 404));
        // The first file is saved again, but the one failure holds back the success text.
        QCOMPARE(run({url("/files/Plan Atap 2.pdf"), url("/files/gone.pdf")}),
                 QStringList{kDownloadStatusFailed + "404"});
    }

    // A download cut short by the end of the program left its temporary file: the next download
    // into the folder removes the writer's own ones older than an hour, and nothing else.
    void leftoverPartFiles_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("ageMinutes");
        QTest::addColumn<bool>("removed");
        // The name must be "download-", eight lower-case hex digits and ".part". The later rows
        // each break one part of this or the age, and the file must stay.
        QTest::newRow("the writer's, two hours old") << "download-0a1b2c3d.part" << 120 << true;
        QTest::newRow("the writer's, just over an hour") << "download-ffffffff.part" << 62 << true;
        QTest::newRow("the writer's, fresh") << "download-89abcdef.part" << 10 << false;
        QTest::newRow("seven digits") << "download-0a1b2c3.part" << 120 << false;
        QTest::newRow("capital digits") << "download-0A1B2C3D.part" << 120 << false;
        QTest::newRow("another suffix") << "download-0a1b2c3d.part.bak" << 120 << false;
        QTest::newRow("another prefix") << "upload-0a1b2c3d.part" << 120 << false;
        QTest::newRow("the user's file") << "notes.txt" << 120 << false;
    }
    void leftoverPartFiles() {
        QFETCH(QString, name);
        QFETCH(int, ageMinutes);
        QFETCH(bool, removed);
        QFile left(dir->filePath(name));
        QVERIFY(left.open(QIODevice::WriteOnly));
        left.write("partial");
        // Flushed before the time is set, since a write at close would stamp the file with the
        // present time again.
        QVERIFY(left.flush());
        // The age becomes a time in the past: 120 minutes gives -7200 seconds.
        QVERIFY(left.setFileTime(QDateTime::currentDateTime().addSecs(-60 * ageMinutes), QFileDevice::FileModificationTime));
        left.close();
        backend->on("GET", "/a/plan.pdf", file("plan"));
        QCOMPARE(run({url("/a/plan.pdf")}), QStringList{kDownloadSuccess()});
        QVERIFY(QFileInfo::exists(dir->filePath("plan.pdf")));
        QCOMPARE(QFileInfo::exists(dir->filePath(name)), !removed);
    }

    // A writer's temporary file still open is never a leftover, however old its time stamp.
    void openPartFileIsKept() {
        qb::FolderFileWriter running(dir->path(), "big.bin");
        // An empty string means that the write succeeded.
        QCOMPARE(running.write("first half"), QString());
        const QString part = running.temporaryPath();
        // The name has the prefix the clean-up looks for, so the file is not spared merely for
        // being called something else.
        QVERIFY(QFileInfo(part).fileName().startsWith("download-"));
        QFile stamp(part);
        // Append opens the file without truncating it, so only the time stamp changes. It is set
        // two hours back, past the one-hour limit.
        QVERIFY(stamp.open(QIODevice::Append));
        QVERIFY(stamp.setFileTime(QDateTime::currentDateTime().addSecs(-7200), QFileDevice::FileModificationTime));
        stamp.close();
        // A second write into the same folder while the first writer is still open; the
        // old-looking temporary file must survive it.
        QCOMPARE(qb::writeFolderFile(dir->path(), "other.bin", "other"), QString());
        QVERIFY(QFileInfo::exists(part));
        QCOMPARE(running.write(" and the rest"), QString());
        QCOMPARE(running.commit(), QString());
        QCOMPARE(read(dir->filePath("big.bin")), QByteArray("first half and the rest"));
    }

    // A cancelled choice ends the download before any request is sent and raises its own text.
    void cancelledPick() {
        picker.folder.clear();
        QCOMPARE(run({url("/a.pdf")}), QStringList{kDownloadCanceled});
        QVERIFY(backend->requests().isEmpty());
    }

    // Even with nothing to fetch the folder is asked for once, and the empty batch counts as a
    // success.
    void emptyList() {
        QCOMPARE(run({}), QStringList{kDownloadSuccess()});
        QCOMPARE(picker.asked, 1);
    }

private:
    static QString kDownloadSuccess() { return kDownloadDone; }
};

QB_TEST(DownloadAndSaveTest)
#include "download_and_save_test.moc"
