/*
 * Drives the system-data list, the detail page, its live cards and charts, and the export dialog
 * against local fake servers. The first class scripts the replies and changes them before the
 * request that should see them; the second runs the same pages on the demo services. Since replies
 * and socket frames arrive through the event loop, steps poll with the QTRY macros before they
 * compare. What is checked is label text, model rows, chart columns, widget geometry and the
 * requests the fakes recorded.
 */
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
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "infrastructure/component/molekul/systemdata/list_system_data_view.h"
#include "infrastructure/component/molekul/systemdata/system_data_detail_content.h"
#include "infrastructure/component/molekul/systemdata/system_data_detail_list.h"
#include "infrastructure/component/molekul/systemdata/systemdata_rows.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "presentation/systemdata/systemdata_screen.h"
#include "layout_checks.h"
#include "settle.h"
#include "systemdata_screen_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

// The rig is started and stopped around every test function and every data row, so replies changed
// in one test do not reach the next.
class SystemdataScreenTest : public QObject {
    Q_OBJECT
    SystemdataScreenRig rig;

private slots:
    void init() { QVERIFY(rig.start()); }
    void cleanup() { rig.stop(); }

    // Verification is refused and the customer list is empty, so the message has to take the place
    // of the list.
    void noCompanyShowsNoAccess() {
        rig.replies["verify"] = Json{{"success", false}, {"message", "no"}};
        rig.replies["cr"] = Json{{"success", true}, {"data", Json::array()}};
        rig.open();
        // isVisibleTo() asks whether the label would show if the screen did, so the answer does
        // not depend on the window being on display.
        QVERIFY(sdsFind<QLabel>("systemDataNoAccess")->isVisibleTo(sdsFind("systemdataScreen")));
        QCOMPARE(sdsText("systemDataNoAccess"), QString("You don\u2019t have access to this data"));
        QVERIFY(!sdsFind("systemDataCustomerList")->isVisibleTo(sdsFind("systemdataScreen")));
        QCOMPARE(sdsFind<QListView>("systemDataCustomerList")->model()->rowCount(), 0);
    }

    void searchLeavesMatchingRows() {
        rig.open();
        auto* list = sdsFind<QListView>("systemDataCustomerList");
        QCOMPARE(list->model()->rowCount(), 3);
        // The cells are formatted text with a decimal comma and two places: 48.5 becomes "48,50
        // kWp" and 4.1 becomes "4,10".
        QCOMPARE(list->model()->index(0, 0).data().toStringList(), (QStringList{"Alpha abc", "2", "48,50 kWp", "4,10"}));
        auto* search = sdsFind<InputVeltaroSufix>("systemDataSearch");
        // Typing alone must not filter, so all three rows are still there afterwards. The button
        // applies the text: "abc" keeps "Alpha abc" and, as case is ignored, "Gamma ABCD", and
        // drops "Beta".
        QTest::keyClicks(search->editor(), "abc");
        QCOMPARE(list->model()->rowCount(), 3);
        sdsFind<QToolButton>("systemDataSearchButton")->click();
        QCOMPARE(list->model()->rowCount(), 2);
        QCOMPARE(list->model()->index(1, 0).data().toStringList().first(), QString("Gamma ABCD"));
    }

    // A row opens the detail page: its title, its project pane, live cards per pushed frame, the
    // charts and back, the refresh, full screen, a closed socket and the way back.
    void detailFlows() {
        auto* c = rig.openDetail();
        auto& nav = qb::Navigator::instance();
        QCOMPARE(sdsText("systemDataDetailTitle"), QString("System Data (Alpha abc)"));
        auto* projects = sdsFind<QListView>("systemDataProjectList");
        QCOMPARE(projects->model()->rowCount(), 2);
        // The second project is offline in the scripted reply, and the role gives that as 0.
        QCOMPARE(projects->model()->index(1, 0).data(SystemdataRowModel::OnlineRole).toInt(), 0);
        QVERIFY(sdsFind("systemDataPane")->isVisible());
        // Without an open project the page shows the charts and offers no switch to the live
        // cards.
        QVERIFY(!sdsFind("systemDataMode"));
        QVERIFY(sdsFind("systemDataChartsMode")->isVisible());

        sdsClickRow(projects, 0);
        QTRY_VERIFY_WITH_TIMEOUT(c->isStream(), 5000);
        // isStream() can turn true before the socket is connected, so the fake's own count is
        // awaited before anything is pushed.
        QTRY_COMPARE_WITH_TIMEOUT(rig.servers->live->openWebSocketCount(), qsizetype(1), 5000);
        QVERIFY(sdsFind("systemDataLive")->isVisible());
        rig.servers->live->pushText(QString::fromStdString(sdsFrame("4.2", "2024-03-05T10:00:00+07:00").dump()));
        QTRY_COMPARE_WITH_TIMEOUT(sdsText("liveValuePVInputPower"), QString("4.2 kW"), 5000);
        QCOMPARE(sdsText("liveValuePhaseU"), QString("229 V / 4 A"));
        QCOMPARE(sdsText("liveValueStatus"), QString("Online"));
        // This frame's time has no zone and is shown as sent. The new power value proves that the
        // second frame replaced the first, so the reading time checked next belongs to it.
        rig.servers->live->pushText(QString::fromStdString(sdsFrame("5.0", "2024-03-05 10:05:00").dump()));
        QTRY_COMPARE_WITH_TIMEOUT(sdsText("liveValuePVInputPower"), QString("5.0 kW"), 5000);
        QCOMPARE(sdsText("liveValueReadingTime"), QString("05 Mar 2024 10:05:00"));

        // The fake closing the socket leaves the last readings.
        rig.servers->live->closeWebSockets();
        QTRY_COMPARE_WITH_TIMEOUT(rig.servers->live->openWebSocketCount(), qsizetype(0), 5000);
        // The count only tells that the fake's side is closed. Settling gives the page time to
        // handle the close, so a card that lost its reading would be seen here.
        QVERIFY(qbtest::settle());
        QCOMPARE(sdsText("liveValuePVInputPower"), QString("5.0 kW"));

        sdsFind<QAbstractButton>("systemDataMode")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!c->isStream() && !c->chart.isRefreshChart(), 5000);
        QVERIFY(sdsFind("systemDataChartsMode")->isVisible());
        QCOMPARE(sdsFind<ChartColumn>("chartHarvest")->columnCount(), 3);
        // The button is looked up afresh after each switch, because the pointer from before may
        // belong to a widget that has been replaced.
        QTRY_VERIFY(sdsFind<QAbstractButton>("systemDataMode"));
        // Switching back returns to the stream of the same project without clicking its row again.
        sdsFind<QAbstractButton>("systemDataMode")->click();
        QTRY_VERIFY_WITH_TIMEOUT(c->isStream(), 5000);
        QVERIFY(sdsFind("systemDataLive")->isVisible());

        // The project list was already requested when the page opened, so the check is for one
        // more than before and not for a fixed number.
        const int before = rig.requestsOf("pr");
        sdsFind<QAbstractButton>("systemDataRefresh")->click();
        QTRY_COMPARE_WITH_TIMEOUT(rig.requestsOf("pr"), before + 1, 5000);

        // Full screen hides the project pane, and a second click on the button of the same name
        // brings it back.
        sdsFind<QAbstractButton>("systemDataFullScreen")->click();
        QVERIFY(c->isFullScreen());
        QVERIFY(!sdsFind("systemDataPane")->isVisible());
        QTRY_VERIFY(sdsFind<QAbstractButton>("systemDataFullScreen"));
        sdsFind<QAbstractButton>("systemDataFullScreen")->click();
        QVERIFY(sdsFind("systemDataPane")->isVisible());

        // Going back must end the live stream too and not just change the page.
        nav.back();
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind("systemdataScreen"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isStream(), 5000);
    }

    void fromTheSiteLocationNoPane() {
        auto* c = rig.open();
        // Both flags are set before the page opens, and the customer is opened through the
        // controller in place of a click on its row. The title then leaves out the customer's
        // name.
        c->isFromSiteLocation = true;
        c->isFullScreen = true;
        c->openCustomerReference(c->listCRFilter.at(0));
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind("SystemDataMenuDetailView"), 5000);
        QCOMPARE(sdsText("systemDataDetailTitle"), QString("System Data"));
        // Set again after opening, so the check on the pane does not depend on whether opening
        // changed the flag.
        c->isFullScreen = true;
        QVERIFY(!sdsFind("systemDataPane")->isVisible());
        QVERIFY(!sdsFind("systemDataFullScreen"));
    }

    // One period draws the four series at their reply's lengths on `maxHeight`; a range one
    // group per period on `chartMultiple`; an empty reply an empty chart; "Loading" during a run.
    void chartsOfADayARangeAndNothing() {
        // The lengths differ so that a column count tells which reply filled a chart. Source and
        // enjoy share one reply and so both have 20 columns.
        rig.replies["harvest"] = sdsHarvest(24);
        rig.replies["source"] = sdsSource(20);
        rig.replies["excess"] = sdsExcess(18);
        auto* c = rig.openProjectCharts();
        QCOMPARE(sdsFind<ChartColumn>("chartHarvest")->columnCount(), 24);
        QCOMPARE(sdsFind<ChartColumn>("chartSource")->columnCount(), 20);
        QCOMPARE(sdsFind<ChartColumn>("chartEnjoy")->columnCount(), 20);
        QCOMPARE(sdsFind<ChartColumn>("chartExcess")->columnCount(), 18);
        // One column holds two values, import 1 and sunDirect 2, in that order.
        QCOMPARE(sdsFind<ChartColumn>("chartSource")->pointValues(0), (QList<double>{1, 2}));
        QCOMPARE(sdsFind<ChartColumn>("chartEnjoy")->axisTop(), c->chart.maxHeight());
        QVERIFY(c->chart.maxHeight() > 0);

        // A three-day range.
        c->periodTypePicked = 0;
        // The count leaves out the first day: 2 stands for 26, 27 and 28 February. That makes
        // three groups with the suffixes _0 to _2, and _3 must not exist.
        c->rangeCountPicked = 2;
        c->startDate = "26/February/2024";
        c->startDateDay = "2024-02-26";
        c->endDateDay = "2024-02-28";
        c->applyPickedPeriod();
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        for (const char* key : {"Harvest", "Source", "Enjoy", "Excess"})
            for (int i = 0; i < 3; ++i) QVERIFY2(sdsFind<ChartColumn>(QString("chart%1_%2").arg(key).arg(i)), key);
        QVERIFY(!sdsFind<ChartColumn>("chartHarvest_3"));
        // Each day asks for its own reply, so the last group has all 24 points and not a share of
        // them.
        QCOMPARE(sdsFind<ChartColumn>("chartHarvest_2")->columnCount(), 24);
        QCOMPARE(sdsFind<ChartColumn>("chartExcess_1")->axisTop(), c->chart.chartMultiple());

        // An empty reply, and the loading text while the run lasts.
        rig.replies["harvest"] = Json{{"success", true}, {"data", {{"header", {{"sum_harvest", 0}}}, {"chart", Json::array()}}}};
        rig.replies["source"] = sdsSource(0);
        rig.replies["excess"] = sdsExcess(0);
        // Zero steps means a single period again, and the charts are found under their names
        // without a suffix.
        c->rangeCountPicked = 0;
        // The hold is set before the run starts, so the harvest request cannot be answered ahead
        // of the look at the loading text. The run stays open for as long as that reply is held.
        rig.servers->live->hold("GET", "/api/v1/chart/harvest/day");
        c->applyPickedPeriod();
        QTRY_VERIFY_WITH_TIMEOUT(rig.servers->live->heldCount() > 0, 5000);
        QVERIFY(sdsFind<LoadingText>("chartLoadingHarvest")->isVisible());
        // Holding stops before the held replies are let go. The other way round, a request
        // arriving in between would be held with nothing left to release it, and the run would not
        // end.
        rig.servers->live->stopHolding();
        rig.servers->live->releaseAll();
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        QVERIFY(!sdsFind<LoadingText>("chartLoadingHarvest")->isVisible());
        QCOMPARE(sdsFind<ChartColumn>("chartHarvest")->columnCount(), 0);
        // Without points the greatest height can be 0, and the axis then ends at 1.0 so that the
        // scale keeps a height.
        QCOMPARE(sdsFind<ChartColumn>("chartExcess")->axisTop(), c->chart.maxHeight() > 0 ? c->chart.maxHeight() : 1.0);
        // Grabbing the widget makes it paint, which runs the drawing code with no columns at all.
        QVERIFY(!sdsFind<ChartColumn>("chartHarvest")->grab().isNull());
    }

    // The first section starts open and the second closed. Opening the second shows the sum from
    // the harvest header, where 12.5 is written as "12,50 kWh", and the controller's map records
    // the section as open under its index.
    void totalsSectionsOpen() {
        auto* c = rig.openProjectCharts();
        QTRY_VERIFY(sdsFind("totalsBody0") && sdsFind("totalsBody0")->isVisible());
        QVERIFY(sdsFind("totalsBody1")->isHidden());
        sdsFind<QAbstractButton>("totalsSection1")->click();
        QTRY_VERIFY(sdsFind("totalsBody1") && sdsFind("totalsBody1")->isVisible());
        QCOMPARE(sdsText("totalsValue1_0"), QString("12,50 kWh"));
        QCOMPARE(c->expandTotals().value(1), true);
    }

    void liveTime_data() {
        QTest::addColumn<QString>("ts");
        QTest::addColumn<QString>("shown");
        // A time with an offset is turned into UTC, so 10:00 at +07:00 shows as 03:00. A time
        // without one is shown unchanged, and text that is no time becomes a dash.
        QTest::newRow("with a zone") << "2024-03-05T10:00:00+07:00" << "05 Mar 2024 03:00:00";
        QTest::newRow("without") << "2024-03-05 10:00:00" << "05 Mar 2024 10:00:00";
        QTest::newRow("unreadable") << "soon" << "-";
    }
    void liveTime() {
        QFETCH(QString, ts);
        QFETCH(QString, shown);
        systemdata::PowerDetailResponseModel frame;
        frame.ts = ts;
        // liveValues() needs no page and is called directly. The reading time is taken by position
        // as the last pair, so a value added after it would break this check. A frame with nothing
        // in it gives a dash and not an empty text.
        QCOMPARE(SystemDataDetailContent::liveValues(frame).last().second, shown);
        QCOMPARE(SystemDataDetailContent::liveValues({}).first().second, QString("-"));
    }

    // Both rows go through the same dialog steps and differ only in the button pressed at the end.
    void exportDialogAsksTheMonth_data() {
        QTest::addColumn<bool>("print");
        QTest::newRow("print") << true;
        QTest::newRow("cancel") << false;
    }
    void exportDialogAsksTheMonth() {
        QFETCH(bool, print);
        EnergyFolderPicker picker;
        picker.folder = "";
        // Puts the test's own folder picker in place of the desktop's for the whole dialog run.
        qb::Desktop::setInstance(&picker);
        rig.openDetail();
        auto& nav = qb::Navigator::instance();
        sdsFind<QAbstractButton>("systemDataExport")->click();
        QTRY_VERIFY(sdsFind("exportDialog"));
        // Until a month has been saved, the button shows this text in place of a date.
        QCOMPARE(sdsFind<QPushButton>("exportDateButton")->text(), QString("Selected Date"));
        sdsFind<QCheckBox>("exportSite0")->click();
        sdsFind<QCheckBox>("exportSite1")->click();
        sdsFind<QPushButton>("exportDateButton")->click();
        QTRY_VERIFY(sdsFind("exportDatePicker"));
        sdsFind<QPushButton>("exportMonthly")->click();
        // The date is set on the picker's controller and not by clicks in the calendar. It reaches
        // the button only through Save, and in monthly mode 1 January 2024 is written as "January
        // 2024".
        sdsFind<CalendarPicker>("exportCalendar")->controller()->setSelectedDate(QDate(2024, 1, 1));
        sdsFind<QPushButton>("exportPickerSave")->click();
        QTRY_VERIFY(!sdsFind("exportDatePicker"));
        QCOMPARE(sdsFind<QPushButton>("exportDateButton")->text(), QString("January 2024"));
        sdsFind<QPushButton>(print ? "exportPrint" : "exportCancel")->click();
        QTRY_VERIFY(!sdsFind("exportDialog"));
        // Gives a request that should not have been sent time to arrive, so that the zero after
        // cancelling and the single one after printing mean something.
        QVERIFY(qbtest::settle());
        if (print) {
            QTRY_COMPARE_WITH_TIMEOUT(rig.servers->live->requestsTo("/api/export/month").size(), qsizetype(1), 5000);
            const auto r = rig.servers->live->requestsTo("/api/export/month").first();
            // The two ticked sites are sent by project_name, joined with a comma, and not by the
            // display names seen in the dialog. The month goes out as a word and is compared
            // without regard to case.
            QCOMPARE(r.queryValue("data"), QString("A,B"));
            QCOMPARE(r.queryValue("month").toLower(), QString("january"));
            QCOMPARE(r.queryValue("year"), QString("2024"));
        } else {
            QCOMPARE(rig.requestsOf("export"), 0);
        }
        Q_UNUSED(nav);
        // `picker` ends with this function, so the global pointer to it is cleared first.
        qb::Desktop::setInstance(nullptr);
    }

    // At the window's least size the live cards show their readings whole: the phase figures
    // keep their units, the reading time its seconds.
    void liveCardsShowReadingsWhole() {
        auto* c = rig.openDetail();
        QWidget* window = qb::Navigator::instance().currentWidget()->window();
        // The window is made small before the project opens, so the live cards are laid out at
        // this size from the start.
        window->resize(1024, 700);
        sdsClickRow(sdsFind<QListView>("systemDataProjectList"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(c->isStream(), 5000);
        QTRY_COMPARE_WITH_TIMEOUT(rig.servers->live->openWebSocketCount(), qsizetype(1), 5000);
        Json frame = sdsFrame("4.2", "2026-12-16T22:10:05");
        const Json phase{{"voltage", {{"value", "229.26"}, {"unit", "V"}}}, {"current", {{"value", "0.00"}, {"unit", "A"}}}};
        // sdsFrame() fills phase U only. All three phases get the same long figures here, so each
        // phase card has to fit "229.26 V / 0.00 A".
        for (const char* key : {"U", "V", "W"}) frame["grid"][key] = phase;
        rig.servers->live->pushText(QString::fromStdString(frame.dump()));
        QTRY_COMPARE_WITH_TIMEOUT(sdsText("liveValuePhaseU"), QString("229.26 V / 0.00 A"), 5000);
        QCOMPARE(sdsText("liveValueReadingTime"), QString("16 Dec 2026 22:10:05"));
        for (const char* name : {"liveValuePhaseU", "liveValuePhaseV", "liveValuePhaseW", "liveValueReadingTime"}) {
            // The card on screen.
            QLabel* label = nullptr;
            // More than one label can bear the name, and findChildren() returns hidden ones too,
            // so the search keeps one that is visible. The macro runs the lambda again on every
            // try, which also picks up a card built in the meantime.
            QTRY_VERIFY2([&] {
                for (auto* l : qb::Navigator::instance().currentWidget()->findChildren<QLabel*>(QLatin1String(name)))
                    if (l->isVisible()) label = l;
                return label != nullptr;
            }(), name);
            QTRY_VERIFY2(qbtest::labelShowsWhole(label),
                         qPrintable(QStringLiteral("%1: %2x%3, %4 lines high %5, shown %6")
                                        .arg(QLatin1String(name))
                                        .arg(label->width())
                                        .arg(label->height())
                                        .arg(label->text())
                                        .arg(label->heightForWidth(label->width()))
                                        .arg(label->isVisible())));
        }
    }

    // The cells of every row of `list` after the first as drawn: each whole, inside its row.
    static void checkRowFiguresWhole(QListView* list, int inset) {
        // A failed check in here returns from this helper only. The test is marked as failed, but
        // its caller carries on.
        auto* delegate = qobject_cast<SystemdataRowDelegate*>(list->itemDelegate());
        QVERIFY(delegate);
        // The texts are measured with this font, so it has to stay the one the delegate draws the
        // cells with.
        const QFontMetrics cell(regular5.font());
        QVERIFY(list->model()->rowCount() > 0);
        for (int row = 0; row < list->model()->rowCount(); ++row) {
            const QModelIndex index = list->model()->index(row, 0);
            const QRect r = list->visualRect(index);
            const int right = r.right() - SystemdataRowDelegate::kInset;
            const QList<SystemdataColumn> cols = delegate->columns(r.left() + inset, right);
            const QStringList cells = index.data().toStringList();
            // Starts at 1 because cell 0 is the name, which may be cut to make room for the
            // figures.
            for (int i = 1; i < cells.size(); ++i) {
                // The room is the column's width less the gap to the next cell, rounded down.
                // elidedText() gives the text back unchanged only if it fits, so any difference
                // means that a figure would be cut.
                const int room = int(cols[i].width - SystemdataRowDelegate::kCellGap);
                QVERIFY2(cell.elidedText(cells[i], Qt::ElideRight, room) == cells[i],
                         qPrintable(QStringLiteral("row %1: \"%2\" in %3 px").arg(row).arg(cells[i]).arg(room)));
            }
            // QRect::right() is one less than the real edge: a rectangle from 0 with a width of
            // 100 has right() 99. The added 1 makes up for that.
            QVERIFY(cols.last().left + cols.last().width <= right + 1);
        }
        QVERIFY(!list->horizontalScrollBar()->isVisible());
    }

    // At the least and at a large window the project rows draw their figures whole ("48 kWp",
    // "1.215,5 kWp"), however long a name: the name gives up its room and is cut.
    void projectRowsDrawTheirFiguresWhole_data() {
        // The name given here must match the variable in QFETCH, as the column is looked up by it.
        qbtest::addWindowSizes("window");
    }
    void projectRowsDrawTheirFiguresWhole() {
        QFETCH(QSize, window);
        Json projects = sdsProjects();
        // The long name competes with the figures for the width, and the four-digit capacity in
        // the other row makes the widest figure. Both must be in the reply before the detail page
        // asks for its projects.
        projects["data"][0]["display_name"] = "PV0012A: Main roof: Gudang Cikarang Blok Timur Lantai Dua Sisi Selatan";
        projects["data"][1]["capacity"] = "1215.5";
        rig.replies["pr"] = projects;
        rig.openDetail();
        qb::Navigator::instance().currentWidget()->window()->resize(window);
        // The rows are measured only after the layout has followed the new window size.
        QVERIFY(qbtest::settle());
        // Project rows start further in than customer rows by kDotRoom, and the columns have to be
        // worked out from the same left edge as the drawn ones.
        checkRowFiguresWhole(sdsFind<QListView>("systemDataProjectList"),
                             SystemdataRowDelegate::kInset + SystemdataRowDelegate::kDotRoom);
    }

    // The list page's headings sit at the left edge of their columns, each whole, over rows whose
    // figures are drawn whole, at the least and at a large window.
    void listHeadingsSitOverTheirColumns_data() {
        qbtest::addWindowSizes("window");
    }
    void listHeadingsSitOverTheirColumns() {
        QFETCH(QSize, window);
        rig.open();
        QWidget* top = qb::Navigator::instance().currentWidget()->window();
        top->resize(window);
        QVERIFY(qbtest::settle());
        auto* list = sdsFind<QListView>("systemDataCustomerList");
        auto* heading = sdsFind<SystemdataHeading>("systemDataCustomerHeader");
        QVERIFY(list && heading && heading->isVisible());
        auto* delegate = qobject_cast<SystemdataRowDelegate*>(list->itemDelegate());
        const QRect r = list->visualRect(list->model()->index(0, 0));
        // The columns are worked out from the rectangle of a real row, so the test needs at least
        // one customer in the list.
        const QList<SystemdataColumn> cols =
            delegate->columns(r.left() + SystemdataRowDelegate::kInset, r.right() - SystemdataRowDelegate::kInset);
        const QFontMetrics head(headingSemi5.font());
        QCOMPARE(delegate->headings(), (QStringList{"Site Name", "Sites", "Capacity", "Harvest Ratio"}));
        for (int i = 0; i < delegate->headings().size(); ++i) {
            const QRectF at = heading->headingRect(i);
            // The heading and the list are separate widgets with their own coordinates, so both
            // positions are mapped to the window before they are compared.
            const int headingX = heading->mapTo(top, at.topLeft().toPoint()).x();
            const int columnX = list->viewport()->mapTo(top, QPoint(int(cols[i].left), 0)).x();
            // One pixel of difference is rounding: toPoint() rounds to the nearest and int() cuts
            // off, so 100.6 becomes 101 on one side and 100 on the other.
            QVERIFY2(std::abs(headingX - columnX) <= 1, qPrintable(QStringLiteral("%1: heading at %2, column at %3")
                                                                       .arg(delegate->headings()[i]).arg(headingX).arg(columnX)));
            // Together with the position this shows that a heading starts over its column and is
            // not cut there.
            QVERIFY(head.horizontalAdvance(delegate->headings()[i]) <= at.width());
        }
        checkRowFiguresWhole(list, SystemdataRowDelegate::kInset);
    }

    // A server name with "&" shows as written, not as a keyboard mnemonic.
    void exportDialogShowsSiteNamesWhole() {
        Json projects = sdsProjects();
        projects["data"][0]["display_name"] = "Sürya & Söhne";
        rig.replies["pr"] = projects;
        rig.openDetail();
        sdsFind<QAbstractButton>("systemDataExport")->click();
        QTRY_VERIFY(sdsFind("exportDialog"));
        auto* tick = sdsFind<QCheckBox>("exportSite0");
        QVERIFY(tick);
        // Qt draws "&&" in a button's text as one "&", so the doubled sign is what makes the name
        // appear as the server wrote it.
        QCOMPARE(tick->text(), QString("Sürya && Söhne"));
        // Drawn whole: the box is as wide as the name asks.
        QVERIFY(tick->width() >= tick->sizeHint().width());
        // An empty shortcut shows that no character of the name was taken as a mnemonic.
        QVERIFY(tick->shortcut().isEmpty());
    }
};

// The screen against the demo back end's energy services, as scripts/run shows it.
class SystemdataScreenDemoTest : public QObject {
    Q_OBJECT
    SystemdataScreenRig rig;

private slots:
    // In demo mode start() returns before the scripted replies and their fallback are set, so the
    // answers come from the installed demo services.
    void init() { QVERIFY(rig.start(true)); }
    void cleanup() { rig.stop(); }
    void listLiveCardsAndCharts() {
        auto* c = rig.open();
        // open() waits for the verification only, so the rows are awaited separately before one is
        // clicked.
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind<QListView>("systemDataCustomerList")->model()->rowCount() > 0, 5000);
        sdsClickRow(sdsFind<QListView>("systemDataCustomerList"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind("SystemDataMenuDetailView"), 5000);
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind<QListView>("systemDataProjectList")->model()->rowCount() > 0, 5000);
        // The customer's projects are its own sites, whose charts the page then loads.
        QCOMPARE(sdsText("systemDataDetailTitle"), QString("System Data (Gudang Cikarang)"));
        auto* projects = sdsFind<QListView>("systemDataProjectList");
        // A display name ends in the site it belongs to, which ties each project to the customer
        // that was opened. value(0) yields an empty text for a row without cells, so that fails
        // the check and does not crash.
        for (int row = 0; row < projects->model()->rowCount(); ++row)
            QVERIFY(projects->model()->index(row, 0).data().toStringList().value(0).endsWith(": Gudang Cikarang"));
        sdsClickRow(projects, 0);
        QTRY_VERIFY_WITH_TIMEOUT(c->isStream(), 5000);
        // The demo pushes a frame at once and then every 2 s.
        QTRY_VERIFY_WITH_TIMEOUT(sdsText("liveValuePVInputPower") != u"-", 5000);
        QVERIFY(sdsText("liveValueReadingTime") != u"-");
        sdsFind<QAbstractButton>("systemDataMode")->click();
        // The charts get twice the time the other steps have.
        QTRY_VERIFY_WITH_TIMEOUT(!c->isStream() && !c->chart.isRefreshChart(), 10000);
        QVERIFY(sdsFind<ChartColumn>("chartHarvest")->columnCount() > 0);
        QVERIFY(c->chart.maxHeight() > 0);
        // Looks through the requests to both servers. Those without a site name are passed over,
        // and the others must all name the customer that was opened. The counter makes sure that
        // at least one did, as the loop would otherwise pass with nothing compared.
        int asked = 0;
        for (auto* fake : {rig.servers->base.get(), rig.servers->live.get()})
            for (const auto& r : fake->requests()) {
                if (r.queryValue("site_name").isEmpty()) continue;
                ++asked;
                QCOMPARE(r.queryValue("site_name"), QString("Gudang Cikarang"));
            }
        QVERIFY(asked > 0);
    }
};

// Both classes are registered for the test runner, and the one moc include below serves the two of
// them, since they are defined in the same .cpp.
QB_TEST(SystemdataScreenTest)
QB_TEST(SystemdataScreenDemoTest)
#include "systemdata_screen_test.moc"
