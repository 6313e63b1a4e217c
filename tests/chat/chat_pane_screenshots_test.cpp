// Writes PNGs of the room pane against the demo chat when QUORBIT_SCREENSHOT_DIR is set (run under
// Xvfb with QT_QPA_PLATFORM=xcb); skipped otherwise.
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"
#include "infrastructure/component/molekul/chat/chat_view.h"
#include "infrastructure/component/molekul/chat/emoji_picker.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "platform/main_window.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/chat/chat_screen.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

void installChatDemo(FakeBackend& backend);

class ChatPaneScreenshots : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Stays null when no folder is given, as does backend; deleting a null pointer in
    // cleanupTestCase() does nothing.
    qb::MainWindow* window = nullptr;
    QString dir;
    QTemporaryDir files;

    // Grabs the whole window, open dialogs included, into "chat_pane_<name>.png"; shoot("reply")
    // writes chat_pane_reply.png. A failed QVERIFY here leaves just this helper: the test is
    // marked as failed, but the caller goes on to its next step.
    void shoot(const QString& name) {
        QTest::qWait(700);  // let pictures and dialogs settle before grabbing
        QVERIFY(window->grab().save(QDir(dir).filePath("chat_pane_" + name + ".png")));
    }
    ChatController* controller() { return qb::Registry::instance().find<ChatController>(); }
    ChatView* pane() { return window->findChild<ChatView*>(); }
    // Dialogs are routes of the navigator, so this closes the topmost one. Two stacked dialogs
    // need two calls.
    void closeTop() { qb::Navigator::instance().popRoute(qb::Navigator::instance().currentRouteId()); }
    // Opens the room by its place in the loaded list, then waits for its messages. An id that is
    // not listed opens nothing, and the wait then fails because idChat does not become that id.
    void openRoom(const QString& id, bool group) {
        ChatController* c = controller();
        const auto& rooms = group ? c->listChatGroups() : c->listChatPrivate();
        for (int i = 0; i < rooms.size(); ++i)
            if (rooms[i].id.value_or(QString()) == id) {
                ListChat::open(c, rooms[i], i, group ? ListChat::Variant::Group : ListChat::Variant::Private);
                break;
            }
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingChat() && c->idChat() == id && !c->listMessage.isEmpty(), 5000);
    }
    // Shows the attach dialog with a file chosen, without sending it. The picture, which comes
    // first, also gives a shot of the dialog before a choice is made.
    void attach(const QString& path, const QString& name) {
        pane()->findChild<QAbstractButton*>("chatAttachButton")->click();
        if (name == "attach_picture") shoot("attach_empty");
        controller()->pickedFile = path;
        shoot(name);
        // Cleared before closing, so the next attach dialog does not open with this file.
        controller()->pickedFile = std::nullopt;
        closeTop();
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Returns before anything is built; init() then sees the same empty folder name and skips
        // the test.
        if (dir.isEmpty()) return;
        // Saving an image does not create missing folders.
        QDir().mkpath(dir);
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        backend = new FakeBackend(this);
        installChatDemo(*backend);
        sample::installContactBook(*backend);
        QVERIFY(backend->start());
        // Has to follow start(), which settles the URL, and precede reload(), which takes it from
        // the environment.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        // The session is stored before the first navigation, so the chat page opens for user "1".
        CacheManager().saveToken("demo-token-administrator", "administrator@demo.quorbit.test");
        struct Store : CacheManager {
            using CacheManager::write;
        };
        Store::write(CacheManagerKey::USERID, "1");
        Store::write(CacheManagerKey::ROLES, "Administrator");
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/chat", [] { return new ChatScreen; }, [] { ChatControllerBinding::dependencies(); }},
        });
        window = new qb::MainWindow;
        // The navigator needs the window's page area and overlay before screens() opens its first
        // route.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        // A fixed size keeps the pictures comparable from run to run.
        window->resize(1366, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
    }
    void cleanupTestCase() {
        delete window;
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        CacheManager().removeSession();
        delete backend;
    }

    // The shots build on each other: the reply stays on through the emoji and attachment shots,
    // and the dialogs of the group are stacked. Moving a step changes the pictures after it.
    void screens() {
        qb::Navigator::instance().offAllNamed("/home");
        qb::Navigator::instance().toNamed("/chat");
        ChatController* c = controller();
        QVERIFY(c);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoadingPrivate() && !c->isLoadingGroups(), 5000);
        shoot("empty");
        // The waiting state is made by hand, since a real one would pass before the grab. Both
        // flags are put back before a room is opened.
        c->isEmptyChat = false;
        c->isLoadingChat = true;
        shoot("waiting");
        c->isLoadingChat = false;
        c->isEmptyChat = true;

        openRoom("107", false);
        shoot("private");
        ChatMessageList* list = pane()->messageList();
        list->verticalScrollBar()->setValue(list->verticalScrollBar()->maximum() / 2);
        shoot("private_scrolled");
        list->scrollToBottom();
        // Lets the scroll take effect before the row's rectangle is worked out; a stale one would
        // put the double click on another message.
        QTest::qWait(100);
        const QModelIndex last = list->model()->index(list->model()->rowCount() - 1, 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(last).center());
        QTRY_VERIFY(c->isReply());
        shoot("reply");
        pane()->findChild<QAbstractButton*>("chatEmojiButton")->click();
        shoot("emoji");
        pane()->emojiPicker()->setCurrentTab(1);
        pane()->emojiPicker()->choose(QStringLiteral("😀"));
        shoot("emoji_smileys");
        pane()->findChild<QAbstractButton*>("chatEmojiButton")->click();

        const QString picture = files.filePath("atap_gudang.png");
        QImage roof(640, 420, QImage::Format_RGB32);
        roof.fill(QColor("#81D4FA"));
        QPainter p(&roof);
        p.fillRect(QRect(60, 180, 520, 200), QColor("#455A64"));
        // Six panels, 70 wide and 82 apart: the last starts at 80 + 5 * 82 = 490 and ends at 560,
        // inside the roof, which runs from 60 to 580.
        for (int i = 0; i < 6; ++i) p.fillRect(QRect(80 + i * 82, 200, 70, 160), QColor("#1A237E"));
        // Painting is ended before the image is saved.
        p.end();
        roof.save(picture);
        attach(picture, "attach_picture");
        const QString video = files.filePath("pemasangan_hari_1.mp4");
        // The temporary QFile creates an empty file and closes it at the end of the statement. The
        // shot therefore shows a video by name, with no content.
        QFile(video).open(QIODevice::WriteOnly);
        attach(video, "attach_video");
        const QString pdf = files.filePath("proposal_plts_12kwp.pdf");
        QFile doc(pdf);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("%PDF-1.4");
        doc.close();
        attach(pdf, "attach_document");
        // The reply begun for the "reply" shot was not sent, so it is ended by hand before the
        // group room opens.
        c->isReply = false;

        openRoom("203", true);
        shoot("group");
        ChatRoomDialogs::groupsInfo(c);
        shoot("groups_info");
        // Opens on top of the group info, hence the two closeTop() calls after the shot.
        ChatRoomDialogs::participants(c);
        QTest::qWait(300);
        shoot("participants");
        closeTop();
        closeTop();
        // Takes a position in listMessage, not an id: size - 1 is the last message.
        ChatRoomDialogs::infoMessage(c, int(c->listMessage.size()) - 1);
        shoot("info_message");
        closeTop();
    }
};

QB_TEST(ChatPaneScreenshots)
#include "chat_pane_screenshots_test.moc"
