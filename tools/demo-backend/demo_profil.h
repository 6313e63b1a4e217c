#pragma once
// The own profile's demo state: the edits a user made, laid over the home demo's profile.
#include "platform/record.h"

#include <QByteArray>

// The demo account a bearer header belongs to ("sales-veltaro"); any other token is the administrator.
QByteArray demoSlugOf(const QByteArray& authorization);

void applyDemoProfileEdits(const QByteArray& authorization, qb::Json& profile);
