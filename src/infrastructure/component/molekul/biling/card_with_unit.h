#pragma once
// A white card with the label on top and, aligned right under it, the value with two decimals
// ("1.234,50") and "kWh" (whatever unit a caller passes: every page shows kWh).
#include "infrastructure/component/atom/card/card_veltaro.h"

class QLabel;

class CardWithUnit : public CardVeltaro {
    Q_OBJECT
public:
    CardWithUnit(const QString& label, double value, const QString& unit = QStringLiteral("kWh"), QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }
    QLabel* unitLabel() const { return unit_; }

private:
    QLabel* value_ = nullptr;
    QLabel* unit_ = nullptr;
};
