// A user's own profile texts and a role request's texts are shown as typed on the user's page and
// a request's page.
#include "crm_samples.h"
#include "infrastructure/component/molekul/users/view/userdetail/user_detail.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail.h"
#include "settle.h"
#include "test_registry.h"
#include "typed_text.h"
#include "users_fixture.h"

#include <QAbstractButton>

using qb::Json;
using namespace usersfixture;

namespace {

// The list route of the role requests. The page of one request comes from a longer path of its
// own, which init() matches by shape.
const QString kTypedRequests = QStringLiteral("/api/v1/access/user/role/request/admin/index");

// User 42 with every text of its profile typed.
Json typedUser(const QString& base) {
    // Starts from an ordinary sample row, so keys not replaced below keep plain values. Each name
    // part carries one kind of typed text, while the other fields carry all of them at once.
    const std::string all = typedtext::all().toStdString();
    Json u = users_sample::userRow(1, 2, base);
    u["id"] = "42";
    u["user_id"] = "42";
    u["first_name"] = typedtext::bold().toStdString();
    u["middle_name"] = typedtext::picture().toStdString();
    u["last_name"] = typedtext::heading().toStdString();
    u["email"] = typedtext::bold().toStdString() + "@demo.id";
    for (const char* key : {"city", "province", "address", "referral", "gender"}) u[key] = all;
    u["roles"] = Json::array({{{"id", "3"}, {"name", all}}});
    u["upline"] = {{"first_name", all}, {"email", all}};
    u["downlines"] = Json::array({{{"first_name", all}, {"email", all}}});
    return u;
}

// The request embeds the typed user, so its page has typed texts from the applicant as well as
// from the role, the description and the reason.
Json typedRequest(const QString& base) {
    Json user = typedUser(base);
    return {{"id", "77"}, {"user_id", "42"}, {"role_id", "3"}, {"desc", typedtext::all().toStdString()},
            {"reason", typedtext::all().toStdString()}, {"status", "Rejected"}, {"created_by", "42"},
            {"updated_by", nullptr}, {"created_at", "2024-05-03T14:30:00.000000Z"},
            {"updated_at", "2024-05-04T09:05:00.000000Z"}, {"role", {{"id", "3"}, {"name", typedtext::all().toStdString()}}},
            {"user", user}};
}

}  // namespace

// Each data row opens one page from its list and then reads the texts of that page's widgets. The
// rig is a member because init() starts it and cleanup() stops it.
class UsersTypedTextTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Asks the navigator afresh on each call, because opening a page changes the current widget. A
    // pointer taken before a navigation would still name the old page.
    QWidget* typedTop() { return qb::Navigator::instance().currentWidget(); }

private slots:
    void initTestCase() { installRoutes(); }
    // Qt Test calls this before each data row, so both rows get a freshly started rig. The routes
    // come after rig.start() because they need its back end and base address.
    void init() {
        QVERIFY(rig.start(this));
        FakeBackend* b = rig.backend;
        const QString base = b->baseUrl();
        // The base address is captured by value, since the handler runs after init() has returned.
        b->onHandler("GET", kUserIndex, [base](const RecordedRequest&) {
            return ScriptedReply::json({{"status", true},
                                        {"data", crm_samples::pagedReply({typedUser(base)}, 1, 50, 1, base + "api/v1/access/user/index")}});
        });
        b->onJson("GET", "/api/v1/access/user/42/show", {{"status", true}, {"data", typedUser(base)}});
        b->onJson("GET", "/api/v1/user/activity/", {{"status", true}, {"data", {{"data", Json::array()}}}});
        b->onJson("GET", "/api/v1/me_user/", {{"success", false}, {"message", "User not found"}});
        b->onHandler("GET", kTypedRequests, [base](const RecordedRequest&) {
            return ScriptedReply::json(
                {{"status", true},
                 {"data", crm_samples::pagedReply({typedRequest(base)}, 1, 50, 1, base + "api/v1/access/user/role/request/admin/index")}});
        });
        // The star stands for the request's id, so whatever id is asked for gets the same record.
        // The test opens "77", the id that record carries.
        b->onShape("GET", "/api/v1/access/user/role/request/admin/*/show",
                   [base](const RecordedRequest&) { return ScriptedReply::json({{"status", true}, {"data", typedRequest(base)}}); });
    }
    void cleanup() { rig.stop(); }

    void typedTextIsShownAsTyped_data() {
        QTest::addColumn<QString>("screen");
        // The two lists paint their rows' texts, which draws them as typed.
        QTest::newRow("user page") << "user";
        QTest::newRow("role request page") << "request";
    }
    void typedTextIsShownAsTyped() {
        QFETCH(QString, screen);
        UsersController* c = open();
        QVERIFY(c);
        QTRY_VERIFY(!c->isLoadingUsers());
        if (screen == "user") {
            UserDetail::openFromRow(c, QStringLiteral("42"));
            QTRY_VERIFY(!c->isLoadingUserDetail());
            QTRY_COMPARE(qb::Navigator::instance().stackNames().last(), QStringLiteral("userDetail"));
        } else {
            typedTop()->findChild<QAbstractButton*>("usersMenuRequestRole")->click();
            // The flag alone would also be false before a load begins, so the wait asks for the
            // list's view too.
            QTRY_VERIFY(!c->isLoadingRequestRoles() && typedTop()->findChild<QWidget*>("RequestRolesView"));
            RequestRolesDetail::openFromRow(c, QStringLiteral("77"));
            // Opening a request is waited for through the same flag as opening a user.
            QTRY_VERIFY(!c->isLoadingUserDetail());
            QTRY_COMPARE(typedTop()->objectName(), QStringLiteral("RequestRolesDetail"));
        }
        QVERIFY(qbtest::settle());
        QWidget* page = typedTop();
        page->resize(1366, 800);
        page->show();
        // The page sits inside a window, and it is the window that gets exposed. The events
        // processed next let pending layout and paint work finish before the texts are read.
        QVERIFY(QTest::qWaitForWindowExposed(page->window()));
        QCoreApplication::processEvents();
        const auto report = typedtext::read(page);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        // The exact set is compared because an empty fault list would also come from a page
        // showing none of the typed texts.
        QCOMPARE(report.found, (QSet<QString>{"bold", "picture", "heading"}));
    }
};

#include "users_typed_text_test.moc"
QB_TEST(UsersTypedTextTest)
