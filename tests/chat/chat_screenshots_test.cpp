// Writes PNGs of the chat screen and its room pane against the demo chat when QUORBIT_SCREENSHOT_DIR is set (run
// under Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "chat_controller_fixture.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_list_view.h"
#include "infrastructure/component/molekul/chat/chat_room_list_model.h"
#include "infrastructure/component/molekul/chat/chat_room_list_view.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"
#include "infrastructure/component/molekul/chat/chat_view.h"
#include "infrastructure/component/molekul/chat/emoji_picker.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "infrastructure/component/molekul/chat/private_chat.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "platform/main_window.h"
#include "platform/media_library.h"
#include "platform/player.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/chat/chat_screen.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "sample/contact_book.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QDir>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QFrame>
#include <QHBoxLayout>
#include <QVBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

// Drives the real chat screen and loose chat bubbles against a local fake server, and saves a
// picture at each state worth seeing. The setup slot starts the server, points the app's
// configuration at it, writes a session and shows one main window, which the later slots share.
// Slots that need the chat screen go to /home and then /chat, wait for the lists to load, and act
// through clicks or straight on the controller. The two bubble slots build pages of their own and
// use the main window only for the dialogs opened from a bubble. Each dialog is popped before its
// slot moves on, because lookups go through the navigator's current route.
void installChatDemo(FakeBackend& backend);

namespace {

// Fills in only the fields every bubble needs. The quote fields keep their defaults, so a caller
// that wants a quoted message sets hasParent and the parent fields on the returned value.
ChatBubbleRules::Input bubbleInput(const char* name, const char* body, const QString& file, const char* createdAt, bool me,
                                   bool read) {
    ChatBubbleRules::Input i;
    i.name = QString::fromUtf8(name);
    i.body = QString::fromUtf8(body);
    i.file = file;
    i.createdAt = QString::fromLatin1(createdAt);
    i.isMe = me;
    i.isRead = read;
    return i;
}

// The light grey ground of the room pane behind a gallery of bubbles.
void paintLikeTheRoom(QWidget& page) {
    page.setAutoFillBackground(true);
    QPalette pal = page.palette();
    // Window is the palette role that auto fill paints with, so this grey becomes the page's
    // ground in the grabbed image.
    pal.setColor(QPalette::Window, QColor(0xF5, 0xF5, 0xF5));
    page.setPalette(pal);
}

}  // namespace

// Qt Test runs the slots in the order they are declared, all on this one object, so the window,
// the backend and the session built in initTestCase() carry over from slot to slot. A slot must
// therefore leave no dialog open behind it.
class ChatScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Stays null when no output folder is given, as does the backend; cleanupTestCase() still runs
    // then and relies on deleting null being harmless.
    qb::MainWindow* window = nullptr;
    QString dir;

    // Grabs the main window with whatever route or dialog is on it. A failed QVERIFY in a helper
    // returns from the helper alone, so the calling slot records the failure but carries on with
    // its next step.
    void shoot(const QString& name) {
        QTest::qWait(700);  // let shimmers, pictures and dialogs settle before grabbing
        // The name is only the middle of the file name: "loading" becomes chat_loading.png in the
        // output folder.
        QVERIFY(window->grab().save(QDir(dir).filePath("chat_" + name + ".png")));
    }
    // Looked up on each call instead of being kept in a field, so a slot that opens /chat again
    // gets the controller registered at that time.
    ChatController* controller() { return qb::Registry::instance().find<ChatController>(); }
    // Holds the made-up attachments of roomPane(); the folder and its contents are removed when
    // this object is destroyed.
    QTemporaryDir files;
    ChatView* pane() { return window->findChild<ChatView*>(); }
    // Pops whatever route is current, so it must be called once for each open dialog, topmost
    // first, and never with only the chat screen showing.
    void closeTop() { qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId()); }
    // Opens a room by id, as a tap on its row would, by looking up its position in the private or
    // the group list. An id that is not in the list opens nothing, and the wait below then runs
    // out after five seconds.
    void openRoom(const QString& id, bool group) {
        ChatController* c = controller();
        const auto& rooms = group ? c->listChatGroups() : c->listChatPrivate();
        for (int i = 0; i < rooms.size(); ++i)
            if (rooms[i].id.value_or(QString()) == id) {
                ListChat::open(c, rooms[i], i, group ? ListChat::Variant::Group : ListChat::Variant::Private);
                break;
            }
        // The id check matters when another room is already open. Going from 107 to 203, "not
        // loading" and "has messages" may both still hold for 107, and only the id shows that the
        // switch has happened.
        QTRY_VERIFY_WITH_TIMEOUT(!c->room().isLoadingChat() && c->room().idChat() == id && !c->room().listMessage.isEmpty(), 5000);
    }
    // Opens the attach dialog, hands it a file by setting pickedFile on the controller in place of
    // a system file chooser, takes the picture and closes it again.
    void attach(const QString& path, const QString& name) {
        pane()->findChild<QAbstractButton*>("chatAttachButton")->click();
        // The empty dialog looks the same for each kind of file, so it is taken once, on the
        // picture call, before a file is set.
        if (name == "pane_attach_picture") shoot("pane_attach_empty");
        controller()->pickedFile = path;
        shoot(name);
        // Cleared before closing so that the next attach dialog does not start with this file.
        controller()->pickedFile = std::nullopt;
        closeTop();
    }
    // Searches the current route's widget, so it finds the list only while the chat screen is on
    // top. With a dialog open, or no route at all, it can return null, which is why screens() uses
    // it only before opening a dialog or after leaving one.
    static ChatListView* panel() {
        QWidget* t = qb::Navigator::instance().currentWidget();
        return t ? t->findChild<ChatListView*>() : nullptr;
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Leaves before anything is built; init() tests the same empty string and skips each slot,
        // so none of them reaches the null window.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        qb::initialiseMediaLibrary();  // the video bubbles play the demo's clip for real
        // Both are process-wide singletons, so they are emptied before this class sets its own
        // routes and controllers.
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        backend = new FakeBackend(this);
        installChatDemo(*backend);
        sample::installContactBook(*backend);
        // The demo's avatars come from its home feature; here a drawn face stands in.
        backend->onPrefix("GET", "/storage/avatar/", [](const RecordedRequest& r) {
            QImage face(120, 120, QImage::Format_RGB32);
            // The hue is taken from the request path, so one person keeps one colour while others
            // mostly differ. The remainder keeps it within the 0 to 359 that fromHsv accepts: a
            // hash of 725 gives hue 5.
            face.fill(QColor::fromHsv(int(qHash(r.path) % 360), 90, 200));
            QPainter p(&face);
            p.setBrush(QColor("#FFE0B2"));
            p.setPen(Qt::NoPen);
            p.drawEllipse(QPoint(60, 48), 26, 26);
            // The shoulders reach down to y = 152 on an image 120 high; the lower part is clipped,
            // which leaves a rounded bust.
            p.drawEllipse(QRect(20, 82, 80, 70));
            // The painter must let go of the image before it is saved.
            p.end();
            QByteArray png;
            QBuffer out(&png);
            out.open(QIODevice::WriteOnly);
            face.save(&out, "PNG");
            return ScriptedReply{.status = 200, .body = png, .contentType = "image/png"};
        });
        QVERIFY(backend->start());
        // The order counts: the server is started first, its address is then put in the
        // environment, and only after that is the configuration reloaded.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
        // The using-declaration makes write a public member of Store, so the calls below can set
        // cache keys directly.
        struct Store : CacheManager {
            using CacheManager::write;
        };
        // User "1" is the signed-in user. The rows built in screens() use the same id for Rina
        // Hartono, so a last message created by "1" counts as one's own.
        Store::write(CacheManagerKey::USERID, "1");
        Store::write(CacheManagerKey::ROLES, "Administrator");
        // /home is a bare label that gives the slots somewhere neutral to start from before they
        // open /chat. The third entry of a route is its binding, which for /chat sets up the
        // controller's dependencies.
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/chat", [] { return new ChatScreen; }, [] { ChatControllerBinding::dependencies(); }},
        });
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(QSize(1366, 800)));
        // Grabbing waits for a window that is really on screen; if it never shows, this fails the
        // setup and Qt Test does not run the slots.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // Runs before every test slot, so the skip is reported for each one separately.
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
    }
    // The window goes first, so its widgets are gone before the registry drops the controllers
    // they work with, and the backend goes last. Deleting the backend by hand is fine although it
    // has a parent, since a QObject leaves its parent's child list when destroyed.
    void cleanupTestCase() {
        delete window;
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        CacheManager().removeSession();
        delete backend;
    }

    // Covers the list panel: loading rows, both tabs, search, the new message dialog and rows of
    // each kind.
    void screens() {
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/chat");
        auto* c = qb::Registry::instance().find<ChatController>();
        QVERIFY(c);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingPrivate() && !c->isLoadingGroups(), 5000);
        // The lists have already arrived, so the flag is raised by hand and must be lowered again
        // before the next picture.
        c->isLoadingPrivate = true;  // the loading rows, held for the picture
        shoot("loading");
        c->isLoadingPrivate = false;
        shoot("private");
        // Open the first private room: its row is marked.
        QListView* rows = panel()->privateView()->rows();
        // The point is in viewport coordinates and relies on the list being scrolled to the top
        // with a first row taller than 30 pixels.
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {}, QPoint(100, 30));
        // The id has to be checked too: before the click takes effect nothing is loading, so the
        // flag alone would pass at once.
        QTRY_VERIFY_WITH_TIMEOUT(!c->room().isLoadingChat() && !c->room().idChat().isEmpty(), 5000);
        shoot("private_open");
        panel()->tabBar()->setCurrentIndex(1);
        // The tab index is part of the wait because the loading flag may still be false from the
        // first load when the tab has just been changed.
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingGroups() && c->tabIndex() == 1, 5000);
        shoot("groups");
        QTest::keyClicks(panel()->searchField(), "pt");
        shoot("groups_search");
        // Emptied so the search text does not go on filtering the lists in later pictures.
        panel()->searchField()->clear();
        panel()->tabBar()->setCurrentIndex(0);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingPrivate() && c->tabIndex() == 0, 5000);
        panel()->addButton()->click();
        QTRY_VERIFY(qb::Navigator::instance().currentWidget()->findChild<NewMessageBody*>());
        auto* body = qb::Navigator::instance().currentWidget()->findChild<NewMessageBody*>();
        // The people are loaded after the dialog opens. The click below needs index 1, so the rows
        // must be there first.
        QTRY_VERIFY_WITH_TIMEOUT(body->rows().size() >= 3, 5000);
        QTest::mouseClick(body->rows().at(1), Qt::LeftButton);
        shoot("new_message");
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());

        // Rows of every kind, with times around now: photo, video, document and other files,
        // read and unread marks, a room of mine and today's, yesterday's and older times.
        using chatfixture::Json;
        // Read once, so the ages of all rows are measured from the same moment.
        const QDateTime now = QDateTime::currentDateTime();
        auto at = [&](int secondsAgo) { return now.addSecs(-secondsAgo).toString(Qt::ISODate).toStdString(); };
        // Builds a room as server JSON and parses it into the model, so the rows take the same
        // form as loaded ones. Member 0 is the signed-in user and member 1 the other person, whose
        // id also picks the avatar path. The JSON must parse, because the result is dereferenced
        // without a check.
        auto kind = [&](const QString& id, const QString& who, const QString& name, int ago, const char* sender,
                        const QStringList& readers, const char* body, const Json& file) {
            Json r = chatfixture::room(id, at(ago), {{"1", "Rina Hartono"}, {who, name}});
            r["members"][1]["user"]["picture"] = backend->baseUrl().toStdString() + "storage/avatar/" + who.toStdString() + ".png";
            Json& last = r["last_message"][0];
            last["created_by"] = sender;
            last["body"] = body;
            last["file"] = file;
            // One entry per reader id. K2 has been read by both people and K3 only by its sender,
            // while K5 passes no ids and gets an empty array.
            Json by = Json::array();
            for (const auto& u : readers) by.push_back({{"id", "m"}, {"user_id", u.toStdString()}});
            last["read_by"] = by;
            return *qb::fromJson<ChatController::Room>(r);
        };
        // Replaces the loaded list in the controller without a request; the private tab was
        // selected again above, so these rows are the ones shown. K3 is 26 hours old, which means
        // yesterday, except in a run before two in the morning, when it falls on the day before
        // that.
        c->listChatPrivate.assign({
            kind("K1", "11", "Putu Ayu Lestari", 600, "11", {"11"}, "", "https://cdn.test/chat/atap_selatan.jpg"),
            kind("K2", "12", "Made Wirawan", 4000, "1", {"1", "12"}, "Video pemasangan hari 1", "https://cdn.test/chat/hari1.mp4"),
            kind("K3", "13", "Siti Rahmawati", 26 * 3600, "1", {"1"}, "", "https://cdn.test/chat/Proposal_PLTS.PDF"),
            kind("K4", "14", "Bagus Nugroho", 3 * 86400, "14", {"14", "1"}, "Rincian anggaran terlampir",
                 "https://cdn.test/chat/rincian.zip"),
            kind("K5", "15", "Dewi Lestari", 9 * 86400, "15", {}, "Baik Pak, saya tunggu kabarnya.", nullptr),
        });
        shoot("kinds");
    }

    void bubbles() {
        // A gallery of bubbles: both kinds of room, own and others', with and without quotes.
        const QString base = backend->baseUrl();
        using R = ChatBubbleRules;
        // A fixed time, unlike the rows in screens(), so these bubbles do not change with the day
        // of the run.
        auto in = [&](const char* body, const QString& file, bool me, bool read = false) {
            return bubbleInput("Sari Wulandari", body, file, "2026-03-12T09:15:00.000000Z", me, read);
        };
        // Takes the input by value and returns the changed copy, so it can wrap a plain in(...)
        // call directly.
        auto quoted = [](R::Input i, const char* body, const QString& file) {
            i.hasParent = true;
            i.parentName = QStringLiteral("Agus Pratama");
            i.parentBody = QString::fromUtf8(body);
            i.parentFile = file;
            return i;
        };
        const QString photo = base + "storage/chat/atap_pt_surya_abadi.png";
        const QString doc = base + "storage/chat/proposal_plts_12kwp.pdf";
        for (const auto variant : {R::Variant::Private, R::Variant::Group}) {
            // Lives on the stack for one round of the loop and takes its bubbles with it when it
            // goes.
            QWidget page;
            paintLikeTheRoom(page);
            auto* grid = new QHBoxLayout(&page);
            QList<R::Input> left = {in("Selamat pagi, jadwal survei jadi hari Kamis?", {}, false),
                                    quoted(in("Jadi, jam 10 pagi.", {}, true, true), "Jadwal survei jadi hari Kamis?", {}),
                                    in("", photo, false),
                                    quoted(in("", photo, true, false), "", photo)};
            QList<R::Input> right = {in("", doc, false),
                                     quoted(in("Ini proposalnya", doc, true, true), "", base + "storage/chat/pemasangan_hari_1.avi"),
                                     quoted(in("", base + "storage/chat/rincian.zip", false), "Rinciannya?", doc),
                                     in("Foto atap sisi selatan", photo, true, true)};
            for (const auto& side : {left, right}) {
                auto* column = new QVBoxLayout;
                for (const auto& i : side) {
                    PrivateChat::Options o{.input = i};
                    column->addWidget(variant == R::Variant::Group ? new PrivateChatGroups(o) : new PrivateChat(o));
                }
                column->addStretch();
                // Joining the page's layout is what makes the column's bubbles children of the
                // page, in the order they were added: the four on the left, then the four on the
                // right.
                grid->addLayout(column);
            }
            page.resize(1100, 900);
            page.show();
            QTest::qWait(900);
            // Saved here and not through shoot(), which would grab the main window instead of this
            // page.
            QVERIFY(page.grab().save(QDir(dir).filePath(variant == R::Variant::Group ? "chat_bubbles_group.png" : "chat_bubbles_private.png")));
            if (variant == R::Variant::Private) {
                // Index 2 is the third bubble of the left column, the photo without text or quote.
                // Changing the order of that list changes which bubble is opened.
                auto* bubble = page.findChildren<PrivateChat*>().at(2);
                bubble->openPictureDialog();
                shoot("picture_dialog");
                QWidget* tap = qb::Navigator::instance().currentWidget()->findChild<QWidget*>("chatPictureDialogTap");
                QTest::mouseClick(tap, Qt::LeftButton);
                // A QPointer turns null when its object is destroyed, which lets the wait after
                // close() see that the viewer is really gone.
                QPointer<FullScreenPicture> full;
                // The full screen picture is a window of its own and not a route, so it has to be
                // looked for among the top-level widgets.
                for (QWidget* w : QApplication::topLevelWidgets())
                    if (auto* f = qobject_cast<FullScreenPicture*>(w)) full = f;
                QVERIFY(full);
                QTest::qWait(900);
                QVERIFY(full->grab().save(QDir(dir).filePath("chat_full_screen_picture.png")));
                full->close();
                QTRY_VERIFY(!full);
                // Closing the viewer leaves the picture dialog open beneath it, so that route is
                // popped separately.
                qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
            }
        }
    }

    void videoBubbles() {
        // Video bubbles of both kinds of room on the demo's clip, then the video dialog playing.
        using R = ChatBubbleRules;
        const QString clip = backend->baseUrl() + "storage/chat/pemasangan_hari_1.avi";
        auto in = [&](const char* body, bool me, bool quote) {
            // The me flag is passed for isRead as well, so own bubbles show as read and the others
            // as unread.
            R::Input i = bubbleInput("Made Wirawan", body, clip, "2026-03-12T10:42:00+07:00", me, me);
            // The parent's name and text are filled in every time; hasParent alone tells whether
            // they count as a quote.
            i.hasParent = quote;
            i.parentName = QStringLiteral("Rina Hartono");
            i.parentBody = QStringLiteral("Kirim video pemasangan hari pertama ya");
            return i;
        };
        QWidget page;
        paintLikeTheRoom(page);
        auto* row = new QHBoxLayout(&page);
        auto* first = new PrivateChat({.input = in("", false, true)});  // a private file bubble: no quote
        row->addWidget(first, 0, Qt::AlignTop);
        row->addWidget(new PrivateChat({.input = in("Ini videonya, Bu", true, true)}), 0, Qt::AlignTop);
        row->addWidget(new PrivateChatGroups({.input = in("", false, true)}), 0, Qt::AlignTop);
        row->addWidget(new PrivateChatGroups({.input = in("Sudah terpasang", true, false)}), 0, Qt::AlignTop);
        page.resize(1560, 560);
        page.show();
        // Checked after show() and before the player is used further down.
        QVERIFY(first->player());
        QTest::qWait(1500);
        QVERIFY(page.grab().save(QDir(dir).filePath("chat_bubbles_video.png")));
        // Started before the dialog opens, so there is a running player in the bubble when the
        // dialog takes over.
        first->player()->play();
        QTest::qWait(800);
        page.hide();  // the dialog's window lies under the gallery's
        first->openVideoDialog();
        QTest::qWait(1500);

        shoot("video_dialog");
        qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId());
        // Once the dialog is closed, the bubble's own player must end up paused and not go on
        // playing.
        QTRY_VERIFY(first->player()->isPaused());
    }

    // Covers the room pane: empty and waiting states, a private room with reply, emoji and
    // attachments, then a group room with its dialogs.
    void roomPane() {
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/chat");
        ChatController* c = controller();
        QVERIFY(c);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingPrivate() && !c->isLoadingGroups(), 5000);
        shoot("pane_empty");
        // The waiting state is put together by hand, not empty but loading, and both flags are put
        // back after the picture so that openRoom() starts from the plain empty pane.
        c->room().isEmptyChat.set(c->room().ticket(), false);
        c->room().isLoadingChat.set(c->room().ticket(), true);
        shoot("pane_waiting");
        c->room().isLoadingChat.set(c->room().ticket(), false);
        c->room().isEmptyChat.set(c->room().ticket(), true);

        openRoom("107", false);
        shoot("pane_private");
        ChatMessageList* list = pane()->messageList();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        shoot("pane_private_scrolled");
        // The list was left halfway up; the last row has to be in view, or its rectangle would lie
        // outside the viewport and the double click would miss it.
        list->scrollToBottom();
        QTest::qWait(100);
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        QTRY_VERIFY(c->room().isReply());
        shoot("pane_reply");
        pane()->findChild<QAbstractButton*>("chatEmojiButton")->click();
        shoot("pane_emoji");
        pane()->emojiPicker()->setCurrentTab(1);
        pane()->emojiPicker()->choose(QStringLiteral("😀"));
        shoot("pane_emoji_smileys");
        // The same button that opened the picker closes it, so it does not cover the attachment
        // pictures.
        pane()->findChild<QAbstractButton*>("chatEmojiButton")->click();

        const QString picture = files.filePath("atap_gudang.png");
        QImage roof(640, 420, QImage::Format_RGB32);
        roof.fill(QColor("#81D4FA"));
        QPainter p(&roof);
        p.fillRect(QRect(60, 180, 520, 200), QColor("#455A64"));
        // Six panels, 82 pixels apart: the first starts at x = 80 and the last at 490, ending at
        // 560, inside the roof that ends at 580.
        for (int i = 0; i < 6; ++i) p.fillRect(QRect(80 + i * 82, 200, 70, 160), QColor("#1A237E"));
        p.end();
        roof.save(picture);
        attach(picture, "pane_attach_picture");
        const QString video = files.filePath("pemasangan_hari_1.mp4");
        // Opening for writing is enough to create the file, which stays empty; the temporary QFile
        // closes it at the end of the statement.
        QFile(video).open(QIODevice::WriteOnly);
        attach(video, "pane_attach_video");
        const QString pdf = files.filePath("proposal_plts_12kwp.pdf");
        QFile doc(pdf);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("%PDF-1.4");
        // Closing flushes the bytes to disk before the dialog is given the path.
        doc.close();
        attach(pdf, "pane_attach_document");
        // The reply begun by the double click stays on through the attachment pictures and is
        // ended here so it does not reach the group room.
        c->room().isReply.set(c->room().ticket(), false);

        openRoom("203", true);
        shoot("pane_group");
        ChatRoomDialogs::groupsInfo(c);
        shoot("pane_groups_info");
        // Opened on top of the group info dialog, so two closeTop() calls follow: the first
        // removes the participants, the second the info.
        ChatRoomDialogs::participants(c);
        QTest::qWait(300);
        shoot("pane_participants");
        closeTop();
        closeTop();
        // The index is that of the last message. It needs a list that is not empty, which is what
        // openRoom() waited for.
        ChatRoomDialogs::infoMessage(c, int(c->room().listMessage.size()) - 1);
        shoot("pane_info_message");
        closeTop();
    }
};

// The moc file is included after this because a Q_OBJECT class defined in a .cpp needs its
// generated code in the same translation unit.
QB_TEST(ChatScreenshots)
#include "chat_screenshots_test.moc"
