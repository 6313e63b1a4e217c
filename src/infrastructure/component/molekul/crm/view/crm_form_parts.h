#pragma once
// What the CRM's lead form and direct project form share: the dark square buttons beside
// "Contact" and "Address", the dropdown items of contacts, addresses and name lists, the number
// fields' formatters, and keeping the field being typed in across a rebuild of the form.
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

class QWidget;
namespace contact::contact_list { struct Datum; }
namespace contact::contact_address { struct Datum; }

namespace crmform {

// The forms pass every text: the server decides.
std::optional<QString> passes(const QString&);
// A 48 square dark button with a white icon.
QWidget* squareButton(const QString& icon, const char* name, std::function<void()> onPressed);
// A dropdown's value: none for an empty text.
QVariant chosen(const QString& value);
QList<DropdownItem> namesAsItems(const QList<QString>& names);
// Contacts by id, named in title case (the e-mail without a first name).
QList<DropdownItem> contactItems(const QList<contact::contact_list::Datum>& contacts);
// Addresses by id, their names in title case.
QList<DropdownItem> addressItems(const QList<contact::contact_address::Datum>& addresses);
// "Loading Address", "Choose Address" or "Address Empty".
QString addressHint(bool loading, bool hasAddresses);
// Digits only, grouped by thousands as typed.
QList<TextInputFormatterPtr> groupedDigits();
// Digits and a decimal comma, the whole part grouped as typed.
QList<TextInputFormatterPtr> groupedDecimal();

// The text field being typed in, kept across a rebuild of the form: which one, its caret and
// selection, and where the form (its scroll area `scrollName`) was scrolled to.
struct Typing {
    QString field;
    int caret = -1;
    int selectionStart = -1;
    int selectionLength = 0;
    int plainCaret = -1;
    int scroll = -1;
};
Typing typingIn(QWidget* body, const QString& scrollName);
void resumeTyping(QWidget* body, const Typing& typing, const QString& scrollName);

}  // namespace crmform
