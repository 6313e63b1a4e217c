/*
 * Builds the small parts that CRM forms are put together from, and carries the typing position
 * over a rebuild. The item builders turn lists into dropdown entries one for one, in the order
 * given. `typingIn` and `resumeTyping` are a pair: the first must run while the old body still has
 * the focus, the second once the new body exists. They find the field again by object name, so a
 * rebuilt field must keep its name.
 */
#include "infrastructure/component/molekul/crm/view/crm_form_parts.h"

#include "datalayers/models/contact/contact_address_response.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/string_extension.h"
#include "infrastructure/component/extentions/threedigit/decimal_comma_splitter_input_formatter.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/crm/controllers/crm_contact_name.h"

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextCursor>
#include <QTextDocument>

namespace crmform {

std::optional<QString> passes(const QString&) {
    return std::nullopt;
}

// The button is made without a parent, so the caller has to place it in a layout or give it one.
QWidget* squareButton(const QString& icon, const char* name, std::function<void()> onPressed) {
    auto* b = new ElevatedVeltaroButton({.text = QString(),
                                         .textStyle = headingSemi5,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = std::move(onPressed),
                                         .shape = 10,
                                         .width = 48,
                                         .height = 48,
                                         .icon = icon,
                                         .iconWidth = 22,
                                         .iconColor = KitColor::white,
                                         .iconOnly = true});
    b->setObjectName(QString::fromLatin1(name));
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// An invalid variant is not the same as one holding an empty string, so "nothing chosen" has a
// single form.
QVariant chosen(const QString& value) {
    return value.isEmpty() ? QVariant() : QVariant(value);
}

QList<DropdownItem> namesAsItems(const QList<QString>& names) {
    QList<DropdownItem> items;
    for (const QString& n : names) items.append(stringDropdownItem(n));
    return items;
}

// The filter lets digits alone through, so separators come from the splitter listed after it, not
// from the user.
QList<TextInputFormatterPtr> groupedDigits() {
    return {FilteringTextInputFormatter::allow(QStringLiteral("[0-9]")), DigitSplitterInputFormatter::shared()};
}

QList<TextInputFormatterPtr> groupedDecimal() {
    return {FilteringTextInputFormatter::allow(QStringLiteral("[0-9,]")), DecimalCommaSplitterInputFormatter::shared()};
}

// A contact without an id still gets an entry, with an empty id, so the entries match the rows one
// to one.
QList<DropdownItem> contactItems(const QList<contact::contact_list::Datum>& contacts) {
    QList<DropdownItem> items;
    for (const auto& row : contacts) items.append({row.id.value_or(QString()), crmname::contactName(row.user, true)});
    return items;
}

QList<DropdownItem> addressItems(const QList<contact::contact_address::Datum>& addresses) {
    QList<DropdownItem> items;
    for (const auto& row : addresses)
        items.append({row.id.value_or(QString()), StringExtension::toTitleCase(row.name.value_or(QString()))});
    return items;
}

// Loading wins over the address count, so an empty list is not called empty while it is still
// being fetched.
QString addressHint(bool loading, bool hasAddresses) {
    if (loading) return QStringLiteral("Loading Address");
    return hasAddresses ? QStringLiteral("Choose Address") : QStringLiteral("Address Empty");
}

// Each part that cannot be read keeps its default, which `resumeTyping` takes as nothing to
// restore. With the focus outside the body, the scroll offset alone is returned.
Typing typingIn(QWidget* body, const QString& scrollName) {
    Typing t;
    if (!body) return t;
    if (auto* scroll = body->findChild<QScrollArea*>(scrollName))
        t.scroll = scroll->verticalScrollBar()->value();
    QWidget* focus = QApplication::focusWidget();
    if (!focus || !body->isAncestorOf(focus)) return t;
    // The focus sits on the inner editor, so the walk goes up through its parents to the input
    // that carries the name.
    for (QWidget* w = focus->parentWidget(); w && w != body; w = w->parentWidget())
        if (auto* input = qobject_cast<InputVeltaroText*>(w)) {
            t.field = input->objectName();
            break;
        }
    if (auto* line = qobject_cast<QLineEdit*>(focus)) {
        t.caret = line->cursorPosition();
        t.selectionStart = line->selectionStart();
        t.selectionLength = int(line->selectedText().size());
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(focus)) {
        t.plainCaret = plain->textCursor().position();
    }
    return t;
}

// Puts back the scroll offset even when no field was being typed in. A field missing from the new
// form ends the work there.
void resumeTyping(QWidget* body, const Typing& t, const QString& scrollName) {
    if (!body) return;
    if (t.scroll >= 0)
        if (auto* scroll = body->findChild<QScrollArea*>(scrollName)) {
            // The new content lays out first, so the old offset exists again.
            scroll->widget()->adjustSize();
            scroll->verticalScrollBar()->setValue(t.scroll);
        }
    if (t.field.isEmpty()) return;
    auto* input = body->findChild<InputVeltaroText*>(t.field);
    QWidget* editor = input ? input->editor() : nullptr;
    if (!editor) return;
    editor->setFocus(Qt::OtherFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(editor)) {
        // A negative length selects backwards. For three characters from 2, a caret at 2 needs (5,
        // -3), and a caret at 5 needs (2, 3).
        if (t.selectionStart >= 0 && t.selectionLength > 0) {
            // The caret ends where it was: at one end of the selection.
            if (t.caret == t.selectionStart) line->setSelection(t.selectionStart + t.selectionLength, -t.selectionLength);
            else line->setSelection(t.selectionStart, t.selectionLength);
        } else if (t.caret >= 0) {
            line->setCursorPosition(t.caret);
        }
    } else if (auto* plain = qobject_cast<QPlainTextEdit*>(editor); plain && t.plainCaret >= 0) {
        QTextCursor cursor = plain->textCursor();
        // `characterCount` includes the closing paragraph mark, so the last valid position is one
        // less. A caret at 10 in a text now "abcd" lands at 4.
        cursor.setPosition(qMin(t.plainCaret, plain->document()->characterCount() - 1));
        plain->setTextCursor(cursor);
    }
}

}  // namespace crmform
