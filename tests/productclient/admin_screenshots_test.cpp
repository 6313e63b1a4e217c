// Writes PNGs of the product administration when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb
// with QT_QPA_PLATFORM=xcb, see scripts/screenshots); skipped otherwise.
#include "admin_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "platform/main_window.h"
#include "presentation/product/controllers/form_sub_category_controller.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/master_price_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QTest>

using namespace adminfixture;

class AdminScreenshots : public QObject {
    Q_OBJECT
    Catalogue cat;
    qb::MainWindow* window = nullptr;
    QString dir;
    ProductScreen* page = nullptr;

    // `screen`: the whole screen, for popups that are windows of their own.
    void shoot(const QString& name, bool screen = false) {
        QTest::qWait(500);  // let the slides and the spinner settle before grabbing
        const QPixmap shot = screen ? QGuiApplication::primaryScreen()->grabWindow(0) : window->grab();
        QVERIFY(shot.save(QDir(dir).filePath("product_admin_" + name + ".png")));
    }
    QWidget* content() const { return page->admin()->content()->current(); }
    static bool loaded() {
        return !qb::Registry::instance().find<MainCategoryController>()->isLoading() &&
               !qb::Registry::instance().find<SubCategoryController>()->isLoading();
    }
    void menu(int index) {
        page->controller()->menuIndex = index;
        (void)QTest::qWaitFor([] { return loaded(); }, 5000);
    }
    void edit(int row) {
        auto* table = content()->findChild<CheckDataTable*>();
        table->actionWidget(row)->findChild<PopupSettingsGlobal*>()->openMenu();
        PopupMenuOverlay::current()->findChild<KitButton*>("menuEdit")->click();
        auto* c = qb::Registry::instance().find<FormSubCategoryController>();
        (void)QTest::qWaitFor([c] { return c && !c->categoryList.isEmpty(); }, 3000);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        installRoutes();
        shopfixture::resetApp();
        QVERIFY(cat.start(this));
        const char* names[][3] = {{"Harvest", "HRV", "Panel surya dan mounting"},   {"Convert", "CNV", "Inverter on-grid dan hybrid"},
                                  {"Store", "STR", "Baterai lithium dan rak"},      {"Enjoy", "ENJ", "Monitoring energi"},
                                  {"Accessories", "ACC", "Kabel, konektor, proteksi"}, {"Standard Package", "PKG", "Paket rumah 3 kWp"}};
        cat.categories.clear();
        for (int i = 0; i < 6; ++i)
            cat.categories << Json{{"id", std::to_string(i + 1)}, {"name", names[i][0]}, {"initial", names[i][1]},
                                   {"desc", names[i][2]}, {"status", i == 3 ? "Inactive" : "Active"}};
        const char* subs[][4] = {{"Panel Surya Mono 550 Wp", "Wp", "4500.00", "0"}, {"Mounting Atap Genteng", "Set", "1250000.00", "0"},
                                 {"Inverter Hybrid 5 kW", "Unit", "18500000.00", "1"}, {"Baterai LiFePO4 5 kWh", "kWh", "3500000.00", "2"},
                                 {"Smart Meter", "Unit", "2750000.00", "3"},       {"Kabel PV 4 mm", "Meter", "15000.00", "4"}};
        cat.subs.clear();
        for (int i = 0; i < 6; ++i) {
            Json row = subCategory(i + 1, cat.categories[std::stoi(subs[i][3])], subs[i][2]);
            row["name"] = subs[i][0];
            row["uoms"] = subs[i][1];
            if (i == 4) row["status"] = "Inactive";
            if (i != 5) row["items_count"] = 3 * i + 2;
            cat.subs << row;
        }
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(1280, 800);
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        shopfixture::resetApp();
        delete window;
    }

    void screens() {
        page = openProduct();
        (void)QTest::qWaitFor([this] { return shopfixture::settled(page->clientController()); }, 5000);
        shoot("user_mode");
        page->controller()->isAdminMode = true;
        menu(0);
        content()->findChild<CheckDataTable*>()->model()->setTicked(1, true);
        shoot("main_category");
        menu(1);
        shoot("sub_category");
        menu(2);
        auto* master = qb::Registry::instance().find<MasterPriceController>();
        (void)QTest::qWaitFor([master] { return !master->isLoading() && !master->categoryList.isEmpty(); }, 5000);
        shoot("master_price");
        menu(3);
        shoot("quotation_list");
        menu(0);
        page->controller()->add(4);
        shoot("main_category_add");
        menu(0);
        edit(0);
        shoot("main_category_edit");
        menu(1);
        page->controller()->add(5);
        auto* c = qb::Registry::instance().find<FormSubCategoryController>();
        (void)QTest::qWaitFor([c] { return !c->categoryList.isEmpty(); }, 3000);
        content()->findChild<DropdownVeltaro*>("formSubCategoryMain")->open();
        shoot("sub_category_add_dropdown", true);
        content()->findChild<DropdownVeltaro*>("formSubCategoryMain")->menu()->close();
        menu(1);
        edit(2);
        shoot("sub_category_edit");
        menu(1);
        auto* table = content()->findChild<CheckDataTable*>();
        table->actionWidget(0)->findChild<PopupSettingsGlobal*>()->openMenu();
        shoot("settings_menu");
        PopupMenuOverlay::current()->findChild<KitButton*>("menuDelete")->click();
        shoot("delete_dialog");
        qb::Navigator::instance().pop();
        cat.subs.clear();
        menu(0);
        menu(1);
        shoot("no_data");
        page->controller()->add(5);
        content()->findChild<QAbstractButton*>("productFormSave")->click();
        shoot("sub_category_required");
    }
};

#include "admin_screenshots_test.moc"
QB_TEST(AdminScreenshots)
