// What people type in the chat (messages, names, group titles) is shown as typed wherever the
// room pane and its dialogs show it, and a row's placeholder card shows the characters its live
// bubble shows.
#include "patience.h"
#include "chat_controller_fixture.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/chat_bubble_delegate.h"
#include "infrastructure/component/molekul/chat/chat_message_list.h"
#include "infrastructure/component/molekul/chat/chat_room_dialogs.h"
#include "infrastructure/component/molekul/chat/chat_view.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "infrastructure/component/molekul/chat/private_chat.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/chat/chat_screen.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "test_registry.h"
#include "typed_text.h"

#include <QApplication>
#include <QLabel>
#include <QListView>
#include <QPaintEngine>
#include <QPainter>
#include <QStandardItemModel>
#include <QTest>

using namespace chatfixture;

namespace {

// Stores the signed-in user directly, without a login request. The local struct republishes two
// inherited members of CacheManager so that they can be called here. Each key is removed before it
// is written, so nothing from an earlier sign-in remains.
void typedSignIn(const QString& userId) {
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    Store::remove(CacheManagerKey::USERID);
    Store::write(CacheManagerKey::USERID, userId);
    Store::remove(CacheManagerKey::ROLES);
    Store::write(CacheManagerKey::ROLES, QStringLiteral("Administrator"));
}

// The membership id is derived from the user id: user "3" gets "m3".
Json typedSender(const QString& userId, const QString& name) {
    return {{"id", ("m" + userId).toStdString()}, {"user_id", userId.toStdString()}, {"user", user(userId, name, "p@demo.test")}};
}

// A message of user 3 (whose name is typed) or of me (7), quoting `parent` when given.
Json typedMessage(const QString& id, const QString& body, const QString& from, const QString& file = {},
                  const Json& parent = nullptr) {
    // The timestamp is the same for all messages, so their order in a room comes from the list,
    // not from time.
    Json m = message(id, "2026-03-11T08:00:00Z", body);
    // No file is sent as JSON null, not as an empty string.
    m["file"] = file.isEmpty() ? Json(nullptr) : Json(file.toStdString());
    // Only my own name is plain. Any other sender carries all the typed texts, so a bubble's name
    // line is tested along with its body.
    m["member"] = typedSender(from, from == "7" ? QStringLiteral("Rina") : typedtext::all());
    m["parent"] = parent;
    // The reader is user 3 for every message, which puts a typed name into the info dialog
    // whichever row it is opened for.
    m["read_by"] = Json::array({typedSender("3", typedtext::all())});
    return m;
}

// The fixed room id "G3" has to match the group room that init() sets up.
Json typedMember(const QString& userId, const QString& name) {
    return {{"id", ("rm" + userId).toStdString()}, {"project_chat_room_id", "G3"}, {"user_id", userId.toStdString()},
            {"status", "Active"}, {"user", user(userId, name, "p@demo.test")}};
}

Json typedContact(const QString& id, const QString& userId, const QString& first, const QString& last) {
    Json u = user(userId, first, "c@demo.test");
    // The name parts are overwritten one by one, so that first and last name can each carry a
    // different typed text.
    u["first_name"] = first.toStdString();
    u["middle_name"] = nullptr;
    u["last_name"] = last.toStdString();
    return {{"id", id.toStdString()}, {"user_id", userId.toStdString()}, {"user", u}};
}

// Records the text a painter draws.
class TextRecorder : public QPaintDevice {
public:
    // One entry per text item, in drawing order.
    QStringList texts;
    TextRecorder() : engine_(this) {}
    // QPaintDevice declares this function const but wants a mutable engine, hence the cast. The
    // engine is a member, so it lives exactly as long as the device.
    QPaintEngine* paintEngine() const override { return const_cast<Engine*>(&engine_); }

protected:
    // QPainter and font layout ask the device for its size and resolution. Fixed values of 800 by
    // 600 at 96 dpi keep the text measurements independent of the screen, and the default of 1
    // avoids a zero in a division.
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth: return 800;
        case PdmHeight: return 600;
        case PdmDpiX: case PdmDpiY: case PdmPhysicalDpiX: case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        // Qt expects this metric in fixed point, so a ratio of 1 is returned as the scale factor
        // itself.
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        case PdmDepth: return 32;
        default: return 1;
        }
    }

private:
    // Shapes and pixmaps are swallowed, and only text leaves a trace. The overrides with empty
    // bodies must stay, or the base class would be pure virtual or try to draw.
    struct Engine : QPaintEngine {
        TextRecorder* owner;
        explicit Engine(TextRecorder* o) : owner(o) {}
        // Returning false would leave the painter inactive, and no text would be recorded.
        bool begin(QPaintDevice*) override { return true; }
        bool end() override { return true; }
        void updateState(const QPaintEngineState&) override {}
        void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
        void drawPath(const QPainterPath&) override {}
        void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}
        void drawTextItem(const QPointF&, const QTextItem& item) override { owner->texts << item.text(); }
        Type type() const override { return User; }
    };
    Engine engine_;
};

}  // namespace

// Navigator, registry, alert and clock are process-wide, so init() and cleanup() both reset state
// and each row opens the chat from scratch. Tests reach the screen through openRoom(), which must
// succeed before pane() can be used.
class ChatTypedTextTest : public QObject {
    Q_OBJECT
    FakeBackend* backend = nullptr;
    Server server;
    // Becomes null by itself when the navigator destroys the page, so pane() and cleanup() can
    // test it.
    QPointer<QWidget> chatWidget_;

    ChatController* controller() { return qb::Registry::instance().find<ChatController>(); }
    ChatView* pane() { return chatWidget_ ? chatWidget_->findChild<ChatView*>() : nullptr; }
    // An open dialog is the navigator's current widget; with none open this is the chat page
    // itself.
    static QWidget* dialogTop() { return qb::Navigator::instance().currentWidget(); }

    // Opens the chat page and then its first private or group room. Returns null when the lists or
    // the messages are not there within five seconds each, so callers check the result first.
    ChatController* openRoom(bool group) {
        server.install(*backend);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/chat");
        // Taken before any dialog opens, because currentWidget() would then give the dialog.
        chatWidget_ = nav.currentWidget();
        ChatController* c = controller();
        // Both lists have to finish loading, or at(0) below could reach into an empty list.
        if (!c || !qbtest::waitFor([c] { return !c->isLoadingPrivate() && !c->isLoadingGroups(); }, 5000)) return nullptr;
        QWidget* window = chatWidget_->window();
        window->resize(1100, 800);
        window->show();
        (void)QTest::qWaitForWindowExposed(window);
        if (group) ListChat::open(c, c->listChatGroups.at(0), 0, ListChat::Variant::Group);
        else ListChat::open(c, c->listChatPrivate.at(0), 0, ListChat::Variant::Private);
        // Waiting for the loading flag alone is not enough: the room must also hold messages.
        if (!qbtest::waitFor([c] { return !c->room().isLoadingChat() && !c->room().isEmptyChat(); }, 5000)) return nullptr;
        return c;
    }
    // Every message row has its live bubble.
    bool allBubblesLive() {
        // True for an empty list as well, so a caller has to wait for the expected row count
        // first.
        ChatMessageList* list = pane()->messageList();
        for (int row = 0; row < list->messages()->rowCount(); ++row)
            if (!list->bubbleAt(row)) return false;
        return true;
    }

private slots:
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        // One millisecond keeps tab changes from delaying the waits.
        qb::TabState::setAnimationMs(1);
        qb::Navigator::instance().setRoutes({
            {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
            {"/chat", [] { return new ChatScreen; }, [] { ChatControllerBinding::dependencies(); }},
        });
    }
    void init() {
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        backend = new FakeBackend(this);
        server = Server{};
        QVERIFY(backend->start());
        // The address is known only after start(), and reload() has to follow so that the
        // configuration picks it up before a controller sends its first request.
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        ConfigEnvironments::reload();
        // User 7 is the sender of m4 and m6, which makes those two my own messages.
        typedSignIn("7");
        // A fixed clock, noon of the day after the messages' timestamp, keeps labels that depend
        // on the current time the same in every run.
        ChatController::setClock([] { return QDateTime(QDate(2026, 3, 12), QTime(12, 0), Qt::UTC); });
        const QString typed = typedtext::all();
        // In a private room the title is the other person's name, so user 3 carries the typed
        // text; in the group it comes from the project.
        server.privateRooms = {room("P2", "2026-03-11T08:00:00Z", {{"7", "Rina"}, {"3", typed, "sari@demo.test"}})};
        server.groupRooms = {room("G3", "2026-03-11T08:00:00Z", {},
                                  project("17", "Project", "LD-1", "BID-2", typed.toStdString(), typed.toStdString()), "17")};
        server.members = Json::array({typedMember("7", "Rina"), typedMember("3", typed)});
        // The three texts are spread over two contacts, so the dialog shows them all only if both
        // rows are there.
        server.contacts = {typedContact("c1", "3", typedtext::bold(), typedtext::heading()),
                           typedContact("c2", "9", typedtext::picture(), "Lestari")};
        // The three texts as three messages, a reply quoting the heading, a document with a
        // caption and a picture with one.
        const Json heading = typedMessage("m3", typedtext::heading(), "3");
        // Six messages in all, and the row count waited for is taken from this list.
        server.messages = {typedMessage("m1", typedtext::bold(), "3"), typedMessage("m2", typedtext::picture(), "3"), heading,
                           typedMessage("m4", "Noted", "7", {}, heading),
                           typedMessage("m5", typedtext::bold(), "3", "https://cdn.demo.quorbit.test/chat/denah.pdf"),
                           typedMessage("m6", typedtext::heading(), "7", "https://cdn.demo.quorbit.test/chat/atap.jpg")};
    }
    void cleanup() {
        // Hidden first, so nothing is painted while the pages and controllers below are torn down.
        if (chatWidget_) chatWidget_->window()->hide();
        qb::Navigator::instance().reset();
        qb::Registry::instance().reset();
        AlertVeltaro::instance().reset();
        ChatController::setClock({});
        // Deleted after navigator and registry are reset, so the controllers are released while
        // their server still exists.
        delete backend;
        backend = nullptr;
    }

    void typedTextIsShownAsTyped_data() {
        QTest::addColumn<bool>("group");
        QTest::addColumn<QString>("screen");
        QTest::addColumn<QStringList>("found");
        // Each case has to show all three texts, so a screen that drops one of them fails even if
        // the others are right.
        const QStringList all{"bold", "picture", "heading"};
        QTest::newRow("private room: title, bubbles, quote, captions") << false << "room" << all;
        QTest::newRow("group room: title, bubbles with names") << true << "room" << all;
        QTest::newRow("reply preview") << false << "reply" << all;
        QTest::newRow("groups info: title and members") << true << "groupsInfo" << all;
        QTest::newRow("info message: readers") << true << "infoMessage" << all;
        QTest::newRow("new message: contacts") << false << "newMessage" << all;
    }
    void typedTextIsShownAsTyped() {
        QFETCH(bool, group);
        QFETCH(QString, screen);
        QFETCH(QStringList, found);
        ChatController* c = openRoom(group);
        QVERIFY(c);
        // The count comes first, because allBubblesLive() is also true while the list has no rows.
        QTRY_COMPARE(pane()->messageList()->messages()->rowCount(), int(server.messages.size()));
        QTRY_VERIFY(allBubblesLive());
        if (screen == "reply") {
            // Name and body are filled before isReply is switched on, so the preview has its texts
            // when it appears. The name holds all three texts and the body two of them.
            c->room().replyName.set(c->room().ticket(), typedtext::all());
            c->room().replyBody.set(c->room().ticket(), typedtext::picture() + typedtext::heading());
            c->room().isReply.set(c->room().ticket(), true);
        } else if (screen == "groupsInfo") {
            ChatRoomDialogs::groupsInfo(c);
            // The dialog's content is built later than the call, so the wait is for its body, not
            // just for a new top widget.
            QTRY_VERIFY(dialogTop()->findChild<QWidget*>("groupsInfoBody"));
        } else if (screen == "infoMessage") {
            ChatRoomDialogs::infoMessage(c, 0);
            QTRY_VERIFY(dialogTop()->findChild<QWidget*>("infoMessageBody"));
        } else if (screen == "newMessage") {
            c->fetchListContact();
            NewMessageBody::freshSearch(c);
            NewMessageBody::open(c);
            // Two rows are the two contacts of init(); reading earlier could miss the picture
            // text.
            QTRY_VERIFY(dialogTop()->findChild<NewMessageBody*>() && dialogTop()->findChild<NewMessageBody*>()->rows().size() == 2);
        }
        QCoreApplication::processEvents();  // elided lines take their widths
        QWidget* shown = screen == "room" ? static_cast<QWidget*>(pane()) : dialogTop();
        // No dialog is open for a reply, so dialogTop() would be the whole page, where bubbles
        // could supply texts the preview lacks.
        if (screen == "reply") shown = pane()->replyPreview();
        const auto report = typedtext::read(shown);
        // Both checks are needed: without faults alone, a widget showing none of the texts would
        // pass, and found alone would accept a text also shown wrongly elsewhere.
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        for (const QString& text : found) QVERIFY2(report.found.contains(text), qPrintable(text));
    }

    // A row is painted as a plain card until its live bubble is built; both show the same text.
    void thePlaceholderCardShowsWhatTheBubbleShows_data() {
        QTest::addColumn<QString>("body");
        QTest::newRow("bold") << typedtext::bold();
        QTest::newRow("picture") << typedtext::picture();
        QTest::newRow("heading") << typedtext::heading();
        // Six characters long, so by the length rule below the card has to show it whole, tag
        // included.
        QTest::newRow("a line break tag") << "x<br>y";
    }
    void thePlaceholderCardShowsWhatTheBubbleShows() {
        QFETCH(QString, body);
        QStandardItemModel model;
        QListView view;
        view.setModel(&model);
        // The view owns the delegate, and the view is destroyed before the model declared ahead of
        // it.
        auto* delegate = new ChatBubbleDelegate({.variant = ChatBubbleRules::Variant::Group}, &view);
        view.resize(700, 400);
        ChatBubbleRules::Input in;
        in.body = body;
        in.name = QStringLiteral("Sari");
        in.createdAt = QStringLiteral("2026-03-12T09:00:00Z");
        auto* item = new QStandardItem;
        item->setData(QVariant::fromValue(in), ChatBubbleDelegate::InputRole);
        model.appendRow(item);
        // The card, painted before the row has its bubble.
        TextRecorder card;
        {
            // The inner block ends the painter before the recorded texts are read and before the
            // device goes away.
            QPainter p(&card);
            QStyleOptionViewItem option;
            option.rect = QRect(0, 0, 700, 80);
            // Called directly while the view is still hidden, so the card is painted and not a
            // live bubble.
            delegate->paint(&p, option, model.index(0, 0));
        }
        // One item means that the body was drawn as a single line, with no name or time beside it.
        QCOMPARE(card.texts.size(), 1);
        // The card's one line, cut with an ellipsis where the card ends.
        QString drawn = card.texts.first();
        if (drawn.endsWith(QChar(0x2026))) drawn.chop(1);
        // The drawn text must be an unchanged start of the body, and at least six characters of
        // it, or all of a shorter one. Without the minimum, a card showing only an ellipsis would
        // pass.
        QVERIFY2(body.startsWith(drawn) && drawn.size() >= qMin(body.size(), 6), qPrintable(drawn));
        view.show();
        // Showing the view starts the building of bubbles, which happens later in the event loop,
        // hence the wait.
        QTRY_VERIFY(delegate->bubbleAt(model.index(0, 0)));
        auto* live = delegate->bubbleAt(model.index(0, 0))->findChild<QLabel*>("chatBubbleBody");
        QVERIFY(live);
        // The label may hold plain or rich text, so its format is passed along and the comparison
        // is of visible characters, not of the stored string.
        QCOMPARE(typedtext::shownText(live->text(), live->textFormat() == Qt::PlainText), body);
    }
};

#include "chat_typed_text_test.moc"
QB_TEST(ChatTypedTextTest)
