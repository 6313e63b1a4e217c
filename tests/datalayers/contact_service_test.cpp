/*
 * Drives ContactService against a local fake backend and checks both sides of the exchange: the
 * request exactly as it was sent, and what the caller gets for good, failed and malformed replies.
 * Most tables name an Op, which run turns into one service call, waits for, and reduces to whether
 * a reply came. init gives every test row a new backend, a stored token and a plain success reply;
 * cleanup takes them away, so recorded requests do not carry over. Tests script their replies
 * before they call the service, and several also watch the alert signal to prove that failures
 * stay quiet.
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
#include "failure_replies.h"
#include "fake_backend.h"
#include "platform/alerts.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

using qb::Json;

namespace {

// A second form of id beside the short numbers, to show that its hyphens go into a path unchanged.
const QString kUuid = QStringLiteral("3f2a9c1e-5b7d-4e8f-9a0b-1c2d3e4f5a6b");

// Every operation that carries an id, called with `id` in each id place; whether a reply came.
enum class Op {
    // The position here is the number shown in the failure text of unusableIdSendsNothing: 0 is
    // Detail, 6 is UpdateAddress, 14 is LinkTypes.
    Detail, CheckEmail, Add, Edit, Delete, AddAddress, UpdateAddress, DefaultAddress, DeleteAddress, Links, AddLink,
    UpdateLink, DefaultLink, DeleteLink, LinkTypes
};

// CheckEmail, Add, AddAddress, AddLink and LinkTypes ignore the id. The fixed arguments reappear
// in the bodies expected by operations_data, so the two must be changed together. The reply's
// content is dropped; tests that need it call the service directly.
bool run(const ContactService& c, Op op, const QString& id) {
    switch (op) {
    case Op::Detail: return bool(awaitTask(c.fetchDetailContact(id)));
    case Op::CheckEmail: return bool(awaitTask(c.checkEmailContact("rina@example.co.id")));
    case Op::Add: return bool(awaitTask(c.fetchAddContact("u-21", "Personal", "Ministry", "Bu Rina")));
    case Op::Edit: return bool(awaitTask(c.fetchEditContact(id, "Entity", "Associate")));
    case Op::Delete: return bool(awaitTask(c.fetchDeleteContact(id)));
    case Op::AddAddress:
        return bool(awaitTask(c.fetchAddContactAddress("7", "Gudang", "Jl. Rungkut 7, Surabaya", "-7.3290", "112.7690",
                                                       "Pak Joko", "0317654321", "1200")));
    case Op::UpdateAddress:
        // The id comes first and ends up in the path, "7" is the contact sent in the body, and the
        // closing "35" is the harvest, which the add call above has no argument for.
        return bool(awaitTask(c.fetchUpdateContactAddress(id, "7", "Gudang", "Jl. Rungkut 7, Surabaya", "-7.3290",
                                                          "112.7690", "Pak Joko", "0317654321", "1200", "35")));
    case Op::DefaultAddress: return bool(awaitTask(c.fetchSetDefaultContactAddress(id)));
    case Op::DeleteAddress: return bool(awaitTask(c.fetchDeleteContactAddress(id)));
    case Op::Links: return bool(awaitTask(c.fetchContactLink(id, 15)));
    case Op::AddLink: return bool(awaitTask(c.fetchAddContactLink("7", "4", "081234567801")));
    // Here the id is the last argument, not the first. "7" and "2" are the contact and the link
    // type, which travel in the body.
    case Op::UpdateLink: return bool(awaitTask(c.fetchUpdateContactLink("7", "2", "surya.abadi", id)));
    case Op::DefaultLink: return bool(awaitTask(c.fetchSetDefaultContactLink(id)));
    case Op::DeleteLink: return bool(awaitTask(c.fetchDeleteContactLink(id)));
    case Op::LinkTypes: return bool(awaitTask(c.fetchContactLinkType()));
    }
    // The switch has no default, which lets a compiler warn when a new Op has no case; this line
    // serves a value outside the enum.
    return false;
}

// The ten operations that place the id in their path. The other five would send a request whatever
// the id is, and so would break unusableIdSendsNothing.
const QList<Op> kIdOps{Op::Detail, Op::Edit, Op::Delete, Op::UpdateAddress, Op::DefaultAddress, Op::DeleteAddress,
                       Op::Links, Op::UpdateLink, Op::DefaultLink, Op::DeleteLink};

}  // namespace

// Lets Qt Test carry an Op in a data column. The macro has to stand at global scope, after the
// enum and before the class that uses it as a column type.
Q_DECLARE_METATYPE(Op)

class ContactServiceTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    // Built anew for each call from the current backend's address, since init replaces the
    // backend. The backend must exist when this is called.
    ContactService service() const { return ContactService(backend->baseUrl()); }

private slots:
    // Qt Test runs this before each test and before each data row, so the checks for exactly one
    // request count from zero.
    void init() {
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // operations expects this token back in the Authorization header, as "Bearer tok-32".
        CacheManager().saveToken("tok-32", "a@b.c");
        // Answers the operations for which a test scripts no reply. It has no data, which is
        // enough for a call such as edit, where the outcome is all that is checked.
        backend->setFallback([](const RecordedRequest&) { return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}}); });
    }
    // Removes the stored token too, so that it does not outlive the test. Deleting a null backend
    // is harmless.
    void cleanup() {
        delete backend;
        backend = nullptr;
        CacheManager().removeAccessToken();
    }

    // One row per operation: method, exact URL, content type and body as sent.
    void operations_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("url");
        QTest::addColumn<QByteArray>("contentType");
        QTest::addColumn<QByteArray>("body");
        const QByteArray form = "application/x-www-form-urlencoded", json = "application/json";
        // The part that the add and update bodies share. It stops after "areal" with a comma, and
        // each row appends the rest. Bodies are compared byte for byte, so the order of the keys
        // counts.
        const QByteArray address = "{\"contact_id\":\"7\",\"name\":\"Gudang\",\"address\":\"Jl. Rungkut 7, Surabaya\","
                                   "\"latitude\":\"-7.3290\",\"longitude\":\"112.7690\",\"pic\":\"Pak Joko\","
                                   "\"phone\":\"0317654321\",\"areal\":\"1200\",";
        QTest::newRow("detail") << Op::Detail << "12" << "GET" << "api/v1/contact/12/show" << QByteArray() << QByteArray();
        QTest::newRow("check e-mail") << Op::CheckEmail << "" << "POST" << "api/v1/access/user/find" << form
                                      << QByteArray("email=rina%40example.co.id");
        // Form encoding turns the space in "Bu Rina" into a plus. The alias is the last argument
        // of the call but the second field of the body.
        QTest::newRow("store") << Op::Add << "" << "POST" << "api/v1/contact/store" << form
                               << QByteArray("user_id=u-21&alias=Bu+Rina&type=Personal&relation=Ministry");
        QTest::newRow("edit") << Op::Edit << kUuid << "PUT" << "api/v1/contact/" + kUuid + "/update" << form
                              << QByteArray("type=Entity&relation=Associate");
        QTest::newRow("delete") << Op::Delete << "12" << "DELETE" << "api/v1/contact/12/delete" << QByteArray() << QByteArray();
        // The caller passes neither harvest, favorite nor notes; the service fills in "0", false
        // and the fixed text.
        QTest::newRow("add address") << Op::AddAddress << "" << "POST" << "api/v1/contact/address/store" << json
                                     << address + "\"harvest\":\"0\",\"favorite\":false,\"notes\":\"With Desktops\"}";
        QTest::newRow("update address") << Op::UpdateAddress << "31" << "PUT" << "api/v1/contact/address/31/update" << json
                                        << address + "\"harvest\":\"35\",\"favorite\":false,\"notes\":\"With Desktops\"}";
        // A PUT with nothing to say still carries the form content type, with an empty body,
        // whereas the GET and DELETE rows expect no content type.
        QTest::newRow("default address") << Op::DefaultAddress << "31" << "PUT" << "api/v1/contact/address/31/favorite"
                                         << form << QByteArray();
        QTest::newRow("delete address") << Op::DeleteAddress << kUuid << "DELETE"
                                        << "api/v1/contact/address/" + kUuid + "/delete" << QByteArray() << QByteArray();
        // The page size 15 given in run travels as q_paging; the contact's id is part of the path.
        QTest::newRow("links") << Op::Links << "7" << "GET" << "api/v1/contact/link/index/7?q_paging=15" << QByteArray()
                               << QByteArray();
        QTest::newRow("add link") << Op::AddLink << "" << "POST" << "api/v1/contact/link/store" << json
                                  << QByteArray("{\"contact_id\":\"7\",\"link_id\":\"4\",\"value\":\"081234567801\",\"default\":false}");
        // Three numbers with three places: 44 is the link being changed and goes into the path,
        // while contact 7 and link type 2 go into the body.
        QTest::newRow("update link") << Op::UpdateLink << "44" << "PUT" << "api/v1/contact/link/44/update" << json
                                     << QByteArray("{\"contact_id\":\"7\",\"link_id\":\"2\",\"value\":\"surya.abadi\",\"default\":false}");
        QTest::newRow("default link") << Op::DefaultLink << "44" << "PUT" << "api/v1/contact/link/44/default" << form
                                      << QByteArray();
        QTest::newRow("delete link") << Op::DeleteLink << "44" << "DELETE" << "api/v1/contact/link/44/delete" << QByteArray()
                                     << QByteArray();
        QTest::newRow("link types") << Op::LinkTypes << "" << "GET" << "api/v1/link/index" << QByteArray() << QByteArray();
    }
    void operations() {
        QFETCH(Op, op);
        QFETCH(QString, id);
        QFETCH(QString, method);
        QFETCH(QString, url);
        QFETCH(QByteArray, contentType);
        QFETCH(QByteArray, body);
        // Replies are scripted by path alone, so the query is cut off:
        // "api/v1/contact/link/index/7?q_paging=15" becomes "/api/v1/contact/link/index/7".
        const QString path = "/" + url.section('?', 0, 0);
        const QString ct = sample::contactWithAddressesAndLinks();
        // Six operations get a full sample of their own reply; the rest make do with the fallback
        // from init.
        if (op == Op::Detail) backend->onJson("GET", path, sample::contactDetail(ct));
        if (op == Op::CheckEmail) backend->onJson("POST", path, sample::usersFound("finance@demo.quorbit.test"));
        if (op == Op::Add) backend->onJson("POST", path, sample::contactStored("u-21", "Personal", "Ministry"));
        if (op == Op::Links) backend->onJson("GET", path, sample::contactLinks(ct));
        if (op == Op::AddLink) backend->onJson("POST", path, sample::contactLinkStored("7", "4", "081234567801"));
        if (op == Op::LinkTypes) backend->onJson("GET", path, sample::contactLinkTypes());
        // The spy has to exist before the call, because it records just the signals sent after it
        // was made.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(run(service(), op, id));
        QCOMPARE(backend->requests().size(), qsizetype(1));
        const auto req = backend->last();
        QCOMPARE(req.method, method);
        // Puts path and query together again, with a question mark only when there is a query, so
        // that a stray or missing one shows up.
        QCOMPARE(req.path + (req.query.isEmpty() ? QString() : "?" + req.query), "/" + url);
        QCOMPARE(req.header("Authorization"), QByteArray("Bearer tok-32"));
        QCOMPARE(req.header("Content-Type"), contentType);
        QCOMPARE(req.body, body);
        QCOMPARE(alerts.count(), 0);
    }

    // The paged GETs: the exact query, and what the sample replies carry.
    void pagedLists() {
        const QString ct = sample::contactWithAddressesAndLinks();
        backend->onJson("GET", "/api/v1/contact/" + ct + "/show", sample::contactDetail(ct));
        auto detail = awaitTask(service().fetchDetailContact(ct));
        QVERIFY(detail && detail->data && detail->data->user);
        QCOMPARE(*detail->data->id, ct);
        QVERIFY(!detail->data->addresses.isEmpty());

        backend->onJson("GET", "/api/v1/contact/link/index/" + ct, sample::contactLinks(ct));
        auto links = awaitTask(service().fetchContactLink(ct, 0));
        QVERIFY(links && links->data && links->data->meta);
        // A page size of 0 is still sent as it is, not left out as if none had been given.
        QCOMPARE(backend->last().query, QString("q_paging=0"));
        QVERIFY(!links->data->data.isEmpty());
        QVERIFY(links->data->data[0].link && links->data->data[0].link->page);

        backend->onJson("GET", "/api/v1/link/index", sample::contactLinkTypes());
        auto types = awaitTask(service().fetchContactLinkType());
        QVERIFY(types && types->data);
        // A link type without a page adds an empty text, so the search below does not have to deal
        // with absent values.
        QStringList pages;
        for (const auto& t : types->data->data) pages << t.page.value_or(QString());
        // The sample link types must offer these four as their page. QVERIFY2 names the scheme
        // that is missing.
        for (const char* scheme : {"https", "tel", "sms", "mailto"}) QVERIFY2(pages.contains(scheme), scheme);
        QVERIFY(backend->last().query.isEmpty());
    }

    void emailReachesServerIntact() {
        QVERIFY(awaitTask(service().checkEmailContact("a+b@x.io")));
        QCOMPARE(backend->last().body, QByteArray("email=a%2Bb%40x.io"));
        QCOMPARE(backend->last().formValue("email"), QString("a+b@x.io"));
    }

    // "/", "?", "#" or "../" in an id stay inside its one segment.
    void idStaysOneSegment_data() {
        QTest::addColumn<Op>("op");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("path");
        QTest::newRow("detail /") << Op::Detail << "7/delete" << "/api/v1/contact/7%2Fdelete/show";
        // The equals sign is encoded along with the question mark, so "7?x=1" becomes "7%3Fx%3D1"
        // and no query starts.
        QTest::newRow("edit ?") << Op::Edit << "7?x=1" << "/api/v1/contact/7%3Fx%3D1/update";
        QTest::newRow("address #") << Op::DeleteAddress << "31#a" << "/api/v1/contact/address/31%23a/delete";
        // Encoding the slash is what matters: the dots stay, but "..%2Flink" is one segment and no
        // longer a step up to the parent.
        QTest::newRow("links /") << Op::Links << "../link" << "/api/v1/contact/link/index/..%2Flink";
        QTest::newRow("update link ?") << Op::UpdateLink << "44?" << "/api/v1/contact/link/44%3F/update";
        QTest::newRow("default address /") << Op::DefaultAddress << "a/b" << "/api/v1/contact/address/a%2Fb/favorite";
        QTest::newRow("default link /") << Op::DefaultLink << "a/b" << "/api/v1/contact/link/a%2Fb/default";
        QTest::newRow("update address /") << Op::UpdateAddress << "a/b" << "/api/v1/contact/address/a%2Fb/update";
        QTest::newRow("delete link /") << Op::DeleteLink << "a/b" << "/api/v1/contact/link/a%2Fb/delete";
    }
    void idStaysOneSegment() {
        QFETCH(Op, op);
        QFETCH(QString, id);
        QFETCH(QString, path);
        // The result is ignored, because what counts is the path that the backend recorded,
        // compared in its encoded form.
        run(service(), op, id);
        QCOMPARE(backend->requests().size(), qsizetype(1));
        QCOMPARE(backend->last().path, path);
    }

    // An empty id, and "." or "..", which no encoding keeps inside one segment.
    void unusableIdSendsNothing() {
        // Three ids with ten operations make 30 calls, and each must report that no reply came.
        for (const QString& id : {QString(), QStringLiteral("."), QStringLiteral("..")})
            for (Op op : kIdOps) QVERIFY2(!run(service(), op, id), qPrintable(QString("op %1, id \"%2\"").arg(int(op)).arg(id)));
        // A missing reply could also come from a failed request; the empty list proves that the
        // calls ended before anything was sent.
        QVERIFY(backend->requests().isEmpty());
    }

    // What each reply shape gives, for an operation with its own record and one with the shared
    // reply; never a snackbar.
    void statusMatrix_data() {
        QTest::addColumn<int>("shape");
        QTest::addColumn<bool>("decoded");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        const auto shapes = failureReplies();
        // Each shape gives two rows. The row carries the index rather than the reply, and
        // statusMatrix looks it up again, so failureReplies must give the same order on both
        // calls.
        for (int i = 0; i < shapes.size(); ++i) {
            QTest::addRow("%s, detail", shapes[i].name) << i << shapes[i].decoded << "GET" << "/api/v1/contact/7/show";
            QTest::addRow("%s, delete link", shapes[i].name) << i << shapes[i].decoded << "DELETE" << "/api/v1/contact/link/7/delete";
        }
    }
    void statusMatrix() {
        QFETCH(int, shape);
        QFETCH(bool, decoded);
        QFETCH(QString, method);
        QFETCH(QString, path);
        const FailureReply f = failureReplies()[shape];
        backend->on(method, path, f.reply);
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // With exceptions turned off, a body that is not JSON gives a discarded value. That is no
        // object, so the expected status below is empty instead of the test throwing.
        const Json body = Json::parse(f.reply.body.toStdString(), nullptr, false);
        // The expected status comes from the body itself: {"status": false} gives false, and a
        // body without the key gives an empty optional. get<bool>() throws on another kind, so a
        // shape with a status has to use a boolean.
        const std::optional<bool> status =
            body.is_object() && body.contains("status") ? std::optional<bool>(body["status"].get<bool>()) : std::nullopt;
        if (method == "GET") {
            auto r = awaitTask(service().fetchDetailContact("7"));
            QCOMPARE(bool(r), decoded);
            if (r) {
                QCOMPARE(r->status, status);
                // A shape that decodes must therefore carry a message; the delete branch below
                // compares just the status.
                QCOMPARE(r->message.has_value(), true);
            }
        } else {
            auto r = awaitTask(service().fetchDeleteContactLink("7"));
            QCOMPARE(bool(r), decoded);
            if (r) QCOMPARE(r->status, status);
        }
        QCOMPARE(backend->requests().size(), qsizetype(1));
        QCOMPARE(alerts.count(), 0);
    }

    void refusedConnectionGivesNothingSilently() {
        // The address is taken while the backend still exists. Once it is deleted nothing listens
        // there, and service() could not be used because it reads from the backend.
        const QString base = backend->baseUrl();
        delete backend;
        backend = nullptr;
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        const ContactService c(base);
        // Covers calls that read, post a form and put without a body, so that one kind of request
        // handling its errors differently would show.
        QVERIFY(!awaitTask(c.fetchDetailContact("7")));
        QVERIFY(!awaitTask(c.checkEmailContact("a@b.c")));
        QVERIFY(!awaitTask(c.fetchSetDefaultContactLink("7")));
        QVERIFY(!awaitTask(c.fetchContactLinkType()));
        QCOMPARE(alerts.count(), 0);
        backend = new FakeBackend(this);
    }

    // A reply of the right status whose content has a wrong kind gives nothing, silently.
    void badKindGivesNothing() {
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        Json links = sample::contactLinks(sample::contactWithAddressesAndLinks());
        // The number 1 stands where true or false is required. One such value in one row is enough
        // to lose the whole page.
        links["data"]["data"][0]["default"] = 1;
        backend->onJson("GET", "/api/v1/contact/link/index/7", links);
        QVERIFY(!awaitTask(service().fetchContactLink("7", 15)));
        // The same rule for the shared reply: the text "true" is not taken for a boolean status,
        // so even a delete that was answered gives nothing.
        backend->onJson("DELETE", "/api/v1/contact/7/delete", Json{{"status", "true"}});
        QVERIFY(!awaitTask(service().fetchDeleteContact("7")));
        QCOMPARE(alerts.count(), 0);
    }
};

QB_TEST(ContactServiceTest)
#include "contact_service_test.moc"
