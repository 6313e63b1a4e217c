#pragma once
// The navigation stack of the one main window: named routes with argument maps, pushed
// sub-pages and in-window dialogs are all routes, and the registry follows them (what a route
// registered goes when the route leaves the stack).
#include <QObject>
#include <QPointer>
#include <QVariantMap>
#include <QWidget>

#include <coroutine>
#include <functional>
#include <memory>
#include <optional>

class QStackedWidget;

namespace qb {

// What a route hands back when it closes, awaited by whoever pushed it: absent when it closed
// without a result (back step, replaced, unknown route), otherwise the value it was popped with
// ("" is a value). `co_await` it inside a coroutine; the waiter resumes on the next turn of the
// event loop after the route has gone.
class RouteResult {
public:
    struct State {
        bool done = false;
        std::optional<QVariant> value;
        std::coroutine_handle<> waiter;
    };
    RouteResult();
    // The callback a push takes; it ends the wait.
    std::function<void(QVariant)> completer() const;
    // The route's id, or 0 when nothing was pushed.
    int routeId = 0;

    bool await_ready() const noexcept { return state_->done; }
    void await_suspend(std::coroutine_handle<> h) noexcept { state_->waiter = h; }
    std::optional<QVariant> await_resume() const { return state_->value; }

private:
    std::shared_ptr<State> state_;
};

struct RouteDef {
    QString name;
    std::function<QWidget*()> page;
    std::function<void()> binding;
};

struct DialogOptions {
    bool barrierDismissible = true;
    // Backdrop colour, 0xAARRGGBB.
    quint32 barrierColor = 0x8A000000;
};

class Navigator : public QObject {
    Q_OBJECT
public:
    static Navigator& instance();

    void setRoutes(QList<RouteDef> routes);
    const QList<RouteDef>& routes() const { return routes_; }
    bool hasRoute(const QString& name) const;

    // Pages go into `pages`; dialogs float over `overlay`. Without a host (tests) pages are
    // made and kept hidden.
    void attach(QStackedWidget* pages, QWidget* overlay);

    // Each returns the new route's id, or 0 for an unknown name.
    int toNamed(const QString& name, const QVariantMap& args = {});
    int offNamed(const QString& name, const QVariantMap& args = {});
    int offAllNamed(const QString& name, const QVariantMap& args = {});
    int pushPage(std::function<QWidget*()> factory, const QString& label = QStringLiteral("page"),
                 std::function<void(QVariant)> onResult = {});
    int pushDialog(std::function<QWidget*()> factory, DialogOptions options = {},
                   std::function<void(QVariant)> onResult = {});

    // The same pushes, awaited: the result the route is popped with.
    RouteResult toNamedForResult(const QString& name, const QVariantMap& args = {});
    RouteResult pushPageForResult(std::function<QWidget*()> factory, const QString& label = QStringLiteral("page"));
    // A pushed page of its own: `arguments()` gives `args` while it is the top page, and
    // `binding` runs for it (its registrations belong to it) before `factory` builds it.
    RouteResult toPageForResult(std::function<QWidget*()> factory, const QString& label, const QVariantMap& args,
                                std::function<void()> binding = {});

    // Pops the top route when another lies below it and its guard lets it go.
    bool pop(const QVariant& result = {});
    // Pops one given route (for instance a dialog that closes itself) wherever it stands.
    bool popRoute(int routeId, const QVariant& result = {});
    bool canPop() const { return stack_.size() > 1; }
    // The one back step: closes a showing snackbar first, else pops when it can.
    void back();
    // The Escape key: a showing snackbar first; then a dialog only where a click outside would
    // close it, and a page only when its guard lets it go.
    void escape();

    void setSnackbarCloser(std::function<bool()> closer) { snackbarCloser_ = std::move(closer); }
    // A guard that may refuse a pop of its route (a busy page). Every page whose back arrow is
    // held sets one, so Escape and the back step obey it too.
    void setPopGuard(int routeId, std::function<bool()> mayPop);

    QVariantMap arguments() const;
    QString currentName() const;
    QStringList stackNames() const;
    int depth() const { return int(stack_.size()); }
    int currentRouteId() const;
    // The top route that is a page or sub-page (dialogs skipped).
    int currentPageRouteId() const;
    bool isDialog(int routeId) const;
    bool contains(int routeId) const;
    QWidget* currentWidget() const;
    QWidget* overlayHost() const { return overlay_; }

    // Empties the stack (tests, shut-down).
    void reset();

signals:
    void stackChanged();

private:
    enum class Kind { Page, SubPage, Dialog };
    struct Route {
        int id = 0;
        QString name;
        QVariantMap args;
        Kind kind = Kind::Page;
        QPointer<QWidget> widget;
        std::function<void(QVariant)> onResult;
        std::function<bool()> mayPop;
        bool dismissible = true;  // dialogs: a click outside (and Escape) closes it
    };

    int pushNamed(const QString& name, const QVariantMap& args, std::function<void(QVariant)> onResult);
    int pushRoute(Route r, const std::function<void()>& binding, const std::function<QWidget*()>& factory,
                  DialogOptions options = {});
    void removeAt(int index, const QVariant& result, bool notify);
    void showTop();
    const RouteDef* find(const QString& name) const;

    QList<RouteDef> routes_;
    QList<Route> stack_;
    QPointer<QStackedWidget> pages_;
    QPointer<QWidget> overlay_;
    std::function<bool()> snackbarCloser_;
    int nextId_ = 1;
};

}  // namespace qb
