// Writes PNGs of a building's survey page (editable and twin, in "Draft", "Survey" and a bid
// stage), its edit and removal dialogs, and the "Others" page with and without subjects, its
// add-subject dialog and alert, over the demo back end when QUORBIT_SCREENSHOT_DIR is set (run
// under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_other_image_view.h"
#include "platform/main_window.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QTemporaryDir>

using namespace crmfixture;

// Drives the building survey pages with clicks against a fake back end and saves a picture of the
// window at each stop. The window and controller are set up once and shared, so shared state and
// the Navigator stack carry over from slot to slot. The lead slots go through openBuilding, which
// writes lead and stage into the controller and loads the building, then push a page and call
// shoot; the twin page is fed from a hand-filled host instead. home() clears pages left by an
// earlier slot.
class SurveyBuildingScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    QPointer<CrmController> c;
    // Lives as long as the test object, so the generated files stay on disk while a page may still
    // be reading them.
    QTemporaryDir picked;

    // Waits for any current alert to go first, so that it does not cover the page. The name
    // becomes part of the file name: "draft" gives survey_building_draft.png.
    void shoot(const QString& name) {
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(600);  // let the page and its dialogs settle before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("survey_building_" + name + ".png")));
    }
    // Pops until a CrmScreen is on top, or until nothing more can be popped.
    void home() {
        auto& nav = qb::Navigator::instance();
        while (nav.canPop() && !qobject_cast<CrmScreen*>(nav.currentWidget())) nav.pop();
    }
    // The first building of demo lead `lead`, loaded for `stage`; the demo surveyor signed in.
    void openBuilding(const QString& lead, const QString& stage) {
        // Pages of the previous slot go first, before the lead and stage they were opened with are
        // changed.
        home();
        c->shared().leadId.set(c->shared().ticket(), lead);
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().idCreated = "3";
        QVERIFY(finish(c->fetchLeadSurvey(lead)));
        // The id is taken from the sample rows by lead and index, so it need not be repeated here.
        const QString id = QString::fromStdString(surveysamples::buildingRow(lead, 0)["id"].get<std::string>());
        c->openBuilding(id);
        // openBuilding is not awaited through finish(), so the wait is for its effect: the detail
        // has a name.
        QTRY_VERIFY(c->survey().buildingDetail().name.has_value());
    }
    // Searches the page on top at the moment of the call, so one name can resolve to different
    // buttons as dialogs open and close. Returns null when there is no match.
    QAbstractButton* button(const char* name) {
        return qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>(name);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startSurveyDemo(*backend, false));
        QVERIFY(shots.open());
        c = shots.crm;
    }
    // QtTest runs this before each slot, and a skip here keeps the slot body from running with the
    // null backend and controller that initTestCase leaves behind.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() { shots.close(); }

    void survey() {
        openBuilding("102", "Survey");
        // A local copy lets the page factory capture the controller pointer itself rather than
        // this.
        CrmController* h = c;
        qb::Navigator::instance().pushPage([h] { return new SurveyPictureDetailView(h, "Lead Survey"); });
        shoot("survey");
        auto* page = qobject_cast<SurveyPictureDetailView*>(qb::Navigator::instance().currentWidget());
        QVERIFY(page && page->pencil());
        QTest::mouseClick(page->pencil(), Qt::LeftButton);
        shoot("edit_dialog");
        button("buildingEditRemove")->click();
        shoot("remove_confirmation");
        button("dialogFilledButton")->click();
        button("dialogOutlinedButton")->click();
    }
    // The band names the record the page was opened from, for each lead.
    void bandsOfTwoLeads() {
        // Two leads in one run show that the band follows the lead: after "102" the page for "101"
        // must read "LD-2026-0101 Hotel Sanur Indah", so text kept from the first pass fails the
        // comparison.
        for (const auto& [lead, band] : {std::pair{"102", "LD-2026-0102 CV Maju Bersama"},
                                         std::pair{"101", "LD-2026-0101 Hotel Sanur Indah"}}) {
            openBuilding(lead, "Survey");
            CrmController* h = c;
            qb::Navigator::instance().pushPage([h] { return new SurveyPictureDetailView(h, "Lead Survey"); });
            auto* line = qb::Navigator::instance().currentWidget()->findChild<QLabel*>("buildingBandRecord");
            QVERIFY(line);
            QCOMPARE(line->text(), QString(band));
            shoot(QStringLiteral("band_") + lead);
        }
        home();
    }
    void draft() {
        openBuilding("101", "Draft");
        CrmController* h = c;
        qb::Navigator::instance().pushPage([h] { return new SurveyPictureDetailView(h, "Lead Survey"); });
        shoot("draft");
    }
    void twinInABidStage() {
        home();
        // Being static, the host outlives the slot and the page factory can use it without a
        // capture.
        static BuildingReportTestHost h;
        h.stage = "Offer";
        crm::building_detail::BuildingDetail b;
        b.name = "Gedung Produksi";
        // The project is optional and must be created before its fields are written; the same goes
        // for the contact address below.
        b.project.emplace();
        b.project->status = "Bid";
        b.project->bidNo = qb::Json("BD-2026-0031");
        b.project->bidVersion = 2;
        b.project->clientName = "PT Tekstil Sinar Jaya";
        h.building = b;
        bid::BidDetailRecord record;
        record.contactAddress.emplace();
        record.contactAddress->name = "Pabrik Semarang";
        record.contactAddress->address = "Jl. Kaligawe Raya Km 5\nSemarang";
        h.bid = record;
        qb::Navigator::instance().pushPage([] { return new SurveyPictureDetailReportView(h, "Bid Offer"); });
        shoot("twin_bid");
        home();
    }
    void others() {
        openBuilding("102", "Survey");
        QVERIFY(finish(c->fetchLeadBuildingDetailOther()));
        // Set before the page is pushed, so the category is already in place when the page is
        // built.
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Others");
        CrmController* h = c;
        qb::Navigator::instance().pushPage([h] { return new SurveyPictureOtherImageView(h, "Lead Survey"); });
        shoot("others");
        button("othersAddTop")->click();
        QStringList files;
        const char* names[] = {"pagar_depan.png", "pagar_samping.png", "keliling.mp4", "catatan.pdf", "gerbang.png"};
        for (const char* name : names) {
            const QString path = picked.filePath(QString::fromLatin1(name));
            QImage image(320, 320, QImage::Format_RGB32);
            image.fill(QColor("#90CAF9"));
            // The temporary painter ends with this statement, so the image is free to be saved.
            // The block covers x 40 to 279 and y 160 to 279, leaving a 40 pixel margin left, right
            // and below.
            QPainter(&image).fillRect(40, 160, 240, 120, QColor("#5D4037"));
            // The format is named because Qt would otherwise choose it from the suffix, which
            // cannot work for .mp4 and .pdf.
            image.save(path, "PNG");
            files << path;
        }
        c->survey().subjectOther.current()->setText("Pagar dan gerbang");
        // Puts the paths straight into the controller's list, so no file picker opens.
        c->projects().imageFileMulti.assign(files);
        shoot("others_add_dialog");
        button("dialogOutlinedButton")->click();
        shoot("others_add_alert");
        button("dialogOutlinedButton")->click();
        c->survey().otherBuildingSurvey.assign(c->survey().ticket(), {});
        shoot("others_empty");
        home();
    }
};

QB_TEST(SurveyBuildingScreenshots)
#include "survey_building_screenshots_test.moc"
