// The engineering report of an installation job: the job load with its report pictures, the
// report files (filter, order, latest load), the uploads and removals, and the view on the
// My Jobs host (rows by kind, removal by uploader, the "History" dialog and its heights).
#include "patience.h"
#include "myjobs_fixture.h"

#include "await_task.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "platform/desktop.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QTest>

#include <cstdlib>
#include <ctime>

using qb::Json;
using namespace myjobsfixture;

namespace {

// Both paths belong to job 1977, the one openReport opens. The tests count requests to them to see
// what was loaded again.
const QString kReportDocs = QStringLiteral("/api/v1/lead/docs/1977/index");
const QString kReportDetail = QStringLiteral("/api/v1/myjob/installation/1977/edit");

// sub and desc are Json so that a test can pass null as well as text. by is the uploader's id; the
// default "5" is the engineer these tests sign in as, so such entries can be removed, while those
// by "6" cannot.
Json reportImage(const char* id, const char* category, const char* type, const char* image, Json sub, Json desc,
                 const char* by = "5") {
    return Json{{"id", id}, {"project_id", "1977"}, {"type", type}, {"category", category}, {"image", image},
                {"created_by", by}, {"desc", std::move(desc)}, {"category_sub", std::move(sub)}};
}

// The id also names the file, so "f1" gives an address ending in f1.pdf. createdAt decides the
// order in which the files are shown.
Json reportDoc(const char* id, const char* category, const char* type, const char* createdAt, const char* by = "5") {
    return Json{{"id", id}, {"project_id", "1977"}, {"type", type}, {"category", category},
                {"file", std::string("https://files.quorbit.example/docs/") + id + ".pdf"},
                {"created_at", createdAt}, {"created_by", by}};
}

// Starts from the full sample job and swaps just its pictures, so the rest of the reply stays what
// a normal load expects.
Json jobWith(Json pictures) {
    Json job = sample::installationJobDetail("1977");
    job["image_installations"] = std::move(pictures);
    return job;
}

// Takes the place of the desktop so that no file dialog or browser opens. A test fills picked
// beforehand and pickFiles hands it back at once, keeping the extensions it was asked for; openUrl
// just notes the address and reports success.
struct ReportPicker : qb::Desktop {
    QStringList picked;
    QStringList extensions;
    QStringList opened;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& ext, bool) override {
        extensions = ext;
        return picked;
    }
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
};

QString partOf(const RecordedRequest& r, const char* name) {
    for (const auto& p : r.parts)
        if (p.name == QLatin1String(name) && p.fileName.isEmpty()) return QString::fromUtf8(p.body);
    return QStringLiteral("<none>");
}

QStringList reportIds(const MyjobsController* c) {
    QStringList out;
    // The accessor is not const, hence the cast; the list is read, not changed. The first pair of
    // brackets gets the observable, the second its value. An entry without an id gives an empty
    // string.
    for (const auto& p : const_cast<MyjobsController*>(c)->proposedInstallation()()) out << p.id.value_or(QString());
    return out;
}

QStringList fileIds(MyjobsController* c) {
    QStringList out;
    for (const auto& d : c->engineerReportFile()()) out << d.id.value_or(QString());
    return out;
}

// Switches the time zone of the whole process for as long as the object lives. tzset makes the C
// library read TZ again after each change. Because the old value is put back in the destructor, it
// is restored even when a failed check leaves the test early.
struct ReportZone {
    QByteArray old = qgetenv("TZ");
    explicit ReportZone(const char* zone) {
        qputenv("TZ", zone);
        tzset();
    }
    ~ReportZone() {
        // An unset TZ reads as empty, so it is removed again instead of being set to an empty
        // value.
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};

}  // namespace

// Most tests open job 1977 through openReport, change the scripted replies, call the controller or
// press a button of the view, and then check the requests sent, the lists and the snackbar texts.
// Reloads started by an upload or removal are not awaited by the call, so their effects are
// checked with the retrying macros.
class EngineeringReportTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Borrowed from rig and set anew in init; it is valid between init and cleanup.
    FakeBackend* backend = nullptr;
    QStringList snacks;
    ReportPicker picker;
    QTemporaryDir dir;

    // Scripts the job and its files, opens the page and waits until both loads are through. Gives
    // nullptr when the page does not open or the app does not settle, so callers check the result
    // before using it.
    MyjobsController* openReport(const Json& pictures, const Json& docs) {
        backend->onJson("GET", kReportDetail, sample::ok(jobWith(pictures)));
        backend->onJson("GET", kReportDocs, sample::ok(docs));
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        if (!c) return nullptr;
        // Names the open job. The uploads send this id, and document replies for another job are
        // not applied.
        c->lists().leadId = QStringLiteral("1977");
        c->fetchDetailInstallation(QStringLiteral("1977"));
        Rig::idle(c);
        // The report files come with the job, started without waiting.
        qbtest::waitFor([this] { return !backend->requestsTo(kReportDocs).isEmpty(); }, 2000);
        if (!qbtest::settle()) return nullptr;
        // Messages raised while loading are dropped, so each test sees those of its own actions.
        snacks.clear();
        return c;
    }
    // Pass the depth noted before the dialog was opened. Gives nullptr while the stack is no
    // deeper, so a dialog that failed to open is not mistaken for the page below it.
    static QWidget* topDialog(int depthAbove) {
        auto& nav = qb::Navigator::instance();
        return nav.depth() > depthAbove ? nav.currentWidget() : nullptr;
    }
    // Accepts a null parent, so the result of topDialog can be passed straight in. buttonTexts
    // does not, and its callers check the dialog first.
    static KitButton* button(QWidget* w, const char* name) {
        return w ? w->findChild<KitButton*>(QString::fromLatin1(name)) : nullptr;
    }
    static QStringList buttonTexts(QWidget* w) {
        QStringList out;
        for (auto* b : w->findChildren<KitButton*>()) out << b->text();
        return out;
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        snacks.clear();
        // With these short timings a queue of messages passes quickly instead of holding up the
        // tests that expect several. The instance is shared by the whole process, so cleanup sets
        // longer ones again.
        AlertVeltaro::instance().setTimings(1, 1);
        connect(&AlertVeltaro::instance(), &AlertVeltaro::shown, this, [this] {
            // current() may be null by the time the signal is handled, hence the test before the
            // message is read.
            if (const auto* s = AlertVeltaro::instance().current()) snacks << s->message;
        });
        // Clears the files, extensions and addresses noted by the test before.
        picker = ReportPicker{};
        qb::Desktop::setInstance(&picker);
    }
    void cleanup() {
        // Without this the next init would add a second connection and each message would be noted
        // twice.
        disconnect(&AlertVeltaro::instance(), nullptr, this, nullptr);
        // The desktop holds a plain pointer to the member picker, so it is taken back before the
        // rig stops.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
        AlertVeltaro::instance().setTimings(3000, 1000);
    }

    void jobLoadKeepsOnlyReportPicturesInReplyOrder() {
        const Json pictures = Json::array({
            reportImage("a", "Proposed Installation", "Installation", "https://x/a.jpg", "A", "a"),
            reportImage("b", "Grid Connection", "Installation", "https://x/b.jpg", "B", "b"),
            reportImage("c", "Proposed Installation", "Survey", "https://x/c.jpg", "C", "c"),
            reportImage("d", "Proposed Installation", "Installation", "https://x/d.mp4", "D", "d"),
            reportImage("e", "Outside", "Survey", "https://x/e.jpg", "E", "e"),
        });
        MyjobsController* c = openReport(pictures, Json::array());
        QVERIFY(c);
        // A picture needs both the category "Proposed Installation" and the type "Installation": b
        // fails on the category, c on the type, e on both. The video d stays, as the file's
        // extension plays no part.
        QCOMPARE(reportIds(c), QStringList({"a", "d"}));
        QVERIFY(c->installation().isInstallationAvailable());
        QCOMPARE(backend->requestsTo(kReportDocs).size(), qsizetype(1));
    }

    void anEmptyPictureListStillLoadsTheFiles() {
        MyjobsController* c = openReport(Json::array(), Json::array({reportDoc("f1", "Engineering Report", "Proposal",
                                                                               "2024-03-05T09:00:00.000000Z")}));
        QVERIFY(c);
        QVERIFY(reportIds(c).isEmpty());
        QTRY_COMPARE(fileIds(c), QStringList({"f1"}));
        QVERIFY(c->installation().isInstallationAvailable());
    }

    void aFailedLoadOrOneWithoutJobIsNotAvailable_data() {
        QTest::addColumn<QByteArray>("reply");
        QTest::addColumn<int>("status");
        QTest::newRow("refused") << QByteArray(R"({"status":false,"message":"No"})") << 200;
        QTest::newRow("without data") << QByteArray(R"({"status":true,"message":"Success"})") << 200;
        QTest::newRow("server error") << QByteArray(R"({"message":"Server Error"})") << 500;
    }
    void aFailedLoadOrOneWithoutJobIsNotAvailable() {
        QFETCH(QByteArray, reply);
        QFETCH(int, status);
        // The job is first loaded with success, so the test shows that a failed reload takes the
        // availability away again, not just that it was never set.
        MyjobsController* c = openReport(Json::array({reportImage("a", "Proposed Installation", "Installation",
                                                                  "https://x/a.jpg", "A", "a")}),
                                         Json::array());
        QVERIFY(c);
        QVERIFY(c->installation().isInstallationAvailable());
        backend->onJson("GET", kReportDetail, Json::parse(reply.toStdString()), status);
        c->fetchDetailInstallation(QStringLiteral("1977"));
        QVERIFY(Rig::idle(c));
        QVERIFY(!c->installation().isInstallationAvailable());
    }

    void reportFilesAreFilteredAndNewestFirst() {
        MyjobsController* c = openReport(
            Json::array(), Json::array({reportDoc("nine", "Engineering Report", "Proposal", "2024-03-05T09:00:00.000000Z"),
                                        reportDoc("lead", "Engineering Report", "Lead", "2024-03-05T12:00:00.000000Z"),
                                        reportDoc("eleven", "Engineering Report", "Proposal", "2024-03-05T11:00:00.000000Z"),
                                        reportDoc("quote", "Quotation", "Proposal", "2024-03-05T13:00:00.000000Z"),
                                        reportDoc("ten", "Engineering Report", "Proposal", "2024-03-05T10:00:00.000000Z")}));
        QVERIFY(c);
        // The replies come in mixed order and are sorted by creation time, 11:00, 10:00, 09:00.
        // "lead" at 12:00 and "quote" at 13:00 are newer but drop out, one for its type and one
        // for its category.
        QTRY_COMPARE(fileIds(c), QStringList({"eleven", "ten", "nine"}));
    }

    // A slow reply for the job opened before never fills the files of the open one, even when
    // the open job's own load has not started any (its detail was refused).
    void onlyTheOpenJobsDocumentsApply() {
        const Json older = Json::array({reportDoc("older", "Engineering Report", "Proposal", "2024-03-05T09:00:00Z")});
        backend->onJson("GET", "/api/v1/lead/docs/1976/index", sample::ok(older));
        backend->onJson("GET", kReportDetail, Json{{"status", false}, {"message", "No"}});
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        QVERIFY(finishes(c->fetchListInstallation()));
        // openInstallationJob takes a row index, so the job's row is looked up by its id. -1 means
        // the job is not in the list, which is ruled out before the index is used.
        auto rowOf = [c](const QString& id) {
            const auto& rows = c->lists().installationList();
            for (int i = 0; i < rows.size(); ++i)
                if (rows[i].id == id) return i;
            return -1;
        };
        QVERIFY(rowOf("1976") >= 0 && rowOf("1977") >= 0);
        QVERIFY(finishes(c->openInstallationJob(rowOf("1976"))));
        QTRY_COMPARE(fileIds(c), QStringList({"older"}));
        // Set after the first load is complete, so the next document request for 1976 is the one
        // that gets stuck.
        backend->hold("GET", "/api/v1/lead/docs/1976/index");
        auto late = c->fetchDocumentList(QStringLiteral("1976"));
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        // Requests made from here on are answered again, while the one already held waits for
        // releaseAll.
        backend->stopHolding();
        QVERIFY(finishes(c->openInstallationJob(rowOf("1977"))));
        // Opening another job empties the list at once, even though its own detail was refused.
        QVERIFY(fileIds(c).isEmpty());
        backend->clearRequests();
        backend->releaseAll();
        // The late task must still finish; its reply is received and then not applied.
        QVERIFY(finishes(std::move(late)));
        QVERIFY(fileIds(c).isEmpty());
        QVERIFY(backend->requestsTo(kReportDocs).isEmpty());
    }

    void pictureUpload_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("desc");
        QTest::newRow("filled") << "Panel layout" << "Seen from the north";
        QTest::newRow("empty") << "" << "";
    }
    void pictureUpload() {
        QFETCH(QString, title);
        QFETCH(QString, desc);
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        backend->onJson("POST", "/api/v1/lead/image/store", sample::ok(Json::object()));
        const QString file = dir.filePath("panel.png");
        QImage(8, 8, QImage::Format_RGB32).save(file);
        c->imageFile() = file;
        c->titleUploadInstallation().current()->setText(title);
        c->descUploadSurvey().current()->setText(desc);
        // Drops the requests of openReport, so the single detail request expected below is the
        // reload after the upload.
        backend->clearRequests();
        QVERIFY(awaitTask(c->fetchSaveImageProposedInstallation()));
        const auto sent = backend->requestsTo("/api/v1/lead/image/store");
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(partOf(sent[0], "id"), QString("1977"));
        // Category and type are the pair the job load filters by, so the uploaded picture turns up
        // in this report.
        QCOMPARE(partOf(sent[0], "category"), QString("Proposed Installation"));
        QCOMPARE(partOf(sent[0], "type"), QString("Installation"));
        QCOMPARE(partOf(sent[0], "desc"), desc);
        QCOMPARE(partOf(sent[0], "category_sub"), title);
        QCOMPARE(snacks, QStringList({"Your image has been uploaded"}));
        QTRY_COMPARE(backend->requestsTo(kReportDetail).size(), qsizetype(1));
        QVERIFY(c->imageFile()().isEmpty());
        QVERIFY(c->descUploadSurvey().text().isEmpty());
        // The title stays after a successful upload, while file and description are cleared. It is
        // emptied when the upload dialog is next opened.
        QCOMPARE(c->titleUploadInstallation().text(), title);
    }

    void aRefusedPictureUploadKeepsTheFile() {
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        backend->onJson("POST", "/api/v1/lead/image/store", Json{{"status", false}, {"message", "Too large"}}, 422);
        const QString file = dir.filePath("big.png");
        QImage(8, 8, QImage::Format_RGB32).save(file);
        c->imageFile() = file;
        c->descUploadSurvey().current()->setText("kept");
        QVERIFY(!awaitTask(c->fetchSaveImageProposedInstallation()));
        // The text is a fixed one; the server's own "Too large" is not shown. File and description
        // stay, so the user can try again without entering them anew.
        QCOMPARE(snacks, QStringList({"Unable to upload picture: The file size exceeds the maximum limit. Please choose a "
                                      "smaller file size and try again"}));
        QCOMPARE(c->imageFile()(), file);
        QCOMPARE(c->descUploadSurvey().text(), QString("kept"));
    }

    void noPickedFileSendsNothing() {
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        backend->clearRequests();
        QVERIFY(!awaitTask(c->fetchSaveImageProposedInstallation()));
        QVERIFY(!awaitTask(c->fetchAddDocument()));
        // With no file picked, both uploads fail before any request is made and without a message.
        QVERIFY(backend->requests().isEmpty());
        QVERIFY(snacks.isEmpty());
    }

    void aReportFileGoesAsProposalEngineeringReport() {
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        const QString file = dir.filePath("laporan.pdf");
        {
            QFile f(file);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write("%PDF-1.4\n%%EOF\n");
        }
        picker.picked = {file};
        // The picker answers at once with the file set above, so the result can be checked right
        // after the call.
        c->pickImageSingleDocument(nullptr);
        QCOMPARE(picker.extensions, QStringList({"pdf", "doc", "docx", "txt", "rtf", "odt", "csv", "xls"}));
        QVERIFY(!picker.extensions.contains("png"));
        QCOMPARE(c->imageFile()(), file);
        backend->onJson("POST", "/api/v1/lead/docs/store", sample::ok(Json::object()));
        // Scripted before the upload because the list is loaded again as soon as it succeeds; the
        // new file appears through that reload.
        backend->onJson("GET", kReportDocs, sample::ok(Json::array({reportDoc("new", "Engineering Report", "Proposal",
                                                                              "2024-03-06T09:00:00.000000Z")})));
        QVERIFY(awaitTask(c->fetchAddDocument()));
        const auto sent = backend->requestsTo("/api/v1/lead/docs/store");
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(partOf(sent[0], "lead_id"), QString("1977"));
        QCOMPARE(partOf(sent[0], "type"), QString("Proposal"));
        QCOMPARE(partOf(sent[0], "category"), QString("Engineering Report"));
        // The file is the last part, and its name keeps the brackets that mark a list.
        QCOMPARE(sent[0].parts.last().name, QString("files[]"));
        QCOMPARE(snacks, QStringList({"Add document successful"}));
        QTRY_COMPARE(fileIds(c), QStringList({"new"}));
        // The picked file stays until the next dialog opens.
        QCOMPARE(c->imageFile()(), file);
    }

    void removalsReloadWhatTheyChanged() {
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        backend->onJson("DELETE", "/api/v1/lead/image/p1/delete", sample::ok(nullptr));
        backend->onJson("DELETE", "/api/v1/lead/docs/d1/delete", sample::ok(nullptr));
        backend->clearRequests();
        QVERIFY(awaitTask(c->fetchDeleteImageProposedInstallation("p1")));
        QTRY_COMPARE(backend->requestsTo(kReportDetail).size(), qsizetype(1));
        QVERIFY(awaitTask(c->fetchDeleteDocument("d1")));
        // Two document loads in all: reloading the job after the picture removal brings the files
        // along, and the document removal loads them once more.
        QTRY_COMPARE(backend->requestsTo(kReportDocs).size(), qsizetype(2));
        // Messages are shown one after the other, so the second can come later than the removal
        // that caused it.
        QTRY_COMPARE(snacks, QStringList({"The picture has been successfully deleted", "Delete document successful"}));
        backend->onJson("DELETE", "/api/v1/lead/image/p2/delete", Json{{"status", false}}, 403);
        backend->onJson("DELETE", "/api/v1/lead/docs/d2/delete", Json{{"status", false}}, 403);
        snacks.clear();
        QVERIFY(!awaitTask(c->fetchDeleteImageProposedInstallation("p2")));
        QVERIFY(!awaitTask(c->fetchDeleteDocument("d2")));
        // The two refusals differ: a refused document removal is reported, a refused picture
        // removal shows nothing.
        QCOMPARE(snacks, QStringList({"Delete document unsuccessful"}));
    }

    void rowsByKindTitleDescriptionAndRemoval() {
        // Set up before the view, because building the row of p2 creates a video tile.
        FakePlayers players;
        MyjobsController* c = openReport(
            Json::array({reportImage("p1", "Proposed Installation", "Installation", "https://x/a.JPG", "Panel", "Dipasang"),
                         reportImage("p2", "Proposed Installation", "Installation", "https://x/b.mp4", "Video", nullptr, "6"),
                         reportImage("p3", "Proposed Installation", "Installation", "https://x/c.pdf", nullptr, "d"),
                         reportImage("p4", "Proposed Installation", "Installation", "https://x/d.heic", "H", "d", "6"),
                         reportImage("p5", "Proposed Installation", "Installation", "https://x/noext", "N", "d")}),
            Json::array());
        QVERIFY(c);
        ProposedInstalationMyJobsView view(*c);
        view.resize(1200, 900);
        view.show();
        QCOMPARE(view.variant(), ProposedInstallationReportView::Variant::MyJobs);
        const auto rows = view.findChildren<QWidget*>("engineeringReportEntry");
        QCOMPARE(rows.size(), qsizetype(5));
        const QStringList tiles{"pictureTile", "videoTile", "documentTile", "documentTile", "documentTile"};
        for (int i = 0; i < rows.size(); ++i) QVERIFY2(rows[i]->findChild<QWidget*>(tiles[i]), qPrintable(tiles[i]));
        QCOMPARE(rows[2]->findChild<QLabel*>("entryTitle")->text(), QString());
        // The full text is read from a property, since the label itself may show a shortened form.
        // A null description is replaced by this sentence, while a null title stays empty.
        QCOMPARE(rows[1]->findChild<QLabel*>("entryDescription")->property("fullText").toString(),
                 QString("No description available for this picture"));
        // Follows the uploaders 5, 6, 5, 6, 5: the signed-in engineer is "5" and can remove just
        // the entries with that id.
        const QList<bool> removable{true, false, true, false, true};
        for (int i = 0; i < rows.size(); ++i)
            QCOMPARE(bool(rows[i]->findChild<KitButton*>("removeSubjectButton")), removable[i]);
        QVERIFY(button(&view, "addPictureButton"));
        QVERIFY(button(&view, "savePictureButton"));
        QVERIFY(button(&view, "addFilesButton"));
        // With no report file there is no history to open.
        QVERIFY(!button(&view, "historyButton"));
        QVERIFY(view.findChild<QWidget*>("noReportFile"));
    }

    void anEmptyReportShowsBothEmptyStates() {
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        ProposedInstalationMyJobsView view(*c);
        QVERIFY(view.findChild<QWidget*>("noReportAttached"));
        QVERIFY(view.findChild<QWidget*>("noReportFile"));
        // The save button needs a picture to save, whereas adding one is possible on an empty
        // report too.
        QVERIFY(!button(&view, "savePictureButton"));
        QVERIFY(button(&view, "addPictureButton"));
    }

    void removingOnesOwnPictureAsksThenReloads() {
        MyjobsController* c = openReport(
            Json::array({reportImage("p1", "Proposed Installation", "Installation", "https://x/a.pdf", "Panel", "d")}),
            Json::array());
        QVERIFY(c);
        backend->onJson("DELETE", "/api/v1/lead/image/p1/delete", sample::ok(nullptr));
        // The reply without pictures has to be scripted before the click, since the removal loads
        // the job again.
        backend->onJson("GET", kReportDetail, sample::ok(jobWith(Json::array())));
        ProposedInstalationMyJobsView view(*c);
        // Noted before the click, so that topDialog can tell the question from the page and the
        // later check can see that it closed.
        const int depth = qb::Navigator::instance().depth();
        button(&view, "removeSubjectButton")->click();
        QWidget* question = topDialog(depth);
        QVERIFY(question);
        QVERIFY(buttonTexts(question).contains("Delete"));
        QVERIFY(buttonTexts(question).contains("Cancel"));
        for (auto* b : question->findChildren<KitButton*>())
            if (b->text() == u"Delete") b->click();
        QTRY_COMPARE(qb::Navigator::instance().depth(), depth);
        QTRY_VERIFY(view.findChild<QWidget*>("noReportAttached"));
        QCOMPARE(snacks, QStringList({"The picture has been successfully deleted"}));
    }

    void historyHeights_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<int>("height");
        // The newest file is shown in the box above, so the history has one row fewer than there
        // are files, at 66 each: 2 files give 66 and 4 give 3 x 66 = 198. With 5 files 264 would
        // be needed, and the height stops at 200.
        QTest::newRow("2") << 2 << 66;
        QTest::newRow("3") << 3 << 132;
        QTest::newRow("4") << 4 << 198;
        QTest::newRow("5") << 5 << 200;
        QTest::newRow("8") << 8 << 200;
    }
    void historyHeights() {
        QFETCH(int, files);
        QFETCH(int, height);
        QCOMPARE(ProposedInstallationReportView::historyHeight(files), height);
    }

    void historyDeletesOnlyOnesOwnOlderFiles() {
        Json docs = Json::array({reportDoc("d4", "Engineering Report", "Proposal", "2024-03-08T09:00:00.000000Z", "5"),
                                 reportDoc("d3", "Engineering Report", "Proposal", "2024-03-07T09:00:00.000000Z", "6"),
                                 reportDoc("d2", "Engineering Report", "Proposal", "2024-03-06T09:00:00.000000Z", "5"),
                                 reportDoc("d1", "Engineering Report", "Proposal", "2024-03-05T23:30:00.000000Z", "5")});
        MyjobsController* c = openReport(Json::array(), docs);
        QVERIFY(c);
        ProposedInstalationMyJobsView view(*c);
        QVERIFY(button(&view, "historyButton"));
        const int depth = qb::Navigator::instance().depth();
        view.openHistory();
        QWidget* history = topDialog(depth);
        QVERIFY(history);
        // The newest file d4 cannot be deleted here although the signed-in engineer uploaded it;
        // the box in question has no delete button at all.
        QCOMPARE(history->findChild<QWidget*>("inClientBox")->findChildren<KitButton*>("deleteReportFile").size(), qsizetype(0));
        auto* box = history->findChild<QScrollArea*>("historyBox");
        QVERIFY(box);
        QCOMPARE(box->height(), 198);
        auto rows = history->findChildren<QWidget*>("historyRow");
        // Four files less the newest leave three rows: d3, d2 and d1. Row 1 is therefore d2, which
        // is at index 2 in the reply.
        QCOMPARE(rows.size(), qsizetype(3));
        QCOMPARE(rows[0]->findChildren<KitButton*>("deleteReportFile").size(), qsizetype(0));  // by "6"
        QCOMPARE(rows[1]->findChildren<KitButton*>("deleteReportFile").size(), qsizetype(1));
        QCOMPARE(rows[2]->findChild<QLabel*>("reportFileDate")->text(), QString("05 March 2024 - 23:30:00"));
        // Deleting one: the open dialog follows the reloaded list.
        docs.erase(docs.begin() + 2);
        backend->onJson("DELETE", "/api/v1/lead/docs/d2/delete", sample::ok(nullptr));
        backend->onJson("GET", kReportDocs, sample::ok(docs));
        rows[1]->findChild<KitButton*>("deleteReportFile")->click();
        // The question lies above the open history dialog, so it is looked for one level higher.
        QWidget* question = topDialog(depth + 1);
        QVERIFY(question);
        // This label ends in a space, unlike the one in the picture's question, and the comparison
        // below is exact.
        QVERIFY(buttonTexts(question).contains("Delete "));
        for (auto* b : question->findChildren<KitButton*>())
            if (b->text() == u"Delete ") b->click();
        // The rows are searched again because the reload rebuilds them; the pointers in the older
        // list must not be used any more.
        QTRY_COMPARE(history->findChildren<QWidget*>("historyRow").size(), qsizetype(2));
        // Two rows are left: 2 x 66 = 132.
        QTRY_COMPARE(history->findChild<QScrollArea*>("historyBox")->height(), 132);
        QCOMPARE(snacks, QStringList({"Delete document successful"}));
    }

    // The text sizes of the report's rows and of the "History" dialog.
    void textSizes_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("points");
        QTest::addColumn<int>("weight");
        QTest::newRow("picture title") << "entryTitle" << 14 << int(QFont::DemiBold);
        QTest::newRow("description") << "entryDescription" << 12 << int(QFont::Normal);
        QTest::newRow("file date") << "reportFileDate" << 14 << int(QFont::DemiBold);
        QTest::newRow("In Client") << "inClientHeading" << 14 << int(QFont::Normal);
    }
    void textSizes() {
        QFETCH(QString, name);
        QFETCH(int, points);
        QFETCH(int, weight);
        // Two files are needed, so that the dialog has a newest file and a history row to show.
        MyjobsController* c = openReport(
            Json::array({reportImage("p1", "Proposed Installation", "Installation", "https://x/a.JPG", "Panel", "Dipasang")}),
            Json::array({reportDoc("d2", "Engineering Report", "Proposal", "2024-03-06T09:00:00.000000Z"),
                         reportDoc("d1", "Engineering Report", "Proposal", "2024-03-05T23:30:00.000000Z")}));
        QVERIFY(c);
        ProposedInstalationMyJobsView view(*c);
        const int depth = qb::Navigator::instance().depth();
        view.openHistory();
        QWidget* history = topDialog(depth);
        QVERIFY(history);
        QLabel* label = view.findChild<QLabel*>(name);
        // The row texts are found in the view itself, the "In Client" heading in the dialog, so
        // both are searched, the view first.
        if (!label) label = history->findChild<QLabel*>(name);
        QVERIFY(label);
        // The kit's text styles size their fonts in pixels.
        const int pixels = TextStyle{points, weight}.font().pixelSize();
        QCOMPARE(label->font().pixelSize(), pixels);
        QCOMPARE(int(label->font().weight()), weight);
    }

    void fileDatesReadAsSentInAnyZone_data() {
        QTest::addColumn<QByteArray>("zone");
        // The zones lie on both sides of UTC, so a conversion would show either way: 23:30 would
        // become 06:30 of the next day in Jakarta and 18:30 in New York.
        QTest::newRow("Jakarta") << QByteArray("Asia/Jakarta");
        QTest::newRow("New York") << QByteArray("America/New_York");
    }
    void fileDatesReadAsSentInAnyZone() {
        QFETCH(QByteArray, zone);
        // Set before the controller and the view exist, so the whole path from reply to label runs
        // in this zone.
        ReportZone z(zone.constData());
        MyjobsController* c = openReport(
            Json::array(), Json::array({reportDoc("d1", "Engineering Report", "Proposal", "2024-03-05T23:30:00.000000Z")}));
        QVERIFY(c);
        ProposedInstalationMyJobsView view(*c);
        QCOMPARE(view.findChild<QLabel*>("reportFileDate")->text(), QString("05 March 2024 - 23:30:00"));
    }

    void uploadDialogsStartCleanAndSave() {
        MyjobsController* c = openReport(Json::array(), Json::array());
        QVERIFY(c);
        ProposedInstalationMyJobsView view(*c);
        // Leftovers of an earlier upload, which opening the dialog has to clear.
        c->imageFile() = dir.filePath("old.png");
        c->titleUploadInstallation().current()->setText("old");
        const int depth = qb::Navigator::instance().depth();
        view.openPictureUpload();
        QWidget* dialog = topDialog(depth);
        QVERIFY(dialog);
        QVERIFY(c->imageFile()().isEmpty());
        QVERIFY(c->titleUploadInstallation().text().isEmpty());
        QVERIFY(button(dialog, "uploadPictureButton"));
        const QString file = dir.filePath("pick.png");
        QImage(20, 20, QImage::Format_RGB32).save(file);
        picker.picked = {file};
        button(dialog, "uploadPictureButton")->click();
        QTRY_VERIFY(dialog->findChild<QWidget*>("pickedPicturePreview"));
        // The preview takes the place of the upload button once a picture is picked.
        QVERIFY(!button(dialog, "uploadPictureButton"));
        backend->onJson("POST", "/api/v1/lead/image/store", sample::ok(Json::object()));
        for (auto* b : dialog->findChildren<KitButton*>())
            if (b->text() == u"Save") b->click();
        QTRY_COMPARE(backend->requestsTo("/api/v1/lead/image/store").size(), qsizetype(1));
        QTRY_COMPARE(snacks, QStringList({"Your image has been uploaded"}));
        // Checked without a retry: the dialog must already be closed when the success message has
        // been shown.
        QCOMPARE(qb::Navigator::instance().depth(), depth);
    }
};

QB_TEST(EngineeringReportTest)
#include "engineering_report_test.moc"
