#pragma once
// A white card with, in one row, "label." and the value in bold; with `isDate` the value is read
// as a date and time and shown "dd MMMM yyyy" (a text that is no date is shown as received).
#include "infrastructure/component/atom/card/card_veltaro.h"

class QLabel;

class CardWithNo : public CardVeltaro {
    Q_OBJECT
public:
    CardWithNo(const QString& label, const QString& value, bool isDate = false, QWidget* parent = nullptr);
    // What the value shows.
    static QString valueText(const QString& value, bool isDate);
    QLabel* valueLabel() const { return value_; }

private:
    QLabel* value_ = nullptr;
};
