/*
 * Draws a page header as a rounded outline with a plain label and a bold label set directly side
 * by side, both in the colour passed in. The constructor fixes colour and texts, and painting only
 * adds the outline.
 */
#include "infrastructure/component/molekul/productclient/shop_header_box.h"

#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>

ShopHeaderBox::ShopHeaderBox(const QColor& color, const QString& text, const QString& boldTail, QWidget* parent)
    : QFrame(parent), color_(color), plain_(new KitLabel(text, this)), bold_(new KitLabel(boldTail, this)) {
    setObjectName(QStringLiteral("shopHeaderBox"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(0);
    const QString style = QStringLiteral("color: %1;").arg(color.name());
    // Plain text keeps a name containing markup characters such as "<" literal instead of having
    // it parsed as rich text.
    for (QLabel* l : {plain_, bold_}) {
        l->setTextFormat(Qt::PlainText);
        l->setStyleSheet(style);
    }
    plain_->setObjectName(QStringLiteral("shopHeaderPath"));
    bold_->setObjectName(QStringLiteral("shopHeaderName"));
    regular4.applyTo(plain_);
    headingB4.applyTo(bold_);
    row->addWidget(plain_);
    row->addWidget(bold_);
    row->addStretch(1);
}

// Joined without a separator, so a blank between path and tail must already be part of one of the
// two texts.
QString ShopHeaderBox::text() const { return plain_->text() + bold_->text(); }

void ShopHeaderBox::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(color_, 1.5));
    p.setBrush(Qt::NoBrush);
    // A 1.5 pen reaches 0.75 beyond the path, so the inset of 1 keeps the whole stroke inside the
    // widget.
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
}
