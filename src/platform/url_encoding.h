#pragma once
// Encoding of values inserted into URLs and forms. QUrlQuery leaves "+" alone, so queries and
// form bodies go through here.
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

namespace qb {

using Pairs = QList<QPair<QString, QString>>;

// One path segment: everything but unreserved characters is percent-encoded, "/" and "?" too.
QString seg(const QString& value);
// Form encoding: unreserved stay, a space becomes "+", every other UTF-8 byte "%HH".
QByteArray formEncode(const QString& value);
// "k=v&k2=v2" with form-encoded keys and values; an empty value still writes "k=".
QByteArray encodePairs(const Pairs& pairs);

}  // namespace qb
