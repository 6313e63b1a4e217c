// Pictures of the kit for a look by eye: written into $QUORBIT_SCREENSHOT_DIR (skipped without
// it). scripts/screenshots runs this under Xvfb.
#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/images_home_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dialog/close_current_route.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/organism/global/organism_base.h"
#include "infrastructure/component/organism/global/popup_appbar_global.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "kit_test_support.h"
#include "test_registry.h"

#include <QApplication>
#include <QDir>
#include <QGridLayout>
#include <QTest>

// Builds one window with a page full of kit widgets and saves pictures of it in different states.
// The window, the target folder and the open page are set up once and shared by all tests, so each
// test closes the menu, dialog or message it opened before the next one starts. A null window_ is
// the sign that no folder was given, and init() then skips every test. The numbers in the picture
// names follow the order of the slots, which Qt Test runs as declared. Apart from a failed save or
// setup, nothing is compared here.
class KitScreenshotsTest : public QObject {
    Q_OBJECT
    qb::MainWindow* window_ = nullptr;
    // Holds the target folder only after initTestCase() has found one; until then it is the
    // current directory, which is why no picture may be taken in a skipped run.
    QDir dir_;

    void shot(const QString& name) {
        QTest::qWait(50);  // let layouts and the first animation frames settle before the grab
        // QVERIFY returns from this helper only, so a failed save marks the test as failed while
        // the calling test still runs on and closes what it opened.
        QVERIFY(window_->grab().save(dir_.filePath(name + QStringLiteral(".png"))));
    }

    // Returns a page without a parent, which the caller has to take over. The widgets inside are
    // also created without one and get it when their layout is installed or they are handed to
    // their container.
    static QWidget* kitPage() {
        auto* page = new QWidget;
        auto* v = new QVBoxLayout(page);
        v->setContentsMargins(0, 0, 0, 0);
        v->setSpacing(0);
        v->addWidget(new GlobalAppBar({.title = QStringLiteral("CRM")}));
        auto* menu = new QWidget;
        auto* mv = new QVBoxLayout(menu);
        mv->setContentsMargins(0, 0, 0, 0);
        mv->setSpacing(0);
        mv->addWidget(new MenuItem({.icon = QStringLiteral("assets/icons/ic_crm.svg"), .label = QStringLiteral("Leads"), .color = KitColor::darkText}));
        mv->addWidget(new MenuItem({.icon = QStringLiteral("assets/icons/ic_bid.svg"), .label = QStringLiteral("Bids")}));
        // Takes up the free height below the entries, so they stay together at the top.
        mv->addStretch();
        auto* content = new QWidget;
        auto* grid = new QGridLayout(content);
        grid->setSpacing(16);
        grid->addWidget(new InputVeltaroText({.label = QStringLiteral("Name"), .subLabel = QStringLiteral("(Required)")}), 0, 0);
        auto* failing = new InputVeltaroText({.label = QStringLiteral("Email")});
        // The name by which pageWithInputs() finds this field again among the other inputs of the
        // page.
        failing->setObjectName(QStringLiteral("failingInput"));
        grid->addWidget(failing, 0, 1);
        grid->addWidget(new InputVeltaroText({.label = QStringLiteral("Lead Id"), .readOnly = true}), 1, 0);
        grid->addWidget(new InputVeltaroText({.label = QStringLiteral("Electrical use"), .unitBox = true}), 1, 1);
        grid->addWidget(new DropdownVeltaro({.label = QStringLiteral("Category"),
                                             .items = {stringDropdownItem(QStringLiteral("Residential"))},
                                             .hint = QStringLiteral("Choose Category"), .radius = 10}), 2, 0);
        // Has no items and is loading, so it shows the hint and the spinner next to the filled
        // dropdown in the same row.
        grid->addWidget(new DropdownVeltaro({.label = QStringLiteral("Type"), .hint = QStringLiteral("Loading types"), .radius = 10, .loading = true}), 2, 1);
        grid->addWidget(new InputVeltaroSufix({.hint = QStringLiteral("Search"), .height = 40}), 3, 0);
        // The alignment keeps the widget at its own size; without it the grid would be free to
        // stretch it across the cell.
        grid->addWidget(new PopupSettingsGlobal({.onEdit = [] {}, .onDelete = [] {}}), 3, 1, Qt::AlignLeft);
        grid->addWidget(new FormList({.label = QStringLiteral("Phone"), .value = QStringLiteral("0812 3456 789"),
                                      .subValue = QStringLiteral("Mobile"), .edit = true, .onEdit = [] {}}), 4, 0);
        auto* buttons = new QWidget;
        auto* bh = new QHBoxLayout(buttons);
        bh->addWidget(new ElevatedVeltaroButton({.text = QStringLiteral("Save"), .textStyle = headingSemi3, .textColor = KitColor::white,
                                                 .backgroundColor = KitColor::brandRed, .onPressed = [] {}, .width = 120, .height = 36}));
        bh->addWidget(new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"), .textStyle = headingSemi3.copyWith(KitColor::brandRed),
                                                 .borderColor = KitColor::brandRed, .onPressed = [] {}, .width = 120, .height = 36}));
        bh->addWidget(new ImagesHomeVeltaroButton({.icon = QStringLiteral("assets/icons/ic_crm.svg"), .label = QStringLiteral("CRM"), .onTap = [] {}, .enabled = true}));
        // Given only a disabled icon and no tap handler, for comparison with the enabled button
        // before it.
        bh->addWidget(new ImagesHomeVeltaroButton({.disabledIcon = QStringLiteral("assets/icons/ic_noc_disable.svg"), .label = QStringLiteral("NOC")}));
        grid->addWidget(buttons, 4, 1);
        grid->addWidget(new Subcategory({.icon = QStringLiteral("assets/icons/ic_print.svg"), .label = QStringLiteral("Survey Report")}), 5, 0);
        // Rows 0 to 5 hold widgets; the empty row 6 takes the spare height so that they are not
        // pulled apart.
        grid->setRowStretch(6, 1);
        // Stretch 1 gives everything below the app bar to this widget, as the bar was added with
        // stretch 0.
        v->addWidget(new OrganismBase({.menu = menu, .content = content}), 1);
        return page;
    }

private slots:
    void initTestCase() {
        const QString out = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (out.isEmpty()) return;  // each test skips itself
        // Creates missing parent folders too, and does no harm when the folder already exists.
        QDir().mkpath(out);
        dir_ = QDir(out);
        // Installed before the window and page are built, so they are created with the theme in
        // place.
        AppTheme::install(*qApp);
        window_ = new qb::MainWindow;
        window_->resize(1280, 800);
        window_->show();
        // Waits until the window system really shows the window. The navigation is set up on it
        // only after that.
        QVERIFY(QTest::qWaitForWindowExposed(window_));
        kittest::resetNavigation(window_);
        // The routes hold functions, so a page is built when its route is opened and not here.
        qb::Navigator::instance().setRoutes({{QStringLiteral("/home"), [] { return kittest::page(QStringLiteral("Home")); }, {}},
                                             {QStringLiteral("/crm"), [] { return kitPage(); }, {}}});
        qb::Navigator::instance().offAllNamed(QStringLiteral("/home"));
        // Opened after /home, so the kit page is the one in front when the first picture is taken.
        qb::Navigator::instance().toNamed(QStringLiteral("/crm"));
    }
    // In a skipped run the pointer is still null, and deleting null does nothing.
    void cleanupTestCase() { delete window_; }
    void init() {
        // Qt Test calls init() before each test, and a skip in it also skips the test that would
        // follow.
        if (!window_) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
    }

    void pageWithInputs() {
        // Taken before validate(), so the field is still without its message; the second picture
        // shows the same page with it.
        shot(QStringLiteral("01_page_inputs"));
        auto* failing = window_->findChild<InputVeltaroText*>(QStringLiteral("failingInput"));
        failing->validate();
        shot(QStringLiteral("02_page_input_message"));
    }

    void accountMenu() {
        window_->findChild<PopupAppbarGlobal*>()->openMenu();
        shot(QStringLiteral("03_account_menu"));
        // The menu lies over the page and would otherwise still be in the pictures of the dialogs.
        PopupMenuOverlay::current()->dismiss();
    }

    void dialogs() {
        PopupAppbarGlobal::logOut();
        shot(QStringLiteral("04_logout_dialog"));
        // Each dialog is closed before the next one opens, so that every picture holds just one of
        // them.
        closeCurrentRoute();
        // The confirm side carries the text "Cancel" and the cancel side "Save", so the captions
        // do not follow the option names. Both handlers close the dialog.
        DialogVeltaro::confirmationDialog(MainAxisAlignment::End,
                                          {.titleHeading = QStringLiteral("Add Contact"),
                                           .column = new InputVeltaroText({.label = QStringLiteral("Email")}),
                                           .stringConfirm = QStringLiteral("Cancel"), .onConfirm = closeCurrentRoute,
                                           .stringCancel = QStringLiteral("Save"), .onCancel = closeCurrentRoute});
        shot(QStringLiteral("05_heading_dialog"));
        closeCurrentRoute();
        DialogVeltaro::underConstructionDialog();
        shot(QStringLiteral("06_under_construction"));
        closeCurrentRoute();
    }

    void snackbars() {
        AlertVeltaro& a = AlertVeltaro::instance();
        // The alert object is shared by the whole process, so these timings stay in force until
        // they are set again at the end of this test.
        a.setTimings(3000, 100);
        AlertVeltaro::errorSnackBar(QStringLiteral("An unknown network error has occurred"));
        // Together with the wait inside shot() this leaves 350 ms between the call and the
        // picture, time for the message to come into view.
        QTest::qWait(300);
        shot(QStringLiteral("07_snackbar_failed"));
        // The first message is closed and given time to leave before the second is shown, so the
        // two do not mix in one picture.
        a.closeCurrent();
        QTest::qWait(300);
        AlertVeltaro::validSnackBar(QStringLiteral("Add Lead Successful"));
        QTest::qWait(300);
        shot(QStringLiteral("08_snackbar_success"));
        // Clears what is still showing before the second timing goes back up from 100 to 1000,
        // which leaves the shared object ready for other tests.
        a.reset();
        a.setTimings(3000, 1000);
    }
};

#include "kit_screenshots_test.moc"
QB_TEST(KitScreenshotsTest)
