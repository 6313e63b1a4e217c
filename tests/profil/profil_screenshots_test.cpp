// Writes PNGs of the own profile page, its dialogs and the address dialog when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/molekul/profil/profil_dialogs.h"
#include "infrastructure/component/molekul/profil/view/address_view.h"
#include "infrastructure/component/molekul/profil/view/network_view.h"
#include "infrastructure/component/molekul/profil/view/skill_view.h"
#include "infrastructure/component/molekul/profil/view/upgrade_roles_view.h"
#include "platform/main_window.h"
#include "profil_fixture.h"
#include "test_registry.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

using qb::Json;
using namespace profilfixture;

// Declared by hand instead of through a header, so the signature here must match the definition,
// or linking fails. tabs() is its one caller in this class.
void installProfilTabsDemo(FakeBackend& backend);

// One Rig and one window serve the whole run, so a slot sees whatever the slots before it left
// behind. QTest runs slots in the order they are declared: tabs() comes last because it scripts
// other replies on the shared back end, and page() and dialogs() must still get those of
// initTestCase().
class ProfilScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Stays null when no directory is set or the rig does not start; cleanupTestCase() goes by
    // that.
    qb::MainWindow* window = nullptr;
    QString dir;

    // The fixed wait gives pending replies and painting time to finish before the grab. A failed
    // QVERIFY returns from this helper alone: the test is marked as failed, but the caller carries
    // on with its next shot.
    void shoot(const QString& name) {
        QTest::qWait(700);
        QVERIFY(window->grab().save(QDir(dir).filePath(name + ".png")));
    }
    static Json region(const char* id, const char* name) { return {{"id", id}, {"name", name}}; }
    // Resizes first so that the page is built at its final size, then replaces the whole stack
    // with a new profile page. A controller pointer from an earlier call should not be used after
    // this one.
    ProfileController* openPage(int width, int height = 800) {
        window->resize(width, height);
        qb::Navigator::instance().offAllNamed("/profil");
        QTest::qWait(300);
        return qb::Registry::instance().find<ProfileController>();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Returning here leaves the window null, and init() then skips the tests one by one.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        QVERIFY(rig.start(this));
        QImage img(96, 96, QImage::Format_ARGB32);
        img.fill(QColor(0x4f, 0x8f, 0xc0));
        QPainter p(&img);
        p.setBrush(QColor(255, 255, 255, 220));
        p.setPen(Qt::NoPen);
        p.drawEllipse(QRectF(30, 16, 36, 36));
        // This ellipse runs from y 58 to 118 in an image 96 pixels high, so its lower part is cut
        // off and reads as shoulders under the head, which spans y 16 to 52.
        p.drawEllipse(QRectF(14, 58, 68, 60));
        p.end();
        ScriptedReply png;
        // The buffer writes straight into the reply's body, so saving the image as PNG below fills
        // the body without a file on disk.
        QBuffer out(&png.body);
        out.open(QIODevice::WriteOnly);
        img.save(&out, "PNG");
        png.contentType = "image/png";
        rig.backend->on("GET", "/storage/avatar/sari.png", png);
        Json data = fullProfile();
        // Joined without a slash in between, so baseUrl() has to end with one for the result to
        // match the path scripted above.
        data["picture"] = (rig.backend->baseUrl() + "storage/avatar/sari.png").toStdString();
        // One awkward value: an e-mail longer than most.
        data["email"] = "sari.wulandari.koordinator.wilayah@mitra-energi-nusantara.quorbit.test";
        rig.profile(data);
        rig.backend->onJson("GET", "/api/v1/region/province",
                            {{"status", true}, {"data", {{"provinces", {region("32", "JAWA BARAT"), region("51", "BALI")}}}}});
        // From the city level down the list sits one object deeper than the provinces do, at
        // data.cities.cities. Json::array() is needed for a single entry, since plain braces
        // around one Json value may be read as a copy of that value.
        rig.backend->onJson("GET", "/api/v1/region/32/city",
                            {{"status", true}, {"data", {{"cities", {{"cities", Json::array({region("3273", "KOTA BANDUNG")})}}}}}});
        rig.backend->onJson("GET", "/api/v1/region/3273/district",
                            {{"status", true}, {"data", {{"districts", {{"districts", Json::array({region("3273020", "COBLONG")})}}}}}});
        rig.backend->onJson("GET", "/api/v1/region/3273020/village",
                            {{"status", true}, {"data", {{"villages", {{"villages", Json::array({region("3273020001", "DAGO")})}}}}}});
        window = new qb::MainWindow;
        // The navigator needs the window's page and overlay widgets before openPage() can show a
        // route in them.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        // A skip in init() applies to the test function about to run, so this is reached again
        // before the next one.
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        if (!window) return;
        // The order matters: the app state and the navigator let go of the widgets first, and only
        // then is the window that owns them deleted.
        resetApp();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        rig.stop();
    }

    void page() {
        openPage(1280);
        shoot("profil-1280");
        openPage(1024, 700);
        shoot("profil-1024");
        openPage(1600, 1000);
        shoot("profil-1600");
    }

    void dialogs() {
        ProfileController* c = openPage(1280);
        // The lambdas hold a guarded pointer, which turns null if the controller is destroyed,
        // where a raw one would dangle.
        QPointer<ProfileController> g(c);
        auto& nav = qb::Navigator::instance();
        const QList<std::pair<QString, std::function<void()>>> shots{
            {"profil-edit-account", [g] { ProfilDialogs::editAccount(g); }},
            {"profil-edit-phone", [g] { ProfilDialogs::editPhone(g); }},
            {"profil-date", [g] { ProfilDialogs::editDateOfBirth(g); }},
            {"profil-gender", [g] { ProfilDialogs::editGender(g); }},
            {"profil-logout", [] { ProfilDialogs::logOutQuestion(); }},
            {"profil-delete", [g] { ProfilDialogs::deleteAccountQuestion(g); }},
            {"profil-address", [g] { AddressView::openEditAddress(g); }},
        };
        for (const auto& [name, open] : shots) {
            open();
            // The dialog may open a little later, so this waits until it is on top of the stack;
            // otherwise the shot could show the bare page.
            QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
            shoot(name);
            // Confirming the question leads on to the password step, which gets its own shot. This
            // entry therefore pops twice, once here and once below with the others.
            if (name == "profil-delete") {
                QWidget* yes = nav.currentWidget()->findChild<QWidget*>("dialogOutlinedButton");
                QTest::mouseClick(yes, Qt::LeftButton, {}, yes->rect().center());
                shoot("profil-delete-password");
                nav.pop();
            }
            nav.pop();
        }
    }

    // The skills, role-upgrade and network tabs on the demo back end's data, then empty.
    void tabs() {
        installProfilTabsDemo(*rig.backend);
        openPage(1280);
        auto* screen = qobject_cast<ProfileScreen*>(qb::Navigator::instance().currentWidget());
        QVERIFY(screen);
        auto& nav = qb::Navigator::instance();
        QVERIFY(chooseTab<SkillView>(screen, 1));
        shoot("profil-skills");
        clickWidget(screen->findChild<QWidget*>("addSkillButton"));
        QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
        nav.currentWidget()->findChild<DropdownVeltaro*>("skillDropdown")->choose(6);
        shoot("profil-add-skill");
        nav.pop();
        clickWidget(screen->findChild<QWidget*>("deleteSkillButton"));
        QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
        shoot("profil-delete-skill");
        nav.pop();

        auto* roles = chooseTab<UpgradeRolesView>(screen, 2);
        QVERIFY(roles);
        shoot("profil-roles-empty");
        QTRY_VERIFY(roles->findChild<QWidget*>("chooseRoleRequestButton"));
        clickWidget(roles->findChild<QWidget*>("chooseRoleRequestButton"));
        QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
        nav.currentWidget()->findChild<DropdownVeltaro*>("levelUserDropdown")->choose(1);
        // Lets the dialog react to the chosen level before the role dropdown is looked up and
        // used.
        QTest::qWait(50);
        nav.currentWidget()->findChild<DropdownVeltaro*>("roleRequestDropdown")->choose(0);
        shoot("profil-choose-role");
        clickWidget(nav.currentWidget()->findChild<QWidget*>("dialogFilledButton"));
        // The new row shows that the request went through and the tab has reloaded, so the next
        // shot has something in it.
        QTRY_VERIFY(roles->findChild<QWidget*>("roleRequestRow"));
        shoot("profil-roles");

        auto* network = chooseTab<NetworkView>(screen, 3);
        QVERIFY(network);
        shoot("profil-network-collapsed");
        clickWidget(network->findChild<QWidget*>("expandAllButton"));
        shoot("profil-network");

        // The empty reply is scripted before the tab is chosen again, because it can show only
        // after a new load. The network tab below follows the same order.
        rig.backend->onJson("GET", kOwnSkillPath, {{"status", true}, {"data", Json::array()}});
        QVERIFY(chooseTab<SkillView>(screen, 1));
        shoot("profil-skills-empty");
        rig.network(Json::array());
        QVERIFY(chooseTab<NetworkView>(screen, 3));
        shoot("profil-network-empty");
    }
};

QB_TEST(ProfilScreenshots)
#include "profil_screenshots_test.moc"
