/*
 * Carries out the desktop actions with Qt's own services, dialogs and process calls. One
 * process-wide pointer, first set to the real object, decides which object instance() hands out,
 * and setInstance() redirects it for later lookups.
 */
#include "platform/desktop.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFileDialog>
#include <QProcess>

namespace qb {

namespace {
Desktop& realDesktop() {
    static Desktop real;
    return real;
}
// Returns the pointer itself by reference, so setInstance() can assign through it.
Desktop*& current() {
    static Desktop* active = &realDesktop();
    return active;
}
}  // namespace

bool Desktop::openUrl(const QUrl& url) {
    return QDesktopServices::openUrl(url);
}

bool Desktop::openFile(const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
}

QString Desktop::pickFolder(QWidget* parent, const QString& title) {
    return QFileDialog::getExistingDirectory(parent, title);
}

QStringList Desktop::pickFiles(QWidget* parent, const QString& title, const QStringList& extensions, bool multiple) {
    const QString filter = nameFilter(extensions);
    if (multiple) return QFileDialog::getOpenFileNames(parent, title, {}, filter);
    const QString one = QFileDialog::getOpenFileName(parent, title, {}, filter);
    // A cancelled dialog gives an empty name, turned into an empty list so callers test both modes
    // alike.
    return one.isEmpty() ? QStringList{} : QStringList{one};
}

bool Desktop::startDetached(const QString& program, const QStringList& arguments) {
    return QProcess::startDetached(program, arguments);
}

bool Desktop::canRunBatchScripts() const {
#ifdef Q_OS_WIN
    return true;
#else
    return false;
#endif
}

void Desktop::quit() {
    QApplication::quit();
}

QString Desktop::nameFilter(const QStringList& extensions) {
    QStringList globs;
    for (const auto& e : extensions) {
        QString glob = QStringLiteral("*.");
        for (const QChar c : e) {
            const QChar lower = c.toLower(), upper = c.toUpper();
            // A character without case stays plain: "mp3" becomes "*.[mM][pP]3".
            if (lower == upper) glob += c;
            else glob += QLatin1Char('[') + lower + upper + QLatin1Char(']');
        }
        globs << glob;
    }
    // Spaces keep all globs in one filter entry; no extensions give an empty filter.
    return globs.join(' ');
}

Desktop& Desktop::instance() {
    return *current();
}

// Only the pointer is kept, so a fake must stay alive until it is replaced.
void Desktop::setInstance(Desktop* desktop) {
    current() = desktop ? desktop : &realDesktop();
}

}  // namespace qb
