/*
 * Follows a notification from the list reply to what the user sees and where a tap leads. Some
 * tests go through the pages, clicking the bell, the popup entries or the cards, and then check
 * the route stack and the read marks the back end received. Others call the label, colour and
 * e-mail helpers directly with fixed input. A tap can do two separate things, open a route and
 * send a read mark, and it behaves differently on the notification page and in the popup.
 */
#include "patience.h"
#include "settle.h"
#include "home_fixture.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/molekul/notification/card_notification.h"
#include "infrastructure/component/molekul/notification/notification_age.h"
#include "infrastructure/component/molekul/notification/notification_badge.h"
#include "infrastructure/component/molekul/notification/notification_list_model.h"
#include "infrastructure/component/molekul/notification/notification_look.h"
#include "infrastructure/component/molekul/notification/popup_notification_entry.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/notification/notification_popup.h"
#include "infrastructure/component/organism/notification/organism_notification.h"
#include "infrastructure/component/organism/notification/popup_appbar_notification.h"
#include "presentation/notification/notification_tap.h"
#include "test_registry.h"

#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using qb::Json;
using homefixture::kListPath;
using homefixture::kReadPath;

class NotificationViewTest : public QObject {
    Q_OBJECT
    homefixture::Rig rig;
    FakeBackend* backend = nullptr;

    // Returns null if entering the page registered no controller. The wait gives up after 5000 ms
    // without failing the test.
    HomeController* enterHomeWith(const Json& rows) {
        backend->onJson("GET", kListPath, homefixture::listReply(rows));
        qb::Navigator::instance().offAllNamed("/home");
        auto* home = qb::Registry::instance().find<HomeController>();
        // Callers check what arrived; this only waits for the first refresh.
        if (home) qbtest::waitFor([&] { return backend->requestsTo(kListPath).size() > 0 && home->notifications.size() == qsizetype(rows.size()); }, 5000);
        return home;
    }
    // Gives null when there is no page, no app bar, or a bell of another type.
    PopupAppbarNotification* bellOfCurrentPage() const {
        auto* page = qb::Navigator::instance().currentWidget();
        auto* bar = page ? page->findChild<GlobalAppBar*>() : nullptr;
        return bar ? qobject_cast<PopupAppbarNotification*>(bar->bell()) : nullptr;
    }
    int readMarks() const { return int(backend->requestsTo(kReadPath).size()); }

private slots:
    void initTestCase() { homefixture::installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Marks are answered with success unless a test scripts otherwise, since many of the taps
        // below send one.
        backend->onJson("PUT", kReadPath, {{"status", true}});
    }
    void cleanup() {
        // A test may end with the popup still open. It is closed before the rig takes down the
        // pages and the controller it was opened from.
        if (auto* p = NotificationPopup::current()) p->dismiss();
        rig.stop();
    }

    void badgeText_data() {
        QTest::addColumn<int>("unread");
        QTest::addColumn<QString>("text");
        QTest::newRow("0") << 0 << "0";
        QTest::newRow("1") << 1 << "1";
        QTest::newRow("99") << 99 << "99";
        // 99 is the last count shown as a number; from 100 on the text stays "+99", with the plus
        // in front.
        QTest::newRow("100") << 100 << "+99";
        QTest::newRow("250") << 250 << "+99";
    }
    void badgeText() {
        QFETCH(int, unread);
        QFETCH(QString, text);
        HomeController* home = enterHomeWith(homefixture::rows(unread));
        QTRY_COMPARE(home->unreadCount(), unread);
        auto* bell = bellOfCurrentPage();
        QVERIFY(bell);
        QCOMPARE(bell->badge()->text(), text);
        // A bell built later shows the same count at once.
        PopupAppbarNotification other;
        // No waiting here: a new bell must read the count when it is built, not at the next
        // change.
        QCOMPARE(other.badge()->text(), text);
        // This also runs for the row with 0, so the badge stays visible when nothing is unread.
        QVERIFY(other.badge()->isVisibleTo(&other));
    }

    void popupSize_data() {
        QTest::addColumn<int>("held");
        QTest::addColumn<int>("height");
        QTest::addColumn<int>("entries");
        QTest::newRow("none") << 0 << 70 << 0;
        QTest::newRow("one") << 1 << 200 << 1;
        QTest::newRow("two") << 2 << 320 << 2;
        // Three entries reach the full height of 380; more of them change nothing but the
        // scrolling.
        QTest::newRow("three") << 3 << 380 << 3;
        // At most five entries are built, so two of the seven are reachable only through the full
        // page.
        QTest::newRow("seven") << 7 << 380 << 5;
    }
    void popupSize() {
        QFETCH(int, held);
        QFETCH(int, height);
        QFETCH(int, entries);
        // The rows are all read, so this also shows that the popup lists read notifications and
        // not just unread ones.
        enterHomeWith(homefixture::rows(held, "Read"));
        auto* bell = bellOfCurrentPage();
        QTest::mouseClick(bell->button(), Qt::LeftButton);
        auto* popup = NotificationPopup::current();
        QVERIFY(popup);
        auto* scroll = popup->findChild<QWidget*>("notificationPopupScroll");
        QCOMPARE(scroll->height(), height);
        QCOMPARE(scroll->width(), 350);
        QCOMPARE(popup->entries().size(), entries);
        // The entries keep the order of the list: with seven rows they are ids 1 to 5.
        for (int i = 0; i < entries; ++i)
            QCOMPARE(*popup->entries()[i]->notification().id, QString::number(i + 1));
        if (held == 0) {
            QCOMPARE(popup->findChild<QLabel*>("popupEmptyTitle")->text(), QString("No notification yet"));
            QCOMPARE(popup->findChild<QLabel*>("popupEmptyDesc")->text(),
                     QString::fromUtf8("When you get notification,they’ll show up here"));
            // An empty popup has no link to the full page; with one entry or more the link is
            // there.
            QVERIFY(!popup->seeMore());
        } else {
            QVERIFY(popup->findChild<QWidget*>("popupDivider"));
            QCOMPARE(popup->findChild<QWidget*>("popupDivider")->height(), 16);
            QVERIFY(popup->seeMore());
            QTest::mouseClick(popup->seeMore(), Qt::LeftButton);
            QCOMPARE(qb::Navigator::instance().stackNames(), (QStringList{"/home", "/notification"}));
            // The page is on the stack at once, but the popup may take a moment to go.
            QTRY_VERIFY(!NotificationPopup::current());
        }
    }

    void ageLabel_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("label");
        // All rows are measured from this fixed moment; ageLabel() must use the same one for the
        // expected texts to hold.
        const QDateTime now(QDate(2024, 1, 12), QTime(8, 0), Qt::UTC);
        // For a UTC time this format ends in "Z", the same form the literal dates below have.
        auto iso = [](const QDateTime& t) { return t.toString(Qt::ISODate); };
        QTest::newRow("seconds") << iso(now.addSecs(-20)) << "a few seconds ago";
        QTest::newRow("minutes") << iso(now.addSecs(-5 * 60)) << "5 minutes ago";
        QTest::newRow("hour") << iso(now.addSecs(-3600)) << "an hour ago";
        QTest::newRow("hours") << iso(now.addSecs(-5 * 3600)) << "5 hours ago";
        QTest::newRow("day") << iso(now.addSecs(-26 * 3600)) << "a day ago";
        // Still under seven days, so the label is relative, and 6 days 23 hours rounds up to 7
        // days.
        QTest::newRow("6d23h") << iso(now.addSecs(-(6 * 86400 + 23 * 3600))) << "7 days ago";
        QTest::newRow("future") << iso(now.addSecs(2 * 3600)) << "in 2 hours";
        // The limit itself already belongs to the date form: exactly 7 days gives "05 Jan 2024",
        // not "7 days ago".
        QTest::newRow("exactly 7 days") << "2024-01-05T08:00:00Z" << "05 Jan 2024";
        QTest::newRow("older") << "2023-11-20T10:00:00Z" << "20 Nov 2023";
        // Text that is no date gives an empty label.
        QTest::newRow("not a date") << "yesterday" << "";
    }
    void ageLabel() {
        QFETCH(QString, createdAt);
        QFETCH(QString, label);
        // Pins local time to UTC so that a date label cannot shift by a day with the machine's
        // time zone. The setting stays for the rest of the process.
        qputenv("TZ", "UTC");
        const QDateTime now(QDate(2024, 1, 12), QTime(8, 0), Qt::UTC);
        QCOMPARE(NotificationAge::label(createdAt, now), label);
    }

    void readLook_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("plain");
        QTest::newRow("Read") << "Read" << true;
        // Only the exact text "Read" gives the plain look. HomeController::unreadCount() ignores
        // case instead, so a "read" row is coloured here yet not counted there.
        QTest::newRow("read") << "read" << false;
        QTest::newRow("Unread") << "Unread" << false;
        QTest::newRow("missing") << "<none>" << false;
    }
    void readLook() {
        QFETCH(QString, status);
        QFETCH(bool, plain);
        const std::optional<QString> s = status == "<none>" ? std::nullopt : std::optional<QString>(status);
        // Plain means fully transparent; any other alpha counts as coloured.
        QCOMPARE(NotificationLook::background(s).alpha() == 0, plain);
        // rgb() leaves the alpha out, so just the red itself is compared, not how strong it is.
        if (!plain) QCOMPARE(NotificationLook::background(s).rgb(), QColor(0xE1, 0x1F, 0x26).rgb());
    }

    void deepLinks_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("route");  // empty: nothing opens
        QTest::addColumn<QVariantMap>("args");
        QTest::addColumn<bool>("marked");
        // The title is singular but the argument passed on is the plural "Survey Jobs"; leadId
        // comes from additional_id inside the data text.
        QTest::newRow("survey") << "Survey Job" << R"({"additional_id":"2041"})" << "b" << "/myjobs"
                                << QVariantMap{{"isNotif", "Survey Jobs"}, {"leadId", "2041"}} << true;
        QTest::newRow("engineer") << "Engineer Job" << R"({"additional_id":"77"})" << "b" << "/myjobs"
                                  << QVariantMap{{"isNotif", "Engineer Jobs"}, {"leadId", "77"}} << true;
        // The address is taken out of the body, without the words around it; data plays no part in
        // the arguments.
        QTest::newRow("contact") << "Add Contact" << "{}" << "Hi! agus.p@demo.co.id added you, ok?" << "/contact"
                                 << QVariantMap{{"isNotif", "Add Contact"}, {"email", "agus.p@demo.co.id"}} << true;
        // With no address there is nothing to open, yet the notification is still marked as read.
        QTest::newRow("contact without e-mail") << "Add Contact" << "{}" << "someone added you" << QString() << QVariantMap{}
                                                << true;
        // Titles are matched exactly, so the plural form opens nothing even though its data holds
        // an id.
        QTest::newRow("plural title") << "Engineer Jobs" << R"({"additional_id":"77"})" << "b" << QString() << QVariantMap{}
                                      << true;
        QTest::newRow("other") << "Maintenance" << "{}" << "b" << QString() << QVariantMap{} << true;
        // Data that cannot be parsed stops the tap altogether: no route is opened and no read mark
        // is sent. Missing data is treated alike.
        QTest::newRow("data not json") << "Survey Job" << "{additional_id:" << "b" << QString() << QVariantMap{} << false;
        QTest::newRow("data missing") << "Survey Job" << "<none>" << "b" << QString() << QVariantMap{} << false;
    }
    // On the page the link is pushed on top of it, so going back returns to the list.
    void deepLinks() {
        QFETCH(QString, title);
        QFETCH(QString, data);
        QFETCH(QString, body);
        QFETCH(QString, route);
        QFETCH(QVariantMap, args);
        QFETCH(bool, marked);
        Json row = homefixture::row("55", "Unread", title.toStdString(), data.toStdString(), body.toStdString());
        // Removes the key itself, since an empty text would be a different case.
        if (data == "<none>") row.erase("data");
        backend->onJson("GET", kListPath, homefixture::listReply(Json::array({row})));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/notification");
        auto* page = nav.currentWidget();
        auto* cards = page->findChild<CardNotification*>();
        QVERIFY(cards);
        QTRY_COMPARE(cards->model()->rowCount(), 1);
        cards->show();
        // The cards are items of a view, not widgets of their own. The view needs a size before
        // visualRect() gives the place of the first one, and the click goes to the viewport, which
        // receives the mouse events.
        cards->resize(900, 400);
        QTest::mouseClick(cards->viewport(), Qt::LeftButton, {}, cards->visualRect(cards->model()->index(0, 0)).center());
        if (route.isEmpty()) {
            QCOMPARE(nav.stackNames(), (QStringList{"/home", "/notification"}));
        } else {
            QCOMPARE(nav.stackNames(), (QStringList{"/home", "/notification", route}));
            QCOMPARE(nav.arguments(), args);
        }
        if (marked) {
            // Exactly one mark is expected, carrying only the id of the tapped row.
            QTRY_COMPARE(readMarks(), 1);
            QCOMPARE(backend->requestsTo(kReadPath).first().json, (Json{{"ids", {"55"}}}));
        } else {
            // Once the program is at rest, a mark it would send in answer to the tap was sent.
            QVERIFY(qbtest::settle());
            QCOMPARE(readMarks(), 0);
        }
    }

    // From the popup the stack restarts at a fresh home page before the link is pushed.
    void deepLinksFromPopup_data() {
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("body");
        QTest::addColumn<QStringList>("stack");
        QTest::newRow("survey") << "Survey Job" << R"({"additional_id":"9"})" << "b" << QStringList{"/home", "/myjobs"};
        QTest::newRow("contact") << "Add Contact" << "{}" << "x@y.com added you" << QStringList{"/home", "/contact"};
        // The stack has restarted although nothing was pushed: "/crm" is gone and just the home
        // page is left.
        QTest::newRow("contact without e-mail") << "Add Contact" << "{}" << "added you" << QStringList{"/home"};
        // When the title leads nowhere or the data cannot be read, the stack is not touched and
        // the user stays on "/crm".
        QTest::newRow("other") << "Bid Approval" << "{}" << "b" << QStringList{"/home", "/crm"};
        QTest::newRow("not json") << "Survey Job" << "nope" << "b" << QStringList{"/home", "/crm"};
    }
    void deepLinksFromPopup() {
        QFETCH(QString, title);
        QFETCH(QString, data);
        QFETCH(QString, body);
        QFETCH(QStringList, stack);
        Json row = homefixture::row("8", "Unread", title.toStdString(), data.toStdString(), body.toStdString());
        HomeController* first = enterHomeWith(Json::array({row}));
        // Watches the first controller, which is deleted when the stack restarts.
        QPointer<HomeController> firstHome(first);
        auto& nav = qb::Navigator::instance();
        // Puts a feature page on top, so that a restarted stack can be told from one that was
        // merely added to.
        nav.toNamed("/crm");
        PopupAppbarNotification bell;  // the bell of a feature page's header
        QCOMPARE(bell.controller(), first);
        bell.openPopup();
        auto* popup = NotificationPopup::current();
        QVERIFY(popup && popup->entries().size() == 1);
        QTest::mouseClick(popup->entries()[0], Qt::LeftButton);
        QTRY_VERIFY(!NotificationPopup::current());
        QCOMPARE(nav.stackNames(), stack);
        // Leaves out the rows whose stack is unchanged, because there the first controller stays
        // in use.
        if (stack.first() == "/home" && stack != QStringList{"/home", "/crm"}) {
            // A fresh home controller came with the new home page.
            QTRY_VERIFY(!firstHome);
            QVERIFY(qb::Registry::instance().find<HomeController>());
        }
    }

    // A server that keeps read state and answers the mark late: the badge of the fresh home page
    // drops once the mark is answered, not at the next minute's refresh.
    void popupReadUpdatesTheBadgeAtOnce() {
        // The list handler reads this flag at every request, so flipping it changes the next reply
        // and not those already sent.
        bool read = false;
        backend->onHandler("GET", kListPath, [&](const RecordedRequest&) {
            const Json row = homefixture::row("8", read ? "Read" : "Unread", "Survey Job", R"({"additional_id":"9"})");
            return ScriptedReply::json(homefixture::listReply(Json::array({row})));
        });
        backend->onJson("PUT", kReadPath, {{"status", true}});
        // Keeps the answer to the mark back until release(), which leaves time to inspect the
        // state in between.
        backend->hold("PUT", kReadPath);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        auto* first = qb::Registry::instance().find<HomeController>();
        QVERIFY(first);
        QTRY_COMPARE(first->unreadCount(), 1);
        bellOfCurrentPage()->openPopup();
        auto* popup = NotificationPopup::current();
        QVERIFY(popup && popup->entries().size() == 1);
        QTest::mouseClick(popup->entries()[0], Qt::LeftButton);
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/myjobs"}));
        auto* home = qb::Registry::instance().find<HomeController>();
        QVERIFY(home && home != first);
        // The tapped id has to be on the new controller, since the first one goes with its page
        // and could not refresh the badge that is now shown.
        QCOMPARE(home->readIds.value(), QStringList{"8"});
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        QCOMPARE(readMarks(), 1);
        // The state changes as the late answer leaves, not when the mark arrives.
        read = true;
        backend->release(0);
        // The limit of 5000 ms is far below the timer's 60000 ms, so the drop cannot come from a
        // regular tick.
        QTRY_COMPARE_WITH_TIMEOUT(home->unreadCount(), 0, 5000);
        // The list was asked again after the mark was answered (the back end records it as it
        // comes in over the socket).
        QTRY_VERIFY(backend->requestsTo(kListPath).size() >= 3);
        QCOMPARE(home->refreshTimer()->isActive(), true);
    }

    void pageHeaderAndFilter() {
        Json rows = homefixture::rows(3);
        // Line breaks are removed and no space is put in their place, whether they are "\n" or
        // "\r\n", so the words on either side run together in the text expected below.
        rows[1]["body"] = "line one\nline two\r\nthree";
        backend->onJson("GET", kListPath, homefixture::listReply(rows));
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/notification");
        auto* organism = nav.currentWidget()->findChild<OrganismNotification*>();
        QVERIFY(organism);
        QTRY_COMPARE(organism->countLabel()->text(), QString("Notification (3)"));
        QCOMPARE(organism->cards()->model()->index(1, 0).data(NotificationListModel::BodyRole).toString(),
                 QString("line oneline twothree"));
        // The filter button is red while the full list is shown and dark grey while only unread
        // rows are.
        QCOMPARE(organism->filterButton()->labelColor(), QColor(0xE1, 0x1F, 0x26));

        // The back end does not filter by itself; the shorter list stands in for the filtered one
        // and makes the new count tell the two replies apart.
        backend->onJson("GET", kListPath, homefixture::listReply(homefixture::rows(1)));
        QTest::mouseClick(organism->filterButton(), Qt::LeftButton);
        QTRY_COMPARE(organism->countLabel()->text(), QString("Notification (1)"));
        QCOMPARE(backend->last().query, QString("q_status=Unread"));
        QCOMPARE(organism->filterButton()->labelColor(), QColor(0x3F, 0x3F, 0x3F));

        // Pressed twice: the full list again. A failed refresh keeps the list but the colour follows.
        backend->onJson("GET", kListPath, {{"status", false}}, 500);
        QTest::mouseClick(organism->filterButton(), Qt::LeftButton);
        // The last query was "q_status=Unread", so this match proves that the second press was
        // sent.
        QTRY_COMPARE(backend->last().query, QString("q_status="));
        QCoreApplication::processEvents();
        // The count stays at the single row from the earlier reply, because the 500 brought no
        // list to replace it.
        QCOMPARE(organism->countLabel()->text(), QString("Notification (1)"));
        QCOMPARE(organism->filterButton()->labelColor(), QColor(0xE1, 0x1F, 0x26));
    }

    void popupBodyKeepsTwoLines() {
        notification::DataElement n;
        // Only the body is set, so the entry also has to cope with every other field being left at
        // its default.
        n.body = QStringLiteral("first line\nsecond line\nthird line");
        PopupNotificationEntry entry(n, 350);
        QCOMPARE(entry.bodyLines().size(), 2);
        QCOMPARE(entry.bodyLines()[0], QString("first line"));
        // The second line has to keep its own words and end in an ellipsis, which tells the reader
        // that the third line was cut.
        QVERIFY(entry.bodyLines()[1].startsWith("second line"));
        QVERIFY(entry.bodyLines()[1].endsWith(QString::fromUtf8("…")));
        // 48 is a lower bound; the entry may grow taller with its text.
        QVERIFY(entry.height() >= 48);
    }

    void emailPattern_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("email");
        // Dots and a plus sign belong to the address, but the words around it do not.
        QTest::newRow("in a sentence") << "User sari.w+qb@mail.example.com has added you." << "sari.w+qb@mail.example.com";
        // With several addresses in the text the first one is taken.
        QTest::newRow("first of two") << "a@b.io and c@d.io" << "a@b.io";
        // A lone @ between spaces is no address, and the result is then an empty text.
        QTest::newRow("none") << "no address here @ all" << "";
        QTest::newRow("one-letter tld") << "x@y.z" << "";
    }
    void emailPattern() {
        QFETCH(QString, body);
        QFETCH(QString, email);
        QCOMPARE(NotificationTap::firstEmail(body), email);
    }
};

QB_TEST(NotificationViewTest)
#include "notification_view_test.moc"
