// The contact page's address and link tabs as a user drives them (cards, defaults, delete
// questions, the dialogs' fields and bodies, growing, emptying on a switch, opening a place or a
// link through a fake desktop), and the "Add Contact CRM" round trip of the lead and project forms.
#include "patience.h"
#include "contact_fixture.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/contact/contact_content_address.h"
#include "infrastructure/component/molekul/contact/contact_content_contact_link.h"
#include "infrastructure/component/molekul/contact/contact_content_view.h"
#include "infrastructure/component/molekul/contact/contact_detail.h"
#include "infrastructure/component/molekul/contact/view/add_contact_dialog.h"
#include "infrastructure/component/molekul/contact/view/list_contact_view.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/main_window.h"
#include "platform/tab_state.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTabBar>
#include <QToolButton>

#include <memory>

using qb::Json;
using namespace contactfixture;

namespace {

// Clicks and types into the contact page's real widgets, then compares what came out: the requests
// recorded by a scripted backend, the snackbar texts caught by a signal spy and the addresses
// captured by a fake desktop. A test scripts its replies first and then reaches a tab through
// openTab, or opens the page as an awaited route through askForContact. The window, the fake
// desktop and the maps host are set once for the class, while init restarts the rig, clears the
// captured addresses and makes a new spy. Widgets are found by object name, so those names are
// part of what is tested.
const QString kContact = QStringLiteral("ct-u-16");
// Both list paths end in the same id as kContact, and so do the rows built below; a change to the
// id has to be made in all of them.
const QString kAddresses = QStringLiteral("/api/v1/contact/address/index/ct-u-16");
const QString kLinks = QStringLiteral("/api/v1/contact/link/index/ct-u-16");

// Records what would be opened instead of opening it.
struct OpenedUrls : qb::Desktop {
    // Kept across tests because the object belongs to the test class; init empties it.
    QStringList urls;
    // Records the fully encoded form, so escapes such as %20 stay visible to the comparisons, and
    // reports success to the caller.
    bool openUrl(const QUrl& url) override {
        urls << url.toString(QUrl::FullyEncoded);
        return true;
    }
};

// The fixed values are relied on further down: the edit test expects the land area "450" in the
// dialog and the harvest "12" in the update body. Coordinates are text, as in the bodies the page
// sends.
Json address(const char* id, const char* name, const char* lat, const char* lng, bool favorite) {
    return {{"id", id},     {"contact_id", "ct-u-16"}, {"name", name},         {"address", "Jl. Sudirman No. 45"},
            {"latitude", lat}, {"longitude", lng},    {"pic", "Ibu Sri"},     {"phone", "08123456"},
            {"areal", "450"}, {"harvest", "12"},       {"favorite", favorite}, {"notes", "With Desktops"}};
}

// The type's id appears twice, as "link_id" and inside the nested "link" object, and both come
// from typeId so that they cannot disagree. The nested "page" holds the scheme, such as "tel".
Json link(const char* id, const char* typeId, const char* typeName, const char* page, const char* value, bool isDefault) {
    return {{"id", id},
            {"contact_id", "ct-u-16"},
            {"link_id", typeId},
            {"value", value},
            {"default", isDefault},
            {"link", {{"id", typeId}, {"name", typeName}, {"page", page}, {"desc", ""}, {"icon", ""}}}};
}

// A list reply; a negative total leaves the total out.
Json listOf(const QList<Json>& rows, int total) {
    // Starts as an array so that a list without rows is sent as [] and not as null.
    Json data = Json::array();
    for (const auto& r : rows) data.push_back(r);
    Json meta = Json::object();
    if (total >= 0) meta["total"] = total;
    return {{"status", true}, {"data", {{"data", data}, {"meta", meta}}}};
}

QString jsonText(const RecordedRequest& r, const char* key) {
    const auto it = r.json.find(key);
    return it != r.json.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QStringLiteral("<none>");
}

// Works for a button anywhere on screen, dialog buttons included. A missing button gives false, so
// the QVERIFY around the call fails instead of a later step.
bool clickTab(const char* name) {
    auto* b = find<QAbstractButton>(name);
    if (!b) return false;
    b->click();
    return true;
}

// Clicks the button `name` inside a card.
bool clickIn(QWidget* card, const char* name) {
    // The search stays inside one card because the cards of a list share their object names. A
    // null card counts as a button that was not found.
    auto* b = card ? card->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    if (!b) return false;
    b->click();
    return true;
}

QString labelIn(QWidget* card, const char* name) {
    auto* l = card ? card->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<no label>");
}

InputVeltaroText* fieldOf(const char* name) {
    return find<InputVeltaroText>(name);
}

// A missing field is ignored here; the test notices it through a later check on the field or on
// the request.
void typeInto(const char* name, const QString& text) {
    if (auto* f = fieldOf(name)) QTest::keyClicks(f->editor(), text);
}

// Empties the field with a key press, as a user would, so the field reacts as it does to typing
// and can show its error text. The editor is either single-line or multi-line, and the cast that
// does not fit gives null and is skipped.
void clearField(const char* name) {
    auto* f = fieldOf(name);
    if (!f) return;
    if (auto* l = qobject_cast<QLineEdit*>(f->editor())) l->selectAll();
    if (auto* p = qobject_cast<QPlainTextEdit*>(f->editor())) p->selectAll();
    QTest::keyClick(f->editor(), Qt::Key_Backspace);
}

// What the route's opener received.
struct Caller {
    // Kept apart from the result because a route can finish without handing anything back, in
    // which case done is true and result stays empty.
    bool done = false;
    std::optional<QVariant> result;
};

// Runs at once up to the co_await, and the tests do not wait on the returned task. The shared
// pointer is taken by value so that the coroutine keeps its own hold on the Caller, even if a test
// ends while the route is still open.
QCoro::Task<> askForContact(std::shared_ptr<Caller> out) {
    QVariantMap args;
    args.insert(QStringLiteral("isNotif"), QStringLiteral("Add Contact CRM"));
    out->result = co_await qb::Navigator::instance().toNamedForResult(QStringLiteral("/contact"), args);
    out->done = true;
}

}  // namespace

class ContactTabsTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Borrowed from the rig and read again after each start; the tests do not own it.
    FakeBackend* backend = nullptr;
    Window screen;
    OpenedUrls desktop;
    // Replaced in init, so each test sees only the snackbars asked for since its own start.
    std::unique_ptr<QSignalSpy> asked;

    // The text of the latest snackbar asked for (one on screen may still hide it).
    QString lastAsked() const { return asked->isEmpty() ? QString() : asked->last().at(1).toString(); }

    // Opens the contact's page on tab `tab` (0 links, 1 addresses) and returns that tab's body.
    ContactTabList* openTab(int tab, const QString& id = kContact) {
        ContactController* c = open();
        // A failed open or a list that does not finish loading within five seconds gives nullptr,
        // which callers check with QVERIFY before using the tab.
        if (!c || !qbtest::waitFor([c] { return !c->isLoadingList(); }, 5000)) return nullptr;
        // The tab is chosen before the page exists, so the page opens on it and no later switch
        // adds a reload to the request counts.
        c->controller()->jumpTo(tab);
        ListContactView::openContact(c, id);
        if (!qbtest::waitFor([] { return find<ContactDetail>("ContactDetail") != nullptr; }, 5000)) return nullptr;
        return find<ContactDetail>("ContactDetail")->content()->body(tab);
    }
    static ContactController* controller() { return qb::Registry::instance().find<ContactController>(); }

private slots:
    void initTestCase() {
        QVERIFY(screen.show());
        // The desktop singleton holds a bare pointer to this member, so cleanupTestCase takes it
        // back before the object goes away.
        qb::Desktop::setInstance(&desktop);
        // A host of its own makes the expected map addresses independent of the machine's
        // settings.
        qputenv("QUORBIT_MAPS_HOST", "maps.example.test");
    }
    void cleanupTestCase() {
        qunsetenv("QUORBIT_MAPS_HOST");
        qb::Desktop::setInstance(nullptr);
        screen.close();
    }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        desktop.urls.clear();
        // The signal's second argument is the message text, which lastAsked reads at index 1.
        asked = std::make_unique<QSignalSpy>(&qb::Alerts::instance(), &qb::Alerts::requested);
        screen.attach();
    }
    void cleanup() {
        rig.stop();
        // Objects waiting for deleteLater are destroyed now; otherwise the next test could find a
        // closed page or dialog under the same object name.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // ---- Opening a link ----

    void urlLaunchOpensOnlyTheKnownSchemes_data() {
        QTest::addColumn<QString>("page");
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("opened");  // empty: nothing opened
        QTest::newRow("https, desc with slashes") << "https" << "budi" << "//example.org/u/" << "https://example.org/u/budi";
        QTest::newRow("https, desc without slashes") << "https" << "budi" << "example.org/u/" << "https:example.org/u/budi";
        // The value is escaped before it is joined on: the space becomes %20, ? becomes %3F and #
        // becomes %23, so none of them can start a query or a fragment.
        QTest::newRow("https, characters a path cannot hold")
            << "https" << "a b?c#d" << "//example.org/" << "https://example.org/a%20b%3Fc%23d";
        // The description plays a part only for web links; a phone link drops it, as this row's
        // "ignored" shows.
        QTest::newRow("tel") << "tel" << "+6281234" << "ignored" << "tel:+6281234";
        QTest::newRow("sms") << "sms" << "081234" << "" << "sms:081234";
        QTest::newRow("mailto") << "mailto" << "ani@example.co.id" << "" << "mailto:ani@example.co.id";
        // From here on the schemes are outside the known set, so the expected address is empty and
        // nothing may reach the desktop.
        QTest::newRow("file") << "file" << "/etc/passwd" << "" << "";
        QTest::newRow("javascript") << "javascript" << "alert(1)" << "" << "";
        QTest::newRow("custom handler") << "quorbit-run" << "x" << "" << "";
        QTest::newRow("no scheme") << "" << "x" << "" << "";
    }
    void urlLaunchOpensOnlyTheKnownSchemes() {
        QFETCH(QString, page);
        QFETCH(QString, value);
        QFETCH(QString, desc);
        QFETCH(QString, opened);
        urlLaunch(page, value, desc);
        // An empty expectation becomes an empty list, since a list holding one empty text would
        // mean that something had been opened.
        QCOMPARE(desktop.urls, opened.isEmpty() ? QStringList{} : QStringList{opened});
    }

    void mapHostDefault() {
        qunsetenv("QUORBIT_MAPS_HOST");
        // With the variable removed and the settings file pointed at a path that does not exist,
        // neither source can supply a host, and the built-in one is left.
        qputenv("QUORBIT_SETTINGS", "/nonexistent/quorbit.ini");
        Json row = address("a1", "Rumah", "-6.2", "106.8", false);
        const auto parsed = qb::fromJson<ContactContentAddress::Row>(row);
        QVERIFY(parsed);
        QCOMPARE(ContactContentAddress::mapLink(*parsed), QStringLiteral("https://www.google.com/maps/place/-6.2,106.8"));
        qunsetenv("QUORBIT_SETTINGS");
        // Puts back the host set in initTestCase, which the pin check in the address card test
        // depends on.
        qputenv("QUORBIT_MAPS_HOST", "maps.example.test");
    }

    // ---- Address cards ----

    void addressCardsNumberDefaultAndAct() {
        // Replies are scripted before the tab is opened because opening it sends the list request.
        backend->onJson("GET", kAddresses,
                        listOf({address("a1", "Rumah", "-6.2", "106.8", false), address("a2", "Kantor", "-6.3", "106.9", true),
                                address("a3", "Gudang", "-6.4", "107.0", false)},
                               3));
        backend->onJson("PUT", "/api/v1/contact/address/a1/favorite", {{"status", true}});
        backend->onJson("DELETE", "/api/v1/contact/address/a3/delete", {{"status", true}});
        ContactTabList* tab = openTab(1);
        QVERIFY(tab);
        QTRY_COMPARE(tab->cardCount(), 3);
        QCOMPARE(tab->bodyState(), QStringLiteral("cards"));
        QVERIFY(tab->addButton()->isVisible());
        QStringList titles;
        QList<bool> defaults;
        for (int i = 0; i < 3; ++i) {
            titles << labelIn(tab->card(i), "contactAddressTitle");
            defaults << tab->card(i)->property("isDefault").toBool();
            // A card carries exactly one of the two: the default mark when its row is the default,
            // or the "Set Default" button when it is not.
            QCOMPARE(tab->card(i)->findChild<QLabel*>("contactTabDefaultMark") != nullptr, defaults.last());
            QCOMPARE(tab->card(i)->findChild<QAbstractButton*>("contactTabSetDefault") != nullptr, !defaults.last());
        }
        // The number is the card's place in the list counted from 1, not the row's id.
        QCOMPARE(titles, (QStringList{"Office Address 1 - Rumah", "Office Address 2 - Kantor", "Office Address 3 - Gudang"}));
        QCOMPARE(defaults, (QList<bool>{false, true, false}));
        QCOMPARE(labelIn(tab->card(0), "contactAddressLat"), QStringLiteral("Lat: -6.2"));
        QCOMPARE(labelIn(tab->card(0), "contactAddressLong"), QStringLiteral("Long : 106.8"));

        // The pin opens the map site's place.
        QVERIFY(clickIn(tab->card(0), "contactAddressPin"));
        QCOMPARE(desktop.urls, QStringList{"https://maps.example.test/maps/place/-6.2,106.8"});

        // "Set Default" asks nothing.
        const qsizetype loads = backend->requestsTo(kAddresses).size();
        QVERIFY(clickIn(tab->card(0), "contactTabSetDefault"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/a1/favorite").size(), 1);
        QTRY_COMPARE(lastAsked(), QStringLiteral("Set Default Contact Address Successful"));
        // Opening the page has already loaded the list, so the reload is measured against the
        // count taken before the click.
        QTRY_COMPARE(backend->requestsTo(kAddresses).size(), loads + 1);

        // The reload may rebuild the cards, so the test waits for three of them before it reaches
        // for the last one.
        QTRY_COMPARE(tab->cardCount(), 3);
        QVERIFY(clickIn(tab->card(2), "contactAddressDelete"));
        QCOMPARE(find<QLabel>("dialogTitle")->text(), QStringLiteral("Delete Contact Address"));
        QCOMPARE(find<QLabel>("dialogDesc")->text(), QStringLiteral("Are you sure to Delete Contact Address Gudang ?"));
        // Pressing delete only raises the question; no request may go out until it is confirmed.
        QVERIFY(backend->requestsTo("/api/v1/contact/address/a3/delete").isEmpty());
        QVERIFY(clickTab("dialogFilledButton"));
        // The question closes as soon as it is confirmed, without waiting for the server's answer.
        QVERIFY(!find("dialogDesc"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/a3/delete").size(), 1);
        QTRY_COMPARE(lastAsked(), QStringLiteral("Delete Contact Address Successful"));
    }

    void addressDialogFieldsAndBody() {
        backend->onJson("GET", kAddresses, listOf({}, 0));
        backend->onJson("POST", "/api/v1/contact/address/store", {{"status", true}});
        ContactTabList* tab = openTab(1);
        QVERIFY(tab);
        QTRY_COMPARE(tab->bodyState(), QStringLiteral("empty"));
        // An empty tab offers its own add button in the middle of its body, so the tab's regular
        // one is hidden.
        QVERIFY(!tab->addButton()->isVisible());
        QVERIFY(clickTab("ContactContentAddressEmptyAdd"));
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Add Contact Address"));

        // Letters are dropped and the digits are grouped in threes: "12a34567" becomes 1234567 and
        // is shown as "1.234.567".
        typeInto("contactAddressArea", QStringLiteral("12a34567"));
        QCOMPARE(fieldOf("contactAddressArea")->text(), QStringLiteral("1.234.567"));
        QCOMPARE(fieldOf("contactAddressArea")->unitLabel()->text(), QStringLiteral("m²"));
        // The phone field keeps digits only, so the letters and the dash disappear and "08a1-2b3"
        // leaves "08123".
        typeInto("contactAddressPhoneField", QStringLiteral("08a1-2b3"));
        QCOMPARE(fieldOf("contactAddressPhoneField")->text(), QStringLiteral("08123"));
        typeInto("contactAddressLatitude", QStringLiteral("-6,2"));
        typeInto("contactAddressLongitude", QStringLiteral("106,8"));
        typeInto("contactAddressName", QStringLiteral("R"));
        // The error text comes from emptying a field that had content, which is why one letter is
        // typed first.
        clearField("contactAddressName");
        QCOMPARE(fieldOf("contactAddressName")->errorText(), QStringLiteral("Please Enter Name Address"));
        QVERIFY(fieldOf("contactAddressAddress")->isMultiLine());
        QVERIFY(clickTab("dialogFilledButton"));  // the message holds nothing back
        QVERIFY(!find("contactAddressDialog"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/store").size(), 1);
        const RecordedRequest store = backend->requestsTo("/api/v1/contact/address/store").last();
        // The land area is sent as it is shown, grouping points included, while the coordinates
        // below swap their decimal comma for a point.
        QCOMPARE(jsonText(store, "areal"), QStringLiteral("1.234.567"));
        QCOMPARE(jsonText(store, "phone"), QStringLiteral("08123"));
        QCOMPARE(jsonText(store, "latitude"), QStringLiteral("-6.2"));
        QCOMPARE(jsonText(store, "longitude"), QStringLiteral("106.8"));
        // The name was cleared, and it still goes out as an empty text instead of being left out.
        QCOMPARE(jsonText(store, "name"), QString());
        // The test fills in no harvest, and a new address sends "0" for it.
        QCOMPARE(jsonText(store, "harvest"), QStringLiteral("0"));
        QCOMPARE(jsonText(store, "contact_id"), kContact);
        QTRY_COMPARE(lastAsked(), QStringLiteral("Add Contact Address Successful"));

        // The next add starts empty; a cleared land area shows 0; nothing typed still sends.
        QVERIFY(clickTab("ContactContentAddressEmptyAdd"));
        QVERIFY(fieldOf("contactAddressArea")->text().isEmpty());
        typeInto("contactAddressArea", QStringLiteral("5"));
        // An area that was never touched stays empty, but one that is typed and then cleared falls
        // back to "0", and so has no error to show.
        clearField("contactAddressArea");
        QCOMPARE(fieldOf("contactAddressArea")->text(), QStringLiteral("0"));
        QVERIFY(fieldOf("contactAddressArea")->errorText().isEmpty());
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/store").size(), 2);
        QCOMPARE(jsonText(backend->requestsTo("/api/v1/contact/address/store").last(), "pic"), QString());
    }

    void editSendsTheRowsOwnHarvestAndNeverTheDefault() {
        // The row is the default one, so the check on "favorite" below can tell a value copied
        // from the row from the fixed false that is sent.
        backend->onJson("GET", kAddresses, listOf({address("a2", "Kantor", "-6.3", "106.9", true)}, 1));
        // A status of false is a refusal inside an otherwise normal reply and leads to the
        // "Unsuccessful" message.
        backend->onJson("PUT", "/api/v1/contact/address/a2/update", {{"status", false}});
        ContactTabList* tab = openTab(1);
        QVERIFY(tab);
        QTRY_COMPARE(tab->cardCount(), 1);
        QVERIFY(clickIn(tab->card(0), "contactAddressEdit"));
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Edit Contact Address"));
        QCOMPARE(fieldOf("contactAddressName")->text(), QStringLiteral("Kantor"));
        QCOMPARE(fieldOf("contactAddressArea")->text(), QStringLiteral("450"));
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/address/a2/update").size(), 1);
        const RecordedRequest update = backend->requestsTo("/api/v1/contact/address/a2/update").last();
        // The dialog opens with the row's values, and the harvest "12" travels back unchanged
        // where a new address would send "0".
        QCOMPARE(jsonText(update, "harvest"), QStringLiteral("12"));
        // The fallback is true, the opposite of what is expected, so a body without the key fails
        // as well.
        QCOMPARE(update.json.value("favorite", true), false);
        QCOMPARE(jsonText(update, "name"), QStringLiteral("Kantor"));
        QTRY_COMPARE(lastAsked(), QStringLiteral("Edit Contact Address Unsuccessful"));
    }

    // ---- Link cards ----

    void linkCardsChipDefaultAndDelete() {
        // The second link has the scheme "file", which lets one test cover both a chip that opens
        // and a chip that does not.
        backend->onJson("GET", kLinks,
                        listOf({link("l1", "4", "Phone", "tel", "08123", true), link("l2", "7", "Files", "file", "/etc/x", false)},
                               2));
        backend->onJson("DELETE", "/api/v1/contact/link/l1/delete", {{"status", true}});
        backend->onJson("PUT", "/api/v1/contact/link/l2/default", {{"status", true}});
        ContactTabList* tab = openTab(0);
        QVERIFY(tab);
        QTRY_COMPARE(tab->cardCount(), 2);
        // The trailing space belongs to the text the card shows.
        QCOMPARE(labelIn(tab->card(0), "contactLinkText"), QStringLiteral("Phone to 08123 "));
        QVERIFY(tab->card(0)->property("isDefault").toBool());
        QVERIFY(tab->card(0)->findChild<QLabel*>("contactTabDefaultMark"));
        QVERIFY(tab->card(1)->findChild<QAbstractButton*>("contactTabSetDefault"));

        // The chip is looked up as a plain widget, so it gets a real mouse click in its centre
        // instead of a call to click().
        auto tapChip = [tab](int i) {
            QWidget* chip = tab->card(i)->findChild<QWidget*>("contactLinkChip");
            QTest::mouseClick(chip, Qt::LeftButton, {}, chip->rect().center());
        };
        tapChip(0);
        tapChip(1);  // a "file" link opens nothing
        // Two chips were tapped but one address was recorded, so the second tap had no effect on
        // the desktop.
        QCOMPARE(desktop.urls, QStringList{"tel:08123"});

        QVERIFY(clickIn(tab->card(1), "contactTabSetDefault"));
        QTRY_COMPARE(lastAsked(), QStringLiteral("Set Default Contact Link Successful"));

        // Waits for both cards again after the change of default before it acts on the first one.
        QTRY_COMPARE(tab->cardCount(), 2);
        QVERIFY(clickIn(tab->card(0), "contactLinkDelete"));
        QCOMPARE(find<QLabel>("dialogTitle")->text(), QStringLiteral("Delete Contact Link"));
        QCOMPARE(find<QLabel>("dialogDesc")->text(), QStringLiteral("Are you sure to Delete Contact Link Phone (08123) ?"));
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/link/l1/delete").size(), 1);
        QTRY_COMPARE(lastAsked(), QStringLiteral("Delete Contact Link Successful"));
    }

    void editPreselectsTheTypeThenAddOpensEmpty() {
        backend->onJson("GET", kLinks, listOf({link("l1", "4", "Phone", "tel", "08123", true)}, 1));
        // The types are held back for 150 ms so that the dialog opens before them; the check for
        // an empty linkTypeList below depends on that delay.
        backend->on("GET", "/api/v1/link/index", ScriptedReply::json(sample::contactLinkTypes(), 200, 150));
        backend->onJson("PUT", "/api/v1/contact/link/l1/update", {{"status", true}});
        ContactTabList* tab = openTab(0);
        QVERIFY(tab);
        QTRY_COMPARE(tab->cardCount(), 1);
        QVERIFY(clickIn(tab->card(0), "contactLinkEdit"));
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Edit Contact Link"));
        QCOMPARE(fieldOf("contactLinkValue")->text(), QStringLiteral("08123"));
        QCOMPARE(fieldOf("contactLinkValue")->hintText(), QStringLiteral("To Contact"));
        QVERIFY(controller()->linkTypeList.isEmpty());  // the catalogue is on its way
        // The type was known by id from the start, but its name can be shown only once the list of
        // types has arrived, hence the wait.
        QTRY_COMPARE(find<DropdownVeltaro>("contactLinkType")->shownText(), QStringLiteral("Phone"));
        QCOMPARE(find<DropdownVeltaro>("contactLinkType")->currentValue().toString(), QStringLiteral("4"));
        // The argument is a place in the menu, not a type id: place 5 sets the id "6".
        find<DropdownVeltaro>("contactLinkType")->choose(5);  // "Email"
        QCOMPARE(controller()->linkTypeId(), QStringLiteral("6"));
        clearField("contactLinkValue");
        QCOMPARE(fieldOf("contactLinkValue")->errorText(), QStringLiteral("Please Enter To Contact"));
        typeInto("contactLinkValue", QStringLiteral("andi@example.co.id"));
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/link/l1/update").size(), 1);
        const RecordedRequest update = backend->requestsTo("/api/v1/contact/link/l1/update").last();
        QCOMPARE(jsonText(update, "link_id"), QStringLiteral("6"));
        QCOMPARE(jsonText(update, "value"), QStringLiteral("andi@example.co.id"));
        QTRY_COMPARE(lastAsked(), QStringLiteral("Update Contact Link Successful"));
        // A successful update clears the chosen type. The add dialog opened next shares the
        // controller and would otherwise start with "6" selected.
        QTRY_VERIFY(controller()->linkTypeId().isEmpty());

        QVERIFY(clickIn(tab, "ContactContentContactLinkAdd"));
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Add Contact Link"));
        QVERIFY(!find<DropdownVeltaro>("contactLinkType")->currentValue().isValid());
        QVERIFY(fieldOf("contactLinkValue")->text().isEmpty());
    }

    void addWithoutATypeSendsAnEmptyLinkId() {
        // An empty list shows the empty body, whose own add button opens the dialog.
        backend->onJson("GET", kLinks, listOf({}, 0));
        ContactTabList* tab = openTab(0);
        QVERIFY(tab);
        QTRY_COMPARE(tab->bodyState(), QStringLiteral("empty"));
        QVERIFY(!tab->addButton()->isVisible());
        QVERIFY(clickTab("ContactContentContactLinkEmptyAdd"));
        typeInto("contactLinkValue", QStringLiteral("08123"));
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_COMPARE(backend->requestsTo("/api/v1/contact/link/store").size(), 1);
        const RecordedRequest store = backend->requestsTo("/api/v1/contact/link/store").last();
        // With no type chosen the key is still present and holds an empty text; the dialog does
        // not hold the request back.
        QCOMPARE(jsonText(store, "link_id"), QString());
        QCOMPARE(jsonText(store, "value"), QStringLiteral("08123"));
        // The fallback is true so that a missing "default" key cannot pass for false.
        QCOMPARE(store.json.value("default", true), false);
        QTRY_COMPARE(lastAsked(), QStringLiteral("Add Contact Link Unsuccessful"));  // the demo refuses it
    }

    // ---- Both tabs ----

    void switchingTabsEmptiesAndReloads() {
        const QString id = sample::contactWithAddressesAndLinks();
        const QString addressPath = "/api/v1/contact/address/index/" + id;
        const QString linkPath = "/api/v1/contact/link/index/" + id;
        ContactTabList* links = openTab(0, id);
        QVERIFY(links);
        ContactContentView* view = find<ContactDetail>("ContactDetail")->content();
        ContactTabList* addresses = view->body(1);
        ContactController* c = controller();
        // Opening the page fills both lists, not just the one on show. Both must be in before the
        // loads are counted, or a late first load would be taken for a reload.
        QTRY_VERIFY(!c->contact().contactLinkList.isEmpty());
        QTRY_VERIFY(!c->contact().contactAddressList.isEmpty());
        const qsizetype addressLoads = backend->requestsTo(addressPath).size();
        const qsizetype linkLoads = backend->requestsTo(linkPath).size();
        view->tabBar()->setCurrentIndex(1);
        // Checked without waiting: the list is emptied during the switch itself, before the new
        // reply can arrive, and the body shows its empty state meanwhile.
        QVERIFY(c->contact().contactAddressList.isEmpty());
        QCOMPARE(addresses->bodyState(), QStringLiteral("empty"));
        // One switch costs exactly one more request for the tab that is switched to.
        QTRY_COMPARE(backend->requestsTo(addressPath).size(), addressLoads + 1);
        QTRY_VERIFY(addresses->cardCount() > 0);
        view->tabBar()->setCurrentIndex(0);
        QVERIFY(c->contact().contactLinkList.isEmpty());
        QTRY_COMPARE(backend->requestsTo(linkPath).size(), linkLoads + 1);
        QTRY_VERIFY(links->cardCount() > 0);
    }

    void lastCardAsksForMoreOnlyBelowTheTotal_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<int>("rows");
        QTest::addColumn<int>("total");  // negative: the reply has none
        QTest::addColumn<QList<int>>("asked");
        // The count asked for grows by 15. With 3 rows of 20, 0 and 15 are both below 20, so
        // another load follows each of them; 30 is not, and the loading stops there.
        QTest::newRow("addresses, 3 of 20") << 1 << 3 << 20 << QList<int>{0, 15, 30};
        // Three rows of three are not below the total, so the end of the list asks for nothing
        // more.
        QTest::newRow("addresses, all loaded") << 1 << 3 << 3 << QList<int>{0};
        QTest::newRow("addresses, no total") << 1 << 3 << -1 << QList<int>{0};
        QTest::newRow("links, 3 of 20") << 0 << 3 << 20 << QList<int>{0, 15, 30};
        // The steps 0, 15 and 30 are below 40 and 45 is not. The rows stay at 15 throughout
        // because the scripted reply does not grow.
        QTest::newRow("links, 15 of 40") << 0 << 15 << 40 << QList<int>{0, 15, 30, 45};
        QTest::newRow("links, no total") << 0 << 3 << -1 << QList<int>{0};
    }
    void lastCardAsksForMoreOnlyBelowTheTotal() {
        QFETCH(int, tab);
        QFETCH(int, rows);
        QFETCH(int, total);
        QFETCH(QList<int>, asked);
        const QString path = tab == 1 ? kAddresses : kLinks;
        // The server sends `rows` rows whatever is asked: more is asked for while both the rows and
        // the count asked for are below the total.
        backend->onHandler("GET", path, [tab, rows, total](const RecordedRequest&) {
            QList<Json> list;
            for (int i = 0; i < rows; ++i) {
                // Each row needs its own id, which is simply its place in the list.
                const std::string id = std::to_string(i + 1);
                list << (tab == 1 ? address(id.c_str(), "Rumah", "-6.2", "106.8", false)
                                  : link(id.c_str(), "4", "Phone", "tel", "0812", false));
            }
            return ScriptedReply::json(listOf(list, total));
        });
        ContactTabList* body = openTab(tab);
        QVERIFY(body);
        QTRY_COMPARE(body->cardCount(), rows);
        // The user scrolls to the end (again after each reload).
        auto toEnd = [body] {
            QScrollBar* bar = body->scroller()->verticalScrollBar();
            bar->setValue(bar->maximum());
            return true;
        };
        // The scroll is repeated on each poll because a reload changes the length of the list, and
        // the test has to reach the new end each time.
        QTRY_VERIFY(toEnd() && backend->requestsTo(path).size() == asked.size() + 1);  // the opener's load comes first
        // Gives a surplus request the chance to go out, so that the comparison below would show
        // it.
        QCoreApplication::processEvents();
        QList<int> got;
        const QList<RecordedRequest> loads = backend->requestsTo(path);
        // Starts at 1 to leave out the load made by the page's opener, which is not part of the
        // expected list.
        for (qsizetype i = 1; i < loads.size(); ++i) got << loads[i].queryValue("q_paging").toInt();
        QCOMPARE(got, asked);
    }

    // ---- "Add them back to yours" ----

    void addBackWaitsForTheLookUpAndRefusesAnUnknownEmail() {
        const QString email = QStringLiteral("nobody.here@example.co.id");
        // An empty data array means that no account has this email. The 150 ms delay keeps the
        // look-up running long enough to check the spinner.
        backend->on("POST", kFind,
                    ScriptedReply::json({{"status", true}, {"data", {{"data", Json::array()}}}}, 200, 150));
        ContactController* c = open({{"isNotif", "Add Contact"}, {"email", email}});
        QTRY_VERIFY(find<AddContactDialog>("addContactDialog"));
        AddContactDialog* dialog = find<AddContactDialog>("addContactDialog");
        QVERIFY(c->isCheckingEmail());
        QVERIFY(find("addContactSpinner"));
        // The mark is already on show during the look-up, but as not found.
        QVERIFY(dialog->mark()->isVisible());
        QCOMPARE(dialog->mark()->property("found").toBool(), false);
        QVERIFY(!dialog->note());  // no registration note here
        QTRY_VERIFY(!c->isCheckingEmail());
        // The confirm button works even for an unknown email; it is the server that turns the
        // request down.
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_COMPARE(lastAsked(), QStringLiteral("This contact has already been registered or selected user id is invalid."));
        // Nobody was found, so the user id goes out as an empty text.
        QCOMPARE(backend->requestsTo("/api/v1/contact/store").last().formValue("user_id"), QString());
        // The refusal leaves the dialog open over "/contact".
        QVERIFY(find<AddContactDialog>("addContactDialog"));
        // Only the two lowest entries are compared, which leaves out whatever the open dialog may
        // add above them.
        QCOMPARE(qb::Navigator::instance().stackNames().mid(0, 2), (QStringList{"/home", "/contact"}));
        QVERIFY(!find("ContactDetail"));
    }

    // ---- "Add Contact CRM" ----

    void addForCaller_data() {
        QTest::addColumn<QString>("email");
        QTest::addColumn<int>("registration");  // -1: not asked; else the reply's status
        QTest::addColumn<QString>("result");
        QTest::addColumn<QString>("message");  // on screen once back; empty: none
        QTest::newRow("found: added without registering")
            << QString::fromLatin1(sample::kAddBackEmail) << -1 << "ct-1-n1" << "";
        // The capitals are deliberate: the register request is later compared with this text and
        // must carry it as typed.
        QTest::newRow("unknown: registered, then added") << "Baru.Orang@example.co.id" << 1 << "ct-1-n1" << "";
        QTest::newRow("registration refused: nothing of its own") << "Baru.Orang@example.co.id" << 0 << "" << "";
        // This email is found, so nothing is registered, but the add itself is refused. The caller
        // then gets an empty text and the message is still on screen after the return.
        QTest::newRow("add refused: the message stays") << "andi.saputra@example.co.id" << -1 << ""
                                                        << "This contact has already been registered or selected user id is invalid.";
    }
    void addForCaller() {
        QFETCH(QString, email);
        QFETCH(int, registration);
        QFETCH(QString, result);
        QFETCH(QString, message);
        // Set before the dialog is confirmed, because the register request takes both its password
        // fields from it.
        qputenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD", "set-for-test");
        // The derived struct only makes the cache's write callable from here, so that a referral
        // code can be stored for the registration to send.
        struct Store : CacheManager {
            using CacheManager::write;
        };
        Store::write(CacheManagerKey::REFERRAL, QStringLiteral("QB1R"));
        // For the rows with -1 the refusing reply is scripted too, but the check on the number of
        // register requests proves that it is not used.
        backend->onJson("POST", "/api/v1/auth/register",
                        registration == 1 ? Json{{"status", true}, {"data", {{"id", "91"}}}}
                                      : Json{{"status", false}, {"message", "The email has already been taken."}});
        auto& nav = qb::Navigator::instance();
        // The stack is cut back to "/home" so that the return to the caller can be checked
        // exactly.
        nav.offAllNamed("/home");
        auto caller = std::make_shared<Caller>();
        askForContact(caller);
        QTRY_VERIFY(find<AddContactDialog>("addContactDialog"));
        ContactController* c = controller();
        QCOMPARE(find<QLabel>("dialogHeading")->text(), QStringLiteral("Add Contact CRM"));
        AddContactDialog* dialog = find<AddContactDialog>("addContactDialog");
        QVERIFY(dialog->note()->isVisible());
        QCOMPARE(dialog->note()->text(),
                 QStringLiteral("Currently the account has not been registered,\nthe account will be automatically registered into the system"));
        QVERIFY(!dialog->mark()->isVisible());
        QTest::keyClicks(fieldOf("addContactEmail")->editor(), email);
        QTRY_VERIFY(!c->isCheckingEmail());
        // A negative registration stands for an email that the look-up finds, so no account has to
        // be made.
        const bool found = registration < 0;
        QCOMPARE(c->isEmailFound(), found);
        // The note and the mark exclude each other: the note announces an automatic registration,
        // the mark a person who already has an account.
        QCOMPARE(dialog->note()->isVisible(), !found);
        QCOMPARE(dialog->mark()->isVisible(), found);
        // A second spy counts from the confirmation on, so messages from opening the page cannot
        // disturb the check for none.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QVERIFY(clickTab("dialogFilledButton"));
        QTRY_VERIFY(caller->done);
        qunsetenv("QUORBIT_DEFAULT_ACCOUNT_PASSWORD");
        QCOMPARE(nav.stackNames(), QStringList{"/home"});
        // A refusal still hands back a value, an empty text, which is not the same as handing back
        // nothing.
        QVERIFY(caller->result.has_value());
        QCOMPARE(caller->result->toString(), result);
        const QList<RecordedRequest> registered = backend->requestsTo("/api/v1/auth/register");
        QCOMPARE(registered.size(), found ? 0 : 1);
        if (!found) {
            QCOMPARE(registered.last().formValue("referral"), QStringLiteral("QB1R"));
            QCOMPARE(registered.last().formValue("email"), email);
            QCOMPARE(registered.last().formValue("password"), QStringLiteral("set-for-test"));
            QCOMPARE(registered.last().formValue("password_confirmation"), QStringLiteral("set-for-test"));
        }
        // The refused registration must not raise a message, not even the one in the server's
        // reply.
        if (registration == 0) QCOMPARE(alerts.size(), 0);
        // The id that is added depends on the path taken: "88" comes from the look-up of the known
        // email, "91" from the register reply scripted above.
        if (!result.isEmpty())
            QCOMPARE(backend->requestsTo("/api/v1/contact/store").last().formValue("user_id"),
                     found ? QStringLiteral("88") : QStringLiteral("91"));
        QTRY_COMPARE(lastMessage(), message);
    }

    void cancelHandsBackAnEmptyText() {
        auto caller = std::make_shared<Caller>();
        qb::Navigator::instance().offAllNamed("/home");
        askForContact(caller);
        QTRY_VERIFY(find<AddContactDialog>("addContactDialog"));
        // Cancelling closes the dialog and the page behind it in one step, so the caller resumes
        // straight away.
        QVERIFY(clickTab("dialogOutlinedButton"));
        QTRY_VERIFY(caller->done);
        // Cancelling counts as an answer, so there is a value and it is empty; the next test shows
        // the case without one.
        QVERIFY(caller->result.has_value());
        QCOMPARE(caller->result->toString(), QString());
        QCOMPARE(qb::Navigator::instance().stackNames(), QStringList{"/home"});
        QVERIFY(backend->requestsTo("/api/v1/contact/store").isEmpty());
    }

    void closeMarkThenLeavingHandsBackNothing() {
        auto caller = std::make_shared<Caller>();
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        askForContact(caller);
        QTRY_VERIFY(find<AddContactDialog>("addContactDialog"));
        QVERIFY(clickTab("dialogHeadingClose"));
        // The close mark shuts only the dialog. The contacts page stays on the stack, and the
        // caller goes on waiting.
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/contact"}));
        // Pending events run first, so a result that was already on its way would show up in the
        // check that the caller is not done.
        QCoreApplication::processEvents();
        QVERIFY(!caller->done);
        // The page must have its back button and a finished list before it is left.
        QTRY_VERIFY(find<QToolButton>("appBarBack") && !controller()->isLoadingList());
        find<QToolButton>("appBarBack")->click();
        QTRY_VERIFY(caller->done);
        // Leaving by the back button ends the wait without a value, unlike the empty text that
        // cancelling gives.
        QVERIFY(!caller->result.has_value());
    }
};

QB_TEST(ContactTabsTest)
#include "contact_tabs_test.moc"
