// The main-category and sub-category forms, as flows a user goes through: each row of the table
// is a list of steps and what the server must have received at the end.
#include "patience.h"
#include "admin_fixture.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "presentation/product/controllers/form_sub_category_controller.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QTest>

using namespace adminfixture;

// Plays written steps against the real product page, then compares what the fake backend recorded
// with what the table row expects. flows() opens the page and hands each step to run(), which
// waits for data where a step needs it; writes() and lastWrite() read the request log, while
// field() and shownRows() read the widgets now on show.
class AdminFormsTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    // Set by flows() and dropped in cleanup; the helpers that go through content() need it to be
    // set.
    ProductScreen* page = nullptr;

    // Looked up at each call, because saving or cancelling swaps the form for the list, and a kept
    // pointer would be to the wrong widget.
    QWidget* content() const { return page->admin()->content()->current(); }
    // Waits on both lists, whichever one the flow uses. Both controllers must be registered, as
    // the results of find are used unchecked.
    static bool listsLoaded() {
        return !qb::Registry::instance().find<MainCategoryController>()->isLoading() &&
               !qb::Registry::instance().find<SubCategoryController>()->isLoading();
    }
    // Refused requests count too, since the log records what was sent and not how it was answered.
    // A store shows no id because the server assigns it; an update reads like "PUT s1". The path
    // is matched from its start, so "category" does not pick up "sub_category" requests.
    QStringList writes(const QString& kind) const {
        QStringList out;
        for (const auto& r : cat.backend->requests()) {
            if (!r.path.startsWith("/api/v1/product/" + kind + "/")) continue;
            if (r.method == "POST") out << "POST store";
            if (r.method == "PUT") out << "PUT " + Catalogue::idOf(r);
        }
        return out;
    }
    // Each match overwrites the one before, so the newest body wins. With no write at all the
    // result is null, which suits rows that expect "{}".
    Json lastWrite(const QString& kind) const {
        Json body;
        for (const auto& r : cat.backend->requests())
            if (r.path.startsWith("/api/v1/product/" + kind + "/") && (r.method == "POST" || r.method == "PUT"))
                body = r.json;
        return body;
    }
    InputVeltaroText* field(const QString& name) const { return content()->findChild<InputVeltaroText*>(name); }
    // Empty when the current content has no table, so a caller can keep polling it while the page
    // changes.
    QStringList shownRows(int column) const {
        QStringList out;
        auto* table = content()->findChild<CheckDataTable*>();
        for (int r = 0; table && r < table->model()->rowCount(); ++r) out << table->model()->cellText(r, column);
        return out;
    }
    // A missing button marks the test as failed and leaves this helper; the return does not reach
    // the caller.
    void press(const char* name) {
        auto* b = content()->findChild<QAbstractButton*>(name);
        QVERIFY2(b, name);
        b->click();
    }

    // One step of a flow; false when it failed.
    bool run(const QString& step) {
        // Split at the first space, so values may hold spaces: "set formCategoryName=Harvest Baru"
        // gives "set" and "formCategoryName=Harvest Baru".
        const QString verb = step.section(' ', 0, 0);
        const QString rest = step.section(' ', 1);
        if (verb == "add") {
            if (!qbtest::waitFor([] { return listsLoaded(); }, 5000)) return false;
            press("productListAdd");
        } else if (verb == "edit") {
            // The table must hold rows before one can be picked; the number in the step is its
            // position, counted from 0.
            if (!qbtest::waitFor([this] { return listsLoaded() && !shownRows(0).isEmpty(); }, 5000)) return false;
            auto* table = content()->findChild<CheckDataTable*>();
            auto* settings = table->actionWidget(rest.toInt())->findChild<PopupSettingsGlobal*>();
            settings->openMenu();
            // The menu is an overlay of its own, so it is searched from the overlay and not from
            // the page content.
            PopupMenuOverlay::current()->findChild<KitButton*>("menuEdit")->click();
        } else if (verb == "set") {
            InputVeltaroText* f = field(rest.section('=', 0, 0));
            if (!f) return false;
            auto* editor = qobject_cast<QLineEdit*>(f->editor());
            // Clears the old text, then types key by key, so the form sees the same edits as from
            // a user. Without the clearing, the new text would mix with what an edited row brought
            // along.
            editor->selectAll();
            QTest::keyClick(editor, Qt::Key_Backspace);
            QTest::keyClicks(editor, rest.section('=', 1));
        } else if (verb == "expect") {
            InputVeltaroText* f = field(rest.section('=', 0, 0));
            // The value is everything after the first "=", so "expect formCategoryName=" asks for
            // an empty field.
            if (!f || f->text() != rest.section('=', 1)) {
                qWarning() << step << "shows" << (f ? f->text() : QString("no field"));
                return false;
            }
        } else if (verb == "save") {
            press("productFormSave");
        } else if (verb == "cancel") {
            press("productFormCancel");
        } else if (verb == "refuse") {
            // Refusals add up until "allow", which lifts them all together.
            cat.refusing << rest;
        } else if (verb == "allow") {
            cat.refusing.clear();
        } else if (verb == "snack") {
            auto shown = [&] {
                const auto* s = AlertVeltaro::instance().current();
                return s && s->message == rest;
            };
            if (!qbtest::waitFor(shown, 5000)) {
                const auto* s = AlertVeltaro::instance().current();
                qWarning() << step << "saw" << (s ? s->message : QString("nothing"));
                return false;
            }
            // Closed once seen, so that a later "snack" step has to wait for a new message. The
            // flows with a refused save look for two in a row.
            AlertVeltaro::instance().closeCurrent();
        } else if (verb == "wait") {
            auto* c = qb::Registry::instance().find<FormSubCategoryController>();
            // The main categories arrive after the form opens. A bare "wait" stops here; with a
            // name, as in "wait Kategori 1", the dropdown must show that name as well.
            if (!qbtest::waitFor([c] { return !c->categoryList.isEmpty(); }, 5000)) return false;
            auto* dropdown = content()->findChild<DropdownVeltaro*>("formSubCategoryMain");
            if (!rest.isEmpty() && (!dropdown || dropdown->shownText() != rest)) {
                qWarning() << step << "shows" << (dropdown ? dropdown->shownText() : QString("no dropdown"));
                return false;
            }
        } else if (verb == "choose") {
            auto* dropdown = content()->findChild<DropdownVeltaro*>("formSubCategoryMain");
            if (!dropdown) return false;
            // Takes a position and not an id: "choose 2" is the third category, whose id is "3".
            dropdown->choose(rest.toInt());
        } else {
            // An unknown verb fails the flow, so a misspelt step cannot pass unnoticed.
            return false;
        }
        return true;
    }

private slots:
    void initTestCase() { adminfixture::installRoutes(); }
    void init() {
        shopfixture::resetApp();
        AlertVeltaro::instance().setTimings(60000, 0);
        // Refilled before start, because the handlers bind to the members of `cat`. This also
        // brings back the first rows, the id counter and an empty list of refusals.
        cat = Catalogue{};
        QVERIFY(cat.start(this));
    }
    void cleanup() {
        page = nullptr;
        stop(cat);
    }

    void flows_data() {
        QTest::addColumn<int>("list");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<QStringList>("sent");
        QTest::addColumn<QString>("body");  // keys the last store or update must carry
        // 0 and 1 are the lists, 4 and 5 their forms. A completed save ends on the list; a refused
        // or incomplete one stays on the form.
        QTest::addColumn<int>("menu");
        QTest::addColumn<QStringList>("errors");  // the fields' messages at the end; empty: not checked
        QTest::addColumn<QString>("shows");  // a row the list shows at the end; empty: not checked
        // Both forms show the same texts, so the sub category rows use these too.
        const QString added = "snack You are successfully add category";
        const QString edited = "snack You are successfully edit category";

        // No step sets the status, so "Inactive" is what the form sends for a new category.
        QTest::newRow("main: add and save")
            << 0 << QStringList{"add", "set formCategoryName=Harvest Baru", "set formCategoryDescription=Panel", "save", added}
            << QStringList{"POST store"} << "{\"name\":\"Harvest Baru\",\"desc\":\"Panel\",\"status\":\"Inactive\"}" << 0
            << QStringList{} << "Harvest Baru";
        // Category 1 is "Active", and the update must carry that on although a new category would
        // be sent as "Inactive".
        QTest::newRow("main: edit keeps the status")
            << 0 << QStringList{"edit 0", "expect formCategoryName=Kategori 1", "expect formCategoryDescription=Deskripsi 1",
                                "set formCategoryDescription=Baru", "save", edited}
            << QStringList{"PUT 1"} << "{\"name\":\"Kategori 1\",\"desc\":\"Baru\",\"status\":\"Active\"}" << 0 << QStringList{}
            << "";
        // Two updates are expected because the refused one was sent as well. The second must still
        // go to id 1, so the form has to remember which row it edits after a failure.
        QTest::newRow("main: save again after a refused update")
            << 0 << QStringList{"refuse update", "edit 0", "save", "snack Error edit Category", "expect formCategoryName=Kategori 1",
                                "allow", "save", edited}
            << QStringList{"PUT 1", "PUT 1"} << "{\"status\":\"Active\"}" << 0 << QStringList{} << "";
        // Row 1 is category 2. After the cancel neither its text nor its id may linger: the name
        // starts empty and the save is a store, not "PUT 2".
        QTest::newRow("main: edit, cancel, then add")
            << 0 << QStringList{"edit 1", "cancel", "add", "expect formCategoryName=", "set formCategoryName=Store",
                                "set formCategoryDescription=Baterai", "save", added}
            << QStringList{"POST store"} << "{\"name\":\"Store\",\"desc\":\"Baterai\"}" << 0 << QStringList{} << "Store";
        // The store was sent and refused, so it is in the log, yet the form stays open with the
        // typed name.
        QTest::newRow("main: refused store keeps the input")
            << 0 << QStringList{"refuse store", "add", "set formCategoryName=Enjoy", "set formCategoryDescription=Monitor", "save",
                                "snack Error add Category", "expect formCategoryName=Enjoy"}
            << QStringList{"POST store"} << "{}" << 4 << QStringList{} << "";
        QTest::newRow("main: all empty")
            << 0 << QStringList{"add", "save"} << QStringList{} << "{}" << 4
            << QStringList{"Please Enter Main Category Name", "Please Enter Description"} << "";
        // The empty first entry means that the filled name shows no message while the description
        // does; nothing is sent.
        QTest::newRow("main: a name alone is kept")
            << 0 << QStringList{"add", "set formCategoryName=Convert", "save", "expect formCategoryName=Convert"} << QStringList{}
            << "{}" << 4 << QStringList{"", "Please Enter Description"} << "";

        // With no choice made, the key is still sent, holding an empty text.
        QTest::newRow("sub: add without a main category")
            << 1 << QStringList{"add", "wait", "set formSubCategoryName=Baterai", "set formSubCategoryUoms=kWh",
                                "set formSubCategoryPrice=3500000", "save", added}
            << QStringList{"POST store"}
            << "{\"product_category_id\":\"\",\"name\":\"Baterai\",\"uoms\":\"kWh\",\"price\":\"3500000\",\"status\":\"Inactive\"}" << 1
            << QStringList{} << "Baterai";
        // The price goes out as typed, dots included.
        QTest::newRow("sub: add with a main category")
            << 1 << QStringList{"add", "wait", "choose 2", "set formSubCategoryName=Inverter", "set formSubCategoryUoms=Unit",
                                "set formSubCategoryPrice=12.500.000", "save", added}
            << QStringList{"POST store"} << "{\"product_category_id\":\"3\",\"price\":\"12.500.000\"}" << 1 << QStringList{}
            << "Inverter";
        // Waits until the dropdown shows the row's own category before saving, as the update has
        // to send its id "1" without the user choosing anything.
        QTest::newRow("sub: edit keeps its main category")
            << 1 << QStringList{"edit 0", "wait Kategori 1", "expect formSubCategoryPrice=1500000.00",
                                "set formSubCategoryName=Panel Baru", "save", edited}
            << QStringList{"PUT s1"}
            << "{\"product_category_id\":\"1\",\"name\":\"Panel Baru\",\"uoms\":\"Wp\",\"price\":\"1500000.00\",\"status\":\"Active\"}" << 1
            << QStringList{} << "Panel Baru";
        // Row 1 is "s2" under category 3; the repeated update must name both again.
        QTest::newRow("sub: save again after a refused update")
            << 1 << QStringList{"refuse update", "edit 1", "wait Kategori 3", "save", "snack Error edit Category", "allow", "save",
                                edited}
            << QStringList{"PUT s2", "PUT s2"} << "{\"product_category_id\":\"3\"}" << 1 << QStringList{} << "";
        QTest::newRow("sub: all empty")
            << 1 << QStringList{"add", "save"} << QStringList{} << "{}" << 5
            << QStringList{"Please Enter SubCategory name", "Please Enter Unit of Measure for Sales (UoMS)",
                           "Please Enter Price/UoMS"}
            << "";
    }
    void flows() {
        QFETCH(int, list);
        QFETCH(QStringList, steps);
        QFETCH(QStringList, sent);
        QFETCH(QString, body);
        QFETCH(int, menu);
        QFETCH(QStringList, errors);
        QFETCH(QString, shows);
        page = openProduct();
        // The mode and the list are set on the controller, so a flow begins on its list without
        // clicking through the menu.
        page->controller()->isAdminMode = true;
        page->controller()->menuIndex = list;
        for (const QString& step : steps) QVERIFY2(run(step), qPrintable(step));
        const QString kind = list == 0 ? "category" : "sub_category";
        // Retried because a save is answered through the event loop and the last step may end
        // before its request is recorded.
        QTRY_COMPARE_WITH_TIMEOUT(writes(kind), sent, 5000);
        const Json last = lastWrite(kind);
        const Json want = Json::parse(body.toStdString());
        // Compares just the keys the row names: "{}" asks for nothing, and further keys in the
        // request are allowed.
        for (auto it = want.begin(); it != want.end(); ++it)
            QVERIFY2(last.contains(it.key()) && last[it.key()] == it.value(), (it.key() + " in " + last.dump()).c_str());
        QCOMPARE(page->controller()->menuIndex(), menu);
        if (!errors.isEmpty()) {
            QStringList shown;
            // The messages come in the order findChildren returns the fields, so `errors` needs
            // one entry per field, empty where no message is due.
            for (auto* f : content()->findChildren<InputVeltaroText*>()) shown << f->errorText();
            QCOMPARE(shown, errors);
        }
        // The name stands in column 0 for main categories and in column 1 for sub categories.
        // Retried, since the list loads again after the save.
        if (!shows.isEmpty()) QTRY_VERIFY_WITH_TIMEOUT(shownRows(list == 0 ? 0 : 1).contains(shows), 5000);
    }
};

#include "admin_forms_test.moc"
QB_TEST(AdminFormsTest)
