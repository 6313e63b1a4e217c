#pragma once
// Groups the whole part of a number with a decimal comma by thousands with "." while the user
// types (after a filter that lets digits and "," through): "1234,5" shows "1.234,5". A second
// comma is dropped; an emptied field shows "0".
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

class DecimalCommaSplitterInputFormatter : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override;
    static TextInputFormatterPtr shared();
};
