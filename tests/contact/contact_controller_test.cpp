// The contact controller: tags, sort and headers, titles and name lines, search, paging against
// the fake back end, and the e-mail look-up with late replies.
#include "await_task.h"
#include "datalayers/domain/config_environments.h"
#include "fake_backend.h"
#include "platform/registry.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "test_registry.h"

#include "datalayers/service/local/cache_manager.h"
#include "platform/alerts.h"
#include "platform/settings.h"

#include <QSignalSpy>
#include <QTest>

namespace {

using Row = ContactController::Row;

// Leaves first_name out when the argument is null but sends it when it is merely empty. A missing
// key and an empty name are different cases for the controller's input.
qb::Json user(const QString& email, const QString& firstName = {}) {
    qb::Json u = {{"email", email.toStdString()}, {"name", firstName.toStdString()}};
    if (!firstName.isNull()) u["first_name"] = firstName.toStdString();
    return u;
}

// Builds a list reply with count rows and, apart from them, the total the server claims to have.
// rowsReply(10, 40) has ids 1 to 10 and says 40. Rows sit under data.data and the total under
// data.meta.total. The address and link lists are scripted with it too.
qb::Json rowsReply(int count, int total) {
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < count; ++i) {
        const std::string n = std::to_string(i + 1);
        rows.push_back({{"id", n}, {"user_id", "u" + n}, {"user", user(QStringLiteral("c%1@x.co").arg(i + 1), "Ann")}});
    }
    return {{"status", true}, {"message", "ok"}, {"data", {{"data", rows}, {"meta", {{"total", total}}}}}};
}

// A variable of the environment, set again to what it was (or unset) when this goes.
struct SavedVariable {
    // Must stay declared before the value, whose initializer reads it. Only the pointer is kept,
    // so the text has to outlive this object, as a literal does.
    const char* name;
    // Tells a variable that was not set from one that was set to nothing, so that the destructor
    // can unset the first and write back the second.
    std::optional<QByteArray> value = qEnvironmentVariableIsSet(name) ? std::optional(qgetenv(name)) : std::nullopt;
    ~SavedVariable() {
        if (value) qputenv(name, *value);
        else qunsetenv(name);
    }
};

// Runs a started operation to its end.
void finish(QCoro::Task<> task) {
    // The task goes in as a parameter and not as a capture. A coroutine keeps its parameters in
    // its own frame, while the captures would belong to a lambda object that is gone once this
    // expression ends. The true gives awaitTask a result to hand back.
    awaitTask([](QCoro::Task<> t) -> QCoro::Task<bool> {
        co_await std::move(t);
        co_return true;
    }(std::move(task)));
}

// Stops the whole program on a row that does not parse, since that is a mistake in the test's own
// data and not a result worth reporting.
Row rowOf(const qb::Json& j) {
    auto r = qb::fromJson<Row>(j);
    if (!r) qFatal("bad row");
    return *r;
}

}  // namespace

// Each test scripts the replies it needs and then calls make, which starts the controller. The
// order matters because starting already asks for the contact list.
class ContactControllerTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Stays null in tests that use a controller of their own on the stack or only its static
    // functions. Deleting null does nothing, so cleanup needs no check.
    ContactController* c = nullptr;

    // Kept out of init so that a test can script the back end before the first request leaves.
    void make() {
        c = new ContactController;
        c->onInit();
    }

private slots:
    // Gives every data row a new registry and a new server, so that no service and no recorded
    // request is left from the row before.
    void init() {
        qb::Registry::instance().reset();
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        // The address is known only once the server has started, and the configuration picks up
        // the variable on reload. Both steps have to come before a controller is made.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
    }
    // The controller goes first, while the registry and the server it works with are still there.
    // The server has this object as its parent, but it is deleted here so that it does not stay
    // until the end of all tests.
    void cleanup() {
        delete c;
        c = nullptr;
        qb::Registry::instance().reset();
        delete backend;
        backend = nullptr;
    }

    // The expected order is @, then rows without a user, digits, letters and last #. Names are
    // taken in any letter case, so ani gives A.
    void tagsSortAndHeaders_data() {
        QTest::addColumn<QStringList>("firstNames");  // "~" stands for a row without a user
        QTest::addColumn<QStringList>("tags");
        QTest::addColumn<QList<bool>>("headers");
        QTest::newRow("digit before letters") << QStringList{"budi", "9lives", "ani"} << QStringList{"9", "A", "B"}
                                              << QList<bool>{true, true, true};
        QTest::newRow("no user after @, hash last")
            << QStringList{"#tag", "~", "@home"} << QStringList{"@", "", "#"} << QList<bool>{true, true, true};
        // Sorting puts ani and Agus side by side under A. Only the first of the two shows a
        // header, so the fifth flag is the one that is false.
        QTest::newRow("equal tags share a header")
            << QStringList{"Bayu", "ani", "Agus", "1st", "#x", "~", "@y"}
            << QStringList{"@", "", "1", "A", "A", "B", "#"} << QList<bool>{true, true, true, true, false, true, true};
    }
    void tagsSortAndHeaders() {
        QFETCH(QStringList, firstNames);
        QFETCH(QStringList, tags);
        QFETCH(QList<bool>, headers);
        // onInit is not called on this controller, and the rows are given to initList directly, so
        // the test needs no list reply.
        ContactController ctl;
        QList<Row> rows;
        // The row for ~ has an id and no user key at all, which is how a contact without a user
        // arrives. Its tag is the empty string.
        for (const QString& f : firstNames)
            rows.append(rowOf(f == u"~" ? qb::Json{{"id", "1"}} : qb::Json{{"id", "1"}, {"user", user("e@x.co", f)}}));
        ctl.initList(rows);
        QStringList gotTags;
        QList<bool> gotHeaders;
        for (const auto& item : ctl.contactIndexList()) {
            gotTags << item.tag;
            gotHeaders << item.showHeader;
        }
        QCOMPARE(gotTags, tags);
        QCOMPARE(gotHeaders, headers);
    }

    void tagFallsBackToEmail() {
        QCOMPARE(ContactController::helperOf(rowOf({{"user", {{"email", "zed@x.co"}}}})).tag, QStringLiteral("Z"));
        QCOMPARE(ContactController::helperOf(rowOf({{"user", {{"email", "zed@x.co"}, {"first_name", ""}}}})).tag,
                 QStringLiteral("Z"));
    }

    // The helper holds plain strings, and the text null counts as a missing name there. Without a
    // first name the title is the e-mail, even when the middle and last names are known.
    void titles_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("title");
        QTest::newRow("no first name") << "null" << "Dwi" << "Santoso" << "ann@x.co";
        QTest::newRow("first and last") << "Ann" << "null" << "Lee" << "Ann Lee";
        QTest::newRow("all three") << "Ann" << "Dwi" << "Lee" << "Ann Dwi Lee";
        QTest::newRow("no last name") << "Ann" << "Dwi" << "null" << "Ann Dwi";
    }
    void titles() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, title);
        contact::ContactHelper h;
        h.email = QStringLiteral("ann@x.co");
        h.firstName = first;
        h.middleName = middle;
        h.lastName = last;
        QCOMPARE(ContactController::tileTitle(h), title);
    }

    // Unlike the titles above, these cases leave the key out of the JSON altogether. Without a
    // first name the line is empty, even with a last name, and nothing falls back to the e-mail.
    void nameLine_data() {
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("name");
        QTest::newRow("no first name") << "{\"last_name\":\"Lee\"}" << "";
        QTest::newRow("no middle name") << "{\"first_name\":\"Ann\",\"last_name\":\"Lee\"}" << "Ann Lee";
        QTest::newRow("all three") << "{\"first_name\":\"Ann\",\"middle_name\":\"Dwi\",\"last_name\":\"Lee\"}"
                                   << "Ann Dwi Lee";
    }
    // The user is given as JSON text in the data row and parsed here, so each row passes through
    // the same reading of the model as a reply would.
    void nameLine() {
        QFETCH(QString, user);
        QFETCH(QString, name);
        const auto d = qb::fromJson<ContactController::Detail>(qb::Json{{"user", qb::Json::parse(user.toStdString())}});
        QVERIFY(d);
        QCOMPARE(ContactController::fullName(*d), name);
    }

    void searchMatchesEmailThenNameInAnyCase() {
        ContactController ctl;
        // The list is filled directly, without a server. The third row has no user, so the search
        // must cope with a contact that has neither e-mail nor name.
        ctl.contactList.assign({rowOf({{"id", "1"}, {"user", {{"email", "ann@x.co"}, {"name", "Ann"}}}}),
                                rowOf({{"id", "2"}, {"user", {{"email", "b@x.co"}, {"name", "Budi Wijaya"}}}}),
                                rowOf({{"id", "3"}})});
        // Matches inside Budi Wijaya, in the middle of the name and in another letter case. No
        // e-mail in the list contains these letters.
        ctl.searchController.current()->setText(QStringLiteral("WIJ"));
        ctl.findContact();
        QCOMPARE(ctl.contactSearchList.size(), 1);
        QCOMPARE(*ctl.contactSearchList.at(0).id, QStringLiteral("2"));
        // The @ makes this match the e-mail only, since the name Ann has none.
        ctl.searchController.current()->setText(QStringLiteral("ANN@"));
        ctl.findContact();
        QCOMPARE(ctl.contactSearchList.size(), 1);
        // An empty search brings back all three rows, the one without a user too. The tagged list
        // is checked along with it, because it has to follow the search result.
        ctl.searchController.current()->setText(QString());
        ctl.findContact();
        QCOMPARE(ctl.contactSearchList.size(), 3);
        QCOMPARE(ctl.contactIndexList.size(), 3);
    }

    void lookupPattern_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("looksUp");
        QTest::newRow("no domain end") << "ann@x" << false;
        QTest::newRow("full address") << "ann@x.co" << true;
        QTest::newRow("empty") << "" << false;
    }
    void lookupPattern() {
        QFETCH(QString, text);
        QFETCH(bool, looksUp);
        QCOMPARE(ContactController::isLookupText(text), looksUp);
    }

    // With 40 rows on the server, q_paging 0, 15 and 30 bring 15, 30 and 40 rows, and then the
    // list is full. A server that keeps sending 10 rows never fills it, and there the asking ends
    // once q_paging, at 45, is past the total.
    void pagingGrowsOnlyBelowTheTotal_data() {
        QTest::addColumn<int>("total");
        QTest::addColumn<int>("fixedRows");  // 0: up to q_paging + 15 rows
        QTest::addColumn<QList<int>>("asked");
        QTest::newRow("40 on the server") << 40 << 0 << QList<int>{0, 15, 30};
        QTest::newRow("server sends 10 rows") << 40 << 10 << QList<int>{0, 15, 30, 45};
    }
    void pagingGrowsOnlyBelowTheTotal() {
        QFETCH(int, total);
        QFETCH(int, fixedRows);
        QFETCH(QList<int>, asked);
        backend->onHandler("GET", "/api/v1/contact/index", [total, fixedRows](const RecordedRequest& r) {
            const int paging = r.queryValue("q_paging").toInt();
            // Every reply starts at the first row again and grows with q_paging, up to the total.
            // For q_paging 30 that is the smaller of 45 and 40, so 40 rows.
            return ScriptedReply::json(rowsReply(fixedRows ? fixedRows : qMin(paging + 15, total), total));
        });
        make();
        // The first request, with q_paging 0, comes from onInit. It has to be finished before the
        // loop asks whether more is wanted.
        QTRY_VERIFY(!c->isLoadingList());
        // The last row's build asks for more as long as the controller wants it.
        for (int guard = 0; guard < 10 && c->wantsMoreContacts(); ++guard) {
            // The caller raises the offset and the fetch reads it, so the step must come before
            // the fetch.
            c->pagingContact = c->pagingContact() + ContactController::kPagingStep;
            finish(c->fetchListContact());
        }
        QList<int> got;
        for (const auto& r : backend->requestsTo("/api/v1/contact/index")) got << r.queryValue("q_paging").toInt();
        QCOMPARE(got, asked);
        QVERIFY(!c->wantsMoreContacts());
    }

    // Two look-ups overlap and the older one is answered last. The result of the newer one has to
    // stand, whatever the order of the replies.
    void lateLookupReplyChangesNothing() {
        backend->onHandler("POST", "/api/v1/access/user/find", [](const RecordedRequest& r) {
            const QString email = r.formValue("email");
            const bool slow = email == u"ann@x.co";
            qb::Json users = qb::Json::array();
            users.push_back({{"id", slow ? "old" : "new"}, {"email", email.toStdString()}});
            return ScriptedReply::json({{"status", true}, {"data", {{"data", users}}}});
        });
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        backend->hold([](const RecordedRequest& r) { return r.formValue("email") == u"ann@x.co"; });
        make();
        // A QCoro task starts running when it is called, so the request leaves now although nobody
        // awaits it yet. The task is kept in order to finish it later.
        QCoro::Task<> older = c->checkEmailContact(QStringLiteral("ann@x.co"));
        // Makes sure that the older request has reached the server before the newer one starts.
        // Otherwise the test would not show an overlap.
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        finish(c->checkEmailContact(QStringLiteral("ann@x.com")));
        QCOMPARE(c->selectedUserId(), QStringLiteral("new"));
        // The newest look-up alone decides whether a check is running. The older one is still
        // without its reply at this point.
        QVERIFY(!c->isCheckingEmail());
        // The late reply carries a user with the id old. If the controller took it, the id checked
        // below would change.
        backend->release(0);
        finish(std::move(older));
        QCOMPARE(c->selectedUserId(), QStringLiteral("new"));
        QVERIFY(c->isEmailFound());
        QVERIFY(!c->isCheckingEmail());
    }

    // The fields are filled by hand first, as if an earlier look-up had found someone. Without
    // that, empty fields at the end would prove nothing.
    void lookupWithoutUsersClearsTheFields() {
        backend->onJson("POST", "/api/v1/access/user/find", {{"status", true}, {"data", {{"data", qb::Json::array()}}}});
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        make();
        c->selectedUserId = QStringLiteral("7");
        c->selectedUserPicture = QStringLiteral("https://x.co/p.png");
        c->isEmailFound = true;
        finish(c->checkEmailContact(QStringLiteral("nobody@x.co")));
        QVERIFY(!c->isEmailFound());
        QVERIFY(c->selectedUserId().isEmpty());
        QVERIFY(c->selectedUserPicture().isEmpty());
        QVERIFY(!c->isCheckingEmail());
    }

    // ---- Address and link writes ----

    void writesShowTheirTextsAndReloadTheirList_data() {
        // The position of a write in the table is passed on as op and picks the call in the switch
        // of the test. The table and the switch must keep the same order.
        QTest::addColumn<int>("op");
        QTest::addColumn<QString>("method");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("done");
        QTest::addColumn<QString>("failed");
        QTest::addColumn<QString>("list");
        const QString addresses = QStringLiteral("/api/v1/contact/address/index/c1");
        const QString links = QStringLiteral("/api/v1/contact/link/index/c1");
        struct W {
            const char* method;
            const char* path;
            const char* done;
            const char* failed;
            bool links;
        };
        const W writes[] = {
            {"POST", "/api/v1/contact/address/store", "Add Contact Address Successful", "Add Contact Address Unsuccessful", false},
            {"PUT", "/api/v1/contact/address/a1/update", "Edit Contact Address Successful", "Edit Contact Address Unsuccessful", false},
            {"DELETE", "/api/v1/contact/address/a1/delete", "Delete Contact Address Successful", "Delete Contact Address Unsuccessful", false},
            {"PUT", "/api/v1/contact/address/a1/favorite", "Set Default Contact Address Successful", "Set Default Contact Address Unsuccessful", false},
            {"POST", "/api/v1/contact/link/store", "Add Contact Link Successful", "Add Contact Link Unsuccessful", true},
            {"PUT", "/api/v1/contact/link/l1/update", "Update Contact Link Successful", "Update Contact Link Unsuccessful", true},
            {"DELETE", "/api/v1/contact/link/l1/delete", "Delete Contact Link Successful", "Delete Contact Link Unsuccessful", true},
            {"PUT", "/api/v1/contact/link/l1/default", "Set Default Contact Link Successful", "Set Default Contact Link Unsuccessful", true},
        };
        for (int i = 0; i < int(std::size(writes)); ++i) {
            const W& w = writes[i];
            // The success text serves as the row's name too, so it has to be different for every
            // write.
            QTest::addRow("%s", w.done) << i << w.method << w.path << w.done << w.failed << (w.links ? links : addresses);
        }
    }
    // Runs each write three times, once for each outcome. Every time there must be exactly one
    // alert, with the text and kind that fit, and the list is loaded again only after a success.
    void writesShowTheirTextsAndReloadTheirList() {
        QFETCH(int, op);
        QFETCH(QString, method);
        QFETCH(QString, path);
        QFETCH(QString, done);
        QFETCH(QString, failed);
        QFETCH(QString, list);
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        backend->onJson("GET", list, rowsReply(0, 0));
        make();
        // The open contact decides which list is loaded again, which is why the list paths in the
        // data end in c1.
        c->openContact(QStringLiteral("c1"));
        auto run = [this, op]() -> QCoro::Task<> {
            const QString a = QStringLiteral("a1"), l = QStringLiteral("l1");
            switch (op) {
            case 0: return c->fetchAddContactAddress();
            case 1: return c->fetchUpdateContactAddress(a);
            case 2: return c->fetchDeleteContactAddress(a);
            case 3: return c->fetchSetDefaultContactAddress(a);
            case 4: return c->fetchAddContactLink();
            case 5: return c->fetchUpdateContactLink(l);
            case 6: return c->fetchDeleteContactLink(l);
            default: return c->fetchSetDefaultContactLink(l);
            }
        };
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // Accepted, refused, and no reply at all (a status the service does not read).
        const struct {
            qb::Json body;
            int status;
            bool ok;
        } outcomes[] = {{{{"status", true}, {"message", "ok"}}, 200, true},
                        {{{"status", false}, {"message", "no"}}, 200, false},
                        {{{"status", true}}, 500, false}};
        for (const auto& o : outcomes) {
            // Scripts the same path anew for each round, so one controller meets all three
            // outcomes in turn.
            backend->onJson(method, path, o.body, o.status);
            // Counted just before the write, so that loads from earlier rounds do not matter and
            // the check is about the difference alone.
            const qsizetype loads = backend->requestsTo(list).size();
            alerts.clear();
            finish(run());
            QCOMPARE(alerts.size(), 1);
            QCOMPARE(alerts.at(0).at(1).toString(), o.ok ? done : failed);
            QCOMPARE(alerts.at(0).at(0).value<qb::AlertKind>(), o.ok ? qb::AlertKind::Success : qb::AlertKind::Failed);
            // The reload may arrive a little after the write has finished, so the success case
            // retries until there is one more request.
            if (o.ok) QTRY_COMPARE(backend->requestsTo(list).size(), loads + 1);
            else QCOMPARE(backend->requestsTo(list).size(), loads);
        }
    }

    // A decimal comma is sent as a dot, and every comma is replaced: 1,2,3 becomes 1.2.3. With 75
    // typed as harvest, the update sends 75 while the add sends 0.
    void addressBodies() {
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        backend->onJson("POST", "/api/v1/contact/address/store", {{"status", true}});
        backend->onJson("PUT", "/api/v1/contact/address/a1/update", {{"status", true}});
        make();
        c->openContact(QStringLiteral("c1"));
        c->latitude.current()->setText(QStringLiteral("-6,2"));
        c->longitude.current()->setText(QStringLiteral("1,2,3"));
        c->harvest.current()->setText(QStringLiteral("75"));
        finish(c->fetchAddContactAddress());
        finish(c->fetchUpdateContactAddress(QStringLiteral("a1")));
        // Looks for the field as a string in a JSON body and otherwise in the form, so the test
        // does not depend on how the service encodes the request.
        const auto field = [](const RecordedRequest& r, const char* key) {
            const auto it = r.json.find(key);
            return it != r.json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : r.formValue(key);
        };
        const RecordedRequest add = backend->requestsTo("/api/v1/contact/address/store").last();
        const RecordedRequest update = backend->requestsTo("/api/v1/contact/address/a1/update").last();
        QCOMPARE(field(add, "latitude"), QStringLiteral("-6.2"));
        QCOMPARE(field(add, "longitude"), QStringLiteral("1.2.3"));
        QCOMPARE(field(add, "harvest"), QStringLiteral("0"));
        QCOMPARE(field(add, "contact_id"), QStringLiteral("c1"));
        QCOMPARE(field(update, "harvest"), QStringLiteral("75"));
        QCOMPARE(field(update, "latitude"), QStringLiteral("-6.2"));
    }

    // The load for the first contact is started but not awaited until another contact is open. Its
    // reply holds two rows, yet the list must stay empty and the total 0.
    void listReplyForAnotherContactIsDropped() {
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        qb::Json links = rowsReply(2, 2);
        backend->on("GET", "/api/v1/contact/link/index/old", ScriptedReply::json(links, 200, 200));
        make();
        c->openContact(QStringLiteral("old"));
        QCoro::Task<> slow = c->fetchContactLink(QStringLiteral("old"));
        c->openContact(QStringLiteral("new"));  // another contact opened meanwhile
        finish(std::move(slow));
        QVERIFY(c->contact().contactLinkList.isEmpty());
        QCOMPARE(c->contact().totalLink(), 0);
    }

    // The catalogue is filled from the same nesting as the other lists, data inside data, here
    // without a total.
    void linkTypesFillTheCatalogue() {
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        backend->onJson("GET", "/api/v1/link/index",
                        {{"status", true}, {"data", {{"data", {{{"id", "4"}, {"name", "Phone"}, {"page", "tel"}}}}}}});
        make();
        finish(c->fetchContactLinkType());
        QCOMPARE(c->linkTypeList.size(), 1);
        QCOMPARE(*c->linkTypeList.at(0).name, QStringLiteral("Phone"));
    }

    void registrationUsesThePasswordSettingThenAdds_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("registered, then added") << true;
        QTest::newRow("refused: nothing added, nothing shown") << false;
    }
    // Follows the ids through both requests: registering returns 91, which is sent on as user_id,
    // and storing the contact returns ct-91, which becomes the open contact's id. A refusal ends
    // the chain before the second request and raises no alert.
    void registrationUsesThePasswordSettingThenAdds() {
        QFETCH(bool, accepted);
        qputenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD", "set-for-test");
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        backend->onJson("POST", "/api/v1/auth/register",
                        accepted ? qb::Json{{"status", true}, {"data", {{"id", "91"}}}}
                                 : qb::Json{{"status", false}, {"message", "The email has already been taken."}});
        backend->onJson("POST", "/api/v1/contact/store", {{"status", true}, {"data", {{"id", "ct-91"}}}});
        // The using lines make write and remove callable from the test, which needs them to place
        // a referral code in the cache and take it out again.
        struct Store : CacheManager {
            using CacheManager::remove;
            using CacheManager::write;
        };
        // The registration reads the code from the cache, so it has to be there before
        // fetchRegister is called.
        Store::write(CacheManagerKey::REFERRAL, QStringLiteral("QB1R"));
        make();
        c->emailController.current()->setText(QStringLiteral("New.Person@example.co.id"));
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        finish(c->fetchRegister());
        // Can be unset here because the registration has run to its end and the request that
        // carries the password is already recorded.
        qunsetenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD");
        const RecordedRequest reg = backend->requestsTo("/api/v1/auth/register").last();
        QCOMPARE(reg.formValue("referral"), QStringLiteral("QB1R"));
        // The address goes out as it was typed, capitals included.
        QCOMPARE(reg.formValue("email"), QStringLiteral("New.Person@example.co.id"));
        QCOMPARE(reg.formValue("password"), QStringLiteral("set-for-test"));
        QCOMPARE(reg.formValue("password_confirmation"), QStringLiteral("set-for-test"));
        QCOMPARE(c->isContactAdded(), accepted);
        if (accepted) {
            QCOMPARE(backend->requestsTo("/api/v1/contact/store").last().formValue("user_id"), QStringLiteral("91"));
            QCOMPARE(c->contact().contactId(), QStringLiteral("ct-91"));
        } else {
            QVERIFY(backend->requestsTo("/api/v1/contact/store").isEmpty());
            QCOMPARE(alerts.size(), 0);
        }
        // The cache is not part of what cleanup resets, so the code is removed here for the tests
        // that follow.
        Store::remove(CacheManagerKey::REFERRAL);
    }

    // With neither a settings file nor its variable, the account registered for a new contact
    // gets the password's default, as password and as confirmation.
    void passwordSettingDefault() {
        // Put back as they were when the test ends, also when it fails.
        const SavedVariable settings{"QUORBIT_SETTINGS"}, password{"QUORBIT_DEFAULT_ACCOUNT_PASSWORD"};
        // Both variables are changed only after the two savers above have read them. The other way
        // round they would put back the test's own values.
        qunsetenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD");
        qputenv("QUORBIT_SETTINGS", "/nonexistent/quorbit.ini");
        backend->onJson("GET", "/api/v1/contact/index", rowsReply(0, 0));
        // A refusal is enough, because the test only reads what the registration sent. It also
        // means that no reply for storing a contact has to be scripted.
        backend->onJson("POST", "/api/v1/auth/register",
                        {{"status", false}, {"message", "The email has already been taken."}});
        make();
        c->emailController.current()->setText(QStringLiteral("new.person@example.co.id"));
        finish(c->fetchRegister());
        const auto sent = backend->requestsTo("/api/v1/auth/register");
        // One request is expected, so the first one read below is the only one there is.
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(sent.first().formValue("password"), QStringLiteral("90817263"));
        QCOMPARE(sent.first().formValue("password_confirmation"), QStringLiteral("90817263"));
    }

    // Checks that a load can outlive its controller. There is nothing to compare at the end: the
    // test passes when the task runs to its end without using the deleted object.
    void leavingDuringALoadWritesNothing() {
        backend->on("GET", "/api/v1/contact/index", ScriptedReply::json(rowsReply(5, 5), 200, 200));
        make();
        QCoro::Task<> load = c->fetchListContact();
        // Deleted while the reply is still on its way. The pointer is set to null right after,
        // because cleanup deletes it again.
        delete c;
        c = nullptr;
        // The reply arrives for a controller that is gone.
        finish(std::move(load));
    }
};

// The class uses Q_OBJECT inside a .cpp, so its generated meta-object code is included at the end,
// where the class is fully known.
QB_TEST(ContactControllerTest)
#include "contact_controller_test.moc"
