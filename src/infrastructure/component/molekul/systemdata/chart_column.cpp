#include "infrastructure/component/molekul/systemdata/chart_column.h"

#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "infrastructure/component/ion/chart_tooltip.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/systemdata/chart_column_source.h"

#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

#include <algorithm>
#include <cmath>

namespace {
constexpr qreal kChartCaptionHeight = 22;
constexpr qreal kChartAxisHeight = 18;
constexpr qreal kChartSidePad = 8;
constexpr int kChartDots = 3;

QString chartColumnValue(double value) {
    return QLocale(QLocale::Indonesian, QLocale::Indonesia).toString(value, 'f', 2);
}
}  // namespace

ChartColumn::ChartColumn(const ChartColumnSource* source, QObject* lifetime, Options o, QWidget* parent)
    : QWidget(parent), source_(source), lifetime_(lifetime), o_(o), dots_(new QVariantAnimation(this)) {
    setObjectName(QStringLiteral("chartColumn"));
    setFixedHeight(kHeight);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Sun Harvest"));
    dots_->setStartValue(0.0);
    dots_->setEndValue(1.0);
    dots_->setDuration(900);
    dots_->setLoopCount(-1);
    connect(dots_, &QVariantAnimation::valueChanged, this, [this] { update(); });
    if (source_ && lifetime_) {
        source_->chartHarvestKwh().listen(this, [this] {
            shown_ = -1;
            update();
        });
        source_->maxHeight().listen(this, [this] { update(); });
        source_->isRefreshHarvestChart().listen(this, [this] { follow(); });
    }
    follow();
}

bool ChartColumn::showsDots() const {
    return source_ && lifetime_ && source_->isRefreshHarvestChart()();
}

QString ChartColumn::caption() const {
    return showsDots() ? QString() : QStringLiteral("This Month Harvest");
}

void ChartColumn::follow() {
    if (showsDots()) dots_->start();
    else dots_->stop();
    update();
}

int ChartColumn::columnCount() const {
    return source_ && lifetime_ ? int(source_->chartHarvestKwh().size()) : 0;
}

QRectF ChartColumn::plotRect() const {
    return QRectF(kChartSidePad, kChartCaptionHeight, width() - 2 * kChartSidePad,
                  height() - kChartCaptionHeight - kChartAxisHeight);
}

QRectF ChartColumn::columnRect(int index) const {
    const int n = columnCount();
    if (index < 0 || index >= n) return {};
    const QRectF plot = plotRect();
    const qreal slot = plot.width() / n;
    const qreal w = std::max<qreal>(2, slot * 0.6);
    const double top = source_->maxHeight()();
    const double value = std::max(0.0, source_->chartHarvestKwh().at(index).dataKwh.value_or(0));
    // A value above the top (or a zero top) fills the plot.
    const qreal share = top > 0 ? std::min(1.0, value / top) : (value > 0 ? 1.0 : 0.0);
    const qreal h = plot.height() * share;
    return QRectF(plot.left() + slot * index + (slot - w) / 2, plot.bottom() - h, w, h);
}

QString ChartColumn::tooltipFor(int index) const {
    if (index < 0 || index >= columnCount()) return {};
    const QString value = chartColumnValue(source_->chartHarvestKwh().at(index).dataKwh.value_or(0));
    const QString day = QString::number(index + 1);
    return (o_.isBiling ? QStringLiteral("Day ") + day : day) + QStringLiteral(" : ") + value;
}

int ChartColumn::columnAt(const QPointF& pos) const {
    const QRectF plot = plotRect();
    for (int i = 0; i < columnCount(); ++i) {
        const QRectF r = columnRect(i);
        // The whole height of the column's slot counts, so a low column is easy to reach.
        if (QRectF(r.left() - 2, plot.top(), r.width() + 4, plot.height()).contains(pos)) return i;
    }
    return -1;
}

void ChartColumn::mouseMoveEvent(QMouseEvent* event) {
    const int hit = columnAt(event->position());
    if (hit != shown_) {
        shown_ = hit;
        update();
    }
}

void ChartColumn::mousePressEvent(QMouseEvent* event) {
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
    const int every = std::max(1, int(std::ceil((fm.horizontalAdvance(QStringLiteral("00")) + 4) / std::max<qreal>(slot, 1))));
    for (int i = 0; i < n; ++i) {
        const QRectF r = columnRect(i);
        QPainterPath column;
        column.addRoundedRect(r, std::min<qreal>(2, r.width() / 2), std::min<qreal>(2, r.width() / 2));
        p.fillPath(column, KitColor::argb(i == shown_ ? KitColor::darkText : KitColor::successGreen));
        if (i % every == 0) {
            p.setPen(KitColor::argb(KitColor::grey));
            p.drawText(QRectF(plot.left() + slot * i, plot.bottom() + 2, slot * every, kChartAxisHeight - 2),
                       Qt::AlignLeft | Qt::AlignTop, QString::number(i + 1));
        }
    }
    if (shown_ >= 0 && shown_ < n) KitPaint::chartTooltip(p, columnRect(shown_), tooltipFor(shown_), width(), 8, 4);
}
