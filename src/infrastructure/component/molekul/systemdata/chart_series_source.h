#pragma once
// The column chart's further reading for the system-data screen, by the controller's field names:
// the source, enjoy and excess series of one period with their refresh flags and the harvest
// ratio, and the per-period lists of a range with the range's shared axis top. The harvest part
// is the base interface's.
#include "infrastructure/component/molekul/systemdata/chart_column_source.h"

#include <QList>

namespace systemdata {
struct ChartSource;
struct ChartEnjoy;
struct ChartExcessKwh;
}  // namespace systemdata

class ChartSeriesSource : public ChartColumnSource {
public:
    // One period.
    virtual const qb::RxRead<QList<systemdata::ChartSource>>& chartSourceKwh() const = 0;
    virtual const qb::RxRead<QList<systemdata::ChartEnjoy>>& chartEnjoyKwh() const = 0;
    virtual const qb::RxRead<QList<systemdata::ChartExcessKwh>>& chartExcessKwh() const = 0;
    virtual const qb::RxRead<double>& harvestRatio() const = 0;
    virtual const qb::RxRead<bool>& isRefreshSourceChart() const = 0;
    virtual const qb::RxRead<bool>& isRefreshExcessChart() const = 0;
    // Period i of a range.
    virtual const qb::RxRead<QList<QList<systemdata::ChartHrKwh>>>& chartHarvestKwhList() const = 0;
    virtual const qb::RxRead<QList<QList<systemdata::ChartSource>>>& chartSourceKwhList() const = 0;
    virtual const qb::RxRead<QList<QList<systemdata::ChartEnjoy>>>& chartEnjoyKwhList() const = 0;
    virtual const qb::RxRead<QList<QList<systemdata::ChartExcessKwh>>>& chartExcessKwhList() const = 0;
    virtual const qb::RxRead<QList<double>>& harvestRatioList() const = 0;
    virtual const qb::RxRead<double>& chartMultiple() const = 0;
};
