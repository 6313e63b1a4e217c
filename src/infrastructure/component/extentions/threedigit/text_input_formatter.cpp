/*
 * Runs a proposed edit through a chain of formatters, each receiving the result of the one before
 * it but the same old value. The filter drops single characters and shifts the selection to suit,
 * while the length limit normally accepts or refuses an edit as a whole.
 */
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

TextEditingValue FilteringTextInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                               const TextEditingValue& newValue) const {
    QString out;
    out.reserve(newValue.text.size());
    int base = newValue.selectionBase, extent = newValue.selectionExtent;
    for (int i = 0; i < newValue.text.size(); ++i) {
        const QString ch = newValue.text.mid(i, 1);
        if (allow_.match(ch).hasMatch()) {
            out += ch;
        } else {
            // Compares with the original positions, as i counts in the unfiltered text: "1a2" with
            // the caret at 2 becomes "12" with the caret at 1. An unset selection of -1 is never
            // above i and stays -1.
            if (newValue.selectionBase > i) --base;
            if (newValue.selectionExtent > i) --extent;
        }
    }
    return {out, base, extent};
}

TextInputFormatterPtr FilteringTextInputFormatter::digitsOnly() {
    static const TextInputFormatterPtr f =
        std::make_shared<FilteringTextInputFormatter>(QRegularExpression(QStringLiteral("^[0-9]$")));
    return f;
}

TextInputFormatterPtr FilteringTextInputFormatter::allow(const QString& pattern) {
    return std::make_shared<FilteringTextInputFormatter>(QRegularExpression(pattern));
}

TextEditingValue LengthLimitingTextInputFormatter::formatEditUpdate(const TextEditingValue& oldValue,
                                                                    const TextEditingValue& newValue) const {
    // A negative maximum means no limit.
    if (max_ < 0 || newValue.text.size() <= max_) return newValue;
    // An overlong paste is refused whole; cutting happens only when the old text was already too
    // long.
    if (oldValue.text.size() <= max_) return oldValue;
    return TextEditingValue::caretAtEnd(newValue.text.left(max_));
}

TextEditingValue applyFormatters(const QList<TextInputFormatterPtr>& formatters, const TextEditingValue& oldValue,
                                 TextEditingValue newValue) {
    // A formatter that refuses returns the value from before the edit, which also discards the
    // work of earlier formatters; later ones still run on it.
    for (const auto& f : formatters)
        if (f) newValue = f->formatEditUpdate(oldValue, newValue);
    return newValue;
}
