#pragma once
// The one routine that saves files the back end offers as URLs into a folder the user picks.
// Every controller operation of this name forwards here.
#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// Asks for the folder once, then fetches the URLs one after the other (no bearer token) and
// writes each whole status-200 body into the folder as it arrives (qb::FolderFileWriter). A reply
// that ends in an error, or that sends nothing for the stall time-out, is aborted and leaves no
// file. Failures are reported per URL, naming their cause, and the routine goes on; the closing
// success text shows only when every URL was saved.
QCoro::Task<void> downloadAndSaveFiles(QWidget* context, QStringList urls);

// The name a URL is saved under: the text after its last "/", query and fragment dropped, percent
// escapes kept as sent, then qb::folderFileName (no separator, no leading ".").
QString downloadFileName(const QString& url);

// `name` with " (1)", " (2)", ... before its extension, the first one not in `taken` (compared
// without letter case, as on the desktop file systems that ignore it).
QString uniqueDownloadName(const QString& name, const QStringList& taken);

// A transfer that receives nothing this long is aborted.
inline constexpr int kDownloadStallMs = 30000;
// Tests shorten it; 0 restores the default.
void setDownloadStallTimeoutForTests(int ms);

inline const QString kDownloadCanceled = QStringLiteral("File selection canceled by user.");
inline const QString kDownloadStatusFailed = QStringLiteral("Failed to download file. Status code: ");
inline const QString kDownloadFailed = QStringLiteral("Failed to download file: ");
inline const QString kDownloadDone = QStringLiteral("Files downloaded and saved successfully.");
// The causes the routine names itself (after kDownloadFailed).
inline const QString kDownloadStalled = QStringLiteral("the server sent nothing for 30 seconds");
inline const QString kDownloadInsecureRedirect =
    QStringLiteral("the server redirected to an address that is not secure (https to http)");
inline const QString kDownloadIncomplete = QStringLiteral("the connection closed before the whole file came");
inline const QString kDownloadNotWeb = QStringLiteral("not an http or https address");
