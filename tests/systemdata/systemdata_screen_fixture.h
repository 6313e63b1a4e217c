/*
 * Scripts the fake servers' JSON replies, finds widgets on the current page and brings the
 * system-data screens to a wanted state. A test calls start(), may then overwrite entries of
 * `replies`, and calls one of the open functions, where openProjectCharts() builds on openDetail()
 * and that on open(). The fakes look a reply up when a request arrives, so a changed entry counts
 * from the next request on. Pages and controllers live in the process-wide Navigator and Registry,
 * which start() and stop() both reset. A wait that times out in an open function only logs a
 * warning, and the function goes on.
 */
#pragma once
// The system-data screens over the two energy fakes: the replies by kind, the screen and its finders.
#include "patience.h"
#include "await_task.h"
#include "demo_billing.h"
#include "demo_data.h"
#include "datalayers/models/systemdata/power_detail_response_model.h"
#include "datalayers/service/remote/system_data_service.h"
#include "energy_fixture.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/date/date_picker_controller.h"
#include "infrastructure/component/atom/loading/loading_text.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "infrastructure/component/molekul/systemdata/list_system_data_view.h"
#include "infrastructure/component/molekul/systemdata/system_data_detail_content.h"
#include "infrastructure/component/molekul/systemdata/system_data_detail_list.h"
#include "infrastructure/component/molekul/systemdata/systemdata_rows.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "presentation/systemdata/systemdata_screen.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using qb::Json;

namespace {

// Fixed clock of these tests.
const QDateTime kSdsNow(QDate(2024, 2, 28), QTime(9, 30, 5));

// Point i holds step * (i + 1), so n = 3 with a step of 0.5 gives 0.5, 1.0 and 1.5. With n = 0 the
// result is still an empty array and not null, because `chart` starts as Json::array().
Json sdsSeries(const char* key, int n, double step) {
    Json chart = Json::array();
    for (int i = 0; i < n; ++i) chart.push_back({{"dateTime", "t"}, {key, step * (i + 1)}});
    return chart;
}
// The header is the same for any n: the sum stays 12.5 and does not add up the points, which for n
// = 3 are 2, 4 and 6. The totals test relies on that 12.5.
Json sdsHarvest(int n) {
    return {{"success", true},
            {"data", {{"header", {{"harvest_ratio", 0.8}, {"sum_harvest", 12.5}}}, {"chart", sdsSeries("dataKwh", n, 2)}}}};
}
// One reply feeds two charts, so `n` sets the length of both. The source points are all alike,
// import 1 and sunDirect 2, while the enjoy points climb from 1.
Json sdsSource(int n) {
    Json s = Json::array();
    for (int i = 0; i < n; ++i) s.push_back({{"dateTime", "t"}, {"importKwh", 1}, {"sunDirect", 2}});
    return {{"success", true},
            {"message", {{"text", "ok"}}},
            {"data", {{"header", {{"sumEnjoy", 7}}},
                      {"chartEnjoy", sdsSeries("energyMeterKwh", n, 1)},
                      {"headerSource", {{"import", 1}, {"sunDirect", 2}, {"genset", 0}, {"store", 0}}},
                      {"chartSource", s}}}};
}
Json sdsExcess(int n) {
    return {{"success", true},
            {"message", {{"text", "ok"}}},
            {"data", {{"header", {{"sumExcess", 3}}}, {"chartExcess", sdsSeries("excessKwh", n, 0.5)}}}};
}
// The tests tell the two projects apart by these values: the first is online and the second is
// not, and the export request names them by project_name, "A" and "B". Capacities are strings
// here, unlike the numbers in the customer list.
Json sdsProjects() {
    return {{"success", true},
            {"data",
             {{{"project_id", "PV0012A"}, {"project_name", "A"}, {"display_name", "PV0012A: Main roof: A"},
               {"capacity", "48"}, {"online", true}},
              {{"project_id", "PV0019A"}, {"project_name", "B"}, {"display_name", "PV0019A: Warehouse: B"},
               {"capacity", "215"}, {"online", false}}}}};
}
// Only the input power and the time stamp vary, so a test can push two frames and see which one is
// on screen. The project is the first one of sdsProjects(). Under `grid` only phase U is filled; a
// test that needs V and W adds them itself.
Json sdsFrame(const char* power, const char* ts) {
    return {{"project_id", "PV0012A"},
            {"ts", ts},
            {"status", {{"inverter", "1"}, {"online", 1}}},
            {"daily", {{"value", "12.5"}, {"unit", "kWh"}}},
            {"pv_input_total_power", {{"value", power}, {"unit", "kW"}}},
            {"on_grid_active_power", {{"value", "3.9"}, {"unit", "kW"}}},
            {"grid", {{"power", {{"value", "1.1"}, {"unit", "kW"}}},
                      {"U", {{"voltage", {{"value", "229"}, {"unit", "V"}}}, {"current", {{"value", "4"}, {"unit", "A"}}}}}}}};
}

template <class W = QWidget>
W* sdsFind(const QString& name) {
    // Carries out pending deleteLater() calls first, so a widget that has already been replaced is
    // not found under the name its successor also bears. A pointer from an earlier call may
    // therefore dangle after this one; find the widget again once the page has rebuilt itself.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return nullptr;
    // findChild() looks at descendants only, so the page's own name is compared separately. The
    // result is null when the page has that name but is not a W.
    if (top->objectName() == name) return qobject_cast<W*>(top);
    return top->findChild<W*>(name);
}
// visualRect() is in viewport coordinates, which is why the click goes to the viewport and not to
// the list. The row must exist and be scrolled into view, or the centre is no point on it.
void sdsClickRow(QListView* list, int row) {
    const QRect r = list->visualRect(list->model()->index(row, 0));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, r.center());
}
QString sdsText(const QString& name) {
    auto* label = sdsFind<QLabel>(name);
    return label ? label->text() : QStringLiteral("<none>");
}

}  // namespace

// The shared rig of the screen tests: the two energy fakes answering by kind, and the screen.
class SystemdataScreenRig {
public:
    // Null before start() and after stop(); the other methods use it without a check.
    std::unique_ptr<EnergyServers> servers;
    // Keyed by the kind that energyPathKind() makes of a request's path. start() refills it, so a
    // test's changes must come after that call. The demo mode does not read it.
    QHash<QString, Json> replies;

    // `demo`: the demo back end's energy services answer instead of the scripted replies.
    bool start(bool demo = false) {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        servers = std::make_unique<EnergyServers>();
        if (demo) {
            // The demo handlers are in place before the servers start, while the scripted fallback
            // further down is set after it. Either way this is done before a page is opened.
            for (auto* fake : {servers->base.get(), servers->live.get()}) installEnergyDataDemo(*fake);
            installHarvestChartDemo(*servers->live);
            installSystemDataDemo(*servers->base, *servers->live);
        }
        if (!servers->start()) return false;
        // Saved through one temporary CacheManager and removed in stop() through another, so the
        // token outlives the object and would reach the next test without that removal.
        CacheManager().saveToken("tok-1", demo ? "administrator@demo.quorbit.test" : "finance@demo.quorbit.test");
        qb::Navigator::instance().setRoutes({{"/home", [] { return new QLabel("home"); }, {}},
                                             {"/systemdata", [] { return new SystemdataScreen; }, {}}});
        if (demo) return true;
        // Two of the three customers contain "abc" when case is ignored, which the search test
        // counts on. Row 0, "Alpha abc", is the one the detail tests open. The last has no
        // harvestRatio at all.
        replies = {{"verify", Json{{"success", true}, {"message", "ok"}, {"data", {{"company", "surya"}}}}},
                   {"cr", Json{{"success", true},
                               {"data",
                                {{{"company", "surya"}, {"siteName", "Alpha abc"}, {"capacity", 48.5}, {"harvestRatio", 4.1}, {"sites", 2}},
                                 {{"company", "surya"}, {"siteName", "Beta"}, {"capacity", 10}, {"harvestRatio", 3.2}, {"sites", 1}},
                                 {{"company", "surya"}, {"siteName", "Gamma ABCD"}, {"capacity", 5}, {"sites", 1}}}}}},
                   {"pr", sdsProjects()},
                   {"harvest", sdsHarvest(3)},
                   {"source", sdsSource(3)},
                   {"excess", sdsExcess(3)},
                   {"details", Json{{"success", true},
                                    {"data", {{"capacity", 48.5}, {"activeSince", "05/03/2021"}, {"todayHarvestEnergy", 21.4},
                                              {"totalHarvestEnergy", 48210}, {"plnPrice", 1444.7}, {"savingToday", 30917},
                                              {"savingSinceSystemActivation", 69650000}}}}}};
        for (auto* fake : {servers->base.get(), servers->live.get()})
            fake->setFallback([this](const RecordedRequest& r) {
                // A kind without an entry gets a bare success reply with no data. The lambda holds
                // `this`, so the rig must stay where it is while the servers run.
                return ScriptedReply::json(replies.value(energyPathKind(r.path), Json{{"success", true}}));
            });
        return true;
    }
    // The servers go only after the navigator and the registry are reset, since the registered
    // service was built on the base server's URL.
    void stop() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        servers.reset();
        CacheManager().removeAccessToken();
    }
    // The list page with its controller, verification over.
    SystemdataController* open() {
        qb::Registry::instance().put(new SystemDataService(servers->base->baseUrl()));
        auto* c = new SystemdataController;
        // Set before the controller is registered and the page opened, so the page does not meet
        // it running on the real time.
        c->setClock([] { return kSdsNow; });
        qb::Registry::instance().put(c);
        auto& nav = qb::Navigator::instance();
        // The plain home page lies under the screen, so going back from the list has somewhere to
        // land.
        nav.offAllNamed("/home");
        nav.toNamed("/systemdata");
        // Shown, so visibility reads as a user sees it.
        nav.currentWidget()->window()->resize(1366, 800);
        nav.currentWidget()->window()->show();
        if (!qbtest::waitFor([c] { return !c->isLoading(); }, 5000)) qWarning("verification did not end");
        return c;
    }
    // Adds up both servers, whichever of them a kind goes to. The count includes requests made
    // while the page was opening, so compare it with an earlier count to see what one click
    // caused.
    int requestsOf(const QString& kind) const {
        int n = 0;
        for (auto* fake : {servers->base.get(), servers->live.get()})
            for (const auto& r : fake->requests()) n += energyPathKind(r.path) == kind;
        return n;
    }
    // Opens customer row 0 and waits for its detail page and its first chart run.
    SystemdataController* openDetail() {
        auto* c = open();
        sdsClickRow(sdsFind<QListView>("systemDataCustomerList"), 0);
        if (!qbtest::waitFor([c] { return sdsFind("SystemDataMenuDetailView") && !c->chart.isRefreshChart(); }, 5000))
            qWarning("the detail page did not open");
        QWidget* window = qb::Navigator::instance().currentWidget()->window();
        window->show();
        if (!QTest::qWaitForWindowExposed(window)) qWarning("the detail page is not shown");
        return c;
    }
    // The detail page with project row 0 opened and switched to its charts.
    SystemdataController* openProjectCharts() {
        auto* c = openDetail();
        sdsClickRow(sdsFind<QListView>("systemDataProjectList"), 0);
        // The mode button is part of the wait because it is absent until a project is open, and
        // the click below does not check for null.
        if (!qbtest::waitFor([c] { return c->isStream() && sdsFind<QAbstractButton>("systemDataMode"); }, 5000))
            qWarning("the project did not open");
        sdsFind<QAbstractButton>("systemDataMode")->click();
        if (!qbtest::waitFor([c] { return !c->isStream() && !c->chart.isRefreshChart(); }, 5000)) qWarning("no charts");
        return c;
    }
};
