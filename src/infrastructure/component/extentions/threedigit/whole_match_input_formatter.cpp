/*
 * Passes an edit on unchanged when the pattern is found in it, and otherwise empties the field.
 * The match is a search, so a pattern must carry its own ^ and $ to cover the whole text.
 */
#include "infrastructure/component/extentions/threedigit/whole_match_input_formatter.h"

TextEditingValue WholeMatchInputFormatter::formatEditUpdate(const TextEditingValue&, const TextEditingValue& newValue) const {
    if (pattern_.match(newValue.text).hasMatch()) return newValue;
    return TextEditingValue::caretAtEnd(QString());
}

TextInputFormatterPtr WholeMatchInputFormatter::percent() {
    static const TextInputFormatterPtr f =
        std::make_shared<WholeMatchInputFormatter>(QRegularExpression(QStringLiteral("^[1-9][0-9]?$|^100$")));
    return f;
}
