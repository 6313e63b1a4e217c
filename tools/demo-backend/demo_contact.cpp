#include "demo_data.h"
#include "sample/contact_book.h"

// The contact book of every demo account (about forty contacts each, addresses, links and the
// link-type catalogue), the e-mail look-up and every contact write, kept in memory for the run.
// New e-mails are registered by the sign-in demo's register endpoint.
void installContactDemo(FakeBackend& backend) { sample::installContactBook(backend); }
