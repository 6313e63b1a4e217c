// The sub-category card and the "Others" page of a job's building on the job's survey host: a
// row each of the card's matrix, the grid and download all, the uploader-only delete mark with
// the removal and reload through My Jobs, the upload on `leadId`; the Others page's button, band,
// creator-only removal and its text.
#include "await_task.h"
#include "myjobs_fixture.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/other_detail.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_tile_grid.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/card_sub_category_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_picture_other_image_view_my_jobs.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "platform/desktop.h"
#include "presentation/myjobs/controllers/myjobs_survey_host.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QTemporaryDir>

using qb::Json;
using namespace myjobsfixture;

namespace {

// Builds the sub-category card and the "Others" page over the controller's survey state, then
// checks what they show and which requests their buttons send. `openJob` binds lead 104 and
// building "b1" with a stage and a category; a case fills the picture or subject list, builds the
// widget and presses buttons by their text or object name. The backend records the calls, the
// snack log the messages. Replies are scripted before the press that needs them, and the recorded
// calls are often cleared just before it, so that counts and order cover that press alone.
const QString kPagesApi = "/api/v1/lead/";
const QString kPagesShow = kPagesApi + "building/104/b1/show";
const QString kPagesOthers = kPagesApi + "others/104/b1";

// Without an argument `data` is null, which serves the writes whose reply carries no record. The
// argument is taken by value and moved into the body.
Json pagesOk(Json data = nullptr) { return Json{{"status", true}, {"message", "OK"}, {"data", std::move(data)}}; }

// For n = 3 this gives id "p3" and the file /files/p3.jpg under `base`. The default creator "3" is
// the user the rig opens with, so these pictures count as the user's own.
crm::building_detail::Image pagesPicture(int n, const QString& base, const QString& createdBy = "3") {
    crm::building_detail::Image p;
    p.id = QStringLiteral("p%1").arg(n);
    p.category = "Outside";
    p.categorySub = "Sketsa Lokasi";
    p.image = base + QStringLiteral("/files/p%1.jpg").arg(n);
    p.createdBy = createdBy;
    return p;
}

// Numbered from 1; a count of 0 gives an empty list, which the matrix uses for its card without
// pictures.
QList<crm::building_detail::Image> pagesPictures(int count, const QString& base) {
    QList<crm::building_detail::Image> out;
    for (int i = 1; i <= count; ++i) out << pagesPicture(i, base);
    return out;
}

// Only the creator and the id differ between cases; the subject text is fixed, and no files are
// attached.
crm::other_detail::Datum pagesSubject(const QString& id, const QString& creator) {
    crm::other_detail::Datum d;
    d.id = id;
    d.subject = "Pagar";
    d.createdBy = creator;
    return d;
}

// Collects the known action buttons in the order `findChildren` meets them, so a comparison checks
// their order as well as their presence. Buttons with other names are left out and do not fail a
// row.
QStringList pagesActions(QWidget* card) {
    static const QStringList names{"cardRemoveSubject", "cardEditContent", "cardSave", "cardSaveSecond"};
    QStringList out;
    for (auto* b : card->findChildren<KitButton*>())
        if (names.contains(b->objectName())) out << b->objectName();
    return out;
}

// Names the one kind of content the card holds, looking for the grid first and then inside the
// media box. "nothing" matches no row of the matrix, so a card with none of the three fails with a
// readable word.
QString pagesMedia(CardSubCategory* card) {
    if (card->grid()) return "grid";
    if (card->mediaBox()->findChild<QWidget*>("cardUploadPicture")) return "upload";
    if (card->mediaBox()->findChild<QLabel*>("cardMediaEmptyText")) return "empty";
    return "nothing";
}


// Stands in for the system dialogs: the folder is whatever the case has set, and the file picker
// always comes back empty-handed, so no dialog can block a run.
struct PagesDesktop : qb::Desktop {
    QString folder;
    QString pickFolder(QWidget*, const QString&) override { return folder; }
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return {}; }
};

}  // namespace

class MyJobsSurveyPagesTest : public QObject {
    Q_OBJECT
    Rig rig;
    PagesDesktop desktop;
    SnackLog snackLog;
    // An alias of the log's own list, so clearing it clears the log. It must stay declared after
    // `snackLog`, because members are initialised in order of declaration.
    QStringList& snacks = snackLog.texts;

    // Writes the job and its building straight into the controller instead of loading them.
    // `project` is left unset on the detail, so a case that needs the band's record has to create
    // it. Messages shown while opening are dropped at the end, which lets a case compare the whole
    // log.
    MyjobsController* openJob(const QString& stage, const QString& category) {
        MyjobsController* c = rig.open();
        c->lists().leadId = "104";
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), stage);
        MyjobsSurveyWorkState& w = c->siteSurvey();
        w.survey.buildingId.set(w.survey.ticket(), "b1");
        w.survey.nameCategorySurvey.set(w.survey.ticket(), category);
        crm::building_detail::BuildingDetail b;
        b.id = "b1";
        b.name = "Gedung Utama";
        w.survey.buildingDetail.set(w.survey.ticket(), b);
        snacks.clear();
        return c;
    }
    // The card gets the address of the controller's own list, not a copy, so it shows what the
    // case has assigned there and what a reload puts there later.
    CardSubCategoryMyJobs* pictureCard(MyjobsController* c) {
        auto* card = new CardSubCategoryMyJobs(*c, {.title = "Sketsa Lokasi", .pictures = &c->siteSurvey().survey.outsideOne});
        card->setAttribute(Qt::WA_DeleteOnClose);
        card->resize(900, 600);
        return card;
    }

private slots:
    void initTestCase() { installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        // A fresh value drops the folder an earlier case may have set; the object stays the same,
        // so the pointer handed over next is good for the whole case.
        desktop = PagesDesktop{};
        qb::Desktop::setInstance(&desktop);
        snackLog.attach();
    }
    void cleanup() {
        snackLog.detach();
        // Takes the pointer to this object's member back, so that nothing run afterwards reaches
        // it.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    void cardMatrix_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("category");
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("removal");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QStringList>("actions");
        // Each row reads as stage, category, number of pictures and whether a removal is given,
        // followed by the expected content and buttons. With no pictures, a picture page in
        // "Survey" offers the upload itself and no action button.
        QTest::newRow("none, picture page, Survey") << "Survey" << "Outside" << 0 << false << "upload" << QStringList();
        QTest::newRow("none, Others, Survey, removal")
            << "Survey" << "Others" << 0 << true << "empty" << QStringList{"cardRemoveSubject"};
        // Differs from the row above only in the missing removal callback, and that alone takes
        // the button away.
        QTest::newRow("none, Others, Survey") << "Survey" << "Others" << 0 << false << "empty" << QStringList();
        QTest::newRow("items, picture page, Survey")
            << "Survey" << "Outside" << 2 << false << "grid" << QStringList{"cardEditContent", "cardSave"};
        // Outside "Survey" the pictures can still be saved, by another button, but the edit button
        // is gone.
        QTest::newRow("items, another stage") << "Proposal" << "Outside" << 2 << false << "grid"
                                              << QStringList{"cardSaveSecond"};
    }
    void cardMatrix() {
        QFETCH(QString, stage);
        QFETCH(QString, category);
        QFETCH(int, items);
        QFETCH(bool, removal);
        QFETCH(QString, media);
        QFETCH(QStringList, actions);
        MyjobsController* c = openJob(stage, category);
        std::unique_ptr<CardSubCategoryMyJobs> card;
        if (category == u"Others") {
            // An "Others" card is given no picture list here, and its notes are the text "null",
            // not a missing value. An empty `std::function` means that no removal is offered,
            // while a lambda that does nothing is enough to bring up the button.
            card = std::make_unique<CardSubCategoryMyJobs>(
                *c, CardSubCategory::Options{.title = "Pagar", .notes = "null", .onRemove = removal ? std::function<void()>([] {}) : std::function<void()>()});
        } else {
            // The list is filled before the card is built; with 0 items the card has a list that
            // is empty, unlike the "Others" card, which has none.
            c->siteSurvey().survey.outsideOne.assign(c->siteSurvey().survey.ticket(), pagesPictures(items, rig.backend->baseUrl()));
            card.reset(pictureCard(c));
        }
        // Neither branch sets a host, so the card must have put in the controller's own. The cast
        // brings both sides to the same pointer type for the comparison.
        QCOMPARE(card->options().host, static_cast<BuildingReportHost*>(&c->surveyHost()));
        QCOMPARE(pagesMedia(card.get()), media);
        QCOMPARE(pagesActions(card.get()), actions);
        // The expected text ends in a blank, and the comparison is exact.
        if (media == u"empty")
            QCOMPARE(card->findChild<QLabel*>("cardMediaEmptyText")->text(),
                     QString("There are no uploaded pictures at the moment "));
    }

    // Twenty items: eight tiles, the last veiled "+12"; "Save" hands all twenty to the download
    // routine, in order.
    void gridAndDownloadAll() {
        MyjobsController* c = openJob("Proposal", "Outside");
        const QString base = rig.backend->baseUrl();
        c->siteSurvey().survey.outsideOne.assign(c->siteSurvey().survey.ticket(), pagesPictures(20, base));
        QStringList expected;
        for (int i = 1; i <= 20; ++i) {
            expected << QStringLiteral("/files/p%1.jpg").arg(i);
            // Every file needs a reply, though only eight are shown as tiles: the download asks
            // for all twenty.
            rig.backend->on("GET", expected.last(), ScriptedReply{200, "x", "image/jpeg"});
        }
        // Declared before the card, so the folder outlives it: locals are destroyed in reverse
        // order.
        QTemporaryDir folder;
        // Set before the press, because `pickFolder` returns this value when the save asks for a
        // folder.
        desktop.folder = folder.path();
        std::unique_ptr<CardSubCategoryMyJobs> card(pictureCard(c));
        // Direct children only, so that nothing nested deeper can add to the count.
        const auto tiles = card->grid()->findChildren<MediaTile*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(tiles.size(), qsizetype(8));
        // The veiled tile still counts as one of the eight shown: 20 - 8 = 12.
        QCOMPARE(tiles.last()->veilText(), QString("+12"));
        // The eight thumbnails load first.
        const auto fetchedFiles = [this] {
            QStringList out;
            for (const auto& r : rig.backend->requests())
                if (r.path.startsWith("/files/")) out << r.path;
            return out;
        };
        QTRY_COMPARE_WITH_TIMEOUT(fetchedFiles().size(), qsizetype(8), 5000);
        // Lets work still under way finish, so that no late thumbnail request lands after the list
        // is cleared.
        QVERIFY(qbtest::settle());
        // Without this, the eight thumbnails and the first twelve downloads would already make 20,
        // and the wait below would end too early.
        rig.backend->clearRequests();
        card->findChild<KitButton*>("cardSaveSecond")->click();
        QTRY_COMPARE_WITH_TIMEOUT(fetchedFiles().size(), qsizetype(20), 5000);
        QCOMPARE(fetchedFiles(), expected);
    }

    // "Remove Image" sends the picture's DELETE, then the building reloads through My Jobs.
    void removeImage() {
        MyjobsController* c = openJob("Survey", "Outside");
        const QString base = rig.backend->baseUrl();
        c->siteSurvey().survey.outsideOne.assign(c->siteSurvey().survey.ticket(), pagesPictures(2, base));
        const QString remove = kPagesApi + "building/image/b1/p1/delete";
        rig.backend->onJson("DELETE", remove, pagesOk());
        // The reloaded building has no pictures, which is what empties the list at the end of the
        // case.
        rig.backend->onJson("GET", kPagesShow, pagesOk(Json{{"id", "b1"}, {"name", "Gedung Utama"}, {"images", Json::array()}}));
        std::unique_ptr<CardSubCategoryMyJobs> card(pictureCard(c));
        QVERIFY(card->canDelete(0));
        QVERIFY(card->openEditContent());
        // The confirmation is opened from the edit view for the picture at index 0, which is "p1",
        // the id in the scripted DELETE path.
        QVERIFY(card->openDeleteConfirmation(0));
        // Cleared before the press, so the list compared below starts with what the button sends.
        rig.backend->clearRequests();
        QVERIFY(pressTopButton("Remove Image"));
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->requestsTo(kPagesShow).size(), qsizetype(1), 5000);
        QStringList api;
        // Thumbnail fetches under /files/ may come at any moment, so only calls under the lead
        // prefix are compared.
        for (const auto& r : rig.backend->requests())
            if (r.path.startsWith(kPagesApi)) api << r.method + " " + r.path;
        QCOMPARE(api, (QStringList{"DELETE " + remove, "GET " + kPagesShow}));
        // Polled, since the GET is recorded before its reply has been read into the list.
        QTRY_COMPARE_WITH_TIMEOUT(c->siteSurvey().survey.outsideOne.size(), qsizetype(0), 5000);
    }

    void upload_data() {
        QTest::addColumn<int>("status");
        QTest::newRow("taken") << 200;
        QTest::newRow("failing") << 500;
    }
    // "Submit" without a file still uploads on the job's lead; the building reloads either way.
    void upload() {
        QFETCH(int, status);
        MyjobsController* c = openJob("Survey", "Outside");
        const QString store = kPagesApi + "building/image/b1/store";
        // The body says `status` true in both rows, so the failing one rests on the HTTP code 500
        // alone.
        rig.backend->onJson("POST", store, pagesOk(), status);
        rig.backend->onJson("GET", kPagesShow, pagesOk(Json{{"id", "b1"}, {"images", Json::array()}}));
        std::unique_ptr<CardSubCategoryMyJobs> card(pictureCard(c));
        QVERIFY(card->openUpload());
        QVERIFY(pressTopButton("Submit"));
        // The reload belongs to the card's upload flow: `fetchAddImageBuilding` by itself sends
        // nothing but the upload, as `pictureUpload` in the work tests checks.
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->requestsTo(kPagesShow).size(), qsizetype(1), 5000);
        const auto sent = rig.backend->requestsTo(store);
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(sent[0].formValue("lead_id"), QString("104"));
    }

    void othersButton_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("subjects");
        QTest::addColumn<QString>("button");
        // An empty name means that neither button is there.
        QTest::newRow("none outside Survey") << "Proposal" << 0 << "";
        QTest::newRow("subjects in Survey") << "Survey" << 1 << "othersAddTop";
        QTest::newRow("none in Survey") << "Survey" << 0 << "othersAddEmpty";
    }
    void othersButton() {
        QFETCH(QString, stage);
        QFETCH(int, subjects);
        QFETCH(QString, button);
        MyjobsController* c = openJob(stage, "Others");
        // Any count other than 0 puts in a single subject, which is enough to leave the empty
        // state.
        if (subjects) c->siteSurvey().survey.otherBuildingSurvey.assign(c->siteSurvey().survey.ticket(), {pagesSubject("o1", "3")});
        SurveyPictureOtherImageViewMyJobs page(c, "My Jobs Survey");
        QCOMPARE(page.appBar()->titleLabel()->text(), QString("My Jobs Survey / Survey Result / Others"));
        QStringList shown;
        // Both names are looked up each time, so a page that built the two buttons together would
        // fail, not just one that built the wrong button.
        for (const char* name : {"othersAddTop", "othersAddEmpty"})
            if (page.findChild<QAbstractButton*>(name)) shown << name;
        QCOMPARE(shown, button.isEmpty() ? QStringList() : QStringList{button});
        // The empty notice follows the subjects alone: it is there in "Proposal" too, where no add
        // button is.
        QCOMPARE(page.findChild<QWidget*>("othersEmpty") != nullptr, subjects == 0);
    }

    void othersRemoveRule_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("creator");
        QTest::addColumn<bool>("offered");
        QTest::newRow("own subject") << "Sales" << "3" << true;
        QTest::newRow("another's, Sales") << "Sales" << "9" << false;
        QTest::newRow("another's, Administrator") << "Administrator" << "9" << false;
        // A subject with no creator matches nobody, so no removal is offered; the user's own id
        // here is "3".
        QTest::newRow("unknown creator") << "Sales" << "" << false;
    }
    void othersRemoveRule() {
        QFETCH(QString, role);
        QFETCH(QString, creator);
        QFETCH(bool, offered);
        MyjobsController* c = openJob("Survey", "Others");
        // Opens up `write` for the test, so that the role can be put in the cache without a login
        // for each role.
        struct Store : CacheManager {
            using CacheManager::write;
        };
        Store::write(CacheManagerKey::ROLES, role);
        // The rule is asked directly first and then through the built page, so a failure tells a
        // wrong rule from a page that does not apply it.
        QCOMPARE(SurveyPictureOtherImageViewMyJobs::mayRemove(*c, pagesSubject("o1", creator)), offered);
        c->siteSurvey().survey.otherBuildingSurvey.assign(c->siteSurvey().survey.ticket(), {pagesSubject("o1", creator)});
        SurveyPictureOtherImageViewMyJobs page(c, "My Jobs Survey");
        // The cards may appear only after the constructor has returned. Without this wait, the
        // rows that expect no button would pass simply because no card was there yet.
        QTRY_VERIFY(page.findChild<CardSubCategoryMyJobs*>());
        QCOMPARE(page.findChild<KitButton*>("cardRemoveSubject") != nullptr, offered);
    }

    void othersBand_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("record");
        QTest::newRow("bid") << "Bid" << "BID-77 PT Surya";
        QTest::newRow("lead") << "Lead" << "LD-2025-3040 PT Surya";
        // The record shows the lead number even for a "Project": the project number "PRJ-9" is
        // filled in below and must not appear.
        QTest::newRow("project") << "Project" << "LD-2025-3040 PT Surya";
    }
    // The bid number for a "Bid" project, the lead number otherwise; then the job's address.
    void othersBand() {
        QFETCH(QString, kind);
        QFETCH(QString, record);
        MyjobsController* c = openJob("Survey", "Others");
        c->siteSurvey().survey.buildingDetail.update(c->siteSurvey().survey.ticket(), [&kind](crm::building_detail::BuildingDetail& b) {
            // `openJob` leaves the project empty, so it has to be created before its members are
            // written.
            b.project.emplace();
            b.project->status = kind;
            b.project->bidNo = "BID-77";
            b.project->leadNo = "LD-2025-3040";
            b.project->projectNo = "PRJ-9";
            b.project->clientName = "PT Surya";
        });
        // The address comes from the job's survey data, not from the building detail changed
        // above, so the band draws on two sources.
        c->surveyJob().detailSurvey.update(c->surveyJob().ticket(), [](myjobs::DataSurvey& d) {
            d.contactAddress.emplace();
            d.contactAddress->name = "Gudang";
            d.contactAddress->address = "Jl. Raya 1\nCikarang";
        });
        SurveyPictureOtherImageViewMyJobs page(c, "My Jobs Survey");
        QCOMPARE(page.findChild<QLabel*>("buildingBandRecord")->text(), record);
        QCOMPARE(page.findChild<QLabel*>("buildingBandAddress")->text(), QString("Gudang - Jl. Raya 1 Cikarang"));
    }

    // "Cancel" with a subject typed and no file closes without the alert; reopening starts empty.
    void othersAddDialog() {
        MyjobsController* c = openJob("Survey", "Others");
        SurveyPictureOtherImageViewMyJobs page(c, "My Jobs Survey");
        auto& nav = qb::Navigator::instance();
        // The returned number identifies the dialog and is not zero when it has opened; it is used
        // below to ask the navigator whether the dialog is gone.
        const int first = SurveyOthersPage::showAddSubject(c->surveyHost(), SurveyOthersPage::Variant::Editable, page.viewer());
        QVERIFY(first);
        // Typed after the dialog is open, because opening puts new text holders in place; text set
        // earlier would sit in a holder the dialog no longer uses.
        c->siteSurvey().survey.subjectOther.current()->setText("Pagar");
        c->siteSurvey().descUploadSurvey.current()->setText("Catatan");
        QVERIFY(pressTopButton("Cancel"));
        QVERIFY(!nav.contains(first));
        // `pressTopButton` returning false shows that no alert with that button came up.
        QVERIFY(!pressTopButton("Cancel Anyway"));
        // Opened a second time so that the checks below see what a user would find there: both
        // texts blank again and no files picked.
        QVERIFY(SurveyOthersPage::showAddSubject(c->surveyHost(), SurveyOthersPage::Variant::Editable, page.viewer()));
        QCOMPARE(c->siteSurvey().survey.subjectOther.text(), QString());
        QCOMPARE(c->siteSurvey().descUploadSurvey.text(), QString());
        QVERIFY(c->siteSurvey().imageFileMulti.isEmpty());
    }

    void othersRemoval_data() {
        QTest::addColumn<bool>("taken");
        QTest::addColumn<QString>("snack");
        QTest::newRow("taken") << true << "Delete Subject Other Building Successfully";
        QTest::newRow("refused") << false << "Failed to Delete Other Building";
    }
    // The bound id goes out; the list reloads whatever the outcome.
    void othersRemoval() {
        QFETCH(bool, taken);
        QFETCH(QString, snack);
        MyjobsController* c = openJob("Survey", "Others");
        const QString remove = kPagesOthers + "/o1/delete";
        // `taken` goes straight into the body's `status`, and the message "Done" is the same in
        // both rows, so the expected texts cannot come from the reply.
        rig.backend->onJson("DELETE", remove, Json{{"status", taken}, {"message", "Done"}});
        rig.backend->onJson("GET", kPagesOthers, pagesOk(Json::array()));
        QVERIFY(SurveyPictureOtherImageViewMyJobs::showRemoveSubject(c, "o1", "Pagar"));
        // Cleared after the dialog is open and before the press, which makes the DELETE the first
        // recorded call.
        rig.backend->clearRequests();
        QVERIFY(pressTopButton("Remove Subject"));
        // This reload is the dialog's doing: `fetchDeleteOther` alone leaves the list unread, as
        // `othersDelete` in the work tests checks.
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->requestsTo(kPagesOthers).size(), qsizetype(1), 5000);
        QCOMPARE(rig.backend->requests().first().path, remove);
        // The whole log is compared, so a second message would fail the case as well.
        QCOMPARE(snacks, QStringList{snack});
    }
};

QB_TEST(MyJobsSurveyPagesTest)
#include "myjobs_survey_pages_test.moc"
