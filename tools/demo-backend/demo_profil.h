#pragma once
// The own profile's demo state: the edits a user made, laid over the home demo's profile.
#include "platform/record.h"

#include <QByteArray>

void applyDemoProfileEdits(const QByteArray& authorization, qb::Json& profile);
