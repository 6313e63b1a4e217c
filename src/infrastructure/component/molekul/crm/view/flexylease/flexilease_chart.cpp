/*
 * Turns a list of yearly totals into a bar chart with a value axis that includes zero, and lets a
 * press pick a bar. Nothing derived is kept: painting and hit testing both call columnRect, which
 * works out the scale and plot area again from the current totals and widget size, so the two
 * agree after a resize. The one piece of interaction state is tapped_, an index into columns_ that
 * has to be dropped whenever the list changes.
 */
#include "flexilease_chart.h"

#include "infrastructure/component/ion/chart_tooltip.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kAxisWidth = 64;  // room for the value labels
constexpr qreal kAxisHeight = 24;  // room for the year labels
constexpr qreal kPad = 12;
constexpr qreal kChartDotRadius = 3;

// A round step (1, 2 or 5 times a power of ten) giving about five grid lines.
double niceStep(double span) {
    // The logarithm below needs a positive span. As an example, a span of 13 gives raw 2.6 and
    // power 1, so 1 and 2 are too small and the step is 5.
    if (span <= 0) return 1;
    const double raw = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (double m : {1.0, 2.0, 5.0, 10.0})
        if (raw <= m * power) return m * power;
    return 10 * power;
}

// The unit follows the magnitude while the sign stays with the value: 1250000 reads "1.25M" and
// -2500 reads "-2.5k".
QString axisText(double value) {
    const double magnitude = std::abs(value);
    if (magnitude >= 1e9) return QString::number(value / 1e9, 'g', 3) + QStringLiteral("G");
    if (magnitude >= 1e6) return QString::number(value / 1e6, 'g', 3) + QStringLiteral("M");
    if (magnitude >= 1e3) return QString::number(value / 1e3, 'g', 3) + QStringLiteral("k");
    return QString::number(value, 'g', 4);
}
}  // namespace

FlexileaseChart::FlexileaseChart(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("flexileaseChart"));
    setMinimumHeight(220);
}

void FlexileaseChart::setColumns(const QList<flexilease::FlexiLeaseData>& columns) {
    // Equal data returns early, so a repeated update leaves an open tooltip standing.
    if (columns == columns_) return;
    columns_ = columns;
    // The old index may lie past the end of the new list, and tooltipText reads columns_ with it
    // unchecked.
    tapped_ = -1;
    setToolTip(QString());
    update();
}

QColor FlexileaseChart::columnColor(double value) {
    return KitColor::argb(value >= 0 ? KitColor::successGreen : KitColor::brandRed);
}

FlexileaseChart::Scale FlexileaseChart::scale() const {
    // Starting both ends at 0 keeps the zero line inside the plot. Totals of -4 and 9 give step 5
    // and an axis from -5 to 10.
    double low = 0;
    double high = 0;
    for (const auto& c : columns_) {
        low = std::min(low, c.total);
        high = std::max(high, c.total);
    }
    // With no columns, or totals that are all 0, the range would be empty and yOf would divide by
    // zero.
    if (high == low) high = low + 1;
    Scale s;
    s.step = niceStep(high - low);
    s.low = std::floor(low / s.step) * s.step;
    s.high = std::ceil(high / s.step) * s.step;
    if (s.high == s.low) s.high = s.low + s.step;
    return s;
}

QRectF FlexileaseChart::plotRect() const {
    // The floor of 1 keeps the plot's size positive when the widget is smaller than its margins.
    return QRectF(kAxisWidth, kPad, std::max(1.0, width() - kAxisWidth - kPad),
                  std::max(1.0, height() - kPad - kAxisHeight));
}

double FlexileaseChart::yOf(double value, const Scale& s, const QRectF& plot) const {
    // Pixel y grows downward, so the value's share of the range is taken off the bottom edge: 12
    // on an axis of 0 to 15 in a plot 200 high lies 160 above it.
    return plot.bottom() - (value - s.low) / (s.high - s.low) * plot.height();
}

QRectF FlexileaseChart::columnRect(int index) const {
    if (index < 0 || index >= columns_.size()) return {};
    const Scale s = scale();
    const QRectF plot = plotRect();
    const qreal band = plot.width() / columns_.size();
    const qreal barWidth = std::clamp(band * 0.6, 2.0, 48.0);
    const qreal x = plot.left() + band * index + (band - barWidth) / 2;
    const double zero = yOf(0, s, plot);
    const double top = yOf(columns_.at(index).total, s, plot);
    // A negative total ends below the zero line, so min and max order the corners and the height
    // never turns negative.
    return QRectF(QPointF(x, std::min(zero, top)), QPointF(x + barWidth, std::max(zero, top)));
}

QString FlexileaseChart::tooltipText() const {
    return tapped_ < 0 ? QString() : flexilease::savingTooltip(columns_.at(tapped_).total);
}

void FlexileaseChart::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF plot = plotRect();
    const Scale s = scale();
    p.setFont(regular7.font());

    // Grid and value labels.
    for (double v = s.low; v <= s.high + s.step / 2; v += s.step) {
        // The loop's half step of slack keeps the top line when repeated adding drifts slightly
        // past s.high.
        const qreal y = yOf(v, s, plot);
        p.setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
        p.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        p.setPen(KitColor::argb(KitColor::grey));
        p.drawText(QRectF(0, y - 8, kAxisWidth - 6, 16), Qt::AlignRight | Qt::AlignVCenter, axisText(v));
    }

    const qreal band = columns_.isEmpty() ? 0 : plot.width() / columns_.size();
    for (int i = 0; i < columns_.size(); ++i) {
        const QRectF r = columnRect(i);
        QPainterPath path;
        // A radius of at most half the bar's size lets very low bars keep their shape.
        path.addRoundedRect(r, std::min(kChartDotRadius, r.width() / 2), std::min(kChartDotRadius, r.height() / 2));
        p.fillPath(path, columnColor(columns_.at(i).total));
        p.setPen(KitColor::argb(KitColor::darkText));
        p.drawText(QRectF(plot.left() + band * i, plot.bottom() + 4, band, kAxisHeight - 4),
                   Qt::AlignHCenter | Qt::AlignTop, QString::number(columns_.at(i).year));
    }
    // Drawn after the bars so that the zero line stays visible over their bases.
    p.setPen(QPen(KitColor::argb(KitColor::grey), 1));
    const qreal zero = yOf(0, s, plot);
    p.drawLine(QPointF(plot.left(), zero), QPointF(plot.right(), zero));

    // The tooltip above the tapped column, kept inside the chart.
    if (tapped_ >= 0) KitPaint::chartTooltip(p, columnRect(tapped_), tooltipText(), width());
}

void FlexileaseChart::mousePressEvent(QMouseEvent* event) {
    int hit = -1;
    for (int i = 0; i < columns_.size(); ++i) {
        // A column a few pixels high is still easy to hit: the whole band above or below zero counts.
        QRectF r = columnRect(i).adjusted(-2, -6, 2, 6);
        // A total of 0 has a rectangle without height, which contains no point; the margin makes
        // it 12 pixels high. Where widened bars overlap, the later one wins.
        if (r.contains(event->position())) hit = i;
    }
    // A press beside the bars stores -1, which closes the tooltip.
    tapped_ = hit;
    update();
}
