/*
 * Paints a category button wholly by hand: the fill is looked up from the button's own text, and
 * the selection bar depends on a flag set at construction. The class has no setter for that flag,
 * so showing another selection takes a new button.
 */
#include "infrastructure/component/molekul/productclient/category_button.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/fitted_font.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/productclient/widgets/main_category_color.h"

#include <QPainter>

CategoryButton::CategoryButton(const QString& label, std::function<void()> onTap, bool selected, QWidget* parent)
    : QAbstractButton(parent), selected_(selected) {
    setObjectName(QStringLiteral("categoryButton"));
    setText(label);
    // Has to follow setText, which derives a shortcut of its own from an "&" in the text.
    setShortcut(QKeySequence());  // drawn as written: an "&" in the server text is no shortcut
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(48);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

QColor CategoryButton::background() const { return QColor::fromRgba(MainCategoryColor::of(text())); }

void CategoryButton::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(background());
    p.drawRoundedRect(QRectF(rect()), 6, 6);
    // The bar is 40 wide and centred: on a button 120 wide it covers x 40 to 80 and y 6 to 10,
    // just above the text area that starts at y 12.
    if (selected_) {
        p.setBrush(KitColor::argb(KitColor::white));
        p.drawRoundedRect(QRectF(width() / 2.0 - 20, 6, 40, 4), 2, 2);
    }
    p.setPen(KitColor::argb(KitColor::white));
    // Equal widths leave a long name little room: a smaller font first, then the ellipsis.
    const QRect textRect = rect().adjusted(8, 12, -8, 0);
    p.setFont(fittedFont(headingB4, text(), textRect.width(), headingB6.size));
    p.drawText(textRect, Qt::AlignCenter, p.fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
}
