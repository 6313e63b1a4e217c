/*
 * Passes "7", "42" or "100" on with its selection, and turns "0", "05" or "101" into an empty
 * field with the caret at 0. The previous value is ignored, so one wrong character clears the
 * field.
 */
#include "infrastructure/component/extentions/threedigit/whole_percent_input_formatter.h"

TextEditingValue WholePercentInputFormatter::formatEditUpdate(const TextEditingValue&,
                                                              const TextEditingValue& newValue) const {
    static const QRegularExpression pattern(QStringLiteral("^[1-9][0-9]?$|^100$"));
    if (pattern.match(newValue.text).hasMatch()) return newValue;
    return TextEditingValue::caretAt(QString(), 0);
}

TextInputFormatterPtr WholePercentInputFormatter::shared() {
    static const TextInputFormatterPtr f = std::make_shared<WholePercentInputFormatter>();
    return f;
}
