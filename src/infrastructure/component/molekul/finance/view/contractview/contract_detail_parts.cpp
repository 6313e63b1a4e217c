/*
 * Small builders that turn plain values into styled, named widgets or layouts for the contract
 * pages and the invoice form. They keep no state and get their data as arguments, apart from the
 * current time used for a missing date. What they return has no parent yet, so the caller has to
 * place it in a layout or widget that takes it over.
 */
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_parts.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/scroll/content_high_scroll.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/ion/badge_color.h"
#include "infrastructure/component/ion/color.h"
#include "presentation/finance/controllers/billing_lists.h"

#include <QHBoxLayout>
#include <QMouseEvent>

namespace contractdetail {

QWidget* detailCard(QWidget* inner, const QString& name, QRgb colour) {
    auto* card = new CardVeltaro({.child = inner, .color = colour});
    card->setObjectName(name);
    return card;
}

// The same stretch of 1 on each card shares the width evenly: three cards in a row 924 wide lose
// 24 to the two gaps and get 300 each, as long as none needs more.
QHBoxLayout* equalRow(const QList<QWidget*>& cards) {
    auto* row = new QHBoxLayout;
    row->setSpacing(12);
    for (QWidget* c : cards) row->addWidget(c, 1);
    return row;
}

QHBoxLayout* labelValueRow(const QString& label, const QString& value, const TextStyle& labelStyle,
                           const TextStyle& valueStyle, const QString& valueName) {
    auto* row = new QHBoxLayout;
    // The label is named after the value, "bankName" giving "bankNameLabel"; without a value name
    // both stay unnamed.
    QLabel* left = contractdetail::label(label, labelStyle, KitColor::darkText, valueName.isEmpty() ? QString() : valueName + QStringLiteral("Label"));
    left->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    row->addWidget(left, 0, Qt::AlignTop);
    QLabel* right = contractdetail::label(value, valueStyle, KitColor::darkText, valueName);
    right->setWordWrap(true);
    right->setAlignment(Qt::AlignRight | Qt::AlignTop);
    // Only the value has a stretch, so the label keeps its natural width and the value wraps in
    // what is left. Both are aligned to the top, so the label stays level with the first line of a
    // wrapped value.
    row->addWidget(right, 1);
    return row;
}

QScrollArea* bankStrip(QWidget* cards, const QString& name) {
    auto* strip = new ContentHighScroll;
    strip->setObjectName(name);
    strip->setFrameShape(QFrame::NoFrame);
    strip->setWidgetResizable(true);
    strip->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    strip->setMinimumHeight(130);
    // Fixed makes the layout follow the strip's size hint instead of stretching it, while the
    // minimum of 130 holds for lower cards.
    strip->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    strip->setWidget(cards);
    return strip;
}

QString datePart(const std::optional<QString>& date, const QString& pattern) {
    // The current time is first written as an ISO text, so it takes the same path through the
    // formatter as a date that was sent. Only a missing date comes here; an empty text is passed
    // on as it is.
    if (!date) return FormatTimeString::asSent(billing::now().toString(Qt::ISODate), pattern);
    return FormatTimeString::asSent(*date, pattern);
}

QWidget* statementChip(const QString& status) {
    // The comparison is exact, including case: "paid" is not taken as paid and gets the yellow
    // chip reading "Unpaid".
    const bool paid = status == QStringLiteral("Paid");
    auto* chip = new QFrame;
    chip->setObjectName(QStringLiteral("statementChip"));
    // The rule is tied to the chip's object name because a QLabel is a QFrame too; a plain QFrame
    // rule would also give the dot and the text a background and corners.
    chip->setStyleSheet(QStringLiteral("QFrame#statementChip { background: %1; border-radius: 12px; }")
                            .arg(QColor(paid ? KitColor::paleGreen : KitColor::paleYellow).name()));
    auto* row = new QHBoxLayout(chip);
    row->setContentsMargins(10, 4, 12, 4);
    row->setSpacing(6);
    const QRgb dot = (!paid && status == QStringLiteral("Unpaid")) ? KitColor::failedRed : KitColor::successGreen;
    row->addWidget(label(QStringLiteral("\u25CF"), regular6, dot, QStringLiteral("statementChipDot")));
    row->addWidget(label(paid ? QStringLiteral("Paid") : QStringLiteral("Unpaid"), headingSemi5,
                         paid ? KitColor::successGreen : KitColor::failedRed, QStringLiteral("statementChipText")));
    return chip;
}

QWidget* printBillsButton(std::function<void()> onPressed, qreal height, qreal iconWidth, const QString& name) {
    auto* print = new ElevatedVeltaroButton({.text = QStringLiteral("Print Bills"),
                                             .textStyle = headingSemi6,
                                             .textColor = KitColor::white,
                                             .backgroundColor = KitColor::darkText,
                                             .onPressed = std::move(onPressed),
                                             .shape = 8,
                                             .width = 40,
                                             .height = height,
                                             .icon = QStringLiteral("assets/icons/ic_bill.svg"),
                                             .iconWidth = iconWidth,
                                             .iconColor = KitColor::white,
                                             .iconOnly = true});
    print->setObjectName(name);
    // Only the icon is drawn, so the tooltip is what tells the user in words what the button does.
    print->setToolTip(QStringLiteral("Print Bills"));
    return print;
}

TapRow::TapRow(std::function<void()> onTap) : onTap_(std::move(onTap)) {
    setCursor(Qt::PointingHandCursor);
}

// Acts on the release, so a press can be called off by dragging out of the row before letting go.
// Other mouse buttons and an empty callback do nothing.
void TapRow::mouseReleaseEvent(QMouseEvent* e) {
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
}

}  // namespace contractdetail
