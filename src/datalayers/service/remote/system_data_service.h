#pragma once
// The client of the energy-data service: `urlSystemData` and the fixed energy-data server
// `urlSystemDataLive`. No call carries a credential or sets a time-out (the servers authorise
// these calls themselves); every failure gives nothing and shows nothing, but for the exports'
// refused status.
#include "datalayers/models/systemdata/chart_excess_model.h"
#include "datalayers/models/systemdata/chart_harvest_model.h"
#include "datalayers/models/systemdata/chart_source_enjoy_model.h"
#include "datalayers/models/systemdata/cr_list.h"
#include "datalayers/models/systemdata/pr_list.h"
#include "datalayers/models/systemdata/system_data_details_model.h"
#include "datalayers/models/systemdata/verify_user_model.h"
#include "platform/call_frame.h"

#include <QCoroTask>

#include <memory>

class QWebSocket;
class QWidget;

class SystemDataService {
public:
    // `urlSystemDataLive` comes from the environment table.
    explicit SystemDataService(QString urlSystemData);

    const QString urlSystemData;
    const QString urlSystemDataLive;

    // Chart and details calls: `period` as the caller formats it, a day "dd/MMMM/yyyy" and a
    // month "MMMM/yyyy" (English month names); a month travels as its first day.
    QCoro::Task<std::optional<systemdata::ChartHarvestResponse>> fetchHarvestDayHttp(const QString& siteName,
                                                                                     const QString& period) const;
    // A period without "/" sends nothing. A month chart that receives nothing for
    // `kHarvestMonthStallMs` ends with nothing, as the other timed clients' calls do.
    QCoro::Task<std::optional<systemdata::ChartHarvestResponse>> fetchHarvestMonthHttp(const QString& siteName,
                                                                                       const QString& period) const;
    QCoro::Task<std::optional<systemdata::ChartSourceEnjoyResponse>> fetchSourceEnjoyDayHttp(
        const QString& siteName, const QString& period) const;
    QCoro::Task<std::optional<systemdata::ChartSourceEnjoyResponse>> fetchSourceEnjoyMonthHttp(
        const QString& siteName, const QString& period) const;
    QCoro::Task<std::optional<systemdata::ChartExcessResponse>> fetchExcessDayHttp(const QString& siteName,
                                                                                   const QString& period) const;
    QCoro::Task<std::optional<systemdata::ChartExcessResponse>> fetchExcessMonthHttp(const QString& siteName,
                                                                                     const QString& period) const;
    // The site's current report: no period.
    QCoro::Task<std::optional<systemdata::SystemDataDetailsResponse>> fetchDetailsDayHttp(
        const QString& siteName) const;
    QCoro::Task<std::optional<systemdata::SystemDataDetailsResponse>> fetchDetailsMonthHttp(
        const QString& siteName, const QString& period) const;

    // The customer and project references of `company` (an empty one is sent empty).
    QCoro::Task<std::optional<systemdata::CrListResponse>> fetchCRList(const QString& company) const;
    QCoro::Task<std::optional<systemdata::PrListResponse>> fetchPRList(const QString& company) const;

    // Which company the stored e-mail belongs to.
    QCoro::Task<std::optional<systemdata::VerifyUserResponse>> fetchVerifyUser() const;
    // The stored e-mail, or "null" when none is stored.
    static QString emailAccess();

    // The live power socket of site `id` on the fixed server ("wss" for an https base, "ws" for
    // http), opening; it sends nothing. The caller owns it.
    std::unique_ptr<QWebSocket> wsChannelConnect(const QString& id) const;
    // The socket's address for `id`.
    QUrl wsChannelUrl(const QString& id) const;

    // Spreadsheet exports of the sites `data` (joined with ",") for `day` ("yyyy-MM-dd"): the
    // 2xx reply is saved into a folder the user picks, under the name the server gives; any other
    // status shows "Request failed Download ...". A month export of a day that is no date sends
    // nothing. A transfer that breaks or stays silent for the stall time-out is never saved and
    // ends silently.
    QCoro::Task<void> fetchPrintDays(QString data, QString day, QWidget* parent = nullptr) const;
    QCoro::Task<void> fetchPrintMonth(QString data, QString day, QWidget* parent = nullptr) const;

    // The file name of an export from its "content-disposition" value: `filename*` (UTF-8)
    // preferred, then `filename` (unquoted), only its last path segment, through the folder
    // rule; "export.xlsx" when none is given.
    static QString exportFileName(const QByteArray& contentDisposition);

    // An export that receives nothing this long is aborted, as a download is; tests shorten it,
    // 0 restores it.
    static constexpr int kExportStallMs = 30000;
    static void setExportStallTimeoutForTests(int ms);
    // The month harvest chart's stall limit; tests shorten it, 0 restores it.
    static constexpr int kHarvestMonthStallMs = qb::kInactivityTimeoutMs;
    static void setHarvestMonthTimeoutForTests(int ms);

    // 200..404 decoded, the path carrying "api/v1/", no "Authorization", silent.
    qb::CallFrame frame(const QString& base) const;

private:
    QCoro::Task<void> saveExport(QString data, qb::Request request, QWidget* parent) const;
};

inline const QString kExportSaved = QStringLiteral("Download Report Successful");
