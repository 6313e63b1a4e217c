#pragma once
// A column chart of one energy series, painted directly as `FlexileaseChart` is: one green
// "Sun Harvest" column per point, numbered from 1 under the columns, the value axis hidden with
// its top at the source's `maxHeight`, captioned "This Month Harvest", 170 high. While the
// source's refresh flag is on it shows jumping dots and no caption. A hover (or tap) on a column
// shows its tooltip ("Day N : kWh" on the billing pages).
#include "datalayers/models/systemdata/chart_type.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class ChartColumnSource;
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
    };
    static constexpr int kHeight = 170;

    // `source` must outlive the chart, or be a QObject whose end the chart follows (`lifetime`).
    ChartColumn(const ChartColumnSource* source, QObject* lifetime, Options o, QWidget* parent = nullptr);

    int columnCount() const;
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
    void follow();
    int columnAt(const QPointF& pos) const;
    QRectF plotRect() const;

    const ChartColumnSource* source_;
    QPointer<QObject> lifetime_;
    Options o_;
    QVariantAnimation* dots_;
    int shown_ = -1;
};
