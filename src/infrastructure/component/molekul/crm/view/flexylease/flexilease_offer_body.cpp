/*
 * Shows a lease offer as a summary table, two sliders and a chart, and reports what the user
 * drags; it computes none of the offer's figures itself. Values come in through setRanges,
 * setTerms and setOffer, and drags go out through depositDragged, durationDragged and released.
 * Slider positions are not the values themselves: depositAt and yearsAt translate them, using the
 * minimum that setRanges stores, so setRanges has to run before setTerms. The flag placing_ marks
 * moves made by the code, so that they are not reported as drags.
 */
#include "flexilease_offer_body.h"

#include "flexilease_chart.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

namespace {
constexpr int kDepositSteps = 100;
// The duration moves continuously; its positions are tenths of a year.
constexpr int kDurationScale = 10;

// The label is created without a parent; it gets one when the layout it is added to is installed
// on a widget.
QLabel* text(const QString& value, const TextStyle& style, const QString& name, Qt::Alignment align = Qt::AlignLeft) {
    auto* label = new KitLabel(value);
    label->setObjectName(name);
    style.applyTo(label);
    label->setAlignment(align | Qt::AlignVCenter);
    return label;
}

QWidget* card(QLayout* content) {
    auto* inner = new QWidget;
    // Installing the layout hands it, and the widgets in it, to `inner`, so a layout can be passed
    // here once.
    inner->setLayout(content);
    content->setContentsMargins(16, 14, 16, 14);
    return new CardVeltaro({.child = inner});
}

QFrame* divider() {
    auto* line = new QFrame;
    line->setFixedHeight(1);
    // A plain widget does not paint its palette's Window colour unless it fills its own
    // background; without this the line would be invisible.
    line->setAutoFillBackground(true);
    QPalette pal = line->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    line->setPalette(pal);
    return line;
}
}  // namespace

FlexileaseOfferBody::FlexileaseOfferBody(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("flexileaseOfferBody"));

    auto* summary = new QVBoxLayout;
    summary->setSpacing(10);
    summary->addWidget(text(QStringLiteral("FlexiLease Summary"), headingB4.copyWith(KitColor::darkText),
                            QStringLiteral("flexileaseSummaryHeading")));
    summary->addWidget(divider());
    auto* rows = new QGridLayout;
    rows->setVerticalSpacing(12);
    for (int row = 0; row < 3; ++row) {
        const QString name = QStringLiteral("flexileaseSummaryRow%1").arg(row);
        const Qt::Alignment aligns[3] = {Qt::AlignLeft, Qt::AlignHCenter, Qt::AlignRight};
        const char* parts[3] = {"Label", "Middle", "Value"};
        for (int column = 0; column < 3; ++column) {
            auto* label = text(QString(), column == 2 ? headingB5.copyWith(KitColor::darkText)
                                                      : regular5.copyWith(KitColor::darkText),
                               name + QLatin1String(parts[column]), aligns[column]);
            rows->addWidget(label, row, column);
            rows->setColumnStretch(column, 1);
            // Appended row by row, so the label of a row and column sits at row * 3 + column,
            // which setOffer relies on.
            summary_.append(label);
        }
    }
    summary->addLayout(rows);
    summary->addStretch();

    deposit_ = new BubbleSlider;
    deposit_->setObjectName(QStringLiteral("depositSlider"));
    // The range stays at 0 to 100 steps whatever the minimum deposit is; depositAt spreads those
    // steps between the minimum and 100 percent.
    deposit_->setRange(0, kDepositSteps);
    duration_ = new BubbleSlider;
    duration_->setObjectName(QStringLiteral("durationSlider"));
    depositLow_ = text(QString(), regular6.copyWith(KitColor::grey), QStringLiteral("depositMinLabel"));
    durationHigh_ = text(QString(), regular6.copyWith(KitColor::grey), QStringLiteral("durationMaxLabel"),
                         Qt::AlignRight);
    auto ends = [](QLabel* left, QLabel* right) {
        auto* row = new QHBoxLayout;
        row->addWidget(left);
        row->addStretch();
        row->addWidget(right);
        return row;
    };
    auto* adjust = new QVBoxLayout;
    adjust->setSpacing(4);
    adjust->addWidget(text(QStringLiteral("Deposit Adjustment"), headingSemi5.copyWith(KitColor::darkText),
                           QStringLiteral("depositCaption")));
    adjust->addWidget(deposit_);
    adjust->addLayout(ends(depositLow_, text(QStringLiteral("100%"), regular6.copyWith(KitColor::grey),
                                             QStringLiteral("depositMaxLabel"), Qt::AlignRight)));
    adjust->addSpacing(10);
    adjust->addWidget(text(QStringLiteral("Duration Adjustment"), headingSemi5.copyWith(KitColor::darkText),
                           QStringLiteral("durationCaption")));
    adjust->addWidget(duration_);
    adjust->addLayout(ends(text(QStringLiteral("0yr"), regular6.copyWith(KitColor::grey),
                                QStringLiteral("durationMinLabel")),
                           durationHigh_));

    auto* top = new QHBoxLayout;
    top->setSpacing(16);
    top->addWidget(card(summary), 1);
    top->addWidget(card(adjust), 1);

    chart_ = new FlexileaseChart;
    auto* chartBox = new QVBoxLayout;
    chartBox->addWidget(chart_);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(16);
    column->addLayout(top);
    column->addWidget(card(chartBox), 1);

    // The bubble follows each change of position, but the signal needs the handle held down and
    // placing_ off. Otherwise setting the terms in answer to a drag could report a new drag.
    connect(deposit_, &QSlider::valueChanged, this, [this](int position) {
        const int d = depositAt(position);
        deposit_->setBubbleText(QString::number(d));
        if (!placing_ && deposit_->isSliderDown()) emit depositDragged(d);
    });
    connect(duration_, &QSlider::valueChanged, this, [this](int position) {
        const int n = yearsAt(position);
        duration_->setBubbleText(QString::number(n));
        if (!placing_ && duration_->isSliderDown()) emit durationDragged(n);
    });
    connect(deposit_, &QSlider::sliderReleased, this, &FlexileaseOfferBody::released);
    connect(duration_, &QSlider::sliderReleased, this, &FlexileaseOfferBody::released);
}

void FlexileaseOfferBody::setRanges(const QString& depositMin, int rateCount) {
    bool ok = false;
    const double minimum = QLocale::c().toDouble(depositMin.trimmed(), &ok);
    // Text that is no finite number counts as 0, and the clamp keeps the step in depositAt from
    // going negative.
    depositMin_ = ok && std::isfinite(minimum) ? std::clamp(minimum, 0.0, 100.0) : 0.0;
    // The label shows the text as given, less ".00": "20.00" reads "20%". The removal works on a
    // copy because it changes the string in place.
    depositLow_->setText(QString(depositMin).remove(QStringLiteral(".00")) + QLatin1Char('%'));
    // A smaller maximum can pull the current value down and fire valueChanged, which must not pass
    // for a drag. The deposit slider is not moved here, so its bubble fits the new minimum only
    // after setTerms or the next move.
    placing_ = true;
    // Five rates give positions 0 to 50.
    duration_->setRange(0, std::max(0, rateCount) * kDurationScale);
    placing_ = false;
    durationHigh_->setText(QString::number(std::max(0, rateCount)) + QStringLiteral("yr"));
}

int FlexileaseOfferBody::depositAt(int position) const {
    const double step = (100.0 - depositMin_) / kDepositSteps;
    // With a minimum of 20 a step is 0.8, so position 6 stands for 24.8 and yields 24. The tiny
    // addition stops a whole percentage that floating point leaves just below its value from being
    // cut to the one before.
    return int(std::trunc(depositMin_ + position * step + 1e-9));
}

int FlexileaseOfferBody::yearsAt(int position) const {
    // Integer division counts completed years: positions 30 to 39 all mean 3.
    return position / kDurationScale;
}

int FlexileaseOfferBody::positionOfDeposit(int depositPercent) const {
    // A minimum of 100 leaves no span to divide by, and every position means 100 percent then.
    if (depositMin_ >= 100) return 0;
    // Reverses depositAt to the nearest step, which may not lead back to the same percentage: with
    // a minimum of 20, 25 percent lies at 6.25, becomes position 6 and reads back as 24.
    const double at = (depositPercent - depositMin_) / (100.0 - depositMin_) * kDepositSteps;
    return std::clamp(int(std::lround(at)), 0, kDepositSteps);
}

void FlexileaseOfferBody::setTerms(int depositPercent, int years) {
    placing_ = true;
    deposit_->setValue(positionOfDeposit(depositPercent));
    // Limited by the maximum from setRanges; 3 years go to position 30, or to the end if fewer
    // rates exist.
    duration_->setValue(std::clamp(years * kDurationScale, 0, duration_->maximum()));
    placing_ = false;
    // Written after the moves, because the valueChanged handlers fill the bubbles from rounded
    // positions and stay silent when a position does not change. The exact terms passed in must
    // have the last word.
    deposit_->setBubbleText(QString::number(depositPercent));
    duration_->setBubbleText(QString::number(years));
}

void FlexileaseOfferBody::setOffer(const flexilease::Offer& offer) {
    for (int row = 0; row < 3; ++row) {
        // A summary with fewer than three rows leaves the remaining labels blank instead of
        // showing the previous offer's text.
        const auto line = row < offer.summary.size() ? offer.summary.at(row) : flexilease::ListFlexilease{};
        summary_.at(row * 3)->setText(line.label);
        summary_.at(row * 3 + 1)->setText(line.middle);
        summary_.at(row * 3 + 2)->setText(line.value);
    }
    chart_->setColumns(offer.columns);
}
