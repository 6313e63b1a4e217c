#pragma once
// Operations that put an id into their request: an empty id sends nothing and fails the call. So
// do "." and "..": no encoding keeps them one segment (URLs decode "%2E"), and a server would
// resolve them into another endpoint.
#include "platform/call_frame.h"

namespace qb {

template <Record R>
QCoro::Task<std::optional<R>> noReply() {
    co_return std::nullopt;
}

template <Record R>
QCoro::Task<std::optional<R>> callWithId(const CallFrame& frame, const QString& id, Request request) {
    if (id.isEmpty() || id == u"." || id == u"..") return noReply<R>();
    return frame.call<R>(std::move(request));
}

}  // namespace qb
