#include "datalayers/service/local/authentication_manager.h"
#include "platform/key_value_store.h"
#include "platform/secret_store.h"
#include "platform/settings.h"
#include "platform/store_file.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

namespace {
QByteArray contentOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void putFile(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

using Op = qb::StoreFile::Op;

// A full disk: no new file can be written, nor an existing one grown.
bool fullDisk(const QString&, Op op) { return op == Op::Replace; }
// A folder that cannot be written: no new file, no unlink or rename; files already there can
// still be read and shrink.
bool readOnlyFolder(const QString&, Op op) { return op != Op::Overwrite && op != Op::Read; }
bool nothingWritable(const QString&, Op op) { return op != Op::Read; }
// Mode 000 on the store file (the seam stands in for it where the tests run as root).
bool unreadableFile(const QString& path, Op op) { return op == Op::Read && path.endsWith("storage.json"); }
bool unreadableInAReadOnlyFolder(const QString& path, Op op) {
    return unreadableFile(path, op) || readOnlyFolder(path, op);
}
}  // namespace

// The files of the local stores under failing writes, unreadable content and their permissions.
class StoreFileTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir;
    QString path() const { return dir.filePath("storage.json"); }

private slots:
    void init() {
        QFile::remove(path());
        for (const QString& aside : QDir(dir.path()).entryList({"storage.json.unreadable-*"})) QFile::remove(dir.filePath(aside));
    }
    void cleanup() {
        qb::StoreFile::setFault({});
        qb::KeyValueStore::instance().open();
        qb::SecretStore::instance().open();
    }

    void failedWriteKeepsThePreviousFile() {
        auto& kv = qb::KeyValueStore::instance();
        kv.open(path());
        QVERIFY(kv.write("a", "1"));
        const QByteArray before = contentOf(path());
        QVERIFY(!before.isEmpty());
        qb::StoreFile::setFault(fullDisk);
        QVERIFY(!kv.write("b", "2"));
        QCOMPARE(contentOf(path()), before);
        QCOMPARE(*kv.read("b"), QString("2"));  // readable for the rest of the run
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files).size(), 1);  // no temporary file left behind
        qb::StoreFile::setFault({});
        kv.open(path());
        QCOMPARE(*kv.read("a"), QString("1"));
        QVERIFY(!kv.read("b"));
    }

    // An unchanged value is not written again, unless memory holds a change the file lacks.
    void unchangedWritesTouchNoFile() {
        auto& kv = qb::KeyValueStore::instance();
        kv.open(path());
        QVERIFY(kv.write("version", "1.0.0"));
        qb::StoreFile::setFault(fullDisk);
        QVERIFY(kv.write("version", "1.0.0"));  // nothing to save, so nothing fails
        QVERIFY(!kv.write("b", "2"));
        QVERIFY(!kv.write("version", "1.0.0"));  // now it must save "b" too, and cannot
        qb::StoreFile::setFault({});
        QVERIFY(kv.write("version", "1.0.0"));
        kv.open(path());
        QCOMPARE(*kv.read("b"), QString("2"));
    }

    void cacheManagerReportsFailedSaves() {
        const QString secrets = qb::SecretStore::instance().filePath();
        CacheManager cache;
        QVERIFY(cache.saveToken("first-token", "a@x.id"));
        const QByteArray kept = contentOf(secrets);
        qb::StoreFile::setFault(fullDisk);
        QVERIFY(!cache.saveToken("second-token", "b@x.id"));
        QVERIFY(!cache.saveRefreshToken(QString("third-token")));
        QVERIFY(!cache.userSave("1", "Sales", "R"));
        QVERIFY(!cache.versionSave("2.0.0"));
        QCOMPARE(contentOf(secrets), kept);
        QCOMPARE(*cache.getAccessToken(), QString("third-token"));
        qb::StoreFile::setFault({});
        QVERIFY(cache.saveToken("t", "e"));
        QVERIFY(cache.removeSession());
    }

    void removalSticksInAReadOnlyFolder() {
        CacheManager cache;
        QVERIFY(cache.saveToken("forget-me", "a@x.id"));
        QVERIFY(cache.userSave("7", "Sales", "R7"));
        qb::StoreFile::setFault(readOnlyFolder);
        QVERIFY(!cache.saveToken("other", "b@x.id"));
        QVERIFY(cache.removeAccessToken());
        // The next start reads the files afresh.
        qb::StoreFile::setFault({});
        qb::KeyValueStore::instance().open();
        qb::SecretStore::instance().open();
        QVERIFY(!cache.getAccessToken());
        QVERIFY(!cache.getIdUser() && !cache.getEmailAccess() && !cache.getReferral());
        QCOMPARE(*cache.getRoles(), QString("Sales"));
        QVERIFY(!contentOf(qb::SecretStore::instance().filePath()).contains("forget-me"));
    }

    void removalThatCannotBeKeptSaysSo() {
        CacheManager cache;
        QVERIFY(cache.saveToken("t", "a@x.id"));
        qb::StoreFile::setFault(nothingWritable);
        QVERIFY(!cache.removeAccessToken());
        QVERIFY(!cache.getAccessToken());  // this run is signed out all the same
        qb::StoreFile::setFault({});
        QVERIFY(cache.removeSession());
    }

    void unreadableFileIsKeptAside_data() {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QStringList>("keys");
        QTest::newRow("garbage") << QByteArray("\x00\x01not json{", 12) << QStringList{};
        QTest::newRow("empty") << QByteArray() << QStringList{};
        QTest::newRow("array") << QByteArray("[\"a\"]") << QStringList{};
        QTest::newRow("value not a text") << QByteArray(R"({"a":"x","b":1})") << QStringList{"a"};
    }
    void unreadableFileIsKeptAside() {
        QFETCH(QByteArray, content);
        QFETCH(QStringList, keys);
        putFile(path(), content);
        auto& kv = qb::KeyValueStore::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("storage\\.json .*kept aside as storage\\.json\\.unreadable-"));
        kv.open(path());
        QCOMPARE(kv.keys(), keys);
        const QStringList aside = QDir(dir.path()).entryList({"storage.json.unreadable-*"});
        QCOMPARE(aside.size(), 1);
        QCOMPARE(contentOf(dir.filePath(aside[0])), content);
        QVERIFY(!QFile::exists(path()));
        QVERIFY(kv.write("c", "3"));  // the next save leaves the kept file alone
        QCOMPARE(contentOf(dir.filePath(aside[0])), content);
    }

    // A file its permissions keep from being read is moved aside whole, never written over.
    void unreadableByPermissionsIsKeptAside() {
        const QByteArray content = R"({"CacheManagerKey.EMAIL":"a@x.id"})";
        putFile(path(), content);
        QFile::setPermissions(path(), QFileDevice::Permissions());
        qb::StoreFile::setFault(unreadableFile);
        auto& kv = qb::KeyValueStore::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("storage\\.json cannot be read; kept aside as "));
        kv.open(path());
        QVERIFY(kv.keys().isEmpty());
        QVERIFY(kv.write("c", "3"));
        const QStringList aside = QDir(dir.path()).entryList({"storage.json.unreadable-*"}, QDir::Files | QDir::System);
        QCOMPARE(aside.size(), 1);
        QFile::setPermissions(dir.filePath(aside[0]), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QCOMPARE(contentOf(dir.filePath(aside[0])), content);
    }

    // Neither readable nor movable: every save to it fails and its bytes stay, until it reads again.
    void unreadableAndUnmovableIsNeverOverwritten() {
        const QByteArray content = R"({"CacheManagerKey.EMAIL":"a@x.id"})";
        putFile(path(), content);
        qb::StoreFile::setFault(unreadableInAReadOnlyFolder);
        auto& kv = qb::KeyValueStore::instance();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("storage\\.json cannot be read; it could not be moved aside"));
        kv.open(path());
        QVERIFY(!kv.write("c", "3"));
        QVERIFY(!kv.remove("c"));
        QCOMPARE(contentOf(path()), content);
        qb::StoreFile::setFault({});
        kv.open(path());
        QCOMPARE(*kv.read("CacheManagerKey.EMAIL"), QString("a@x.id"));
        QVERIFY(kv.write("c", "3"));
    }

    void filesAndFolderAreOwnerOnly() {
        auto& kv = qb::KeyValueStore::instance();
        kv.open(path());
        QVERIFY(kv.write("CacheManagerKey.EMAIL", "a@x.id"));
        QCOMPARE(QFile::permissions(path()) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        const QByteArray saved = qgetenv("QUORBIT_DATA_DIR");
        const QString fresh = dir.filePath("fresh/data");
        qputenv("QUORBIT_DATA_DIR", fresh.toUtf8());
        QCOMPARE(qb::AppSettings::dataDir(), fresh);
        qputenv("QUORBIT_DATA_DIR", saved);
        QCOMPARE(QFile::permissions(fresh) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    }
};

QB_TEST(StoreFileTest)
#include "store_file_test.moc"
