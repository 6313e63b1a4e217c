#pragma once
// A tree of labelled nodes drawn as indented rows; which nodes are open is the host's
// TreeController's.
#include <QWidget>

#include "infrastructure/component/extentions/treeview/tree_node.h"

class TreeController;

class TreeView : public QWidget {
    Q_OBJECT
public:
    // The nodes are copied and keyed in pre-order. Nodes that bring a repeated key draw
    // nothing; `error()` then tells the duplicate.
    TreeView(const QList<TreeNode>& nodes, TreeController* controller, qreal indent = 40, QWidget* parent = nullptr);

    const QList<TreeNode>& nodes() const { return nodes_; }
    QString error() const { return error_; }

private:
    QList<TreeNode> nodes_;
    TreeController* controller_;
    QString error_;
};
