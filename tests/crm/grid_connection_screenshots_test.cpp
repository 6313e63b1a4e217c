// Writes PNGs of the "Grid Connection" tab, its dialogs and its two detail pages when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "grid_fixture.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_card.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_dialogs.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_technical_state.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace crmfixture;

// The slots share one window, one controller and one scripted backend, built once in initTestCase,
// and QtTest runs them in the order they are declared. State set in one slot therefore reaches the
// next, which is why lists puts back the role, user and stage at its end and uploadDialog closes
// its dialog. Each slot brings the app to a state through the controller and then calls shoot.
class GridConnectionScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    qb::MainWindow* window = nullptr;
    QString dir;
    QTemporaryDir files;
    QPointer<CrmController> c;

    // A failed check in here returns from shoot alone, so the calling slot carries on with its
    // next step although the test is marked as failed. The name "list_other" ends up as
    // grid_list_other.png in the chosen directory.
    void shoot(const QString& name) {
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(600);  // let dialogs, pictures and spinners settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("grid_" + name + ".png")));
    }
    void showList() {
        // Passing through page 1 makes the return to page 0 a real change even when the list is
        // already on screen, so it is loaded and built again for the current user, role and stage.
        // The new cards start collapsed and must be expanded before a picture shows their
        // contents.
        c->grid().gridPageIndex.set(c->grid().ticket(), 1);
        c->grid().gridPageIndex.set(c->grid().ticket(), 0);
        QTRY_COMPARE(qb::Navigator::instance().currentWidget()->findChildren<GridConnectionCard*>().size(), 3);
        for (auto* card : qb::Navigator::instance().currentWidget()->findChildren<GridConnectionCard*>())
            card->setExpanded(true);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(backend->start());
        pointAt(*backend);
        serveLeads(*backend);
        // A picture of a meter box, served like any picture host.
        QImage meter(640, 480, QImage::Format_RGB32);
        meter.fill(QColor(0xDD, 0xE4, 0xEA));
        {
            // The inner scope ends the painter before the image is encoded and saved.
            QPainter p(&meter);
            p.setBrush(QColor(0x55, 0x66, 0x77));
            p.drawRoundedRect(180, 80, 280, 320, 16, 16);
            p.setBrush(Qt::white);
            p.drawEllipse(250, 150, 140, 140);
        }
        QByteArray png;
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        meter.save(&buffer, "PNG");
        ScriptedReply picture;
        picture.body = png;
        picture.contentType = "image/png";
        backend->on("GET", "/files/meter.png", picture);
        QVERIFY(meter.save(files.filePath("meter.png")));

        // Creators are 7, 7 and 9 while user 7 signs in below, so the first picture shows two own
        // cards and one of somebody else.
        qb::Json list = gridfixture::connectionList({{"51", "Sambungan Utama", "7", true, "Meteran PLN di sisi timur gudang"},
                                                     {"52", "Sambungan Gudang", "7", false},
                                                     {"53", "Sambungan Kantor", "9", true}});
        // The picture address is built from the running backend, so the backend has to be started
        // first.
        for (auto& row : list["data"]["data"])
            if (row.contains("grid_connection")) row["grid_connection"]["image"] = (backend->baseUrl() + "files/meter.png").toStdString();
        // Rows 1 and 2 get a fractional amount in kVA, no data source and no rate, so the pictures
        // also cover cards with gaps.
        list["data"]["data"][1]["ts_amount"] = "1500.75";
        list["data"]["data"][1]["ts_amount_uom"] = "kVA";
        list["data"]["data"][1]["yei_ds"] = nullptr;
        list["data"]["data"][2]["rate"] = nullptr;
        backend->onJson("GET", "/api/v1/lead/connection/index", list);
        backend->onJson("GET", "/api/v1/rate/index", gridfixture::rates());
        backend->onJson("GET", "/api/v1/lead/connection/technical_spesification/51/show",
                        gridfixture::specification("Sambungan Utama", "2200.00", "kVA", "380 V - 3 Phase", "2", "kVA", "2"));
        backend->onJson("GET", "/api/v1/lead/connection/yearly_enjoy_info/51/show",
                        gridfixture::yearEnjoy("Sambungan Utama", 1));
        backend->onJson("GET", "/api/v1/lead/connection/bill/51/index",
                        gridfixture::bills({"320.00", "285.00", "301.00", "298.00"}));

        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        window->resize(qbtest::shotSize(QSize(1280, 800)));
        AlertVeltaro::instance().setTimings(1, 1);
        signIn(QStringLiteral("Sales"), QStringLiteral("7"));
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/crm");
        c = qb::Registry::instance().find<CrmController>();
        QVERIFY(c);
        // The lead list has to finish loading before the lead, status and stage are set by hand
        // below.
        QTRY_VERIFY(!c->leads().isLoadingLead());
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("11"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Survey"));
        c->detail().selfSurveyFlag.set(c->detail().ticket(), true);
        LeadDetail::open(c);
        c->controllerSurvey()->jumpTo(2);
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        if (!window) return;
        resetApp();
        // The navigator is a singleton that outlives this test, so it must let go of the window's
        // pages and overlay before the window is deleted.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        AlertVeltaro::instance().setTimings(3000, 1000);
    }

    void lists() {
        showList();
        shoot("list_own_and_other");
        // None of the three creators is user 5, so each card now belongs to somebody else.
        c->shared().idCreated = QStringLiteral("5");
        showList();
        shoot("list_other");
        c->shared().userRole = QStringLiteral("Administrator");
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Proposal"));
        showList();
        shoot("list_administrator");
        c->shared().userRole = QStringLiteral("Sales");
        c->shared().idCreated = QStringLiteral("7");
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Survey"));
    }
    void uploadDialog() {
        GridConnectionDialogs::showUpload(c, QStringLiteral("52"), QString());
        shoot("upload_empty");
        c->documents().imageFile = files.filePath("meter.png");
        c->grid().descUploadSurvey.current()->setText(QStringLiteral("Meteran PLN 2200 VA, segel utuh"));
        shoot("upload_picked");
        qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
    }
    void specification() {
        // The controller goes in as a parameter rather than a capture because parameters are
        // copied into the coroutine frame, while captures live in the lambda object.
        QVERIFY(finish([](CrmController* cc) -> QCoro::Task<> { co_await cc->openTechnicalSpesification("51"); }(c)));
        QTRY_COMPARE(c->technical().rateList().size(), 4);
        shoot("specification");
    }
    void yearlyEnjoy() {
        QVERIFY(finish([](CrmController* cc) -> QCoro::Task<> { co_await cc->openYearEnjoyInfo("51"); }(c)));
        shoot("yearly_enjoy");
        // Scrolls the area that holds the bills to its end, to bring the lower part of the page
        // into the second picture.
        for (auto* area : qb::Navigator::instance().currentWidget()->findChildren<QScrollArea*>())
            if (area->widget() && area->widget()->findChild<QWidget*>("billBlock"))
                area->verticalScrollBar()->setValue(area->verticalScrollBar()->maximum());
        shoot("yearly_enjoy_summary");
        YearEnjoyDialogs::showAddBill(c);
        shoot("bill_dialog");
        // Opened while the bill dialog is still up; neither is closed, as no slot follows.
        YearEnjoyDialogs::showMonthPicker(c);
        shoot("month_picker");
    }
};

QB_TEST(GridConnectionScreenshots)
#include "grid_connection_screenshots_test.moc"
