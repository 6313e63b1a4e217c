#include "infrastructure/navigation/app_start.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"

#include <QApplication>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Quorbit");
    app.setApplicationVersion(AppStart::installedVersion());

    qb::MainWindow window;
    AppStart::run(app, &window);
    const int rc = app.exec();
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    return rc;
}
