#pragma once
// A white card with the label on top and, aligned right under it, the value with two decimals
// ("1.234,50", written by the one kWh figure of the finance and billing pages) and "kWh"
// (whatever unit a caller passes: every page shows kWh).
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "platform/money.h"

class QLabel;

class CardWithUnit : public CardVeltaro {
    Q_OBJECT
public:
    CardWithUnit(const QString& label, double value, const QString& unit = QStringLiteral("kWh"), QWidget* parent = nullptr);
    CardWithUnit(const QString& label, const qb::Quantity& value, QWidget* parent = nullptr);
    QLabel* valueLabel() const { return value_; }
    QLabel* unitLabel() const { return unit_; }

private:
    void build(const QString& label, const QString& value);
    QLabel* value_ = nullptr;
    QLabel* unit_ = nullptr;
};
