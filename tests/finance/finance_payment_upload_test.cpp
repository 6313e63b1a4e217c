/*
 * Drives the payment receipt dialog through its named buttons and the controller's state, then
 * checks the requests that reach the rig's backend, the alert shown and the navigator's depth. The
 * native file picker is replaced by a desktop object whose answer the tests set before pressing
 * the choose button. A new rig is started before each test function and stopped after it, while
 * the desktop object and the two receipt files last for the whole class. Tests that open the
 * dialog first reset the payment state, since the form's fields and files live in the controller
 * and not in the dialog.
 */
#include "finance_fixture.h"

#include "await_task.h"
#include "layout_checks.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/biling/payment_confirmation_parts.h"
#include "infrastructure/component/molekul/biling/payment_upload_form.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/payment_confirmation_view.h"
#include "platform/desktop.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QFile>
#include <QPushButton>
#include <QRegularExpression>
#include <QTemporaryDir>

using qb::Json;
using namespace financefixture;

namespace {

// Answers a file choice at once with whatever the test has put in files, and keeps the extension
// list it was asked for so the test can inspect it.
struct UploadDesktop : qb::Desktop {
    QStringList files;
    QStringList askedExtensions;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& ext, bool) override {
        askedExtensions = ext;
        return files;
    }
};

// Gives a null string while no alert is showing, so it can be polled with QTRY_COMPARE before the
// alert appears.
QString uploadSnack() {
    const auto* s = AlertVeltaro::instance().current();
    return s ? s->message : QString();
}

}  // namespace

// The payment receipt upload form on the finance controller: what it sends, its file choice and
// its "Cancel" with the unsaved-files alert.
class FinancePaymentUploadTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Installed by address as the global desktop, so it has to outlive its use; cleanupTestCase
    // takes it out before this object dies.
    UploadDesktop desktop;
    // Removes the folder and both receipt files when the test object is destroyed.
    QTemporaryDir dir;
    QString receipt, pdf;

    // Looked up again on each use, because opening a dialog, a date picker or an alert changes
    // which widget is current.
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // The click runs its handlers before returning, so callers can check the result on the next
    // line. A missing button is recorded as a failure under its name, but QVERIFY2 leaves only
    // this helper and the calling test goes on.
    static void press(const QString& name) {
        auto* b = top() ? top()->findChild<QAbstractButton*>(name) : nullptr;
        QVERIFY2(b, qPrintable(name));
        b->click();
    }
    // Holds the same "inv-1" that the tests put in payment().invoiceId; the two must match for the
    // canned reply to be found.
    static QString confirmationPath() { return QStringLiteral("/api/v1/billing/invoice/payment/confirmation/inv-1/store"); }

private slots:
    void initTestCase() {
        installRoutes();
        AlertVeltaro::install();
        qb::Desktop::setInstance(&desktop);
        receipt = dir.filePath(QStringLiteral("receipt.png"));
        // The upper-case ending goes with the file filter check in uploadSends, which must accept
        // "PDF" as well as "pdf".
        pdf = dir.filePath(QStringLiteral("transfer.PDF"));
        for (const QString& f : {receipt, pdf}) {
            QFile file(f);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("data");
        }
    }
    // Must run before the desktop member is destroyed, or the global instance would point at a
    // dead object.
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    void init() {
        QVERIFY(rig.start(this));
        // Stops a choice set by one test from being returned to the next.
        desktop.files.clear();
        rig.backend->onJson("POST", confirmationPath(), Json{{"status", true}, {"message", "OK"}});
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/inv-1/edit"), sample::invoiceDetailReply());
    }
    void cleanup() { rig.stop(); }

    // The form opens while the banks still load and shows no empty band once they are in: the
    // dialog follows the form's height, which the form fills without a gap above "Date".
    void formFollowsTheBankLoad() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        qbtest::AttachedWindow shown;
        QVERIFY(shown.exposed());
        c->cleanConfirmationPayment();
        c->payment().invoiceId = QStringLiteral("inv-1");
        // Raised by hand so the form is built in its loading state; the fetch awaited below has to
        // lower it again.
        c->contractForm().isLoadingBank = true;
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        QWidget* dialog = top();
        QVERIFY(dialog);
        awaitTask(c->fetchBankAccountList());
        QVERIFY(!c->contractForm().isLoadingBank());
        auto* form = dialog->findChild<QWidget*>(QStringLiteral("paymentUploadForm"));
        QVERIFY(form);
        QTRY_VERIFY(form->isVisible());
        // A form taller than its size hint would be showing the empty band, so equality is the
        // real check here. It is retried because the layout settles through the event loop.
        QTRY_COMPARE(form->height(), form->sizeHint().height());
        QVERIFY(qbtest::insideVisible(dialog->findChild<QWidget*>(QStringLiteral("uploadDate")), shown.window.overlay()));
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
    }

    // In the least window the form scrolls under its heading while "Cancel" and "Submit" stay in
    // sight, before any file is picked and after; in a large window the whole form shows.
    void buttonsStayInSight_data() {
        // Supplies the rows of the "size" column that the test fetches.
        qbtest::addWindowSizes();
    }
    void buttonsStayInSight() {
        QFETCH(QSize, size);
        FinanceController* c = rig.open();
        QVERIFY(c);
        qbtest::AttachedWindow shown;
        shown.window.resize(size);
        QVERIFY(shown.exposed());
        c->cleanConfirmationPayment();
        c->payment().invoiceId = QStringLiteral("inv-1");
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        QWidget* dialog = top();
        QVERIFY(dialog);
        // Looks the three widgets up anew on each call, so the same check works after the form has
        // changed.
        const auto inSight = [&] {
            for (const char* name : {"uploadCancel", "uploadSubmit", "dialogHeadingClose"})
                if (!qbtest::insideVisible(dialog->findChild<QWidget*>(QLatin1String(name)), shown.window.overlay()))
                    return false;
            return true;
        };
        QTRY_VERIFY(inSight());
        // Only a window taller than 1000 is expected to show the file chooser without scrolling.
        if (size.height() > 1000)
            QVERIFY(qbtest::insideVisible(dialog->findChild<QWidget*>(QStringLiteral("uploadChooseFile")),
                                          shown.window.overlay()));
        // Sets the files in the state directly, without the picker, to show that the open form
        // follows the state and grows its file cards.
        c->payment().paymentImages = std::optional<QStringList>(QStringList{receipt, pdf});
        QTRY_VERIFY(dialog->findChild<QWidget*>(QStringLiteral("uploadFileCard")));
        QTRY_VERIFY(inSight());
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
    }

    void uploadSends_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("uploaded") << true;
        QTest::newRow("failed") << false;
    }
    void uploadSends() {
        QFETCH(bool, ok);
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Replaces the success reply that init registered for the same path.
        if (!ok) rig.backend->onJson("POST", confirmationPath(), Json{{"status", false}}, 500);
        // No date is picked in this test, so the "2025-03-05" expected in the request comes from
        // this fixed clock. It is set before the payment state is reset and the form opened.
        billing::setClock([] { return QDateTime(QDate(2025, 3, 5), QTime(10, 0)); });
        c->cleanConfirmationPayment();
        c->payment().invoiceId = QStringLiteral("inv-1");
        // The bank account is kept in the contract form's state, not in the payment state, yet it
        // is sent with the upload.
        c->contractForm().bankAccountId = QStringLiteral("b-1");
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        FinancePaymentState& p = c->payment();
        p.paymentDescField.current()->setText(QStringLiteral("Payment 50%"));
        p.paymentProviderField.current()->setText(QStringLiteral("BRI"));
        p.accountNameField.current()->setText(QStringLiteral("Budi"));
        p.accountNumberField.current()->setText(QStringLiteral("1029384839"));
        // Typed with dots between thousands; "1.500.000" in the field must be sent as "1500000".
        p.paymentAmountField.current()->setText(QStringLiteral("1.500.000"));
        desktop.files = {receipt};
        press(QStringLiteral("uploadChooseFile"));
        // The second choice contains receipt.png again. One file and then two make three picks,
        // but the form must end with two cards.
        desktop.files = {receipt, pdf};
        press(QStringLiteral("uploadChooseFile"));
        QVERIFY(desktop.askedExtensions.contains(QStringLiteral("pdf")));
        QCOMPARE(desktop.askedExtensions.size(), qsizetype(23));
        // Shows that the wildcard with both cases of each letter matches "transfer.PDF"; the check
        // after it shows that nameFilter builds that same wildcard from "pdf".
        QVERIFY(QRegularExpression(QRegularExpression::wildcardToRegularExpression(QStringLiteral("*.[pP][dD][fF]")))
                    .match(QStringLiteral("transfer.PDF"))
                    .hasMatch());
        QVERIFY(qb::Desktop::nameFilter(desktop.askedExtensions).contains(QStringLiteral("*.[pP][dD][fF]")));
        QCOMPARE(top()->findChildren<QWidget*>(QStringLiteral("uploadFileCard")).size(), qsizetype(2));
        // Lets the request count below start from zero.
        rig.backend->clearRequests();
        press(QStringLiteral("uploadSubmit"));
        // Checked without waiting: the dialog has to close on the press itself, before the reply
        // is known.
        QVERIFY(!qb::Navigator::instance().isDialog(qb::Navigator::instance().currentRouteId()));
        QTRY_COMPARE(rig.backend->requestsTo(confirmationPath()).size(), qsizetype(1));
        const RecordedRequest r = rig.backend->requestsTo(confirmationPath()).value(0);
        QStringList names;
        for (const auto& part : r.parts) names << part.name;
        // The order of the parts is checked as well as their names: eight fixed fields, then one
        // "images[]" for each of the two files. The index checks below rely on it, with 0 as the
        // date, 4 as the amount and 5 as the status.
        QCOMPARE(names.mid(0, 8), (QStringList{"date", "provider", "account_name", "account_number", "amount", "status",
                                               "desc", "bank_account_id"}));
        QCOMPARE(names.mid(8), (QStringList{"images[]", "images[]"}));
        QCOMPARE(QString::fromUtf8(r.parts.at(0).body), QString("2025-03-05"));
        QCOMPARE(QString::fromUtf8(r.parts.at(4).body), QString("1500000"));
        QCOMPARE(QString::fromUtf8(r.parts.at(5).body), QString("Open"));
        if (ok) {
            QTRY_COMPARE(uploadSnack(), QString("Your payment receipt has been uploaded"));
            // The fallback list is not empty, so a missing value fails too; the state must hold a
            // list with nothing in it.
            QVERIFY(p.paymentImages().value_or(QStringList{"x"}).isEmpty());
            // A successful upload also loads the invoice detail again, exactly once.
            QTRY_COMPARE(rig.backend->requestsTo(QStringLiteral("/api/v1/billing/invoice/inv-1/edit")).size(), qsizetype(1));
        } else {
            QTRY_COMPARE(uploadSnack(), QString("Unable to payment receipt and try again"));
            // After a failure both files and the amount as typed stay in the state, so nothing has
            // to be entered again.
            QCOMPARE(p.paymentImages().value_or(QStringList{}).size(), qsizetype(2));
            QCOMPARE(p.paymentAmountField.text(), QString("1.500.000"));
        }
    }

    void statusLabels_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("label");
        QTest::addColumn<uint>("colour");
        QTest::newRow("Open") << "Open" << "Unconfirmed" << 0xFFFFD02Cu;
        // A status with no label of its own is shown like "Open".
        QTest::newRow("other") << "Pending" << "Unconfirmed" << 0xFFFFD02Cu;
        QTest::newRow("Confirm") << "Confirm" << "Confirmed" << 0xFF00B04Fu;
        QTest::newRow("Fail") << "Fail" << "Failed" << 0xFFE11F26u;
    }
    void statusLabels() {
        QFETCH(QString, status);
        QTEST(paymentconfirmation::statusText(status), "label");
        // The colour is cast because the column was declared as uint, and QTEST needs both sides
        // to have the same type.
        QTEST(uint(paymentconfirmation::statusColour(status)), "colour");
    }

    // The button needs both conditions: status "Unpaid" and not cancelled.
    void addButtonOnlyWhileUnpaid_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("cancel");
        QTest::addColumn<bool>("shown");
        QTest::newRow("unpaid") << "Unpaid" << false << true;
        QTest::newRow("unpaid, cancelled") << "Unpaid" << true << false;
        QTest::newRow("paid") << "Paid" << false << false;
    }
    void addButtonOnlyWhileUnpaid() {
        QFETCH(QString, status);
        QFETCH(bool, cancel);
        Json reply = sample::invoiceDetailReply();
        reply["data"]["id"] = "inv-1";
        reply["data"]["status"] = status.toStdString();
        reply["data"]["cancel"] = cancel;
        // Registered before the view opens, so its first load already gets the changed invoice.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/inv-1/edit"), reply);
        FinanceController* c = rig.open();
        QVERIFY(c);
        // The page builder holds a guarded pointer, which reads as null if the controller is gone
        // by the time it runs.
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new PaymentConfirmationView(guard); },
                                                  QStringLiteral("PaymentConfirmationView"),
                                                  {{"billingId", "inv-1"}, {"projectId", "p-1"}}, {});
        QTRY_VERIFY(!c->payment().isLoadingDetail());
        // The loading flag alone could be down before the load has begun; the id proves that the
        // reply has arrived.
        QTRY_COMPARE(c->payment().invoiceDetail().id, std::optional<QString>("inv-1"));
        QTEST(top()->findChild<QAbstractButton*>(QStringLiteral("addPaymentConfirmation")) != nullptr, "shown");
    }

    void noDayAfterToday() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->cleanConfirmationPayment();
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        press(QStringLiteral("uploadDate"));
        // Searched from the current widget again, since the press has put the picker on top of the
        // form.
        auto* picker = top()->findChild<CalendarPicker*>();
        QVERIFY(picker);
        // Tests both sides of the limit: tomorrow is refused and today is still allowed.
        QVERIFY(!picker->isSelectable(QDate::currentDate().addDays(1)));
        QVERIFY(picker->isSelectable(QDate::currentDate()));
    }

    // Follows the depth of the route stack. With no files, cancel goes from depth + 1 straight
    // back to depth. With one file it puts an alert on top, giving depth + 2; "Save" closes only
    // the alert and keeps the file, while "Cancel Anyway" closes alert and form and empties the
    // list.
    void cancelAsksOnlyWithFiles() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        c->cleanConfirmationPayment();
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        press(QStringLiteral("uploadCancel"));
        QCOMPARE(nav.depth(), depth);
        paymentupload::open(c->paymentUploadHost(), QStringLiteral("Upload Payment Receipt"));
        desktop.files = {receipt};
        press(QStringLiteral("uploadChooseFile"));
        press(QStringLiteral("uploadCancel"));
        QCOMPARE(nav.depth(), depth + 2);
        press(QStringLiteral("dialogFilledButton"));  // "Save"
        QCOMPARE(nav.depth(), depth + 1);
        QCOMPARE(c->payment().paymentImages().value_or(QStringList{}).size(), qsizetype(1));
        press(QStringLiteral("uploadCancel"));
        press(QStringLiteral("dialogOutlinedButton"));  // "Cancel Anyway"
        QCOMPARE(nav.depth(), depth);
        QVERIFY(c->payment().paymentImages().value_or(QStringList{"x"}).isEmpty());
    }
};

QB_TEST(FinancePaymentUploadTest)

#include "finance_payment_upload_test.moc"
