// The stage pictures panel's Edit Content (every item, the "+" tile, the delete mark by who
// uploaded), the removal by the tapped item's id, the upload's failures and its calendar, and a
// picked video or document opened before the upload.
#include "crm_fixture.h"
#include "fake_player.h"
#include "infrastructure/component/atom/date/calendar_picker.h"
#include "infrastructure/component/atom/date/date_veltaro_costum.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDate>
#include <QFile>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

using namespace crmfixture;

namespace {

const QString kEditStore = QStringLiteral("/api/v1/project/image/store");
// Holds the id that crm() puts into projectId. The two have to change together, because the
// removal test counts the reloads sent to this exact path.
const QString kEditShow = QStringLiteral("/api/v1/project/approved/p-41/show");

// Stands in for the platform's file dialogs: pickFiles() hands back whatever the test put into
// files, whatever filter it is given, and openFile() only records the path and reports success, so
// no program is started.
struct EditContentDesktop : qb::Desktop {
    QStringList files;
    QStringList opened;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
    bool openFile(const QString& path) override {
        opened << path;
        return true;
    }
};

// Items "1".."count", uploaded by "7" and "8" in turn; the last without an uploader.
QList<StageMediaItem> editContentItems(int count) {
    // Ids count from one but rows and picture names from zero, so id "2" sits in row 1 with
    // picture 1.jpg. The check for the last item comes before the alternation: four items get the
    // uploaders "7", "8", "7" and none, although the fourth would otherwise get "8".
    QList<StageMediaItem> out;
    for (int i = 0; i < count; ++i)
        out.append({.id = QString::number(i + 1),
                    .url = QStringLiteral("https://cdn.demo.quorbit.test/p/%1.jpg").arg(i),
                    .createdBy = i == count - 1 ? QString() : (i % 2 ? QStringLiteral("8") : QStringLiteral("7"))});
    return out;
}

// Looks only in the route on top, so Edit Content has to be open and uncovered when this is
// called; otherwise the result is null. The fixed size makes the visible area the same in each
// test. Callers still wait for cellWidget() before reading a cell.
EditContentGrid* editGrid() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    auto* grid = top ? top->findChild<EditContentGrid*>() : nullptr;
    if (grid) {
        grid->resize(480, 230);
        grid->showVisible();
    }
    return grid;
}

// A project reply whose images are `ids` in that order.
qb::Json editProjectReply(const QStringList& ids) {
    // The ids given here are the whole project after the reload. The removal test passes {"3",
    // "1"}, leaving out "2" as a server would after deleting it.
    qb::Json images = qb::Json::array();
    for (const QString& id : ids)
        images.push_back({{"id", id.toStdString()}, {"project_id", "p-41"}, {"type", "Project"}, {"category", "Logistic"},
                          {"category_sub", "Shipping"}, {"image", "https://cdn.demo.quorbit.test/p/" + id.toStdString() + ".jpg"},
                          {"created_by", "7"}});
    return crm_samples::envelope(true, "OK", {{"id", "p-41"}, {"images", images}});
}

}  // namespace

// Each test opens a controller on the rig's fake back end, builds a ProjectImage over the shared
// list and then works through the dialogs that the panel pushes on the navigator. The result is
// read from the requests recorded by the back end, the rig's snacks, the current route and the
// fake desktop. The panel is local to each test, so it is destroyed before cleanup() stops the
// rig.
class ProjectImageEditTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    EditContentDesktop desktop;
    QTemporaryDir dir;
    // The panel reads this through a signal and a getter, so assigning to it in the middle of a
    // test plays the part of a reload from the server.
    qb::RxList<StageMediaItem> list;

    // Role and user id decide who may delete, so they are stored before the panel is built. The
    // defaults make the user a "Sales" person who uploaded the odd items of editContentItems(),
    // apart from the last one.
    CrmController* crm(const QString& role = QStringLiteral("Sales"), const QString& userId = QStringLiteral("7")) {
        CrmController* c = rig.openCrm(role);
        c->shared().userRole = role;
        c->shared().idCreated = userId;
        c->projects().projectId.set(c->projects().ticket(), QStringLiteral("p-41"));
        return c;
    }
    // The getter captures this and reads list at each call, so the panel sees the current items
    // and not those from the time it was built. The caller has to hold the result for as long as
    // its dialogs are in use.
    std::unique_ptr<ProjectImage> panel(CrmController* c, bool showDate = true) {
        return std::make_unique<ProjectImage>(ProjectImage::Options{.controller = c,
                                                                    .pictures = {list.signal(), [this] { return list(); }},
                                                                    .category = QStringLiteral("Logistic"),
                                                                    .title = QStringLiteral("Shipping"),
                                                                    .showDate = showDate});
    }
    // Makes a real file, since the upload reads it from disk. The file is closed when f goes out
    // of scope, so the caller gets the full path of a finished file.
    QString file(const QString& name) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write("bytes of " + name.toUtf8());
        return f.fileName();
    }
    // Searches the route on top at the moment of the call. The same name can therefore give
    // another widget, or null, once a dialog has opened or closed, and the result should not be
    // kept across such a step.
    static QAbstractButton* button(const char* name) {
        QWidget* top = qb::Navigator::instance().currentWidget();
        return top ? top->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    }

private slots:
    void initTestCase() {
        installRoutes();
        QVERIFY(dir.isValid());
    }
    void init() {
        QVERIFY(rig.start(this));
        // Qt Test runs init() before each data row, so this drops the files and the opened paths
        // left by the row before.
        desktop = {};
        qb::Desktop::setInstance(&desktop);
        list.assign({});
    }
    void cleanup() {
        // The navigator and the panel code reach the desktop through this global pointer, so it is
        // cleared while the fake still exists.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    void editContentShowsEveryItem_data() {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("showDate");
        QTest::newRow("three") << 3 << true;
        // Ten goes past the six tiles that the panel itself shows, so a grid filled from the tiles
        // alone would fail here.
        QTest::newRow("ten") << 10 << true;
        QTest::newRow("timeline") << 4 << false;
    }
    void editContentShowsEveryItem() {
        QFETCH(int, items);
        QFETCH(bool, showDate);
        CrmController* c = crm();
        list.assign(editContentItems(items));
        auto p = panel(c, showDate);
        QCOMPARE(p->findChild<QWidget*>("stageDate") != nullptr, showDate);
        auto* edit = p->findChild<QAbstractButton*>("projectImageEditContent");
        QVERIFY(edit);
        edit->click();
        EditContentGrid* grid = editGrid();
        QVERIFY(grid);
        // The extra row is the "+" tile: three items give four rows, and the reload to two items
        // below gives three.
        QCOMPARE(grid->contentModel()->rowCount(), items + 1);
        QTRY_VERIFY(grid->cellWidget(0));
        QVERIFY(qb::Navigator::instance().currentWidget()->findChild<QWidget*>("editContentNotes"));
        QCOMPARE(qb::Navigator::instance().currentWidget()->findChild<QWidget*>("editContentDate") != nullptr, showDate);
        // A reload while open: the grid follows the new list.
        list.assign(editContentItems(2));
        // The grid pointer is the one taken before the reload, so this also requires the open
        // dialog to keep its grid and update it in place.
        QTRY_COMPARE(grid->contentModel()->rowCount(), 3);
        QVERIFY(qb::Navigator::instance().currentWidget()->findChild<QWidget*>("editContentNotes"));
    }

    void deleteMark_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("userId");
        QTest::addColumn<QList<bool>>("marks");  // items 1 (by "7"), 2 (by "8"), 3 (nobody)
        QTest::newRow("uploader") << "Sales" << "7" << QList<bool>{true, false, false};
        // The id "1" uploaded none of the items, so all three marks come from the role alone.
        QTest::newRow("Administrator") << "Administrator" << "1" << QList<bool>{true, true, true};
        QTest::newRow("another user") << "Sales" << "9" << QList<bool>{false, false, false};
        // Here the user id and the third item's uploader are both empty. The expected false says
        // that two empty ids do not count as the same person.
        QTest::newRow("no stored id") << "Sales" << "" << QList<bool>{false, false, false};
    }
    void deleteMark() {
        QFETCH(QString, role);
        QFETCH(QString, userId);
        QFETCH(QList<bool>, marks);
        CrmController* c = crm(role, userId);
        list.assign(editContentItems(3));
        auto p = panel(c);
        QVERIFY(p->openEditContent());
        EditContentGrid* grid = editGrid();
        QTRY_VERIFY(grid->cellWidget(2));
        for (int i = 0; i < 3; ++i) {
            // Checks the rule and the cell drawn from it separately, so a mark that disagrees with
            // canDelete() is noticed.
            QCOMPARE(p->canDelete(i), marks[i]);
            QCOMPARE(grid->cellWidget(i)->findChild<QWidget*>("editContentDelete") != nullptr, marks[i]);
        }
    }

    void removalByTappedId_data() {
        QTest::addColumn<int>("httpStatus");
        // The status field inside the reply, apart from the HTTP status. "refused" is the case
        // where the transport succeeds with 200 and only this field says no.
        QTest::addColumn<bool>("status");
        QTest::newRow("done") << 200 << true;
        QTest::newRow("refused") << 200 << false;
        QTest::newRow("forbidden") << 403 << false;
        QTest::newRow("server error") << 500 << false;
    }
    void removalByTappedId() {
        QFETCH(int, httpStatus);
        QFETCH(bool, status);
        CrmController* c = crm("Administrator", "1");
        rig.backend->onJson("GET", kEditShow, editProjectReply({"3", "1"}));
        rig.backend->onJson("DELETE", "/api/v1/project/image/2/delete", crm_samples::envelope(status, "m"), httpStatus);
        list.assign(editContentItems(3));
        auto p = panel(c);
        auto& nav = qb::Navigator::instance();
        QVERIFY(p->openEditContent());
        // Kept to show at the end that the confirmation closes the question alone and leaves Edit
        // Content on top.
        const int editRoute = nav.currentRouteId();
        EditContentGrid* grid = editGrid();
        QTRY_VERIFY(grid->cellWidget(1));
        // Row 1 shows the item with id "2", which is why the DELETE reply above is registered for
        // that id.
        QWidget* mark = grid->cellWidget(1)->findChild<QWidget*>("editContentDelete");
        QVERIFY(mark);
        QTest::mouseClick(mark, Qt::LeftButton);
        QTRY_VERIFY(nav.currentWidget()->findChild<QLabel*>("deleteImageQuestion"));
        // Reloaded in another order before the confirmation.
        list.assign({editContentItems(3)[2], editContentItems(3)[1], editContentItems(3)[0]});
        QVERIFY(button("dialogOutlinedButton"));
        // In this question the outlined button confirms and the filled one cancels, as
        // removalCancelSendsNothing() shows.
        button("dialogOutlinedButton")->click();
        // One reload is expected whatever the answer was, after a refusal or an HTTP error too.
        // Waiting for it first also lets the removal run before the requests and snacks are
        // counted.
        QTRY_COMPARE(rig.backend->requestsTo(kEditShow).size(), 1);
        QCOMPARE(rig.backend->requestsTo("/api/v1/project/image/2/delete").size(), 1);
        QCOMPARE(rig.snacks.contains("The picture has been successfully deleted"), status);
        // A failed removal is silent: neither the success text nor an error appears.
        if (!status) QVERIFY(rig.snacks.isEmpty());
        QCOMPARE(nav.currentRouteId(), editRoute);
    }

    void removalCancelSendsNothing() {
        CrmController* c = crm("Administrator", "1");
        list.assign(editContentItems(2));
        auto p = panel(c);
        QVERIFY(p->openRemoval("1"));
        // An id that is not in the list opens no question and returns false, so the question for
        // "1" is still on top for the next click.
        QVERIFY(!p->openRemoval("404"));
        button("dialogFilledButton")->click();
        // Without this wait the check below would pass even if a request were about to be sent.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo("/api/v1/project/image/1/delete").isEmpty());
    }

    void uploadFailures_data() {
        QTest::addColumn<int>("httpStatus");
        QTest::addColumn<bool>("status");
        QTest::addColumn<bool>("fileGone");
        QTest::newRow("refused") << 200 << false << false;
        QTest::newRow("forbidden") << 403 << false << false;
        QTest::newRow("server error") << 500 << false << false;
        // The back end would accept this upload, so the failure can only come from the missing
        // local file.
        QTest::newRow("file gone before Submit") << 200 << true << true;
    }
    void uploadFailures() {
        QFETCH(int, httpStatus);
        QFETCH(bool, status);
        QFETCH(bool, fileGone);
        rig.backend->onJson("POST", kEditStore, crm_samples::envelope(status, "m"), httpStatus);
        CrmController* c = crm();
        auto p = panel(c);
        QVERIFY(p->openUpload());
        const QString picked = file("gone.jpg");
        desktop.files = {picked};
        button("uploadChoose")->click();
        // Removed after the pick and before "Submit", so the path is already in the picked files
        // when the upload tries to read it.
        if (fileGone) QVERIFY(QFile::remove(picked));
        button("uploadSubmit")->click();
        QTRY_COMPARE(rig.snacks.size(), 1);
        // Only the beginning is compared, because the rest of the message depends on the kind of
        // failure.
        QVERIFY2(rig.snacks.first().startsWith("Unable to upload picture: "), qPrintable(rig.snacks.first()));
        // The next opening starts empty.
        QVERIFY(p->openUpload());
        QVERIFY(c->projects().imageFileMulti().isEmpty());
    }

    void calendarRefusesTomorrow() {
        CrmController* c = crm();
        // Built without the stage date, yet the upload dialog opened from it still has its own
        // date and calendar.
        auto p = panel(c, false);
        QVERIFY(p->openUpload());
        QCOMPARE(qb::Navigator::instance().currentWidget()->findChild<QLabel*>("projectUploadDate")->text(),
                 QLocale(QLocale::English).toString(QDate::currentDate(), "dd MMMM yyyy"));
        auto* open = qb::Navigator::instance().currentWidget()->findChild<QWidget*>("projectUploadCalendarButton");
        QVERIFY(open);
        const int uploadRoute = qb::Navigator::instance().currentRouteId();
        QTest::mouseClick(open, Qt::LeftButton);
        auto* picker = qb::Navigator::instance().currentWidget()->findChild<DateVeltaroCostum*>("projectUploadDatePicker");
        QVERIFY(picker);
        // Tomorrow is refused while a day in the past is accepted, so the limit is an upper one
        // and today's date may be lowered.
        QVERIFY(!picker->picker()->isSelectable(QDate::currentDate().addDays(1)));
        QVERIFY(picker->picker()->isSelectable(QDate::currentDate().addDays(-3)));
        // Sets the date in the controller instead of clicking a day. It is stored as "2024-01-05",
        // and after saving the label has to show the same day as "05 January 2024".
        c->projects().imageDate = QDate(2024, 1, 5).toString("yyyy-MM-dd");
        button("projectUploadDateSave")->click();
        QCOMPARE(qb::Navigator::instance().currentRouteId(), uploadRoute);
        QCOMPARE(qb::Navigator::instance().currentWidget()->findChild<QLabel*>("projectUploadDate")->text(),
                 QString("05 January 2024"));
    }

    void pickedFilesOpenBeforeUpload() {
        // Declared first so that it is in place before the video opens and still there when its
        // last player is read.
        FakePlayers players;
        CrmController* c = crm();
        auto p = panel(c);
        QVERIFY(p->openUpload());
        const QString video = file("kirim.mp4");
        const QString doc = file("surat.pdf");
        desktop.files = {video, doc};
        button("uploadChoose")->click();
        QCOMPARE(c->projects().imageFileMulti().size(), 2);
        auto& nav = qb::Navigator::instance();
        const int uploadRoute = nav.currentRouteId();
        QWidget* videoMark = nav.currentWidget()->findChild<QWidget*>("mediaUploadVideo");
        QWidget* docMark = nav.currentWidget()->findChild<QWidget*>("mediaUploadDocument");
        QVERIFY(videoMark && docMark);
        QTest::mouseClick(videoMark, Qt::LeftButton);
        QTRY_VERIFY(nav.currentRouteId() != uploadRoute);
        QVERIFY(players.last());
        // Nothing has been uploaded yet, so the player has to be given the local path and not an
        // address.
        QVERIFY(players.last()->commands.contains("openLocal " + video));
        nav.popRoute(nav.currentRouteId());
        QTRY_COMPARE(nav.currentRouteId(), uploadRoute);
        QTest::mouseClick(docMark, Qt::LeftButton);
        QTRY_VERIFY(nav.currentRouteId() != uploadRoute);
        // The button is found by its text; it stays null if the document's page has no such
        // button.
        QAbstractButton* open = nullptr;
        for (auto* b : nav.currentWidget()->findChildren<QAbstractButton*>())
            if (b->text() == u"Open Document") open = b;
        QVERIFY(open);
        open->click();
        // Comparing the whole list also shows that the video did not go through openFile().
        QCOMPARE(desktop.opened, QStringList{doc});
    }
};

// The generated .moc file is included below because a Q_OBJECT class declared in a .cpp file needs
// its meta-object code in the same file.
QB_TEST(ProjectImageEditTest)
#include "project_image_edit_test.moc"
