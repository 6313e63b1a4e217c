// Writes PNGs of the CRM's bid and project tabs over the demo back end (an administrator with a
// selection, a sales user, placeholders, empty states, the sort sheet and chip, the delete
// dialogs and the report menus) when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with
// QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/molekul/crm/view/crm_record_tabs.h"
#include "infrastructure/component/molekul/crm/view/edit_project_view.h"
#include "presentation/crm/controllers/crm_direct_project.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "infrastructure/component/molekul/crm/view/lead_card.h"
#include "platform/main_window.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QDir>
#include <QScrollArea>
#include <QScrollBar>

using namespace crmfixture;

// One window, one back end and one controller serve all the tests, so what a test changes is still
// there for the next. showTab loads a tab afresh, cleanup closes what was opened on top and clears
// the selection, and other state has to be put back by the test that set it.
class CrmRecordTabsScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    // Becomes null by itself when the controller is destroyed, and stays null in a skipped run,
    // which is why cleanup tests it before use.
    QPointer<CrmController> c;
    int baseDepth = 0;

    // A failed save returns only from this helper; the calling test is marked failed but carries
    // on with its next steps.
    void grab(const QString& name) {
        QTest::qWait(600);  // shimmers, dialogs and snackbars settle before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("crm_tab_" + name + ".png")));
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // A missing button is passed over silently, so a wrong name shows up as a picture of the
    // unchanged screen and not as a failure.
    static void press(const char* name) {
        if (auto* b = top() ? top()->findChild<QAbstractButton*>(name) : nullptr) b->click();
    }
    // The role is set before the tab is chosen, so the rows load under it. Going through tab 0
    // makes the choice a real change even when the wanted tab is already open, as in tabs(), which
    // shows the same tab twice. The wait's outcome is ignored and the result may be null.
    CrmRecordTab* showTab(int index, const QString& role) {
        c->shared().userRole = role;
        CardMenuCRM::select(c, 0);
        CardMenuCRM::select(c, index);
        (void)QTest::qWaitFor([this] { return !c->bids().isLoadingBid() && !c->projects().isLoadingProject(); }, 5000);
        return top()->findChild<CrmRecordTab*>();
    }

private slots:
    // Without the directory nothing is started: the controller stays null, baseDepth stays 0, and
    // init() then skips each test.
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        c = shots.crm;
        // Taken once the window is open, so cleanup pops only the pages and dialogs that a test
        // pushed above it.
        baseDepth = qb::Navigator::instance().depth();
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanup() {
        auto& nav = qb::Navigator::instance();
        // Stops at the starting depth or as soon as a pop is refused, so a page that will not
        // close cannot make this loop endless.
        while (!dir.isEmpty() && nav.depth() > baseDepth && nav.pop()) {
        }
        if (c) c->leads().selectedIds.clear();
    }
    void cleanupTestCase() { shots.close(); }

    void tabs_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("bid") << 1;
        QTest::newRow("project") << 2;
    }
    void tabs() {
        QFETCH(int, index);
        const QString tag = QTest::currentDataTag();
        CrmRecordTab* t = showTab(index, "Administrator");
        // More than three cards are needed because the ones at positions 1 and 3 are ticked next.
        QVERIFY(t && t->cards().size() > 3);
        t->cards()[1]->checkBox()->click();
        t->cards()[3]->checkBox()->click();
        grab(tag + "_administrator_selection");
        press(index == 1 ? "bidCrmDelete" : "projectCrmDelete");
        grab(tag + "_delete_dialog");
        press("dialogOutlinedButton");
        // Changing role or tab through showTab does not clear the ticks itself, so it is done here
        // before the sales picture.
        c->leads().selectedIds.clear();
        showTab(index, "Sales");
        grab(tag + "_sales");
        // The flag is raised by hand with no request behind it, so no reply can end the loading
        // state while the picture is taken.
        if (index == 1) c->bids().isLoadingBid = true;
        else c->projects().isLoadingProject = true;
        grab(tag + "_loading");
        if (index == 1) {
            // The flag goes down before the list is emptied, so that the picture shows the empty
            // state and not the placeholders.
            c->bids().isLoadingBid = false;
            c->bids().bidList.clear();
        } else {
            c->projects().isLoadingProject = false;
            c->projects().projectList.clear();
        }
        grab(tag + "_empty");
    }
    void sortSheetAndChip() {
        showTab(2, "Administrator");
        press("projectCrmSort");
        press("sortAscending");
        press("sortDateCreated");
        grab("sort_sheet");
        press("dialogFilledButton");
        // The picture of the chip waits until the sorted reload has ended.
        QTRY_VERIFY(!c->projects().isLoadingProject());
        grab("sort_chip");
    }
    void menus_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("stage");
        QTest::newRow("project") << 2 << "";
        QTest::newRow("bid_offer") << 1 << "Offer";
        QTest::newRow("bid_proposal_revision") << 1 << "Proposal Revision";
        QTest::newRow("bid_sales_revision") << 1 << "Sales Revision";
    }
    void menus() {
        QFETCH(int, index);
        QFETCH(QString, stage);
        CrmRecordTab* t = showTab(index, "Administrator");
        QVERIFY(t);
        int row = 0;
        if (index == 1) {
            const auto& list = c->bids().bidList();
            row = -1;
            // The loop does not stop at a match, so the last row in the wanted stage is used; with
            // none, row stays -1 and the check below names the stage.
            for (int i = 0; i < list.size(); ++i)
                if (list[i].statusSub.value_or(QString()) == stage) row = i;
            QVERIFY2(row >= 0, qPrintable(stage));
        }
        LeadCard* card = t->cards()[row];
        // The point is counted from the card's right edge, so it lands on the same spot whatever
        // width the window gives the card.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() - 20, 10));
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().depth() > baseDepth, 5000);
        grab(QString("menu_") + QTest::currentDataTag());
    }
    void projectForm() {
        showTab(2, "Administrator");
        crmdirect::startDirectProject(*c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        grab("form_add_empty");
        // A contact without addresses.
        c->leadForm().contactId = c->leadForm().contactList.isEmpty() ? QString("x")
                                                                        : c->leadForm().contactList().last().id.value_or(QString());
        c->leadForm().contactAddressList.assign({});
        grab("form_add_contact");
        c->leadForm().isLoadingContact = true;
        c->leadForm().isLoadingAddress = true;
        grab("form_loading_dropdowns");
        c->leadForm().isLoadingContact = false;
        c->leadForm().isLoadingAddress = false;
        EditProjectView::chooseDate(c);
        grab("form_date_dialog");
        // The date dialog has to go first: top() must be the form again when the scroll area is
        // looked up below.
        qb::Navigator::instance().pop();
        c->shared().isEdit = true;
        c->record().isProductDirect.set(c->record().ticket(), true);
        c->projects().projectSub.current()->setText("null");
        c->projects().projectDateText = QString("05 January 2024");
        grab("form_edit");
        if (auto* scroll = top()->findChild<QScrollArea*>("editProjectScroll"))
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        grab("form_edit_lower");
        // Edit mode and form mode are put back by hand because cleanup() does not touch them and
        // the controller is shared.
        c->shared().isEdit = false;
        c->menu().formMode = 0;
    }
};

QB_TEST(CrmRecordTabsScreenshots)
#include "crm_record_tabs_screenshots_test.moc"
