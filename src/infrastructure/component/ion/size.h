#pragma once
// The gap spacers and the resting input border. A spacer has an inset on one side only: a
// vertical one adds height in a column (and nothing across), a horizontal one width in a row.
#include <Qt>

class QBoxLayout;
class QWidget;

struct Gap {
    Qt::Orientation direction;
    int size;

    int width() const { return direction == Qt::Horizontal ? size : 0; }
    int height() const { return direction == Qt::Vertical ? size : 0; }
    // Adds the spacer to a row or column.
    void addTo(QBoxLayout* layout) const;
    // The spacer as an empty fixed-size widget, for places that take widgets only.
    QWidget* make(QWidget* parent = nullptr) const;
};

inline constexpr Gap paddingEnter{Qt::Vertical, 5};
inline constexpr Gap paddingEnterMid{Qt::Vertical, 10};
inline constexpr Gap paddingItem{Qt::Vertical, 20};
inline constexpr Gap paddingTitle{Qt::Vertical, 30};
inline constexpr Gap paddingRowEnterSmall{Qt::Horizontal, 4};
inline constexpr Gap paddingRowEnterLow{Qt::Horizontal, 5};
inline constexpr Gap paddingRowEnterMid{Qt::Horizontal, 10};
inline constexpr Gap paddingRowEnter{Qt::Horizontal, 20};

// An outline border: rounded corners and the toolkit's default side (1 px).
struct InputBorder {
    qreal radiusTopLeft = 10, radiusTopRight = 10, radiusBottomRight = 10, radiusBottomLeft = 10;
    qreal width = 1;

    static constexpr InputBorder all(qreal r) { return InputBorder{r, r, r, r, 1}; }
    static constexpr InputBorder leftRounded(qreal r) { return InputBorder{r, 0, 0, r, 1}; }
    static constexpr InputBorder rightRounded(qreal r) { return InputBorder{0, r, r, 0, 1}; }
};

inline constexpr InputBorder styleBorder = InputBorder::all(10);
