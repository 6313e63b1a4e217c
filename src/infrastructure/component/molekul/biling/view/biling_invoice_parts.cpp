/*
 * Turns the data of one invoice into header texts, a row of number cards and a transactions card
 * for the pages that show it. The functions keep no state: they read the invoice passed in and
 * return texts or new widgets without a parent, which the caller has to place in a layout. A
 * widget already built does not follow later changes of the invoice, so callers build it again.
 * The card's fixed height is computed apart from its grid, and the two must be kept in step.
 */
#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"

#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace bilinginvoice {

namespace {
constexpr QRgb kTransactionsYellow = 0xFFFFF0B9;
constexpr QRgb kTransactionsGreen = 0xFFC4FFDB;
constexpr QRgb kTransactionsRed = 0xFFE11F26;

// Takes the text by value and edits that copy. The pair "\r\n" is replaced before the single
// characters, so "A\r\nB" becomes "A B"; in the other order it would end up with two blanks.
QString bilingAddressLine(QString text) {
    text.replace(QStringLiteral("\r\n"), QStringLiteral(" "));
    text.replace(u'\n', u' ');
    text.replace(u'\r', u' ');
    return text;
}
}  // namespace

QString title(const finance::billing_invoice_detail::Data& inv) {
    if (!inv.project) return QStringLiteral("Project is missing");
    QString text = inv.project->projectNo.value_or(QString());
    // Number "P-12" and contact name "Main" give "P-12 Main".
    if (inv.project->contactAddress) text += u' ' + inv.project->contactAddress->name.value_or(QString());
    return text;
}

QString subtitle(const finance::billing_invoice_detail::Data& inv) {
    if (!inv.project) return QStringLiteral("Project Address is missing");
    if (!inv.project->contactAddress) return {};
    return bilingAddressLine(inv.project->contactAddress->address.value_or(QString()));
}

bool ofContract(const finance::billing_invoice_detail::Data& inv) {
    // Goes by the contract id and not by the contract object. An invoice with an id but no loaded
    // contract still counts, and its "Contract No" card is then empty.
    return !inv.billingProjectContractId.is_null();
}

QWidget* numberCards(const finance::billing_invoice_detail::Data& inv) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bilingInvoiceCards"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
    // Every card gets stretch 1, so two or three cards share the width evenly.
    auto add = [row](CardWithNo* card, const char* name) {
        card->setObjectName(QString::fromLatin1(name));
        row->addWidget(card, 1);
    };
    if (ofContract(inv))
        add(new CardWithNo(QStringLiteral("Contract No"), inv.contract ? inv.contract->number.value_or(QString()) : QString()),
            "bilingInvoiceContractNo");
    add(new CardWithNo(QStringLiteral("Invoice No"), inv.number.value_or(QString())), "bilingInvoiceNo");
    add(new CardWithNo(QStringLiteral("Date of Issue"), inv.date.value_or(QString()), true), "bilingInvoiceDate");
    return box;
}

int transactionsHeight(int payments) {
    // The grid has payments + 2 rows of 48: headers, payments and the closing row. The factor
    // covers payments and closing row; the 122 holds the header row plus 74 for title, margins and
    // spacing. Two payments give 3 * 48 + 122 = 266.
    return (payments + 1) * 48 + 122;
}

QWidget* transactions(const finance::billing_invoice_detail::Data& inv) {
    // Exact comparison: any other status, or none, gives the closing row its green look.
    const bool unpaid = inv.status == QStringLiteral("Unpaid");
    auto* inner = new QWidget;
    auto* column = new QVBoxLayout(inner);
    column->setContentsMargins(16, 16, 16, 16);
    column->setSpacing(10);
    column->addWidget(contractdetail::label(QStringLiteral("Transactions"), headingB3, KitColor::darkText));
    auto* table = new QWidget;
    table->setObjectName(QStringLiteral("bilingTransactionsTable"));
    auto* grid = new QGridLayout(table);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setHorizontalSpacing(0);
    grid->setVerticalSpacing(0);
    // The columns share the width 3 : 1 : 2, so about a half, a sixth and a third.
    grid->setColumnStretch(0, 3);
    grid->setColumnStretch(1, 1);
    grid->setColumnStretch(2, 2);
    // Fills one grid cell. Its fixed height of 48 is the row height that transactionsHeight counts
    // on, and with no spacing between cells equal fills join into one band.
    auto cell = [grid](int r, int c, const QString& text, const TextStyle& style, QRgb colour, QRgb fill,
                       const QString& name = {}) {
        auto* l = contractdetail::label(text, style, colour, name);
        l->setFixedHeight(48);
        l->setContentsMargins(12, 0, 12, 0);
        l->setAlignment((c == 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
        // Without this the label would not paint the Window colour set below, and the fill would
        // not show.
        l->setAutoFillBackground(true);
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, QColor::fromRgba(fill));
        l->setPalette(pal);
        grid->addWidget(l, r, c);
    };
    const QStringList headers{QStringLiteral("Transaction Date"), QStringLiteral("Gateway"),
                              QStringLiteral("Total Amount of Payment (IDR)")};
    for (int c = 0; c < 3; ++c) cell(0, c, headers.at(c), headingSemi5, KitColor::darkText, KitColor::white);
    // Row 0 holds the headers, so payment i goes to row i + 1.
    for (int i = 0; i < inv.payments.size(); ++i) {
        const auto& p = inv.payments.at(i);
        const QString name = QStringLiteral("bilingTransaction%1").arg(i);
        cell(i + 1, 0, FormatTimeString::asSent(p.date.value_or(QString()), QStringLiteral("dd MMMM yyyy")), regular5,
             KitColor::darkText, KitColor::white, name + QStringLiteral("Date"));
        cell(i + 1, 1, p.bankAccount ? p.bankAccount->provider.value_or(QString()) : QString(), regular5, KitColor::darkText,
             KitColor::white, name + QStringLiteral("Gateway"));
        cell(i + 1, 2, moneyfigure::amount(p.amount), regular5, KitColor::darkText, KitColor::white,
             name + QStringLiteral("Amount"));
    }
    // The row after the last payment: 3 for two payments, 1 when there are none, directly below
    // the headers.
    const int last = int(inv.payments.size()) + 1;
    const QRgb fill = unpaid ? kTransactionsYellow : kTransactionsGreen;
    const QRgb tone = unpaid ? kTransactionsRed : KitColor::successGreen;
    cell(last, 0, QStringLiteral("Remaining Amount to Pay"), headingSemi5, tone, fill, QStringLiteral("bilingRemainingLabel"));
    // An empty cell, there so that the coloured band runs through the middle column too.
    cell(last, 1, QString(), regular5, tone, fill);
    cell(last, 2, moneyfigure::remaining(inv.paymentsSumAmount, inv.total), headingSemi5, tone, fill,
         QStringLiteral("bilingRemainingAmount"));
    column->addWidget(table);
    column->addStretch(1);
    auto* card = contractdetail::detailCard(inner, QStringLiteral("bilingTransactions"));
    // The height follows the payment count, so a change to rows, margins or title size has to be
    // matched in transactionsHeight, or the card cuts its content or leaves a gap.
    card->setFixedHeight(transactionsHeight(int(inv.payments.size())));
    return card;
}

}  // namespace bilinginvoice
