/*
 * Drives the lead form and the lead detail page against a fake back end with fixed replies, and
 * checks both what the widgets show and which requests go out. A test opens the CRM controller,
 * fills its state or replaces a reply, then acts through a view's functions or by clicking a
 * button. The request log and the snackbar list are shared by the steps of a test, so they are
 * emptied just before a step whose effects are counted. Loads run asynchronously, so their results
 * are polled, while resets that must happen at once are checked without waiting.
 */
#include "crm_fixture.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/molekul/crm/view/add_lead_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/molekul/crm/view/leads_view.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/alerts.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_direct_project.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_lead_list_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QSignalSpy>

using qb::Json;
using namespace crmfixture;

namespace {

// The user is passed as JSON rather than text so that a row can carry null names as well as empty
// ones.
Json contactRow(const char* id, Json user) {
    return Json{{"id", id}, {"user", std::move(user)}};
}

Json userOf(Json first, Json middle, Json last, const char* email) {
    // The name is the same "x" for each user. It appears in no expected text, so a display that
    // fell back to it would fail.
    return Json{{"name", "x"}, {"email", email}, {"first_name", first}, {"middle_name", middle}, {"last_name", last}};
}

// Wraps the rows in the paged form of the contact list, with a total equal to the number of rows,
// so the page counts as complete.
Json contactPage(const QList<Json>& rows) {
    Json list = Json::array();
    for (const auto& r : rows) list.push_back(r);
    return crm_samples::envelope(true, "Success", {{"data", list}, {"meta", {{"total", int(rows.size())}}}});
}

}  // namespace

class LeadFormDetailTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    // A reference to the rig's own list, so clearing it here clears what the rig records. It is
    // declared after the rig because members are initialized in that order.
    QStringList& snacks = rig.snacks;

    CrmController* open() { return rig.openCrm(); }
    static AddLeadView* form() {
        // Finds the form below the page on top at the time of the call. With a dialog or the
        // detail page on top it gives null, so a result that is not null also shows that the form
        // is the page in view.
        QWidget* top = qb::Navigator::instance().currentWidget();
        return top ? top->findChild<AddLeadView*>() : nullptr;
    }
    template <class W = QWidget>
    static W* inForm(const char* name) {
        AddLeadView* f = form();
        return f ? f->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    // The cast gives null when another page is on top, which lets the tests use this both to fetch
    // the page and to check that it is open.
    static LeadDetail* detailPage() { return qobject_cast<LeadDetail*>(qb::Navigator::instance().currentWidget()); }
    template <class W = QWidget>
    static W* inDetail(const char* name) {
        LeadDetail* d = detailPage();
        return d ? d->findChild<W*>(QString::fromLatin1(name)) : nullptr;
    }
    void type(const char* field, const QString& keys) {
        // Types as a user would, so the field's input handling runs. A failed check returns from
        // this helper only; the test itself goes on with the failure recorded.
        auto* input = inForm<InputVeltaroText>(field);
        QVERIFY(input);
        auto* line = input->findChild<QLineEdit*>();
        QVERIFY(line);
        line->setFocus();
        QTest::keyClicks(line, keys);
    }
    void serveContacts() {
        // Two contacts for the two ways a name is shown: c1 has a first and a last name with a
        // null middle one, c2 has empty names and only an email. They also differ in addresses: c1
        // has one, c2 has none.
        backend->onJson("GET", "/api/v1/contact/index",
                        contactPage({contactRow("c1", userOf("ana", nullptr, "PUTRI", "ana@example.test")),
                                     contactRow("c2", userOf("", "", "", "budi@example.test"))}));
        backend->onJson("GET", "/api/v1/contact/address/index/c1",
                        crm_samples::envelope(true, "Success",
                                              {{"data", Json::array({{{"id", "a1"}, {"name", "rumah utama"}}})},
                                               {"meta", {{"total", 1}}}}));
        backend->onJson("GET", "/api/v1/contact/address/index/c2",
                        crm_samples::envelope(true, "Success", {{"data", Json::array()}, {"meta", {{"total", 0}}}}));
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        // The rig has to start first: it creates the back end that the next lines read and add
        // replies to.
        QVERIFY(rig.start(this));
        backend = rig.backend;
        serveContacts();
    }
    void cleanup() {
        rig.stop();
    }

    // "Add Direct Project": every value of the form starts empty, the project date today, the
    // contacts and customer groups loading, the form shown.
    void aDirectProjectStartsEmpty() {
        CrmController* c = open();
        CrmProjectState& p = c->projects();
        CrmLeadFormState& f = c->leadForm();
        // Puts leftovers of an earlier edit into each value the reset is expected to clear, so
        // that a value it skips still shows its old content below.
        c->shared().isEdit = true;
        c->record().isProductDirect.set(c->record().ticket(), true);
        p.hasSystemData = true;
        f.contactId = "ct-1";
        f.contactAddressId = "ad-1";
        f.leadCategory = "Residential";
        f.leadType = "On Grid";
        c->shared().leadId.set(c->shared().ticket(), "l-1");
        f.projectStatus = "Running";
        p.systemType = "Hybrid";
        p.groupId = "g-1";
        // One list of pointers serves to fill the fields and to check them afterwards, so a field
        // added here is covered in both places. Some belong to the lead form, others to the
        // project or record state.
        QList<TextFieldHolder*> fields{&f.electricalUse, &f.clientName, &f.description, &f.estimatedMonthlyBill,
                                       &p.projectNo, &p.projectName, &c->record().amountFinal, &p.capacity,
                                       &p.storageCapacity, &p.contractNo, &c->record().ppnField};
        for (TextFieldHolder* field : fields) field->current()->setText("old");
        // Opening the page sends requests of its own, so the log is emptied to leave just those of
        // the new form.
        backend->clearRequests();
        // The values are checked right after this call, without waiting: the reset has to be done
        // before the first reply, or the form would show old values while it loads.
        crmdirect::startDirectProject(*c);
        QCOMPARE(c->menu().formMode(), 1);
        QVERIFY(!c->shared().isEdit() && !c->record().isProductDirect() && !p.hasSystemData());
        for (const QString& v : {f.contactId(), f.contactAddressId(), f.leadCategory(), f.leadType(), c->shared().leadId(),
                                 f.projectStatus(), p.systemType(), p.groupId()})
            QCOMPARE(v, QString());
        for (TextFieldHolder* field : fields) QCOMPARE(field->text(), QString());
        QCOMPARE(p.projectDate(), QDate::currentDate().toString("yyyy-MM-dd"));
        // The customer groups and the contacts load in the background, so their requests are
        // polled for.
        QTRY_VERIFY(!backend->requestsTo("/api/v1/group/index").isEmpty());
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        QVERIFY(!backend->requestsTo("/api/v1/contact/index").isEmpty());
    }

    void contactDisplayNames() {
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        QCOMPARE(c->leadForm().contactList.size(), 2);
        auto* contact = inForm<DropdownVeltaro>("addLeadContact");
        QVERIFY(contact);
        // "ana" and "PUTRI" with a null middle name become "Ana Putri": each part is capitalized,
        // and the missing one leaves no second space.
        contact->choose(0);
        QCOMPARE(contact->shownText(), QString("Ana Putri"));
        // The dropdown is looked up again after a choice instead of keeping the old pointer, so
        // the check reads the one the form holds now.
        contact = inForm<DropdownVeltaro>("addLeadContact");
        contact->choose(1);
        // With all three names empty, the email stands in for the name and is shown as it is.
        QCOMPARE(inForm<DropdownVeltaro>("addLeadContact")->shownText(), QString("budi@example.test"));
    }

    // A master list or flag arriving while the user types updates the form; the field typed in
    // keeps its text, focus and caret.
    void typingSurvivesWhatArrives_data() {
        QTest::addColumn<QString>("arrival");
        QTest::newRow("category list") << "categories";
        QTest::newRow("type list") << "types";
        QTest::newRow("contact list reloaded") << "contacts";
    }
    void typingSurvivesWhatArrives() {
        QFETCH(QString, arrival);
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        QTRY_VERIFY(inForm("addLeadClientName"));
        QWidget* window = form()->window();
        window->resize(1200, 900);
        window->show();
        window->activateWindow();
        // Focus is only given in an active window, so the test waits for that before it sets and
        // checks it.
        QVERIFY(QTest::qWaitForWindowActive(window));
        auto* line = inForm<InputVeltaroText>("addLeadClientName")->findChild<QLineEdit*>();
        line->setFocus();
        QTRY_VERIFY(line->hasFocus());
        QTest::keyClicks(line, "PT Surya");
        // Puts the caret between "PT" and the space. At the end of the text, a form that set its
        // text again could leave the caret in the same place and hide the fault.
        line->setCursorPosition(2);
        if (arrival == "categories") {
            // Raises and lowers the loading flag around the new list, so the form reacts to three
            // changes in a row, as it would during a real load.
            c->shared().isLoadingCategory = true;
            c->shared().leadCategoryList.assign({"Residential", "Industrial"});
            c->shared().isLoadingCategory = false;
        } else if (arrival == "types") {
            c->shared().leadTypeList.assign({"New", "Upgrade"});
        } else {
            // This row goes through the real request, so the reply and the flags around it arrive
            // while the field has the focus.
            QVERIFY(finish(c->fetchListContact()));
        }
        // Runs the updates that are still queued, so the checks see the form after it has reacted.
        QCoreApplication::processEvents();
        // Found again by name: if the form had built a new field, the old pointer would not show
        // what the user now sees.
        auto* now = inForm<InputVeltaroText>("addLeadClientName")->findChild<QLineEdit*>();
        QVERIFY(now);
        QCOMPARE(now->text(), QString("PT Surya"));
        QVERIFY(now->hasFocus());
        QCOMPARE(now->cursorPosition(), 2);
        // One more key proves the field is still tied to the state: typed at position 2, "PT
        // Surya" becomes "PTX Surya" there too.
        QTest::keyClicks(now, "X");
        QCOMPARE(c->leadForm().clientName.text(), QString("PTX Surya"));
    }

    void digitsAreGroupedAndSentWithoutDots() {
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(inForm("addLeadElectricalUse"));
        // The letters are dropped as they are typed, leaving 1500, which is shown grouped as
        // "1.500".
        type("addLeadElectricalUse", "1a5b00");
        QCOMPARE(c->leadForm().electricalUse.text(), QString("1.500"));
        type("addLeadMonthlyBill", "7");
        auto* bill = inForm<InputVeltaroText>("addLeadMonthlyBill")->findChild<QLineEdit*>();
        // Deleting the single digit leaves "0" rather than an empty field, and that 0 is what gets
        // sent below.
        QTest::keyClick(bill, Qt::Key_Backspace);
        QCOMPARE(c->leadForm().estimatedMonthlyBill.text(), QString("0"));
        backend->onJson("POST", "/api/v1/lead/store", crm_samples::envelope(false, "Invalid"));
        qobject_cast<QAbstractButton*>(inForm("addLeadSave"))->click();
        // The form closes even though the store is refused; the user learns of it from the
        // snackbar.
        QTRY_COMPARE(c->menu().formMode(), 0);
        const auto posts = backend->requestsTo("/api/v1/lead/store");
        QCOMPARE(posts.size(), 1);
        // The dots are for display only: "1.500" goes out as "1500". Sent as shown, it could be
        // read as one and a half.
        QCOMPARE(posts[0].formValue("electrical_use"), QString("1500"));
        QCOMPARE(posts[0].formValue("estimated_monthly_bill"), QString("0"));
        QCOMPARE(posts[0].formValue("client_name"), QString(""));
        QTRY_VERIFY(snacks.contains("Add Lead Unsuccessful"));
        // Nothing was stored, so the list is not loaded again.
        QCOMPARE(backend->requestsTo(kLeadIndex).size(), 0);
    }

    void addOpensTheNewLeadAsALead() {
        CrmController* c = open();
        // Starts as if a bid had been open. The new lead has to switch the page to leads, or the
        // open record would still be b9.
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Bid"));
        c->bids().bidId.set(c->bids().ticket(), QStringLiteral("b9"));
        Json stored = crm_samples::leadDetail(0);
        stored["id"] = "201";
        // The detail page loads the lead under its new id, so a record is served for 201 as well.
        backend->onJson("GET", "/api/v1/lead/detail/201/edit", crm_samples::envelope(true, "Success", stored));
        LeadsView::addLead(c);
        QTRY_VERIFY(inForm("addLeadSave"));
        qobject_cast<QAbstractButton*>(inForm("addLeadSave"))->click();
        QTRY_VERIFY(detailPage());
        const auto post = backend->requestsTo("/api/v1/lead/store").value(0);
        // Nothing was typed or chosen, so the form sends no value for any of these keys, and the
        // server alone decides whether that is enough.
        for (const char* key : {"contact_id", "contact_address_id", "category", "type", "client_name", "electrical_use",
                                "desc", "estimated_monthly_bill"})
            QCOMPARE(post.formValue(key), QString());
        QTRY_VERIFY(snacks.contains("Add Lead Successful"));
        QCOMPARE(c->shared().leadId(), QString("201"));
        QCOMPARE(c->shared().isStatusCRM(), QString("Lead"));
        // The open record's id depends on the status: with "Bid" left in place it would come from
        // the bid state and not be 201.
        QCOMPARE(c->openRecordId(), QString("201"));
        QCOMPARE(detailPage()->appBar()->titleLabel()->text(), QString("Lead Details"));
        QCOMPARE(c->leadForm().idLead.text(), QString("201"));
        QCOMPARE(c->menu().formMode(), 0);
        QVERIFY(!c->shared().isSubmitting());
    }

    void choosingAContactLoadsItsAddresses() {
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        // The button for a new address is offered only once a contact is chosen, since an address
        // belongs to one.
        QVERIFY(!inForm("addLeadAddAddress"));
        c->leadForm().contactAddressId = QStringLiteral("old");
        backend->onJson("GET", "/api/v1/contact/address/index/c1",
                        crm_samples::envelope(true, "Success",
                                              {{"data", Json::array({{{"id", "a1"}, {"name", "rumah utama"}}})},
                                               {"meta", {{"total", 1}}}}),
                        200);
        auto task = AddLeadView::chooseContact(c, QStringLiteral("c1"));
        // Checked before any reply: the old address goes as soon as the contact changes, so the
        // form can never pair c1 with an address of someone else.
        QCOMPARE(c->leadForm().contactAddressId(), QString());
        // The dropdown goes through three texts in this test: loading, then "Choose Address" for
        // c1 with its one address, then "Address Empty" for c2.
        QCOMPARE(inForm<DropdownVeltaro>("addLeadAddress")->shownText(), QString("Loading Address"));
        QTRY_VERIFY(!c->leadForm().isLoadingAddress());
        QCOMPARE(inForm<DropdownVeltaro>("addLeadAddress")->shownText(), QString("Choose Address"));
        QVERIFY(inForm("addLeadAddAddress"));
        auto other = AddLeadView::chooseContact(c, QStringLiteral("c2"));
        QTRY_VERIFY(!c->leadForm().isLoadingAddress());
        QCOMPARE(inForm<DropdownVeltaro>("addLeadAddress")->shownText(), QString("Address Empty"));
    }

    // Contact A, then B before A's addresses came: only B's addresses land, whichever reply comes
    // last, so the address chosen can only be B's; the loading state is the latest load's.
    void onlyTheLatestContactsAddressesLand_data() {
        QTest::addColumn<bool>("aLast");
        QTest::newRow("A's addresses released last") << true;
        QTest::newRow("A's addresses released first") << false;
    }
    void onlyTheLatestContactsAddressesLand() {
        QFETCH(bool, aLast);
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        // Each contact gets one address named after it, so the id in the list tells whose reply
        // was applied.
        for (const char* who : {"A", "B"})
            backend->onJson("GET", QStringLiteral("/api/v1/contact/address/index/c") + QLatin1String(who),
                            crm_samples::envelope(true, "Success",
                                                  {{"data", Json::array({{{"id", std::string("addr-") + who},
                                                                          {"name", std::string("rumah ") + who}}})},
                                                   {"meta", {{"total", 1}}}}),
                            200);
        // Holds by path prefix, because both requests have to be kept back and their paths differ
        // in the last part.
        backend->hold([](const RecordedRequest& r) { return r.path.startsWith("/api/v1/contact/address/index/"); });
        auto chooseA = AddLeadView::chooseContact(c, QStringLiteral("cA"));
        auto chooseB = AddLeadView::chooseContact(c, QStringLiteral("cB"));
        QTRY_COMPARE(backend->heldCount(), qsizetype(2));
        backend->stopHolding();
        // The two requests may arrive in either order, so A's place is read from its path. As
        // there are two, B's place is 1 - a: with A at 1, B is at 0.
        const qsizetype a = backend->heldRequest(0).path.endsWith("/cA") ? 0 : 1;
        CrmLeadFormState& f = c->leadForm();
        if (aLast) {
            // B's reply lands first and ends the loading. Released entries leave the queue, so the
            // one that remains, A's, is then at index 0 wherever it was before.
            backend->release(1 - a);
            QTRY_VERIFY(!f.isLoadingAddress());
            backend->release(0);
            QVERIFY(finish(std::move(chooseA)));
        } else {
            // A's reply comes while B's is still out. It must neither fill the list nor end the
            // loading, or the user could choose an address of A for contact B.
            backend->release(a);
            QVERIFY(finish(std::move(chooseA)));
            // B's load is still out: its flag, and no address of A to choose.
            QVERIFY(f.isLoadingAddress());
            QVERIFY(f.contactAddressList.isEmpty());
            backend->release(0);
        }
        // Both tasks are run to their end, so the checks below see the final state and no reply
        // can change it later.
        QVERIFY(finish(std::move(chooseB)));
        QVERIFY(!f.isLoadingAddress());
        QCOMPARE(f.contactId(), QString("cB"));
        QCOMPARE(f.contactAddressList.size(), qsizetype(1));
        QCOMPARE(f.contactAddressList.at(0).id, std::optional<QString>("addr-B"));
        QVERIFY(f.contactAddressId().isEmpty());
    }

    void addContactRoundTrip_data() {
        QTest::addColumn<QVariant>("result");
        QTest::addColumn<QString>("contact");
        // The form holds c2 before the contact page opens. An id that comes back replaces it; no
        // result or an empty id keeps c2, so leaving the contact page without a choice loses
        // nothing.
        QTest::newRow("returns an id") << QVariant(QStringLiteral("c1")) << "c1";
        QTest::newRow("returns nothing") << QVariant() << "c2";
        QTest::newRow("returns an empty id") << QVariant(QString()) << "c2";
    }
    void addContactRoundTrip() {
        QFETCH(QVariant, result);
        QFETCH(QString, contact);
        auto& nav = qb::Navigator::instance();
        // A test route takes the place of the contact page, so the test can read its arguments and
        // pop it with a result of its own. installRoutes() at the end restores the usual routes
        // for the next test.
        addTestRoute("/contact");
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        c->leadForm().contactId = QStringLiteral("c2");
        // The call pushes the contact page and then waits for its result, so the task stays
        // unfinished until the pop below. Meanwhile the submitting flag is up.
        auto task = AddLeadView::addContact(c);
        QCOMPARE(nav.currentName(), QString("/contact"));
        QCOMPARE(nav.arguments().value("isNotif").toString(), QString("Add Contact CRM"));
        QVERIFY(c->shared().isSubmitting());
        nav.pop(result);
        QTRY_VERIFY(!c->shared().isSubmitting());
        QCOMPARE(c->leadForm().contactId(), contact);
        QVERIFY(form());
        installRoutes();
    }

    void addAddressReloadsTheAddresses() {
        auto& nav = qb::Navigator::instance();
        addTestRoute("/contact");
        CrmController* c = open();
        LeadsView::addLead(c);
        QTRY_VERIFY(!c->leadForm().isLoadingContact());
        QVERIFY(finish(AddLeadView::chooseContact(c, QStringLiteral("c1"))));
        c->leadForm().contactAddressId = QStringLiteral("a1");
        // Choosing c1 has already loaded its addresses once; emptying the log leaves only the
        // reload after the return.
        backend->clearRequests();
        auto task = AddLeadView::addAddress(c);
        QCOMPARE(nav.currentName(), QString("/contact"));
        QCOMPARE(nav.arguments().value("isNotif").toString(), QString("Other Address"));
        QCOMPARE(nav.arguments().value("contactId").toString(), QString("c1"));
        // No result is passed back, and the addresses are loaded again all the same, since the
        // contact page may have added one.
        nav.pop();
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/index/c1").size(), 1);
        QTRY_VERIFY(!c->leadForm().isLoadingAddress());
        // The contact is still c1, so the address chosen before stays chosen. Only a change of
        // contact clears it.
        QCOMPARE(c->leadForm().contactAddressId(), QString("a1"));
        QCOMPARE(c->leadForm().contactAddressList.size(), 1);
        installRoutes();
    }

    void editPrefillsAndBackAsks() {
        CrmController* c = open();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        QVERIFY(finish(c->fetchLeadDetail("101")));
        // The record is copied, changed and set again as a whole, which gives the form a known
        // power value to fill in.
        crm::DataDetail lead = c->detail().leadDetail();
        lead.electricalUse = QStringLiteral("1500");
        c->detail().leadDetail.set(c->detail().ticket(), lead);
        QVERIFY(finish(c->prepareEditLead()));
        // The stored "1500" is grouped when the form is filled, the same way as typed digits.
        QCOMPARE(c->leadForm().electricalUse.text(), QString("1.500"));
        QVERIFY(c->shared().isEdit());
        QTRY_VERIFY(inForm("addLeadIdLead"));
        QVERIFY(inForm("addLeadProjectStatus"));
        QCOMPARE(inForm<QLabel>("addLeadHeading")->text(), QString("Edit Lead"));
        QCOMPARE(inForm<InputVeltaroText>("addLeadIdLead")->text(), QString("101"));
        c->leadForm().clientName.current()->setText(QStringLiteral("Edited"));
        // Back: the "Alert!" dialog; its close button keeps the form with the edits.
        auto& nav = qb::Navigator::instance();
        // In edit mode, going back opens a dialog on top of the form instead of leaving it, so
        // edits are not dropped by one tap.
        nav.back();
        QVERIFY(nav.isDialog(nav.currentRouteId()));
        auto* close = nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose");
        QVERIFY(close);
        close->click();
        QVERIFY(form());
        QCOMPARE(c->leadForm().clientName.text(), QString("Edited"));
        QCOMPARE(nav.currentName(), QString("/crm"));
        // "Cancel" drops the edits and opens the reloaded lead.
        nav.back();
        // The outlined button is the dialog's way out of the edit. No update may be sent on this
        // path, and the edit flag has to fall, or the next form opened would count as an edit.
        nav.currentWidget()->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
        QTRY_VERIFY(detailPage());
        QVERIFY(backend->requestsTo("/api/v1/lead/101/update").isEmpty());
        QVERIFY(!c->shared().isEdit());
        QCOMPARE(c->menu().formMode(), 0);
    }

    void refusedEditStillEndsOnTheDetail() {
        // The update is refused, yet the form still closes: the user gets the message and lands on
        // the detail page.
        backend->onJson("PUT", "/api/v1/lead/101/update", crm_samples::envelope(false, "No"));
        CrmController* c = open();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        QVERIFY(finish(c->fetchLeadDetail("101")));
        QVERIFY(finish(c->prepareEditLead()));
        backend->clearRequests();
        QVERIFY(finish(AddLeadView::save(c)));
        QTRY_VERIFY(snacks.contains("Update Lead Unsuccessful"));
        QVERIFY(detailPage());
        // One reload after the refusal, so the page shows what the server holds and not the
        // rejected edits.
        QCOMPARE(backend->requestsTo("/api/v1/lead/detail/101/edit").size(), 1);
    }

    void backInAddModeReturnsToTheList() {
        CrmController* c = open();
        LeadsView::addLead(c);
        QVERIFY(form());
        // In add mode there is no stored lead to protect, so going back closes the form at once,
        // without a dialog.
        qb::Navigator::instance().back();
        QCOMPARE(c->menu().formMode(), 0);
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/crm"));
    }

    void detailRowsAndStageTable_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("title");
        QTest::addColumn<bool>("pencil");
        QTest::addColumn<QString>("button");
        // Only "Draft" has the pencil and the button for surveyor and priority; the other two
        // stages share the survey title and button.
        QTest::newRow("Draft") << "Draft" << "Lead Details" << true << "Submit Surveyor & Priority";
        QTest::newRow("Survey") << "Survey" << "Lead Survey" << false << "Submit Survey";
        QTest::newRow("Proposal") << "Proposal" << "Lead Survey" << false << "Submit Survey";
    }
    void detailRowsAndStageTable() {
        QFETCH(QString, stage);
        QFETCH(QString, title);
        QFETCH(bool, pencil);
        QFETCH(QString, button);
        Json lead = crm_samples::leadDetail(0);
        // With the first name null, the contact row is expected to fall back to the email.
        lead["contact"]["user"]["first_name"] = nullptr;
        lead["contact"]["user"]["email"] = "siti@example.test";
        lead["electrical_use"] = "5500";
        lead["estimated_monthly_bill"] = "2000000";
        // The address has a line break, but its row is a single line, so the break is shown as a
        // space.
        lead["contact_address"]["address"] = "Jl. Melati 5\nDenpasar";
        // Without a chat room there is nothing to open, so the chat button has to be disabled.
        lead["chat_rooms"] = Json::array();
        backend->onJson("GET", "/api/v1/lead/detail/101/edit", crm_samples::envelope(true, "Success", lead));
        CrmController* c = open();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        // The stage is set in the shared state, from which the page takes its title, pencil and
        // button.
        c->shared().statusSub.set(c->shared().ticket(), stage);
        QVERIFY(finish(c->fetchLeadDetail("101")));
        LeadDetail::open(c);
        QVERIFY(detailPage());
        QCOMPARE(detailPage()->appBar()->titleLabel()->text(), title);
        QCOMPARE(inDetail("leadDetailPencil") != nullptr, pencil);
        QCOMPARE(inDetail<FormList>("leadDetailContact")->valueLabel()->text(), QString("siti@example.test"));
        QCOMPARE(inDetail<FormList>("leadDetailPower")->valueLabel()->text(), QString("5.500 kVA - Rp. 2.000.000"));
        QCOMPARE(inDetail<FormList>("leadDetailAddress")->subValueLabel()->text(), QString("Jl. Melati 5 Denpasar"));
        QVERIFY(!inDetail<QWidget>("leadDetailChat")->isEnabled());
        auto* submit = inDetail<QAbstractButton>("leadDetailSubmit");
        QVERIFY(submit);
        QCOMPARE(submit->text(), button);
        // In any stage but "Draft" a tap on the stars changes nothing.
        const int before = c->detail().priority();
        // Picks a value that differs from the current one, 1 if it is 3 and 3 otherwise, so a
        // change that should not happen would be seen.
        const int chosen = before == 3 ? 1 : 3;
        backend->clearRequests();
        QVERIFY(finish(LeadDetailView::changePriority(c, chosen)));
        const auto puts = backend->requestsTo("/api/v1/lead/detail/101/update");
        // In "Draft" the tap sends one update with the chosen value; in the other stages it sends
        // nothing and the priority stays.
        QCOMPARE(puts.size(), stage == "Draft" ? 1 : 0);
        if (stage == "Draft") QCOMPARE(puts[0].json.value("priority", 0), chosen);
        else QCOMPARE(c->detail().priority(), before);
    }

    void starsSaveWithTheSurveyors() {
        CrmController* c = open();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Draft"));
        QVERIFY(finish(c->fetchLeadDetail("101")));
        // A copy taken before the change, because saving loads the record again and may replace
        // the list in the state.
        const QList<QString> ids = c->detail().surveyorIds();
        backend->clearRequests();
        snacks.clear();
        QVERIFY(finish(LeadDetailView::changePriority(c, 3)));
        const auto puts = backend->requestsTo("/api/v1/lead/detail/101/update");
        QCOMPARE(puts.size(), 1);
        // The whole body is compared, so a missing surveyor or an extra key fails the test. The
        // surveyors go along with the stars because one request stores both.
        Json expected = {{"priority", 3}, {"self_survey_flag", true}, {"surveyor", Json::array()}};
        for (const QString& id : ids) expected["surveyor"].push_back(id.toStdString());
        QCOMPARE(puts[0].json, expected);
        // After a save the detail and the list are each loaded once, so both show the new
        // priority. No message appears for a success.
        QCOMPARE(backend->requestsTo("/api/v1/lead/detail/101/edit").size(), 1);
        QCOMPARE(backend->requestsTo(kLeadIndex).size(), 1);
        QVERIFY(snacks.isEmpty());
        backend->onJson("PUT", "/api/v1/lead/detail/101/update", crm_samples::envelope(false, "No"));
        QVERIFY(finish(LeadDetailView::changePriority(c, 1)));
        QTRY_VERIFY(snacks.contains("Add Surveyor Unsuccessfully"));
        // After the refusal the stars keep the 1 the user chose; the message is what tells that it
        // was not stored.
        QCOMPARE(c->detail().priority(), 1);
    }

    void recordWithoutPriorityStillFillsSurveyors() {
        Json lead = crm_samples::leadDetail(0);
        // The key is removed, not set to null. The fill has to cope with that and go on to the
        // surveyors that come after it.
        lead.erase("priority");
        lead["surveyors"] = Json::array({{{"contact_id", "s7"}}});
        backend->onJson("GET", "/api/v1/lead/detail/101/edit", crm_samples::envelope(true, "Success", lead));
        CrmController* c = open();
        // A value left from another record: it has to fall to 0 and not stay at 2 when the loaded
        // record has no priority.
        c->detail().priority.set(c->detail().ticket(), 2);
        QVERIFY(finish(c->fetchLeadDetail("101")));
        QCOMPARE(c->detail().priority(), 0);
        QCOMPARE(c->detail().surveyorIds(), QList<QString>{"s7"});
    }

    void draftSubmit_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void draftSubmit() {
        QFETCH(bool, accepted);
        // The accepted row uses the reply the fixture already serves; only the refusal needs its
        // own.
        if (!accepted) backend->onJson("POST", "/api/v1/lead/detail/101/submit", crm_samples::envelope(false, "No"));
        CrmController* c = open();
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("101"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Draft"));
        c->detail().surveyorIds.clear(c->detail().ticket());
        LeadDetail::open(c);
        // Opens the dialog that asks for confirmation and returns its id, 0 meaning that none was
        // opened. The submit itself follows from the dialog's filled button.
        const int dialog = LeadDetailView::submitStage(c);
        QVERIFY(dialog);
        auto& nav = qb::Navigator::instance();
        nav.currentWidget()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_VERIFY(!c->shared().isSubmitting());
        QCOMPARE(backend->requestsTo("/api/v1/lead/detail/101/submit").size(), 1);
        // The stage moves on only when the server agrees; after a refusal the page stays on
        // "Draft" with its old title.
        QCOMPARE(c->shared().statusSub(), QString(accepted ? "Survey" : "Draft"));
        QTRY_VERIFY(snacks.contains(accepted ? "Submit Lead Assigment Survey Successful"
                                             : "Submit Lead Assigment Survey Unsuccessful"));
        QCOMPARE(detailPage()->appBar()->titleLabel()->text(), QString(accepted ? "Lead Survey" : "Lead Details"));
        // The survey record is loaded for a lead that has moved to that stage, and not asked for
        // after a refusal.
        QCOMPARE(backend->requestsTo("/api/v1/lead/survey/101/edit").size(), accepted ? 1 : 0);
    }

    void chatPushesTheFirstRoomOfTheOpenRecord_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rooms");
        QTest::addColumn<QString>("chat");
        // All three kinds of record have rooms in each row, so taking the room from the wrong
        // record gives a different id.
        QTest::newRow("Lead") << "Lead" << true << "lead-room";
        QTest::newRow("Bid") << "Bid" << true << "bid-room";
        QTest::newRow("Project") << "Project" << true << "project-room";
        QTest::newRow("no room") << "Lead" << false << "";
    }
    void chatPushesTheFirstRoomOfTheOpenRecord() {
        QFETCH(QString, kind);
        QFETCH(bool, rooms);
        QFETCH(QString, chat);
        auto& nav = qb::Navigator::instance();
        addTestRoute("/chat");
        CrmController* c = open();
        // Each record its own rooms, the first of them the one to open.
        const auto withRooms = [rooms](auto record, const char* prefix) {
            // Returns the record as it came, so the "no room" row opens a page whose record has an
            // empty room list.
            if (!rooms) return record;
            for (const char* n : {"-room", "-second"}) {
                // Takes the room type from the record passed in, so the same lambda serves leads,
                // bids and projects, whose types differ.
                typename decltype(record.chatRooms)::value_type room;
                room.id = QString::fromLatin1(prefix) + QString::fromLatin1(n);
                room.projectId = QString::fromLatin1(prefix) + QStringLiteral("-project");
                record.chatRooms.append(room);
            }
            return record;
        };
        c->detail().leadDetail.set(c->detail().ticket(), withRooms(crm::DataDetail{}, "lead"));
        c->bids().bidDetail.set(c->bids().ticket(), withRooms(c->bids().bidDetail(), "bid"));
        c->projects().projectDetail.set(c->projects().ticket(), withRooms(c->projects().projectDetail(), "project"));
        // The status alone decides whose room the button opens; the three records are filled in
        // the same way whatever the row.
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Draft"));
        LeadDetail::open(c);
        auto* icon = inDetail<QAbstractButton>("leadDetailChat");
        QVERIFY(icon);
        QCOMPARE(icon->isEnabled(), rooms);
        icon->click();
        // A click on a disabled button does nothing in Qt, so the detail page is still on top. The
        // routes are restored here too, because this row returns early.
        if (!rooms) {
            QVERIFY(detailPage());
            installRoutes();
            return;
        }
        QCOMPARE(nav.currentName(), QString("/chat"));
        QCOMPARE(nav.arguments().value("isNotif").toString(), QString("Find Chat"));
        QCOMPARE(nav.arguments().value("idChat").toString(), chat);
        // The project id is rebuilt from the part before the first dash: "lead-room" gives "lead",
        // hence "lead-project".
        QCOMPARE(nav.arguments().value("idProject").toString(), chat.section('-', 0, 0) + "-project");
        installRoutes();
    }

    void standInPagesShowTheirTitles() {
        CrmController* c = open();
        QCOMPARE(LeadProposalDetail(*c).appBarTitle(), QString("Proposal Report"));
        // A title passed in is put before the page's own name with a slash between them; without
        // one, the name stands alone as above.
        QCOMPARE(LeadProposalDetail(*c, "Lead Proposal").appBarTitle(), QString("Lead Proposal / Proposal Report"));
        QCOMPARE(ProposalReport(*c, "Bid Offer").appBarTitle(), QString("Bid Offer / Proposal Report"));
        QCOMPARE(CommissionReport(*c, "Lead Commission").appBarTitle(), QString("Lead Commission / Commission Report"));
        QCOMPARE(FlexileaseOffer(*c, "Bid Offer").appBarTitle(), QString("Bid Offer / Flexilease Offer"));
        QCOMPARE(PrintReport(*c).appBarTitle(), QString("Print Report"));
        // This page takes its title from the stage rather than from an argument: it has one for
        // "Commission" and an empty one for "Draft".
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Commission"));
        QCOMPARE(CommissionSurveyorReport(*c).appBarTitle(), QString("Lead Commision"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Draft"));
        QCOMPARE(CommissionSurveyorReport(*c).appBarTitle(), QString());
    }
};

QB_TEST(LeadFormDetailTest)
#include "lead_form_detail_test.moc"
