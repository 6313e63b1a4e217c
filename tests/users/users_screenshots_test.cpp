// Writes PNGs of the users screen when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_view.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail.h"
#include "crm_samples.h"
#include "platform/main_window.h"
#include "test_registry.h"
#include "users_fixture.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QDir>
#include <QLineEdit>

using namespace usersfixture;

// One rig and one window serve all the slots, unlike a rig per test. Slots run in the order they
// are declared, and replies scripted in one stay in force for the next unless replaced.
class UsersScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Stays null when no directory is set; made in initTestCase and deleted in cleanupTestCase.
    qb::MainWindow* window = nullptr;
    QString dir;

    // Saves the window as users_<name>.png, so "list" becomes users_list.png and a repeated name
    // overwrites the earlier picture. QVERIFY leaves only this function: a failed save is recorded
    // and the calling slot carries on.
    void shoot(const QString& name) {
        QTest::qWait(700);  // let shimmers, pictures and dialogs settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("users_" + name + ".png")));
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Does nothing if there is no current page or no such button, so a renamed button shows up as
    // an unexpected picture and not as a failure at this call.
    static void press(const char* name) {
        if (auto* b = top() ? top()->findChild<QAbstractButton*>(name) : nullptr) b->click();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Returns before the rig and window exist; init() then skips each slot, so none of them
        // touches the null window.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        QVERIFY(rig.start(this, 320));
        rig.backend->onPrefix("GET", "/demo/users/picture/", [](const RecordedRequest& r) {
            // Takes the number from the file name by dropping the last four characters:
            // ".../picture/12.png" gives 12. A name that is not a number gives 0.
            const int i = r.path.section(u'/', -1).chopped(4).toInt();
            return ScriptedReply{.status = 200, .body = users_sample::picturePng(i), .contentType = "image/png"};
        });
        window = new qb::MainWindow;
        // Must come before the first open(), so that pages and dialogs land in this window and
        // appear in its grabs.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(1366, 800);
        // Grabbing waits for the window to be exposed, so that it has been shown and laid out at
        // the size set above.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
    }
    void cleanupTestCase() {
        // Runs after a skip as well, where deleting the null window does nothing. The window goes
        // before the rig, the reverse of how they were set up.
        delete window;
        rig.stop();
    }

    void screens() {
        // The first reply is held back 1500 ms so that the loading state can be caught.
        rig.backend->onHandler("GET", kUserIndex, [this](const RecordedRequest& r) {
            ScriptedReply reply = ScriptedReply::json(rig.directory->listReply(r.queryItems, rig.backend->baseUrl()));
            reply.delayMs = 1500;
            return reply;
        });
        UsersController* c = open();
        QVERIFY(c);
        // 300 ms is enough to draw the page and well inside the delay. The grab is made directly
        // because shoot() would add its own wait and its own check at a later moment.
        QTest::qWait(300);
        QVERIFY(window->grab().save(QDir(dir).filePath("users_loading.png")));
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingUsers(), 5000);
        shoot("list");
        // Takes the delay away again, so that the sort and the search below load at once.
        rig.backend->onHandler("GET", kUserIndex, [this](const RecordedRequest& r) {
            return ScriptedReply::json(rig.directory->listReply(r.queryItems, rig.backend->baseUrl()));
        });
        // The choices are made before the picture, so the dialog is shown with a direction and a
        // field selected.
        press("usersSortButton");
        press("usersSortAscending");
        press("usersSortStatus");
        shoot("sort_dialog");
        press("dialogFilledButton");
        QTRY_VERIFY(!c->isLoadingUsers());
        // The sort is left applied, so the next picture has both the chip and the search text.
        if (auto* e = top()->findChild<QLineEdit*>("usersSearchEditor")) QTest::keyClicks(e, "dewi");
        press("usersSearchButton");
        QTRY_VERIFY(!c->isLoadingUsers());
        shoot("chip_search");
        press("addUserButton");
        QTest::qWait(200);
        // The named widget is the whole field, so the line edit inside it is what gets the keys.
        // The short, unequal passwords make both validation messages appear in the picture.
        for (auto [name, text] : {std::pair{"addUserEmail", "wayan@veltaro.co.id"}, std::pair{"addUserPassword", "abc"},
                                  std::pair{"addUserConfirmPassword", "abd"}, std::pair{"addUserReferral", "DEMO2024"}})
            if (auto* f = top()->findChild<QWidget*>(name))
                if (auto* e = f->findChild<QLineEdit*>()) QTest::keyClicks(e, text);
        shoot("add_user");
    }

    // The detail page of one user with its account and activity, the tree, and both dialogs.
    void detail() {
        rig.backend->onShape("GET", "/api/v1/access/user/*/show", [this](const RecordedRequest& r) {
            // Splitting "/api/v1/access/user/12/show" at the slashes gives an empty first part,
            // which puts the id at index 5. An id the directory does not have gives an object with
            // only the login time.
            const qb::Json* row = rig.directory->row(r.path.split(u'/').value(5));
            qb::Json d = row ? *row : qb::Json::object();
            // A fixed time keeps the picture the same from run to run.
            d["last_login"] = "2025-11-28T09:05:00Z";
            return ScriptedReply::json({{"status", true}, {"data", d}});
        });
        qb::Json rows = qb::Json::array();
        // Ten entries, each 37 hours older than the one before, so both date and clock time vary:
        // the first is 28 November 09:05, the second 26 November 20:05. Every third, from the
        // first on, reads "Profil", the others "Login".
        for (int i = 0; i < 10; ++i)
            rows.push_back({{"page", i % 3 ? "Login" : "Profil"},
                            {"created_at", QDateTime(QDate(2025, 11, 28), QTime(9, 5), Qt::UTC)
                                               .addSecs(-qint64(i) * 37 * 3600)
                                               .toString(Qt::ISODate)
                                               .toStdString()}});
        rig.backend->onJson("GET", "/api/v1/user/activity/", {{"status", true}, {"data", {{"data", rows}}}});
        // This reply and the customer list are marked with "success", where the user routes use
        // "status".
        rig.backend->onJson("GET", "/api/v1/me_user/", {{"success", true}, {"data", {{"company", "surya abadi"}}}});
        rig.backend->onJson("GET", "/api/v1/list-customer",
                            {{"success", true},
                             {"data", {{{"company", "surya abadi"}, {"siteName", "Gudang Cikarang"}},
                                       {{"company", "hotel nusa indah"}, {"siteName", "Hotel Nusa Dua"}}}}});
        UsersController* c = open();
        QVERIFY(c);
        QTRY_VERIFY(!c->isLoadingUsers());
        // Opening the page loads the customers too, which is why their route is scripted before
        // open(). The register dialog below picks from this list, so it must be complete first.
        QTRY_COMPARE(c->listCustomerReference.size(), 2);
        UserDetail::openFromRow(c, QStringLiteral("12"));
        // The detail page opens asynchronously; without this wait the picture could still show the
        // list.
        QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("userDetail"));
        shoot("detail");
        press("viewTreeButton");
        shoot("detail_tree");
        press("viewTreeButton");
        UserDetailView::openDeleteCompany(c);
        shoot("delete_company");
        // Each dialog is popped after its picture, so the next one opens over the detail page and
        // not over another dialog.
        qb::Navigator::instance().pop();
        UserDetailView::openRegisterCompany(c);
        QTest::qWait(100);
        if (auto* d = top()->findChild<DropdownVeltaro*>("customerReferenceDropdown")) d->choose(1);
        shoot("register_company");
        qb::Navigator::instance().pop();
    }

    // The role requests: the list with the status dialog, an open request and a rejected one.
    void requestRoles() {
        const char* statuses[] = {"Open", "Approved", "Rejected", "Open", "Canceled"};
        const char* roles[] = {"Sales", "Sales Veltaro", "Engineer Veltaro", "Finance"};
        // Builds request i from user i + 1, cycling through five statuses and four roles. For i =
        // 2 that is id 802, user 3, "Rejected", role 5 "Engineer Veltaro". The directory must hold
        // that user, as the row is dereferenced unchecked.
        auto requestOf = [&](int i) {
            qb::Json user = *rig.directory->row(QString::number(i + 1));
            // The copy of the user nested in a request goes without these keys; the directory's
            // own row is not changed.
            for (const char* key : {"last_login", "roles", "upline", "downlines", "created_at"}) user.erase(key);
            // Requests are 26 hours apart, and each is updated 27 hours 15 minutes after filing:
            // request 0 is filed on 20 November at 14:30 and updated on 21 November at 17:45.
            const QDateTime filed = QDateTime(QDate(2025, 11, 20), QTime(14, 30), Qt::UTC).addSecs(-qint64(i) * 26 * 3600);
            return qb::Json{{"id", std::to_string(800 + i)},
                            {"user_id", user["id"]},
                            {"role_id", std::to_string(3 + i % 4)},
                            {"status", statuses[i % 5]},
                            {"created_at", filed.toString(Qt::ISODate).toStdString()},
                            {"updated_at", filed.addSecs(27 * 3600 + 15 * 60).toString(Qt::ISODate).toStdString()},
                            {"role", {{"id", std::to_string(3 + i % 4)}, {"name", roles[i % 4]}}},
                            {"user", user}};
        };
        // The request's query is not read: the same 50 rows come back whatever status or page is
        // asked for, so the picture after sorting shows the dialog's effect only.
        rig.backend->onHandler("GET", "/api/v1/access/user/role/request/admin/index", [this, requestOf](const RecordedRequest& r) {
            QList<qb::Json> rows;
            for (int i = 0; i < 50; ++i) rows.append(requestOf(i));
            return ScriptedReply::json(
                {{"status", true},
                 {"data", crm_samples::pagedReply(rows, 1, 50, 140, rig.backend->baseUrl() + r.path.mid(1))}});
        });
        rig.backend->onShape("GET", "/api/v1/access/user/role/request/admin/*/show", [requestOf](const RecordedRequest& r) {
            // The id is at index 8 of the split path, and taking off 800 restores i, so the detail
            // page shows the same request as the list row.
            return ScriptedReply::json({{"status", true}, {"data", requestOf(r.path.split(u'/').value(8).toInt() - 800)}});
        });
        UsersController* c = open();
        QVERIFY(c);
        QTRY_VERIFY(!c->isLoadingUsers());
        press("usersMenuRequestRole");
        QTRY_VERIFY(!c->isLoadingRequestRoles());
        shoot("request_roles");
        press("requestRolesSortButton");
        press("requestRolesStatusOpen");
        shoot("request_roles_sort");
        press("requestRolesSortDone");
        QTRY_VERIFY(!c->isLoadingRequestRoles());
        // 800 is request 0, "Open", and 802 is request 2, "Rejected". Popping after each picture
        // lets the wait for the next detail page start from the list again.
        for (auto [id, name] : {std::pair{"800", "request_open"}, std::pair{"802", "request_rejected"}}) {
            RequestRolesDetail::openFromRow(c, QString::fromLatin1(id));
            QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("requestRolesDetail"));
            shoot(QString::fromLatin1(name));
            qb::Navigator::instance().pop();
        }
    }
};

// Registered even when no directory is set; the slots then report themselves as skipped.
QB_TEST(UsersScreenshots)
#include "users_screenshots_test.moc"
