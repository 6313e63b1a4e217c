// The CRM's bid and project tabs: rows by role, search, sort, export, deletion, the report
// menus by stage and "Add Direct Project".
#include "patience.h"
#include "crm_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/molekul/crm/view/crm_record_tabs.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

using qb::Json;
using namespace crmfixture;

namespace {

const QString kTabBidIndex = QStringLiteral("/api/v1/bid/index");
const QString kTabProjectIndex = QStringLiteral("/api/v1/project/approved/index");
// Five rows a page and fifteen in total make exactly three full pages, the same three that
// serveTabPages limits the page number to.
constexpr int kTabPerPage = 5;
constexpr int kTabTotal = 15;

// Bid rows numbered from `first`, every stage in turn.
Json tabBidRow(int n) {
    // The remainder picks the stage: row 1 is "Approval", 2 "Proposal Revision", 3 "Sales
    // Revision" and 4 "Offer". The version follows 1 + n % 3, so row 1 has version 2, row 2
    // version 3 and row 3 version 1. Tests below rely on these values for titles and stages.
    static const char* stages[] = {"Offer", "Approval", "Proposal Revision", "Sales Revision"};
    Json r = {{"id", "bt-" + std::to_string(n)},
              {"bid_no", "B-" + std::to_string(n)},
              {"bid_version", 1 + n % 3},
              {"priority", n % 4},
              {"status", "Bid"},
              {"status_sub", stages[n % 4]},
              {"client_name", "Client " + std::to_string(n)},
              {"contact_address", {{"name", "Home"}}},
              {"histories", Json::array({{{"desc", "Bid moved " + std::to_string(n)}}})}};
    return r;
}

Json tabProjectRow(int n) {
    // Odd rows have the sub number "2" and even rows the text "null", which the title must leave
    // out: row 1 reads "P-1-2 Site" and row 2 "P-2 Site".
    return {{"id", "pt-" + std::to_string(n)},
            {"project_no", "P-" + std::to_string(n)},
            {"project_sub", n % 2 ? "2" : "null"},
            {"project_status", "Running"},
            {"status", "Project"},
            {"status_sub", "Approved"},
            {"client_name", "Owner " + std::to_string(n)},
            {"contact_address", {{"name", "Site"}}},
            {"images", Json::array()}};
}

// Three pages of five rows by the "page" query.
void serveTabPages(FakeBackend& b, const QString& path, Json (*row)(int)) {
    // The handler keeps a reference to the back end and works out the rows at each request, so the
    // reply follows the page asked for.
    b.onHandler("GET", path, [&b, path, row](const RecordedRequest& r) {
        // A missing or unreadable page counts as 0 and is raised to 1; anything above 3 is lowered
        // to 3.
        const int page = qBound(1, r.queryValue("page").toInt(), 3);
        QList<Json> rows;
        // Numbering runs on across pages: page 2 starts at (2 - 1) * 5 + 0 + 1 = 6 and ends at 10.
        // The base address already ends in a slash, so the path's leading one is cut off below.
        for (int i = 0; i < kTabPerPage; ++i) rows.append(row((page - 1) * kTabPerPage + i + 1));
        return ScriptedReply::json(crm_samples::envelope(
            true, "Success", crm_samples::pagedReply(rows, page, kTabPerPage, kTabTotal, b.baseUrl() + path.mid(1))));
    });
}

// Reads the labels of the open report menu from the tiles' object names. "recordEntry " is 12
// characters long, so cutting 12 leaves the label alone. The list is empty while no menu is on
// top, which lets tests wait for it to fill.
QStringList tabShownEntries() {
    QStringList out;
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return out;
    for (auto* tile : top->findChildren<Subcategory*>())
        if (tile->objectName().startsWith("recordEntry ")) out << tile->objectName().mid(12);
    return out;
}

}  // namespace

// Each test gets a freshly started rig with paged bid and project lists. openTab() brings up the
// wanted tab and then forgets the requests and snackbars of that first load, so the counts in a
// test cover only what the test itself caused.
class CrmRecordTabsTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;

    // Null whenever something other than the CRM screen is on top, so QVERIFY(screen()) also
    // proves that a dialog, menu or report has been left.
    static CrmScreen* screen() { return qobject_cast<CrmScreen*>(qb::Navigator::instance().currentWidget()); }
    static CrmRecordTab* tab() { return screen() ? screen()->findChild<CrmRecordTab*>() : nullptr; }
    // Gives null when there is no such widget and does not fail, so tests can use it to check that
    // something is absent.
    template <class W = QWidget>
    static W* find(const QString& name) {
        for (QWidget* top : {qb::Navigator::instance().currentWidget(), static_cast<QWidget*>(screen())})
            if (top)
                if (auto* w = top->findChild<W*>(name)) return w;
        return nullptr;
    }
    static QWidget* dialog() { return qb::Navigator::instance().currentWidget(); }
    // A null widget, or one that is no button, fails the check here. The return leaves only this
    // helper, and the calling test goes on.
    static void press(QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        QVERIFY(b);
        b->click();
    }
    // "/crm" as `role` on the tab `index` (1 bid, 2 project), its first page loaded.
    CrmController* openTab(int index, const QString& role = QStringLiteral("Administrator")) {
        CrmController* c = rig.openCrm(role);
        if (!c) return nullptr;
        CardMenuCRM::select(c, index);
        (void)qbtest::waitFor([c] { return !c->bids().isLoadingBid() && !c->projects().isLoadingProject(); }, 5000);
        (void)qbtest::waitFor([] { return tab() && !tab()->cards().isEmpty() && qbtest::listsMade(); }, 5000);
        // Cleared only after the rows have arrived; earlier, the first load would be counted among
        // the test's own requests.
        backend->clearRequests();
        rig.snacks.clear();
        return c;
    }
    QList<RecordedRequest> loads(int index) const { return backend->requestsTo(index == 1 ? kTabBidIndex : kTabProjectIndex); }
    static void waitIdle(CrmController* c) {
        QTRY_VERIFY(!c->bids().isLoadingBid() && !c->projects().isLoadingProject());
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        serveTabPages(*backend, kTabBidIndex, tabBidRow);
        serveTabPages(*backend, kTabProjectIndex, tabProjectRow);
        // Every row can be opened, but all bids share one detail body, and so do all projects. An
        // id that a test finds afterwards, such as "bt-2", therefore comes from the row and not
        // from the detail reply.
        for (int n = 1; n <= kTabTotal; ++n) {
            backend->onJson("GET", QString("/api/v1/bid/bt-%1/show").arg(n), sample::bidDetail("b-101"));
            backend->onJson("GET", QString("/api/v1/project/approved/pt-%1/show").arg(n),
                            sample::projectDetail(sample::projectIds().first()));
        }
    }
    void cleanup() { rig.stop(); }

    // The scope column is the q_role value sent with lists and exports. Role names count as a
    // whole: "Sales Veltaro" gets the "admin" scope and may print, while plain "Sales" gets
    // "creator" and may not. An empty role is held to the same limits as "Sales".
    void rolesTable_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("admin");
        QTest::addColumn<bool>("print");
        QTest::addColumn<QString>("scope");
        QTest::newRow("Administrator") << "Administrator" << true << true << "admin";
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << false << true << "admin";
        QTest::newRow("Finance") << "Finance" << false << true << "admin";
        QTest::newRow("Engineer Veltaro") << "Engineer Veltaro" << false << true << "admin";
        QTest::newRow("Sales") << "Sales" << false << false << "creator";
        QTest::newRow("Client") << "Client" << false << false << "creator";
        QTest::newRow("none") << "" << false << false << "creator";
    }
    void rolesTable() {
        QFETCH(QString, role);
        QFETCH(bool, admin);
        QFETCH(bool, print);
        QFETCH(QString, scope);
        for (int index : {2, 1}) {
            backend->clearRequests();
            CrmController* c = openTab(index, role);
            QVERIFY(c);
            // openTab() has wiped the record of its own load, so the list is fetched once more to
            // have a request whose q_role can be read.
            QVERIFY(finish(index == 1 ? c->fetchBidList() : c->fetchProjectList()));
            QCOMPARE(loads(index).last().queryValue("q_role"), scope);
            QVERIFY(finish(LeadsView::exportList(c, tab(), index == 1 ? &CrmController::fetchExportBid
                                                                     : &CrmController::fetchExportProject)));
            const QString exportPath = index == 1 ? "/api/v1/bid/export" : "/api/v1/project/approved/export";
            QCOMPARE(backend->requestsTo(exportPath).last().queryValue("q_role"), scope);
            const auto cards = tab()->cards();
            QCOMPARE(cards.size(), kTabPerPage);
            // Only an administrator's cards have a check box at all; for the other roles the
            // pointer is null, not just hidden.
            for (LeadCard* card : cards) QCOMPARE(card->checkBox() != nullptr, admin);
            // The direct project button needs both conditions, the administrator role and the
            // project tab, so it must be missing on the bid tab for everyone.
            QCOMPARE(find("projectCrmAddDirect") != nullptr, admin && index == 2);
            // The first bid row is in "Approval"; the project row's stage is "Approved".
            QTest::mouseClick(cards.first(), Qt::LeftButton, {}, QPoint(cards.first()->width() - 20, 10));
            QTRY_VERIFY(!tabShownEntries().isEmpty());
            QCOMPARE(tabShownEntries().contains("Print Report"), print);
            // The menu is closed before the next round, and screen() turning non-null shows that
            // the tab is on top again.
            qb::Navigator::instance().pop();
            QTRY_VERIFY(screen());
        }
    }

    void searchOnPageThreeKeepsIt() {
        CrmController* c = openTab(2);
        c->fetchProjectWithPagination(3);
        waitIdle(c);
        backend->clearRequests();
        auto* search = find<InputVeltaroSufix>("projectCrmSearch");
        QVERIFY(search);
        QTest::keyClicks(search->editor(), "Sanur");
        QTest::keyClick(search->editor(), Qt::Key_Return);
        // Return alone must send nothing; the request goes out only with the search button below.
        QVERIFY(loads(2).isEmpty());
        search->searchButton()->click();
        QTRY_COMPARE(loads(2).size(), 1);
        // A search stays on the current page and does not go back to page 1, and the same text is
        // sent as both the client name and the project number.
        QCOMPARE(loads(2)[0].queryValue("page"), QString("3"));
        QCOMPARE(loads(2)[0].queryValue("q_client_name"), QString("Sanur"));
        QCOMPARE(loads(2)[0].queryValue("q_project_no"), QString("Sanur"));
    }

    void sortDoneChipCloseAndClear() {
        CrmController* c = openTab(1);
        press(find("bidCrmSort"));
        press(dialog()->findChild<QWidget*>("sortAscending"));
        press(dialog()->findChild<QWidget*>("sortDateCreated"));
        press(dialog()->findChild<QWidget*>("dialogFilledButton"));
        QTRY_COMPARE(loads(1).size(), 1);
        QCOMPARE(loads(1)[0].queryValue("q_order_type"), QString("asc"));
        QCOMPARE(loads(1)[0].queryValue("q_order_by"), QString("created_at"));
        QTRY_VERIFY(find<QLabel>("crmSortChipText"));
        QCOMPARE(find<QLabel>("crmSortChipText")->text(), QString("Ascending / Date Created"));
        // The sorted load must have ended before the requests are cleared, so that the counts of
        // the next step start from nothing.
        waitIdle(c);

        // The close icon: no chip change, no reload; the next load is sorted so.
        backend->clearRequests();
        press(find("bidCrmSort"));
        // The direction is chosen but the dialog is left by its close icon. The choice is still
        // stored at that moment: the chip keeps its old text, yet the page change below already
        // asks for "desc".
        press(dialog()->findChild<QWidget*>("sortDescending"));
        dialog()->findChild<QToolButton*>("dialogHeadingClose")->click();
        QVERIFY(screen());
        QVERIFY(loads(1).isEmpty());
        QCOMPARE(find<QLabel>("crmSortChipText")->text(), QString("Ascending / Date Created"));
        // The last box of the page bar moves one page on, from 1 to 2, although there are three
        // pages; the check of bidPage() further down relies on this.
        press(tab()->frame()->pageBar()->boxes().last());
        QTRY_COMPARE(loads(1).size(), 1);
        QCOMPARE(loads(1)[0].queryValue("q_order_type"), QString("desc"));
        waitIdle(c);

        // The chip's clear: an unsorted reload.
        backend->clearRequests();
        // Clearing must empty both the field and the direction, in the request as well as on
        // screen, where the chip disappears.
        find<QToolButton>("crmSortChipClear")->click();
        QTRY_COMPARE(loads(1).size(), 1);
        QCOMPARE(loads(1)[0].queryValue("q_order_by"), QString());
        QCOMPARE(loads(1)[0].queryValue("q_order_type"), QString());
        QTRY_VERIFY(!find("crmSortChip"));
        waitIdle(c);

        // "Bid" again from another tab: search and sort reset, the page kept.
        c->leads().orderType = QString("asc");
        c->leads().isSortApplied = true;
        c->bids().searchBid.current()->setText("x");
        QCOMPARE(c->bids().bidPage(), 2);
        // The project tab comes first because the reset belongs to entering the bid tab from
        // another one. Its load is waited for and then wiped, leaving only the bid request to
        // count.
        CardMenuCRM::select(c, 2);
        waitIdle(c);
        backend->clearRequests();
        CardMenuCRM::select(c, 1);
        QTRY_COMPARE(loads(1).size(), 1);
        QCOMPARE(loads(1)[0].queryValue("page"), QString("2"));
        QCOMPARE(loads(1)[0].queryValue("q_client_name"), QString());
        QCOMPARE(loads(1)[0].queryValue("q_order_type"), QString());
        QVERIFY(!c->leads().isSortApplied());
    }

    void exportSavesOrStops_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<bool>("status");
        QTest::newRow("bid ok") << 1 << true;
        QTest::newRow("bid refused") << 1 << false;
        QTest::newRow("project ok") << 2 << true;
        QTest::newRow("project refused") << 2 << false;
    }
    void exportSavesOrStops() {
        QFETCH(int, index);
        QFETCH(bool, status);
        QTemporaryDir dir;
        // The picker takes the place of the desktop service: it answers with the temporary folder,
        // which is removed at the end of the test, and counts how often it was asked.
        FolderPicker picker;
        picker.folder = dir.path();
        qb::Desktop::setInstance(&picker);
        const QString path = index == 1 ? "/api/v1/bid/export" : "/api/v1/project/approved/export";
        // The reply's data is the address of the file, and its last part, "leads-export.xlsx", is
        // the name expected in the chosen folder.
        backend->onJson("GET", path, crm_samples::envelope(status, "m", (backend->baseUrl() + "files/leads-export.xlsx").toStdString()));
        openTab(index);
        find<QToolButton>(index == 1 ? "bidCrmExport" : "projectCrmExport")->click();
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        if (status) {
            QTRY_VERIFY(QFile::exists(QDir(dir.path()).filePath("leads-export.xlsx")));
            QCOMPARE(picker.asked, 1);
        } else {
            // Proving that nothing happens needs a wait: only when all work has settled does a
            // count of 0 show that a refused export asks for no folder.
            QVERIFY(qbtest::settle());
            QCOMPARE(picker.asked, 0);
        }
        qb::Desktop::setInstance(nullptr);
    }

    // A delete can be turned down in two ways, by status false in an ordinary 200 reply or by HTTP
    // 403, and both must have the same effect on the selection and the message.
    void deleteAcrossPages_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<bool>("status");
        QTest::newRow("project ok") << 2 << 200 << true;
        QTest::newRow("project refused") << 2 << 200 << false;
        QTest::newRow("bid forbidden") << 1 << 403 << false;
        QTest::newRow("bid ok") << 1 << 200 << true;
    }
    void deleteAcrossPages() {
        QFETCH(int, index);
        QFETCH(int, httpStatus);
        QFETCH(bool, status);
        backend->onJson("DELETE", "/api/v1/lead/delete_selected", crm_samples::envelope(status, "m"), httpStatus);
        CrmController* c = openTab(index);
        const QString prefix = index == 1 ? "bidCrm" : "projectCrm";
        // Visibility is asked relative to the tab, so the answer depends on the button and what
        // lies between the two, not on whether the window itself is showing.
        QVERIFY(!find(prefix + "Delete")->isVisibleTo(tab()));
        tab()->cards()[0]->checkBox()->click();
        QVERIFY(find(prefix + "Delete")->isVisibleTo(tab()));
        // The selection has to survive a page change. On page 2 the card at position 1 is row (2 -
        // 1) * 5 + 1 + 1 = 7, hence the ids ending in 7 below.
        press(tab()->frame()->pageBar()->boxes().last());
        waitIdle(c);
        QTRY_COMPARE(tab()->cards().size(), kTabPerPage);
        tab()->cards()[1]->checkBox()->click();
        const QString a = index == 1 ? "bt-1" : "pt-1";
        const QString b = index == 1 ? "bt-7" : "pt-7";
        // The ids stand in the order in which they were ticked, and the same order is expected in
        // the request body.
        QCOMPARE(c->leads().selectedIds(), QList<QString>({a, b}));
        backend->clearRequests();
        press(find(prefix + "Delete"));
        QCOMPARE(dialog()->findChild<QLabel*>("dialogTitle")->text(), index == 1 ? QString("Delete BID") : QString("Delete Project"));
        press(dialog()->findChild<QWidget*>("dialogFilledButton"));
        // The list is loaded again once whether the delete was accepted or refused, so this holds
        // for every row of the table.
        QTRY_COMPARE(loads(index).size(), 1);
        const auto sent = backend->requestsTo("/api/v1/lead/delete_selected");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].json, Json({{"selected", Json::array({a.toStdString(), b.toStdString()})}}));
        waitIdle(c);
        if (status) {
            QCOMPARE(rig.snacks, QStringList{"Delete CRM Successful"});
            QVERIFY(c->leads().selectedIds.isEmpty());
        } else {
            QVERIFY(!rig.snacks.contains("Delete CRM Successful"));
            // After a refusal both ids stay selected; only a successful delete empties the
            // selection.
            QCOMPARE(c->leads().selectedIds.size(), 2);
        }
    }

    void projectMenuAndPrint() {
        // Finance is one of the roles without check boxes that may still print, so "Print Report"
        // closes the expected list.
        CrmController* c = openTab(2, "Finance");
        LeadCard* card = tab()->cards().first();
        QCOMPARE(card->findChild<QLabel*>("projectTitle")->text(), QString("P-1-2 Site"));
        // The served row has no percentage of its own, and the label then reads "0%" and not an
        // empty text.
        QCOMPARE(card->findChild<QLabel*>("projectHistory")->text(), QString("0%"));
        QCOMPARE(tab()->cards()[1]->findChild<QLabel*>("projectTitle")->text(), QString("P-2 Site"));
        QVERIFY(finish(c->openProjectRow(c->projects().projectList.at(0), ProjecCRMView::titleOf(c->projects().projectList.at(0)))));
        QTRY_COMPARE(tabShownEntries(), QStringList({"Survey Report", "Proposal Report", "Commission Survey Report",
                                                     "Project Report", "Print Report"}));
        QCOMPARE(c->recordMenu().heading, QString("P-1-2 Site"));
        QCOMPARE(c->projects().projectId(), QString("pt-1"));
        QCOMPARE(c->shared().isStatusCRM(), QString("Project"));
        // Entries that lead to a report form carry the title "Project"; the last two of the menu
        // are left out of this check.
        for (const auto& e : c->recordMenu().entries)
            if (e.text != "Project Report" && e.text != "Print Report") QCOMPARE(e.title.value_or(QString()), QString("Project"));
        backend->clearRequests();
        auto* tile = dialog()->findChild<Subcategory*>("recordEntry Print Report");
        tile->button()->click();
        // The page is recognised by its class name as text, which spares the test the header of
        // the report page.
        QTRY_COMPARE(QString(qb::Navigator::instance().currentWidget()->metaObject()->className()), QString("PrintReport"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/connection/index").size(), 1);
        // The report asks for connections by lead id, and for a project the id sent is that of the
        // project row.
        QCOMPARE(backend->requestsTo("/api/v1/lead/connection/index")[0].queryValue("q_lead_id"), QString("pt-1"));
    }

    // The stage decides the entries and the role only whether "Print Report" is added: "Offer"
    // gives an administrator five entries and a sales user the first four. In the two revision
    // stages even the administrator gets no print entry.
    void bidMenuByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("empties");
        const QStringList offer{"Survey Report", "Proposal Report", "Commission Survey Report", "Flexilease Offer"};
        QTest::newRow("Proposal Revision") << "Proposal Revision" << "Administrator"
                                           << QStringList{"Survey Report", "Proposal Revision Report"} << "Proposal Revision"
                                           << false;
        QTest::newRow("Sales Revision") << "Sales Revision" << "Administrator"
                                        << QStringList{"Survey Report", "Proposal Revision Report", "Sales Revision Report"}
                                        << "Project" << true;
        QTest::newRow("Offer admin") << "Offer" << "Administrator" << (offer + QStringList{"Print Report"}) << "Bid Offer" << true;
        QTest::newRow("Offer sales") << "Offer" << "Sales" << offer << "Bid Offer" << true;
        QTest::newRow("Approval") << "Approval" << "Engineer Veltaro" << (offer + QStringList{"Print Report"}) << "Bid Approval"
                                  << true;
    }
    void bidMenuByStage() {
        QFETCH(QString, stage);
        QFETCH(QString, role);
        QFETCH(QStringList, entries);
        QFETCH(QString, title);
        QFETCH(bool, empties);
        CrmController* c = openTab(1, role);
        // The row is handed straight to openBidRow(), so its stage can be set freely without
        // changing the served list. It keeps the id "bt-2", for which init() has set up a detail
        // reply.
        Json row = tabBidRow(2);
        row["status_sub"] = stage.toStdString();
        const auto d = qb::fromJson<bid::bid_list::Datum>(row);
        QVERIFY(d);
        QVERIFY(finish(c->openBidRow(*d, BidCRMView::titleOf(*d))));
        QTRY_COMPARE(tabShownEntries(), entries);
        QCOMPARE(c->shared().statusSub(), stage);
        QCOMPARE(c->bids().bidId(), QString("bt-2"));
        const auto& first = c->recordMenu().entries.first();
        QCOMPARE(first.title.value_or(QString()), title);
        // The flag is false only for "Proposal Revision" among the stages tested; a "Sales
        // Revision" menu starts with the same "Survey Report" entry but has it set.
        QCOMPARE(first.emptiesCommission, empties);
        for (const auto& e : c->recordMenu().entries) QVERIFY(!e.leaves);
    }

    // Version 1 is treated like no version and stays out of the title; from 2 on it is shown as
    // "v2". Without an address the title ends after the version, with no trailing space.
    void bidTitlesAndStars_data() {
        QTest::addColumn<int>("version");  // 0: absent
        QTest::addColumn<bool>("site");
        QTest::addColumn<int>("priority");  // -1: absent
        QTest::addColumn<QString>("title");
        QTest::addColumn<int>("stars");
        QTest::newRow("no version") << 0 << true << 0 << "B-1 Home" << 0;
        QTest::newRow("version 1") << 1 << true << 3 << "B-1 Home" << 3;
        QTest::newRow("version 2") << 2 << true << 1 << "B-1 v2 Home" << 1;
        QTest::newRow("no site") << 2 << false << -1 << "B-1 v2" << 0;
    }
    void bidTitlesAndStars() {
        QFETCH(int, version);
        QFETCH(bool, site);
        QFETCH(int, priority);
        QFETCH(QString, title);
        QFETCH(int, stars);
        // Row 1 brings version 2, priority 1 and stage "Approval". Fields are then overwritten, or
        // erased where the table says absent, so that the key is really missing from the reply and
        // not just null.
        Json row = tabBidRow(1);
        if (version) row["bid_version"] = version;
        else row.erase("bid_version");
        if (!site) row.erase("contact_address");
        if (priority >= 0) row["priority"] = priority;
        else row.erase("priority");
        row.erase("histories");
        // Replaces the paged list with a single row and must come before openTab(), which performs
        // the load.
        backend->onJson("GET", kTabBidIndex,
                        crm_samples::envelope(true, "Success", crm_samples::pagedReply({row}, 1, 5, 1, backend->baseUrl() + "api/v1/bid/index")));
        openTab(1);
        QCOMPARE(tab()->cards().size(), 1);
        LeadCard* card = tab()->cards().first();
        QCOMPARE(card->findChild<QLabel*>("bidTitle")->text(), title);
        QCOMPARE(card->findChildren<QLabel*>("bidStar").size(), stars);
        QCOMPARE(card->findChild<QLabel*>("bidStage")->text(), QString("Approval"));
        QCOMPARE(card->findChild<QLabel*>("bidClient")->text(), QString("Client 1"));
        QCOMPARE(card->findChild<QLabel*>("bidHistory")->text(), QString());
    }

    void failedLoadOpensNoMenu() {
        // Only the first row's detail is refused; the second keeps the good reply from init() and
        // shows that a failure does not block later menus.
        backend->onJson("GET", "/api/v1/bid/bt-1/show", crm_samples::envelope(false, "No"));
        CrmController* c = openTab(1);
        QObject watcher;
        int menus = 0;
        // The connection is tied to the local watcher and ends with it, so the lambda is not
        // called after the counter it refers to has gone.
        connect(c, &CrmController::recordMenuReady, &watcher, [&menus] { ++menus; });
        QTest::mouseClick(tab()->cards()[0], Qt::LeftButton, {}, QPoint(tab()->cards()[0]->width() - 20, 10));
        QTRY_COMPARE(rig.snacks, QStringList{"Unable to load this record"});
        QCOMPARE(menus, 0);
        QVERIFY(screen());
        QTest::mouseClick(tab()->cards()[1], Qt::LeftButton, {}, QPoint(tab()->cards()[1]->width() - 20, 10));
        QTRY_COMPARE(menus, 1);
        // Row 2 has version 1 + 2 % 3 = 3, hence "v3" in the heading.
        QCOMPARE(c->recordMenu().heading, QString("B-2 v3 Home"));
        QCOMPARE(rig.snacks.size(), 1);
    }

    void addDirectProjectStartsTheForm() {
        CrmController* c = openTab(2);
        // Leftovers of an earlier record are planted in the lead form, the project and the shared
        // state, so that each check below shows a value being reset and not one that was empty
        // from the start.
        c->leadForm().clientName.current()->setText("Old");
        c->projects().projectNo.current()->setText("P-9");
        c->projects().groupId = QString("g1");
        c->shared().leadId.set(c->shared().ticket(), QString("101"));
        c->shared().isEdit = true;
        c->projects().projectDateText = QString("05 January 2024");
        press(find("projectCrmAddDirect"));
        QCOMPARE(c->menu().formMode(), 1);
        QVERIFY(!c->shared().isEdit());
        QVERIFY(!c->record().isProductDirect());
        QVERIFY(!c->projects().hasSystemData());
        QCOMPARE(c->leadForm().clientName.text(), QString());
        QCOMPARE(c->projects().projectNo.text(), QString());
        QVERIFY(c->projects().groupId().isEmpty());
        QVERIFY(c->shared().leadId().isEmpty());
        // The old date is replaced by today's, held in year-month-day form, unlike the display
        // text planted above.
        QCOMPARE(c->projects().projectDate(), QDate::currentDate().toString("yyyy-MM-dd"));
        QTRY_VERIFY(!backend->requestsTo("/api/v1/contact/index").isEmpty());
        QTRY_VERIFY(!backend->requestsTo("/api/v1/group/index").isEmpty());
        QTRY_VERIFY(find("EditProjectView"));
    }

    void emptyAndLoading_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("title");
        QTest::newRow("bid") << 1 << "No bid yet";
        QTest::newRow("project") << 2 << "No project yet";
    }
    // The reply is held back so that the loading state can be looked at for as long as needed,
    // then let through to reach the empty state in the same run.
    void emptyAndLoading() {
        QFETCH(int, index);
        QFETCH(QString, title);
        const QString path = index == 1 ? kTabBidIndex : kTabProjectIndex;
        CrmController* c = openTab(index);
        backend->onJson("GET", path,
                        crm_samples::envelope(true, "Success", crm_samples::pagedReply({}, 1, 5, 0, backend->baseUrl() + path.mid(1))));
        backend->hold("GET", path);
        // The fetch is deliberately not waited for: its reply is on hold, and the placeholders
        // must already be there when the call returns.
        if (index == 1) c->fetchBidList();
        else c->fetchProjectList();
        QCOMPARE(tab()->findChildren<ShimmerRowPlaceholder*>().size(), 10);
        QVERIFY(tab()->cards().isEmpty());
        // Holding is switched off first so that later requests pass straight through, then the one
        // already waiting is released.
        backend->stopHolding();
        backend->release(0);
        waitIdle(c);
        const QString prefix = index == 1 ? "bidCrm" : "projectCrm";
        QTRY_VERIFY(find(prefix + "Empty"));
        QCOMPARE(find(prefix + "Empty")->findChild<QLabel*>("screenBlankTitle")->text(), title);
        // With a total of 0 the tab has no page bar at all.
        QVERIFY(!tab()->frame()->pageBar());
    }
};

QB_TEST(CrmRecordTabsTest)
#include "crm_record_tabs_test.moc"
