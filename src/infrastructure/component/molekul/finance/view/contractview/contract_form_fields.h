#pragma once
// The contract form's inputs that the contract update shows too: the bank picker, "PLN Price",
// "Discount for PLN Price" and "VAT", on the controller's fields; and the date input with its
// calendar button, which the invoice form reuses.
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"

#include <QDateTime>

#include <functional>

class FinanceController;
class TextFieldHolder;

namespace qb {
template <class T>
class Rx;
}

namespace contractform {

// The grey "IDR" or "%" piece beside an amount.
QWidget* unitPiece(const QString& text);

// "Bank Account Destination" over the bank list; rebuilt when the list or its loading state
// changes (and, with `ticks`, the invoice's banks: those already chosen show a tick). Choosing
// an entry sets `bankAccountId`.
QWidget* bankPicker(FinanceController& c, const QString& name, bool ticks = false);

// "Project Name" over the approved projects ("number name"), never preselected; rebuilt when
// the list or its loading state changes. Choosing an entry sets `projectId`.
QWidget* projectPicker(FinanceController& c, const QString& name);

// "PLN Price": digits and "," only, grouped by thousands; `validator` none is the form's check.
InputVeltaroText* plnPriceInput(FinanceController& c, const QString& name, TextValidator validator = {});
// A whole percent from 0 to 100, right aligned, with "%" after it ("Discount for PLN Price", "VAT").
InputVeltaroText* percentInput(TextFieldHolder& holder, const QString& label, const QString& name,
                               std::function<void(const QString&)> changed = {});

// A date input: the calendar button at its right end opens the calendar dialog headed by
// `label`; a pick writes the date and its text. Not `typed`, the text cannot be typed, so it
// always shows the day that will be sent.
InputVeltaroText* dateInput(qb::Rx<QDateTime>& date, TextFieldHolder& text, const QString& label, const QString& hint,
                            const QString& name, bool typed = false);

// The day as the date inputs show it.
QString dateText(const QDateTime& day);

}  // namespace contractform
