// Writes PNGs of the stage pictures panel (empty, 3 and 9 items), its Edit Content (as the uploader
// and as another user), the upload dialog with picked files, its alert, the calendar and the
// removal question, over the demo back end, when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb
// with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "platform/desktop.h"
#include "platform/main_window.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QVBoxLayout>

using namespace crmfixture;

namespace {
struct PanelShotDesktop : qb::Desktop {
    QStringList files;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
};
}  // namespace

// Unlike the tests that check behaviour, these share one window, controller and demo back end for
// the whole run, and each test pushes its own page and pops it afterwards. An empty dir means that
// nothing was set up, so code that runs in that case has to check it before using the window or
// the back end.
class ProjectImageScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    ShotWindow shots;
    QString dir;
    // This and panel are QPointers because others own the objects: they turn null when the window
    // is closed or the page is popped.
    QPointer<CrmController> c;
    int baseDepth = 0;
    qb::RxList<StageMediaItem> list;
    QPointer<ProjectImage> panel;
    PanelShotDesktop desktop;
    QTemporaryDir files;

    // The name becomes part of the file name: "calendar" is written as stage_panel_calendar.png. A
    // failed save marks the test as failed, but QVERIFY leaves only this helper, so the calling
    // test goes on.
    void grab(const QString& name) {
        QTest::qWait(700);  // pictures and dialogs settle before grabbing
        QVERIFY(shots.window->grab().save(QDir(dir).filePath("stage_panel_" + name + ".png")));
    }
    QList<StageMediaItem> items(int n) {
        QList<StageMediaItem> out;
        // Nine kinds for the largest panel, so that a video (third) and a document (fifth) appear
        // among the pictures. With three items the video is already included.
        static const char* kinds[] = {"jpg", "jpg", "mp4", "jpg", "pdf", "jpg", "jpg", "jpg", "jpg"};
        for (int i = 0; i < n; ++i) {
            const QString ext = QString::fromLatin1(kinds[i % 9]);
            // The addresses point at the fake back end, so no outside network is needed. The day
            // is 1 + i % 9 because the "0" before it is fixed text: it runs from 01 to 09 and then
            // starts again. Uploaders alternate, "1" for the odd ids and "4" for the even ones.
            out.append({.id = QString::number(i + 1),
                        .url = backend->baseUrl() + QStringLiteral("stage-pictures/Shipping %1.%2").arg(i + 1).arg(ext),
                        .desc = QStringLiteral("Panel dikirim dengan truk %1").arg(i + 1),
                        .date = QStringLiteral("2026-03-0%1").arg(1 + i % 9),
                        .createdBy = i % 2 ? QStringLiteral("4") : QStringLiteral("1")});
        }
        return out;
    }
    // Role, user and items are set before the panel is built, so its first drawing already shows
    // them. The layout makes host the panel's parent, and both go away with the page.
    void showPanel(int n, const QString& role, const QString& userId) {
        c->shared().userRole = role;
        c->shared().idCreated = userId;
        list.assign(items(n));
        CrmController* ctl = c;
        auto* host = new QWidget;
        host->setObjectName("panelHost");
        host->setStyleSheet("#panelHost { background: white; }");
        auto* v = new QVBoxLayout(host);
        panel = new ProjectImage({.controller = ctl,
                                  .pictures = {list.signal(), [this] { return list(); }},
                                  .category = QStringLiteral("Logistic"),
                                  .title = QStringLiteral("Shipping"),
                                  .hint = QStringLiteral("Foto bukti saat pengiriman")});
        v->addWidget(panel);
        v->addStretch();
        qb::Navigator::instance().pushPage([host] { return host; });
    }
    // Does nothing when the button is missing, so a renamed button shows up as a wrong picture and
    // not as a failure.
    static void press(const char* name) {
        QWidget* top = qb::Navigator::instance().currentWidget();
        if (auto* b = top ? top->findChild<QAbstractButton*>(name) : nullptr) b->click();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        resetApp();
        backend = new FakeBackend(this);
        QVERIFY(startDemo(*backend));
        QVERIFY(shots.open());
        c = shots.crm;
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p-201"));
        // Taken after the window has opened and before any panel is pushed; cleanup() returns to
        // this depth.
        baseDepth = qb::Navigator::instance().depth();
        qb::Desktop::setInstance(&desktop);
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanup() {
        auto& nav = qb::Navigator::instance();
        // Also stops when pop() returns false, so a route that will not close cannot keep the loop
        // running.
        while (!dir.isEmpty() && nav.depth() > baseDepth && nav.pop()) {
        }
    }
    void cleanupTestCase() {
        qb::Desktop::setInstance(nullptr);
        shots.close();
    }

    void panels_data() {
        QTest::addColumn<int>("items");
        QTest::newRow("empty") << 0;
        QTest::newRow("three") << 3;
        QTest::newRow("nine") << 9;
    }
    void panels() {
        QFETCH(int, items);
        showPanel(items, "Sales", "1");
        // The row's tag names the picture, so tags have to be unique and fit for a file name;
        // hence the underscore in "another_user".
        grab(QTest::currentDataTag());
    }
    void editContent_data() {
        QTest::addColumn<QString>("userId");
        // User "1" uploaded the odd items and "9" none, so the two pictures differ in their delete
        // marks.
        QTest::newRow("uploader") << "1";
        QTest::newRow("another_user") << "9";
    }
    void editContent() {
        QFETCH(QString, userId);
        showPanel(9, "Sales", userId);
        panel->openEditContent();
        grab(QString("edit_content_") + QTest::currentDataTag());
    }
    // One pass through the dialogs in the order a user meets them; each step relies on the route
    // left on top by the step before.
    void uploadAlertCalendarRemoval() {
        showPanel(3, "Administrator", "1");
        panel->openEditContent();
        panel->openUpload();
        QStringList picked;
        for (const char* name : {"kirim-1.png", "kirim-2.mp4", "surat-jalan.pdf"}) {
            QFile f(files.filePath(name));
            QVERIFY(f.open(QIODevice::WriteOnly));
            // Only the PNG has real picture data, since its preview is drawn. The video and the
            // document need no more than a name with the right extension.
            if (QString(name).endsWith(".png")) {
                QImage img(80, 60, QImage::Format_RGB32);
                img.fill(QColor(0xE1, 0x1F, 0x26));
                img.save(&f, "PNG");
            } else {
                f.write("demo");
            }
            picked << f.fileName();
        }
        desktop.files = picked;
        press("uploadChoose");
        grab("upload_picked");
        QWidget* top = qb::Navigator::instance().currentWidget();
        if (auto* cal = top->findChild<QWidget*>("projectUploadCalendarButton")) QTest::mouseClick(cal, Qt::LeftButton);
        grab("calendar");
        press("projectUploadDateSave");
        // The alert appears because files have been picked; without them "Cancel" would not ask.
        press("uploadCancel");
        grab("alert");
        // Two pops close the alert and the route under it before the removal question is opened.
        qb::Navigator::instance().pop();
        qb::Navigator::instance().pop();
        panel->openRemoval("2");
        grab("removal_question");
    }
};

QB_TEST(ProjectImageScreenshots)
#include "project_image_screenshots_test.moc"
