#pragma once
// One row of the tree: the open/close icon button and the node's text, and below it, moved in by
// the indent, the children of an open node.
#include <QWidget>

#include "infrastructure/component/extentions/treeview/tree_node.h"

class QToolButton;
class TreeController;

class NodeWidget : public QWidget {
    Q_OBJECT
public:
    static constexpr auto personIcon = "assets/icons/ic_personnetwork.svg";
    static constexpr auto groupIcon = "assets/icons/ic_groupsnetwork.svg";

    NodeWidget(TreeNode node, qreal indent, TreeController* controller, QWidget* parent = nullptr);

    QToolButton* button() const { return button_; }
    QString iconName() const { return iconName_; }
    // The children's column, or null while closed or for a leaf.
    QWidget* childrenColumn() const { return children_; }
    const TreeNode& node() const { return node_; }

private:
    void rebuild();

    TreeNode node_;
    qreal indent_;
    TreeController* controller_;
    QToolButton* button_ = nullptr;
    QWidget* children_ = nullptr;
    QString iconName_;
};

// A left-aligned column of one row per node, in order.
QWidget* buildNodes(const QList<TreeNode>& nodes, TreeController* controller, QWidget* parent = nullptr);
