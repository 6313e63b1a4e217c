// The contract page's "Contract Settings" dialog with its "Contract Update" and "Delete Contract"
// dialogs over it. Each action closes exactly its own dialogs by their routes.
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"

#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_dialog_route.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_fields.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace {

// The icon button shared by the entries of the settings dialog, which differ only in text, icon,
// object name and action. The object name also identifies the button from outside.
QWidget* settingsAction(const QString& text, const QString& icon, const QString& name, std::function<void()> pressed) {
    auto* b = new ElevatedVeltaroButton({.text = text,
                                         .textStyle = headingSemi5,
                                         .textColor = KitColor::white,
                                         .backgroundColor = KitColor::darkText,
                                         .onPressed = std::move(pressed),
                                         .shape = 10,
                                         .height = 45,
                                         .icon = icon,
                                         .iconWidth = 20,
                                         .iconColor = KitColor::white});
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    return b;
}

// "PLN Price" of the update: no form check there, so an empty or unreadable price is caught here.
std::optional<QString> updatePriceCheck(const QString& text) {
    // A null result means the text is accepted; a returned string is the message for the input.
    // Whatever contractPriceOf can read as a price passes.
    if (FinanceController::contractPriceOf(text)) return std::nullopt;
    return QStringLiteral("Please Enter PLN Price");
}

// Opens the update dialog over the settings dialog and returns its route id. The settings cell
// belongs to the dialog below, so that submitting can close both.
int openContractUpdate(FinanceController& c, financedialog::RouteCell settings) {
    // Loads the contract into the form state before the inputs are built on that state. This is
    // the same state the new contract page uses, so opening the update replaces what was typed
    // there.
    c.setToEditForm(c.contract().contractDetail());
    c.fetchBankAccountList();
    FinanceContractFormState& f = c.contractForm();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contractUpdateContent"));
    const QWidget* window = QApplication::activeWindow();
    // Two thirds of the active window, but at least 560: a window 1200 wide gives 800, one 780
    // wide would give 520 and gets 560. Without an active window the width is 800.
    content->setFixedWidth(window ? qMax(560, window->width() * 2 / 3) : 800);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addWidget(contractform::bankPicker(c, QStringLiteral("contractUpdateBank")));
    QPointer<FinanceController> guard = &c;
    // The extra argument gives the price its own check, which the submit handler below triggers
    // through validate.
    auto* price = contractform::plnPriceInput(c, QStringLiteral("contractUpdatePrice"), updatePriceCheck);
    auto* discount = contractform::percentInput(f.discountField, QStringLiteral("Discount for PLN Price"),
                                                QStringLiteral("contractUpdateDiscount"), [guard](const QString&) {
                                                    if (guard) guard->recomputePriceAfterDiscount();
                                                });
    auto* vat = contractform::percentInput(f.vatField, QStringLiteral("VAT"), QStringLiteral("contractUpdateVat"));
    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    // The casts give the braced list a single element type, QWidget*, for the loop to run over.
    for (QWidget* w : {static_cast<QWidget*>(price), static_cast<QWidget*>(discount), static_cast<QWidget*>(vat)})
        row->addWidget(w, 1, Qt::AlignTop);
    column->addLayout(row);
    column->addWidget(contractdetail::divider());
    // The route id is known only when confirmationDialog returns, but the callbacks must be passed
    // into that call. They capture this cell, which is filled by the assignment below and read
    // when a button is pressed.
    const financedialog::RouteCell route = financedialog::newRoute();
    // Guarded because the handler is stored with the dialog and may outlive the input. The Submit
    // button uses the dialog's cancel slot, so its work sits in onCancel.
    QPointer<InputVeltaroText> priceField = price;
    *route = DialogVeltaro::confirmationDialog(
        MainAxisAlignment::End,
        {.titleHeading = QStringLiteral("Contract Update"),
         .onCloseTitleHeading = financedialog::closer(route),
         .column = content,
         .stringCancel = QStringLiteral("Submit"),
         .onCancel = [guard, route, settings, priceField] {
             if (!guard) return;
             // A rejected price stops here, with both dialogs still open and nothing sent to the
             // controller.
             if (priceField && !priceField->validate()) return;
             // The id is read at the press, before the dialogs close; a contract without an id
             // passes an empty string on.
             const QString id = guard->contract().contractDetail().id.value_or(QString());
             // Both dialogs are closed, the upper one first, before the update starts, so they are
             // gone whatever its result is.
             financedialog::close(route);
             financedialog::close(settings);
             guard->goToUpdateBillingContract(id);
         }});
    return *route;
}

// Opens the confirmation for deleting the contract that is currently loaded. It takes the settings
// cell and the route of the contract page, because both are to be closed after the deletion.
int openContractDelete(FinanceController& c, financedialog::RouteCell settings, int pageRoute) {
    const auto& contract = c.contract().contractDetail();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contractDeleteContent"));
    content->setFixedWidth(460);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addSpacing(20);
    auto* heading = contractdetail::label(ContractDetailView::heading(contract), headingB1, KitColor::darkText,
                                          QStringLiteral("contractDeleteHeading"));
    heading->setWordWrap(true);
    column->addWidget(heading);
    // The address wraps but is capped at two text lines plus 2 pixels, so a line spacing of 18
    // allows a height of 38 and a long address can't stretch the dialog.
    auto* where = contractdetail::label(ContractDetailView::address(contract), regular4, KitColor::grey,
                                        QStringLiteral("contractDeleteAddress"));
    where->setWordWrap(true);
    where->setMaximumHeight(where->fontMetrics().lineSpacing() * 2 + 2);
    column->addWidget(where);
    column->addSpacing(10);
    auto* note = contractdetail::label(QStringLiteral("Once you delete it, you\u2019re not be able to taking it back."),
                                       regular4, KitColor::darkText);
    note->setWordWrap(true);
    column->addWidget(note);
    column->addSpacing(40);
    // Filled after the dialog opens, like the cell in openContractUpdate; the close mark and the
    // refusing button both close through it.
    const financedialog::RouteCell route = financedialog::newRoute();
    QPointer<FinanceController> guard = &c;
    // Copied out because contract is a reference into the controller's state, which may have
    // changed by the time the button is pressed. The deletion thus applies to the contract named
    // in the heading.
    const QString id = contract.id.value_or(QString());
    *route = DialogVeltaro::confirmationDialog(
        MainAxisAlignment::Center,
        {.titleHeading = QStringLiteral("Delete Contract"),
         .onCloseTitleHeading = financedialog::closer(route),
         .column = content,
         .stringConfirm = QStringLiteral("Yes, delete it"),
         .onConfirm =
             [guard, route, settings, pageRoute, id] {
                 // Only the confirmation closes at once, even when the controller is already gone.
                 // The settings dialog and the page wait for the callback below.
                 financedialog::close(route);
                 if (!guard) return;
                 // The controller decides when this callback runs. It captures only the cell and
                 // the route number, so it does not depend on any widget still existing.
                 guard->goToDeleteBillingContract(id, [settings, pageRoute] {
                     financedialog::close(settings);
                     auto& nav = qb::Navigator::instance();
                     // Zero stands for no page, and contains skips a page that has left the stack
                     // in the meantime. Popping by id removes that page and not simply whatever is
                     // on top.
                     if (pageRoute && nav.contains(pageRoute)) nav.popRoute(pageRoute);
                 });
             },
         .stringCancel = QStringLiteral("Nope, don\u2019t delete it"),
         .onCancel = financedialog::closer(route),
         .radius = 5});
    return *route;
}

}  // namespace

// Opens the first dialog of the chain and returns its route id. Its cell is passed to the update
// and delete dialogs, which open over it and close it when they are done.
int ContractDetailView::openContractSettings(FinanceController& controller) {
    // Taken before any dialog opens, so it names the page the settings were opened from, and is
    // kept for the delete action.
    const int pageRoute = qb::Navigator::instance().currentPageRouteId();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("contractSettingsContent"));
    content->setFixedWidth(360);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    const financedialog::RouteCell route = financedialog::newRoute();
    QPointer<FinanceController> guard = &controller;
    column->addWidget(settingsAction(QStringLiteral("Contract Update"), QStringLiteral("assets/icons/ic_pencil.svg"),
                                     QStringLiteral("contractUpdate"), [guard, route] {
                                         if (guard) openContractUpdate(*guard, route);
                                     }));
    // The role is compared exactly and only at opening: other roles get no delete button, and a
    // role change does not alter a dialog that is already open.
    if (controller.lists().roles() == u"Administrator") {
        column->addWidget(settingsAction(QStringLiteral("Contract Delete"), QStringLiteral("assets/icons/ic_delete.svg"),
                                         QStringLiteral("contractDelete"), [guard, route, pageRoute] {
                                             if (guard) openContractDelete(*guard, route, pageRoute);
                                         }));
    }
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                               {.titleHeading = QStringLiteral("Contract Settings"),
                                                .onCloseTitleHeading = financedialog::closer(route),
                                                .column = content,
                                                .hide = false});
    return *route;
}
