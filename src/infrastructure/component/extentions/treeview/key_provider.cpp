/*
 * Counts up from 0 for nodes without a key and remembers the keys that nodes bring, so that a
 * second use of one throws.
 */
#include "infrastructure/component/extentions/treeview/key_provider.h"

#include <stdexcept>

TreeNodeKey KeyProvider::key(const std::optional<TreeNodeKey>& key) {
    if (!key) return TreeNodeKey{counter_++};
    if (keys_.contains(*key))
        throw std::invalid_argument(
            QStringLiteral("There should not be nodes with the same kays. Duplicate value found: %1.")
                .arg(key->toString())
                .toStdString());
    keys_.insert(*key);
    return *key;
}
