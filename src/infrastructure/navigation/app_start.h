#pragma once
// Start-up in its fixed order, callable from main() and from tests: the local stores, the window
// set-up, the initial route, the HTTP client factory, the key-value store, the installed version,
// the media library, and the user interface on the route table.
#include <QString>

class QApplication;

namespace qb {
class MainWindow;
}

class AppStart {
public:
    // Runs every step; `window` hosts the pages (null in tests: the pages are made unshown).
    // `showWindow` defers the window set-up until the event loop runs, as the native window is
    // ready only then. Returns the initial route name.
    static QString run(QApplication& app, qb::MainWindow* window, bool showWindow = true);
    // The installed program's version, "major.minor.patch".
    static QString installedVersion();
};
