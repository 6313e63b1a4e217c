/*
 * Builds the page of one open invoice as a tree of widgets from the controller's state. Nothing is
 * updated in place: when the invoice detail, the bank list or one of the two kWh values changes,
 * rebuild() has buildBody() make a new page and swaps it in. buildBody() puts the heading first,
 * then fills a scroll area with the number cards, the bill and the transactions; bill() in turn
 * stacks the lines, totals, banks and status row. These builders read the same invoice detail, so
 * the page shows one state at a time. BilingStatement only sets the frame around the view.
 */
#include "infrastructure/component/molekul/biling/view/biling_statement.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/print_dialog.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"
#include "infrastructure/component/molekul/biling/view/biling_page_frame.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_print_source.h"
#include "presentation/biling/controllers/biling_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <tuple>

namespace {

// Opaque ARGB colours. Yellow lies behind the due date and the unpaid chip, green behind the paid
// chip; red is used for unpaid text and the print icon.
constexpr QRgb kStatementYellow = 0xFFFFF0B9;
constexpr QRgb kStatementGreen = 0xFFC4FFDB;
constexpr QRgb kStatementRed = 0xFFE11F26;

// Wraps a widget in a flat coloured card. The object name goes on the card, not on the inner
// widget.
QWidget* statementFill(QWidget* inner, QRgb colour, const QString& name) {
    auto* card = new CardVeltaro({.child = inner, .color = colour, .shadow = false, .border = false});
    card->setObjectName(name);
    return card;
}

// A label on the left and an amount on the right.
QWidget* statementAmountRow(const QString& label, const QString& amount, const TextStyle& style, const QString& name) {
    // The label takes the stretch, which pushes the amount to the right edge. Both labels get
    // names derived from the row's: "bilingVatAmount" yields "bilingVatAmountLabel" and
    // "bilingVatAmountAmount".
    auto* w = new QWidget;
    w->setObjectName(name);
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 2, 0, 2);
    row->addWidget(contractdetail::label(label, style, KitColor::darkText, name + QStringLiteral("Label")), 1);
    row->addWidget(contractdetail::label(amount, style, KitColor::darkText, name + QStringLiteral("Amount")));
    return w;
}

}  // namespace

// Accepts a null controller: no signals are connected then, and the first build gives an empty
// page.
BilingStatementView::BilingStatementView(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingStatementView"));
    bodyBox_ = new QVBoxLayout(this);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    if (controller) {
        BilingState& s = controller->state();
        // These four values are the ones the body is built from. A builder that starts to read
        // another state value needs its signal here too, or the page keeps showing the old one.
        // With the view as context object, the connections end when the view is destroyed.
        for (const qb::RxSignal* sig : {s.invoiceDetail.signal(), s.bankList.signal(), s.hasKwhItem.signal(),
                                        s.kwhQuantity.signal()})
            connect(sig, &qb::RxSignal::changed, this, [this] { rebuild(); });
    }
    // The signals report changes only, so values already in the state need this first build.
    rebuild();
}

// The new page is complete before swapBody() starts, because buildBody() is evaluated as its
// argument.
void BilingStatementView::rebuild() {
    bilingpage::swapBody(bodyBox_, body_, buildBody());
}

QWidget* BilingStatementView::buildBody() {
    QVBoxLayout* column = nullptr;
    QWidget* page = bilingpage::body(QStringLiteral("bilingStatementBody"), column);
    // This is the one check for a controller that is gone. bill(), lines(), totals(), banks(),
    // statusRow() and transactions() use controller_ without testing it, so they may only be
    // called after this line.
    if (!controller_) return page;
    const auto& inv = controller_->state().invoiceDetail();
    auto* heading = contractdetail::label(QStringLiteral("Billing Statement"), headingB1, KitColor::darkText,
                                          QStringLiteral("bilingStatementHeading"));
    heading->setContentsMargins(12, 4, 0, 0);
    column->addWidget(heading);
    auto* head = new QHBoxLayout;
    // The header and the empty space beside it have the same stretch factor, so they share the
    // row's width evenly.
    head->addWidget(bilingpage::header(bilinginvoice::title(inv), bilinginvoice::subtitle(inv), 3,
                                       QStringLiteral("bilingStatementHeader")),
                    1);
    head->addStretch(1);
    column->addLayout(head);

    // The heading and the header were added to the outer column; what follows goes into the layout
    // returned here and belongs to the scrolling part.
    QVBoxLayout* list = bilingpage::scroll(column, QStringLiteral("bilingStatementScroll"));
    list->addWidget(bilinginvoice::numberCards(inv));
    list->addWidget(bill());
    list->addWidget(transactions());
    // Takes up spare height, so that the cards of a short invoice stay together at the top.
    list->addStretch(1);
    return page;
}

// Builds the bill card from top to bottom: month, kWh, lines, totals, then the due date and banks
// while unpaid, and the status row in both cases.
QWidget* BilingStatementView::bill() {
    const BilingState& s = controller_->state();
    const auto& inv = s.invoiceDetail();
    // The comparison is exact and statusRow() repeats it. Another status text is shown in the paid
    // form, so both places must change together if a further status gets its own look.
    const bool unpaid = inv.status == QStringLiteral("Unpaid");
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(12);

    auto* monthBox = new QWidget;
    auto* monthLine = new QVBoxLayout(monthBox);
    monthLine->setContentsMargins(12, 10, 12, 10);
    // A missing date is handed over as an empty string; the month card itself is still added.
    auto* month = contractdetail::label(FormatTimeString::asSent(inv.date.value_or(QString()), QStringLiteral("MMMM yyyy")),
                                        headingB3, KitColor::darkText, QStringLiteral("bilingStatementMonth"));
    month->setAlignment(Qt::AlignCenter);
    monthLine->addWidget(month);
    column->addWidget(contractdetail::detailCard(monthBox, QStringLiteral("bilingStatementMonthCard")));

    // The card needs both conditions, an invoice of a contract and a kWh item in the state. With
    // stretch 1 against 2 it takes about a third of the row.
    if (bilinginvoice::ofContract(inv) && s.hasKwhItem()) {
        auto* kwh = new CardWithUnit(QStringLiteral("kWh This Month"), s.kwhQuantity());
        kwh->setObjectName(QStringLiteral("bilingKwhThisMonth"));
        auto* row = new QHBoxLayout;
        row->addWidget(kwh, 1);
        row->addStretch(2);
        column->addLayout(row);
    }
    column->addWidget(contractdetail::label(QStringLiteral("Payment Details"), headingB3, KitColor::darkText));
    column->addWidget(lines());
    column->addWidget(contractdetail::divider());
    column->addWidget(totals());
    // The due date and the bank accounts matter only while there is something to pay, so a paid
    // invoice goes straight from the totals to the status row.
    if (unpaid) {
        auto* dueBox = new QWidget;
        auto* dueLine = new QVBoxLayout(dueBox);
        dueLine->setContentsMargins(12, 10, 12, 10);
        auto* due = contractdetail::label(
            QStringLiteral("Due Date: ") + FormatTimeString::asSent(inv.dueDate.value_or(QString()), QStringLiteral("dd MMMM yyyy")),
            headingSemi5, kStatementRed, QStringLiteral("bilingStatementDueDate"));
        due->setAlignment(Qt::AlignCenter);
        dueLine->addWidget(due);
        column->addWidget(statementFill(dueBox, kStatementYellow, QStringLiteral("bilingStatementDueCard")));
        column->addWidget(contractdetail::label(QStringLiteral("Payment Info"), headingB3, KitColor::darkText));
        column->addWidget(banks());
    }
    column->addWidget(statusRow());
    return contractdetail::detailCard(inner, QStringLiteral("bilingStatementBill"));
}

// One row per invoice item, in the order of the list. The row's object name carries the index, so
// the first is "bilingStatementLine0"; an invoice without items gives an empty box.
QWidget* BilingStatementView::lines() {
    const auto& inv = controller_->state().invoiceDetail();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bilingStatementLines"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    for (int i = 0; i < inv.items.size(); ++i) {
        const auto& line = inv.items.at(i);
        auto* w = new QWidget;
        w->setObjectName(QStringLiteral("bilingStatementLine%1").arg(i));
        auto* row = new QHBoxLayout(w);
        row->setContentsMargins(0, 2, 0, 2);
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(contractdetail::label(line.billingItemName.value_or(QString()), headingB4, KitColor::darkText,
                                               QStringLiteral("bilingStatementLineName")));
        // Items measured in exactly "kWh" get no quantity and price line. An item without that
        // unit shows its quantity, unit and price under the name.
        if (line.unit != QStringLiteral("kWh")) {
            texts->addWidget(contractdetail::label(moneyfigure::subLine(line.qty, line.unit, line.price), regular5,
                                                   KitColor::darkText, QStringLiteral("bilingStatementLineQty")));
        }
        row->addLayout(texts, 1);
        row->addWidget(contractdetail::label(moneyfigure::amount(line.amount), headingB4,
                                             KitColor::darkText, QStringLiteral("bilingStatementLineAmount")));
        column->addWidget(w);
    }
    return box;
}

// The subtotal, VAT amount and total are shown as the invoice holds them and are not added up
// here. Only the discount amount is worked out, from the subtotal and the percentage.
QWidget* BilingStatementView::totals() {
    const auto& inv = controller_->state().invoiceDetail();
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bilingStatementTotals"));
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    column->addWidget(statementAmountRow(QStringLiteral("Total Amount"), moneyfigure::amount(inv.subTotal), regular4,
                                         QStringLiteral("bilingTotalAmount")));
    // In "%1%" only the first part is a placeholder and the last percent sign stays as text, so 10
    // gives "Discount (10%)". A missing percentage counts as 0 in both the label and the amount.
    column->addWidget(statementAmountRow(QStringLiteral("Discount (%1%)").arg(inv.discount.value_or(0)),
                                         moneyfigure::discount(inv.subTotal, inv.discount.value_or(0)), regular4,
                                         QStringLiteral("bilingDiscountAmount")));
    column->addWidget(statementAmountRow(QStringLiteral("VAT (%1%)").arg(inv.vatPercent.value_or(0)),
                                         moneyfigure::amount(inv.vatAmount), regular4, QStringLiteral("bilingVatAmount")));
    column->addWidget(contractdetail::divider());
    column->addWidget(statementAmountRow(QStringLiteral("Total Amount Including VAT"), moneyfigure::amount(inv.total),
                                         headingB4, QStringLiteral("bilingTotalWithVat")));
    return box;
}

// Lays the accounts side by side in list order. Numbers shown to the user start at 1 while object
// names start at 0: the first card reads "Bank Account 1" and is named "bilingBankCard0".
QWidget* BilingStatementView::banks() {
    const auto& list = controller_->state().bankList();
    auto* strip = new QWidget;
    auto* row = new QHBoxLayout(strip);
    row->setContentsMargins(2, 2, 2, 2);
    row->setSpacing(12);
    for (int i = 0; i < list.size(); ++i) {
        const auto& bank = list.at(i);
        auto* inner = new QWidget;
        auto* column = new QVBoxLayout(inner);
        column->setContentsMargins(12, 8, 12, 8);
        column->setSpacing(4);
        auto* title = contractdetail::label(QStringLiteral("Bank Account %1").arg(i + 1), headingB5, KitColor::darkText);
        title->setAlignment(Qt::AlignCenter);
        column->addWidget(title);
        // A braced list needs elements of one type, so the three bank fields must share the same
        // optional text type. A missing value leaves its row in place with an empty right side.
        for (const auto& [label, value, name] :
             {std::tuple{QStringLiteral("Bank"), bank.provider, QStringLiteral("bilingBankProvider")},
              std::tuple{QStringLiteral("Account Name"), bank.name, QStringLiteral("bilingBankName")},
              std::tuple{QStringLiteral("Account No"), bank.number, QStringLiteral("bilingBankNumber")}}) {
            column->addWidget(contractdetail::divider());
            column->addLayout(contractdetail::labelValueRow(label, value.value_or(QString()), regular5, headingSemi5, name));
        }
        auto* card = new CardVeltaro({.child = inner, .width = 300});
        card->setObjectName(QStringLiteral("bilingBankCard%1").arg(i));
        // The fixed width keeps the row layout from squeezing or stretching a card. Two cards with
        // their gap need 300 + 12 + 300 = 612 pixels.
        card->setFixedWidth(300);
        row->addWidget(card);
    }
    row->addStretch(1);
    return contractdetail::bankStrip(strip, QStringLiteral("bilingStatementBanks"));
}

// Shows the status chip on the left and the two buttons on the right. The buttons are there for
// paid and unpaid invoices alike.
QWidget* BilingStatementView::statusRow() {
    QPointer<BilingController> guard = controller_;
    const auto& inv = controller_->state().invoiceDetail();
    const bool unpaid = inv.status == QStringLiteral("Unpaid");
    // One colour for the dot and the chip text, so the two cannot differ.
    const QRgb tone = unpaid ? kStatementRed : KitColor::successGreen;
    auto* w = new QWidget;
    w->setObjectName(QStringLiteral("bilingStatementStatus"));
    auto* row = new QHBoxLayout(w);
    row->setContentsMargins(0, 4, 0, 0);
    auto* left = new QVBoxLayout;
    left->setSpacing(6);
    auto* chipLine = new QHBoxLayout;
    chipLine->setSpacing(8);
    auto* chipBox = new QWidget;
    auto* chipRow = new QHBoxLayout(chipBox);
    chipRow->setContentsMargins(10, 4, 12, 4);
    chipRow->setSpacing(2);
    chipRow->addWidget(contractdetail::label(QStringLiteral("\u25CF"), headingB5, tone));
    chipRow->addWidget(contractdetail::label(unpaid ? QStringLiteral(" UNPAID") : QStringLiteral(" PAID"), headingB5, tone,
                                             QStringLiteral("bilingStatementChipText")));
    chipLine->addWidget(statementFill(chipBox, unpaid ? kStatementYellow : kStatementGreen, QStringLiteral("bilingStatementChip")));
    // The date after "on" is the invoice's updatedAt value, not a date taken from the
    // transactions.
    if (!unpaid) {
        chipLine->addWidget(contractdetail::label(
            QStringLiteral("on ") + FormatTimeString::asSent(inv.updatedAt.value_or(QString()), QStringLiteral("dd/MM/yyyy")),
            headingSemi5, KitColor::successGreen, QStringLiteral("bilingStatementPaidOn")));
    }
    chipLine->addStretch(1);
    left->addLayout(chipLine);
    if (unpaid) {
        left->addWidget(contractdetail::label(QStringLiteral("*please ensure the verified payment receipt is uploaded"),
                                              headingSemi5, KitColor::darkText, QStringLiteral("bilingStatementReminder")));
    }
    row->addLayout(left, 1);
    // The handlers capture a guarded pointer to the controller instead of the view, so a press
    // after the controller is gone does nothing.
    auto* print = new ElevatedVeltaroButton({.text = QStringLiteral("Print"),
                                             .textStyle = headingSemi5,
                                             .textColor = KitColor::darkText,
                                             .backgroundColor = KitColor::white,
                                             .onPressed = [guard] {
                                                 if (!guard) return;
                                                 // The print data is requested before the dialog
                                                 // opens on a source made from the same controller.
                                                 guard->fetchPrintInvoice();
                                                 PrintDialog::open(BilingPrintSource::of(*guard), QStringLiteral("Print Invoice"));
                                             },
                                             .shape = 10,
                                             .width = 120,
                                             .height = 40,
                                             .icon = QStringLiteral("assets/icons/ic_print.svg"),
                                             .iconWidth = 17,
                                             .iconColor = kStatementRed});
    print->setObjectName(QStringLiteral("bilingStatementPrint"));
    print->setCursor(Qt::PointingHandCursor);
    // Opening the payment page is left to the controller; this view does not navigate itself.
    auto* pay = new ElevatedVeltaroButton({.text = QStringLiteral("Payment Confirmation"),
                                           .textStyle = headingSemi5,
                                           .textColor = KitColor::white,
                                           .backgroundColor = KitColor::darkText,
                                           .onPressed = [guard] {
                                               if (guard) guard->openPaymentPage();
                                           },
                                           .shape = 10,
                                           .width = 220,
                                           .height = 40,
                                           .icon = QStringLiteral("assets/icons/ic_receipt.svg"),
                                           .iconWidth = 17,
                                           .iconColor = KitColor::white});
    pay->setObjectName(QStringLiteral("bilingStatementPayment"));
    pay->setCursor(Qt::PointingHandCursor);
    row->addWidget(print, 0, Qt::AlignVCenter);
    row->addWidget(pay, 0, Qt::AlignVCenter);
    return w;
}

QWidget* BilingStatementView::transactions() {
    return bilinginvoice::transactions(controller_->state().invoiceDetail());
}

// The view is created without a parent and handed to frame() together with this page; view_ only
// keeps the pointer for the accessor.
BilingStatement::BilingStatement(BilingController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("BilingStatement"));
    view_ = new BilingStatementView(controller);
    bilingpage::frame(this, QStringLiteral("Invoices"), view_, controller, false);
}
