// The survey report on any host: the page and its panel, the three tabs, what each shows of the
// host's lists, the building opening sequence, and the survey-stage controls that only the CRM
// host offers.
#include "crm_fixture.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/loading/progress_ring.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/main_content.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/assigment_survey_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_grid_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyreport/survey_report_picture_view.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_contact_person_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "building_report_test_host.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/card_category.h"
#include "report_test_records.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using namespace crmfixture;

namespace {

using reporttest::openRecord;

// Shared prefix of the object names of the panel's rows; the tests pass the rest, so "Date" finds
// "surveyReportDetailView" + "Date".
const QString kPanel = QStringLiteral("surveyReportDetailView");

// Reads the text of one panel row by the last part of its object name. A FormList is tried first
// and gives the text of its value label; otherwise a plain QLabel of that name is read.
QString rowText(QWidget* w, const QString& part) {
    if (auto* row = w->findChild<FormList*>(kPanel + part)) return row->valueLabel()->text();
    // A label that carries a "fullText" property is read from it, not from what it displays.
    // Without the property the QVariant is invalid and text() is used.
    if (auto* label = w->findChild<QLabel*>(kPanel + part))
        return label->property("fullText").isValid() ? label->property("fullText").toString() : label->text();
    // Keeps an absent row apart from an empty one: several tests expect QString(), which passes
    // only when the row exists and holds no text.
    return QStringLiteral("<missing>");
}

// A minimal connection whose creator is user "7"; gridPictureAddIcon sets the host's user to "7"
// or "8" to make it the user's own or another's. The fields not set here keep their defaults, and
// the tests fill in what they check.
crm::connection_list::Datum connection(const char* id) {
    crm::connection_list::Datum c;
    c.id = QString::fromLatin1(id);
    c.connectionName = QStringLiteral("PLN Utama ") + QString::fromLatin1(id);
    c.createdBy = QStringLiteral("7");
    return c;
}

// A building named after its id, "b1" giving "Gedung b1". The progress is a whole percentage: 40
// is read back as "40%" on the ring.
crm::building_list::Datum building(const char* id, std::optional<qint64> progress) {
    crm::building_list::Datum b;
    b.id = QString::fromLatin1(id);
    b.name = QStringLiteral("Gedung ") + QString::fromLatin1(id);
    b.progressBuildings = progress;
    return b;
}

// An engineer with fixed name and phone. The description stays optional because its absence has a
// text of its own, "Description : -".
crm::contact_person_list::Datum engineer(const char* id, std::optional<QString> desc) {
    crm::contact_person_list::Datum e;
    e.id = QString::fromLatin1(id);
    e.name = QStringLiteral("Made Wirawan");
    e.phone = QStringLiteral("+62812131312312");
    e.desc = desc;
    return e;
}

// The view in a shown window, so that its showing counts as a build.
template <class View>
struct Shown {
    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    View* view = nullptr;
    // Takes ownership of the view: adding it to the layout makes it a child of the window, which
    // deletes it with this object. Declare the host before the Shown, so that the view is
    // destroyed first.
    explicit Shown(View* v) : view(v) {
        auto* box = new QVBoxLayout(window.get());
        box->addWidget(v);
        window->resize(1000, 700);
        // Shown last, with the view already in place, so the view gets exactly one first showing.
        // The tests that count reloads start from that one.
        window->show();
    }
};

// Flattens a card section to "label=value" strings, such as "Amount=1500 kVA", so that one
// contains() checks a label together with its value.
QStringList itemValues(QWidget* section) {
    QStringList out;
    for (auto* item : section->findChildren<Item*>()) out << item->label() + "=" + item->value();
    return out;
}

// Finds widgets by name at any depth and drops the hidden ones. isVisibleTo(root) asks whether a
// widget would show if root did, so a control that exists but is hidden does not count as offered.
QList<QWidget*> visibleNamed(QWidget* root, const QString& name) {
    QList<QWidget*> out;
    for (auto* w : root->findChildren<QWidget*>(name))
        if (w->isVisibleTo(root)) out << w;
    return out;
}

}  // namespace

// Tests of two sorts. Most build a view over a plain test host on the stack, whose lists are set
// by hand and whose calls are recorded in order. Those about requests or survey-stage controls
// take the real CrmController from the rig and script its back end.
class SurveyReportTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    // Routes are installed once for the class, while init and cleanup run around each test
    // function and each of its data rows, so every row starts with a freshly started rig.
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // The version appears from 2 up at the latest known case: none and 1 give "BD-0007", 3 gives
    // "BD-0007 v3". The lead without an address shows its number alone, with no trailing space.
    // The last row uses a kind that is neither "Lead" nor "Bid", which falls to the project
    // record.
    void panelHeading_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("version");  // 0: none
        QTest::addColumn<bool>("address");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<bool>("projectRows");
        QTest::newRow("lead") << "Lead" << 0 << true << "LD-0001 Gudang Cikarang" << false;
        QTest::newRow("lead without address") << "Lead" << 0 << false << "LD-0001" << false;
        QTest::newRow("bid without version") << "Bid" << 0 << true << "BD-0007 Gudang Cikarang" << false;
        QTest::newRow("bid v1") << "Bid" << 1 << true << "BD-0007 Gudang Cikarang" << false;
        QTest::newRow("bid v3") << "Bid" << 3 << true << "BD-0007 v3 Gudang Cikarang" << false;
        QTest::newRow("project") << "Project" << 0 << true << "PRJ-0042 Gudang Cikarang" << true;
        QTest::newRow("another kind reads the project") << "Survey" << 0 << true << "PRJ-0042 Gudang Cikarang" << true;
    }
    // The heading by record, the date as written ("dd/MM/yyyy", no zone moves it), "Surveyed",
    // and rows 8 to 12 with the value box only for a project.
    void panelHeading() {
        QFETCH(QString, kind);
        QFETCH(int, version);
        QFETCH(bool, address);
        QFETCH(QString, heading);
        QFETCH(bool, projectRows);
        ReportTestHost h;
        openRecord(h, kind);
        // The int column cannot hold "no version", so 0 is turned into nullopt here. Records are
        // changed before the panel is built, so the test does not depend on the panel following
        // later changes.
        h.bid.update([&](auto& b) { b.bidVersion = version ? std::optional<qint64>(version) : std::nullopt; });
        if (!address) h.lead.update([](auto& l) { l.contactAddress.reset(); });
        SurveyReportDetailView panel(h);
        QCOMPARE(rowText(&panel, "Heading"), heading);
        QCOMPARE(rowText(&panel, "Date"), QString("Created at 03/11/2025"));
        QCOMPARE(rowText(&panel, "Surveyed"), QString("Surveyed"));
        QCOMPARE(rowText(&panel, "Power"), QString("5 kVA - Rp. 1.500.000"));
        // Without an address the row is still there and empty; a missing row would read
        // "<missing>" and fail.
        QCOMPARE(rowText(&panel, "Address"), address ? QString("Gudang Cikarang") : QString());
        // Checks existence, not visibility: for a lead or a bid these widgets must not be created
        // at all, so hiding them would not pass.
        for (const char* part : {"Groups", "HarvestCapacity", "StorageCapacity", "GeoCoordinates", "ContractNo", "ValueCard"})
            QCOMPARE(panel.findChild<QWidget*>(kPanel + part) != nullptr, projectRows);
    }

    void projectRows() {
        ReportTestHost h;
        openRecord(h, "Project");
        SurveyReportDetailView panel(h);
        QCOMPARE(rowText(&panel, "Groups"), QString("Korporasi"));
        // The expected text comes from FormatNumber itself. This checks that the panel passes
        // 120.5 and 40 through the right converter, not how the converter writes them.
        QCOMPARE(rowText(&panel, "HarvestCapacity"), FormatNumber::convertToKwp(120.5));
        QCOMPARE(rowText(&panel, "StorageCapacity"), FormatNumber::convertToKwh(40));
        QCOMPARE(rowText(&panel, "GeoCoordinates"), QString("-6.2° 106.8°"));
        // The contract number row is present but empty for this record.
        QCOMPARE(rowText(&panel, "ContractNo"), QString());
        QCOMPARE(rowText(&panel, "Value"), QString("IDR 125.000.000"));
    }

    // Missing values: no `created_at` leaves the line empty, numbers that are not numbers show
    // empty, and without a chat room the chat icon is inactive.
    void missingValues() {
        ReportTestHost h;
        openRecord(h, "Project");
        // Three ways for a value to be unusable: an absent date, a capacity that does not parse,
        // and an absent storage capacity. Each must end as an empty row, neither a zero nor a
        // missing row.
        h.project.update([](auto& p) {
            p.createdAt.reset();
            p.capacity = QStringLiteral("lots");
            p.storageCapacity.reset();
            p.chatRooms.clear();
        });
        SurveyReportDetailView panel(h);
        QCOMPARE(rowText(&panel, "Date"), QString());
        QCOMPARE(rowText(&panel, "HarvestCapacity"), QString());
        QCOMPARE(rowText(&panel, "StorageCapacity"), QString());
        QVERIFY(!panel.chatButton()->isEnabled());
    }

    // The app bar, the 3 : 7 panels and the tabs in order on the host's tab state, which keeps
    // the chosen tab for the next page.
    void pageAndTabs() {
        ReportTestHost h;
        openRecord(h, "Project");
        // Chosen before the page exists, so the page has to read its first tab from the host: the
        // current body below must be the grid, the third tab.
        h.surveyTabs->jumpTo(2);
        {
            SurveyReportDetail page(h, "Project");
            QCOMPARE(page.appBarTitle(), QString("Project / Survey Report"));
            QVERIFY(qobject_cast<SurveyReportDetailView*>(page.panel()));
            StageTabSet* tabs = page.tabs();
            QCOMPARE(tabs->count(), 3);
            QCOMPARE(QStringList({tabs->label(0), tabs->label(1), tabs->label(2)}),
                     QStringList({"Assigned Survey", "Survey Result", "Grid Connection"}));
            QVERIFY(qobject_cast<SurveyReportGridView*>(tabs->currentBody()));
            QVERIFY(qobject_cast<AssigmentSurveyReportView*>(tabs->body(0)));
            QVERIFY(qobject_cast<SurveyReportPictureView*>(tabs->body(1)));
            // Changed while the page is alive. The page is then destroyed at the end of the block,
            // so the choice can only survive in the host's tab state.
            h.surveyTabs->jumpTo(1);
        }
        // The tab content built on its own over the same host, without the page and its panel,
        // opens on index 1, the picture view.
        SurveyReportContent again(h);
        QVERIFY(qobject_cast<SurveyReportPictureView*>(again.currentBody()));
    }

    // The day is the one written in the text, not converted to another zone. 23:30 at -05:00 is
    // already 04:30 on 6 March in UTC, yet 5 March is expected; 23:59:59Z on 31 December is 1
    // January in zones ahead of UTC, yet the 31st is expected. Text that is no date gives an empty
    // string.
    void surveyDay_data() {
        QTest::addColumn<QString>("surveyAt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("with an offset") << "2024-03-05T23:30:00-05:00" << "05 March 2024";
        QTest::newRow("utc") << "2025-12-31T23:59:59.000000Z" << "31 December 2025";
        QTest::newRow("date only") << "2026-01-02" << "02 January 2026";
        QTest::newRow("unreadable") << "soon" << "";
    }
    void surveyDay() {
        QFETCH(QString, surveyAt);
        QFETCH(QString, shown);
        QCOMPARE(AssigmentSurveyReportView::surveyDay(surveyAt), shown);
    }

    // The date of the record the kind names, and one card per approved surveyor by name rule;
    // none shows both headings over an empty list.
    void assignedSurvey() {
        ReportTestHost h;
        openRecord(h, "Bid");
        // The bid has a survey date and the lead has none, so the text shown tells which record
        // was read: the date while the kind is "Bid", nothing once it is "Lead".
        h.bid.update([](auto& b) { b.surveyAt = QStringLiteral("2024-03-05T23:30:00-05:00"); });
        h.lead.update([](auto& l) { l.surveyAt.reset(); });
        {
            AssigmentSurveyReportView view(h);
            QCOMPARE(view.findChild<QLabel*>("assigmentSurveyReportDay")->text(), QString("05 March 2024"));
            QVERIFY(view.findChild<QWidget*>("assigmentSurveyReportAtHeading"));
            QVERIFY(view.findChild<QWidget*>("assigmentSurveyReportByHeading"));
            QCOMPARE(view.findChildren<QWidget*>("assigmentSurveyReportCard").size(), 0);
        }
        // The kind is switched after the first view is gone and a new view is built below, so the
        // test asks nothing about an open view following the kind.
        h.kind = "Lead";
        // One case per person: a user with all three names, a user with only an email, which
        // stands in for the name, and an entry without a contact, which still gets a card but with
        // an empty name.
        QList<ReportSurveyor> people(3);
        people[0].contact.emplace();
        people[0].contact->user.emplace();
        people[0].contact->user->firstName = "Putu";
        people[0].contact->user->middleName = "Eka";
        people[0].contact->user->lastName = "Saputra";
        people[1].contact.emplace();
        people[1].contact->user.emplace();
        people[1].contact->user->email = "surveyor@example.test";
        h.surveyors.assign(people);
        AssigmentSurveyReportView view(h);
        QCOMPARE(view.findChild<QLabel*>("assigmentSurveyReportDay")->text(), QString());
        // Read as a list, so the cards must also keep the order of the host's surveyors.
        QStringList names;
        for (auto* l : view.findChildren<QLabel*>("assigmentSurveyReportName")) names << l->text();
        QCOMPARE(names, QStringList({"Putu Eka Saputra", "surveyor@example.test", ""}));
    }

    // Every showing reloads the connections; the cards follow the host's list, keeping their
    // open state.
    void gridReloadsAndFollows() {
        ReportTestHost h;
        openRecord(h, "Lead");
        Shown<SurveyReportGridView> s(new SurveyReportGridView(h));
        // The one call comes from the window's first showing in Shown; building the view must not
        // add another.
        QCOMPARE(h.calls.count("connections"), 1);
        QVERIFY(s.view->findChild<QWidget*>("surveyReportGridBlank"));
        // Hiding and showing the same view is enough to reload; the view is not rebuilt.
        s.view->hide();
        s.view->show();
        QCOMPARE(h.calls.count("connections"), 2);
        h.connections.assign({connection("g1"), connection("g2")});
        auto cards = s.view->findChildren<GridConnectionCard*>();
        QCOMPARE(cards.size(), 2);
        QVERIFY(!cards[0]->isExpanded());
        // Opens the second card so that the next assignment has a state to carry over.
        cards[1]->setExpanded(true);
        h.connections.assign({connection("g1"), connection("g2"), connection("g3")});
        // Waits until exactly three cards are found. The cards are then looked up anew rather than
        // through the earlier list, whose pointers need not outlive the change.
        QTRY_COMPARE(s.view->findChildren<GridConnectionCard*>().size(), 3);
        // Open cards are collected by connection id, not by position: g2 stays open, g1 stays
        // closed and the new g3 starts closed.
        QStringList open;
        for (auto* c : s.view->findChildren<GridConnectionCard*>())
            if (c->isExpanded()) open << c->connectionId();
        QCOMPARE(open, QStringList({"g2"}));
    }

    // Amounts are cut to whole numbers, not rounded: 1500.75 gives 1500 and 12.9 gives 12. Without
    // a unit the amount is dropped too and "-" is shown. Sources 1 and 3 have names; 4 and an
    // unset source both give "-".
    void gridCardTexts_data() {
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("unit");  // "": none
        QTest::addColumn<int>("source");    // 0: none
        QTest::addColumn<QString>("shownAmount");
        QTest::addColumn<QString>("shownSource");
        QTest::newRow("kVA") << "1500.75" << "kVA" << 1 << "1500 kVA" << "Energy Bill Data";
        QTest::newRow("no unit") << "1500.75" << "" << 3 << "-" << "Energy Accounting System";
        QTest::newRow("source 4") << "12.9" << "VA" << 4 << "12 VA" << "-";
        QTest::newRow("no source") << "12" << "VA" << 0 << "12 VA" << "-";
    }
    void gridCardTexts() {
        QFETCH(QString, amount);
        QFETCH(QString, unit);
        QFETCH(int, source);
        QFETCH(QString, shownAmount);
        QFETCH(QString, shownSource);
        auto row = connection("g1");
        row.tsAmount = amount;
        // An empty unit or a source of 0 in the table leaves the field unset, which is the case
        // under test, rather than storing an empty or zero value.
        if (!unit.isEmpty()) row.tsAmountUom = unit;
        if (source) row.yeiDs = source;
        // The card is built straight from the row, with no host or surrounding view, so these
        // texts depend on the connection's data alone.
        GridConnectionCard card(row, false);
        card.setExpanded(true);
        QVERIFY(itemValues(card.findChild<QWidget*>("sectionTechnicalSpecification")).contains("Amount=" + shownAmount));
        QVERIFY(itemValues(card.findChild<QWidget*>("sectionYearlyEnjoyInfo")).contains("Data Source=" + shownSource));
        // Nothing on the card acts.
        for (const char* name : {"technicalSpecificationEdit", "yearlyEnjoyMore", "deleteConnection", "changePicture"})
            QVERIFY2(!card.findChild<QWidget*>(name), name);
        // Unlike the controls above, which must not exist, this button is kept on the card and
        // must be disabled.
        QVERIFY(!card.findChild<QToolButton*>("financeInfoAdd")->isEnabled());
    }

    // The icon is hidden in one case out of four: the connection is the user's own and has no
    // picture. In other words it shows when there is a picture or the creator is someone else.
    void gridPictureAddIcon_data() {
        QTest::addColumn<bool>("picture");
        QTest::addColumn<bool>("own");
        QTest::addColumn<bool>("shown");
        QTest::newRow("picture, own") << true << true << true;
        QTest::newRow("picture, another's") << true << false << true;
        QTest::newRow("no picture, own") << false << true << false;
        QTest::newRow("no picture, another's") << false << false << true;
    }
    // The grey, inert add icon of "Connection Pictures"; the picture in the "GridPicture" cache.
    void gridPictureAddIcon() {
        QFETCH(bool, picture);
        QFETCH(bool, own);
        QFETCH(bool, shown);
        ReportTestHost h;
        // connection() sets the creator to "7", so "7" makes the row the user's own and "8"
        // another's. It is set before the view is built.
        h.userId = own ? "7" : "8";
        auto row = connection("g1");
        if (picture) {
            row.gridConnection.emplace();
            // The test reads the picture's cache group and description, so it does not wait for an
            // image to arrive.
            row.gridConnection->image = QStringLiteral("http://127.0.0.1:9/none.jpg");
        }
        h.connections.assign({row});
        Shown<SurveyReportGridView> s(new SurveyReportGridView(h));
        auto* card = s.view->findChild<GridConnectionCard*>();
        card->setExpanded(true);
        auto* add = card->findChild<QToolButton*>("connectionPictureAdd");
        // Asked relative to the card, which has been expanded first; in a collapsed card the
        // answer would not speak for the icon itself.
        QCOMPARE(add->isVisibleTo(card), shown);
        QVERIFY(!add->isEnabled());
        if (picture) {
            QCOMPARE(card->findChild<NetworkPicture*>("connectionPicture")->cacheGroup(), QString("GridPicture"));
            // The row has a picture but no description was set, so the fallback text appears.
            QCOMPARE(card->findChild<QLabel*>("connectionPictureDesc")->text(),
                     QString("No description available for this picture"));
        } else {
            QVERIFY(card->findChild<QLabel*>("connectionPictureEmpty"));
        }
    }

    // The body is 70 high when empty, 120 for one contact and 190 from two on, so a third contact
    // does not make it grow. The "more" mark turns dark only when there are more than two.
    void contactsCard_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");
        QTest::addColumn<bool>("dark");
        QTest::newRow("none") << 0 << 70 << false;
        QTest::newRow("one") << 1 << 120 << false;
        QTest::newRow("two") << 2 << 190 << false;
        QTest::newRow("three") << 3 << 190 << true;
    }
    void contactsCard() {
        QFETCH(int, count);
        QFETCH(int, height);
        QFETCH(bool, dark);
        ReportTestHost h;
        QList<crm::contact_person_list::Datum> rows;
        // The first engineer has no description, which gives the "Description : -" checked below.
        // All rows share the id "e", so the count of cards also shows that contacts are not merged
        // by id.
        for (int i = 0; i < count; ++i) rows << engineer("e", i ? std::optional<QString>("Gedung 1") : std::nullopt);
        h.engineers.assign(rows);
        SurveyReportPictureView view(h);
        auto* body = view.findChild<QWidget*>("surveyReportContactBody");
        // Minimum and maximum are both compared because equal limits mean a fixed height. They can
        // be read without showing the view or waiting for a layout.
        QCOMPARE(body->minimumHeight(), height);
        QCOMPARE(body->maximumHeight(), height);
        QCOMPARE(view.findChildren<QWidget*>("contactPersonCard").size(), count);
        if (count == 0) {
            QCOMPARE(view.findChild<QLabel*>("contactPersonEmptyTitle")->text(), QString("No contact available"));
            QCOMPARE(view.findChild<QLabel*>("contactPersonEmptyDesc")->text(),
                     QString("Please add the contact person engineering"));
        } else {
            QCOMPARE(view.findChild<QLabel*>("contactPersonCardDesc")->text(), QString("Description : -"));
            QCOMPARE(view.findChild<QLabel*>("surveyReportContactMore")->property("dark").toBool(), dark);
        }
    }

    // With a progress of 40 the text is "40%" in "Survey" alone; the other two stages show "100%"
    // for the same buildings.
    void buildingRings_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("text");
        QTest::newRow("survey") << "Survey" << "40%";
        QTest::newRow("proposal") << "Proposal" << "100%";
        QTest::newRow("offer") << "Offer" << "100%";
    }
    // The ring is always full; its text is the progress only in "Survey". Typing in the search
    // changes nothing; every showing reloads both lists.
    void buildingRings() {
        QFETCH(QString, stage);
        QFETCH(QString, text);
        ReportTestHost h;
        h.stage = stage;
        h.buildings.assign({building("b1", 40), building("b2", 40)});
        Shown<SurveyReportPictureView> s(new SurveyReportPictureView(h));
        // The whole list is compared, so the first showing must load the buildings first, then the
        // engineers, each once.
        QCOMPARE(h.calls, QStringList({"buildings", "engineers"}));
        const auto rings = s.view->findChildren<ProgressRing*>("surveyReportBuildingRing");
        QCOMPARE(rings.size(), 2);
        // The ring's value stays at 1.0 even where its text says 40%; the fill and the text are
        // separate.
        QCOMPARE(rings[0]->value(), 1.0);
        QCOMPARE(rings[0]->label()->text(), text);
        auto* search = s.view->findChild<InputVeltaroSufix*>("surveyReportBuildingSearch");
        QTest::keyClicks(search->editor(), "zzz");
        // The typed text does reach the host, yet both cards stay visible after the search button,
        // though "zzz" matches neither name.
        QCOMPARE(h.buildingSearch.text(), QString("zzz"));
        QTest::mouseClick(search->searchButton(), Qt::LeftButton);
        QCOMPARE(visibleNamed(s.view, "surveyReportBuildingCard").size(), 2);
        // The test host has no survey writes: no control to add or edit, whatever the stage.
        for (const char* name : {"surveyReportContactAdd", "surveyReportAddBuilding", "contactPersonEdit"})
            QVERIFY2(visibleNamed(s.view, name).isEmpty(), name);
    }

    // The host's building list is left empty, so the blank panel takes the place of the cards. Its
    // texts are gathered from all labels inside, so their order and layout are free to change. The
    // add button must be absent, not merely hidden.
    void noBuilding() {
        ReportTestHost h;
        h.stage = "Proposal";
        SurveyReportPictureView view(h);
        auto* blank = view.findChild<QWidget*>("surveyReportBuildingBlank");
        QVERIFY(blank);
        QStringList texts;
        for (auto* l : blank->findChildren<QLabel*>()) texts << l->text();
        QVERIFY(texts.contains("There are no building to survey yet"));
        QVERIFY(texts.contains("Please add building to survey"));
        QVERIFY(!view.findChild<QWidget*>("surveyReportAddBuildingEmpty"));
    }

    // The first part of the title follows the stage: "Offer" gives the bid title, "Sales Revision"
    // the project one and "Proposal" the lead one.
    void openingABuilding_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("title");
        QTest::newRow("offer") << "Offer" << "Bid Offer / Survey Result";
        QTest::newRow("sales revision") << "Sales Revision" << "Project / Survey Result";
        QTest::newRow("proposal") << "Proposal" << "Lead Proposal / Survey Result";
    }
    // The id first, then the detail awaited, then the value loads, then the page with the
    // stage title.
    void openingABuilding() {
        QFETCH(QString, stage);
        QFETCH(QString, title);
        BuildingReportTestHost h;
        h.stage = stage;
        h.buildings.assign({building("b1", 40), building("b2", 10)});
        Shown<SurveyReportPictureView> s(new SurveyReportPictureView(h));
        // Showing the view has already recorded its two list loads; clearing them leaves only what
        // the tap causes.
        h.calls.clear();
        // A closed gate keeps the detail load pending, which makes the state between the tap and
        // the answer observable. Left open, the order of the steps could not be told apart.
        h.buildingDetailGate.open = false;
        // Index 1 is the second building, b2, so the id checked next cannot come from a default to
        // the first.
        QTest::mouseClick(visibleNamed(s.view, "surveyReportBuildingTap").at(1), Qt::LeftButton);
        QCOMPARE(h.openBuilding(), QString("b2"));
        QCOMPARE(h.calls, QStringList({"buildingDetail b2"}));
        // While the detail is pending neither the value load nor the page may have started.
        QVERIFY(!qobject_cast<SurveyPictureDetailReportView*>(qb::Navigator::instance().currentWidget()));
        h.buildingDetailGate.release();
        QTRY_COMPARE(h.calls, QStringList({"buildingDetail b2", "buildingValue b2"}));
        QTRY_VERIFY(qobject_cast<SurveyPictureDetailReportView*>(qb::Navigator::instance().currentWidget()));
        auto* page = qobject_cast<SurveyPictureDetailReportView*>(qb::Navigator::instance().currentWidget());
        QCOMPARE(page->appBarTitle(), title);
        // The page must work on the very host the tap came from, not a copy. The cast turns the
        // test host's address into that of its BuildingReportHost base, so that the two pointers
        // compare like for like.
        QCOMPARE(&page->host(), static_cast<BuildingReportHost*>(&h));
    }

    // Building 1 opened, building 2 tapped while 1 loads, 2 failing and 1 answered last: only 2's
    // page opens, and nothing of 1 or of the building open before ("Others", calculation) shows
    // under it.
    void aLateBuildingNeverShowsUnderTheNextOne() {
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), "Proposal");
        c->survey().buildingList.assign(c->survey().ticket(), {building("b1", 40), building("b2", 10)});
        // Leftovers of the building open before: 100 in both values and "4 mm" in the cable field.
        // They must be gone at the end although b2's loads fail and bring nothing to replace them.
        c->survey().othersValue.set(c->survey().ticket(), 100);
        c->survey().calculationValue.set(c->survey().ticket(), 100);
        c->survey().dcCable.current()->setText("4 mm");
        const QString detail1 = "/api/v1/lead/building/104/b1/show";
        // Building 1 would succeed, so if its late answer were taken, "Gedung 1" would show up in
        // the detail. All three requests of building 2 fail with 500, so nothing from them can
        // hide such a leak.
        rig.backend->onJson("GET", detail1,
                            crm_samples::envelope(true, "OK", {{"id", "b1"}, {"name", "Gedung 1"}, {"images", qb::Json::array()}}));
        for (const QString& path : {QString("/api/v1/lead/building/104/b2/show"), QString("/api/v1/lead/others/104/b2"),
                                    QString("/api/v1/lead/calculation/104/b2")})
            rig.backend->on("GET", path, ScriptedReply::json({{"message", "Server Error"}}, 500));
        // Holding b1's detail request fixes the order of events: it is sent first and answered
        // last.
        rig.backend->hold("GET", detail1);
        Shown<SurveyReportPictureView> s(new SurveyReportPictureView(*c));
        auto first = SurveyReportPictureView::openBuilding(*c, "b1");
        // Waits until b1's request has reached the back end before b2 is tapped, so that the first
        // opening is truly under way.
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        QTest::mouseClick(visibleNamed(s.view, "surveyReportBuildingTap").at(1), Qt::LeftButton);
        auto& nav = qb::Navigator::instance();
        // A failed detail load does not stop the page of the tapped building from opening.
        QTRY_VERIFY(qobject_cast<SurveyPictureDetailReportView*>(nav.currentWidget()));
        // Holding ends before the kept reply is let go; index 0 is b1's request, the one held.
        rig.backend->stopHolding();
        rig.backend->release(0);
        // Runs the first opening to its end before anything is checked, so that whatever it would
        // still do after its late answer has happened by then.
        QVERIFY(finish(std::move(first)));
        QCOMPARE(c->survey().buildingId(), QString("b2"));
        // One page on the stack means the superseded opening did not push a second one on top of
        // b2's.
        QCOMPARE(nav.stackNames().count("SurveyPictureDetailReportView"), 1);
        QVERIFY(!c->survey().buildingDetail().name);
        QCOMPARE(c->survey().othersValue(), 0.0);
        QCOMPARE(c->survey().calculationValue(), 0.0);
        QCOMPARE(c->survey().dcCable.text(), QString());
        // After its late answer the first opening must also stop loading: the "others" request for
        // b1 is never sent.
        QVERIFY(rig.backend->requestsTo("/api/v1/lead/others/104/b1").isEmpty());
    }

    void buildingReportCards_data() {
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::newRow("calculation") << "Calculation" << "SurveyCalculationReportView";
        QTest::newRow("others") << "Others" << "SurveyPictureOtherImageReportView";
    }
    // On the CRM controller the building report's cards run their openers and push their pages.
    void buildingReportCards() {
        QFETCH(QString, card);
        QFETCH(QString, page);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), "Proposal");
        // Sets the building directly instead of opening it from the list, since this test starts
        // at the building's page and covers what its cards do.
        c->survey().buildingId.set(c->survey().ticket(), "b1");
        // Created outside the push so that the test keeps a pointer to search its cards; the
        // callback hands the same object to the navigator.
        auto* view = new SurveyPictureDetailReportView(*c, "Lead Proposal");
        qb::Navigator::instance().pushPage([view] { return view; });
        CardCategory* tapped = nullptr;
        for (CardCategory* cc : view->cards())
            if (cc->title() == card) tapped = cc;
        QVERIFY(tapped);
        QTest::mouseClick(tapped, Qt::LeftButton);
        // Compared by class name, which lets the data table name the page as text. It is waited
        // for because the card's opener runs before its page is pushed.
        QTRY_COMPARE(QString(qb::Navigator::instance().currentWidget()->metaObject()->className()), page);
    }

    void crmHostControls_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("controls");
        QTest::newRow("survey") << "Survey" << true;
        QTest::newRow("proposal") << "Proposal" << false;
    }
    // Only the CRM host in "Survey" offers the add and edit controls; "Add Building" sends the
    // dialog's name on the lead.
    void crmHostControls() {
        QFETCH(QString, stage);
        QFETCH(bool, controls);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->survey().buildingList.assign(c->survey().ticket(), {building("b1", 40)});
        // One engineer is needed for the check of "contactPersonEdit", which sits on a contact's
        // card; with an empty list there would be nothing to count.
        c->contactPersons().contactPersonEngineerList.assign(c->contactPersons().ticket(), {engineer("e1", std::nullopt)});
        rig.backend->onJson("POST", "/api/v1/lead/building/104/store", crm_samples::envelope(true, "OK"));
        Shown<SurveyReportPictureView> s(new SurveyReportPictureView(*c));
        // Counts visible controls, so in "Proposal" they may exist as long as they are hidden,
        // while in "Survey" each must show exactly once.
        for (const char* name : {"surveyReportContactAdd", "surveyReportAddBuilding", "contactPersonEdit"})
            QVERIFY2(visibleNamed(s.view, name).size() == (controls ? 1 : 0), name);
        QCOMPARE(s.view->findChild<ProgressRing*>("surveyReportBuildingRing")->label()->text(),
                 controls ? QString("40%") : QString("100%"));
        // The dialogs are tried in the "Survey" row alone, where their controls are offered.
        if (!controls) return;
        QVERIFY(SurveyReportPictureView::showAddBuilding(*c, c));
        auto* dialog = qb::Navigator::instance().currentWidget();
        // The dialog becomes the navigator's current widget, so its fields are looked up there and
        // not in the view. The name starts empty.
        QCOMPARE(dialog->findChild<InputVeltaroText*>("surveyReportBuildingNameField")->text(), QString());
        QTest::keyClicks(dialog->findChild<InputVeltaroText*>("surveyReportBuildingNameField")->editor(), "Gedung Baru");
        dialog->findChild<QAbstractButton*>("dialogFilledButton")->click();
        // The click only starts the request, so its arrival is waited for before the form is read.
        // The single request must carry the typed text under "name".
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/lead/building/104/store").size(), 1);
        QCOMPARE(rig.backend->requestsTo("/api/v1/lead/building/104/store")[0].formValue("name"), QString("Gedung Baru"));
        // The report's contact dialog takes any text in 400-wide fields.
        QVERIFY(ContactPersonEngineerBox::showAdd(*c, c, ContactPersonEngineerBox::reportLook()));
        auto* phone = qb::Navigator::instance().currentWidget()->findChild<InputVeltaroText*>("contactPersonPhone");
        QTest::keyClicks(phone->editor(), "+62 812a");
        // The space and the letter stay in the phone field: this look filters nothing out while
        // typing.
        QCOMPARE(phone->text(), QString("+62 812a"));
        QCOMPARE(phone->width(), 400);
    }
};

QB_TEST(SurveyReportTest)
#include "survey_report_test.moc"
