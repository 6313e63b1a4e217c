#pragma once
// A percent from 1 to 100 without a leading zero: after every edit the whole text must match
// "^[1-9][0-9]?$|^100$", and an edit whose result does not leaves the field empty.
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

class WholePercentInputFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
    static TextInputFormatterPtr shared();
};
