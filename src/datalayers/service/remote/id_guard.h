#pragma once
// Operations that put an id into their request: an empty id sends nothing and fails the call. So
// do "." and "..": no encoding keeps them one segment (URLs decode "%2E"), and a server would
// resolve them into another endpoint.
#include "platform/call_frame.h"

namespace qb {

// An id that can travel as one segment of a path: not empty, not "." and not "..".
inline bool isSendableId(QStringView id) {
    return !id.isEmpty() && id != u"." && id != u"..";
}

template <Record R>
QCoro::Task<std::optional<R>> noReply() {
    co_return std::nullopt;
}

template <Record R>
QCoro::Task<std::optional<R>> callWithId(const CallFrame& frame, const QString& id, Request request) {
    if (!isSendableId(id)) return noReply<R>();
    return frame.call<R>(std::move(request));
}

// The same for a request that carries two ids: both must be usable.
template <Record R>
QCoro::Task<std::optional<R>> callWithIds(const CallFrame& frame, const QString& id, const QString& other,
                                          Request request) {
    if (!isSendableId(other)) return noReply<R>();
    return callWithId<R>(frame, id, std::move(request));
}

}  // namespace qb
