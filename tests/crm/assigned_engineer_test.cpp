// The proposal page's "Assigned Engineer" tab: its loads, heading buttons and cards by role and
// stage, the two choice dialogs with their tap rules and search, and "Save" in each stage.
#include "crm_fixture.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/assigment_engineer_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/assigned_engineer_proposal.h"
#include "infrastructure/component/molekul/crm/view/proposal/engineer_assign_dialog.h"
#include "infrastructure/component/molekul/crm/view/proposal/proposal_stage_actions.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_proposal_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using qb::Json;
using namespace crmfixture;

namespace {

const QString kUsers = "/api/v1/lead/engineer/index";

// The joined name is built only when the first name is a string, and then the last name has to be
// one too. "Banana" and "Putri" give "Banana Putri"; two nulls give an empty name, which leaves
// the e-mail as the text to show.
Json engineerUser(const char* id, Json first, Json last, const char* email) {
    return Json{{"id", id}, {"name", first.is_string() ? first.get<std::string>() + " " + last.get<std::string>() : ""},
                {"email", email}, {"first_name", first}, {"middle_name", nullptr}, {"last_name", last},
                {"picture", nullptr}, {"roles", Json::array()}};
}

// The four users are picked for the search "ANA": u1 matches by e-mail, u2 through "Banana", while
// u3 and u4 hold it nowhere. Changing a name or an e-mail here can change what search() expects.
Json users() {
    return crm_samples::envelope(
        true, "Success",
        {{"data", Json::array({engineerUser("u1", nullptr, nullptr, "ana@x.id"), engineerUser("u2", "Banana", "Putri", "bp@x.id"),
                               engineerUser("u3", "Rudi", "Hartono", "rudi@x.id"), engineerUser("u4", "Sari", "Dewi", "sd@x.id")})}});
}

// An engineer as the record holds it once saved. The last name is "Putra" for everyone, so u3
// reads "Rudi Putra" on a card but "Rudi Hartono" in the dialog's list, which tells the two
// sources apart.
CrmEngineer savedEngineer(const char* type, const char* userId, const char* first) {
    const Json e{{"type", type}, {"user_id", userId},
                 {"user", {{"id", userId}, {"first_name", first}, {"middle_name", nullptr}, {"last_name", "Putra"},
                           {"email", std::string(first) + "@x.id"}, {"picture", nullptr}}}};
    return *qb::fromJson<CrmEngineer>(e);
}

// The shape of one choice in engineerRequest, and also of one element in the "engineer" array that
// "Save" sends, so the same helper builds the input and the expected body.
Json entry(const char* type, const char* userId) {
    return Json{{"type", type}, {"user_id", userId}};
}

// Keeps the order given, which matters because the tests compare whole lists: the same picks in
// another order count as a difference.
QList<EngineerPick> picks(std::initializer_list<std::pair<const char*, const char*>> list) {
    QList<EngineerPick> out;
    for (const auto& [type, id] : list) out.append({QString::fromLatin1(type), QString::fromLatin1(id)});
    return out;
}

// Redrawn rows replace the old ones, and those may still wait for their deferred deletion after
// processEvents(). Sending these deletions by hand keeps old rows out of the next findChildren().
void settleRows() {
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QWidget* topPage() {
    return qb::Navigator::instance().currentWidget();
}

// Asks isHidden() and not isVisible(): a child of a body that is not on screen is never visible,
// yet it counts as shown here unless it was hidden itself. Returns null when nothing matches,
// which the tests use to prove that a button is absent.
template <class W = QWidget>
W* shown(QWidget* in, const char* name) {
    for (W* w : in->findChildren<W*>(QString::fromLatin1(name)))
        if (w->parent() && !w->isHidden()) return w;
    return nullptr;
}

QList<QWidget*> pickRows(QWidget* body) {
    QList<QWidget*> out;
    for (QWidget* w : body->findChildren<QWidget*>(QStringLiteral("engineerPickRow")))
        if (!w->isHidden()) out << w;
    return out;
}

// Finds a row by its user and not by its position, so it works in a filtered list too. Null means
// that no shown row belongs to that user.
QWidget* rowOf(QWidget* body, const QString& userId) {
    for (QWidget* w : pickRows(body))
        if (w->property("userId") == userId) return w;
    return nullptr;
}

// Names come in the order of the rows, so a comparison checks the order as well as the matches.
QStringList rowNames(QWidget* body) {
    QStringList out;
    for (QWidget* w : pickRows(body))
        if (auto* l = w->findChild<QLabel*>(QStringLiteral("engineerPickName"))) out << l->text();
    return out;
}

}  // namespace

// Every test row gets a fresh rig: init() starts it and registers the four users, open() sets
// role, stage and id, and saved() fills the engineers that the cards show. The record keeps two
// things apart: the saved engineers in selectEngineerLead and selectEngineer, and the choice in
// engineerRequest that "Save" sends. Button and card tests build the view directly, while dialog
// tests look for their widgets on the navigator's top page.
class AssignedEngineerTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;

    // The CRM as `role` on a record of `stage`; an empty id loads nothing.
    CrmController* open(const QString& role, const QString& stage, const QString& id = QString()) {
        CrmController* c = rig.openCrm(role);
        c->shared().userRole = role;
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().leadId.set(c->shared().ticket(), id);
        // Lead and bid share the id, so the expected paths carry 103 in the proposal stage and in
        // the revision stage alike.
        c->bids().bidId.set(c->bids().ticket(), id);
        return c;
    }
    // Writes both saved lists on each call, so false empties a list instead of leaving it alone.
    // engineerRequest is not touched; a test that needs a choice assigns it separately.
    static void saved(CrmController* c, bool lead, bool engineers) {
        c->record().selectEngineerLead.assign(c->record().ticket(), lead ? QList<CrmEngineer>{savedEngineer("Lead Engineer", "u3", "Rudi")}
                                                   : QList<CrmEngineer>{});
        c->record().selectEngineer.assign(c->record().ticket(), engineers ? QList<CrmEngineer>{savedEngineer("Engineer", "u4", "Sari"),
                                                                         savedEngineer("Engineer", "u2", "Banana")}
                                                    : QList<CrmEngineer>{});
    }
    // Null once the dialog has left the top page, which is how the tests wait for it to close.
    EngineerAssignDialog* dialog() {
        return topPage() ? topPage()->findChild<EngineerAssignDialog*>() : nullptr;
    }
    // Looks on the top page alone, so with a dialog open the button found is the dialog's and not
    // one of a page below it. A missing button is reported by its name.
    void press(const char* name) {
        auto* b = topPage() ? topPage()->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
        QVERIFY2(b, name);
        b->click();
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Registered before any dialog can open, because opening one asks for the users.
        backend->onJson("GET", kUsers, users());
    }
    void cleanup() { rig.stop(); }

    void buttons_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("assigns");
        const char* roles[] = {"Administrator", "Sales Veltaro", "Engineer Veltaro", "Finance", "Sales"};
        const char* stages[] = {"Proposal", "Proposal Revision", "Commission", "Offer"};
        // Builds 20 rows from 5 roles and 4 stages. The order of both arrays matters: r < 2 and s
        // < 2 pick the first two of each, so 4 rows may assign and 16 may not.
        for (int r = 0; r < 5; ++r)
            for (int s = 0; s < 4; ++s)
                QTest::addRow("%s in %s", roles[r], stages[s]) << QString(roles[r]) << QString(stages[s]) << (r < 2 && s < 2);
    }
    // "Add Lead Engineer" for the two roles in the two stages; "Add Engineer" there once a lead
    // engineer is saved (a merely chosen one does not count); "Loading" while a save runs.
    void buttons() {
        QFETCH(QString, role);
        QFETCH(QString, stage);
        QFETCH(bool, assigns);
        CrmController* c = open(role, stage);
        QCOMPARE(AssignedEngineerProposal::canAssign(role, stage), assigns);
        // One view serves the whole test, so the later state changes have to reach it through its
        // own redraw.
        AssignedEngineerProposal view(*c);
        QCOMPARE(bool(shown(view.body(), "addLeadEngineerButton")), assigns);
        QVERIFY(!shown(view.body(), "addEngineerButton"));
        c->record().engineerRequest.assign(c->record().ticket(), {entry("Lead Engineer", "u3")});
        QVERIFY(!shown(view.body(), "addEngineerButton"));
        saved(c, true, false);
        QCOMPARE(bool(shown(view.body(), "addEngineerButton")), assigns);
        c->shared().isSubmitting = true;
        // The lead engineer heading shows "Loading" in all 20 rows, even for a role that never had
        // the button. The engineer heading shows it only where its own button stood, as the last
        // check demands.
        QVERIFY(shown(view.body(), "leadEngineerLoading"));
        QVERIFY(!shown(view.body(), "addLeadEngineerButton"));
        QVERIFY(!shown(view.body(), "addEngineerButton"));
        QCOMPARE(bool(shown(view.body(), "engineerLoading")), assigns);
    }

    // The columns name the card expected for the lead engineer and the one expected in the
    // engineers' area below it.
    void cards_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("lead");
        QTest::addColumn<bool>("engineers");
        QTest::addColumn<QString>("leadCard");
        QTest::addColumn<QString>("area");
        // This role may assign in the proposal stage, as buttons() shows, but it still gets the
        // waiting cards here; the empty cards are the administrator's.
        QTest::newRow("sales veltaro, nobody") << "Sales Veltaro" << false << false << "leadEngineerWaitingCard" << "engineerWaitingCard";
        QTest::newRow("sales, nobody") << "Sales" << false << false << "leadEngineerWaitingCard" << "engineerWaitingCard";
        // The engineers' area depends on the lead engineer: with none saved it says that assigning
        // is not possible yet, and the next row shows it turning into the plain empty card once a
        // lead exists.
        QTest::newRow("administrator, nobody") << "Administrator" << false << false << "leadEngineerEmptyCard" << "engineerUnableCard";
        QTest::newRow("administrator, lead only") << "Administrator" << true << false << "leadEngineerCard" << "engineerEmptyCard";
        QTest::newRow("sales, lead only") << "Sales" << true << false << "leadEngineerCard" << "engineerWaitingCard";
        QTest::newRow("administrator, both") << "Administrator" << true << true << "leadEngineerCard" << "engineerCards";
        // With everybody assigned the role no longer changes the cards.
        QTest::newRow("finance, both") << "Finance" << true << true << "leadEngineerCard" << "engineerCards";
    }
    void cards() {
        QFETCH(QString, role);
        QFETCH(bool, lead);
        QFETCH(bool, engineers);
        QFETCH(QString, leadCard);
        QFETCH(QString, area);
        CrmController* c = open(role, QStringLiteral("Proposal"));
        saved(c, lead, engineers);
        AssignedEngineerProposal view(*c);
        QWidget* body = view.body();
        QVERIFY2(shown(body, leadCard.toLatin1().constData()), qPrintable(leadCard));
        QVERIFY2(shown(body, area.toLatin1().constData()), qPrintable(area));
        QStringList texts;
        for (QLabel* l : body->findChildren<QLabel*>()) texts << l->text();
        // Both areas carry the same sentence, so two labels are counted; a single one would mean
        // that one area shows something else.
        if (leadCard == u"leadEngineerWaitingCard")
            QCOMPARE(texts.count("Waiting for Administrator to assign the engineers"), 2);
        if (leadCard == u"leadEngineerEmptyCard")
            QVERIFY(texts.contains("There are no assigned lead engginer yet") && texts.contains("Unable to assign an engineer") &&
                    texts.contains("Assign a lead engineer first"));
        if (area == u"engineerEmptyCard") QVERIFY(texts.contains("There are no assigned engginer"));
        // The name comes from the saved engineer, since the user list has "Rudi Hartono" for the
        // same id.
        if (lead) QVERIFY(texts.contains("Rudi Putra"));
        if (engineers) {
            // Two and not three: the lead engineer has a card of its own outside this container.
            QCOMPARE(shown(body, "engineerCards")->findChildren<QWidget*>("engineerCard").size(), 2);
            QVERIFY(texts.contains("Sari Putra") && texts.contains("Banana Putra"));
        }
    }

    // Each row gives the list before a tap, the user tapped and the list after it, order included.
    void tapRules_data() {
        QTest::addColumn<bool>("leadDialog");
        QTest::addColumn<QList<EngineerPick>>("before");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QList<EngineerPick>>("after");
        // There is one lead engineer at most: choosing B drops A's lead entry instead of adding a
        // second.
        QTest::newRow("A then B as lead") << true << picks({{"Lead Engineer", "A"}}) << "B" << picks({{"Lead Engineer", "B"}});
        // The old lead entry is taken out and the new one is added at the end, so tapping A again
        // keeps A as lead but moves it behind C.
        QTest::newRow("lead again keeps") << true << picks({{"Lead Engineer", "A"}, {"Engineer", "C"}}) << "A"
                                          << picks({{"Engineer", "C"}, {"Lead Engineer", "A"}});
        // C gives up the engineer entry on becoming lead, and A's lead entry goes too, so two
        // entries shrink to one and nobody holds both parts.
        QTest::newRow("engineer becomes lead") << true << picks({{"Lead Engineer", "A"}, {"Engineer", "C"}}) << "C"
                                               << picks({{"Lead Engineer", "C"}});
        QTest::newRow("engineer added") << false << picks({{"Lead Engineer", "A"}}) << "C"
                                        << picks({{"Lead Engineer", "A"}, {"Engineer", "C"}});
        QTest::newRow("second tap removes") << false << picks({{"Lead Engineer", "A"}, {"Engineer", "C"}}) << "C"
                                            << picks({{"Lead Engineer", "A"}});
        // The lead engineer cannot be an engineer as well, so the tap neither adds an entry nor
        // removes the lead.
        QTest::newRow("lead's row does nothing") << false << picks({{"Lead Engineer", "A"}}) << "A"
                                                 << picks({{"Lead Engineer", "A"}});
    }
    void tapRules() {
        QFETCH(bool, leadDialog);
        QFETCH(QList<EngineerPick>, before);
        QFETCH(QString, user);
        QFETCH(QList<EngineerPick>, after);
        // Both rules turn one list into another, so they are checked here without a controller or
        // a dialog.
        const auto got = leadDialog ? EngineerAssignDialog::chooseLead(before, user) : EngineerAssignDialog::toggleEngineer(before, user);
        QCOMPARE(got, after);
    }

    // The rows redraw on each tap; "Cancel" and the close icon drop the taps and send nothing.
    void dialogsWorkOnACopy_data() {
        QTest::addColumn<QString>("closer");
        QTest::newRow("Cancel") << "dialogOutlinedButton";
        QTest::newRow("close icon") << "dialogHeadingClose";
    }
    void dialogsWorkOnACopy() {
        QFETCH(QString, closer);
        CrmController* c = open("Administrator", "Proposal", "103");
        const QList<Json> before{entry("Lead Engineer", "u3"), entry("Engineer", "u4")};
        c->record().engineerRequest.assign(c->record().ticket(), before);
        QVERIFY(EngineerAssignDialog::openLead(c));
        EngineerAssignDialog* body = dialog();
        QVERIFY(body);
        // The dialog is there at once but its rows wait for the users, so their number is polled
        // before any row is looked up.
        QTRY_COMPARE(pickRows(body).size(), 4);
        QCOMPARE(rowOf(body, "u3")->property("look").toString(), QString("chosen"));
        QVERIFY(shown(rowOf(body, "u3"), "engineerPickCheck"));
        // u4 is an engineer in the copy, so this tap makes u4 the lead and takes the mark from u3.
        // Rows are looked up again after every tap because a redraw may have replaced them.
        QTest::mouseClick(rowOf(body, "u4"), Qt::LeftButton);
        QCOMPARE(rowOf(body, "u4")->property("look").toString(), QString("chosen"));
        QCOMPARE(rowOf(body, "u3")->property("look").toString(), QString("open"));
        QCOMPARE(body->picked(), picks({{"Lead Engineer", "u4"}}));
        // The taps so far live in the dialog's own list; the record still has u3 and u4 as they
        // were.
        QCOMPARE(c->record().engineerRequest(), before);
        // Emptied after the loads, so the check below sees nothing but what closing the dialog
        // sends.
        backend->clearRequests();
        press(closer.toLatin1().constData());
        QTRY_VERIFY(!dialog());
        QCOMPARE(c->record().engineerRequest(), before);
        QVERIFY(backend->requestsTo("/api/v1/lead/engineer/103/update").isEmpty());

        // The engineer dialog opens once the users are in: the lead's row grey, taps toggle.
        auto opened = EngineerAssignDialog::openEngineer(c);
        QTRY_VERIFY(dialog());
        body = dialog();
        QCOMPARE(pickRows(body).size(), 4);
        QCOMPARE(rowOf(body, "u3")->property("look").toString(), QString("lead"));
        // A tap on the lead engineer's row must change nothing; u3 is still the lead in the list
        // compared at the end.
        QTest::mouseClick(rowOf(body, "u3"), Qt::LeftButton);
        QCOMPARE(rowOf(body, "u4")->property("look").toString(), QString("chosen"));
        QTest::mouseClick(rowOf(body, "u4"), Qt::LeftButton);
        QCOMPARE(rowOf(body, "u4")->property("look").toString(), QString("open"));
        QTest::mouseClick(rowOf(body, "u2"), Qt::LeftButton);
        // Traced from u3 as lead and u4 as engineer: the tap on u3 is ignored, the first on u4
        // removes it, and the one on u2 adds it at the end.
        QCOMPARE(body->picked(), picks({{"Lead Engineer", "u3"}, {"Engineer", "u2"}}));
        press(closer.toLatin1().constData());
        QTRY_VERIFY(!dialog());
        QCOMPARE(c->record().engineerRequest(), before);
        QVERIFY(backend->requestsTo("/api/v1/lead/engineer/103/update").isEmpty());
    }

    // Only the search button filters; a dialog opened later starts empty with every user; a
    // refused user load leaves the rows as they were.
    void search() {
        CrmController* c = open("Administrator", "Proposal", "103");
        QVERIFY(EngineerAssignDialog::openLead(c));
        EngineerAssignDialog* body = dialog();
        QTRY_COMPARE(pickRows(body).size(), 4);
        auto* field = body->findChild<InputVeltaroSufix*>("engineerPickSearch");
        QVERIFY(field);
        QCOMPARE(field->editor()->parentWidget()->size(), QSize(350, 40));
        // Typing alone must not filter, so four rows are still expected before the search button
        // is clicked.
        QTest::keyClicks(field->editor(), "ANA");
        settleRows();
        QCOMPARE(pickRows(body).size(), 4);
        field->searchButton()->click();
        settleRows();
        // The match ignores letter case and covers names and e-mails. u1 has no name and is both
        // found and shown by e-mail.
        QCOMPARE(rowNames(body), QStringList({"ana@x.id", "Banana Putri"}));
        press("dialogOutlinedButton");
        QTRY_VERIFY(!dialog());

        // Replaces the answer registered in init(), so the second dialog's own load is refused.
        backend->onJson("GET", kUsers, crm_samples::envelope(false, "No"));
        QVERIFY(EngineerAssignDialog::openLead(c));
        body = dialog();
        // The earlier field belonged to the closed dialog, so its pointer must not be used any
        // more.
        field = body->findChild<InputVeltaroSufix*>("engineerPickSearch");
        QCOMPARE(field->editor()->text(), QString());
        // Read before the refusal has to be in: these rows come from the users loaded for the
        // first dialog.
        QCOMPARE(pickRows(body).size(), 4);
        // Two counts the first dialog's load and the refused one, because the request log is not
        // cleared in this test.
        QTRY_COMPARE(backend->requestsTo(kUsers).size(), 2);
        settleRows();
        QCOMPARE(pickRows(body).size(), 4);
    }

    // An empty "put" means that the stage sends nothing, an empty "reload" that no reload is
    // checked, and an empty "snack" that no message may appear.
    void save_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QString>("put");
        QTest::addColumn<QString>("reload");
        QTest::addColumn<QStringList>("snack");
        QTest::newRow("proposal") << "Proposal" << true << "/api/v1/lead/engineer/103/update"
                                  << "/api/v1/lead/proposal/103/show" << QStringList{};
        // The message is a fixed text and not the back end's "No". A refused revision, two rows
        // below, shows no message at all.
        QTest::newRow("proposal refused") << "Proposal" << false << "/api/v1/lead/engineer/103/update" << QString()
                                          << QStringList{"The engineer field is required."};
        QTest::newRow("revision") << "Proposal Revision" << true << "/api/v1/bid/proposal_revision/103/engineer/update"
                                  << "/api/v1/bid/103/show" << QStringList{"Update Engineer Successful"};
        QTest::newRow("revision refused") << "Proposal Revision" << false
                                          << "/api/v1/bid/proposal_revision/103/engineer/update" << QString() << QStringList{};
        QTest::newRow("commission") << "Commission" << true << QString() << QString() << QStringList{};
    }
    // "Save" closes, holds `isSubmitting` through the request and its reloads, and sends the
    // choice in order; a refusal keeps the saved cards.
    void save() {
        QFETCH(QString, stage);
        QFETCH(bool, accepted);
        QFETCH(QString, put);
        QFETCH(QString, reload);
        QFETCH(QStringList, snack);
        // The route has to answer before "Save" is pressed; the accepted flag decides between
        // success and refusal.
        if (!put.isEmpty()) backend->onJson("PUT", put, crm_samples::envelope(accepted, accepted ? "Success" : "No"));
        backend->onJson("GET", "/api/v1/bid/103/show", sample::bidDetail(sample::bidIds().first()));
        CrmController* c = open("Administrator", stage, "103");
        // Saved list and choice both start with u3 as lead, so a refusal has something to go back
        // to and differs visibly from the u1 tapped below.
        saved(c, true, false);
        c->record().engineerRequest.assign(c->record().ticket(), {entry("Lead Engineer", "u3")});
        QVERIFY(EngineerAssignDialog::openLead(c));
        QTRY_COMPARE(pickRows(dialog()).size(), 4);
        dialog()->tap("u1");
        // Drops the loads made while opening, so the counts below cover just the save and what
        // follows it.
        backend->clearRequests();
        press("dialogFilledButton");
        // Checked without waiting: the flag has to be up as soon as the click returns, or a second
        // save could start.
        if (!put.isEmpty()) QVERIFY(c->shared().isSubmitting());
        QTRY_VERIFY(!dialog());
        QTRY_VERIFY(!c->shared().isSubmitting());
        // A refusal brings the saved engineers back; where nothing was sent the choice stays.
        if (!accepted) QCOMPARE(c->record().engineerRequest(), QList<Json>{entry("Lead Engineer", "u3")});
        if (put.isEmpty()) QCOMPARE(c->record().engineerRequest(), QList<Json>{entry("Lead Engineer", "u1")});
        if (put.isEmpty()) {
            // Loads are allowed in this stage; what must not appear is a PUT to any path.
            for (const auto& r : backend->requests()) QVERIFY2(r.method != u"PUT", qPrintable(r.path));
            return;
        }
        const auto sent = backend->requestsTo(put);
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].method, QString("PUT"));
        // The whole choice is sent as one list. Tapping u1 replaced u3 as lead, so u3 is missing
        // from the body instead of being marked as removed.
        QCOMPARE(sent[0].json, Json({{"engineer", Json::array({entry("Lead Engineer", "u1")})}}));
        QCOMPARE(rig.snacks.join(" | "), snack.join(" | "));
        if (!reload.isEmpty()) QCOMPARE(backend->requestsTo(reload).size(), 1);
        if (!accepted) {
            // The saved list behind the cards must still name u3 after a refusal, separately from
            // the choice checked above.
            QCOMPARE(c->record().selectEngineerLead.size(), 1);
            QCOMPARE(*c->record().selectEngineerLead()[0].userId, QString("u3"));
        }
        // An accepted save in this stage also loads the lead list again, beside the record itself.
        if (stage == u"Proposal" && accepted) QCOMPARE(backend->requestsTo(kLeadIndex).size(), 1);
    }

    // With no engineer saved, a refused choice leaves nothing for "Submit" to count.
    void aRefusedSaveLeavesSubmitOff() {
        backend->onJson("PUT", "/api/v1/lead/engineer/103/update", crm_samples::envelope(false, "No"));
        CrmController* c = open("Administrator", "Proposal", "103");
        saved(c, false, false);
        c->record().engineerRequest.assign(c->record().ticket(), {});
        // Pictures, report file and product flag are filled in, which leaves the engineers as the
        // part that keeps isComplete() false.
        c->record().proposedInstallation.assign(c->record().ticket(), {CrmPicture{}});
        c->documents().engineerReportFile.assign(c->documents().ticket(), {crm::lead_document::Datum{}});
        c->record().isProductDirect.set(c->record().ticket(), true);
        QVERIFY(EngineerAssignDialog::openLead(c));
        QTRY_COMPARE(pickRows(dialog()).size(), 4);
        dialog()->tap("u1");
        press("dialogFilledButton");
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/engineer/103/update").size(), 1);
        QTRY_VERIFY(!c->shared().isSubmitting());
        // The choice goes back to the saved list, which is empty, so the refused u1 must not
        // remain.
        QCOMPARE(c->record().engineerRequest(), QList<Json>{});
        QVERIFY(!ProposalStageActions::isComplete(*c));
    }

    // A "Commission" record loads through the commission read, never the proposal's, each time
    // the tab is built or shown again; "Proposal" through the proposal read; other stages nothing.
    void loads_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("read");
        QTest::addColumn<QString>("never");
        QTest::newRow("proposal") << "Proposal" << "/api/v1/lead/proposal/103/show" << "/api/v1/lead/commission/103/edit";
        QTest::newRow("commission") << "Commission" << "/api/v1/lead/commission/103/edit" << "/api/v1/lead/proposal/103/show";
        QTest::newRow("revision") << "Proposal Revision" << QString() << "/api/v1/lead/proposal/103/show";
    }
    void loads() {
        QFETCH(QString, stage);
        QFETCH(QString, read);
        QFETCH(QString, never);
        CrmController* c = open("Sales", stage, "103");
        // Put on the first tab before the view is built, since the view is told below to reload on
        // returns to tab 0.
        c->controllerProposal()->jumpTo(0);
        AssignedEngineerProposal view(*c);
        view.reloadOnReturnTo(c->controllerProposal(), 0);
        // One lead list load is expected with each record load, so the revision stage, which reads
        // nothing, expects none.
        const int lists = read.isEmpty() ? 0 : 1;
        if (!read.isEmpty()) QTRY_COMPARE(backend->requestsTo(read).size(), 1);
        QTRY_COMPARE(backend->requestsTo(kLeadIndex).size(), lists);
        // Leaving for another tab and coming back counts as one more showing: the reads go from 1
        // to 2, and the lead lists to 2 * lists.
        c->controllerProposal()->jumpTo(2);
        c->controllerProposal()->jumpTo(0);
        if (!read.isEmpty()) QTRY_COMPARE(backend->requestsTo(read).size(), 2);
        QTRY_COMPARE(backend->requestsTo(kLeadIndex).size(), 2 * lists);
        QVERIFY(backend->requestsTo(never).isEmpty());
        if (stage == u"Commission") QVERIFY(!shown(view.body(), "addLeadEngineerButton"));
    }

    // One name rule for every person row.
    void displayName() {
        // Without a first name the middle and last names are ignored and the e-mail is used, so
        // "X" and "Y" do not appear.
        QCOMPARE(AssigmentEngineerReportView::displayName(std::nullopt, QString("X"), QString("Y"), QString("a@b.c")),
                 QString("a@b.c"));
        // A missing middle name leaves a single space, not a double one.
        QCOMPARE(AssigmentEngineerReportView::displayName(QString("Ana"), std::nullopt, QString("Putri"), QString("a@b.c")),
                 QString("Ana Putri"));
        QCOMPARE(AssigmentEngineerReportView::displayName(QString("Ana"), QString("Sri"), QString("Putri"), std::nullopt),
                 QString("Ana Sri Putri"));
    }
};

QB_TEST(AssignedEngineerTest)
#include "assigned_engineer_test.moc"
