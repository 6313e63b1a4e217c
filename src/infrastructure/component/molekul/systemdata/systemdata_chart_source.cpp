/*
 * Answers the chart's read interface by handing out references to the fields of the same name in
 * the controller's chart state. Nothing is copied, computed or cached here, so a reader that keeps
 * a reference sees later changes and can use it only while the controller lives.
 */
#include "infrastructure/component/molekul/systemdata/systemdata_chart_source.h"

#include "presentation/systemdata/controllers/systemdata_controller.h"

// The pointer is used unchecked here and in the methods below, so the source needs a non-null
// controller.
const qb::RxRead<QList<systemdata::ChartHrKwh>>& SystemdataChartSource::chartHarvestKwh() const { return c_->chart.chartHarvestKwh; }
const qb::RxRead<double>& SystemdataChartSource::maxHeight() const { return c_->chart.maxHeight; }
const qb::RxRead<bool>& SystemdataChartSource::isRefreshHarvestChart() const { return c_->chart.isRefreshHarvestChart; }
const qb::RxRead<QList<systemdata::ChartSource>>& SystemdataChartSource::chartSourceKwh() const { return c_->chart.chartSourceKwh; }
const qb::RxRead<QList<systemdata::ChartEnjoy>>& SystemdataChartSource::chartEnjoyKwh() const { return c_->chart.chartEnjoyKwh; }
const qb::RxRead<QList<systemdata::ChartExcessKwh>>& SystemdataChartSource::chartExcessKwh() const { return c_->chart.chartExcessKwh; }
const qb::RxRead<double>& SystemdataChartSource::harvestRatio() const { return c_->chart.harvestRatio; }
const qb::RxRead<bool>& SystemdataChartSource::isRefreshSourceChart() const { return c_->chart.isRefreshSourceChart; }
// Refresh flags are passed on for harvest, source and excess; there is none for enjoy.
const qb::RxRead<bool>& SystemdataChartSource::isRefreshExcessChart() const { return c_->chart.isRefreshExcessChart; }
// The list variants nest the same element type one level deeper, as a list of series instead of a
// single series.
const qb::RxRead<QList<QList<systemdata::ChartHrKwh>>>& SystemdataChartSource::chartHarvestKwhList() const {
    return c_->chart.chartHarvestKwhList;
}
const qb::RxRead<QList<QList<systemdata::ChartSource>>>& SystemdataChartSource::chartSourceKwhList() const {
    return c_->chart.chartSourceKwhList;
}
const qb::RxRead<QList<QList<systemdata::ChartEnjoy>>>& SystemdataChartSource::chartEnjoyKwhList() const {
    return c_->chart.chartEnjoyKwhList;
}
const qb::RxRead<QList<QList<systemdata::ChartExcessKwh>>>& SystemdataChartSource::chartExcessKwhList() const {
    return c_->chart.chartExcessKwhList;
}
const qb::RxRead<QList<double>>& SystemdataChartSource::harvestRatioList() const { return c_->chart.harvestRatioList; }
const qb::RxRead<double>& SystemdataChartSource::chartMultiple() const { return c_->chart.chartMultiple; }
