/*
 * Runs the host list box against a real store file in a temporary folder: write, close, reopen,
 * read back. Other tests put hand-made fields or bad bytes under the box, damage the file itself,
 * or take its SQL module away, and check what the store then returns, keeps or reports. The store
 * is one shared instance, so a test that opens it closes it again at its end, and the next init
 * starts on its own folder. After each init the adapter is registered before the box is opened. A
 * last test checks the form and uniqueness of generated ids.
 */
#include "datalayers/models/engineertabs/host_list.h"
#include "platform/alerts.h"
#include "platform/object_box.h"
#include "platform/sql_file.h"
#include "platform/uuid_v1.h"
#include "test_registry.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using engineertabs::HostList;
using engineertabs::HostListAdapter;
using engineertabs::kTasksBox;

class ObjectBoxTest : public QObject {
    Q_OBJECT

    static std::shared_ptr<qb::Box<HostList>> openTasks(const QString& dir) {
        // The order matters: init picks the folder, the adapter tells the store how to read and
        // write a HostList, and only then is the box opened. A failed init gives a null box, which
        // callers can check with QVERIFY.
        auto& store = qb::ObjectBoxStore::instance();
        if (!store.init(dir)) return nullptr;
        store.registerAdapter<HostList>(std::make_unique<HostListAdapter>(0));
        return store.openBox<HostList>(kTasksBox);
    }
    // Overwrites the pages of the primary-key index with noise; the table pages stay, so only
    // the integrity check can tell that lookups would return the wrong rows.
    static void corruptIndexPages(const QString& file) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::ReadWrite));
        QByteArray bytes = f.readAll();
        // A SQLite header keeps the page size as a big-endian 16-bit number at offset 16, so bytes
        // 0x10 0x00 give 0x10 << 8 = 4096. The uchar casts keep a byte above 0x7f from turning
        // negative.
        const int pageSize = (uchar(bytes[16]) << 8) | uchar(bytes[17]);
        // 512 is the smallest page size SQLite uses. The check also keeps a zero out of the loop
        // below, which would then never advance.
        QVERIFY(pageSize >= 512);
        int damaged = 0;
        // Counting starts at the second page, because the first one holds the file header and the
        // schema; with those broken the file would no longer pass for a database at all.
        for (int page = 1; page * pageSize < bytes.size(); ++page) {
            const int at = page * pageSize;
            // 0x0a and 0x02 are index b-tree pages (leaf and interior).
            if (bytes[at] == 0x0a || bytes[at] == 0x02) {
                // The first 8 bytes stay, so the page keeps its type and cell count and still
                // looks like an index page. From there every seventh byte is overwritten: 584
                // bytes of a 4096-byte page.
                for (int i = 8; i < pageSize; i += 7) bytes[at + i] = char(0x5a);
                ++damaged;
            }
        }
        // With no index page hit, the file would still be whole and the test would prove nothing.
        QVERIFY(damaged > 0);
        // readAll left the position at the end of the file; without the seek the bytes would be
        // appended instead of replacing the old ones.
        f.seek(0);
        f.write(bytes);
    }

private slots:
    void hostListSurvivesReopen() {
        QTemporaryDir dir;
        auto& store = qb::ObjectBoxStore::instance();
        QVERIFY(store.init(dir.path()));
        store.registerAdapter<engineertabs::HostList>(std::make_unique<engineertabs::HostListAdapter>(0));
        auto box = store.openBox<engineertabs::HostList>(engineertabs::kTasksBox);
        QVERIFY(box);
        const engineertabs::HostList a = engineertabs::HostList::create("rack-01", "north wing");
        const engineertabs::HostList b = engineertabs::HostList::create("rack-02");
        QVERIFY(box->put(a.id, a));
        QVERIFY(box->put(b.id, b));
        engineertabs::HostList changed = a;
        changed.isCompleted = true;
        QVERIFY(box->put(a.id, changed));  // a rewrite keeps its place

        // Closing and opening again makes the values below come from the file and not from what
        // the box still holds in memory. The adapter is registered again before the box is opened.
        store.close();
        QVERIFY(store.init(dir.path()));
        store.registerAdapter<engineertabs::HostList>(std::make_unique<engineertabs::HostListAdapter>(0));
        box = store.openBox<engineertabs::HostList>(engineertabs::kTasksBox);
        const auto hosts = box->values();
        // Three puts but two ids: the second put of a.id replaced its row, and the row stayed
        // ahead of rack-02.
        QCOMPARE(hosts.size(), 2);
        QCOMPARE(hosts[0].nameHost, QString("rack-01"));
        QCOMPARE(hosts[0].description, QString("north wing"));
        QVERIFY(hosts[0].isCompleted);
        // Compared as milliseconds since the epoch, so that only the instant counts and not how
        // the QDateTime represents it.
        QCOMPARE(hosts[0].createdAt.toMSecsSinceEpoch(), a.createdAt.toMSecsSinceEpoch());
        // QString's comparison treats null and empty as equal, so a description that was never
        // given may come back as either.
        QCOMPARE(hosts[1].description, QString());
        QVERIFY(!hosts[1].isCompleted);
        QVERIFY(box->remove(b.id));
        QCOMPARE(box->length(), 1);
        store.close();
    }

    // The stored form is the adapter's numbered fields: 0 id, 1 nameHost, 2 description,
    // 3 isCompleted, 4 the creation time. A renumbering would lose every stored host.
    void hostListFieldNumbers() {
        QTemporaryDir dir;
        auto box = openTasks(dir.path());
        // The 10 milliseconds are there on purpose: a stored form that kept whole seconds would
        // fail the comparison below.
        const QDateTime created(QDate(2024, 5, 6), QTime(7, 8, 9, 10));
        qb::FieldWriter w;
        w.write(0, QStringLiteral("id-0"));
        w.write(1, QStringLiteral("rack-01"));
        w.write(2, QStringLiteral("north wing"));
        w.write(3, true);
        w.write(4, created);
        // Goes through the box's storage and so around the adapter's write. The get below then
        // tests the adapter's read against fields numbered by hand; a write and read that were
        // renumbered together would otherwise still agree.
        QVERIFY(box->storage().put("id-0", box->typeId(), qb::encodeFields(w.fields())));
        const auto host = box->get("id-0");
        QVERIFY(host);
        QCOMPARE(host->id, QString("id-0"));
        QCOMPARE(host->nameHost, QString("rack-01"));
        QCOMPARE(host->description, QString("north wing"));
        QVERIFY(host->isCompleted);
        QCOMPARE(host->createdAt, created);
        // And the adapter writes exactly these numbers and kinds.
        qb::FieldWriter back;
        HostListAdapter().write(back, *host);
        QCOMPARE(qb::encodeFields(back.fields()), qb::encodeFields(w.fields()));
        qb::ObjectBoxStore::instance().close();
    }

    void unreadableRowsAreSkipped_data() {
        QTest::addColumn<QByteArray>("payload");
        // The length is given because the bytes contain a zero, where a plain C string would end.
        QTest::newRow("garbage") << QByteArray("\xff\x00\x13garbage", 10);
        QTest::newRow("old stream form") << QByteArray("\x00\x00\x00\x05\x00\x00\x00\x00\x00\x00\x00\x7f\xff\xff\xff", 15);
        // All five field numbers are present and only field 1 has another kind, so the kind alone
        // must make the row unreadable.
        qb::FieldWriter wrongKind;
        wrongKind.write(0, QStringLiteral("id"));
        wrongKind.write(1, qint64(5));  // a number where the name is
        wrongKind.write(2, QString());
        wrongKind.write(3, false);
        wrongKind.write(4, QDateTime::currentDateTime());
        QTest::newRow("field of another kind") << qb::encodeFields(wrongKind.fields());
        qb::FieldWriter missing;
        missing.write(0, QStringLiteral("id"));
        QTest::newRow("fields missing") << qb::encodeFields(missing.fields());
    }
    void unreadableRowsAreSkipped() {
        QFETCH(QByteArray, payload);
        QTemporaryDir dir;
        auto box = openTasks(dir.path());
        const HostList good = HostList::create("rack-01");
        QVERIFY(box->put(good.id, good));
        // The bad row lies beside a good one in the same box and under the same type id, so
        // skipping it must not cost the good row.
        QVERIFY(box->storage().put("bad", box->typeId(), payload));
        // Each ignoreMessage covers one warning and fails the test if that warning never comes. It
        // is therefore set once before get and once more before values.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read and is skipped"));
        QVERIFY(!box->get("bad"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not read and is skipped"));
        const auto hosts = box->values();
        QCOMPARE(hosts.size(), 1);
        QCOMPARE(hosts[0].id, good.id);
        qb::ObjectBoxStore::instance().close();
    }

    void damagedFileIsMovedAside_data() {
        QTest::addColumn<bool>("garbage");
        QTest::newRow("not a database") << true;
        QTest::newRow("damaged index") << false;
    }
    void damagedFileIsMovedAside() {
        QFETCH(bool, garbage);
        QTemporaryDir dir;
        const QString file = dir.filePath("objectbox.sqlite");
        if (garbage) {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(QByteArray(8192, 'x'));
        } else {
            auto box = openTasks(dir.path());
            // The rows give the primary-key index entries for the noise to land on.
            for (int i = 0; i < 200; ++i) {
                const HostList h = HostList::create(QString("rack-%1").arg(i));
                QVERIFY(box->put(h.id, h));
            }
            // Closed first, so that the damage is done to a finished file the store no longer has
            // open.
            qb::ObjectBoxStore::instance().close();
            corruptIndexPages(file);
        }
        // Must stand before the open, since the warning comes while the store is being opened.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("objectbox\\.sqlite fails the integrity check; kept aside"));
        auto box = openTasks(dir.path());
        QVERIFY(box);
        // The box starts empty and usable: nothing is salvaged from the damaged file, which is
        // only kept under another name.
        QCOMPARE(box->length(), 0);
        const HostList h = HostList::create("fresh");
        QVERIFY(box->put(h.id, h));
        QCOMPARE(box->get(h.id)->nameHost, QString("fresh"));
        QCOMPARE(QDir(dir.path()).entryList({"objectbox.sqlite.unreadable-*"}).size(), 1);
        qb::ObjectBoxStore::instance().close();
    }

    // Without its SQL module the store opens nothing: no box is given, so no store is reported
    // done; the file there is kept as it was, not taken for a damaged one; and the user is told.
    void aMissingSqlModuleStoresNothingAndSaysSo() {
        QTemporaryDir dir;
        const QString file = dir.filePath("objectbox.sqlite");
        const HostList kept = HostList::create("rack-01");
        auto box = openTasks(dir.path());
        QVERIFY(box);
        QVERIFY(box->put(kept.id, kept));
        auto& store = qb::ObjectBoxStore::instance();
        store.close();
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        const QByteArray before = stored.readAll();
        stored.close();

        // A factory that returns a null SqlFile plays the part of the missing module. It applies
        // to the whole process, so the guard below puts it back even when a QVERIFY leaves the
        // test early.
        qb::SqlFile::setFactory([](const QString&) { return std::shared_ptr<qb::SqlFile>(); });
        auto restore = qScopeGuard([] { qb::SqlFile::setFactory({}); });
        // The spy must exist before the store is used, or the alert would go uncounted.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // No result is checked on these three calls; the outcome is read afterwards from box(),
        // isOpen() and the one alert.
        store.initOnFirstUse(dir.path());
        store.registerAdapter<HostList>(std::make_unique<HostListAdapter>(0));
        store.openBoxOnFirstUse<HostList>(kTasksBox);
        QVERIFY(!store.box<HostList>(kTasksBox));
        QVERIFY(!store.isOpen());
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(0).value<qb::AlertKind>(), qb::AlertKind::Failed);
        QCOMPARE(alerts.at(0).at(1).toString(), qb::kLocalStoreUnavailable);
        QVERIFY(QDir(dir.path()).entryList({"objectbox.sqlite.unreadable-*"}).isEmpty());
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), before);
        stored.close();
        store.close();

        // With the module back the stored host is there.
        restore.dismiss();
        qb::SqlFile::setFactory({});
        box = openTasks(dir.path());
        QVERIFY(box);
        const auto hosts = box->values();
        QCOMPARE(hosts.size(), 1);
        QCOMPARE(hosts.at(0).nameHost, QString("rack-01"));
        store.close();
    }

    // The folder the box makes is the owner's alone, like the data folder.
    void folderIsOwnerOnly() {
        QTemporaryDir dir;
        const QString folder = dir.filePath("Documents/Quorbit");
        QVERIFY(openTasks(folder));
        // The User flags describe the current user's access and may be reported beside the Owner
        // flags, so they are masked out. What remains must be exactly the owner's three rights,
        // with none for group or others.
        QCOMPARE(QFile::permissions(folder) & ~(QFileDevice::ReadUser | QFileDevice::WriteUser | QFileDevice::ExeUser),
                 QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        qb::ObjectBoxStore::instance().close();
    }

    void uuidIsVersionOneAndUnique() {
        // The third group must begin with 1, the version, and the fourth with 8, 9, a or b, the
        // variant.
        const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        QSet<QString> seen;
        // The ids are made back to back, so a clock reading alone might not tell neighbours apart.
        for (int i = 0; i < 1000; ++i) {
            const QString id = qb::uuidV1();
            QVERIFY2(form.match(id).hasMatch(), qPrintable(id));
            seen.insert(id);
        }
        QCOMPARE(seen.size(), 1000);
    }
};

QB_TEST(ObjectBoxTest)
#include "object_box_test.moc"
