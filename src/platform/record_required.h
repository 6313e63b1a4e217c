#pragma once
// Members a reply must carry. The record reader leaves an absent or null member empty (a list
// empty); a record that needs a member checks it in its afterRead with allPresent, and a list
// it needs is a RequiredList, which tells an absent list from an empty one.
#include "platform/record.h"

namespace qb {

// A list read as its own value kind, so it can sit in a std::optional.
template <class T>
struct ListOf : QList<T> {
    using QList<T>::QList;
    static bool readJson(const Json& j, ListOf& out) {
        return j.is_array() && detail::readValue(j, static_cast<QList<T>&>(out));
    }
    Json writeJson() const { return detail::writeValue(static_cast<const QList<T>&>(*this)); }
};

// A list member that must be present: std::nullopt when absent or null.
template <class T>
using RequiredList = std::optional<ListOf<T>>;

// For the afterRead of a record with required members: true when every one was present and not
// null.
template <class... T>
bool allPresent(const T&... members) {
    return (members.has_value() && ...);
}

}  // namespace qb
