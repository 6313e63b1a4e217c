#pragma once
// A white card with, in one row, "label." and the value in bold; with `isDate` the value is read
// as a date and time and shown "dd MMMM yyyy" (a text that is no date is shown as received). A
// card too narrow for the row puts the value under the label, so a row of cards narrower than
// their one-line texts keeps every text whole instead of growing past its page.
#include "infrastructure/component/atom/card/card_veltaro.h"

class QBoxLayout;
class QLabel;

class CardWithNo : public CardVeltaro {
    Q_OBJECT
public:
    CardWithNo(const QString& label, const QString& value, bool isDate = false, QWidget* parent = nullptr);
    // What the value shows.
    static QString valueText(const QString& value, bool isDate);
    QLabel* valueLabel() const { return value_; }
    // True while the value sits beside the label.
    bool isOneLine() const;
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    // The width the one-line form needs.
    int oneLineWidth() const;

    QLabel* label_ = nullptr;
    QLabel* value_ = nullptr;
    QBoxLayout* box_ = nullptr;
};
