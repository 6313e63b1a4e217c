/*
 * Copies a tree recursively, passing one KeyProvider by reference through the levels so that
 * numbering and the duplicate check span the whole tree.
 */
#include "infrastructure/component/extentions/treeview/copy_tree_nodes.h"

#include "infrastructure/component/extentions/treeview/key_provider.h"

namespace {
// Without keys, A with children B and C followed by D gets 0, 1, 2 and 3.
QList<TreeNode> copy(const QList<TreeNode>& nodes, KeyProvider& keys) {
    QList<TreeNode> out;
    out.reserve(nodes.size());
    for (const TreeNode& n : nodes) {
        TreeNode c;
        c.content = n.content;
        c.key = keys.key(n.key);  // before the children: pre-order
        if (n.children) c.children = copy(*n.children, keys);
        out.append(std::move(c));
    }
    return out;
}
}  // namespace

QList<TreeNode> copyTreeNodes(const QList<TreeNode>& nodes) {
    KeyProvider keys;
    return copy(nodes, keys);
}
