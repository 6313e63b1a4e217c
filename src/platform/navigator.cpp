/*
 * Keeps a stack of pages, sub-pages and dialogs, and tells the Registry which route is the current
 * owner and when one goes. Pushes end in pushRoute(), which puts the route on the stack and then
 * runs its binding and factory; removals end in removeAt(), which releases the owner, drops the
 * widget and passes on the result. attach() has to come before the first push for a page or dialog
 * to be shown. Factories and result callbacks may navigate themselves, so the stack can change
 * during those calls.
 */
#include "platform/navigator.h"

#include "platform/registry.h"

#include <QCoreApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTimer>
#include <QVBoxLayout>

namespace qb {

namespace {

// The backdrop of an in-window dialog: covers the window, centres the dialog, and closes it on an
// outside click where that is allowed.
class DialogBarrier : public QWidget {
public:
    DialogBarrier(QWidget* overlay, QWidget* content, DialogOptions options, std::function<void()> dismiss)
        : QWidget(overlay), options_(options), dismiss_(std::move(dismiss)), content_(content) {
        setObjectName("dialogBarrier");
        setAttribute(Qt::WA_NoSystemBackground);
        auto* layout = new QVBoxLayout(this);
        layout->setContentsMargins(24, 24, 24, 24);
        // The layout makes the barrier the dialog's parent, so deleting the barrier deletes the
        // dialog with it.
        layout->addWidget(content, 0, Qt::AlignCenter);
        if (overlay) {
            // A child widget does not follow its parent's size by itself, so the barrier watches
            // the overlay for resizes.
            overlay->installEventFilter(this);
            setGeometry(overlay->rect());
        }
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor::fromRgba(options_.barrierColor));
    }
    void mousePressEvent(QMouseEvent* e) override {
        // The dialog may have been deleted ahead of the barrier, hence the check of content_.
        // Dismissing removes the barrier through deleteLater(), so this handler still returns into
        // a living object.
        if (options_.barrierDismissible && content_ && !content_->geometry().contains(e->pos()) && dismiss_)
            dismiss_();
    }
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == parentWidget() && e->type() == QEvent::Resize) setGeometry(parentWidget()->rect());
        // False lets the overlay go on to handle the event itself.
        return false;
    }

private:
    DialogOptions options_;
    std::function<void()> dismiss_;
    QPointer<QWidget> content_;
};

}  // namespace

Navigator& Navigator::instance() {
    static Navigator n;
    return n;
}

void Navigator::setRoutes(QList<RouteDef> routes) {
    routes_ = std::move(routes);
}

// The first match wins when two routes share a name. The pointer leads into routes_ and is good
// only until setRoutes() replaces the list.
const RouteDef* Navigator::find(const QString& name) const {
    for (const auto& r : routes_)
        if (r.name == name) return &r;
    return nullptr;
}

bool Navigator::hasRoute(const QString& name) const {
    return find(name) != nullptr;
}

void Navigator::attach(QStackedWidget* pages, QWidget* overlay) {
    pages_ = pages;
    overlay_ = overlay;
}

int Navigator::pushRoute(Route r, const std::function<void()>& binding, const std::function<QWidget*()>& factory,
                         DialogOptions options) {
    r.id = nextId_++;
    const int id = r.id;
    // The route is on the stack and is the current owner before its binding and factory run, so
    // code in them that asks for currentRouteId() gets this route.
    stack_.append(r);
    Registry::instance().setCurrentOwner(id);
    if (binding) binding();
    QWidget* w = factory ? factory() : nullptr;
    // The factory may itself have navigated (a page that closes at once); only a live route keeps it.
    if (!contains(id)) {
        if (w) w->deleteLater();
        return id;
    }
    // Found again by id, because pushes and pops inside the factory may have moved the entry in
    // the list.
    for (auto& route : stack_) {
        if (route.id != id) continue;
        if (w && route.kind == Kind::Dialog) {
            auto* barrier = new DialogBarrier(overlay_, w, options, [this, id] { popRoute(id); });
            route.widget = barrier;
            if (overlay_) {
                barrier->show();
                barrier->raise();
            }
        } else if (w) {
            route.widget = w;
            if (pages_) pages_->addWidget(w);
        }
    }
    showTop();
    emit stackChanged();
    // Runs on the next turn of the event loop. Only the id is captured, as the route may be gone
    // by then.
    QTimer::singleShot(0, this, [id] { Registry::instance().markShown(id); });
    return id;
}

// Dialogs and routes without a widget are passed over: with a dialog above a sub-page, the
// sub-page is the one made current.
void Navigator::showTop() {
    if (!pages_) return;
    for (int i = int(stack_.size()) - 1; i >= 0; --i) {
        if (stack_[i].kind != Kind::Dialog && stack_[i].widget) {
            pages_->setCurrentWidget(stack_[i].widget);
            break;
        }
    }
}

RouteResult::RouteResult() : state_(std::make_shared<State>()) {}

// The returned function shares the state, so a result can still be delivered after the RouteResult
// itself is gone. Only the first call counts; later ones return at once.
std::function<void(QVariant)> RouteResult::completer() const {
    return [state = state_](QVariant result) {
        if (state->done) return;
        state->done = true;
        // An invalid variant is "no result"; any other value, the empty text too, is one.
        if (result.isValid()) state->value = std::move(result);
        // Resumed on the next turn of the event loop, never inside the pop: the awaiting code
        // may push or pop routes itself, and a reset must not see routes added while it empties
        // the stack. A waiter whose owner has gone by then finds its guards empty.
        if (auto waiter = std::exchange(state->waiter, {}))
            QTimer::singleShot(0, QCoreApplication::instance(), [waiter] { waiter.resume(); });
    };
}

int Navigator::pushNamed(const QString& name, const QVariantMap& args, std::function<void(QVariant)> onResult) {
    const RouteDef* def = find(name);
    if (!def) return 0;
    Route r;
    r.name = name;
    r.args = args;
    r.onResult = std::move(onResult);
    // Copied because the binding or the factory could call setRoutes(), which would free the entry
    // while it is in use.
    const RouteDef copy = *def;
    return pushRoute(r, copy.binding, copy.page);
}

int Navigator::toNamed(const QString& name, const QVariantMap& args) {
    return pushNamed(name, args, {});
}

RouteResult Navigator::toNamedForResult(const QString& name, const QVariantMap& args) {
    RouteResult result;
    result.routeId = pushNamed(name, args, result.completer());
    // An unknown name leaves no route that could complete the result later, so it is completed
    // here with no value; code awaiting it would otherwise never resume.
    if (result.routeId == 0) result.completer()(QVariant());
    return result;
}

RouteResult Navigator::pushPageForResult(std::function<QWidget*()> factory, const QString& label) {
    RouteResult result;
    result.routeId = pushPage(std::move(factory), label, result.completer());
    return result;
}

RouteResult Navigator::toPageForResult(std::function<QWidget*()> factory, const QString& label, const QVariantMap& args,
                                       std::function<void()> binding) {
    RouteResult result;
    Route r;
    r.name = label;
    r.args = args;
    r.onResult = result.completer();
    result.routeId = pushRoute(r, binding, factory);
    return result;
}

int Navigator::offNamed(const QString& name, const QVariantMap& args) {
    // Checked before anything is removed, so an unknown name leaves the stack as it was.
    if (!find(name)) return 0;
    // Removed without notice, since pushRoute() announces the change once the new route is in
    // place. The old route's result callback still runs, with an invalid value.
    if (!stack_.isEmpty()) removeAt(int(stack_.size()) - 1, {}, false);
    return toNamed(name, args);
}

// Closes routes from the top down, each with an invalid result, and skips the pop guards.
int Navigator::offAllNamed(const QString& name, const QVariantMap& args) {
    if (!find(name)) return 0;
    while (!stack_.isEmpty()) removeAt(int(stack_.size()) - 1, {}, false);
    return toNamed(name, args);
}

int Navigator::pushPage(std::function<QWidget*()> factory, const QString& label, std::function<void(QVariant)> onResult) {
    Route r;
    r.name = label;
    r.kind = Kind::SubPage;
    r.onResult = std::move(onResult);
    return pushRoute(r, {}, factory);
}

int Navigator::pushDialog(std::function<QWidget*()> factory, DialogOptions options, std::function<void(QVariant)> onResult) {
    Route r;
    r.name = QStringLiteral("dialog");
    r.kind = Kind::Dialog;
    r.dismissible = options.barrierDismissible;
    r.onResult = std::move(onResult);
    return pushRoute(r, {}, factory, options);
}

// The entry leaves the stack first, so the code called below no longer finds the route. The caller
// must pass a valid index, and with `notify` off it has to refresh the page and signal the change
// itself.
void Navigator::removeAt(int index, const QVariant& result, bool notify) {
    Route r = stack_.takeAt(index);
    Registry::instance().releaseOwner(r.id);
    if (r.widget) {
        r.widget->hide();
        if (pages_ && r.kind != Kind::Dialog) pages_->removeWidget(r.widget);
        // Deferred because the removal may have been started from one of the widget's own event
        // handlers, such as a click on the barrier.
        r.widget->deleteLater();
    }
    // What is created from here on belongs to the new top route, or to owner 0 when the stack is
    // empty.
    Registry::instance().setCurrentOwner(stack_.isEmpty() ? 0 : stack_.last().id);
    if (notify) {
        showTop();
        emit stackChanged();
    }
    // Called last, when the stack and the owner are settled, because the callback may push or pop
    // routes.
    if (r.onResult) r.onResult(result);
}

// Only this way of closing asks the route's guard, and a guard that returns false keeps the route
// open. popRoute() does not ask it.
bool Navigator::pop(const QVariant& result) {
    if (!canPop()) return false;
    const Route& top = stack_.last();
    if (top.mayPop && !top.mayPop()) return false;
    removeAt(int(stack_.size()) - 1, result, true);
    return true;
}

bool Navigator::popRoute(int routeId, const QVariant& result) {
    for (int i = 0; i < stack_.size(); ++i) {
        if (stack_[i].id != routeId) continue;
        // The last remaining route is never removed this way.
        if (stack_.size() < 2) return false;
        if (stack_[i].kind == Kind::Page) {
            // The sub-pages and dialogs above a named route hold what it owns (its controller):
            // they close with it, newest first, so none outlives it.
            int end = i + 1;
            while (end < stack_.size() && stack_[end].kind != Kind::Page) ++end;
            // With pages A and B, sub-page C, dialog D and page E on the stack, popping B stops
            // the search at E and removes D, then C, then B. Going downwards keeps the index of B
            // valid.
            for (int k = end - 1; k > i; --k) removeAt(k, {}, false);
        }
        removeAt(i, result, true);
        return true;
    }
    return false;
}

void Navigator::back() {
    // A closer that returns true has used up the key press, so no route is popped as well.
    if (snackbarCloser_ && snackbarCloser_()) return;
    pop();
}

void Navigator::escape() {
    if (snackbarCloser_ && snackbarCloser_()) return;
    if (stack_.isEmpty()) return;
    const Route& top = stack_.last();
    // Escape leaves a dialog that is not dismissible open, whereas back() still tries to pop it.
    if (top.kind == Kind::Dialog && !top.dismissible) return;
    pop();
}

void Navigator::setPopGuard(int routeId, std::function<bool()> mayPop) {
    for (auto& r : stack_)
        if (r.id == routeId) r.mayPop = std::move(mayPop);
}

// Sub-pages and dialogs are passed over, so code in them reads the arguments of the page beneath.
QVariantMap Navigator::arguments() const {
    for (int i = int(stack_.size()) - 1; i >= 0; --i)
        if (stack_[i].kind == Kind::Page) return stack_[i].args;
    return {};
}

QString Navigator::currentName() const {
    return stack_.isEmpty() ? QString() : stack_.last().name;
}

QStringList Navigator::stackNames() const {
    QStringList names;
    for (const auto& r : stack_) names << r.name;
    return names;
}

int Navigator::currentRouteId() const {
    return stack_.isEmpty() ? 0 : stack_.last().id;
}

// Sub-pages count here, unlike in arguments(): with a dialog above a sub-page, this is the
// sub-page's id.
int Navigator::currentPageRouteId() const {
    for (int i = int(stack_.size()) - 1; i >= 0; --i)
        if (stack_[i].kind != Kind::Dialog) return stack_[i].id;
    return 0;
}

bool Navigator::isDialog(int routeId) const {
    for (const auto& r : stack_)
        if (r.id == routeId) return r.kind == Kind::Dialog;
    return false;
}

bool Navigator::contains(int routeId) const {
    for (const auto& r : stack_)
        if (r.id == routeId) return true;
    return false;
}

// For a dialog this is the barrier around it, not the widget the factory made. It is null while
// the top route's factory is still running.
QWidget* Navigator::currentWidget() const {
    return stack_.isEmpty() ? nullptr : stack_.last().widget.data();
}

// Every route's result callback runs with an invalid value, and the change is signalled once,
// after the stack is empty.
void Navigator::reset() {
    while (!stack_.isEmpty()) removeAt(int(stack_.size()) - 1, {}, false);
    emit stackChanged();
}

}  // namespace qb
