/*
 * Turns invoice rows into ready card texts once and hands them to the view as a flat list that is
 * always replaced whole.
 */
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_model.h"

InvoiceCardModel::Card InvoiceCardModel::cardOf(const finance::billing_invoice_list::Datum& row) {
    return {invoiceCardTexts(row), row.id.value_or(QString())};
}

void InvoiceCardModel::setRows(const QList<finance::billing_invoice_list::Datum>& rows) {
    QList<Card> cards;
    cards.reserve(rows.size());
    for (const auto& row : rows) cards.append(cardOf(row));
    setCards(std::move(cards));
}

// The swap has to sit between the two reset calls, so that views drop their old indexes before
// asking for rows again.
void InvoiceCardModel::setCards(QList<Card> cards) {
    beginResetModel();
    cards_ = std::move(cards);
    endResetModel();
}

int InvoiceCardModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(cards_.size());
}

QVariant InvoiceCardModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= cards_.size() || role != Qt::DisplayRole) return {};
    return cards_.at(index.row()).texts.number;
}
