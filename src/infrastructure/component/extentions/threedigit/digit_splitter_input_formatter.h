#pragma once
// Groups a whole amount by thousands with "." while the user types (after a digits-only filter).
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

class DigitSplitterInputFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
    static TextInputFormatterPtr shared();
};
