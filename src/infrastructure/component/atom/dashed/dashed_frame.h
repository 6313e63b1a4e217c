#pragma once
// A box framed by a dashed line (grey, 1 wide, dashes of 4 with gaps of 6, square corners) with an
// inner margin; what it holds goes into its layout.
#include <QColor>
#include <QWidget>

class QVBoxLayout;

class DashedFrame : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QRgb color = 0xFFA7A7A7;  // KitColor::grey
        qreal lineWidth = 1;
        qreal dash = 4;
        qreal gap = 6;
        qreal radius = 0;
        int margin = 10;
    };
    explicit DashedFrame(QWidget* parent = nullptr);
    explicit DashedFrame(Options o, QWidget* parent = nullptr);

    QVBoxLayout* body() const { return body_; }
    const Options& options() const { return o_; }
    // The dash pattern in pen-width units, as QPen takes it.
    QList<qreal> dashPattern() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Options o_;
    QVBoxLayout* body_ = nullptr;
};
