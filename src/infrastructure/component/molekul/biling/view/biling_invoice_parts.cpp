#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"

#include "datalayers/models/finance/response/billing_invoice_detail_response_model.h"
#include "infrastructure/component/molekul/biling/card_with_no.h"

#include <QHBoxLayout>

namespace bilinginvoice {

namespace {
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
    if (inv.project->contactAddress) text += u' ' + inv.project->contactAddress->name.value_or(QString());
    return text;
}

QString subtitle(const finance::billing_invoice_detail::Data& inv) {
    if (!inv.project) return QStringLiteral("Project Address is missing");
    if (!inv.project->contactAddress) return {};
    return bilingAddressLine(inv.project->contactAddress->address.value_or(QString()));
}

bool ofContract(const finance::billing_invoice_detail::Data& inv) {
    return !inv.billingProjectContractId.is_null();
}

QWidget* numberCards(const finance::billing_invoice_detail::Data& inv) {
    auto* box = new QWidget;
    box->setObjectName(QStringLiteral("bilingInvoiceCards"));
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(12);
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

}  // namespace bilinginvoice
