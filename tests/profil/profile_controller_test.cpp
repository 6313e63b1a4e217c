/*
 * Checks how the profile controller turns a server record into form fields, and how it sends them
 * back when the profile is saved or the account deleted. Most tests script a record on the fake
 * back end, let make() build the controller and wait for its load, then change inputs and compare
 * the posted form, the alerts and the number of profile loads. Missing values are treated
 * differently in the two directions: loading leaves them empty, while saving fills in defaults.
 * The deletion test that succeeds goes through the real routes, because it also checks where the
 * user ends up.
 */
#include "await_task.h"
#include "datalayers/service/local/authentication_manager.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "profil_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;
using namespace profilfixture;

// The rig is started and stopped around each data row, so alerts, recorded requests and request
// counts begin anew and the exact comparisons below hold.
class ProfileControllerTest : public QObject {
    Q_OBJECT
    Rig rig;

    // The controller as the route's binding makes it; waits for its opening load.
    ProfileController* make(const Json& data) {
        // Scripted first, because creating the controller can already start a load that needs this
        // reply.
        rig.profile(data);
        ProfileControllerBinding::dependencies();
        auto* c = qb::Registry::instance().find<ProfileController>();
        finish(c->fetchProfil());
        return c;
    }
    // Keeps the fields in the order they were posted, as "name=value", so comparing two lists also
    // checks order and finds extra fields.
    static QStringList form(const RecordedRequest& r) {
        QStringList out;
        for (const auto& [k, v] : r.form) out << k + u'=' + v;
        return out;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // The date appears twice in a row: shownDate is the text for the user, dateFormat the string
    // as the server sent it. For 1990-02-03 the first reads "03 February 1990".
    void fetchProfil_data() {
        QTest::addColumn<Json>("data");
        QTest::addColumn<QString>("shownDate");
        QTest::addColumn<QString>("dateFormat");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("gender");
        QTest::addColumn<QString>("provinceId");
        QTest::addColumn<QString>("roles");
        QTest::addColumn<QString>("address");
        const Json full = fullProfile();
        QTest::newRow("full") << full << "03 February 1990" << "1990-02-03" << "Sari" << "Female" << "32" << "Sales"
                              << "Jl. Ir. H. Juanda No. 12";
        Json noDate = full;
        noDate.erase("date_of_birth");
        QTest::newRow("no date: every other field") << noDate << "" << "" << "Sari" << "Female" << "32" << "Sales"
                                                    << "Jl. Ir. H. Juanda No. 12";
        Json badDate = full;
        // With slashes the date cannot be read. Both date strings then stay empty, as if it were
        // absent, and the failure must not keep the other fields from being filled.
        badDate["date_of_birth"] = "03/02/1990";
        QTest::newRow("unreadable date: every other field") << badDate << "" << "" << "Sari" << "Female" << "32"
                                                            << "Sales" << "Jl. Ir. H. Juanda No. 12";
        Json withTime = full;
        // Only the date part is shown, as "17 August 1945", while dateFormat keeps the whole
        // string with its time.
        withTime["date_of_birth"] = "1945-08-17T00:00:00.000000Z";
        QTest::newRow("date with a time") << withTime << "17 August 1945" << "1945-08-17T00:00:00.000000Z" << "Sari"
                                          << "Female" << "32" << "Sales" << "Jl. Ir. H. Juanda No. 12";
        Json noRoles = full;
        // Without a roles list neither the roles text nor the address is set. Both stay as they
        // were, which is empty on a new controller, while the name, gender and province are still
        // taken over.
        noRoles.erase("roles");
        QTest::newRow("no roles keeps roles and address") << noRoles << "03 February 1990" << "1990-02-03" << "Sari"
                                                          << "Female" << "32" << "" << "";
        // The single role has an id but no name, which must give an empty roles text. The missing
        // gender also stays empty here; a default for it appears only when the profile is saved.
        const Json sparse{{"email", "x@y.id"}, {"date_of_birth", "2001-12-31"}, {"roles", {{{"id", "1"}}}}};
        QTest::newRow("absent values are empty") << sparse << "31 December 2001" << "2001-12-31" << "" << "" << ""
                                                 << "" << "";
    }
    void fetchProfil() {
        QFETCH(Json, data);
        QFETCH(QString, shownDate);
        QFETCH(QString, dateFormat);
        QFETCH(QString, first);
        QFETCH(QString, gender);
        QFETCH(QString, provinceId);
        QFETCH(QString, roles);
        QFETCH(QString, address);
        ProfileController* c = make(data);
        QVERIFY(c);
        QCOMPARE(c->dateOfBirthText, shownDate);
        QCOMPARE(c->dateFormat(), dateFormat);
        // Right after a load the saved date and the editable one are equal; they can differ only
        // once a date has been picked.
        QCOMPARE(c->savedDateOfBirth(), dateFormat);
        QCOMPARE(c->firstName->text(), first);
        QCOMPARE(c->gender(), gender);
        QCOMPARE(c->provinceId(), provinceId);
        QCOMPARE(c->roles(), roles);
        QCOMPARE(c->addressUser->text(), address);
        // The record itself is always taken.
        QCOMPARE(c->dataProfil().email, std::optional<QString>(QString::fromStdString(data.value("email", ""))));
        // Absent values must come out as empty text, not as the word "null" that a careless
        // conversion from JSON would give.
        for (const QString* t : {&c->provinceName(), &c->cityId(), &c->cityName(), &c->villageId()})
            QVERIFY(*t != QLatin1String("null"));
    }

    // A save sends the complete form whichever input was changed, so a row lists all the fields.
    // Gaps in the record are filled at this point: the e-mail stands in for the first name, "-"
    // for the last name, "+62" for the phone, "Male" for the gender and 1945-08-17 for the date.
    // The middle name may stay empty.
    void upgradeProfil_data() {
        QTest::addColumn<Json>("data");
        QTest::addColumn<QString>("field");  // which input the dialog changed
        QTest::addColumn<QString>("value");
        QTest::addColumn<QStringList>("sent");
        // An account with nothing but an e-mail and a role, so the defaults come into play for all
        // other fields that need a value.
        const Json fresh{{"email", "baru@demo.quorbit.test"}, {"roles", {{{"name", "Client"}}}}};
        // The password fields go along empty in a profile save, and _method marks the POST as a
        // PUT. This tail is the same for all rows.
        const QStringList tail{"password=", "password_confirmation=", "_method=PUT"};
        QTest::newRow("new account, phone") << fresh << "phone" << "0812 555"
                                            << (QStringList{"first_name=baru@demo.quorbit.test", "middle_name=",
                                                            "last_name=-", "phone=0812 555", "gender=Male",
                                                            "date_of_birth=1945-08-17"} + tail);
        QTest::newRow("new account, gender") << fresh << "gender" << "Female"
                                             << (QStringList{"first_name=baru@demo.quorbit.test", "middle_name=",
                                                             "last_name=-", "phone=+62", "gender=Female",
                                                             "date_of_birth=1945-08-17"} + tail);
        // The record has a last name, but the emptied input wins: "-" is sent, not the old name.
        // The phone row below works the same way and sends "+62" in place of the saved number.
        QTest::newRow("cleared last name") << fullProfile() << "last" << ""
                                           << (QStringList{"first_name=Sari", "middle_name=", "last_name=-",
                                                           "phone=081234567890", "gender=Female",
                                                           "date_of_birth=1990-02-03"} + tail);
        QTest::newRow("cleared phone") << fullProfile() << "phone" << ""
                                       << (QStringList{"first_name=Sari", "middle_name=", "last_name=Wulandari",
                                                       "phone=+62", "gender=Female", "date_of_birth=1990-02-03"} + tail);
        Json noGender = fullProfile();
        // The gender default does not depend on the date: a date is present and changed here, and
        // "Male" is still filled in.
        noGender.erase("gender");
        QTest::newRow("a date but no gender") << noGender << "date" << "1991-05-06"
                                              << (QStringList{"first_name=Sari", "middle_name=", "last_name=Wulandari",
                                                              "phone=081234567890", "gender=Male",
                                                              "date_of_birth=1991-05-06"} + tail);
        // Without a date the default stands for the date alone: the names and gender are the record's.
        Json noDate = fullProfile();
        noDate.erase("date_of_birth");
        QTest::newRow("no date, phone") << noDate << "phone" << "0812 555"
                                        << (QStringList{"first_name=Sari", "middle_name=", "last_name=Wulandari",
                                                        "phone=0812 555", "gender=Female", "date_of_birth=1945-08-17"} + tail);
        Json badDate = fullProfile();
        // An unreadable date counts as none, so the default date is sent and not the original
        // text. Names and gender still come from the record.
        badDate["date_of_birth"] = "03/02/1990";
        QTest::newRow("unreadable date, phone") << badDate << "phone" << "0812 555"
                                                << (QStringList{"first_name=Sari", "middle_name=", "last_name=Wulandari",
                                                                "phone=0812 555", "gender=Female",
                                                                "date_of_birth=1945-08-17"} + tail);
        // A picked date takes precedence over the default even if the record never had one.
        QTest::newRow("a picked first date is sent") << fresh << "date" << "2000-01-02"
                                                     << (QStringList{"first_name=baru@demo.quorbit.test",
                                                                     "middle_name=", "last_name=-", "phone=+62",
                                                                     "gender=Male", "date_of_birth=2000-01-02"} + tail);
    }
    void upgradeProfil() {
        QFETCH(Json, data);
        QFETCH(QString, field);
        QFETCH(QString, value);
        QFETCH(QStringList, sent);
        ProfileController* c = make(data);
        // One of these four lines applies per row. They write straight to the controller's inputs,
        // which stands in for the dialogs, so no widgets are needed.
        if (field == "phone") c->phoneNumber->setText(value);
        if (field == "gender") c->gender = value;
        if (field == "last") c->lastName->setText(value);
        if (field == "date") c->dateFormat = value;
        rig.backend->onJson("POST", kUpdatePath, {{"status", true}, {"message", "ok"}});
        // Taken after make(), so the loads done while setting up are not mistaken for the reload
        // that follows the save.
        const int loads = rig.requests(kProfilePath);
        finish(c->upgradeProfil());
        const auto posted = rig.backend->requestsTo(kUpdatePath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(form(posted.first()), sent);
        QCOMPARE(posted.first().header("Accept"), QByteArray("application/json"));
        QCOMPARE(rig.alerts->texts, QStringList{"Changed Profile Successfully"});
        // Exactly one reload is expected. It may reach the back end after upgradeProfil() has
        // finished, so the check waits for it.
        QTRY_COMPARE(rig.requests(kProfilePath), loads + 1);
    }

    // Both rows carry status false in the body and differ in the HTTP status. Either way the user
    // sees the general network alert, not the server's own message "Invalid".
    void upgradeProfilFailure_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("status false") << 200 << QStringList{"An unknown network error has occurred"};
        QTest::newRow("out of range") << 500 << QStringList{"An unknown network error has occurred"};
    }
    void upgradeProfilFailure() {
        QFETCH(int, status);
        ProfileController* c = make(fullProfile());
        rig.backend->onJson("POST", kUpdatePath, {{"status", false}, {"message", "Invalid"}}, status);
        const int loads = rig.requests(kProfilePath);
        finish(c->upgradeProfil());
        QFETCH(QStringList, texts);
        QCOMPARE(rig.alerts->texts, texts);
        // Gives an unwanted reload the time to show up; counting at once could pass before it was
        // sent.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.requests(kProfilePath), loads);
    }

    void deleteAccountSignsOut() {
        // A token has to be stored beforehand, or its absence at the end would prove nothing.
        CacheManager().saveToken(QStringLiteral("tok-1"), QStringLiteral("sari@demo.quorbit.test"));
        // Puts two pages on the stack, so that ending with /login alone shows that both were
        // removed and there is no way back to the profile.
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/profil");
        auto* c = qb::Registry::instance().find<ProfileController>();
        QVERIFY(c);
        c->passwordInput->setText("rahasia1");
        c->passwordConfirmationInput->setText("rahasia1");
        rig.backend->onJson("POST", kDeletePath, {{"status", true}, {"message", "Deleted"}});
        // Not wrapped in finish(), since success navigates away from the page; the change of the
        // stack shows that it is done.
        c->deleteAccount();
        QTRY_COMPARE(qb::Navigator::instance().stackNames(), QStringList{"/login"});
        const auto posted = rig.backend->requestsTo(kDeletePath);
        QCOMPARE(posted.size(), 1);
        QCOMPARE(form(posted.first()), (QStringList{"password=rahasia1", "password_confirmation=rahasia1"}));
        QVERIFY(!CacheManager().getAccessToken().has_value());
        // Looks at the first alert only, so further ones during sign-out do not matter to this
        // test.
        QCOMPARE(rig.alerts->texts.first(), QStringLiteral("Deactive Account Successful"));
    }

    // After a failure the typed passwords stay in the inputs for another try. A reply that is not
    // JSON raises the network alert before the one about the account, while a refusal with 422
    // raises only the latter.
    void deleteAccountFailureKeepsPasswords_data() {
        QTest::addColumn<bool>("transport");
        QTest::addColumn<QStringList>("texts");
        QTest::newRow("refused") << false << QStringList{"Deactive Account Unsuccessful"};
        QTest::newRow("not JSON") << true
                                  << QStringList{"An unknown network error has occurred", "Deactive Account Unsuccessful"};
    }
    void deleteAccountFailureKeepsPasswords() {
        QFETCH(bool, transport);
        ProfileController* c = make(fullProfile());
        // The two values differ on purpose. The row without JSON still expects a network alert,
        // which needs a reply, so the controller sends the request and leaves the comparison to
        // the server.
        c->passwordInput->setText("a");
        c->passwordConfirmationInput->setText("b");
        if (transport) {
            ScriptedReply bad;
            bad.body = "<html>oops</html>";
            bad.contentType = "text/html";
            rig.backend->on("POST", kDeletePath, bad);
        } else {
            rig.backend->onJson("POST", kDeletePath, {{"status", false}, {"message", "mismatch"}}, 422);
        }
        QFETCH(QStringList, texts);
        finish(c->deleteAccount());
        QCOMPARE(rig.alerts->texts, texts);
        QCOMPARE(c->passwordInput->text(), QStringLiteral("a"));
        QCOMPARE(c->passwordConfirmationInput->text(), QStringLiteral("b"));
    }

    // The two flags must not affect each other. Starting from false and false, the password toggle
    // gives true and false; the confirmation toggle then gives true and true, and a second
    // password toggle ends at false and true.
    void togglesFlipOwnFlag() {
        ProfileController* c = make(fullProfile());
        QVERIFY(!c->showPassword() && !c->showConfirmationPassword());
        c->togglePassword();
        QVERIFY(c->showPassword() && !c->showConfirmationPassword());
        c->toggleConfirmationPassword();
        c->togglePassword();
        QVERIFY(!c->showPassword() && c->showConfirmationPassword());
    }
};

QB_TEST(ProfileControllerTest)
#include "profile_controller_test.moc"
