#pragma once
// What the finance payment confirmations and the billing payment page show alike of one payment
// confirmation: its status, its table row, the two cards of its dialog and the receipt pager.
// The pages differ only in their controls' names and in what the destination card shows without
// a bank account.
#include "infrastructure/component/atom/datatable/check_table_model.h"

#include <QColor>
#include <QString>
#include <QStringList>

#include <optional>

class QWidget;
namespace finance::billing_invoice_detail {
struct PaymentConfirmation;
}

namespace paymentconfirmation {

using Confirmation = finance::billing_invoice_detail::PaymentConfirmation;

// "Failed" for "Fail", "Confirmed" for "Confirm", "Unconfirmed" for anything else.
QString statusText(const std::optional<QString>& status);
// Red, green or yellow by the same rule.
QRgb statusColour(const std::optional<QString>& status);
// The colour of a shown label, for the table's status cell.
QRgb labelColour(const QString& label);

// The table's five columns: "Payment Description", "Payment Name" (two lines), "Payment Date",
// "Total Amount of Payment (IDR)" (wide) and "Status" (narrow, in its colour).
QList<CheckColumn> tableColumns();
// The table's cells in column order: description; name over provider and number; date; amount;
// status.
QStringList rowCells(const Confirmation& confirmation);

struct DetailLook {
    // Prefix of the value labels' names ("...Destination", "...Desc", "...Amount", ...).
    QString names;
    // The finance page writes " - " over an empty destination; the billing page writes nothing.
    bool destinationWithoutBank = false;
};
// The two 300-wide cards: "Bank Account Destination" and the six label-and-value rows.
QWidget* detailCards(const Confirmation& confirmation, const DetailLook& look);

struct PagerNames {
    QString pager;
    // Prefix of the arrows, the picture and the file ("...Back", "...Next", "...Image", ...).
    QString prefix;
    // The name of the tap area over a picture.
    QString imageTap;
};
// Back arrow, the current receipt, next arrow (410 x 350); the position lives with the widget.
QWidget* receiptPager(const QStringList& urls, const PagerNames& names);

}  // namespace paymentconfirmation
