// The media viewer's dialogs: the video dialog on the viewer's player, the document dialog and
// the preview's document view, and what "Open Document" opens.
#include "crm_fixture.h"
#include "fake_player.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/video/video_view.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "test_registry.h"

#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

namespace {
// Records what would be opened instead of opening it, and returns true so that the caller sees a
// success. Entries from openFile get the prefix "file:", so one list tells the two calls apart.
struct MediaDialogsDesktop : qb::Desktop {
    QStringList opened;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    bool openFile(const QString& path) override {
        opened << QStringLiteral("file:") + path;
        return true;
    }
};
}  // namespace

// The window and the recording desktop are shared by the tests, so init() resets the page stack
// and the record before each one. /home alone is depth 1 and an open dialog makes it 2, which is
// how the tests see a dialog open or close.
class SurveyMediaDialogsTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window = nullptr;
    MediaDialogsDesktop desktop;

    // Searches the whole window, so it reaches an open dialog too. It gives null when there is no
    // such widget, which the tests also use to prove absence.
    QWidget* find(const char* name) const { return window->findChild<QWidget*>(QString::fromLatin1(name)); }
    // Clicks near the barrier's top left corner, away from the dialog's content. A failed QVERIFY
    // leaves this helper only, so the calling test runs on, already marked as failed.
    void clickOutside() {
        QWidget* barrier = find("dialogBarrier");
        QVERIFY(barrier);
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
    }

private slots:
    void initTestCase() {
        crmfixture::installRoutes();
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1200, 800);
        window->show();
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() {
        // Both singletons point at things this class owns, so they are detached before the window
        // is deleted and the desktop member dies.
        qb::Desktop::setInstance(nullptr);
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
    }
    void init() {
        // Also drops a dialog the previous test left open, as
        // documentDialogRunsItsActionAndStaysOpen does.
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        desktop.opened.clear();
    }

    void videoDialogShowsThePlayerAndPausesItOnAnOutsideClick() {
        // Must stand before create(), so that the player made is a fake whose commands can be
        // read. Being declared first, it is also destroyed after the player.
        FakePlayers players;
        std::unique_ptr<qb::Player> player = qb::Player::create();
        player->openUrl(QUrl(QStringLiteral("https://h/clip.mp4")));
        player->play();
        SurveyMediaDialogs::videoDialog(player.get());
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        auto* view = qobject_cast<VideoView*>(find("mediaVideoDialogView"));
        QVERIFY(view);
        QCOMPARE(view->player(), player.get());
        QCOMPARE(view->size(), QSize(450, 450));
        QVERIFY(!find("dialogHeading"));
        QVERIFY(!find("dialogButtonRow"));
        clickOutside();
        QCOMPARE(qb::Navigator::instance().depth(), 1);
        QCOMPARE(players.last()->commands.last(), QStringLiteral("pause"));
        QVERIFY(player->isPaused());
        // Still one: the dialog shows the player it was given and makes none of its own.
        QCOMPARE(players.made(), 1);
    }

    void videoDialogOutlivesNoPlayer() {
        FakePlayers players;
        std::unique_ptr<qb::Player> player = qb::Player::create();
        SurveyMediaDialogs::videoDialog(player.get());
        // The player goes while the dialog still shows it. Closing normally pauses the player, so
        // here the close has to cope with one that no longer exists.
        player.reset();
        clickOutside();
        QCOMPARE(qb::Navigator::instance().depth(), 1);
    }

    void documentDialogRunsItsActionAndStaysOpen() {
        int opened = 0;
        SurveyMediaDialogs::documentDialog([&opened] { ++opened; });
        auto* open = qobject_cast<KitButton*>(find("mediaOpenDocument"));
        QVERIFY(open);
        QCOMPARE(open->look().text, QStringLiteral("Open Document"));
        QCOMPARE(open->height(), 30);
        QTest::mouseClick(open, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        clickOutside();
        QCOMPARE(qb::Navigator::instance().depth(), 1);
        // Without an action the button does nothing.
        SurveyMediaDialogs::documentDialog({});
        QTest::mouseClick(find("mediaOpenDocument"), Qt::LeftButton);
        QCOMPARE(qb::Navigator::instance().depth(), 2);
        QVERIFY(desktop.opened.isEmpty());
    }

    void documentViewHasBothButtons() {
        int opened = 0, saved = 0;
        std::unique_ptr<QWidget> view(SurveyMediaDialogs::documentView([&] { ++opened; }, [&] { ++saved; }));
        view->show();
        auto* open = view->findChild<KitButton*>(QStringLiteral("mediaOpenDocument"));
        auto* save = view->findChild<KitButton*>(QStringLiteral("mediaSaveDocument"));
        QVERIFY(open && save);
        QCOMPARE(save->look().text, QStringLiteral("Save Document"));
        QVERIFY(view->findChild<QWidget*>(QStringLiteral("mediaDocumentMark")));
        QTest::mouseClick(open, Qt::LeftButton);
        QTest::mouseClick(save, Qt::LeftButton);
        // Save is clicked twice so that the counts differ, 1 and 2; swapped callbacks would fail.
        QTest::mouseClick(save, Qt::LeftButton);
        QCOMPARE(opened, 1);
        QCOMPARE(saved, 2);
    }

    // "picked" tells where the target comes from. A stored one opens only as http or https; a
    // picked one is a local path and must exist. "<dir>" stands for the temporary folder, whose
    // path is known only once the test runs.
    void openDocumentByOrigin_data() {
        QTest::addColumn<QString>("target");
        QTest::addColumn<bool>("picked");
        QTest::addColumn<QString>("expected");
        QTest::newRow("stored https") << "https://h/docs/report.pdf" << false << "https://h/docs/report.pdf";
        QTest::newRow("stored http") << "http://h/a.xyz" << false << "http://h/a.xyz";
        QTest::newRow("stored file scheme") << "file:///etc/passwd" << false << "";
        QTest::newRow("stored other scheme") << "ftp://h/a.pdf" << false << "";
        QTest::newRow("picked existing") << "<dir>/my report.pdf" << true << "file:<dir>/my report.pdf";
        QTest::newRow("picked missing") << "<dir>/gone.pdf" << true << "";
    }
    void openDocumentByOrigin() {
        QFETCH(QString, target);
        QFETCH(bool, picked);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        QFile f(dir.path() + QStringLiteral("/my report.pdf"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.close();
        target.replace(QStringLiteral("<dir>"), dir.path());
        expected.replace(QStringLiteral("<dir>"), dir.path());
        SurveyMediaDialogs::openDocument(target, picked);
        // An empty expectation means no entry at all, not a list with one empty entry.
        QCOMPARE(desktop.opened, expected.isEmpty() ? QStringList() : QStringList{expected});
    }
};

QB_TEST(SurveyMediaDialogsTest)
#include "survey_media_dialogs_test.moc"
