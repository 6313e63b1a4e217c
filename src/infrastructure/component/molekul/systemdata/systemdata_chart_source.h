/*
 * Adapts the system data controller to the series interface the column chart reads from, so the
 * chart code can work without knowing the controller. Each override gives read access to one
 * observable value, either for a single series or for a list of them.
 */
#pragma once
// The column chart's reading of the system data controller: each field by its name.
#include "infrastructure/component/molekul/systemdata/chart_series_source.h"

// A forward declaration is enough for the pointer; the method bodies need the full type and
// therefore sit in the source file.
class SystemdataController;

class SystemdataChartSource : public ChartSeriesSource {
public:
    // The controller must outlive the source (the detail page owns both ends).
    explicit SystemdataChartSource(const SystemdataController* c) : c_(c) {}

    const qb::RxRead<QList<systemdata::ChartHrKwh>>& chartHarvestKwh() const override;
    const qb::RxRead<double>& maxHeight() const override;
    const qb::RxRead<bool>& isRefreshHarvestChart() const override;
    const qb::RxRead<QList<systemdata::ChartSource>>& chartSourceKwh() const override;
    const qb::RxRead<QList<systemdata::ChartEnjoy>>& chartEnjoyKwh() const override;
    const qb::RxRead<QList<systemdata::ChartExcessKwh>>& chartExcessKwh() const override;
    const qb::RxRead<double>& harvestRatio() const override;
    const qb::RxRead<bool>& isRefreshSourceChart() const override;
    const qb::RxRead<bool>& isRefreshExcessChart() const override;
    const qb::RxRead<QList<QList<systemdata::ChartHrKwh>>>& chartHarvestKwhList() const override;
    const qb::RxRead<QList<QList<systemdata::ChartSource>>>& chartSourceKwhList() const override;
    const qb::RxRead<QList<QList<systemdata::ChartEnjoy>>>& chartEnjoyKwhList() const override;
    const qb::RxRead<QList<QList<systemdata::ChartExcessKwh>>>& chartExcessKwhList() const override;
    const qb::RxRead<QList<double>>& harvestRatioList() const override;
    const qb::RxRead<double>& chartMultiple() const override;

private:
    // Not owned, and a plain pointer: it does not turn null when the controller is destroyed.
    const SystemdataController* c_;
};
