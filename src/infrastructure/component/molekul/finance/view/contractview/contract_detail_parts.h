#pragma once
// The plain label and the thin divider the contract page and its item sections share.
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

inline QFrame* divider() {
    auto* line = new QFrame;
    line->setFrameShape(QFrame::HLine);
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: #1F000000; border: none;"));
    return line;
}

}  // namespace contractdetail
