// Pictures of the system-data pages for a look by eye: written into $QUORBIT_SCREENSHOT_DIR
// (skipped without it).
#include "infrastructure/component/molekul/systemdata/chart_column.h"
#include "shot_size.h"
#include "systemdata_screen_fixture.h"
#include "test_registry.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QScrollBar>

// One long test walks through the pages and saves a picture at each stop. Every step starts from
// the state the step before it left, so moving or dropping one changes the pictures that follow. A
// picture that cannot be saved logs a warning and does not fail the test.
class SystemdataScreenScreenshots : public QObject {
    Q_OBJECT
    SystemdataScreenRig rig;
    // Read once before the first test; when it is empty, init() skips instead of starting the rig.
    QString dir;

    // The name becomes part of the file name: "list" is written as systemdata_list.png in `dir`.
    // The pause gives the resize and its repaints time to happen before the window is grabbed.
    void shoot(const QString& name) {
        QWidget* top = qb::Navigator::instance().currentWidget()->window();
        top->resize(qbtest::shotSize({1366, 800}));
        QTest::qWait(400);
        if (!top->grab().save(QDir(dir).filePath("systemdata_" + name + ".png"))) qWarning("not saved %s", qPrintable(name));
    }
    bool show() {
        QWidget* w = qb::Navigator::instance().currentWidget()->window();
        w->resize(qbtest::shotSize({1366, 800}));
        w->show();
        return QTest::qWaitForWindowExposed(w);
    }

private slots:
    void initTestCase() { dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR"); }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start());
    }
    void cleanup() { rig.stop(); }
    void pages() {
        // Has to stand between start(), which refills the replies, and the first request for a
        // chart.
        rig.replies["harvest"] = sdsHarvest(24);
        rig.replies["source"] = sdsSource(24);
        rig.replies["excess"] = sdsExcess(24);
        auto* c = rig.open();
        QVERIFY(show());
        shoot("list");
        sdsClickRow(sdsFind<QListView>("systemDataCustomerList"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind("SystemDataMenuDetailView") && !c->chart.isRefreshChart(), 5000);
        shoot("detail_customer");
        sdsClickRow(sdsFind<QListView>("systemDataProjectList"), 0);
        QTRY_VERIFY_WITH_TIMEOUT(c->isStream(), 5000);
        // A frame pushed before the socket is open would have no client to reach.
        QTRY_COMPARE_WITH_TIMEOUT(rig.servers->live->openWebSocketCount(), qsizetype(1), 5000);
        rig.servers->live->pushText(QString::fromStdString(sdsFrame("4.2", "2024-03-05T10:00:00+07:00").dump()));
        QTRY_COMPARE_WITH_TIMEOUT(sdsText("liveValuePVInputPower"), QString("4.2 kW"), 5000);
        shoot("detail_live");
        sdsFind<QAbstractButton>("systemDataMode")->click();
        QTRY_VERIFY_WITH_TIMEOUT(!c->isStream() && !c->chart.isRefreshChart(), 5000);
        shoot("detail_day_charts");
        auto* area = qobject_cast<QAbstractScrollArea*>(sdsFind<QWidget>("systemDataChartsScroll"));
        QVERIFY(area);
        sdsFind<QAbstractButton>("totalsSection1")->click();
        // Lets the opened section take its height first, as the scroll bar's maximum read next
        // depends on it.
        QTest::qWait(100);
        area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        shoot("detail_totals");
        area->verticalScrollBar()->setValue(0);
        rig.replies["harvest"] = sdsHarvest(29);
        rig.replies["source"] = sdsSource(29);
        rig.replies["excess"] = sdsExcess(29);
        // Fills in by hand what picking a period would set. The count is the number of steps after
        // the first month, so 2 stands for December, January and February, and both day fields
        // hold the first of their month.
        c->periodTypePicked = 1;
        c->rangeCountPicked = 2;
        c->startDate = "December/2023";
        c->startDateDay = "2023-12-01";
        c->endDateDay = "2024-02-01";
        c->dateLabel = "December - February 2024";
        c->applyPickedPeriod();
        QTRY_VERIFY_WITH_TIMEOUT(!c->chart.isRefreshChart(), 5000);
        shoot("detail_month_range");
        sdsFind<QAbstractButton>("systemDataFullScreen")->click();
        shoot("detail_full_screen");
        // The second click leaves full screen again before the export dialog is opened.
        sdsFind<QAbstractButton>("systemDataFullScreen")->click();
        sdsFind<QAbstractButton>("systemDataExport")->click();
        QTRY_VERIFY(sdsFind("exportDialog"));
        sdsFind<QCheckBox>("exportSite0")->click();
        shoot("export_dialog");
        sdsFind<QPushButton>("exportDateButton")->click();
        QTRY_VERIFY(sdsFind("exportDatePicker"));
        shoot("export_picker");
        sdsFind<QPushButton>("exportPickerCancel")->click();
        sdsFind<QPushButton>("exportCancel")->click();
        qb::Navigator::instance().back();
        QTRY_VERIFY_WITH_TIMEOUT(sdsFind("systemdataScreen"), 5000);
        // The list without access needs a fresh start, because verification runs while the page
        // opens. The two replies are changed after start(), which would otherwise overwrite them.
        rig.stop();
        QVERIFY(rig.start());
        rig.replies["verify"] = Json{{"success", false}, {"message", "no"}};
        rig.replies["cr"] = Json{{"success", true}, {"data", Json::array()}};
        rig.open();
        QVERIFY(show());
        shoot("list_no_access");
    }
};

// The class with Q_OBJECT is defined in a .cpp, so its moc output has to be included after it for
// the meta-object code to be built.
QB_TEST(SystemdataScreenScreenshots)
#include "systemdata_screen_screenshots_test.moc"
