// The room pane against the demo chat, used as two demo users would in turn: the administrator
// pages back through a long room, replies, sends a text, a picture and a PDF and adds a
// participant to a group; the engineer then finds those messages in the same room.
#include "patience.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "infrastructure/component/molekul/chat/private_chat.h"
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"
#include "infrastructure/component/molekul/chat/chat_view.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/chat/chat_screen.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "sample/contact_book.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QFrame>
#include <QImage>
#include <QLabel>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>

void installChatDemo(FakeBackend& backend);

namespace {

void signInAs(const char* slug, const char* id, const char* role) {
    // The local struct adds nothing of its own; it re-exports write() so that this function can
    // call it.
    struct Store : CacheManager {
        using CacheManager::write;
    };
    CacheManager().saveToken(QByteArray("demo-token-") + slug, QString::fromLatin1(slug) + "@demo.quorbit.test");
    Store::write(CacheManagerKey::USERID, QString::fromLatin1(id));
    Store::write(CacheManagerKey::ROLES, QString::fromLatin1(role));
}

// Lookups go through the navigator's current widget and are repeated for each use, because opening
// or closing a dialog changes what can be found there. The result is null when there is no page or
// no child of that name.
QWidget* top() { return qb::Navigator::instance().currentWidget(); }
template <class W = QWidget>
W* find(const QString& name) {
    QWidget* t = top();
    return t ? t->findChild<W*>(name) : nullptr;
}

// Looks through the messages loaded so far, not the whole room. A message without a body compares
// as an empty string.
bool hasBody(const ChatController* c, const QString& body) {
    for (const auto& m : c->room().listMessage())
        if (m.body.value_or(QString()) == body) return true;
    return false;
}

// Compares the end of the stored value, so a folder or address in front of the file name does not
// matter.
bool hasFile(const ChatController* c, const QString& name) {
    for (const auto& m : c->room().listMessage())
        if (m.file.value_or(QString()).endsWith(name)) return true;
    return false;
}

}  // namespace

class ChatPaneDemoTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    // Turns null by itself when the page is destroyed, which pane() and cleanupTestCase() test
    // for.
    QPointer<QWidget> screen;
    QTemporaryDir files;

    ChatController* controller() { return qb::Registry::instance().find<ChatController>(); }
    ChatView* pane() { return screen ? screen->findChild<ChatView*>() : nullptr; }
    // Starts over from "/home", so a second call gets a new chat page for whoever is signed in by
    // then. Entering "/chat" runs the binding that registers the controller; without one the
    // result is null. The outcome of the wait for the two lists is dropped, so lists that come too
    // late show up as a failed openRoom().
    ChatController* openChat() {
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/chat");
        screen = nav.currentWidget();
        ChatController* c = controller();
        if (!c) return nullptr;
        (void)qbtest::waitFor([c] { return !c->isLoadingPrivate() && !c->isLoadingGroups(); }, 5000);
        // Scroll ranges and the row rectangles that the test clicks on depend on a real size,
        // hence the fixed size and the wait for exposure.
        screen->window()->resize(1100, 700);
        screen->window()->show();
        (void)QTest::qWaitForWindowExposed(screen->window());
        return c;
    }
    // Finds the room by id in the list of its kind and passes its position along with the record.
    // False means that the room is not listed or that its messages did not arrive in time.
    bool openRoom(ChatController* c, const QString& id, bool group) {
        const auto& rooms = group ? c->listChatGroups() : c->listChatPrivate();
        for (int i = 0; i < rooms.size(); ++i)
            if (rooms[i].id.value_or(QString()) == id) {
                ListChat::open(c, rooms[i], i, group ? ListChat::Variant::Group : ListChat::Variant::Private);
                // The id is checked too, so messages left from the room open before cannot satisfy
                // the wait. A room without messages would time out here.
                return qbtest::waitFor([c, id] { return !c->room().isLoadingChat() && c->room().idChat() == id && !c->room().listMessage.isEmpty(); }, 5000);
            }
        return false;
    }
    // Sets pickedFile directly in place of a choice in a file dialog. The attach button has to
    // come first, since it opens the dialog whose filled button sends. It returns without waiting
    // for the message, so callers poll for it.
    void sendFile(ChatController* c, const QString& path, const QString& text) {
        pane()->findChild<QAbstractButton*>("chatAttachButton")->click();
        c->pickedFile = path;
        c->messageController->setText(text);
        find<QAbstractButton>("dialogFilledButton")->click();
    }

private slots:
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        PrivateChat::setLongPressMs(30);
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/chat", [] { return new ChatScreen; }, [] { ChatControllerBinding::dependencies(); }},
        });
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        backend = new FakeBackend(this);
        installChatDemo(*backend);
        sample::installContactBook(*backend);
        QVERIFY(backend->start());
        // The base URL is read once the backend has started, and must be in the environment before
        // reload() reads the configuration again.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
    }
    void cleanupTestCase() {
        // Pages and controllers go first and the backend last, so nothing that talks to it
        // outlives it.
        if (screen) screen->window()->hide();
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        CacheManager().removeSession();
        delete backend;
    }

    // One long test on purpose of its data: the engineer's half looks for what the administrator's
    // half sent to the same backend, so the order of the steps matters.
    void administratorThenEngineer() {
        signInAs("administrator", "1", "Administrator");
        ChatController* c = openChat();
        QVERIFY(c);
        QVERIFY(openRoom(c, "107", false));
        QCOMPARE(c->room().lastPage(), 3);
        ChatMessageList* list = pane()->messageList();
        // Up through the older pages.
        for (int page = 2; page <= 3; ++page) {
            // Reaching the top of the list is what asks for the next older page.
            list->verticalScrollBar()->setValue(0);
            QTRY_VERIFY_WITH_TIMEOUT(c->room().page() >= page, 3000);
            // With 20 messages a page and 50 in the room, page 2 must give 40 and page 3 min(50,
            // 60) = 50. Waiting here keeps the next scroll from starting before this page is in.
            QTRY_VERIFY_WITH_TIMEOUT(c->room().listMessage.size() >= std::min(50, page * 20), 5000);
        }
        QCOMPARE(c->room().listMessage.size(), 50);

        // A reply to the newest message, then a plain text.
        list->scrollToBottom();
        // The newest message is the last row; it was scrolled into view first so that its
        // rectangle lies inside the viewport for the double click.
        const QModelIndex newest = list->model()->index(list->model()->rowCount() - 1, 0);
        QTest::mouseDClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(newest).center());
        QVERIFY(c->room().isReply());
        c->messageController->setText("Siap, revisinya saya cek.");
        pane()->findChild<QAbstractButton*>("chatSendButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(hasBody(c, "Siap, revisinya saya cek."), 5000);
        // The sent message carries its parent and reply mode has ended, so the text that follows
        // goes out as a plain one.
        QVERIFY(c->room().listMessage().last().parent);
        QVERIFY(!c->room().isReply());
        c->messageController->setText("Besok saya ke lokasi.");
        pane()->findChild<QAbstractButton*>("chatSendButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(hasBody(c, "Besok saya ke lokasi."), 5000);

        // A picture and a PDF.
        const QString picture = files.filePath("atap_lembang.png"), pdf = files.filePath("berita_acara.pdf");
        QImage(60, 40, QImage::Format_RGB32).save(picture);
        QFile doc(pdf);
        QVERIFY(doc.open(QIODevice::WriteOnly));
        doc.write("%PDF-1.4 berita acara");
        // Closed before sending, so the bytes are on disk when the file is read.
        doc.close();
        sendFile(c, picture, "Foto atap Lembang");
        QTRY_VERIFY_WITH_TIMEOUT(hasBody(c, "Foto atap Lembang") && hasFile(c, "atap_lembang.png"), 5000);
        sendFile(c, pdf, "");
        QTRY_VERIFY_WITH_TIMEOUT(hasFile(c, "berita_acara.pdf"), 5000);
        // Sending must also clear the choice, or the next attachment would start with this PDF.
        QCOMPARE(c->pickedFile(), std::nullopt);

        // A participant for the lead's group.
        QVERIFY(openRoom(c, "201", true));
        const qsizetype before = c->room().listMember.size();
        ChatRoomDialogs::groupsInfo(c);
        QTest::mouseClick(find<QWidget>("groupsInfoAddParticipants"), Qt::LeftButton);
        // The body appears first and its rows later, so both are polled, with the null check ahead
        // of the use.
        QTRY_VERIFY_WITH_TIMEOUT(find<NewMessageBody>("participantsBody") && !find<NewMessageBody>("participantsBody")->rows().isEmpty(), 5000);
        QFrame* pick = nullptr;
        // There is no break, so the last row that is not yet a member is the one picked. The check
        // below fails if everybody is in the group already.
        for (QFrame* row : find<NewMessageBody>("participantsBody")->rows())
            if (!row->property("member").toBool()) pick = row;
        QVERIFY(pick);
        QTest::mouseClick(pick, Qt::LeftButton);
        find<QAbstractButton>("dialogFilledButton")->click();
        QTRY_COMPARE_WITH_TIMEOUT(c->room().listMember.size(), before + 1, 5000);
        QCOMPARE(find<QLabel>("groupsInfoCount")->text(), ChatRoomDialogs::membersText(before + 1));

        // The engineer opens the same room and finds them.
        signInAs("engineer-veltaro", "5", "Engineer Veltaro");
        c = openChat();
        QVERIFY(c);
        QVERIFY(openRoom(c, "107", false));
        // The sent messages are the newest in the room, so they are expected on the first page,
        // without scrolling back.
        QVERIFY(hasBody(c, "Siap, revisinya saya cek."));
        QVERIFY(hasBody(c, "Foto atap Lembang"));
        QVERIFY(hasFile(c, "atap_lembang.png") && hasFile(c, "berita_acara.pdf"));
        QCOMPARE(pane()->header()->findChild<QLabel*>("chatHeaderTitle")->text(), QString("Rina Hartono"));
    }
};

QB_TEST(ChatPaneDemoTest)
#include "chat_pane_demo_test.moc"
