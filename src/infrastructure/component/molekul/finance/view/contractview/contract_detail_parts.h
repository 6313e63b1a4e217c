#pragma once
// The plain label, the thin divider and the quantity limit the contract page, its item sections
// and the invoice form share.
#include "infrastructure/component/extentions/threedigit/text_input_formatter.h"
#include "infrastructure/component/ion/text.h"

#include <QFrame>
#include <QLabel>

namespace contractdetail {

inline QLabel* label(const QString& text, const TextStyle& style, QRgb colour, const QString& name = {}) {
    auto* l = new QLabel(text);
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

}  // namespace contractdetail
