#pragma once
// What the harvest column chart reads from the controller that holds its data: the points, the
// top of the value axis and the refresh flag. The finance and billing controllers implement it;
// the system-data screen adds its other series behind the same chart.
#include "platform/rx.h"

namespace systemdata {
struct ChartHrKwh;
}

class ChartColumnSource {
public:
    virtual ~ChartColumnSource() = default;
    // Read only: a holder may keep them in its open record's state group.
    virtual const qb::RxRead<QList<systemdata::ChartHrKwh>>& chartHarvestKwh() const = 0;
    virtual const qb::RxRead<double>& maxHeight() const = 0;
    virtual const qb::RxRead<bool>& isRefreshHarvestChart() const = 0;
};
