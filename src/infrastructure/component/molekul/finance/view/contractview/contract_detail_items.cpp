// The contract page's two item sections, their rows and the "Detail Item" dialog.
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/molekul/finance/view/contractview/billing_item_picker.h"

#include "datalayers/models/finance/response/billing_contract_detail_response_model.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/extentions/threedigit/digit_splitter_input_formatter.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_controller.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The red cross that asks the controller to delete one item. Both ids are copied out while the row
// is built, because `item` is only a reference into a list that may have changed by the time of
// the press. A missing id is passed on as an empty string.
QWidget* itemCross(FinanceController* c, const finance::billing_contract_detail::ItemElement& item, const QString& name) {
    QPointer<FinanceController> guard = c;
    const QString contractId = item.billingProjectContractId.value_or(QString());
    const QString itemId = item.id.value_or(QString());
    auto* cross = new TextButtonVeltaro({.text = QString(),
                                         .onPressed = [guard, contractId, itemId] {
                                             if (guard) guard->goToDeleteBillingContractItem(contractId, itemId);
                                         },
                                         .icon = QStringLiteral("assets/icons/ic_false.svg"),
                                         .iconWidth = 28,
                                         .iconColor = KitColor::brandRed});
    cross->setObjectName(name);
    cross->setCursor(Qt::PointingHandCursor);
    return cross;
}

// One text field of the item dialog, working on the holder's current controller, so what is typed
// lands in the contract state rather than in the dialog. The formatters run on each edit in the
// order of the list.
InputVeltaroText* itemField(FinanceContractDetailState& d, TextFieldHolder& holder, const QString& label, const QString& hint,
                            QList<TextInputFormatterPtr> formatters, bool number, const QString& name, QWidget* prefix = nullptr) {
    auto* field = new InputVeltaroText({.controller = holder.current(),
                                        .label = label,
                                        .hint = hint,
                                        .width = 0,
                                        .keyboardType = number ? KeyboardType::Number : KeyboardType::Text,
                                        .inputFormatters = std::move(formatters),
                                        .prefix = prefix,
                                        .validator = InputVeltaroText::defaultValidator(label, false)});
    field->setObjectName(name);
    // The field joins the form under `itemFormKey` as it is made: a maintenance dialog adds three
    // fields, a rent dialog none.
    d.itemFormKey.add(field);
    return field;
}

}  // namespace

// Builds one of the two sections from the state as it is at the call. It listens to nothing, so a
// changed list, lock or saving flag shows only when the section is built again. `harvest` picks
// the texts, the list, the saving flag and the kind of row together.
QWidget* ContractDetailView::contractItems(bool harvest) {
    FinanceController* c = controller_;
    const FinanceContractDetailState& d = c->contract();
    // This text travels through the "Add Item" button to `openDetailItem`, which compares it with
    // "Rent" to choose the dialog's fields, and on to the save. The two places have to change
    // together.
    const QString typeText = harvest ? QStringLiteral("Rent") : QStringLiteral("Maintenance");
    // The stem of the section's object names: "harvest" gives "harvestItems", "harvestAddItem",
    // "harvestSaving" and "harvestEmpty".
    const QString key = harvest ? QStringLiteral("harvest") : QStringLiteral("maintenance");
    auto* box = new QWidget;
    box->setObjectName(key + QStringLiteral("Items"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(8);
    auto* head = new QHBoxLayout;
    head->addWidget(contractdetail::label(harvest ? QStringLiteral("Harvest Details") : QStringLiteral("Item Details"), headingB3,
                              KitColor::darkText),
                    1);
    // Locked items can be neither added nor deleted: the same check leaves out this button, the
    // hint in the empty card and the cross of each row.
    if (!d.contractItemsLocked()) {
        QPointer<FinanceController> guard = c;
        auto* add = new TextButtonVeltaro({.text = QStringLiteral("Add Item"),
                                           .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                           .onPressed = [guard, typeText] {
                                               if (guard) openDetailItem(*guard, typeText);
                                           },
                                           .icon = QStringLiteral("assets/icons/ic_addcircle_negative.svg"),
                                           .iconWidth = 18,
                                           .iconColor = KitColor::brandRed});
        add->setObjectName(key + QStringLiteral("AddItem"));
        add->setCursor(Qt::PointingHandCursor);
        head->addWidget(add);
    }
    column->addLayout(head);
    column->addWidget(contractdetail::divider());
    // Each section has its own saving flag, so saving a maintenance item leaves the harvest rows
    // in view.
    const bool saving = harvest ? d.isSavingHarvestItem() : d.isSavingMaintenanceItem();
    const auto& rows = harvest ? d.harvestItems : d.maintenanceItems;
    // Saving is checked before the rows, so the two placeholder rows replace the whole list, and
    // an empty section shows them instead of the empty card.
    if (saving) {
        auto* shimmer = ShimmerRowPlaceholder::column(2);
        shimmer->setObjectName(key + QStringLiteral("Saving"));
        column->addWidget(shimmer);
    } else if (rows.isEmpty()) {
        auto* inner = new QWidget;
        auto* lines = new QVBoxLayout(inner);
        lines->setContentsMargins(16, 12, 16, 12);
        lines->addWidget(contractdetail::label(QStringLiteral("You don\u2019t have any additional item to be filled."), headingSemi5,
                                   KitColor::darkText));
        // The hint points at "Add Item": only while that button shows.
        if (!d.contractItemsLocked())
            lines->addWidget(contractdetail::label(QStringLiteral("Please click the button above right to add more item."),
                                                   regular6, KitColor::grey, key + QStringLiteral("AddHint")));
        auto* empty = new CardVeltaro({.child = inner, .color = KitColor::lightGrey, .shadow = false, .border = false});
        empty->setObjectName(key + QStringLiteral("Empty"));
        column->addWidget(empty);
    } else {
        for (int i = 0; i < rows.size(); ++i) column->addWidget(harvest ? harvestItem(i) : maintenanceItem(i));
    }
    column->addWidget(contractdetail::divider());
    return box;
}

// One harvest row: the item's name and, in brackets, the estimated billing. `row` must be a valid
// position in `harvestItems`; `contractItems` passes only those. The row's own name carries the
// position, but "harvestName" and "harvestEstimate" repeat in each row, so they have to be looked
// up within their row.
QWidget* ContractDetailView::harvestItem(int row) {
    FinanceController* c = controller_;
    const FinanceContractDetailState& d = c->contract();
    const auto& item = d.harvestItems.at(row);
    const auto& contract = d.contractDetail();
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("harvestRow%1").arg(row));
    auto* line = new QHBoxLayout(w);
    line->setContentsMargins(0, 4, 0, 4);
    // An item without its nested record, or a record without a name, gives an empty label; the
    // label still takes the free width and keeps the estimate at the right.
    line->addWidget(contractdetail::label(item.item ? item.item->name.value_or(QString()) : QString(), headingSemi3, KitColor::darkText,
                              QStringLiteral("harvestName")),
                    1);
    auto* estimate = new QHBoxLayout;
    // The bracketed text is three labels because the amount has its own style; without spacing
    // they read as one line.
    estimate->setSpacing(0);
    estimate->addWidget(contractdetail::label(QStringLiteral("(Estimate Billing: "), regular4, KitColor::darkText));
    // The estimate comes from the contract's harvest, its PLN price and its discount, not from the
    // item, so two harvest rows would show the same figure. A missing discount counts as 0.
    estimate->addWidget(contractdetail::label(moneyfigure::harvestEstimate(d.harvest(), contract.plnPrice, contract.discount.value_or(0)),
                                              headingB4, KitColor::darkText, QStringLiteral("harvestEstimate")));
    estimate->addWidget(contractdetail::label(QStringLiteral(")"), regular4, KitColor::darkText));
    line->addLayout(estimate);
    if (!d.contractItemsLocked()) line->addWidget(itemCross(c, item, QStringLiteral("harvestDelete%1").arg(row)));
    return w;
}

// One maintenance row: the name over a grey line made of quantity, unit and price, then the item's
// own amount. Unlike a harvest row, its figures come from the item itself. `row` must be a valid
// position in `maintenanceItems`.
QWidget* ContractDetailView::maintenanceItem(int row) {
    FinanceController* c = controller_;
    const FinanceContractDetailState& d = c->contract();
    const auto& item = d.maintenanceItems.at(row);
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("maintenanceRow%1").arg(row));
    auto* line = new QHBoxLayout(w);
    line->setContentsMargins(0, 4, 0, 4);
    auto* texts = new QVBoxLayout;
    texts->setSpacing(2);
    texts->addWidget(contractdetail::label(item.item ? item.item->name.value_or(QString()) : QString(), headingSemi3, KitColor::darkText,
                               QStringLiteral("maintenanceName")));
    texts->addWidget(contractdetail::label(moneyfigure::subLine(item.qty, item.unit, item.price), regular6, KitColor::grey,
                               QStringLiteral("maintenanceLine")));
    // The texts take all spare width, which keeps "IDR", the amount and the cross together at the
    // right edge.
    line->addLayout(texts, 1);
    line->addWidget(contractdetail::label(QStringLiteral("IDR"), regular4, KitColor::darkText));
    line->addWidget(contractdetail::label(moneyfigure::whole(item.amount), headingB4, KitColor::darkText,
                              QStringLiteral("maintenanceAmount")));
    if (!d.contractItemsLocked()) line->addWidget(itemCross(c, item, QStringLiteral("maintenanceDelete%1").arg(row)));
    return w;
}

// Opens the dialog that adds an item of the type `typeText`. The picker and the fields write into
// the controller's contract state, and the submit hands over only the type, the contract id and a
// way to close, so the entered values reach the save through that state.
int ContractDetailView::openDetailItem(FinanceController& controller, const QString& typeText) {
    // Comes before the widgets are built, so that the picker and the fields start from the state
    // this call leaves behind.
    controller.initBillingItems(typeText);
    FinanceContractDetailState& d = controller.contract();
    const bool harvest = typeText == u"Rent";
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("detailItemContent"));
    const QWidget* window = QApplication::activeWindow();
    // Half the active window but at least 360: a window 1400 wide gives 700, one 600 wide gives
    // 360 instead of 300. Without an active window the width is 600.
    content->setFixedWidth(window ? qMax(360, window->width() / 2) : 600);
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    column->addWidget(billingitempicker::create(controller));
    // A rent item is only picked from the list; quantity, unit and price are asked for maintenance
    // alone, in line with the harvest row, which takes its figure from the contract.
    if (!harvest) {
        auto* pair = new QHBoxLayout;
        pair->setSpacing(12);
        // Digits are filtered first, so `QtyLimit` judges a plain number: 9223372036854775807
        // still passes, and one digit more puts back the former text.
        pair->addWidget(itemField(d, d.itemQtyField, QStringLiteral("Qty"), QStringLiteral("0"),
                                  {FilteringTextInputFormatter::digitsOnly(), std::make_shared<contractdetail::QtyLimit>()}, true,
                                  QStringLiteral("detailItemQty")),
                        1);
        pair->addWidget(itemField(d, d.itemUnitField, QStringLiteral("Unit"), QStringLiteral("Pcs, Hour, Day, Month"), {}, false,
                                  QStringLiteral("detailItemUnit")),
                        1);
        column->addLayout(pair);
        auto* idr = contractdetail::label(QStringLiteral("IDR"), headingSemi5, KitColor::grey);
        // The order matters: the digits are filtered first and split into groups after. The other
        // way round the filter would strip the separators just put in.
        column->addWidget(itemField(d, d.itemPriceField, QStringLiteral("Item Price per Unit"), QStringLiteral("0"),
                                    {FilteringTextInputFormatter::digitsOnly(), DigitSplitterInputFormatter::shared()}, true,
                                    QStringLiteral("detailItemPrice"), idr));
    }
    QPointer<FinanceController> guard = &controller;
    // The submit action uses the dialog's cancel slot: `stringCancel` carries its text and
    // `onCancel` its work. Whoever changes how that slot behaves in the dialog also changes this
    // submit.
    return DialogVeltaro::confirmationDialog(
        MainAxisAlignment::End,
        {.titleHeading = QStringLiteral("Detail Item"),
         .column = content,
         .stringCancel = QStringLiteral("Submit"),
         .onCancel =
             [guard, typeText] {
                 if (!guard) return;
                 // The contract id is read at the press, not when the dialog opens, so it is the
                 // id of the contract held at that moment; a missing one goes on as an empty
                 // string.
                 const QString contractId = guard->contract().contractDetail().id.value_or(QString());
                 // This handler does not close the dialog itself. The close is handed to the save
                 // as a callback, which leaves its moment to the controller.
                 guard->goToSaveBillingContractItem(typeText, contractId, [] { closeCurrentRoute(); });
             }});
}
