/*
 * Drives a FinanceController against a fake HTTP back end and checks what it requests and which
 * rows, flags and pages result. Apart from the usage month test, each test opens the finance page
 * through the Rig, which hands over the controller once its first load has ended. It then changes
 * the served rows or the state, starts a load or a click, and waits before comparing. Tests about
 * late replies hold the answers in the back end and release them in a chosen order. Routes are
 * installed once, while the back end and the session are set up again for each test and data row.
 */
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/finance/finace_menu.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_detail_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_form_view.h"
#include "infrastructure/component/organism/finance/organism_finance.h"
#include "platform/alerts.h"
#include "presentation/finance/controllers/finance_payment_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QToolButton>

using qb::Json;
using namespace financefixture;

namespace {

// Asks the navigator for the page on top, so it gives null unless the finance page is the current
// one. Call it after Rig::open and check the result.
FinaceMenu* financeMenuOf() {
    auto* screen = qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget());
    return screen ? screen->body()->menu() : nullptr;
}

// Keeps the order of the list, so comparing two results also compares the sorting. A row without
// an id gives an empty text, which keeps the count equal to the number of rows.
QStringList contractIdsOf(const FinanceController* c) {
    QStringList out;
    for (const auto& row : c->lists().contractList()) out << row.id.value_or(QString());
    return out;
}

}  // namespace

// The finance controller over the fake back end: start-up, the role rule, the two list loads,
// paging, late replies, the row tap and "Add Billing Contract".
class FinanceControllerTest : public QObject {
    Q_OBJECT
    Rig rig;
    // The same object as rig.backend, taken again in init for each test. A test that deletes it
    // must clear both pointers, because cleanup deletes through the Rig's.
    FakeBackend* backend = nullptr;

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    void openingAsksTheLiveInvoicesOnce() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        QVERIFY(qbtest::settle());
        const auto loads = backend->requestsTo(kInvoiceIndex);
        // The count is taken after settling, so that a second load started by the opening would be
        // counted too.
        QCOMPARE(loads.size(), qsizetype(1));
        const RecordedRequest& r = loads[0];
        // The Rig signs in as "Finance" by default, hence q_role "admin". That role may ask for
        // the bin, yet q_cancelled is "false" here because the filter starts as "false".
        const QList<QPair<QString, QString>> expected{{"q_contract", ""}, {"q_role", "admin"}, {"page", "1"},
                                                      {"q_paging", "50"}, {"q_order_by_type", "desc"},
                                                      {"q_order_by", "created_at"}, {"q_status", ""},
                                                      {"q_cancelled", "false"}};
        for (const auto& [key, value] : expected) QCOMPARE(r.queryValue(key), value);
        // Contracts are not asked for at opening. The menu tap test below counts its loads from
        // zero because of this.
        QVERIFY(backend->requestsTo(kContractIndex).isEmpty());
        QCOMPARE(c->lists().cancelledFilter(), QString("false"));
        QCOMPARE(c->lists().menuIndex(), 0);
        QVERIFY(!c->lists().invoiceList.isEmpty());
        QCOMPARE(c->contract().rentInvoiceCount(), 0);
        QVERIFY(qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget()));
    }

    // The cancelled column is the q_cancelled expected after the filter was set to "true". Four
    // roles pass it on and send q_role "admin"; the others, an unknown one and a missing one
    // included, send "client" and "false".
    void roleRule_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("filter");
        QTest::addColumn<QString>("cancelled");
        QTest::newRow("Administrator") << "Administrator" << "admin" << "true";
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << "admin" << "true";
        QTest::newRow("Finance") << "Finance" << "admin" << "true";
        QTest::newRow("Engineer Veltaro") << "Engineer Veltaro" << "admin" << "true";
        QTest::newRow("Sales") << "Sales" << "client" << "false";
        QTest::newRow("Client") << "Client" << "client" << "false";
        QTest::newRow("Guest") << "Guest" << "client" << "false";
        QTest::newRow("none") << "" << "client" << "false";
    }
    void roleRule() {
        QFETCH(QString, role);
        QFETCH(QString, filter);
        QFETCH(QString, cancelled);
        FinanceController* c = rig.open(role);
        QVERIFY(c);
        // With no role stored, as in the "none" row, the list state reads the text "null" and not
        // an empty one.
        QCOMPARE(c->lists().roles(), role.isEmpty() ? QString("null") : role);
        QVERIFY(qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget()));
        // QList::value gives a default-built request when nothing was recorded, so a missing load
        // does not index past the end.
        QCOMPARE(backend->requestsTo(kInvoiceIndex).value(0).queryValue("q_role"), filter);
        // The bin is asked only for the back-office roles.
        c->lists().cancelledFilter = QStringLiteral("true");
        // Drops the opening load, which carried q_cancelled "false"; otherwise value(0) below
        // would find that one instead of the load made with the changed filter.
        backend->clearRequests();
        c->fetchBillingInvoiceList();
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        QCOMPARE(backend->requestsTo(kInvoiceIndex).value(0).queryValue("q_cancelled"), cancelled);
        QCOMPARE(backend->requestsTo(kContractIndex).value(0).queryValue("q_role"), filter);
    }

    void contractsLoadOnEveryTapKeepingPageAndSearch() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // The handler reads rig.contracts when a request comes in, so replacing the rows after
        // opening is early enough. At 50 a page, 160 rows make pages of 50, 50, 50 and 10, so page
        // 3 exists and is full.
        rig.contracts = contractRows(160);
        FinaceMenu* menu = financeMenuOf();
        QVERIFY(menu);
        QTest::mouseClick(menu->findChild<MenuItem*>("financeMenuContracts"), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->lists().menuIndex(), 1);
        QCOMPARE(backend->requestsTo(kContractIndex).size(), qsizetype(1));
        QCOMPARE(c->lists().contractList.size(), qsizetype(50));
        c->fetchcontractsWithPagination(3);
        QVERIFY(Rig::idle(c));
        c->lists().contractSearch.current()->setText(QStringLiteral("KTR"));
        QVERIFY(qbtest::settle());
        // Typing alone loads nothing.
        QCOMPARE(backend->requestsTo(kContractIndex).size(), qsizetype(2));
        // The second tap is the third load, after the first tap and the explicit page 3. It must
        // repeat page 3 and add the typed search, not start again at page 1.
        QTest::mouseClick(menu->findChild<MenuItem*>("financeMenuContracts"), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        const auto loads = backend->requestsTo(kContractIndex);
        QCOMPARE(loads.size(), qsizetype(3));
        QCOMPARE(loads[2].queryValue("page"), QString("3"));
        // One search text goes out under three query keys.
        for (const char* key : {"q_project_no", "q_address_name", "q_number"}) QCOMPARE(loads[2].queryValue(key), QString("KTR"));
        QCOMPARE(c->lists().contractPage(), 3);
        QCOMPARE(c->lists().contractSearch.text(), QString("KTR"));
    }

    void invoiceSortGoesWithTheContracts_data() {
        QTest::addColumn<QString>("sortBy");
        QTest::addColumn<QString>("sortType");
        QTest::addColumn<QString>("orderBy");
        QTest::addColumn<QString>("orderByType");
        // With no sorting chosen the contract query carries empty values, while the invoice query
        // falls back to "created_at" and "desc".
        QTest::newRow("before any choice") << "" << "" << "created_at" << "desc";
        QTest::newRow("Descending, Date") << "date" << "desc" << "date" << "desc";
        QTest::newRow("Ascending, Created") << "created_at" << "asc" << "created_at" << "asc";
    }
    // Both lists read the same sortBy and sortType but send them under different keys: q_type and
    // q_order_type for contracts, q_order_by and q_order_by_type for invoices.
    void invoiceSortGoesWithTheContracts() {
        QFETCH(QString, sortBy);
        QFETCH(QString, sortType);
        QFETCH(QString, orderBy);
        QFETCH(QString, orderByType);
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->lists().sortBy = sortBy;
        c->lists().sortType = sortType;
        backend->clearRequests();
        c->fetchBillingContractList();
        c->fetchBillingInvoiceList();
        QVERIFY(Rig::idle(c));
        const RecordedRequest contracts = backend->requestsTo(kContractIndex).value(0);
        QCOMPARE(contracts.queryValue("q_type"), sortBy);
        QCOMPARE(contracts.queryValue("q_order_type"), sortType);
        const RecordedRequest invoices = backend->requestsTo(kInvoiceIndex).value(0);
        QCOMPARE(invoices.queryValue("q_order_by"), orderBy);
        QCOMPARE(invoices.queryValue("q_order_by_type"), orderByType);
    }

    void contractsAreListedNewestFirst() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Works on copies of two sample rows. They are served with January first and must be
        // listed with March first, so the order comes from the controller and not from the reply.
        // One date is a plain day and the other a full timestamp, and both forms have to sort
        // together.
        Json jan = rig.contracts.at(0), mar = rig.contracts.at(1);
        jan["id"] = "jan";
        jan["contract_date"] = "2024-01-31";
        mar["id"] = "mar";
        mar["contract_date"] = "2024-03-01T00:00:00.000000Z";
        rig.contracts = {jan, mar};
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        QCOMPARE(contractIdsOf(c), QStringList({"mar", "jan"}));
        QCOMPARE(c->lists().contractMeta().currentPage, std::optional<qint64>(1));
    }

    void aReplyWithoutDataEmptiesTheList() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        // Proves that the list was filled first, so its being empty later is the work of the
        // second reply.
        QVERIFY(!c->lists().contractList.isEmpty());
        // Takes the place of the Rig's paging handler with a successful reply that has no "data"
        // key. The old rows and the page links must both go.
        backend->onJson("GET", kContractIndex, Json{{"status", true}, {"message", "OK"}});
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        QVERIFY(c->lists().contractList.isEmpty());
        QVERIFY(c->lists().contractMeta().links.isEmpty());
    }

    void backEndDownShowsOneSnackbarAndKeepsTheRows() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        const QStringList before = contractIdsOf(c);
        QVERIFY(!before.isEmpty());
        // The back end goes away: its port refuses the next call.
        delete backend;
        // Both pointers are cleared because cleanup calls rig.stop(), which deletes rig.backend;
        // deleting null does nothing.
        backend = rig.backend = nullptr;
        // The spy starts after the good load, so it counts just the alerts of the failing one. The
        // second argument of the signal, at(1), is the text compared below.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        c->fetchBillingContractList();
        QVERIFY(qbtest::waitFor([c] { return !c->lists().isLoadingContract(); }, 5000));
        QCOMPARE(alerts.size(), 1);
        QCOMPARE(alerts.at(0).at(1).toString(), qb::kUnknownNetworkError);
        QCOMPARE(contractIdsOf(c), before);
    }

    void aSlowPageNeverReplacesALaterOne() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        rig.contracts = contractRows(160);
        // Held requests are recorded but stay unanswered until released, which lets the test
        // choose the order of the replies.
        backend->hold("GET", kContractIndex);
        c->fetchcontractsWithPagination(2);
        c->fetchcontractsWithPagination(3);
        QTRY_COMPARE(backend->heldCount(), qsizetype(2));
        // Confirms the order of arrival, on which the indexes rest: release(1) answers page 3
        // first and release(0) then answers page 2.
        QCOMPARE(backend->heldRequest(0).queryValue("page"), QString("2"));
        backend->release(1);
        QTRY_VERIFY(!c->lists().contractList.isEmpty());
        // The flag is already down although page 2 is still unanswered, because it follows the
        // latest load alone.
        QVERIFY(!c->lists().isLoadingContract());
        const QStringList third = contractIdsOf(c);
        // Page 3 starts at row (3 - 1) * 50 + 1 = 101. The test asks whether the id is contained,
        // not whether it is first, as the list is sorted by date.
        QVERIFY(third.contains("k-101"));
        backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(contractIdsOf(c), third);
        QCOMPARE(c->lists().contractMeta().currentPage, std::optional<qint64>(3));
    }

    void theLoadingFlagBelongsToTheLatestLoad() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        backend->hold("GET", kContractIndex);
        c->fetchBillingContractList();
        c->fetchBillingContractList();
        QTRY_COMPARE(backend->heldCount(), qsizetype(2));
        // Answers the older load. Its reply must neither lower the flag nor fill the list.
        backend->release(0);
        QVERIFY(qbtest::settle());
        QVERIFY(c->lists().isLoadingContract());
        QVERIFY(c->lists().contractList.isEmpty());
        // The index is 0 again because the released request has left the queue and the newer one
        // has moved up. Its reply brings the Rig's five rows.
        backend->release(0);
        QTRY_VERIFY(!c->lists().isLoadingContract());
        QCOMPARE(c->lists().contractList.size(), qsizetype(5));
    }

    // Each chart is carried as JSON text and parsed again in rowTap. The last three columns are
    // the state expected once the page is open.
    void rowTap_data() {
        QTest::addColumn<bool>("named");
        QTest::addColumn<QString>("chart");
        QTest::addColumn<double>("harvest");
        QTest::addColumn<double>("maxHeight");
        QTest::addColumn<int>("points");
        const auto text = [](const Json& j) { return QString::fromStdString(j.dump()); };
        // Points 10.5 and 20 give a harvest of 30.5 and a maximum height of 24.0, which lies above
        // the largest point.
        QTest::newRow("named site, 10.5 and 20") << true << text(harvestMonth({10.5, 20}, 30.5)) << 30.5 << 24.0 << 2;
        QTest::newRow("named site, no points") << true << text(harvestMonth({}, 0)) << 0.0 << 0.0 << 0;
        // The reply has no header and its one point is an empty object. The missing numbers read
        // as 0.0, but the point still counts, hence 1.
        QTest::newRow("a point without value") << true
                                               << text(Json{{"success", true},
                                                            {"data", {{"chart", Json::array({Json::object()})}}}})
                                               << 0.0 << 0.0 << 1;
        QTest::newRow("no project name") << false << QString() << 0.0 << 0.0 << 0;
    }
    void rowTap() {
        QFETCH(bool, named);
        QFETCH(QString, chart);
        QFETCH(double, harvest);
        QFETCH(double, maxHeight);
        QFETCH(int, points);
        // Fixes the day at 14 March 2024, from which the chart request must take month "march" and
        // year "2024". Rig::stop removes the fixed clock, also when a check ends the test early.
        billing::setClock([] { return QDateTime(QDate(2024, 3, 14), QTime(9, 0)); });
        Json row = rig.contracts.at(0);
        if (!named) row["project"]["project_name"] = nullptr;
        rig.contracts = {row};
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        // What an earlier contract left on the chart.
        c->contract().harvest.set(c->contract().ticket(), 99.0);
        // The 99.0 values must not survive. Without a project name no chart is asked for, and both
        // must still end at 0.0.
        c->contract().maxHeight.set(c->contract().ticket(), 99.0);
        if (named) {
            backend->onJson("GET", kHarvestMonth, Json::parse(chart.toStdString()));
            backend->hold("GET", kHarvestMonth);
        }
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        c->openBillingContract(0);
        if (named) {
            QTRY_COMPARE(backend->heldCount(), qsizetype(1));
            const RecordedRequest r = backend->heldRequest(0);
            QCOMPARE(r.queryValue("month"), QString("march"));
            QCOMPARE(r.queryValue("year"), QString("2024"));
            QCOMPARE(r.queryValue("site_name"), QString::fromStdString(row["project"]["project_name"].get<std::string>()));
            QVERIFY(qbtest::settle());
            // The page waits for the chart: while the reply is held, the depth of the navigator
            // stays as it was.
            QCOMPARE(nav.depth(), depth);
            backend->release(0);
        } else {
            QVERIFY(backend->requestsTo(kHarvestMonth).isEmpty());
        }
        QTRY_COMPARE(nav.depth(), depth + 1);
        auto* page = qobject_cast<ContractDetailView*>(nav.currentWidget());
        QVERIFY(page);
        QCOMPARE(page->controller(), c);
        // Row 0 has the id "k-1", given by contractRows, and the page gets it as its argument.
        QCOMPARE(nav.arguments().value(ContractDetailView::kContractIdArgument).toString(), QString("k-1"));
        QCOMPARE(c->contract().harvest(), harvest);
        QCOMPARE(c->contract().maxHeight(), maxHeight);
        QCOMPARE(c->contract().chartHarvestKwh.size(), qsizetype(points));
        QVERIFY(!c->contract().isRefreshHarvestChart());
        QCOMPARE(c->maxValueHeight(), maxHeight);
        // Closing the page ends contract mode; the list is not reloaded.
        c->contract().contractInvoiceMode = true;
        c->contract().contractNo.set(c->contract().ticket(), QStringLiteral("KTR/RENT/2026/001"));
        // Forgets the loads made so far, so that the final check sees just what closing the page
        // causes.
        backend->clearRequests();
        nav.pop();
        QTRY_VERIFY(!c->contract().contractInvoiceMode());
        QVERIFY(c->contract().contractNo().isEmpty());
        QVERIFY(qbtest::settle());
        QVERIFY(backend->requestsTo(kContractIndex).isEmpty());
    }

    // The page opens over an empty chart: what an earlier contract left is gone.
    void aFailedChartStillOpensThePage() {
        rig.contracts = {rig.contracts.at(0)};
        FinanceController* c = rig.open();
        QVERIFY(c);
        c->fetchBillingContractList();
        QVERIFY(Rig::idle(c));
        c->contract().harvest.set(c->contract().ticket(), 7.0);
        backend->onJson("GET", kHarvestMonth, Json{{"success", false}, {"data", nullptr}});
        const int depth = qb::Navigator::instance().depth();
        c->openBillingContract(0);
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
        // One request and no second try: the failed chart is given up and the page opens anyway.
        QCOMPARE(rig.backend->requestsTo(kHarvestMonth).size(), qsizetype(1));
        QCOMPARE(c->contract().harvest(), 0.0);
    }

    // Only a boolean true may reload the contracts. The text "true" is a trap, since
    // QVariant::toBool turns it into true as well; an invalid QVariant stands for leaving by the
    // back arrow.
    void addBillingContract_data() {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<bool>("reloads");
        QTest::newRow("stored") << QVariant(true) << true;
        QTest::newRow("closed by its mark") << QVariant(false) << false;
        QTest::newRow("back arrow") << QVariant() << false;
        QTest::newRow("a text") << QVariant(QStringLiteral("true")) << false;
    }
    void addBillingContract() {
        QFETCH(QVariant, result);
        QFETCH(bool, reloads);
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Plants an account from an earlier form, which opening the new form must clear.
        c->contractForm().bankAccountId = QStringLiteral("b-2");
        backend->clearRequests();
        auto& nav = qb::Navigator::instance();
        const int depth = nav.depth();
        c->addBillingContract();
        QCOMPARE(nav.depth(), depth + 1);
        auto* form = qobject_cast<ContractFormView*>(nav.currentWidget());
        QVERIFY(form);
        QCOMPARE(form->controller(), c);
        QVERIFY(c->contractForm().bankAccountId().isEmpty());
        // An empty list inside the optional differs from no value at all, so the comparison names
        // the optional type in full.
        QCOMPARE(c->payment().paymentImages(), std::optional<QStringList>(QStringList{}));
        QTRY_COMPARE(backend->requestsTo(kBankIndex).size(), qsizetype(1));
        QVERIFY(Rig::idle(c));
        QCOMPARE(c->contractForm().bankList.size(), qsizetype(3));
        if (result.isValid()) nav.pop(result);
        else nav.back();
        QTRY_COMPARE(nav.depth(), depth);
        QVERIFY(qbtest::settle());
        // Compared after settling, so a reload that should not happen has had its chance to show
        // up.
        QCOMPARE(backend->requestsTo(kContractIndex).size(), qsizetype(reloads ? 1 : 0));
    }

    void cleanConfirmationPaymentEmptiesTheForm() {
        billing::setClock([] { return QDateTime(QDate(2024, 12, 20), QTime(23, 30)); });
        FinanceController* c = rig.open();
        QVERIFY(c);
        FinancePaymentState& p = c->payment();
        // No list exists before the first cleaning. Afterwards the optional holds an empty list,
        // not nullopt.
        QVERIFY(!p.paymentImages());
        p.paymentImages = std::optional<QStringList>(QStringList{"/tmp/a.png"});
        p.paymentAmountField.current()->setText(QStringLiteral("1.500.000"));
        c->contractForm().bankAccountId = QStringLiteral("b-1");
        c->cleanConfirmationPayment();
        QCOMPARE(p.paymentImages(), std::optional<QStringList>(QStringList{}));
        QVERIFY(c->contractForm().bankAccountId().isEmpty());
        // The payment date is set from the billing clock fixed above, as a plain year-month-day
        // text.
        QCOMPARE(p.paymentDate(), QString("2024-12-20"));
        for (TextFieldHolder* f : {&p.paymentDescField, &p.paymentProviderField, &p.accountNameField,
                                   &p.accountNumberField, &p.paymentAmountField})
            QVERIFY(f->text().isEmpty());
    }

    // The usage date is the 5th of the month after the contract was made, at midnight. 20 December
    // 2024 gives 5 January 2025, so the year rolls over, and 31 January gives 5 February although
    // February has no 31st.
    void usageMonth_data() {
        QTest::addColumn<QDate>("made");
        QTest::addColumn<QDate>("usage");
        QTest::newRow("20 December 2024") << QDate(2024, 12, 20) << QDate(2025, 1, 5);
        QTest::newRow("31 January 2024") << QDate(2024, 1, 31) << QDate(2024, 2, 5);
        QTest::newRow("1 March 2024") << QDate(2024, 3, 1) << QDate(2024, 4, 5);
    }
    void usageMonth() {
        QFETCH(QDate, made);
        QFETCH(QDate, usage);
        // Must come before the controller is built, because both dates are compared right after
        // construction with no call in between.
        billing::setClock([made] { return QDateTime(made, QTime(18, 45)); });
        FinanceController c;
        QCOMPARE(c.contract().usageMonth(), QDateTime(usage, QTime(0, 0)));
        QCOMPARE(c.contractForm().contractDate().date(), made);
        billing::setClock({});
    }
};

// The .moc include below has to stay, as the class with Q_OBJECT is declared in a .cpp file.
QB_TEST(FinanceControllerTest)

#include "finance_controller_test.moc"
