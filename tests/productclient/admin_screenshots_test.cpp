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
#include "infrastructure/component/molekul/product/view/formproduct/form_product_view.h"
#include "infrastructure/component/molekul/product/view/formproduct/product_file_panel.h"
#include "infrastructure/component/molekul/product/view/masterprice/master_price_item.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/molekul/product/view/productitem/product_item_view.h"
#include "platform/main_window.h"
#include "presentation/product/controllers/form_product_controller.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/product/controllers/form_sub_category_controller.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/master_price_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "shot_size.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QDir>
#include <QGuiApplication>
#include <QScreen>
#include <QMenu>
#include <QTest>

using namespace adminfixture;

namespace {
// Draws a simple solar panel as a 400 x 400 PNG in memory, so the screenshots need no image file.
QByteArray panelPicture() {
    QImage image(400, 400, QImage::Format_ARGB32);
    image.fill(QColor(0xE8, 0xF1, 0xFA));
    QPainter p(&image);
    p.setPen(QPen(QColor(0x9A, 0xA8, 0xB8), 4));
    p.setBrush(QColor(0x1D, 0x2F, 0x5C));
    p.drawRect(60, 40, 280, 320);
    // Five lines make six columns. Multiplying before the integer division keeps the rounding
    // error under one pixel: the offsets are 46, 93, 140, 186 and 233, where 280 / 6 taken first
    // would end at 230.
    for (int x = 1; x < 6; ++x) p.drawLine(60 + x * 280 / 6, 40, 60 + x * 280 / 6, 360);
    // Nine lines, 32 pixels apart, split the height of 320 into ten rows.
    for (int y = 1; y < 10; ++y) p.drawLine(60, 40 + y * 32, 340, 40 + y * 32);
    // Ends the painting before the image is encoded.
    p.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}
}  // namespace

// Backend, window and sample data are set up once and shared by both cases, so what one case
// changes is still there for the next. QTest runs the slots in the order they are declared:
// itemPages() needs the sub categories that screens() clears near its end.
class AdminScreenshots : public QObject {
    Q_OBJECT
    Catalogue cat;
    // Stays null when no directory is set, as initTestCase() returns before creating it.
    qb::MainWindow* window = nullptr;
    QString dir;
    ProductScreen* page = nullptr;

    // `screen`: the whole screen, for popups that are windows of their own.
    void shoot(const QString& name, bool screen = false) {
        QTest::qWait(500);  // let the slides and the spinner settle before grabbing
        // window->grab() paints the window's own widgets and misses popups that are separate
        // windows; grabWindow(0) takes what the whole screen shows.
        const QPixmap shot = screen ? QGuiApplication::primaryScreen()->grabWindow(0) : window->grab();
        QVERIFY(shot.save(QDir(dir).filePath("product_admin_" + name + ".png")));
    }
    QWidget* content() const { return page->admin()->content()->current(); }
    // Covers only the two category controllers. Pages fed by another controller, such as the
    // master prices, need a wait of their own.
    static bool loaded() {
        return !qb::Registry::instance().find<MainCategoryController>()->isLoading() &&
               !qb::Registry::instance().find<SubCategoryController>()->isLoading();
    }
    // The result of the wait is dropped on purpose: after five seconds the walk goes on and the
    // picture shows whatever is there.
    void menu(int index) {
        page->controller()->menuIndex = index;
        (void)QTest::qWaitFor([] { return loaded(); }, 5000);
    }
    // Opens the edit form of a row in the table now shown, so menu() has to select the right list
    // first.
    void edit(int row) {
        auto* table = content()->findChild<CheckDataTable*>();
        table->actionWidget(row)->findChild<PopupSettingsGlobal*>()->openMenu();
        PopupMenuOverlay::current()->findChild<KitButton*>("menuEdit")->click();
        // The form's category list comes from the backend, and the picture should show it filled.
        // If find() gives null the condition is never met, and the wait just runs its three
        // seconds.
        auto* c = qb::Registry::instance().find<FormSubCategoryController>();
        (void)QTest::qWaitFor([c] { return c && !c->categoryList.isEmpty(); }, 3000);
    }

private slots:
    void initTestCase() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        // Nothing is started in this case. init() then skips each test, so none of them touches
        // the null window.
        if (dir.isEmpty()) return;
        QDir().mkpath(dir);
        adminfixture::installRoutes();
        shopfixture::resetApp();
        QVERIFY(cat.start(this));
        const char* names[][3] = {{"Harvest", "HRV", "Panel surya dan mounting"},   {"Convert", "CNV", "Inverter on-grid dan hybrid"},
                                  {"Store", "STR", "Baterai lithium dan rak"},      {"Enjoy", "ENJ", "Monitoring energi"},
                                  {"Accessories", "ACC", "Kabel, konektor, proteksi"}, {"Standard Package", "PKG", "Paket rumah 3 kWp"}};
        cat.categories.clear();
        // The ids run from "1" to "6" while the array counts from 0. Index 3, "Enjoy", is the
        // inactive one, so that both states appear in the list.
        for (int i = 0; i < 6; ++i)
            cat.categories << Json{{"id", std::to_string(i + 1)}, {"name", names[i][0]}, {"initial", names[i][1]},
                                   {"desc", names[i][2]}, {"status", i == 3 ? "Inactive" : "Active"}};
        // The columns are name, unit, price and an index into cat.categories. That index counts
        // from 0, so "1" puts the hybrid inverter under "Convert", whose id is "2".
        const char* subs[][4] = {{"Panel Surya Mono 550 Wp", "Wp", "4500.00", "0"}, {"Mounting Atap Genteng", "Set", "1250000.00", "0"},
                                 {"Inverter Hybrid 5 kW", "Unit", "18500000.00", "1"}, {"Baterai LiFePO4 5 kWh", "kWh", "3500000.00", "2"},
                                 {"Smart Meter", "Unit", "2750000.00", "3"},       {"Kabel PV 4 mm", "Meter", "15000.00", "4"}};
        cat.subs.clear();
        for (int i = 0; i < 6; ++i) {
            // The fixture builds a complete row from id, category and price; name and unit are
            // then replaced by the ones above.
            Json row = subCategory(i + 1, cat.categories[std::stoi(subs[i][3])], subs[i][2]);
            row["name"] = subs[i][0];
            row["uoms"] = subs[i][1];
            // The loop varies the rows: index 4 is inactive, and the counts run 2, 5, 8, 11, 14
            // from 3 * i + 2, while the last row keeps what the fixture gave it.
            if (i == 4) row["status"] = "Inactive";
            if (i != 5) row["items_count"] = 3 * i + 2;
            cat.subs << row;
        }
        window = new qb::MainWindow;
        // The navigator puts its pages and popups into this window, so it is attached before the
        // first page is opened.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->setUpAndShow();
        window->resize(qbtest::shotSize(QSize(1280, 800)));
        // Pictures are taken only from a window that the window system has really put on screen.
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void init() {
        // A QSKIP in init() skips the test function that was about to run, so the whole class
        // reports as skipped and not as failed.
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR is not set");
    }
    void cleanupTestCase() {
        // The application state is reset while the window still exists. Deleting a null window,
        // after a skipped run, does nothing.
        shopfixture::resetApp();
        delete window;
    }

    // The items of "Panel Surya Mono 550 Wp", opened from its master-price card, and the item form.
    void itemPages() {
        const std::string base = cat.base().toStdString();
        // The amounts fit the sub category's price of 4500 with "price" as a percentage: 550 x
        // 4500 x 110 % = 2722500. Change one of the three and the amount has to follow. The last
        // item has no conversion and no prices, to show an incomplete row.
        QList<Json> items{
            Json{{"id", "i1"}, {"name", "LEC 550Wp Mono PERC"}, {"conversion", "550.00"}, {"price", "110.00"},
                 {"price_amount", "2722500.00"}, {"status", "Active"}, {"desc", "Modul monokristal 144 sel"},
                 {"weight", "27,5 kg"}, {"dimension", "2279 x 1134 x 35 mm"},
                 {"picture", base + "files/lec550.png"}, {"datasheet", base + "files/datasheet-lec550.pdf"}},
            Json{{"id", "i2"}, {"name", "LEC 450Wp Bifacial"}, {"conversion", "450.00"}, {"price", "115.00"},
                 {"price_amount", "2328750.00"}, {"status", "Active"}},
            Json{{"id", "i3"}, {"name", "LEC 600Wp Half-Cut"}, {"conversion", "600.00"}, {"price", "120.00"},
                 {"price_amount", "3240000.00"}, {"status", "Inactive"}},
            Json{{"id", "i4"}, {"name", "LEC 410Wp Black"}, {"status", "Inactive"}}};
        // The items are captured by value because the handler stays registered after this function
        // has returned.
        cat.backend->onHandler("GET", "/api/v1/product/item/index", [this, items](const RecordedRequest& r) {
            return ScriptedReply::json(sample::productPage(items, cat.base() + "api/v1/product/item/index",
                                                           qMax(1, r.queryValue("page").toInt()), 10));
        });
        // The paths match the picture and datasheet addresses of the first item, so the edit form
        // loads both from the fake backend.
        cat.backend->on("GET", "/files/lec550.png", ScriptedReply{200, panelPicture(), "image/png"});
        cat.backend->on("GET", "/files/datasheet-lec550.pdf", ScriptedReply{200, "%PDF-1.4", "application/pdf"});
        auto top = [] { return qb::Navigator::instance().currentWidget(); };
        page = openProduct();
        page->controller()->isAdminMode = true;
        page->controller()->menuIndex = 2;
        auto* master = qb::Registry::instance().find<MasterPriceController>();
        // The flag alone could be false before the load has begun, so the wait also asks for
        // categories in the list.
        QVERIFY(QTest::qWaitFor([master] { return !master->isLoading() && !master->categoryList.isEmpty(); }, 5000));
        // Lets the event loop run once, so that work queued by the finished load is done before
        // the cards are looked up.
        QTest::qWait(0);
        QTest::mouseClick(page->findChildren<MasterPriceItem*>().first(), Qt::LeftButton);
        // The click opens the item list as a new page. The cast gives null if some other page is
        // on top, and the check then stops here.
        auto* list = qobject_cast<ProductItemView*>(top());
        QVERIFY(list);
        QVERIFY(QTest::qWaitFor([list] { return list->list()->table()->model()->rowCount() == 4; }, 5000));
        shoot("item_list");
        list->findChild<KitButton*>("productListAdd")->click();
        auto* add = qobject_cast<FormProductView*>(top());
        QVERIFY(add);
        // The texts are set through the form's controllers and not typed.
        add->controller()->itemNameController->setText("LEC 500Wp");
        add->controller()->conversionController->setText("500");
        add->controller()->priceFactorController->setText("110");
        shoot("item_form_add");
        add->findChild<KitButton*>("productFormCancel")->click();
        // The same list object has to come back to the top, since the code below goes on using the
        // pointer.
        QVERIFY(QTest::qWaitFor([list, top] { return top() == list; }, 3000));
        // Row 0 is the item with a picture and a datasheet, which fills the file panels of the
        // edit form.
        list->list()->table()->actionWidget(0)->findChild<PopupSettingsGlobal*>()->openMenu();
        PopupMenuOverlay::current()->findChild<KitButton*>("menuEdit")->click();
        auto* edit = qobject_cast<FormProductView*>(top());
        QVERIFY(edit);
        // The datasheet is fetched after the form has opened, so the picture waits until the panel
        // holds the file.
        QVERIFY(QTest::qWaitFor([edit] { return edit->datasheetPanel()->hasFile(); }, 7000));
        shoot("item_form_edit");
        auto* scroll = edit->findChild<QScrollArea*>("formProductScroll");
        // The form is longer than the window; a second picture from the end of the scroll area
        // shows the rest.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
        shoot("item_form_edit_end");
    }

    // One walk through all the pages, where each step starts from the state the last one left.
    // menu() is called again before each form or row action to return to the right list.
    void screens() {
        page = openProduct();
        (void)QTest::qWaitFor([this] { return shopfixture::settled(page->clientController()); }, 5000);
        shoot("user_mode");
        page->controller()->isAdminMode = true;
        menu(0);
        // One ticked row shows the selected state in the picture.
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
        // The main categories fill the dropdown, so it is opened only after they have arrived.
        auto* c = qb::Registry::instance().find<FormSubCategoryController>();
        (void)QTest::qWaitFor([c] { return !c->categoryList.isEmpty(); }, 3000);
        content()->findChild<DropdownVeltaro*>("formSubCategoryMain")->open();
        // The dropdown's menu is a window of its own, so the whole screen is grabbed.
        shoot("sub_category_add_dropdown", true);
        // Closed by hand, otherwise the open menu would lie over the pictures that follow.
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
        // Leaves the dialog without confirming, so no delete is sent.
        qb::Navigator::instance().pop();
        // The empty catalogue shows only after a new visit, hence the step to another entry and
        // back. This comes late because the rows are not put back.
        cat.subs.clear();
        menu(0);
        menu(1);
        shoot("no_data");
        page->controller()->add(5);
        // Saving the untouched form brings up the marks on its required fields.
        content()->findChild<QAbstractButton*>("productFormSave")->click();
        shoot("sub_category_required");
    }
};

#include "admin_screenshots_test.moc"
QB_TEST(AdminScreenshots)
