/*
 * Lays out the entry form for a billing contract inside the finance frame and keeps a waiting veil
 * in step with the controller's saving flag. The constructor builds both sections first, then
 * requests the project list and subscribes to the flag. The inputs are bound to the controller's
 * contract form state, so submitting calls goToSaveBillingContract without handing over any
 * values. With a null controller the frame holds an empty widget, and nothing is fetched or
 * followed.
 */
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_form_page.h"
#include "infrastructure/component/molekul/finance/helperwidget/rebuild_box.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_fields.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

// Every cell gets stretch factor 1, so two cells aim for half of the row each and three for a
// third. Top alignment keeps the inputs level when one of them is taller than its neighbours.
QHBoxLayout* contractFormRow(const QList<QWidget*>& cells) {
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    for (QWidget* w : cells) row->addWidget(w, 1, Qt::AlignTop);
    return row;
}

}  // namespace

ContractFormView::ContractFormView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ContractFormView"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), buildBody()));
    // buildBody has already coped with a null controller; everything below needs a real one.
    if (!controller_) return;
    controller_->fetchProjectList();
    FinanceContractFormState& f = controller_->contractForm();
    // The listener goes through controller_ again instead of capturing f: the QPointer turns null
    // when the controller is destroyed, while a captured reference would dangle. A missing
    // controller counts as not saving.
    f.isSavingContract.listen(this, [this] { showVeil(controller_ && controller_->contractForm().isSavingContract()); });
    // Applies the current value as well, so a save that is already running when the page opens is
    // covered too.
    showVeil(f.isSavingContract());
}

// Follows the saving flag and tolerates repeats: a second true reuses the existing veil, and a
// false without a veil does nothing.
void ContractFormView::showVeil(bool on) {
    if (on && !veil_) veil_ = new LoadingWaitingDetail(this);
    if (!veil_) return;
    if (on) {
        // A child created after its parent became visible stays hidden until it is shown, and
        // raise puts it above the form's widgets.
        veil_->show();
        veil_->raise();
    } else {
        // Destroying the veil also clears the QPointer, so the next true builds a new one and a
        // repeated false returns early.
        delete veil_;
    }
}

// Runs inside the constructor and stacks the two sections into the form handed to the shared form
// page. The null test here is what allows sectionOne and sectionTwo to dereference controller_
// unchecked.
QWidget* ContractFormView::buildBody() {
    if (!controller_) return new QWidget;
    auto* sections = new QWidget;
    auto* both = new QVBoxLayout(sections);
    both->setContentsMargins(0, 0, 0, 0);
    both->setSpacing(16);
    both->addWidget(sectionOne());
    both->addWidget(sectionTwo());
    // The submit callback gets its own guarded pointer, so a press after the controller is gone
    // does nothing.
    QPointer<FinanceController> guard = controller_;
    return financeform::page({.title = controller_->contractForm().contractFormTitle(),
                              .name = QStringLiteral("contractForm"),
                              .form = sections,
                              .onSubmit = [guard] {
                                  if (guard) guard->goToSaveBillingContract();
                              }});
}

QWidget* ContractFormView::sectionOne() {
    FinanceController& c = *controller_;
    FinanceContractFormState& f = c.contractForm();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("contractFormSectionOne"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    auto* number = new InputVeltaroText({.controller = f.contractNoField.current(),
                                         .label = QStringLiteral("Contract No."),
                                         .hint = QStringLiteral("Enter contract number"),
                                         .width = 0});
    number->setObjectName(QStringLiteral("contractFormNumber"));
    // The key collects the inputs of both sections, so it must be the same contractFormKey that
    // sectionTwo adds to.
    f.contractFormKey.add(number);
    column->addLayout(contractFormRow({number, contractform::projectPicker(c, QStringLiteral("contractFormProject"))}));
    // Holds references to the state's date and text field, so each input works on the controller's
    // own objects and not on copies. The references are used only while this method runs the loop
    // below.
    struct DateRow {
        qb::Rx<QDateTime>& date;
        TextFieldHolder& text;
        const char* label;
        const char* hint;
        const char* name;
    };
    const DateRow dates[] = {
        {f.contractDate, f.contractDateField, "Billing Contract Date", "Choose Contract Date", "contractFormContractDate"},
        {f.startDate, f.startDateField, "Start Billing Contract", "Choose Start Date", "contractFormStartDate"},
        {f.endDate, f.endDateField, "End Billing Contract", "Choose End Date", "contractFormEndDate"}};
    QList<QWidget*> cells;
    for (const DateRow& d : dates) {
        auto* field = contractform::dateInput(d.date, d.text, QString::fromLatin1(d.label), QString::fromLatin1(d.hint),
                                              QString::fromLatin1(d.name));
        // Each date is registered with the form key and placed in the row in table order: contract
        // date, start, end.
        f.contractFormKey.add(field);
        cells << field;
    }
    column->addLayout(contractFormRow(cells));
    return box;
}

// Builds the money half of the form: the bank, then price beside discount, then the calculated
// price beside VAT. Needs a non-null controller_, as sectionOne does.
QWidget* ContractFormView::sectionTwo() {
    FinanceController& c = *controller_;
    FinanceContractFormState& f = c.contractForm();
    QPointer<FinanceController> guard = &c;
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("contractFormSectionTwo"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(contractform::bankPicker(c, QStringLiteral("contractFormBank")));
    auto* price = contractform::plnPriceInput(c, QStringLiteral("contractFormPrice"));
    // The callback ignores the text it receives, because the recomputation takes no argument and
    // works from the controller's own state.
    auto* discount = contractform::percentInput(f.discountField, QStringLiteral("Discount for PLN Price"),
                                                QStringLiteral("contractFormDiscount"), [guard](const QString&) {
                                                    if (guard) guard->recomputePriceAfterDiscount();
                                                });
    column->addLayout(contractFormRow({price, discount}));
    // Read-only because the amount is calculated and not typed. It is bound to
    // priceAfterDiscountField, the state's field, just as the typed inputs are bound to theirs.
    auto* after = new InputVeltaroText({.controller = f.priceAfterDiscountField.current(),
                                        .label = QStringLiteral("PLN Price After Discount"),
                                        .subLabel = QStringLiteral("(Auto-calculated)"),
                                        .hint = QStringLiteral("0"),
                                        .width = 0,
                                        .readOnly = true,
                                        .prefix = contractform::unitPiece(QStringLiteral("IDR"))});
    after->setObjectName(QStringLiteral("contractFormPriceAfterDiscount"));
    auto* vat = contractform::percentInput(f.vatField, QStringLiteral("VAT"), QStringLiteral("contractFormVat"));
    // The read-only result joins the form key together with the three typed inputs.
    for (InputVeltaroText* field : {price, discount, after, vat}) f.contractFormKey.add(field);
    column->addLayout(contractFormRow({after, vat}));
    return box;
}
