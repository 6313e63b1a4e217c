#pragma once
// Web addresses the server hands out (files, documents, reports) as the program opens or fetches
// them.
class QString;
class QUrl;

namespace qb {

// Read leniently: a blank or another character that strict parsing refuses ("plan 2.pdf") is
// percent-encoded, escapes already there stay. Only an http or https address with a host comes
// back; anything else gives an empty URL.
QUrl webAddress(const QString& text);

}  // namespace qb
