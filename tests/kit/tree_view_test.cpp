// The tree view: pre-order keys, duplicate keys, the open flags and the node rows.
#include "infrastructure/component/extentions/treeview/copy_tree_nodes.h"
#include "infrastructure/component/extentions/treeview/key_provider.h"
#include "infrastructure/component/extentions/treeview/node_widget.h"
#include "infrastructure/component/extentions/treeview/tree_controller.h"
#include "infrastructure/component/extentions/treeview/tree_view.h"
#include "test_registry.h"

#include <QLabel>
#include <QTest>
#include <QToolButton>

#include <stdexcept>

namespace {
// Key and children stay unset: the key is left for the copy to generate, and absent children are
// not the same as an empty list.
TreeNode leaf(const QString& text) {
    return TreeNode{.content = text};
}
TreeNode parent(const QString& text, QList<TreeNode> children) {
    return TreeNode{.content = text, .children = std::move(children)};
}
// [A with A1 and A2, then B]
QList<TreeNode> sample() {
    // In pre-order the generated keys are A 0, A1 1, A2 2 and B 3; the tests below count on these
    // numbers.
    return {parent(QStringLiteral("A"), {leaf(QStringLiteral("A1")), leaf(QStringLiteral("A2"))}), leaf(QStringLiteral("B"))};
}
// Puts a node's key ahead of those of its children, the order in which they are generated. A node
// without a key shows as -1, so a missing key cannot pass for a generated one, which starts at 0.
QList<int> preorderKeys(const QList<TreeNode>& nodes) {
    QList<int> out;
    for (const TreeNode& n : nodes) {
        out << (n.key ? n.key->value : -1);
        if (n.children) out << preorderKeys(*n.children);
    }
    return out;
}
// The rows' texts as drawn, top to bottom.
QStringList shownRows(QWidget* root) {
    // isVisibleTo(root) asks whether a label would show if root did, so this also works on a view
    // that was not shown. The list keeps the order in which findChildren meets the labels.
    QStringList out;
    for (QLabel* l : root->findChildren<QLabel*>(QStringLiteral("nodeContent")))
        if (l->isVisibleTo(root)) out << l->text();
    return out;
}
// Gives the first node widget with this text, whether or not it is visible, or nullptr. The texts
// within a tree therefore have to differ.
NodeWidget* nodeOf(QWidget* root, const QString& text) {
    for (NodeWidget* n : root->findChildren<NodeWidget*>())
        if (n->node().content == text) return n;
    return nullptr;
}
}  // namespace

// Keys tie the parts together: copying numbers the nodes by position, and TreeController remembers
// the open nodes by those numbers. Where a test has both, the controller is declared before the
// view that holds its address, so it is destroyed after the view.
class TreeViewTest : public QObject {
    Q_OBJECT
private slots:
    void keysFollowPreOrder() {
        const QList<TreeNode> copy = copyTreeNodes(sample());
        QCOMPARE(preorderKeys(copy), (QList<int>{0, 1, 2, 3}));
        QCOMPARE(copy.at(0).content, QStringLiteral("A"));
        QVERIFY(!copy.at(1).children);  // absent children stay absent
        // The same shape gets the same keys at every copy.
        QCOMPARE(preorderKeys(copyTreeNodes(sample())), preorderKeys(copy));
    }

    void duplicateKeysFail_data() {
        QTest::addColumn<bool>("nested");
        QTest::newRow("siblings") << false;
        QTest::newRow("parent and child") << true;
    }
    void duplicateKeysFail() {
        QFETCH(bool, nested);
        TreeNode a = leaf(QStringLiteral("a"));
        a.key = TreeNodeKey{7};
        TreeNode b = leaf(QStringLiteral("b"));
        b.key = TreeNodeKey{7};
        QList<TreeNode> nodes;
        // Both nodes carry key 7, once side by side in one list and once as parent and child. The
        // second shape shows that keys must be unique in the whole tree and not just among
        // siblings.
        if (nested) {
            a.children = QList<TreeNode>{b};
            nodes = {a};
        } else {
            nodes = {a, b};
        }
        try {
            copyTreeNodes(nodes);
            // QFAIL returns from the slot, so the checks on the view below are reached only after
            // the expected exception.
            QFAIL("no error");
        } catch (const std::invalid_argument& e) {
            QCOMPARE(QString::fromStdString(e.what()),
                     QStringLiteral("There should not be nodes with the same kays. Duplicate value found: 7."));
        }
        // The tree view reports it and draws no tree.
        TreeController c;
        // Has to come before the view is made, because the constructor already writes the warning.
        // Qt Test also fails the test if the announced message does not arrive.
        QTest::ignoreMessage(QtWarningMsg, "There should not be nodes with the same kays. Duplicate value found: 7.");
        TreeView view(nodes, &c);
        QCOMPARE(view.error(), QStringLiteral("There should not be nodes with the same kays. Duplicate value found: 7."));
        QVERIFY(view.findChildren<NodeWidget*>().isEmpty());
    }

    void generatedKeysNeverClash() {
        KeyProvider keys;
        QCOMPARE(keys.key(std::nullopt).value, 0);
        // A given key comes back as it is, even though 0 was generated just before, and it does
        // not move the counter on: the next generated key is 1.
        QCOMPARE(keys.key(TreeNodeKey{0}).value, 0);  // generated keys are not compared
        QCOMPARE(keys.key(std::nullopt).value, 1);
    }

    void controllerFlags() {
        TreeController c;
        const TreeNodeKey k{1}, other{2};
        QVERIFY(!c.isNodeExpanded(k));
        c.toggleNodeExpanded(k);
        QVERIFY(c.isNodeExpanded(k));
        // The flag for all nodes reaches other, which has no entry of its own. A later toggle of k
        // overrides it for k alone, and collapseAll then closes both, including nodes toggled one
        // by one.
        c.expandAll();
        QVERIFY(c.isNodeExpanded(other));
        c.toggleNodeExpanded(k);  // stores false for this node only
        QVERIFY(!c.isNodeExpanded(k));
        QVERIFY(c.isNodeExpanded(other));
        c.collapseAll();
        QVERIFY(!c.isNodeExpanded(k));
        QVERIFY(!c.isNodeExpanded(other));
    }

    void emptyListDrawsAnEmptyColumn() {
        TreeController c;
        TreeView view({}, &c);
        QVERIFY(view.findChildren<NodeWidget*>().isEmpty());
        // A view that failed on its list has no node widgets either; finding the column shows that
        // the empty list was really drawn.
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("treeNodes")));
    }

    void leafRows_data() {
        QTest::addColumn<bool>("emptyChildren");
        QTest::addColumn<bool>("markedOpen");
        QTest::newRow("no children") << false << false;
        QTest::newRow("empty children") << true << false;
        QTest::newRow("leaf marked open") << true << true;
    }
    void leafRows() {
        QFETCH(bool, emptyChildren);
        QFETCH(bool, markedOpen);
        TreeNode n = leaf(QStringLiteral("solo"));
        if (emptyChildren) n.children = QList<TreeNode>{};
        TreeController c;
        // Opens every node, the leaf included. The leaf must still have the person icon, a
        // disabled button and no column for children, so the open flag counts only for nodes with
        // children.
        if (markedOpen) c.expandAll();
        TreeView view({n}, &c);
        NodeWidget* row = nodeOf(&view, QStringLiteral("solo"));
        // Ends the test if the row is missing, before the pointer is used.
        QVERIFY(row);
        QCOMPARE(row->iconName(), QString::fromLatin1(NodeWidget::personIcon));
        QVERIFY(!row->button()->isEnabled());
        QVERIFY(!row->childrenColumn());
    }

    void pressOpensAndClosesANode() {
        TreeController c;
        TreeView view(sample(), &c);
        view.show();
        NodeWidget* a = nodeOf(&view, QStringLiteral("A"));
        // A closed parent has the group icon and an open one the person icon, the same as a leaf.
        // The icon alone therefore does not tell an open parent from a leaf.
        QCOMPARE(a->iconName(), QString::fromLatin1(NodeWidget::groupIcon));
        QCOMPARE(shownRows(&view), (QStringList{"A", "B"}));
        QTest::mouseClick(a->button(), Qt::LeftButton);
        QCOMPARE(a->iconName(), QString::fromLatin1(NodeWidget::personIcon));
        QVERIFY(c.isNodeExpanded(TreeNodeKey{0}));
        QCOMPARE(shownRows(&view), (QStringList{"A", "A1", "A2", "B"}));
        // The children stand 40 to the right of their parent's row.
        NodeWidget* a1 = nodeOf(&view, QStringLiteral("A1"));
        // The two rows may have different parent widgets, so both positions are mapped to the view
        // before they are subtracted.
        QCOMPARE(a1->mapTo(&view, QPoint(0, 0)).x() - a->mapTo(&view, QPoint(0, 0)).x(), 40);
        QTest::mouseClick(a->button(), Qt::LeftButton);
        QCOMPARE(a->iconName(), QString::fromLatin1(NodeWidget::groupIcon));
        QCOMPARE(shownRows(&view), (QStringList{"A", "B"}));
    }

    void hostRedrawKeepsOpenNodesByPosition() {
        TreeController c;
        // Key 0 is marked open before there is a view. The nodes of sample() have no keys, but
        // numbering them again gives A key 0, so the flag finds it. This holds as long as the
        // shape of the tree stays the same.
        c.toggleNodeExpanded(TreeNodeKey{0});
        TreeView view(sample(), &c);  // fresh nodes without keys, as the hosts build them
        QCOMPARE(shownRows(&view), (QStringList{"A", "A1", "A2", "B"}));
        c.collapseAll();
        TreeView again(sample(), &c);
        QCOMPARE(shownRows(&again), (QStringList{"A", "B"}));
    }
};

#include "tree_view_test.moc"
QB_TEST(TreeViewTest)
