#pragma once
// A card with the label on top and, aligned right under it, the value (semi-bold) and, when
// given, the suffix (regular); white with dark grey texts unless colours are given.
#include "infrastructure/component/atom/card/card_veltaro.h"

#include <optional>

class QLabel;

class CardWithValue : public CardVeltaro {
    Q_OBJECT
public:
    struct Options {
        QString label;
        QString value;
        std::optional<QString> suffix;
        std::optional<QRgb> cardColor;
        std::optional<QRgb> textColor;
    };
    explicit CardWithValue(Options o, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }
    // Null without a suffix.
    QLabel* suffixLabel() const { return suffix_; }

private:
    QLabel* value_ = nullptr;
    QLabel* suffix_ = nullptr;
};
