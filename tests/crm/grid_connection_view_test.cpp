// The grid connection pages as the user sees them: which controls a card offers to whom, the
// empty states, the upload dialog, the capacity field, and the yearly enjoy page.
#include "crm_fixture.h"
#include "grid_fixture.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/item_summary.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/main_content.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_content_view.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "presentation/crm/controllers/crm_yearly_enjoy_state.h"
#include "platform/tab_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTemporaryDir>

namespace {

namespace gf = gridfixture;
const QString kGridList = QStringLiteral("/api/v1/lead/connection/index");

// Uses isHidden because the tabs under test are mostly never shown on screen, where isVisible
// would be false for each child. It reads the widget's own flag, so a hidden parent does not
// count. A missing widget gives false just like a hidden one, and of several widgets with the same
// name the first one found decides.
bool gridShown(QWidget* root, const char* name) {
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    return w && !w->isHidden();
}

// A missing widget counts as not enabled, so a caller that must tell "inert" from "absent" checks
// gridShown as well, as cardControls does for the picture add icon. isEnabled also turns false
// when a parent is disabled.
bool enabled(QWidget* root, const char* name) {
    auto* w = root->findChild<QWidget*>(QString::fromLatin1(name));
    return w && w->isEnabled();
}

// Searches inside one named section, so the same label in another section cannot answer. The two
// bracketed texts go into the failed comparison's message and tell whether the section or the item
// was not found.
QString itemValue(QWidget* root, const char* section, const QString& label) {
    auto* s = root->findChild<MainContent*>(QString::fromLatin1(section));
    if (!s) return QStringLiteral("<no section>");
    for (auto* item : s->findChildren<Item*>())
        if (item->label() == label) return item->value();
    return QStringLiteral("<no item>");
}

// Gathers the text of each label that is not itself hidden, so callers can look for a message
// without knowing which label carries it. contains on the result matches a whole label, not a
// piece of one.
QStringList texts(QWidget* root) {
    QStringList out;
    for (auto* l : root->findChildren<QLabel*>())
        if (!l->isHidden()) out << l->text();
    return out;
}

}  // namespace

// Each test scripts the backend's replies, gets a controller from open, and then builds the widget
// under test as a local object. The order matters: a GridConnection asks for its list when it is
// constructed, so reply, role and stage must be in place by then. Tests move between pages by
// writing gridPageIndex, where 0 is the list, 1 the technical specification and 2 the yearly enjoy
// page, and they poll with QTRY macros wherever a reply has to arrive first.
class GridConnectionViewTest : public QObject {
    Q_OBJECT
    crmfixture::SnackRig rig_;
    QTemporaryDir dir_;

    // Signs in with the role and puts the controller on lead 11 in the given stage, without
    // opening the lead's page. The 11 comes back in request paths such as
    // /api/v1/lead/survey/11/edit. The stage and the self survey flag together decide whether the
    // empty list offers to add a connection.
    CrmController* open(const QString& role, const QString& stage, bool selfSurvey = true) {
        CrmController* c = rig_.openCrm(role);
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("11"));
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->detail().selfSurveyFlag.set(c->detail().ticket(), selfSurvey);
        return c;
    }
    GridConnectionCard* firstCard(QWidget& tab) {
        GridConnectionCard* card = nullptr;
        // On failure QTRY_VERIFY runs a bare return, which does not compile in a function that
        // returns a pointer, so it sits in a lambda returning void. The assignment inside the
        // condition repeats the search on each poll. After a timeout the method returns null,
        // which the caller has to check.
        [&] { QTRY_VERIFY((card = tab.findChild<GridConnectionCard*>())); }();
        return card;
    }

private slots:
    // QtTest calls this before each data row too, not just once per test function. The tests that
    // expect exactly one or two list requests count from this start.
    void init() {
        crmfixture::installRoutes();
        QVERIFY(rig_.start(this));
    }
    void cleanup() { rig_.stop(); }

    // Columns: the creator, the role, the stage, a picture, then the shown pencil, "More", the
    // picture add icon (enabled), "Change picture" and "Delete Connection".
    void cardControls_data() {
        QTest::addColumn<QString>("creator");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("picture");
        QTest::addColumn<QString>("controls");
        // Reads as pencil, "More" and an enabled add icon, no "Change picture" because there is no
        // picture yet, and "Delete Connection".
        QTest::newRow("own, Survey") << "7" << "Sales" << "Survey" << false << "PMA-D";
        QTest::newRow("own, Survey, picture") << "7" << "Sales" << "Survey" << true << "PM-CD";
        // Leaving the Survey stage costs the creator the pencil and the delete control, while
        // "More" and the picture controls stay.
        QTest::newRow("own, Proposal") << "7" << "Sales" << "Proposal" << false << "-MA--";
        // For the creator, adding and changing a picture exclude each other: once a picture
        // exists, A gives way to C.
        QTest::newRow("own, Proposal, picture") << "7" << "Sales" << "Proposal" << true << "-M-C-";
        QTest::newRow("other, Survey, picture") << "9" << "Sales" << "Survey" << true << "-----";
        QTest::newRow("other, Proposal") << "9" << "Sales" << "Proposal" << false << "-----";
        // An administrator gets the full set on somebody else's connection and in both stages, and
        // keeps the add icon enabled even when a picture exists.
        QTest::newRow("admin, Survey, picture") << "9" << "Administrator" << "Survey" << true << "PMACD";
        QTest::newRow("admin, Proposal, picture") << "9" << "Administrator" << "Proposal" << true << "PMACD";
        // An empty creator matches no user, so the connection is treated like somebody else's.
        QTest::newRow("no creator") << "" << "Sales" << "Survey" << false << "-----";
    }
    void cardControls() {
        QFETCH(QString, creator);
        QFETCH(QString, role);
        QFETCH(QString, stage);
        QFETCH(bool, picture);
        QFETCH(QString, controls);
        // Has to be scripted before the tab is constructed, since the constructor already sends
        // the request.
        rig_.backend->onJson("GET", kGridList, gf::connectionList({{"51", "Sambungan Utama", creator, picture}}));
        CrmController* c = open(role, stage);
        GridConnection tab(c);
        GridConnectionCard* card = firstCard(tab);
        QVERIFY(card);
        QVERIFY(!card->findChild<QWidget*>("gridConnectionBody"));  // collapsed at first
        // The body is built on expansion, so none of the controls looked up below can be found
        // before this call.
        card->setExpanded(true);
        // The findings are packed into one string in the column order of the table, so a failed
        // comparison shows the state of all five controls at once, for example "PMA-D" against
        // "PM-CD".
        QString got;
        got += gridShown(card, "technicalSpecificationEdit") ? u'P' : u'-';
        got += gridShown(card, "yearlyEnjoyMore") ? u'M' : u'-';
        QVERIFY(gridShown(card, "connectionPictureAdd"));  // always there, grey and inert when not allowed
        got += enabled(card, "connectionPictureAdd") ? u'A' : u'-';
        got += gridShown(card, "changePicture") ? u'C' : u'-';
        got += gridShown(card, "deleteConnection") ? u'D' : u'-';
        QCOMPARE(got, controls);
        QVERIFY(!enabled(card, "financeInfoAdd"));
    }

    void cardValues() {
        QList<gf::Connection> rows{{"51", "Sambungan Utama", "7", false}, {"52", "Sambungan Gudang", "7", true}};
        rig_.backend->onJson("GET", kGridList, gf::connectionList(rows));
        CrmController* c = open("Sales", "Survey");
        GridConnection tab(c);
        QTRY_COMPARE(tab.findChildren<GridConnectionCard*>().size(), 2);
        // Fetched again once the count is right; the order follows the reply, so index 0 is
        // connection 51 without a picture and index 1 is connection 52 with one.
        auto cards = tab.findChildren<GridConnectionCard*>();
        for (auto* card : cards) card->setExpanded(true);
        QCOMPARE(itemValue(cards[0], "sectionTechnicalSpecification", "Amount"), QStringLiteral("2200 VA"));
        QCOMPARE(itemValue(cards[0], "sectionTechnicalSpecification", "PLN Tariff Group"),
                 QStringLiteral("R-1/TR (2200 VA)"));
        QCOMPARE(itemValue(cards[0], "sectionYearlyEnjoyInfo", "Data Source"), QStringLiteral("Energy Accounting System"));
        QCOMPARE(itemValue(cards[0], "sectionYearlyEnjoyInfo", "UR"), QStringLiteral("75 %"));
        QCOMPARE(itemValue(cards[0], "sectionFinanceInfo", "Average Rate"), QStringLiteral("1444"));
        // Two different messages: the first card has no picture, while the second has a picture
        // but no description.
        QVERIFY(texts(cards[0]).contains("There are no uploaded pictures at the moment"));
        QVERIFY(texts(cards[1]).contains("No description available for this picture"));
        QVERIFY(gridShown(&tab, "addConnectionTop"));
    }

    void emptyStates_data() {
        QTest::addColumn<bool>("selfSurvey");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("offersAdd");
        // Adding is offered when both conditions hold, self survey and the Survey stage; each of
        // the other two rows breaks one of them.
        QTest::newRow("own survey") << true << "Survey" << true;
        QTest::newRow("not own survey") << false << "Survey" << false;
        QTest::newRow("Proposal") << true << "Proposal" << false;
    }
    void emptyStates() {
        QFETCH(bool, selfSurvey);
        QFETCH(QString, stage);
        QFETCH(bool, offersAdd);
        rig_.backend->onJson("GET", kGridList, gf::connectionList({}));
        CrmController* c = open("Sales", stage, selfSurvey);
        GridConnection tab(c);
        QTRY_COMPARE(rig_.backend->requestsTo(kGridList).size(), 1);
        auto* blank = tab.findChild<ScreenBlank*>("gridConnectionBlank");
        QVERIFY(blank);
        const QStringList t = texts(blank);
        QVERIFY(t.contains("There are no grid connection yet"));
        QCOMPARE(t.contains("Please add grid connection first"), offersAdd);
        QCOMPARE(gridShown(blank, "addConnectionEmpty"), offersAdd);
        // The button above the list goes with a filled list, as cardValues checks; an empty list
        // has its own button inside the blank screen.
        QVERIFY(!gridShown(&tab, "addConnectionTop"));
    }

    // The tab loads the list each time it shows the list page.
    void everyReturnToTheListReloads() {
        rig_.backend->onJson("GET", kGridList, gf::connectionList({{"51", "Sambungan Utama", "7"}}));
        CrmController* c = open("Sales", "Survey");
        GridConnection tab(c);
        QTRY_COMPARE(rig_.backend->requestsTo(kGridList).size(), 1);
        c->grid().gridPageIndex.set(c->grid().ticket(), 2);
        QCOMPARE(tab.page()->objectName(), QStringLiteral("YearEnjoyInfoGridView"));
        // An index without a page shows a placeholder instead of keeping the previous page.
        c->grid().gridPageIndex.set(c->grid().ticket(), 7);
        QCOMPARE(tab.page()->objectName(), QStringLiteral("gridConnectionNoPage"));
        c->grid().gridPageIndex.set(c->grid().ticket(), 0);
        QCOMPARE(tab.page()->objectName(), QStringLiteral("GridConnectionView"));
        // Two requests in total: one from construction and one from the return to page 0. The
        // visits to pages 2 and 7 add none.
        QTRY_COMPARE(rig_.backend->requestsTo(kGridList).size(), 2);
        // Another record's tab opens on its list.
        c->grid().gridPageIndex.set(c->grid().ticket(), 2);
        // The page index lives in the controller and is shared by both tabs, so the new tab must
        // reset it to 0 while being constructed; otherwise it would open on page 2, left over from
        // the line above.
        GridConnection next(c);
        QCOMPARE(c->grid().gridPageIndex(), 0);
        QCOMPARE(next.page()->objectName(), QStringLiteral("GridConnectionView"));
    }

    // The detail page's tab area builds the "Grid Connection" tab when it opens, anew each time:
    // the list is asked for then, never while the page shows another tab.
    void theTabLoadsEachTimeItOpens() {
        rig_.backend->onJson("GET", kGridList, gf::connectionList({{"51", "Sambungan Utama", "7"}}));
        CrmController* c = open("Sales", "Survey");
        // The tab is chosen before the area is built, so that the area opens on "Assigned Survey"
        // and not on the tab under test.
        c->controllerSurvey()->jumpTo(0);
        LeadContentView area(c);
        area.show();
        // The "Assigned Survey" tab's own load went out: the page is open and settled.
        QTRY_VERIFY(!rig_.backend->requestsTo(QStringLiteral("/api/v1/lead/survey/11/edit")).isEmpty());
        // Zero means something here because the other tab's request has already arrived; checked
        // earlier, it would pass merely because nothing had been sent yet.
        QCOMPARE(rig_.backend->requestsTo(kGridList).size(), 0);
        QVERIFY(!area.findChild<GridConnection*>());
        c->controllerSurvey()->jumpTo(2);
        QTRY_COMPARE(rig_.backend->requestsTo(kGridList).size(), 1);
        QVERIFY(area.findChild<GridConnectionCard*>() || area.findChild<GridConnection*>());
        c->controllerSurvey()->jumpTo(1);
        // Checked without polling: the old tab must be gone as soon as jumpTo returns.
        QVERIFY(!area.findChild<GridConnection*>());
        c->controllerSurvey()->jumpTo(2);
        QTRY_COMPARE(rig_.backend->requestsTo(kGridList).size(), 2);
        // A single instance shows that reopening replaces the tab rather than adding a second one
        // beside it.
        QCOMPARE(area.findChildren<GridConnection*>().size(), 1);
    }

    // The dialog opens empty; a picked file shows its preview; "Cancel" clears it.
    void uploadDialogFollowsThePickedFile() {
        QVERIFY(dir_.isValid());
        const QString png = dir_.filePath("meter.png");
        // A real, decodable image is needed, because the preview is asked below whether it has a
        // picture.
        QImage image(40, 20, QImage::Format_RGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(png));
        CrmController* c = open("Sales", "Survey");
        // Leftovers from an earlier upload are planted on purpose; without them the checks for an
        // empty file and description would pass even if opening the dialog cleared nothing.
        c->documents().imageFile = png;
        c->grid().descUploadSurvey.current()->setText(QStringLiteral("old"));
        QVERIFY(GridConnectionDialogs::showUpload(c, "51", QString()));
        auto& nav = qb::Navigator::instance();
        QWidget* dialog = nav.currentWidget();
        QVERIFY(c->documents().imageFile().isEmpty());
        QCOMPARE(c->grid().descUploadSurvey.text(), QString());
        QVERIFY(gridShown(dialog, "uploadPictureButton"));
        QVERIFY(texts(dialog).contains("Attach File"));
        QVERIFY(dialog->findChild<QWidget*>("uploadPictureFrame"));
        c->documents().imageFile = png;
        QTRY_VERIFY(dialog->findChild<ZoomablePicture*>("uploadPicturePreview"));
        QVERIFY(dialog->findChild<ZoomablePicture*>("uploadPicturePreview")->hasPicture());
        dialog->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
        QVERIFY(c->documents().imageFile().isEmpty());
        // The old pointer is only compared, not followed, since the dialog may be deleted once it
        // closes.
        QTRY_VERIFY(nav.currentWidget() != dialog);
        // Cancelling must not send the picture to the server.
        QVERIFY(rig_.backend->requestsTo("/api/v1/lead/image/store").isEmpty());
    }

    // Digits only, grouped with "." as typed.
    void capacityFieldGroupsDigits() {
        rig_.backend->onJson("GET", kGridList, gf::connectionList({}));
        CrmController* c = open("Sales", "Survey");
        GridConnection tab(c);
        c->grid().gridPageIndex.set(c->grid().ticket(), 1);
        auto* field = tab.findChild<InputVeltaroText*>("powerCapacityField");
        QVERIFY(field);
        auto* edit = qobject_cast<QLineEdit*>(field->editor());
        QVERIFY2(edit, field->editor() ? field->editor()->metaObject()->className() : "none");
        // The letter is dropped, leaving 1234567, and the dots are put in from the right to give
        // 1.234.567.
        QTest::keyClicks(edit, QStringLiteral("12a34567"));
        QCOMPARE(edit->text(), QStringLiteral("1.234.567"));
        QCOMPARE(c->technical().powerCapacity.text().remove(u'.'), QStringLiteral("1234567"));
        // The text is nine characters long, so twelve presses go past its start. The field must
        // then settle on "0" rather than stay empty.
        for (int i = 0; i < 12; ++i) QTest::keyClick(edit, Qt::Key_Backspace);
        QCOMPARE(edit->text(), QStringLiteral("0"));
    }

    void specificationDropdownsFollowTheFields() {
        rig_.backend->onJson("GET", "/api/v1/rate/index", gf::rates());
        CrmController* c = open("Sales", "Survey");
        GridConnection tab(c);
        c->grid().gridPageIndex.set(c->grid().ticket(), 1);
        QVERIFY(awaitRates(c));
        auto* rates = tab.findChild<DropdownVeltaro*>("tariffGroupDropdown");
        // The dropdown is looked up again on each poll, because the widget found earlier may have
        // been replaced when the rates arrived. Its menu must exist before choose is called.
        QTRY_VERIFY((rates = tab.findChild<DropdownVeltaro*>("tariffGroupDropdown")) && rates->menu());
        // Entries count from zero, so 1 picks the second rate, whose id is "2". The choice also
        // fills the list of units.
        rates->choose(1);
        QCOMPARE(c->technical().rateId(), QStringLiteral("2"));
        QCOMPARE(c->technical().unitList(), QStringList({"VA", "kVA"}));
        QTRY_COMPARE(tab.findChild<DropdownVeltaro*>("tariffGroupDropdown")->shownText(), QStringLiteral("R-2 (up to 1800)"));
    }

    void yearlyPageControlsOnlyInSurvey_data() {
        QTest::addColumn<QString>("stage");
        QTest::newRow("Survey") << "Survey";
        QTest::newRow("Proposal") << "Proposal";
    }
    void yearlyPageControlsOnlyInSurvey() {
        QFETCH(QString, stage);
        const bool survey = stage == u"Survey";
        CrmController* c = open("Sales", stage);
        // Starts from an empty bill list, so the summary rows have nothing to add up and must show
        // "0" instead of staying blank.
        c->yearlyEnjoy().billList.assign(c->yearlyEnjoy().ticket(), {});
        GridConnection tab(c);
        c->grid().gridPageIndex.set(c->grid().ticket(), 2);
        QVERIFY(texts(&tab).contains("Please add data source"));
        const auto summary = tab.findChildren<ItemSummary*>();
        QCOMPARE(summary.size(), 5);
        for (int i = 1; i < 5; ++i) {
            QCOMPARE(summary[i]->total(), QStringLiteral("0"));
            QCOMPARE(summary[i]->yearly(), QStringLiteral("0"));
        }
        QCOMPARE(gridShown(&tab, "dataSourceEdit"), survey);
        QCOMPARE(gridShown(&tab, "addBill"), survey);
        QCOMPARE(texts(&tab).contains("-"), true);  // no data source

        rig_.backend->onJson("GET", "/api/v1/lead/connection/bill/51/index", gf::bills({"100.00", "300.00"}));
        // Fetches the bills while the page is open, so the checks below also show that an existing
        // page follows the new list.
        QVERIFY(crmfixture::finish([](CrmController* cc) -> QCoro::Task<> { co_await cc->fetchConnectionBill("51"); }(c)));
        QTRY_COMPARE(tab.findChildren<QWidget*>("billWidget").size(), 2);
        QCOMPARE(gridShown(&tab, "billDelete"), survey);
        QCOMPARE(gridShown(&tab, "billEdit"), survey);
        const auto rows = tab.findChildren<ItemSummary*>();
        // The total is 100 + 300 = 400. The yearly figure of 2.400 agrees with the monthly average
        // of the two bills, 200, times 12, with a dot grouping the thousands.
        QCOMPARE(rows[1]->total(), QStringLiteral("400"));
        QCOMPARE(rows[1]->yearly(), QStringLiteral("2.400"));
        QVERIFY(texts(&tab).contains("January 2025"));
    }

    // "Cancel" brings the stored choice back; "Save" stores the chosen one.
    void dataSourceDialog_data() {
        QTest::addColumn<bool>("save");
        QTest::newRow("cancel") << false;
        QTest::newRow("save") << true;
    }
    void dataSourceDialog() {
        QFETCH(bool, save);
        rig_.backend->onJson("GET", "/api/v1/lead/connection/yearly_enjoy_info/51/show", gf::yearEnjoy("Utama", 1));
        rig_.backend->onJson("PUT", "/api/v1/lead/connection/yearly_enjoy_info/51/update", gf::yearEnjoy("Utama", 3));
        CrmController* c = open("Sales", "Survey");
        // editDataSource is given no id of its own, so the connection has to be set in the
        // controller first; 51 matches the scripted paths.
        c->grid().connectionId.set(c->grid().ticket(), QStringLiteral("51"));
        auto& nav = qb::Navigator::instance();
        // Remembers the current widget, as the dialog may open later and is recognised by the
        // change.
        QWidget* before = nav.currentWidget();
        YearEnjoyDialogs::editDataSource(c);
        QTRY_VERIFY(nav.currentWidget() != before);
        QWidget* dialog = nav.currentWidget();
        QCOMPARE(c->yearlyEnjoy().dataSource(), QStringLiteral("1"));
        auto* dropdown = dialog->findChild<DropdownVeltaro*>("dataSourceDropdown");
        QVERIFY(dropdown);
        QCOMPARE(dropdown->shownText(), QStringLiteral("Energy Bill Data"));
        // The third entry stores "3". The choice reaches the controller at once, before either
        // button is pressed, so cancelling has to undo it rather than merely close the dialog.
        dropdown->choose(2);
        QCOMPARE(c->yearlyEnjoy().dataSource(), QStringLiteral("3"));
        dialog->findChild<QAbstractButton*>(save ? "dialogFilledButton" : "dialogOutlinedButton")->click();
        if (save) {
            QTRY_VERIFY(rig_.snacks.contains("Data Source has been successfully updated"));
            // value(0) gives an empty request when none was sent, so the comparison fails with a
            // message instead of reading past the end of the list.
            QCOMPARE(rig_.backend->requestsTo("/api/v1/lead/connection/yearly_enjoy_info/51/update").value(0).formValue("yei_ds"),
                     QStringLiteral("3"));
        } else {
            QTRY_COMPARE(c->yearlyEnjoy().dataSource(), QStringLiteral("1"));
            QVERIFY(rig_.backend->requestsTo("/api/v1/lead/connection/yearly_enjoy_info/51/update").isEmpty());
        }
    }

    // The month picker offers no month after the current one.
    void monthPickerStopsAtToday() {
        CrmController* c = open("Sales", "Survey");
        QVERIFY(YearEnjoyDialogs::showMonthPicker(c));
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        auto* picker = dialog->findChild<CalendarPicker*>();
        QVERIFY(picker);
        QCOMPARE(picker->maxDate(), QDate::currentDate());
        // addMonths shortens the day where needed, so 31 January becomes the last day of February
        // and the date tested does lie in the next month.
        QVERIFY(!picker->isSelectable(QDate::currentDate().addMonths(1)));
    }

private:
    // Needs the rates reply scripted beforehand. The task itself returns nothing, so success is
    // judged by the four rates of the fixture having reached the controller.
    bool awaitRates(CrmController* c) {
        awaitTaskVoid(c->fetchRate());
        return c->technical().rateList().size() == 4;
    }
    // The task is moved because a coroutine task has a single owner. The outcome of finish is
    // dropped, which leaves the check to the caller.
    static void awaitTaskVoid(QCoro::Task<> t) { crmfixture::finish(std::move(t)); }
};

QB_TEST(GridConnectionViewTest)
#include "grid_connection_view_test.moc"
