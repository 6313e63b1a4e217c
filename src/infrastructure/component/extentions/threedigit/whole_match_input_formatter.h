#pragma once
// Keeps an edit only when the whole text matches a pattern; any other edit leaves the field empty.
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

class WholeMatchInputFormatter : public TextInputFormatter {
public:
    explicit WholeMatchInputFormatter(QRegularExpression pattern) : pattern_(std::move(pattern)) {}
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;

    // A whole percent from 1 to 100 without a leading zero.
    static TextInputFormatterPtr percent();

private:
    QRegularExpression pattern_;
};
