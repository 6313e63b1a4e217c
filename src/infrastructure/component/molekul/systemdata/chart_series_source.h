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
    virtual const qb::RxList<systemdata::ChartSource>& chartSourceKwh() const = 0;
    virtual const qb::RxList<systemdata::ChartEnjoy>& chartEnjoyKwh() const = 0;
    virtual const qb::RxList<systemdata::ChartExcessKwh>& chartExcessKwh() const = 0;
    virtual const qb::Rx<double>& harvestRatio() const = 0;
    virtual const qb::Rx<bool>& isRefreshSourceChart() const = 0;
    virtual const qb::Rx<bool>& isRefreshExcessChart() const = 0;
    // Period i of a range.
    virtual const qb::RxList<QList<systemdata::ChartHrKwh>>& chartHarvestKwhList() const = 0;
    virtual const qb::RxList<QList<systemdata::ChartSource>>& chartSourceKwhList() const = 0;
    virtual const qb::RxList<QList<systemdata::ChartEnjoy>>& chartEnjoyKwhList() const = 0;
    virtual const qb::RxList<QList<systemdata::ChartExcessKwh>>& chartExcessKwhList() const = 0;
    virtual const qb::RxList<double>& harvestRatioList() const = 0;
    virtual const qb::Rx<double>& chartMultiple() const = 0;
};
