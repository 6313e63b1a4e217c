#pragma once
// The shared text styles: each sets a pixel size and a weight only, so text keeps the
// application's family and the theme's colour unless a copy carries a colour.
#include <QFont>
#include <QRgb>

#include <optional>

class QWidget;

struct TextStyle {
    int size = 14;
    int weight = QFont::Normal;
    std::optional<QRgb> color = std::nullopt;

    constexpr TextStyle copyWith(QRgb c) const { return TextStyle{size, weight, c}; }
    constexpr TextStyle withWeight(int w) const { return TextStyle{size, w, color}; }
    constexpr bool operator==(const TextStyle&) const = default;

    // The application's font at this size and weight.
    QFont font() const;
    // The colour, or the theme's text colour when the style has none.
    QRgb colorOr(QRgb fallback) const { return color.value_or(fallback); }
    // Sets the font and, when the style has one, the text colour of `w`.
    void applyTo(QWidget* w) const;
};

inline constexpr TextStyle headingB1{24, QFont::Bold};
inline constexpr TextStyle headingB2{18, QFont::Bold};
inline constexpr TextStyle headingB3{16, QFont::Bold};
inline constexpr TextStyle headingB4{14, QFont::Bold};
inline constexpr TextStyle headingB5{12, QFont::Bold};
inline constexpr TextStyle headingB6{11, QFont::Bold};
inline constexpr TextStyle headingB7{10, QFont::Bold};
inline constexpr TextStyle headingSemi2{18, QFont::DemiBold};
inline constexpr TextStyle headingSemi3{16, QFont::DemiBold};
inline constexpr TextStyle headingSemi5{12, QFont::DemiBold};
inline constexpr TextStyle headingSemi6{11, QFont::DemiBold};
inline constexpr TextStyle headingSemi7{10, QFont::DemiBold};
inline constexpr TextStyle headingSemi8{9, QFont::DemiBold};
inline constexpr TextStyle regular1{24, QFont::Normal};
inline constexpr TextStyle regular2{18, QFont::Normal};
inline constexpr TextStyle regular3{16, QFont::Normal};
inline constexpr TextStyle regular4{14, QFont::Normal};
inline constexpr TextStyle regular5{12, QFont::Normal};
inline constexpr TextStyle regular6{11, QFont::Normal};
inline constexpr TextStyle regular7{10, QFont::Normal};
inline constexpr TextStyle regular8{9, QFont::Normal};
