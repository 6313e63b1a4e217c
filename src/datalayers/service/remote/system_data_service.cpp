#include "datalayers/service/remote/system_data_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/id_guard.h"

SystemDataService::SystemDataService(QString urlSystemData)
    : urlSystemData(std::move(urlSystemData)),
      urlSystemDataLive(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlSystemDataLive"))) {}

qb::CallFrame SystemDataService::frame(const QString& base) const {
    qb::CallPolicy policy;
    policy.prefix = QString();
    policy.authorization = false;
    return qb::CallFrame(base, std::move(policy));
}

QCoro::Task<std::optional<systemdata::ChartHarvestResponse>> SystemDataService::fetchHarvestMonthHttp(
    const QString& siteName, const QString& period) const {
    if (!period.contains(u'/')) return qb::noReply<systemdata::ChartHarvestResponse>();
    const QString month = period.section(u'/', 0, 0).toLower();
    const QString year = period.section(u'/', 1, 1);
    return frame(urlSystemDataLive)
        .call<systemdata::ChartHarvestResponse>(qb::Request::get(
            "api/v1/chart/harvest/month", {{"year", year}, {"month", month}, {"site_name", siteName}}, true));
}
