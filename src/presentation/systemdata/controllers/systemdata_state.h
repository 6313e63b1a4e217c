#pragma once
// What "/systemdata" shows of the customer reference tapped, of the project chosen on its page,
// and of the charts or live cards shown for that project. Each group empties whole when its
// record opens, and a reply writes it only through a live ticket of that record.
#include "datalayers/models/systemdata/chart_excess_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "datalayers/models/systemdata/power_detail_response_model.h"
#include "datalayers/models/systemdata/pr_list.h"
#include "datalayers/models/systemdata/system_data_details_model.h"
#include "platform/state_group.h"

#include <QString>

// The customer reference tapped: its name and company, and its project list, which refreshes
// until its page is left.
struct SystemdataReferenceState : qb::Group<SystemdataReferenceState> {
    using Group::Group;
    qb::GroupRx<QString> siteNameCR;
    qb::GroupRx<QString> companyCR;
    qb::GroupRx<QString> companyPR;
    qb::GroupRxList<systemdata::pr_list::Datum> listPR;
    qb::GroupRx<QString> lastUpdatePR;
};

// The project the detail page is on (the company's summary before a row is chosen).
struct SystemdataProjectState : qb::Group<SystemdataProjectState> {
    using Group::Group;
    // 0: the summary, i + 1: project row i.
    qb::GroupRx<int> indexPR{0};
    qb::GroupRx<int> chartMode{0};
    // The site the charts and totals ask for, and the text its live stream is named after.
    qb::GroupRx<QString> projectId;
    qb::GroupRx<QString> siteList;
};

// The charts, totals and live frames of what the page shows now (one project, as charts or as
// live cards).
struct SystemdataChartState : qb::Group<SystemdataChartState> {
    using Group::Group;
    // Chart state of the current period.
    qb::GroupRxList<systemdata::ChartHrKwh> chartHarvestKwh;
    qb::GroupRxList<systemdata::ChartSource> chartSourceKwh;
    qb::GroupRxList<systemdata::ChartEnjoy> chartEnjoyKwh;
    qb::GroupRxList<systemdata::ChartExcessKwh> chartExcessKwh;
    qb::GroupRx<double> maxHeight{0};
    qb::GroupRx<double> harvestRatio{0};
    qb::GroupRx<double> sumHarvest{0};
    qb::GroupRx<double> sumEnjoy{0};
    qb::GroupRx<double> sourceImport{0};
    qb::GroupRx<double> sourceSunDirect{0};
    qb::GroupRx<double> sourceGenset{0};
    qb::GroupRx<double> sourceStore{0};
    qb::GroupRx<double> sumExcess{0};
    qb::GroupRx<double> excessExport{0};
    qb::GroupRx<double> excessStore{0};
    qb::GroupRx<systemdata::DetailSysdat> detailSystemData;
    // The earliest day the period picker offers: the site's own, once its totals came.
    qb::GroupRx<QString> activeSince{QStringLiteral("2020-09-01")};
    qb::GroupRx<bool> isRefreshHarvestChart{true};
    qb::GroupRx<bool> isRefreshSourceChart{true};
    qb::GroupRx<bool> isRefreshExcessChart{true};
    // A chart run is under way: the period row refuses taps. An opening ends any run, so it
    // empties to false; the controller starts with it set, before its first run.
    qb::GroupRx<bool> isRefreshChart{false};

    // Per-period lists of a run: entry i is period i.
    qb::GroupRxList<double> harvestRatioList;
    qb::GroupRxList<double> sumHarvestList;
    qb::GroupRxList<QList<systemdata::ChartHrKwh>> chartHarvestKwhList;
    qb::GroupRxList<double> sumEnjoyList;
    qb::GroupRxList<double> sourceImportList;
    qb::GroupRxList<double> sourceSunDirectList;
    qb::GroupRxList<double> sourceGensetList;
    qb::GroupRxList<double> sourceStoreList;
    qb::GroupRxList<QList<systemdata::ChartSource>> chartSourceKwhList;
    qb::GroupRxList<QList<systemdata::ChartEnjoy>> chartEnjoyKwhList;
    qb::GroupRxList<QList<systemdata::ChartExcessKwh>> chartExcessKwhList;
    qb::GroupRxList<double> excessExportList;
    qb::GroupRxList<double> excessStoreList;
    qb::GroupRxList<double> sumExcessList;
    qb::GroupRxList<double> maxHeightList;
    qb::GroupRx<double> chartMultiple{0};

    // The live stream's last frame.
    qb::GroupRx<systemdata::PowerDetailResponseModel> powerDetail;
};
