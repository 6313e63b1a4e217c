// Writes PNGs of the finance screen when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "finance_fixture.h"

#include "demo_billing.h"
#include "demo_data.h"
#include "sample/bid_project_sample.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/molekul/finance/finace_menu.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_list_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_form_sections.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "infrastructure/component/organism/finance/organism_finance.h"
#include "platform/main_window.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QScrollArea>

using namespace financefixture;

// Each slot drives the finance screen into one state and saves it through shoot(). The rig and the
// output directory last for the whole run, while the window is built in init() and destroyed in
// cleanup(), so no test sees a page or dialog left by the one before it. States that are hard to
// reach by clicking are written straight into the controller's state objects.
class FinanceScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Owned here without a QObject parent. It is null between tests, and cleanup() reads null as a
    // sign that init() ended before building a window.
    qb::MainWindow* window = nullptr;
    QString dir;

    // The fixed 600 ms wait lets pending events, repaints and short animations run before the
    // grab. The real window size goes into the name, so a window of 1024 by 700 turns "invoices"
    // into finance_invoices_1024x700.png and runs at different sizes do not overwrite each other.
    // A failed save marks the test as failed, but QVERIFY returns only from this helper and the
    // calling slot goes on.
    void shoot(const QString& name) {
        QTest::qWait(600);
        const QSize size = window->size();
        QVERIFY(window->grab().save(QDir(dir).filePath(
            QStringLiteral("finance_%1_%2x%3.png").arg(name).arg(size.width()).arg(size.height()))));
    }
    // Opens the screen, switches to menu entry 1 and returns the controller only when its requests
    // have settled. Null stands for a screen that did not open or a list that did not finish
    // loading, so callers check the result with QVERIFY before they use it.
    FinanceController* openContracts() {
        FinanceController* c = rig.open();
        if (!c) return nullptr;
        auto* screen = qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget());
        // The entry is activated through the menu itself, so the contract list is loaded by the
        // same path a click takes.
        screen->body()->menu()->menuActive(1);
        return Rig::idle(c) ? c : nullptr;
    }

    // Contract row `row`'s page over the first sample contract's record, once it and its
    // statement are loaded.
    bool openContractPage(FinanceController* c, int row) {
        // The id comes from the loaded list, so the list must already hold more than `row`
        // entries.
        const QString id = c->lists().contractList.at(row).id.value_or(QString());
        // The reply is scripted under this row's own id before the page opens, because opening it
        // sends the request. Whichever row is chosen, the record shown is the same sample.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/contract/%1/edit").arg(id), sample::contractDetailReply());
        c->openBillingContract(row);
        // The page name is part of the condition because both loading flags can also be down while
        // the list is still the current page. On a timeout the result is false and the caller's
        // QVERIFY stops the test.
        return QTest::qWaitFor([c] {
            return qb::Navigator::instance().currentWidget()->objectName() == u"ContractDetailView" &&
                   !c->contract().isLoadingDetail() && !c->lists().isLoadingInvoice();
        });
    }

private slots:
    // Runs once before the first test. With no directory given it returns early, and the empty
    // `dir` then makes init() skip each test.
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
    }
    // The back end has to be running before a page can ask it for data, and the navigator needs
    // the window's page and overlay containers before a route can be shown. Waiting for exposure
    // at the end keeps the first grab from being taken of a window not yet on screen.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        // 1024 by 700 is what is asked for, while shotSize() decides what is used. This is why
        // shoot() reads the size back from the window instead of assuming it.
        window->resize(qbtest::shotSize(QSize(1024, 700)));
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Takes things down in the reverse order of init(). The early return covers the case where no
    // window was made.
    void cleanup() {
        if (!window) return;
        rig.stop();
        // Detached before the window is deleted, or the navigator would keep pointers to
        // containers that are destroyed with it.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    // Searches the window anew on each call and gives null when no invoice list is in it, so the
    // finance screen has to be open first. The window keeps ownership of the result.
    InvoiceListView* invoicePage() const { return window->findChild<InvoiceListView*>(); }

    void invoicePane() {
        QVERIFY(rig.open());
        shoot("invoices");
    }
    // Selection mode is switched on in the state, and the ticks are set by invoice id rather than
    // by row, so the picture depends on the sample data containing inv-2 and inv-4.
    void invoicesSelecting() {
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        c->lists().isSelectingInvoices = true;
        c->setInvoiceTicked(QStringLiteral("inv-2"), true);
        c->setInvoiceTicked(QStringLiteral("inv-4"), true);
        shoot("invoices_selecting");
        // The dialog is left open on purpose: the second picture shows it over the list with the
        // two ticks still set.
        QVERIFY(invoicePage()->openSelectionDeleteDialog());
        shoot("invoices_delete_selected_dialog");
    }
    void invoiceBin() {
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        // The second filter argument is the text "true", not a bool, and it switches the list to
        // the bin. Choosing it starts a new fetch, so the test waits for idle before taking the
        // picture.
        c->chooseInvoiceFilter(QString(), QStringLiteral("true"));
        QVERIFY(Rig::idle(c));
        shoot("invoices_bin");
        QVERIFY(invoicePage()->openCardDeleteDialog(1));
        shoot("invoices_delete_dialog");
    }
    void invoicesLoading() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Held only after rig.open() has finished its own load. The next fetch then stays
        // unanswered, which keeps the loading state on screen through the 600 ms that shoot()
        // waits.
        rig.backend->hold("GET", kInvoiceIndex);
        c->fetchBillingInvoiceList();
        shoot("invoices_loading");
        // The held reply is let go and waited for, so that no request is still pending when
        // cleanup() stops the back end.
        rig.backend->releaseAll();
        QVERIFY(Rig::idle(c));
    }
    void invoicesEmpty() {
        // Scripted before the screen opens because the first list is fetched on opening. The reply
        // is a valid page 1 of size 50 with no rows, so this shows an empty list and not a failed
        // one.
        rig.backend->onJson("GET", kInvoiceIndex, sample::billingOk(sample::billingPage({}, "https://x/", 1, 50)));
        QVERIFY(rig.open());
        shoot("invoices_empty");
    }
    void invoiceSortDialog() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Sort order and field are set before the dialog opens, so that it comes up with a choice
        // already made.
        c->lists().sortType = QStringLiteral("desc");
        c->lists().sortBy = QStringLiteral("date");
        QVERIFY(invoicePage()->openSortDialog());
        shoot("invoices_sort_dialog");
    }
    void contractList() {
        // The rows are replaced before openContracts(), since that is when the list is fetched.
        rig.contracts = contractRows(120);
        QVERIFY(openContracts());
        shoot("contracts");
    }
    void contractListLoading() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->hold("GET", kContractIndex);
        // The menu index is set by hand and the list fetched directly. openContracts() would not
        // do here, as it waits for idle and that cannot come while the reply is held.
        c->lists().menuIndex = 1;
        c->fetchBillingContractList();
        shoot("contracts_loading");
        rig.backend->releaseAll();
        QVERIFY(Rig::idle(c));
    }
    void contractListEmpty() {
        rig.contracts.clear();
        QVERIFY(openContracts());
        shoot("contracts_empty");
    }
    void contractPage() {
        FinanceController* c = openContracts();
        QVERIFY(c);
        QVERIFY(openContractPage(c, 1));
        shoot("contract_detail");
        // Raising the flag over a page that already has its data shows the veil without a second
        // request. It is lowered again two lines on, or the bare page would be pictured under the
        // veil too.
        c->contract().isLoadingDetail.set(c->contract().ticket(), true);
        shoot("contract_detail_veil");
        c->contract().isLoadingDetail.set(c->contract().ticket(), false);
        // A contract without project, dates or invoices.
        finance::billing_contract_detail::Data bare;
        bare.id = QStringLiteral("c-5");
        bare.number = QStringLiteral("KTR/RENT/2026/005");
        // The statement rows and their count are emptied along with the record, otherwise the bare
        // contract would still show the invoices of the sample one.
        c->contract().contractInvoices.assign(c->contract().ticket(), {});
        c->contract().rentInvoiceCount.set(c->contract().ticket(), 0);
        c->contract().contractDetail.set(c->contract().ticket(), bare);
        shoot("contract_detail_bare");
    }
    // The print dialog of a statement row: while the invoice is made, ready, failed.
    void contractPrint() {
        FinanceController* c = openContracts();
        QVERIFY(c);
        QVERIFY(openContractPage(c, 0));
        QWidget* page = qb::Navigator::instance().currentWidget();
        // The button's name ends in its row number, so "statementPrint0" belongs to the invoice
        // read with at(0) below, whose id goes into the scripted path.
        auto* print = page->findChild<QAbstractButton*>("statementPrint0");
        QVERIFY(print);
        const QString id = c->contract().contractInvoices.at(0).id.value_or(QString());
        const QString path = QStringLiteral("/api/v1/billing/invoice/%1/print").arg(id);
        rig.backend->onJson("GET", path, qb::Json{{"status", true}, {"data", "https://files.quorbit.example/inv.pdf"}});
        // The reply is both scripted and held: the click sends the request, and the dialog stays
        // in its running state until release(0) lets the answer through.
        rig.backend->hold("GET", path);
        print->click();
        // Waits until the request has really arrived at the back end. Releasing index 0 before
        // that would find no held request to answer.
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        shoot("contract_print_running");
        rig.backend->release(0);
        QTRY_VERIFY(!c->contract().isPrinting());
        shoot("contract_print_ready");
        // The failure is shown by writing the status text over the finished dialog, not by a
        // second, failing request.
        c->contract().printStatus = QStringLiteral("Invoice failed");
        shoot("contract_print_failed");
    }
    // The item sections unlocked with rows, while saving, locked, and both item dialogs.
    void contractItems() {
        // Fixes the billing clock at 6 January 2026, 08:00 UTC before the page opens, so that
        // anything the page derives from the current date comes out alike on each run.
        billing::setClock([] { return QDateTime(QDate(2026, 1, 6), QTime(8, 0), Qt::UTC); });
        FinanceController* c = openContracts();
        QVERIFY(c);
        QVERIFY(openContractPage(c, 0));
        c->contract().harvest.set(c->contract().ticket(), 1000);
        auto* scroll = qb::Navigator::instance().currentWidget()->findChild<QScrollArea*>("contractDetailScroll");
        QVERIFY(scroll);
        auto* usage = scroll->findChild<QWidget*>("harvestItems");
        QVERIFY(usage);
        // The item sections can lie below the visible part of the page. Scrolling to them first
        // matters because the grab contains only what the window shows.
        scroll->ensureWidgetVisible(usage, 0, 0);
        shoot("contract_items_open");
        c->contract().isSavingMaintenanceItem.set(c->contract().ticket(), true);
        // The scroll area and the section are looked up again after each state change instead of
        // reusing the earlier pointers, since the page may have replaced its widgets in reaction
        // to the change.
        scroll = qb::Navigator::instance().currentWidget()->findChild<QScrollArea*>("contractDetailScroll");
        scroll->ensureWidgetVisible(scroll->findChild<QWidget*>("harvestItems"), 0, 0);
        shoot("contract_items_saving");
        c->contract().isSavingMaintenanceItem.set(c->contract().ticket(), false);
        // The locked picture needs the saving flag down, the maintenance rows gone and the lock
        // set. Leaving the flag up would mix two states in one image.
        c->contract().maintenanceItems.assign(c->contract().ticket(), {});
        c->contract().contractItemsLocked.set(c->contract().ticket(), true);
        scroll = qb::Navigator::instance().currentWidget()->findChild<QScrollArea*>("contractDetailScroll");
        scroll->ensureWidgetVisible(scroll->findChild<QWidget*>("harvestItems"), 0, 0);
        shoot("contract_items_locked");
        ContractDetailView::openDetailItem(*c, QStringLiteral("Rent"));
        // The dialog loads its billing items after it opens, so the picture waits for that flag
        // and not just for the dialog.
        QTRY_VERIFY(!c->contract().isLoadingBillingItem());
        shoot("contract_item_dialog_harvest");
        // Closes the first dialog so that the Maintenance one opens over the page and not on top
        // of it.
        closeCurrentRoute();
        ContractDetailView::openDetailItem(*c, QStringLiteral("Maintenance"));
        QTRY_VERIFY(!c->contract().isLoadingBillingItem());
        shoot("contract_item_dialog_maintenance");
    }
    // The demo back end's own store, as scripts/run serves it to the demo finance account.
    void demoContracts() {
        // The demo handlers go in before the screen opens, so that its first requests are already
        // answered from the demo store.
        installLoginDemo(*rig.backend);
        installBillingDemo(*rig.backend);
        installHarvestChartDemo(*rig.backend);
        FinanceController* c = rig.open();
        QVERIFY(c);
        // The token is saved after rig.open() and before the contract list is asked for, so that
        // the list request carries the demo account.
        CacheManager().saveToken(QStringLiteral("demo-token-finance"), QStringLiteral("finance@demo.quorbit.test"));
        qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget())->body()->menu()->menuActive(1);
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->lists().contractList.isEmpty());
        shoot("demo_contracts");
        c->openBillingContract(0);
        QTRY_COMPARE(qb::Navigator::instance().currentWidget()->objectName(), QString("ContractDetailView"));
        // Checked before the detail is waited for, so the chart's maximum has to be in place as
        // soon as the page is current. A contract without a project is exempt.
        QVERIFY(c->contract().maxHeight() > 0 || c->lists().contractList.at(0).project == std::nullopt);
        QTRY_VERIFY(!c->contract().isLoadingDetail());
        QTRY_VERIFY(!c->lists().isLoadingInvoice());
        shoot("demo_contract_detail");
    }
    // The invoice list on the demo back end's store, in selection mode, then its bin.
    void demoInvoices() {
        installLoginDemo(*rig.backend);
        installBillingDemo(*rig.backend);
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        CacheManager().saveToken(QStringLiteral("demo-token-administrator"), QStringLiteral("administrator@demo.quorbit.test"));
        // The list loaded by rig.open() was fetched before the demo token was saved, so it is
        // fetched again under the new account.
        c->fetchBillingInvoiceList();
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->lists().invoiceList.isEmpty());
        c->lists().isSelectingInvoices = true;
        c->setInvoiceTicked(c->lists().invoiceList.at(0).id.value_or(QString()), true);
        shoot("demo_invoices");
        c->chooseInvoiceFilter(QString(), QStringLiteral("true"));
        QVERIFY(Rig::idle(c));
        shoot("demo_invoices_bin");
    }
    // The month's harvest chart of a contract page, with one column's bubble.
    void harvestChart() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // The values follow a formula instead of a random source, so the picture is repeatable.
        // Day 1 gives 40 + 37 % 23 = 54 and day 2 gives 40 + 74 % 23 = 45; the results stay
        // between 40 and 62.
        QList<systemdata::ChartHrKwh> points;
        for (int day = 1; day <= 30; ++day)
            points.append({.dateTime = QString::number(day), .harvestRatio = {}, .dataKwh = 40.0 + (day * 37 % 23)});
        c->contract().chartHarvestKwh.assign(c->contract().ticket(), points);
        // Taken after the points have been assigned, so that the maximum used for scaling can
        // belong to these points.
        c->contract().maxHeight.set(c->contract().ticket(), c->maxValueHeight());
        // The chart stands alone on the stack and is not placed in the window. That is why it gets
        // its own size here and is saved directly, under a name without dimensions, instead of
        // through shoot().
        ChartColumn chart(c, c, {.period = 1, .isBiling = true});
        chart.resize(700, ChartColumn::kHeight);
        QTest::mouseClick(&chart, Qt::LeftButton, {}, chart.columnRect(11).center().toPoint());
        QVERIFY(chart.grab().save(QDir(dir).filePath(QStringLiteral("finance_harvest_chart.png"))));
    }
    void contractForm() {
        // Scripted before the form opens, because addBillingContract() starts loading the projects
        // and banks that the next wait is for.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/project/approved/index"),
                            sample::projectList());
        FinanceController* c = openContracts();
        QVERIFY(c);
        c->addBillingContract();
        QVERIFY(QTest::qWaitFor([c] { return !c->contractForm().isLoadingProject() && !c->contractForm().isLoadingBank(); }));
        shoot("contract_form_empty");
        // Saving the untouched form is what brings up the field messages for the second picture.
        c->goToSaveBillingContract();
        shoot("contract_form_messages");
        FinanceContractFormState& f = c->contractForm();
        f.contractNoField.current()->setText(QStringLiteral("KTR/RENT/2026/010"));
        // Project and bank ids are taken from the loaded lists, so the pickers can find a matching
        // entry. Reading at(0) relies on both lists having arrived, which the wait above covers.
        f.projectId = c->contractForm().projectList.at(0).id;
        f.bankAccountId = f.bankList.at(0).id.value_or(QString());
        f.plnPriceField.current()->setText(QStringLiteral("1.500.000"));
        f.discountField.current()->setText(QStringLiteral("10"));
        // Called by hand once price and discount are both filled in, as the price after discount
        // is derived from the two.
        c->recomputePriceAfterDiscount();
        f.vatField.current()->setText(QStringLiteral("11"));
        f.contractDateField.current()->setText(QStringLiteral("01 March 2025"));
        // The pickers rebuild on their lists.
        f.projectList.refresh();
        f.bankList.refresh();
        shoot("contract_form_filled");
        auto* calendar = window->findChild<QAbstractButton*>(QStringLiteral("contractFormStartDateCalendar"));
        QVERIFY(calendar);
        calendar->click();
        shoot("contract_form_calendar");
    }
    void invoiceForm() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("GET", QStringLiteral("/api/v1/project/approved/index"), sample::projectList());
        c->addInvoice();
        QVERIFY(QTest::qWaitFor([c] { return !c->contractForm().isLoadingProject(); }));
        c->invoiceForm().invoiceDateField.current()->setText(QStringLiteral("05 March 2025"));
        c->invoiceForm().dueDateField.current()->setText(QStringLiteral("20 March 2025"));
        // The invoice form borrows discount, VAT, projects and banks from the contract form's
        // state, while its dates and lines are in invoiceForm(). A change to either state object
        // can therefore affect this page.
        c->contractForm().discountField.current()->setText(QStringLiteral("0"));
        c->contractForm().vatField.current()->setText(QStringLiteral("11"));
        c->goToSaveBillingInvoice();
        shoot("invoice_form_missing");
        invoiceform::openDetailItem(*c);
        QTest::qWait(300);
        shoot("invoice_form_detail_item");
        closeCurrentRoute();
        // The total is stored as text and is not computed here, so it must be kept in step by
        // hand: 3 hours at 150000 make 450000.
        c->invoiceForm().invoiceItems.append(finance::BillingItem{.billingItemId = QStringLiteral("bi-1"),
                                                                  .name = QStringLiteral("Panel cleaning"),
                                                                  .qty = 3,
                                                                  .unit = QStringLiteral("Hour"),
                                                                  .price = 150000,
                                                                  .total = QStringLiteral("450000")});
        invoiceform::openBankDetail(*c);
        QVERIFY(Rig::idle(c));
        // The bank is chosen only after the wait for idle, when the list has an entry to read.
        // addInvoiceBank() then adds the chosen bank to the invoice while the dialog is still
        // open.
        c->contractForm().bankAccountId = c->contractForm().bankList.at(0).id.value_or(QString());
        c->addInvoiceBank();
        shoot("invoice_form_bank_detail");
        closeCurrentRoute();
        shoot("invoice_form_filled");
    }
    void contractInvoiceForm() {
        FinanceController* c = openContracts();
        QVERIFY(c);
        QVERIFY(openContractPage(c, 0));
        c->addContractInvoice();
        QVERIFY(Rig::idle(c));
        // An attempt to save straight after opening, so the picture shows the form with its
        // messages and with what the contract filled in.
        c->goToSaveBillingInvoice();
        shoot("invoice_form_contract");
    }
    void paymentUpload() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Confirmation fields and bank list are emptied first, so that the form starts blank and
        // its banks come from the fetch that follows.
        c->cleanConfirmationPayment();
        c->contractForm().bankList.assign({});
        c->fetchBankAccountList();
        QVERIFY(Rig::idle(c));
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        shoot("payment_upload_empty");
        c->payment().paymentAmountField.current()->setText(QStringLiteral("1.500.000"));
        // The chosen files are written into the state in place of a system file picker, one
        // picture and one PDF so that both kinds appear in the list.
        c->payment().paymentImages = std::optional<QStringList>(QStringList{"/home/user/receipt.png", "/home/user/transfer.pdf"});
        shoot("payment_upload_files");
        auto* cancel = window->findChild<QAbstractButton*>(QStringLiteral("uploadCancel"));
        QVERIFY(cancel);
        // Cancelling with an amount and files already entered brings up the alert, which is the
        // third picture.
        cancel->click();
        shoot("payment_upload_alert");
    }
    // The row's tag ends up in the file name, while "kind" selects the changes made to the reply.
    // The "unpaid" kind has no branch of its own and uses the sample as it stands.
    void invoiceDetail_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("unpaid_contract") << "unpaid";
        QTest::newRow("paid") << "paid";
        QTest::newRow("no_lines") << "none";
    }
    void invoiceDetail() {
        QFETCH(QString, kind);
        qb::Json reply = sample::invoiceDetailReply();
        // A reference into the reply, so the edits below change the reply itself. They have to be
        // finished before onJson() is given the reply.
        qb::Json& d = reply["data"];
        d["id"] = "shot-1";
        if (kind == u"paid") {
            d["status"] = "Paid";
            d["billing_project_contract_id"] = nullptr;
            d["contract"] = nullptr;
        }
        if (kind == u"none") d["items"] = qb::Json::array();
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/shot-1/edit"), reply);
        FinanceController* c = rig.open(QStringLiteral("Administrator"));
        QVERIFY(c);
        // The page is built by a callback that the navigator runs. Holding the controller in a
        // QPointer means the callback passes null, not a dangling pointer, if the controller has
        // gone by then.
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new InvoicesDetailView(guard); },
                                                  QStringLiteral("InvoicesDetailView"), {{"billingId", "shot-1"}}, {});
        QVERIFY(QTest::qWaitFor([c] { return !c->payment().isLoadingDetail(); }));
        // The line is added after the detail has loaded, since loading fills the form from a reply
        // whose items are empty. Its total again matches by hand: 2 times 150000 is 300000.
        if (kind == u"none") {
            c->invoiceForm().invoiceItems.append(finance::BillingItem{.billingItemId = QStringLiteral("bi-1"),
                                                                      .name = QStringLiteral("Panel cleaning"),
                                                                      .qty = 2,
                                                                      .unit = QStringLiteral("Hour"),
                                                                      .price = 150000,
                                                                      .total = QStringLiteral("300000")});
        }
        shoot(QStringLiteral("invoice_detail_") + QString::fromLatin1(QTest::currentDataTag()));
        if (kind == u"none") {
            invoiceform::openDetailItem(*c, QStringLiteral("Additional Item Maintenance"), QStringLiteral("Submit"));
            QTest::qWait(300);
            shoot("invoice_detail_item_dialog");
        }
    }
    void paymentConfirmations() {
        qb::Json reply = sample::invoiceDetailReply();
        reply["data"]["id"] = "shot-2";
        reply["data"]["status"] = "Unpaid";
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/shot-2/edit"), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new PaymentConfirmationView(guard); },
                                                  QStringLiteral("PaymentConfirmationView"), {{"billingId", "shot-2"}}, {});
        QVERIFY(QTest::qWaitFor([c] { return !c->payment().isLoadingDetail(); }));
        shoot("payment_confirmations");
    }
    // The three states in the table, then the review dialog on a picture and on a PDF.
    void paymentReview() {
        qb::Json reply;
        // Picks the one sample invoice whose confirmations cover the three states and wraps it as
        // a full reply. The status is then set to Unpaid whatever the sample holds.
        for (const qb::Json& inv : sample::billingInvoices())
            if (inv["id"] == "inv-2") reply = sample::billingOk(inv);
        reply["data"]["status"] = "Unpaid";
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/inv-2/edit"), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new PaymentConfirmationView(guard); },
                                                  QStringLiteral("PaymentConfirmationView"), {{"billingId", "inv-2"}}, {});
        // The id is compared as well as the flag, because the flag alone is also down before
        // loading has begun.
        QVERIFY(QTest::qWaitFor([c] { return c->payment().invoiceDetail().id == std::optional<QString>("inv-2") &&
                                             !c->payment().isLoadingDetail(); }));
        auto* view = qobject_cast<PaymentConfirmationView*>(qb::Navigator::instance().currentWidget());
        // The current widget can be the view itself or a page that contains it, so both cases are
        // tried.
        if (!view) view = qb::Navigator::instance().currentWidget()->findChild<PaymentConfirmationView*>();
        QVERIFY(view);
        shoot("payment_confirmations_states");
        QVERIFY(view->openConfirmation(0));
        shoot("payment_review_picture");
        // The open dialog is now the navigator's current widget, so its buttons are searched for
        // there and not inside `view`.
        auto* next = qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>(QStringLiteral("paymentViewerNext"));
        QVERIFY(next);
        next->click();
        shoot("payment_review_pdf");
        // Looked up afresh after moving on to the PDF. The click opens the question, and the
        // picture is taken before it is answered.
        qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>(QStringLiteral("paymentConfirm"))->click();
        shoot("payment_review_question");
    }
    void contractSettings_data() {
        QTest::addColumn<QString>("role");
        QTest::newRow("finance") << "Finance";
        QTest::newRow("administrator") << "Administrator";
    }
    // Both roles open the same settings dialog on the same contract, and the role decides which
    // button is pressed: delete for the administrator, update for finance.
    void contractSettings() {
        QFETCH(QString, role);
        FinanceController* c = rig.open(role);
        QVERIFY(c);
        auto* screen = qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget());
        screen->body()->menu()->menuActive(1);
        QVERIFY(Rig::idle(c));
        QVERIFY(openContractPage(c, 0));
        ContractDetailView::openContractSettings(*c);
        shoot(QStringLiteral("contract_settings_") + QString::fromLatin1(QTest::currentDataTag()));
        auto* next = qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>(
            role == u"Administrator" ? QStringLiteral("contractDelete") : QStringLiteral("contractUpdate"));
        QVERIFY(next);
        next->click();
        // The click may start requests of its own, so the follow-up page is pictured only once
        // they have settled.
        QVERIFY(Rig::idle(c));
        shoot(role == u"Administrator" ? QStringLiteral("contract_delete") : QStringLiteral("contract_update"));
    }
};

// The class is declared in a .cpp file and uses Q_OBJECT, so the moc output has to be included
// after it for the signals and slots to link.
QB_TEST(FinanceScreenshots)

#include "finance_screenshots_test.moc"
