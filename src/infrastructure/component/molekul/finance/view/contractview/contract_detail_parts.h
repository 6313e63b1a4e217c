#pragma once
// What the finance and the billing contract pages and the invoice form share: the plain label,
// the thin divider, the quantity limit, the white card, rows of equal cards, the date parts of
// the period cards, the statement row's status chip, its print button and the row that reacts to
// a tap.
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QLabel>

#include <functional>
#include <optional>

class QHBoxLayout;
class QScrollArea;

namespace contractdetail {

inline QLabel* label(const QString& text, const TextStyle& style, QRgb colour, const QString& name = {}) {
    auto* l = new KitLabel(text);
    l->setTextFormat(Qt::PlainText);
    if (!name.isEmpty()) l->setObjectName(name);
    style.copyWith(colour).applyTo(l);
    return l;
}

// A quantity beyond 64 bits is refused: the field keeps what it showed.
class QtyLimit : public TextInputFormatter {
public:
    TextEditingValue formatEditUpdate(const TextEditingValue& oldValue, const TextEditingValue& newValue) const override {
        if (newValue.text.isEmpty()) return newValue;
        bool ok = false;
        newValue.text.toLongLong(&ok);
        return ok ? newValue : oldValue;
    }
};

inline QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #1F000000; border: none;"));
    return line;
}

// The kit's card around `inner`, named `name`.
QWidget* detailCard(QWidget* inner, const QString& name, QRgb colour = 0xFFFFFFFF);
// The cards side by side, each as wide as the others.
QHBoxLayout* equalRow(const QList<QWidget*>& cards);
// A label at the left and `value` at the right, taking the room the label leaves and wrapping
// there: a long value (a bank account's name on a 300-wide card) shows whole.
QHBoxLayout* labelValueRow(const QString& label, const QString& value, const TextStyle& labelStyle,
                           const TextStyle& valueStyle, const QString& valueName = {});
// The sideways strip of bank cards, named `name`: 130 high, or as high as its cards when a long
// value wraps on one of them.
QScrollArea* bankStrip(QWidget* cards, const QString& name);
// `date` in `pattern`; a missing date names the current month.
QString datePart(const std::optional<QString>& date, const QString& pattern);
// A statement row's chip: light green with "Paid" for exactly "Paid", else light yellow with
// "Unpaid"; the dot red for exactly "Unpaid", else green.
QWidget* statementChip(const QString& status);

// The icon-only dark "Print Bills" button of a statement row, `height` high, named `name`.
QWidget* printBillsButton(std::function<void()> onPressed, qreal height, qreal iconWidth, const QString& name);

// A row that reacts to a press released inside it (a button of it takes its own presses).
class TapRow : public QFrame {
public:
    explicit TapRow(std::function<void()> onTap);

protected:
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> onTap_;
};

}  // namespace contractdetail
