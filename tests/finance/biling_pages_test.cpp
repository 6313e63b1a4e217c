/*
 * Builds the contract, statement and payment pages over one controller and compares their labels,
 * cards, buttons and dialogs with the data put in. Test data is largely written straight into the
 * controller's state, under a ticket taken from that same state, and a view built over the
 * controller then reads it; where a click starts a request, the scripted back end answers. Dialogs
 * and opened pages are reached through the navigator's current widget, so the order of opening and
 * closing them matters. The rig is started and the controller opened anew for each test row.
 */
#include "biling_fixture.h"

#include "infrastructure/component/extentions/money_figures.h"
#include "infrastructure/component/molekul/biling/payment_confirmation_parts.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/molekul/biling/card_with_unit.h"
#include "infrastructure/component/molekul/biling/card_with_value.h"
#include "infrastructure/component/molekul/biling/view/biling_detail_contract.h"
#include "infrastructure/component/molekul/biling/view/biling_invoice_parts.h"
#include "infrastructure/component/molekul/biling/view/biling_payment.h"
#include "infrastructure/component/molekul/biling/view/biling_statement.h"
#include "presentation/biling/controllers/biling_upload_host.h"
#include "infrastructure/component/ion/color.h"
#include "platform/desktop.h"
#include "platform/record.h"
#include "layout_checks.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QFile>
#include <QHeaderView>
#include <QTableView>
#include <QScrollArea>
#include <QTemporaryDir>

using qb::Json;
using namespace bilingfixture;

namespace {

// JSON that does not parse gives an empty contract, so a mistake in the test data shows up as a
// failed comparison and not as a read of an empty optional.
finance::billing_contract_detail::Data bilingContractOf(const Json& j) {
    return qb::fromJson<finance::billing_contract_detail::Data>(j).value_or(finance::billing_contract_detail::Data{});
}

finance::billing_invoice_detail::Data bilingInvoiceOf(const Json& j) {
    return qb::fromJson<finance::billing_invoice_detail::Data>(j).value_or(finance::billing_invoice_detail::Data{});
}

QString bilingLabelText(QWidget* root, const char* name) {
    auto* l = root->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<none>");
}

// Takes the place of the desktop so that no browser or folder picker opens: links are recorded,
// and the picker answers at once with folder while folderAsks counts the calls.
struct BilingPrintDesktop : qb::Desktop {
    QStringList opened;
    QString folder;
    int folderAsks = 0;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsks;
        return folder;
    }
};

}  // namespace

// The contract, statement and payment pages of "/biling" over the controller's fields.
class BilingPagesTest : public QObject {
    Q_OBJECT
    Rig rig;
    BilingController* c = nullptr;

private slots:
    void initTestCase() { installBilingRoutes(); }
    // openBiling returns null when there is no controller or its first loads do not end in time,
    // so the check on c also proves the controller idle before a test writes into its state.
    void init() {
        QVERIFY(rig.start(this));
        c = openBiling();
        QVERIFY(c);
    }
    void cleanup() {
        c = nullptr;
        rig.stop();
    }

    // With a start of 2024-01-15, an end on 2025-01-14 makes 12 months and one day more makes 13,
    // so a month that has only begun counts. Months left are the total minus the rent invoices: 12
    // - 12 = 0, 12 - 13 = -1, 13 - 2 = 11. The usage part is absent at 0 and present on both sides
    // of it, the negative one included.
    void monthsLeftDecideTheUsage_data() {
        QTest::addColumn<QString>("end");
        QTest::addColumn<int>("rent");
        QTest::addColumn<QString>("months");
        QTest::addColumn<QString>("left");
        QTest::addColumn<bool>("usage");
        QTest::newRow("12 months, 12 paid") << "2025-01-14" << 12 << "12" << "0" << false;
        QTest::newRow("12 months, 13 paid") << "2025-01-14" << 13 << "12" << "-1" << true;
        QTest::newRow("13 months, 2 paid") << "2025-01-15" << 2 << "13" << "11" << true;
    }
    void monthsLeftDecideTheUsage() {
        QFETCH(QString, end);
        QFETCH(int, rent);
        QFETCH(QString, months);
        QFETCH(QString, left);
        QFETCH(bool, usage);
        BilingState& s = c->state();
        s.contractDetail.set(s.contractTicket(), bilingContractOf(Json{{"id", "k-1"}, {"number", "KTR/1"}, {"start_date", "2024-01-15"},
                                                 {"end_date", end.toStdString()}, {"pln_price", "1445"}, {"discount", 10}}));
        // The count goes in before the view is built, because the cards are read right after the
        // constructor with no wait for a redraw.
        s.rentInvoiceCount.set(s.contractTicket(), rent);
        BilingDetailContractView view(c);
        QCOMPARE(view.findChild<CardWithValue*>("bilingTotalMonths")->valueLabel()->text(), months);
        QCOMPARE(view.findChild<CardWithValue*>("bilingMonthsLeft")->valueLabel()->text(), left);
        QCOMPARE(view.findChild<CardWithValue*>("bilingMonthsLeft")->suffixLabel()->text(), QString(" Months"));
        QCOMPARE(view.findChild<QWidget*>("bilingUsage") != nullptr, usage);
        // The contract names no project, so both headings fall back to their fixed texts.
        QCOMPARE(BilingDetailContractView::title(s.contractDetail()), QString("Project is missing"));
        QCOMPARE(BilingDetailContractView::subtitle(s.contractDetail()), QString("Project address is missing"));
    }

    void usageCardsByRole_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("prices");
        QTest::newRow("Client") << "Client" << false;
        QTest::newRow("Finance") << "Finance" << true;
    }
    // The controller was opened for the default "Client"; the row's role is then written into the
    // state before the view is built, and the price cards must follow that value.
    void usageCardsByRole() {
        QFETCH(QString, role);
        QFETCH(bool, prices);
        BilingState& s = c->state();
        s.roles = role;
        s.contractDetail.set(s.contractTicket(), bilingContractOf(Json{{"number", "KTR/1"}, {"start_date", "2024-01-15"},
                                                 {"end_date", "2025-01-14"}, {"pln_price", "1445"}, {"discount", 10}}));
        // 1234.5 has to come out as "1.234,50", with a point between thousands and a comma before
        // two decimals.
        s.harvest.set(s.contractTicket(), 1234.5);
        BilingDetailContractView view(c);
        QCOMPARE(view.findChild<CardWithUnit*>("bilingOnGoing")->valueLabel()->text(), QString("1.234,50"));
        QCOMPARE(view.findChild<CardWithValue*>("bilingPlnTotalPrice") != nullptr, prices);
        QCOMPARE(view.findChild<CardWithValue*>("bilingDiscount") != nullptr, prices);
        if (prices) {
            // The total price is the PLN price less the discount: 1445 less 10% is 1300.5, shown
            // as "1.300,50". The price before the discount keeps a card of its own.
            QCOMPARE(view.findChild<CardWithValue*>("bilingPlnTotalPrice")->valueLabel()->text(), QString("IDR 1.300,50"));
            QCOMPARE(view.findChild<CardWithValue*>("bilingPlnPrice")->valueLabel()->text(), QString("IDR 1.445,00"));
        }
        QVERIFY(view.findChild<QWidget*>("bilingHarvestItemsEmpty"));
        QVERIFY(view.findChild<QWidget*>("bilingMaintenanceItemsEmpty"));
        // Without invoices there is no statement.
        QVERIFY(!view.findChild<QWidget*>("bilingStatement"));
    }

    void statementRowOpensItsInvoice() {
        BilingState& s = c->state();
        // The parsed row is dereferenced at once, so this literal has to parse. Its status is
        // "Overdue", which the statement chip is expected to show as "Unpaid".
        s.contractInvoices.assign(s.contractTicket(), 
            {*qb::fromJson<billing::InvoiceRow>(Json{{"id", "inv-od"}, {"number", "INV/1"}, {"date", "2024-03-05"}, {"status", "Overdue"}})});
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-od/edit", sample::invoiceDetailReply());
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-od/print",
                            Json{{"status", true}, {"message", "OK"}, {"data", "https://x/inv.pdf"}});
        auto* page = new BilingDetailContract(c);
        // The page is created without a parent, so the test deletes it. If it has been destroyed
        // before then, the guard is null and the delete does nothing.
        QPointer<BilingDetailContract> guard(page);
        QVERIFY(page->findChild<QWidget*>("bilingStatement"));
        QCOMPARE(bilingLabelText(page, "statementChipText"), QString("Unpaid"));
        // Printing from a row first makes that row's invoice the current one, which is why
        // invoiceId is compared without a wait while the print status needs one.
        QTest::mouseClick(page->findChild<QAbstractButton*>("bilingStatementPrint0"), Qt::LeftButton);
        QCOMPARE(s.invoiceId(), QString("inv-od"));
        QTRY_COMPARE(s.printStatus(), QString("Invoice ready"));
        QCOMPARE(s.printUrl(), QString("https://x/inv.pdf"));
        qb::Navigator::instance().pop();
        auto* row = page->findChild<QWidget*>("bilingStatementRow0");
        // A click without a position would land in the middle of the row; this one is aimed near
        // its corner.
        QTest::mouseClick(row, Qt::LeftButton, {}, QPoint(5, 5));
        QTRY_COMPARE(qb::Navigator::instance().currentWidget()->objectName(), QString("BilingStatement"));
        delete guard.data();
    }

    void printFromEitherPage_data() {
        QTest::addColumn<bool>("statement");
        QTest::newRow("contract page") << false;
        QTest::newRow("statement") << true;
    }
    void printFromEitherPage() {
        QFETCH(bool, statement);
        BilingState& s = c->state();
        BilingPrintDesktop desktop;
        QTemporaryDir folder;
        desktop.folder = folder.path();
        // desktop is a local variable, so the instance has to be set back to null before it goes
        // out of scope.
        qb::Desktop::setInstance(&desktop);
        s.invoiceId = QStringLiteral("inv-p");
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-p"}, {"status", "Unpaid"}}));
        s.contractInvoices.assign(s.contractTicket(), {*qb::fromJson<billing::InvoiceRow>(Json{{"id", "inv-p"}, {"status", "Unpaid"}})});
        // The link points at the back end itself, so the download gets the scripted file below.
        // baseUrl ends in a slash: with "files/inv-p.pdf" appended, the request is for
        // "/files/inv-p.pdf".
        const QString pdf = rig.backend->baseUrl() + QStringLiteral("files/inv-p.pdf");
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-p/print",
                            Json{{"status", true}, {"message", "OK"}, {"data", pdf.toStdString()}});
        rig.backend->on("GET", "/files/inv-p.pdf", ScriptedReply{200, "%PDF-1.4", "application/pdf"});
        // While the print reply is held the dialog stays in its waiting state for as long as the
        // checks need.
        rig.backend->hold("GET", "/api/v1/billing/invoice/inv-p/print");
        QWidget* page = statement ? static_cast<QWidget*>(new BilingStatement(c)) : new BilingDetailContract(c);
        QPointer<QWidget> guard(page);
        page->findChild<QAbstractButton*>(statement ? "bilingStatementPrint" : "bilingStatementPrint0")->click();
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QCOMPARE(dialog->findChild<QLabel*>("dialogHeading")->text(), QString("Print Invoice"));
        QCOMPARE(bilingLabelText(dialog, "printDialogStatus"), QString("Invoice is being created, please wait a moment"));
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        // Both buttons are clicked too early: without a link they must neither open anything nor
        // ask for a folder. The later count of exactly one folder request also shows that the
        // early click was not kept and run afterwards.
        for (const char* name : {"printViewPdf", "printDownloadPdf"}) dialog->findChild<QAbstractButton*>(name)->click();
        QCOMPARE(desktop.folderAsks, 0);
        QVERIFY(desktop.opened.isEmpty());
        rig.backend->release(0);
        QTRY_COMPARE(bilingLabelText(dialog, "printDialogStatus"), QString("Invoice ready"));
        dialog->findChild<QAbstractButton*>("printDownloadPdf")->click();
        QTRY_VERIFY(QFile::exists(folder.filePath("inv-p.pdf")));
        QCOMPARE(desktop.folderAsks, 1);
        qb::Navigator::instance().pop();
        qb::Desktop::setInstance(nullptr);
        delete guard.data();
    }

    // The remaining amount is total minus paid, shown without decimals. 1000000 - 400000 gives
    // "600.000", while 1000000 - 1200000 gives the size of the difference, "200.000", with
    // "(Overpaid)" instead of a minus sign.
    void remainingAmount_data() {
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("paid");
        QTest::addColumn<QString>("text");
        QTest::newRow("paid in full") << "1000000.00" << "1000000.00" << "IDR 0";
        QTest::newRow("overpaid") << "1000000.00" << "1200000.00" << "IDR 200.000 (Overpaid)";
        QTest::newRow("part paid") << "1000000.00" << "400000.00" << "IDR 600.000";
        QTest::newRow("no payments") << "1000000.00" << "" << "IDR 1.000.000";
    }
    void remainingAmount() {
        QFETCH(QString, total);
        QFETCH(QString, paid);
        QFETCH(QString, text);
        Json j{{"id", "inv-1"}, {"total", total.toStdString()}, {"status", "Paid"}};
        // An empty paid column leaves the key out, so the sum is absent and not zero; the whole
        // total then remains.
        if (!paid.isEmpty()) j["payments_sum_amount"] = paid.toStdString();
        const auto inv = bilingInvoiceOf(j);
        QCOMPARE(moneyfigure::remaining(inv.paymentsSumAmount, inv.total), text);
    }

    void statementBill() {
        BilingState& s = c->state();
        // No fetch runs here, so the kWh flag is set by hand. It is true for both invoices of this
        // test, which leaves the missing contract as the reason that the kWh card is absent at
        // first.
        s.hasKwhItem.set(s.invoiceTicket(), true);
        // The figures agree with each other: 10% of 2500000 is 250000, 11% of the remaining
        // 2250000 is 247500, and together they make 2497500, which the one payment covers.
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(Json{
            {"id", "inv-1"}, {"number", "INV/1"}, {"date", "2024-03-05"}, {"status", "Paid"}, {"sub_total", "2500000.00"},
            {"discount", 10}, {"vat_percent", 11}, {"vat_amount", "247500.00"}, {"total", "2497500.00"},
            {"updated_at", "2024-03-20T10:00:00.000000Z"},
            {"items", Json::array({{{"billing_item_name", "Harvest"}, {"unit", "kWh"}, {"qty", "10"}, {"price", "1500"}, {"amount", "15000.00"}},
                                   {{"billing_item_name", "Visit"}, {"unit", "Pcs"}, {"qty", "2"}, {"price", "150000.00"}, {"amount", "300000.00"}}})},
            {"payments", Json::array({{{"date", "2024-03-10"}, {"amount", "2497500.00"}, {"bank_account", {{"provider", "BCA"}}}}})},
            {"payments_sum_amount", "2497500.00"}}));
        BilingStatementView view(c);
        QCOMPARE(bilingLabelText(&view, "bilingDiscountAmountLabel"), QString("Discount (10%)"));
        QCOMPARE(bilingLabelText(&view, "bilingDiscountAmountAmount"), QString("IDR 250.000"));
        // No contract: neither "Contract No" nor the kWh card.
        QVERIFY(!view.findChild<QWidget*>("bilingInvoiceContractNo"));
        QVERIFY(!view.findChild<QWidget*>("bilingKwhThisMonth"));
        // A "kWh" line shows its name and amount only.
        auto* kwhLine = view.findChild<QWidget*>("bilingStatementLine0");
        QVERIFY(!kwhLine->findChild<QLabel*>("bilingStatementLineQty"));
        // Quantity and unit come before the price, which loses its zero decimals: 150000.00 reads
        // "IDR 150.000".
        QCOMPARE(bilingLabelText(view.findChild<QWidget*>("bilingStatementLine1"), "bilingStatementLineQty"), QString("2 Pcs x IDR 150.000"));
        // Paid: no due date, banks or reminder; " PAID" with its date.
        QVERIFY(!view.findChild<QWidget*>("bilingStatementDueCard"));
        QVERIFY(!view.findChild<QWidget*>("bilingStatementReminder"));
        QCOMPARE(bilingLabelText(&view, "bilingStatementChipText"), QString(" PAID"));
        // The date beside " PAID" follows updated_at, 2024-03-20, and not the payment of
        // 2024-03-10.
        QCOMPARE(bilingLabelText(&view, "bilingStatementPaidOn"), QString("on 20/03/2024"));
        QCOMPARE(bilingLabelText(&view, "bilingRemainingAmount"), QString("IDR 0"));
        QCOMPARE(bilingLabelText(&view, "bilingTransaction0Gateway"), QString("BCA"));
        QCOMPARE(view.findChild<QWidget*>("bilingTransactions")->height(), 2 * 48 + 122);

        // The second invoice goes into the same view, which has to follow the state. The first
        // check therefore waits for the due card, and the others read the parts after that. With a
        // contract present and the kWh flag still set, both parts that were missing above now
        // appear.
        Json unpaid = Json{{"id", "inv-2"}, {"status", "Unpaid"}, {"billing_project_contract_id", "k-1"},
                           {"contract", {{"number", "KTR/9"}}}, {"due_date", "2024-04-05"}, {"total", "100.00"}};
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(unpaid));
        QTRY_VERIFY(view.findChild<QWidget*>("bilingStatementDueCard"));
        QCOMPARE(bilingLabelText(&view, "bilingStatementDueDate"), QString("Due Date: 05 April 2024"));
        QVERIFY(view.findChild<QWidget*>("bilingInvoiceContractNo"));
        QVERIFY(view.findChild<QWidget*>("bilingKwhThisMonth"));
        QCOMPARE(bilingLabelText(&view, "bilingStatementChipText"), QString(" UNPAID"));
        QVERIFY(view.findChild<QWidget*>("bilingStatementReminder"));
    }

    // A long account name shows whole on its bank card at the window's least size.
    void statementBankNameShownWhole() {
        BilingState& s = c->state();
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-2"}, {"status", "Unpaid"}, {"due_date", "2024-04-05"}, {"total", "100.00"}}));
        // The invoice above carries no banks, so the card has to come from bankList. A second
        // invoice is parsed here just to get its banks in the right type.
        s.bankList.assign(s.invoiceTicket(), bilingInvoiceOf(Json{{"banks", Json::array({{{"id", "b-1"}, {"provider", "BCA"},
                                                                        {"name", "PT Quorbit Energi Indonesia"},
                                                                        {"number", "1234567890"}}})}})
                              .banks);
        BilingStatementView view(c);
        view.resize(1024, 700);
        // Whether the name fits depends on the real layout, so the view must be shown and exposed
        // before anything is measured.
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        QWidget* card = view.findChild<QWidget*>("bilingBankCard0");
        QVERIFY(card);
        auto* name = card->findChild<QLabel*>("bilingBankName");
        QVERIFY(name);
        QCOMPARE(name->text(), QString("PT Quorbit Energi Indonesia"));
        // Two different losses are ruled out: the label cutting its own text, and the bank box
        // hiding part of the label.
        QTRY_VERIFY(qbtest::labelShowsWhole(name));
        QVERIFY(qbtest::insideVisible(name, view.findChild<QWidget*>("bilingStatementBanks")));
        QVERIFY(qbtest::insideVisible(card->findChild<QLabel*>("bilingBankNumber"), view.findChild<QWidget*>("bilingStatementBanks")));
    }

    // The confirmations box scrolls; the table in it shows every row, none cut by a fixed height.
    void paymentTableShowsEveryRow() {
        Json rows = Json::array();
        for (int i = 0; i < 3; ++i)
            rows.push_back({{"id", "pc-" + std::to_string(i)}, {"status", "Open"}, {"account_name", "Ayu"}, {"provider", "BCA"},
                            {"account_number", "123"}, {"date", "2024-03-10"}, {"amount", "1500000.00"}});
        c->state().invoiceDetail.set(c->state().invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-1"}, {"status", "Unpaid"}, {"payment_confirmations", rows}}));
        auto* page = new BilingPayment(c);
        page->resize(1024, 700);
        page->show();
        QVERIFY(QTest::qWaitForWindowExposed(page));
        QTableView* table = page->view()->table()->view();
        QCOMPARE(table->model()->rowCount(), 3);
        // The first cell of each row must lie wholly inside the viewport, so a table shorter than
        // its rows fails. The layout may still be settling, hence the retry, and a failure prints
        // the row number.
        for (int r = 0; r < 3; ++r)
            QTRY_VERIFY2(table->viewport()->rect().contains(table->visualRect(table->model()->index(r, 0))), qPrintable(QString::number(r)));
        delete page;
    }

    void statementOpensThePaymentPage() {
        c->state().invoiceDetail.set(c->state().invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-1"}, {"status", "Unpaid"}}));
        c->openPaymentPage();
        QTRY_COMPARE(qb::Navigator::instance().currentWidget()->objectName(), QString("BilingPayment"));
    }

    void paymentTableAndPreview() {
        BilingState& s = c->state();
        // Two pictures and a PDF give the preview both kinds of content, and a middle entry
        // between its two ends.
        Json conf{{"id", "pc-1"}, {"status", "Open"}, {"account_name", "Ayu"}, {"provider", "BCA"},
                  {"account_number", "123"}, {"date", "2024-03-10"}, {"amount", "1500000.00"},
                  {"images", Json::array({{{"image", "https://x/a.png"}}, {{"image", "https://x/b.png"}}, {{"image", "https://x/c.pdf"}}})}};
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-1"}, {"status", "Paid"}, {"payment_confirmations", Json::array({conf})}}));
        BillingPaymentView view(c);
        // An empty table gives an empty list, on which value() returns empty text instead of
        // reading out of range; the checks on cells 1, 3 and 4 then fail.
        const QStringList cells = view.table()->model()->rowCount() ? paymentconfirmation::rowCells(s.invoiceDetail().paymentConfirmations.at(0)) : QStringList();
        QCOMPARE(cells.value(0), QString());
        QCOMPARE(cells.value(1), QString("Ayu\nBCA (123)"));
        QCOMPARE(cells.value(3), QString("IDR 1.500.000"));
        QCOMPARE(cells.value(4), QString("Unconfirmed"));
        // The colour is looked up by the shown text, not the stored status. Stored "Open" shows as
        // "Unconfirmed", "Fail" as "Failed" and "Confirm" as "Confirmed".
        QCOMPARE(paymentconfirmation::labelColour("Unconfirmed"), QRgb(0xFFFFD02C));
        QCOMPARE(paymentconfirmation::statusText(QString("Fail")), QString("Failed"));
        QCOMPARE(paymentconfirmation::statusText(QString("Confirm")), QString("Confirmed"));
        QVERIFY(view.openPreview(0));
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QCOMPARE(bilingLabelText(dialog, "bilingPreviewDesc"), QString("No Description"));
        auto* back = dialog->findChild<KitButton*>("bilingPreviewBack");
        auto* next = dialog->findChild<KitButton*>("bilingPreviewNext");
        const QColor grey = QColor::fromRgba(KitColor::darkText);
        // Grey marks an arrow with nowhere to go. On the first of three entries that is the back
        // arrow; after two steps it is the next arrow, and a third click must leave the last entry
        // in place.
        QCOMPARE(back->look().iconTint, std::optional<QColor>(grey));
        QVERIFY(dialog->findChild<QWidget*>("bilingPreviewImage"));
        QTest::mouseClick(next, Qt::LeftButton);
        QTest::mouseClick(next, Qt::LeftButton);
        QTRY_VERIFY(dialog->findChild<QWidget*>("bilingPreviewFile"));
        QCOMPARE(next->look().iconTint, std::optional<QColor>(grey));
        QVERIFY(back->look().iconTint != std::optional<QColor>(grey));
        QTest::mouseClick(next, Qt::LeftButton);
        QVERIFY(dialog->findChild<QWidget*>("bilingPreviewFile"));
        qb::Navigator::instance().pop();
    }

    void uploadDialog() {
        BilingState& s = c->state();
        s.invoiceId = QStringLiteral("inv-1");
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-1"}, {"status", "Paid"}}));
        // A paid invoice offers no upload button. The same controller with an unpaid one does,
        // checked on a second view.
        BillingPaymentView paid(c);
        QVERIFY(!paid.findChild<QWidget*>("bilingAddPaymentConfirmation"));
        s.invoiceDetail.set(s.invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-1"}, {"status", "Unpaid"},
                                               {"banks", Json::array({{{"id", "b-7"}, {"provider", "BCA"}, {"name", "PT Q"}, {"number", "1"}}})}}));
        s.bankList.assign(s.invoiceTicket(), s.invoiceDetail().banks);
        BillingPaymentView view(c);
        auto* add = view.findChild<QAbstractButton*>("bilingAddPaymentConfirmation");
        QVERIFY(add);
        // A leftover file is planted to prove that opening the form drops it. The result is an
        // optional that holds an empty list, not an empty optional, and the comparison tells the
        // two apart.
        s.imageFileMulti = std::optional<QStringList>(QStringList{"/tmp/old.png"});
        add->click();
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QCOMPARE(dialog->findChild<QLabel*>("dialogHeading")->text(), QString("Upload Payment Confirmation      "));
        // Opening empties the form.
        QCOMPARE(s.imageFileMulti(), std::optional<QStringList>(QStringList{}));
        QCOMPARE(BilingUploadHost::of(*c).uploadBankList()().size(), qsizetype(1));
        // "Cancel" with a file asks; "Cancel Anyway" leaves none and closes the form.
        s.imageFileMulti = std::optional<QStringList>(QStringList{"/tmp/proof.png"});
        dialog->findChild<QAbstractButton*>("uploadCancel")->click();
        QWidget* alert = qb::Navigator::instance().currentWidget();
        QVERIFY(alert != dialog);
        QCOMPARE(alert->findChild<QAbstractButton*>("dialogOutlinedButton")->text(), QString("Cancel Anyway"));
        alert->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
        // Both the question and the form under it must be gone; closing the question alone would
        // leave the form as the current widget.
        QTRY_VERIFY(qb::Navigator::instance().currentWidget() != alert && qb::Navigator::instance().currentWidget() != dialog);
        QCOMPARE(s.imageFileMulti(), std::optional<QStringList>(QStringList{}));

        // "Submit" closes the form, then uploads.
        rig.backend->onJson("POST", "/api/v1/billing/invoice/payment/confirmation/inv-1/store", Json{{"status", true}, {"message", "OK"}});
        // The invoice was put into the state by hand, so the one request expected at this address
        // is the reload after the upload.
        rig.backend->onJson("GET", "/api/v1/billing/invoice/inv-1/edit", sample::invoiceDetailReply());
        view.findChild<QAbstractButton*>("bilingAddPaymentConfirmation")->click();
        dialog = qb::Navigator::instance().currentWidget();
        s.paymentAmountField.current()->setText(QStringLiteral("1.500.000"));
        dialog->findChild<QAbstractButton*>("uploadSubmit")->click();
        // Checked without a wait: the form has to be closed by the time the click returns, and the
        // upload request is awaited after that.
        QVERIFY(qb::Navigator::instance().currentWidget() != dialog);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/invoice/payment/confirmation/inv-1/store").size(), qsizetype(1));
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/billing/invoice/inv-1/edit").size(), qsizetype(1));
    }

    void paymentWithoutConfirmations() {
        c->state().invoiceDetail.set(c->state().invoiceTicket(), bilingInvoiceOf(Json{{"id", "inv-1"}, {"status", "Unpaid"}}));
        auto* page = new BilingPayment(c);
        page->resize(1024, 700);
        page->show();
        // isVisibleTo asks whether the label would show inside its table, so the answer does not
        // depend on the window being exposed yet.
        QVERIFY(page->view()->table()->noData()->isVisibleTo(page->view()->table()));
        QCOMPARE(page->view()->table()->noData()->text(), QString("No data"));
        QVERIFY(page->findChild<QScrollArea*>("bilingPaymentScroll")->height() > 0);
        delete page;
    }
};

QB_TEST(BilingPagesTest)

#include "biling_pages_test.moc"
