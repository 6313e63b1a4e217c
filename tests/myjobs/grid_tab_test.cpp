// The "Grid Connection" tab of a survey job: the CRM's pages on `MyjobsController` with the field
// job's rules (the list only in "Survey", every control for the connection's creator alone) and
// the outcomes the pages wait for (a refused add, specification save or data source save stays).
#include "await_task.h"
#include "grid_fixture.h"
#include "grid_job_picker.h"
#include "myjobs_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item_summary.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/main_content.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"
#include "infrastructure/component/molekul/myjobs/view/survey_my_jobs_detail_view.h"
#include "platform/desktop.h"
#include "layout_checks.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_grid_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;
namespace gf = gridfixture;

namespace {

// Used both to register a reply and to look up the requests sent, so the two can't drift apart.
const QString kTabList = QStringLiteral("/api/v1/lead/connection/index");
const QString kTabImage = QStringLiteral("/api/v1/lead/image/store");

// Shown once `root` is: neither it nor a parent up to `root` hidden.
bool tabShown(QWidget* root, const char* name) {
    // A control that was not built counts as not shown. isVisibleTo() asks about the chain up to
    // root and not about root itself, so it also works in the tests that don't call show() on the
    // tab.
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isVisibleTo(root);
}

bool tabEnabled(QWidget* root, const char* name) {
    // A missing widget counts as disabled, and so does one inside a disabled parent. Visibility
    // plays no part here.
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isEnabled();
}

// Collects the text of each label that is not itself hidden. Unlike tabShown() it doesn't look at
// parents, so a label inside a hidden container is still listed.
QStringList tabTexts(QWidget* root) {
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>())
        if (!l->isHidden()) out << l->text();
    return out;
}

// The section is needed because labels repeat: "Amount" is "2200 VA" in the technical section and
// "3250000 IDR" in the finance one. The bracketed answers make a failed comparison say which
// lookup missed, where an empty string would not.
QString tabItem(QWidget* root, const char* section, const QString& label) {
    auto* s = root->findChild<MainContent*>(QString::fromLatin1(section));
    if (!s) return QStringLiteral("<no section>");
    for (auto* item : s->findChildren<Item*>())
        if (item->label() == label) return item->value();
    return QStringLiteral("<no item>");
}

// Waits until the navigator shows something other than before and returns it. The caller must read
// before ahead of the press that opens the dialog, otherwise the dialog itself could be taken as
// the old widget and the wait would time out.
QWidget* tabDialogAfter(QWidget* before) {
    auto& nav = qb::Navigator::instance();
    // QTRY_VERIFY leaves with a plain return on failure, which a function returning a pointer
    // can't compile; the lambda gives it a void body. After a timeout the failure is recorded and
    // before is what comes back.
    [&] { QTRY_VERIFY(nav.currentWidget() != before); }();
    return nav.currentWidget();
}

// A missing button fails the test with its name as the message, yet returns just from this helper.
// click() on a disabled button does nothing, so what follows a press has to be checked by the
// caller.
void tabPress(QWidget* root, const char* name) {
    auto* b = root->findChild<QAbstractButton*>(QString::fromLatin1(name));
    QVERIFY2(b, name);
    b->click();
}

// Builds the bill list reply, one row for each value. Ids count up from 801, the date is May 2024
// throughout, and the value serves as both lwbp and amount_kwh: {"1000.00", "1500.00"} gives bills
// 801 and 802 whose kWh add up to 2500.
Json tabBills(const QStringList& kwh) {
    // Made an array explicitly, so that no values give an empty list in the reply and not a null.
    Json rows = Json::array();
    int n = 0;
    for (const QString& v : kwh) {
        ++n;
        rows.push_back(Json{{"id", std::to_string(800 + n)},
                            {"bill_date", "2024-05-01"},
                            {"lwbp", v.toStdString()},
                            {"wbp", "250.00"},
                            {"amount_kwh", v.toStdString()},
                            {"amount_idr", "1000.00"}});
    }
    return Json{{"status", true}, {"message", "OK"}, {"data", Json{{"data", rows}}}};
}

}  // namespace

// Runs the tab's widgets against a fake backend. A test registers its replies, opens the job
// through openJob(), builds a GridConnection on the controller and then presses real buttons,
// checking three things: what the widgets show, what the controller holds and which requests went
// out. Replies must be registered before the step that asks for them. Navigator, alert and desktop
// are singletons, so init() and cleanup() set them up and put them back around each test.
class MyJobsGridTabTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* backend = nullptr;
    // The alert messages shown since openJob(), in order. Comparing the whole list also proves
    // that no second message appeared.
    QStringList snacks;
    QTemporaryDir dir;

    // The demo surveyor ("3") on job 104 in `stage`.
    MyjobsController* openJob(const QString& stage = QStringLiteral("Survey")) {
        // The job and stage are written straight into the controller once it is open, so a test
        // can put the same job in any stage without a backend reply for it. Clearing snacks last
        // drops whatever opening the job has reported.
        MyjobsController* c = rig.open();
        c->lists().leadId = "104";
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), stage);
        snacks.clear();
        return c;
    }
    // Job 104 with connection 51's yearly information and its one bill, 801 of May 2024.
    MyjobsController* openJobWithOneBill() {
        // Source 1 is the energy bill data. The list and the edit reply describe the same bill, so
        // the row on the page and the preloaded form agree.
        backend->onJson("GET", "/api/v1/lead/connection/yearly_enjoy_info/51/show", gf::yearEnjoy("Utama", 1));
        backend->onJson("GET", "/api/v1/lead/connection/bill/51/index", tabBills({"1500.00"}));
        backend->onJson("GET", "/api/v1/lead/connection/bill/51/801/edit",
                        Json{{"status", true},
                             {"message", "OK"},
                             {"data", {{"id", "801"}, {"bill_date", "2024-05-01"}, {"lwbp", "1500.00"}, {"wbp", "250.00"}}}});
        return openJob();
    }
    // The cards are built after the list reply arrives, hence the wait. On a timeout the failure
    // is recorded and null is returned.
    GridConnectionCard* firstCard(QWidget& tab) {
        GridConnectionCard* card = nullptr;
        [&] { QTRY_VERIFY((card = tab.findChild<GridConnectionCard*>())); }();
        return card;
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
    }
    void init() {
        QVERIFY(rig.start(this));
        // Read after start(), and used as a short cut to the rig's backend until the next init().
        backend = rig.backend;
        snacks.clear();
        // Shortens the alert's timings to 1 each, so that messages don't hold up the tests;
        // cleanup() puts 3000 and 1000 back for other tests in the same process.
        AlertVeltaro::instance().setTimings(1, 1);
        // The message is copied when the alert appears, because with such short timings current()
        // may already be empty by the time a test looks.
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        // Registered for every test, as the tariff rates are asked for by pages that several of
        // them open.
        backend->onJson("GET", "/api/v1/rate/index", gf::rates());
    }
    void cleanup() {
        // The test object lives through all tests and init() connects again each time. Without
        // this the next test would record each message twice, and the exact comparisons of snacks
        // would fail.
        disconnect(&AlertVeltaro::instance(), nullptr, this, nullptr);
        // The picker in changePicture() is a local object that is gone by now, so the singleton
        // must not keep pointing to it.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
        AlertVeltaro::instance().setTimings(3000, 1000);
    }

    // Any stage but "Survey" shows an empty area; every build of the list asks for it again.
    void theListShowsOnlyInSurvey_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Survey") << "Survey" << true;
        QTest::newRow("Proposal") << "Proposal" << false;
        QTest::newRow("Draft") << "Draft" << false;
    }
    void theListShowsOnlyInSurvey() {
        QFETCH(QString, stage);
        QFETCH(bool, shown);
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", "3"}}));
        MyjobsController* c = openJob(stage);
        GridConnection tab(c);
        // The list is requested in each of the three stages; the stage decides what is shown and
        // not whether the data is loaded. Waiting for the reply below makes the "not shown" rows
        // meaningful, since an empty area would otherwise just mean that nothing had arrived.
        QTRY_COMPARE(backend->requestsTo(kTabList).size(), 1);
        QCOMPARE(backend->requestsTo(kTabList)[0].queryValue("q_lead_id"), QStringLiteral("104"));
        QTRY_COMPARE(c->gridJob().grid.gridLeadList().size(), 1);
        QCOMPARE(tabShown(&tab, "gridConnectionSearch"), shown);
        QCOMPARE(tabShown(&tab, "gridConnectionScroll"), shown);
        QCOMPARE(tabShown(&tab, "addConnectionTop"), shown);
        QCOMPARE(tab.findChildren<GridConnectionCard*>().isEmpty(), !shown);
        // Leaving for page 2 and coming back to 0 rebuilds the list without a button press. The
        // second request shows that the rows already held are not simply reused.
        c->gridJob().grid.gridPageIndex.set(c->gridJob().grid.ticket(), 2);
        c->gridJob().grid.gridPageIndex.set(c->gridJob().grid.ticket(), 0);
        QTRY_COMPARE(backend->requestsTo(kTabList).size(), 2);
    }

    // No connection: the empty state with its button and none in the header.
    void anEmptyListOffersItsOwnButton() {
        backend->onJson("GET", kTabList, gf::connectionList({}));
        MyjobsController* c = openJob();
        GridConnection tab(c);
        // The blank area appears with the reply, so the checks after it can be made at once.
        QTRY_VERIFY(tab.findChild<QWidget*>("gridConnectionBlank"));
        QVERIFY(tabTexts(&tab).contains("There are no grid connection yet"));
        QVERIFY(tabTexts(&tab).contains("Please add grid connection first"));
        QVERIFY(tabShown(&tab, "addConnectionEmpty"));
        QCOMPARE(tab.findChild<QWidget*>("addConnectionEmpty")->height(), 48);
        QVERIFY(!tabShown(&tab, "addConnectionTop"));
    }

    // Pencil, "More", the dark plus, "Change picture", "Delete Connection": the creator's alone.
    void cardControls_data() {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("controls");
        // One letter for each control, in a fixed order: P pencil, M "More", A the plus, C "Change
        // picture", D "Delete Connection", with a dash for one that is not offered. "PM-CD" is
        // thus the creator's card with a picture: the plus gives way to "Change picture". The demo
        // surveyor is user "3", so "5" and an empty creator both get five dashes.
        QTest::newRow("creator") << "3" << false << "PMA-D";
        QTest::newRow("creator, picture") << "3" << true << "PM-CD";
        QTest::newRow("other user") << "5" << false << "-----";
        QTest::newRow("other user, picture") << "5" << true << "-----";
        QTest::newRow("no creator") << "" << false << "-----";
    }
    void cardControls() {
        QFETCH(QString, creator);
        QFETCH(bool, picture);
        QFETCH(QString, controls);
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", creator, picture}}));
        MyjobsController* c = openJob();
        GridConnection tab(c);
        GridConnectionCard* card = firstCard(tab);
        QVERIFY(card);
        // A card starts closed, so it has to be expanded before its controls can count as shown.
        QVERIFY(!card->isExpanded());
        card->setExpanded(true);
        QString got;
        got += tabShown(card, "technicalSpecificationEdit") ? u'P' : u'-';
        got += tabShown(card, "yearlyEnjoyMore") ? u'M' : u'-';
        // The plus is judged by whether it can be pressed, the other four by whether they can be
        // seen.
        got += tabEnabled(card, "connectionPictureAdd") ? u'A' : u'-';
        got += tabShown(card, "changePicture") ? u'C' : u'-';
        got += tabShown(card, "deleteConnection") ? u'D' : u'-';
        QCOMPARE(got, controls);
    }

    // What a row shows, with the values the shared rules write.
    void rowValues_data() {
        QTest::addColumn<Json>("patch");
        QTest::addColumn<QString>("section");
        QTest::addColumn<QString>("label");
        QTest::addColumn<QString>("shown");
        QTest::newRow("amount") << Json::object() << "sectionTechnicalSpecification" << "Amount" << "2200 VA";
        // Without a unit the whole value becomes a dash, even though the amount itself is still in
        // the reply.
        QTest::newRow("no unit") << Json{{"ts_amount_uom", nullptr}} << "sectionTechnicalSpecification" << "Amount"
                                 << "-";
        QTest::newRow("no rate") << Json{{"rate", nullptr}} << "sectionTechnicalSpecification" << "PLN Tariff Group"
                                 << "-";
        QTest::newRow("source 1") << Json{{"yei_ds", 1}} << "sectionYearlyEnjoyInfo" << "Data Source"
                                  << "Energy Bill Data";
        QTest::newRow("source 2") << Json{{"yei_ds", 2}} << "sectionYearlyEnjoyInfo" << "Data Source" << "Simulated Data";
        QTest::newRow("source 3") << Json{{"yei_ds", 3}} << "sectionYearlyEnjoyInfo" << "Data Source"
                                  << "Energy Accounting System";
        // Sources 1 to 3 have names; 0 stands for none of them and falls back to the dash.
        QTest::newRow("source 0") << Json{{"yei_ds", 0}} << "sectionYearlyEnjoyInfo" << "Data Source" << "-";
        QTest::newRow("UR") << Json{{"yei_ur", "12"}} << "sectionYearlyEnjoyInfo" << "UR" << "12 %";
        QTest::newRow("finance") << Json::object() << "sectionFinanceInfo" << "Amount" << "3250000 IDR";
        QTest::newRow("average rate") << Json::object() << "sectionFinanceInfo" << "Average Rate" << "1444";
    }
    void rowValues() {
        QFETCH(Json, patch);
        QFETCH(QString, section);
        QFETCH(QString, label);
        QFETCH(QString, shown);
        // Starts from a complete connection and overwrites just the patched keys of its first row,
        // so each case differs from the plain reply in one field. {"yei_ur": "12"} replaces that
        // single value and must read "12 %"; an empty patch leaves the fixture's own values, such
        // as 2200 with VA.
        Json reply = gf::connectionList({{"51", "Sambungan Utama", "3"}});
        for (auto it = patch.begin(); it != patch.end(); ++it) reply["data"]["data"][0][it.key()] = it.value();
        backend->onJson("GET", kTabList, reply);
        MyjobsController* c = openJob();
        GridConnection tab(c);
        GridConnectionCard* card = firstCard(tab);
        QVERIFY(card);
        card->setExpanded(true);
        QCOMPARE(tabItem(card, section.toLatin1().constData(), label), shown);
    }

    // "Save" of the add dialog: a success opens the new connection's specification; a refusal
    // stays on the list with the typed name and the reply's words.
    void addConnection_data() {
        QTest::addColumn<bool>("ok");
        QTest::newRow("added") << true;
        QTest::newRow("refused") << false;
    }
    void addConnection() {
        QFETCH(bool, ok);
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", "3"}}));
        // The refusal is a normal reply with a false status, not a transport error. Its message
        // must reach the user word for word.
        backend->onJson("POST", "/api/v1/lead/connection/store",
                        ok ? gf::added("77") : Json{{"status", false}, {"message", "Nama sudah dipakai"}});
        // The new connection has a name but no capacity or other values yet, so the page must also
        // open on nulls and empty strings.
        backend->onJson("GET", "/api/v1/lead/connection/technical_spesification/77/show",
                        gf::specification("Sambungan Pompa", nullptr, {}, {}, {}, {}, {}));
        MyjobsController* c = openJob();
        GridConnection tab(c);
        QTRY_VERIFY(tabShown(&tab, "addConnectionTop"));
        // Taken before the press, as tabDialogAfter() recognises the dialog by its being different
        // from this widget.
        QWidget* before = qb::Navigator::instance().currentWidget();
        tabPress(&tab, "addConnectionTop");
        QWidget* dialog = tabDialogAfter(before);
        QVERIFY(dialog->findChild<QWidget*>("connectionNameField"));
        // Goes into the controller's field directly; the check above has shown that the dialog has
        // a field for it.
        c->gridJob().grid.connectionName.current()->setText("Sambungan Pompa");
        tabPress(dialog, "dialogFilledButton");
        if (ok) {
            // Page index 1 is the specification. The index changes first and the page widget
            // follows, so each gets its own wait.
            QTRY_COMPARE(c->gridJob().grid.gridPageIndex(), 1);
            QTRY_COMPARE(tab.page()->objectName(), QStringLiteral("TechnicalSpesificationGridView"));
            QVERIFY(tabTexts(tab.page()).contains("Sambungan Pompa"));
            QVERIFY(snacks.contains("Add Grid Connection succesfully"));
        } else {
            QTRY_COMPARE(snacks, QStringList{"Nama sudah dipakai"});
            // The message marks the end of the refused request, so the index and the typed name
            // can be compared here without waiting.
            QCOMPARE(c->gridJob().grid.gridPageIndex(), 0);
            QCOMPARE(c->gridJob().grid.connectionName.text(), QStringLiteral("Sambungan Pompa"));
        }
    }

    // "Delete" closes its dialog at once; the card goes with the reload. "Cancel" sends nothing.
    void deleteConnection_data() {
        QTest::addColumn<bool>("confirm");
        QTest::newRow("delete") << true;
        QTest::newRow("cancel") << false;
    }
    void deleteConnection() {
        QFETCH(bool, confirm);
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", "3"}}));
        // Keeps the delete unanswered until releaseAll(). With an immediate reply the test could
        // not tell a dialog that closes at once from one that waits for the answer.
        backend->hold("DELETE", "/api/v1/lead/connection/51/delete");
        backend->onJson("DELETE", "/api/v1/lead/connection/51/delete", gf::status(true));
        MyjobsController* c = openJob();
        GridConnection tab(c);
        GridConnectionCard* card = firstCard(tab);
        card->setExpanded(true);
        QWidget* before = qb::Navigator::instance().currentWidget();
        tabPress(card, "deleteConnection");
        QWidget* dialog = tabDialogAfter(before);
        QVERIFY(tabTexts(dialog).contains("Are you sure want to delete Sambungan Utama ?"));
        tabPress(dialog, confirm ? "dialogFilledButton" : "dialogOutlinedButton");
        // Both buttons close the dialog, so this wait comes before the two cases part.
        QTRY_VERIFY(qb::Navigator::instance().currentWidget() != dialog);
        if (!confirm) {
            QVERIFY(backend->requestsTo("/api/v1/lead/connection/51/delete").isEmpty());
            return;
        }
        // Closed while the delete is still unanswered; the card stays until the reload.
        QTRY_COMPARE(backend->heldCount(), 1);
        QCOMPARE(tab.findChildren<GridConnectionCard*>().size(), 1);
        // The list reply is swapped while the delete is still held. Done after the release, the
        // reload could still fetch connection 51 and its card would stay.
        backend->onJson("GET", kTabList, gf::connectionList({}));
        backend->releaseAll();
        QTRY_VERIFY(tab.findChildren<GridConnectionCard*>().isEmpty());
        QVERIFY(snacks.contains("The Connection has been successfully deleted"));
    }

    // "Change picture": the upload first, then the old picture's removal; a failed upload keeps
    // the old picture; "Save" without a file sends nothing; "Cancel" drops the pick.
    void changePicture_data() {
        QTest::addColumn<int>("how");  // 0 stored, 1 refused, 2 no file, 3 cancel
        QTest::newRow("stored") << 0;
        QTest::newRow("refused") << 1;
        QTest::newRow("no file") << 2;
        QTest::newRow("cancel") << 3;
    }
    void changePicture() {
        QFETCH(int, how);
        const QString png = dir.filePath("meter.png");
        // A real image file on disk, as the chosen path is read for the upload.
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        QVERIFY(image.save(png));
        // Stands in for the system's file dialog and answers with the file above. It has to stay
        // alive as long as the dialog can ask for a file, which is why it is declared ahead of
        // everything that uses it.
        GridJobPicker picker;
        picker.files = {png};
        qb::Desktop::setInstance(&picker);
        // The last value gives connection 51 a picture, which is what makes "Change picture"
        // available. Its removal is expected at image 519.
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", "3", true}}));
        backend->onJson("POST", kTabImage, how == 1 ? Json{{"status", false}, {"message", "too big"}} : gf::status(true));
        backend->onJson("DELETE", "/api/v1/lead/image/519/delete", gf::status(true));
        MyjobsController* c = openJob();
        // A pick left over from elsewhere in the job. It shows that opening the dialog clears the
        // shared field; otherwise "Save" without a file would upload this one.
        c->siteSurvey().imageFile = QStringLiteral("/tmp/earlier.png");
        GridConnection tab(c);
        GridConnectionCard* card = firstCard(tab);
        card->setExpanded(true);
        QWidget* before = qb::Navigator::instance().currentWidget();
        tabPress(card, "changePicture");
        QWidget* dialog = tabDialogAfter(before);
        // The dialog opens empty.
        QVERIFY(c->siteSurvey().imageFile().isEmpty());
        if (how != 2) {
            tabPress(dialog, "uploadPictureButton");
            QCOMPARE(c->siteSurvey().imageFile(), png);
        }
        // Cases 0 to 2 press "Save" and case 3 "Cancel"; case 2 comes here without having picked
        // anything.
        tabPress(dialog, how == 3 ? "dialogOutlinedButton" : "dialogFilledButton");
        QTRY_VERIFY(qb::Navigator::instance().currentWidget() != dialog);
        // Neither an upload nor a removal may go out in cases 2 and 3: without a new picture the
        // old one has to stay.
        if (how >= 2) {
            QVERIFY(backend->requestsTo(kTabImage).isEmpty());
            QVERIFY(backend->requestsTo("/api/v1/lead/image/519/delete").isEmpty());
            if (how == 3) QVERIFY(c->siteSurvey().imageFile().isEmpty());
            return;
        }
        QTRY_COMPARE(backend->requestsTo(kTabImage).size(), 1);
        if (how == 0) {
            // The removal follows the upload's reply, so it is waited for separately.
            QTRY_COMPARE(backend->requestsTo("/api/v1/lead/image/519/delete").size(), 1);
            QVERIFY(snacks.contains("Your image has been changed"));
            // The upload went before the removal.
            qsizetype upload = -1, removal = -1;
            // Notes the position of each request in the order sent. Both were counted once above,
            // so neither index is left at -1 and comparing them gives the true order. Removing
            // first would leave the connection without a picture if the upload then failed.
            for (qsizetype i = 0; i < backend->requests().size(); ++i) {
                if (backend->requests()[i].path == kTabImage) upload = i;
                if (backend->requests()[i].path.endsWith("/519/delete")) removal = i;
            }
            QVERIFY(upload < removal);
        } else {
            // The message ends the refused upload, so the missing removal is checked after the
            // point where it would have been sent. The picked file is kept.
            QTRY_VERIFY(!snacks.isEmpty());
            QVERIFY(backend->requestsTo("/api/v1/lead/image/519/delete").isEmpty());
            QCOMPARE(c->siteSurvey().imageFile(), png);
        }
    }

    // A refused save keeps the page and its edits with the reply's words; "Back" sends nothing.
    void specificationSaveAndBack_data() {
        QTest::addColumn<bool>("back");
        QTest::newRow("refused save") << false;
        QTest::newRow("back") << true;
    }
    void specificationSaveAndBack() {
        QFETCH(bool, back);
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", "3"}}));
        backend->onJson("GET", "/api/v1/lead/connection/technical_spesification/51/show",
                        gf::specification("Sambungan Utama", "2200.00", "VA", "", "1", "VA", "1"));
        backend->onJson("PUT", "/api/v1/lead/connection/technical_spesification/51/update",
                        Json{{"status", false}, {"message", "Tarif tidak cocok"}});
        MyjobsController* c = openJob();
        GridConnection tab(c);
        // Opens the page through the controller instead of the card's pencil, and returns once the
        // loading has finished.
        QVERIFY(awaitTask(c->openTechnicalSpesification("51")));
        QTRY_COMPARE(tab.page()->objectName(), QStringLiteral("TechnicalSpesificationGridView"));
        // The reply's "2200.00" is shown without its empty fraction, and the same "2200" is what a
        // save sends.
        QCOMPARE(c->gridJob().technical.powerCapacity.text(), QStringLiteral("2200"));
        if (back) {
            tabPress(tab.page(), "specificationBack");
            QTRY_COMPARE(c->gridJob().grid.gridPageIndex(), 0);
            QVERIFY(backend->requestsTo("/api/v1/lead/connection/technical_spesification/51/update").isEmpty());
            return;
        }
        tabPress(tab.page(), "specificationSave");
        QTRY_COMPARE(snacks, QStringList{"Tarif tidak cocok"});
        const auto sent = backend->requestsTo("/api/v1/lead/connection/technical_spesification/51/update");
        QCOMPARE(sent.size(), 1);
        QCOMPARE(sent[0].formValue("ts_amount"), QStringLiteral("2200"));
        // An unset phase goes out as an empty value.
        QCOMPARE(sent[0].formValue("ts_phase"), QString());
        // Index, page and field are all checked: after a refusal the user must still be on the
        // form with the edits in place.
        QCOMPARE(c->gridJob().grid.gridPageIndex(), 1);
        QCOMPARE(tab.page()->objectName(), QStringLiteral("TechnicalSpesificationGridView"));
        QCOMPARE(c->gridJob().technical.powerCapacity.text(), QStringLiteral("2200"));
    }

    // A job's specification: the capacity and its unit in two equal halves of one row; the
    // capacity is free text, sent as typed, a cleared field as "".
    void specificationCapacityAsTyped_data() {
        QTest::addColumn<QString>("typed");
        QTest::newRow("cleared") << "";
        QTest::newRow("grouped with a fraction") << "2.200,5";
        QTest::newRow("with words") << "sekitar 2200";
    }
    void specificationCapacityAsTyped() {
        QFETCH(QString, typed);
        backend->onJson("GET", kTabList, gf::connectionList({{"51", "Sambungan Utama", "3"}}));
        backend->onJson("GET", "/api/v1/lead/connection/technical_spesification/51/show",
                        gf::specification("Sambungan Utama", "2200.00", "VA", "", "1", "VA", "1"));
        backend->onJson("PUT", "/api/v1/lead/connection/technical_spesification/51/update", Json{{"status", true}, {"message", "OK"}});
        MyjobsController* c = openJob();
        // The job's variant of the form, which the layout and free text checks below depend on.
        GridConnection tab(c, GridForm::job());
        // A fixed size and a shown window are needed because positions and widths are meaningless
        // before the layout has run, and key events need a visible editor.
        tab.resize(1024, 600);
        tab.show();
        QVERIFY(QTest::qWaitForWindowExposed(&tab));
        QVERIFY(awaitTask(c->openTechnicalSpesification("51")));
        QTRY_COMPARE(tab.page()->objectName(), QStringLiteral("TechnicalSpesificationGridView"));
        auto* field = tab.page()->findChild<InputVeltaroText*>("powerCapacityField");
        auto* unit = tab.page()->findChild<QWidget*>("powerUnitDropdown");
        QVERIFY(field && unit);
        QTRY_VERIFY(field->isVisible() && unit->isVisible());
        // Both rectangles are put into the page's coordinates, since field and unit may sit in
        // different parents and their own positions could not be compared.
        const QRect f(field->mapTo(tab.page(), QPoint(0, 0)), field->size());
        const QRect u(unit->mapTo(tab.page(), QPoint(0, 0)), unit->size());
        // One pixel of difference is allowed for an odd width: 901 pixels split into 450 and 451.
        QVERIFY2(qAbs(f.width() - u.width()) <= 1, qPrintable(QStringLiteral("%1 %2").arg(f.width()).arg(u.width())));
        // QRect::right() is the last column inside the rectangle, so a greater left edge means
        // that the two don't overlap.
        QVERIFY(u.left() > f.right());
        QVERIFY2(u.top() < f.bottom() && u.bottom() > f.top(), "the unit sits on the field's line");
        QCOMPARE(field->editor()->property("text").toString(), QStringLiteral("2200"));
        // Types as a user would: select all, delete, then the new text. The "cleared" case types
        // nothing more, so the field stays empty and an empty string must be sent, not the old
        // 2200.
        field->editor()->setFocus();
        QTest::keyClick(field->editor(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(field->editor(), Qt::Key_Backspace);
        QTest::keyClicks(field->editor(), typed);
        // Compared before the save as well, so a change to the text can be traced either to typing
        // or to sending.
        QCOMPARE(c->gridJob().technical.powerCapacity.text(), typed);
        tabPress(tab.page(), "specificationSave");
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/connection/technical_spesification/51/update").size(), 1);
        QCOMPARE(backend->requestsTo("/api/v1/lead/connection/technical_spesification/51/update")[0].formValue("ts_amount"), typed);
    }

    // A job's bill dialogs: one width for adding and editing, the fields 300 wide one above the
    // other, each with its "kWh" box; the add button dark and 38 high.
    void billDialogsOfAJob() {
        MyjobsController* c = openJobWithOneBill();
        GridConnection tab(c, GridForm::job());
        QVERIFY(awaitTask(c->openYearEnjoyInfo("51")));
        QTRY_VERIFY(tab.page()->findChild<QWidget*>("billWidget"));
        auto* add = tab.page()->findChild<KitButton*>("addBill");
        QVERIFY(add);
        QCOMPARE(add->height(), 38);
        QCOMPARE(add->look().background, KitColor::argb(KitColor::darkText));
        auto& nav = qb::Navigator::instance();
        // The dialogs need a window that is really on screen, as their widths are measured below.
        qbtest::AttachedWindow shown;
        QVERIFY(shown.exposed());
        QList<int> widths;
        // The same checks run for adding and for editing, and widths collects one entry from each
        // round for the comparison at the end.
        for (const char* opener : {"addBill", "billEdit"}) {
            QWidget* before = nav.currentWidget();
            tabPress(tab.page(), opener);
            QWidget* dialog = tabDialogAfter(before);
            QVERIFY(dialog);
            // A dialog can be current before its layout has given it a size.
            QTRY_VERIFY(dialog->isVisible() && dialog->width() > 0);
            widths << dialog->width();
            auto* lwbp = dialog->findChild<InputVeltaroText*>("billLwbpField");
            auto* wbp = dialog->findChild<InputVeltaroText*>("billWbpField");
            QVERIFY(lwbp && wbp);
            QCOMPARE(lwbp->minimumWidth(), 300);
            QCOMPARE(wbp->minimumWidth(), 300);
            for (const char* unit : {"billLwbpFieldUnit", "billWbpFieldUnit"}) {
                auto* box = dialog->findChild<QLabel*>(unit);
                QVERIFY2(box, unit);
                QCOMPARE(box->text(), QStringLiteral("kWh"));
                QCOMPARE(box->width(), 80);
            }
            // The second field must start at or below the first one's lower edge. With the first
            // at y 100 and 60 high the limit is 159, so 160 passes and a field beside it at 100
            // fails.
            QVERIFY(wbp->mapTo(dialog, QPoint(0, 0)).y() > lwbp->mapTo(dialog, QPoint(0, lwbp->height())).y() - 1);
            // Any text goes in.
            QTest::keyClicks(lwbp->editor(), "1,5 rb");
            // Checks the end of the text because the edit form starts with the stored value, and
            // the typed characters are added to it; the add form starts without one.
            QVERIFY(c->gridJob().yearly.lwbp.text().endsWith("1,5 rb"));
            // Closes the dialog without saving, so the next round starts from the page again and
            // bill 801 is unchanged.
            nav.popRoute(nav.currentRouteId());
            QTRY_VERIFY(nav.currentWidget() != dialog);
        }
        QCOMPARE(widths[0], widths[1]);
    }

    // The data source dialog: "Save" closes it once stored; a refusal keeps it open on the
    // choice with the reply's words; "Cancel" brings the stored choice back; the close control
    // leaves the choice on the band unsaved.
    void dataSourceDialog_data() {
        QTest::addColumn<int>("how");  // 0 saved, 1 refused, 2 cancel, 3 close
        QTest::newRow("saved") << 0;
        QTest::newRow("refused") << 1;
        QTest::newRow("cancel") << 2;
        QTest::newRow("close") << 3;
    }
    void dataSourceDialog() {
        QFETCH(int, how);
        const QString update = "/api/v1/lead/connection/yearly_enjoy_info/51/update";
        // The stored source is 1. Every case then chooses 3, so "1" afterwards means restored and
        // "3" means that the choice was kept.
        backend->onJson("GET", "/api/v1/lead/connection/yearly_enjoy_info/51/show", gf::yearEnjoy("Utama", 1));
        backend->onJson("GET", "/api/v1/lead/connection/bill/51/index", tabBills({}));
        backend->onJson("PUT", update,
                        how == 1 ? Json{{"status", false}, {"message", "Sumber ditolak"}} : gf::yearEnjoy("Utama", 3));
        MyjobsController* c = openJob();
        GridConnection tab(c);
        QVERIFY(awaitTask(c->openYearEnjoyInfo("51")));
        QTRY_COMPARE(tab.page()->objectName(), QStringLiteral("YearEnjoyInfoGridView"));
        QWidget* before = qb::Navigator::instance().currentWidget();
        tabPress(tab.page(), "dataSourceEdit");
        QWidget* dialog = tabDialogAfter(before);
        auto* dropdown = dialog->findChild<DropdownVeltaro*>("dataSourceDropdown");
        QVERIFY(dropdown);
        // The index counts from 0, so 2 is the third entry: source "3", the Energy Accounting
        // System.
        dropdown->choose(2);
        // The page behind the dialog follows the choice before anything is saved, which is why
        // "Cancel" has something to undo.
        QTRY_VERIFY(tabTexts(tab.page()).contains("Energy Accounting System"));
        // Cases 0 and 1 both press "Save" and differ in the reply registered above; 2 is "Cancel"
        // and 3 the close control.
        const char* button = how <= 1 ? "dialogFilledButton" : how == 2 ? "dialogOutlinedButton" : "dialogHeadingClose";
        tabPress(dialog, button);
        auto& nav = qb::Navigator::instance();
        switch (how) {
        case 0:
            QTRY_VERIFY(snacks.contains("Data Source has been successfully updated"));
            QTRY_VERIFY(nav.currentWidget() != dialog);
            break;
        case 1:
            QTRY_COMPARE(snacks, QStringList{"Sumber ditolak"});
            // The dialog must still be the current widget once the refusal has been reported, so
            // the user can choose again.
            QCOMPARE(nav.currentWidget(), dialog);
            QCOMPARE(c->gridJob().yearly.dataSource(), QStringLiteral("3"));
            break;
        case 2:
            // The choice goes back to the stored 1 without a request, as nothing had been sent
            // that would need undoing.
            QTRY_COMPARE(c->gridJob().yearly.dataSource(), QStringLiteral("1"));
            QVERIFY(backend->requestsTo(update).isEmpty());
            break;
        default:
            QTRY_VERIFY(nav.currentWidget() != dialog);
            QCOMPARE(c->gridJob().yearly.dataSource(), QStringLiteral("3"));
            QVERIFY(backend->requestsTo(update).isEmpty());
        }
    }

    // TOTAL and YEARLY of the summary.
    void summary_data() {
        QTest::addColumn<QStringList>("kwh");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("yearly");
        // YEARLY is the monthly average times twelve: 1000 + 1500 + 2000 = 4500, divided by 3 and
        // times 12 gives 18000. The dot separates thousands.
        QTest::newRow("three") << QStringList{"1000.00", "1500.00", "2000.00"} << "4.500" << "18.000";
        // A single month is enough for an estimate: 250 times 12 is 3000.
        QTest::newRow("one") << QStringList{"250.00"} << "250" << "3.000";
        // Four times 100 and three times 200 make 1000; 1000 / 7 * 12 is 1714.28, shown without
        // its fraction.
        QTest::newRow("seven") << QStringList{"100.00", "100.00", "100.00", "100.00", "200.00", "200.00", "200.00"}
                               << "1.000" << "1.714";
        // No bills must give 0 in both columns, although the average would divide by zero.
        QTest::newRow("none") << QStringList{} << "0" << "0";
    }
    void summary() {
        QFETCH(QStringList, kwh);
        QFETCH(QString, total);
        QFETCH(QString, yearly);
        backend->onJson("GET", "/api/v1/lead/connection/yearly_enjoy_info/51/show", gf::yearEnjoy("Utama", 2));
        backend->onJson("GET", "/api/v1/lead/connection/bill/51/index", tabBills(kwh));
        MyjobsController* c = openJob();
        GridConnection tab(c);
        QVERIFY(awaitTask(c->openYearEnjoyInfo("51")));
        QTRY_COMPARE(tab.page()->objectName(), QStringLiteral("YearEnjoyInfoGridView"));
        QVERIFY(tabTexts(tab.page()).contains("Simulated Data"));
        const auto rows = tab.page()->findChildren<ItemSummary*>();
        // The check keeps the index below in range. The line is counted from the end, where
        // "Amount kWh" is the last but one, so a header that is also an ItemSummary doesn't shift
        // it.
        QVERIFY(rows.size() >= 4);
        // The lines after the header: LWBP, WBP, Amount kWh, Amount IDR.
        const ItemSummary* amountKwh = rows[rows.size() - 2];
        QCOMPARE(amountKwh->total(), total);
        QCOMPARE(amountKwh->yearly(), yearly);
        // The prompt appears exactly when there is no bill, so it is compared with the emptiness
        // of the input in both directions.
        QCOMPARE(tabTexts(tab.page()).contains("Please add data source"), kwh.isEmpty());
        if (!kwh.isEmpty()) QVERIFY(tabTexts(tab.page()).contains("May 2024"));
    }

    // A bill's trash asks about its month; its pencil preloads the bill.
    void billControls() {
        MyjobsController* c = openJobWithOneBill();
        GridConnection tab(c);
        QVERIFY(awaitTask(c->openYearEnjoyInfo("51")));
        QTRY_VERIFY(tab.page()->findChild<QWidget*>("billWidget"));
        // The reply's "1500.00" is written with a dot for the thousands in the table, while the
        // edit form further down gets the plain "1500".
        QVERIFY(tabTexts(tab.page()).contains("1.500"));
        auto& nav = qb::Navigator::instance();
        QWidget* before = nav.currentWidget();
        tabPress(tab.page(), "billDelete");
        QWidget* alert = tabDialogAfter(before);
        QVERIFY(tabTexts(alert).contains("Are you sure want to delete Bill Date : May 2024 ?"));
        // Cancelled, so that the bill is still there for its pencil to open.
        tabPress(alert, "dialogOutlinedButton");
        QTRY_VERIFY(nav.currentWidget() != alert);
        // Read again after the alert has closed; the form is recognised by its being different
        // from this widget.
        before = nav.currentWidget();
        tabPress(tab.page(), "billEdit");
        QWidget* form = tabDialogAfter(before);
        // The id tells a later save which bill to update. It is checked along with the value and
        // the month, which come from the edit reply for 801.
        QCOMPARE(c->gridJob().yearly.billId(), QStringLiteral("801"));
        QCOMPARE(c->gridJob().yearly.lwbp.text(), QStringLiteral("1500"));
        QVERIFY(tabTexts(form).contains("May 2024"));
    }
};

QB_TEST(MyJobsGridTabTest)
#include "grid_tab_test.moc"
