// Writes PNGs of the lead form and the lead detail page over the demo back end when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_pick_dialog.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "platform/main_window.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QLineEdit>
#include <QTabBar>

using namespace crmfixture;

// Qt Test runs the slots in the order they are declared, and they share one back end, one window
// and the navigator. addForm, editFormAndAlert and draftSubmit build on each other: each begins on
// the page the one before left on top, so they can't be reordered or run alone. The last three go
// back to "/home" and open "/crm" again first.
class LeadPagesScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    qb::MainWindow* window = nullptr;
    QString dir;
    // Looked up again each time "/crm" is reopened. As a QPointer it turns null when the
    // controller is deleted, which is why the waits after a reopening test c before using it.
    QPointer<CrmController> c;

    // A failed check in here returns from this helper only. The failure is recorded, but the
    // calling slot goes on with its next step.
    void shoot(const QString& name) {
        // The page itself, not a snackbar over its app bar.
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(600);  // let dialogs and spinners settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("lead_" + name + ".png")));
    }
    static QWidget* top() { return qb::Navigator::instance().currentWidget(); }
    // Searches only the widget on top and does nothing when the button isn't there. A missing
    // button therefore shows up at the next check, or only as a wrong picture.
    static void press(const char* name) {
        if (auto* b = top() ? top()->findChild<QAbstractButton*>(name) : nullptr) b->click();
    }
    // The object name belongs to the wrapper, while the keys go to the QLineEdit inside it, so the
    // text arrives as key events and not by a setter.
    static void type(const char* field, const QString& keys) {
        auto* input = top()->findChild<InputVeltaroText*>(field);
        QVERIFY(input);
        QTest::keyClicks(input->findChild<QLineEdit*>(), keys);
    }

private slots:
    // Without a target folder it returns before any set-up, leaving backend, window and c null.
    // That is harmless only because init() then skips every slot.
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        window = shots.window;
        c = shots.crm;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    // Also runs when initTestCase returned early, so close() is called on a window that was never
    // opened.
    void cleanupTestCase() { shots.close(); }

    // In the order of a lead's road: the empty form, the filled one, the new lead's detail page,
    // the edit form and its "Alert!", the "Draft" submit dialog and the page in "Survey".
    void addForm() {
        press("leadsAddLead");
        // The form loads its contacts after it opens; a shot taken earlier could show the loading
        // state instead of the empty form.
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        shoot("add_form_empty");
        const QString person = sample::contactWithAddressesAndLinks();
        // Calls the view's own function rather than clicking through a dialog, so that finish()
        // can wait for the end of the work before the next fields are set.
        QVERIFY(finish(AddLeadView::chooseContact(c, person)));
        c->leadForm().contactAddressId = sample::addressOf(person);
        // value(0) gives an empty default when the list has no entries, so missing reference data
        // leaves the field blank instead of crashing the run.
        c->leadForm().leadCategory = c->shared().leadCategoryList().value(0);
        c->leadForm().leadType = c->shared().leadTypeList().value(0);
        type("addLeadElectricalUse", "5500");
        type("addLeadMonthlyBill", "2000000");
        type("addLeadClientName", "PT Sinar Surya Abadi");
        type("addLeadDescription", "Atap pabrik 1.200 m2, sambungan PLN 197 kVA");
        shoot("add_form_filled");
        QVERIFY(finish(AddLeadView::save(c)));
        QTRY_VERIFY(qobject_cast<LeadDetail*>(top()));
        shoot("detail_draft");
    }
    void editFormAndAlert() {
        press("leadDetailPencil");
        QTRY_VERIFY(top() && top()->findChild<AddLeadView*>() && c->shared().isEdit());
        // The edit flag alone doesn't show that the form is complete, so the project status widget
        // is awaited too before the shot.
        QTRY_VERIFY(top()->findChild<QWidget*>("addLeadProjectStatus"));
        shoot("edit_form");
        // Going back from the edit form raises the alert instead of leaving at once. The outlined
        // button then has to lead to the detail page, where draftSubmit starts.
        qb::Navigator::instance().back();
        shoot("edit_alert");
        press("dialogOutlinedButton");
        QTRY_VERIFY(qobject_cast<LeadDetail*>(top()));
    }
    void draftSubmit() {
        // Sets the surveyor straight in the state, as a list of one person; the pick dialog itself
        // is pictured in surveyPeople.
        c->detail().surveyorIds.assign(c->detail().ticket(), {sample::contactWithAddressesAndLinks()});
        QVERIFY(finish(LeadDetailView::changePriority(c, 2)));
        press("leadDetailSubmit");
        shoot("submit_draft_dialog");
        press("dialogFilledButton");
        // The stage is awaited first and the end of the submit second, because the stage can
        // change while the submit is still running and the page still shows it as busy.
        QTRY_COMPARE(c->shared().statusSub(), QString("Survey"));
        QTRY_VERIFY(!c->shared().isSubmitting());
        shoot("detail_survey");
        press("leadDetailSubmit");
        shoot("submit_survey_dialog");
        press("dialogOutlinedButton");
    }

    // The demo's awkward lead ("&" in its name, a long last history entry) found by its name:
    // its card keeps the pane's width and wraps the long text.
    void awkwardLeadRow() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        c = qb::Registry::instance().find<CrmController>();
        QTRY_VERIFY(c && !c->leads().isLoadingLead());
        // Setting the text is not relied on to start a search, so the list is fetched explicitly
        // on the next line.
        c->leads().searchLead.current()->setText(QStringLiteral("Söhne"));
        QVERIFY(finish(c->fetchLeadList()));
        QTRY_VERIFY(!c->leads().isLoadingLead());
        shoot("list_awkward_row");
        c->leads().searchLead.current()->setText(QString());
        nav.offAllNamed("/home");
    }

    // The record dialogs: a lead in "Commission" opened from its row, a bid in "Sales Revision"
    // and a project opened by deep links.
    void recordDialogs() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm");
        c = qb::Registry::instance().find<CrmController>();
        QTRY_VERIFY(c && !c->leads().isLoadingLead());
        // Keeps the first matching row of the page that is loaded. The optional lets a list
        // without such a lead fail at the QVERIFY, before the value is dereferenced.
        std::optional<crm::lead_list::Datum> commission;
        for (const auto& row : c->leads().leadList())
            if (row.statusSub == u"Commission" && !commission) commission = row;
        QVERIFY(commission);
        QVERIFY(finish(c->openLeadRow(*commission)));
        shoot("record_dialog_commission");
        // Each entry pairs a picture name with the route arguments that make "/crm" open straight
        // into that record's dialog.
        const QList<std::pair<const char*, QVariantMap>> links = {
            {"record_dialog_bid_sales_revision",
             {{"isNotif", "Bid"}, {"bidId", "b-103"}, {"statusSub", "Sales Revision"}, {"isStatusCRM", "Bid"},
              {"name", "BID/2026/103 Hotel Puri Indah"}}},
            {"record_dialog_project",
             {{"isNotif", "Project"}, {"projectId", "p-201"}, {"statusSub", "Installation"},
              {"isStatusCRM", "Project"}, {"name", "PRJ/2026/201 Villa Ubud Hijau"}}}};
        // Leaving for "/home" before each link removes the previous dialog, so the isDialog wait
        // can't be met by the one from the last round.
        for (const auto& [name, args] : links) {
            nav.offAllNamed("/home");
            nav.toNamed("/crm", args);
            QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
            shoot(name);
        }
        nav.offAllNamed("/home");
    }

    // The people of a survey: the "Assigned Survey" tab in "Draft" with its pick dialog and in
    // "Survey", then the contact persons with their add, edit and remove dialogs.
    void surveyPeople() {
        auto& nav = qb::Navigator::instance();
        // Puts id, kind and stage into the shared state before opening, since LeadDetail::open()
        // is given nothing but the controller. It also replaces c, so the lines after a call work
        // on the reopened page's controller.
        const auto openLead = [this, &nav](const char* id, const char* stage) {
            nav.offAllNamed("/home");
            nav.toNamed("/crm");
            c = qb::Registry::instance().find<CrmController>();
            QTRY_VERIFY(c && !c->leads().isLoadingLead());
            c->shared().leadId.set(c->shared().ticket(), QString::fromLatin1(id));
            c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
            c->shared().statusSub.set(c->shared().ticket(), QString::fromLatin1(stage));
            LeadDetail::open(c);
            QTRY_VERIFY(qobject_cast<LeadDetail*>(top()));
        };
        const auto tab = [](int i) {
            if (auto* bar = top()->findChild<QTabBar*>("leadContentTabs")) bar->setCurrentIndex(i);
        };
        openLead("101", "Draft");
        tab(0);
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        shoot("assigned_survey_draft");
        press("assignedSurveyAddTop");
        QTRY_VERIFY(top()->findChild<QWidget*>("contactPickRow"));
        if (auto* body = top()->findChild<ContactPickDialog*>()) body->tap(sample::contactWithAddressesAndLinks());
        shoot("pick_dialog_top_row");
        press("dialogOutlinedButton");
        openLead("102", "Survey");
        tab(0);
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        shoot("assigned_survey_survey");
        tab(1);
        QTRY_VERIFY(top()->findChild<QWidget*>("contactPersonCard"));
        shoot("contact_persons");
        press("contactPersonAdd");
        shoot("contact_person_add");
        press("dialogOutlinedButton");
        press("contactPersonEdit");
        shoot("contact_person_edit");
        // press() looks only in the top widget, so this button is found in the edit dialog. Of the
        // two outlined presses below, the first is for the remove dialog and the second for the
        // edit dialog under it.
        press("contactPersonRemove");
        shoot("contact_person_remove");
        press("dialogOutlinedButton");
        press("dialogOutlinedButton");
        tab(0);
        nav.offAllNamed("/home");
    }
};

QB_TEST(LeadPagesScreenshots)
#include "lead_pages_screenshots_test.moc"
