#pragma once
// The column chart's reading of the system data controller: each field by its name.
#include "infrastructure/component/molekul/systemdata/chart_series_source.h"

class SystemdataController;

class SystemdataChartSource : public ChartSeriesSource {
public:
    // The controller must outlive the source (the detail page owns both ends).
    explicit SystemdataChartSource(const SystemdataController* c) : c_(c) {}

    const qb::RxList<systemdata::ChartHrKwh>& chartHarvestKwh() const override;
    const qb::Rx<double>& maxHeight() const override;
    const qb::Rx<bool>& isRefreshHarvestChart() const override;
    const qb::RxList<systemdata::ChartSource>& chartSourceKwh() const override;
    const qb::RxList<systemdata::ChartEnjoy>& chartEnjoyKwh() const override;
    const qb::RxList<systemdata::ChartExcessKwh>& chartExcessKwh() const override;
    const qb::Rx<double>& harvestRatio() const override;
    const qb::Rx<bool>& isRefreshSourceChart() const override;
    const qb::Rx<bool>& isRefreshExcessChart() const override;
    const qb::RxList<QList<systemdata::ChartHrKwh>>& chartHarvestKwhList() const override;
    const qb::RxList<QList<systemdata::ChartSource>>& chartSourceKwhList() const override;
    const qb::RxList<QList<systemdata::ChartEnjoy>>& chartEnjoyKwhList() const override;
    const qb::RxList<QList<systemdata::ChartExcessKwh>>& chartExcessKwhList() const override;
    const qb::RxList<double>& harvestRatioList() const override;
    const qb::Rx<double>& chartMultiple() const override;

private:
    const SystemdataController* c_;
};
