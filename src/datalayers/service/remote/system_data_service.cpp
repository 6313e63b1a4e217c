/*
 * Sends the requests of the energy-data service, hands back the decoded replies, opens a site's
 * live socket and saves spreadsheet exports. The chart, details, list and user calls take a frame
 * for one of the two base addresses and pass the decoded reply straight to the caller. The exports
 * go through one shared coroutine instead, which takes the raw reply, checks its status, asks for
 * a folder and only then writes. The two stall limits are file-wide variables read as a call
 * starts, so a new limit reaches the next call and not one already running.
 */
#include "datalayers/service/remote/system_data_service.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "datalayers/service/remote/id_guard.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/folder_file.h"

#include <QDate>
#include <QLocale>
#include <QPointer>
#include <QUrl>
#include <QWebSocket>
#include <QWidget>

using qb::Request;

namespace {

const QString kEnergySiteKey = QStringLiteral("site_name");
const QByteArray kEnergySpreadsheetType = "application/vnd.openxmlformats-officedocument.spreadsheetml.sheet";

// The parameters of a header value ("attachment; filename=\"a b.xlsx\""): names lower-cased,
// quoted values unquoted, in order.
QList<QPair<QByteArray, QByteArray>> dispositionParameters(const QByteArray& value) {
    // Each pass reads one piece up to ";" or "=". The header value in the example above gives
    // {"attachment", ""} and then {"filename", "a b.xlsx"}: a piece without "=" is kept with an
    // empty value.
    QList<QPair<QByteArray, QByteArray>> out;
    qsizetype i = 0;
    const qsizetype n = value.size();
    while (i < n) {
        qsizetype end = i;
        while (end < n && value[end] != ';' && value[end] != '=') ++end;
        const QByteArray name = value.mid(i, end - i).trimmed().toLower();
        QByteArray text;
        i = end;
        if (i < n && value[i] == '=') {
            ++i;
            while (i < n && (value[i] == ' ' || value[i] == '\t')) ++i;
            if (i < n && value[i] == '"') {
                for (++i; i < n && value[i] != '"'; ++i) {
                    // A backslash makes the next character literal, so \" does not end the value.
                    // A backslash that is the very last byte is kept as it is.
                    if (value[i] == '\\' && i + 1 < n) ++i;
                    text += value[i];
                }
                // Steps over the closing quote, then drops whatever stands before the next ";". A
                // ";" inside the quotes was already taken as text. When the closing quote is
                // missing, i passes n here, which the "i < n" tests below allow for.
                ++i;
                while (i < n && value[i] != ';') ++i;
            } else {
                end = i;
                while (end < n && value[end] != ';') ++end;
                text = value.mid(i, end - i).trimmed();
                i = end;
            }
        }
        // Empty pieces, as a doubled ";;" leaves, are skipped.
        if (!name.isEmpty()) out.append({name, text});
        ++i;  // the ";"
    }
    return out;
}

// An extended parameter value "UTF-8''r%C3%A9sum%C3%A9.xlsx"; empty for another charset.
QString dispositionExtendedValue(const QByteArray& value) {
    // The first quote ends the charset and the second ends the language, which is ignored. In the
    // example above they stand at 5 and 6, so the bytes start at 7 and decode to "résumé.xlsx".
    // With either quote missing the result is empty.
    const qsizetype first = value.indexOf('\'');
    const qsizetype second = first < 0 ? -1 : value.indexOf('\'', first + 1);
    if (second < 0) return {};
    const QByteArray charset = value.left(first).toLower();
    // The escapes become raw bytes before the charset is applied, because one character may span
    // several of them: %C3%A9 is a single "é" in UTF-8.
    const QByteArray bytes = QByteArray::fromPercentEncoding(value.mid(second + 1));
    if (charset == "utf-8") return QString::fromUtf8(bytes);
    if (charset == "iso-8859-1") return QString::fromLatin1(bytes);
    return {};
}

int g_exportStallMs = SystemDataService::kExportStallMs;
int g_harvestMonthStallMs = SystemDataService::kHarvestMonthStallMs;

}  // namespace

void SystemDataService::setExportStallTimeoutForTests(int ms) {
    // A negative value restores the default just as 0 does.
    g_exportStallMs = ms > 0 ? ms : kExportStallMs;
}

void SystemDataService::setHarvestMonthTimeoutForTests(int ms) {
    g_harvestMonthStallMs = ms > 0 ? ms : kHarvestMonthStallMs;
}

// In the initialisers `urlSystemData` means the parameter, not the member. Both addresses are
// const and set once here, so a later change of the environment table does not reach an existing
// object.
SystemDataService::SystemDataService(QString urlSystemData)
    : urlSystemData(std::move(urlSystemData)),
      urlSystemDataLive(ConfigEnvironments::getEnvironments().value(QStringLiteral("urlSystemDataLive"))) {}

qb::CallFrame SystemDataService::frame(const QString& base) const {
    qb::CallPolicy policy;
    // The paths in this client carry their own start, "api/v1/" for the decoded calls but
    // "api/export/" for the exports, so no common prefix may be added.
    policy.prefix = QString();
    policy.authorization = false;
    return qb::CallFrame(base, std::move(policy));
}

QCoro::Task<std::optional<systemdata::ChartHarvestResponse>> SystemDataService::fetchHarvestDayHttp(
    const QString& siteName, const QString& period) const {
    return frame(urlSystemDataLive)
        .call<systemdata::ChartHarvestResponse>(
            Request::get("api/v1/chart/harvest/day", {{"search_date", period}, {kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::ChartHarvestResponse>> SystemDataService::fetchHarvestMonthHttp(
    const QString& siteName, const QString& period) const {
    if (!period.contains(u'/')) return qb::noReply<systemdata::ChartHarvestResponse>();
    // "July/2024" is sent as month "july" and year "2024". The check above looks only for a slash,
    // so the caller has to keep the month-first order.
    const QString month = period.section(u'/', 0, 0).toLower();
    const QString year = period.section(u'/', 1, 1);
    qb::CallFrame f = frame(urlSystemDataLive);
    // Set on this call's own frame, so the other calls keep the policy's default.
    f.policy.timeoutMs = g_harvestMonthStallMs;
    return f.call<systemdata::ChartHarvestResponse>(qb::Request::get(
            "api/v1/chart/harvest/month", {{"year", year}, {"month", month}, {kEnergySiteKey, siteName}}, true));
}

QCoro::Task<std::optional<systemdata::ChartSourceEnjoyResponse>> SystemDataService::fetchSourceEnjoyDayHttp(
    const QString& siteName, const QString& period) const {
    return frame(urlSystemData)
        .call<systemdata::ChartSourceEnjoyResponse>(
            Request::get("api/v1/enjoy/single/day", {{"search_date", period}, {kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::ChartSourceEnjoyResponse>> SystemDataService::fetchSourceEnjoyMonthHttp(
    const QString& siteName, const QString& period) const {
    // "July/2024" travels as "01/July/2024", the same shape as a day period.
    return frame(urlSystemData)
        .call<systemdata::ChartSourceEnjoyResponse>(Request::get(
            "api/v1/enjoy/single/month", {{"search_month", QStringLiteral("01/") + period}, {kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::ChartExcessResponse>> SystemDataService::fetchExcessDayHttp(
    const QString& siteName, const QString& period) const {
    return frame(urlSystemData)
        .call<systemdata::ChartExcessResponse>(
            Request::get("api/v1/excess/single/day", {{"search_date", period}, {kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::ChartExcessResponse>> SystemDataService::fetchExcessMonthHttp(
    const QString& siteName, const QString& period) const {
    return frame(urlSystemData)
        .call<systemdata::ChartExcessResponse>(Request::get(
            "api/v1/excess/single/month", {{"search_month", QStringLiteral("01/") + period}, {kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::SystemDataDetailsResponse>> SystemDataService::fetchDetailsDayHttp(
    const QString& siteName) const {
    return frame(urlSystemDataLive)
        .call<systemdata::SystemDataDetailsResponse>(Request::get("api/v1/report/", {{kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::SystemDataDetailsResponse>> SystemDataService::fetchDetailsMonthHttp(
    const QString& siteName, const QString& period) const {
    // The month's details come from `urlSystemData`, while the current report above comes from
    // `urlSystemDataLive`. Both harvest charts use the live address, and the enjoy and excess
    // charts use the other.
    return frame(urlSystemData)
        .call<systemdata::SystemDataDetailsResponse>(Request::get(
            "api/v1/single/month", {{"search_month", QStringLiteral("01/") + period}, {kEnergySiteKey, siteName}}));
}

QCoro::Task<std::optional<systemdata::CrListResponse>> SystemDataService::fetchCRList(const QString& company) const {
    return frame(urlSystemDataLive)
        .call<systemdata::CrListResponse>(Request::get("api/v1/list-customer", {{"company", company}}));
}

QCoro::Task<std::optional<systemdata::PrListResponse>> SystemDataService::fetchPRList(const QString& company) const {
    return frame(urlSystemDataLive)
        .call<systemdata::PrListResponse>(Request::get("api/v1/list-projects", {{"company", company}}));
}

QString SystemDataService::emailAccess() {
    // The fallback is ordinary text, so the user check then sends the string "null" and not a JSON
    // null.
    return CacheManager().getEmailAccess().value_or(QStringLiteral("null"));
}

QCoro::Task<std::optional<systemdata::VerifyUserResponse>> SystemDataService::fetchVerifyUser() const {
    return frame(urlSystemData)
        .call<systemdata::VerifyUserResponse>(
            Request::postJson("api/v1/verify_user", qb::Json{{"email", emailAccess().toStdString()}}));
}

QUrl SystemDataService::wsChannelUrl(const QString& id) const {
    QUrl url(urlSystemDataLive);
    url.setScheme(url.scheme() == u"https" ? QStringLiteral("wss") : QStringLiteral("ws"));
    // Replaces the whole path of the base address and keeps its host and port. StrictMode takes
    // percent escapes as they stand, where DecodedMode would escape their "%" again as "%25".
    url.setPath(QStringLiteral("/ws/") + qb::seg(id), QUrl::StrictMode);
    url.setQuery(QString());
    url.setFragment(QString());
    return url;
}

std::unique_ptr<QWebSocket> SystemDataService::wsChannelConnect(const QString& id) const {
    // The default TLS configuration verifies the server's certificate, as every call does.
    auto socket = std::make_unique<QWebSocket>();
    // This only starts the connection; the handshake runs in the event loop, so a caller that
    // connects its slots at once still hears of the connection. Destroying the returned socket
    // closes it.
    socket->open(wsChannelUrl(id));
    return socket;
}

QString SystemDataService::exportFileName(const QByteArray& contentDisposition) {
    QString name;
    QString plain;
    for (const auto& [key, value] : dispositionParameters(contentDisposition)) {
        // The first non-empty value of each kind wins, in whatever order the two appear. A
        // `filename*` in another charset decodes to nothing and so leaves the plain name to be
        // used.
        if (key == "filename*" && name.isEmpty()) name = dispositionExtendedValue(value);
        else if (key == "filename" && plain.isEmpty()) plain = QString::fromUtf8(value);
    }
    if (name.isEmpty()) name = plain;
    // Only the last path segment: the file always lands in the chosen folder.
    const qsizetype cut = std::max(name.lastIndexOf(u'/'), name.lastIndexOf(u'\\'));
    // The cut comes after decoding, so an escaped slash counts too: "..%2Fa.xlsx" in `filename*`
    // ends as "a.xlsx". Without a separator cut is -1 and the whole name stays.
    name = name.mid(cut + 1);
    // A name ending in a slash is empty by now, and "." and ".." would name directories, so these
    // take the default name.
    if (name.isEmpty() || name == u"." || name == u"..") return QStringLiteral("export.xlsx");
    return qb::folderFileName(name);
}

QCoro::Task<void> SystemDataService::saveExport(QString data, Request request, QWidget* parent) const {
    // The widget may be destroyed while the transfer is awaited. The QPointer then turns null, so
    // the folder dialog never gets a dangling pointer.
    QPointer<QWidget> owner(parent);
    // Assigns the whole header list, so headers a caller had put on the request would be lost.
    request.headers = {{"Content-Type", kEnergySpreadsheetType}};
    qb::CallFrame f = frame(urlSystemDataLive);
    f.policy.timeoutMs = g_exportStallMs;
    // A reply cut short or stalled comes back as nothing: never saved, never reported saved.
    const auto raw = co_await qb::CallFrame::transfer(f, std::move(request));  // unguarded: the export's own outcome
    if (!raw) co_return;
    // Only a 2xx reply is the spreadsheet: a 3xx or 4xx body saved under the export's name would
    // read as a successful download.
    if (raw->status < 200 || raw->status > 299) {
        qb::Alerts::instance().failed(QStringLiteral("Request failed Download %1 with status: %2.")
                                          .arg(data)
                                          .arg(raw->status));
        co_return;
    }
    // Asked only after a good reply, so a refused or broken export opens no dialog. Cancelling
    // discards the downloaded body.
    const QString folder = qb::Desktop::instance().pickFolder(owner, QString());
    if (folder.isEmpty()) co_return;
    // A folder that cannot be written or a failed write ends silently; the old file stays whole.
    if (!qb::writeFolderFile(folder, exportFileName(raw->header("content-disposition")), raw->body).isEmpty())
        co_return;
    qb::Alerts::instance().success(kExportSaved);
}

// The texts are taken by value because the coroutine outlives the call expression; references
// could dangle once it suspends.
QCoro::Task<void> SystemDataService::fetchPrintDays(QString data, QString day, QWidget* parent) const {
    // The request copies `data` into its query before the next line moves it away, so these two
    // lines must keep their order.
    Request r = Request::get("api/export/day", {{"search_date", day}, {"data", data}}, false);
    co_await saveExport(std::move(data), std::move(r), parent);  // unguarded: the export's own outcome
}

QCoro::Task<void> SystemDataService::fetchPrintMonth(QString data, QString day, QWidget* parent) const {
    const QDate date = QDate::fromString(day, QStringLiteral("yyyy-MM-dd"));
    if (!date.isValid()) co_return;
    // A fixed English locale keeps the month name independent of the user's language: "2024-07-15"
    // gives year "2024" and month "july".
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QString year = QString::number(date.year());
    const QString month = english.monthName(date.month(), QLocale::LongFormat).toLower();
    Request r = Request::get("api/export/month", {{"year", year}, {"month", month}, {"data", data}}, false);
    co_await saveExport(std::move(data), std::move(r), parent);  // unguarded: the export's own outcome
}
