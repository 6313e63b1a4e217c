/*
 * Runs the site list from raw service replies up to the page and its dialogs, with a scripted
 * backend in the server's place. For each test the rig is started and the configured address is
 * pointed at that backend, so service, controller and page send real requests. The tests then
 * compare the requests the backend recorded, the messages in the alert log and the texts the
 * widgets show. A reply has to be scripted before the action that asks for it, and since results
 * arrive through the event loop, polling waits stand between many actions and their checks.
 */
#include "patience.h"
#include "datalayers/service/remote/setting_admin_service.h"
#include "demo_data.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/date/date_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/list_project_system_data_view.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/settings_row_menu.h"
#include "layout_checks.h"
#include "platform/main_window.h"
#include "settingadmin_pages_fixture.h"
#include "settingadmin_sites_fixture.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDate>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QHeaderView>
#include <QScrollBar>
#include <QTableView>

using qb::Json;
using namespace settingfixture;

// The site register's calls, the controller's operations and the "List Project" page with its
// dialogs, against a fake energy-data server.
class SettingadminSitesTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Lives for one test: made in init and deleted in cleanup before the rig stops. Its lines hold
    // the shown messages with their titles, as in "Failed!: oops".
    AlertLog* alerts = nullptr;

    void serveList(const Json& body, int status = 200) { rig.backend->onJson("GET", "/api/site/dashboard", body, status); }
    // Counts the list requests of the whole test so far, so a test that looks for a reload
    // compares the count before and after.
    qsizetype listCalls() const { return rig.backend->requestsTo("/api/site/dashboard").size(); }

    // Scripts the list and opens the screen, which loads it without a further call. A body that is
    // no array is expected to leave the list empty. With zero rows the size can match before the
    // reply is in, so a test that depends on the reply needs a wait of its own.
    SettingadminController* openPage(const Json& rows) {
        serveList(rows);
        auto* c = openSettingScreen("Engineer Veltaro");
        // The macro returns without a value when it fails, which this function's return type does
        // not allow, so it sits in a lambda. After a failure the controller is still returned.
        [&] { QTRY_COMPARE(c->listSettingListSystemData.size(), qsizetype(rows.is_array() ? rows.size() : 0)); }();
        return c;
    }
    // Null while the settings show other content or none, which lets a test poll it until the page
    // is up.
    ListProjectSystemDataView* page() const {
        auto* content = sitesTop()->findChild<CardContentSettingAdmin*>();
        return content ? qobject_cast<ListProjectSystemDataView*>(content->current()) : nullptr;
    }

private slots:
    void init() {
        QVERIFY(rig.start(this));
        // The rig must be running before its address is known, and the reload has to come after
        // the variable is set so that the configuration takes it up before a controller is made.
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", rig.backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        installSettingScreenRoutes();
        alerts = new AlertLog;
    }
    void cleanup() {
        delete alerts;
        alerts = nullptr;
        rig.stop();
        // Without this, later tests in the same process would still be configured with the address
        // of a backend that has stopped.
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        ConfigEnvironments::reload();
    }

    // In the program's window at its least size and at a large one, the page fits its pane: no
    // sideways scroll, every heading whole, and the ids, dates and figures whole; only the long
    // names may end in "…".
    void listFitsThePane_data() {
        qbtest::addWindowSizes();
    }
    void listFitsThePane() {
        QFETCH(QSize, size);
        qb::MainWindow window;
        qb::Navigator::instance().attach(window.pages(), window.overlay());
        window.setUpAndShow();
        window.resize(size);
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        Json rows = Json::array();
        // The rows are made wide on purpose: long names and inverter models, days from 1 to 14,
        // and a capacity that reaches 10.5 + 13 * 120 = 1570.5 in the last row.
        for (int i = 0; i < 14; ++i) {
            Json row = siteSample();
            row["project_id"] = "PR-" + std::to_string(228 + i);
            row["project_name"] = i % 2 ? "Pabrik Karawang" : "Gudang Cikarang Timur Blok Selatan";
            row["start_date"] = std::to_string(1 + i) + "/9/2021";
            row["investment"] = 150000000 + i * 37500000;
            row["capacity"] = 10.5 + i * 120;
            row["model"] = {{"inverter", "Huawei SUN2000-100KTL-M1"}, {"chint", "NXB-63"}};
            rows.push_back(row);
        }
        openPage(rows);
        QVERIFY(qbtest::settle());
        QTRY_VERIFY(page());
        auto* table = page()->findChild<CheckDataTable*>();
        QVERIFY(table);
        QTableView* view = table->view();
        QTRY_VERIFY(view->isVisible());
        QVERIFY(qbtest::settle());
        QVERIFY2(!view->horizontalScrollBar()->isVisible(),
                 qPrintable(QStringLiteral("columns %1 wide in a %2 wide view")
                                .arg(view->horizontalHeader()->length())
                                .arg(view->viewport()->width())));
        const QList<CheckColumn> columns = ListProjectSystemDataView::columns();
        const QFontMetrics head(headingSemi5.font()), cell(regular5.font());
        CheckTableModel* model = table->model();
        for (int c = 0; c < columns.size(); ++c) {
            // Only text columns are measured. Column c of the page's list is not the table's own
            // column number, so the width is looked up through toModelColumn, while cellText takes
            // c itself. A column 120 px wide leaves 102 px for text if it is the first and 108 px
            // otherwise.
            if (columns[c].cell != CheckCell::Text) continue;
            // The drawn room: half the column spacing off each side, the margin before the first.
            const int room = view->columnWidth(model->toModelColumn(c)) - (c == 0 ? 12 + 6 : 12);
            // As drawn: the text cut to the room, which cuts nothing that fits.
            QVERIFY2(head.elidedText(columns[c].title, Qt::ElideRight, room) == columns[c].title,
                     qPrintable(QStringLiteral("heading %1 in %2 px").arg(columns[c].title).arg(room)));
            // A column that yields may cut its cells, but its heading has already been checked
            // above.
            if (columns[c].yields) continue;
            for (int r = 0; r < model->rowCount(); ++r)
                QVERIFY2(cell.elidedText(model->cellText(r, c), Qt::ElideRight, room) == model->cellText(r, c),
                         qPrintable(QStringLiteral("\"%1\" in %2 px").arg(model->cellText(r, c)).arg(room)));
        }
        // The first row's "1/9/2021" is read day first, so it must show as 1 September and not as
        // 9 January.
        QCOMPARE(model->cellText(0, 2), QString("01 September 2021"));
        // The window is a local and ends with this function, so the navigator is reset and
        // detached from its pages and overlay beforehand.
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
    }

    // The list is a bare array on any status, without token; anything else reads as nothing.
    void listReplies_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("records");  // -1: nothing
        // The second record has a single key, which lets the test see that a field missing from
        // the JSON stays absent instead of becoming an empty text.
        QTest::newRow("records") << 200 << QByteArray(Json::array({siteSample(), {{"project_id", "PR-9"}}}).dump().c_str()) << 2;
        QTest::newRow("empty array") << 200 << QByteArray("[]") << 0;
        QTest::newRow("on a 500") << 500 << QByteArray(Json::array({siteSample()}).dump().c_str()) << 1;
        QTest::newRow("an object") << 200 << QByteArray(R"({"data":[]})") << -1;
        // One bad element rejects the whole reply: the valid PR-1 before it is not kept. The same
        // holds for one value of the wrong kind in the rows below, such as a figure in quotes or
        // 1.5 where a whole number is due.
        QTest::newRow("an element no object") << 200 << QByteArray(R"([{"project_id":"PR-1"}, 3])") << -1;
        QTest::newRow("a value of a wrong kind") << 200 << QByteArray(R"([{"investment":"150000000"}])") << -1;
        QTest::newRow("a fraction as a whole") << 200 << QByteArray(R"([{"inverter":1.5}])") << -1;
        QTest::newRow("no JSON") << 200 << QByteArray("oops") << -1;
    }
    void listReplies() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(int, records);
        rig.backend->on("GET", "/api/site/dashboard", ScriptedReply{.status = status, .body = body});
        const SettingAdminService service(rig.backend->baseUrl());
        const auto reply = awaitTask(service.fetchSettingListSystemData());
        // An absent reply is mapped to -1, so it cannot be confused with a list that was read and
        // is empty, which gives 0.
        QCOMPARE(reply ? int(reply->size()) : -1, records);
        const RecordedRequest sent = rig.backend->last();
        QCOMPARE(sent.method, QString("GET"));
        QCOMPARE(sent.path, QString("/api/site/dashboard"));
        QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
        QVERIFY(sent.header("Authorization").isEmpty());
        QCOMPARE(alerts->lines, QStringList());
        // Only the first data row has two records; the field checks below rely on its content.
        if (records != 2) return;
        const auto& first = reply->at(0);
        QCOMPARE(first.capacity, std::optional<double>(10.0));
        QCOMPARE(first.model->chint, std::optional<QString>("NXB-63"));
        QCOMPARE(first.updatedAt, std::optional<QString>("2020-01-05T08:00:00.000Z"));
        QVERIFY(!reply->at(1).projectName);
    }

    // Add and update send the ten texts as strings in the server's key order, without token.
    void writesSendTheSite() {
        rig.backend->onJson("POST", "/api/site/store", {{"message", "data Update"}});
        // The update answers with 422 and the add with the default status, yet both messages must
        // be read alike.
        rig.backend->onJson("POST", "/api/site/update", {{"message", "data Update"}}, 422);
        const SettingAdminService service(rig.backend->baseUrl());
        // The service gets texts and must pass them on untouched: "1.000" keeps its dot here.
        // Group marks are taken out before this level, as the test of the add form shows.
        const SettingAdminService::SiteFields site{"PR-1", "Gudang", "db_1", "5/1/2020", "150000000", "1.000",
                                                   "1200", "3", "Sungrow", "NXB"};
        const Json expected = Json::parse(
            R"({"project_id":"PR-1","project_name":"Gudang","db_name":"db_1","start_date":"5/1/2020",)"
            R"("investment":"150000000","capacity":"1.000","inverter":"1200","chint":"3",)"
            R"("model":{"inverter":"Sungrow","chint":"NXB"}})");
        for (const char* path : {"/api/site/store", "/api/site/update"}) {
            const bool add = QByteArray(path).endsWith("store");
            const auto reply = awaitTask(add ? service.fetchSettingListSystemDataAdd(site)
                                             : service.fetchSettingListSystemDataUpdate(site));
            QVERIFY(reply);
            QCOMPARE(reply->message, std::optional<QString>("data Update"));
            const RecordedRequest sent = rig.backend->last();
            QCOMPARE(sent.method, QString("POST"));
            QCOMPARE(sent.path, QString(path));
            // Comparing the text of the body, not single values, also catches an extra key or a
            // figure sent as a number instead of a string.
            QCOMPARE(QString::fromUtf8(sent.body), QString::fromStdString(expected.dump()));
            QCOMPARE(sent.header("Content-Type"), QByteArray("application/json"));
            QVERIFY(sent.header("Authorization").isEmpty());
        }
    }

    // The reply's message decides the snackbar; a readable reply reads the list again, none
    // shows nothing and reads nothing.
    void saveOutcomes_data() {
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<int>("status");
        QTest::addColumn<QStringList>("shown");
        QTest::addColumn<bool>("reloads");
        // Success hangs on the exact message "data Update". The status plays no part in the
        // expected outcome: the next row has 409 and another message, and still reloads the list.
        QTest::newRow("data Update") << QByteArray(R"({"message":"data Update"})") << 200
                                     << QStringList{"Success!: data Update"} << true;
        QTest::newRow("another message") << QByteArray(R"({"message":"oops"})") << 409 << QStringList{"Failed!: oops"}
                                         << true;
        // A readable object without a message still counts as a reply: it fails with the fallback
        // text and the list is loaded again. In the two rows after it the reply cannot be read at
        // all, so nothing happens.
        QTest::newRow("empty object") << QByteArray("{}") << 200
                                      << QStringList{"Failed!: An unknown network error has occurred"} << true;
        QTest::newRow("no JSON") << QByteArray("oops") << 200 << QStringList{} << false;
        QTest::newRow("message of a wrong kind") << QByteArray(R"({"message":3})") << 200 << QStringList{} << false;
    }
    void saveOutcomes() {
        QFETCH(QByteArray, body);
        QFETCH(int, status);
        QFETCH(QStringList, shown);
        QFETCH(bool, reloads);
        auto* c = rig.controller("Engineer Veltaro");
        serveList(Json::array());
        for (const char* path : {"/api/site/store", "/api/site/update"}) {
            rig.backend->on("POST", path, ScriptedReply{.status = status, .body = body});
            // Making the controller already starts a list load. That request must be recorded
            // before the count is taken, or it would pass for the reload after the save.
            [&] { QTRY_VERIFY(listCalls() >= 1); }();
            const qsizetype before = listCalls();
            alerts->lines.clear();
            awaitTask(QByteArray(path).endsWith("store") ? c->fetchSettingListSystemDataAdd()
                                                         : c->fetchSettingListSystemDataUpdate());
            QCOMPARE(alerts->lines, shown);
            if (reloads) QTRY_COMPARE(listCalls(), before + 1);
            // Waiting for one more call does not show that it stays at one. Settling gives a
            // second reload, or an unwanted first one, time to turn up before the exact count is
            // compared.
            QVERIFY(qbtest::settle());
            QCOMPARE(listCalls(), before + (reloads ? 1 : 0));
        }
    }

    // Two loads overlap: the one started last decides, whichever ends first.
    void theLatestLoadDecides() {
        // Made with an empty argument, the controller adds no held list request of its own, so the
        // held counts of 1 and 2 below are just the two loads started here.
        auto* c = rig.controller("");
        rig.backend->hold("GET", "/api/site/dashboard");
        serveList(Json::array({siteSample()}));
        c->fetchSettingListSystemData();
        // The first request has to reach the backend before the scripted reply is changed for the
        // second.
        [&] { QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1)); }();
        serveList(Json::array());
        c->fetchSettingListSystemData();
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(2));
        // The later load is let go first, so the earlier one ends last and its result must be
        // dropped. Settling then lets both be handled before the list is read.
        rig.backend->release(1);
        rig.backend->release(0);
        QVERIFY(qbtest::settle());
        QCOMPARE(c->listSettingListSystemData.size(), qsizetype(0));
    }

    // The cells of a record, absent values empty and never "null".
    void cells_data() {
        QTest::addColumn<QString>("record");
        QTest::addColumn<QStringList>("cells");
        // Large amounts are shortened, 150000000 to "150 M-IDR", while 999 below stays "999 IDR".
        // A whole capacity gains one decimal, 10 to "10.0 kWp", and 10.25 keeps both of its own.
        QTest::newRow("whole") << QString::fromStdString(siteSample().dump())
                               << QStringList{"PR-228", "Gudang Cikarang", "05 January 2020", "150 M-IDR", "10.0 kWp",
                                              "1200 - Sungrow SG50CX", "3 - NXB-63"};
        // The last two cells join a count and a model name, and the separator stays even when both
        // are absent.
        QTest::newRow("empty") << "{}" << QStringList{"", "", "", "", "", " - ", " - "};
        QTest::newRow("another day form") << R"({"start_date":"2020-01-05","capacity":10.25,"investment":999})"
                                          << QStringList{"", "", "2020-01-05", "999 IDR", "10.25 kWp", " - ", " - "};
    }
    void cells() {
        QFETCH(QString, record);
        QFETCH(QStringList, cells);
        // The record goes through JSON parsing, so absent keys reach cellsOf as the absent fields
        // a real reply would give.
        const auto row = qb::fromJson<systemdata::SettingListSystemDataResponse>(Json::parse(record.toStdString()));
        QVERIFY(row);
        QCOMPARE(ListProjectSystemDataView::cellsOf(*row), cells);
    }

    // An empty list, or an object in its place, shows "No data"; the row menu offers "Edit" only.
    void thePage() {
        for (const Json& body : {Json::array(), Json{{"data", Json::array()}}}) {
            auto* c = openPage(body);
            QVERIFY(page());
            // The notice may appear only after the reply is handled, hence the polling wait
            // instead of a single check.
            QTRY_VERIFY(page()->table()->noData()->isVisibleTo(page()->table()));
            QCOMPARE(page()->table()->noData()->text(), QString("No data"));
            QCOMPARE(c->menuIndex(), 9);
            // Leaves the screen so that the next openPage starts from a new one and not from the
            // page just checked.
            qb::Navigator::instance().offAllNamed("/home");
        }
        openPage(Json::array({siteSample()}));
        auto* table = page()->table();
        QVERIFY(!table->noData()->isVisibleTo(table));
        QCOMPARE(table->model()->cellText(0, 0), QString("PR-228"));
        auto* menu = qobject_cast<SettingsRowMenu*>(table->actionWidget(0)->findChild<SettingsRowMenu*>());
        QVERIFY(menu);
        PopupMenuOverlay* opened = menu->openMenu();
        QVERIFY(opened);
        QStringList labels;
        // The entries are told apart by object name, so the check does not depend on their visible
        // labels.
        for (auto* b : opened->findChildren<QAbstractButton*>()) labels << b->objectName();
        QVERIFY(labels.contains("menuEdit"));
        QVERIFY(!labels.contains("menuDelete"));
    }

    // Adding: the typed figures go out without their group marks, the capacity as typed, no
    // chosen day as "".
    void addSendsTheForm() {
        auto* c = openPage(Json::array());
        rig.backend->onJson("POST", "/api/site/store", {{"message", "data Update"}});
        // Leftovers from an earlier form are planted on purpose: opening the add dialog has to
        // clear both the text and the day.
        c->siteProjectId.current()->setText("left over");
        c->siteStartDate = "1/1/2021";
        sitesFind<QAbstractButton>("listProjectAdd")->click();
        QTRY_VERIFY(sitesFind("siteSystemDataForm"));
        QCOMPARE(sitesFieldText("siteProjectIdField"), QString());
        QCOMPARE(sitesFind<QAbstractButton>("siteDateButton")->text(), QString("Selected Date"));
        sitesType("siteProjectIdField", "PR-300");
        sitesType("siteInvestmentField", "150000000");
        sitesType("siteInverterField", "1200");
        // The dot in a capacity is a decimal mark, so "1.000" must survive; taken for a group mark
        // it would turn into 1000. In the investment and inverter fields the dots are put in while
        // typing and removed again for sending.
        sitesType("siteCapacityField", "1.000");
        QCOMPARE(sitesFieldText("siteInvestmentField"), QString("150.000.000"));
        QCOMPARE(sitesFieldText("siteInverterField"), QString("1.200"));
        sitesFind<QAbstractButton>("siteDialogSave")->click();
        QTRY_COMPARE(rig.backend->requestsTo("/api/site/store").size(), qsizetype(1));
        const Json sent = rig.backend->requestsTo("/api/site/store").at(0).json;
        QCOMPARE(sent["project_id"], Json("PR-300"));
        QCOMPARE(sent["investment"], Json("150000000"));
        QCOMPARE(sent["inverter"], Json("1200"));
        // A field left untouched is still sent, as an empty string, and its key is not dropped.
        QCOMPARE(sent["chint"], Json(""));
        QCOMPARE(sent["capacity"], Json("1.000"));
        QCOMPARE(sent["start_date"], Json(""));
        QVERIFY(!sitesFind("siteSystemDataForm"));
        QTRY_COMPARE(alerts->lines, QStringList{"Success!: data Update"});
    }

    // Editing shows the row's values (three read-only) and sends its day back unless another is
    // saved; a day in another form goes back as it came.
    void editShowsAndSendsTheRow_data() {
        QTest::addColumn<QString>("startDate");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("sent");
        QTest::newRow("d/M/y") << "5/1/2020" << "05 January 2020" << "5/1/2020";
        QTest::newRow("another form") << "2020-01-05" << "2020-01-05" << "2020-01-05";
        QTest::newRow("none") << "" << "Selected Date" << "";
    }
    void editShowsAndSendsTheRow() {
        QFETCH(QString, startDate);
        QFETCH(QString, button);
        QFETCH(QString, sent);
        Json row = siteSample();
        // With the name missing from the record, the form must show an empty field and the update
        // must send "" for it.
        row.erase("project_name");
        // The "none" case takes the key out altogether, so it covers an absent day and not an
        // empty text.
        if (startDate.isEmpty())
            row.erase("start_date");
        else
            row["start_date"] = startDate.toStdString();
        auto* c = openPage(Json::array({row}));
        rig.backend->onJson("POST", "/api/site/update", {{"message", "data Update"}});
        // Opens the dialog directly by row index; the way through the row menu is not part of this
        // test.
        ListProjectSystemDataView::openEdit(QPointer<SettingadminController>(c), 0);
        QTRY_VERIFY(sitesFind("siteSystemDataForm"));
        QCOMPARE(sitesFind<QAbstractButton>("siteDateButton")->text(), button);
        QCOMPARE(sitesFieldText("siteProjectNameField"), QString());
        QCOMPARE(sitesFieldText("siteInvestmentField"), QString("150.000.000"));
        QCOMPARE(sitesFieldText("siteCapacityField"), QString("10.0"));
        // Only the investment is grouped when filled; a figure typed is grouped as it is typed.
        QCOMPARE(sitesFieldText("siteInverterField"), QString("1200"));
        QCOMPARE(sitesFieldText("siteModelChintField"), QString("NXB-63"));
        for (const char* name : {"siteProjectIdField", "siteProjectNameField", "siteDbNameField"})
            QVERIFY2(sitesFind<InputVeltaroText>(name)->isReadOnly(), name);
        QVERIFY(!sitesFind<InputVeltaroText>("siteCapacityField")->isReadOnly());
        sitesFind<QAbstractButton>("siteDialogSave")->click();
        QTRY_COMPARE(rig.backend->requestsTo("/api/site/update").size(), qsizetype(1));
        const Json body = rig.backend->requestsTo("/api/site/update").at(0).json;
        QCOMPARE(body["start_date"], Json(sent.toStdString()));
        QCOMPARE(body["project_name"], Json(""));
        // The field shows "150.000.000", but the marks are removed on saving. The capacity goes
        // out just as shown, "10.0", although the record held the number 10.
        QCOMPARE(body["investment"], Json("150000000"));
        QCOMPARE(body["capacity"], Json("10.0"));
        QCOMPARE(body["inverter"], Json("1200"));
    }

    // Leaving the screen while a save runs: its services go with the route at once, the
    // controller only at the deferred delete; the reply that comes in between reads nothing again.
    void aSaveEndingAfterTheRouteLeftReadsNothing() {
        auto* c = openPage(Json::array());
        rig.backend->onJson("POST", "/api/site/store", {{"message", "data Update"}});
        rig.backend->hold("POST", "/api/site/store");
        bool ended = false;
        // The controller and the flag are passed as parameters because a coroutine copies these
        // into its own frame. Captures would belong to the temporary lambda, which is gone by the
        // time the coroutine resumes after the held reply.
        auto flow = [](SettingadminController* c, bool* ended) -> QCoro::Task<> {
            co_await c->fetchSettingListSystemDataAdd();
            *ended = true;
        }(c, &ended);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        // Counted once the save is known to be held, so a list request after this point could only
        // come from the save's end.
        const qsizetype loads = listCalls();
        QPointer<SettingadminController> guard(c);
        qb::Navigator::instance().offAllNamed("/home");
        rig.backend->releaseAll();
        // Plain event processing, which leaves deferred deletes for later.
        QDeadlineTimer deadline(qbtest::patience(5000));
        while (!ended && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        QVERIFY(ended);
        // The controller must still exist here. Otherwise the missing reload would show only that
        // it was deleted, not that it held back after its route had gone.
        QVERIFY(guard);
        QCOMPARE(listCalls(), loads);
    }

    // The demo's register: its sites listed, an add and an update kept for the run.
    void theDemoRegisterChanges() {
        // The demo's replies have to be installed before the controller is made, since that starts
        // the first load.
        installSiteRecordsDemo(*rig.backend);
        auto* c = rig.controller("Engineer Veltaro");
        QTRY_VERIFY(c->listSettingListSystemData.size() >= 30);
        const qsizetype before = c->listSettingListSystemData.size();
        c->startSiteAdd();
        c->siteProjectId.current()->setText("PR-900");
        c->siteProjectName.current()->setText("Gudang Baru");
        c->siteInvestment.current()->setText("200.000.000");
        c->siteCapacity.current()->setText("55.5");
        awaitTask(c->fetchSettingListSystemDataAdd());
        QTRY_COMPARE(c->listSettingListSystemData.size(), before + 1);
        // The new site is expected at the end: with 30 sites before, it is at index 30. Its
        // investment was entered as "200.000.000" and has to come back as the number 200000000.
        const auto added = c->listSettingListSystemData.at(before);
        QCOMPARE(added.investment, std::optional<qint64>(200000000));
        QCOMPARE(added.capacity, std::optional<double>(55.5));
        c->startSiteEdit(added);
        c->siteCapacity.current()->setText("60");
        awaitTask(c->fetchSettingListSystemDataUpdate());
        QTRY_COMPARE(c->listSettingListSystemData.at(before).capacity, std::optional<double>(60));
        // The update must change the record in place, so the size is still only one above the
        // start.
        QCOMPARE(c->listSettingListSystemData.size(), before + 1);
        alerts->lines.clear();
        // The form still holds PR-900 from the edit, so adding it again is refused as a duplicate.
        // The log is cleared first because the two earlier saves left their own messages in it.
        awaitTask(c->fetchSettingListSystemDataAdd());
        QCOMPARE(alerts->lines, QStringList{"Failed!: project_id already exists"});
    }

    // The date dialog opens on today when adding and on the row's day when editing; "Save" makes
    // the shown day the form's, "Cancel" changes nothing.
    void theDateDialog() {
        auto* c = openPage(Json::array({siteSample()}));
        // Read once, so that all the comparisons below use the same day.
        const QDate today = QDate::currentDate();
        QPointer<SettingadminController> guard(c);
        ListProjectSystemDataView::openAdd(guard);
        QTRY_VERIFY(sitesFind("siteSystemDataForm"));
        sitesFind<QAbstractButton>("siteDateButton")->click();
        QTRY_VERIFY(sitesFind<DateVeltaro>("siteDatePicker"));
        QCOMPARE(c->dateFormat(), today.toString("yyyy-MM-dd"));
        sitesFind<QAbstractButton>("siteDateCancel")->click();
        QTRY_VERIFY(!sitesFind<DateVeltaro>("siteDatePicker"));
        // The picker opened on today, but a cancelled dialog must not leave that day in the form.
        QCOMPARE(c->siteStartDate(), QString());
        sitesFind<QAbstractButton>("siteDateButton")->click();
        QTRY_VERIFY(sitesFind<DateVeltaro>("siteDatePicker"));
        sitesFind<QAbstractButton>("siteDateSave")->click();
        QTRY_VERIFY(sitesFind("siteSystemDataForm"));
        // The form keeps day, month and year without leading zeros, while the picker's value is
        // written yyyy-MM-dd. The button shows a third form, with the month name in English
        // whatever the machine's locale.
        QCOMPARE(c->siteStartDate(), QString("%1/%2/%3").arg(today.day()).arg(today.month()).arg(today.year()));
        QCOMPARE(sitesFind<QAbstractButton>("siteDateButton")->text(),
                 QLocale(QLocale::English).toString(today, "dd MMMM yyyy"));
        // The add form is closed and seen to be gone first, so the next wait cannot be met by the
        // old form.
        sitesFind<QAbstractButton>("siteDialogCancel")->click();
        QTRY_VERIFY(!sitesFind("siteSystemDataForm"));

        ListProjectSystemDataView::openEdit(guard, 0);
        QTRY_VERIFY(sitesFind("siteSystemDataForm"));
        sitesFind<QAbstractButton>("siteDateButton")->click();
        QTRY_VERIFY(sitesFind<DateVeltaro>("siteDatePicker"));
        // The row's "5/1/2020" is turned round day first for the picker, giving 5 January and not
        // 1 May.
        QCOMPARE(c->dateFormat(), QString("2020-01-05"));
        // A day picked, then saved: the form holds it, and the dialog opens on it again.
        c->dateFormat = "2021-03-09";
        sitesFind<QAbstractButton>("siteDateSave")->click();
        QTRY_COMPARE(sitesFind<QAbstractButton>("siteDateButton")->text(), QString("09 March 2021"));
        QCOMPARE(c->siteStartDate(), QString("9/3/2021"));
        sitesFind<QAbstractButton>("siteDateButton")->click();
        QTRY_VERIFY(sitesFind<DateVeltaro>("siteDatePicker"));
        // Opening again must start from the saved "9/3/2021", turned back into the picker's form,
        // and not from the row's own day.
        QCOMPARE(c->dateFormat(), QString("2021-03-09"));
    }
};

QB_TEST(SettingadminSitesTest)
#include "settingadmin_sites_test.moc"
