/*
 * Opens the payment confirmations of invoice "inv-2", works the review dialog and its follow-up
 * question, and checks requests, navigator depth and the status shown. init() gives the routes
 * replies that succeed, and a test replaces the ones it wants to fail or to change before it opens
 * the page. Confirming takes two calls in a fixed order, the confirm request and then the payment,
 * and the tests follow what remains when either one fails. Depth is counted from the page: one
 * more is the review dialog, two more the question above it.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/datatable/check_table_model.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"
#include "platform/desktop.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTableView>

using qb::Json;
using namespace financefixture;

namespace {

// Notes each address instead of handing it to the system, and reports success. It is installed
// through qb::Desktop::setInstance() as a plain pointer, so it has to be taken out again before it
// goes out of scope.
struct ReviewDesktop : qb::Desktop {
    QList<QUrl> opened;
    bool openUrl(const QUrl& url) override {
        opened << url;
        return true;
    }
};

}  // namespace

// Confirming and refuting a payment confirmation from its review dialog, against the fake back
// end: what is sent, which dialogs close, and that a payment goes in exactly once.
class FinancePaymentReviewTest : public QObject {
    Q_OBJECT
    Rig rig;

    // These paths are fixed to invoice "inv-2" and confirmation "pc-1", the one in row 0. Both
    // confirm and fail are reached with GET although they change the invoice's state.
    static QString editPath() { return QStringLiteral("/api/v1/billing/invoice/inv-2/edit"); }
    static QString confirmPath() { return QStringLiteral("/api/v1/billing/invoice/payment/confirmation/inv-2/pc-1/confirm"); }
    static QString failPath() { return QStringLiteral("/api/v1/billing/invoice/payment/confirmation/inv-2/pc-1/fail"); }
    static QString payPath() { return QStringLiteral("/api/v1/billing/invoice/payment/inv-2/store"); }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // A failed QVERIFY2 leaves only this helper, so the calling test carries on after a missing
    // button. click() runs the handlers at once, needs no geometry and does nothing on a disabled
    // button.
    static void press(const QString& name) {
        auto* b = top() ? top()->findChild<QAbstractButton*>(name) : nullptr;
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
    // Returns a copy in the usual success envelope, which a test may alter before registering it.
    // The result is a null Json if the samples hold no "inv-2".
    static Json invoiceTwo() {
        for (const Json& inv : sample::billingInvoices())
            if (inv["id"] == "inv-2") return sample::billingOk(inv);
        return Json();
    }
    // The confirmations page of "inv-2", loaded; its view.
    PaymentConfirmationView* openPage(FinanceController* c) {
        // The factory holds the controller weakly, so if it ran after the controller was gone, the
        // view would be given null and not a dangling pointer.
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new PaymentConfirmationView(guard); },
                                                  QStringLiteral("PaymentConfirmationView"),
                                                  {{"billingId", "inv-2"}, {"projectId", "p-1"}}, {});
        // Both conditions are needed: the id says that the detail belongs to this invoice, and the
        // flag that its loading has ended. If the wait runs out, null is returned for the caller
        // to check.
        if (!qbtest::waitFor([c] { return c->payment().invoiceDetail().id == std::optional<QString>("inv-2") &&
                                          !c->payment().isLoadingDetail(); }))
            return nullptr;
        // The view may sit inside a screen or be the top widget itself. The child search is tried
        // first, then the cast, and null is left if neither fits.
        return qb::Navigator::instance().currentWidget()->findChild<PaymentConfirmationView*>()
                   ? qb::Navigator::instance().currentWidget()->findChild<PaymentConfirmationView*>()
                   : qobject_cast<PaymentConfirmationView*>(qb::Navigator::instance().currentWidget());
    }

private slots:
    void initTestCase() {
        installRoutes();
        AlertVeltaro::install();
    }
    void init() {
        // Has to come first, as the lines below register their replies on the back end that
        // belongs to the started rig.
        QVERIFY(rig.start(this));
        // These are the defaults. Calling onJson() again for the same method and path replaces the
        // reply, which is how single tests bring in a failure or another invoice.
        rig.backend->onJson("GET", editPath(), invoiceTwo());
        rig.backend->onJson("GET", confirmPath(), Json{{"status", true}, {"message", "OK"}});
        rig.backend->onJson("GET", failPath(), Json{{"status", true}, {"message", "OK"}});
        rig.backend->onJson("POST", payPath(), Json{{"status", true}, {"message", "OK"}});
    }
    void cleanup() { rig.stop(); }

    // Only an unconfirmed payment offers the two decisions. Confirmed and failed ones offer
    // "paymentDone" alone, so each row lists what must be there and what must not.
    void rowsButtonsAndViewer_data() {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<QStringList>("absent");
        QTest::newRow("Open") << 0 << "Unconfirmed" << QStringList{"paymentRefute", "paymentConfirm"} << QStringList{"paymentDone"};
        QTest::newRow("Confirm") << 1 << "Confirmed" << QStringList{"paymentDone"} << QStringList{"paymentRefute", "paymentConfirm"};
        QTest::newRow("Fail") << 2 << "Failed" << QStringList{"paymentDone"} << QStringList{"paymentRefute", "paymentConfirm"};
    }
    void rowsButtonsAndViewer() {
        QFETCH(int, row);
        QFETCH(QStringList, buttons);
        QFETCH(QStringList, absent);
        FinanceController* c = rig.open();
        QVERIFY(c);
        PaymentConfirmationView* view = openPage(c);
        QVERIFY(view);
        QVERIFY(view->table());
        QCOMPARE(view->table()->model()->rowNamed(QStringLiteral("paymentConfirmationRow%1").arg(row)), row);
        QVERIFY(view->table()->noData()->isHidden());
        // A tap on the row opens its dialog.
        QTableView* table = view->table()->view();
        // visualRect() gives viewport coordinates, and item views take their mouse input through
        // the viewport, so the click below is sent there and not to the table.
        const QRect cell = table->visualRect(table->model()->index(row, 1));
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_VERIFY(top()->findChild<QWidget*>(QStringLiteral("paymentReview")));
        // QTEST fetches the expected value from the "status" column itself, which is why no QFETCH
        // names it above.
        QTEST(top()->findChild<QLabel*>(QStringLiteral("paymentReviewStatus"))->text(), "status");
        for (const QString& b : buttons) QVERIFY2(top()->findChild<QAbstractButton*>(b), qPrintable(b));
        for (const QString& b : absent) QVERIFY2(!top()->findChild<QAbstractButton*>(b), qPrintable(b));
        if (row == 0) {
            // A picture, then a PDF: back dark and next red at the first, the reverse after a step.
            auto tint = [](const QString& name) {
                return top()->findChild<KitButton*>(name)->look().iconTint.value_or(QColor()).rgba();
            };
            QVERIFY(top()->findChild<QWidget*>(QStringLiteral("paymentViewerImage")));
            QCOMPARE(tint(QStringLiteral("paymentViewerBack")), KitColor::darkText);
            QCOMPARE(tint(QStringLiteral("paymentViewerNext")), KitColor::brandRed);
            press(QStringLiteral("paymentViewerNext"));
            // The step may take effect only after events have run, so the picture's disappearance
            // is waited for before the file button and tints are read.
            QTRY_VERIFY(!top()->findChild<QWidget*>(QStringLiteral("paymentViewerImage")));
            QVERIFY(top()->findChild<QAbstractButton*>(QStringLiteral("paymentViewerFile")));
            QCOMPARE(tint(QStringLiteral("paymentViewerBack")), KitColor::brandRed);
            QCOMPARE(tint(QStringLiteral("paymentViewerNext")), KitColor::darkText);
        } else {
            // Taken while the review is open, so "paymentDone" must bring the depth down by
            // exactly one, back to the page.
            const int depth = qb::Navigator::instance().depth();
            press(QStringLiteral("paymentDone"));
            QCOMPARE(qb::Navigator::instance().depth(), depth - 1);
        }
    }

    // The page is headed as the invoice's own page: the project with its site, then its address.
    void headedByTheProjectAndItsAddress_data() {
        QTest::addColumn<bool>("project");
        QTest::addColumn<QString>("projectLine");
        QTest::addColumn<QString>("addressLine");
        QTest::newRow("with its project") << true << "PRJ/2026/201 Villa Ubud Hijau" << "Jl. Raya Ubud No. 88, Gianyar";
        QTest::newRow("without a project") << false << "Project is missing" << "Project Address is missing";
    }
    void headedByTheProjectAndItsAddress() {
        QFETCH(bool, project);
        Json reply = sample::invoiceDetailReply();
        // openPage() waits for a detail whose id is "inv-2", so the sample reply has to carry that
        // id or the page would never count as loaded.
        reply["data"]["id"] = "inv-2";
        // With a null project there is neither a name nor an address to show, and each line falls
        // back to a text of its own.
        if (!project) reply["data"]["project"] = nullptr;
        rig.backend->onJson("GET", editPath(), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        PaymentConfirmationView* view = openPage(c);
        QVERIFY(view);
        auto* line = view->findChild<QLabel*>(QStringLiteral("invoiceDetailProject"));
        auto* address = view->findChild<QLabel*>(QStringLiteral("invoiceDetailAddress"));
        QVERIFY(line && address);
        QTEST(line->text(), "projectLine");
        QTEST(address->text(), "addressLine");
    }

    void noDataWithoutConfirmations() {
        Json reply = invoiceTwo();
        // The list is present but empty, so the table is still built and its "No data" label has
        // to be shown.
        reply["data"]["payment_confirmations"] = Json::array();
        rig.backend->onJson("GET", editPath(), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        PaymentConfirmationView* view = openPage(c);
        QVERIFY(view);
        QVERIFY(!view->table()->noData()->isHidden());
        QCOMPARE(view->table()->noData()->text(), QString("No data"));
    }

    // One run of "Yes, Confirm The Payment" against the replies of each case.
    void confirm_data() {
        // The last three columns are the outcome: confirm requests sent, payments sent, and
        // whether the question is still open. In "confirm refused" they are 1, 0 and true, since
        // no payment may follow a refusal. In "payment failed" they are 1, 1 and true.
        QTest::addColumn<int>("confirmStatus");   // 200 with status true, else refused
        QTest::addColumn<int>("payStatus");
        QTest::addColumn<bool>("doubleTap");
        QTest::addColumn<int>("confirms");
        QTest::addColumn<int>("payments");
        QTest::addColumn<bool>("questionOpen");
        QTest::newRow("recorded") << 200 << 200 << false << 1 << 1 << false;
        QTest::newRow("double tap") << 200 << 200 << true << 1 << 1 << false;
        QTest::newRow("confirm refused") << 500 << 200 << false << 1 << 0 << true;
        QTest::newRow("payment failed") << 200 << 500 << false << 1 << 1 << true;
    }
    void confirm() {
        QFETCH(int, confirmStatus);
        QFETCH(int, payStatus);
        QFETCH(bool, doubleTap);
        QFETCH(bool, questionOpen);
        if (confirmStatus != 200) rig.backend->onJson("GET", confirmPath(), Json{{"status", false}}, confirmStatus);
        if (payStatus != 200) rig.backend->onJson("POST", payPath(), Json{{"status", false}}, payStatus);
        // Keeping the confirm reply back leaves the first press in flight. The second tap then
        // falls into that time, and isReviewingPayment() can be seen as true.
        rig.backend->hold("GET", confirmPath());
        FinanceController* c = rig.open();
        QVERIFY(c);
        PaymentConfirmationView* view = openPage(c);
        QVERIFY(view);
        auto& nav = qb::Navigator::instance();
        // The base for all later depths. Opening row 0 adds the review and "paymentConfirm" adds
        // the question, hence page + 2 below.
        const int page = nav.depth();
        QVERIFY(view->openConfirmation(0));
        press(QStringLiteral("paymentConfirm"));
        QCOMPARE(nav.depth(), page + 2);
        rig.backend->clearRequests();
        press(QStringLiteral("paymentConfirmYes"));
        // Runs before any reply is let out, so the second press meets a review already under way
        // and must not start another.
        if (doubleTap) press(QStringLiteral("paymentConfirmYes"));
        QTRY_COMPARE(rig.backend->requestsTo(confirmPath()).size(), qsizetype(1));
        QVERIFY(c->payment().isReviewingPayment());
        rig.backend->releaseAll();
        rig.backend->stopHolding();
        QTRY_VERIFY(!c->payment().isReviewingPayment());
        // Counted again now that the review has ended, because the earlier wait stopped as soon as
        // one request was seen. A late second confirm would show up here.
        QTEST(int(rig.backend->requestsTo(confirmPath()).size()), "confirms");
        QTEST(int(rig.backend->requestsTo(payPath()).size()), "payments");
        // Success closes the question but leaves the review open, which gives page + 1. After a
        // failure both stay, which gives page + 2.
        QCOMPARE(nav.depth(), questionOpen ? page + 2 : page + 1);
        // Skipped when the confirm was refused, as no payment went out and there is no body to
        // read.
        if (!rig.backend->requestsTo(payPath()).isEmpty()) {
            const Json body = rig.backend->requestsTo(payPath()).value(0).json;
            QCOMPARE(body["amount"].get<double>(), 500000.0);
            QCOMPARE(body["bank_account_id"].get<std::string>(), std::string("b-1"));
        }
        // Nothing is reloaded; the row and the dialog show what the server now holds: a taken
        // confirmation is "Confirmed" and offers no second review.
        QVERIFY(rig.backend->requestsTo(editPath()).isEmpty());
        // Checks the table row and the open dialog against one status. A failed comparison returns
        // only from this lambda, so callers have to ask QTest::currentTestFailed() before going
        // on.
        const auto shows = [&](const QString& status) {
            QCOMPARE(view->table()->model()->cellText(0, 4), status);
            QCOMPARE(top()->findChild<QLabel*>(QStringLiteral("paymentReviewStatus"))->text(), status);
            const bool open = status == u"Unconfirmed";
            // The dialog may change its buttons a little after the status, so this check waits.
            // The two below can then be read at once.
            QTRY_COMPARE(top()->findChild<QAbstractButton*>(QStringLiteral("paymentConfirm")) != nullptr, open);
            QCOMPARE(top()->findChild<QAbstractButton*>(QStringLiteral("paymentRefute")) != nullptr, open);
            QCOMPARE(top()->findChild<QAbstractButton*>(QStringLiteral("paymentDone")) != nullptr, !open);
        };
        if (!questionOpen) {
            shows(QStringLiteral("Confirmed"));
            if (QTest::currentTestFailed()) return;
            QVERIFY(c->isPaymentRecorded(QStringLiteral("pc-1"), QStringLiteral("inv-2")));
            return;
        }

        // The retry: after a failed payment only the payment goes.
        rig.backend->onJson("POST", payPath(), Json{{"status", true}, {"message", "OK"}});
        rig.backend->onJson("GET", confirmPath(), Json{{"status", true}, {"message", "OK"}});
        rig.backend->clearRequests();
        press(QStringLiteral("paymentQuestionCancel"));
        QCOMPARE(nav.depth(), page + 1);
        // Holds for both failures. Even when the server took the confirm, a payment that did not
        // go through leaves the row "Unconfirmed", so the review can be run again.
        shows(QStringLiteral("Unconfirmed"));
        if (QTest::currentTestFailed()) return;
        press(QStringLiteral("paymentConfirm"));
        press(QStringLiteral("paymentConfirmYes"));
        QTRY_VERIFY(!c->payment().isReviewingPayment());
        QTRY_COMPARE(nav.depth(), page + 1);
        // With confirmStatus 200 the confirm was taken the first time and only the payment failed,
        // so 0 confirms are expected now. With 500 it was refused and has to be sent once more. In
        // both cases one payment goes out.
        QCOMPARE(int(rig.backend->requestsTo(confirmPath()).size()), confirmStatus == 200 ? 0 : 1);
        QCOMPARE(int(rig.backend->requestsTo(payPath()).size()), 1);
        QVERIFY(c->isPaymentRecorded(QStringLiteral("pc-1"), QStringLiteral("inv-2")));
        shows(QStringLiteral("Confirmed"));
    }

    // An amount that cannot be read as a number stops the payment: no request and no callback. A
    // missing amount is treated differently, is sent as 0.0 and does run the callback.
    void amountThatIsNoNumberRecordsNothing() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        finance::billing_invoice_detail::PaymentConfirmation pc;
        pc.id = QStringLiteral("pc-1");
        pc.billingProjectInvoiceId = QStringLiteral("inv-2");
        pc.amount = QStringLiteral("1.500.000");
        bool recorded = false;
        c->fetchAddInvoicePayment(pc, [&recorded] { recorded = true; });
        // Lets queued work run first, so that the two checks for nothing having happened are not
        // made too early.
        QCoreApplication::processEvents();
        QVERIFY(rig.backend->requestsTo(payPath()).isEmpty());
        QVERIFY(!recorded);
        pc.amount.reset();
        c->fetchAddInvoicePayment(pc, [&recorded] { recorded = true; });
        QTRY_VERIFY(recorded);
        QCOMPARE(rig.backend->requestsTo(payPath()).value(0).json["amount"].get<double>(), 0.0);
    }

    // A file that is no picture opens with the system's handler; an address the handler may not
    // get opens nothing.
    void fileOpensThroughTheSystem_data() {
        QTest::addColumn<QString>("url");
        QTest::addColumn<bool>("opened");
        QTest::newRow("web address") << "https://files.quorbit.example/receipt.pdf" << true;
        QTest::newRow("local file") << "file:///etc/receipt.pdf" << false;
    }
    void fileOpensThroughTheSystem() {
        QFETCH(QString, url);
        QFETCH(bool, opened);
        Json reply = invoiceTwo();
        // The first confirmation is left with this one file, so the viewer opens on it and offers
        // "paymentViewerFile" without any stepping.
        reply["data"]["payment_confirmations"][0]["images"] = Json::array({Json{{"id", "img"}, {"image", url.toStdString()}}});
        rig.backend->onJson("GET", editPath(), reply);
        ReviewDesktop desktop;
        // No check that could return from the test may stand between here and the reset to null.
        // An early return would leave the installed pointer aimed at a local object that no longer
        // exists, so view is tested with a plain if and verified afterwards.
        qb::Desktop::setInstance(&desktop);
        FinanceController* c = rig.open();
        PaymentConfirmationView* view = c ? openPage(c) : nullptr;
        if (view) {
            view->openConfirmation(0);
            press(QStringLiteral("paymentViewerFile"));
        }
        qb::Desktop::setInstance(nullptr);
        QVERIFY(view);
        QCOMPARE(desktop.opened.size(), qsizetype(opened ? 1 : 0));
        if (opened) QCOMPARE(desktop.opened.value(0).toString(), url);
    }

    // A refused request must leave the user where they were, so the second row expects both
    // dialogs to be still open.
    void refute_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("closed");
        QTest::newRow("refuted") << 200 << true;
        QTest::newRow("refused") << 500 << false;
    }
    void refute() {
        QFETCH(int, status);
        QFETCH(bool, closed);
        if (status != 200) rig.backend->onJson("GET", failPath(), Json{{"status", false}}, status);
        FinanceController* c = rig.open();
        QVERIFY(c);
        PaymentConfirmationView* view = openPage(c);
        QVERIFY(view);
        auto& nav = qb::Navigator::instance();
        const int page = nav.depth();
        view->openConfirmation(0);
        press(QStringLiteral("paymentRefute"));
        // Raised by hand so that the wait below can end only when the handling of the reply lowers
        // it. Otherwise the wait could pass before the request had even gone out.
        c->lists().isLoadingInvoice = true;
        press(QStringLiteral("paymentRefuteYes"));
        QTRY_VERIFY(!c->lists().isLoadingInvoice());
        QCOMPARE(rig.backend->requestsTo(failPath()).size(), qsizetype(1));
        // Unlike a confirm, a successful refute closes the question and the review together, back
        // to page. A refused one leaves both, at page + 2.
        QCOMPARE(nav.depth(), closed ? page : page + 2);
    }
};

QB_TEST(FinancePaymentReviewTest)

#include "finance_payment_review_test.moc"
