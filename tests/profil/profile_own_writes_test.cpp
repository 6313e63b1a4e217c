// The user's own writes on the profile tell their outcome even when "/profil" has left before the
// reply came; what follows a write (a reload, a cleared choice) runs only while the profile lives.
#include "patience.h"
#include "profil_fixture.h"
#include "settle.h"

#include <QPointer>
#include <QTest>

using namespace profilfixture;

class ProfileOwnWritesTest : public QObject {
    Q_OBJECT
    Rig rig;

    // "/profil" over "/home", its opening loads ended.
    ProfileController* openOverHome() {
        rig.profile(fullProfile());
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/profil");
        auto* c = qb::Registry::instance().find<ProfileController>();
        return c && qbtest::settle() ? c : nullptr;
    }

    // Leaves "/profil" while `path`'s reply is held; its controller is gone before the release.
    bool leaveWhileHeld(ProfileController* c, const QString& path) {
        if (!qbtest::waitFor([&] { return rig.backend->heldCount() == 1; }, 5000)) return false;
        if (rig.backend->heldRequest(0).path != path) return false;
        // The guarded pointer turns null when the controller is destroyed, so true means that the
        // page's controller is really gone and not only hidden. A different held path or a timeout
        // gives false.
        QPointer<ProfileController> gone(c);
        qb::Navigator::instance().back();
        return qbtest::waitFor([&] { return gone.isNull(); }, 5000);
    }

    // Adds up reads of the profile and of the user's own role requests, the two things a write may
    // load again. An unchanged sum means that neither was read.
    int reloads() const { return rig.requests(kProfilePath) + rig.requests(kOwnRequestsPath); }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void outcomeAfterThePageLeft_data() {
        QTest::addColumn<QString>("write");
        QTest::addColumn<QString>("path");
        // Becomes the status of the scripted reply; a refusal here is a readable reply with status
        // false, not a failed call.
        QTest::addColumn<bool>("stored");
        QTest::addColumn<QString>("told");
        QTest::newRow("personal data saved") << "profile" << kUpdatePath << true << "Changed Profile Successfully";
        QTest::newRow("personal data refused")
            << "profile" << kUpdatePath << false << "An unknown network error has occurred";
        QTest::newRow("address saved") << "address" << kAddressPath << true << "Changed Address Successful";
        QTest::newRow("address refused") << "address" << kAddressPath << false << "Changed Address Fail";
        QTest::newRow("role request sent") << "role" << kRequestStorePath << true << "Upgrade Roles Successful";
    }
    void outcomeAfterThePageLeft() {
        QFETCH(QString, write);
        QFETCH(QString, path);
        QFETCH(bool, stored);
        QFETCH(QString, told);
        ProfileController* c = openOverHome();
        QVERIFY(c);
        rig.backend->onJson("POST", path, {{"status", stored}, {"message", "OK"}});
        // Must come before the write is started, or the reply could arrive while the page is still
        // open.
        rig.backend->hold("POST", path);
        if (write == u"profile") {
            c->upgradeProfil();
        } else if (write == u"address") {
            c->updateAddress();
        } else {
            // The role to ask for is read from the controller, so it is set before the call.
            c->roleRequestChoice = QStringLiteral("4");
            c->upgradeRolesProfil();
        }
        QVERIFY(leaveWhileHeld(c, path));
        // Taken after the page has left and before the reply is let go, so the opening loads are
        // already in the number and only a reload caused by the reply could change it.
        const int before = reloads();
        rig.alerts->texts.clear();
        rig.backend->release(0);
        QTRY_COMPARE(rig.alerts->texts, QStringList{told});
        // Gives an unwanted reload time to show up; without this wait the next comparison could
        // pass too early.
        QVERIFY(qbtest::settle());
        QCOMPARE(reloads(), before);
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
    }

    // A deactivation that ends after the page left still ends the session.
    void deactivationAfterThePageLeftSignsOut() {
        // A stored token is needed first, so that its absence at the end shows the session was
        // ended.
        CacheManager().saveToken(QStringLiteral("tok-1"), QStringLiteral("sari@demo.quorbit.test"));
        ProfileController* c = openOverHome();
        QVERIFY(c);
        c->passwordInput->setText("rahasia1");
        c->passwordConfirmationInput->setText("rahasia1");
        rig.backend->onJson("POST", kDeletePath, {{"status", true}, {"message", "Deleted"}});
        rig.backend->hold("POST", kDeletePath);
        c->deleteAccount();
        QVERIFY(leaveWhileHeld(c, kDeletePath));
        rig.backend->release(0);
        // The stack holds "/login" alone, so "/home", which was still open underneath, has been
        // removed as well.
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), QStringList{"/login"});
        QVERIFY(!CacheManager().getAccessToken().has_value());
        QCOMPARE(rig.alerts->texts, QStringList{"Deactive Account Successful"});
    }
};

QB_TEST(ProfileOwnWritesTest)
#include "profile_own_writes_test.moc"
