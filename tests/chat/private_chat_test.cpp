/*
 * Drives chat bubbles as a user would, with clicks, presses and saves, and checks which parts they
 * build, which dialogs they open and what reaches the outside. Each test builds a message input,
 * turns it into a shown bubble of the private or the group kind, then finds the parts by object
 * name. Taps come back through counters, opened addresses through a fake desktop, video commands
 * through fake players and downloads through a scripted back end. Dialogs live in the navigator
 * and not in the bubble, so they are looked up there. The navigator, desktop, players and counters
 * are set afresh before each data row and taken down after it.
 */
#include "fake_backend.h"
#include "fake_player.h"
#include "infrastructure/component/atom/image/full_screen_picture.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/chat/private_chat.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

namespace {

// Stands in for the real desktop, so a save asks no one for a folder and a tap on a link starts no
// browser. The test sets the folder to be picked and reads back the addresses handed over.
struct SaveDesktop : qb::Desktop {
    QString folder;
    QList<QUrl> urls;
    QString pickFolder(QWidget*, const QString&) override { return folder; }
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
};

using R = ChatBubbleRules;

// Builds a message with a fixed sender and time, so that a test names only what it is about. The
// time label test relies on this stamp: it expects 09:15. Quote fields and the read flag are left
// for the caller to set.
R::Input input(const QString& body, const QString& file, bool isMe = false) {
    R::Input in;
    in.name = QStringLiteral("Sari Wulandari");
    in.body = body;
    in.file = file;
    in.createdAt = QStringLiteral("2026-03-12T09:15:00.000000Z");
    in.isMe = isMe;
    return in;
}

// Finds a descendant by object name and type at any depth. The result is null when there is none,
// and several tests use that to show that a part was not built.
template <class W = QWidget>
W* child(QWidget* bubble, const char* name) {
    return bubble->findChild<W*>(QString::fromLatin1(name));
}

// Encodes a real picture in memory. Only its size matters to the tests, because a bubble can take
// proportions only from data that decodes.
QByteArray png(QSize size) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    QByteArray bytes;
    QBuffer out(&bytes);
    out.open(QIODevice::WriteOnly);
    image.save(&out, "PNG");
    return bytes;
}

// Searches the page or dialog on top of the navigator, because a dialog is not a descendant of the
// bubble that opened it. Gives null both when nothing is on top and when the name is not found, so
// callers check the result before use or cast it first, which keeps null as null.
QWidget* dialogChild(const char* name) {
    QWidget* top = qb::Navigator::instance().currentWidget();
    return top ? top->findChild<QWidget*>(QString::fromLatin1(name)) : nullptr;
}

void doubleClick(QWidget* w) {
    QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

// The counters, the fake desktop and the fake players are shared by the tests below. Bubbles are
// locals of each test and hold callbacks into this object, so they are gone before cleanup runs.
class PrivateChatTest : public QObject {
    Q_OBJECT
    SaveDesktop desktop;
    QTemporaryDir folder;
    // Raised by the callbacks given to each bubble and zeroed before every data row, so tests
    // compare them with absolute numbers.
    int doubleTaps = 0, parentTaps = 0, longPresses = 0;
    std::unique_ptr<FakePlayers> fakes;  // no bubble here plays for real

    // The callbacks capture this object, so a bubble made with these options must not outlive it.
    PrivateChat::Options options(R::Input in) {
        return {.input = std::move(in),
                .onDoubleTap = [this] { ++doubleTaps; },
                .onTapParent = [this] { ++parentTaps; },
                .onLongPress = [this] { ++longPresses; }};
    }
    // Chooses the class by variant, then sizes and shows the bubble. Showing is needed for more
    // than looks: a video's player is made only once its surface shows. The caller owns the
    // bubble, and letting go of the pointer deletes it at once.
    std::unique_ptr<PrivateChat> make(R::Input in, R::Variant variant) {
        std::unique_ptr<PrivateChat> b(variant == R::Variant::Group ? new PrivateChatGroups(options(std::move(in)))
                                                                     : new PrivateChat(options(std::move(in))));
        // The width of 700 is far wider than the bubble's card, which leaves room to tell the left
        // side from the right in sideTimeAndReadMark.
        b->resize(700, b->sizeHint().height());
        b->show();
        return b;
    }
    // Asks about the route on top only, so a page put over a dialog would make this false.
    static bool dialogOpen() { return qb::Navigator::instance().isDialog(qb::Navigator::instance().currentRouteId()); }

private slots:
    // Runs once, before the first test. The theme, the route table and the long press time are not
    // touched again by the setup of the single tests.
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        qb::Navigator::instance().setRoutes({{"/home", [] { return new QLabel(QStringLiteral("home")); }, {}}});
        // A long press counts after 20 ms here, so the test that holds the button down has next to
        // nothing to wait for.
        PrivateChat::setLongPressMs(20);
    }
    // Starts each data row on the home page with nothing else open. A dialog then has a page
    // beneath it, and going back from the dialog ends on something that is not a dialog.
    void init() {
        qb::Navigator::instance().reset();
        qb::Navigator::instance().offAllNamed("/home");
        // Clearing the whole desktop drops the addresses recorded by the row before. It also
        // empties the folder, so the folder has to be set after this line.
        desktop = {};
        desktop.folder = folder.path();
        qb::Desktop::setInstance(&desktop);
        doubleTaps = parentTaps = longPresses = 0;
        fakes = std::make_unique<FakePlayers>();
    }
    // Undoes what init installed. Some tests end with their dialog still open, so the navigator is
    // reset here as well, and an alert raised by a save is not carried into the next test.
    void cleanup() {
        fakes.reset();
        qb::Desktop::setInstance(nullptr);
        qb::Navigator::instance().reset();
        AlertVeltaro::instance().reset();
    }

    // Lists, for each kind of message, the parts that must be there. The kind follows from how the
    // file address ends, in any letter case: photo.JPG is a picture.
    void layoutsAndParts_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("text") << "Halo" << "" << QStringList{"chatBubbleBody"};
        QTest::newRow("picture") << "" << "https://cdn.test/photo.JPG" << QStringList{"chatBubblePicture"};
        // The address ends in jpg?size=2 and not in jpg, so the query turns a picture into a
        // document.
        QTest::newRow("document with a query") << "" << "https://cdn.test/photo.jpg?size=2"
                                              << QStringList{"chatBubbleDocument", "chatOpenDocument", "chatSaveDocument"};
        // These endings sound like media in part, yet mpeg, mp3 and svg get the document layout
        // just as zip does.
        for (const char* kind : {"zip", "mpeg", "mp3", "svg"})
            QTest::newRow(kind) << "" << QStringLiteral("https://cdn.test/a.%1").arg(QLatin1String(kind))
                                << QStringList{"chatBubbleDocument", "chatOpenDocument", "chatSaveDocument"};
        QTest::newRow("nothing at all: a nameless document") << "" << "" << QStringList{"chatBubbleDocument"};
        QTest::newRow("text and picture") << "Atap" << "https://cdn.test/a.png" << QStringList{"chatBubblePicture", "chatBubbleBody"};
    }
    // Runs each row in both variants. Only the listed parts are looked for, so a further part
    // would not fail the row. A missing one is reported by its name.
    void layoutsAndParts() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(QStringList, parts);
        for (const auto variant : {R::Variant::Private, R::Variant::Group}) {
            auto b = make(input(body, file), variant);
            for (const auto& part : parts) QVERIFY2(b->findChild<QWidget*>(part), qPrintable(part));
            // The file name label has text exactly when the message has a file. With neither text
            // nor file the label is there but empty.
            if (auto* name = child<QLabel>(b.get(), "chatBubbleFileName")) QCOMPARE(name->property("text").toString().isEmpty(), file.isEmpty());
        }
        // The file stands above the text.
        if (parts.size() == 2 && parts.last() == "chatBubbleBody") {
            // Only the row with text and picture gets here, since the document rows have three
            // parts or one. Both positions are mapped to the bubble because the two parts need not
            // share a parent.
            auto b = make(input(body, file), R::Variant::Private);
            QVERIFY(child(b.get(), "chatBubblePicture")->mapTo(b.get(), QPoint()).y() < child(b.get(), "chatBubbleBody")->mapTo(b.get(), QPoint()).y());
        }
    }

    // The third row is marked as read on purpose: a message from someone else gets no mark even
    // then.
    void sideTimeAndReadMark_data() {
        QTest::addColumn<bool>("isMe");
        QTest::addColumn<bool>("isRead");
        QTest::newRow("mine, read only by me") << true << false;
        QTest::newRow("mine, read by another") << true << true;
        QTest::newRow("theirs") << false << true;
    }
    // Whether a mark exists depends on whose message it is, and whether it is tinted depends on
    // the read flag. The two are checked apart.
    void sideTimeAndReadMark() {
        QFETCH(bool, isMe);
        QFETCH(bool, isRead);
        R::Input in = input("Halo", "", isMe);
        in.isRead = isRead;
        auto b = make(in, R::Variant::Private);
        QCOMPARE(child<QLabel>(b.get(), "chatBubbleTime")->text(), QString("09:15"));
        auto* mark = child<QLabel>(b.get(), "chatBubbleReadMark");
        QCOMPARE(mark != nullptr, isMe);
        if (mark) QCOMPARE(mark->property("tinted").toBool(), isRead);
        auto* card = child(b.get(), "chatBubbleCard");
        // Takes the middle of the card in the bubble's coordinates. With a bubble 700 wide, a
        // middle beyond 350 means the right side, which is kept for one's own messages.
        const int centre = card->mapTo(b.get(), card->rect().center()).x();
        QCOMPARE(centre > b->width() / 2, isMe);
    }

    // Only others' messages in a group carry a name line. It is built even for a missing name,
    // while one's own group messages and private bubbles have no such label.
    void groupNames() {
        R::Input in = input("Halo", "");
        in.name = QString();
        auto others = make(in, R::Variant::Group);
        QVERIFY(child<QLabel>(others.get(), "chatBubbleName"));  // an empty line
        QVERIFY(child<QLabel>(others.get(), "chatBubbleName")->text().isEmpty());
        in.isMe = true;
        // The temporary bubble lives until the end of the full expression, so the lookup inside it
        // still has a living widget to search.
        QVERIFY(!child(make(in, R::Variant::Group).get(), "chatBubbleName"));
        QVERIFY(!child(make(input("Halo", ""), R::Variant::Private).get(), "chatBubbleName"));
    }

    // A private video message leaves its quote out, while the same input in a group shows it. This
    // is not so for all private messages: the picture in doubleTapTargets has a quote there too.
    void quotes() {
        R::Input in = input("", "https://cdn.test/a.mp4");
        in.hasParent = true;
        in.parentName = QStringLiteral("Agus Pratama");
        in.parentFile = QStringLiteral("https://cdn.test/proposal.pdf");
        QVERIFY(!child(make(in, R::Variant::Private).get(), "chatBubbleQuote"));
        auto group = make(in, R::Variant::Group);
        QVERIFY(child(group.get(), "chatBubbleQuote"));
        // The quoted message has a file but no text of its own, so a word for the kind of file
        // takes the place of the text.
        QCOMPARE(child<QLabel>(group.get(), "chatBubbleQuoteText")->property("fullText").toString(), QString("Document"));
        QVERIFY(child(group.get(), "chatBubbleQuoteDocument"));
        QTest::mouseClick(child(group.get(), "chatBubbleQuote"), Qt::LeftButton);
        QCOMPARE(parentTaps, 1);
    }

    // In a private bubble the picture, the time row and the quote all open the dialog. In a group
    // the picture does, while the quote and the name leave the double tap to the bubble's
    // callback.
    void doubleTapTargets_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("opensDialog");
        QTest::newRow("private: the picture") << int(R::Variant::Private) << "chatBubblePictureArea" << true;
        QTest::newRow("private: the time row") << int(R::Variant::Private) << "chatBubbleTimeRow" << true;
        QTest::newRow("private: the quote") << int(R::Variant::Private) << "chatBubbleQuote" << true;
        QTest::newRow("group: the picture") << int(R::Variant::Group) << "chatBubblePictureArea" << true;
        QTest::newRow("group: the quote keeps the bubble's") << int(R::Variant::Group) << "chatBubbleQuote" << false;
        QTest::newRow("group: the name keeps the bubble's") << int(R::Variant::Group) << "chatBubbleName" << false;
    }
    // A double tap does one thing or the other: either the dialog opens and the counter stays at
    // 0, or no dialog opens and the counter reaches 1.
    void doubleTapTargets() {
        QFETCH(int, variant);
        QFETCH(QString, target);
        QFETCH(bool, opensDialog);
        R::Input in = input("", "https://cdn.test/atap.png");
        in.hasParent = true;
        in.parentName = QStringLiteral("Agus Pratama");
        in.parentBody = QStringLiteral("Kirim foto atap?");
        auto b = make(in, R::Variant(variant));
        QWidget* w = b->findChild<QWidget*>(target);
        QVERIFY(w);
        doubleClick(w);
        QCOMPARE(dialogOpen(), opensDialog);
        QCOMPARE(doubleTaps, opensDialog ? 0 : 1);
    }

    // A text message has nothing to show in a dialog, so its double tap goes to the callback
    // alone.
    void textBubbleDoubleTapAndLongPress() {
        auto b = make(input("Halo", ""), R::Variant::Private);
        doubleClick(child(b.get(), "chatBubbleBody"));
        QCOMPARE(doubleTaps, 1);
        QVERIFY(!dialogOpen());
        // The button is pressed and not released, and the retrying check then runs the event loop
        // until the 20 ms are over. A release before that check would end the press too early.
        QTest::mousePress(child(b.get(), "chatBubbleBody"), Qt::LeftButton);
        QTRY_COMPARE(longPresses, 1);
        QTest::mouseRelease(child(b.get(), "chatBubbleBody"), Qt::LeftButton);
    }

    void openDocumentHandsOverWebAddressesOnly_data() {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("opens");
        QTest::newRow("https") << "https://cdn.test/chat/proposal.pdf" << true;
        QTest::newRow("file scheme") << "file:///etc/hosts.pdf" << false;
    }
    void openDocumentHandsOverWebAddressesOnly() {
        QFETCH(QString, file);
        QFETCH(bool, opens);
        auto b = make(input("", file), R::Variant::Private);
        // The expected message has to be announced before the click that causes it. Announcing it
        // is also a check, since Qt Test fails the test if the message never comes.
        if (!opens) QTest::ignoreMessage(QtDebugMsg, qPrintable("Could not launch " + file));
        child<QAbstractButton>(b.get(), "chatOpenDocument")->click();
        // A refused address must not reach the desktop at all, so the count stays at 0 for the
        // file scheme.
        QCOMPARE(desktop.urls.size(), opens ? 1 : 0);
        if (opens) QCOMPARE(desktop.urls.first(), QUrl(file));
    }

    void saveKeepsTheDialogAndSavesTheOneFile_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("fetches");  // before saving
        QTest::newRow("picture") << "atap.png" << "chatSavePicture" << "Save Picture" << 1;  // bubble and dialog share one fetch
        QTest::newRow("video") << "hari1.mp4" << "chatSaveVideo" << "Save Video" << 0;  // the fake player fetches nothing
    }
    // Counts requests to show what a save costs. The picture row goes from 1 to 2 and the video
    // row from 0 to 1, so saving adds exactly one download in both.
    void saveKeepsTheDialogAndSavesTheOneFile() {
        QFETCH(QString, name);
        QFETCH(QString, button);
        QFETCH(QString, label);
        QFETCH(int, fetches);
        FakePlayers& players = *fakes;
        FakeBackend backend;
        QVERIFY(backend.start());
        // The reply is not a real picture or video. That is enough here, as the test looks at
        // requests, the saved file's name and the alert, not at what is drawn.
        backend.on("GET", "/storage/chat/" + name, ScriptedReply{.status = 200, .body = "DATA", .contentType = "application/octet-stream"});
        QStringList plain;
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this, [&plain](qb::AlertKind, const QString& m) { plain << m; });
        auto b = make(input("", backend.baseUrl() + "storage/chat/" + name), R::Variant::Private);
        if (name.endsWith(".png")) b->openPictureDialog();
        else b->openVideoDialog();
        QVERIFY(dialogOpen());
        QTRY_COMPARE(backend.requests().size(), fetches);
        auto* save = qobject_cast<QAbstractButton*>(dialogChild(qPrintable(button)));
        QVERIFY(save);
        QCOMPARE(save->text(), label);
        save->click();
        QTRY_VERIFY(QFile::exists(QDir(folder.path()).filePath(name)));
        QTRY_COMPARE(plain.size(), 1);
        QCOMPARE(backend.requests().size(), fetches + 1);  // and one download
        QVERIFY(dialogOpen());
        // The lambda refers to the local list while the receiver, this object, lives on. The
        // connection is therefore cut before the list goes out of scope.
        disconnect(&qb::Alerts::instance(), nullptr, this, nullptr);
    }

    // The list rebuilds (a page load, a send) and deletes the bubble while its dialog stays open:
    // the dialog saves the message's file all the same, and a video plays on in it until the
    // dialog closes.
    void aDialogOutlivesItsBubble_data() {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("button");
        QTest::newRow("picture") << "atap.png" << "chatSavePicture";
        QTest::newRow("video") << "hari1.mp4" << "chatSaveVideo";
    }
    void aDialogOutlivesItsBubble() {
        QFETCH(QString, name);
        QFETCH(QString, button);
        FakePlayers& players = *fakes;
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on("GET", "/storage/chat/" + name, ScriptedReply{.status = 200, .body = "DATA", .contentType = "application/octet-stream"});
        auto b = make(input("", backend.baseUrl() + "storage/chat/" + name), R::Variant::Private);
        const bool video = name.endsWith(".mp4");
        if (video) b->openVideoDialog();
        else b->openPictureDialog();
        // A plain pointer that owns nothing. It stays valid after the bubble is deleted only
        // because the dialog shares the player.
        FakePlayer* player = video ? players.last() : nullptr;
        if (player) {
            // Playing and moving on to 5 first makes a player that carries on distinguishable from
            // one that was opened anew.
            player->play();
            player->advance(5);
        }
        b.reset();
        // Objects handed to deleteLater wait for the event loop. Sending those events now makes
        // sure that all that was to go with the bubble is gone before the dialog is checked.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(dialogOpen());
        if (video) {
            QCOMPARE(players.alive(), 1);
            auto* view = qobject_cast<VideoView*>(dialogChild("chatVideoDialogView"));
            QVERIFY(view && view->player() == player);
            QVERIFY(!player->isPaused());
            // The fake's position is set, not added to: after 5 and then 9 it stands at 9, not at
            // 14.
            player->advance(9);
            QCOMPARE(player->position(), 9.0);
        }
        auto* save = qobject_cast<QAbstractButton*>(dialogChild(qPrintable(button)));
        QVERIFY(save);
        save->click();
        QTRY_VERIFY(QFile::exists(QDir(folder.path()).filePath(name)));
        qb::Navigator::instance().back();
        QTRY_VERIFY(!dialogOpen());
        QTRY_COMPARE(players.alive(), 0);  // the dialog held the last share
    }

    // A tap on the quote goes to the quoted message and leaves no long press running.
    void aQuoteTapIsNoLongPress() {
        R::Input in = input("Siap", "");
        in.hasParent = true;
        in.parentName = QStringLiteral("Agus Pratama");
        in.parentBody = QStringLiteral("Kirim foto atap?");
        auto b = make(in, R::Variant::Group);
        QWidget* quote = child(b.get(), "chatBubbleQuote");
        QVERIFY(quote);
        QTest::mouseClick(quote, Qt::LeftButton);
        QCOMPARE(parentTaps, 1);
        // Looks at the timers themselves instead of waiting for one to fire. A press that had
        // started one and left it running would show up here at once.
        for (auto* timer : b->findChildren<QTimer*>()) QVERIFY(!timer->isActive());
        QCOMPARE(longPresses, 0);
    }

    // Gives the number of players per bubble and the commands the player receives. A web video is
    // opened and then paused at once. For the local address a player is made but gets no command.
    void playersOnlyForTheMessagesOwnWebVideo_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("made");
        QTest::addColumn<QStringList>("commands");
        const QString video = QStringLiteral("https://cdn.test/chat/hari1.mp4");
        QTest::newRow("text") << "Halo" << "" << 0 << QStringList();
        QTest::newRow("picture: never loaded") << "" << "https://cdn.test/chat/atap.png" << 0 << QStringList();
        QTest::newRow("document") << "" << "https://cdn.test/chat/a.pdf" << 0 << QStringList();
        QTest::newRow("video: paused at the start") << "" << video << 1 << QStringList{"open " + video, "pause"};
        QTest::newRow("video with text") << "Lihat" << video << 1 << QStringList{"open " + video, "pause"};
        QTest::newRow("a local video from the server plays nothing") << "" << "file:///home/a.mp4" << 1 << QStringList();
    }
    // Two counts are used: alive goes back to 0 when each bubble is released, while made keeps
    // adding up. A video row therefore ends at 2 made, one for each variant.
    void playersOnlyForTheMessagesOwnWebVideo() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(int, made);
        QFETCH(QStringList, commands);
        FakePlayers& players = *fakes;
        for (const auto variant : {R::Variant::Private, R::Variant::Group}) {
            R::Input in = input(body, file);
            in.hasParent = true;
            in.parentName = QStringLiteral("Agus Pratama");
            in.parentFile = QStringLiteral("https://cdn.test/chat/quoted.mov");  // the quote's video is never loaded
            auto b = make(in, variant);
            QCOMPARE(players.alive(), made);
            if (made) QCOMPARE(players.last()->commands, commands);
            b.reset();
            QCOMPARE(players.alive(), 0);  // released with the bubble
        }
        QCOMPARE(players.made(), 2 * made);
    }

    void theVideoIsMadeOnlyWhenItsSurfaceShows() {
        FakePlayers& players = *fakes;
        // Built by hand because make shows the bubble at once, and the state before showing is the
        // point of this test.
        PrivateChat hidden(options(input("", "https://cdn.test/chat/hari1.mp4")));
        QCOMPARE(players.made(), 0);
        hidden.show();
        QCOMPARE(players.made(), 1);
        QVERIFY(child<VideoView>(&hidden, "videoView"));
        QCOMPARE(child<VideoView>(&hidden, "videoView")->player(), hidden.player());
    }

    void theVideoDialogShowsTheSamePlayerWhereItStands_data() {
        QTest::addColumn<QString>("target");
        QTest::newRow("the surface") << "chatBubbleVideo";
        QTest::newRow("the time row") << "chatBubbleTimeRow";
    }
    // The dialog takes over the bubble's own player. It is moved to 12 first, so a second player
    // or a fresh start would show in the count, the commands or the position.
    void theVideoDialogShowsTheSamePlayerWhereItStands() {
        QFETCH(QString, target);
        FakePlayers& players = *fakes;
        auto b = make(input("", "https://cdn.test/chat/hari1.mp4"), R::Variant::Group);
        FakePlayer* player = players.last();
        player->play();
        player->advance(12);
        const QStringList before = player->commands;
        doubleClick(b->findChild<QWidget*>(target));
        QVERIFY(dialogOpen());
        QCOMPARE(doubleTaps, 0);
        auto* view = qobject_cast<VideoView*>(dialogChild("chatVideoDialogView"));
        QVERIFY(view);
        QCOMPARE(view->size(), QSize(400, 400));
        QCOMPARE(view->player(), b->player());
        QCOMPARE(players.made(), 1);
        QCOMPARE(player->commands, before);  // no new open, no seek
        QCOMPARE(player->position(), 12.0);
        qb::Navigator::instance().back();
        QTRY_VERIFY(!dialogOpen());
        QCOMPARE(player->commands.last(), QString("pause"));  // closing it pauses
    }

    void aTapOnTheDialogsPictureShowsItFullScreen() {
        auto b = make(input("", "https://cdn.test/chat/atap.png"), R::Variant::Private);
        b->openPictureDialog();
        QTest::mouseClick(dialogChild("chatPictureDialogTap"), Qt::LeftButton);
        // Turns null by itself when the window is destroyed, which lets the test see that closing
        // deletes the window and does not just hide it.
        QPointer<FullScreenPicture> full;
        // The full screen picture is a window of its own and not part of the dialog, so it is
        // searched for among the application's top-level widgets.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* f = qobject_cast<FullScreenPicture*>(w)) full = f;
        QVERIFY(full);
        QVERIFY(full->isFullScreen());
        QCOMPARE(full->findChild<NetworkPicture*>("fullScreenPictureImage")->url(), QString("https://cdn.test/chat/atap.png"));
        full->close();
        QTRY_VERIFY(!full);
        QVERIFY(dialogOpen());
    }

    // In a group the height is at most 200 and the width at most 340. A picture of 100 by 400 is
    // halved to 50 by 200, while 900 by 200 is cut to 340 wide and keeps its height. Private
    // bubbles ignore the proportions: 200 by 200 alone, 340 by 200 with text.
    void groupPicturesTakeTheirProportions_data() {
        QTest::addColumn<int>("variant");
        QTest::addColumn<QSize>("picture");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QSize>("shown");
        QTest::newRow("group, wide") << int(R::Variant::Group) << QSize(300, 200) << "" << QSize(300, 200);
        QTest::newRow("group, tall") << int(R::Variant::Group) << QSize(100, 400) << "" << QSize(50, 200);
        QTest::newRow("group, very wide: the bubble's width") << int(R::Variant::Group) << QSize(900, 200) << "Atap" << QSize(340, 200);
        QTest::newRow("private file: a square") << int(R::Variant::Private) << QSize(300, 200) << "" << QSize(200, 200);
        QTest::newRow("private with text: a band") << int(R::Variant::Private) << QSize(100, 400) << "Atap" << QSize(340, 200);
    }
    void groupPicturesTakeTheirProportions() {
        QFETCH(int, variant);
        QFETCH(QSize, picture);
        QFETCH(QString, body);
        QFETCH(QSize, shown);
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on("GET", "/p.png", ScriptedReply{.status = 200, .body = png(picture), .contentType = "image/png"});
        auto b = make(input(body, backend.baseUrl() + "p.png"), R::Variant(variant));
        auto* p = child<NetworkPicture>(b.get(), "chatBubblePicture");
        // The size is known only after the picture has loaded, and the layout may follow a little
        // later, so both checks retry, in this order.
        QTRY_COMPARE(p->state(), ImageLoadState::Completed);
        QTRY_COMPARE(p->size(), shown);
    }
};

QB_TEST(PrivateChatTest)
#include "private_chat_test.moc"
