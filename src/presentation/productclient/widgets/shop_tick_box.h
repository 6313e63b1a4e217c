#pragma once
// The shop's tick box: a small rounded square with a check mark, in the colours of its group.
#include <QCheckBox>
#include <QColor>

class ShopTickBox : public QCheckBox {
    Q_OBJECT
public:
    struct Look {
        QColor border;      // frame of the box
        QColor fill;        // inside of the box when ticked
        QColor emptyFill;   // inside of the box when not ticked
        QColor check;       // the check mark
    };
    // A box filled with `colour` when ticked, white check mark (the lines' boxes).
    static Look filled(QRgb colour);
    // A white box with the check mark in `colour` (the group headers on their coloured bar).
    static Look onColour(QRgb colour);

    explicit ShopTickBox(Look look, const QString& text = {}, QWidget* parent = nullptr);
    const Look& look() const { return look_; }
    // Ticks or unticks without reporting a change (the box follows the controller).
    void setTicked(bool ticked);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent*) override;
    bool hitButton(const QPoint&) const override { return true; }

private:
    Look look_;
};
