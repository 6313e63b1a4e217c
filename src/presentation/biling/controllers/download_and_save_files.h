#pragma once
// The one routine that saves files the back end offers as URLs into a folder the user picks.
// Every controller operation of this name forwards here.
#include <QCoroTask>
#include <QString>
#include <QStringList>

class QWidget;

// Asks for the folder once, then fetches the URLs one after the other (no bearer token, no
// time-out) and writes each status-200 body into the folder. Failures are reported per URL and
// the routine goes on; the closing success text shows only when every URL was saved.
QCoro::Task<void> downloadAndSaveFiles(QWidget* context, QStringList urls);

// The name a URL is saved under: the text after its last "/", query and fragment dropped, percent
// escapes kept as sent; characters no file system takes become "_"; "", "." and ".." become
// "download". The result never holds a path separator.
QString downloadFileName(const QString& url);

// `name` with " (1)", " (2)", ... before its extension, the first one not in `taken` (compared
// without letter case, as on the desktop file systems that ignore it).
QString uniqueDownloadName(const QString& name, const QStringList& taken);

inline const QString kDownloadCanceled = QStringLiteral("File selection canceled by user.");
inline const QString kDownloadStatusFailed = QStringLiteral("Failed to download file. Status code: ");
inline const QString kDownloadFailed = QStringLiteral("Failed to download file: ");
inline const QString kDownloadDone = QStringLiteral("Files downloaded and saved successfully.");
