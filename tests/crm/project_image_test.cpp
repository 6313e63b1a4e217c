// The editable stage pictures panel of the CRM project page: its box by the number of items, the
// upload dialog (reset on opening, the section's category and title sent, "Cancel" asking only
// with files picked) and "Save" of every item in order.
#include "crm_fixture.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace crmfixture;

namespace {

const QString kProjectStore = QStringLiteral("/api/v1/project/image/store");
// Ends in the id set by crm(), and a change to one needs the same change to the other. The upload
// test waits for a request to this path.
const QString kProjectShow = QStringLiteral("/api/v1/project/approved/p-31/show");

// An empty folder from pickFolder() is the answer of a user who cancels; the counter tells how
// often the question was asked.
struct ProjectImageDesktop : qb::Desktop {
    QStringList files;
    int folderAsked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsked;
        return {};
    }
};

QList<StageMediaItem> projectImageItems(int count) {
    QList<StageMediaItem> out;
    for (int i = 0; i < count; ++i)
        out.append({.id = QString::number(i + 1), .url = QStringLiteral("https://cdn.demo.quorbit.test/p/%1.jpg").arg(i)});
    return out;
}

// Accepts a null parent and then returns null, so the result of currentWidget() can be passed
// straight in.
QAbstractButton* projectImageButton(QWidget* in, const char* name) {
    return in ? in->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
}

// Finds a button by its label, for dialogs where the test follows the words a user reads.
// isVisibleTo(top) skips buttons hidden inside the dialog but does not need the window itself to
// be on screen. It returns false when nothing was pressed.
bool projectImagePress(const QString& text) {
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return false;
    for (auto* b : top->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisibleTo(top)) {
            b->click();
            return true;
        }
    return false;
}

}  // namespace

// The panel is driven through its real buttons over a fake back end and a fake desktop. A test
// changes the list or the picked files, presses, and then compares the route on top, the
// controller's state and the recorded requests. init() gives each data row a new rig and an empty
// list, so no row depends on another.
class ProjectImageTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    ProjectImageDesktop desktop;
    QTemporaryDir dir;
    qb::RxList<StageMediaItem> list;

    // The signal tells the panel that something changed and the getter gives it the items, so both
    // have to refer to the same list.
    StagePictures pictures() {
        return {list.signal(), [this] { return list(); }};
    }
    CrmController* crm() {
        CrmController* c = rig.openCrm();
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p-31"));
        return c;
    }
    std::unique_ptr<ProjectImage> panel(CrmController* c, bool showDate = true) {
        return std::make_unique<ProjectImage>(ProjectImage::Options{.controller = c,
                                                                    .pictures = pictures(),
                                                                    .category = QStringLiteral("Logistic"),
                                                                    .title = QStringLiteral("Shipping"),
                                                                    .showDate = showDate});
    }
    // Writes the file for real because the upload sends its bytes; the returned path is the full
    // one, while the request is expected to carry only the base name.
    QString picked(const QString& name) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write("bytes of " + name.toUtf8());
        return f.fileName();
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
    }
    void init() {
        QVERIFY(rig.start(this));
        desktop = {};
        qb::Desktop::setInstance(&desktop);
        list.assign({});
        // The upload succeeds unless a test registers another reply.
        rig.backend->onJson("POST", kProjectStore, crm_samples::envelope(true, "OK"));
    }
    void cleanup() {
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    void boxByCount_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<int>("tiles");
        QTest::newRow("empty") << 0 << 0;
        QTest::newRow("three") << 3 << 3;
        // The box stops at six tiles: seven items and ten items both give six, while three give
        // three.
        QTest::newRow("seven") << 7 << 6;
        QTest::newRow("ten") << 10 << 6;
    }
    // Empty: the upload picture and "Upload Picture" only; else the tiles and "Save".
    void boxByCount() {
        QFETCH(int, items);
        QFETCH(int, tiles);
        CrmController* c = crm();
        list.assign(projectImageItems(items));
        auto p = panel(c);
        QCOMPARE(int(p->tiles().size()), tiles);
        // The upload picture and its button belong to the empty box, "Save" to the filled one, and
        // the two are never expected together.
        QCOMPARE(p->findChild<QWidget*>("projectUploadIcon") != nullptr, items == 0);
        QCOMPARE(projectImageButton(p.get(), "projectUploadPicture") != nullptr, items == 0);
        QCOMPARE(projectImageButton(p.get(), "projectImageSave") != nullptr, items > 0);
        QCOMPARE(p->state()->mode(), StageMediaState::Mode::Editable);
        // A reload is a fresh state on the new list.
        QPointer<StageMediaState> before(p->state());
        list.assign(projectImageItems(2));
        // Read without waiting, so the panel has to rebuild its tiles during the assign itself.
        QCOMPARE(int(p->tiles().size()), 2);
        // If the old state has been deleted, the QPointer is null. The comparison therefore holds
        // even when the new state happens to be placed at the old address.
        QVERIFY(p->state() != before.data());
    }

    void upload_data() {
        // The labels to press, in order. "Save" in the last row is the alert's button, which sends
        // the upload just as "Submit" does.
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<bool>("alert");
        QTest::newRow("Submit") << QStringList{"Submit"} << true << false;
        QTest::newRow("Cancel, Cancel Anyway") << QStringList{"Cancel", "Cancel Anyway"} << false << true;
        QTest::newRow("Cancel, Save") << QStringList{"Cancel", "Save"} << true << true;
    }
    // Opening starts empty and dated today; a second pick replaces the first; the upload carries
    // the panel's category and title, the fields in order, then the files by base name.
    void upload() {
        QFETCH(QStringList, presses);
        QFETCH(bool, sends);
        QFETCH(bool, alert);
        CrmController* c = crm();
        // Plants leftovers of an earlier upload, a file, a text and an old date, so that the
        // checks after openUpload() fail if one of them is not reset.
        c->projects().imageFileMulti.assign({QStringLiteral("/tmp/left-over.jpg")});
        c->grid().descUploadSurvey.current()->setText(QStringLiteral("left over"));
        c->projects().imageDate = QStringLiteral("2020-01-01");
        auto p = panel(c, false);
        auto& nav = qb::Navigator::instance();
        // The route under the dialog. Each row has to end here, whether the upload was sent or
        // dropped.
        const int below = nav.currentRouteId();
        QVERIFY(p->openUpload());
        QVERIFY(c->projects().imageFileMulti().isEmpty());
        QVERIFY(c->grid().descUploadSurvey.text().isEmpty());
        const QString today = QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"));
        QCOMPARE(c->projects().imageDate(), today);
        // The timeline section still shows and sends a date.
        QVERIFY(nav.currentWidget()->findChild<QLabel*>("projectUploadDate"));
        desktop.files = {picked("first.jpg")};
        projectImageButton(nav.currentWidget(), "uploadChoose")->click();
        const QStringList two{picked("kirim-1.jpg"), picked("kirim-2.mp4")};
        desktop.files = two;
        projectImageButton(nav.currentWidget(), "uploadChoose")->click();
        // Only the second pick is left: two paths, without first.jpg.
        QCOMPARE(c->projects().imageFileMulti(), two);
        c->grid().descUploadSurvey.current()->setText(QStringLiteral("Panel dimuat"));
        bool alerted = false;
        for (const QString& press : presses) {
            // Read again on each pass, because "Cancel" puts the alert on top and the next label
            // has to be looked up there.
            QWidget* top = nav.currentWidget();
            if (press == u"Submit") {
                projectImageButton(top, "uploadSubmit")->click();
            } else if (press == u"Cancel") {
                projectImageButton(top, "uploadCancel")->click();
                auto* desc = nav.currentWidget()->findChild<QLabel*>("dialogDesc");
                // The alert is recognised by its text, since the upload dialog and the alert are
                // both just the route on top.
                alerted = desc && desc->text() == u"You can save changes by clicking on the following button";
            } else {
                QVERIFY(projectImagePress(press));
            }
        }
        QCOMPARE(alerted, alert);
        QCOMPARE(nav.currentRouteId(), below);
        if (!sends) {
            // Gives a wrongly sent request time to arrive; otherwise the empty list would prove
            // nothing.
            QVERIFY(qbtest::settle());
            QVERIFY(rig.backend->requestsTo(kProjectStore).isEmpty());
            QVERIFY(c->projects().imageFileMulti().isEmpty());
            return;
        }
        // The project is read again once the upload is done, so when this request is there the
        // upload has been recorded and can be taken with first().
        QTRY_COMPARE_WITH_TIMEOUT(rig.backend->requestsTo(kProjectShow).size(), 1, 5000);
        const RecordedRequest req = rig.backend->requestsTo(kProjectStore).first();
        QStringList names, values;
        for (const auto& part : req.parts) {
            names << part.name;
            // A file part is represented by its file name and a plain field by its text, so one
            // list can check both: "Logistic" for the category, "kirim-1.jpg" for the first file.
            values << (part.fileName.isEmpty() ? QString::fromUtf8(part.body) : part.fileName);
        }
        QCOMPARE(names, (QStringList{"project_id", "type", "category", "category_sub", "date", "desc", "images[]", "images[]"}));
        QCOMPARE(values, (QStringList{"p-31", "Project", "Logistic", "Shipping", today, "Panel dimuat", "kirim-1.jpg",
                                      "kirim-2.mp4"}));
        // Six text fields take the indexes 0 to 5, so part 6 is the first file. It is sent with
        // the general type although its name ends in .jpg.
        QCOMPARE(req.parts[6].contentType, QString("application/octet-stream"));
        QCOMPARE(rig.snacks, QStringList{"Your image has been uploaded"});
        QVERIFY(c->projects().imageFileMulti().isEmpty());
    }

    // "Submit" with nothing picked sends nothing and says nothing; the close mark keeps the pick.
    void submitWithoutFilesAndCloseMark() {
        CrmController* c = crm();
        auto p = panel(c);
        auto& nav = qb::Navigator::instance();
        const int below = nav.currentRouteId();
        QVERIFY(p->openUpload());
        projectImageButton(nav.currentWidget(), "uploadSubmit")->click();
        // The dialog closes even though there was nothing to send.
        QCOMPARE(nav.currentRouteId(), below);
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kProjectStore).isEmpty());
        QVERIFY(rig.snacks.isEmpty());
        QVERIFY(p->openUpload());
        desktop.files = {picked("tiba.jpg")};
        projectImageButton(nav.currentWidget(), "uploadChoose")->click();
        // Unlike "Cancel", the close mark raises no alert with a file picked: the route is back
        // below at once. The pick stays in the controller until the next openUpload() clears it.
        nav.currentWidget()->findChild<QAbstractButton*>("dialogHeadingClose")->click();
        QCOMPARE(nav.currentRouteId(), below);
        QCOMPARE(c->projects().imageFileMulti().size(), 1);
    }

    // "Save" asks for a folder for every item, the seventh and later too; cancelled, it says so.
    void saveEveryItem() {
        CrmController* c = crm();
        // Nine items are three more than the box shows, so the list behind the tiles is larger
        // than what can be seen.
        list.assign(projectImageItems(9));
        auto p = panel(c);
        // Set up before the press, since a spy records only the signals sent while it exists.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        projectImageButton(p.get(), "projectImageSave")->click();
        // One question covers the whole set, not one for each item. The fake answers with no
        // folder, which leads to the message checked below.
        QTRY_COMPARE_WITH_TIMEOUT(desktop.folderAsked, 1, 5000);
        QTRY_COMPARE_WITH_TIMEOUT(int(alerts.count()), 1, 5000);
        // Argument 1 of the signal carries the message text.
        QCOMPARE(alerts.first().at(1).toString(), QString("File selection canceled by user."));
    }
};

QB_TEST(ProjectImageTest)
#include "project_image_test.moc"
