/*
 * Tests the sign-in state kept on disk, the choice of server addresses and the building of request
 * URLs. The authentication manager writes the session, and a separate cache object reads it back,
 * so the two meet in the shared stores. Logging out also drives the navigator, which is why routes
 * are installed before each test. The settings tests change process-wide state and reload it at
 * the end, so that later tests see the defaults. The URL tests are plain tables of input and exact
 * encoded output.
 */
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/authentication_manager.h"
#include "infrastructure/component/extentions/dynamic_uri_extension.h"
#include "platform/key_value_store.h"
#include "platform/navigator.h"
#include "platform/secret_store.h"
#include "test_registry.h"

#include <QFile>
#include <QTemporaryFile>
#include <QLabel>
#include <QTest>

class SignInStoreTest : public QObject {
    Q_OBJECT
    CacheManager cache;

private slots:
    void init() {
        // The stores outlive a test, so the session left by the previous one is removed first. The
        // routes follow because logging out opens /login by name.
        cache.removeSession();
        qb::Navigator::instance().setRoutes({{"/login", [] { return new QLabel; }, {}}, {"/home", [] { return new QLabel; }, {}}});
    }
    void cleanup() { qb::Navigator::instance().reset(); }

    void signedInThenLogOut() {
        AuthenticationManager auth;
        auth.saveVersion("1.4.3");
        auth.signIn("secret-token", "sales@quorbit.co.id");
        auth.saveUser("17", "Sales", "REF17");
        QCOMPARE(*cache.getAccessToken(), QString("secret-token"));
        QCOMPARE(*cache.getRoles(), QString("Sales"));
        // The two getters differ when there is no token: getAccessToken gives an empty optional,
        // accessToken gives the text "null", as checked after the log-out.
        QCOMPARE(cache.accessToken(), QString("secret-token"));
        qb::Navigator::instance().toNamed("/home");
        // Pushed twice so that logging out has a deeper stack to clear; a plain push of /login
        // would leave these pages beneath it.
        qb::Navigator::instance().toNamed("/home");

        auth.logOut();
        QVERIFY(!cache.getAccessToken() && !cache.getIdUser() && !cache.getReferral() && !cache.getEmailAccess());
        QVERIFY(!cache.getRoles());  // the next user never sees these menus
        // The saved version is not part of the session and must survive the log-out.
        QCOMPARE(*cache.getVersion(), QString("1.4.3"));
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/login"});
        QCOMPARE(cache.accessToken(), QString("null"));
    }

    // Entering guest mode from a signed-in state replaces the role and the email and drops the
    // token, user id and referral, so nothing of the former user stays behind.
    void guestMode() {
        AuthenticationManager auth;
        auth.signIn("t", "x@y.z");
        auth.saveUser("1", "Sales", "R");
        auth.modeGuest("guest@quorbit.co.id");
        QCOMPARE(*cache.getRoles(), QString("Guest"));
        QCOMPARE(*cache.getEmailAccess(), QString("guest@quorbit.co.id"));
        QVERIFY(!cache.getAccessToken() && !cache.getIdUser() && !cache.getReferral());
    }

    void refreshWithoutTokenClearsIt() {
        AuthenticationManager auth;
        auth.refreshToken(QString("a"));
        // A refresh without a token does not keep the old one: it clears it.
        auth.refreshToken(std::nullopt);
        QVERIFY(!cache.getAccessToken());
        QCOMPARE(cache.accessToken(), QString("null"));
    }

    void tokenNeverInKeyValueFile() {
        cache.saveToken("very-secret-token-value", "e@x.y");
        cache.versionSave("1.0.0");
        QFile kv(qb::KeyValueStore::instance().path());
        QVERIFY(kv.open(QIODevice::ReadOnly));
        const QByteArray content = kv.readAll();
        // Finding the email key shows that the data has reached the file, which gives the check
        // for the missing token its meaning.
        QVERIFY(content.contains("CacheManagerKey.EMAIL"));
        QVERIFY(!content.contains("very-secret-token-value"));
        QFile secrets(qb::SecretStore::instance().filePath());
        // The mask picks out the read bits of group and others, and the result must be empty: the
        // secrets file may not be readable by either.
        QCOMPARE(secrets.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
        // Survives a reopen of both stores.
        qb::KeyValueStore::instance().open();
        // Reopening makes the stores load from disk, so the values below come from what was saved,
        // not from memory.
        qb::SecretStore::instance().open();
        QCOMPARE(*cache.getAccessToken(), QString("very-secret-token-value"));
        QCOMPARE(*cache.getEmailAccess(), QString("e@x.y"));
    }

    void environments() {
        const auto env = ConfigEnvironments::getEnvironments();
        QCOMPARE(env.value("env"), QString("prod"));
        QCOMPARE(ConfigEnvironments::environments().size(), 2);
        QCOMPARE(ConfigEnvironments::environments()[1].value("env"), QString("DEV"));
        for (const QString key : {"urlApps", "urlSystemData", "urlEnergyDataLocal"}) QVERIFY(env.value(key).endsWith('/'));
        // The text is taken as given, with no check that it is a URL and no slash added.
        ConfigEnvironments::changeUrlEnergyDataLocal("not a url");
        QCOMPARE(ConfigEnvironments::getEnvironments().value("urlEnergyDataLocal"), QString("not a url"));
        // Drops the changed address so that it does not leak into later tests.
        ConfigEnvironments::reload();
    }

    void settingsReplaceDefaults() {
        QTemporaryFile ini;
        QVERIFY(ini.open());
        // Both keys are in the file but just one also has an environment variable, so a single
        // reload shows the file being read and being overruled.
        ini.write("urlSystemData=http://127.0.0.1:5/energy\nurlApps=http://from-file/\n");
        ini.flush();
        qputenv("QUORBIT_SETTINGS", ini.fileName().toUtf8());
        qputenv("QUORBIT_URL_APPS", "http://127.0.0.1:4");
        ConfigEnvironments::reload();
        const auto env = ConfigEnvironments::getEnvironments();
        QCOMPARE(env.value("urlApps"), QString("http://127.0.0.1:4/"));  // environment beats file
        // The file gives the address without a final slash and it comes back with one.
        QCOMPARE(env.value("urlSystemData"), QString("http://127.0.0.1:5/energy/"));
        // The variables are unset before the reload; otherwise it would read the test's values
        // again, and the temporary file is deleted when this method ends.
        qunsetenv("QUORBIT_SETTINGS");
        qunsetenv("QUORBIT_URL_APPS");
        ConfigEnvironments::reload();
        QVERIFY(ConfigEnvironments::getEnvironments().value("urlApps").startsWith("https://"));
    }

    void withPaths_data() {
        QTest::addColumn<QString>("base");
        QTest::addColumn<QStringList>("paths");
        QTest::addColumn<QString>("expected");
        QTest::newRow("id and edit") << "https://h/api/v1/billing/contract" << QStringList{"/12", "/edit"}
                                     << "https://h/api/v1/billing/contract/12/edit";
        // Segments are joined as they stand, so "billing" and "x" become "billingx". Callers must
        // bring their own slash.
        QTest::newRow("no separator added") << "https://h/api/v1/billing" << QStringList{"x"} << "https://h/api/v1/billingx";
        QTest::newRow("space encoded") << "https://h/a" << QStringList{"/b c"} << "https://h/a/b%20c";
        // Valid escapes are not encoded a second time, and %2F is not turned into a slash, so
        // 50%2F3 stays one path segment.
        QTest::newRow("escape kept as given") << "https://h/a" << QStringList{"/b%20c", "/50%2F3"} << "https://h/a/b%20c/50%2F3";
        // A percent sign without two hex digits after it is literal: "5%" becomes 5%25 and "%zz"
        // becomes %25zz. A question mark or hash inside a segment is encoded too, so it cannot
        // start a query or fragment.
        QTest::newRow("lone percent encoded") << "https://h/a" << QStringList{"/5%", "/%zz", "/é?#"} << "https://h/a/5%25/%25zz/%C3%A9%3F%23";
    }
    void withPaths() {
        QFETCH(QString, base);
        QFETCH(QStringList, paths);
        QFETCH(QString, expected);
        QCOMPARE(QString::fromUtf8(DynamicUriExtension::withPaths(QUrl(base), paths).toEncoded()), expected);
    }

    void withQuery_data() {
        QTest::addColumn<qb::Pairs>("query");
        QTest::addColumn<QString>("expected");
        QTest::newRow("order kept") << qb::Pairs{{"z", "1"}, {"a", "2"}} << "https://h/p?z=1&a=2";
        QTest::newRow("empty value is key alone") << qb::Pairs{{"q", ""}, {"page", "1"}} << "https://h/p?q&page=1";
        // A space becomes a plus, so a real plus must become %2B; an ampersand becomes %26 because
        // it would otherwise split the pair. The tilde stays.
        QTest::newRow("form encoding") << qb::Pairs{{"q", "a b+c&d~é"}} << "https://h/p?q=a+b%2Bc%26d~%C3%A9";
        QTest::newRow("replaces old query") << qb::Pairs{{"n", "1"}} << "https://h/p?n=1";
    }
    void withQuery() {
        QFETCH(qb::Pairs, query);
        QFETCH(QString, expected);
        // The base URL already has a query, so each row also shows that the old one is replaced,
        // not extended.
        QCOMPARE(QString::fromUtf8(DynamicUriExtension::withQuery(QUrl("https://h/p?old=1"), query).toEncoded()), expected);
    }
};

QB_TEST(SignInStoreTest)
#include "sign_in_store_test.moc"
