/*
 * Changes letter case and doubles ampersands on copies, leaving the caller's text as it was; title
 * case is capitalization applied word by word.
 */
#include "string_extension.h"

#include <QRegularExpression>
#include <QStringList>

QString StringExtension::toCapitalized(const QString& text) {
    if (text.isEmpty()) return text;
    // Keep a character outside the basic plane whole rather than splitting its surrogate pair.
    const qsizetype first = text.at(0).isHighSurrogate() && text.size() > 1 ? 2 : 1;
    return text.left(first).toUpper() + text.mid(first).toLower();
}

QString StringExtension::toTitleCase(const QString& text) {
    static const QRegularExpression spaces(QStringLiteral(" +"));
    // A leading or trailing space yields an empty word here, which toCapitalized returns
    // unchanged, so the join puts that single space back.
    QStringList words = QString(text).replace(spaces, QStringLiteral(" ")).split(QLatin1Char(' '));
    for (QString& word : words) word = toCapitalized(word);
    return words.join(QLatin1Char(' '));
}

QString StringExtension::escapeMnemonic(const QString& text) {
    return QString(text).replace(QLatin1Char('&'), QLatin1String("&&"));
}
