/*
 * Builds the invoice form inside the finance frame and covers it with a veil while an invoice is
 * being saved. The constructor first lets the controller set up the form from the navigation
 * arguments, then builds the inputs and finally follows the saving flag. The state is split: type,
 * project name and dates come from the invoice form, while contract number, discount and VAT use
 * the fields of the contract form. Submitting only calls goToSaveBillingInvoice, which gets no
 * values from the view.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/form_invoice_view.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_form_page.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_fields.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_form_sections.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

FormInvoiceView::FormInvoiceView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("FormInvoiceView"));
    // Must run before buildBody, which reads the title, the invoice type and the project name once
    // and does not follow their later changes. The arguments are those the navigator holds at
    // construction, so the view has to be created as part of the navigation.
    if (controller_) controller_->initFormInvoice(qb::Navigator::instance().arguments());
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), buildBody()));
    if (!controller_) return;
    FinanceInvoiceFormState& i = controller_->invoiceForm();
    // Reads the flag through the guarded member at each change, so a destroyed controller means no
    // veil and not a dangling reference.
    i.isSavingInvoice.listen(this, [this] { showVeil(controller_ && controller_->invoiceForm().isSavingInvoice()); });
    // Covers a save that began before this view started listening.
    showVeil(i.isSavingInvoice());
}

// Keeps at most one veil: it is created on the first true, reused while the flag stays true, and
// destroyed on false.
void FormInvoiceView::showVeil(bool on) {
    if (on && !veil_) veil_ = new LoadingWaitingDetail(this);
    if (!veil_) return;
    if (on) {
        veil_->show();
        // The veil is a sibling of the form's frame, so it has to be raised to lie above it.
        veil_->raise();
    } else {
        // The QPointer becomes null with the deletion, which lets the next save create a fresh
        // veil.
        delete veil_;
    }
}

// Returns a bare widget when there is no controller, so sectionOne can rely on having one.
QWidget* FormInvoiceView::buildBody() {
    if (!controller_) return new QWidget;
    QWidget* sections = sectionOne();
    QPointer<FinanceController> guard = controller_;
    return financeform::page({.title = controller_->invoiceForm().invoiceFormTitle(),
                              .name = QStringLiteral("invoiceForm"),
                              .form = sections,
                              .onSubmit = [guard] {
                                  if (guard) guard->goToSaveBillingInvoice();
                              }});
}

// Adds the inputs from top to bottom: contract or project, dates, items, percentages, payment. The
// inputs created directly here are registered with invoiceFormKey as they are placed.
QWidget* FormInvoiceView::sectionOne() {
    FinanceController& c = *controller_;
    FinanceInvoiceFormState& i = c.invoiceForm();
    FinanceContractFormState& f = c.contractForm();
    // Decides the head of the form. Exactly "Harvest" shows the contract number and project as
    // fixed text; any other type offers a project picker instead.
    const bool harvest = i.invoiceType() == u"Harvest";
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("invoiceFormSectionOne"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    if (harvest) {
        // Bound to the contract form's number field but read-only, so the number can be seen here
        // and not edited.
        auto* number = new InputVeltaroText({.controller = f.contractNoField.current(),
                                             .label = QStringLiteral("Contract No."),
                                             .hint = QStringLiteral("Enter contract number"),
                                             .width = 0,
                                             .readOnly = true});
        number->setObjectName(QStringLiteral("invoiceFormContractNo"));
        i.invoiceFormKey.add(number);
        column->addWidget(number);
        // The contract's project, shown as the contract page names it.
        auto* name = new TextEditingController(i.projectName.value_or(QString()), box);
        // The name comes from an optional in the state and not from a text field, so it gets a
        // text controller of its own, owned by box and destroyed with it. A missing name shows as
        // empty text.
        auto* project = new InputVeltaroText(
            {.controller = name, .label = QStringLiteral("Project Name"), .width = 0, .readOnly = true});
        project->setObjectName(QStringLiteral("invoiceFormProjectName"));
        i.invoiceFormKey.add(project);
        column->addWidget(project);
    } else {
        column->addWidget(contractform::projectPicker(c, QStringLiteral("invoiceFormProject")));
    }
    auto* date = contractform::dateInput(i.invoiceDate, i.invoiceDateField, QStringLiteral("Invoice Date"),
                                         QStringLiteral("Choose Date"), QStringLiteral("invoiceFormDate"), true);
    auto* due = contractform::dateInput(i.dueDate, i.dueDateField, QStringLiteral("Due Date"), QStringLiteral("Choose Date"),
                                        QStringLiteral("invoiceFormDueDate"), true);
    // The invoice date comes before the due date, both in the key and on the page.
    for (InputVeltaroText* field : {date, due}) {
        i.invoiceFormKey.add(field);
        column->addWidget(field);
    }
    column->addWidget(contractdetail::divider());
    column->addWidget(invoiceform::itemSection(c));
    // Discount and VAT are the contract form's own fields, so editing them here changes the values
    // that form shows. Unlike there, the discount has no change callback here.
    auto* discount = contractform::percentInput(f.discountField, QStringLiteral("Discount"), QStringLiteral("invoiceFormDiscount"));
    auto* vat = contractform::percentInput(f.vatField, QStringLiteral("VAT"), QStringLiteral("invoiceFormVat"));
    for (InputVeltaroText* field : {discount, vat}) {
        i.invoiceFormKey.add(field);
        column->addWidget(field);
    }
    column->addWidget(invoiceform::paymentSection(c));
    return box;
}
