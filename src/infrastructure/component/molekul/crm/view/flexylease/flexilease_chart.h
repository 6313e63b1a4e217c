#pragma once
// The cumulative saving as columns over the years: green from 0 up, red below. A tap on a column
// shows its value. Painted directly: a chart library would cost a page far more than its columns.
#include "flexilease_computation.h"

#include <QWidget>

class FlexileaseChart : public QWidget {
    Q_OBJECT
public:
    explicit FlexileaseChart(QWidget* parent = nullptr);

    void setColumns(const QList<flexilease::FlexiLeaseData>& columns);
    const QList<flexilease::FlexiLeaseData>& columns() const { return columns_; }
    // The rectangle column `index` is drawn in (for taps and tests).
    QRectF columnRect(int index) const;
    // The column whose tooltip shows, or -1.
    int tappedColumn() const { return tapped_; }
    QString tooltipText() const;
    static QColor columnColor(double value);

    QSize sizeHint() const override { return {480, 300}; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    struct Scale {
        double low = 0;
        double high = 1;
        double step = 1;
    };
    Scale scale() const;
    QRectF plotRect() const;
    double yOf(double value, const Scale& s, const QRectF& plot) const;

    QList<flexilease::FlexiLeaseData> columns_;
    int tapped_ = -1;
};
