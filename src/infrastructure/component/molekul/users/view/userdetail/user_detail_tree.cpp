/*
 * Shows the downlines of the controller's `detailUser` as a tree under a heading with collapse and
 * expand buttons. The buttons only call the controller; the panel listens to `isExpandAll` and
 * `detailUser`, and a change in either runs `buildTree()`. That method sets the shared tree state,
 * turns the downlines into JSON and then into nodes, and puts a new view in the scroll area.
 */
#include "infrastructure/component/molekul/users/view/userdetail/user_detail_tree.h"

#include "infrastructure/component/extentions/treeview/copy_tree_nodes.h"
#include "infrastructure/component/extentions/treeview/tree_heading.h"
#include "infrastructure/component/extentions/treeview/tree_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/users/controllers/users_controller.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// A string comes without its quotes; other values come as their JSON text, so 5 gives "5" and null
// gives "null".
QString jsonText(const qb::Json& v) {
    return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString::fromStdString(v.dump());
}

}  // namespace

QList<TreeNode> UserDetailTree::toTreeNodes(const qb::Json& value) {
    QList<TreeNode> nodes;
    if (value.is_object()) {
        // Recursion gives each key its own branch: {"a": 1} becomes "a:" with the single child
        // "1".
        for (const auto& [key, v] : value.items())
            nodes.append({.content = QString::fromStdString(key) + u':', .children = toTreeNodes(v)});
    } else if (value.is_array()) {
        for (const auto& e : value) {
            // `value()` works on objects only, hence the guards; an element of another kind ends
            // as a leaf with empty text.
            const qb::Json name = e.is_object() ? e.value("name", qb::Json()) : qb::Json();
            const QString n = name.is_string() ? jsonText(name) : QString();
            const qb::Json mail = e.is_object() ? e.value("email", qb::Json()) : qb::Json();
            nodes.append({.content = n.isEmpty() && mail.is_string() ? jsonText(mail) : n});
        }
    } else {
        nodes.append({.content = jsonText(value)});
    }
    return nodes;
}

UserDetailTree::UserDetailTree(UsersController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller), state_(std::make_unique<TreeController>()) {
    setObjectName(QStringLiteral("UserDetailTree"));
    // The heading's callbacks may run after the controller is gone, so they hold a guarded
    // pointer.
    QPointer<UsersController> guard(controller);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addLayout(treeHeading(
        [guard] {
            if (guard) guard->setExpandAll(false);
        },
        [guard] {
            if (guard) guard->setExpandAll(true);
        }));
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::lightGrey).name()));
    column->addWidget(line);
    area_ = new QScrollArea;
    area_->setObjectName(QStringLiteral("networkTreeArea"));
    area_->setFrameShape(QFrame::NoFrame);
    area_->setWidgetResizable(true);
    column->addWidget(area_, 1);
    if (controller) {
        controller->detailUser.listen(this, [this] { buildTree(); });
        controller->isExpandAll.listen(this, [this] { buildTree(); });
    }
    buildTree();
}

// Left to the QWidget base destructor, the child widgets would be deleted only after the member
// `state_`.
UserDetailTree::~UserDetailTree() {
    // The rows read the tree state; they go before it.
    delete area_;
}

void UserDetailTree::buildTree() {
    UsersController* c = controller_;
    // The state is set before the view is built on it. Without a controller it is collapsed and
    // the tree is empty.
    if (c && c->isExpandAll()) state_->expandAll();
    else state_->collapseAll();
    QList<TreeNode> nodes;
    if (c) {
        qb::Json downlines = qb::Json::array();
        for (const auto& d : c->detailUser().downlines) downlines.push_back(qb::toJson(d));
        nodes = copyTreeNodes(toTreeNodes(downlines));
    }
    auto* tree = new TreeView(nodes, state_.get(), 40);
    tree->setObjectName(QStringLiteral("networkTree"));
    // The scroll area deletes the view it held before and owns the new one; `tree_` merely watches
    // it.
    area_->setWidget(tree);
    tree_ = tree;
}
