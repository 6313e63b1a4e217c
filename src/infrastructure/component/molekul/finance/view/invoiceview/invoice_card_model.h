#pragma once
// The invoice cards of one page as a Qt model: each row's card texts and id, made once when the
// page arrives. Ticks and selection mode are not part of it: the list asks its host for them
// when it paints, so a tick never rebuilds a row.
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_card_texts.h"

#include <QAbstractListModel>

class InvoiceCardModel : public QAbstractListModel {
    Q_OBJECT
public:
    struct Card {
        InvoiceCardTexts texts;
        // Empty when the row has none.
        QString id;
    };
    using QAbstractListModel::QAbstractListModel;

    void setRows(const QList<finance::billing_invoice_list::Datum>& rows);
    void setCards(QList<Card> cards);
    static Card cardOf(const finance::billing_invoice_list::Datum& row);
    const Card& card(int row) const { return cards_.at(row); }

    int rowCount(const QModelIndex& parent = {}) const override;
    // DisplayRole: the card's number, for accessibility and plain views.
    QVariant data(const QModelIndex& index, int role) const override;

private:
    QList<Card> cards_;
};
