/*
 * Exercises the object registry and the page navigator together, since a route owns the objects
 * registered while it is opened. The init step installs three routes and opens the first as the
 * root. Tests then push, replace and pop, and read the stack names, the global counters and
 * guarded pointers to see what was made, closed and destroyed. Closing happens inside the pop, but
 * destruction is deferred, so checks for a destroyed object wait on the event loop. Both
 * singletons outlive a test, and cleanup has to empty them.
 */
#include "platform/controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "test_registry.h"

#include <QCoroTask>
#include <QLabel>
#include <QPointer>
#include <QTest>
#include <QTimer>

namespace {
// Counts of controller constructions and lifecycle calls, shared by the tests and set back to zero
// in init.
int g_made = 0, g_inits = 0, g_readies = 0, g_closes = 0;

// A service as the controllers hold them: a plain object in the registry.
struct PlainService {
    // Counts live objects and is not zeroed in init. A test that expects exactly 1 relies on
    // earlier services having been destroyed.
    static inline int alive = 0;
    PlainService() { ++alive; }
    ~PlainService() { --alive; }
};

class CounterController : public qb::Controller {
    Q_OBJECT
public:
    // Registers its service while the registry is still busy making the controller, so put must
    // work inside a running lookup. The service then belongs to the same route as the controller.
    CounterController() {
        qb::Registry::instance().put(new PlainService);
        ++g_made;
        // Parented to the controller, so Qt deletes it along with its owner.
        timer = new QTimer(this);
    }
    void onInit() override {
        ++g_inits;
        timer->start(10);
    }
    void onReady() override { ++g_readies; }
    void onClose() override { ++g_closes; }
    QTimer* timer;
    int value = 0;
};

class OtherController : public qb::Controller {
    Q_OBJECT
};
}  // namespace

class RegistryNavigatorTest : public QObject {
    Q_OBJECT
    qb::Navigator& nav = qb::Navigator::instance();
    qb::Registry& reg = qb::Registry::instance();

private slots:
    void init() {
        g_made = g_inits = g_readies = g_closes = 0;
        // An entry holds a name, a page builder and an optional registration step. For /crm that
        // step must run before the builder, because the builder's find is what makes the lazily
        // registered controller.
        nav.setRoutes({
            {"/home", [] { return new QLabel("home"); }, {}},
            {"/crm",
             [] {
                 qb::Registry::instance().find<CounterController>();
                 return new QLabel("crm");
             },
             [] { qb::Registry::instance().lazyPut<CounterController>(); }},
            {"/login", [] { return new QLabel("login"); }, {}},
        });
        nav.offAllNamed("/home");
    }

    // The pushed route's result, absent or a value ("" is a value).
    void awaitedPushHandsBackTheResult_data() {
        QTest::addColumn<QVariant>("popWith");
        QTest::addColumn<bool>("present");
        QTest::newRow("an id") << QVariant(QStringLiteral("c42")) << true;
        // QVariant(QString()) is valid although its text is empty, while QVariant() is invalid.
        // Validity, not emptiness, decides whether a result is present.
        QTest::newRow("the empty text") << QVariant(QString()) << true;
        QTest::newRow("nothing") << QVariant() << false;
    }
    void awaitedPushHandsBackTheResult() {
        QFETCH(QVariant, popWith);
        QFETCH(bool, present);
        nav.offAllNamed("/home");
        // Two layers answer two questions: the outer one is set once the coroutine has resumed,
        // the inner one if the page gave a result.
        std::optional<std::optional<QVariant>> got;
        // The target is a parameter, not a capture: parameters are kept in the coroutine frame,
        // while captures live in the lambda object and would go with it.
        auto waiter = [](std::optional<std::optional<QVariant>>& out) -> QCoro::Task<> {
            QVariantMap args;
            args.insert(QString::fromLatin1("isNotif"), QString::fromLatin1("Add Contact CRM"));
            out = co_await qb::Navigator::instance().toNamedForResult(QString::fromLatin1("/login"), args);
        };
        // A QCoro task runs at once up to its first suspension, so the new page is already on top
        // on the next line.
        auto task = waiter(got);
        QCOMPARE(nav.currentName(), QString("/login"));
        QCOMPARE(nav.arguments().value("isNotif").toString(), QString("Add Contact CRM"));
        QVERIFY(!got);
        QVERIFY(nav.pop(popWith));
        QVERIFY(!got);  // resumed after the pop, not inside it
        QTRY_VERIFY(got);
        QCOMPARE(got->has_value(), present);
        if (present) QCOMPARE(got->value().toString(), popWith.toString());
    }
    void awaitedPushEndsWithoutResult_data() {
        QTest::addColumn<int>("how");
        QTest::newRow("back step") << 0;
        QTest::newRow("replaced") << 1;
        QTest::newRow("unknown route") << 2;
        QTest::newRow("sub-page") << 3;
    }
    // In the four ways of ending without a result, the awaiting code must still resume, with the
    // inner optional empty, and the stack must be back at /home. A wait that never ended would
    // leave the outer optional unset and time out.
    void awaitedPushEndsWithoutResult() {
        QFETCH(int, how);
        nav.offAllNamed("/home");
        std::optional<std::optional<QVariant>> got;
        auto waiter = [](int how, std::optional<std::optional<QVariant>>& out) -> QCoro::Task<> {
            auto& n = qb::Navigator::instance();
            const QString name = QString::fromLatin1(how == 2 ? "/nowhere" : "/login");
            if (how == 3) out = co_await n.pushPageForResult([] { return new QLabel(QString::fromLatin1("sub")); });
            else out = co_await n.toNamedForResult(name);
        };
        auto task = waiter(how, got);
        // Case 2 needs no action here: an unknown name pushes nothing, so the wait ends by itself.
        if (how == 0 || how == 3) nav.back();
        if (how == 1) nav.offAllNamed("/home");
        QTRY_VERIFY(got);
        QVERIFY(!got->has_value());
        QCOMPARE(nav.currentName(), QString("/home"));
    }
    void cleanup() {
        nav.reset();
        reg.reset();
    }

    // Registration alone constructs nothing. The first find makes the object and runs onInit, and
    // the second returns the same pointer, so both counts stay at 1.
    void lazyRegistrationMakesOnceAtFirstLookup() {
        reg.lazyPut<CounterController>();
        QCOMPARE(g_made, 0);
        auto* a = reg.find<CounterController>();
        auto* b = reg.find<CounterController>();
        QCOMPARE(a, b);
        QCOMPARE(g_made, 1);
        QCOMPARE(g_inits, 1);
    }

    void putKeepsExisting() {
        auto* first = reg.put(new OtherController);
        // Watched through a QPointer because put takes the newcomer over: it returns the object
        // already registered and deletes the new one later, from the event loop.
        QPointer<OtherController> second = new OtherController;
        QCOMPARE(reg.put(second.data()), first);
        QTRY_VERIFY(second.isNull());  // dropped unstarted
    }

    void poppingRouteDestroysWhatItOwns() {
        nav.toNamed("/crm");
        QPointer<CounterController> c = reg.find<CounterController>();
        QVERIFY(c);
        // onReady need not have run when the push returns, so the count is waited for.
        QTRY_COMPARE(g_readies, 1);
        c->value = 5;
        QVERIFY(c->timer->isActive());
        QTimer* timer = c->timer;
        nav.pop();
        // onClose has run by the time pop returns, ahead of the deferred delete awaited below.
        QCOMPARE(g_closes, 1);
        QVERIFY(!timer->isActive() || c.isNull());
        QTRY_VERIFY(c.isNull());
        QVERIFY(!reg.isRegistered<CounterController>());

        nav.toNamed("/crm");
        auto* fresh = reg.find<CounterController>();
        // The value 5 set on the first controller is gone. Opening the route again makes a second
        // object instead of reviving the old one.
        QCOMPARE(fresh->value, 0);
        QCOMPARE(g_made, 2);
    }

    // A controller's services go with it, not before: a reply that reaches the controller ahead
    // of its deferred delete still finds them.
    void servicesGoWithTheirController() {
        nav.toNamed("/crm");
        QPointer<CounterController> c = reg.find<CounterController>();
        QVERIFY(c);
        QCOMPARE(PlainService::alive, 1);
        nav.pop();
        // The registry forgets the service at once, yet the object lives on. Lookup ends with the
        // pop, lifetime with the controller's deferred delete.
        QVERIFY(!reg.isRegistered<PlainService>());
        QVERIFY(c);
        QCOMPARE(PlainService::alive, 1);
        QTRY_VERIFY(c.isNull());
        QTRY_COMPARE(PlainService::alive, 0);
    }

    // A named route that goes from the middle of the stack (a deep link's "/crm" closed later)
    // takes the sub-pages and dialogs above it, which hold its controller; the next named route
    // and what lies above that stay.
    void aRouteClosedBelowTakesItsSubPages() {
        nav.toNamed("/crm");
        // The id is taken while the route is on top. Names may repeat in the stack, so a later
        // close from below goes by id.
        const int crm = nav.currentRouteId();
        QPointer<CounterController> c = reg.find<CounterController>();
        QVERIFY(c);
        nav.pushPage([c] { return new QLabel(c ? "detail" : "?"); }, "detail");
        nav.pushDialog([] { return new QLabel("question"); });
        nav.toNamed("/login");
        nav.pushPage([] { return new QLabel("help"); }, "help");
        nav.pushPage([] { return new QLabel("proposal"); }, "proposal");
        // The stack is /home, /crm, detail, a dialog, /login, help, proposal. Closing /crm takes
        // it and the two above it, up to /login, which leaves four entries.
        QVERIFY(nav.popRoute(crm));
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/login", "help", "proposal"}));
        QTRY_VERIFY(c.isNull());
        // A sub-page goes alone.
        nav.toNamed("/crm");
        nav.pushPage([] { return new QLabel("a"); }, "a");
        const int a = nav.currentRouteId();
        nav.pushPage([] { return new QLabel("b"); }, "b");
        QVERIFY(nav.popRoute(a));
        // The four entries left from the first half are skipped. Of /crm, a and b above them, just
        // a has gone.
        QCOMPARE(nav.stackNames().mid(4), (QStringList{"/crm", "b"}));
    }

    void stackOperations() {
        nav.toNamed("/crm", {{"leadId", "9"}});
        QCOMPARE(nav.arguments().value("leadId").toString(), QString("9"));
        QVERIFY(nav.canPop());
        // Replaces the top entry, so /crm is closed and /home stays below: one onClose, two names.
        nav.offNamed("/login");
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/login"}));
        QCOMPARE(g_closes, 1);
        nav.offAllNamed("/login");
        QCOMPARE(nav.stackNames(), QStringList{"/login"});
        QVERIFY(!nav.pop());  // the root stays
        // Route ids are nonzero for a page that opened; 0 reports that the name is unknown and
        // nothing was pushed.
        QCOMPARE(nav.toNamed("/nowhere"), 0);
    }

    void backStepClosesSnackbarFirst() {
        bool snackbarShowing = true;
        // The closer tells whether there was a snackbar to close. True uses up the back step,
        // false lets it go on to the top page.
        nav.setSnackbarCloser([&] {
            const bool was = snackbarShowing;
            snackbarShowing = false;
            return was;
        });
        QVariant result;
        // A dialog left by a back step reports an invalid QVariant. Mapping that to a text tells a
        // callback that ran apart from one that did not.
        nav.pushDialog([] { return new QLabel("dialog"); }, {}, [&](QVariant r) { result = r.isValid() ? r : QVariant("closed"); });
        QCOMPARE(nav.depth(), 2);
        nav.back();
        QCOMPARE(nav.depth(), 2);  // the snackbar went, the dialog stays
        nav.back();
        QCOMPARE(nav.depth(), 1);
        QCOMPARE(result.toString(), QString("closed"));
        nav.back();  // root: nothing happens
        QCOMPARE(nav.stackNames(), QStringList{"/home"});
        // The closer refers to a local variable and the navigator outlives this test, so it must
        // be removed before returning.
        nav.setSnackbarCloser({});
    }

    void popGuardRefuses() {
        const int id = nav.toNamed("/login");
        bool busy = true;
        // The guard is tied to this route's id and asked at the time of each pop, so changing the
        // flag is enough to let the second one through.
        nav.setPopGuard(id, [&] { return !busy; });
        QVERIFY(!nav.pop());
        busy = false;
        QVERIFY(nav.pop());
    }
};

QB_TEST(RegistryNavigatorTest)
#include "registry_navigator_test.moc"
