/*
 * Follows an update from the open dialog to the start of the downloaded batch file, and checks the
 * signature rules on their own. Every test makes its own Ed25519 key pair; the public half is
 * handed over through an environment variable and the private half signs what the backend serves.
 * serve() scripts the two downloads, dialogOpen() brings the controller to the open dialog, and
 * the outcome is read from the starts recorded by the fixture's desktop and from the files left in
 * the updates directory. Keys and answers must be in place before the download begins.
 */
#include "await_task.h"
#include "datalayers/service/remote/updater_service.h"
#include "ed25519_signer.h"
#include "login_fixture.h"
#include "platform/settings.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

// The updater: the script starts only when its detached signature verifies; no test starts it.
class UpdaterTest : public QObject {
    Q_OBJECT
    LoginFixture f;
    Ed25519KeyPair key;
    // Carries CRLF line ends on purpose of the comparison: the file on disk must equal these bytes
    // exactly, so a write in text mode that altered line ends would be noticed.
    const QByteArray script = "@echo off\r\necho update\r\n";

    LoginController* dialogOpen() {
        f.scriptVersion("9.0.0");
        LoginController* c = f.openLogin("1.0.0");
        // QTRY_VERIFY contains a plain return, which does not compile in a function that returns a
        // pointer; the lambda gives it a void one. On a timeout the failure is recorded but
        // dialogOpen still goes on and returns c.
        [&] { QTRY_VERIFY(c->updateDialogRoute != 0); }();
        return c;
    }
    // A later registration for the same address takes the place of the one made here; the refused
    // and redirected cases rely on that.
    void serve(const QByteArray& body, const QByteArray& sigFile, int sigStatus = 200) {
        ScriptedReply s;
        s.body = body;
        s.contentType = "application/octet-stream";
        f.backend->on("GET", "/download/QuorbitUpdate.bat", s);
        ScriptedReply sig;
        sig.status = sigStatus;
        sig.body = sigFile;
        sig.contentType = "text/plain";
        f.backend->on("GET", "/download/QuorbitUpdate.bat.sig", sig);
    }
    QStringList updateFiles() const {
        QStringList out;
        QDir dir(QDir(qb::AppSettings::dataDir()).filePath("updates"));
        for (const QString& sub : dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot))
            for (const QString& file : QDir(dir.filePath(sub)).entryList(QDir::Files)) out << dir.filePath(sub + "/" + file);
        return out;
    }

private slots:
    void init() {
        f.setUp(this);
        key = generateEd25519KeyPair();
        // A failed check in init keeps the test function from running, so no test goes on without
        // a key.
        QVERIFY(!key.publicKeyBase64.isEmpty());
        qputenv("QUORBIT_UPDATER_PUBLIC_KEY", key.publicKeyBase64.toUtf8());
        // Files left by an earlier test would otherwise be counted by updateFiles().
        QDir(QDir(qb::AppSettings::dataDir()).filePath("updates")).removeRecursively();
    }
    void cleanup() { f.tearDown(); }

    void verifyRules() {
        const QByteArray good = ed25519SignatureFile(key.privateKey, script);
        QVERIFY(UpdaterService::verify(script, good, key.publicKeyBase64));
        // The signature file is base64 text, and white space at its end makes no difference.
        QVERIFY(UpdaterService::verify(script, good.trimmed(), key.publicKeyBase64));
        QVERIFY(!UpdaterService::verify(script + " ", good, key.publicKeyBase64));
        // Flipping one bit and encoding again gives well-formed base64 of the right length, so
        // nothing but the signature check itself can refuse it.
        QByteArray flipped = QByteArray::fromBase64(good);
        flipped[10] = char(flipped[10] ^ 1);
        QVERIFY(!UpdaterService::verify(script, flipped.toBase64(), key.publicKeyBase64));
        QVERIFY(!UpdaterService::verify(script, ed25519SignatureFile(generateEd25519KeyPair().privateKey, script),
                                        key.publicKeyBase64));
        QVERIFY(!UpdaterService::verify(script, QByteArray(), key.publicKeyBase64));
        QVERIFY(!UpdaterService::verify(script, "!!not-base64!!", key.publicKeyBase64));
        // The raw signature bytes are refused as well; the file has to hold their base64 form.
        QVERIFY(!UpdaterService::verify(script, QByteArray::fromBase64(good), key.publicKeyBase64));
        // Forty base64 characters decode to 30 bytes, fewer than the 64 of an Ed25519 signature.
        QVERIFY(!UpdaterService::verify(script, good.left(40), key.publicKeyBase64));
        QVERIFY(!UpdaterService::verify(script, good, QString()));
        // Eight base64 characters hold at most six bytes, while an Ed25519 public key has 32.
        QVERIFY(!UpdaterService::verify(script, good, "c2hvcnQ="));
        // The compiled-in key is not the demo key.
        QVERIFY(!UpdaterService::verify(script, good, "l/HINxP/C94KvWC7/w0/Ib/yCJG7Mg1TZtYppvYybN8="));
    }

    void goodSignatureStartsExactlyTheDownloadedBytes() {
        serve(script, ed25519SignatureFile(key.privateKey, script));
        LoginController* c = dialogOpen();
        QVERIFY(clickNamed(qb::Navigator::instance().currentWidget(), "updateNowButton"));
        QVERIFY(c->isUpdating());
        // Pressed again while the download runs: nothing more happens.
        c->_downloadAndOpenFile();
        // The single request per file, checked next, shows that the second press above did not
        // start another download.
        QTRY_COMPARE(f.desktop.started.size(), 1);
        QCOMPARE(f.requestsTo("/download/QuorbitUpdate.bat"), 1);
        QCOMPARE(f.requestsTo("/download/QuorbitUpdate.bat.sig"), 1);
        const auto [program, args] = f.desktop.started.first();
        QCOMPARE(program, QString("cmd.exe"));
        QCOMPARE(args.size(), 2);
        QCOMPARE(args[0], QString("/c"));
        // The argument uses the separators of the platform, while updateFiles() builds its paths
        // with forward slashes, so it is converted before they are compared.
        const QString path = QDir::fromNativeSeparators(args[1]);
        QCOMPARE(QFileInfo(path).fileName(), QString("QuorbitUpdate.bat"));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), script);
        // One file in all: the signature is not left beside the script.
        QCOMPARE(updateFiles(), QStringList{path});
#ifdef Q_OS_UNIX
        // The directory holding the script must give group and others neither read nor write
        // access. The mask leaves the execute bits out of the check.
        QCOMPARE(QFileInfo(QFileInfo(path).path()).permissions() & (QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ReadGroup | QFileDevice::WriteGroup),
                 QFileDevice::Permissions());
#endif
        // Downloads carry no header of ours.
        QCOMPARE(f.backend->requestsTo("/download/QuorbitUpdate.bat").last().header("Authorization"), QByteArray());
        QVERIFY(f.messages().isEmpty());
        QVERIFY(c->updateDialogRoute != 0);  // the dialog stays
        // A second press downloads afresh into a new directory.
        c->_downloadAndOpenFile();
        QTRY_COMPARE(f.desktop.started.size(), 2);
        QVERIFY(f.desktop.started[1].second[1] != args[1]);
    }

    // A download that fails, does not verify or cannot run starts nothing and shows nothing.
    void refusedScriptsStartNothingSilently_data() {
        QTest::addColumn<int>("kind");
        QTest::newRow("bad signature") << 0;
        QTest::newRow("missing signature") << 1;
        QTest::newRow("signed by someone else") << 2;
        QTest::newRow("script missing") << 3;
        QTest::newRow("cannot run batch scripts") << 4;
    }
    void refusedScriptsStartNothingSilently() {
        QFETCH(int, kind);
        const QByteArray good = ed25519SignatureFile(key.privateKey, script);
        switch (kind) {
        // The signature is genuine but belongs to the shorter script; the served one has an extra
        // line.
        case 0: serve(script + "del *.*\r\n", good); break;
        case 1: serve(script, "{\"message\":\"Not Found\"}", 404); break;
        case 2: serve(script, ed25519SignatureFile(generateEd25519KeyPair().privateKey, script)); break;
        // serve() registers both answers first, then the script's own is replaced by a 404, so a
        // valid signature is there without anything to check it against.
        case 3: serve(script, good); f.backend->onJson("GET", "/download/QuorbitUpdate.bat", {{"status", false}}, 404); break;
        case 4: serve(script, good); f.desktop.canRun = false; break;
        }
        LoginController* c = dialogOpen();
        // Opening the login page may raise messages of its own; they are dropped so that the check
        // below sees those of the download.
        f.alerts->clear();
        c->_downloadAndOpenFile();
        QVERIFY(c->isUpdating());
        // Waiting for the end matters: the checks for nothing started and nothing written would
        // also pass while the download was still running.
        QTRY_VERIFY(!c->isUpdating());
        QVERIFY(f.messages().isEmpty());
        QVERIFY(f.desktop.started.isEmpty());
        QVERIFY(updateFiles().isEmpty());  // nothing written where it could be started
        QVERIFY(c->updateDialogRoute != 0);
    }

    // The download server may send the script from elsewhere; the redirect is followed.
    void redirectedScriptStillVerifiesAndStarts() {
        serve(script, ed25519SignatureFile(key.privateKey, script));
        ScriptedReply s;
        s.body = script;
        s.contentType = "application/octet-stream";
        f.backend->on("GET", "/files/v9/QuorbitUpdate.bat", s);
        ScriptedReply moved;
        moved.status = 302;
        moved.headers = {{"Location", (f.backend->baseUrl() + "files/v9/QuorbitUpdate.bat").toUtf8()}};
        // Replaces the script's answer from serve() with the redirect. The signature stays at its
        // first address, so the two files come from different places.
        f.backend->on("GET", "/download/QuorbitUpdate.bat", moved);
        LoginController* c = dialogOpen();
        c->_downloadAndOpenFile();
        QTRY_COMPARE(f.desktop.started.size(), 1);
        QCOMPARE(f.requestsTo("/files/v9/QuorbitUpdate.bat"), 1);
        QFile file(QDir::fromNativeSeparators(f.desktop.started.first().second[1]));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), script);
    }
};

#include "updater_test.moc"
QB_TEST(UpdaterTest)
