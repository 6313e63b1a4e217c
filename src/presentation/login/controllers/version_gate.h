#pragma once
// The comparison of the server's published version with the installed one, part by part as
// texts (the first three parts only).
#include <QStringList>

#include <optional>

namespace VersionGate {

// Whether the first three parts are equal as texts; nothing when either side has fewer than three.
std::optional<bool> sameVersion(const QStringList& remote, const QStringList& local);

// Whether the update dialog must offer "Exit App" instead of "Not Now": the third parts differ by
// five or more (server minus installed), or the second or first parts differ. Nothing when the
// dialog cannot be shown: fewer than three parts, or a third part that is no decimal number.
std::optional<bool> mustExit(const QStringList& remote, const QStringList& local);

}  // namespace VersionGate
