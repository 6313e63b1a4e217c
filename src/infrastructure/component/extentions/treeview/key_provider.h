#pragma once
// Hands out node keys: a new number for a node without one, the node's own key otherwise, which
// must not repeat.
#include <QSet>

#include "infrastructure/component/extentions/treeview/tree_node.h"

class KeyProvider {
public:
    // Throws std::invalid_argument when a node brings a key already seen.
    TreeNodeKey key(const std::optional<TreeNodeKey>& key);

private:
    int counter_ = 0;
    QSet<TreeNodeKey> keys_;
};
