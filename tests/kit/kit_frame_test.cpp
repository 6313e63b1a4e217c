// The header: back arrow, account menu entries, window buttons and the window's minimum size.
#include "infrastructure/component/atom/avatar/network_avatar.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/pop_up_setting_delete.h"
#include "infrastructure/component/organism/global/popup_appbar_global.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "infrastructure/component/organism/global/window_buttons.h"
#include "fake_backend.h"
#include "kit_test_support.h"
#include "test_registry.h"

#include <QApplication>
#include <QBuffer>
#include <QNetworkAccessManager>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

// Checks the header and its menus, the avatar, the blank and two-pane layouts and the window
// buttons on real widgets. Most header tests open a route, click something in the bar of the page
// on top, and compare the navigator's stack of names afterwards. The main window, the navigator
// and the currently open popup menu are shared by the tests, so init() goes back to home alone
// each time, and a test that leaves a menu open dismisses it. The window button test uses a window
// of its own, as it maximises and closes it.
class KitFrameTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window_ = nullptr;
    qb::Navigator& nav() { return qb::Navigator::instance(); }
    // Looked up afresh on each call, because every page has its own bar and navigation changes
    // which page is on top. A pointer kept from before a push would belong to the page underneath.
    GlobalAppBar* currentBar() { return nav().currentWidget()->findChild<GlobalAppBar*>(); }
    // Searches only the menu that is open now and gives null if there is none or it has no such
    // entry. The tests use the result unchecked, so they must open the menu first.
    KitButton* entry(const char* name) {
        PopupMenuOverlay* menu = PopupMenuOverlay::current();
        return menu ? menu->findChild<KitButton*>(QString::fromLatin1(name)) : nullptr;
    }

private slots:
    void initTestCase() {
        AppTheme::install(*qApp);
        window_ = new qb::MainWindow;
        window_->show();
    }
    void cleanupTestCase() { delete window_; }
    void init() {
        kittest::resetNavigation(window_);
        nav().offAllNamed(QStringLiteral("/home"));
    }

    void backArrowOnlyWhereThePageCanPop() {
        // isVisibleTo asks whether the button would show along with its bar, so the answer doesn't
        // depend on the bar itself being on screen.
        QVERIFY(!currentBar()->backButton()->isVisibleTo(currentBar()));
        nav().toNamed(QStringLiteral("/crm"));
        GlobalAppBar* bar = currentBar();
        QVERIFY(bar->backButton()->isVisibleTo(bar));
        QCOMPARE(bar->titleLabel()->text(), QStringLiteral("/crm"));
        bar->backButton()->click();
        QCOMPARE(nav().stackNames(), QStringList{QStringLiteral("/home")});
    }

    // The same click is tried twice on the same page: ignored while the page is busy, and popping
    // it once loading is switched off. So it is the busy state alone that blocks the arrow.
    void backArrowDoesNothingWhileBusy() {
        nav().pushPage([] { return kittest::page(QStringLiteral("busy"), true); });
        GlobalAppBar* bar = currentBar();
        QVERIFY(bar->backButton()->isVisibleTo(bar));
        bar->backButton()->click();
        QCOMPARE(nav().depth(), 2);
        bar->setLoading(false);
        bar->backButton()->click();
        QCOMPARE(nav().depth(), 1);
    }

    void accountMenuHasItsTwoEntries() {
        PopupAppbarGlobal* account = currentBar()->accountMenu();
        PopupMenuOverlay* menu = account->openMenu();
        QVERIFY(menu);
        QCOMPARE(menu->entries().size(), 2);
        QCOMPARE(entry("menuProfil")->text(), QStringLiteral("Profil"));
        QCOMPARE(entry("menuProfil")->look().icon, QStringLiteral("assets/icons/ic_person.svg"));
        QCOMPARE(entry("menuLogOut")->text(), QStringLiteral("Log Out"));
        QCOMPARE(entry("menuLogOut")->look().icon, QStringLiteral("assets/icons/ic_logout.svg"));
        // 8 left of and 65 below the button, kept inside the window.
        const QPoint button = account->button()->mapTo(window_, QPoint(0, 0));
        // The panel's rectangle is compared with the button's position in the window, which is why
        // that position was mapped to window_ first.
        const QRect panel = menu->panel()->geometry();
        QVERIFY(panel.top() < button.y() + 65 && panel.bottom() > button.y() + 65);
        QVERIFY(panel.right() <= window_->width());
        // Closes the menu so that current() doesn't hand it to a later test.
        menu->dismiss();
    }

    void logOutThenCancelLeavesEverything() {
        nav().toNamed(QStringLiteral("/crm"));
        currentBar()->accountMenu()->openMenu();
        entry("menuLogOut")->click();
        QVERIFY(!PopupMenuOverlay::current());
        // Home, the feature page and the dialog. The menu is not a route and adds nothing to the
        // depth.
        QCOMPARE(nav().depth(), 3);
        auto* dialog = window_->findChild<QWidget*>(QStringLiteral("dialogVeltaro"));
        QCOMPARE(dialog->findChild<QLabel*>(QStringLiteral("dialogTitle"))->text(), QStringLiteral("Are you sure to Logout?"));
        // The harmless choice is the filled button and the outlined one logs out, so Logout takes
        // the dialog's confirm action and Cancel its cancel action.
        auto* cancel = dialog->findChild<KitButton*>(QStringLiteral("dialogFilledButton"));
        QCOMPARE(cancel->text(), QStringLiteral("Cancel"));
        QCOMPARE(dialog->findChild<KitButton*>(QStringLiteral("dialogOutlinedButton"))->text(), QStringLiteral("Logout"));
        cancel->click();
        QCOMPARE(nav().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/crm")}));
    }

    void logOutThenLogoutLeavesLoginAlone() {
        nav().toNamed(QStringLiteral("/crm"));
        currentBar()->accountMenu()->openMenu();
        entry("menuLogOut")->click();
        window_->findChild<QWidget*>(QStringLiteral("dialogVeltaro"))->findChild<KitButton*>(QStringLiteral("dialogOutlinedButton"))->click();
        // Logging out replaces the entire stack, home included, so no back step can return to a
        // page of the old session.
        QCOMPARE(nav().stackNames(), QStringList{QStringLiteral("/login")});
    }

    void profilOnAFeaturePageReplacesIt() {
        nav().toNamed(QStringLiteral("/crm"));
        currentBar()->accountMenu()->openMenu();
        entry("menuProfil")->click();
        // Profil takes the place of the feature page and is not stacked on it, so the back step
        // below leads straight to home and not to /crm.
        QCOMPARE(nav().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/profil")}));
        nav().back();
        QCOMPARE(nav().stackNames(), QStringList{QStringLiteral("/home")});
    }

    // The counterpart to the test above: when home is on top it must stay under the new page, or
    // the back step would have nowhere to go.
    void profilOnHomeClosesNothing() {
        currentBar()->accountMenu()->openMenu();
        entry("menuProfil")->click();
        QCOMPARE(nav().stackNames(), (QStringList{QStringLiteral("/home"), QStringLiteral("/profil")}));
    }

    void avatarFallsBackToThePersonPicture() {
        NetworkAvatar empty;
        empty.setUrl(QString());
        QVERIFY(empty.showsPlaceholder());
        NetworkAvatar broken;
        // The text "null" counts as a failed picture at once: the state is read directly after
        // setUrl, with no wait for a request.
        broken.setUrl(QStringLiteral("null"));
        QCOMPARE(broken.state(), ImageLoadState::Failed);
        QVERIFY(broken.showsPlaceholder());
        // While a picture is still loading there is no fallback image; it exists only after a
        // failure.
        QVERIFY(avatarFallback(ImageLoadState::Loading, 40).isNull());
        QVERIFY(!avatarFallback(ImageLoadState::Failed, 40).isNull());
    }

    // The avatar fetches through the program's one client and makes none of its own.
    void avatarLoadsThroughTheSharedClient() {
        // Declared before the avatar, so the avatar is destroyed first and never outlives the
        // server it loads from.
        FakeBackend backend;
        QVERIFY(backend.start());
        ScriptedReply reply;
        reply.body = kittest::pngBytes();
        reply.contentType = "image/png";
        // The answer has to be registered before setUrl starts the request.
        backend.on("GET", "/me.png", reply);
        NetworkAvatar avatar;
        avatar.setUrl(backend.baseUrl() + "me.png");
        // The reply arrives through the event loop, so the state is polled until it changes.
        QTRY_COMPARE(avatar.state(), ImageLoadState::Completed);
        QVERIFY(!avatar.showsPlaceholder());
        // An access manager of the avatar's own would show up as its child. Together with the
        // single request counted below, this shows one fetch through a client held elsewhere.
        QVERIFY(avatar.findChildren<QNetworkAccessManager*>().isEmpty());
        QCOMPARE(backend.requestsTo("/me.png").size(), 1);
    }

    void pictureSourceDrivesTheAvatar() {
        // Static, so the lambda can return its address without a capture, and the value outlives
        // the account widget that follows it.
        static qb::Rx<QString> picture;
        PopupAppbarGlobal::setPictureSource([] { return &picture; });
        PopupAppbarGlobal account;
        // Assigned after the widget was built: the avatar has to follow later changes, not only
        // read the source once at the start.
        picture = QStringLiteral("null");
        QCOMPARE(account.avatar()->url(), QStringLiteral("null"));
        QVERIFY(account.avatar()->showsPlaceholder());
        // The source is set for the class and not for one widget, so it is cleared to keep later
        // menus from reading this test's value.
        PopupAppbarGlobal::setPictureSource({});
    }

    void rowMenusRunTheirActions() {
        int edits = 0, deletes = 0;
        // The actions refer to counters on the stack while the parent window lives on, so both
        // menu widgets are deleted by hand before the function ends.
        auto* settings = new PopupSettingsGlobal({.onEdit = [&] { ++edits; }, .onDelete = [&] { ++deletes; }}, window_);
        settings->show();
        settings->click();
        QCOMPARE(PopupMenuOverlay::current()->entries().size(), 2);
        entry("menuEdit")->click();
        QVERIFY(!PopupMenuOverlay::current());
        // The first menu was opened by a click on the widget, this one by a direct call. Choosing
        // an entry had closed the first, so a new one is needed.
        settings->openMenu();
        entry("menuDelete")->click();
        QCOMPARE(edits, 1);
        QCOMPARE(deletes, 1);
        auto* del = new PopUpSettingDelete({.onDelete = [&] { ++deletes; }}, window_);
        del->openMenu();
        QCOMPARE(PopupMenuOverlay::current()->entries().size(), 1);
        QCOMPARE(entry("menuDelete")->look().icon, QStringLiteral("assets/icons/ic_delete.svg"));
        // Dismissed without choosing, and before its owner is deleted. The delete count was
        // checked earlier and is not touched by this second widget.
        PopupMenuOverlay::current()->dismiss();
        delete settings;
        delete del;
    }

    void screenBlankEntries() {
        ScreenBlank plain({.title = QStringLiteral("Empty"), .desc = QStringLiteral("Nothing here")});
        QStringList names;
        for (QWidget* w : plain.entries()) names << w->objectName();
        // The order counts as well as the names: one kind of padding separates title and
        // description, another closes the list.
        QCOMPARE(names, (QStringList{"screenBlankTitle", "paddingEnter", "screenBlankDesc", "paddingItem"}));
        ScreenBlank full({.title = QStringLiteral("t"), .desc = QStringLiteral("d"), .icon = QStringLiteral("assets/icons/ic_info.svg"),
                          .iconWidth = 80, .extra = new QLabel(QStringLiteral("x"))});
        // Icon and extra widget raise the count from 4 to 7, so one further entry comes with them.
        QCOMPARE(full.entries().size(), 7);
        QCOMPARE(full.entries().first()->objectName(), QStringLiteral("screenBlankIcon"));
    }

    void organismBasePanes() {
        OrganismBase base({.menu = new QLabel(QStringLiteral("m")), .content = new QLabel(QStringLiteral("c"))});
        base.resize(1000, 600);
        base.show();
        // The menu pane has a fixed share of 225, and the content pane gets the rest: 1000 - 225 =
        // 775. The margins of 25 lie inside that width.
        QCOMPARE(base.menuPane()->width(), 225);
        QCOMPARE(base.contentPane()->width(), 775);
        QCOMPARE(base.contentPane()->layout()->contentsMargins(), QMargins(25, 25, 25, 25));
    }

    void windowKeepsItsMinimumSize() {
        // Qt holds a resize to the minimum size, so asking for 600 by 400 must still leave at
        // least 1024 by 700.
        window_->resize(600, 400);
        QCOMPARE(window_->minimumSize(), QSize(1024, 700));
        QVERIFY(window_->width() >= 1024);
        QVERIFY(window_->height() >= 700);
        window_->resize(1024, 700);
    }

    void windowButtonsMaximiseRestoreAndClose() {
        qb::MainWindow w;
        auto* bar = new WindowButtons(&w);
        w.show();
        // Window states are handled by the platform, so the window must really be on screen before
        // it is maximised. For the same reason the state checks below poll for up to two seconds.
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(!bar->showsRestore());
        bar->maximizeButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized(), 2000);
        // The button's look is polled separately from the window, since it follows the state
        // change and may lag behind it.
        QTRY_VERIFY_WITH_TIMEOUT(bar->showsRestore(), 2000);
        bar->maximizeButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(!w.isMaximized(), 2000);
        QWidget* title = bar->findChild<QWidget*>(QStringLiteral("windowTitleArea"));
        // A double click on the title area does the same as the maximise button, and here the
        // window has just been restored, so it must end up maximised.
        QTest::mouseDClick(title, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(w.isMaximized(), 2000);
        QCOMPARE(bar->findChild<QLabel*>(QStringLiteral("windowTitle"))->text(), QStringLiteral("Quorbit"));
        bar->closeButton()->click();
        QVERIFY(!w.isVisible());
    }
};

#include "kit_frame_test.moc"
QB_TEST(KitFrameTest)
