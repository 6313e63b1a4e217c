#pragma once
// Fills of the paid and unpaid badges of the invoice cards and statements.
#include <QRgb>

namespace KitColor {
inline constexpr QRgb paleGreen = 0xFFE2F6EA;   // "Paid"
inline constexpr QRgb paleYellow = 0xFFFFF6D5;  // "Unpaid"
}  // namespace KitColor
