#pragma once
// Which tree nodes are open, by key; nodes without an entry follow the default.
#include <QHash>

#include "infrastructure/component/extentions/treeview/tree_node.h"

class TreeController {
public:
    explicit TreeController(bool allNodesExpanded = false) : allNodesExpanded_(allNodesExpanded) {}

    bool isNodeExpanded(const TreeNodeKey& key) const { return expanded_.value(key, allNodesExpanded_); }
    void toggleNodeExpanded(const TreeNodeKey& key) { expanded_.insert(key, !isNodeExpanded(key)); }
    void expandAll() {
        allNodesExpanded_ = true;
        expanded_.clear();
    }
    void collapseAll() {
        allNodesExpanded_ = false;
        expanded_.clear();
    }

private:
    bool allNodesExpanded_;
    QHash<TreeNodeKey, bool> expanded_;
};
