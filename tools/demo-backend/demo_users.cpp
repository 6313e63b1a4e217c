#include "demo_data.h"
#include "fake_backend.h"
#include "sample/users_sample.h"

#include <memory>

// User administration: a directory of 320 users across the roles and statuses, with pictures,
// uplines, downlines and last logins. Only the administrator's token reads it; a registration
// with the demo referral code joins the directory.
void installUsersDemo(FakeBackend& backend) {
    static std::unique_ptr<users_sample::Directory> directory;
    directory = std::make_unique<users_sample::Directory>(320, backend.baseUrl());
    users_sample::install(backend, *directory);
    onDemoRegistration([](const QString& email, const QString& referral) {
        if (directory) directory->addRegistered(email, referral);
    });
}
