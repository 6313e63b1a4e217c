/*
 * Shows one invoice as a page that is thrown away and built anew whenever the record, the loading
 * or saving flag, the pending items or the bank list changes. The constructor hands the route's
 * arguments to the controller, subscribes to the state and draws once. rebuild then shows either a
 * blank card under a veil or the page from buildBody, which picks the bill with its lines or the
 * form for adding them. The widgets keep no data of their own: each build reads the controller's
 * state, and the buttons call back into the controller.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/print_dialog.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_form_sections.h"
#include "platform/navigator.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "presentation/finance/controllers/finance_print_source.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

constexpr QRgb kDetailYellow = 0xFFFFF4CC;
constexpr QRgb kDetailGreenFill = 0xFFE3F6EA;

using finance::billing_invoice_detail::Data;

QLabel* detailLabel(const QString& text, const TextStyle& style, QRgb colour, const QString& name = {}) {
    return contractdetail::label(text, style, colour, name);
}

QWidget* invoiceDetailCard(QWidget* inner, const QString& name, QRgb colour = KitColor::white) {
    auto* card = new CardVeltaro({.child = inner, .color = colour});
    card->setObjectName(name);
    return card;
}

// The value carries `name` itself and the caption `name` plus "Label": "invoiceTotal" is the
// amount and "invoiceTotalLabel" the text before it. `style` changes only the caption; the value
// keeps headingB4.
QHBoxLayout* detailPair(const QString& left, const QString& right, const QString& name, const TextStyle& style = regular4) {
    auto* row = new QHBoxLayout;
    row->addWidget(detailLabel(left, style, KitColor::darkText, name + QStringLiteral("Label")), 1);
    row->addWidget(detailLabel(right, headingB4, KitColor::darkText, name));
    return row;
}

// A missing date yields an empty string, so callers can append the result to a prefix without a
// check; "Due Date: " then stands alone.
QString detailDate(const std::optional<QString>& text, const QString& pattern) {
    return text ? FormatTimeString::asSent(*text, pattern) : QString();
}

}  // namespace

InvoicesDetailView::InvoicesDetailView(FinanceController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("InvoicesDetailView"));
    // rebuild swaps only what lies in this holder; the container titled "Finance" around it stays.
    auto* holder = new QWidget;
    bodyBox_ = new QVBoxLayout(holder);
    bodyBox_->setContentsMargins(0, 0, 0, 0);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(new ContentContainer(QStringLiteral("Finance"), holder));
    if (!controller_) return;
    // This comes before the subscriptions, so state changes it makes at once do not each cause a
    // rebuild; the call at the end of the constructor draws the result.
    controller_->initInvoiceDetail(qb::Navigator::instance().arguments());
    FinancePaymentState& p = controller_->payment();
    p.invoiceDetail.listen(this, [this] { rebuild(); });
    controller_->payment().isLoadingDetail.listen(this, [this] { rebuild(); });
    // The pending items and the saving flag belong to the invoice form, yet they decide the colour
    // of the "Proccess" button, which is fixed when the page is built. Without these two
    // subscriptions a first item would leave the button grey.
    controller_->invoiceForm().invoiceItems.listen(this, [this] { rebuild(); });
    controller_->invoiceForm().isSavingInvoice.listen(this, [this] { rebuild(); });
    p.invoiceBanks.listen(this, [this] { rebuild(); });
    rebuild();
}

void InvoicesDetailView::rebuild() {
    // A rebuild can start from a click on a button inside the old body. Deleting that body at once
    // would destroy the button while its handler still runs, so it is taken out of the layout,
    // hidden and left to the event loop through deleteLater.
    if (body_) {
        bodyBox_->removeWidget(body_);
        body_->hide();
        body_->setParent(nullptr);
        body_->deleteLater();
    }
    const bool loading = controller_ && controller_->payment().isLoadingDetail();
    if (loading) {
        auto* blank = new CardVeltaro({.child = new QWidget});
        blank->setObjectName(QStringLiteral("invoiceDetailBlank"));
        body_ = blank;
    } else {
        body_ = buildBody();
    }
    bodyBox_->addWidget(body_);
    // The veil is a child of the view and not of body_, so it outlasts the swap above, and one
    // veil serves several rebuilds during the same load.
    if (loading && !veil_) veil_ = new LoadingWaitingDetail(this);
    if (veil_) {
        if (loading) {
            // A child widget created once its parent is visible stays hidden until it is shown,
            // and raise puts the veil above the container.
            veil_->show();
            veil_->raise();
        } else {
            delete veil_;
        }
    }
}

void InvoicesDetailView::addProjectLines(QVBoxLayout* column, const Data& inv, int addressWidth) {
    column->addWidget(detailLabel(bilinginvoice::title(inv), headingB3, KitColor::darkText, QStringLiteral("invoiceDetailProject")));
    // The height is capped at three lines plus 2 px: with a line spacing of 18 that is 18 * 3 + 2
    // = 56, and text beyond it is not shown. An addressWidth of 0 or less sets no limit on the
    // width.
    auto* where = detailLabel(bilinginvoice::subtitle(inv), regular4, KitColor::grey, QStringLiteral("invoiceDetailAddress"));
    where->setWordWrap(true);
    where->setMaximumHeight(where->fontMetrics().lineSpacing() * 3 + 2);
    if (addressWidth > 0) where->setMaximumWidth(addressWidth);
    column->addWidget(where);
}

QWidget* InvoicesDetailView::buildBody() {
    auto* page = new QWidget;
    page->setObjectName(QStringLiteral("invoiceDetailBody"));
    auto* column = new QVBoxLayout(page);
    column->setContentsMargins(12, 8, 12, 12);
    column->setSpacing(10);
    // withInvoiceItems, noInvoiceItems and transactions use controller_ without a check of their
    // own and rely on this one.
    if (!controller_) return page;
    const Data& inv = controller_->payment().invoiceDetail();
    column->addWidget(detailLabel(QStringLiteral("Billing Statement"), headingB1, KitColor::darkText));
    addProjectLines(column, inv);

    // The heading, project and address sit above the scroll area and remain in view; only the
    // cards from here on scroll.
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("invoiceDetailScroll"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* inner = new QWidget;
    auto* list = new QVBoxLayout(inner);
    list->setContentsMargins(4, 4, 12, 12);
    list->setSpacing(14);
    auto* cards = new QHBoxLayout;
    cards->setSpacing(12);
    // Without a contract this card is left out and, as all have stretch 1, the other two share the
    // whole row.
    if (inv.contract) cards->addWidget(new CardWithNo(QStringLiteral("Contract No"), inv.contract->number.value_or(QString())), 1);
    cards->addWidget(new CardWithNo(QStringLiteral("Invoice No"), inv.number.value_or(QString())), 1);
    cards->addWidget(new CardWithNo(QStringLiteral("Date of Issue"), inv.date.value_or(QString()), true), 1);
    list->addLayout(cards);
    // The record's own lines choose the card: with at least one the bill is shown, with none the
    // form that collects lines. Pending items do not count here, as they live in the invoice form
    // state.
    list->addWidget(inv.items.isEmpty() ? noInvoiceItems() : withInvoiceItems());
    list->addWidget(transactions());
    list->addStretch(1);
    scroll->setWidget(inner);
    column->addWidget(scroll, 1);
    return page;
}

QWidget* InvoicesDetailView::withInvoiceItems() {
    FinanceController& c = *controller_;
    const Data& inv = c.payment().invoiceDetail();
    // One comparison drives the whole card. Only the exact text "Unpaid" brings the due date, the
    // bank accounts and the receipt note; any other status is drawn as paid, with the green chip
    // and the date from updatedAt.
    const bool unpaid = inv.status == QStringLiteral("Unpaid");
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    auto* monthBox = new QWidget;
    auto* monthLine = new QHBoxLayout(monthBox);
    monthLine->setContentsMargins(12, 6, 12, 6);
    monthLine->addWidget(detailLabel(detailDate(inv.date, QStringLiteral("MMMM yyyy")), headingSemi5, KitColor::darkText,
                                     QStringLiteral("invoiceMonth")));
    auto* top = new QHBoxLayout;
    top->addWidget(invoiceDetailCard(monthBox, QStringLiteral("invoiceMonthCard")), 0, Qt::AlignLeft);
    top->addStretch(1);
    // The kWh figure appears just for invoices with a contract; its value comes from the payment
    // state, not from the invoice record.
    if (inv.contract) {
        auto* kwh = new CardWithUnit(QStringLiteral("kWh This Month"), c.payment().kwhQuantity());
        kwh->setObjectName(QStringLiteral("invoiceKwhCard"));
        top->addWidget(kwh);
    }
    v->addLayout(top);
    v->addWidget(detailLabel(QStringLiteral("Payment Details"), headingB3, KitColor::darkText));
    const bool admin = c.lists().roles() == u"Administrator";
    for (int i = 0; i < inv.items.size(); ++i) {
        const auto& line = inv.items.at(i);
        auto* row = new QHBoxLayout;
        auto* texts = new QVBoxLayout;
        texts->setSpacing(2);
        texts->addWidget(detailLabel(line.billingItemName.value_or(QString()), headingSemi3, KitColor::darkText));
        // A line measured in kWh shows its sub line of quantity, unit and price to the
        // Administrator role alone. Other units show it to everybody, and so does a line without a
        // unit, since that differs from "kWh" too.
        if (line.unit != QStringLiteral("kWh") || admin) {
            texts->addWidget(detailLabel(moneyfigure::subLine(line.qty, line.unit, line.price), regular6, KitColor::grey,
                                         QStringLiteral("invoiceDetailLine%1").arg(i)));
        }
        row->addLayout(texts, 1);
        row->addWidget(detailLabel(moneyfigure::amount(line.amount), headingB4, KitColor::darkText, QStringLiteral("invoiceDetailAmount%1").arg(i)));
        v->addLayout(row);
    }
    v->addWidget(contractdetail::divider());
    v->addLayout(detailPair(QStringLiteral("Total Amount"), moneyfigure::amount(inv.subTotal), QStringLiteral("invoiceSubTotal")));
    // arg replaces %1 and leaves the second percent sign as it stands: 10 gives "Discount (10%)".
    // A missing percent counts as 0. The discount amount is worked out from the sub total and the
    // percent, while the VAT amount and the total are taken from the record, so nothing on this
    // card adds them up.
    v->addLayout(detailPair(QStringLiteral("Discount (%1%)").arg(inv.discount.value_or(0)),
                            moneyfigure::discount(inv.subTotal, inv.discount.value_or(0)), QStringLiteral("invoiceDiscount")));
    v->addLayout(detailPair(QStringLiteral("VAT (%1%)").arg(inv.vatPercent.value_or(0)), moneyfigure::amount(inv.vatAmount),
                            QStringLiteral("invoiceVat")));
    v->addWidget(contractdetail::divider());
    v->addLayout(detailPair(QStringLiteral("Total Amount Including VAT"), moneyfigure::amount(inv.total), QStringLiteral("invoiceTotal"),
                            headingB4));
    if (unpaid) {
        auto* dueBox = new QWidget;
        auto* dueLine = new QHBoxLayout(dueBox);
        dueLine->setContentsMargins(12, 8, 12, 8);
        dueLine->addWidget(detailLabel(QStringLiteral("Due Date: ") + detailDate(inv.dueDate, QStringLiteral("dd MMMM yyyy")),
                                       headingSemi5, KitColor::brandRed, QStringLiteral("invoiceDueDate")));
        v->addWidget(invoiceDetailCard(dueBox, QStringLiteral("invoiceDueCard"), kDetailYellow));
        v->addWidget(detailLabel(QStringLiteral("Payment Info"), headingB3, KitColor::darkText));
        auto* banks = new QWidget;
        auto* h = new QHBoxLayout(banks);
        h->setContentsMargins(0, 0, 0, 0);
        const auto& bankList = c.payment().invoiceBanks();
        for (int i = 0; i < bankList.size(); ++i) {
            const auto& b = bankList.at(i);
            auto* card = new QWidget;
            auto* bv = new QVBoxLayout(card);
            bv->setContentsMargins(12, 8, 12, 8);
            // Captions count from 1 and object names from 0: the first account reads "Bank Account
            // 1" and sits in "invoiceBankCard0".
            bv->addWidget(detailLabel(QStringLiteral("Bank Account %1").arg(i + 1), headingSemi5, KitColor::darkText));
            bv->addLayout(contractdetail::labelValueRow(QStringLiteral("Bank"), b.provider.value_or(QString()), regular6, headingB4,
                                                        QStringLiteral("bankProvider")));
            bv->addLayout(contractdetail::labelValueRow(QStringLiteral("Account Name"), b.name.value_or(QString()), regular6,
                                                        headingB4, QStringLiteral("bankName")));
            bv->addLayout(contractdetail::labelValueRow(QStringLiteral("Account No"), b.number.value_or(QString()) + u' ', regular6,
                                                        headingB4, QStringLiteral("bankNumber")));
            auto* framed = invoiceDetailCard(card, QStringLiteral("invoiceBankCard%1").arg(i));
            // The fixed width and the stretch after the loop line the cards up from the left at
            // one size, however many accounts there are; 3 cards take 900 px plus the spacing.
            framed->setFixedWidth(300);
            h->addWidget(framed);
        }
        h->addStretch(1);
        v->addWidget(contractdetail::bankStrip(banks, QStringLiteral("invoiceBankStrip")));
    }
    auto* status = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    auto* chipRow = new QHBoxLayout;
    auto* chip = detailLabel(unpaid ? QStringLiteral("\u25CF UNPAID") : QStringLiteral("\u25CF PAID"), headingSemi5,
                             unpaid ? KitColor::brandRed : KitColor::successGreen, QStringLiteral("invoiceStatusChip"));
    // QColor::name() gives #rrggbb and drops the alpha byte: 0xFFFFF4CC becomes "#fff4cc". Nothing
    // is lost by that, since both fills are fully opaque.
    chip->setStyleSheet(QStringLiteral("QLabel { background: %1; border-radius: 10px; padding: 4px 10px; }")
                            .arg(QColor::fromRgba(unpaid ? kDetailYellow : kDetailGreenFill).name()));
    chipRow->addWidget(chip);
    if (!unpaid)
        chipRow->addWidget(detailLabel(QStringLiteral("on ") + detailDate(inv.updatedAt, QStringLiteral("dd/MM/yyyy")), headingSemi5,
                                       KitColor::successGreen, QStringLiteral("invoicePaidOn")));
    chipRow->addStretch(1);
    left->addLayout(chipRow);
    if (unpaid)
        left->addWidget(detailLabel(QStringLiteral("*please ensure the verified payment receipt is uploaded"), regular6, KitColor::grey,
                                    QStringLiteral("invoiceUnpaidNote")));
    status->addLayout(left, 1);
    QPointer<FinanceController> guard = controller_;
    auto* print = new ElevatedVeltaroButton({.text = QStringLiteral("Print"),
                                             .textStyle = headingSemi5,
                                             .textColor = KitColor::white,
                                             .backgroundColor = KitColor::darkText,
                                             .onPressed = [guard] {
                                                 if (!guard) return;
                                                 // The fetch is started first, then the dialog opens
                                                 // on a source made from the controller, so no result
                                                 // has to be passed in here.
                                                 guard->fetchPrintInvoice();
                                                 PrintDialog::open(FinancePrintSource::of(*guard), QStringLiteral("Print Invoice"));
                                             },
                                             .shape = 10,
                                             .width = 110,
                                             .height = 40,
                                             .icon = QStringLiteral("assets/icons/ic_print.svg"),
                                             .iconWidth = 18,
                                             .iconColor = KitColor::white});
    print->setObjectName(QStringLiteral("invoicePrint"));
    auto* confirm = new ElevatedVeltaroButton({.text = QStringLiteral("Payment Confirmation"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = KitColor::brandRed,
                                               .onPressed = [guard] {
                                                   if (guard) guard->openOpenInvoicePayments();
                                               },
                                               .shape = 10,
                                               .width = 220,
                                               .height = 40,
                                               .icon = QStringLiteral("assets/icons/ic_receipt.svg"),
                                               .iconWidth = 18,
                                               .iconColor = KitColor::white});
    confirm->setObjectName(QStringLiteral("invoicePaymentConfirmation"));
    status->addWidget(print, 0, Qt::AlignTop);
    status->addWidget(confirm, 0, Qt::AlignTop);
    v->addLayout(status);
    return invoiceDetailCard(inner, QStringLiteral("invoiceLinesCard"));
}

QWidget* InvoicesDetailView::noInvoiceItems() {
    FinanceController& c = *controller_;
    const Data& inv = c.payment().invoiceDetail();
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(16, 16, 16, 16);
    v->setSpacing(10);
    auto* pair = new QHBoxLayout;
    pair->setSpacing(12);
    // Both tuples must have the same type, or the braced list of this loop does not compile. The
    // card takes `name` and its figure `name` plus "Value", such as "invoiceVatCardValue"; a
    // missing percent shows as "0 %".
    for (const auto& [label, value, name] :
         {std::tuple{QStringLiteral("Discount"), inv.discount.value_or(0), QStringLiteral("invoiceDiscountCard")},
          std::tuple{QStringLiteral("VAT"), inv.vatPercent.value_or(0), QStringLiteral("invoiceVatCard")}}) {
        auto* box = new QWidget;
        auto* bv = new QVBoxLayout(box);
        bv->setContentsMargins(16, 12, 16, 12);
        bv->addWidget(detailLabel(label, headingSemi5, KitColor::darkText));
        bv->addWidget(detailLabel(QString::number(value) + QStringLiteral(" %"), headingB4, KitColor::darkText, name + QStringLiteral("Value")),
                      0, Qt::AlignRight);
        pair->addWidget(invoiceDetailCard(box, name), 1);
    }
    v->addLayout(pair);
    v->addWidget(invoiceform::itemSection(c, {.invoiceDetail = true}));
    // These two are a snapshot for the colour alone: dark with at least one item and no save
    // running, otherwise grey. They stay current because a change of either rebuilds the page.
    const bool any = !c.invoiceForm().invoiceItems.isEmpty();
    const bool busy = c.invoiceForm().isSavingInvoice();
    QPointer<FinanceController> guard = controller_;
    // Copied into the handler, so the tap stores the items under the invoice this page was drawn
    // for. It is an empty string when the record has no id.
    const QString id = inv.id.value_or(QString());
    // Grey is only a colour here, so the handler itself has to refuse the tap. It reads the live
    // state rather than the snapshot, which also covers a second tap that comes before the page is
    // rebuilt.
    auto* process = new ElevatedVeltaroButton({.text = QStringLiteral("Proccess"),
                                               .textStyle = headingSemi5,
                                               .textColor = KitColor::white,
                                               .backgroundColor = any && !busy ? KitColor::darkText : KitColor::grey,
                                               .onPressed = [guard, id] {
                                                   // Inert without lines and while a store runs.
                                                   if (!guard || guard->invoiceForm().invoiceItems.isEmpty() ||
                                                       guard->invoiceForm().isSavingInvoice())
                                                       return;
                                                   guard->goToSaveBillingInvoiceItem(id);
                                               },
                                               .shape = 10,
                                               .width = 130,
                                               .height = 42});
    process->setObjectName(QStringLiteral("invoiceProccess"));
    v->addWidget(process, 0, Qt::AlignRight);
    return invoiceDetailCard(inner, QStringLiteral("invoiceNoLinesCard"));
}

// Stands below either kind of card and, like them, is drawn from the record as it is at the time
// of the build.
QWidget* InvoicesDetailView::transactions() {
    return bilinginvoice::transactions(controller_->payment().invoiceDetail());
}
