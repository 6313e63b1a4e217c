#pragma once
// The layout both flexilease views share: the summary card, the deposit and duration sliders and
// the saving chart. It holds no terms of its own: its view hands in the computed offer and the
// stored terms, and decides what a drag or a release does.
#include "flexilease_computation.h"
#include "infrastructure/component/atom/slider/bubble_slider.h"

#include <QWidget>

class FlexileaseChart;
class QLabel;

class FlexileaseOfferBody : public QWidget {
    Q_OBJECT
public:
    explicit FlexileaseOfferBody(QWidget* parent = nullptr);

    // The record's minimum deposit percentage as sent ("30.00") and the number of rate rows.
    void setRanges(const QString& depositMin, int rateCount);
    // Puts the sliders on the stored terms (a value outside a range sits at its nearest end).
    void setTerms(int depositPercent, int years);
    void setOffer(const flexilease::Offer& offer);

    // The whole-number value a slider position stands for.
    int depositAt(int position) const;
    int yearsAt(int position) const;
    double depositMinimum() const { return depositMin_; }

    BubbleSlider* depositSlider() const { return deposit_; }
    BubbleSlider* durationSlider() const { return duration_; }
    FlexileaseChart* chart() const { return chart_; }

signals:
    void depositDragged(int depositPercent);
    void durationDragged(int years);
    void released();

private:
    int positionOfDeposit(int depositPercent) const;

    BubbleSlider* deposit_ = nullptr;
    BubbleSlider* duration_ = nullptr;
    QLabel* depositLow_ = nullptr;
    QLabel* durationHigh_ = nullptr;
    QList<QLabel*> summary_;  // label, middle, value per row
    FlexileaseChart* chart_ = nullptr;
    double depositMin_ = 0;
    bool placing_ = false;  // the sliders are being put on stored terms, not dragged
};
