/*
 * Picks the letter a contact is grouped under, taking the first non-empty text of first name and
 * e-mail.
 */
#include "datalayers/models/contact/contact_helper.h"

namespace contact {

namespace {
// The first character, a surrogate pair kept whole, upper-cased.
QString firstUpper(const QString& s) {
    // Upper-casing can lengthen the result: "ß" becomes "SS", so a tag may exceed one character.
    const qsizetype n = (s.size() > 1 && s.at(0).isHighSurrogate() && s.at(1).isLowSurrogate()) ? 2 : 1;
    return s.left(n).toUpper();
}
}  // namespace

QString ContactHelper::tagFor(bool hasUser, const std::optional<QString>& firstName,
                              const std::optional<QString>& email) {
    if (!hasUser) return {};
    if (firstName && !firstName->isEmpty()) return firstUpper(*firstName);
    if (email && !email->isEmpty()) return firstUpper(*email);
    return {};
}

}  // namespace contact
