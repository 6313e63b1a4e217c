#pragma once
// A node of the tree view: what its row shows after the icon, its children and its key.
#include <QHash>
#include <QList>
#include <QString>

#include <optional>

struct TreeNodeKey {
    int value = 0;
    bool operator==(const TreeNodeKey&) const = default;
    QString toString() const { return QString::number(value); }
};

inline size_t qHash(const TreeNodeKey& k, size_t seed = 0) noexcept {
    return ::qHash(k.value, seed);
}

struct TreeNode {
    QString content;
    // Absent and empty both make a leaf.
    std::optional<QList<TreeNode>> children;
    std::optional<TreeNodeKey> key;

    bool isLeaf() const { return !children || children->isEmpty(); }
};
