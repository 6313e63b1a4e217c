#pragma once
// A screen's backdrop: the maker's logo 1000 wide in pale grey at half opacity, anchored bottom
// right and reaching 140 past the right edge. The screen's body lies over it as its child.
#include <QPixmap>
#include <QWidget>

class LogoWatermark : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap logo_;
};
