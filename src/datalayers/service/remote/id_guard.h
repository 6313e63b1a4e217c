#pragma once
// Operations that put an id into their request: an empty id sends nothing and fails the call.
#include "platform/call_frame.h"

namespace qb {

template <Record R>
QCoro::Task<std::optional<R>> noReply() {
    co_return std::nullopt;
}

template <Record R>
QCoro::Task<std::optional<R>> callWithId(const CallFrame& frame, const QString& id, Request request) {
    if (id.isEmpty()) return noReply<R>();
    return frame.call<R>(std::move(request));
}

}  // namespace qb
