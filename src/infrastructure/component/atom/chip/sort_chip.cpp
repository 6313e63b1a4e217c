/*
 * Builds a pill from an icon, a text and a clear button in one row, and paints the rounded
 * background beneath them. The chip keeps no order of its own: setText changes only the label, and
 * a click on the clear button only calls the callback, so hiding or resetting the chip is up to
 * its owner.
 */
#include "infrastructure/component/atom/chip/sort_chip.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QPainter>
#include <QToolButton>

SortChip::SortChip(const QString& name, std::function<void()> onClear, QWidget* parent) : QWidget(parent) {
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(12, 4, 6, 4);
    row->setSpacing(6);
    auto* icon = new KitLabel;
    // Rendered at a fixed pixel ratio of 2, whatever the screen's own ratio is.
    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_az.svg"), 18, std::nullopt, 2.0));
    row->addWidget(icon);
    text_ = new KitLabel;
    text_->setObjectName(name + QStringLiteral("Text"));
    headingSemi5.copyWith(KitColor::darkText).applyTo(text_);
    row->addWidget(text_);
    auto* clear = new QToolButton;
    clear->setObjectName(name + QStringLiteral("Clear"));
    clear->setAutoRaise(true);
    clear->setCursor(Qt::PointingHandCursor);
    clear->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_false.svg"), 16, std::nullopt, 2.0)));
    clear->setIconSize(QSize(16, 16));
    row->addWidget(clear);
    // The callback lives in the connection rather than in a member, and an empty one is accepted.
    connect(clear, &QToolButton::clicked, this, [onClear = std::move(onClear)] {
        if (onClear) onClear();
    });
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void SortChip::setText(const QString& text) {
    text_->setText(text);
}

void SortChip::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half the height as radius makes the ends semicircles: 13 for a chip 26 high.
    p.fillPath(KitPaint::roundedPath(rect(), height() / 2.0), KitColor::argb(KitColor::lightGrey));
}
