// The people of a survey on the lead detail page: the "Assigned Survey" tab with its loads, rows
// and pick dialog, and the "Contact Person Engineering" box with its dialogs.
#include "crm_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/assigned_survey_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_pick_dialog.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace crmfixture;

namespace {

// These paths carry the lead id 101, the same that open() puts on the controller; the two have to
// change together.
const QString kDraft = "/api/v1/lead/detail/101/edit";
const QString kSurvey = "/api/v1/lead/survey/101/edit";
const QString kUpdate = "/api/v1/lead/detail/101/update";
const QString kPersons = "/api/v1/lead/contact/101";

// The contact id and the user id are separate on purpose. Picking and saving work with the contact
// id, while the creator of the lead is known by the user id.
Json surveyor(const char* contact, const char* user, const char* status, const char* first) {
    return Json{{"id", std::string("s-") + contact},
                {"contact_id", contact},
                {"status", status},
                {"contact",
                 {{"id", contact},
                  {"user", {{"id", user}, {"first_name", first}, {"middle_name", nullptr}, {"last_name", "Putra"},
                            {"email", std::string(first) + "@surya.test"}}}}}};
}

// Takes the sample lead and overrides what the tests depend on. The creator is "u9", so a surveyor
// whose user id is "u9" is the creator surveying himself.
Json lead(Json surveyors, bool selfSurvey = false) {
    Json d = crm_samples::leadDetail(0);
    d["id"] = "101";
    d["surveyors"] = std::move(surveyors);
    d["self_survey_flag"] = selfSurvey;
    d["created_by"] = "u9";
    return crm_samples::envelope(true, "Success", d);
}

Json bookRow(const char* id, const char* name, const char* email) {
    return Json{{"id", id}, {"user", {{"name", name}, {"email", email}, {"first_name", name}, {"last_name", "Dewi"}}}};
}

// The description is passed as Json so that a row can carry null, an empty string or a text.
Json person(const char* id, const char* name, Json desc) {
    return Json{{"id", id}, {"project_id", "101"}, {"name", name}, {"phone", "+6281237654321"}, {"desc", desc}};
}

// Leaves out widgets that were hidden themselves, so a count of 0 proves that a part is not
// offered even if its widget still exists.
template <class W = QWidget>
QList<W*> all(const QWidget* in, const char* name) {
    QList<W*> out;
    for (W* w : in->findChildren<W*>(QString::fromLatin1(name)))
        if (!w->isHidden() && w->parent()) out << w;
    return out;
}

// Rebuilt rows shown and the old ones gone.
void settle() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* top() {
    return qb::Navigator::instance().currentWidget();
}

// Searches the top page, so with two dialogs stacked the button pressed is the upper one's;
// editAndRemove() relies on this.
void press(const char* name) {
    auto* b = top() ? top()->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    QVERIFY2(b, name);
    b->click();
}

}  // namespace

// Every test row starts with a fresh rig whose back end knows three contacts. open() puts lead 101
// and a stage on the controller, and then a test either builds the tab or the box directly, or
// opens a dialog and finds it on the navigator's top page. Answers are registered before the step
// that loads them; a changed answer followed by a reload stands for a change on the server.
class AssignedSurveyTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    // Refers to the rig's own list, so rig has to be declared before it: members are initialised
    // in the order of their declaration.
    QStringList& snacks = rig.snacks;

    CrmController* open(const QString& stage) {
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), "101");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        return c;
    }
    // The rows the view shows now (the old ones go once the event loop runs).
    static QList<QWidget*> rows(const QWidget* view) {
        // Runs the event loop first, or rows already replaced would be counted too. Row pointers
        // kept from an earlier call may therefore be gone afterwards.
        settle();
        return all(view, "assignedSurveyRow");
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // The contacts are picked for the search "ANA": c1 matches by name and e-mail, c3 by its
        // e-mail alone, and c2 not at all.
        backend->onJson("GET", "/api/v1/contact/index",
                        crm_samples::envelope(true, "Success",
                                              {{"data", Json::array({bookRow("c1", "Ana", "ana@surya.test"),
                                                                     bookRow("c2", "Budi", "budi@surya.test"),
                                                                     bookRow("c3", "Citra", "citra.ANA@surya.test")})},
                                               {"meta", {{"total", 3}}}}));
    }
    void cleanup() { rig.stop(); }

    void loadsByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("path");
        QTest::newRow("Draft") << "Draft" << kDraft;
        QTest::newRow("Survey") << "Survey" << kSurvey;
        // An empty path means that showing the tab in this stage must load nothing.
        QTest::newRow("Proposal") << "Proposal" << QString();
    }
    // Every showing of the tab loads the lead for its stage; from "Proposal" on nothing.
    void loadsByStage() {
        QFETCH(QString, stage);
        QFETCH(QString, path);
        // Both stages' answers are registered in every row, so that a load from the wrong path
        // gets an answer and shows up in the count at the end.
        backend->onJson("GET", kDraft, lead(Json::array()));
        backend->onJson("GET", kSurvey, lead(Json::array()));
        CrmController* c = open(stage);
        AssignedSurveyView view(c);
        // Building the view must not load yet; the load belongs to its being shown.
        QVERIFY(backend->requestsTo(kDraft).isEmpty() && backend->requestsTo(kSurvey).isEmpty());
        // Shown twice with a hide between, which makes two loads; a view that loads just once
        // stops at 1.
        view.show();
        view.hide();
        view.show();
        if (!path.isEmpty()) QTRY_COMPARE(backend->requestsTo(path).size(), 2);
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        // Adds up both paths, so a load meant for the other stage would push the sum above 2, or
        // above 0 in "Proposal".
        QCOMPARE(backend->requestsTo(kDraft).size() + backend->requestsTo(kSurvey).size(), path.isEmpty() ? 0 : 2);
    }

    // "Draft" without surveyors: the empty state only; once one is saved, the search, the button
    // and a row with its remove icon, which takes the surveyor off again.
    void draftEmptyThenOneSurveyor() {
        backend->onJson("GET", kDraft, lead(Json::array()));
        CrmController* c = open("Draft");
        AssignedSurveyView view(c);
        view.show();
        QTRY_VERIFY(!all(&view, "assignedSurveyBlank").isEmpty());
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        QVERIFY(all(&view, "assignedSurveySearch").isEmpty());
        QVERIFY(all(&view, "assignedSurveyAddTop").isEmpty());
        // The empty state brings an add button of its own, while the one beside the search must be
        // absent until there is a surveyor.
        QCOMPARE(all(&view, "assignedSurveyAddEmpty").size(), 1);

        // The server now has one surveyor. The ids on the controller are set to match, and the
        // fetch below brings the row itself.
        backend->onJson("GET", kDraft, lead(Json::array({surveyor("c1", "u1", "Waiting", "Ana")})));
        c->detail().surveyorIds.assign(c->detail().ticket(), {"c1"});
        QVERIFY(finish(c->fetchEditDetailLead()));
        QCOMPARE(rows(&view).size(), 1);
        QVERIFY(all(&view, "assignedSurveyBlank").isEmpty());
        QCOMPARE(all(&view, "assignedSurveySearch").size(), 1);
        QCOMPARE(all(&view, "assignedSurveyAddTop").size(), 1);
        // The surveyor has the status "Waiting", but in "Draft" no answer icon is shown for it.
        QCOMPARE(all(&view, "assignedSurveyStatus").size(), 0);
        QCOMPARE(all<QLabel>(rows(&view)[0], "assignedSurveyName")[0]->text(), QString("Ana Putra"));

        backend->clearRequests();
        // Registered before the click, so that the load after the removal finds no surveyor and
        // the row goes.
        backend->onJson("GET", kDraft, lead(Json::array()));
        auto remove = all<QAbstractButton>(&view, "assignedSurveyRemove");
        QCOMPARE(remove.size(), 1);
        remove[0]->click();
        // Checked without waiting: the flag has to be up when the click returns.
        QVERIFY(c->shared().isSubmitting());
        QTRY_VERIFY(!c->shared().isSubmitting());
        const auto puts = backend->requestsTo(kUpdate);
        QCOMPARE(puts.size(), 1);
        // Removing the last surveyor sends an empty array and does not leave the field out.
        QCOMPARE(puts[0].json["surveyor"], Json::array());
        QTRY_VERIFY(rows(&view).isEmpty());
    }

    // From "Survey" on the answers show as icons, none for the creator surveying himself and
    // none for an answer the tab does not know; there is no remove icon. The search narrows the
    // rows by name or e-mail in any letter case.
    void surveyAnswersAndSearch() {
        // Five cases in one list: three known answers, then c4, approved but with the creator's
        // user id "u9", and c5 with an answer the tab has no icon for.
        backend->onJson("GET", kSurvey,
                        lead(Json::array({surveyor("c1", "u1", "Approved", "Ana"), surveyor("c2", "u2", "Rejected", "Budi"),
                                          surveyor("c3", "u3", "Waiting", "Citra"), surveyor("c4", "u9", "Approved", "Dewa"),
                                          surveyor("c5", "u5", "Pending", "Eka")})));
        CrmController* c = open("Survey");
        AssignedSurveyView view(c);
        view.show();
        QTRY_COMPARE(rows(&view).size(), 5);
        QStringList icons;
        for (QWidget* row : rows(&view)) {
            const auto status = all<QLabel>(row, "assignedSurveyStatus");
            // Keeps the part after the last slash, so the comparison does not depend on the folder
            // of the icon. A row without an icon adds an empty string, which keeps the five
            // positions aligned.
            icons << (status.isEmpty() ? QString() : status[0]->property("icon").toString().section('/', -1));
        }
        QCOMPARE(icons, QStringList({"ic_approve_job.svg", "ic_rejected_job.svg", "ic_waiting_job.svg", "", ""}));
        QVERIFY(all(&view, "assignedSurveyRemove").isEmpty());
        QVERIFY(all(&view, "assignedSurveyAddTop").isEmpty());
        QCOMPARE(all(&view, "assignedSurveySearch").size(), 1);
        // The "@" makes this a match on the e-mail, as the name "Budi Putra" has none. Setting the
        // text is enough here; no button is pressed.
        c->contactPersons().searchContactPerson.current()->setText("BUDI@");
        QCOMPARE(rows(&view).size(), 1);
        QCOMPARE(rows(&view)[0]->property("contactId").toString(), QString("c2"));
        c->contactPersons().searchContactPerson.current()->setText("citra");
        QCOMPARE(rows(&view)[0]->property("contactId").toString(), QString("c3"));
    }

    void pickDialog_data() {
        QTest::addColumn<int>("variant");
        QTest::newRow("empty state") << int(ContactPickDialog::Variant::EmptyState);
        QTest::newRow("top row") << int(ContactPickDialog::Variant::TopRow);
    }
    // The dialog works on a copy: a double tap gives the surveyors back unchanged, "Cancel" leaves
    // them as they were, "Save" saves the copy. "ANA" finds the contacts whose e-mail holds "ana".
    void pickDialog() {
        QFETCH(int, variant);
        const auto kind = ContactPickDialog::Variant(variant);
        // One surveyor, c2, is saved already, so the dialog opens with one row chosen and two
        // open.
        backend->onJson("GET", kDraft, lead(Json::array({surveyor("c2", "u2", "Waiting", "Budi")})));
        CrmController* c = open("Draft");
        QVERIFY(finish(c->fetchLeadDetail("101")));
        const QList<QString> before = c->detail().surveyorIds();
        // The load turns the surveyors into contact ids: "c2", not the user id "u2" or the entry
        // id "s-c2".
        QCOMPARE(before, QList<QString>{"c2"});
        // Cancel after a tap: nothing saved, nothing changed.
        QVERIFY(ContactPickDialog::open(c, kind));
        auto* body = top()->findChild<ContactPickDialog*>();
        QVERIFY(body);
        // The rows arrive with the contacts, after the dialog has opened, so they are waited for
        // before the tap.
        QTRY_COMPARE(all(body, "contactPickRow").size(), 3);
        body->tap("c1");
        // The tap changed the dialog's copy; the controller's list must not move before "Save".
        QCOMPARE(c->detail().surveyorIds(), before);
        // Forgets the loads so far, so that the check after "Cancel" sees just what closing the
        // dialog sends.
        backend->clearRequests();
        press("dialogOutlinedButton");
        QTRY_VERIFY(!top()->findChild<ContactPickDialog*>());
        QCOMPARE(c->detail().surveyorIds(), before);
        QVERIFY(backend->requestsTo(kUpdate).isEmpty());

        // Search, the selected look, a double tap, then "Save".
        QVERIFY(ContactPickDialog::open(c, kind));
        // The first dialog is gone, so its pointer is replaced by the new one's.
        body = top()->findChild<ContactPickDialog*>();
        QTRY_COMPARE(all(body, "contactPickRow").size(), 3);
        // This dialog filters while the user types, without its search button, unlike the
        // engineers' one.
        QTest::keyClicks(body->findChild<InputVeltaroSufix*>("contactPickSearch")->editor(), "ANA");
        settle();
        QStringList found;
        for (QWidget* row : all(body, "contactPickRow")) found << row->property("contactId").toString();
        QCOMPARE(found, QStringList({"c1", "c3"}));
        // Empties the search through its controller, which brings back all three rows; c2 is not
        // among the two found above.
        c->leadForm().searchContact.current()->setText(QString());
        settle();
        QWidget* chosen = nullptr;
        for (QWidget* row : all(body, "contactPickRow"))
            if (row->property("contactId") == "c2") chosen = row;
        QVERIFY(chosen);
        QVERIFY(chosen->property("chosen").toBool());
        // The frame around a chosen row belongs to the dialog opened from the top row alone.
        QCOMPARE(chosen->property("framed").toBool(), kind == ContactPickDialog::Variant::TopRow);
        QCOMPARE(all(chosen, "contactPickCheck").size(), 1);
        QTest::mouseClick(chosen, Qt::LeftButton);
        // The same pointer is read after both clicks, so a tap has to restyle its row in place. If
        // taps rebuilt the rows, this pointer could dangle.
        QVERIFY(!chosen->property("chosen").toBool());
        QTest::mouseClick(chosen, Qt::LeftButton);
        // The first click takes c2 out and the second adds it again. With a single pick the order
        // cannot change, so the list equals the one from before.
        QCOMPARE(body->picked(), QStringList(before));
        body->tap("c1");
        backend->clearRequests();
        press("dialogFilledButton");
        // Read right after the click: "Save" hands over the copy before any answer arrives, with
        // c1 behind c2 because new picks go to the end.
        QCOMPARE(c->detail().surveyorIds(), QList<QString>({"c2", "c1"}));
        // The two variants differ here: the top row's dialog has raised the flag when the click
        // returns, the empty state's has not. Both still send one update.
        QCOMPARE(c->shared().isSubmitting(), kind == ContactPickDialog::Variant::TopRow);
        QTRY_COMPARE(backend->requestsTo(kUpdate).size(), 1);
        QCOMPARE(backend->requestsTo(kUpdate)[0].json["surveyor"], Json::array({"c2", "c1"}));
        QTRY_VERIFY(!c->shared().isSubmitting());
    }

    void boxIcons_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("edits");
        QTest::addColumn<bool>("dark");
        // Two rows fit without scrolling and leave the arrow light, while three make it dark.
        // "Draft" with three rows shows that this does not depend on the right to edit.
        QTest::newRow("Survey, two rows") << "Survey" << 2 << true << false;
        QTest::newRow("Survey, three rows") << "Survey" << 3 << true << true;
        QTest::newRow("Draft") << "Draft" << 3 << false << true;
        QTest::newRow("Proposal") << "Proposal" << 1 << false << false;
    }
    // Add and edit icons in "Survey" only; the arrow dark once the list scrolls; "-" for a row
    // without a description.
    void boxIcons() {
        QFETCH(QString, stage);
        QFETCH(int, count);
        QFETCH(bool, edits);
        QFETCH(bool, dark);
        Json list = Json::array({person("p1", "Made Wirawan", nullptr), person("p2", "Ketut Sari", "Gedung 1"),
                                 person("p3", "Nyoman Adi", "")});
        // Keeps the first count persons, so count has to lie between 1 and 3. The one without a
        // description comes first and is therefore in every row.
        list.erase(list.begin() + count, list.end());
        backend->onJson("GET", kPersons, crm_samples::envelope(true, "OK", {{"data", list}}));
        CrmController* c = open(stage);
        ContactPersonEngineerBox box(c);
        box.show();
        QTRY_COMPARE(all(&box, "contactPersonCard").size(), count);
        settle();
        QCOMPARE(all(&box, "contactPersonAdd").size(), edits ? 1 : 0);
        // One edit icon per person, but a single add icon for the whole box.
        QCOMPARE(all(&box, "contactPersonEdit").size(), edits ? count : 0);
        QCOMPARE(box.findChild<QLabel*>("contactPersonMore")->property("dark").toBool(), dark);
        QCOMPARE(all<QLabel>(&box, "contactPersonCardDesc")[0]->text(), QString("Description : -"));
        if (count > 1) QCOMPARE(all<QLabel>(&box, "contactPersonCardDesc")[1]->text(), QString("Description : Gedung 1"));
    }

    void emptyBox() {
        backend->onJson("GET", kPersons, crm_samples::envelope(true, "OK", {{"data", Json::array()}}));
        CrmController* c = open("Survey");
        ContactPersonEngineerBox box(c);
        box.show();
        // The labels are read once the list has been asked for; an empty list must show the title
        // and the hint and not a blank box.
        QTRY_COMPARE(backend->requestsTo(kPersons).size(), 1);
        QCOMPARE(box.findChild<QLabel*>("contactPersonEmptyTitle")->text(), QString("No contact available"));
        QCOMPARE(box.findChild<QLabel*>("contactPersonEmptyDesc")->text(),
                 QString("Please add the contact person engineering"));
    }

    // The add dialog: fresh fields, the phone taking only "+", "," and digits, "Save" sending the
    // fields as typed and naming no one.
    void addDialog() {
        backend->onJson("POST", kPersons + "/store", crm_samples::envelope(true, "OK"));
        CrmController* c = open("Survey");
        // Leaves text behind as an earlier dialog might, so the empty name below proves that
        // showAdd() clears the shared fields.
        c->contactPersons().contactPersonEngineerName.current()->setText("old");
        QVERIFY(ContactPersonEngineerBox::showAdd(c));
        auto* phone = top()->findChild<InputVeltaroText*>("contactPersonPhone");
        QVERIFY(phone && phone->editor());
        QCOMPARE(top()->findChild<InputVeltaroText*>("contactPersonName")->text(), QString());
        QCOMPARE(phone->hintText(), QString("e.g. +62812131312312"));
        QTest::keyClicks(phone->editor(), "+62 812a,b3-4");
        // Traced: the space, "a", "b" and "-" are dropped one by one, while "+", "," and the
        // digits stay, so "+62 812a,b3-4" becomes "+62812,34".
        QCOMPARE(phone->text(), QString("+62812,34"));
        QTest::keyClicks(top()->findChild<InputVeltaroText*>("contactPersonName")->editor(), "Putu");
        press("dialogFilledButton");
        QTRY_COMPARE(backend->requestsTo(kPersons + "/store").size(), 1);
        const auto sent = backend->requestsTo(kPersons + "/store")[0];
        // The values travel as form fields, not as a JSON body, and the phone goes out as it was
        // filtered.
        QCOMPARE(sent.formValue("name"), QString("Putu"));
        QCOMPARE(sent.formValue("phone"), QString("+62812,34"));
        // The message is the same general one as for an update and does not contain "Putu".
        QTRY_COMPARE(snacks, QStringList{"Update Contact Person Engineer Successful"});
    }

    // The edit dialog opens on the row (an empty description for none); the removal names the
    // name field as it is then, edited or not, and closes both dialogs.
    void editAndRemove() {
        backend->onJson("GET", kPersons, crm_samples::envelope(true, "OK", {{"data", Json::array({person("p1", "Made Wirawan", nullptr)})}}));
        backend->onJson("DELETE", kPersons + "/p1/delete", crm_samples::envelope(true, "OK"));
        CrmController* c = open("Survey");
        auto& nav = qb::Navigator::instance();
        // Depths are compared with this starting value, so the test does not depend on how many
        // pages the rig has opened.
        const int depth = nav.depth();
        // No description is given, so the field has to open as an empty text and not with the "-"
        // that the card shows.
        QVERIFY(ContactPersonEngineerBox::showEdit(c, crm::contact_person_list::Datum{
                                                             .id = "p1", .name = "Made Wirawan", .phone = "+6281237654321"}));
        QCOMPARE(c->contactPersons().contactPersonEngineerId(), QString("p1"));
        QCOMPARE(top()->findChild<InputVeltaroText*>("contactPersonName")->text(), QString("Made Wirawan"));
        QCOMPARE(top()->findChild<InputVeltaroText*>("contactPersonDesc")->text(), QString());
        // The typed text is added at the end and is not saved before the removal, so the name
        // field now differs from the stored row.
        QTest::keyClicks(top()->findChild<InputVeltaroText*>("contactPersonName")->editor(), " S.T.");
        press("contactPersonRemove");
        // Two levels up: the edit dialog and the alert on top of it.
        QCOMPARE(nav.depth(), depth + 2);
        // The alert names the stored person, without the " S.T." just typed; the final message
        // uses the edited field.
        QCOMPARE(top()->findChild<QLabel*>("contactPersonRemoveName")->text(), QString("Made Wirawan"));
        // "Cancel" closes the alert only.
        press("dialogOutlinedButton");
        QCOMPARE(nav.depth(), depth + 1);
        press("contactPersonRemove");
        // The alert is on top, so this is its own confirming button and not "Save" of the edit
        // dialog below. It closes both, which brings the depth back to the start.
        press("dialogFilledButton");
        QCOMPARE(nav.depth(), depth);
        QTRY_COMPARE(snacks, QStringList{"Delete Contact Person Engineer \"Made Wirawan S.T.\" Successful"});
        QCOMPARE(backend->requestsTo(kPersons + "/p1/delete").size(), 1);
    }
};

QB_TEST(AssignedSurveyTest)
#include "assigned_survey_test.moc"
