// Names, e-mails, links and addresses of the contact book are shown as typed on the list, the
// contact's page and its tabs.
#include "contact_fixture.h"
#include "infrastructure/component/molekul/contact/contact_content_view.h"
#include "infrastructure/component/molekul/contact/contact_tab_list.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "test_registry.h"
#include "typed_text.h"

using qb::Json;
using namespace contactfixture;

namespace {

// The same id is repeated as a literal in every route and row of serveTypedBook, so changing it
// here alone would make openContact ask for a contact the backend does not serve.
const QString kTypedContact = QStringLiteral("ct-u-16");

// Each name part carries a different sample, so a view that joins the parts and one that prints
// only the full name both put all three kinds of text on screen.
Json typedPerson() {
    return {{"first_name", typedtext::bold().toStdString()},
            {"middle_name", typedtext::picture().toStdString()},
            {"last_name", typedtext::heading().toStdString()},
            {"name", typedtext::all().toStdString()},
            {"email", (typedtext::bold() + "@x.co").toStdString()}};
}

// The rows sit at data.data and the count at data.meta.total. The total is fixed at 1 because
// exactly one row is wrapped.
Json typedList(const Json& row) {
    return {{"status", true}, {"data", {{"data", Json::array({row})}, {"meta", {{"total", 1}}}}}};
}

void serveTypedBook(FakeBackend& b) {
    const std::string all = typedtext::all().toStdString();
    b.onJson("GET", kIndex, typedList({{"id", "ct-u-16"}, {"user_id", "u16"}, {"user", typedPerson()}}));
    b.onJson("GET", "/api/v1/contact/ct-u-16/show",
             {{"status", true},
              {"data", {{"id", "ct-u-16"}, {"type", all}, {"relation", all}, {"alias", all}, {"user", typedPerson()}}}});
    b.onJson("GET", "/api/v1/contact/address/index/ct-u-16",
             typedList({{"id", "a1"}, {"contact_id", "ct-u-16"}, {"name", all}, {"address", all}, {"latitude", "-6.2"},
                        {"longitude", "106.8"}, {"pic", all}, {"phone", all}, {"areal", "450"}, {"harvest", "12"},
                        {"favorite", true}, {"notes", all}}));
    b.onJson("GET", "/api/v1/contact/link/index/ct-u-16",
             typedList({{"id", "l1"}, {"contact_id", "ct-u-16"}, {"link_id", "4"}, {"value", all}, {"default", true},
                        {"link", {{"id", "4"}, {"name", all}, {"page", all}, {"desc", all}, {"icon", ""}}}}));
}

}  // namespace

class ContactTypedTextTest : public QObject {
    Q_OBJECT
    Rig rig;
    Window screen;

private slots:
    void initTestCase() { QVERIFY(screen.show()); }
    void cleanupTestCase() { screen.close(); }
    // Qt Test calls this before every data row, so each row gets a freshly started backend. The
    // routes can be registered only once rig.start has succeeded.
    void init() {
        QVERIFY(rig.start(this));
        serveTypedBook(*rig.backend);
        screen.attach();
    }
    void cleanup() {
        rig.stop();
        // Objects released with deleteLater are destroyed here, so that a page left from one row
        // is not found by the next.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    void typedTextIsShownAsTyped_data() {
        QTest::addColumn<int>("tab");  // -1: the list only
        QTest::newRow("contact list") << -1;
        QTest::newRow("contact page and its links") << 0;
        QTest::newRow("contact page and its addresses") << 1;
    }
    void typedTextIsShownAsTyped() {
        QFETCH(int, tab);
        ContactController* c = open();
        QVERIFY(c);
        QTRY_VERIFY(!c->isLoadingList() && c->contactList.size() == 1);
        if (tab >= 0) {
            c->controller()->jumpTo(tab);
            ListContactView::openContact(c, kTypedContact);
            // This wait also guards the next line, which dereferences the result of find. Both
            // macros evaluate their expression again on each retry, so the page is looked up
            // afresh.
            QTRY_VERIFY(find<ContactDetail>("ContactDetail"));
            QTRY_COMPARE(find<ContactDetail>("ContactDetail")->content()->body(tab)->cardCount(), 1);
        } else {
            QTRY_VERIFY(find<ListContactView>("ListContactView")->tileAt(0));
        }
        QCoreApplication::processEvents();
        const auto report = typedtext::read(screen.window);
        QVERIFY2(report.faults.isEmpty(), qPrintable(report.faults.join('\n')));
        // Comparing the whole set keeps a blank or half-filled screen from passing: with no text
        // there would be no faults, but found would lack the three names.
        QCOMPARE(report.found, (QSet<QString>{"bold", "picture", "heading"}));
    }
};

#include "contact_typed_text_test.moc"
QB_TEST(ContactTypedTextTest)
