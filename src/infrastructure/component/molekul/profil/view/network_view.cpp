/*
 * Draws the downlines held by the controller as a tree and redraws it when the network data or the
 * expand-all flag notifies. The heading buttons only write that flag; the listener then leads to
 * buildTree, which sets the tree state, converts the data to nodes and puts a new TreeView in the
 * scroll area. The tree state belongs to this widget and outlives each single tree.
 */
#include "infrastructure/component/molekul/profil/view/network_view.h"

#include "infrastructure/component/extentions/treeview/copy_tree_nodes.h"
#include "infrastructure/component/extentions/treeview/tree_heading.h"
#include "infrastructure/component/extentions/treeview/tree_controller.h"
#include "infrastructure/component/extentions/treeview/tree_view.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/profil/controllers/profile_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

QList<TreeNode> NetworkView::toTreeNodes(const QList<profile::Network>& downlines) {
    QList<TreeNode> nodes;
    nodes.reserve(downlines.size());
    for (const profile::Network& d : downlines) {
        TreeNode n;
        const QString name = d.name.value_or(QString());
        n.content = name.isEmpty() ? d.email.value_or(QString()) : name;
        // The recursion ends at a downline without downlines of its own, whose children stay
        // empty.
        if (!d.downlines.isEmpty()) n.children = toTreeNodes(d.downlines);
        nodes.append(std::move(n));
    }
    return nodes;
}

NetworkView::NetworkView(ProfileController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), state_(std::make_unique<TreeController>()) {
    setObjectName(QStringLiteral("NetworkView"));
    QPointer<ProfileController> guard(controller);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 16, 0, 0);
    column->setSpacing(16);
    // A press always redraws, also when the flag already had that value.
    auto setAll = [guard](bool open) {
        if (!guard) return;
        if (guard->isExpandAll() == open) guard->isExpandAll.refresh();
        else guard->isExpandAll = open;
    };
    column->addLayout(treeHeading([setAll] { setAll(false); }, [setAll] { setAll(true); }));

    area_ = new QScrollArea;
    area_->setObjectName(QStringLiteral("networkTreeArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    area_->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area_->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    column->addWidget(area_, 1);

    if (controller) {
        // Both listeners are in place before the fetch, so its result cannot be missed.
        controller->networkData.listen(this, [this] { buildTree(); });
        controller->isExpandAll.listen(this, [this] { buildTree(); });
        controller->fetchNetwork();
    }
    buildTree();
}

// Members are destroyed before the QWidget base deletes its children, so without this body state_
// would be freed while the tree still points to it.
NetworkView::~NetworkView() {
    // The rows read the tree state; they go before it.
    delete area_;
}

void NetworkView::buildTree() {
    ProfileController* c = controller_;
    // The state is set before the new tree is made. Without a controller it is collapsed and the
    // tree has no nodes.
    if (c && c->isExpandAll()) state_->expandAll();
    else state_->collapseAll();
    // The nodes bring no keys of their own, so the copy numbers them all and cannot clash.
    const QList<TreeNode> nodes = c ? copyTreeNodes(toTreeNodes(c->networkData().downlines)) : QList<TreeNode>{};
    auto* tree = new TreeView(nodes, state_.get(), 40);
    tree->setObjectName(QStringLiteral("networkTree"));
    // setWidget deletes the previous tree.
    area_->setWidget(tree);
    tree_ = tree;
}
