#pragma once
// What touches the desktop (browser, file handlers, pickers, starting programs) goes through
// here, so tests swap in a fake and never open a browser or start a script.
#include <QString>
#include <QStringList>
#include <QUrl>

class QWidget;

namespace qb {

class Desktop {
public:
    virtual ~Desktop() = default;
    virtual bool openUrl(const QUrl& url);
    virtual bool openFile(const QString& path);
    virtual QString pickFolder(QWidget* parent, const QString& title);
    // `extensions` without dots ("pdf", "png"), matched in any letter case; empty allows every
    // file.
    virtual QStringList pickFiles(QWidget* parent, const QString& title, const QStringList& extensions, bool multiple);
    virtual bool startDetached(const QString& program, const QStringList& arguments);
    // Whether this system can run a Windows batch script at all.
    virtual bool canRunBatchScripts() const;
    virtual void quit();

    // The picker's name filter for `extensions`: one glob per extension that matches it in any
    // letter case ("*.[pP][dD][fF]"), since the Linux pickers compare names case-sensitively.
    static QString nameFilter(const QStringList& extensions);

    static Desktop& instance();
    // Tests install a fake; nullptr restores the real one. The caller keeps ownership.
    static void setInstance(Desktop* desktop);
};

}  // namespace qb
