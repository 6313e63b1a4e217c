/*
 * Builds the item and bank sections of an invoice form and the two dialogs that add to them. The
 * controller holds the data: a section is a box that redraws itself from the controller's lists
 * and flags when one of them changes, and its buttons only call the controller or edit its lists.
 * An add button opens a dialog whose inputs are the controller's own fields; submitting asks the
 * controller to add the entry, and the changed list then redraws the section. Callbacks hold the
 * controller through a `QPointer`, because widgets and dialogs may outlive it.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_form_sections.h"

#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/helperwidget/finance_dialog_route.h"
#include "infrastructure/component/molekul/finance/helperwidget/rebuild_box.h"
#include "infrastructure/component/molekul/finance/view/contractview/billing_item_picker.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_fields.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Opaque pale yellow, the card's fill while its details are flagged as missing.
constexpr QRgb kInvoiceMissingFill = 0xFFFFF4CC;

// A title that takes the free width, with a dark add button of fixed size at its right. `name`
// becomes the button's object name. The row has no parent yet; the layout it is added to takes it
// over.
QWidget* invoiceSectionHead(const QString& title, const QString& button, const QString& name, std::function<void()> pressed) {
    auto* row = new QWidget;
    auto* h = new QHBoxLayout(row);
    h->setContentsMargins(0, 0, 0, 0);
    h->addWidget(contractdetail::label(title, headingB3, KitColor::darkText), 1);
    auto* add = new ElevatedVeltaroButton({.text = button,
                                           .textStyle = headingSemi5,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed = std::move(pressed),
                                           .shape = 10,
                                           .width = 130,
                                           .height = 38,
                                           .icon = QStringLiteral("assets/icons/ic_addcircle_negative.svg"),
                                           .iconWidth = 18,
                                           .iconColor = KitColor::white});
    add->setObjectName(name);
    add->setCursor(Qt::PointingHandCursor);
    h->addWidget(add);
    return row;
}

// Stands in for the rows of an empty section. `missing` switches it from grey with dark text to
// yellow with red text, and `lateNote` adds the warning about the two days. The card carries
// `name`, its main text `name` with "Text" appended.
QWidget* invoiceEmptyCard(bool missing, const QString& name, bool lateNote = false) {
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(16, 14, 16, 14);
    auto* text = contractdetail::label(QStringLiteral("You have to fill this detail first by adding an item"), headingSemi5,
                                       missing ? KitColor::brandRed : KitColor::darkText, name + QStringLiteral("Text"));
    text->setAlignment(Qt::AlignCenter);
    v->addWidget(text);
    if (lateNote) {
        auto* note = contractdetail::label(QStringLiteral("If this is empty for more than 2 days, you cannot fill this details anymore"),
                                           regular6, KitColor::brandRed);
        note->setAlignment(Qt::AlignCenter);
        v->addWidget(note);
    }
    auto* card = new CardVeltaro(
        {.child = inner, .color = missing ? kInvoiceMissingFill : KitColor::lightGrey, .shadow = false, .border = false});
    card->setObjectName(name);
    return card;
}

// A red cross without text; what it removes is entirely up to `pressed`.
QWidget* invoiceRemoveMark(const QString& name, std::function<void()> pressed) {
    auto* cross = new TextButtonVeltaro({.text = QString(),
                                         .onPressed = std::move(pressed),
                                         .icon = QStringLiteral("assets/icons/ic_false.svg"),
                                         .iconWidth = 24,
                                         .iconColor = KitColor::brandRed});
    cross->setObjectName(name);
    cross->setCursor(Qt::PointingHandCursor);
    return cross;
}

// `row` must be a valid index of `invoiceItems`. The remove button keeps that index, which stays
// right only because `itemSection` rebuilds its rows when the list changes. With `removeSameItem`
// the button takes out every line of the same billing item, otherwise just this one.
QWidget* invoiceLineRow(FinanceController& c, int row, bool removeSameItem) {
    // A copy, so the texts below do not depend on the list staying as it is.
    const finance::BillingItem line = c.invoiceForm().invoiceItems.at(row);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("invoiceLine%1").arg(row));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(contractdetail::label(line.name.value_or(QString()), headingSemi3, KitColor::darkText,
                                           QStringLiteral("invoiceLineName")));
    texts->addWidget(contractdetail::label(FinanceController::invoiceLineText(line), regular6, KitColor::grey,
                                           QStringLiteral("invoiceLineText")));
    h->addLayout(texts, 1);
    h->addWidget(contractdetail::label(QStringLiteral("IDR ") + FinanceController::invoiceLineAmountText(line), headingB4,
                                       KitColor::darkText, QStringLiteral("invoiceLineAmount")));
    // With the contract's items locked, the line is shown without a remove button.
    if (!c.contract().contractItemsLocked()) {
        QPointer<FinanceController> guard = &c;
        // The id is copied into the callback because the loop compares against it while lines are
        // being removed from the list.
        const std::optional<QString> itemId = line.billingItemId;
        h->addWidget(invoiceRemoveMark(QStringLiteral("invoiceLineRemove%1").arg(row), [guard, row, removeSameItem, itemId] {
            if (!guard) return;
            if (!removeSameItem) return guard->removeInvoiceLine(row);
            auto& items = guard->invoiceForm().invoiceItems;
            // Runs from the end so that a removal does not shift the lines still to be checked.
            // For items A, B, A it removes index 2, keeps 1 and removes 0, leaving B. Lines
            // without an id compare equal to each other and go together.
            for (qsizetype i = items.size() - 1; i >= 0; --i)
                if (items.at(i).billingItemId == itemId) items.removeAt(i);
        }));
    }
    return w;
}

// `row` must be a valid index of `selectedBanks`, and as with the lines it stays right because the
// section is rebuilt when the list changes. Without `removable` the row is plain text.
QWidget* invoiceBankRow(FinanceController& c, int row, bool removable) {
    const finance::BankItem bank = c.invoiceForm().selectedBanks.at(row);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("invoiceBank%1").arg(row));
    auto* h = new QHBoxLayout(w);
    h->setContentsMargins(0, 4, 0, 4);
    h->setSpacing(4);
    h->addWidget(contractdetail::label(bank.provider.value_or(QString()) + QStringLiteral(" - "), headingB4, KitColor::darkText));
    h->addWidget(contractdetail::label(bank.name.value_or(QString()), regular4, KitColor::darkText), 1);
    h->addWidget(contractdetail::label(QStringLiteral("No."), regular4, KitColor::darkText));
    h->addWidget(contractdetail::label(bank.number.value_or(QString()), headingB4, KitColor::darkText,
                                       QStringLiteral("invoiceBankNumber")));
    if (removable) {
        QPointer<FinanceController> guard = &c;
        h->addWidget(invoiceRemoveMark(QStringLiteral("invoiceBankRemove%1").arg(row), [guard, row] {
            // The controller may be gone by the time the cross is pressed.
            if (guard) guard->removeInvoiceBank(row);
        }));
    }
    return w;
}

}  // namespace

namespace invoiceform {

// Returns a box that makes its whole content anew on each rebuild, so nothing may keep a pointer
// to a widget inside it. `options` is captured by value because the builder and the button
// callback run long after this call has returned. With `invoiceDetail` the dialog gets its own
// heading and button text, removal works by billing item, and the empty card is shown as missing
// with the late note.
QWidget* itemSection(FinanceController& c, ItemSectionOptions options) {
    QPointer<FinanceController> guard = &c;
    auto* box = new RebuildBox([guard, options]() -> QWidget* {
        // With the controller gone there is nothing to show, and the box gets no content.
        if (!guard) return nullptr;
        FinanceController& ctl = *guard;
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("invoiceItemSection"));
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        v->addWidget(invoiceSectionHead(QStringLiteral("Item Details"), QStringLiteral("Add Item"),
                                        QStringLiteral("invoiceAddItem"), [guard, options] {
                                            // Checked again on press: the button can be used long
                                            // after the section was built.
                                            if (!guard) return;
                                            if (options.invoiceDetail)
                                                openDetailItem(*guard, QStringLiteral("Additional Item Maintenance"),
                                                               QStringLiteral("Submit"));
                                            else
                                                openDetailItem(*guard);
                                        }));
        v->addWidget(contractdetail::divider());
        const auto& lines = ctl.invoiceForm().invoiceItems;
        // Saving comes first: while it runs, placeholders replace the rows, so no line can be
        // removed in the meantime.
        if (ctl.contract().isSavingMaintenanceItem()) {
            v->addWidget(ShimmerRowPlaceholder::column(2));
        } else if (!ctl.payment().invoiceMaintenanceItems.isEmpty() || !lines.isEmpty()) {
            // The branch is also taken when only `invoiceMaintenanceItems` has entries. The loop
            // then adds no rows, and the section shows neither lines nor the empty card.
            for (int i = 0; i < lines.size(); ++i) v->addWidget(invoiceLineRow(ctl, i, options.invoiceDetail));
        } else {
            // On the detail page an empty section is always marked as missing; on the form only
            // once the controller has set `invoiceDetailsMissing`.
            v->addWidget(invoiceEmptyCard(options.invoiceDetail || ctl.invoiceForm().invoiceDetailsMissing(),
                                          QStringLiteral("invoiceItemsEmpty"), options.invoiceDetail));
        }
        v->addWidget(contractdetail::divider());
        return w;
    });
    const auto again = [box] { box->rebuild(); };
    // Each value the builder reads from the controller needs a listener here, including
    // `contractItemsLocked`, which is read inside `invoiceLineRow`. A value without one would
    // leave the section showing its old state.
    c.invoiceForm().invoiceItems.listen(box, again);
    c.invoiceForm().invoiceDetailsMissing.listen(box, again);
    c.payment().invoiceMaintenanceItems.listen(box, again);
    c.contract().isSavingMaintenanceItem.listen(box, again);
    c.contract().contractItemsLocked.listen(box, again);
    // The first content is built by this call, once the listeners are in place.
    box->rebuild();
    return box;
}

// The bank counterpart of `itemSection`, with the same rebuild scheme. For an invoice of type
// "Harvest" the banks cannot be removed and an empty list shows no empty card; adding a bank is
// offered for both types.
QWidget* paymentSection(FinanceController& c) {
    QPointer<FinanceController> guard = &c;
    auto* box = new RebuildBox([guard]() -> QWidget* {
        if (!guard) return nullptr;
        FinanceController& ctl = *guard;
        // Read on each rebuild rather than captured once, since the type can change while the
        // section is on screen.
        const bool harvest = ctl.invoiceForm().invoiceType() == u"Harvest";
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("invoicePaymentSection"));
        auto* v = new QVBoxLayout(w);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(8);
        v->addWidget(invoiceSectionHead(QStringLiteral("Payment Info"), QStringLiteral("Add Bank"),
                                        QStringLiteral("invoiceAddBank"), [guard] {
                                            if (guard) openBankDetail(*guard);
                                        }));
        v->addWidget(contractdetail::divider());
        const auto& banks = ctl.invoiceForm().selectedBanks;
        // As with the items, saving hides the rows behind placeholders.
        if (ctl.contract().isSavingMaintenanceItem()) {
            v->addWidget(ShimmerRowPlaceholder::column(2));
        } else if (!ctl.payment().invoiceMaintenanceItems.isEmpty() || !banks.isEmpty() || harvest) {
            for (int i = 0; i < banks.size(); ++i) v->addWidget(invoiceBankRow(ctl, i, !harvest));
        } else {
            v->addWidget(invoiceEmptyCard(ctl.invoiceForm().invoiceDetailsMissing(), QStringLiteral("invoiceBanksEmpty")));
        }
        v->addWidget(contractdetail::divider());
        return w;
    });
    const auto again = [box] { box->rebuild(); };
    // `contractItemsLocked` is left out on purpose of the rows: a bank row depends on the type,
    // not on that lock.
    c.invoiceForm().selectedBanks.listen(box, again);
    c.invoiceForm().invoiceDetailsMissing.listen(box, again);
    c.invoiceForm().invoiceType.listen(box, again);
    c.payment().invoiceMaintenanceItems.listen(box, again);
    c.contract().isSavingMaintenanceItem.listen(box, again);
    box->rebuild();
    return box;
}

// Opens the dialog for one more invoice line and returns its route. The inputs write straight into
// the contract state's item fields, so `addInvoiceLine` needs no arguments and works from what the
// controller already holds.
int openDetailItem(FinanceController& c, const QString& heading, const QString& button) {
    // Called before the picker and the inputs are made, because both are built on the controller's
    // item state; keep it first.
    c.initBillingItems(QStringLiteral("Maintenance"));
    FinanceContractDetailState& d = c.contract();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceDetailItemContent"));
    const QWidget* window = QApplication::activeWindow();
    // Half of the active window, but at least 360: a window of 1200 gives 600, one of 700 gives
    // 360 instead of 350. With no active window the width is 600. It is set once and does not
    // follow a later resize.
    content->setFixedWidth(window ? qMax(360, window->width() / 2) : 600);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    QPointer<FinanceController> guard = &c;
    // Picking an item copies its `desc` into the unit field. An id that is not in the list leaves
    // `unit` empty and so clears the field, which keeps a unit of an earlier pick from staying
    // beside the new item.
    column->addWidget(billingitempicker::create(c, [guard](const QString& id) {
        if (!guard) return;
        QString unit;
        for (const auto& row : guard->contract().billingItemList())
            if (row.id.value_or(QString()) == id) unit = row.desc.value_or(QString());
        // The field is looked up at the moment of the pick, not captured, and skipped when there
        // is none.
        if (auto* field = guard->contract().itemUnitField.current()) field->setText(unit);
    }));
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    auto* qty = new InputVeltaroText({.controller = d.itemQtyField.current(),
                                      .label = QStringLiteral("Qty"),
                                      .hint = QStringLiteral("0"),
                                      .width = 0,
                                      .keyboardType = KeyboardType::Number,
                                      .maxLines = 1,
                                      .inputFormatters = {FilteringTextInputFormatter::digitsOnly(),
                                                          std::make_shared<contractdetail::QtyLimit>()}});
    qty->setObjectName(QStringLiteral("detailItemQty"));
    // Read-only, as the unit comes from the picked item and is not typed.
    auto* unit = new InputVeltaroText(
        {.controller = d.itemUnitField.current(), .label = QStringLiteral("Unit"), .width = 0, .readOnly = true});
    unit->setObjectName(QStringLiteral("detailItemUnit"));
    pair->addWidget(qty, 1);
    pair->addWidget(unit, 1);
    column->addLayout(pair);
    auto* price = new InputVeltaroText({.controller = d.itemPriceField.current(),
                                        .label = QStringLiteral("Item Price per Unit"),
                                        .hint = QStringLiteral("0"),
                                        .width = 0,
                                        .keyboardType = KeyboardType::Number,
                                        .maxLines = 1,
                                        .inputFormatters = {FilteringTextInputFormatter::digitsOnly(),
                                                            DigitSplitterInputFormatter::shared()},
                                        .prefix = contractform::unitPiece(QStringLiteral("IDR"))});
    price->setObjectName(QStringLiteral("detailItemPrice"));
    column->addWidget(price);
    // The callbacks need the route to close the dialog, but the route is known only once
    // `confirmationDialog` has returned. The shared cell solves this: the callbacks copy the cell
    // now, and the assignment below fills it before they are used.
    const financedialog::RouteCell route = financedialog::newRoute();
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                               {.titleHeading = heading,
                                                .onCloseTitleHeading = financedialog::closer(route),
                                                .column = content,
                                                .stringCancel = button,
                                                .onCancel = [guard, route] {
                                                    // The dialog's cancel slot serves as the submit
                                                    // button here. The dialog closes only if the
                                                    // controller reports the line as added; otherwise it
                                                    // stays open with the entries in place.
                                                    if (guard && guard->addInvoiceLine()) financedialog::close(route);
                                                }});
    return *route;
}

// Opens the dialog for choosing a bank, built like `openDetailItem` with the picker as its only
// input, and returns its route.
int openBankDetail(FinanceController& c) {
    // Asks for the accounts before the picker that offers them is made.
    c.fetchBankAccountList();
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("invoiceBankDetailContent"));
    const QWidget* window = QApplication::activeWindow();
    // The same width rule as in the item dialog: half the window, not below 360, or 600 without a
    // window.
    content->setFixedWidth(window ? qMax(360, window->width() / 2) : 600);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(contractform::bankPicker(c, QStringLiteral("invoiceBankPicker"), true));
    QPointer<FinanceController> guard = &c;
    // The cell is made first for the same reason as in `openDetailItem`: the closing callbacks are
    // created before the route exists.
    const financedialog::RouteCell route = financedialog::newRoute();
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                               {.titleHeading = QStringLiteral("Bank Detail"),
                                                .onCloseTitleHeading = financedialog::closer(route),
                                                .column = content,
                                                .stringCancel = QStringLiteral("Add Bank"),
                                                .onCancel = [guard, route] {
                                                    // The cancel slot again carries the submit action,
                                                    // and a refused bank leaves the dialog open for
                                                    // another choice.
                                                    if (guard && guard->addInvoiceBank()) financedialog::close(route);
                                                }});
    return *route;
}

}  // namespace invoiceform
