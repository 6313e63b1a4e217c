// Writes PNGs of the category picture pages over the demo back end when QUORBIT_SCREENSHOT_DIR is
// set (run under Xvfb with QT_QPA_PLATFORM=xcb): the three checklists of the demo lead in
// "Survey", the twin on a bid host, a card in each row of the card's matrix, and the Edit
// Content, delete, upload and unsaved-changes dialogs. Skipped otherwise.
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/survey_picture_detail_image_report_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_checklist.h"
#include "infrastructure/component/molekul/crm/view/surveyview/survey_picture_detail_image_view.h"
#include "platform/main_window.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "survey_samples.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QVBoxLayout>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>

using namespace crmfixture;

namespace {

// Stands in for the system's file dialog, which would block an unattended run. It returns the
// prepared list whatever title, filters or selection mode it is asked for.
struct ChecklistShotDesktop : qb::Desktop {
    QStringList files;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
};

}  // namespace

// Unlike a test with a fresh rig per function, all shots share one window, controller and demo
// session. Each slot therefore returns to the CRM screen first, and one that changes the
// sub-status sets it back to "Survey".
class SurveyChecklistScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    // Becomes null by itself if the controller is destroyed, and stays null when the run is
    // skipped.
    QPointer<CrmController> c;
    ChecklistShotDesktop desktop;
    // Holds the generated pictures, and removes them when the test object is destroyed.
    QTemporaryDir picked;

    // Waits for any alert to disappear, so none covers the page, then lets it settle and saves the
    // window: "outside" becomes survey_checklist_outside.png. A failed check returns from this
    // helper only; the calling slot goes on to its next line.
    void shoot(const QString& name, int settleMs = 900) {
        QTRY_VERIFY(!AlertVeltaro::instance().current());
        QTest::qWait(settleMs);  // let the pictures arrive before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("survey_checklist_" + name + ".png")));
    }
    // Pops whatever lies above the CRM screen, dialogs included, and stops at the root if there is
    // no such screen.
    void toCrm() {
        auto& nav = qb::Navigator::instance();
        while (nav.canPop() && !qobject_cast<CrmScreen*>(nav.currentWidget())) nav.pop();
    }
    // Sets the category before the push because the page reads it while being built. The result is
    // null when the page on top is of another type, so callers check it. The returned checklist
    // belongs to the page and is not to be used after the page is popped.
    surveychecklist::Checklist* openCategory(const QString& category) {
        toCrm();
        c->survey().nameCategorySurvey.set(c->survey().ticket(), category);
        qb::Navigator::instance().pushPage([this] { return new SurveyPictureDetailImageView(*c, QStringLiteral("Lead Survey")); });
        auto* page = qobject_cast<SurveyPictureDetailImageView*>(qb::Navigator::instance().currentWidget());
        return page ? page->checklist() : nullptr;
    }
    // Draws the file name on a coloured area, so each picture can be recognised in the shots. The
    // format follows the suffix of the name: "atap_utara.jpg" is written as JPEG,
    // "atap_selatan.png" as PNG.
    QString pictureFile(const QString& name, QColor color) {
        QImage image(320, 240, QImage::Format_RGB32);
        image.fill(color);
        QPainter p(&image);
        p.setPen(Qt::white);
        p.setFont(QFont("Sans", 20));
        p.drawText(image.rect(), Qt::AlignCenter, name);
        // Painting has to be finished before the image is saved.
        p.end();
        const QString path = picked.filePath(name);
        image.save(path);
        return path;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Without a folder nothing is set up, neither back end nor window; init() then skips each
        // slot before it can touch them.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startSurveyDemo(*backend));
        QVERIFY(shots.open());
        c = shots.crm;
        // Has to be in place before dialogs() picks files.
        qb::Desktop::setInstance(&desktop);
        // The demo lead in "Survey", its first building opened as its card would.
        c->shared().leadId.set(c->shared().ticket(), "102");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        c->shared().idCreated = "3";
        c->shared().userRole = "Sales";
        QVERIFY(finish(c->fetchLeadSurvey("102")));
        c->openBuilding(QString::fromStdString(surveysamples::buildingRow("102", 0)["id"].get<std::string>()));
        // openBuilding() is not awaited, so the list is polled for up to five seconds. More than
        // eight pictures means the building's data has arrived, which the slots below build on.
        QTRY_VERIFY_WITH_TIMEOUT(c->survey().outsideOne.size() > 8, 5000);
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    // Runs after a skipped run too. The desktop is a member of this object, so it is unregistered
    // here before it is destroyed and the global pointer cannot outlive it.
    void cleanupTestCase() {
        qb::Desktop::setInstance(nullptr);
        shots.close();
    }

    void pages() {
        QVERIFY(openCategory("Outside"));
        shoot("outside");
        auto* scroll = qb::Navigator::instance().currentWidget()->findChild<QScrollArea*>("checklistScroll");
        // Scrolled only after the first shot, because the bar's maximum is known once the page has
        // been laid out.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        shoot("outside_end");
        QVERIFY(openCategory("Inside"));
        shoot("inside");
        QVERIFY(openCategory("Electrical"));
        shoot("electrical");
    }

    // The twin on a bid host: the band with the version, cards that only download.
    void twin() {
        toCrm();
        // The page is still open when this slot returns and keeps working on the host, so the host
        // is allocated on the heap and owned by the window rather than being a local.
        auto* host = new BuildingReportTestHost;
        host->setParent(shots.window);
        host->stage = "Negotiation";
        host->category = "Outside";
        host->building = c->survey().buildingDetail();
        // Starts from the demo building and overrides just the status, number and version; a
        // project is created only if there is none, so its other fields are kept. Version 3 should
        // make the band read "BD-2026-0031 v3".
        host->building.update([](auto& b) {
            if (!b.project) b.project.emplace();
            b.project->status = QStringLiteral("Bid");
            b.project->bidNo = "BD-2026-0031";
            b.project->bidVersion = 3;
        });
        host->bid.update([](auto& b) {
            b.contactAddress.emplace();
            b.contactAddress->name = QStringLiteral("CV Maju Bersama");
            b.contactAddress->address = QStringLiteral("Jl. Soekarno-Hatta No. 590\nBandung, Jawa Barat");
        });
        // Hands over the pictures already loaded for the CRM controller, so the twin needs no
        // request of its own.
        host->pictures[0].assign(c->survey().outsideOne());
        host->pictures[1].assign(c->survey().outsideTwo());
        host->pictures[2].assign(c->survey().outsideThree());
        qb::Navigator::instance().pushPage([host] { return new SurveyPictureDetailImageReportView(*host, QStringLiteral("Bid")); });
        shoot("twin_bid");
    }

    // One card for each row of the matrix, on the CRM controller in "Survey" and "Proposal".
    void cardMatrix() {
        toCrm();
        auto* column = new QWidget;
        auto* v = new QVBoxLayout(column);
        v->setSpacing(12);
        const auto add = [v](CardSubCategory* card) { v->addWidget(card); };
        // Static because the card keeps a pointer to it and may be destroyed after this slot has
        // returned.
        static qb::RxList<crm::building_detail::Image> none;
        add(new CardSubCategory({.title = "Sketsa Lokasi (no files, Survey)", .pictures = &none, .description = "Upload prompt", .host = c}));
        add(new CardSubCategory({.title = "Lokasi Pemasangan PV & Akses Jalan", .pictures = &c->survey().outsideOne,
                                 .description = "Files in Survey: the grid, \"Edit Content\" and \"Save\"", .host = c}));
        auto* scroll = new QScrollArea;
        scroll->setWidgetResizable(true);
        scroll->setWidget(column);
        // The scroll area owns the column and the column owns its cards, so handing over the
        // scroll area hands over all of them.
        qb::Navigator::instance().pushPage([scroll] { return scroll; });
        shoot("cards_survey");
        // Changed while the cards are on screen and without building them again, so the second
        // shot shows how the same cards follow the new sub-status.
        c->shared().statusSub.set(c->shared().ticket(), "Proposal");
        shoot("cards_proposal");
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        qb::Navigator::instance().pop();

        // "Others" cards: with files and a removal, without files, in "Survey" and later.
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Others");
        auto* others = new QWidget;
        auto* ov = new QVBoxLayout(others);
        QList<crm::other_detail::FileElement> files;
        // "Others" cards take file elements instead of pictures, so only the path of each picture
        // is carried over.
        for (const auto& p : c->survey().outsideTwo()) {
            crm::other_detail::FileElement f;
            f.file = p.image;
            files << f;
        }
        // The empty onRemove gives the card a removal handler, so it is drawn as removable while a
        // tap would change nothing.
        ov->addWidget(new CardSubCategory({.title = "Pagar besi", .files = files, .notes = "Pagar perlu dicat ulang",
                                           .description = "Masukan Pagar besi", .onRemove = [] {}, .host = c}));
        // The notes hold the word "null" as text, which is not the same as having no notes.
        ov->addWidget(new CardSubCategory({.title = "Akses tangga", .notes = "null", .description = "Masukan Akses tangga",
                                           .onRemove = [] {}, .host = c}));
        auto* os = new QScrollArea;
        os->setWidgetResizable(true);
        os->setWidget(others);
        qb::Navigator::instance().pushPage([os] { return os; });
        shoot("cards_others_survey");
        c->shared().statusSub.set(c->shared().ticket(), "Proposal");
        shoot("cards_others_proposal");
        // Only the sub-status is restored. The category stays "Others" until openCategory() sets
        // it again.
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        qb::Navigator::instance().pop();
    }

    // One chain on a single card, in which each dialog is opened on top of what the previous step
    // left, so the steps cannot be reordered freely.
    void dialogs() {
        surveychecklist::Checklist* list = openCategory("Outside");
        QVERIFY(list);
        // The first "Outside" card shows the list that was checked to hold more than eight
        // pictures, so index 1 used below exists.
        CardSubCategory* card = list->cards().first();
        QVERIFY(card->openEditContent());
        shoot("edit_content");
        card->viewer()->selectItem(1);
        shoot("edit_content_selected");
        QVERIFY(card->openDeleteConfirmation(1));
        shoot("delete_confirmation");
        // Closes the confirmation without confirming it, so no picture is deleted and the upload
        // opens without the question on top.
        qb::Navigator::instance().pop();
        QVERIFY(card->openUpload());
        shoot("upload_empty");
        // Five files of mixed kinds. The three pictures are really written, while keliling.mp4 and
        // denah.pdf are only paths with no file behind them; that is enough here because the
        // upload is never sent.
        desktop.files = {pictureFile("atap_utara.jpg", QColor("#5C6BC0")), pictureFile("atap_selatan.png", QColor("#26A69A")),
                         picked.filePath("keliling.mp4"), picked.filePath("denah.pdf"),
                         pictureFile("talang.jpg", QColor("#8D6E63"))};
        c->pickImagMultiple(nullptr);
        // With files picked and a text entered, the dialog has content to lose, so Cancel leads to
        // the unsaved-changes question.
        c->grid().descUploadSurvey.current()->setText("Sisi utara dan selatan");
        shoot("upload_picked");
        auto* cancel = qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>("uploadCancel");
        QVERIFY(cancel);
        cancel->click();
        shoot("unsaved_alert");
        // Clears the question and all dialogs below it in one go.
        toCrm();
    }
};

QB_TEST(SurveyChecklistScreenshots)
#include "survey_checklist_screenshots_test.moc"
