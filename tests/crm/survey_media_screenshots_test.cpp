// Writes PNGs of the survey report's building pages when QUORBIT_SCREENSHOT_DIR is set (run
// under Xvfb with QT_QPA_PLATFORM=xcb, where the video surface draws through Mesa): the "Others"
// page with a card of nine files, its preview with a picture, the video and a document, and the
// PV calculation report with and without data. Skipped otherwise.
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "demo_data.h"
#include "fake_backend.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/card_sub_category_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_calculation_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_other_image_report_view.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "test_registry.h"

#include <QDir>
#include <QTest>

namespace {

crm::building_detail::BuildingDetail building(const QString& status) {
    crm::building_detail::BuildingDetail b;
    b.name = QStringLiteral("Gedung Produksi A");
    b.project.emplace();
    b.project->status = status;
    b.project->leadNo = QStringLiteral("LD-2026-0103");
    b.project->clientName = QStringLiteral("Pabrik Tekstil Sinar Jaya");
    return b;
}

}  // namespace

class SurveyMediaScreenshots : public QObject {
    Q_OBJECT
    QString dir;
    FakeBackend* backend = nullptr;
    qb::MainWindow* window = nullptr;
    BuildingReportTestHost* host = nullptr;

    QString media(const char* name) const { return backend->baseUrl() + "survey-media/" + name; }
    void shoot(const QString& name, int settleMs = 700) {
        QTest::qWait(settleMs);  // let the pictures arrive and the video draw before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("survey_media_" + name + ".png")));
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        crmfixture::installRoutes();
        crmfixture::resetApp();
        backend = new FakeBackend(this);
        installSurveyMediaDemo(*backend);
        QVERIFY(backend->start());
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        qb::Navigator::instance().pushPage([] { return new QWidget; });
        host = new BuildingReportTestHost;
        host->stage = QStringLiteral("Proposal");
        host->building = building(QStringLiteral("Lead"));
        crm::DataDetail lead;
        lead.contactAddress.emplace();
        lead.contactAddress->name = QStringLiteral("Pabrik Kaligawe");
        lead.contactAddress->address = QStringLiteral("Jl. Kaligawe Raya Km 5\nSemarang, Jawa Tengah");
        host->lead = lead;
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        if (!window) return;
        qb::Navigator::instance().reset();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        delete host;
    }

    void othersPageAndPreview() {
        crm::other_detail::Datum rich, plain, empty;
        rich.subject = QStringLiteral("Kondisi rangka atap");
        rich.notes = QStringLiteral("Rangka baja ringan, beberapa reng perlu diperkuat sebelum panel dipasang");
        for (const char* n : {"rangka_atap_utara.png", "keliling_atap.avi", "rangka_atap_selatan.png", "laporan_struktur_atap.pdf",
                              "sambungan_baja_ringan.png", "talang_air.png", "penutup_atap.png", "daftar_beban_listrik.xlsx",
                              "foto_udara_lokasi.pdf"}) {
            crm::other_detail::FileElement f;
            f.file = media(n);
            rich.files << f;
        }
        plain.subject = QStringLiteral("Panel listrik utama");
        plain.notes = QStringLiteral("null");
        plain.files = {rich.files[0]};
        plain.files[0].file = media("panel_mdp.png");
        empty.subject = QStringLiteral("Akses tangga ke atap");
        empty.notes = QStringLiteral("Perlu tangga 6 meter");
        host->category = QStringLiteral("Others");
        host->others.assign({rich, plain, empty});
        qb::Navigator::instance().pushPage([this] { return new SurveyPictureOtherImageReportView(*host, "Lead Proposal"); });
        shoot("others_page");
        auto* page = qobject_cast<SurveyPictureOtherImageReportView*>(qb::Navigator::instance().currentWidget());
        QVERIFY(page);
        CardSubCategoryReport* card = page->cards().first();
        const int route = card->openPreview(0);
        shoot("preview_picture");
        card->select(1);
        shoot("preview_video", 1500);
        card->select(3);
        shoot("preview_document");
        qb::Navigator::instance().popRoute(route);
        shoot("others_page_selected", 200);
        qb::Navigator::instance().back();
    }

    void calculationWithAndWithoutData() {
        host->category = QStringLiteral("Calculation");
        host->hasCalculation = true;
        host->setRoofs({{"550", "10"}, {"550", "8"}, {"1.000", "2"}});
        host->dc.current()->setText(QStringLiteral("65"));
        host->ac.current()->setText(QStringLiteral("25"));
        host->inverter.current()->setText(QStringLiteral("On Grid 12 kW 3 Phase"));
        host->inverterCount.current()->setText(QStringLiteral("1"));
        host->calculateTotal();
        QList<crm::calculation_detail::Image> images;
        for (const char* n : {"denah_panel.png", "denah_panel_timur.png", "keliling_atap.avi", "jalur_kabel.png", "perhitungan_pv.pdf",
                              "posisi_inverter.png", "rincian_kabel.xlsx"}) {
            crm::calculation_detail::Image i;
            i.image = media(n);
            images << i;
        }
        host->images.assign(images);
        qb::Navigator::instance().pushPage([this] { return new SurveyCalculationReportView(*host, "Lead Proposal"); });
        shoot("calculation");
        auto* view = qobject_cast<SurveyCalculationReportView*>(qb::Navigator::instance().currentWidget());
        QVERIFY(view);
        const int route = view->openPreview(4);
        shoot("calculation_preview");
        qb::Navigator::instance().popRoute(route);
        qb::Navigator::instance().back();
        host->hasCalculation = false;
        host->images.clear();
        host->setRoofs({});
        host->calculateTotal();
        qb::Navigator::instance().pushPage([this] { return new SurveyCalculationReportView(*host, "Lead Proposal"); });
        shoot("calculation_no_data");
        qb::Navigator::instance().back();
    }
};

QB_TEST(SurveyMediaScreenshots)
#include "survey_media_screenshots_test.moc"
