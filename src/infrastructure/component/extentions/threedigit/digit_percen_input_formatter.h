#pragma once
// A whole percentage from 0 to 100 (after a digits-only filter); anything above is refused.
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

class DigitPercenInputFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
    static TextInputFormatterPtr shared();
};
