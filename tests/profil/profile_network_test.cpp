/*
 * Checks the profile's network tab from the JSON reply to the tree on screen. The first tests
 * parse replies and turn downlines into tree nodes without opening a page; the others script a
 * network reply in the rig, open the profile, choose the tab and count the node widgets that
 * exist. Closed nodes have no child widgets, so that count tells how far the tree is open. The
 * network reply has to be scripted before the page opens, because the controller's start already
 * reads it once and choosing the tab reads it again.
 */
#include "datalayers/models/profil/network_response_model.h"
#include "datalayers/models/profil/roles_request_profil_response_model.h"
#include "datalayers/models/profil/roles_request_response_model.h"
#include "infrastructure/component/extentions/treeview/node_widget.h"
#include "infrastructure/component/extentions/treeview/tree_view.h"
#include "infrastructure/component/molekul/profil/view/network_view.h"
#include "profil_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

using qb::Json;
using namespace profilfixture;

namespace {

// The email doubles as the id. Without a third argument the person gets an empty downline array
// and so becomes a leaf.
Json person(const char* name, const char* email, const Json& downlines = Json::array()) {
    return {{"id", email}, {"name", name}, {"email", email}, {"downlines", downlines}};
}

// Four levels: A > A1 > A11 > A111, and B (a leaf) with an empty name.
Json fourLevels() {
    return Json::array({person("Andi", "andi@x.id",
                               Json::array({person("Rudi", "rudi@x.id",
                                                   Json::array({person("Fajar", "fajar@x.id",
                                                                       Json::array({person("Dimas", "dimas@x.id")}))})),
                                            person("Maya", "maya@x.id")})),
                        person("", "nur@x.id")});
}

QList<NodeWidget*> nodes(NetworkView* v) {
    // The search goes through all depths, so the result holds the roots and also the children of
    // opened nodes. It is empty while the view has no tree.
    return v->tree() ? v->tree()->findChildren<NodeWidget*>() : QList<NodeWidget*>{};
}

// Finds a node by its shown text, which is the email when the name is empty. It gives null for a
// person whose parent is still closed, since that widget does not exist yet.
NodeWidget* node(NetworkView* v, const QString& content) {
    for (NodeWidget* n : nodes(v))
        if (n->node().content == content) return n;
    return nullptr;
}

// Every node with children is open, at every depth.
bool allOpen(NetworkView* v) {
    const auto all = nodes(v);
    for (NodeWidget* n : all)
        if (!n->node().isLeaf() && !n->childrenColumn()) return false;
    // Six is the size of fourLevels(): two roots, Rudi, Maya, Fajar and Dimas. The count keeps an
    // empty tree from passing, as the loop alone would find nothing closed in it. This helper
    // therefore fits that data only.
    return all.size() == 6;
}

}  // namespace

class ProfileNetworkTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Returns null when the profile does not open. The tree may still be on its way when this
    // returns, so callers wait for the node count before they use a node.
    NetworkView* openTab() {
        ProfileScreen* s = openProfile(rig, fullProfile());
        if (!s) return nullptr;
        auto* v = chooseTab<NetworkView>(s, 3);
        return v;
    }
    static ProfileController* controller() { return qb::Registry::instance().find<ProfileController>(); }
    static QWidget* button(NetworkView* v, const char* name) { return v->findChild<QWidget*>(QLatin1String(name)); }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void readsReplies_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<bool>("readable");
        // The innermost downlines are null, which must read as an empty list and not make the
        // reply unreadable.
        QTest::newRow("deep") << QByteArray(
            "{\"status\":true,\"data\":{\"id\":\"1\",\"downlines\":[{\"name\":\"a\",\"downlines\":[{\"name\":\"b\","
            "\"downlines\":[{\"name\":\"c\",\"downlines\":null}]}]}]}}") << true;
        QTest::newRow("without data") << QByteArray("{\"status\":true}") << false;
        QTest::newRow("null data") << QByteArray("{\"status\":true,\"data\":null}") << false;
        // The id has to be a string. A number there makes the whole reply unreadable, not just
        // that field empty.
        QTest::newRow("numeric id") << QByteArray("{\"status\":true,\"data\":{\"id\":1}}") << false;
        QTest::newRow("downline not an object") << QByteArray("{\"status\":true,\"data\":{\"downlines\":[\"x\"]}}")
                                                << false;
    }
    void readsReplies() {
        QFETCH(QByteArray, body);
        QFETCH(bool, readable);
        const auto r = qb::fromJsonBytes<profile::NetworkResponse>(body);
        QCOMPARE(r.has_value(), readable);
        // The unreadable rows stop at the comparison above, because they have no value to look
        // into.
        if (readable) {
            QCOMPARE(r->data->downlines.first().downlines.first().downlines.first().name, std::optional<QString>("c"));
            QVERIFY(r->data->downlines.first().downlines.first().downlines.first().downlines.isEmpty());
        }
    }

    // The two role files' namesakes are distinct records with their own keys.
    void roleNamesakes() {
        // Checked while compiling: if one record became an alias of the other, this test would no
        // longer build.
        static_assert(!std::is_same_v<profile::roles_request::Datum, profile::roles_request_profil::Datum>);
        static_assert(!std::is_same_v<profile::roles_request::Role, profile::roles_request_profil::Role>);
        // Field types are mixed on purpose: reason and country_id are numbers while province_id is
        // a string, and the date arrives as text and is read into a QDate.
        const auto own = qb::fromJsonBytes<profile::RolesProfilResponse>(
            "{\"status\":true,\"data\":[{\"id\":\"5\",\"status\":\"Open\",\"reason\":3,\"role\":{\"name\":\"Sales\","
            "\"group\":{\"name\":\"Team\"}},\"user\":{\"date_of_birth\":\"1990-01-05\",\"country_id\":62,"
            "\"province_id\":\"32\",\"password_otp\":\"123456\"}}]}");
        QVERIFY(own);
        QCOMPARE(own->data.first().role->group->name, std::optional<QString>("Team"));
        QCOMPARE(own->data.first().user->dateOfBirth, std::optional<QDate>(QDate(1990, 1, 5)));
        // Another user's reset code is never kept.
        QVERIFY(!own->toJson()["data"][0]["user"].contains("password_otp"));
        // The same country_id written as a string makes the whole reply unreadable, even though it
        // sits deep inside one row.
        QVERIFY(!qb::fromJsonBytes<profile::RolesProfilResponse>(
            "{\"status\":true,\"data\":[{\"user\":{\"country_id\":\"62\"}}]}"));
        // Null data is accepted in this reply, unlike in the network reply, where it makes reading
        // fail.
        QVERIFY(qb::fromJsonBytes<profile::RolesRequestResponse>("{\"status\":true,\"data\":null}"));
    }

    void toTreeNodes() {
        const auto r = qb::fromJson<profile::NetworkResponse>({{"status", true}, {"data", {{"downlines", fourLevels()}}}});
        QVERIFY(r);
        const QList<TreeNode> n = NetworkView::toTreeNodes(r->data->downlines);
        QCOMPARE(n.size(), 2);
        QCOMPARE(n[0].content, QStringLiteral("Andi"));
        // The second root has an empty name, so its email is shown instead of a blank node.
        QCOMPARE(n[1].content, QStringLiteral("nur@x.id"));
        QVERIFY(n[1].isLeaf());
        // Follows the first child at each step, Andi, Rudi, Fajar, Dimas, to show that no level is
        // lost in the conversion.
        QCOMPARE((*(*(*n[0].children)[0].children)[0].children)[0].content, QStringLiteral("Dimas"));
        QVERIFY((*n[0].children)[1].isLeaf());
    }

    void expandAndCollapseAll() {
        rig.network(fourLevels());
        NetworkView* v = openTab();
        QVERIFY(v);
        QTRY_COMPARE(nodes(v).size(), 2);  // closed: only the roots
        // A closed node with children carries the group icon and an open one the person icon, so
        // the icon tells the state as well as the columns do.
        QCOMPARE(node(v, "Andi")->iconName(), QString::fromLatin1(NodeWidget::groupIcon));
        clickWidget(button(v, "expandAllButton"));
        QTRY_VERIFY(allOpen(v));
        QCOMPARE(node(v, "Andi")->iconName(), QString::fromLatin1(NodeWidget::personIcon));
        // Still all open after the next reload.
        QTRY_COMPARE(rig.requests(kNetworkPath), 2);  // the start's and the tab's
        finish(controller()->fetchNetwork());
        QCOMPARE(rig.requests(kNetworkPath), 3);
        QVERIFY(allOpen(v));
        // A node closed by hand opens again at the next rebuild.
        clickWidget(node(v, "Rudi")->button());
        QVERIFY(!node(v, "Rudi")->childrenColumn());
        finish(controller()->fetchNetwork());
        QVERIFY(allOpen(v));
        clickWidget(button(v, "collapseAllButton"));
        QTRY_COMPARE(nodes(v).size(), 2);
        // The tree and the controller's flag must agree, since the flag decides how the next
        // rebuild draws the nodes.
        QVERIFY(!controller()->isExpandAll());
    }

    // Opening a node by hand changes that widget and not the controller's flag, so the next
    // rebuild closes it again. Andi opened gives 4 nodes: the two roots, Rudi and Maya; Rudi stays
    // closed, so Fajar and Dimas are not there.
    void handOpenedClosesAtRebuild() {
        rig.network(fourLevels());
        NetworkView* v = openTab();
        QVERIFY(v);
        QTRY_COMPARE(nodes(v).size(), 2);
        clickWidget(node(v, "Andi")->button());
        QVERIFY(node(v, "Andi")->childrenColumn());
        QCOMPARE(nodes(v).size(), 4);
        // Pressing "Collapse All" while already collapsed still redraws.
        clickWidget(button(v, "collapseAllButton"));
        QTRY_COMPARE(nodes(v).size(), 2);
        clickWidget(node(v, "Andi")->button());
        QCOMPARE(nodes(v).size(), 4);
        finish(controller()->fetchNetwork());
        QTRY_COMPARE(nodes(v).size(), 2);
    }

    void leafIconDoesNothing() {
        rig.network(fourLevels());
        NetworkView* v = openTab();
        QVERIFY(v);
        QTRY_VERIFY(node(v, "nur@x.id"));
        // A leaf has no column to open, so pressing its icon must leave the icon, the column and
        // the node count as they were.
        NodeWidget* leaf = node(v, "nur@x.id");
        clickWidget(leaf->button());
        QVERIFY(!leaf->childrenColumn());
        QCOMPARE(leaf->iconName(), QString::fromLatin1(NodeWidget::personIcon));
        QCOMPARE(nodes(v).size(), 2);
    }

    void replyWithoutDataKeepsTree() {
        rig.network(fourLevels());
        NetworkView* v = openTab();
        QVERIFY(v);
        QTRY_COMPARE(nodes(v).size(), 2);
        QTRY_COMPARE(rig.requests(kNetworkPath), 2);
        // A true status without data cannot be read as a network reply, so it ends in the general
        // error text. The tree on screen and the controller's data both keep the two roots from
        // the earlier reply.
        rig.backend->onJson("GET", kNetworkPath, {{"status", true}, {"message", "ok"}});
        finish(controller()->fetchNetwork());
        QCOMPARE(rig.alerts->texts, QStringList{"An unknown network error has occurred"});
        QCOMPARE(nodes(v).size(), 2);
        QCOMPARE(controller()->networkData().downlines.size(), 2);
        // `status` false changes nothing and shows nothing more.
        rig.backend->onJson("GET", kNetworkPath, {{"status", false}, {"data", {{"downlines", Json::array()}}}});
        finish(controller()->fetchNetwork());
        QCOMPARE(rig.alerts->texts.size(), 1);
        QCOMPARE(nodes(v).size(), 2);
    }

    void noDownlines() {
        NetworkView* v = openTab();
        QVERIFY(v);
        // Waits for the start's read and the tab's read, so that the empty tree below is the
        // result of replies and not of looking too early.
        QTRY_VERIFY(rig.requests(kNetworkPath) >= 2);
        QVERIFY(qbtest::settle());
        QCOMPARE(v->findChild<QLabel*>("networkTreeTitle")->text(), QStringLiteral("Network Tree"));
        QVERIFY(button(v, "collapseAllButton") && button(v, "expandAllButton"));
        QVERIFY(v->tree());
        // The tree widget, its title and both buttons are present even with nobody in the network,
        // and an empty network raises no alert.
        QCOMPARE(nodes(v).size(), 0);
        QCOMPARE(rig.alerts->texts, QStringList());
    }

    void startAndTabLoad() {
        ProfileScreen* s = openProfile(rig, fullProfile());
        QVERIFY(s);
        // The controller's start reads the network once.
        QTRY_COMPARE(rig.requests(kNetworkPath), 1);
        chooseTab<QWidget>(s, 3);
        QTRY_COMPARE(rig.requests(kNetworkPath), 2);
        // Leaving for another tab and coming back reads the network again: the count goes from 2
        // to 3.
        chooseTab<QWidget>(s, 1);
        chooseTab<QWidget>(s, 3);
        QTRY_COMPARE(rig.requests(kNetworkPath), 3);
    }

    void deepTreeScrollsBothWays() {
        Json deep = Json::array();
        // Builds from the inside out: level 30 is made first with no downlines, and each turn
        // wraps the previous result, so level 1 ends up as the only root.
        for (int level = 30; level >= 1; --level) {
            const std::string name = "Mitra dengan nama yang cukup panjang tingkat " + std::to_string(level);
            Json p{{"name", name}, {"email", name + "@x.id"}, {"downlines", deep}};
            deep = Json::array({p});
        }
        rig.network(deep);
        NetworkView* v = openTab();
        QVERIFY(v);
        // The fixed size is smaller than the tree in both directions, and the view must be shown
        // to be laid out; the scroll bar ranges checked below depend on both.
        v->resize(600, 400);
        v->show();
        clickWidget(button(v, "expandAllButton"));
        // One person per level, so 30 nodes means that the last level is open too.
        QTRY_COMPARE(nodes(v).size(), 30);
        auto* area = v->findChild<QScrollArea*>("networkTreeArea");
        QTRY_VERIFY(area->horizontalScrollBar()->maximum() > 0);
        QVERIFY(area->verticalScrollBar()->maximum() > 0);
    }
};

QB_TEST(ProfileNetworkTest)
#include "profile_network_test.moc"
