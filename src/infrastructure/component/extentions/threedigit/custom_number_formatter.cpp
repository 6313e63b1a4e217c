/*
 * Rebuilds the amount from nothing on every edit: only ASCII digits and commas survive, so the
 * dots of the last grouping vanish before new ones are set, and the caret lands at the end.
 */
#include "infrastructure/component/extentions/threedigit/custom_number_formatter.h"

TextEditingValue CustomNumberFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) const {
    QString kept;
    kept.reserve(newValue.text.size());
    for (QChar c : newValue.text)
        if ((c >= QLatin1Char('0') && c <= QLatin1Char('9')) || c == QLatin1Char(',')) kept += c;
    const QStringList parts = kept.split(QLatin1Char(','));
    const QString whole = parts.first();
    QString out;
    out.reserve(whole.size() + whole.size() / 3 + 4);
    for (int i = 0; i < whole.size(); ++i) {
        // A dot goes in wherever the digits still to come are a multiple of three: "1234567" gives
        // "1.234.567".
        if (i > 0 && (whole.size() - i) % 3 == 0) out += QLatin1Char('.');
        out += whole[i];
    }
    // A comma just typed stays, even with no decimals yet; text after a second comma is dropped.
    if (parts.size() > 1) out += QLatin1Char(',') + parts[1].left(2);
    return TextEditingValue::caretAtEnd(out);
}

TextInputFormatterPtr CustomNumberFormatter::shared() {
    static const TextInputFormatterPtr f = std::make_shared<CustomNumberFormatter>();
    return f;
}
