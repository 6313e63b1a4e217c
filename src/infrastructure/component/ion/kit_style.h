#pragma once
// The program's widget style: the platform's own, with the kit's thin grey scroll bars. Drawn
// here rather than by an application style sheet, which would put every widget of every page
// through style-sheet matching (a fifth of the work of showing the login page).
#include <QProxyStyle>

class KitStyle : public QProxyStyle {
public:
    static constexpr int kBarExtent = 8;
    static constexpr int kMinHandle = 24;

    using QProxyStyle::QProxyStyle;

    int pixelMetric(PixelMetric metric, const QStyleOption* option = nullptr,
                    const QWidget* widget = nullptr) const override;
    QRect subControlRect(ComplexControl control, const QStyleOptionComplex* option, SubControl sub,
                         const QWidget* widget = nullptr) const override;
    SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option, const QPoint& pos,
                                     const QWidget* widget = nullptr) const override;
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget = nullptr) const override;
};
