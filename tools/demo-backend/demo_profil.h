#pragma once
// The own profile's demo state: the edits a user made, laid over the home demo's profile.
#include "platform/record.h"

#include <QByteArray>

// The demo account a bearer header belongs to ("sales-veltaro"); any other token is the administrator.
QByteArray demoSlugOf(const QByteArray& authorization);

void applyDemoProfileEdits(const QByteArray& authorization, qb::Json& profile);

// The profile of a demo account ("sales") with the account's edits, as "api/v1/profile/index"
// sends it; null for no such account.
qb::Json demoAccountProfile(const QByteArray& slug, const QString& baseUrl);
