#include "infrastructure/component/ion/fitted_font.h"

#include <QFontMetrics>

QFont fittedFont(const TextStyle& style, const QString& text, int width, int smallest) {
    QFont f = style.font();
    for (int px = style.size; px >= smallest; --px) {
        f.setPixelSize(px);
        if (QFontMetrics(f).horizontalAdvance(text) <= width) return f;
    }
    return style.font();
}
