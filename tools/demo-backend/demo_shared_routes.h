#pragma once
// Routes whose records several demo modules keep (a lead's documents live in the CRM, survey and
// product overview stores): each module adds its share, which answers for its own records and
// gives nothing for the others. Shares are asked newest first, the shared store's after them all.
#include <QString>

#include <functional>
#include <optional>

class FakeBackend;
struct RecordedRequest;
struct ScriptedReply;

namespace demoroutes {

using Share = std::function<std::optional<ScriptedReply>(const RecordedRequest&)>;

// `shape` as FakeBackend::onShape takes it; `last` marks the store that takes every record.
void onShared(FakeBackend& backend, const QString& method, const QString& shape, Share share, bool last = false);

}  // namespace demoroutes
