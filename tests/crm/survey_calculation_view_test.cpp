// The editable PV calculation page on the CRM controller against the fake back end: the empty
// states, the roofs and totals as the user types, the save's form byte for byte with its
// outcomes, "Cancel", the stages, the header band, the attachments grid, the preview and the
// attach dialog with the files chosen in it, and the opener's steps.
#include "patience.h"
#include "await_task.h"
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "crm_fixture.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/calculation_parts.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_calculation_view.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "survey_samples.h"
#include "platform/alerts.h"
#include "request_parts.h"
#include "test_registry.h"

#include <QDir>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QToolButton>

using qb::Json;
using namespace crmfixture;

namespace {
// The lead and building ids in this path match those controller() sets, so a page built by page()
// asks for exactly this address. Change both together, or the scripted replies no longer meet the
// requests.
const QString kCalcApi = "/api/v1/lead/calculation/104/b1";
// Built from kCalcApi while the program starts, so it has to stay below it: constants of one
// source file are initialised in the order they are written.
const QString kCalcSave = kCalcApi + "/save";

// The data goes out inside a successful envelope. Passing nullptr gives a null data field, which
// stands for a building without a calculation on a load and for a bare success on a save.
Json calcViewOk(Json data) { return crm_samples::envelope(true, "OK", std::move(data)); }

// Figures are strings, as in the save's form. The id and name are the same for each roof built
// here, so the numbered titles the tests expect, "Roof 1" and "Roof 2", have to come from the
// position in the list.
Json calcViewRoof(const char* wp, const char* pcs, const char* desc) {
    return Json{{"id", "r"}, {"wp", wp}, {"pcs", pcs}, {"name", "Roof"}, {"desc", desc}};
}

// A saved calculation: the roofs given, one cable row, and the attachment URLs.
Json calcViewSaved(Json roofs, const QStringList& images = {}) {
    // Started as an array so that a calculation without attachments carries an empty list; a plain
    // Json would stay null when the loop adds nothing.
    Json files = Json::array();
    for (const QString& u : images) files.push_back(Json{{"id", "i"}, {"image", u.toStdString()}});
    // "inventer_qty" is the key on both sides: it is loaded from here, and roofsText() expects the
    // save to send the same spelling.
    return Json{{"id", "c1"},
                {"roofs", std::move(roofs)},
                {"cables", Json::array({Json{{"dc_cable", "1500"}, {"ac_cable", "25"}, {"inverter_type", "SUN-5K"},
                                             {"inventer_qty", "2"}}})},
                {"images", files}};
}

// The addresses differ and are numbered from 1, so index 0 is foto_1.jpg. The ending makes each of
// them draw as a picture tile.
QStringList calcViewUrls(int count) {
    QStringList out;
    for (int i = 0; i < count; ++i) out << QStringLiteral("https://cdn.demo.quorbit.test/calc/foto_%1.jpg").arg(i + 1);
    return out;
}

// Reads the labels in tree order, hidden ones included, and keeps duplicates. The comparisons
// against whole lists therefore check the number and the order of the lines as well as their text.
QStringList calcViewLabels(QWidget* root, const char* name) {
    QStringList out;
    // A redrawn page's old drawing has already left the tree.
    for (auto* l : root->findChildren<QLabel*>(QString::fromLatin1(name))) out << l->text();
    return out;
}

QString calcViewLabel(QWidget* root, const char* name) {
    const QStringList all = calcViewLabels(root, name);
    return all.isEmpty() ? QStringLiteral("<missing>") : all.first();
}

// Replaces the system dialogs. A test sets files or folder before the press that opens a dialog,
// and the call returns them at once whatever title, filter or mode it was given. An empty list
// plays the part of a cancelled dialog.
struct CalcViewDesktop : qb::Desktop {
    QStringList files;
    QString folder;
    // Counts the file dialogs, so a test can tell a cancelled dialog from one that never opened;
    // both leave the chosen files as they were.
    int asked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override {
        ++asked;
        return files;
    }
    QString pickFolder(QWidget*, const QString&) override { return folder; }
};

// The building page's "Calculation" step, pushing this page.
void calcViewOpenPage(CrmController* controller) {
    // The opener creates the page at the end of its steps, and the controller may be gone by then.
    // The QPointer then reads null and the factory returns no page, where a captured reference
    // would dangle.
    QPointer<CrmController> c(controller);
    surveybuilding::openCalculation(*controller, [c](const QString& label) -> QWidget* {
        return c ? new SurveyCalculationView(*c, label) : nullptr;
    });
}

}  // namespace

// Page tests against scripted replies. Qt runs init() and cleanup() around each data row as well
// as each plain test, so replies, snacks, chosen files and players do not carry over from row to
// row; the temporary directory does.
class SurveyCalculationViewTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Borrowed from the rig, which init() has to start first; this class never deletes it.
    FakeBackend* backend = nullptr;
    // A reference and not a copy, so a waiting comparison sees messages as they arrive in the rig.
    QStringList& snacks = rig.snacks;
    // Its address is handed to qb::Desktop in init() and withdrawn in cleanup().
    CalcViewDesktop desktop;
    // Owned here: made in init() and deleted in cleanup(), so made() and the recorded commands
    // start from nothing in each test.
    FakePlayers* players = nullptr;
    // One directory for the whole class. A file written by one test is still there for the next,
    // so "missing.jpg", which outcomes() needs to be absent, must not be passed to file().
    QTemporaryDir dir;

    // Puts the controller on lead 104 and building b1 before anything is fetched, since the
    // scripted paths hold those ids. The default stage is "Survey", the one stage in these tests
    // whose page can be edited.
    CrmController* controller(const QString& stage = "Survey") {
        CrmController* c = rig.openCrm();
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        return c;
    }
    // The page over what the back end has saved, loaded and summed as its opener does.
    std::unique_ptr<SurveyCalculationView> page(CrmController* c, const Json& saved) {
        // The reply has to be scripted before the fetch below. It stays in place for later loads
        // of the same test until another one is set for the path, as outcomes() does.
        backend->onJson("GET", kCalcApi, calcViewOk(saved));
        // QVERIFY leaves its function with a bare return, which would not compile in a function
        // returning a pointer. The lambda gives it a void function to leave; after a failed load
        // the page is still built and the failure is already recorded.
        [&] { QVERIFY(awaitTask(c->fetchLeadBuildingDetailCalculation())); }();
        // The totals are summed from the loaded roofs, so this has to follow the fetch and come
        // before the page is read.
        c->calculateTotal();
        c->isEdit() = false;
        auto view = std::make_unique<SurveyCalculationView>(*c, QStringLiteral("Lead Survey"));
        // Size and show() both matter: click() and type() wait for visible widgets, and
        // attachmentGrid() measures the laid out width.
        view->resize(1280, 800);
        view->show();
        return view;
    }
    // Presses the named widget once it can be pressed. The QVERIFY2 inside leaves only this
    // helper, so after a failed lookup the calling test goes on with its next statement.
    static void click(QWidget* root, const char* name) {
        // A page just redrawn lays itself out on the next turns of the event loop.
        QWidget* w = nullptr;
        // The widget is looked up again on each turn because a redraw replaces it; a pointer taken
        // once could belong to the old drawing. The check for an empty rectangle holds the press
        // back until the layout has given the widget a size.
        qbtest::waitFor([&] {
            w = root->findChild<QWidget*>(QString::fromLatin1(name));
            return w && w->isVisible() && !w->rect().isEmpty();
        }, 2000);
        QVERIFY2(w && w->isVisibleTo(root), name);
        // Buttons are pressed through click(), which does nothing on a disabled button. Other
        // widgets, such as tiles, get a mouse click at their centre, hence the need for a real
        // size.
        if (auto* b = qobject_cast<QAbstractButton*>(w)) b->click();
        else QTest::mouseClick(w, Qt::LeftButton);
    }
    // Returns null when the field is absent or its editor is not a single line, so callers can
    // poll it while the page is being redrawn.
    static QLineEdit* editor(QWidget* root, const QString& name) {
        auto* f = root->findChild<InputVeltaroText*>(name);
        return f ? qobject_cast<QLineEdit*>(f->editor()) : nullptr;
    }
    // Replaces the field's text as a user would: everything selected, then the keys typed.
    static void type(QWidget* root, const QString& name, const QString& text) {
        QLineEdit* e = nullptr;
        // The condition stores each lookup in e, so after the wait e is the editor of the latest
        // drawing, or null if none turned up within the two seconds.
        qbtest::waitFor([&] { return (e = editor(root, name)) && e->isVisible(); }, 2000);
        QVERIFY2(e, qPrintable(name));
        e->setFocus();
        e->selectAll();
        // The first key replaces the selection; nothing typed empties the field.
        if (text.isEmpty()) QTest::keyClick(e, Qt::Key_Backspace);
        else QTest::keyClicks(e, text);
    }
    // Gives each field as "name=text", sorted, so the result does not depend on where the fields
    // sit in the tree. Expected lists have to be written in alphabetical order.
    static QStringList fieldTexts(QWidget* root) {
        QStringList out;
        for (auto* f : root->findChildren<InputVeltaroText*>()) out << f->objectName() + u'=' + f->text();
        out.sort();
        return out;
    }
    // Writes a small real file, since a save has to read what it uploads. The content carries the
    // name, so two files never hold the same bytes.
    QString file(const QString& name) {
        const QString path = dir.filePath(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly)) f.write("bytes of " + name.toUtf8());
        return path;
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Assigning a fresh object resets the files, the folder and the counter but keeps the
        // address, which is what qb::Desktop is given next.
        desktop = CalcViewDesktop{};
        qb::Desktop::setInstance(&desktop);
        players = new FakePlayers;
    }
    void cleanup() {
        // A test's page is a local and already destroyed here. The rig stops while the desktop and
        // the players still exist, so what it takes down can still reach them.
        rig.stop();
        qb::Desktop::setInstance(nullptr);
        delete players;
    }

    // ---- modes and empty states ----

    void withoutACalculation() {
        CrmController* c = controller();
        // The null becomes the data of a successful reply: a building for which nothing has been
        // saved, as opposed to a load that failed.
        auto view = page(c, nullptr);
        QCOMPARE(view->findChildren<ScreenBlank*>("calculationNoData").size(), 3);
        for (auto* b : view->findChildren<ScreenBlank*>("calculationNoData")) {
            QStringList texts;
            for (auto* l : b->findChildren<QLabel*>()) texts << l->text();
            QVERIFY(texts.contains("No data "));
            QVERIFY(texts.contains("Please fill the form in edit mode first"));
        }
        // Built directly, the page has nothing after the last slash. Reached through the opener,
        // the same title ends in "Calculation", as openerRunsTheStepsInOrder() expects.
        QCOMPARE(view->appBar()->titleLabel()->text(), QString("Lead Survey / Survey Result / "));
        click(view.get(), "calculationEditContent");
        // The first pair of parentheses gets the observable flag and the second reads it;
        // assigning to the result of the first pair writes it.
        QVERIFY(c->isEdit()());
        QCOMPARE(view->findChildren<ScreenBlank*>("calculationNoData").size(), 0);
        // The pattern is anchored and ends in digits, so it counts roof cards alone and not other
        // widgets whose names merely contain "roofCard".
        QCOMPARE(view->findChildren<QWidget*>(QRegularExpression("^roofCard\\d+$")).size(), 0);
        QVERIFY(view->findChild<QWidget*>("calculationAddRoof"));
        QCOMPARE(calcViewLabels(view.get(), "summaryRoofPower"), QStringList{});
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPower"), QString("0,00 kWp"));
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPieces"), QString("(0 pcs)"));
        // With no roof the form holds these four fields, and all of them are empty.
        QCOMPARE(fieldTexts(view.get()), (QStringList{"calculationAcCable=", "calculationDcCable=", "calculationInverterQty=",
                                                      "calculationInverterType="}));
        QVERIFY(!view->findChild<QWidget*>("calculationEditContent"));
        QVERIFY(view->findChild<QWidget*>("calculationCancel"));
        QVERIFY(view->findChild<QWidget*>("calculationSubmit"));
    }

    // "Save" needs read mode and attachments, the edit button needs read mode in "Survey", and
    // "Cancel" with "Submit" need edit mode in "Survey". In the other stages the field state and
    // buttons do not follow the flag.
    void stagesAndFields_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<QStringList>("buttons");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("Survey, read") << "Survey" << false << QStringList{"calculationSave", "calculationEditContent"} << false;
        QTest::newRow("Survey, edit") << "Survey" << true << QStringList{"calculationCancel", "calculationSubmit"} << true;
        QTest::newRow("Proposal") << "Proposal" << false << QStringList{"calculationSave"} << false;
        // The shared edit flag left on by another page edits nothing here.
        QTest::newRow("Proposal, flag on") << "Proposal" << true << QStringList{"calculationSave"} << false;
        QTest::newRow("Draft") << "Draft" << false << QStringList{"calculationSave"} << false;
    }
    // The buttons of the building row in their order, and every field enabled only in edit mode
    // of "Survey".
    void stagesAndFields() {
        QFETCH(QString, stage);
        QFETCH(bool, edit);
        QFETCH(QStringList, buttons);
        QFETCH(bool, enabled);
        CrmController* c = controller(stage);
        // The two attachments are what makes "Save" appear in the read mode rows; without any it
        // would be missing.
        auto view = page(c, calcViewSaved(Json::array({calcViewRoof("550", "10", "Barat")}), calcViewUrls(2)));
        // Set after the page is built, so the test also shows that an open page follows the flag.
        c->isEdit() = edit;
        QStringList shown;
        for (auto* b : view->findChildren<QAbstractButton*>(QRegularExpression("^calculation(Save|EditContent|Cancel|Submit)$")))
            if (b->isVisibleTo(view.get())) shown << b->objectName();
        QCOMPARE(shown, buttons);
        const auto fields = view->findChildren<InputVeltaroText*>();
        // Four cable and inverter fields plus three for the single roof: panel power, quantity and
        // description.
        QCOMPARE(fields.size(), 7);
        for (auto* f : fields) {
            // Read-only and disabled are checked apart, since the field reports the first and its
            // inner editor the second.
            QCOMPARE(f->isReadOnly(), !enabled);
            QCOMPARE(f->editor()->isEnabled(), enabled);
        }
        QCOMPARE(view->findChildren<QToolButton*>(QRegularExpression("^roofRemove")).size(), enabled ? 1 : 0);
        QCOMPARE(bool(view->findChild<QWidget*>("calculationAddRoof")), enabled);
    }

    // In the project row the record is the lead number, not the project's own: apart from the bid,
    // the status chooses only the address.
    void headerBand_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("address");
        QTest::newRow("lead") << "Lead" << "LD-0012 PT Sinar Surya" << "Kantor - Jl. Lain No. 1 Bandung";
        QTest::newRow("bid") << "Bid" << "BD-0007 PT Sinar Surya" << "Gudang - Jl. Industri 5 Bekasi";
        QTest::newRow("project") << "Project" << "LD-0012 PT Sinar Surya" << "Pabrik - Jl. Raya 9";
    }
    // A bid's building shows the bid number and the client, any other its lead number; the
    // address comes from the record of the building's status, on one line.
    void headerBand() {
        QFETCH(QString, status);
        QFETCH(QString, record);
        QFETCH(QString, address);
        CrmController* c = controller();
        crm::building_detail::BuildingDetail b;
        b.name = QStringLiteral("Gedung Utama");
        // The project is optional and has to be created before its members are written; the same
        // goes for each contact address below.
        b.project.emplace();
        b.project->status = status;
        b.project->clientName = QStringLiteral("PT Sinar Surya");
        b.project->leadNo = QStringLiteral("LD-0012");
        b.project->bidNo = "BD-0007";
        b.project->projectNo = "PR-0003";
        // All three numbers and all three addresses are filled in whatever the status, so a band
        // reading the wrong record shows a wrong text and not an empty one. "PR-0003" is expected
        // in no row.
        c->survey().buildingDetail.set(c->survey().ticket(), b);
        crm::DataDetail lead;
        lead.contactAddress.emplace();
        lead.contactAddress->name = QStringLiteral("Kantor");
        // The line break has to come out as a space: "Jl. Lain No. 1 Bandung".
        lead.contactAddress->address = QStringLiteral("Jl. Lain No. 1\nBandung");
        c->detail().leadDetail.set(c->detail().ticket(), lead);
        bid::BidDetailRecord bidRecord;
        bidRecord.contactAddress.emplace();
        bidRecord.contactAddress->name = QStringLiteral("Gudang");
        bidRecord.contactAddress->address = QStringLiteral("Jl. Industri 5\nBekasi");
        c->bids().bidDetail.set(c->bids().ticket(), bidRecord);
        project::ProjectDetailRecord projectRecord;
        projectRecord.contactAddress.emplace();
        projectRecord.contactAddress->name = QStringLiteral("Pabrik");
        projectRecord.contactAddress->address = QStringLiteral("Jl. Raya 9");
        c->projects().projectDetail.set(c->projects().ticket(), projectRecord);
        auto view = page(c, nullptr);
        QCOMPARE(calcViewLabel(view.get(), "buildingBandRecord"), record);
        QCOMPARE(calcViewLabel(view.get(), "buildingBandAddress"), address);
        QCOMPARE(calcViewLabel(view.get(), "calculationBuildingName"), QString("Gedung Utama"));
    }

    // ---- roofs and totals ----

    void totals_data() {
        QTest::addColumn<QStringList>("roofs");  // "wp x pcs", typed into roofs added one by one
        QTest::addColumn<int>("removed");        // -1: none
        QTest::addColumn<QStringList>("lines");
        QTest::addColumn<QString>("total");
        QTest::addColumn<QString>("pieces");
        // 550 Wp times 10 panels is 5500 Wp, shown as 5,50 kWp. The power is written with three
        // digits and a decimal comma.
        QTest::newRow("one roof") << QStringList{"550x10"} << -1 << QStringList{"5,50 kWp"} << "5,50 kWp" << "(10 pcs)";
        QTest::newRow("a second roof") << QStringList{"550x10", "450x4"} << -1 << QStringList{"5,50 kWp", "1,80 kWp"}
                                       << "7,30 kWp" << "(14 pcs)";
        // 550 times 2000 is 1 100 000 Wp, past the step to the next unit, so both the line and the
        // total read 1,10 MWp. The piece count is not grouped.
        QTest::newRow("megawatts") << QStringList{"550x2000"} << -1 << QStringList{"1,10 MWp"} << "1,10 MWp" << "(2000 pcs)";
        // 400 times 1250 is 500 000 Wp. Three digits before the comma leave no decimals, so it
        // reads 500 kWp.
        QTest::newRow("plain count") << QStringList{"400x1250"} << -1 << QStringList{"500 kWp"} << "500 kWp" << "(1250 pcs)";
        // The index counts from 0, so 1 removes the 450 Wp roof. What is left is 5500 + 2000 =
        // 7500 Wp and 10 + 2 = 12 pieces.
        QTest::newRow("roof 2 of 3 removed") << QStringList{"550x10", "450x4", "1000x2"} << 1
                                             << QStringList{"5,50 kWp", "2,00 kWp"} << "7,50 kWp" << "(12 pcs)";
        // "450x" splits into "450" and an empty count. The emptied count is taken as 0, so the
        // roof keeps its line at 0,00 kWp and adds nothing to either total.
        QTest::newRow("emptied count") << QStringList{"550x10", "450x"} << -1 << QStringList{"5,50 kWp", "0,00 kWp"}
                                       << "5,50 kWp" << "(10 pcs)";
    }
    // Roofs added with "Add Roof" and typed in: each line and the total follow at once; a
    // removal renumbers the roofs behind it in their cards and in the Summary.
    void totals() {
        QFETCH(QStringList, roofs);
        QFETCH(int, removed);
        QFETCH(QStringList, lines);
        QFETCH(QString, total);
        QFETCH(QString, pieces);
        CrmController* c = controller();
        auto view = page(c, nullptr);
        click(view.get(), "calculationEditContent");
        for (int i = 0; i < roofs.size(); ++i) {
            click(view.get(), "calculationAddRoof");
            // Adding a roof redraws the page, so the new field is waited for. It starts at "0",
            // and type() selects that digit first, so "550" does not end up behind it.
            QTRY_VERIFY(editor(view.get(), QStringLiteral("roofPvPanel%1").arg(i)));
            QCOMPARE(editor(view.get(), QStringLiteral("roofPvPanel%1").arg(i))->text(), QString("0"));
            const QStringList figures = roofs[i].split(u'x');
            type(view.get(), QStringLiteral("roofPvPanel%1").arg(i), figures[0]);
            type(view.get(), QStringLiteral("roofQuantityPv%1").arg(i), figures[1]);
        }
        if (removed >= 0) {
            auto* close = view->findChild<QToolButton*>(QStringLiteral("roofRemove%1").arg(removed));
            QVERIFY(close);
            close->click();
        }
        QCOMPARE(calcViewLabels(view.get(), "summaryRoofPower"), lines);
        QStringList titles, summary;
        // Expected titles are numbered by how many roofs remain. After the removal from three
        // roofs they are "Roof 1" and "Roof 2", not 1 and 3.
        for (int i = 0; i < lines.size(); ++i) {
            titles << QStringLiteral("Roof %1").arg(i + 1);
            summary << QStringLiteral("PV System Roof %1").arg(i + 1);
        }
        QCOMPARE(calcViewLabels(view.get(), "roofTitle"), titles);
        QCOMPARE(calcViewLabels(view.get(), "summaryRoofLabel"), summary);
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPower"), total);
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPieces"), pieces);
        // The controller's own count has to agree with what is drawn, since it tells how many
        // roofs there are to save.
        QCOMPARE(c->roofsLength()(), int(lines.size()));
    }

    // Keys that are not digits are dropped one by one, so "12ab3" becomes 123. An emptied field
    // falls back to "0" and is sent as "0", never as an empty string.
    void typing_data() {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("sent");
        QTest::newRow("grouped") << "5500" << "5.500" << "5500";
        QTest::newRow("letters refused") << "12ab3" << "123" << "123";
        QTest::newRow("emptied") << "" << "0" << "0";
        QTest::newRow("millions") << "1234567" << "1.234.567" << "1234567";
    }
    // A number field shows its digits grouped and the save sends them plain.
    void typing() {
        QFETCH(QString, keys);
        QFETCH(QString, shown);
        QFETCH(QString, sent);
        CrmController* c = controller();
        auto view = page(c, calcViewSaved(Json::array({calcViewRoof("550", "10", "Barat")})));
        click(view.get(), "calculationEditContent");
        // One field belongs to a roof and one to the cables, so the same rules are checked in both
        // places.
        for (const char* name : {"roofPvPanel0", "calculationDcCable"}) {
            type(view.get(), QString::fromLatin1(name), keys);
            QCOMPARE(editor(view.get(), QString::fromLatin1(name))->text(), shown);
        }
        // The controller holds the grouped text, "5.500" for 5500, so the dots have to be taken
        // out on the way into the form.
        QCOMPARE(c->pvPanel()().at(0)->text(), shown);
        QCOMPARE(editor(view.get(), "roofPvPanel0")->alignment() & Qt::AlignRight, Qt::AlignRight);
        backend->onJson("POST", kCalcSave, calcViewOk(nullptr));
        click(view.get(), "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kCalcSave).size(), 1, 5000);
        const RecordedRequest r = backend->requestsTo(kCalcSave).first();
        QCOMPARE(qbtest::formPart(r, "dc_cable"), sent);
        // The count and description were not touched and come through from the loaded calculation,
        // while wp is the figure just typed.
        QCOMPARE(qbtest::formPart(r, "roofs"),
                 QString("{\"Roof 1\":{\"wp\":\"%1\",\"pcs\":\"10\",\"desc\":\"Barat\"}}").arg(sent));
    }

    // ---- Submit ----

    void roofsText_data() {
        // The expected texts fix the exact spacing: a comma and a space between roofs, no space
        // anywhere else between the parts. Without a roof the part is an empty string, not "{}".
        QTest::addColumn<QStringList>("descriptions");  // one roof each, 550 Wp x 10 then 450 x 4
        QTest::addColumn<QString>("text");
        QTest::newRow("no roof") << QStringList{} << "";
        QTest::newRow("one roof") << QStringList{"Arah Barat Daya"}
                                  << "{\"Roof 1\":{\"wp\":\"550\",\"pcs\":\"10\",\"desc\":\"Arah Barat Daya\"}}";
        QTest::newRow("two roofs") << QStringList{"Arah Barat Daya", ""}
                                   << "{\"Roof 1\":{\"wp\":\"550\",\"pcs\":\"10\",\"desc\":\"Arah Barat Daya\"}, "
                                      "\"Roof 2\":{\"wp\":\"450\",\"pcs\":\"4\",\"desc\":\"\"}}";
    }
    // The roofs text byte for byte, the other fields as the save takes them, and no file part.
    void roofsText() {
        QFETCH(QStringList, descriptions);
        QFETCH(QString, text);
        CrmController* c = controller();
        auto view = page(c, nullptr);
        click(view.get(), "calculationEditContent");
        // Figures by roof index, so a row may list at most two descriptions.
        const QStringList figures[2] = {{"550", "10"}, {"450", "4"}};
        for (int i = 0; i < descriptions.size(); ++i) {
            click(view.get(), "calculationAddRoof");
            type(view.get(), QStringLiteral("roofPvPanel%1").arg(i), figures[i][0]);
            type(view.get(), QStringLiteral("roofQuantityPv%1").arg(i), figures[i][1]);
            type(view.get(), QStringLiteral("roofDescPv%1").arg(i), descriptions[i]);
        }
        type(view.get(), "calculationDcCable", "1500");
        type(view.get(), "calculationAcCable", "25");
        // The inverter type is free text: letters, dots and quotes have to pass, unlike in the
        // number fields.
        type(view.get(), "calculationInverterType", "SUN-5K.G3 \"Hybrid\"");
        type(view.get(), "calculationInverterQty", "1200");
        backend->onJson("POST", kCalcSave, calcViewOk(nullptr));
        click(view.get(), "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kCalcSave).size(), 1, 5000);
        const RecordedRequest r = backend->requestsTo(kCalcSave).first();
        QCOMPARE(qbtest::formPart(r, "roofs"), text);
        QCOMPARE(qbtest::formPart(r, "dc_cable"), QString("1500"));
        QCOMPARE(qbtest::formPart(r, "ac_cable"), QString("25"));
        QCOMPARE(qbtest::formPart(r, "inverter_type"), QString("SUN-5K.G3 \"Hybrid\""));
        QCOMPARE(qbtest::formPart(r, "inventer_qty"), QString("1200"));
        // No file was chosen, so the form has to leave out the file part.
        QCOMPARE(qbtest::fileParts(r), QStringList{});
    }

    // A description with quotes, braces, commas and ", {" arrives as typed.
    void descriptionsTravelUnchanged() {
        CrmController* c = controller();
        auto view = page(c, nullptr);
        click(view.get(), "calculationEditContent");
        // The second text imitates the end of one roof and the start of another. If it were pasted
        // into the roofs text without escaping, or the text were cut at ", {", the result would
        // not parse or would show a "Roof 9".
        const QStringList typed{"Atap \"A\", {utara}", "x], {\"Roof 9\":{}}, {y"};
        for (int i = 0; i < typed.size(); ++i) {
            click(view.get(), "calculationAddRoof");
            type(view.get(), QStringLiteral("roofDescPv%1").arg(i), typed[i]);
        }
        backend->onJson("POST", kCalcSave, calcViewOk(nullptr));
        click(view.get(), "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kCalcSave).size(), 1, 5000);
        // Parsed rather than compared as text, because what counts here is that the receiver reads
        // the same descriptions back. Two entries prove that no typed text became a roof of its
        // own.
        const Json arrived = Json::parse(qbtest::formPart(backend->requestsTo(kCalcSave).first(), "roofs").toStdString());
        QCOMPARE(int(arrived.size()), 2);
        QCOMPARE(QString::fromStdString(arrived.begin().key()), QString("Roof 1"));
        for (int i = 0; i < typed.size(); ++i) {
            const Json& roof = arrived.at("Roof " + std::to_string(i + 1));
            QCOMPARE(QString::fromStdString(roof.at("desc").get<std::string>()), typed[i]);
            // The figures were never typed, so they arrive as the "0" a new roof starts with.
            QCOMPARE(QString::fromStdString(roof.at("wp").get<std::string>()), QString("0"));
        }
    }

    void outcomes_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<bool>("unreadable");
        QTest::addColumn<QString>("snack");
        QTest::newRow("saved") << 200 << true << false << "Update Calculation Successfully";
        QTest::newRow("status false") << 200 << false << false << "Failed to Update Calculation";
        // The body still says success here, so the HTTP status alone has to make the save fail.
        QTest::newRow("500") << 500 << true << false << "Failed to Update Calculation";
        // The reply would be a success, but the save fails before sending: the test also expects
        // no request at all.
        QTest::newRow("unreadable file") << 200 << true << true << "Failed to Update Calculation";
    }
    // Read mode after every outcome; a success reloads, a failure keeps the typed values.
    void outcomes() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(bool, unreadable);
        QFETCH(QString, snack);
        CrmController* c = controller();
        auto view = page(c, calcViewSaved(Json::array({calcViewRoof("550", "10", "Barat")})));
        click(view.get(), "calculationEditContent");
        if (unreadable) {
            // No such file is ever written. Choosing it works, since a choice records just the
            // path; reading it for the upload is what fails.
            desktop.files = {dir.filePath("missing.jpg")};
            view->openAttach();
            // The dialog lies on top of the page as a route of its own, so its button is looked up
            // in the navigator's current widget and not in the page.
            click(qb::Navigator::instance().currentWidget(), "calculationChoosePicture");
            QCOMPARE(c->calculationFiles(), desktop.files);
        }
        type(view.get(), "roofQuantityPv0", "12");
        backend->on("POST", kCalcSave, ScriptedReply::json(crm_samples::envelope(accepted, "x"), status));
        // The reload answers with what the server now keeps.
        backend->onJson("GET", kCalcApi, calcViewOk(calcViewSaved(Json::array({calcViewRoof("550", "12", "Barat")}))));
        click(view.get(), "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(snacks, QStringList{snack}, 5000);
        QTRY_VERIFY(!c->isEdit()());
        QVERIFY(!view->isBusy());
        QVERIFY(view->findChild<QWidget*>("calculationEditContent"));
        // "12" is right in every row: after a success it is what the reload brings, after a
        // failure it is what was typed. The total follows either way, 550 times 12 being 6600 Wp.
        QCOMPARE(editor(view.get(), "roofQuantityPv0")->text(), QString("12"));
        QVERIFY(!editor(view.get(), "roofQuantityPv0")->isEnabled());
        const bool saved = snack.startsWith("Update");
        // The number of loads tells the two cases apart: one from page(), and a second after a
        // successful save.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kCalcApi).size(), saved ? 2 : 1, 5000);
        if (unreadable) QCOMPARE(backend->requestsTo(kCalcSave).size(), 0);
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPower"), QString("6,60 kWp"));
    }

    // A second press while the save runs sends nothing.
    void submitIsInertWhileItRuns() {
        CrmController* c = controller();
        auto view = page(c, nullptr);
        click(view.get(), "calculationEditContent");
        backend->on("POST", kCalcSave, ScriptedReply::json(calcViewOk(nullptr), 200, 300));
        // Both presses go straight to the button. click() waits by running the event loop, which
        // could let the reply in between them.
        auto* submit = view->findChild<QAbstractButton*>("calculationSubmit");
        submit->click();
        QVERIFY(view->isBusy());
        submit->click();
        QTRY_VERIFY_WITH_TIMEOUT(!c->isEdit()(), 5000);
        // Counted once edit mode has ended, so a second request sent during the first save would
        // have shown up by then.
        QCOMPARE(backend->requestsTo(kCalcSave).size(), 1);
    }

    // "Cancel" brings back what the server keeps; the chosen files stay and go with the next save.
    void cancelRestoresTheSavedCalculation() {
        CrmController* c = controller();
        auto view = page(c, calcViewSaved(Json::array({calcViewRoof("550", "10", "Barat"), calcViewRoof("450", "4", "")})));
        click(view.get(), "calculationEditContent");
        desktop.files = {file("atap.jpg"), file("denah.pdf")};
        view->openAttach();
        click(qb::Navigator::instance().currentWidget(), "calculationChoosePicture");
        // Closes the attach dialog, so that the page is the current route again.
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
        type(view.get(), "roofPvPanel0", "600");
        type(view.get(), "calculationDcCable", "9");
        click(view.get(), "calculationAddRoof");
        // Three roofs at this point; dropping the middle one leaves 600 times 10 and the new roof
        // at zero, hence 6,00 kWp. Power, cable, an added and a removed roof are all changed, so
        // "Cancel" has each kind of edit to undo.
        view->findChild<QToolButton*>("roofRemove1")->click();
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPower"), QString("6,00 kWp"));
        click(view.get(), "calculationCancel");
        QVERIFY(!c->isEdit()());
        // The restored roofs do not arrive with the press, so they are waited for: 5500 + 1800 =
        // 7300 Wp and 10 + 4 = 14 pieces, as loaded at the start.
        QTRY_COMPARE_WITH_TIMEOUT(calcViewLabels(view.get(), "summaryRoofPower"), (QStringList{"5,50 kWp", "1,80 kWp"}), 5000);
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPower"), QString("7,30 kWp"));
        QCOMPARE(calcViewLabel(view.get(), "summaryTotalPieces"), QString("(14 pcs)"));
        QCOMPARE(editor(view.get(), "calculationDcCable")->text(), QString("1.500"));
        QCOMPARE(editor(view.get(), "roofPvPanel0")->text(), QString("550"));
        QCOMPARE(c->calculationFiles().size(), 2);

        click(view.get(), "calculationEditContent");
        backend->onJson("POST", kCalcSave, calcViewOk(nullptr));
        click(view.get(), "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kCalcSave).size(), 1, 5000);
        // Every file goes under the same field name, in the order it was chosen.
        QCOMPARE(qbtest::fileParts(backend->requestsTo(kCalcSave).first()),
                 (QStringList{"images[]=atap.jpg", "images[]=denah.pdf"}));
        // After the successful save the shared pick is emptied, so the same files are not sent
        // again by the next save.
        QTRY_VERIFY(c->projects().imageFileMulti().isEmpty());
    }

    // Files another dialog left in the shared pick are not the calculation's; a pick here is,
    // until another dialog changes the pick.
    void onlyFilesChosenHereAreUploaded() {
        CrmController* c = controller();
        auto view = page(c, nullptr);
        desktop.files = {file("lain.jpg")};
        // The general pick fills the shared list without claiming it for the calculation, so
        // calculationFiles() stays empty even though a file is there.
        c->pickImagMultiple(nullptr);
        QCOMPARE(c->calculationFiles(), QStringList{});
        click(view.get(), "calculationEditContent");
        backend->onJson("POST", kCalcSave, calcViewOk(nullptr));
        click(view.get(), "calculationSubmit");
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(kCalcSave).size(), 1, 5000);
        QCOMPARE(qbtest::fileParts(backend->requestsTo(kCalcSave).first()), QStringList{});

        desktop.files = {file("a.jpg")};
        // This pick goes to the same shared list but marks it as the calculation's.
        c->pickCalculationFiles(nullptr);
        QCOMPARE(c->calculationFiles(), desktop.files);
        // Changing the shared list from elsewhere ends that claim. The later pick of b.jpg must
        // not revive it, or a file meant for another dialog would be uploaded with the
        // calculation.
        c->projects().imageFileMulti.assign({});  // another upload dialog opens
        desktop.files = {file("b.jpg")};
        c->pickImagMultiple(nullptr);
        QCOMPARE(c->calculationFiles(), QStringList{});
    }

    // ---- attachments ----

    void attachmentGrid_data() {
        // At most five attachments get a tile, and the veil counts those left out: 6 gives "+1"
        // and 8 gives "+3". With exactly five there is no veil text.
        QTest::addColumn<int>("count");
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("veil");
        for (const bool edit : {false, true}) {
            const char* mode = edit ? "edit" : "read";
            QTest::addRow("0, %s", mode) << 0 << edit << 0 << "";
            QTest::addRow("5, %s", mode) << 5 << edit << 5 << "";
            QTest::addRow("6, %s", mode) << 6 << edit << 5 << "+1";
            QTest::addRow("8, %s", mode) << 8 << edit << 5 << "+3";
        }
    }
    // Tiles, the veil, the "+" tile in edit mode only, "Save" in read mode with attachments.
    void attachmentGrid() {
        QFETCH(int, count);
        QFETCH(bool, edit);
        QFETCH(int, tiles);
        QFETCH(QString, veil);
        CrmController* c = controller();
        auto view = page(c, calcViewSaved(Json::array(), calcViewUrls(count)));
        c->isEdit() = edit;
        QCOMPARE(view->thumbnails().size(), tiles);
        // last() needs at least one tile, so the rows without attachments skip the check.
        if (tiles) QCOMPARE(view->thumbnails().last()->veilText(), veil);
        QCOMPARE(bool(view->findChild<QWidget*>("calculationAddAttachment")), edit);
        auto* save = view->findChild<QWidget*>("calculationSave");
        QCOMPARE(bool(save), !edit && count > 0);
        // The height is the same with and without tiles, so the page does not jump between modes.
        auto* box = view->findChild<QWidget*>("calculationAttachmentsBox");
        QCOMPARE(box->height(), 150);
        // Six columns: every tile a sixth of the row, side by side.
        QList<QWidget*> cells;
        for (auto* t : view->thumbnails()) cells << t;
        if (auto* plus = view->findChild<QWidget*>("calculationAddAttachment")) cells << plus;
        auto* grid = view->findChild<QWidget*>("calculationAttachmentsGrid");
        // Growing x positions prove one row from left to right, with the "+" tile after the last
        // thumbnail.
        for (int i = 1; i < cells.size(); ++i) QVERIFY(cells[i]->x() > cells[i - 1]->x());
        // The cell width is a sixth of what remains after 25 pixels are taken off: a grid of 1225
        // gives 200. One pixel either way is allowed for rounding. Fewer tiles do not get wider.
        for (auto* cell : cells) QVERIFY(qAbs(cell->width() - (grid->width() - 25) / 6) <= 1);
    }

    void tileRatio_data() {
        // Both limits belong to the smaller ratio: 1560 still gives 1.5 and 1150 still gives 1.0,
        // while one pixel more moves up a step.
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1600") << 1600 << 2.0;
        QTest::newRow("1561") << 1561 << 2.0;
        QTest::newRow("1560") << 1560 << 1.5;
        QTest::newRow("1151") << 1151 << 1.5;
        QTest::newRow("1150") << 1150 << 1.0;
        QTest::newRow("800") << 800 << 1.0;
    }
    void tileRatio() {
        QFETCH(int, width);
        QFETCH(qreal, ratio);
        QCOMPARE(calculationparts::AttachmentGrid::tileRatio(width), ratio);
    }

    // "Save" downloads every attachment in order into the chosen folder.
    void saveDownloadsEveryAttachment() {
        QTemporaryDir folder;
        desktop.folder = folder.path();
        QStringList urls;
        // Deliberately not in alphabetical order, so the order of the requests can be told apart
        // from the sorted listing of the folder.
        for (const QString n : {"b_roof.pdf", "a_layout.pdf", "c_clip.mp4"}) {
            ScriptedReply r;
            r.body = n.toUtf8();
            backend->on("GET", "/calc/" + n, r);
            // The base address already ends in a slash, which is why the scripted path has one in
            // front and this one does not.
            urls << backend->baseUrl() + "calc/" + n;
        }
        CrmController* c = controller("Proposal");
        auto view = page(c, calcViewSaved(Json::array(), urls));
        // Forgets the load of the calculation, so that the recorded requests are the downloads and
        // nothing else.
        backend->clearRequests();
        click(view.get(), "calculationSave");
        QTRY_COMPARE_WITH_TIMEOUT(QDir(folder.path()).entryList(QDir::Files, QDir::Name),
                                  (QStringList{"a_layout.pdf", "b_roof.pdf", "c_clip.mp4"}), 5000);
        QStringList asked;
        for (const auto& r : backend->requests()) asked << r.path;
        QCOMPARE(asked, (QStringList{"/calc/b_roof.pdf", "/calc/a_layout.pdf", "/calc/c_clip.mp4"}));
    }

    // An attachment without an address is left out of "Save": nothing reports it as failed.
    void saveLeavesOutAttachmentsWithoutAddress_data() {
        QTest::addColumn<bool>("withOther");
        QTest::newRow("the only attachment") << false;
        QTest::newRow("beside one with an address") << true;
    }
    void saveLeavesOutAttachmentsWithoutAddress() {
        QFETCH(bool, withOther);
        QTemporaryDir folder;
        desktop.folder = folder.path();
        ScriptedReply r;
        r.body = "roof";
        backend->on("GET", "/calc/roof.jpg", r);
        Json saved = calcViewSaved(Json::array(), withOther ? QStringList{backend->baseUrl() + "calc/roof.jpg"} : QStringList{});
        // Added after the others as an entry whose image is null, which calcViewSaved() cannot
        // produce from a list of strings.
        saved["images"].push_back(Json{{"id", "i9"}, {"image", nullptr}});
        CrmController* c = controller("Proposal");
        auto view = page(c, saved);
        QStringList told;
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this, [&told](qb::AlertKind, const QString& m) { told << m; });
        click(view.get(), "calculationSave");
        // The success message is expected even when the nameless entry is the only one and nothing
        // is written.
        QTRY_COMPARE_WITH_TIMEOUT(told, QStringList{"Files downloaded and saved successfully."}, 5000);
        // The lambda refers to the local list, and the alerts object outlives this function, so
        // the connection has to be cut before the return.
        disconnect(&qb::Alerts::instance(), nullptr, this, nullptr);
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), withOther ? QStringList{"roof.jpg"} : QStringList{});
    }

    // The preview of the eighth: "Calculation", the strip of all eight, the selection tinted.
    void previewListsEveryAttachment() {
        CrmController* c = controller();
        QStringList urls = calcViewUrls(8);
        // The second attachment is a video, so opening it also exercises the player.
        urls[1] = "https://cdn.demo.quorbit.test/calc/clip.mp4";
        auto view = page(c, calcViewSaved(Json::array(), urls));
        click(view.get(), "calculationThumbnail1");
        auto* preview = qb::Navigator::instance().currentWidget()->findChild<MediaPreview*>();
        QVERIFY(preview);
        QCOMPARE(preview->findChild<QLabel*>("mediaPreviewHeading")->text(), QString("Calculation"));
        QCOMPARE(preview->strip()->tiles().size(), 8);
        QVERIFY(preview->strip()->tiles()[1]->isSelected());
        // The video starts by itself, and by its address: "open" is for remote media, where a file
        // just chosen on disk uses "openLocal".
        QCOMPARE(players->last()->commands, (QStringList{"open " + urls[1], "play"}));
        // The strip reaches attachments that have no thumbnail on the page. Index 7 is the eighth.
        QTest::mouseClick(preview->strip()->tiles()[7], Qt::LeftButton);
        QCOMPARE(view->viewer()->selectedIndex()(), 7);
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
        QCOMPARE(players->last()->commands.last(), QString("pause"));
        // The page draws five thumbnails, so the eighth has none to mark; the selection must not
        // fall on the last tile, which carries the veil.
        QVERIFY(!view->thumbnails()[4]->isSelected());
        click(view.get(), "calculationThumbnail2");
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
        // The mark stays after the preview is closed, as the selection lives in the page's viewer
        // and not in the preview.
        QVERIFY(view->thumbnails()[2]->isSelected());
    }

    void kinds_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("look");
        QTest::newRow("photo.JPG") << "photo.JPG" << "mediaTilePicture";
        QTest::newRow("scan.PDF") << "scan.PDF" << "mediaTileDocument";
        // The segment is taken with its query, so it ends in "jpg?v=2" and not in a picture's
        // ending; it is drawn as a document. Capitals in an ending make no difference.
        QTest::newRow("report.jpg?v=2") << "report.jpg?v=2" << "mediaTileDocument";
        QTest::newRow("clip.MP4") << "clip.MP4" << "mediaTileVideo";
    }
    // A tile draws its attachment by the kind of its last segment.
    void kinds() {
        QFETCH(QString, name);
        QFETCH(QString, look);
        CrmController* c = controller();
        auto view = page(c, calcViewSaved(Json::array(), {"https://cdn.demo.quorbit.test/calc/" + name}));
        QVERIFY(view->thumbnails().first()->findChild<QWidget*>(look));
    }

    // The attach dialog follows the calculation's choice: the upload picture, then the files; a
    // second choice replaces the first and a cancelled file dialog keeps it.
    void attachDialogFollowsTheChoice() {
        CrmController* c = controller();
        auto view = page(c, nullptr);
        click(view.get(), "calculationEditContent");
        click(view.get(), "calculationAddAttachment");
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QCOMPARE(dialog->findChild<QLabel*>("calculationAttachCaption")->text(), QString("Attach File"));
        QVERIFY(dialog->findChild<QWidget*>("calculationAttachEmpty"));
        desktop.files = {file("a.jpg"), file("b.pdf"), file("c.mp4")};
        click(dialog, "calculationChoosePicture");
        QCOMPARE(c->calculationFiles().size(), 3);
        // The dialog redraws itself after the choice, so its content is waited for, while the
        // controller's list is right immediately.
        QTRY_VERIFY(!dialog->findChild<QWidget*>("calculationAttachEmpty"));
        QTRY_COMPARE(dialog->findChildren<QWidget*>("mediaUploadTile").size(), 3);
        desktop.files = {file("d.png")};
        click(dialog, "calculationChoosePicture");
        QCOMPARE(c->calculationFiles(), desktop.files);
        QTRY_COMPARE(dialog->findChildren<QWidget*>("mediaUploadTile").size(), 1);
        desktop.files = {};
        click(dialog, "calculationChoosePicture");
        // The third dialog did open, so the unchanged choice below is the effect of cancelling and
        // not of a press that was lost.
        QCOMPARE(desktop.asked, 3);
        QCOMPARE(c->calculationFiles(), QStringList{dir.filePath("d.png")});
    }

    // A chosen video plays on the page's player in its own dialog before any upload; closing
    // the dialog pauses it.
    void aChosenVideoPlaysInItsOwnDialog() {
        CrmController* c = controller();
        auto view = page(c, nullptr);
        click(view.get(), "calculationEditContent");
        // Keeps the dialog's route id, since the video dialog will lie on top and the current
        // route is then a different one.
        const int attach = view->openAttach();
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        const QString clip = file("keliling.mp4");
        desktop.files = {clip};
        click(dialog, "calculationChoosePicture");
        click(dialog, "mediaUploadVideo");
        QVERIFY(qb::Navigator::instance().currentWidget()->findChild<QWidget*>("mediaVideoDialog"));
        QCOMPARE(players->made(), 1);
        QCOMPARE(players->last()->commands, (QStringList{"openLocal " + clip, "play"}));
        QCOMPARE(view->viewer()->selectedMedia()(), clip);
        // Takes off the video dialog first, leaving the attach dialog below it, which is then
        // closed by its own id.
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
        QCOMPARE(players->last()->commands.last(), QString("pause"));
        QVERIFY(qb::Navigator::instance().popRoute(attach));
        QCOMPARE(backend->requestsTo(kCalcSave).size(), 0);
    }

    // ---- opening ----

    // The opener's steps in order, then the page in read mode with the loaded totals.
    void openerRunsTheStepsInOrder() {
        CrmController* c = controller();
        // Leftovers of an earlier visit: edit mode on and a total of 999. The opener has to clear
        // both, or the page would open editable or with a wrong sum.
        c->isEdit() = true;
        c->survey().totalPvPanel.set(c->survey().ticket(), 999);
        backend->onJson("GET", kCalcApi,
                        calcViewOk(calcViewSaved(Json::array({calcViewRoof("550", "10", "Barat"), calcViewRoof("1000", "2", "")}))));
        calcViewOpenPage(c);
        // The page is pushed after the opener's load has finished, so the test waits until it is
        // the current route.
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<SurveyCalculationView*>(qb::Navigator::instance().currentWidget()), 5000);
        auto* view = qobject_cast<SurveyCalculationView*>(qb::Navigator::instance().currentWidget());
        QVERIFY(!c->isEdit()());
        QCOMPARE(view->appBar()->titleLabel()->text(), QString("Lead Survey / Survey Result / Calculation"));
        // 550 times 10 plus 1000 times 2 is 7500 Wp, with 12 pieces; nothing of the 999 is left.
        QCOMPARE(calcViewLabel(view, "summaryTotalPower"), QString("7,50 kWp"));
        QCOMPARE(calcViewLabel(view, "summaryTotalPieces"), QString("(12 pcs)"));
    }
};

// The demo back end's sample lead in "Survey": its first building has a saved calculation of
// two roofs with eight attachments, its second none.
class SurveyCalculationDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Found in the registry, not owned; it is looked up anew in init() because resetApp() clears
    // the previous run.
    CrmController* crm = nullptr;

    // Walks to a sample building's page as the app does: stage and lead first, then the building,
    // then the opener. Returns null if the page is not current within five seconds, so callers
    // check it before use.
    SurveyCalculationView* openBuilding(int index) {
        crm->shared().isStatusCRM.set(crm->shared().ticket(), QStringLiteral("Lead"));
        crm->shared().statusSub.set(crm->shared().ticket(), QStringLiteral("Survey"));
        crm->shared().leadId.set(crm->shared().ticket(), QStringLiteral("102"));
        // The id is read from the same sample data the demo back end serves, so it need not be
        // repeated here.
        crm->openBuilding(QString::fromStdString(surveysamples::buildingRow("102", index)["id"].get<std::string>()));
        calcViewOpenPage(crm);
        auto* view = qobject_cast<SurveyCalculationView*>(qb::Navigator::instance().currentWidget());
        // The condition assigns view on each try, so after a success it is the page that was
        // found.
        return qbtest::waitFor([&] { return (view = qobject_cast<SurveyCalculationView*>(qb::Navigator::instance().currentWidget())); },
                               5000)
                   ? view
                   : nullptr;
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        crmfixture::resetApp();
        backend = new FakeBackend(this);
        QVERIFY(crmfixture::startSurveyDemo(*backend));
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        // Looked up after "/crm" has been opened, since visiting that route is what puts the
        // controller in place.
        crm = qb::Registry::instance().find<CrmController>();
        QVERIFY(crm);
    }
    void cleanup() {
        // The app is reset while the back end still exists, so nothing in it is left talking to a
        // deleted server.
        crmfixture::resetApp();
        delete backend;
    }

    void sampleBuildingHasTwoRoofsAndEightAttachments() {
        SurveyCalculationView* view = openBuilding(0);
        QVERIFY(view);
        QCOMPARE(calcViewLabels(view, "summaryRoofPower"), (QStringList{"6,60 kWp", "3,60 kWp"}));
        // 6,60 and 3,60 add up to 10,2 kWp: with two digits before the comma one decimal is left.
        QCOMPARE(calcViewLabel(view, "summaryTotalPower"), QString("10,2 kWp"));
        QCOMPARE(calcViewLabel(view, "summaryTotalPieces"), QString("(20 pcs)"));
        QCOMPARE(view->findChild<InputVeltaroText*>("calculationDcCable")->text(), QString("1.250"));
        QCOMPARE(view->findChild<InputVeltaroText*>("calculationInverterType")->text(), QString("ZED 50"));
        QCOMPARE(crm->pvImage()().size(), 8);
        QCOMPARE(view->thumbnails().last()->veilText(), QString("+3"));
        QVERIFY(view->findChild<QWidget*>("calculationSave"));
        // A save is kept for the run.
        crm->isEdit() = true;
        // The two sample roofs have the indexes 0 and 1, so the new one is filled in at 2.
        crm->addRoof();
        crm->pvPanel()().at(2)->setText("500");
        crm->quantityPv()().at(2)->setText("2");
        // The controller is driven directly here, without "Submit", so the roofs have to be
        // generated from the fields before the save, with the count that includes the new one.
        crm->genrateRoofs(crm->roofsLength()());
        QVERIFY(finish(crm->fetchCalculationUpdate()));
        QVERIFY(finish(crm->fetchLeadBuildingDetailCalculation()));
        // The roof count is read after a fresh load, so the third roof comes from the back end.
        // The eight attachments survive a save that sent no files.
        QCOMPARE(crm->roofsLength()(), 3);
        QCOMPARE(crm->pvImage()().size(), 8);
    }

    void secondBuildingHasNone() {
        SurveyCalculationView* view = openBuilding(1);
        QVERIFY(view);
        QCOMPARE(view->findChildren<ScreenBlank*>("calculationNoData").size(), 3);
        // Without attachments there is nothing to download, so "Save" is missing although the page
        // is in read mode.
        QVERIFY(!view->findChild<QWidget*>("calculationSave"));
        QVERIFY(view->findChild<QWidget*>("calculationEditContent"));
    }
};

QB_TEST(SurveyCalculationViewTest)
QB_TEST(SurveyCalculationDemoTest)
#include "survey_calculation_view_test.moc"
