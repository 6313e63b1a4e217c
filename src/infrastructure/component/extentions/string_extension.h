#pragma once
#include <QString>

// Names and roles written with upper-case initials.
class StringExtension {
public:
    // "sOLAR pANEL" gives "Solar panel"; the empty text stays empty.
    static QString toCapitalized(const QString& text);
    // Runs of spaces become one space and every word is capitalized: "sOLAR   pANEL" gives "Solar Panel".
    static QString toTitleCase(const QString& text);
};
