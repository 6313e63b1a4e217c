#pragma once
// The client of the energy-data service: `urlSystemData` and the fixed energy-data server
// `urlSystemDataLive`. No call carries a credential or sets a time-out; every failure gives
// nothing and shows nothing.
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "platform/call_frame.h"

#include <QCoroTask>

class SystemDataService {
public:
    // `urlSystemDataLive` comes from the environment table.
    explicit SystemDataService(QString urlSystemData);

    const QString urlSystemData;
    const QString urlSystemDataLive;

    // The harvest of `siteName` in a month; `period` is "MMMM/yyyy" (English month names). A
    // period without "/" sends nothing.
    QCoro::Task<std::optional<systemdata::ChartHarvestResponse>> fetchHarvestMonthHttp(const QString& siteName,
                                                                                       const QString& period) const;

    // 200..404 decoded, the path carrying "api/v1/", no "Authorization", silent.
    qb::CallFrame frame(const QString& base) const;
};
