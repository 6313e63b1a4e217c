/*
 * Pairs a KitButton with the card around it, and button() gives access to the inner one.
 */
#pragma once
// A small card-framed button holding a red-tinted picture.
#include <QWidget>

#include <functional>

class KitButton;

class VeltaroButtonIcon : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString icon;
        qreal width = 40;
        qreal height = 40;
        qreal padding = 8;
        bool shadow = true;
        bool border = true;
        std::function<void()> onTap;
    };
    explicit VeltaroButtonIcon(Options o, QWidget* parent = nullptr);
    KitButton* button() const { return button_; }

private:
    // Owned through Qt's parent chain: it sits in the card's layout, and the card in this
    // widget's.
    KitButton* button_ = nullptr;
};
