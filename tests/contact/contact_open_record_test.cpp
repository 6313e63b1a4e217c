// The open contact against late replies: contact A's detail, or its links and addresses, held
// while contact B is chosen; B's load comes good or fails, or the controller goes. Nothing of A
// shows, or is written, once B is the contact chosen after it.
#include "await_task.h"
#include "datalayers/domain/config_environments.h"
#include "fake_backend.h"
#include "platform/registry.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "test_registry.h"

#include <QTest>

namespace {

using qb::Json;

const QString kShown = QStringLiteral("S");

QString detailPath(const QString& id) { return QStringLiteral("/api/v1/contact/%1/show").arg(id); }
QString linksPath(const QString& id) { return QStringLiteral("/api/v1/contact/link/index/%1").arg(id); }
QString addressesPath(const QString& id) { return QStringLiteral("/api/v1/contact/address/index/%1").arg(id); }

Json detailOf(const QString& id) {
    return {{"status", true}, {"message", "ok"}, {"data", {{"id", id.toStdString()}, {"type", "Personal"}}}};
}

// One row whose id names its contact: "l" + id for a link, "a" + id for an address.
Json rowsOf(const QString& id) {
    return {{"status", true},
            {"message", "ok"},
            {"data", {{"data", Json::array({{{"id", id.toStdString()}, {"contact_id", id.toStdString()}}})},
                      {"meta", {{"total", 1}}}}}};
}

template <class List>
QStringList idsOf(const List& list) {
    QStringList out;
    for (const auto& row : list()) out << row.id.value_or(QString());
    return out;
}

}  // namespace

class ContactOpenRecordTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ContactController* c = nullptr;

    // Opens `id` as a tap does: its detail, then its links and addresses.
    bool show(const QString& id) {
        if (!awaitTask(c->showContact(id))) return false;
        awaitTask(c->fetchContactLink(id));
        awaitTask(c->fetchContactAddress(id));
        return true;
    }

private slots:
    void init() {
        qb::Registry::instance().reset();
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        backend->onJson("GET", "/api/v1/contact/index", rowsOf(QStringLiteral("row")));
        for (const QString id : {kShown, QStringLiteral("A"), QStringLiteral("B")}) {
            backend->onJson("GET", detailPath(id), detailOf(id));
            backend->onJson("GET", linksPath(id), rowsOf("l" + id));
            backend->onJson("GET", addressesPath(id), rowsOf("a" + id));
        }
        c = new ContactController;
        c->onInit();
        QVERIFY(show(kShown));
    }
    void cleanup() {
        delete c;
        c = nullptr;
        delete backend;
        backend = nullptr;
    }

    void aThenB_data() {
        QTest::addColumn<QString>("heldOfA");
        QTest::addColumn<QString>("b");
        // What shows at the end: the open contact, its detail, links and addresses.
        QTest::addColumn<QString>("open");
        for (const char* held : {"detail", "lists"}) {
            QTest::addRow("A's %s held, B good", held) << held << "good" << "B";
            // B never opens: what was open stays, A itself when its detail had come.
            QTest::addRow("A's %s held, B failed", held) << held << "failed" << (QString(held) == "detail" ? kShown : "A");
            QTest::addRow("A's %s held, controller gone", held) << held << "gone" << QString();
        }
    }
    void aThenB() {
        QFETCH(QString, heldOfA);
        QFETCH(QString, b);
        QFETCH(QString, open);
        QCoro::Task<bool> detailA;
        QCoro::Task<> linksA, addressesA;
        if (heldOfA == "detail") {
            backend->hold("GET", detailPath("A"));
            detailA = c->showContact(QStringLiteral("A"));
        } else {
            QVERIFY(awaitTask(c->showContact(QStringLiteral("A"))));
            backend->hold("GET", linksPath("A"));
            backend->hold("GET", addressesPath("A"));
            linksA = c->fetchContactLink(QStringLiteral("A"));
            addressesA = c->fetchContactAddress(QStringLiteral("A"));
        }
        QTRY_COMPARE(backend->heldCount(), heldOfA == "detail" ? 1 : 2);
        backend->stopHolding();

        if (b == "gone") {
            delete c;
            c = nullptr;
        } else {
            if (b == "failed") backend->onJson("GET", detailPath("B"), {{"message", "Server Error"}}, 500);
            QCOMPARE(show(QStringLiteral("B")), b == "good");
        }
        backend->releaseAll();
        if (heldOfA == "detail") {
            QVERIFY(!awaitTask(std::move(detailA)));
        } else {
            awaitTask(std::move(linksA));
            awaitTask(std::move(addressesA));
        }
        if (!c) return;  // the replies met a controller that is gone

        const ContactOpenState& s = c->contact();
        QCOMPARE(s.contactId(), open);
        QCOMPARE(s.contactDetail().id.value_or(QString()), open);
        QCOMPARE(idsOf(s.contactLinkList), QStringList{"l" + open});
        QCOMPARE(idsOf(s.contactAddressList), QStringList{"a" + open});
        QVERIFY(!c->isLoadingDetail());
        // No request for A went out once B was chosen.
        QCOMPARE(backend->requestsTo(linksPath("A")).size(), heldOfA == "detail" ? 0 : 1);
    }
};

QB_TEST(ContactOpenRecordTest)
#include "contact_open_record_test.moc"
