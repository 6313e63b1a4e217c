#pragma once
// The painted push button under the kit's buttons: a rounded box with fill, outline and press
// overlay, holding a row of an optional SVG picture and a one-line label.
#include <QAbstractButton>
#include <QPointer>

#include <functional>
#include <optional>

#include "infrastructure/component/ion/text.h"

class KitButton : public QAbstractButton {
    Q_OBJECT
public:
    struct Look {
        QColor background = Qt::transparent;
        QColor border = Qt::transparent;
        qreal radius = 4;  // the toolkit's (Material 2) button corner
        QColor pressedOverlay = QColor(0, 0, 0, 30);
        QColor hoverOverlay = QColor(0, 0, 0, 10);
        qreal elevation = 0;
        QString text;
        QString icon;
        qreal iconWidth = 0;
        std::optional<QColor> iconTint;
        int gap = 10;
        bool iconOnly = false;
        TextStyle textStyle;
        QColor textColor = Qt::black;
        Qt::Alignment contentAlign = Qt::AlignCenter;
        int paddingH = 16;
        // Space above and below the content (a picture alone is kept inside it too).
        int paddingV = 0;
        // Pictures above the label instead of beside it (home tiles).
        bool vertical = false;
        qreal iconHeight = 0;
    };

    explicit KitButton(Look look, std::function<void()> onPressed, QWidget* parent = nullptr);

    const Look& look() const { return look_; }
    void setLook(Look look);
    // Where the label is drawn, for tests.
    QColor labelColor() const;
    bool hasIcon() const { return !look_.icon.isEmpty(); }
    bool showsLabel() const { return !look_.iconOnly || look_.icon.isEmpty(); }
    // Where a picture shown alone is drawn: inside the padding on all four sides, centred, shrunk
    // to fit when the padded area is smaller than the picture.
    QRectF pictureRect() const;

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;
    void enterEvent(QEnterEvent*) override;
    void leaveEvent(QEvent*) override;
    // The box inside the widget (leaves room for a shadow).
    QRectF boxRect() const;

private:
    QSizeF iconSize() const;
    Look look_;
    std::function<void()> onPressed_;
    bool hovered_ = false;
};
