#pragma once
// The colour a main category is shown in, chosen by its exact name (case included).
#include <QRgb>
#include <QString>

#include <optional>

namespace MainCategoryColor {
inline constexpr QRgb harvest = 0xFF00B04F;
inline constexpr QRgb convert = 0xFFFFC000;
inline constexpr QRgb store = 0xFF01B0F1;
inline constexpr QRgb enjoy = 0xFFD52A07;
// "Standard Package", "Accessories", any other name and no name.
inline constexpr QRgb other = 0xFF3F3F3F;

QRgb of(const std::optional<QString>& name);
}  // namespace MainCategoryColor
