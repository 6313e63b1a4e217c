// The report tabs: the assigned engineers, the engineering report with its media tiles and
// report file, and the print page's cover with its dialog, removal, upload and reloads.
#include "crm_fixture.h"
#include "fake_player.h"
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/assigment_engineer_report_view.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposed_installation_report_view.h"
#include "infrastructure/component/molekul/crm/view/printreport/cover_print_view.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "report_test_host.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QBuffer>
#include <QLabel>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <cstdlib>
#include <ctime>

namespace {

using Engineer = crm::lead_detail::Engineer;
using Entry = crm::lead_detail::Cover;
using Kind = ProposedInstallationReportView::MediaKind;

Engineer engineer(const char* first, const char* middle, const char* last, const char* email, QString picture = {}) {
    Engineer e;
    e.user.emplace();
    if (first) e.user->firstName = QString::fromUtf8(first);
    if (middle) e.user->middleName = QString::fromUtf8(middle);
    if (last) e.user->lastName = QString::fromUtf8(last);
    if (email) e.user->email = QString::fromUtf8(email);
    if (!picture.isEmpty()) e.user->picture = picture;
    return e;
}

// Passing null for "sub" or "desc" leaves that field unset, which differs from setting it to an
// empty text.
Entry entry(const QString& image, const char* sub = "Panel", const char* desc = "Dipasang di atap timur") {
    Entry e;
    e.image = image;
    if (sub) e.categorySub = QString::fromUtf8(sub);
    if (desc) e.desc = desc;
    return e;
}

// The creation time stays a text with its zone, so the view under test has to interpret it.
crm::lead_document::Datum reportFile(const char* file, const char* createdAt) {
    crm::lead_document::Datum d;
    d.file = QString::fromUtf8(file);
    d.createdAt = QString::fromUtf8(createdAt);
    return d;
}

// A missing label gives "<missing>" and not an empty text, so a test expecting "" fails if the
// label was not built.
QString text(const QWidget* view, const char* name) {
    auto* l = view->findChild<QLabel*>(QString::fromLatin1(name));
    return l ? l->text() : QStringLiteral("<missing>");
}

// Collects label texts in the order of the widget tree. A null name matches labels of any object
// name, which is how a whole section's wording is read.
QStringList names(const QWidget* view, const QString& name) {
    QStringList out;
    for (auto* l : view->findChildren<QLabel*>(name)) out << l->text();
    return out;
}

// Encodes a small one-coloured picture in memory, so the fake server can send bytes that really
// decode.
QByteArray png(QColor colour) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colour);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Stands in for the workstation's desktop: addresses to open are noted and not launched, and the
// file chooser answers at once with a preset path.
struct OpenedDesktop : qb::Desktop {
    QStringList opened;
    QString picked;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        // Reports success, so the caller goes on as if the address had opened.
        return true;
    }
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override {
        // An empty "picked" gives an empty list, like a chooser closed without a choice.
        return picked.isEmpty() ? QStringList() : QStringList{picked};
    }
};

// The workstation's zone for one test.
struct Zone {
    // Read before the constructor body changes the variable, so the destructor can put the earlier
    // value back.
    QByteArray old = qgetenv("TZ");
    explicit Zone(const char* zone) {
        qputenv("TZ", zone);
        // Makes the C library take up the changed variable; setting the environment alone need not
        // affect later conversions.
        tzset();
    }
    ~Zone() {
        // An unset variable also reads as empty, so it is removed again and not set to an empty
        // text.
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};

}  // namespace

class ReportTabsTest : public QObject {
    Q_OBJECT
    crmfixture::SnackRig rig;
    OpenedDesktop desktop;
    // Holds the picture the upload tests pick; it is removed together with the test object.
    QTemporaryDir dir;

    // Skips the path's leading slash before joining, so "/pictures/a.png" is added to the base
    // address as "pictures/a.png".
    QString url(const char* path) const { return rig.backend->baseUrl() + QString::fromLatin1(path + 1); }
    // Registers a real PNG under the path. A picture path that was not registered, such as
    // gone.png, serves the tests as one that fails to load.
    void servePicture(const char* path) {
        ScriptedReply reply;
        reply.body = png(QColor(0x33, 0x88, 0xcc));
        reply.contentType = "image/png";
        rig.backend->on("GET", QString::fromLatin1(path), reply);
    }
    // The dialog over "/crm", if one shows.
    static QWidget* dialog() {
        auto& nav = qb::Navigator::instance();
        // A depth of 2 is the state without a dialog, so a third entry is taken for one; otherwise
        // the result is null.
        return nav.depth() > 2 ? nav.currentWidget() : nullptr;
    }
    void clickOutside() {
        QWidget* host = qb::Navigator::instance().overlayHost();
        QWidget* barrier = host ? host->findChild<QWidget*>(QStringLiteral("dialogBarrier")) : nullptr;
        QVERIFY(barrier);
        // Clicks 3 pixels in from the barrier's corner, away from the dialog's own area, as a user
        // would to dismiss it.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
    }
    static void tap(QWidget* w) {
        QVERIFY(w);
        // Sends a real mouse click to the middle of the widget, since the tiles are plain widgets
        // without a click() to call.
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }

    // ---- cover set-up ----
    CrmController* crm = nullptr;
    qb::MainWindow* window = nullptr;
    QString pictureFile;

    crm::lead_detail::Cover cover(const char* id) {
        crm::lead_detail::Cover c;
        c.id = QString::fromLatin1(id);
        // Covers share one picture address whatever their id, so tests tell them apart by the id
        // in the DELETE path.
        c.image = url("/pictures/cover.png");
        return c;
    }
    // Puts one record in place with the ids of all three kinds set. A request for the wrong kind
    // would then carry another id, for example B1 instead of L1, and fail the comparison.
    void openRecord(const QString& kind, const QString& stage, int covers) {
        crm->shared().isStatusCRM.set(crm->shared().ticket(), kind);
        crm->shared().statusSub.set(crm->shared().ticket(), stage);
        crm->shared().leadId.set(crm->shared().ticket(), QStringLiteral("L1"));
        crm->bids().bidId.set(crm->bids().ticket(), QStringLiteral("B1"));
        crm->projects().projectId.set(crm->projects().ticket(), QStringLiteral("P1"));
        QList<crm::lead_detail::Cover> list;
        // The first cover is "c1" and later ones are "c2", so a deletion of c1 shows that the
        // first was chosen.
        for (int i = 0; i < covers; ++i) list << cover(i == 0 ? "c1" : "c2");
        crm->detail().coverImages.assign(crm->detail().ticket(), list);
    }
    // Lists requests as "METHOD path" in order of arrival. Picture downloads are left out because
    // their timing depends on drawing and would disturb the expected order.
    QStringList sent() const {
        QStringList out;
        for (const auto& r : rig.backend->requests())
            if (!r.path.startsWith(QStringLiteral("/pictures/"))) out << r.method + u' ' + r.path;
        return out;
    }

private slots:
    void initTestCase() {
        crmfixture::installRoutes();
        qb::Desktop::setInstance(&desktop);
        pictureFile = dir.filePath(QStringLiteral("cover.png"));
        QImage image(120, 90, QImage::Format_RGB32);
        image.fill(Qt::darkGreen);
        // A real image file is needed, as the upload dialog shows a preview of it.
        QVERIFY(image.save(pictureFile));
    }
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    void init() {
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        // The navigator gets the new window's layers before openCrm(), so the pages and dialogs
        // that follow have a place to go.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1300, 860);
        window->show();
        // Clicks, visibility and loading in sight depend on a window that is really shown.
        QVERIFY(QTest::qWaitForWindowExposed(window));
        crm = rig.openCrm();
        QVERIFY(crm);
        desktop.opened.clear();
        desktop.picked.clear();
        servePicture("/pictures/cover.png");
        servePicture("/pictures/a.png");
        // Success is the usual answer; tests about a refusal register another one for the same
        // route.
        rig.backend->onJson("POST", "/api/v1/project/image/store", crm_samples::envelope(true, "Success"));
        // Matches by prefix, so one answer covers deletions of whichever cover id the path holds.
        rig.backend->onPrefix("DELETE", "/api/v1/project/image/", [](const RecordedRequest&) {
            return ScriptedReply::json(crm_samples::envelope(true, "Success"));
        });
        // One record answers the four lead loads, so the tests recognise a load by its path and
        // not by its content.
        const qb::Json record = crm_samples::envelope(true, "Success", crm_samples::leadDetail(0));
        for (const char* p : {"/api/v1/lead/detail/L1/edit", "/api/v1/lead/survey/L1/edit", "/api/v1/lead/proposal/L1/show",
                              "/api/v1/lead/commission/L1/edit"})
            rig.backend->onJson("GET", QString::fromLatin1(p), record);
        // The first sample record answers under B1, the id that openRecord() sets for a bid.
        rig.backend->onJson("GET", "/api/v1/bid/B1/show", sample::bidDetail(sample::bidIds().first()));
        rig.backend->onJson("GET", "/api/v1/project/approved/P1/show", sample::projectDetail(sample::projectIds().first()));
    }
    // The order matters: the controller pointer is dropped and the rig stopped while the window
    // still exists, then the navigator lets go of the window's layers, and the window is deleted
    // last.
    void cleanup() {
        crm = nullptr;
        rig.stop();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    // ---- Assigned engineers ----

    void proposalDateByKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("lead") << "Lead" << "01 February 2026";
        QTest::newRow("bid") << "Bid" << "02 February 2026";
        QTest::newRow("project") << "Project" << "03 February 2026";
        // A kind that is none of the three is expected to show the project's date.
        QTest::newRow("other kind reads the project") << "Survey" << "03 February 2026";
    }
    // The lead, bid and project get three different dates, the 1st, 2nd and 3rd of February, so
    // the day shown tells which record was read.
    void proposalDateByKind() {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        ReportTestHost host;
        host.kind = kind;
        auto lead = host.lead();
        lead.proposeAt = QStringLiteral("2026-02-01T08:00:00");
        host.lead = lead;
        auto bid = host.bid();
        bid.proposeAt = QStringLiteral("2026-02-02T08:00:00");
        host.bid = bid;
        auto project = host.project();
        project.proposeAt = QStringLiteral("2026-02-03T08:00:00");
        host.project = project;
        AssigmentEngineerReportView view(host);
        QCOMPARE(text(&view, "proposeDate"), shown);
    }

    void proposalDateAsSent_data() {
        QTest::addColumn<QString>("proposeAt");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("shown");
        // In Jakarta, seven hours ahead, this moment is 06:30 on 6 March; expecting the 5th means
        // the view must not convert it to local time.
        QTest::newRow("Z late in the day") << "2024-03-05T23:30:00Z" << true << "05 March 2024";
        // One o'clock on 6 March at +07:00 is 18:00 UTC on 5 March, so a time with an offset is
        // expected to be shown by its UTC day.
        QTest::newRow("offset of the workstation's zone") << "2024-03-06T01:00:00+07:00" << true << "05 March 2024";
        // Without a zone the text is taken as it stands; treating it as Jakarta time would give
        // the same day.
        QTest::newRow("no zone as written") << "2024-03-05T23:30:00" << true << "05 March 2024";
        // A text that cannot be read as a date gives an empty label, and the label itself is still
        // built.
        QTest::newRow("not a date") << "soon" << true << "";
        QTest::newRow("absent") << "" << false << "";
    }
    void proposalDateAsSent() {
        QFETCH(QString, proposeAt);
        QFETCH(bool, present);
        QFETCH(QString, shown);
        // Fixes the local zone for this test, so the rows do not depend on the machine; the former
        // zone returns at the end of the scope.
        Zone zone("Asia/Jakarta");
        ReportTestHost host;
        auto lead = host.lead();
        // When "present" is false the field stays unassigned, which is a different case from an
        // empty text.
        if (present) lead.proposeAt = proposeAt;
        host.lead = lead;
        host.assignedEngineers.assign({engineer("Budi", nullptr, "Santoso", "budi@demo.test")});
        AssigmentEngineerReportView view(host);
        QCOMPARE(text(&view, "proposeDate"), shown);
        // The rest is drawn all the same.
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("assignedToRow")));
        QCOMPARE(names(&view, QStringLiteral("engineerName")), QStringList{"Budi Santoso"});
    }

    // Of two lead engineers just the first, Andi, gets a card, while the list below shows its
    // three engineers in the order given.
    void onlyTheFirstLeadEngineerAndEveryEngineer() {
        ReportTestHost host;
        host.assignedLeadEngineers.assign({engineer("Andi", nullptr, "Wijaya", "andi@demo.test"),
                                   engineer("Rina", nullptr, "Kusuma", "rina@demo.test")});
        host.assignedEngineers.assign({engineer("Dewi", nullptr, "Lestari", "dewi@demo.test"),
                               engineer(nullptr, nullptr, nullptr, "teknisi@demo.test"),
                               engineer("Eko", "Budi", "Prasetyo", "eko@demo.test")});
        AssigmentEngineerReportView view(host);
        QCOMPARE(text(&view, "leadEngineerHeading"), QStringLiteral("Lead Engineer"));
        auto* lead = view.findChild<QWidget*>(QStringLiteral("leadEngineerCard"));
        QVERIFY(lead);
        // The search starts from the lead card, so a name in the list below cannot satisfy it.
        QCOMPARE(text(lead, "engineerName"), QStringLiteral("Andi Wijaya"));
        auto* list = view.findChild<QScrollArea*>(QStringLiteral("engineerList"));
        QVERIFY(list);
        QCOMPARE(names(list, QStringLiteral("engineerName")),
                 (QStringList{"Dewi Lestari", "teknisi@demo.test", "Eko Budi Prasetyo"}));
        // One lead and three engineers make four names; a fifth would mean that Rina was drawn
        // too.
        QCOMPARE(names(&view, QStringLiteral("engineerName")).size(), 4);
    }

    void noEngineersShowOnlyTheHeaderRowsAndTheDate() {
        ReportTestHost host;
        AssigmentEngineerReportView view(host);
        QStringList shown;
        // Looks at direct children alone, so labels nested in the rows do not appear among the
        // names.
        for (auto* w : view.findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) shown << w->objectName();
        // Comparing the whole list also rules out an empty heading, card or list area left behind
        // for engineers.
        QCOMPARE(shown, (QStringList{"proposedAtRow", "proposeDate", "assignedToRow"}));
    }

    // The host changes while the view exists, and the view is then hidden and shown; the new
    // engineer has to be there after that second showing.
    void aNewShowingReadsTheHostAgain() {
        ReportTestHost host;
        AssigmentEngineerReportView view(host);
        view.show();
        QVERIFY(view.findChildren<QWidget*>(QStringLiteral("engineerCard")).isEmpty());
        host.assignedEngineers.assign({engineer("Dewi", nullptr, "Lestari", "dewi@demo.test")});
        view.hide();
        view.show();
        QCOMPARE(names(&view, QStringLiteral("engineerName")), QStringList{"Dewi Lestari"});
    }

    void displayNames_data() {
        QTest::addColumn<QStringList>("parts");  // first, middle, last, email; "-" absent
        QTest::addColumn<QString>("shown");
        // Without a first name the email is used, although a middle and a last name are present.
        QTest::newRow("no first name") << QStringList{"-", "Budi", "Santoso", "budi@demo.test"} << "budi@demo.test";
        QTest::newRow("first and last") << QStringList{"Budi", "-", "Santoso", "budi@demo.test"} << "Budi Santoso";
        QTest::newRow("all three") << QStringList{"Budi", "Adi", "Santoso", "budi@demo.test"} << "Budi Adi Santoso";
        // A middle name that is present but empty must not leave a double space between the other
        // two.
        QTest::newRow("empty middle is none") << QStringList{"Budi", "", "Santoso", "-"} << "Budi Santoso";
        QTest::newRow("nothing") << QStringList{"-", "-", "-", "-"} << "";
    }
    void displayNames() {
        QFETCH(QStringList, parts);
        QFETCH(QString, shown);
        // Turns "-" into an absent value and keeps "" as a present, empty one, so a row can ask
        // for either.
        const auto part = [&](int i) { return parts[i] == u"-" ? std::optional<QString>() : std::optional<QString>(parts[i]); };
        QCOMPARE(AssigmentEngineerReportView::displayName(part(0), part(1), part(2), part(3)), shown);
    }

    // Covers three avatars: one whose address fails, one that loads, and one without an address.
    // The first and last show the placeholder.
    void anAvatarThatDoesNotLoadShowsThePerson() {
        ReportTestHost host;
        host.assignedLeadEngineers.assign({engineer("Andi", nullptr, "Wijaya", "a@demo.test", url("/pictures/gone.png"))});
        host.assignedEngineers.assign({engineer("Dewi", nullptr, "Lestari", "d@demo.test", url("/pictures/a.png")),
                               engineer("Eko", nullptr, "Prasetyo", "e@demo.test")});
        AssigmentEngineerReportView view(host);
        const auto avatars = view.findChildren<NetworkAvatar*>(QStringLiteral("engineerAvatar"));
        QCOMPARE(avatars.size(), 3);
        // Polls for both outcomes together, since the two replies can arrive in either order.
        QTRY_VERIFY(avatars[0]->state() == ImageLoadState::Failed && avatars[1]->hasPicture());
        QVERIFY(avatars[0]->showsPlaceholder());
        QVERIFY(!avatars[1]->showsPlaceholder());
        QVERIFY(avatars[2]->showsPlaceholder());
        // Avatars name no cache group, unlike the report's pictures, which use
        // "ProposedInstallation".
        QVERIFY(avatars[1]->cacheGroup().isEmpty());
    }

    // ---- Engineering report ----

    void mediaKinds_data() {
        QTest::addColumn<QString>("image");
        QTest::addColumn<QString>("tile");
        // Capital letters in the extension must not matter: "A.JPG" still counts as a picture.
        QTest::newRow("JPG") << "https://h/x/A.JPG" << "pictureTile";
        QTest::newRow("MP4") << "https://h/x/B.MP4" << "videoTile";
        QTest::newRow("pdf") << "https://h/x/c.pdf" << "documentTile";
        QTest::newRow("other extension") << "https://h/x/d.xyz" << "documentTile";
        QTest::newRow("no extension") << "https://h/x/e" << "documentTile";
        // Here the address ends in "jpg?x=1", which is no known extension, so the entry falls back
        // to a document.
        QTest::newRow("query after the extension") << "https://h/x/f.jpg?x=1" << "documentTile";
    }
    void mediaKinds() {
        QFETCH(QString, image);
        QFETCH(QString, tile);
        ReportTestHost host;
        host.installation.assign({entry(image)});
        ProposedInstallationReportView view(host);
        auto* frame = view.findChild<QWidget*>(QStringLiteral("entryMediaFrame"));
        QVERIFY(frame);
        // The tile is searched inside the media frame, and its object name tells which of the
        // three kinds was chosen.
        QVERIFY(frame->findChild<QWidget*>(tile));
        QCOMPARE(frame->findChild<QWidget*>(tile)->size(), QSize(200, 150));
    }

    // Follows the video player through two taps. Three video tiles make no player by themselves,
    // the first tap makes one, and the second uses it again for another address.
    void videosPlayOnlyWhenTapped() {
        FakePlayers players;
        ReportTestHost host;
        host.installation.assign({entry(QStringLiteral("https://h/v/one.mp4")), entry(QStringLiteral("https://h/v/two.MOV")),
                                  entry(QStringLiteral("https://h/v/three.webm"))});
        // Placed in the window and not on the stack, so taps reach it; it is deleted by hand
        // further down to check what becomes of its player.
        auto* view = new ProposedInstallationReportView(host, window->pages());
        view->resize(1000, 700);
        view->show();
        const auto tiles = view->findChildren<QWidget*>(QStringLiteral("videoTile"));
        QCOMPARE(tiles.size(), 3);
        QCOMPARE(players.made(), 0);
        tap(tiles[1]);
        QCOMPARE(players.made(), 1);
        QCOMPARE(players.last()->commands, (QStringList{"open https://h/v/two.MOV", "play"}));
        auto* shown = dialog() ? dialog()->findChild<VideoView*>(QStringLiteral("mediaVideoDialogView")) : nullptr;
        QVERIFY(shown);
        // The dialog has to show the tab's own player and not one it made for itself.
        QCOMPARE(shown->player(), players.last());
        clickOutside();
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        // Closing the dialog pauses the player and keeps it for the next tap.
        QCOMPARE(players.last()->commands.last(), QStringLiteral("pause"));
        // The next tap reuses the tab's player.
        tap(tiles[0]);
        QCOMPARE(players.made(), 1);
        // The first round left three commands, open, play and pause, at positions 0 to 2, so the
        // second round is read from position 3.
        QCOMPARE(players.last()->commands.mid(3), (QStringList{"open https://h/v/one.mp4", "play"}));
        clickOutside();
        delete view;
        // The player must go with the view; one left alive would show in this count.
        QCOMPARE(players.alive(), 0);
    }

    // A tap on the document symbol in the dialog neither opens an address nor closes the dialog; a
    // click outside closes it.
    void theDocumentDialogOpensNothing() {
        ReportTestHost host;
        host.installation.assign({entry(QStringLiteral("https://h/d/c.pdf"))});
        auto* view = new ProposedInstallationReportView(host, window->pages());
        view->show();
        tap(view->findChild<QWidget*>(QStringLiteral("documentTile")));
        QVERIFY(dialog());
        tap(dialog()->findChild<QWidget*>(QStringLiteral("mediaOpenDocument")));
        QVERIFY(desktop.opened.isEmpty());
        QVERIFY(dialog());
        clickOutside();
        QVERIFY(!dialog());
        delete view;
    }

    void savePictureHandsEveryEntryOn() {
        ReportTestHost host;
        // One address of each sort, the last without an extension, to show that the download does
        // not pick by media kind.
        const QStringList images{"https://h/a.jpg", "https://h/b.mp4", "https://h/c.pdf", "https://h/d"};
        QList<Entry> entries;
        for (const auto& i : images) entries << entry(i);
        host.installation.assign(entries);
        ProposedInstallationReportView view(host);
        auto* save = view.findChild<KitButton*>(QStringLiteral("savePictureButton"));
        QVERIFY(save);
        QCOMPARE(save->height(), 40);
        save->click();
        // Expects a single call carrying the four addresses in their order, and not one call per
        // entry.
        QCOMPARE(host.downloads, QList<QStringList>{images});
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("noReportAttached")));
    }

    // Moves one living view through four states by assigning the host's lists: nothing, a picture
    // without a file, a file without pictures, and nothing again. The view has to redraw after
    // each assignment without being hidden and shown.
    void emptyStates() {
        ReportTestHost host;
        ProposedInstallationReportView view(host);
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("savePictureButton")));
        auto* waiting = view.findChild<QWidget*>(QStringLiteral("noReportAttached"));
        QVERIFY(waiting);
        // The filter keeps labels that contain the text, so a count of 1 also rules out the notice
        // being drawn twice.
        QCOMPARE(names(waiting, QString()).filter(QStringLiteral("No report attached")).size(), 1);
        QCOMPARE(names(waiting, QString()).filter(QStringLiteral("Waiting for Engineer to upload pictures or file")).size(), 1);
        // Entries without a report file: the lower section shows only its notice.
        host.installation.assign({entry(QStringLiteral("https://h/a.jpg"))});
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("savePictureButton")));
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("noReportAttached")));
        // Looked up again after the assignment, because the view may have replaced its widgets.
        auto* files = view.findChild<QWidget*>(QStringLiteral("noReportFile"));
        QVERIFY(files);
        QCOMPARE(names(files, QString()).filter(QStringLiteral("Please upload PDF file of engineering report")).size(), 1);
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("reportFileCard")));
        // A report file without pictures: the upper section no longer says no report is there.
        host.installation.assign({});
        host.reportFiles.assign({reportFile("https://h/r/report.pdf", "2026-03-05T23:30:15.000000Z")});
        auto* pictures = view.findChild<QWidget*>(QStringLiteral("noReportAttached"));
        QVERIFY(pictures);
        // With a file present the wording has to change, so the broader notice must be gone even
        // though the widget keeps its name.
        QVERIFY(names(pictures, QString()).filter(QStringLiteral("No report attached")).isEmpty());
        QCOMPARE(names(pictures, QString()).filter(QStringLiteral("No picture attached")).size(), 1);
        // This text also begins the longer notice checked above; the absence of "No report
        // attached" is what tells the two states apart.
        QCOMPARE(names(pictures, QString()).filter(QStringLiteral("Waiting for Engineer to upload pictures")).size(), 1);
        QVERIFY(view.findChild<QWidget*>(QStringLiteral("reportFileCard")));
        // Without the file the view has to return to the broader notice, so the wording follows
        // both lists.
        host.reportFiles.assign({});
        QCOMPARE(names(view.findChild<QWidget*>(QStringLiteral("noReportAttached")), QString())
                     .filter(QStringLiteral("No report attached"))
                     .size(),
                 1);
    }

    void theNewestReportFileOnly() {
        Zone zone("Asia/Jakarta");
        ReportTestHost host;
        // The files are handed over newest first, and the card is expected to show the first of
        // them.
        host.reportFiles.assign({reportFile("https://h/r/newest.pdf", "2026-03-05T23:30:15.000000Z"),
                                 reportFile("https://h/r/older.pdf", "2026-02-01T10:00:00Z"),
                                 reportFile("https://h/r/oldest.pdf", "2026-01-01T10:00:00Z")});
        ProposedInstallationReportView view(host);
        QCOMPARE(view.findChildren<QWidget*>(QStringLiteral("reportFileCard")).size(), 1);
        // Shown by its UTC time as sent; converted to Jakarta time it would read 6 March,
        // 06:30:15.
        QCOMPARE(text(&view, "reportFileDate"), QStringLiteral("05 March 2026 - 23:30:15"));
        auto* open = view.findChild<KitButton*>(QStringLiteral("openReportFile"));
        QVERIFY(open);
        QCOMPARE(open->size(), QSize(80, 30));
        open->click();
        QCOMPARE(desktop.opened, QStringList{"https://h/r/newest.pdf"});
        QVERIFY(!view.findChild<QWidget*>(QStringLiteral("noReportFile")));
    }

    // An entry without a category keeps an empty title, while one without a description gets a
    // fixed sentence in its place.
    void entryTexts() {
        ReportTestHost host;
        host.installation.assign({entry(QStringLiteral("https://h/a.pdf"), nullptr, nullptr),
                                  entry(QStringLiteral("https://h/b.pdf"), "Inverter", "Terpasang rapi")});
        ProposedInstallationReportView view(host);
        QCOMPARE(names(&view, QStringLiteral("entryTitle")), (QStringList{"", "Inverter"}));
        QStringList descs;
        // Reads the whole description from a property, so the check does not depend on how much of
        // it the label displays.
        for (auto* l : view.findChildren<QLabel*>(QStringLiteral("entryDescription"))) descs << l->property("fullText").toString();
        QCOMPARE(descs, (QStringList{"No description available for this picture", "Terpasang rapi"}));
    }

    void picturesLoadInSightAndFailToTheCard() {
        ReportTestHost host;
        QList<Entry> entries{entry(url("/pictures/gone.jpg")), entry(url("/pictures/a.png"))};
        // The number makes each address different, and the ending ".png" keeps the entry a
        // picture, since the kind is read from the end of the whole address.
        for (int i = 0; i < 30; ++i) entries << entry(url("/pictures/a.png?n=") + QString::number(i) + QStringLiteral("&.png"));
        entries << entry(url("/pictures/last.png"));
        servePicture("/pictures/last.png");
        host.installation.assign(entries);
        auto* view = new ProposedInstallationReportView(host, window->pages());
        // Sets a height that 33 entries cannot fit into, so the last one begins out of sight.
        view->resize(1000, 700);
        view->show();
        const auto pictures = view->findChildren<NetworkPicture*>(QStringLiteral("entryPicture"));
        QCOMPARE(pictures.size(), entries.size());
        // gone.jpg is not served, so its load fails and the card for failed pictures has to appear
        // inside the same widget.
        QTRY_VERIFY(pictures[0]->state() == ImageLoadState::Failed);
        QVERIFY(pictures[0]->findChild<QWidget*>(QStringLiteral("imageLoadFailedCard")));
        QTRY_VERIFY(pictures[1]->hasPicture());
        QCOMPARE(pictures[1]->cacheGroup(), QStringLiteral("ProposedInstallation"));
        // The entries out of sight have asked for nothing yet.
        QVERIFY(pictures.last()->url().isEmpty());
        // Checked on the server's side too, so a download begun in some other way would also be
        // noticed.
        QVERIFY(rig.backend->requestsTo(QStringLiteral("/pictures/last.png")).isEmpty());
        auto* list = view->findChild<QScrollArea*>(QStringLiteral("engineeringReportList"));
        // Scrolling to the end brings the last entry into sight, which has to start its load.
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum());
        QTRY_VERIFY(pictures.last()->hasPicture());
        delete view;
    }

    // ---- Cover ----

    void coverByCount_data() {
        QTest::addColumn<int>("covers");
        QTest::newRow("none") << 0;
        QTest::newRow("one") << 1;
        QTest::newRow("two") << 2;
    }
    // Zero covers give a placeholder and "Upload"; one or two give a picture, a remove button and
    // "Upload new cover". Two covers still go through the same checks as one.
    void coverByCount() {
        QFETCH(int, covers);
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"), covers);
        CoverPrintView view(*crm);
        auto* upload = view.findChild<KitButton*>(QStringLiteral("coverUpload"));
        QVERIFY(upload);
        QCOMPARE(upload->look().text, covers ? QStringLiteral("Upload new cover") : QStringLiteral("Upload"));
        QCOMPARE(upload->height(), 48);
        // The pointer is turned into a yes or no, so one comparison covers both the presence and
        // the absence of the button.
        QCOMPARE(bool(view.findChild<QWidget*>(QStringLiteral("coverRemove"))), covers > 0);
        QCOMPARE(bool(view.findChild<QWidget*>(QStringLiteral("coverPlaceholder"))), covers == 0);
        auto* picture = view.findChild<NetworkPicture*>(QStringLiteral("coverPicture"));
        QCOMPARE(bool(picture), covers > 0);
        if (picture) {
            QCOMPARE(picture->url(), url("/pictures/cover.png"));
            QCOMPARE(picture->size(), QSize(300, 300));
        }
    }

    void removeDeletesTheFirstAndReloadsByKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("reload");
        QTest::newRow("lead in Draft") << "Lead" << "Draft" << "GET /api/v1/lead/detail/L1/edit";
        QTest::newRow("lead in Proposal") << "Lead" << "Proposal" << "GET /api/v1/lead/proposal/L1/show";
        // The stage picks the load for a lead, so Draft, Proposal and Commission each expect a
        // different path.
        QTest::newRow("lead in Commission") << "Lead" << "Commission" << "GET /api/v1/lead/commission/L1/edit";
        QTest::newRow("bid") << "Bid" << "Offer" << "GET /api/v1/bid/B1/show";
        QTest::newRow("project") << "Project" << "Approval" << "GET /api/v1/project/approved/P1/show";
    }
    // Removing goes straight to the server: c1 is deleted first, and the record is then reloaded
    // by its kind and stage.
    void removeDeletesTheFirstAndReloadsByKind() {
        QFETCH(QString, kind);
        QFETCH(QString, stage);
        QFETCH(QString, reload);
        openRecord(kind, stage, 2);
        CoverPrintView view(*crm);
        // Cleared after the view is built, so the expected list begins with the request the click
        // causes.
        rig.backend->clearRequests();
        view.findChild<KitButton*>(QStringLiteral("coverRemove"))->click();
        // No question is asked before a cover is removed.
        QVERIFY(!dialog());
        QTRY_VERIFY(sent().size() >= 2);
        // Compares the first two requests in order, so later traffic does not matter but a reload
        // ahead of the deletion would fail.
        QCOMPARE(sent().mid(0, 2), (QStringList{"DELETE /api/v1/project/image/c1/delete", reload}));
    }

    // Each lead load sets the covers: the tab shows the reloaded record's.
    void aLeadReloadShowsTheRecordsCovers_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("remove");
        QTest::newRow("remove") << "Proposal" << true;
        QTest::newRow("save in Proposal") << "Proposal" << false;
        QTest::newRow("save in Commission") << "Commission" << false;
    }
    void aLeadReloadShowsTheRecordsCovers() {
        QFETCH(QString, stage);
        QFETCH(bool, remove);
        // The reload answers with covers that differ from those set by openRecord(): none for a
        // removal, and "c9" with another picture for a save.
        qb::Json record = crm_samples::leadDetail(0);
        record["covers"] = remove ? qb::Json::array()
                                  : qb::Json::array({{{"id", "c9"}, {"image", url("/pictures/a.png").toStdString()}}});
        for (const char* p : {"/api/v1/lead/proposal/L1/show", "/api/v1/lead/commission/L1/edit"})
            rig.backend->onJson("GET", QString::fromLatin1(p), crm_samples::envelope(true, "Success", record));
        openRecord(QStringLiteral("Lead"), stage, 1);
        CoverPrintView view(*crm);
        // A save needs a picked file; it is set directly here, without going through the dialog.
        crm->documents().imageFile = pictureFile;
        // Runs the operation to its end, reload included, so the state and the view can be checked
        // at once.
        QVERIFY(crmfixture::finish(remove ? CoverPrintView::remove(crm) : CoverPrintView::save(crm)));
        if (remove) {
            QVERIFY(crm->detail().coverImages().isEmpty());
            QVERIFY(view.findChild<QWidget*>(QStringLiteral("coverPlaceholder")));
        } else {
            QCOMPARE(crm->detail().coverImages().size(), 1);
            // The view was built with cover.png, so a.png here proves that it redrew from the
            // reloaded record.
            QCOMPARE(view.findChild<NetworkPicture*>(QStringLiteral("coverPicture"))->url(), url("/pictures/a.png"));
        }
    }

    void saveUploadsThenDeletesThenReloads_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("reload");
        QTest::newRow("lead Draft") << "Lead" << "Draft" << "L1" << "GET /api/v1/lead/detail/L1/edit";
        QTest::newRow("lead Survey") << "Lead" << "Survey" << "L1" << "GET /api/v1/lead/survey/L1/edit";
        QTest::newRow("lead Proposal") << "Lead" << "Proposal" << "L1" << "GET /api/v1/lead/proposal/L1/show";
        QTest::newRow("lead other stage") << "Lead" << "Commission" << "L1" << "GET /api/v1/lead/commission/L1/edit";
        QTest::newRow("bid") << "Bid" << "Offer" << "B1" << "GET /api/v1/bid/B1/show";
        QTest::newRow("project") << "Project" << "Approval" << "P1" << "GET /api/v1/project/approved/P1/show";
    }
    // Goes through the dialog as a user does: open, pick a file, confirm. The new cover is
    // uploaded before c1 is deleted, and the reload comes last, so the record is read back with
    // both changes made.
    void saveUploadsThenDeletesThenReloads() {
        QFETCH(QString, kind);
        QFETCH(QString, stage);
        QFETCH(QString, id);
        QFETCH(QString, reload);
        openRecord(kind, stage, 2);
        CoverPrintView view(*crm);
        view.findChild<KitButton*>(QStringLiteral("coverUpload"))->click();
        QVERIFY(dialog());
        desktop.picked = pictureFile;
        dialog()->findChild<KitButton*>(QStringLiteral("uploadPictureButton"))->click();
        // The preview shows that the picked file has been taken up before the save is confirmed.
        QVERIFY(dialog()->findChild<ZoomablePicture*>(QStringLiteral("uploadPicturePreview")));
        rig.backend->clearRequests();
        dialog()->findChild<KitButton*>(QStringLiteral("dialogFilledButton"))->click();
        // The dialog closes on the click itself, without waiting for the server's replies.
        QVERIFY(!dialog());
        QTRY_VERIFY(sent().size() >= 3);
        QCOMPARE(sent().mid(0, 3),
                 (QStringList{"POST /api/v1/project/image/store", "DELETE /api/v1/project/image/c1/delete", reload}));
        const RecordedRequest store = rig.backend->requestsTo(QStringLiteral("/api/v1/project/image/store")).first();
        QStringList fields;
        QStringList files;
        for (const auto& part : store.parts) {
            // A part with a file name is the picture and the others are form fields; they are
            // listed separately, in the order sent.
            if (part.fileName.isEmpty()) fields << part.name + u'=' + QString::fromUtf8(part.body);
            else files << part.name;
        }
        // The field is called "project_id" whatever the kind: a lead sends project_id=L1 and a bid
        // project_id=B1.
        QCOMPARE(fields, (QStringList{"project_id=" + id, "type=Cover", "category=Cover", "category_sub=Cover"}));
        QCOMPARE(files, QStringList{"images[]"});
        // A completed save empties the pick, so the next dialog opens without it.
        QVERIFY(crm->documents().imageFile().isEmpty());
    }

    void aRefusedUploadDeletesNothing() {
        // Registered after init() set the usual success, so the refusal is the answer in force for
        // this test.
        rig.backend->onJson("POST", "/api/v1/project/image/store", crm_samples::envelope(false, "Too large"));
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"), 1);
        crm->documents().imageFile = pictureFile;
        rig.backend->clearRequests();
        QVERIFY(crmfixture::finish(CoverPrintView::save(crm)));
        // The reload still follows a refused upload, but no deletion comes between them, so the
        // record keeps its cover.
        QCOMPARE(sent().mid(0, 2), (QStringList{"POST /api/v1/project/image/store", "GET /api/v1/lead/proposal/L1/show"}));
        QVERIFY(!sent().join(u',').contains(QStringLiteral("DELETE")));
        // The pick survives the refusal, so the file need not be chosen again for another attempt.
        QCOMPARE(crm->documents().imageFile(), pictureFile);
    }

    // The upload succeeds and the deletion is refused. The reload still goes out, and the user
    // sees just the message about the changed image.
    void aRefusedDeletionAfterAGoodUploadShowsNothing() {
        rig.backend->onPrefix("DELETE", "/api/v1/project/image/", [](const RecordedRequest&) {
            return ScriptedReply::json(crm_samples::envelope(false, "Not allowed"));
        });
        openRecord(QStringLiteral("Bid"), QStringLiteral("Offer"), 1);
        crm->documents().imageFile = pictureFile;
        rig.backend->clearRequests();
        // Drops messages from the set-up, so the comparison below covers the save alone.
        rig.snacks.clear();
        QVERIFY(crmfixture::finish(CoverPrintView::save(crm)));
        QCOMPARE(sent().mid(0, 3), (QStringList{"POST /api/v1/project/image/store", "DELETE /api/v1/project/image/c1/delete",
                                                "GET /api/v1/bid/B1/show"}));
        // An exact list: a message about the refused deletion would add a second entry and fail.
        QCOMPARE(rig.snacks, QStringList{"Your image has been changed"});
    }

    void saveWithoutAFileIsInert() {
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"), 1);
        CoverPrintView::openDialog(crm);
        rig.backend->clearRequests();
        dialog()->findChild<KitButton*>(QStringLiteral("dialogFilledButton"))->click();
        QVERIFY(dialog());
        // Gives queued work a chance to run, so a request put off until the event loop would also
        // be caught.
        QCoreApplication::processEvents();
        QVERIFY(sent().isEmpty());
        // An outside click does not close it either.
        clickOutside();
        QVERIFY(dialog());
    }

    // The outlined button reads "Cancel" when the dialog opened without a pick and "Delete" when
    // it opened with one, and keeps that label while the dialog stays open. Under either label it
    // empties the pick and closes what was being prepared.
    void theOutlinedLabelIsChosenAtOpening() {
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"), 0);
        CoverPrintView::openDialog(crm);
        auto* outlined = dialog()->findChild<KitButton*>(QStringLiteral("dialogOutlinedButton"));
        QCOMPARE(outlined->look().text, QStringLiteral("Cancel"));
        desktop.picked = pictureFile;
        dialog()->findChild<KitButton*>(QStringLiteral("uploadPictureButton"))->click();
        // The pick goes into the state at once, before any confirmation, which is why closing by
        // the icon can keep it.
        QCOMPARE(crm->documents().imageFile(), pictureFile);
        // The pick made in the open dialog does not turn the label into "Delete".
        QCOMPARE(outlined->look().text, QStringLiteral("Cancel"));
        // "Cancel" still empties the pick.
        outlined->click();
        QVERIFY(!dialog());
        QVERIFY(crm->documents().imageFile().isEmpty());

        // The close icon keeps the pick; the next opening shows it and offers "Delete".
        CoverPrintView::openDialog(crm);
        // "desktop.picked" still holds the path, so the same file is chosen again.
        dialog()->findChild<KitButton*>(QStringLiteral("uploadPictureButton"))->click();
        dialog()->findChild<QToolButton*>(QStringLiteral("dialogHeadingClose"))->click();
        QVERIFY(!dialog());
        QCOMPARE(crm->documents().imageFile(), pictureFile);
        CoverPrintView::openDialog(crm);
        // This opening begins with a pick already in the state, so the label is "Delete" from the
        // start.
        QCOMPARE(dialog()->findChild<KitButton*>(QStringLiteral("dialogOutlinedButton"))->look().text, QStringLiteral("Delete"));
        QVERIFY(dialog()->findChild<ZoomablePicture*>(QStringLiteral("uploadPicturePreview")));
        dialog()->findChild<KitButton*>(QStringLiteral("dialogOutlinedButton"))->click();
        QVERIFY(crm->documents().imageFile().isEmpty());
    }

    // Checks the order of the tabs by the object names of their bodies. Callers choose tabs by
    // number, so engineers must stay at 0 and the report at 1, with the cover first on the print
    // page.
    void thePagesPlaceTheTabs() {
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"), 0);
        ProposalReport report(*crm, QStringLiteral("Lead"));
        QCOMPARE(report.tabs()->body(0)->objectName(), QStringLiteral("AssigmentEngineerReportView"));
        QCOMPARE(report.tabs()->body(1)->objectName(), QStringLiteral("ProposedInstallationReportView"));
        PrintReport print(*crm);
        QCOMPARE(print.tabs()->body(0)->objectName(), QStringLiteral("CoverPrintView"));
    }
};

QB_TEST(ReportTabsTest)
#include "report_tabs_test.moc"
