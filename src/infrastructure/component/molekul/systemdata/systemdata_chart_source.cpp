#include "infrastructure/component/molekul/systemdata/systemdata_chart_source.h"

#include "presentation/systemdata/controllers/systemdata_controller.h"

const qb::RxList<systemdata::ChartHrKwh>& SystemdataChartSource::chartHarvestKwh() const { return c_->chartHarvestKwh; }
const qb::Rx<double>& SystemdataChartSource::maxHeight() const { return c_->maxHeight; }
const qb::Rx<bool>& SystemdataChartSource::isRefreshHarvestChart() const { return c_->isRefreshHarvestChart; }
const qb::RxList<systemdata::ChartSource>& SystemdataChartSource::chartSourceKwh() const { return c_->chartSourceKwh; }
const qb::RxList<systemdata::ChartEnjoy>& SystemdataChartSource::chartEnjoyKwh() const { return c_->chartEnjoyKwh; }
const qb::RxList<systemdata::ChartExcessKwh>& SystemdataChartSource::chartExcessKwh() const { return c_->chartExcessKwh; }
const qb::Rx<double>& SystemdataChartSource::harvestRatio() const { return c_->harvestRatio; }
const qb::Rx<bool>& SystemdataChartSource::isRefreshSourceChart() const { return c_->isRefreshSourceChart; }
const qb::Rx<bool>& SystemdataChartSource::isRefreshExcessChart() const { return c_->isRefreshExcessChart; }
const qb::RxList<QList<systemdata::ChartHrKwh>>& SystemdataChartSource::chartHarvestKwhList() const {
    return c_->chartHarvestKwhList;
}
const qb::RxList<QList<systemdata::ChartSource>>& SystemdataChartSource::chartSourceKwhList() const {
    return c_->chartSourceKwhList;
}
const qb::RxList<QList<systemdata::ChartEnjoy>>& SystemdataChartSource::chartEnjoyKwhList() const {
    return c_->chartEnjoyKwhList;
}
const qb::RxList<QList<systemdata::ChartExcessKwh>>& SystemdataChartSource::chartExcessKwhList() const {
    return c_->chartExcessKwhList;
}
const qb::RxList<double>& SystemdataChartSource::harvestRatioList() const { return c_->harvestRatioList; }
const qb::Rx<double>& SystemdataChartSource::chartMultiple() const { return c_->chartMultiple; }
