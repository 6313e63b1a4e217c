#include "infrastructure/component/extentions/threedigit/digit_percen_input_formatter.h"

TextEditingValue DigitPercenInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                             const TextEditingValue& newValue) const {
    if (newValue.text.isEmpty()) return {QStringLiteral("0"), -1, -1};
    bool ok = false;
    // A text that is not a whole number (or one too long to read) is refused like one above 100.
    const qlonglong n = newValue.text.toLongLong(&ok);
    if (!ok || n < 0 || n > 100) return oldValue;
    return {QString::number(n), -1, -1};
}

TextInputFormatterPtr DigitPercenInputFormatter::shared() {
    static const TextInputFormatterPtr f = std::make_shared<DigitPercenInputFormatter>();
    return f;
}
