#include "demo_data.h"
#include "fake_backend.h"
#include "sample/users_sample.h"

#include <memory>

// User administration: a directory of 320 users across the roles and statuses, with pictures,
// uplines, downlines and last logins. Only the administrator's token reads it; a registration
// with the demo referral code joins the directory. The directory is made at its first use, when
// the back end knows its own address for the picture links.
namespace {
std::unique_ptr<users_sample::Directory> directory;
FakeBackend* server = nullptr;

users_sample::Directory& ensure() {
    if (!directory) {
        directory = std::make_unique<users_sample::Directory>(320, server->baseUrl());
        users_sample::install(*server, *directory);
    }
    return *directory;
}
}  // namespace

void installUsersDemo(FakeBackend& backend) {
    server = &backend;
    directory.reset();
    // The first list request makes the directory, whose own handlers then answer.
    backend.onHandler("GET", "/api/v1/access/user/index", [](const RecordedRequest& r) {
        users_sample::Directory& d = ensure();
        if (!r.header("Authorization").startsWith("Bearer demo-token-administrator"))
            return ScriptedReply::json({{"status", false}, {"message", "This action is unauthorized."}}, 403);
        return ScriptedReply::json(d.listReply(r.queryItems, server->baseUrl()));
    });
    onDemoRegistration([](const QString& email, const QString& referral) { ensure().addRegistered(email, referral); });
}
