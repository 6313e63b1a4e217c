#pragma once
// The rounded card that frames the blocks of a page. Its shadow is painted inside the widget's
// margins (a widget cannot paint beyond itself), so the box is inset by the shadow's reach.
#include <QWidget>

#include <optional>

class CardVeltaro : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QWidget* child = nullptr;
        QRgb color = 0xFFFFFFFF;
        qreal radius = 10;
        qreal blurRadius = 4;
        bool shadow = true;
        bool border = true;
        std::optional<qreal> width;
    };
    explicit CardVeltaro(Options o, QWidget* parent = nullptr);

    QWidget* child() const { return child_; }
    const Options& options() const { return o_; }
    // The painted box inside the widget.
    QRectF boxRect() const;
    int shadowMargin() const;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    Options o_;
    QWidget* child_ = nullptr;
};
