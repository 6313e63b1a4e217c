#include "datalayers/models/engineertabs/host_list.h"
#include "datalayers/service/local/authentication_manager.h"
#include "infrastructure/navigation/nav.h"
#include "platform/http_client.h"
#include "platform/key_value_store.h"
#include "platform/main_window.h"
#include "platform/media_library.h"
#include "platform/navigator.h"
#include "platform/object_box.h"
#include "platform/secret_store.h"
#include "platform/settings.h"

#include <QApplication>
#include <QStandardPaths>
#include <QTimer>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    app.setApplicationName("Quorbit");
    app.setApplicationVersion(QUORBIT_VERSION);

    // Local object box of monitored hosts, in the documents folder unless told otherwise.
    QString boxDir = qEnvironmentVariable("QUORBIT_DATA_DIR");
    if (boxDir.isEmpty()) boxDir = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + "/Quorbit";
    auto& box = qb::ObjectBoxStore::instance();
    box.init(boxDir);
    box.registerAdapter<HostList>(std::make_unique<HostListAdapter>(0));
    box.openBox<HostList>(kTasksBox);

    qb::MainWindow window;
    const QString initialRoute = Routes::initialRoute();
    qb::MyHttpOverrides::install();
    qb::KeyValueStore::instance().open();
    qb::SecretStore::instance().open();
    AuthenticationManager().saveVersion(QCoreApplication::applicationVersion());
    qb::initialiseMediaLibrary();

    auto& nav = qb::Navigator::instance();
    nav.setRoutes(Nav::routes());
    nav.attach(window.pages(), window.overlay());
    nav.toNamed(initialRoute);
    // The window shows only once size, centring and title are set.
    QTimer::singleShot(0, &window, [&window] { window.setUpAndShow(); });
    const int rc = app.exec();
    nav.reset();
    return rc;
}
