#pragma once
// A tile of the report menus: a 400-wide rounded box in a card.
#include <QWidget>

#include <functional>
#include <optional>

class KitButton;

class Subcategory : public QWidget {
    Q_OBJECT
public:
    struct Options {
        std::function<void()> onTap;
        QString icon;
        QString label;
        QRgb color = 0xFFECECEC;
        QRgb labelColor = 0xFF3F3F3F;
        std::optional<Qt::Alignment> alignment;
    };
    explicit Subcategory(Options o, QWidget* parent = nullptr);
    KitButton* button() const { return button_; }

private:
    KitButton* button_ = nullptr;
};
