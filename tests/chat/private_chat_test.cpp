#include "fake_backend.h"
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
#include <QDir>
#include <QLabel>
#include <QTemporaryDir>
#include <QTest>

namespace {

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

R::Input input(const QString& body, const QString& file, bool isMe = false) {
    R::Input in;
    in.name = QStringLiteral("Sari Wulandari");
    in.body = body;
    in.file = file;
    in.createdAt = QStringLiteral("2026-03-12T09:15:00.000000Z");
    in.isMe = isMe;
    return in;
}

template <class W = QWidget>
W* child(QWidget* bubble, const char* name) {
    return bubble->findChild<W*>(QString::fromLatin1(name));
}

void doubleClick(QWidget* w) {
    QTest::mouseDClick(w, Qt::LeftButton, {}, w->rect().center());
}

}  // namespace

class PrivateChatTest : public QObject {
    Q_OBJECT
    SaveDesktop desktop;
    QTemporaryDir folder;
    int doubleTaps = 0, parentTaps = 0, longPresses = 0;

    PrivateChat::Options options(R::Input in) {
        return {.input = std::move(in),
                .onDoubleTap = [this] { ++doubleTaps; },
                .onTapParent = [this] { ++parentTaps; },
                .onLongPress = [this] { ++longPresses; }};
    }
    std::unique_ptr<PrivateChat> make(R::Input in, R::Variant variant) {
        std::unique_ptr<PrivateChat> b(variant == R::Variant::Group ? new PrivateChatGroups(options(std::move(in)))
                                                                     : new PrivateChat(options(std::move(in))));
        b->resize(700, b->sizeHint().height());
        b->show();
        return b;
    }
    static bool dialogOpen() { return qb::Navigator::instance().isDialog(qb::Navigator::instance().currentRouteId()); }

private slots:
    void initTestCase() {
        AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
        qb::Navigator::instance().setRoutes({{"/home", [] { return new QLabel(QStringLiteral("home")); }, {}}});
        PrivateChat::setLongPressMs(20);
    }
    void init() {
        qb::Navigator::instance().reset();
        qb::Navigator::instance().offAllNamed("/home");
        desktop = {};
        desktop.folder = folder.path();
        qb::Desktop::setInstance(&desktop);
        doubleTaps = parentTaps = longPresses = 0;
    }
    void cleanup() {
        qb::Desktop::setInstance(nullptr);
        qb::Navigator::instance().reset();
        AlertVeltaro::instance().reset();
    }

    void layoutsAndParts_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("parts");
        QTest::newRow("text") << "Halo" << "" << QStringList{"chatBubbleBody"};
        QTest::newRow("picture") << "" << "https://cdn.test/photo.JPG" << QStringList{"chatBubblePicture"};
        QTest::newRow("document with a query") << "" << "https://cdn.test/photo.jpg?size=2"
                                              << QStringList{"chatBubbleDocument", "chatOpenDocument", "chatSaveDocument"};
        QTest::newRow("zip") << "" << "https://cdn.test/a.zip" << QStringList{"chatOpenDocument", "chatSaveDocument"};
        QTest::newRow("nothing at all: a nameless document") << "" << "" << QStringList{"chatBubbleDocument"};
        QTest::newRow("text and picture") << "Atap" << "https://cdn.test/a.png" << QStringList{"chatBubblePicture", "chatBubbleBody"};
    }
    void layoutsAndParts() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(QStringList, parts);
        for (const auto variant : {R::Variant::Private, R::Variant::Group}) {
            auto b = make(input(body, file), variant);
            for (const auto& part : parts) QVERIFY2(b->findChild<QWidget*>(part), qPrintable(part));
            if (auto* name = child<QLabel>(b.get(), "chatBubbleFileName")) QCOMPARE(name->property("text").toString().isEmpty(), file.isEmpty());
        }
        // The file stands above the text.
        if (parts.size() == 2 && parts.last() == "chatBubbleBody") {
            auto b = make(input(body, file), R::Variant::Private);
            QVERIFY(child(b.get(), "chatBubblePicture")->mapTo(b.get(), QPoint()).y() < child(b.get(), "chatBubbleBody")->mapTo(b.get(), QPoint()).y());
        }
    }

    void sideTimeAndReadMark_data() {
        QTest::addColumn<bool>("isMe");
        QTest::addColumn<bool>("isRead");
        QTest::newRow("mine, read only by me") << true << false;
        QTest::newRow("mine, read by another") << true << true;
        QTest::newRow("theirs") << false << true;
    }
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
        const int centre = card->mapTo(b.get(), card->rect().center()).x();
        QCOMPARE(centre > b->width() / 2, isMe);
    }

    void groupNames() {
        R::Input in = input("Halo", "");
        in.name = QString();
        auto others = make(in, R::Variant::Group);
        QVERIFY(child<QLabel>(others.get(), "chatBubbleName"));  // an empty line
        QVERIFY(child<QLabel>(others.get(), "chatBubbleName")->text().isEmpty());
        in.isMe = true;
        QVERIFY(!child(make(in, R::Variant::Group).get(), "chatBubbleName"));
        QVERIFY(!child(make(input("Halo", ""), R::Variant::Private).get(), "chatBubbleName"));
    }

    void quotes() {
        R::Input in = input("", "https://cdn.test/a.mp4");
        in.hasParent = true;
        in.parentName = QStringLiteral("Agus Pratama");
        in.parentFile = QStringLiteral("https://cdn.test/proposal.pdf");
        QVERIFY(!child(make(in, R::Variant::Private).get(), "chatBubbleQuote"));
        auto group = make(in, R::Variant::Group);
        QVERIFY(child(group.get(), "chatBubbleQuote"));
        QCOMPARE(child<QLabel>(group.get(), "chatBubbleQuoteText")->property("fullText").toString(), QString("Document"));
        QVERIFY(child(group.get(), "chatBubbleQuoteDocument"));
        QTest::mouseClick(child(group.get(), "chatBubbleQuote"), Qt::LeftButton);
        QCOMPARE(parentTaps, 1);
    }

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

    void textBubbleDoubleTapAndLongPress() {
        auto b = make(input("Halo", ""), R::Variant::Private);
        doubleClick(child(b.get(), "chatBubbleBody"));
        QCOMPARE(doubleTaps, 1);
        QVERIFY(!dialogOpen());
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
        if (!opens) QTest::ignoreMessage(QtDebugMsg, qPrintable("Could not launch " + file));
        child<QAbstractButton>(b.get(), "chatOpenDocument")->click();
        QCOMPARE(desktop.urls.size(), opens ? 1 : 0);
        if (opens) QCOMPARE(desktop.urls.first(), QUrl(file));
    }

    void savePictureKeepsTheDialogAndSavesTheOneFile() {
        FakeBackend backend;
        QVERIFY(backend.start());
        backend.on("GET", "/storage/chat/atap.png", ScriptedReply{.status = 200, .body = "PNGDATA", .contentType = "image/png"});
        QStringList plain;
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this, [&plain](qb::AlertKind, const QString& m) { plain << m; });
        auto b = make(input("", backend.baseUrl() + "storage/chat/atap.png"), R::Variant::Private);
        b->openPictureDialog();
        QVERIFY(dialogOpen());
        QTRY_COMPARE(backend.requests().size(), 1);  // the bubble and the dialog share the picture's fetch
        auto* save = qb::Navigator::instance().currentWidget()->findChild<QAbstractButton*>("chatSavePicture");
        QVERIFY(save);
        QCOMPARE(save->text(), QString("Save Picture"));
        save->click();
        QTRY_VERIFY(QFile::exists(QDir(folder.path()).filePath("atap.png")));
        QTRY_COMPARE(plain.size(), 1);
        QCOMPARE(backend.requests().size(), 2);  // and one download
        QVERIFY(dialogOpen());
        disconnect(&qb::Alerts::instance(), nullptr, this, nullptr);
    }
};

QB_TEST(PrivateChatTest)
#include "private_chat_test.moc"
