#pragma once
#include <QString>

// Names and roles written with upper-case initials; server text made safe for mnemonic widgets.
class StringExtension {
public:
    // "sOLAR pANEL" gives "Solar panel"; the empty text stays empty.
    static QString toCapitalized(const QString& text);
    // Runs of spaces become one space and every word is capitalized: "sOLAR   pANEL" gives "Solar Panel".
    static QString toTitleCase(const QString& text);
    // Server text for a widget that reads "&" as a keyboard mnemonic (menu entries, tabs, check
    // boxes): every "&" doubled, so it is drawn as written and underlines nothing.
    static QString escapeMnemonic(const QString& text);
};
