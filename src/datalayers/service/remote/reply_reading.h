#pragma once
// A call whose reply is read by a function of its own (a reader kept in a model's .cpp, or one
// that reads more than the record) where the frame parses it: on a worker for a large body, so
// nothing of it is read on the window's thread.
#include "platform/call_frame.h"

#include <memory>

namespace qb {

// `read` gives the reply or nothing; nothing is a failed call (the frame's failure rule).
template <class R, class Read>
QCoro::Task<std::optional<R>> sendReading(CallFrame frame, Request request, Read read) {
    auto out = std::make_shared<std::optional<R>>();
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    auto reading = CallFrame::sendRead(std::move(frame), std::move(request), [out, read](Json& json) {
        *out = read(json);
        return out->has_value();
    });
    if (!co_await reading) co_return std::nullopt;  // unguarded: returns the reply to its caller
    co_return std::move(*out);
}

}  // namespace qb
