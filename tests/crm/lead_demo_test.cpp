// The lead form and the lead detail page against the demo back end's leads and contact book, the
// way a user tries them with scripts/run.
#include "crm_fixture.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>

using namespace crmfixture;

// Unlike tests with canned replies, these read back what the demo back end stored, so a value has
// to survive the form, the request and the next load.
class LeadDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;

    CrmController* open() { return openCrmOverDemo(); }
    template <class W = QWidget>
    static W* inTop(const char* name) {
        // Searches the page on top of the navigator at the moment of the call. It gives null while
        // the page or the named widget is not there yet, so callers can poll it.
        QWidget* top = qb::Navigator::instance().currentWidget();
        return top ? top->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    static void type(const char* field, const QString& keys) {
        auto* input = inTop<InputVeltaroText>(field);
        // A failed check here ends only this helper: the failure is recorded, but the calling test
        // runs on to its next line.
        QVERIFY(input);
        auto* line = input->findChild<QLineEdit*>();
        line->setFocus();
        // Real key presses go through the field's own input handling, such as the grouping of
        // digits, as a user's typing does.
        QTest::keyClicks(line, keys);
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startDemo(*backend));
        // Short timings keep snackbars from slowing the tests. The alert object is shared by the
        // whole program, so cleanup() has to put the usual values back.
        AlertVeltaro::instance().setTimings(1, 1);
    }
    void cleanup() {
        resetApp();
        delete backend;
        backend = nullptr;
        // The cache outlives the test, so the refresh token is cleared for whichever class runs
        // next.
        CacheManager().saveRefreshToken(std::nullopt);
        AlertVeltaro::instance().setTimings(3000, 1000);  // the other classes' snackbars stay
    }

    // Add a lead for a person of the contact book, find it in the list, set its priority and
    // surveyor, hand it to the survey and open it again.
    void addedLeadKeepsItsContactThroughItsRoad() {
        CrmController* c = open();
        QVERIFY(c);
        // Both ids come from the sample book itself, so the contact exists and the address belongs
        // to it.
        const QString person = sample::contactWithAddressesAndLinks();
        const QString site = sample::addressOf(person);
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        QVERIFY(c->leadForm().contactList.size() >= 40);
        QVERIFY(finish(AddLeadView::chooseContact(c, person)));
        QVERIFY(!c->leadForm().contactAddressList.isEmpty());
        // The site is set after the contact because choosing a contact clears the address chosen
        // before.
        c->leadForm().contactAddressId = site;
        QVERIFY(!c->shared().leadCategoryList().isEmpty());
        // first() needs a list that is not empty, hence the check above; value(0) for the type
        // gives an empty string if there is no type.
        c->leadForm().leadCategory = c->shared().leadCategoryList().first();
        c->leadForm().leadType = c->shared().leadTypeList().value(0);
        QTRY_VERIFY(inTop("addLeadElectricalUse"));
        type("addLeadElectricalUse", "5500");
        type("addLeadMonthlyBill", "2000000");
        c->leadForm().clientName.current()->setText(QStringLiteral("PT Sinar Surya"));
        QVERIFY(finish(AddLeadView::save(c)));

        auto* page = qobject_cast<LeadDetail*>(qb::Navigator::instance().currentWidget());
        QVERIFY(page);
        // The id is given by the back end when it stores the lead, so the test takes it from the
        // shared state and uses it to find the lead in the list.
        const QString id = c->shared().leadId();
        QVERIFY(!id.isEmpty());
        const auto& lead = c->detail().leadDetail();
        QCOMPARE(lead.contactId.value_or(""), person);
        // The address is optional in the record, so its presence is tested before its id is read.
        QVERIFY(lead.contactAddress && lead.contactAddress->id == site);
        QVERIFY(!LeadDetailView::contactText(c).isEmpty());
        // The typed 5500 and 2000000 come back grouped by thousands with dots: 5.500 and
        // 2.000.000.
        QCOMPARE(LeadDetailView::powerAndBillText(c), QString("5.500 kVA - Rp. 2.000.000"));
        // The list reloads on its own after the save; searching it earlier could miss the new row.
        QTRY_VERIFY(!c->leads().isLoadingLead());
        bool listed = false;
        for (const auto& row : c->leads().leadList()) listed |= row.id == id;
        QVERIFY(listed);

        // Priority and a surveyor, stored and read back.
        c->detail().surveyorIds.assign(c->detail().ticket(), {sample::contactWithAddressesAndLinks()});
        // Changing the priority sends the surveyors along and then loads the detail again, so the
        // checks below read what the server kept and not just what was set here.
        QVERIFY(finish(LeadDetailView::changePriority(c, 2)));
        QCOMPARE(c->detail().priority(), 2);
        QCOMPARE(c->detail().surveyorIds(), QList<QString>{person});
        QVERIFY(c->detail().selfSurveyFlag());

        // The pencil: the edit form finds the contact and the site among its choices.
        QVERIFY(finish(LeadDetailView::editLead(c, page->routeId())));
        QTRY_VERIFY(inTop<DropdownVeltaro>("addLeadContact"));
        QVERIFY(!inTop<DropdownVeltaro>("addLeadContact")->shownText().isEmpty());
        // The "Choose" texts are what a dropdown shows when its stored id matches none of its
        // choices, so a different text means the contact and the site were found.
        QVERIFY(inTop<DropdownVeltaro>("addLeadContact")->shownText() != QString("Choose Contact"));
        QVERIFY(inTop<DropdownVeltaro>("addLeadAddress")->shownText() != QString("Choose Address"));
        QCOMPARE(c->leadForm().electricalUse.text(), QString("5.500"));
        // Leaves the edit form without saving, so the draft is submitted with the values stored
        // before.
        QVERIFY(finish(AddLeadView::cancel(c)));

        // Handed to the survey: the record reads "Survey" on the server too.
        QVERIFY(finish(LeadDetailView::submitDraft(c)));
        QCOMPARE(c->shared().statusSub(), QString("Survey"));
        // The first check reads the stage the pages work with, this one the stage in the loaded
        // record; the two have to agree.
        QCOMPARE(c->detail().leadDetail().statusSub.value_or(""), QString("Survey"));
    }

    // The sample leads belong to contacts of the book, so their edit form shows its choices.
    void sampleLeadEditFindsItsChoices() {
        CrmController* c = open();
        QVERIFY(c);
        // Takes the first listed draft that has an address, since the address dropdown is part of
        // what is checked. If there is none the id stays empty and the check below fails.
        QString draft;
        for (const auto& row : c->leads().leadList())
            if (row.statusSub == QString("Draft") && row.contactAddress) {
                draft = row.id.value_or("");
                break;
            }
        QVERIFY(!draft.isEmpty());
        c->shared().leadId.set(c->shared().ticket(), draft);
        QVERIFY(finish(c->fetchLeadDetail(draft)));
        // Fills the form from the detail loaded just before, so the order of these two calls
        // matters.
        QVERIFY(finish(c->prepareEditLead()));
        QVERIFY(!c->leadForm().contactAddressList.isEmpty());
        QTRY_VERIFY(inTop<DropdownVeltaro>("addLeadAddress"));
        QVERIFY(inTop<DropdownVeltaro>("addLeadContact")->shownText() != QString("Choose Contact"));
        QVERIFY(inTop<DropdownVeltaro>("addLeadAddress")->shownText() != QString("Choose Address"));
    }
};

QB_TEST(LeadDemoTest)
#include "lead_demo_test.moc"
