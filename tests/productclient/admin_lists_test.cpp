// The main-category and sub-category lists: cells, ticks, paging, reloads and the delete flow.
#include "admin_fixture.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/extentions/custom_switch.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/molekul/product/view/formsubcategory/form_sub_category_view.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QTableView>
#include <QTest>

using namespace adminfixture;

// Drives the two admin category lists through the real screen against a scripted server. Each test
// first shapes the rows in cat, then opens a list through show(), waits until both controllers are
// idle, and acts through the widgets or a controller. It then checks the cells shown and the
// requests cat recorded. Rows must be put in cat before the load that is to deliver them, and
// counts of requests are taken just before the action under test. Menu index 0 is the
// main-category list and 1 the sub-category list.
class AdminListsTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    ProductScreen* page = nullptr;

    // Admin mode is switched on before the menu index is set, and the content widget is looked up
    // last, so the result is the view belonging to that index. The load it starts is still running
    // on return; callers wait with loaded() before reading rows.
    QWidget* show(int index) {
        page = openProduct();
        page->show();
        page->controller()->isAdminMode = true;
        page->controller()->menuIndex = index;
        return content();
    }
    // Looked up afresh on each call, because changing the menu index changes the current widget.
    // Pointers taken from it earlier should not be reused after a menu change.
    QWidget* content() const { return page->admin()->content()->current(); }
    // Null when the current view holds no table, as with the edit form, so call it only while a
    // list is shown.
    CheckDataTable* table() const { return content()->findChild<CheckDataTable*>(); }
    static MainCategoryController* mains() { return qb::Registry::instance().find<MainCategoryController>(); }
    static SubCategoryController* subs() { return qb::Registry::instance().find<SubCategoryController>(); }
    // Waits on both controllers, so a test need not know which list is loading. It is also true
    // while no load has begun, which is why tests that depend on certain rows add a row count to
    // the condition.
    static bool loaded() { return !mains()->isLoading() && !subs()->isLoading(); }
    static QList<QList<QString>> ticks(const CheckTableModel* m) {
        QList<QList<QString>> out;
        for (int r = 0; r < m->rowCount(); ++r) out.append({QString::number(m->isTicked(r))});
        return out;
    }
    // Gives the page numbers asked for, in the order of the requests. Calls carrying a
    // product_category_id are left out: the master price loads sub-categories one category at a
    // time through the same address, and those are not page loads of this list.
    QList<int> pagesAsked(const QString& kind) const {
        QList<int> out;
        for (const auto& r : cat.calls("GET", "/api/v1/product/" + kind + "/index"))
            if (r.queryValue("product_category_id").isEmpty()) out << r.queryValue("page").toInt();
        return out;
    }
    // Works a row's settings menu as a user would: open it, then click the entry with the given
    // object name. It returns void because QVERIFY contains a bare return.
    void choose(int row, const char* entry) {
        auto* settings = table()->actionWidget(row)->findChild<PopupSettingsGlobal*>();
        QVERIFY(settings);
        settings->openMenu();
        // The open menu is reached through the overlay, not through the table, so openMenu() has
        // to come first.
        QVERIFY(PopupMenuOverlay::current());
        auto* e = PopupMenuOverlay::current()->findChild<KitButton*>(entry);
        QVERIFY(e);
        e->click();
    }
    // Looks only in the widget on top of the navigator, so the dialog must already be open. The
    // text must match exactly, and the result is null when no button has it.
    static QAbstractButton* dialogButton(const QString& text) {
        for (auto* b : qb::Navigator::instance().currentWidget()->findChildren<QAbstractButton*>())
            if (b->text() == text) return b;
        return nullptr;
    }
    // Gives an empty string while no alert is up, so it can be polled until the message appears.
    static QString snack() {
        const auto* s = AlertVeltaro::instance().current();
        return s ? s->message : QString();
    }

private slots:
    void initTestCase() { adminfixture::installRoutes(); }
    // Qt Test runs this before each test and each data row. The fresh Catalogue drops the rows and
    // refusals set by the previous one, and it is assigned before start() so that the server
    // begins with the default data.
    void init() {
        shopfixture::resetApp();
        cat = Catalogue{};
        QVERIFY(cat.start(this));
    }
    // Runs after failed tests too. The page pointer is dropped, not deleted, so that the next test
    // cannot use a screen from this one.
    void cleanup() {
        page = nullptr;
        stop(cat);
    }

    void emptyPageShowsNoData_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("main categories") << 0;
        QTest::newRow("sub categories") << 1;
    }
    void emptyPageShowsNoData() {
        QFETCH(int, index);
        // The server is already running by now, but nothing has been asked of it, so the first
        // load finds both lists empty.
        cat.categories.clear();
        cat.subs.clear();
        show(index);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        QCOMPARE(table()->model()->rowCount(), 0);
        QVERIFY(table()->noData()->isVisible());
        QCOMPARE(table()->noData()->text(), QString("No data"));
        // The page buttons are those of the reply's meta links: previous, "1", next.
        auto* bar = content()->findChild<ProductListFrame*>()->pageBar();
        QCOMPARE(bar->boxes().size(), 3);
    }

    // The comparison is case-sensitive: "ACTIVE" falls to "Inactive" just as a missing status
    // does.
    void pillShowsActiveOnlyForExactText_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("red");
        QTest::newRow("Active") << "Active" << "Active" << true;
        QTest::newRow("inactive") << "inactive" << "Inactive" << false;
        QTest::newRow("ACTIVE") << "ACTIVE" << "Inactive" << false;
        QTest::newRow("absent") << "" << "Inactive" << false;
    }
    void pillShowsActiveOnlyForExactText() {
        QFETCH(QString, status);
        QFETCH(QString, shown);
        QFETCH(bool, red);
        Json row = category(1, status.toStdString());
        // An empty status stands for a row without the field at all, not for one with an empty
        // text in it.
        if (status.isEmpty()) row.erase("status");
        cat.categories = {row};
        show(0);
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && table()->model()->rowCount() == 1, 5000);
        // modelColumn() turns a data column into the model's own column, which is needed for
        // index(). cellText() below takes the data column directly.
        const QModelIndex pill = table()->model()->index(0, CheckTableModel::modelColumn(3));
        QCOMPARE(pill.data().toString(), shown);
        QCOMPARE(pill.data(CheckTableModel::ActiveRole).toBool(), red);
        QCOMPARE(table()->model()->cellText(0, 0), QString("Kategori 1"));
        QCOMPARE(table()->model()->cellText(0, 1), QString("K1"));
    }

    // Goes through the three header states with three rows. One tick of three gives a partial
    // header, and a tap then ticks the rest instead of clearing; only a tap with all three ticked
    // clears them. The controller's selectedCategories must follow the table at every step.
    void headerTickTicksAllUnlessAllAreTicked() {
        show(0);
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && table()->model()->rowCount() == 3, 5000);
        CheckTableModel* m = table()->model();
        QTableView* view = table()->view();
        // Model column 0 holds the tick boxes. Row 1 is the second category, which is why id "2"
        // is expected in the selection.
        QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualRect(m->index(1, 0)).center());
        QVERIFY(m->isTicked(1));
        QCOMPARE(m->headerState(), Qt::PartiallyChecked);
        QCOMPARE(mains()->selectedCategories.size(), 1);
        QCOMPARE(mains()->selectedCategories.at(0).id, std::optional<QString>("2"));
        // Takes the tick's rectangle anew for each tap and sends a real click to the header's
        // viewport, since the rectangle is used in that viewport's coordinates.
        auto tapHeader = [this] {
            QTest::mouseClick(table()->header()->viewport(), Qt::LeftButton, {}, table()->headerTickRect().center());
        };
        tapHeader();
        QCOMPARE(m->tickedCount(), 3);
        QCOMPARE(m->headerState(), Qt::Checked);
        QCOMPARE(mains()->selectedCategories.size(), 3);
        tapHeader();
        QCOMPARE(m->tickedCount(), 0);
        QCOMPARE(m->headerState(), Qt::Unchecked);
        QVERIFY(mains()->selectedCategories.isEmpty());
        // A reload shows every row unticked.
        tapHeader();
        // All three rows are ticked at this point, so the empty selection checked below can only
        // come from the reload.
        mains()->fetchProductCategory();
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        QCOMPARE(table()->model()->tickedCount(), 0);
        QCOMPARE(table()->model()->headerState(), Qt::Unchecked);
        QVERIFY(mains()->selectedCategories.isEmpty());
    }

    // Each row gives the list, the page to start from, the button and the page it should ask for.
    // Labels are the raw text of the reply's links, entities included, because the button is found
    // by comparing them.
    void pageButtons_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<int>("from");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("asked");  // 0: nothing is asked for
        for (int index : {0, 1}) {
            const QByteArray list = index ? "sub: " : "main: ";
            QTest::newRow(list + "next on 2") << index << 2 << "Next &raquo;" << 3;
            QTest::newRow(list + "link 5") << index << 1 << "5" << 5;
            QTest::newRow(list + "previous on 3") << index << 3 << "&laquo; Previous" << 2;
            QTest::newRow(list + "previous on 1") << index << 1 << "&laquo; Previous" << 0;
            QTest::newRow(list + "dots") << index << 1 << "..." << 0;
        }
    }
    void pageButtons() {
        QFETCH(int, index);
        QFETCH(int, from);
        QFETCH(QString, label);
        QFETCH(int, asked);
        // Sixty more rows spread the lists over enough pages for link 5 to exist. With the three
        // default categories there are 63, so seven pages of ten.
        for (int i = 10; i < 70; ++i) {
            cat.categories << category(i);
            cat.subs << subCategory(i, category(1));
        }
        show(index);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        // Moves the controller to the starting page first, since previous and next depend on the
        // page it is on: next on 2 asks for 3.
        if (index == 0) mains()->fetchWithPagination(from);
        else subs()->fetchWithPagination(from);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        if (label == "...") {
            auto& meta = index == 0 ? mains()->meta : subs()->meta;
            // Puts a dots entry at position 3, behind previous, 1 and 2. It has to be there before
            // the bar's boxes are read below.
            meta.update([](product::DataMeta& m) { m.links.insert(3, PageLink{std::nullopt, QString("..."), false}); });
        }
        const QString kind = index == 0 ? "category" : "sub_category";
        // Taken after the two loads above, so anything beyond this list was caused by the click.
        const QList<int> before = pagesAsked(kind);
        PageBar* bar = content()->findChild<ProductListFrame*>()->pageBar();
        KitButton* box = nullptr;
        const auto& links = (index == 0 ? mains()->meta() : subs()->meta()).links;
        // Links and boxes run in the same order, so the position of the label in the links is the
        // position of its button in the bar.
        for (int i = 0; i < links.size(); ++i)
            if (links[i].label == label) box = qobject_cast<KitButton*>(bar->boxes()[i]);
        QVERIFY(box);
        box->click();
        // A button that asks for nothing must leave both controllers idle straight after the
        // click, so this is checked without waiting.
        if (asked == 0) {
            QVERIFY(loaded());
            QCOMPARE(pagesAsked(kind), before);
            return;
        }
        // Waits for one more request, not for loaded(), since it is the request itself that is
        // being tested.
        QTRY_COMPARE_WITH_TIMEOUT(pagesAsked(kind).size(), before.size() + 1, 5000);
        QCOMPARE(pagesAsked(kind).last(), asked);
    }

    void mainSearchAsksForTheNameOnTheCurrentPage() {
        for (int i = 10; i < 40; ++i) cat.categories << category(i);
        show(0);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        // Leaves page 1 so that the page sent with the search can be told from a default.
        mains()->fetchWithPagination(2);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        auto* search = content()->findChild<ProductListFrame*>()->search();
        QTest::keyClicks(search->editor(), "Kategori 3");
        // Counted after the typing, so the one extra call expected below belongs to the search
        // button.
        const int asked = int(cat.calls("GET", "/product/category/index").size());
        search->searchButton()->click();
        QTRY_COMPARE_WITH_TIMEOUT(int(cat.calls("GET", "/product/category/index").size()), asked + 1, 5000);
        const RecordedRequest last = cat.calls("GET", "/product/category/index").last();
        QCOMPARE(last.queryValue("q_name"), QString("Kategori 3"));
        // The search keeps the current page; it does not go back to page 1.
        QCOMPARE(last.queryValue("page"), QString("2"));
        // The sub-category list's call takes no keyword: its search button asks for nothing.
        page->controller()->menuIndex = 1;
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        // Read after the switch has loaded the sub-category list, so that load is not mistaken for
        // one from the button.
        const int subLoads = int(pagesAsked("sub_category").size());
        content()->findChild<ProductListFrame*>()->search()->searchButton()->click();
        QVERIFY(loaded());
        QCOMPARE(int(pagesAsked("sub_category").size()), subLoads);
    }

    // The controller remembers its page while the other list is shown: page 3 is loaded, the menu
    // goes to 1 and back to 0, and the new request must ask for page 3 again.
    void comingBackReloadsThePageShownLast() {
        for (int i = 10; i < 50; ++i) cat.categories << category(i);
        show(0);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        mains()->fetchWithPagination(3);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        page->controller()->menuIndex = 1;
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        // Taken while the sub-category list is shown, so the next category request is the one made
        // by coming back.
        const int asked = int(pagesAsked("category").size());
        page->controller()->menuIndex = 0;
        QTRY_COMPARE_WITH_TIMEOUT(int(pagesAsked("category").size()), asked + 1, 5000);
        QCOMPARE(pagesAsked("category").last(), 3);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        // The rows are 1, 2, 3 and then 10 to 49. Page 3 starts after twenty rows: three of them
        // are 1 to 3 and seventeen are 10 to 26, so 27 comes first.
        QCOMPARE(table()->model()->cellText(0, 0), QString("Kategori 27"));
    }

    void deleteFlow_data() {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("answer");  // "yes", "no" or "refused"
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("message");
        for (int index : {0, 1}) {
            const QByteArray list = index ? "sub: " : "main: ";
            const QString title = index ? "Delete SubCategory Item" : "Delete Main Category Item";
            QTest::newRow(list + "confirmed") << index << "yes" << title << "You are successfully delete category";
            QTest::newRow(list + "refused") << index << "refused" << title << "Error delete Category";
            QTest::newRow(list + "kept") << index << "no" << title << "";
        }
    }
    // Opens the delete dialog for the first row of page 2, answers it, and checks three outcomes.
    // A confirmed delete sends one request and reloads the same page, a refused one only shows the
    // error, and "no" sends nothing.
    void deleteFlow() {
        QFETCH(int, index);
        QFETCH(QString, answer);
        QFETCH(QString, title);
        QFETCH(QString, message);
        // Fifteen more rows make a second page. For the main list that is 18 rows, so page 2
        // starts with category 17 and still has rows after the delete.
        for (int i = 10; i < 25; ++i) {
            cat.categories << category(i);
            cat.subs << subCategory(i, category(1));
        }
        // Must be set before the delete is sent, so that the server turns it down.
        if (answer == "refused") cat.refusing << "delete";
        show(index);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        if (index == 0) mains()->fetchWithPagination(2);
        else subs()->fetchWithPagination(2);
        QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
        const QString kind = index == 0 ? "category" : "sub_category";
        // The name is in column 0 of the main list but in column 1 of the sub list, whose column 0
        // shows the parent category's initial.
        const QString name = table()->model()->cellText(0, index == 0 ? 0 : 1);
        // The id is not shown in the table. Row 0 of the table and entry 0 of the controller's
        // list are the same item.
        const QString id = index == 0 ? mains()->categoryList.at(0).id.value() : subs()->subCategoryList.at(0).id.value();
        // The dialog adds one level to the navigator, so this depth tells whether it is open and
        // later whether it has closed.
        const int depth = qb::Navigator::instance().depth();
        choose(0, "menuDelete");
        QCOMPARE(qb::Navigator::instance().depth(), depth + 1);
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QVERIFY(dialog->findChild<QLabel*>("deleteDialogName"));
        QCOMPARE(dialog->findChild<QLabel*>("deleteDialogName")->text(), name);
        QCOMPARE(dialog->findChild<QLabel*>("deleteDialogText")->text(),
                 QString::fromUtf8("Once you delete it, you\u2019re not be able to taking it back."));
        bool titled = false;
        // The title is searched for among all the labels by its text, while the name and the
        // message are found by object name.
        for (auto* l : dialog->findChildren<QLabel*>()) titled |= l->text() == title;
        QVERIFY(titled);
        // Taken before the answer is clicked, so a reload caused by the delete shows up as exactly
        // one more.
        const int loads = int(pagesAsked(kind).size());
        QAbstractButton* button = dialogButton(answer == "no" ? QString::fromUtf8("Nope, don\u2019t delete it")
                                                              : QStringLiteral("Yes, delete it"));
        QVERIFY(button);
        button->click();
        // Closed at once, before any reply.
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        if (answer == "no") {
            QVERIFY(cat.calls("DELETE", kind).isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(snack(), message, 5000);
        // The slashes matter: "/category/" does not match a path with "/sub_category/", while a
        // bare "category" would.
        const QList<RecordedRequest> deletes = cat.calls("DELETE", "/" + kind + "/");
        QCOMPARE(deletes.size(), 1);
        QCOMPARE(deletes[0].path, "/api/v1/product/" + kind + "/" + id + "/delete");
        if (answer == "yes") {
            QTRY_COMPARE_WITH_TIMEOUT(int(pagesAsked(kind).size()), loads + 1, 5000);
            QCOMPARE(pagesAsked(kind).last(), 2);
            QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
            // The row that moved up must differ from the deleted one. In the main list category 18
            // takes the place of 17.
            QVERIFY(table()->model()->cellText(0, index == 0 ? 0 : 1) != name);
        } else {
            // The failure started no reload: the next load asked is this test's own.
            if (index == 0) mains()->fetchProductCategory();
            else subs()->fetchSubProductCategory();
            QTRY_VERIFY_WITH_TIMEOUT(loaded(), 5000);
            QCOMPARE(int(pagesAsked(kind).size()), loads + 1);
        }
    }

    // A sub-category without a parent shows an empty first cell. Prices are rounded to whole units
    // and grouped with dots: "12500.50" becomes 12.501.
    void subCategoryCells() {
        Json bare = subCategory(7, Json(nullptr), "12500.50");
        cat.subs = {subCategory(1, category(1)), bare};
        show(1);
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && table()->model()->rowCount() == 2, 5000);
        const CheckTableModel* m = table()->model();
        QCOMPARE(m->cellText(0, 0), QString("K1"));
        QCOMPARE(m->cellText(0, 1), QString("Sub s1"));
        QCOMPARE(m->cellText(0, 2), QString("Wp"));
        QCOMPARE(m->cellText(0, 3), QString("1.500.000"));
        QCOMPARE(m->columns()[3].cell, CheckCell::Money);
        QCOMPARE(m->cellText(1, 0), QString());
        QCOMPARE(m->cellText(1, 3), QString("12.501"));
    }

    // In the narrowest window the prices and the "Settings" pills show whole; the text columns
    // give up the room they do not use, and the table still fits without scrolling sideways.
    void subCategoryPricesAndSettingsShowWholeInTheNarrowestWindow() {
        // The first row has the longest price, and the width check below measures that row.
        cat.subs = {subCategory(1, category(1), "18500000.00"), subCategory(2, category(2), "2400000.00"),
                    subCategory(3, category(3), "3850000.00")};
        show(1);
        page->resize(1024, 700);  // the minimum window
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && table()->model()->rowCount() == 3, 5000);
        // Lets the pending resize and layout events run, so that the widths read below are the
        // final ones.
        QCoreApplication::processEvents();
        QTableView* view = table()->view();
        const int price = CheckTableModel::modelColumn(3), action = CheckTableModel::modelColumn(5);
        // The width the price cell's content needs: the "IDR" text, 24 pixels and the formatted
        // price, each text measured in its own font. The column must leave 12 pixels more.
        const int box = QFontMetrics(headingSemi5.font()).horizontalAdvance("IDR") + 12 + 12 +
                        QFontMetrics(regular5.font()).horizontalAdvance(table()->model()->cellText(0, 3));
        QVERIFY2(view->columnWidth(price) >= box + 12, qPrintable(QString("%1 < %2").arg(view->columnWidth(price)).arg(box + 12)));
        auto* settings = table()->actionWidget(0)->findChild<PopupSettingsGlobal*>();
        QVERIFY(settings);
        QVERIFY(view->columnWidth(action) >= settings->sizeHint().width() + 12);
        // Equality, not a minimum: the pill may be neither squeezed nor stretched by its cell.
        QCOMPARE(settings->width(), settings->sizeHint().width());
        int sum = 0;
        // Sums the model's columns, the tick column included. A total within the viewport's width
        // means there is nothing to scroll sideways.
        for (int c = 0; c < table()->model()->columnCount(); ++c) sum += view->columnWidth(c);
        QVERIFY2(sum <= view->viewport()->width(), qPrintable(QString("%1 > %2").arg(sum).arg(view->viewport()->width())));
    }

    // In the narrowest window every heading of the sub-category table shows whole.
    void subCategoryHeadingsShowWholeInTheNarrowestWindow() {
        cat.subs = {subCategory(1, category(1), "18500000.00")};
        show(1);
        page->resize(1024, 700);
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && table()->model()->rowCount() == 1, 5000);
        QCoreApplication::processEvents();
        QTableView* view = table()->view();
        const QFontMetrics heading(headingSemi5.font());
        for (int c = 0; c < 3; ++c) {
            const QString title = table()->model()->columns()[c].title;
            // The heading's text plus 12 pixels, measured in the heading font. On failure the
            // message names the column's title.
            const int need = heading.horizontalAdvance(title) + 12;
            QVERIFY2(view->columnWidth(CheckTableModel::modelColumn(c)) >= need, qPrintable(title));
        }
    }

    // Choosing edit switches the menu to index 5 and passes the row's id through editId. The form
    // must then be filled from that row, with its switch off for "Inactive".
    void editOfAnInactiveSubCategory() {
        Json row = subCategory(1, category(3), "2750000.00");
        row["status"] = "Inactive";
        cat.subs = {row};
        show(1);
        QTRY_VERIFY_WITH_TIMEOUT(loaded() && table()->model()->rowCount() == 1, 5000);
        choose(0, "menuEdit");
        QCOMPARE(page->controller()->menuIndex(), 5);
        QCOMPARE(page->controller()->editId, QString("s1"));
        // content() now gives the form instead of the list, and the cast is null if any other view
        // came up.
        auto* form = qobject_cast<FormSubCategoryView*>(content());
        QVERIFY(form);
        QVERIFY(!form->activeSwitch()->value());
        QCOMPARE(form->nameField()->text(), QString("Sub s1"));
        QCOMPARE(form->uomsField()->text(), QString("Wp"));
        // The form shows the price as the server sent it, without the rounding and dots of the
        // list.
        QCOMPARE(form->priceField()->text(), QString("2750000.00"));
    }
};

#include "admin_lists_test.moc"
QB_TEST(AdminListsTest)
