#pragma once
// Sample replies of every chat call, for one private and one group room of the same id.
#include "platform/record.h"

class FakeBackend;

namespace chat_samples {
qb::Json rooms(bool group);
qb::Json privatePage();
qb::Json groupPage();
// Scripts the sixteen calls for room `room`. The send and reply paths take a form or a multipart
// body; their replies tell which one came ("Message sent" or "File sent").
void install(FakeBackend& backend, const QString& room);
}  // namespace chat_samples
