#pragma once
// A column chart of one energy series, painted directly as `FlexileaseChart` is: one column per
// point, numbered from 1 under the columns, the value axis hidden, 170 high. The harvest chart
// draws green "Sun Harvest" columns against the source's `maxHeight`, captioned "This Month
// Harvest"; the source chart stacks grid import under sun direct, the enjoy and excess charts
// draw their one value. With `index` the chart shows period `index` of a range from the source's
// per-period lists against the range's shared `chartMultiple`. While the series' refresh flag is
// on it shows jumping dots and no caption. A hover (or tap) on a column shows its tooltip
// ("Day N : kWh" on the billing pages).
#include "datalayers/models/systemdata/chart_type.h"

#include <QPointer>
#include <QWidget>

#include <optional>

namespace qb {
template <class T>
class RxRead;
}

class ChartColumnSource;
class ChartSeriesSource;
class QVariantAnimation;

class ChartColumn : public QWidget {
    Q_OBJECT
public:
    struct Options {
        // 0 day, 1 month, 2 year.
        int period = 1;
        systemdata::ChartType type = systemdata::ChartType::HARVEST;
        std::optional<int> index;
        bool isBiling = false;
        // Empty: "This Month Harvest" for the harvest, the series' name for the others.
        QString caption;
    };
    static constexpr int kHeight = 170;

    // `source` must outlive the chart, or be a QObject whose end the chart follows (`lifetime`).
    // A harvest-only source draws nothing but the harvest of one period.
    ChartColumn(const ChartColumnSource* source, QObject* lifetime, Options o, QWidget* parent = nullptr)
        : ChartColumn(source, nullptr, lifetime, o, parent) {}
    ChartColumn(const ChartSeriesSource* source, QObject* lifetime, Options o, QWidget* parent = nullptr);

    int columnCount() const { return int(points_.size()); }
    // The parts of point `index`, bottom first (one but for the source chart's two).
    QList<double> pointValues(int index) const { return points_.value(index); }
    // The top of the value axis in use.
    double axisTop() const;
    // Where column `index` is drawn (for hovers and tests).
    QRectF columnRect(int index) const;
    // The tooltip of column `index`: "Day N : value" with `isBiling`, else "N : value".
    QString tooltipFor(int index) const;
    // The column whose tooltip shows, or -1.
    int shownColumn() const { return shown_; }
    bool showsDots() const;
    QString caption() const;

    QSize sizeHint() const override { return {480, kHeight}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent*) override;

private:
    ChartColumn(const ChartColumnSource* source, const ChartSeriesSource* series, QObject* lifetime, Options o,
                QWidget* parent);
    void follow();
    void takePoints();
    const qb::RxRead<bool>* refreshFlag() const;
    int columnAt(const QPointF& pos) const;
    QRectF plotRect() const;

    const ChartColumnSource* source_;
    const ChartSeriesSource* series_ = nullptr;
    QPointer<QObject> lifetime_;
    Options o_;
    QVariantAnimation* dots_;
    int shown_ = -1;
    QList<QList<double>> points_;
};
