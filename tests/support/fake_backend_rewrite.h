#pragma once
// A change made to every reply a back end sends, after its script answered: the demo points the
// file addresses its samples name at itself. Kept beside FakeBackend so that its header, which
// most tests include, stays as it is.
#include <functional>

class FakeBackend;
struct ScriptedReply;

void setReplyRewrite(FakeBackend& backend, std::function<void(ScriptedReply&)> rewrite);
