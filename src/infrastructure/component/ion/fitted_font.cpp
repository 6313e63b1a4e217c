/*
 * Searches downwards from the style's own size for the largest pixel size at which a text fits on
 * one line.
 */
#include "infrastructure/component/ion/fitted_font.h"

#include <QFontMetricsF>

#include <algorithm>

std::optional<QFont> fittingFont(const TextStyle& style, const QString& text, int width, int smallest) {
    QFont f = style.font();
    // A style already below `smallest` tries no size and yields nothing.
    for (int px = style.size; px >= smallest; --px) {
        f.setPixelSize(px);
        // The exact width, as the caller's cut compares it.
        if (QFontMetricsF(f).horizontalAdvance(text) <= width) return f;
    }
    return std::nullopt;
}

QFont fittedFont(const TextStyle& style, const QString& text, int width, int smallest) {
    if (auto f = fittingFont(style, text, width, smallest)) return *f;
    QFont f = style.font();
    // The minimum stops the fallback from enlarging such a style.
    f.setPixelSize(std::min(style.size, smallest));
    return f;
}
