#include "presentation/biling/controllers/download_and_save_files.h"

#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/folder_file.h"
#include "platform/http_client.h"
#include "platform/web_address.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace {

int g_stallMs = kDownloadStallMs;

// Downloads follow the program's download redirects; the status of the last hop counts.
QNetworkReply* startFileDownload(const QUrl& url) {
    QNetworkRequest req(url);
    qb::MyHttpOverrides::followRedirects(req);
    // No Authorization: only what the server hands out without sign-in is saved.
    return qb::MyHttpOverrides::client()->get(req);
}

struct DownloadReplyDeleter {
    void operator()(QNetworkReply* r) const {
        if (r) r->deleteLater();
    }
};

int httpStatusOf(const QNetworkReply* reply) {
    return reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
}

// What ended a transfer before a whole reply came: nothing (a reply of some status came whole),
// or the cause. A status of 4xx or 5xx is reported as that status, whatever Qt made of it.
QString transferFailure(const QNetworkReply* reply) {
    const auto error = reply->error();
    if (error == QNetworkReply::NoError) return QString();
    const int status = httpStatusOf(reply);
    if (status >= 400) return QString();
    if (error == QNetworkReply::InsecureRedirectError) return kDownloadInsecureRedirect;
    return reply->errorString();
}

// Fetches one address into `file`; the snackbar text of its failure, or "" when saved whole.
QCoro::Task<QString> fetchIntoFile(QUrl url, qb::FolderFileWriter& file) {
    std::unique_ptr<QNetworkReply, DownloadReplyDeleter> owner(startFileDownload(url));
    QNetworkReply* reply = owner.get();
    QString writeError;
    bool stalled = false;
    // The timer is also the context of every connection below: they end with this frame.
    QTimer stall;
    stall.setSingleShot(true);
    stall.setInterval(g_stallMs);
    QObject::connect(&stall, &QTimer::timeout, reply, [&stalled, reply] {
        stalled = true;
        reply->abort();
    });
    const auto heard = [&stall] { stall.start(); };
    QObject::connect(reply, &QNetworkReply::metaDataChanged, &stall, heard);
    QObject::connect(reply, &QNetworkReply::redirected, &stall, heard);
    QObject::connect(reply, &QNetworkReply::downloadProgress, &stall, heard);
    // Written as it arrives, so a large file is never held whole in memory.
    QObject::connect(reply, &QNetworkReply::readyRead, &stall, [&, reply] {
        stall.start();
        const QByteArray chunk = reply->readAll();
        if (!writeError.isEmpty() || httpStatusOf(reply) != 200) return;
        writeError = file.write(chunk);
        if (!writeError.isEmpty()) reply->abort();
    });
    stall.start();
    co_await reply;
    stall.stop();

    if (stalled) co_return kDownloadFailed + kDownloadStalled;
    if (!writeError.isEmpty()) co_return kDownloadFailed + writeError;
    if (const QString cause = transferFailure(reply); !cause.isEmpty()) co_return kDownloadFailed + cause;
    const int status = httpStatusOf(reply);
    if (status != 200) co_return kDownloadStatusFailed + QString::number(status);
    if (const QString cause = file.write(reply->readAll()); !cause.isEmpty()) co_return kDownloadFailed + cause;
    if (const QString cause = file.commit(); !cause.isEmpty()) co_return kDownloadFailed + cause;
    co_return QString();
}

}  // namespace

void setDownloadStallTimeoutForTests(int ms) {
    g_stallMs = ms > 0 ? ms : kDownloadStallMs;
}

QString downloadFileName(const QString& url) {
    QString text = url;
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0) text.truncate(hash);
    const qsizetype query = text.indexOf(u'?');
    if (query >= 0) text.truncate(query);
    return qb::folderFileName(text.mid(text.lastIndexOf(u'/') + 1));
}

QString uniqueDownloadName(const QString& name, const QStringList& taken) {
    if (!taken.contains(name, Qt::CaseInsensitive)) return name;
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString ext = dot > 0 ? name.mid(dot) : QString();
    for (int n = 1;; ++n) {
        const QString candidate = QStringLiteral("%1 (%2)%3").arg(stem).arg(n).arg(ext);
        if (!taken.contains(candidate, Qt::CaseInsensitive)) return candidate;
    }
}

QCoro::Task<void> downloadAndSaveFiles(QWidget* context, QStringList urls) {
    QPointer<QWidget> parent(context);
    const QString folder = qb::Desktop::instance().pickFolder(parent, QString());
    auto& alerts = qb::Alerts::instance();
    if (folder.isEmpty()) {
        alerts.plain(kDownloadCanceled);
        co_return;
    }
    QStringList written;
    bool allSaved = true;
    for (const QString& text : urls) {
        const QUrl url = qb::webAddress(text);
        if (url.isEmpty()) {
            alerts.plain(kDownloadFailed + kDownloadNotWeb);
            allSaved = false;
            continue;
        }
        const QString name = uniqueDownloadName(downloadFileName(text), written);
        qb::FolderFileWriter file(folder, name);
        const QString failure = co_await fetchIntoFile(url, file);
        if (!failure.isEmpty()) {
            file.cancel();
            alerts.plain(failure);
            allSaved = false;
            continue;
        }
        written.append(name);
    }
    if (allSaved) alerts.plain(kDownloadDone);
}
