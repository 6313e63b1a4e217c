#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"

#include "infrastructure/component/extentions/format_number.h"

// Grouped digits are longer than any amount the program handles; beyond this the field keeps
// its previous value instead of reading a number it cannot hold exactly.
static constexpr int kMaxDigits = 15;

TextEditingValue DigitSplitterInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                               const TextEditingValue& newValue) const {
    if (newValue.text.isEmpty()) return {QStringLiteral("0"), newValue.selectionBase, newValue.selectionExtent};
    // Only a plain decimal number is read; anything else (a "," let through by a wider filter,
    // a pasted letter) leaves the previous value.
    QString digits = newValue.text;
    for (QChar c : digits)
        if (!c.isDigit() || c.unicode() > 127) return oldValue;
    while (digits.size() > 1 && digits.startsWith(QLatin1Char('0'))) digits.remove(0, 1);
    if (digits.size() > kMaxDigits) return oldValue;
    bool ok = false;
    const double value = digits.toDouble(&ok);
    if (!ok) return oldValue;
    return TextEditingValue::caretAtEnd(FormatNumber::convertToComa(value, 0));
}

TextInputFormatterPtr DigitSplitterInputFormatter::shared() {
    static const TextInputFormatterPtr f = std::make_shared<DigitSplitterInputFormatter>();
    return f;
}
