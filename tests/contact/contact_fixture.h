#pragma once
// Shared set-up of the contact screen tests: the demo contact book on a fake back end, the
// administrator signed in and the "/contact" route over a home page.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/contact_controller_binding.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/contact/contact_screen.h"
#include "platform/tab_state.h"
#include "presentation/contact/controllers/contact_controller.h"
#include "sample/contact_book.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace contactfixture {

inline const QString kIndex = QStringLiteral("/api/v1/contact/index");
inline const QString kFind = QStringLiteral("/api/v1/access/user/find");

inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

inline void installRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/contact", [] { return new ContactScreen; }, [] { ContactControllerBinding::dependencies(); }},
    });
}

struct Rig {
    FakeBackend* backend = nullptr;
    bool start(QObject* owner) {
        resetApp();
        backend = new FakeBackend(owner);
        sample::installContactBook(*backend);
        if (!backend->start()) return false;
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
        return true;
    }
    void stop() {
        resetApp();
        delete backend;
        backend = nullptr;
    }
};

// The shown window the screen tests drive: pages and dialogs in it, snackbars on its overlay, tab
// moves without animation.
struct Window {
    qb::MainWindow* window = nullptr;
    bool show() {
        installRoutes();
        qb::TabState::setAnimationMs(0);
        window = new qb::MainWindow;
        window->resize(1366, 800);
        window->show();
        return QTest::qWaitForWindowExposed(window);
    }
    // Before each test, once the rig has started.
    void attach() {
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        AlertVeltaro::install();
        AlertVeltaro::instance().setHost(window->overlay());
    }
    void close() {
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }
};

// Opens "/contact" from the home page, as the home menu does.
inline ContactController* open(const QVariantMap& args = {}) {
    auto& nav = qb::Navigator::instance();
    nav.offAllNamed("/home");
    nav.toNamed("/contact", args);
    return qb::Registry::instance().find<ContactController>();
}

inline QWidget* top() {
    return qb::Navigator::instance().currentWidget();
}

template <class W = QWidget>
W* find(const char* name) {
    QWidget* t = top();
    if (!t) return nullptr;
    const QString n = QString::fromLatin1(name);
    if (auto* self = qobject_cast<W*>(t); self && t->objectName() == n) return self;
    return t->findChild<W*>(n);
}

inline QString lastMessage() {
    const auto* s = AlertVeltaro::instance().current();
    return s ? s->message : QString();
}

}  // namespace contactfixture
