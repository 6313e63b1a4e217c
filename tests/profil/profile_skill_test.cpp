/*
 * Exercises loading, searching, adding and deleting a profile's skills against a fake back end,
 * partly by calling ProfileController directly and partly by pressing widgets in SkillView. A test
 * first registers the replies it needs, then triggers the load or click, then checks the recorded
 * requests, the controller's lists, the alerts or the shown labels. Replies have to be in place
 * before the step that asks for them, and a second registration changes what later loads receive.
 * Outcomes that arrive through the event loop are awaited with QTRY or waitFor, while claims that
 * nothing happened come after settle().
 */
#include "patience.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/profil/view/skill_view.h"
#include "profil_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

using qb::Json;
using namespace profilfixture;

namespace {

// The name is a Json value rather than a string so that a test can pass null, as search() does for
// skill 3.
Json skill(const char* id, const Json& name) {
    return {{"id", id}, {"name", name}, {"pivot", {{"user_id", "7"}, {"skill_id", id}}}};
}

// The rows go into one reply whatever page is asked for, while meta keeps per_page at 100. The
// names are lower case so that addDialog() can see them capitalised in the menu.
Json catalogue(int count) {
    Json rows = Json::array();
    for (int i = 1; i <= count; ++i)
        rows.push_back({{"id", std::to_string(i)}, {"name", "keahlian nomor " + std::to_string(i)}});
    return {{"status", true}, {"data", {{"data", rows}, {"links", {{"first", "x"}, {"last", "y"}}},
                                        {"meta", {{"current_page", 1}, {"per_page", 100}, {"total", count}}}}}};
}

// Keeps the order in which the ids were sent, so a comparison with the result checks order and
// repeats as well as membership.
QStringList selectedOf(const RecordedRequest& r) {
    QStringList out;
    for (const auto& v : r.json["selected"]) out << QString::fromStdString(v.get<std::string>());
    return out;
}

}  // namespace

class ProfileSkillTest : public QObject {
    Q_OBJECT
    Rig rig;

    void ownSkills(const Json& rows) { rig.backend->onJson("GET", kOwnSkillPath, {{"status", true}, {"data", rows}}); }
    ProfileController* controller() {
        ProfileControllerBinding::dependencies();
        return qb::Registry::instance().find<ProfileController>();
    }
    // Opens the profile with its second tab chosen. The count is taken before the tab is pressed,
    // so the wait ends on the request that the tab itself causes. Null stands for a screen that
    // did not open or a load that did not come, and callers check it with QVERIFY.
    SkillView* openSkills() {
        ProfileScreen* s = openProfile(rig, fullProfile());
        if (!s) return nullptr;
        const int loads = rig.requests(kOwnSkillPath);
        auto* v = chooseTab<SkillView>(s, 1);
        if (!qbtest::waitFor([&] { return rig.requests(kOwnSkillPath) == loads + 1; }, 5000)) return nullptr;
        if (!qbtest::settle()) return nullptr;  // the reply is stored
        return v;
    }
    static QStringList names(SkillView* v) {
        QStringList out;
        for (auto* l : v->findChildren<QLabel*>("skillName")) out << l->text();
        return out;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // Both loads are run to their end before anything is checked. The two replies differ in size,
    // 1 own skill against 3 in the catalogue, which shows that skillSelected and skillShownList
    // are filled from the own skills and skillList from the catalogue.
    void serviceCalls() {
        ownSkills(Json::array({skill("1", "Solar")}));
        rig.backend->onJson("GET", kCataloguePath, catalogue(3));
        ProfileController* c = controller();
        finish(c->fetchProfilSkill());
        finish(c->fetchSkill());
        const RecordedRequest own = rig.backend->requestsTo(kOwnSkillPath).first();
        QCOMPARE(own.method, QStringLiteral("GET"));
        QCOMPARE(own.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(own.header("Authorization").startsWith("Bearer "));
        const RecordedRequest cat = rig.backend->requestsTo(kCataloguePath).first();
        QCOMPARE(cat.query, QStringLiteral("q_paging=100"));
        QCOMPARE(cat.header("Content-Type"), QByteArray("application/json"));
        QCOMPARE(c->skillList.size(), 3);
        QCOMPARE(c->skillSelected(), QStringList{"1"});
        QCOMPARE(c->skillShownList.size(), 1);
    }

    // What the update sends for each way of changing the set.
    void updateBody_data() {
        QTest::addColumn<Json>("own");
        QTest::addColumn<QString>("search");
        QTest::addColumn<QString>("action");  // "add" with the choice, or "delete" with the card's id
        QTest::addColumn<QString>("arg");
        QTest::addColumn<QStringList>("sent");
        const Json two = Json::array({skill("1", "Solar"), skill("2", "Wiring")});
        // An update sends the complete new set, not the change: own ids 1 and 2 with choice 3 give
        // 1, 2, 3.
        QTest::newRow("add") << two << "" << "add" << "3" << QStringList{"1", "2", "3"};
        // An empty choice is appended like another id, so the list has three entries, the last one
        // empty.
        QTest::newRow("save without a choice") << two << "" << "add" << "" << QStringList{"1", "2", ""};
        // The choice is not compared with the owned ids, so 2 goes out twice.
        QTest::newRow("owned skill twice") << two << "" << "add" << "2" << QStringList{"1", "2", "2"};
        // With no id left the list holds one empty string instead of being empty.
        QTest::newRow("delete the only skill") << Json::array({skill("1", "Solar")}) << "" << "delete" << "1"
                                               << QStringList{""};
        const Json three = Json::array({skill("1", "Solar PV"), skill("2", "Wiring"), skill("3", "solar design")});
        // The search shows skills 1 and 3 and hides 2. Removing 3 still has to send 1 and 2; an
        // update built from the shown list would leave out the hidden skill.
        QTest::newRow("delete from a filtered list") << three << "SOLAR" << "delete" << "3" << QStringList{"1", "2"};
    }
    // The own skills are loaded first because the sent set starts from them, and the search is
    // applied before the change so that the filtered case acts on a shortened list.
    void updateBody() {
        QFETCH(Json, own);
        QFETCH(QString, search);
        QFETCH(QString, action);
        QFETCH(QString, arg);
        QFETCH(QStringList, sent);
        ownSkills(own);
        rig.backend->onJson("PUT", kSkillUpdatePath, {{"status", true}});
        ProfileController* c = controller();
        finish(c->fetchProfilSkill());
        c->searchSkill->setText(search);
        c->findSkill();
        if (action == u"add") {
            // addChosenSkill() takes no argument and reads the choice from the controller, so it
            // must be set first.
            c->skillChoice = arg;
            c->addChosenSkill();
        } else {
            c->deleteSkill(arg);
        }
        QTRY_COMPARE(rig.requests(kSkillUpdatePath), 1);
        const RecordedRequest r = rig.backend->requestsTo(kSkillUpdatePath).first();
        QCOMPARE(r.method, QStringLiteral("PUT"));
        QVERIFY(r.header("Content-Type").startsWith("application/json"));
        QVERIFY(r.json.is_object() && r.json.size() == 1);
        QCOMPARE(selectedOf(r), sent);
    }

    void updateOutcome_data() {
        QTest::addColumn<bool>("status");
        QTest::newRow("success") << true;
        QTest::newRow("refused") << false;
    }
    // The rows differ in the status flag of the reply body alone. Success makes the controller
    // load the own skills again, so the count rises by one and the choice is cleared; a refusal
    // gives neither alert nor reload.
    void updateOutcome() {
        QFETCH(bool, status);
        ownSkills(Json::array({skill("1", "Solar")}));
        rig.backend->onJson("PUT", kSkillUpdatePath, {{"status", status}, {"message", "from the server"}});
        ProfileController* c = controller();
        finish(c->fetchProfilSkill());
        const int loads = rig.requests(kOwnSkillPath);
        // What the server has after the update.
        ownSkills(Json::array({skill("1", "Solar"), skill("9", "Inverter")}));
        c->skillChoice = QStringLiteral("9");
        c->addChosenSkill();
        QTRY_COMPARE(rig.requests(kSkillUpdatePath), 1);
        if (status) {
            QTRY_COMPARE(rig.requests(kOwnSkillPath), loads + 1);
            QTRY_COMPARE(c->skillSelected(), (QStringList{"1", "9"}));
            QCOMPARE(rig.alerts->texts, QStringList{"Upgrade Skill Successful"});
            QCOMPARE(c->skillChoice(), QString());
            QCOMPARE(c->skillShownList.size(), 2);
        } else {
            // Without settling first, a late alert or reload would slip past the checks that
            // follow.
            QVERIFY(qbtest::settle());
            QCOMPARE(rig.alerts->texts, QStringList());
            QCOMPARE(rig.requests(kOwnSkillPath), loads);
            // The change that led to the call stays until the next reload.
            QCOMPARE(c->skillSelected(), (QStringList{"1", "9"}));
        }
    }

    void search_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("shown");
        // Empty text matches everything, including the skill whose name is null, shown as an empty
        // label. In the rows below that skill matches none of the texts.
        QTest::newRow("empty keeps all") << "" << QStringList{"Solar PV", "Kabel DC", "", "solar design"};
        QTest::newRow("any letter case") << "sOLAR" << QStringList{"Solar PV", "solar design"};
        QTest::newRow("substring") << "abel" << QStringList{"Kabel DC"};
        QTest::newRow("no match") << "baterai" << QStringList{};
    }
    void search() {
        QFETCH(QString, text);
        QFETCH(QStringList, shown);
        Json rows = Json::array({skill("1", "Solar PV"), skill("2", "Kabel DC"), skill("3", nullptr),
                                 skill("4", "solar design")});
        ownSkills(rows);
        SkillView* v = openSkills();
        QVERIFY(v);
        auto* box = v->findChild<InputVeltaroSufix*>("skillSearch");
        QVERIFY(box);
        QTest::keyClicks(box->editor(), text);
        // Typing alone does not search.
        QCOMPARE(v->findChildren<QLabel*>("skillName").size(), 4);
        clickWidget(box->searchButton());
        QTRY_COMPARE(names(v), shown);
        // The empty state follows the own skills only: the top row stays over an empty list.
        QCOMPARE(v->findChild<QStackedWidget*>("skillPages")->currentIndex(), 1);
        QVERIFY(v->findChild<QWidget*>("addSkillButton")->isVisibleTo(v));
    }

    // A reload filters the new rows by the text last searched for. Of skills 2 "Kabel DC" and 5
    // "Solar baterai" the search "solar" leaves just 5, although findSkill() is not called again
    // after the reload.
    void reloadKeepsLastSearch() {
        ownSkills(Json::array({skill("1", "Solar PV"), skill("2", "Kabel DC")}));
        rig.backend->onJson("PUT", kSkillUpdatePath, {{"status", true}});
        ProfileController* c = controller();
        finish(c->fetchProfilSkill());
        c->searchSkill->setText(QStringLiteral("solar"));
        c->findSkill();
        ownSkills(Json::array({skill("2", "Kabel DC"), skill("5", "Solar baterai")}));
        finish(c->fetchProfilSkill());
        QCOMPARE(c->skillShownList.size(), 1);
        QCOMPARE(c->skillShownList.at(0).id, std::optional<QString>("5"));
    }

    void emptyState() {
        ownSkills(Json::array());
        SkillView* v = openSkills();
        QVERIFY(v);
        QCOMPARE(v->findChild<QStackedWidget*>("skillPages")->currentIndex(), 0);
        auto* title = v->findChild<QLabel*>("screenBlankTitle");
        QVERIFY(title);
        QCOMPARE(title->text(), QStringLiteral("You don\u2019t have any skills yet"));
        QCOMPARE(v->findChild<QLabel*>("screenBlankDesc")->text(), QStringLiteral("Choose your skill first"));
        QVERIFY(v->findChild<QWidget*>("addSkillBlankButton"));
    }

    void addDialog() {
        ownSkills(Json::array({skill("1", "Solar PV")}));
        // More than the first page the dropdown offers.
        rig.backend->onJson("GET", kCataloguePath, catalogue(120));
        rig.backend->onJson("PUT", kSkillUpdatePath, {{"status", true}});
        SkillView* v = openSkills();
        QVERIFY(v);
        ProfileController* c = qb::Registry::instance().find<ProfileController>();
        // A leftover value makes the clearing visible; with a choice that was already empty it
        // would go unnoticed.
        c->skillChoice = QStringLiteral("stale");
        clickWidget(v->findChild<QWidget*>("addSkillButton"));
        auto& nav = qb::Navigator::instance();
        QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
        QCOMPARE(rig.requests(kCataloguePath), 1);
        QCOMPARE(c->skillChoice(), QString());
        auto* d = nav.currentWidget()->findChild<DropdownVeltaro*>("skillDropdown");
        QVERIFY(d);
        QCOMPARE(d->shownText(), QStringLiteral("Choose Skill"));
        const auto actions = d->menu()->actions();
        QCOMPARE(actions.size(), 100);
        QCOMPARE(actions.first()->text(), QStringLiteral("Keahlian Nomor 1"));
        // The index counts from 0, so entry 4 is the catalogue row with id "5".
        d->choose(4);
        QCOMPARE(c->skillChoice(), QStringLiteral("5"));
        clickWidget(nav.currentWidget()->findChild<QWidget*>("dialogFilledButton"));
        // Compared without a retry: the dialog is gone when the click returns, whereas the request
        // needs the event loop.
        QCOMPARE(nav.stackNames(), QStringList{"/profil"});
        QTRY_COMPARE(rig.requests(kSkillUpdatePath), 1);
        QCOMPARE(selectedOf(rig.backend->requestsTo(kSkillUpdatePath).first()), (QStringList{"1", "5"}));
        QTRY_COMPARE(rig.alerts->texts, QStringList{"Upgrade Skill Successful"});
    }

    // The search leaves one card, so the delete button found belongs to skill 3. The id has to
    // come from the pressed card: by position, index 0 of the full list would be skill 1 instead.
    // The request must still carry the hidden skills 1 and 2.
    void deleteDialogRemovesPressedCard() {
        ownSkills(Json::array({skill("1", "Solar PV"), skill("2", "Kabel DC"), skill("3", "solar design")}));
        rig.backend->onJson("PUT", kSkillUpdatePath, {{"status", true}});
        SkillView* v = openSkills();
        QVERIFY(v);
        auto* box = v->findChild<InputVeltaroSufix*>("skillSearch");
        QTest::keyClicks(box->editor(), QStringLiteral("design"));
        clickWidget(box->searchButton());
        QTRY_COMPARE(names(v), QStringList{"solar design"});
        clickWidget(v->findChild<QWidget*>("deleteSkillButton"));
        auto& nav = qb::Navigator::instance();
        QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
        auto* desc = nav.currentWidget()->findChild<QLabel*>("dialogDesc");
        QVERIFY(desc);
        QCOMPARE(desc->text(), QStringLiteral("Are you sure to delete skill solar design?"));
        // "Cancel" only closes.
        clickWidget(nav.currentWidget()->findChild<QWidget*>("dialogOutlinedButton"));
        QTRY_COMPARE(nav.stackNames(), QStringList{"/profil"});
        QCOMPARE(rig.requests(kSkillUpdatePath), 0);
        clickWidget(v->findChild<QWidget*>("deleteSkillButton"));
        QTRY_COMPARE(nav.stackNames().last(), QStringLiteral("dialog"));
        clickWidget(nav.currentWidget()->findChild<QWidget*>("dialogFilledButton"));
        QTRY_COMPARE(rig.requests(kSkillUpdatePath), 1);
        QCOMPARE(selectedOf(rig.backend->requestsTo(kSkillUpdatePath).first()), (QStringList{"1", "2"}));
    }

    // Opening the profile asks for no skills; choosing the tab does, and leaving and choosing it
    // again asks once more, so the first visit's reply does not stand in for a new load.
    void tabLoadsEachTimeChosen() {
        ownSkills(Json::array());
        ProfileScreen* s = openProfile(rig, fullProfile());
        QVERIFY(s);
        QCOMPARE(rig.requests(kOwnSkillPath), 0);
        chooseTab<SkillView>(s, 1);
        QTRY_COMPARE(rig.requests(kOwnSkillPath), 1);
        chooseTab<QWidget>(s, 0);
        chooseTab<SkillView>(s, 1);
        QTRY_COMPARE(rig.requests(kOwnSkillPath), 2);
    }
};

QB_TEST(ProfileSkillTest)
#include "profile_skill_test.moc"
