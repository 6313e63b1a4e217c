/*
 * Saves a list of URLs into one chosen folder, one at a time. Each URL is checked, given a name
 * not yet used in this run, and streamed to disk; a failure is reported and the loop moves on.
 */
#include "presentation/biling/controllers/download_and_save_files.h"

#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/file_fetch.h"
#include "platform/folder_file.h"
#include "platform/web_address.h"

#include <QPointer>
#include <QUrl>
#include <QWidget>

namespace {

int g_stallMs = kDownloadStallMs;

// The snackbar text of a fetch that did not save its file, or "" when it did.
QString downloadFailureText(const qb::FileFetch& fetch) {
    switch (fetch.end) {
    case qb::FileFetch::End::Saved: return QString();
    case qb::FileFetch::End::Stalled: return kDownloadFailed + kDownloadStalled;
    case qb::FileFetch::End::InsecureRedirect: return kDownloadFailed + kDownloadInsecureRedirect;
    case qb::FileFetch::End::Failed: return kDownloadFailed + fetch.cause;
    case qb::FileFetch::End::Incomplete: return kDownloadFailed + kDownloadIncomplete;
    case qb::FileFetch::End::Status: return kDownloadStatusFailed + QString::number(fetch.status);
    }
    // An end value added without its own case would land here, and the empty text counts as saved.
    return QString();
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
    // A dot at index 0 starts no extension. With "INV.pdf" taken, "inv.pdf" becomes "inv (1).pdf";
    // "a.tar.gz" would become "a.tar (1).gz".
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
        // Checked against this run's saved names only, so "/a/inv.pdf" and "/b/inv.pdf" both
        // survive, while a failed file leaves its name free for the next.
        const QString name = uniqueDownloadName(downloadFileName(text), written);
        qb::FolderFileWriter file(folder, name);
        const qb::FileFetch fetched = co_await qb::fetchIntoFile(url, file, g_stallMs);  // unguarded: the user's own download reports each file, whatever is open now
        const QString failure = downloadFailureText(fetched);
        if (!failure.isEmpty()) {
            // Part of the body may already be written when a fetch fails, so the file is cancelled
            // before moving on.
            file.cancel();
            alerts.plain(failure);
            allSaved = false;
            continue;
        }
        written.append(name);
    }
    if (allSaved) alerts.plain(kDownloadDone);
}
