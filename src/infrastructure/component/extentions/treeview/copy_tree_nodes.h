#pragma once
// The tree view's copy of its nodes, every node keyed: keys are handed out in pre-order, so a
// tree of the same shape gets the same keys at every redraw.
#include "infrastructure/component/extentions/treeview/tree_node.h"

// Throws std::invalid_argument, with the duplicate-key message, when two nodes bring one key.
QList<TreeNode> copyTreeNodes(const QList<TreeNode>& nodes);
