#include "datalayers/models/engineertabs/host_list.h"
#include "platform/object_box.h"
#include "platform/uuid_v1.h"
#include "test_registry.h"

#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

class ObjectBoxTest : public QObject {
    Q_OBJECT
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

        store.close();
        QVERIFY(store.init(dir.path()));
        store.registerAdapter<engineertabs::HostList>(std::make_unique<engineertabs::HostListAdapter>(0));
        box = store.openBox<engineertabs::HostList>(engineertabs::kTasksBox);
        const auto hosts = box->values();
        QCOMPARE(hosts.size(), 2);
        QCOMPARE(hosts[0].nameHost, QString("rack-01"));
        QCOMPARE(hosts[0].description, QString("north wing"));
        QVERIFY(hosts[0].isCompleted);
        QCOMPARE(hosts[0].createdAt.toMSecsSinceEpoch(), a.createdAt.toMSecsSinceEpoch());
        QCOMPARE(hosts[1].description, QString());
        QVERIFY(!hosts[1].isCompleted);
        QVERIFY(box->remove(b.id));
        QCOMPARE(box->length(), 1);
        store.close();
    }

    void uuidIsVersionOneAndUnique() {
        const QRegularExpression form("^[0-9a-f]{8}-[0-9a-f]{4}-1[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}$");
        QSet<QString> seen;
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
