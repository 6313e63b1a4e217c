/*
 * Paints one energy series as columns over numbered days, with a caption, a tooltip and three
 * moving dots while data is loading. Changes of the source reach the widget through listeners: a
 * new series is copied into `points_`, one list of parts per column, while a new axis top only
 * asks for a repaint. Painting, hit testing and the tooltip all read `points_`, and the first two
 * share the geometry of `columnRect`. `series_` is null for a source that has harvest data only,
 * so it is tested before the other series are used. `shown_` holds the column under the pointer,
 * or -1.
 */
#include "infrastructure/component/molekul/systemdata/chart_column.h"

#include "datalayers/models/systemdata/chart_excess_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "infrastructure/component/ion/chart_tooltip.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/systemdata/chart_series_source.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
// The caption strip and the axis strip are taken off the widget's height, and the side pad off
// both sides; what remains is the plot.
constexpr qreal kChartCaptionHeight = 22;
constexpr qreal kChartAxisHeight = 18;
constexpr qreal kChartSidePad = 8;
constexpr int kChartDots = 3;

// The axis top of a chart whose top is 0, so its columns keep their scale.
constexpr double kChartSmallTop = 1;
// Grid import under sun direct on the source chart.
constexpr QRgb kChartImport = 0xFF7A8AA0;
constexpr QRgb kChartEnjoy = 0xFF2F80ED;
constexpr QRgb kChartExcess = 0xFFF2994A;

// Indonesian notation with a point for thousands and a comma for decimals: 12345.678 becomes
// "12.345,68".
QString chartColumnValue(double value) {
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(value, 'f', 2);
}

// A missing or negative value counts as 0, so no column reaches below the base line.
double chartColumnKwh(const std::optional<double>& v) { return std::max(0.0, v.value_or(0)); }

// Keeps the order and number of the points, so a column's index is its point's index in the
// series.
template <class P, class F>
QList<QList<double>> chartColumnParts(const QList<P>& series, F parts) {
    QList<QList<double>> out;
    out.reserve(series.size());
    for (const P& point : series) out.append(parts(point));
    return out;
}

QList<double> chartHarvestParts(const systemdata::ChartHrKwh& p) { return {chartColumnKwh(p.dataKwh)}; }
// The order matters: part 0 is drawn at the bottom and coloured as import, part 1 is stacked on it
// as sun direct. The tooltip lists them in the same order.
QList<double> chartSourceParts(const systemdata::ChartSource& p) {
    return {chartColumnKwh(p.importKwh), chartColumnKwh(p.sunDirect)};
}
QList<double> chartEnjoyParts(const systemdata::ChartEnjoy& p) { return {chartColumnKwh(p.energyMeterKwh)}; }
QList<double> chartExcessParts(const systemdata::ChartExcessKwh& p) { return {chartColumnKwh(p.excessKwh)}; }

// `part` matters for the source chart only, the one type with two parts. Harvest leaves the switch
// and takes the colour after it.
QRgb chartPartColour(systemdata::ChartType type, int part) {
    switch (type) {
    case systemdata::ChartType::SOURCE: return part == 0 ? kChartImport : KitColor::amberStar;
    case systemdata::ChartType::ENJOY: return kChartEnjoy;
    case systemdata::ChartType::EXCESS: return kChartExcess;
    case systemdata::ChartType::HARVEST: break;
    }
    return KitColor::successGreen;
}

QString chartTypeName(systemdata::ChartType type) {
    switch (type) {
    case systemdata::ChartType::SOURCE: return QStringLiteral("Source");
    case systemdata::ChartType::ENJOY: return QStringLiteral("Enjoy");
    case systemdata::ChartType::EXCESS: return QStringLiteral("Excess");
    case systemdata::ChartType::HARVEST: break;
    }
    return QStringLiteral("Sun Harvest");
}
}  // namespace

// A full series source serves in both roles, as the source of the harvest series and as the source
// of all four types.
ChartColumn::ChartColumn(const ChartSeriesSource* source, QObject* lifetime, Options o, QWidget* parent)
    : ChartColumn(source, source, lifetime, o, parent) {}

ChartColumn::ChartColumn(const ChartColumnSource* source, const ChartSeriesSource* series, QObject* lifetime, Options o,
                         QWidget* parent)
    : QWidget(parent), source_(source), series_(series), lifetime_(lifetime), o_(o), dots_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("chartColumn"));
    setFixedHeight(kHeight);
    setMouseTracking(true);
    setAccessibleName(chartTypeName(o_.type));
    // The value runs from 0 to 1 in 900 ms and starts over until `follow()` stops it; each step
    // repaints the widget.
    dots_->setStartValue(0.0);
    dots_->setEndValue(1.0);
    dots_->setDuration(900);
    dots_->setLoopCount(-1);
    connect(dots_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (source_ && lifetime_) {
        // A new series may have fewer columns or other values, so the column shown is dropped
        // along with the old points.
        const auto retake = [this] {
            takePoints();
            shown_ = -1;
            update();
        };
        const ChartSeriesSource* s = series_;
        using T = systemdata::ChartType;
        if (!s) {
            source_->chartHarvestKwh().listen(this, retake);
            // The top only changes the scale, so a repaint is enough and the points stay.
            source_->maxHeight().listen(this, [this] { update(); });
        } else if (o_.index) {
            // Listens only to the list this chart draws from; the cases must match those of
            // `takePoints`.
            switch (o_.type) {
            case T::HARVEST: s->chartHarvestKwhList().listen(this, retake); break;
            case T::SOURCE: s->chartSourceKwhList().listen(this, retake); break;
            case T::ENJOY: s->chartEnjoyKwhList().listen(this, retake); break;
            case T::EXCESS: s->chartExcessKwhList().listen(this, retake); break;
            }
            // An indexed chart is scaled by `chartMultiple`, the others by `maxHeight`, as in
            // `axisTop`.
            s->chartMultiple().listen(this, [this] { update(); });
        } else {
            switch (o_.type) {
            case T::HARVEST: s->chartHarvestKwh().listen(this, retake); break;
            case T::SOURCE: s->chartSourceKwh().listen(this, retake); break;
            case T::ENJOY: s->chartEnjoyKwh().listen(this, retake); break;
            case T::EXCESS: s->chartExcessKwh().listen(this, retake); break;
            }
            s->maxHeight().listen(this, [this] { update(); });
        }
        // `refreshFlag()` uses `source_` without a check, so this call has to stay inside the
        // condition above.
        refreshFlag()->listen(this, [this] { follow(); });
    }
    takePoints();
    follow();
}

// Source and enjoy share one loading flag, while excess and harvest have their own. The caller
// must make sure that `source_` is not null.
const qb::RxRead<bool>* ChartColumn::refreshFlag() const {
    if (!series_) return &source_->isRefreshHarvestChart();
    switch (o_.type) {
    case systemdata::ChartType::SOURCE:
    case systemdata::ChartType::ENJOY: return &series_->isRefreshSourceChart();
    case systemdata::ChartType::EXCESS: return &series_->isRefreshExcessChart();
    case systemdata::ChartType::HARVEST: break;
    }
    return &source_->isRefreshHarvestChart();
}

void ChartColumn::takePoints() {
    // Cleared before any return, so a source that is gone or a type it cannot serve leaves an
    // empty chart, not the old columns.
    points_.clear();
    if (!source_ || !lifetime_) return;
    using T = systemdata::ChartType;
    // A harvest-only source has nothing but its one harvest series.
    if (!series_) {
        if (o_.type == T::HARVEST && !o_.index) points_ = chartColumnParts(source_->chartHarvestKwh()(), chartHarvestParts);
        return;
    }
    const ChartSeriesSource* s = series_;
    if (o_.index) {
        // `value(i)` yields an empty list for an index outside the outer list, so a chart whose
        // period has not arrived draws no columns.
        const qsizetype i = *o_.index;
        switch (o_.type) {
        case T::HARVEST: points_ = chartColumnParts(s->chartHarvestKwhList()().value(i), chartHarvestParts); break;
        case T::SOURCE: points_ = chartColumnParts(s->chartSourceKwhList()().value(i), chartSourceParts); break;
        case T::ENJOY: points_ = chartColumnParts(s->chartEnjoyKwhList()().value(i), chartEnjoyParts); break;
        case T::EXCESS: points_ = chartColumnParts(s->chartExcessKwhList()().value(i), chartExcessParts); break;
        }
        return;
    }
    switch (o_.type) {
    case T::HARVEST: points_ = chartColumnParts(s->chartHarvestKwh()(), chartHarvestParts); break;
    case T::SOURCE: points_ = chartColumnParts(s->chartSourceKwh()(), chartSourceParts); break;
    case T::ENJOY: points_ = chartColumnParts(s->chartEnjoyKwh()(), chartEnjoyParts); break;
    case T::EXCESS: points_ = chartColumnParts(s->chartExcessKwh()(), chartExcessParts); break;
    }
}

double ChartColumn::axisTop() const {
    if (!source_ || !lifetime_) return 0;
    // The harvest chart of one period keeps its own rule: a zero top lets any value fill the plot.
    if (o_.type == systemdata::ChartType::HARVEST && !o_.index) return source_->maxHeight()();
    const double top = o_.index && series_ ? series_->chartMultiple()() : source_->maxHeight()();
    // With a top of 0 the scale runs to 1, so a value of 0.4 gives a column of 40% of the plot.
    return top > 0 ? top : kChartSmallTop;
}

bool ChartColumn::showsDots() const {
    return source_ && lifetime_ && (*refreshFlag())();
}

QString ChartColumn::caption() const {
    if (showsDots()) return QString();
    if (!o_.caption.isEmpty()) return o_.caption;
    return o_.type == systemdata::ChartType::HARVEST ? QStringLiteral("This Month Harvest") : chartTypeName(o_.type);
}

// Runs the dots only while the loading flag is set. The repaint is needed after a stop, when no
// further animation step would replace the last dots.
void ChartColumn::follow() {
    if (showsDots()) dots_->start();
    else dots_->stop();
    update();
}

QRectF ChartColumn::plotRect() const {
    return QRectF(kChartSidePad, kChartCaptionHeight, width() - 2 * kChartSidePad,
                  height() - kChartCaptionHeight - kChartAxisHeight);
}

QRectF ChartColumn::columnRect(int index) const {
    const int n = columnCount();
    // Also keeps the division below from a zero count, since with no columns every index is out of
    // range.
    if (index < 0 || index >= n) return {};
    const QRectF plot = plotRect();
    const qreal slot = plot.width() / n;
    // A column takes 60% of its slot but at least 2 pixels. With 30 columns on 300 pixels the slot
    // is 10 and the column 6, with 2 free on each side.
    const qreal w = std::max<qreal>(2, slot * 0.6);
    const double top = axisTop();
    double value = 0;
    for (double part : points_.at(index)) value += part;
    // A value above the top (or a zero top) fills the plot.
    const qreal share = top > 0 ? std::min(1.0, value / top) : (value > 0 ? 1.0 : 0.0);
    // The parts are summed first, so the height stands for the whole column: a sum of 30 under a
    // top of 40 gives three quarters of the plot.
    const qreal h = plot.height() * share;
    return QRectF(plot.left() + slot * index + (slot - w) / 2, plot.bottom() - h, w, h);
}

QString ChartColumn::tooltipFor(int index) const {
    if (index < 0 || index >= columnCount()) return {};
    QStringList values;
    for (double part : points_.at(index)) values << chartColumnValue(part);
    // Days count from 1. Index 2 with parts 1.5 and 2 reads "3 : 1,50 / 2,00", with "Day " in
    // front when `isBiling` is set.
    const QString day = QString::number(index + 1);
    return (o_.isBiling ? QStringLiteral("Day ") + day : day) + QStringLiteral(" : ") + values.join(QStringLiteral(" / "));
}

int ChartColumn::columnAt(const QPointF& pos) const {
    const QRectF plot = plotRect();
    const int n = columnCount();
    if (n == 0 || pos.y() < plot.top() || pos.y() > plot.bottom()) return -1;
    // The whole height of the column's slot counts, so a low column is easy to reach.
    const int i = int((pos.x() - plot.left()) / (plot.width() / n));
    // The neighbours are tried too, because narrow columns reach out of their slots: with a slot
    // of 1 pixel a column is 2 wide and starts half a pixel early. The pointer's own slot goes
    // first.
    for (int j : {i, i - 1, i + 1}) {
        // A null rectangle means an index out of range. A column of value 0 still has its width,
        // so it is not null and can show its tooltip.
        const QRectF r = columnRect(j);
        if (!r.isNull() && pos.x() >= r.left() - 2 && pos.x() <= r.right() + 2) return j;
    }
    return -1;
}

void ChartColumn::mouseMoveEvent(QMouseEvent* event) {
    const int hit = columnAt(event->position());
    // Repaints only when the pointer gets to another column or leaves the last one, not for every
    // move.
    if (hit != shown_) {
        shown_ = hit;
        update();
    }
}

void ChartColumn::mousePressEvent(QMouseEvent* event) {
    // Sets the column even if no move came before; a press beside the columns hides the tooltip.
    shown_ = columnAt(event->position());
    update();
}

void ChartColumn::leaveEvent(QEvent*) {
    shown_ = -1;
    update();
}

void ChartColumn::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    if (showsDots()) {
        // Three dots hopping one after the other.
        const qreal phase = dots_->currentValue().toReal();
        const QPointF centre = rect().center();
        for (int i = 0; i < kChartDots; ++i) {
            // Each dot runs a third of a cycle behind the one before. Adding 1 keeps the argument
            // from going negative: at phase 0 the three get 0, 2/3 and 1/3.
            const qreal t = std::fmod(phase + 1.0 - i / qreal(kChartDots), 1.0);
            const qreal lift = std::sin(t * M_PI) * 8;
            p.setPen(Qt::NoPen);
            p.setBrush(KitColor::argb(KitColor::successGreen));
            p.drawEllipse(QPointF(centre.x() + (i - 1) * 16, centre.y() - lift), 4, 4);
        }
        return;
    }
    p.setPen(KitColor::argb(KitColor::darkText));
    p.setFont(headingSemi6.font());
    p.drawText(QRectF(kChartSidePad, 0, width() - 2 * kChartSidePad, kChartCaptionHeight),
               Qt::AlignLeft | Qt::AlignVCenter, caption());
    const QRectF plot = plotRect();
    p.setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
    p.drawLine(plot.bottomLeft(), plot.bottomRight());
    const int n = columnCount();
    p.setFont(regular8.font());
    const QFontMetricsF fm(p.font());
    // Day numbers as often as they fit.
    const qreal slot = n > 0 ? plot.width() / n : plot.width();
    // The step between day numbers. If "00" is 12 pixels wide and a slot is 10, then 16 / 10
    // rounds up to 2 and days 1, 3, 5 are written.
    const int every = std::max(1, int(std::ceil((fm.horizontalAdvance(QStringLiteral("00")) + 4) / std::max<qreal>(slot, 1))));
    // Columns no wider than their rounding (a month of 5-minute points) are plain rectangles
    // without antialiasing: they look the same and cost a fraction.
    const bool thin = n > 0 && columnRect(0).width() <= 3;
    p.setRenderHint(QPainter::Antialiasing, !thin);
    for (int i = 0; i < n; ++i) {
        const QRectF r = columnRect(i);
        if (r.height() > 0) {
            const QList<double>& parts = points_.at(i);
            // The column under the pointer is filled in one dark colour, even when it has several
            // parts.
            const bool single = parts.size() == 1 || i == shown_;
            const QRgb first = i == shown_ ? KitColor::darkText : chartPartColour(o_.type, 0);
            QPainterPath column;
            if (!thin) column.addRoundedRect(r, std::min<qreal>(2, r.width() / 2), std::min<qreal>(2, r.width() / 2));
            if (single && thin) {
                p.fillRect(r, KitColor::argb(first));
            } else if (single) {
                p.fillPath(column, KitColor::argb(first));
            } else {
                // Stacked parts, bottom first, in shares of the column's height.
                double total = 0;
                for (double part : parts) total += part;
                if (!thin) {
                    // The clip gives the stack the rounded corners of a single column, as its
                    // parts are plain rectangles. It must be undone before the day number is
                    // drawn.
                    p.save();
                    p.setClipPath(column);
                }
                qreal bottom = r.bottom();
                for (int k = 0; k < parts.size() && total > 0; ++k) {
                    // Parts 1 and 3 in a column 80 high become 20 at the bottom and 60 above it.
                    // The shares refer to the drawn height, so they also fit a column cut off at
                    // the top.
                    const qreal h = r.height() * parts[k] / total;
                    p.fillRect(QRectF(r.left(), bottom - h, r.width(), h), KitColor::argb(chartPartColour(o_.type, k)));
                    bottom -= h;
                }
                if (!thin) p.restore();
            }
        }
        if (i % every == 0) {
            p.setPen(KitColor::argb(KitColor::grey));
            // The text box spans all the slots up to the next number, so narrow slots do not cut
            // it off.
            p.drawText(QRectF(plot.left() + slot * i, plot.bottom() + 2, slot * every, kChartAxisHeight - 2),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
        }
    }
    // Thin columns have switched antialiasing off, and the tooltip needs it again. The tooltip is
    // drawn last so that no column covers it.
    p.setRenderHint(QPainter::Antialiasing);
    if (shown_ >= 0 && shown_ < n) KitPaint::chartTooltip(p, columnRect(shown_), tooltipFor(shown_), width(), 8, 4);
}
