/*
 * Turns a text style into a concrete font and applies it to widgets.
 */
#include "infrastructure/component/ion/text.h"

#include "infrastructure/component/ion/app_theme.h"

#include <QApplication>
#include <QPalette>
#include <QWidget>

QFont TextStyle::font() const {
    // Must come before the font is handed out, so that the face exists when the font is matched.
    AppTheme::ensureFace(weight);
    QFont f = QApplication::font();
    f.setPixelSize(size);
    f.setWeight(QFont::Weight(weight));
    return f;
}

void TextStyle::applyTo(QWidget* w) const {
    w->setFont(font());
    // A style without a colour leaves the palette alone, including a colour set earlier.
    if (color) {
        QPalette p = w->palette();
        const QColor c = QColor::fromRgba(*color);
        for (auto role : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) p.setColor(role, c);
        w->setPalette(p);
    }
}
