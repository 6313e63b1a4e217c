/*
 * Paints the pill by hand and answers each click with an overlay menu. The entries stay stored
 * here and are handed over again on every opening, so the button can be used repeatedly.
 */
#include "infrastructure/component/organism/global/settings_row_menu.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>

namespace {
constexpr int kArrow = 16;
}

SettingsRowMenu::SettingsRowMenu(QList<PopupMenuOverlay::Entry> entries, QWidget* parent)
    : QAbstractButton(parent), entries_(std::move(entries)) {
    setText(QStringLiteral("Settings"));
    setFont(headingSemi5.font());
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(30);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    connect(this, &QAbstractButton::clicked, this, [this] { openMenu(); });
}

PopupMenuOverlay* SettingsRowMenu::openMenu() {
    // The button is 30 high, so the menu body overlaps its lowest 5 and the pointer reaches up
    // into the pill, unless the overlay has to shift the menu to fit the window.
    return PopupMenuOverlay::open(this, QPoint(1, 25), entries_, 5, QStringLiteral("settingsMenu"));
}

QSize SettingsRowMenu::sizeHint() const {
    // A text 50 wide asks for 98. Painting then leaves it 98 - 1 - 24 - 16 - 4 = 53, so it is not
    // elided at this width.
    return QSize(fontMetrics().horizontalAdvance(text()) + kArrow + 8 + 24, 30);
}

void SettingsRowMenu::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // Half a pixel inwards, so the 1 wide outline falls on whole pixels and is not cut at the
    // widget's edge.
    const QRectF r = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    // Without a brush the pill stays unfilled; the fill appears just while it is pressed.
    if (isDown()) {
        p.setBrush(KitColor::argb(KitColor::lightGrey));
    }
    p.setPen(QPen(KitColor::withOpacity(KitColor::darkText, 0.3), 1));
    p.drawRoundedRect(r, r.height() / 2, r.height() / 2);
    const QRectF inner = r.adjusted(12, 0, -12, 0);
    const QFontMetrics fm(font());
    p.setPen(KitColor::argb(KitColor::darkText));
    const QRectF textRect(inner.left(), inner.top(), inner.width() - kArrow - 4, inner.height());
    p.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeft, fm.elidedText(text(), Qt::ElideRight, int(textRect.width())));
    const QPixmap arrow = Assets::svg(QStringLiteral("assets/icons/ic_dropdown.svg"), kArrow, std::nullopt, devicePixelRatioF());
    p.drawPixmap(QPointF(inner.right() - kArrow, inner.center().y() - kArrow / 2.0), arrow);
}
