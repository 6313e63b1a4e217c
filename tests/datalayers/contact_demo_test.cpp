/*
 * Runs the contact service against a stateful demo contact book installed in the fake backend, so
 * a write made by one call can be seen by the next read. One long test takes a contact from lookup
 * through its addresses and links to its deletion, and its steps build on ids returned by earlier
 * ones. Shorter tests cover paging, the e-mail lookup and the separation of accounts. The saved
 * access token decides whose book is served, which is why each test starts with the sales token.
 */
#include "await_task.h"
#include "datalayers/models/contact/add_contact_response.h"
#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/contact_check_email_response.h"
#include "datalayers/models/contact/contact_link_add_response.h"
#include "datalayers/models/contact/contact_link_response.h"
#include "datalayers/models/contact/contact_link_type_response.h"
#include "datalayers/models/contact/detail_contact_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/contact_service.h"
#include "fake_backend.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QTest>

// The contact service against the demo contact book: every operation succeeds and the writes
// show in the next reads.
class ContactDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    ContactService service() const { return ContactService(backend->baseUrl()); }

    // True only when a reply came and its status is true; a missing status counts as failure. It
    // says nothing about the data, so callers check that separately before they dereference it.
    template <class R>
    static bool ok(const std::optional<R>& r) {
        return r && r->status.value_or(false);
    }

private slots:
    void init() {
        backend = new FakeBackend(this);
        // Installs the demo routes before the server starts, so they are in place for the first
        // request.
        sample::installContactBook(*backend);
        QVERIFY(backend->start());
        CacheManager().saveToken("demo-token-sales", "sales@demo.quorbit.test");
    }
    void cleanup() {
        delete backend;
        backend = nullptr;
        CacheManager().removeAccessToken();
    }

    void everyOperation() {
        // The steps depend on their order: the contact is added, changed and finally deleted,
        // which brings the book back to its 40 rows.
        const ContactService c = service();
        auto book = awaitTask(c.fetchListContact(100));
        QVERIFY(ok(book) && book->data && book->data->meta);
        QCOMPARE(*book->data->meta->total, qint64(40));
        QCOMPARE(book->data->data.size(), qsizetype(40));

        auto found = awaitTask(c.checkEmailContact(sample::kAddBackEmail));
        QVERIFY(ok(found) && found->data && found->data->data.size() == 1);
        // Adding a contact takes the id of an existing user, and the e-mail lookup is where that
        // id comes from.
        const QString userId = *found->data->data[0].id;
        auto added = awaitTask(c.fetchAddContact(userId, "Personal", "Associate", "Pak Agus"));
        QVERIFY(ok(added) && added->data && added->data->id);
        const QString contactId = *added->data->id;
        QCOMPARE(*added->data->userId, userId);
        // The same user cannot be added twice. If this second call got through, the row count at
        // the end would be 41, not 40.
        QVERIFY(!ok(awaitTask(c.fetchAddContact(userId, "Personal", "Associate", "Pak Agus"))));

        QVERIFY(ok(awaitTask(c.fetchEditContact(contactId, "Entity", "Ministry"))));
        auto detail = awaitTask(c.fetchDetailContact(contactId));
        QVERIFY(ok(detail) && detail->data && detail->data->user);
        QCOMPARE(*detail->data->type, QString("Entity"));
        QCOMPARE(*detail->data->relation, QString("Ministry"));
        QCOMPARE(*detail->data->user->email, QString(sample::kAddBackEmail));

        // Addresses: add two, edit, set the second as default, delete the first.
        QVERIFY(ok(awaitTask(c.fetchAddContactAddress(contactId, "Rumah", "Jl. Kemang Raya 8, Jakarta", "-6.2607",
                                                       "106.8142", "Pak Agus", "081298765432", "300"))));
        QVERIFY(ok(awaitTask(c.fetchAddContactAddress(contactId, "Pabrik", "Jl. Industri 2, Cikarang", "-6.3000",
                                                       "107.1500", "Bu Wati", "0218900123", "5000"))));
        auto addresses = awaitTask(c.fetchContactAddress(contactId, 0));
        QVERIFY(ok(addresses) && addresses->data && addresses->data->data.size() == 2);
        const QString first = *addresses->data->data[0].id, second = *addresses->data->data[1].id;
        // The first address of a contact becomes the default without being asked to. Its harvest
        // value was not passed when adding and starts as "0".
        QCOMPARE(*addresses->data->data[0].favorite, true);
        QCOMPARE(*addresses->data->data[0].harvest, QString("0"));
        QVERIFY(ok(awaitTask(c.fetchUpdateContactAddress(first, contactId, "Rumah Lama", "Jl. Kemang Raya 8, Jakarta",
                                                          "-6.2607", "106.8142", "Pak Agus", "081298765432", "320", "0"))));
        // There is one default at a time: marking the second address must also clear the mark on
        // the first. The reads that follow rely on both rows keeping their places after the edit
        // and the change of default.
        QVERIFY(ok(awaitTask(c.fetchSetDefaultContactAddress(second))));
        addresses = awaitTask(c.fetchContactAddress(contactId, 0));
        QVERIFY(ok(addresses) && addresses->data);
        QCOMPARE(*addresses->data->data[0].name, QString("Rumah Lama"));
        QCOMPARE(*addresses->data->data[0].favorite, false);
        QCOMPARE(*addresses->data->data[1].favorite, true);
        QVERIFY(ok(awaitTask(c.fetchDeleteContactAddress(first))));
        addresses = awaitTask(c.fetchContactAddress(contactId, 0));
        QVERIFY(ok(addresses) && addresses->data && addresses->data->data.size() == 1);

        // Links: the catalogue, add two, edit, default, delete.
        auto types = awaitTask(c.fetchContactLinkType());
        QVERIFY(ok(types) && types->data && types->data->data.size() >= 4);
        // Looks up the id of the "tel" type in the served catalogue, so the test does not depend
        // on a fixed id. An empty string means no such type was found and is ruled out before use.
        const QString tel = [&] {
            for (const auto& t : types->data->data)
                if (t.page == u"tel") return *t.id;
            return QString();
        }();
        QVERIFY(!tel.isEmpty());
        auto link = awaitTask(c.fetchAddContactLink(contactId, tel, "081298765432"));
        QVERIFY(ok(link) && link->data && link->data->id);
        QVERIFY(ok(awaitTask(c.fetchAddContactLink(contactId, tel, "0215550123"))));
        QVERIFY(ok(awaitTask(c.fetchUpdateContactLink(contactId, tel, "081298765400", *link->data->id))));
        auto links = awaitTask(c.fetchContactLink(contactId, 0));
        QVERIFY(ok(links) && links->data && links->data->data.size() == 2);
        // Two links were added and the first one was edited by its id, so row 0 must show the new
        // number in its old place.
        QCOMPARE(*links->data->data[0].value, QString("081298765400"));
        QCOMPARE(*links->data->data[0].link->page, QString("tel"));
        QVERIFY(ok(awaitTask(c.fetchSetDefaultContactLink(*links->data->data[1].id))));
        links = awaitTask(c.fetchContactLink(contactId, 0));
        QCOMPARE(*links->data->data[1].datumDefault, true);
        QCOMPARE(*links->data->data[0].datumDefault, false);
        // Removes the link that is no longer the default, leaving one of the two.
        QVERIFY(ok(awaitTask(c.fetchDeleteContactLink(*link->data->id))));
        links = awaitTask(c.fetchContactLink(contactId, 0));
        QVERIFY(ok(links) && links->data && links->data->data.size() == 1);

        QVERIFY(ok(awaitTask(c.fetchDeleteContact(contactId))));
        book = awaitTask(c.fetchListContact(100));
        QCOMPARE(book->data->data.size(), qsizetype(40));
        // A deleted contact must be gone from the detail call as well as from the list.
        QVERIFY(!ok(awaitTask(c.fetchDetailContact(contactId))));
    }

    // Each growth of `q_paging` by 15 brings up to 15 more rows.
    void pagingGrowsBy15() {
        // The rows served are paging + 15, capped at the 40 in the book: 0 gives 15, 15 gives 30,
        // 30 would give 45 and stops at 40, and so does 45. The total stays 40 whatever the page
        // size.
        const std::pair<int, int> cases[] = {{0, 15}, {15, 30}, {30, 40}, {45, 40}};
        for (const auto& [paging, rows] : cases) {
            auto book = awaitTask(service().fetchListContact(paging));
            QVERIFY(book && book->data);
            QCOMPARE(book->data->data.size(), qsizetype(rows));
            QCOMPARE(*book->data->meta->total, qint64(40));
        }
    }

    // Every demo account and the users the demo names are found; an unknown e-mail finds no one.
    void lookUp_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("rows");
        for (const char* slug : {"administrator", "finance", "sales", "sales-veltaro", "engineer-veltaro", "client"})
            QTest::newRow(slug) << QString(slug) + "@demo.quorbit.test" << 1;
        QTest::newRow("notification's user") << QString(sample::kAddBackEmail) << 1;
        // The lookup must ignore case, as the address is written partly in capitals.
        QTest::newRow("upper case") << "MAYA.KUSUMA@demo.quorbit.test" << 1;
        // Finding no one is not a failure: the status is still true and the data is present with
        // zero rows.
        QTest::newRow("unknown") << "nobody@demo.quorbit.test" << 0;
    }
    void lookUp() {
        QFETCH(QString, email);
        QFETCH(int, rows);
        auto found = awaitTask(service().checkEmailContact(email));
        QVERIFY(found && *found->status && found->data);
        QCOMPARE(found->data->data.size(), qsizetype(rows));
    }

    // Each account keeps a book of its own; none is served without a token.
    void booksPerAccount() {
        auto sales = awaitTask(service().fetchListContact(100));
        QVERIFY(sales && sales->data);
        const QString id = *sales->data->data[0].id;
        // Takes one contact out of the sales book. If the accounts shared a book, the finance list
        // read below would show 39 rows instead of 40.
        QVERIFY(*awaitTask(service().fetchDeleteContact(id))->status);
        CacheManager().saveToken("demo-token-finance", "finance@demo.quorbit.test");
        auto finance = awaitTask(service().fetchListContact(100));
        QCOMPARE(finance->data->data.size(), qsizetype(40));
        CacheManager().removeAccessToken();
        auto guest = awaitTask(service().fetchListContact(100));
        // A reply does arrive for a guest, but it holds neither status nor data. The first test is
        // for an absent status, not for one that is false.
        QVERIFY(guest && !guest->status && !guest->data);
    }
};

QB_TEST(ContactDemoTest)
#include "contact_demo_test.moc"
