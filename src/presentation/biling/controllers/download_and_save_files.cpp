#include "presentation/biling/controllers/download_and_save_files.h"

#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/http_client.h"

#include <QCoroNetworkReply>
#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSaveFile>
#include <QUrl>
#include <QWidget>

#include <memory>

namespace {

// Downloads follow the program's download redirects; the status of the last hop counts.
QNetworkReply* startDownload(const QUrl& url) {
    QNetworkRequest req(url);
    qb::MyHttpOverrides::followRedirects(req);
    // No Authorization: only what the server hands out without sign-in is saved.
    return qb::MyHttpOverrides::client()->get(req);
}

struct ReplyDeleter {
    void operator()(QNetworkReply* r) const {
        if (r) r->deleteLater();
    }
};

bool forbidden(QChar c) {
    return c.unicode() < 0x20 || c.unicode() == 0x7f || QStringLiteral("\\/:*?\"<>|").contains(c);
}

// Writes the whole body atomically; an existing file of the name is replaced. The error text, or
// an empty text on success.
QString writeFile(const QString& path, const QByteArray& body) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return file.errorString();
    if (file.write(body) != body.size()) {
        const QString error = file.errorString();
        file.cancelWriting();
        return error;
    }
    if (!file.commit()) return file.errorString();
    return QString();
}

}  // namespace

QString downloadFileName(const QString& url) {
    QString text = url;
    const qsizetype hash = text.indexOf(u'#');
    if (hash >= 0) text.truncate(hash);
    const qsizetype query = text.indexOf(u'?');
    if (query >= 0) text.truncate(query);
    QString name = text.mid(text.lastIndexOf(u'/') + 1);
    for (QChar& c : name)
        if (forbidden(c)) c = u'_';
    if (name.isEmpty() || name == u"." || name == u"..") return QStringLiteral("download");
    return name;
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
    const QDir dir(folder);
    QStringList written;
    bool allSaved = true;
    for (const QString& text : urls) {
        const QUrl url(text, QUrl::StrictMode);
        const QString scheme = url.scheme();
        if (!url.isValid() || url.host().isEmpty() || (scheme != u"http" && scheme != u"https")) {
            alerts.plain(kDownloadFailed + QStringLiteral("not an http or https address"));
            allSaved = false;
            continue;
        }
        std::unique_ptr<QNetworkReply, ReplyDeleter> reply(startDownload(url));
        co_await reply.get();
        const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        if (status == 0) {
            alerts.plain(kDownloadFailed + reply->errorString());
            allSaved = false;
            continue;
        }
        if (status != 200) {
            alerts.plain(kDownloadStatusFailed + QString::number(status));
            allSaved = false;
            continue;
        }
        const QByteArray body = reply->readAll();
        const QString name = uniqueDownloadName(downloadFileName(text), written);
        const QString target = dir.filePath(name);
        // The name holds no separator; this only guards the guarantee.
        if (QFileInfo(target).absoluteDir() != QDir(dir.absolutePath())) {
            alerts.plain(kDownloadFailed + name);
            allSaved = false;
            continue;
        }
        const QString error = writeFile(target, body);
        if (!error.isEmpty()) {
            alerts.plain(kDownloadFailed + error);
            allSaved = false;
            continue;
        }
        written.append(name);
    }
    if (allSaved) alerts.plain(kDownloadDone);
}
