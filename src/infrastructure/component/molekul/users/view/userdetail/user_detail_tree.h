#pragma once
// The network tree panel of a user's detail page: the user's direct downlines in the kit's tree
// view, with "Collapse All" and "Expand All". Made anew, with a fresh tree state, each time it shows.
#include <QPointer>
#include <QWidget>

#include <memory>

#include "infrastructure/component/extentions/treeview/tree_node.h"
#include "infrastructure/component/extentions/treeview/tree_view.h"
#include "platform/record.h"

class QScrollArea;
class TreeController;
class UsersController;

class UserDetailTree : public QWidget {
    Q_OBJECT
public:
    explicit UserDetailTree(UsersController* controller, QWidget* parent = nullptr);
    ~UserDetailTree() override;

    // An object: one "key:" node per key with the value's nodes as children; a list: one leaf per
    // element, by its name or, when that is empty, its e-mail; anything else: a leaf of its text.
    static QList<TreeNode> toTreeNodes(const qb::Json& value);

    TreeView* tree() const { return tree_; }

private:
    void buildTree();
    QPointer<UsersController> controller_;
    std::unique_ptr<TreeController> state_;
    QScrollArea* area_ = nullptr;
    QPointer<TreeView> tree_;
};
