// Writes PNGs of the billing screen when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "biling_fixture.h"

#include "demo_billing.h"
#include "demo_data.h"

#include "infrastructure/component/molekul/biling/view/biling_content_view.h"
#include "infrastructure/component/molekul/biling/view/biling_payment.h"
#include "platform/main_window.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

using namespace bilingfixture;

// Each test brings the window into one state and has it saved. Pictures are not compared with
// earlier ones, so a test fails when a state cannot be reached or a file cannot be written.
class BilingScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Exists from init to cleanup and is null otherwise, which is how cleanup knows that a test
    // was skipped.
    qb::MainWindow* window = nullptr;
    // Read once in initTestCase; empty means that every test is skipped.
    QString dir;

    // The wait runs the event loop, so pending layout, painting and timers get their turn before
    // the grab. The name carries the real window size: "sort_dialog" at 1024 by 700 becomes
    // biling_sort_dialog_1024x700.png. A failed check returns from this helper only; the calling
    // test is marked as failed but goes on.
    void shoot(const QString& name) {
        QTest::qWait(600);
        const QSize size = window->size();
        QVERIFY(window->grab().save(QDir(dir).filePath(
            QStringLiteral("biling_%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
    }
    // "/biling" on the demo back end's store for the demo account of `role`.
    BilingController* openDemo(const QString& role, const QString& slug) {
        // The demo replies and the sign-in come before the navigation, because the page loads its
        // lists as it opens. The token holds the slug, as in demo-token-finance, and is stored
        // after signInAs so that it is the one in place for those loads.
        installLoginDemo(*rig.backend);
        installBillingDemo(*rig.backend);
        installHarvestChartDemo(*rig.backend);
        signInAs(role);
        CacheManager().saveToken(QStringLiteral("demo-token-") + slug, slug + QStringLiteral("@demo.quorbit.test"));
        auto& nav = qb::Navigator::instance();
        // The stack is reset to the home page first, so the billing page opens on top of it as the
        // second page.
        nav.offAllNamed("/home");
        nav.toNamed("/biling");
        auto* c = qb::Registry::instance().find<BilingController>();
        return c && bilingIdle(c) ? c : nullptr;
    }

    // Jumps to the lower end of the named scroll area; if there is none, the view stays where it
    // is.
    void scrollDown(const char* name) {
        auto* area = window->findChild<QScrollArea*>(QString::fromLatin1(name));
        if (area) area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
    }
    // Waits for the page first and only then for the controller, since the new page may start
    // loads of its own.
    bool reach(const char* page, BilingController* c) {
        return QTest::qWaitFor([page] { return qb::Navigator::instance().currentWidget()->objectName() == QLatin1String(page); }) &&
               bilingIdle(c);
    }
    // The first invoice card whose status is (or is not) "Paid".
    static int invoiceRow(BilingController* c, bool paid) {
        // Returns -1 when no row fits. A row without a status counts as not paid.
        const auto& rows = c->state().invoiceList();
        for (int i = 0; i < rows.size(); ++i)
            if ((rows.at(i).status == QStringLiteral("Paid")) == paid) return i;
        return -1;
    }

private slots:
    // Without a directory no folder is made and no route installed; the skipping itself happens in
    // init.
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installBilingRoutes();
    }
    // The skip comes before anything is created. The navigator is attached before the window is
    // shown, so that pages and dialogs go into this window's own page area and overlay and are
    // part of the grab.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(QSize(1024, 700)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // The navigator is detached before the window is deleted, as it would otherwise keep pointers
    // to the page area and overlay that die with it. Setting the pointer to null stops a later
    // cleanup from deleting the window twice.
    void cleanup() {
        if (!window) return;
        rig.stop();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void clientInvoices() {
        QVERIFY(openDemo(QStringLiteral("Client"), QStringLiteral("client")));
        shoot("client_invoices");
    }
    void backOfficeInvoices() {
        QVERIFY(openDemo(QStringLiteral("Finance"), QStringLiteral("finance")));
        shoot("finance_invoices");
    }
    // The list request is held while the picture is taken, which keeps the loading state on
    // screen. It is released and awaited afterwards, so no open request is left when cleanup
    // starts.
    void invoicesLoading() {
        BilingController* c = openBiling();
        QVERIFY(c);
        rig.backend->hold("GET", kInvoiceIndex);
        c->fetchBillingInvoiceList();
        shoot("invoices_loading");
        rig.backend->releaseAll();
        QVERIFY(bilingIdle(c));
    }
    // The replies are emptied before opening; one visit then serves both pictures, with only the
    // menu index changed between them.
    void emptyStates() {
        rig.backend->onJson("GET", kInvoiceIndex, invoicePageOf({}));
        rig.contracts.clear();
        BilingController* c = openBiling();
        QVERIFY(c);
        shoot("invoices_empty");
        c->state().menuIndex = 1;
        shoot("contracts_empty");
    }
    // The choices are set after the dialog is open, because opening it clears both.
    void sortDialog() {
        BilingController* c = openBiling();
        QVERIFY(c);
        QVERIFY(window->findChild<BilingContentView*>()->openSortDialog());
        c->state().sortType = QStringLiteral("asc");
        c->state().sortBy = QStringLiteral("created_at");
        shoot("sort_dialog");
    }
    // The list is checked first, so that the picture cannot show the empty state by mistake.
    void contracts() {
        BilingController* c = openDemo(QStringLiteral("Finance"), QStringLiteral("finance"));
        QVERIFY(c);
        c->state().menuIndex = 1;
        QVERIFY(!c->state().contractList.isEmpty());
        shoot("finance_contracts");
    }
    void clientContracts() {
        BilingController* c = openDemo(QStringLiteral("Client"), QStringLiteral("client"));
        QVERIFY(c);
        c->state().menuIndex = 1;
        shoot("client_contracts");
    }
    // The role selects the kind of account; the slug goes into its token and into the file names.
    void contractPage_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("slug");
        QTest::newRow("client") << "Client" << "client";
        QTest::newRow("finance") << "Finance" << "finance";
    }
    // Takes the first contract twice, at the top of the page and scrolled to its end.
    void contractPage() {
        QFETCH(QString, role);
        QFETCH(QString, slug);
        BilingController* c = openDemo(role, slug);
        QVERIFY(c);
        c->state().menuIndex = 1;
        QVERIFY(!c->state().contractList.isEmpty());
        c->openBillingContract(0);
        QVERIFY(reach("BilingDetailContract", c));
        shoot(QStringLiteral("contract_page_") + slug);
        scrollDown("bilingContractScroll");
        shoot(QStringLiteral("contract_page_end_") + slug);
    }
    void statement_data() {
        QTest::addColumn<bool>("paid");
        QTest::newRow("unpaid") << false;
        QTest::newRow("paid") << true;
    }
    // One demo invoice of each kind is needed; invoiceRow gives -1 if there is none, and the test
    // stops there.
    void statement() {
        QFETCH(bool, paid);
        BilingController* c = openDemo(QStringLiteral("Client"), QStringLiteral("client"));
        QVERIFY(c);
        const int row = invoiceRow(c, paid);
        QVERIFY(row >= 0);
        c->openInvoiceStatement(row);
        QVERIFY(reach("BilingStatement", c));
        shoot(paid ? QStringLiteral("statement_paid") : QStringLiteral("statement_unpaid"));
        scrollDown("bilingStatementScroll");
        shoot(paid ? QStringLiteral("statement_paid_end") : QStringLiteral("statement_unpaid_end"));
    }
    // Payment confirmations are read from an invoice's detail, so the details are loaded one by
    // one until one has a confirmation. Each load must be idle before its detail is read, or the
    // check would see the previous invoice.
    void paymentPage() {
        BilingController* c = openDemo(QStringLiteral("Client"), QStringLiteral("client"));
        QVERIFY(c);
        int row = -1;
        const auto& rows = c->state().invoiceList();
        for (int i = 0; i < rows.size() && row < 0; ++i) {
            c->state().invoiceId = rows.at(i).id.value_or(QString());
            c->fetchShowBillingInvoice();
            QVERIFY(bilingIdle(c));
            if (!c->state().invoiceDetail().paymentConfirmations.isEmpty()) row = i;
        }
        QVERIFY(row >= 0);
        c->openInvoicePayment(row);
        QVERIFY(reach("BilingPayment", c));
        shoot("payment_page");
        auto* view = window->findChild<BillingPaymentView*>();
        QVERIFY(view->openPreview(0));
        shoot("payment_preview");
        // Closes the preview, so that the upload form opens over the payment page and not over the
        // picture.
        qb::Navigator::instance().pop();
        // The upload form is photographed only for an invoice with status "Unpaid"; with another
        // status the test ends after the preview.
        if (c->state().invoiceDetail().status == QStringLiteral("Unpaid")) {
            QVERIFY(view->openUpload());
            shoot("payment_upload_form");
        }
    }
};

QB_TEST(BilingScreenshots)

#include "biling_screenshots_test.moc"
