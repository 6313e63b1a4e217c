/*
 * Drives the CRM screen's lead list, menu and app bar against a fake back end and checks both what
 * is drawn and which requests are sent. A test opens the screen for a role, finds widgets by
 * object name in whatever page or dialog is on top, presses them, and compares the controller's
 * state with the requests the back end recorded. Loads are asynchronous, so their results are
 * awaited with the QTRY macros. That nothing was started is checked at once, because the loading
 * flag goes up as soon as a load begins.
 */
#include "crm_fixture.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/crm/card_content_crm.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "infrastructure/component/organism/crm/organism_crm.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/system_blank.h"
#include "platform/alerts.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QToolButton>

using qb::Json;
using namespace crmfixture;

// init() and cleanup() run around every test and every data row, so canned answers, selections and
// recorded requests don't carry over from one case to the next.
class LeadsViewTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* backend = nullptr;

    // The tests count on this returning with the first page already shown and no list request left
    // in the log: they read cards() straight away and expect the next load to be number one.
    CrmController* open(const QString& role = QStringLiteral("Administrator")) { return rig.openCrm(role); }
    // Null while a dialog is on top, because the dialog is then the current widget. leadsView() is
    // null then too, and a successful cast after a press is the tests' proof that the dialog has
    // closed.
    static CrmScreen* screen() { return qobject_cast<CrmScreen*>(qb::Navigator::instance().currentWidget()); }
    template <class W = QWidget>
    static W* find(const char* name) {
        for (QWidget* top : {qb::Navigator::instance().currentWidget(), static_cast<QWidget*>(screen())})
            if (top)
                if (auto* w = top->findChild<W*>(QString::fromLatin1(name))) return w;
        return nullptr;
    }
    static LeadsView* leadsView() { return screen() ? screen()->findChild<LeadsView*>() : nullptr; }
    static QWidget* dialog() { return qb::Navigator::instance().currentWidget(); }
    // Takes a plain QWidget so that the result of find() can be passed in directly. A null or a
    // widget that isn't a button is recorded as a failure here instead of crashing, but the
    // calling test carries on.
    static void press(QWidget* w) {
        auto* b = qobject_cast<QAbstractButton*>(w);
        QVERIFY(b);
        b->click();
    }
    // Counts from the last clearRequests(), so a test that has already caused loads clears the log
    // before the step it wants to measure.
    QList<RecordedRequest> leadLoads() const { return backend->requestsTo(kLeadIndex); }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
    }
    void cleanup() { rig.stop(); }

    // Only the administrator row expects check boxes; both sales roles must get cards without
    // them.
    void rowsShowTitleStarsAndChecks_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("checks");
        QTest::newRow("Administrator") << "Administrator" << true;
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << false;
        QTest::newRow("Sales") << "Sales" << false;
    }
    void rowsShowTitleStarsAndChecks() {
        QFETCH(QString, role);
        QFETCH(bool, checks);
        // The crmfixture:: prefix is needed because the local variable of the same name already
        // hides the function in its own initializer. Each of the four rows then covers one case:
        // no stars, three stars, no address, and no history.
        QList<Json> rows = crmfixture::rows(1, 4);
        rows[0]["priority"] = 0;
        rows[1]["priority"] = 3;
        rows[2]["contact_address"] = nullptr;
        rows[3]["histories"] = Json::array();
        // Has to be set before open(), which makes the first load.
        backend->onJson("GET", kLeadIndex,
                        crm_samples::envelope(true, "Success", crm_samples::leadPage(rows, 1, 50, 4, backend->baseUrl())));
        open(role);
        LeadsView* view = leadsView();
        QVERIFY(view);
        const auto cards = view->cards();
        QCOMPARE(cards.size(), 4);
        QCOMPARE(cards[0]->starCount(), 0);
        QCOMPARE(cards[0]->findChildren<QLabel*>("leadStar").size(), 0);
        QCOMPARE(cards[1]->findChildren<QLabel*>("leadStar").size(), 3);
        // Without an address the title is the lead number alone. The first card's title must start
        // with "LD-1 " including the space, so something follows the number there.
        QCOMPARE(cards[2]->findChild<QLabel*>("leadTitle")->text(), QString("LD-3"));
        QVERIFY(cards[0]->findChild<QLabel*>("leadTitle")->text().startsWith("LD-1 "));
        QCOMPARE(cards[1]->findChild<QLabel*>("leadHistory")->text(), QString("Lead moved to Survey"));
        QCOMPARE(cards[3]->findChild<QLabel*>("leadHistory")->text(), QString());
        QCOMPARE(cards[1]->findChild<QLabel*>("leadStage")->text(), QString("Survey"));
        for (LeadCard* card : cards) QCOMPARE(card->checkBox() != nullptr, checks);
        // isVisibleTo(view) asks whether the button would show if the view did, so the result
        // doesn't depend on the window being on screen. Delete stays hidden as long as nothing is
        // ticked.
        QVERIFY(!find("leadsDeleteLead")->isVisibleTo(view));
        QVERIFY(find("leadsAddLead")->isVisibleTo(view));
        QVERIFY(view->pageBar());
    }

    void emptyResultShowsTheEmptyState() {
        backend->onJson("GET", kLeadIndex, page(*backend, 1, 0));
        open();
        LeadsView* view = leadsView();
        QVERIFY(view->cards().isEmpty());
        QWidget* empty = find("leadsEmpty");
        QVERIFY(empty);
        QCOMPARE(empty->findChild<QLabel*>("screenBlankTitle")->text(), QString("No leads yet"));
        QVERIFY(find("leadsEmptyAddLead"));
        // The usual add button gives way to the one inside the empty state, so the two aren't
        // offered together.
        QVERIFY(!find("leadsAddLead")->isVisibleTo(view));
        QVERIFY(!view->pageBar());
        press(find("leadsEmptyAddLead"));
        QCOMPARE(screen()->controller()->menu().formMode(), 1);
    }

    void placeholdersWhileLoading() {
        CrmController* c = open();
        // Delays the answer so that the list is still loading when the next lines count the
        // placeholders. For the same reason the fetch isn't waited for.
        rig.slowLeads(200);
        c->fetchLeadList();
        QCOMPARE(leadsView()->findChildren<ShimmerRowPlaceholder*>().size(), 10);
        QTRY_VERIFY(!c->leads().isLoadingLead());
        QTRY_COMPARE(leadsView()->findChildren<ShimmerRowPlaceholder*>().size(), 0);
    }

    void searchRunsOnTheMagnifierOnly() {
        CrmController* c = open();
        auto* search = find<InputVeltaroSufix>("leadsSearch");
        QVERIFY(search);
        QTest::keyClicks(search->editor(), "Sanur");
        QTest::keyClick(search->editor(), Qt::Key_Return);
        // A load would have started at once.
        QVERIFY(!c->leads().isLoadingLead());
        QCOMPARE(c->leads().searchLead.text(), QString("Sanur"));
        search->searchButton()->click();
        QVERIFY(c->leads().isLoadingLead());
        QTRY_VERIFY(!c->leads().isLoadingLead());
        // One request in total proves that neither the typing nor the Return key had sent one
        // before the click.
        QCOMPARE(leadLoads().size(), 1);
        QCOMPARE(leadLoads()[0].queryValue("q_client_name"), QString("Sanur"));
    }

    void selectionAcrossPagesIsDeletedTogether() {
        CrmController* c = open();
        LeadsView* view = leadsView();
        view->cards()[0]->checkBox()->click();
        view->cards()[1]->checkBox()->click();
        QVERIFY(find("leadsDeleteLead")->isVisibleTo(view));
        // The last box is "Next".
        press(view->pageBar()->boxes().last());
        QTRY_VERIFY(!c->leads().isLoadingLead());
        QCOMPARE(c->leads().leadPage(), 2);
        // With 50 leads to a page, page 1 holds ids 1 to 50, so the first card of page 2 is 51.
        QCOMPARE(leadsView()->cards()[0]->property("leadId").toString(), QString("51"));
        leadsView()->cards()[0]->checkBox()->click();
        // Ids stay selected when the page changes and are kept in the order they were ticked: 1
        // and 2 from the first page, then 51.
        QCOMPARE(c->leads().selectedIds(), QList<QString>({"1", "2", "51"}));
        // Unticking and ticking again keeps one entry.
        leadsView()->cards()[0]->checkBox()->click();
        leadsView()->cards()[0]->checkBox()->click();
        // Drops the request for page 2, so the single load awaited below can only be the reload
        // after the delete.
        backend->clearRequests();
        press(find("leadsDeleteLead"));
        QCOMPARE(dialog()->findChild<QLabel*>("dialogTitle")->text(), QString("Delete CRM"));
        QCOMPARE(dialog()->findChild<KitButton*>("dialogOutlinedButton")->look().text, QString("Cancel"));
        press(dialog()->findChild<QWidget*>("dialogFilledButton"));
        // The reload follows the delete request, so once it is recorded the delete can be read
        // without a further wait.
        QTRY_COMPARE(leadLoads().size(), 1);
        const auto sent = backend->requestsTo("/api/v1/lead/delete_selected");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].json, Json({{"selected", Json::array({"1", "2", "51"})}}));
        QVERIFY(AlertVeltaro::instance().current());
        QCOMPARE(AlertVeltaro::instance().current()->message, QString("Delete CRM Successful"));
        QVERIFY(c->leads().selectedIds.isEmpty());
        // The reload asks for the page the user was on, not for page 1.
        QCOMPARE(leadLoads()[0].queryValue("page"), QString("2"));
    }

    void cancelledDeleteSendsNothing() {
        CrmController* c = open();
        leadsView()->cards()[0]->checkBox()->click();
        press(find("leadsDeleteLead"));
        press(dialog()->findChild<QWidget*>("dialogOutlinedButton"));
        QVERIFY(qobject_cast<CrmScreen*>(qb::Navigator::instance().currentWidget()));
        // Anything the dialog had sent would be in before this load.
        QVERIFY(finish(c->fetchLeadList()));
        QVERIFY(backend->requestsTo("/api/v1/lead/delete_selected").isEmpty());
        // Cancelling leaves the tick in place, so the user can press delete again.
        QCOMPARE(c->leads().selectedIds.size(), 1);
    }

    void doneWithPriorityOnlySortsDescendingByPriority() {
        CrmController* c = open();
        press(find("leadsSort"));
        QCOMPARE(dialog()->findChild<QLabel*>("dialogHeading")->text(), QString("Sort and Filter"));
        press(dialog()->findChild<QWidget*>("sortPriority"));
        // A choice in the dialog loads nothing by itself; the filled button does.
        QVERIFY(leadLoads().isEmpty());
        press(dialog()->findChild<QWidget*>("dialogFilledButton"));
        QTRY_COMPARE(leadLoads().size(), 1);
        QCOMPARE(leadLoads()[0].queryValue("q_order_by"), QString("priority"));
        // Only the column was chosen, so no direction is sent, yet the chip reads "Descending /
        // Priority". A null QString equals an empty one, so this holds whether the parameter is
        // absent or blank.
        QCOMPARE(leadLoads()[0].queryValue("q_order_type"), QString());
        auto* chip = find<QLabel>("crmSortChipText");
        QVERIFY(chip);
        QCOMPARE(chip->text(), QString("Descending / Priority"));
        QVERIFY(c->leads().isSortApplied());
        // The chip's clear icon resets and reloads.
        QTRY_VERIFY(!c->leads().isLoadingLead());
        backend->clearRequests();
        find<QToolButton>("crmSortChipClear")->click();
        QTRY_COMPARE(leadLoads().size(), 1);
        QCOMPARE(leadLoads()[0].queryValue("q_order_by"), QString());
        QVERIFY(!c->leads().isSortApplied());
        // Awaited because the chip may go only after the click has been handled, while the request
        // and the flag are already checked above.
        QTRY_VERIFY(!find("crmSortChip"));
    }

    void closeIconKeepsTheChoiceWithoutChipOrReload() {
        CrmController* c = open();
        press(find("leadsSort"));
        press(dialog()->findChild<QWidget*>("sortAscending"));
        auto* asc = dialog()->findChild<KitButton*>("sortAscending");
        // The red border is how the dialog marks the chosen direction.
        QCOMPARE(asc->look().border, KitColor::argb(KitColor::brandRed));
        dialog()->findChild<QToolButton*>("dialogHeadingClose")->click();
        QVERIFY(qobject_cast<CrmScreen*>(qb::Navigator::instance().currentWidget()));
        QVERIFY(!c->leads().isLoadingLead());
        QVERIFY(!c->leads().isSortApplied());
        QVERIFY(!find("crmSortChip"));
        // Turning the page is the first load since the dialog closed. It carries "asc", which
        // shows that the close icon kept the choice and merely didn't apply it at once.
        press(leadsView()->pageBar()->boxes().last());
        QTRY_COMPARE(leadLoads().size(), 1);
        QCOMPARE(leadLoads()[0].queryValue("q_order_type"), QString("asc"));
    }

    // The rows assume a list of four pages. From page 3 the outer boxes ask for 2 and 4, while
    // "Previous" on page 1 and "Next" on page 4 have no url and must do nothing.
    void pageBarAsksForItsPage_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("asked");  // 0: nothing
        QTest::newRow("previous") << 3 << "&laquo; Previous" << 2;
        QTest::newRow("next") << 3 << "Next &raquo;" << 4;
        QTest::newRow("number") << 1 << "4" << 4;
        QTest::newRow("previous without url") << 1 << "&laquo; Previous" << 0;
        QTest::newRow("next without url") << 4 << "Next &raquo;" << 0;
    }
    void pageBarAsksForItsPage() {
        QFETCH(int, shown);
        QFETCH(QString, label);
        QFETCH(int, asked);
        CrmController* c = open();
        c->fetchLeadsWithPagination(shown);
        QTRY_VERIFY(!c->leads().isLoadingLead());
        backend->clearRequests();
        QWidget* box = nullptr;
        const auto links = c->leads().leadMeta().links;
        // Boxes and links are matched by position: the link with the wanted label gives the index
        // of its box. value(i) yields null if there are fewer boxes than links, and the QVERIFY
        // below catches that.
        for (int i = 0; i < links.size(); ++i)
            if (links[i].label == label) box = leadsView()->pageBar()->boxes().value(i);
        QVERIFY(box);
        press(box);
        if (asked) {
            QTRY_COMPARE(leadLoads().size(), 1);
            QCOMPARE(leadLoads()[0].queryValue("page"), QString::number(asked));
        } else {
            // A load would have raised the flag within the click, so checking without a wait is
            // enough to show that nothing started.
            QVERIFY(!c->leads().isLoadingLead());
            QCOMPARE(c->leads().leadPage(), shown);
        }
    }

    void leadsEntryResetsAndReloadsTheLastPage() {
        CrmController* c = open();
        // Sets up a list that differs from a new one in every respect checked below: page 3, a
        // search text, a sort and a selection. The Leads entry must drop all of these but the
        // page.
        c->fetchLeadsWithPagination(3);
        QTRY_VERIFY(!c->leads().isLoadingLead());
        c->leads().searchLead.current()->setText("Sanur");
        c->leads().orderType = QString("asc");
        c->leads().orderBy = QString("priority");
        c->leads().isSortApplied = true;
        c->leads().selectedIds.append("101");
        // Leaves the list for the form first, so the menu entry also has to bring the list back,
        // with form mode 0.
        press(find("leadsAddLead"));
        QVERIFY(find("AddLeadView"));
        backend->clearRequests();
        press(find("crmMenuLeads"));
        QTRY_COMPARE(leadLoads().size(), 1);
        const auto sent = leadLoads()[0];
        QCOMPARE(sent.queryValue("page"), QString("3"));
        QCOMPARE(sent.queryValue("q_client_name"), QString());
        QCOMPARE(sent.queryValue("q_order_type"), QString());
        QCOMPARE(sent.queryValue("q_order_by"), QString());
        QCOMPARE(c->menu().formMode(), 0);
        QVERIFY(c->leads().selectedIds.isEmpty());
        QVERIFY(!c->leads().isSortApplied());
        QTRY_VERIFY(leadsView());
        QCOMPARE(find<InputVeltaroSufix>("leadsSearch")->editor()->text(), QString());
    }

    void bidAndProjectEntriesLoadTheirLists_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("view");
        QTest::newRow("Bid") << "crmMenuBid" << "/api/v1/bid/index" << "BidCRMView";
        QTest::newRow("Project") << "crmMenuProject" << "/api/v1/project/approved/index" << "ProjecCRMView";
    }
    void bidAndProjectEntriesLoadTheirLists() {
        QFETCH(QString, entry);
        QFETCH(QString, path);
        QFETCH(QString, view);
        CrmController* c = open();
        // A selection made in the lead list has to be gone once another menu entry is opened.
        c->leads().selectedIds.append("1");
        press(find(entry.toLatin1().constData()));
        QTRY_COMPARE(backend->requestsTo(path).size(), 1);
        QVERIFY(find(view.toLatin1().constData()));
        QVERIFY(c->leads().selectedIds.isEmpty());
        const auto items = screen()->findChild<CardMenuCRM*>()->items();
        const int selected = entry == "crmMenuBid" ? 1 : 2;
        // Compares two booleans, so it demands the dark background on the chosen entry and its
        // absence on all the others. Bid is entry 1 and Project entry 2, counted from 0.
        for (int i = 0; i < items.size(); ++i)
            QCOMPARE(items[i]->look().background == QColor(0xFF3F3F3F), i == selected);
    }

    void unknownEntryShowsAnEmptyPane() {
        CrmController* c = open();
        // The menu's entries have the indexes 0 to 2, so 3 matches none of them. The pane must
        // turn blank within this assignment, as the next lines don't wait, and no entry may stay
        // highlighted.
        c->menu().menuIndex = 3;
        auto* content = screen()->findChild<CardContentCRM*>();
        QCOMPARE(content->shown(), CardContentCRM::View::Blank);
        QVERIFY(qobject_cast<SystemBlank*>(content->current()));
        for (MenuItem* item : screen()->findChild<CardMenuCRM*>()->items())
            QCOMPARE(item->look().background.alpha(), 0);
    }

    void backArrowWaitsForTheList() {
        CrmController* c = open();
        rig.slowLeads(200);
        c->fetchLeadList();
        GlobalAppBar* bar = screen()->appBar();
        QVERIFY(bar->isLoading());
        // While the list loads the click is ignored and the route stays "/crm". The same click
        // after the load goes to "/home".
        bar->backButton()->click();
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/crm"));
        QTRY_VERIFY(!bar->isLoading());
        bar->backButton()->click();
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/home"));
    }

    void veilTakesEveryTapWhileARecordLoads() {
        CrmController* c = open();
        auto* organism = screen()->findChild<OrganismCRM*>();
        c->shared().isLoadingDetail = true;
        QVERIFY(organism->veil());
        QVERIFY(screen()->appBar()->isLoading());
        // click() goes straight to the button, past anything drawn over it. That the menu index
        // stays 0 shows the tap is refused by more than the veil's position on screen.
        press(find("crmMenuBid"));
        QCOMPARE(c->menu().menuIndex(), 0);
        QVERIFY(backend->requestsTo("/api/v1/bid/index").isEmpty());
        c->shared().isLoadingDetail = false;
        QTRY_VERIFY(!organism->veil());
        press(find("crmMenuBid"));
        QCOMPARE(c->menu().menuIndex(), 1);
    }

    void addLeadOpensAnEmptyForm() {
        CrmController* c = open();
        // Leaves an old client name, a lead type and a lead id behind, so the checks below prove
        // that opening the form clears them and not just that they started empty.
        c->leadForm().clientName.current()->setText("Old");
        c->leadForm().leadType = QString("On Grid");
        c->shared().leadId.set(c->shared().ticket(), QString("101"));
        press(find("leadsAddLead"));
        QCOMPARE(c->menu().formMode(), 1);
        QCOMPARE(c->leadForm().clientName.text(), QString());
        QVERIFY(c->leadForm().leadType().isEmpty());
        QVERIFY(c->shared().leadId().isEmpty());
        QTRY_VERIFY(find("AddLeadView"));
    }

    void exportSavesIntoThePickedFolder_data() {
        QTest::addColumn<bool>("status");
        QTest::newRow("ok") << true;
        QTest::newRow("refused") << false;
    }
    void exportSavesIntoThePickedFolder() {
        QFETCH(bool, status);
        QTemporaryDir dir;
        // Stands in for the desktop's folder dialog: it answers with the temporary folder and
        // counts how often it was asked.
        FolderPicker picker;
        picker.folder = dir.path();
        qb::Desktop::setInstance(&picker);
        backend->onJson("GET", "/api/v1/lead/export",
                        crm_samples::envelope(status, "m", (backend->baseUrl() + "files/leads-export.xlsx").toStdString()));
        CrmController* c = open();
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        if (status) {
            find<QToolButton>("leadsExport")->click();
            QTRY_COMPARE(alerts.size(), 1);
            QCOMPARE(picker.asked, 1);
            // The saved file carries the last part of the url that the back end returned.
            QVERIFY(QFile::exists(QDir(dir.path()).filePath("leads-export.xlsx")));
        } else {
            // A refused export raises no alert to wait for, so the function is called directly and
            // finish() waits for its end. The folder must not be asked for, since there is nothing
            // to save.
            QVERIFY(finish(LeadsView::exportLeads(c, leadsView())));
            QCOMPARE(backend->requestsTo("/api/v1/lead/export").size(), 1);
            QCOMPARE(picker.asked, 0);
            QCOMPARE(alerts.size(), 0);
        }
        qb::Desktop::setInstance(nullptr);
    }
};

// The moc include that follows is needed because a class with Q_OBJECT is defined in this source
// file and not in a header.
QB_TEST(LeadsViewTest)
#include "leads_view_test.moc"
