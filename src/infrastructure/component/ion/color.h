#pragma once
// The kit's palette, 0xAARRGGBB. Views take their colours from here rather than writing literals.
#include <QColor>
#include <QRgb>

namespace KitColor {
inline constexpr QRgb brandRed = 0xFFE11F26;
inline constexpr QRgb darkText = 0xFF3F3F3F;
inline constexpr QRgb darkText125 = 0x7D3F3F3F;  // caption of a form row
inline constexpr QRgb darkText70 = 0x463F3F3F;   // divider of a form row, search box shadow
inline constexpr QRgb grey = 0xFFA7A7A7;         // hints, read-only text
inline constexpr QRgb lightGrey = 0xFFECECEC;    // pressed overlays, unit boxes
inline constexpr QRgb failedRed = 0xFFD52A07;
inline constexpr QRgb successGreen = 0xFF00B04F;
inline constexpr QRgb paleRed = 0xFFFFE3E4;
inline constexpr QRgb amberStar = 0xFFFFD02C;     // priority stars
inline constexpr QRgb white = 0xFFFFFFFF;
inline constexpr QRgb black = 0xFF000000;
inline constexpr QRgb greyShade = 0xFF9E9E9E;    // grey 500: input fill, card border and shadow
inline constexpr QRgb transparent = 0x00000000;
// Default text colour of the theme (black at 87 %).
inline constexpr QRgb themeText = 0xDD000000;
// Dark grey of the menu pane of two-pane pages.
inline constexpr QRgb menuPane = 0xFF616161;
// The toolkit's plain snackbar: near-black bar, white text.
inline constexpr QRgb plainSnackBar = 0xFF323232;

// `value` with its alpha replaced by `opacity` (0..1) of full.
inline QColor withOpacity(QRgb value, qreal opacity) {
    QColor c = QColor::fromRgba(value);
    c.setAlphaF(float(opacity));
    return c;
}
inline QColor argb(QRgb value) { return QColor::fromRgba(value); }
}  // namespace KitColor

// Shimmer placeholders: base colour and the highlight that sweeps across it.
inline constexpr QRgb shimmerColor = 0xFFEEEEEE;
inline constexpr QRgb shimmerLoadingColor = 0xFFFAFAFA;
