#include "infrastructure/navigation/app_start.h"

#include "datalayers/models/engineertabs/host_list.h"
#include "datalayers/service/local/authentication_manager.h"
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/my_custom_scroll_behavior.h"
#include "infrastructure/navigation/nav.h"
#include "platform/http_client.h"
#include "platform/key_value_store.h"
#include "platform/main_window.h"
#include "platform/media_library.h"
#include "platform/navigator.h"
#include "platform/object_box.h"
#include "platform/secret_store.h"
#include "platform/settings.h"
#include "platform/startup_profile.h"
#include "presentation/home/controllers/home_controller.h"
#include "presentation/login/controllers/login_controller.h"

#include <QApplication>
#include <QDir>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

QString AppStart::installedVersion() {
    return QStringLiteral(QUORBIT_VERSION);
}

QString AppStart::run(QApplication& app, qb::MainWindow* window, bool showWindow) {
    // 1-3. The object box of monitored hosts, in the documents folder unless the data folder is set.
    QString boxDir = qEnvironmentVariable("QUORBIT_DATA_DIR");
    if (boxDir.isEmpty())
        boxDir = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation)).filePath("Quorbit");
    // The file itself is opened at the first use of the box: the login page stores nothing.
    auto& box = qb::ObjectBoxStore::instance();
    box.initOnFirstUse(boxDir);
    box.registerAdapter<engineertabs::HostList>(std::make_unique<engineertabs::HostListAdapter>(0));
    box.openBoxOnFirstUse<engineertabs::HostList>(engineertabs::kTasksBox);
    qb::StartupProfile::mark("1-3 object box");

    // The credential store is asked for the token now and answers over IPC while the window
    // comes up; requests wait for that answer, the window does not.
    qb::SecretStore::instance().open(QStringLiteral("Quorbit"), {CacheManager::storageKey(CacheManagerKey::ACCESSTOKEN)});
    qb::StartupProfile::mark("credential store asked");

    // 4. The toolkit: theme and font (main() installs them before the window), the drag scrolling
    // of every list.
    AppTheme::install(app);
    MyCustomScrollBehavior::install(app);
    qb::StartupProfile::mark("4 scrolling");

    // 5. The window set-up waits for the event loop, so the window shows only once sized,
    // centred and titled.
    if (window && showWindow) {
        QPointer<qb::MainWindow> w(window);
        QTimer::singleShot(0, window, [w] {
            qb::StartupProfile::mark("event loop to window set-up");
            if (w) w->setUpAndShow();
            qb::StartupProfile::mark("window set-up and show");
        });
    }

    // 6-8.
    const QString initialRoute = Routes::initialRoute();
    qb::MyHttpOverrides::install();
    qb::KeyValueStore::instance().open();
    qb::StartupProfile::mark("6-8 route, HTTP factory, key-value store");

    // 9-10. The version key always holds the installed version.
    AuthenticationManager().saveVersion(installedVersion());
    qb::StartupProfile::mark("9-10 version");

    // 11.
    qb::initialiseMediaLibrary();
    qb::StartupProfile::mark("11 media library");

    // 12. The user interface on the route table; a new run may restore the session once.
    LoginController::resetRunState();
    AlertVeltaro::install();
    // Every app bar gets the bell and the avatar, also one built before "/home" is entered.
    HomeController::installAppBarSeams();
    auto& nav = qb::Navigator::instance();
    nav.setRoutes(Nav::routes());
    if (window) {
        nav.attach(window->pages(), window->overlay());
        AlertVeltaro::instance().setHost(window->overlay());
    }
    nav.offAllNamed(initialRoute);
    qb::StartupProfile::mark("12 user interface, login page");
    return initialRoute;
}
