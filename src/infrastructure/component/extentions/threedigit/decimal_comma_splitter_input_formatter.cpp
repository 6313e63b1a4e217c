/*
 * Regroups a decimal amount on each edit, treating only the whole part as a number. The proposed
 * text is split at its first comma; a part with a character other than an ASCII digit, or too long
 * a whole part, brings the old value back. Decimals are appended as typed, so their trailing zeros
 * survive.
 */
#include "infrastructure/component/extentions/threedigit/decimal_comma_splitter_input_formatter.h"

#include "infrastructure/component/extentions/format_number.h"

namespace {
// As the whole-amount grouping: longer whole parts keep the previous value.
constexpr int kMaxWholeDigits = 15;

// isDigit also accepts digits of other scripts, hence the bound of 127. Empty text passes, which
// lets "12," and ",5" through.
bool asciiDigits(const QString& text) {
    for (QChar c : text)
        if (!c.isDigit() || c.unicode() > 127) return false;
    return true;
}
}  // namespace

TextEditingValue DecimalCommaSplitterInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                                      const TextEditingValue& newValue) const {
    const QString& text = newValue.text;
    if (text.isEmpty()) return {QStringLiteral("0"), newValue.selectionBase, newValue.selectionExtent};
    const qsizetype comma = text.indexOf(QLatin1Char(','));
    QString whole = comma < 0 ? text : text.left(comma);
    const QString fraction = comma < 0 ? QString() : text.mid(comma + 1).remove(QLatin1Char(','));
    // Grouping dots must be filtered out before this point: "1.2345" is refused, "12345" is not.
    if (!asciiDigits(whole) || !asciiDigits(fraction)) return oldValue;
    while (whole.size() > 1 && whole.startsWith(QLatin1Char('0'))) whole.remove(0, 1);
    if (whole.isEmpty()) whole = QStringLiteral("0");
    // Leading zeros are gone by now and do not count. Fifteen digits stay below 2^53, so the
    // double holds the number exactly.
    if (whole.size() > kMaxWholeDigits) return oldValue;
    bool ok = false;
    const double value = whole.toDouble(&ok);
    if (!ok) return oldValue;
    QString shown = FormatNumber::convertToComa(value, 0);
    if (comma >= 0) shown += QLatin1Char(',') + fraction;
    return TextEditingValue::caretAtEnd(shown);
}

TextInputFormatterPtr DecimalCommaSplitterInputFormatter::shared() {
    static const TextInputFormatterPtr f = std::make_shared<DecimalCommaSplitterInputFormatter>();
    return f;
}
