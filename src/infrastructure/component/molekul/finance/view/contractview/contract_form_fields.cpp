/*
 * Makes the inputs of the contract form and ties them to the controller's form state. The two
 * pickers sit in a box that runs its builder again when their list or loading state changes, so
 * each build reads the state afresh, and a choice is written straight back to it. The text inputs
 * edit the controller that a text holder has at the time they are made, and formatters limit what
 * can be typed. The date input keeps two things in step, a date value and its text, and writes
 * both when a day is picked. Callbacks that may run later test a guarded pointer first.
 */
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_fields.h"

#include "datalayers/models/finance/response/bank_account_list_response_model.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/threedigit/custom_number_formatter.h"
#include "infrastructure/component/extentions/threedigit/digit_percen_input_formatter.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_calendar_dialog.h"
#include "infrastructure/component/molekul/finance/helperwidget/rebuild_box.h"
#include "platform/rx.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// A date input is picked, never typed.
class ContractDateNoTyping : public TextInputFormatter {
public:
    // Handing back the old value drops the edit whatever it was, deletions included.
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue&) const override {
        return oldValue;
    }
};

}  // namespace

namespace contractform {

QWidget* unitPiece(const QString& text) {
    auto* l = new KitLabel(text);
    // The style sheet below selects by this name, so the two must be changed together or the
    // background and padding are lost.
    l->setObjectName(QStringLiteral("unitPiece"));
    l->setAlignment(Qt::AlignCenter);
    // A short text such as "%" still gets a piece 40 pixels wide.
    l->setMinimumWidth(40);
    headingSemi5.copyWith(KitColor::grey).applyTo(l);
    l->setStyleSheet(QStringLiteral("QLabel#unitPiece { background: #EEEEEE; border-radius: 4px; padding: 2px 6px; }"));
    return l;
}

// `name` goes to the dropdown inside, not to the returned box, and is set again at each build
// because the dropdown is a new widget every time.
QWidget* bankPicker(FinanceController& c, const QString& name, bool ticks) {
    QPointer<FinanceController> guard = &c;
    auto* box = new RebuildBox([guard, name, ticks]() -> QWidget* {
        // A rebuild after the controller is gone yields no widget.
        if (!guard) return nullptr;
        FinanceContractFormState& f = guard->contractForm();
        QList<DropdownItem> items;
        for (const auto& row : f.bankList()) {
            // With provider "Bank A", name "Main" and number "123" the label is "Main (123)" and
            // the lead "Bank A - ". Absent parts count as empty texts, while the punctuation
            // stays.
            DropdownItem item{row.id.value_or(QString()),
                              row.name.value_or(QString()) + QStringLiteral(" (") + row.number.value_or(QString()) +
                                  QStringLiteral(")"),
                              regular4.copyWith(KitColor::darkText)};
            item.lead = row.provider.value_or(QString()) + QStringLiteral(" - ");
            // The tick follows the invoice's chosen banks, which are kept apart from
            // `bankAccountId`, the value selected in this dropdown.
            if (ticks && guard->isInvoiceBankChosen(row.id.value_or(QString())))
                item.trailingIcon = QStringLiteral("assets/icons/ic_approve_job.svg");
            items.append(std::move(item));
        }
        // The empty text means that no bank is chosen and is passed on as an invalid QVariant, not
        // as an entry with an empty id.
        const QString chosen = f.bankAccountId();
        auto* picker = new DropdownVeltaro({.label = QStringLiteral("Bank Account Destination"),
                                            .items = std::move(items),
                                            .value = chosen.isEmpty() ? QVariant() : QVariant(chosen),
                                            .onChanged = [guard](const QVariant& v) {
                                                // `bankAccountId` is not among the fields listened
                                                // to below, so setting it does not rebuild the box;
                                                // the next rebuild reads it back as the selected
                                                // value.
                                                if (guard) guard->contractForm().bankAccountId = v.toString();
                                            },
                                            .hint = QStringLiteral("Choose Bank Account Destination"),
                                            .loading = f.isLoadingBank()});
        picker->setObjectName(name);
        return picker;
    });
    FinanceContractFormState& f = c.contractForm();
    f.bankList.listen(box, [box] { box->rebuild(); });
    f.isLoadingBank.listen(box, [box] { box->rebuild(); });
    // Only a picker with ticks depends on the invoice's banks, so the others are not rebuilt for
    // them.
    if (ticks) c.invoiceForm().selectedBanks.listen(box, [box] { box->rebuild(); });
    // The first build is made by hand, so the box has its dropdown without waiting for a change.
    box->rebuild();
    return box;
}

// Works like `bankPicker`, but its selection is an optional: no value means nothing is chosen,
// whereas the bank uses the empty text for that.
QWidget* projectPicker(FinanceController& c, const QString& name) {
    QPointer<FinanceController> guard = &c;
    auto* box = new RebuildBox([guard, name]() -> QWidget* {
        if (!guard) return nullptr;
        FinanceContractFormState& f = guard->contractForm();
        QList<DropdownItem> items;
        for (const auto& row : f.projectList()) {
            // This `name` is the contact's and hides the captured one inside the loop only; the
            // `setObjectName` call further down uses the captured object name again.
            const QString name = row.contactAddress ? row.contactAddress->name.value_or(QString()) : QString();
            // Number "P-12" and contact "Depot" give "P-12 Depot". Without a contact address the
            // number is followed by the blank alone.
            items.append({row.id.value_or(QString()), row.projectNo.value_or(QString()) + u' ' + name,
                          regular4.copyWith(KitColor::darkText)});
        }
        auto* picker = new DropdownVeltaro({.label = QStringLiteral("Project Name"),
                                            .items = std::move(items),
                                            .value = f.projectId ? QVariant(*f.projectId) : QVariant(),
                                            .onChanged = [guard](const QVariant& v) {
                                                // From the first choice on `projectId` holds a
                                                // value, so later rebuilds select that entry.
                                                if (guard) guard->contractForm().projectId = v.toString();
                                            },
                                            .hint = QStringLiteral("Choose Project"),
                                            .height = 48,
                                            .loading = f.isLoadingProject(),
                                            // Hundreds of projects: a list that scrolls.
                                            .maxMenuHeight = 360});
        picker->setObjectName(name);
        return picker;
    });
    FinanceContractFormState& f = c.contractForm();
    f.projectList.listen(box, [box] { box->rebuild(); });
    f.isLoadingProject.listen(box, [box] { box->rebuild(); });
    box->rebuild();
    return box;
}

// The filter has to let "," through because the grouping writes it: an edit of "1,500" already
// contains one. The filter is listed before the grouping formatter, which then has only digits and
// commas to deal with.
InputVeltaroText* plnPriceInput(FinanceController& c, const QString& name, TextValidator validator) {
    FinanceContractFormState& f = c.contractForm();
    QPointer<FinanceController> guard = &c;
    auto* field = new InputVeltaroText(
        {.controller = f.plnPriceField.current(),
         .label = QStringLiteral("PLN Price"),
         .hint = QStringLiteral("0"),
         .width = 0,
         .keyboardType = KeyboardType::Number,
         .maxLines = 1,
         .inputFormatters = {FilteringTextInputFormatter::allow(QStringLiteral("[0-9,]")), CustomNumberFormatter::shared()},
         .onChanged = [guard](const QString&) {
             // The discounted price depends on this one, so it is worked out again at each change
             // of the text.
             if (guard) guard->recomputePriceAfterDiscount();
         },
         .prefix = unitPiece(QStringLiteral("IDR")),
         .validator = std::move(validator)});
    field->setObjectName(name);
    return field;
}

// The holder is used only during this call and no callback keeps it, unlike in `dateInput`. The
// digit filter shuts out signs and decimal separators, which leaves whole numbers for the percent
// formatter.
InputVeltaroText* percentInput(TextFieldHolder& holder, const QString& label, const QString& name,
                               std::function<void(const QString&)> changed) {
    auto* field = new InputVeltaroText({.controller = holder.current(),
                                        .label = label,
                                        .hint = QStringLiteral("0"),
                                        .width = 0,
                                        .keyboardType = KeyboardType::Number,
                                        .maxLines = 1,
                                        .textAlign = Qt::AlignRight,
                                        .inputFormatters = {FilteringTextInputFormatter::digitsOnly(),
                                                            DigitPercenInputFormatter::shared()},
                                        .onChanged = std::move(changed),
                                        .suffix = unitPiece(QStringLiteral("%"))});
    field->setObjectName(name);
    return field;
}

// A picked day is written through this function, so a caller that fills the text with it as well
// gets the same form.
QString dateText(const QDateTime& day) {
    return FormatTime::toDateFull(day);
}

// A pick is the only thing here that writes `date`. With `typed`, edits change the text alone and
// are not parsed back into the date, so the caller has to deal with typed text.
InputVeltaroText* dateInput(qb::Rx<QDateTime>& date, TextFieldHolder& text, const QString& label, const QString& hint,
                            const QString& name, bool typed) {
    auto* button = new QToolButton;
    button->setObjectName(name + QStringLiteral("Calendar"));
    button->setAutoRaise(true);
    button->setCursor(Qt::PointingHandCursor);
    button->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_date.svg"), 22, QColor::fromRgba(KitColor::grey), 2.0)));
    button->setIconSize(QSize(22, 22));
    button->setToolTip(KitText::toolTip(label));
    auto* field = new InputVeltaroText({.controller = text.current(),
                                        .label = label,
                                        .hint = hint,
                                        .width = 0,
                                        .inputFormatters = typed ? QList<TextInputFormatterPtr>{}
                                                                 : QList<TextInputFormatterPtr>{std::make_shared<ContractDateNoTyping>()},
                                        .suffix = button});
    field->setObjectName(name);
    // A plain pointer, because the reference cannot be watched. The callbacks test only the holder
    // before they use it, so `date` must live at least as long as `text`.
    qb::Rx<QDateTime>* target = &date;
    QPointer<TextFieldHolder> holder = &text;
    // With `field` as the context object the connection ends when the input is destroyed.
    QObject::connect(button, &QToolButton::clicked, field, [target, holder, label] {
        if (!holder) return;
        financecalendar::open(label, (*target)().date(), [target, holder](QDate day) {
            // Tested a second time because the day arrives later, when the form behind the dialog
            // may be gone.
            if (!holder) return;
            // The time is set to midnight, local time, so a pick carries a day and no time of its
            // own.
            const QDateTime picked(day, QTime(0, 0));
            *target = picked;
            // The date is stored first and the text follows from it; if the holder has no
            // controller at that moment, only the date changes.
            if (holder->current()) holder->current()->setText(dateText(picked));
        });
    });
    return field;
}

}  // namespace contractform
