// Writes PNGs of the editable PV calculation page over the demo back end when
// QUORBIT_SCREENSHOT_DIR is set (run under Xvfb with QT_QPA_PLATFORM=xcb): the sample "Survey"
// lead's building in read mode, in edit mode with three roofs, its preview and attach dialogs,
// and the second building's empty states. Skipped otherwise.
#include "crm_fixture.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_building_page.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_calculation_view.h"
#include "platform/desktop.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

namespace {
struct CalcShotDesktop : qb::Desktop {
    QStringList files;
    // Returns the preset list whatever the title, filters or multiple-choice flag, so no native
    // dialog blocks the run.
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
};
}  // namespace

class SurveyCalculationScreenshots : public QObject {
    Q_OBJECT
    QString dir;
    FakeBackend* backend = nullptr;
    crmfixture::ShotWindow shots;
    // Registered by address as the global desktop, so cleanupTestCase must unregister it before
    // this object is destroyed.
    CalcShotDesktop desktop;
    QTemporaryDir picked;

    void shoot(const QString& name, int settleMs = 700) {
        QTest::qWait(settleMs);  // let the pictures arrive before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("survey_calculation_" + name + ".png")));
    }
    // Returns null if the page is not on top within five seconds. QVERIFY returns without a value
    // and so cannot be used in here; callers check the pointer instead.
    SurveyCalculationView* open(int building) {
        CrmController* c = shots.crm;
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        c->shared().statusSub.set(c->shared().ticket(), QStringLiteral("Survey"));
        c->shared().leadId.set(c->shared().ticket(), QStringLiteral("102"));
        (void)crmfixture::finish(c->fetchLeadSurvey(QStringLiteral("102")));
        c->openBuilding(QString::fromStdString(surveysamples::buildingRow("102", building)["id"].get<std::string>()));
        (void)crmfixture::finish(c->fetchLeadBuildingDetail());
        // The page factory holds a guarded pointer, so if the controller is gone when it runs it
        // gives null and does not touch a dead object.
        QPointer<CrmController> guarded(c);
        surveybuilding::openCalculation(*c, [guarded](const QString& label) -> QWidget* {
            return guarded ? new SurveyCalculationView(*guarded, label) : nullptr;
        });
        // Assigned inside the wait condition: each try casts the widget on top, and the wait ends
        // on the first cast that succeeds.
        SurveyCalculationView* view = nullptr;
        (void)QTest::qWaitFor(
            [&] { return (view = qobject_cast<SurveyCalculationView*>(qb::Navigator::instance().currentWidget())); }, 5000);
        return view;
    }
    // Finds the field by object name and sends real key events to its line editor. Selecting
    // everything first makes the text replace the old value instead of adding to it.
    static void type(QWidget* root, const QString& name, const QString& text) {
        auto* f = root->findChild<InputVeltaroText*>(name);
        auto* e = f ? qobject_cast<QLineEdit*>(f->editor()) : nullptr;
        QVERIFY2(e, qPrintable(name));
        e->selectAll();
        QTest::keyClicks(e, text);
    }
    // Only .png names get the drawn picture; the others get the four bytes "demo", so just their
    // suffix tells what kind of file they are.
    QString pickedFile(const QString& name, QColor colour) {
        const QString path = picked.filePath(name);
        QImage image(320, 200, QImage::Format_RGB32);
        image.fill(colour);
        QPainter p(&image);
        p.drawText(image.rect(), Qt::AlignCenter, name);
        // The painter would otherwise stay active on the image until the function returns, past
        // the save below.
        p.end();
        if (name.endsWith(".png")) image.save(path);
        else {
            QFile f(path);
            if (f.open(QIODevice::WriteOnly)) f.write("demo");
        }
        return path;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        crmfixture::installRoutes();
        crmfixture::resetApp();
        backend = new FakeBackend(this);
        QVERIFY(crmfixture::startSurveyDemo(*backend));
        QVERIFY(shots.open());
        qb::Desktop::setInstance(&desktop);
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        // Without a directory neither the window nor the desktop was set up, so there is nothing
        // to undo.
        if (dir.isEmpty()) return;
        qb::Desktop::setInstance(nullptr);
        shots.close();
    }

    void sampleBuilding() {
        SurveyCalculationView* view = open(0);
        QVERIFY(view);
        shoot("read");
        auto* scroll = view->findChild<QScrollArea*>("calculationScroll");
        QVERIFY(scroll);
        scroll->verticalScrollBar()->setValue(330);
        shoot("read_summary", 300);
        scroll->verticalScrollBar()->setValue(0);
        // The returned number identifies the dialog's route, and popRoute uses it to close that
        // route.
        const int preview = view->openPreview(0);
        shoot("preview");
        qb::Navigator::instance().popRoute(preview);

        shots.crm->isEdit() = true;
        shots.crm->addRoof();
        // The number in a field name counts roofs from zero, so the 2 addresses the third roof,
        // the one just added.
        type(view, "roofPvPanel2", "1000");
        type(view, "roofQuantityPv2", "4");
        type(view, "roofDescPv2", "Carport baja, datar");
        shoot("edit_three_roofs", 300);

        desktop.files = {pickedFile("atap_barat.png", QColor("#90CAF9")), pickedFile("atap_timur.png", QColor("#A5D6A7")),
                         pickedFile("keliling.mp4", Qt::black), pickedFile("hitungan.pdf", Qt::white)};
        const int attach = view->openAttach();
        shoot("attach_empty", 300);
        shots.crm->pickCalculationFiles(nullptr);
        shoot("attach_chosen", 300);
        qb::Navigator::instance().popRoute(attach);
        shots.crm->isEdit() = false;
        // Leaves the page so that the next open() cannot take this view for its own: its wait
        // accepts whichever calculation view is on top.
        qb::Navigator::instance().back();
    }

    void secondBuildingEmpty() {
        SurveyCalculationView* view = open(1);
        QVERIFY(view);
        shoot("no_data", 300);
        // Switched while the page is open, so the second picture shows the same building without
        // data in edit mode.
        shots.crm->isEdit() = true;
        shoot("no_data_edit", 300);
        shots.crm->isEdit() = false;
        qb::Navigator::instance().back();
    }
};

QB_TEST(SurveyCalculationScreenshots)
#include "survey_calculation_screenshots_test.moc"
