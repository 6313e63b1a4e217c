/*
 * Opens the finance screen on a rig with a stubbed backend and checks it through real mouse and
 * key events, widget lookups and the list state of the controller. Tests of the contract list
 * mostly go through openContracts, which clicks the menu and waits for the controller to be idle.
 * The rig's contract rows feed the list replies, so a test that needs other rows changes them
 * before that click. Cell texts and link colours are checked directly on values built in the test,
 * without opening the screen.
 */
#include "finance_fixture.h"

#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/finance/finace_menu.h"
#include "infrastructure/component/molekul/finance/finance_content.h"
#include "infrastructure/component/molekul/finance/helperwidget/content_container.h"
#include "infrastructure/component/molekul/finance/helperwidget/paging_view.h"
#include "infrastructure/component/molekul/finance/view/contractview/contract_list_view.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoice_list_view.h"
#include "infrastructure/component/organism/finance/organism_finance.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "settle.h"
#include "test_registry.h"

#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableView>
#include <QToolButton>

using qb::Json;
using namespace financefixture;

namespace {

// Null when another page is on top, for example after a row tap has opened the contract detail.
FinanceScreen* shownFinanceScreen() {
    return qobject_cast<FinanceScreen*>(qb::Navigator::instance().currentWidget());
}

// Null as well while the screen shows content other than the contract list.
ContractListView* shownContractList() {
    FinanceScreen* screen = shownFinanceScreen();
    return screen ? screen->findChild<ContractListView*>() : nullptr;
}

// Dereferences the parse result without a check, so the row passed in must be one that parses.
finance::billing_contract_list::Datum contractOf(const Json& row) {
    return *qb::fromJson<finance::billing_contract_list::Datum>(row);
}

}  // namespace

// The finance screen as a user sees it: the menu, the content switch, the contract table, its
// states and its page links.
class FinanceScreenTest : public QObject {
    Q_OBJECT
    Rig rig;

    // "/finance" on its contract list, loaded.
    FinanceController* openContracts() {
        FinanceController* c = rig.open();
        if (!c) return nullptr;
        // The screen starts on the invoices, so the contract list has to be chosen from the menu
        // first.
        QTest::mouseClick(shownFinanceScreen()->body()->menu()->findChild<MenuItem*>("financeMenuContracts"), Qt::LeftButton);
        // Null tells the caller that the load did not come to rest; callers check it with QVERIFY
        // before going on.
        return Rig::idle(c) ? c : nullptr;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void theScreenFollowsTheMenu() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        FinanceScreen* screen = shownFinanceScreen();
        QVERIFY(screen);
        QCOMPARE(screen->appBar()->titleLabel()->text(), QString("Finance"));
        FinaceMenu* menu = screen->body()->menu();
        QCOMPARE(menu->findChild<QLabel*>("financeMenuHeading")->text(), QString("Menu"));
        QCOMPARE(menu->items().size(), qsizetype(2));
        QCOMPARE(menu->items()[0]->objectName(), QString("financeMenuInvoices"));
        // The chosen item has the dark background and the other a transparent one; the click
        // further down must swap the content and move the highlight.
        QCOMPARE(menu->items()[0]->look().background, KitColor::argb(KitColor::darkText));
        QCOMPARE(menu->items()[1]->look().background, KitColor::argb(KitColor::transparent));
        QVERIFY(qobject_cast<InvoiceListView*>(screen->body()->content()->current()));
        QTest::mouseClick(menu->items()[1], Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        QVERIFY(qobject_cast<ContractListView*>(screen->body()->content()->current()));
        QCOMPARE(menu->items()[1]->look().background, KitColor::argb(KitColor::darkText));
        // Set directly in the state because no menu item leads there: with two items, 5 matches no
        // view and the content must fall back to the blank page.
        c->lists().menuIndex = 5;
        QCOMPARE(screen->body()->content()->current()->objectName(), QString("systemBlank"));
    }

    // Each change is a piece of JSON laid over the sample row, and an empty one leaves the row as
    // it is. The tone is the colour expected for the status cell.
    void cells_data() {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QRgb>("tone");
        // Row c-1 of the samples: project PRJ of p-201, active.
        QTest::newRow("active") << "" << KitColor::successGreen;
        QTest::newRow("expired") << R"({"status":"Expired"})" << KitColor::brandRed;
        // A null status is shown as "Inactive" and takes the same red as "Expired".
        QTest::newRow("no status") << R"({"status":null})" << KitColor::brandRed;
        // The dates do not affect the tone: the status is still the sample's, so it stays green.
        QTest::newRow("unreadable dates") << R"({"start_date":"soon","end_date":null})" << KitColor::successGreen;
        QTest::newRow("no project") << R"({"project":null,"number":null})" << KitColor::successGreen;
    }
    void cells() {
        QFETCH(QString, change);
        QFETCH(QRgb, tone);
        Json row = sample::contractListRow(sample::billingContracts().first());
        // The update replaces whole top-level keys, so a null project removes its number and its
        // contact together.
        if (!change.isEmpty()) row.update(Json::parse(change.toStdString()));
        const QStringList cells = ContractListView::rowCells(contractOf(row));
        QCOMPARE(cells.size(), qsizetype(5));
        const Json& project = row["project"];
        if (project.is_object()) {
            // The first line of the cell is the project number, a space and the contact's name;
            // whatever follows the line break only has to be non-empty.
            const QString title = QString::fromStdString(project["project_no"].get<std::string>()) + " " +
                                  QString::fromStdString(project["contact_address"]["name"].get<std::string>());
            QCOMPARE(cells[0].section('\n', 0, 0), title);
            QVERIFY(!cells[0].section('\n', 1).isEmpty());
        } else {
            // With no project the separators remain, a space and a line break, around empty texts.
            QCOMPARE(cells[0], QString(" \n"));
        }
        QCOMPARE(cells[1], row["number"].is_string() ? QString::fromStdString(row["number"].get<std::string>()) : QString());
        // "soon" cannot be read as a date and the end date is null; both must give an empty cell
        // rather than an error text.
        if (change.contains("soon")) {
            QCOMPARE(cells[2], QString());
            QCOMPARE(cells[3], QString());
        } else {
            QCOMPARE(cells[2], QString("January 2026"));
            QCOMPARE(cells[3], QString("January 2029"));
        }
        const QString status = row["status"].is_string() ? QString::fromStdString(row["status"].get<std::string>())
                                                         : QString("Inactive");
        QCOMPARE(cells[4], status);
        // A table with a single status column, built only to ask its model for the tone. The
        // column index is therefore 0 here, although the status is the fifth cell of the row.
        CheckDataTable table({.columns = {{"Status", 1, CheckCell::Status}}, .ticks = false});
        QCOMPARE(table.model()->toneOf(0, cells[4]), tone);
    }

    void theTableShowsTheContracts() {
        FinanceController* c = openContracts();
        QVERIFY(c);
        ContractListView* view = shownContractList();
        QVERIFY(view);
        QCOMPARE(view->title()->text(), QString("Contract"));
        // The body switches between loading card, empty state and table card; once loaded with
        // rows it must be on the table.
        QCOMPARE(view->body()->currentWidget(), view->tableCard());
        CheckTableModel* model = view->table()->model();
        QVERIFY(!model->hasTicks());
        QCOMPARE(model->columnCount(), 5);
        QStringList headers;
        for (int i = 0; i < 5; ++i) headers << model->headerData(i, Qt::Horizontal, Qt::DisplayRole).toString();
        QCOMPARE(headers, QStringList({"Project Name", "Contract No", "Start Contract", "End Contract", "Status"}));
        QCOMPARE(model->rowCount(), 5);
        QCOMPARE(view->table()->view()->verticalHeader()->defaultSectionSize(), 55);
        QCOMPARE(view->table()->view()->selectionMode(), QAbstractItemView::NoSelection);
        QCOMPARE(view->table()->view()->columnWidth(4), 80);
        // Compared with the controller's own list, so the check follows the sample data; a
        // contract without a number shows an empty cell.
        QCOMPARE(model->cellText(0, 1), c->lists().contractList.at(0).number.value_or(QString()));
        QVERIFY(view->paging()->bar());
        QVERIFY(view->findChild<QWidget*>("addBillingContract"));
        QVERIFY(view->findChild<QToolButton*>("contractSearchButton"));
        QVERIFY(view->findChild<CheckDataTable*>("contractTable"));
    }

    void aRowTapOpensTheContract() {
        FinanceController* c = openContracts();
        QVERIFY(c);
        ContractListView* view = shownContractList();
        QTableView* table = view->table()->view();
        // Gives the table a known size so that the clicked cell lies inside the visible area.
        table->resize(900, 400);
        const int depth = qb::Navigator::instance().depth();
        const QRect cell = table->visualRect(view->table()->model()->index(1, 2));
        // Sent to the viewport because visualRect gives its rectangle in viewport coordinates. The
        // cell is in the second row under "Start Contract", which shows that a tap need not be on
        // the project name.
        QTest::mouseClick(table->viewport(), Qt::LeftButton, {}, cell.center());
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth + 1);
        QCOMPARE(qb::Navigator::instance().currentWidget()->objectName(), QString("ContractDetailView"));
        auto* frame = qb::Navigator::instance().currentWidget()->findChild<ContentContainer*>();
        QVERIFY(frame);
        QCOMPARE(frame->appBar()->titleLabel()->text(), QString("Finance"));
    }

    void loadingThenEmpty() {
        FinanceController* c = rig.open();
        QVERIFY(c);
        // Emptied before the menu click, so the very first load of the list returns no rows.
        rig.contracts.clear();
        // Keeps the reply back, so the loading card can be checked without racing the answer.
        rig.backend->hold("GET", kContractIndex);
        QTest::mouseClick(shownFinanceScreen()->body()->menu()->items()[1], Qt::LeftButton);
        ContractListView* view = shownContractList();
        QVERIFY(view);
        QCOMPARE(view->body()->currentWidget(), view->loadingCard());
        // The request must have reached the backend before the release, or there would be nothing
        // yet to let go.
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->releaseAll();
        QVERIFY(Rig::idle(c));
        QCOMPARE(view->body()->currentWidget(), view->emptyState());
        QCOMPARE(view->emptyState()->findChild<QLabel*>("screenBlankTitle")->text(), QString("No billing contract to show here"));
        // An empty list has no page links either.
        QVERIFY(!view->paging()->bar());
    }

    // An empty "asked" means that the click must send no request. The labels keep their HTML
    // entities because they are compared with the raw link labels in the state.
    void pageLinks_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("asked");
        QTest::newRow("previous on page 1 is inert") << 1 << "&laquo; Previous" << "";
        QTest::newRow("next from page 1") << 1 << "Next &raquo;" << "2";
        QTest::newRow("3 from page 1") << 1 << "3" << "3";
        QTest::newRow("previous from page 3") << 3 << "&laquo; Previous" << "2";
        QTest::newRow("3 from page 2") << 2 << "3" << "3";
        QTest::newRow("next on the last page is inert") << 4 << "Next &raquo;" << "";
    }
    void pageLinks() {
        QFETCH(int, page);
        QFETCH(QString, label);
        QFETCH(QString, asked);
        // Enough rows for four pages, which makes page 4 the last one in the table of cases.
        rig.contracts = contractRows(160);
        FinanceController* c = openContracts();
        QVERIFY(c);
        // Opening the list has already loaded page 1, so only the other pages need a fetch.
        if (page != 1) {
            c->fetchcontractsWithPagination(page);
            QVERIFY(Rig::idle(c));
        }
        PageBar* bar = shownContractList()->paging()->bar();
        QVERIFY(bar);
        QWidget* box = nullptr;
        const auto links = c->lists().contractMeta().links;
        // Links and boxes run in the same order, so the index of the matching label picks the box
        // to click. If a label occurred twice, the last one would be taken.
        for (int i = 0; i < links.size(); ++i)
            if (links[i].label == label) box = bar->boxes().value(i);
        QVERIFY(box);
        QCOMPARE(box->size(), QSize(35, 35));
        // Drops the loads that led to this page, leaving only what the click causes.
        rig.backend->clearRequests();
        QTest::mouseClick(box, Qt::LeftButton);
        // Gives the click time to start a load; without it, the check that an inert link sends
        // nothing could pass too early.
        QVERIFY(qbtest::settle());
        QVERIFY(Rig::idle(c));
        const auto loads = rig.backend->requestsTo(kContractIndex);
        if (asked.isEmpty()) {
            QVERIFY(loads.isEmpty());
            QCOMPARE(c->lists().contractPage(), page);
        } else {
            QCOMPARE(loads.size(), qsizetype(1));
            QCOMPARE(loads[0].queryValue("page"), asked);
        }
    }

    // Searching keeps the current page: from page 3, the search button must send page=3 together
    // with q_number=RENT, not go back to page 1.
    void aSearchOnPage3AsksPage3() {
        rig.contracts = contractRows(160);
        FinanceController* c = openContracts();
        QVERIFY(c);
        c->fetchcontractsWithPagination(3);
        QVERIFY(Rig::idle(c));
        InputVeltaroSufix* search = shownContractList()->search();
        QTest::keyClicks(search->editor(), "RENT");
        QTest::keyClick(search->editor(), Qt::Key_Return);
        // Lets whatever the Return key started finish before the requests are cleared, so that it
        // is not counted with the button's single load.
        QVERIFY(qbtest::settle());
        rig.backend->clearRequests();
        QTest::mouseClick(search->searchButton(), Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        const auto loads = rig.backend->requestsTo(kContractIndex);
        QCOMPARE(loads.size(), qsizetype(1));
        QCOMPARE(loads[0].queryValue("page"), QString("3"));
        QCOMPARE(loads[0].queryValue("q_number"), QString("RENT"));
    }

    // A link whose active flag is missing must look like an inactive one: half-transparent grey,
    // next to the red of the active page.
    void aLinkWithoutActiveIsGrey() {
        PageLink plain{QStringLiteral("https://x/?page=2"), QStringLiteral("2"), std::nullopt};
        PageLink active{QStringLiteral("https://x/?page=1"), QStringLiteral("1"), true};
        PagingView view({.visible = true, .links = {active, plain}, .onPage = [](int) {}, .currentPage = 1});
        auto* first = qobject_cast<KitButton*>(view.bar()->boxes()[0]);
        auto* second = qobject_cast<KitButton*>(view.bar()->boxes()[1]);
        QVERIFY(first && second);
        QCOMPARE(first->look().background, KitColor::argb(KitColor::brandRed));
        QCOMPARE(second->look().background, KitColor::withOpacity(KitColor::greyShade, 0.5));
        // A hidden paging view builds no bar, even when it is given links.
        QVERIFY(!PagingView({.visible = false, .links = {active}}).bar());
    }
};

QB_TEST(FinanceScreenTest)

#include "finance_screen_test.moc"
