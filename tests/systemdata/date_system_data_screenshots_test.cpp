// Pictures of the chart period row and its dialog for a look by eye: written into
// $QUORBIT_SCREENSHOT_DIR (skipped without it).
#include "await_task.h"
#include "datalayers/service/remote/system_data_service.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/systemdata/date_system_data.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

// One window, controller and period row are built in initTestCase and shared by the test
// functions, which put the controller's fields into a state and grab the window. Nothing compares
// the pictures; a run fails only when a step or a save does.
class DateSystemDataScreenshots : public QObject {
    Q_OBJECT
    qb::MainWindow* window_ = nullptr;
    QDir dir_;
    // Guarded pointers, because the registry and the page hold these objects and may delete them
    // before this class ends.
    QPointer<SystemdataController> c_;
    QPointer<DateSystemData> row_;

    // The wait runs the event loop for 80 ms so that changed fields are painted before the grab. A
    // failed save leaves only this helper, and the calling test goes on to its next step.
    void shot(const QString& name) {
        QTest::qWait(80);
        QVERIFY(window_->grab().save(dir_.filePath(name + QStringLiteral(".png"))));
    }

private slots:
    void initTestCase() {
        const QString out = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Returning here leaves window_ null, which init() takes as the sign to skip each test
        // function.
        if (out.isEmpty()) return;
        QDir().mkpath(out);
        dir_ = QDir(out);
        AppTheme::install(*qApp);
        window_ = new qb::MainWindow;
        window_->resize(900, 600);
        window_->show();
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        auto& nav = qb::Navigator::instance();
        // Clears pages and services left from before, so the new window and controller start from
        // an empty navigator and registry.
        nav.reset();
        qb::Registry::instance().reset();
        nav.attach(window_->pages(), window_->overlay());
        // No server: every load fails quietly.
        qb::Registry::instance().put(new SystemDataService(QStringLiteral("http://127.0.0.1:9/")));
        auto* c = new SystemdataController;
        // A fixed clock, 20 June 2023 at 10:00, keeps the pictures the same whatever day they are
        // taken.
        c->setClock([] { return QDateTime(QDate(2023, 6, 20), QTime(10, 0)); });
        qb::Registry::instance().put(c);
        c_ = c;
        // The page is built when the route is opened, and row_ is set only then, so the navigation
        // below must come before any use of row_.
        nav.setRoutes({{QStringLiteral("/home"), [this] {
                            auto* page = new QWidget;
                            auto* v = new QVBoxLayout(page);
                            v->setContentsMargins(40, 40, 40, 40);
                            auto* row = new DateSystemData(c_);
                            row->setFixedWidth(360);
                            row_ = row;
                            v->addWidget(row);
                            v->addStretch();
                            return page;
                        },
                        {}}});
        nav.offAllNamed(QStringLiteral("/home"));
    }
    void cleanupTestCase() {
        // Pages and services go first, while the window whose page area and overlay the navigator
        // was attached to still exists. Without a window the delete does nothing.
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        delete window_;
    }
    void init() {
        if (!window_) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
    }

    // Sets the controller's fields directly instead of loading data, one picture per state. At the
    // end loading is off and the previous button's flag is cleared again, while isDisableNext
    // stays true.
    void rowStates() {
        c_->chart.isRefreshChart.set(c_->chart.ticket(), false);
        c_->startDateDay = "2023-06-10";
        c_->endDateDay = "2023-06-12";
        c_->dateLabel = "10 - 12 Jun 2023";
        c_->isDisableNext = false;
        shot(QStringLiteral("period_row_normal"));
        c_->isDisableNext = true;
        c_->isDisablePrevious = true;
        shot(QStringLiteral("period_row_greyed"));
        c_->chart.isRefreshChart.set(c_->chart.ticket(), true);
        shot(QStringLiteral("period_row_loading"));
        c_->chart.isRefreshChart.set(c_->chart.ticket(), false);
        c_->isDisablePrevious = false;
    }
    void dialogViews() {
        c_->chart.activeSince.set(c_->chart.ticket(), "2023-01-15");
        c_->periodTypePicked = 0;
        row_->openPeriodDialog();
        shot(QStringLiteral("period_dialog_days"));
        // Monthly is clicked in the open dialog, then the range is changed to March to May 2023
        // and the dialog cancelled, so the second picture comes from a newly opened dialog.
        qb::Navigator::instance().currentWidget()->findChild<QPushButton*>("periodMonthly")->click();
        c_->startDateDay = "2023-03-01";
        c_->endDateDay = "2023-05-01";
        qb::Navigator::instance().currentWidget()->findChild<QPushButton*>("periodCancel")->click();
        // Waits until the row reports no open dialog; otherwise the second one could be asked for
        // while the first is still closing.
        QTRY_COMPARE(row_->dialogRoute(), 0);
        row_->openPeriodDialog();
        shot(QStringLiteral("period_dialog_months"));
    }
};

QB_TEST(DateSystemDataScreenshots)
#include "date_system_data_screenshots_test.moc"
