/*
 * Drives the invoice form through the navigator, a finance controller and a fake backend, and
 * checks both what is shown and what is sent. Each test starts a fresh rig, opens the form either
 * for a contract or stand-alone, fills controller-held text fields, adds lines through the item
 * dialog, then saves. Saving is a chain of two posts: the invoice first, then its lines under the
 * id that the first answer returned. Form, lines and banks live in the controller, so tests can
 * set them directly and state can outlast a closed form. Missing requests are checked only after
 * the form has settled or stopped saving.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "datalayers/models/finance/request/billing_invoice_request_model.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/form_invoice_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_form_sections.h"
#include "layout_checks.h"
#include "presentation/finance/controllers/finance_invoice_form_state.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QListWidget>
#include <QMenu>
#include <QScrollBar>

using qb::Json;
using namespace financefixture;

namespace {

// The save tests count requests to this path to tell whether an invoice was created, and how many
// times.
const QString kInvoiceStore = QStringLiteral("/api/v1/billing/invoice/store");
const QString kItemIndexForInvoice = QStringLiteral("/api/v1/billing/item/index");

// The id is part of the path, so a test only sees the lines if the controller puts the stored
// invoice's id there. With the default answer that is linesPath("inv-77").
QString linesPath(const QString& id) {
    return QStringLiteral("/api/v1/billing/invoice/item/%1/multiple/store").arg(id);
}

// The desc of an item ends up as the unit of a line: choosing bi-1 gives "unit": "Hour" in the
// posted body. The second item has a null desc, so choosing index 1 covers a line whose item has
// no unit text.
Json invoiceFormItems() {
    QList<Json> rows{Json{{"id", "bi-1"}, {"name", "Panel cleaning"}, {"desc", "Hour"}},
                     Json{{"id", "bi-2"}, {"name", "Inverter check"}, {"desc", nullptr}}};
    return sample::billingOk(sample::billingPage(rows, "https://api.quorbit.example/api/v1/billing/item/index", 1, 1000));
}

// The message decides as much as the status does: with status true and message "Duplicate" the
// controller must treat the store as refused. The id inv-77 has to match the path registered for
// the lines in init().
Json invoiceStored(const char* message = "OK") {
    return Json{{"status", true}, {"message", message}, {"data", {{"id", "inv-77"}}}};
}

}  // namespace

// The invoice form: its checks, the two bodies, the line store after the invoice store, and the
// lines and banks of its two sections.
class FinanceInvoiceFormTest : public QObject {
    Q_OBJECT
    Rig rig;

    // The lookups below search under the current route only. While a dialog is open they find the
    // dialog's widgets, and the form's own are out of reach until it closes.
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    static InputVeltaroText* field(const QString& name) {
        return top() ? top()->findChild<InputVeltaroText*>(name) : nullptr;
    }
    static QAbstractButton* button(const QString& name) {
        return top() ? top()->findChild<QAbstractButton*>(name) : nullptr;
    }
    // Returns the form once its loading is over, or null if another page is on top or the loading
    // does not end in time. Callers wrap it in QVERIFY so that a failed opening stops the test at
    // once.
    FormInvoiceView* open(FinanceController* c, bool contract) {
        if (contract) {
            // A contract invoice takes its banks from what the controller already holds, so they
            // are set before the page is pushed. This is where the "b-1" in the expected body of
            // bodies() comes from.
            c->invoiceForm().selectedBanks.assign({finance::BankItem{.id = QStringLiteral("b-1"),
                                                                      .provider = QStringLiteral("Bank Mandiri"),
                                                                      .name = QStringLiteral("PT Quorbit"),
                                                                      .number = QStringLiteral("145")}});
            // The page is built by a callback, so it holds a guarded pointer: if the controller
            // were destroyed first, the callback would pass null and not a dangling address.
            QPointer<FinanceController> guard = c;
            qb::Navigator::instance().toPageForResult(
                [guard]() -> QWidget* { return new FormInvoiceView(guard); }, QStringLiteral("FormInvoiceView"),
                {{"type", "Harvest"},
                 {"contractNo", "KTR-1"},
                 {"billingContractId", "c-9"},
                 {"projectId", "p-1"},
                 {"projectName", "PRJ-1 Villa"}},
                {});
        } else {
            c->addInvoice();
        }
        auto* form = qobject_cast<FormInvoiceView*>(top());
        if (!form) return nullptr;
        form->resize(1300, 900);
        form->show();
        // The project list has its own loading flag and is waited for as well as the general idle
        // state, so no late answer changes the form under a test.
        return Rig::idle(c) && qbtest::waitFor([c] { return !c->contractForm().isLoadingProject(); }) ? form : nullptr;
    }
    // Discount and VAT belong to the contract form's state and the dates to the invoice form's,
    // though one page shows them together. The discount "0" counts as entered: the field check
    // objects to an empty text, not to zero. The VAT "11" is later sent as the number 11.0.
    static void fill(FinanceController* c, const QString& date = QStringLiteral("05 March 2025")) {
        c->invoiceForm().invoiceDateField.current()->setText(date);
        c->invoiceForm().dueDateField.current()->setText(QStringLiteral("20 March 2025"));
        c->contractForm().discountField.current()->setText(QStringLiteral("0"));
        c->contractForm().vatField.current()->setText(QStringLiteral("11"));
    }
    // A line through "Detail Item" as the user adds it.
    bool addLine(FinanceController* c, int item, const QString& qty, const QString& price) {
        invoiceform::openDetailItem(*c);
        // The picker can offer its entries only after the item list has arrived, so choosing by
        // index has to wait for it.
        if (!qbtest::waitFor([c] { return !c->contract().isLoadingBillingItem(); })) return false;
        auto* picker = top()->findChild<DropdownVeltaro*>(QStringLiteral("detailItemPicker"));
        if (!picker) return false;
        picker->choose(item);
        c->contract().itemQtyField.current()->setText(qty);
        c->contract().itemPriceField.current()->setText(price);
        // The depth is taken while the dialog is open. An accepted line closes the dialog and
        // lowers the depth during the click; an unchanged depth therefore means the line was
        // refused.
        const int depth = qb::Navigator::instance().depth();
        button(QStringLiteral("dialogFilledButton"))->click();
        if (qb::Navigator::instance().depth() == depth) {
            // A refused dialog stays open, so it is removed here. Otherwise top() would still be
            // the dialog and the next lookup of a form widget would fail.
            qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
            return false;
        }
        return true;
    }

private slots:
    void initTestCase() { installRoutes(); }
    // These are the answers of a backend that accepts everything, with no approved projects. A
    // test that needs another answer registers the same method and path again, and the later
    // answer is the one served.
    void init() {
        QVERIFY(rig.start(this));
        rig.backend->onJson("GET", QStringLiteral("/api/v1/project/approved/index"),
                            Json{{"status", true}, {"message", "OK"}, {"data", {{"data", Json::array()}}}});
        rig.backend->onJson("GET", kItemIndexForInvoice, invoiceFormItems());
        rig.backend->onJson("POST", kInvoiceStore, invoiceStored());
        rig.backend->onJson("POST", linesPath("inv-77"), Json{{"status", true}, {"message", "OK"}});
    }
    void cleanup() { rig.stop(); }

    // Eighty approved projects: "Add Invoice"'s "Project Name" list opens within the window, at
    // the least window and at a large one, and scrolls what it does not hold.
    void projectListStaysWithinTheWindow_data() {
        qbtest::addWindowSizes();
    }
    void projectListStaysWithinTheWindow() {
        QFETCH(QSize, size);
        Json rows = Json::array();
        for (int i = 0; i < 80; ++i)
            rows.push_back({{"id", "p-" + std::to_string(i)},
                            {"project_no", "PRJ-" + std::to_string(100 + i)},
                            {"contact_address", {{"name", "Gudang Cikarang " + std::to_string(i)}}}});
        // Registered before the form is opened, because the form asks for the projects on opening
        // and would otherwise get the empty list from init().
        rig.backend->onJson("GET", QStringLiteral("/api/v1/project/approved/index"),
                            Json{{"status", true}, {"message", "OK"}, {"data", {{"data", rows}}}});
        qbtest::AttachedWindow shown;
        shown.window.resize(size);
        QVERIFY(shown.exposed());
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->addInvoice();
        QVERIFY(Rig::idle(c));
        QTRY_VERIFY(!c->contractForm().isLoadingProject());
        DropdownVeltaro* picker = nullptr;
        // The picker is looked up anew on each retry, so the test ends up with the one that holds
        // the 80 entries and not with one found before the list was filled.
        QTRY_VERIFY((picker = top()->findChild<DropdownVeltaro*>(QStringLiteral("invoiceFormProject"))) &&
                    picker->menuList() && picker->menuList()->count() == 80);
        // The menu is placed relative to the field, so the layout has to come to rest before it
        // opens.
        QVERIFY(qbtest::settle());
        picker->open();
        QTRY_VERIFY(picker->menu()->isVisible());
        // The menu is a window of its own with geometry in screen coordinates, so the window's
        // corner is mapped to the screen before the two are compared.
        const QRect window(shown.window.mapToGlobal(QPoint(0, 0)), shown.window.size());
        const QRect menu = picker->menu()->geometry();
        // Up and down within the window (sideways the test platform's small screen places it).
        QVERIFY2(menu.top() >= window.top() && menu.bottom() <= window.bottom(), qPrintable(QStringLiteral("menu %1,%2 %3x%4 in window %5,%6 %7x%8")
                                                       .arg(menu.x()).arg(menu.y()).arg(menu.width()).arg(menu.height())
                                                       .arg(window.x()).arg(window.y()).arg(window.width())
                                                       .arg(window.height())));
        // One column, as wide as the field.
        QVERIFY(menu.width() <= picker->width() + 40);
        // A maximum above zero means that the entries are taller than the visible list, so the
        // menu was limited in height and the rest is reached by scrolling.
        QVERIFY(picker->menuList()->verticalScrollBar()->maximum() > 0);
        picker->menu()->close();
    }

    // Walks one form through its two stages of checks. The first submit stops at the four empty
    // fields; once they are filled, the second stops at the missing lines and banks; only the
    // third, with one line and one bank, posts the invoice.
    void freshFormChecksFieldsThenLinesAndBanks() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, false));
        button(QStringLiteral("invoiceFormSubmit"))->click();
        QCOMPARE(field(QStringLiteral("invoiceFormDate"))->errorText(), QString("Please Enter Invoice Date"));
        QCOMPARE(field(QStringLiteral("invoiceFormDueDate"))->errorText(), QString("Please Enter Due Date"));
        QCOMPARE(field(QStringLiteral("invoiceFormDiscount"))->errorText(), QString("Please Enter Discount"));
        QCOMPARE(field(QStringLiteral("invoiceFormVat"))->errorText(), QString("Please Enter VAT"));
        fill(c);
        button(QStringLiteral("invoiceFormSubmit"))->click();
        QVERIFY(c->invoiceForm().invoiceDetailsMissing());
        QTRY_VERIFY(top()->findChild<QWidget*>(QStringLiteral("invoiceBanksEmpty")));
        QCOMPARE(top()->findChild<QLabel*>(QStringLiteral("invoiceBanksEmptyText"))->palette().color(QPalette::WindowText),
                 QColor::fromRgba(KitColor::brandRed));
        // A request sent by mistake would arrive a little later, so the test lets things settle
        // before it claims that nothing was posted.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kInvoiceStore).isEmpty());
        QVERIFY(addLine(c, 0, QStringLiteral("3"), QStringLiteral("150.000")));
        c->fetchBankAccountList();
        QVERIFY(Rig::idle(c));
        // Adding a bank works on the id currently chosen in the contract form, which is why the
        // first bank of the list is set there. The second call with the same id must return false
        // and add nothing.
        c->contractForm().bankAccountId = c->contractForm().bankList.at(0).id.value_or(QString());
        QVERIFY(c->addInvoiceBank());
        QVERIFY(!c->addInvoiceBank());  // already chosen
        button(QStringLiteral("invoiceFormSubmit"))->click();
        QTRY_COMPARE(rig.backend->requestsTo(kInvoiceStore).size(), qsizetype(1));
        // The form leaves only after the lines have been stored too, so this wait covers the end
        // of the whole chain.
        QTRY_VERIFY(top()->objectName() != u"FormInvoiceView");
    }

    // The two rows differ in the way the form is opened and in the look of the date. "5/3/25" must
    // reach the backend exactly as typed, without being turned into the long form.
    void bodies_data() {
        QTest::addColumn<bool>("contract");
        QTest::addColumn<QString>("date");
        QTest::newRow("contract, picked") << true << "05 March 2025";
        QTest::newRow("stand-alone, typed") << false << "5/3/25";
    }
    void bodies() {
        QFETCH(bool, contract);
        QFETCH(QString, date);
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, contract));
        if (!contract) {
            // A stand-alone form gets no project or banks from the route, so both are set by hand.
            // Two banks show that their ids are sent as a list in the order chosen.
            c->contractForm().projectId = QStringLiteral("p-1");
            c->invoiceForm().selectedBanks.assign({finance::BankItem{.id = QStringLiteral("b-1")},
                                                   finance::BankItem{.id = QStringLiteral("b-3")}});
        }
        fill(c, date);
        QVERIFY(addLine(c, 0, QStringLiteral("3"), QStringLiteral("150.000")));
        QVERIFY(addLine(c, 0, QStringLiteral("1"), QStringLiteral("20.000")));
        c->goToSaveBillingInvoice();
        QTRY_COMPARE(rig.backend->requestsTo(linesPath("inv-77")).size(), qsizetype(1));
        Json expected{{"project_id", "p-1"}};
        // The contract id is expected only for a contract invoice; for a stand-alone one the key
        // must be absent, not null.
        if (contract) expected["billing_project_contract_id"] = "c-9";
        expected.update(Json{{"date", date.toStdString()},
                      {"due_date", "20 March 2025"},
                      {"vat_percent", 11.0},
                      {"discount", 0.0},
                      {"banks_id", contract ? Json::array({"b-1"}) : Json::array({"b-1", "b-3"})}});
        // The bodies are compared as text because a comparison of JSON values takes 11 and 11.0 as
        // equal. The text also pins that VAT and discount are sent as decimals.
        QCOMPARE(QString::fromStdString(rig.backend->requestsTo(kInvoiceStore).value(0).json.dump()),
                 QString::fromStdString(expected.dump()));
        const Json lines = rig.backend->requestsTo(linesPath("inv-77")).value(0).json;
        // Both lines use bi-1 and must stay two entries. The typed "150.000" has a dot for
        // thousands, so the price is sent as the whole number 150000, and "3" as the number 3.
        QCOMPARE(lines, (Json{{"items",
                               {{{"billing_item_id", "bi-1"}, {"qty", 3}, {"unit", "Hour"}, {"price", 150000}},
                                {{"billing_item_id", "bi-1"}, {"qty", 1}, {"unit", "Hour"}, {"price", 20000}}}}}));
        QTRY_VERIFY(top()->objectName() != u"FormInvoiceView");
    }

    // The answer has status true and even an id, yet its message is not "OK". The controller must
    // stop there: no lines are posted and the user stays on the form.
    void refusedInvoiceStoreSendsNoLines() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("POST", kInvoiceStore, invoiceStored("Duplicate"));
        QVERIFY(open(c, true));
        fill(c);
        QVERIFY(addLine(c, 1, QStringLiteral("1"), QStringLiteral("5")));
        c->goToSaveBillingInvoice();
        QTRY_COMPARE(rig.backend->requestsTo(kInvoiceStore).size(), qsizetype(1));
        // The end of saving is awaited first, since the lines would be posted after the invoice
        // answer and an earlier check could pass too soon.
        QTRY_VERIFY(!c->invoiceForm().isSavingInvoice());
        QVERIFY(rig.backend->requestsTo(linesPath("inv-77")).isEmpty());
        QCOMPARE(top()->objectName(), QString("FormInvoiceView"));
    }

    // When the invoice is stored but its lines are refused, the invoice already exists on the
    // backend. A second submit must therefore send only the lines, again to inv-77; storing the
    // invoice once more would create a duplicate.
    void refusedLinesAreRetriedToTheSameInvoice() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.backend->onJson("POST", linesPath("inv-77"), Json{{"status", false}, {"message", "Later"}});
        QVERIFY(open(c, true));
        fill(c);
        QVERIFY(addLine(c, 0, QStringLiteral("2"), QStringLiteral("10")));
        c->goToSaveBillingInvoice();
        QTRY_COMPARE(rig.backend->requestsTo(linesPath("inv-77")).size(), qsizetype(1));
        QTRY_VERIFY(!c->invoiceForm().isSavingInvoice());
        QCOMPARE(top()->objectName(), QString("FormInvoiceView"));
        QCOMPARE(field(QStringLiteral("invoiceFormVat"))->text(), QString("11"));
        rig.backend->onJson("POST", linesPath("inv-77"), Json{{"status", true}, {"message", "OK"}});
        button(QStringLiteral("invoiceFormSubmit"))->click();
        QTRY_COMPARE(rig.backend->requestsTo(linesPath("inv-77")).size(), qsizetype(2));
        // Two line requests against one invoice request show that the stored id was kept between
        // the two submits.
        QCOMPARE(rig.backend->requestsTo(kInvoiceStore).size(), qsizetype(1));
        QTRY_VERIFY(top()->objectName() != u"FormInvoiceView");
    }

    // In contract mode the banks are given by the contract, so they carry no remove mark. Even
    // with the banks cleared and the missing flag set, the card that a stand-alone form shows in
    // that state must not appear.
    void contractBanksHaveNoMarksAndNoEmptyCard() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, true));
        QVERIFY(top()->findChild<QWidget*>(QStringLiteral("invoiceBank0")));
        QVERIFY(!button(QStringLiteral("invoiceBankRemove0")));
        c->invoiceForm().selectedBanks.clear();
        c->invoiceForm().invoiceDetailsMissing = true;
        QVERIFY(!top()->findChild<QWidget*>(QStringLiteral("invoiceBanksEmpty")));
        QVERIFY(field(QStringLiteral("invoiceFormContractNo"))->isReadOnly());
        QCOMPARE(field(QStringLiteral("invoiceFormProjectName"))->text(), QString("PRJ-1 Villa"));
    }

    void linesOfOneItemStayTwoAndMarksRemoveTheirOwn() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, false));
        QVERIFY(addLine(c, 0, QStringLiteral("3"), QStringLiteral("150.000")));
        QVERIFY(addLine(c, 0, QStringLiteral("1"), QStringLiteral("2")));
        QCOMPARE(c->invoiceForm().invoiceItems.size(), qsizetype(2));
        auto* amount = top()->findChild<QWidget*>(QStringLiteral("invoiceLine0"))->findChild<QLabel*>(QStringLiteral("invoiceLineAmount"));
        // 3 x 150.000 gives 450.000, with the dot again as the thousands separator.
        QCOMPARE(amount->text(), QString("IDR 450.000"));
        QCOMPARE(top()->findChild<QWidget*>(QStringLiteral("invoiceLine0"))->findChild<QLabel*>(QStringLiteral("invoiceLineText"))->text(),
                 QString("3 Hour x IDR 150.000"));
        button(QStringLiteral("invoiceLineRemove0"))->click();
        QCOMPARE(c->invoiceForm().invoiceItems.size(), qsizetype(1));
        QCOMPARE(c->invoiceForm().invoiceItems.at(0).qty, std::optional<qint64>(1));
        // This quantity is the largest value of a 64-bit signed integer, so multiplying it by the
        // price 2 would overflow. The dialog must refuse such a line, and an empty quantity too,
        // and leave the list at one entry.
        QVERIFY(!addLine(c, 0, QStringLiteral("9223372036854775807"), QStringLiteral("2")));
        QVERIFY(!addLine(c, 0, QString(), QStringLiteral("2")));
        QCOMPARE(c->invoiceForm().invoiceItems.size(), qsizetype(1));
    }

    // A bank chosen once is marked with an icon when the dialog is opened again. Confirming then,
    // without a new choice, must neither close the dialog nor add the bank a second time.
    void bankDetailTicksChosenBanks() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, false));
        invoiceform::openBankDetail(*c);
        QVERIFY(Rig::idle(c));
        auto* picker = top()->findChild<DropdownVeltaro*>(QStringLiteral("invoiceBankPicker"));
        QVERIFY(picker);
        picker->choose(1);
        QCOMPARE(qb::Navigator::instance().depth() > 0, true);
        button(QStringLiteral("dialogFilledButton"))->click();
        QCOMPARE(c->invoiceForm().selectedBanks.size(), qsizetype(1));
        invoiceform::openBankDetail(*c);
        QVERIFY(Rig::idle(c));
        // The second dialog has a picker of its own, so the pointer from the first one must not be
        // used again.
        picker = top()->findChild<DropdownVeltaro*>(QStringLiteral("invoiceBankPicker"));
        QCOMPARE(picker->menu()->findChildren<QLabel*>(QStringLiteral("dropdownEntryIcon")).size(), qsizetype(1));
        const int depth = qb::Navigator::instance().depth();
        button(QStringLiteral("dialogFilledButton"))->click();
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QCOMPARE(c->invoiceForm().selectedBanks.size(), qsizetype(1));
    }

    // The controller outlives the form, so contract mode, banks and lines would carry over into
    // the next invoice. Opening the stand-alone form has to reset them; the line added first makes
    // sure there is something to forget.
    void standAloneAfterContractForgetsIt() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(open(c, true));
        QVERIFY(addLine(c, 0, QStringLiteral("1"), QStringLiteral("1")));
        QVERIFY(c->contract().contractInvoiceMode());
        qb::Navigator::instance().pop();
        QTRY_VERIFY(top()->objectName() != u"FormInvoiceView");
        QVERIFY(open(c, false));
        QVERIFY(!c->contract().contractInvoiceMode());
        QVERIFY(c->invoiceForm().selectedBanks.isEmpty());
        QVERIFY(c->invoiceForm().invoiceItems.isEmpty());
        QVERIFY(top()->findChild<QWidget*>(QStringLiteral("invoiceItemsEmpty")));
        QVERIFY(!field(QStringLiteral("invoiceFormContractNo")));
    }
};

QB_TEST(FinanceInvoiceFormTest)

#include "finance_invoice_form_test.moc"
