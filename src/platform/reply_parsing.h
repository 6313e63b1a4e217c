#pragma once
// Where the call frame parses reply bodies: one larger than the threshold is parsed and read on the
// thread pool, so the window goes on painting while it decodes; callers still resume on the
// window's thread, in the order their transfers ended.
#include <QtGlobal>

#include <functional>

namespace qb {

// Below this the hand-over costs more than it spares (bench/reply_decode_bench).
inline constexpr qsizetype kReplyOffThreadBytes = 64 * 1024;
qsizetype replyOffThreadBytes();
// Benchmarks and tests move the threshold; a negative value restores the default.
void setReplyOffThreadBytes(qsizetype bytes);

// Test seam: runs on the thread that parses a body, before it parses.
void setReplyParseHookForTests(std::function<void()> hook);

}  // namespace qb
