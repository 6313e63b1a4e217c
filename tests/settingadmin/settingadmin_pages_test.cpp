/*
 * Drives the five name-and-description tables of the settings screen through paging, deleting,
 * adding and editing, with the fake back end answering. Each flow is written once and run for the
 * rows of tables_data(), which supply the menu number, the prefix of the widget names and the path
 * segment. Clicks go to the real widgets; the results are read from the controller, the table
 * model and the list of requests the back end recorded. Replies arrive through the event loop, so
 * checks that depend on one wait with QTRY_, while plain QCOMPARE marks what must hold at once.
 */
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "settingadmin_pages_fixture.h"
#include "settingadmin_named_pages_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QLineEdit>

using qb::Json;
using namespace settingfixture;

class SettingadminPagesTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Makes the "/index" replies carry no rows. The fallback reads it at each request, so a change
    // counts from the next one on.
    bool empty = false;
    // Makes the other calls, such as store and delete, answer 422 with a false status; lists still
    // load.
    bool refuse = false;

    SettingadminController* openOn(int menu, const QString& entry) {
        // Captures `this` and not the values of the flags, so a test can turn a refusal on and off
        // with the screen open. It is set before the screen opens, so no load runs without a
        // reply.
        rig.backend->setFallback([this](const RecordedRequest& r) {
            if (r.path.endsWith("/index")) return ScriptedReply::json(empty ? listReply(Json::array(), 0) : pagedRows(r));
            return ScriptedReply::json(done(!refuse, refuse ? "No" : "Success"), refuse ? 422 : 200);
        });
        auto* c = openSettingScreen("Administrator");
        CardMenuSettingAdmin::select(c, menu);
        return c;
    }
    // Searched for at each call and not kept, since choosing another menu entry or opening a form
    // can replace the page.
    CheckDataTable* table(const QString& key) { return pagesFind<CheckDataTable>(key + "Table"); }

private slots:
    void initTestCase() { installSettingScreenRoutes(); }
    void init() {
        // One test object serves all the data rows, so a flag left on by the row before would
        // change this one's replies.
        empty = refuse = false;
        QVERIFY(rig.start(this));
        // Installed for each test, after rig.start() has reset the Navigator.
        installSettingScreenRoutes();
    }
    void cleanup() { rig.stop(); }

    // `key` starts the object names and `segment` is the path part, and the two differ:
    // "leadCategory" with "category" gives the widget "leadCategoryTable" and the path
    // "/api/v1/category/index".
    void tables_data() {
        QTest::addColumn<int>("menu");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("segment");
        QTest::addColumn<QString>("deleteMethod");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("deleteHeading");
        QTest::addColumn<QString>("addTitle");
        QTest::addColumn<QString>("trailAdd");
        QTest::newRow("customer groups") << 5 << "customerGroup" << "settingMenuCustomerGroups" << "group" << "GET"
                                         << "Customer Group" << "Delete Customer Group" << "Add Value" << " / Add Value";
        QTest::newRow("lead categories") << 6 << "leadCategory" << "settingMenuLeadCategory" << "category" << "GET"
                                         << "Lead Category" << "Delete Lead Category" << "Add Value" << " / Add Value";
        QTest::newRow("lead types") << 7 << "leadType" << "settingMenuLeadType" << "type" << "GET" << "Lead Type"
                                    << "Delete Lead Type" << "Add Value" << " / Add Value";
        QTest::newRow("system types") << 8 << "systemType" << "settingMenuSystemType" << "system_type" << "GET"
                                      << "System Type" << "Delete System Type" << "Add Value" << " / Add Value";
        // The odd one out: it deletes with DELETE where the other four use GET, and its add form
        // has a title of its own.
        QTest::newRow("skills") << 2 << "skills" << "settingMenuSkills" << "skill" << "DELETE" << "Skills"
                                << "Delete Skill" << "Add Skill" << " / Add Skill";
    }

    void listPageRowsPagerAndDelete_data() { tables_data(); }
    // The number of requests to the index path is the thread here: 1 on opening, 2 after page "3",
    // 3 after "Next", 4 on coming back and 5 after the delete. An extra load anywhere makes a
    // later count fail.
    void listPageRowsPagerAndDelete() {
        QFETCH(int, menu);
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QString, segment);
        QFETCH(QString, deleteMethod);
        QFETCH(QString, title);
        QFETCH(QString, deleteHeading);
        SettingadminController* c = openOn(menu, entry);
        const QString index = "/api/v1/" + segment + "/index";
        QTRY_COMPARE(table(key)->model()->rowCount(), 2);
        QCOMPARE(pagesFind<QLabel>(key + "Title")->text(), title);
        QCOMPARE(table(key)->model()->cellText(0, 0), QString("Row 1-1"));
        // The second row came without `desc`, which must show as an empty cell.
        QCOMPARE(table(key)->model()->cellText(1, 1), QString());
        // Page "3", then "Next »", another table and back: pages 3, 4 and 4 again.
        auto boxes = [&] { return pagesFind<PageBar>(key + "PageBar")->boxes(); };
        // Seven boxes for seven links: "Previous", the numbers 1 to 5 and "Next". With "Previous"
        // at 0, index 3 is page 3.
        QTRY_COMPARE(boxes().size(), 7);
        QTest::mouseClick(boxes().at(3), Qt::LeftButton);
        QTRY_COMPARE(rig.backend->requestsTo(index).size(), 2);
        QCOMPARE(rig.backend->requestsTo(index).last().queryValue("page"), QString("3"));
        QTRY_COMPARE(table(key)->model()->cellText(0, 0), QString("Row 3-1"));
        QTest::mouseClick(boxes().last(), Qt::LeftButton);
        QTRY_COMPARE(rig.backend->requestsTo(index).size(), 3);
        // The reply's "Next" link names page 2, so 4 shows that the step is counted from the page
        // on show, 3 + 1, and not read from the link.
        QCOMPARE(rig.backend->requestsTo(index).last().queryValue("page"), QString("4"));
        QTest::mouseClick(boxes().first(), Qt::LeftButton);  // no url: nothing
        // Lets pending work finish first; compared at once, the count would still be 3 even if the
        // click had started a load.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.backend->requestsTo(index).size(), 3);
        // Any other table will do, so skills go by way of customer groups and the rest by way of
        // skills. The other table loads from its own path and leaves this count alone.
        CardMenuSettingAdmin::select(c, menu == 2 ? 5 : 2);
        CardMenuSettingAdmin::select(c, menu);
        QTRY_COMPARE(rig.backend->requestsTo(index).size(), 4);
        QCOMPARE(rig.backend->requestsTo(index).last().queryValue("page"), QString("4"));
        QTRY_COMPARE(table(key)->model()->cellText(0, 0), QString("Row 4-1"));

        // Delete: the question, then the call and the reload of the same page.
        auto* page = qobject_cast<settingpages::SettingListPage*>(
            pagesTop()->findChild<CardContentSettingAdmin*>()->current());
        QVERIFY(page);
        const int depth = qb::Navigator::instance().depth();
        page->deleteRow(0);
        // The dialog is pushed at once as a page of its own, so pagesFind(), pagesTop() and
        // pagesButton() below search the dialog.
        QCOMPARE(qb::Navigator::instance().depth(), depth + 1);
        QCOMPARE(pagesFind<QLabel>("deleteDialogName")->text(), QString("Row 4-1"));
        bool headed = false;
        for (auto* l : pagesTop()->findChildren<QLabel*>()) headed |= l->text() == deleteHeading;
        QVERIFY(headed);
        pagesButton(QStringLiteral("Yes, delete it"))->click();
        // The dialog closes on the click itself, before the delete has been answered.
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        // Row 0 of page 4 has the id "4-1", so the path shows that the id of the row on the
        // current page is sent.
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/" + segment + "/4-1/delete").size(), 1);
        QCOMPARE(rig.backend->requestsTo("/api/v1/" + segment + "/4-1/delete").at(0).method, deleteMethod);
        QTRY_COMPARE(rig.backend->requestsTo(index).size(), 5);
        QCOMPARE(rig.backend->requestsTo(index).last().queryValue("page"), QString("4"));
    }

    void noRowsShowNoData_data() { tables_data(); }
    void noRowsShowNoData() {
        QFETCH(int, menu);
        QFETCH(QString, key);
        QFETCH(QString, entry);
        // Set before openOn(), since the first load already reads it.
        empty = true;
        openOn(menu, entry);
        QTRY_VERIFY(table(key)->noData()->isVisibleTo(table(key)));
        QCOMPARE(table(key)->noData()->text(), QString("No data"));
    }

    void formFlow_data() { tables_data(); }
    void formFlow() {
        QFETCH(int, menu);
        QFETCH(QString, key);
        QFETCH(QString, entry);
        QFETCH(QString, segment);
        QFETCH(QString, addTitle);
        QFETCH(QString, trailAdd);
        SettingadminController* c = openOn(menu, entry);
        QTRY_COMPARE(table(key)->model()->rowCount(), 2);
        auto* page = qobject_cast<settingpages::SettingListPage*>(
            pagesTop()->findChild<CardContentSettingAdmin*>()->current());
        // Edit of the row without `desc`: both fields filled, the form in edit mode.
        page->editRow(1);
        // No wait: the form opens from the row already loaded, without a read from the back end.
        QCOMPARE(c->subIndex(), 1);
        QVERIFY(c->isEdit());
        QTRY_VERIFY(pagesFind<QLabel>(key + "FormTitle"));
        QVERIFY(pagesFind<QLabel>(key + "FormTitle")->text().startsWith("Edit"));
        QVERIFY(pagesFind<QAbstractButton>(key + "Update"));
        // Gives the accessors of this table's fields on the controller, so one test body can read
        // the name, description and selected id of all five tables.
        const auto* desc = settingpages::nameDescTable(menu);
        QCOMPARE(desc->name(*c).text(), QString("Row 1-2"));
        QCOMPARE(desc->desc(*c).text(), QString());
        QCOMPARE(desc->selectedId(*c)(), QString("1-2"));
        // Cancel calls nothing; Add then shows the add form, empty.
        const auto before = rig.backend->requests().size();
        pagesFind<QAbstractButton>(key + "Cancel")->click();
        QCOMPARE(c->subIndex(), 0);
        QTRY_VERIFY(pagesFind<QAbstractButton>(key + "Add"));
        pagesFind<QAbstractButton>(key + "Add")->click();
        QTRY_VERIFY(pagesFind<QLabel>(key + "FormTitle"));
        // The add form follows an edit here, so the checks below also show that nothing of "Row
        // 1-2" is left in it.
        QCOMPARE(pagesFind<QLabel>(key + "FormTitle")->text(), addTitle);
        QCOMPARE(pagesFind<QLabel>(key + "TrailStep")->text(), trailAdd);
        // The named field need not be a QLineEdit itself; when none is found under that name, the
        // text held by the controller is compared instead.
        QCOMPARE(pagesFind<QLineEdit>(key + "NameField") ? pagesFind<QLineEdit>(key + "NameField")->text() : desc->name(*c).text(),
                 QString());
        QCOMPARE(rig.backend->requests().size(), before);
        // A refused save: the ring while it runs, then the form stays with what was typed.
        desc->name(*c).current()->setText("Typed");
        refuse = true;
        // Held so that the busy state lasts long enough to be seen; an immediate reply could end
        // it before the checks below.
        rig.backend->hold("POST", "/api/v1/" + segment + "/store");
        pagesFind<QAbstractButton>(key + "Save")->click();
        QTRY_VERIFY(pagesFind<QWidget>(key + "Saving"));
        // The ring stands in for the button, so a second save cannot be clicked while one runs.
        QTRY_VERIFY(!pagesFind<QAbstractButton>(key + "Save"));
        // The request must have reached the back end before releaseAll(), or there would be
        // nothing to release and the save would stay held.
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->releaseAll();
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->subIndex(), 1);
        QCOMPARE(desc->name(*c).text(), QString("Typed"));
        // A stored one returns to the list.
        rig.backend->stopHolding();
        // With holding stopped as well, the next store is answered at once and with success.
        refuse = false;
        // The button returns only once the busy state has been redrawn away, so the click has to
        // wait for it.
        QTRY_VERIFY(pagesFind<QAbstractButton>(key + "Save"));
        pagesFind<QAbstractButton>(key + "Save")->click();
        QTRY_COMPARE(c->subIndex(), 0);
        // The last store is the second one: the text typed before the refusal is sent again
        // without being retyped.
        QCOMPARE(rig.backend->requestsTo("/api/v1/" + segment + "/store").last().formValue("name"), QString("Typed"));
    }

    // The save is answered with success after the user has left the form. That late reply may
    // clear the busy flag but must not move the user off the list.
    void cancelDuringASaveStaysOnTheList() {
        SettingadminController* c = openOn(7, "settingMenuLeadType");
        QTRY_VERIFY(pagesFind<QAbstractButton>("leadTypeAdd"));
        pagesFind<QAbstractButton>("leadTypeAdd")->click();
        rig.backend->hold("POST", "/api/v1/type/store");
        QTRY_VERIFY(pagesFind<QAbstractButton>("leadTypeSave"));
        pagesFind<QAbstractButton>("leadTypeSave")->click();
        QTRY_VERIFY(pagesFind<QWidget>("leadTypeSaving"));
        pagesFind<QAbstractButton>("leadTypeCancel")->click();
        QCOMPARE(c->subIndex(), 0);
        QTRY_COMPARE(rig.backend->heldCount(), 1);
        rig.backend->releaseAll();
        // Marks that the reply has been handled. The check after it repeats the one made before
        // the release, and only the second says anything about the late reply.
        QTRY_VERIFY(!c->isLoading());
        QCOMPARE(c->subIndex(), 0);
    }
};

QB_TEST(SettingadminPagesTest)
#include "settingadmin_pages_test.moc"
