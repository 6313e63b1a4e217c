#pragma once
// A decimal amount: the whole part grouped by thousands with ".", at most two decimals after ",".
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

class CustomNumberFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
    static TextInputFormatterPtr shared();
};
