// The administration's quotation list: its cells, the search that starts at page 1, "Print", the
// delete texts and a reload without ticks.
#include "patience.h"
#include "admin_fixture.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/molekul/product/card_content_product.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/molekul/product/view/quotationlist/quotation_list_view.h"
#include "infrastructure/component/organism/global/pop_up_setting_print_delete.h"
#include "infrastructure/component/organism/global/popup_menu_overlay.h"
#include "infrastructure/component/organism/product/organism_product.h"
#include "platform/desktop.h"
#include "presentation/product/controllers/quotation_list_controller.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QDateTime>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>

#include <ctime>

using namespace adminfixture;

namespace {
// Records what would have opened in the browser.
struct OpenedUrls : qb::Desktop {
    // The object lives for the whole run, so init() empties this list before each case.
    QList<QUrl> urls;
    bool openUrl(const QUrl& url) override {
        urls << url;
        return true;
    }
};
}  // namespace

// The cases drive the real product screen: show() opens it at the quotation entry, choose() works
// a row's menu, and the recorded requests tell what reached the backend.
class AdminQuotationsTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    // Set by show() and only borrowed; cleanup() drops the pointer without deleting the screen.
    ProductScreen* page = nullptr;
    OpenedUrls desktop;

    // Looked up on each call, since the widget shown here changes with the menu entry.
    QWidget* content() const { return page->admin()->content()->current(); }
    CheckDataTable* table() const { return content()->findChild<CheckDataTable*>(); }
    static QuotationListController* quotations() { return qb::Registry::instance().find<QuotationListController>(); }
    QList<RecordedRequest> loads() const { return cat.calls("GET", "/api/v1/quotation/index"); }
    // Returns null when the list is still loading after five seconds. QVERIFY can't be used here
    // because it returns without a value, so the callers check the result themselves.
    QuotationListController* show() {
        page = openProduct();
        page->show();
        page->controller()->isAdminMode = true;
        page->controller()->menuIndex = 3;
        QuotationListController* c = quotations();
        if (!qbtest::waitFor([c] { return !c->isLoading(); }, 5000)) return nullptr;
        return c;
    }
    // The entries are found by object name in the overlay that openMenu() brings up, not in the
    // row. A failed QVERIFY leaves only this helper; the calling case runs on, already marked as
    // failed.
    void choose(int row, const char* entry) {
        table()->actionWidget(row)->findChild<PopUpSettingPrintDelete*>()->openMenu();
        auto* e = PopupMenuOverlay::current()->findChild<KitButton*>(entry);
        QVERIFY(e);
        e->click();
    }

private slots:
    void initTestCase() {
        adminfixture::installRoutes();
        qb::Desktop::setInstance(&desktop);
    }
    // The registered object is a member of this test, so it is withdrawn before the test object is
    // destroyed.
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    void init() {
        shopfixture::resetApp();
        desktop.urls.clear();
        cat = Catalogue{};
        QVERIFY(cat.start(this));
    }
    void cleanup() {
        page = nullptr;
        stop(cat);
    }

    // The day is taken as written, whatever the offset says. Text that is no date gives an empty
    // cell, and so does 30 February, which has the right shape but does not exist.
    void cells_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("date");
        QTest::newRow("UTC late evening") << "2024-03-05T23:30:00.000000Z" << "05/03/2024";
        QTest::newRow("with an offset") << "2024-03-05T23:30:00+07:00" << "05/03/2024";
        QTest::newRow("date alone") << "2026-01-31" << "31/01/2026";
        QTest::newRow("unreadable") << "kemarin" << "";
        QTest::newRow("no such day") << "2026-02-30T10:00:00Z" << "";
    }
    void cells() {
        QFETCH(QString, createdAt);
        QFETCH(QString, date);
        // The shown day is the text's own: no conversion to the workstation's zone takes place.
        QCOMPARE(QuotationListView::dateText(createdAt), date);
    }

    // Where the workstation's day has already turned, the date is still the text's own.
    void cellsInAnotherZone() {
        // qgetenv() gives an empty value both for an unset and for an empty TZ; the restore below
        // treats the two alike and unsets it.
        const QByteArray saved = qgetenv("TZ");
        qputenv("TZ", "Asia/Jakarta");
        // The C library keeps the zone it has read, so it must be told to read TZ again, here and
        // after the restore.
        tzset();
        const QDateTime utc = QDateTime::fromString("2024-03-05T23:30:00Z", Qt::ISODate);
        // 23:30 UTC is 06:30 on the 6th in Jakarta. The check for 6 proves that the zone change
        // took effect; without it the date check could pass in any zone.
        const int localDay = utc.toLocalTime().date().day();
        const QString shown = QuotationListView::dateText("2024-03-05T23:30:00.000000Z");
        if (saved.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", saved);
        tzset();
        // The comparisons come after the restore because a failing one returns at once and would
        // leave the changed zone to the cases that follow.
        QCOMPARE(localDay, 6);
        QCOMPARE(shown, QString("05/03/2024"));
    }

    // Each name part is followed by a blank, the last one too, hence "Dewi " and "Ni Made Ayu ".
    // The email stands in only when there is no name, and without either the cell is empty.
    void userAndTotalCells_data() {
        QTest::addColumn<QString>("user");  // JSON
        QTest::addColumn<QString>("shown");
        QTest::newRow("first name only") << "{\"first_name\":\"Dewi\",\"email\":\"dewi@quorbit.id\"}" << "Dewi ";
        QTest::newRow("three names")
            << "{\"first_name\":\"Ni\",\"middle_name\":\"Made\",\"last_name\":\"Ayu\"}" << "Ni Made Ayu ";
        QTest::newRow("no name") << "{\"email\":\"budi@quorbit.id\"}" << "budi@quorbit.id";
        QTest::newRow("nothing") << "{}" << "";
        QTest::newRow("no user") << "null" << "";
    }
    void userAndTotalCells() {
        QFETCH(QString, user);
        QFETCH(QString, shown);
        // Replaces the fixture's own rows, so the single row is the one with the user under test.
        // "null" parses to a JSON null and not to a missing key.
        cat.quotations = {quotation(1, "Atap Villa Canggu", Json::parse(user.toStdString()))};
        QVERIFY(show());
        QCOMPARE(table()->model()->rowCount(), 1);
        QCOMPARE(table()->model()->cellText(0, 0), QString("QUO/2026/03/1001 - Atap Villa Canggu"));
        QCOMPARE(table()->model()->cellText(0, 1), QString("05/03/2026"));
        QCOMPARE(table()->model()->cellText(0, 2), shown);
        QCOMPARE(table()->model()->cellText(0, 3), QString("12.500.000"));
    }

    // Guards two rules: returning to the entry does not load again, and a new search does not keep
    // the old page number.
    void loadedOnceAndSearchStartsAtPageOne() {
        // Adds 27 rows to the two the fixture starts with.
        for (int i = 3; i < 30; ++i) cat.quotations << quotation(i, "Rumah " + std::to_string(i));
        QuotationListController* c = show();
        QVERIFY(c);
        QCOMPARE(loads().size(), 1);
        // Coming back to the entry shows the list as it was.
        page->controller()->menuIndex = 0;
        page->controller()->menuIndex = 3;
        // Checked without waiting, as a reload would have raised the flag by now. The count of
        // exactly two loads after the page change confirms it.
        QVERIFY(!c->isLoading());
        c->fetchWithPagination(3);
        QTRY_VERIFY_WITH_TIMEOUT(!c->isLoading() && loads().size() == 2, 5000);
        auto* search = content()->findChild<ProductListFrame*>()->search();
        // Typing alone sends nothing that is counted here; the click on the search button makes
        // the third load.
        QTest::keyClicks(search->editor(), "Gudang");
        search->searchButton()->click();
        QTRY_VERIFY_WITH_TIMEOUT(loads().size() == 3 && !c->isLoading(), 5000);
        QCOMPARE(loads().last().queryValue("q_subject"), QString("Gudang"));
        // The list stood on page 3 before the search, so a 1 here shows that the search reset it,
        // both in the request and in the controller.
        QCOMPARE(loads().last().queryValue("page"), QString("1"));
        QCOMPARE(c->page(), 1);
    }

    void printOpensTheDocumentOnly() {
        // A quotation without its "quotation" entry has no document to open. It is appended after
        // the fixture's two rows and so becomes row 2.
        Json bare = quotation(3, "Kantor Denpasar");
        bare.erase("quotation");
        cat.quotations << bare;
        QVERIFY(show());
        choose(0, "menuPrint");
        QCOMPARE(desktop.urls, QList<QUrl>{QUrl("https://files.quorbit.example/quotation/q1.pdf")});
        choose(2, "menuPrint");
        // Still the one address from row 0: "Print" on a row without a document opens nothing.
        QCOMPARE(desktop.urls.size(), 1);
    }

    void deleteTexts_data() {
        QTest::addColumn<bool>("refused");
        QTest::addColumn<QString>("message");
        QTest::newRow("done") << false << "You are succesfully delete quotation";
        QTest::newRow("refused") << true << "Error delete quotation";
    }
    void deleteTexts() {
        QFETCH(bool, refused);
        QFETCH(QString, message);
        // Has to be in place before the delete is sent; the listing itself still answers.
        if (refused) cat.refusing << "delete";
        QuotationListController* c = show();
        QVERIFY(c);
        // Both rows are ticked although only row 0 is deleted. The menu entry must send its own
        // row's id and ignore the ticks, and the reload must clear them.
        table()->model()->toggleAll();
        QCOMPARE(c->selectedQuotations.size(), 2);
        choose(0, "menuDelete");
        QAbstractButton* yes = nullptr;
        // The confirmation is the navigator's current widget by now. Its button is found by its
        // text, so a change of the wording breaks this search.
        for (auto* b : qb::Navigator::instance().currentWidget()->findChildren<QAbstractButton*>())
            if (b->text() == "Yes, delete it") yes = b;
        QVERIFY(yes);
        yes->click();
        QTRY_VERIFY_WITH_TIMEOUT(AlertVeltaro::instance().current(), 5000);
        QCOMPARE(AlertVeltaro::instance().current()->message, message);
        QCOMPARE(cat.calls("DELETE", "/api/v1/quotation/q1/delete").size(), 1);
        // The rest concerns the reload, which follows only a delete that succeeded.
        if (refused) return;
        QTRY_VERIFY_WITH_TIMEOUT(loads().size() == 2 && !c->isLoading(), 5000);
        // One of the two rows is left, which shows that the other ticked row was not deleted along
        // with it.
        QCOMPARE(table()->model()->rowCount(), 1);
        QCOMPARE(table()->model()->tickedCount(), 0);
        QVERIFY(c->selectedQuotations.isEmpty());
    }
};

#include "admin_quotations_test.moc"
QB_TEST(AdminQuotationsTest)
