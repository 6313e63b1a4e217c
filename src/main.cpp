#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/app_start.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/startup_profile.h"

#include <QApplication>

int main(int argc, char** argv) {
    qb::StartupProfile::mark("exec to main: loader, libraries, static set-up");
    QApplication app(argc, argv);
    app.setApplicationName("Quorbit");
    app.setApplicationVersion(AppStart::installedVersion());

    qb::StartupProfile::mark("QApplication");
    // Before any widget: a widget made earlier keeps the platform's font until the event loop
    // delivers the change, and the login page would be laid out twice.
    AppTheme::install(app);
    qb::StartupProfile::mark("theme and font");
    qb::MainWindow window;
    qb::StartupProfile::mark("main window");
    AppStart::run(app, &window);
    const int rc = app.exec();
    qb::StartupProfile::mark("event loop to quit");
    qb::StartupProfile::print();
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    return rc;
}
