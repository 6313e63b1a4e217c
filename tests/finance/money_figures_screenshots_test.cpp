// Writes PNGs of the finance invoice page and the billing statement of one invoice with 0,50 left
// to pay when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped
// otherwise.
#include "money_twin_fixture.h"

#include "platform/main_window.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

using namespace bilingfixture;
using namespace moneytwin;

// Each shot needs a fresh rig and window, so init builds both and cleanup tears them down. The
// test function only drives the pages and names the images.
class MoneyFiguresScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    qb::MainWindow* window = nullptr;
    QString dir;

    // Runs the event loop for 600 ms so that pending layout and painting land before the grab. The
    // name carries the window's real size: "finance_invoice" at 1024 x 700 is saved as
    // money_finance_invoice_1024x700.png.
    void shoot(const QString& name) {
        QTest::qWait(600);
        const QSize size = window->size();
        QVERIFY(window->grab().save(
            QDir(dir).filePath(QStringLiteral("money_%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
    }
    // The page's scroll at its end, where the transactions and the remainder are.
    void scrollDown(const char* name) {
        auto* area = window->findChild<QScrollArea*>(QString::fromLatin1(name));
        if (area) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installBothRoutes();
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(QSize(1024, 700)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        // A skipped init leaves no window and no started rig, so there is nothing to undo.
        if (!window) return;
        rig.stop();
        // The navigator is a singleton that outlives the window. It must let go of the window's
        // pages and overlay before they are deleted.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void oneInvoiceOnBothScreens() {
        serveInvoice(*rig.backend);
        FinanceController* fc = rig.open(QStringLiteral("Administrator"));
        QVERIFY(fc);
        QVERIFY(openFinancePage(fc));
        shoot("finance_invoice");
        scrollDown("invoiceDetailScroll");
        shoot("finance_invoice_end");
        // The /biling route carries the call to BilingControllerBinding::dependencies(), so the
        // controller is looked up only after the route is opened.
        qb::Navigator::instance().toNamed("/biling");
        auto* bc = qb::Registry::instance().find<BilingController>();
        QVERIFY(bc && bilingIdle(bc));
        QVERIFY(openStatement(bc));
        shoot("billing_statement");
        scrollDown("bilingStatementScroll");
        shoot("billing_statement_end");
    }
};

QB_TEST(MoneyFiguresScreenshots)

#include "money_figures_screenshots_test.moc"
