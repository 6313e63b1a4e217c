// The bid list of the bid screen: heading, placeholders, empty states, card titles, search,
// the page bar, a card's tap through to the bid page, and the revision stages' spinner.
#include "bid_fixture.h"
#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/bid/bid_decision_area.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "infrastructure/component/molekul/bid/bid_view.h"
#include "infrastructure/component/molekul/bid/card_content_bid.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "infrastructure/component/organism/bid/organism_bid.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "platform/main_window.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QScrollArea>
#include <QPointer>
#include <QScrollBar>
#include <QToolButton>

namespace {

using qb::Json;

// Indexed by tab number: 0 offer, 1 revised, 2 rejected, 3 approval. The order must match the tabs
// given to selectMenu, since openWith and listLoads look paths up by tab.
const char* const kStagePaths[] = {"/api/v1/bid/offer/index", "/api/v1/bid/revised/index", "/api/v1/bid/rejected/index",
                                   "/api/v1/bid/approval/index"};

// A list reply of `rows` on page `page` of `last`, with the links the server sends.
Json listPage(Json rows, int page, int last) {
    const std::string path = "https://api.quorbit.example/api/v1/bid/offer/index";
    // The links hold one entry for "Previous", one per page and one for "Next". Page 3 of 5 gives
    // seven: "Previous" to page 2, the numbers 1 to 5 with 3 active, and "Next" to page 4. On the
    // first page "Previous" has a null url, and on the last page "Next" has one.
    auto url = [&](int p) { return Json(path + "?page=" + std::to_string(p)); };
    Json links = Json::array({{{"url", page > 1 ? url(page - 1) : Json()}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= last; ++p) links.push_back({{"url", url(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? url(page + 1) : Json()}, {"label", "Next &raquo;"}, {"active", false}});
    Json data{{"data", std::move(rows)},
              {"meta", {{"current_page", page}, {"last_page", last}, {"links", links}, {"per_page", 50}}}};
    // Wraps the rows and their meta as the payload of a successful reply, so the rows end up under
    // data.data, the same place the sample list keeps them.
    return sample::ok(std::move(data));
}

// Builds one row of a list reply. A null version stands for a row without one, and with site false
// the contact_address key is left out altogether rather than sent as null.
Json bidRow(const char* id, Json version, bool site, Json histories = Json::array({{{"desc", "Masuk tahap Offer"}}})) {
    Json row{{"id", id},           {"bid_no", "B-7"},     {"bid_version", std::move(version)}, {"status", "Bid"},
             {"status_sub", "Offer"}, {"client_name", "PT Sinar"}, {"histories", std::move(histories)}};
    if (site) row["contact_address"] = Json{{"id", "a"}, {"name", "Gudang Utara"}};
    return row;
}

}  // namespace

// Each test gets a fresh rig and main window from init. The usual path is to script the backend's
// replies, open the bid screen through the rig, wait until the controller is idle, and then read
// the widgets through view and frame, which look up the current screen on each call.
class BidViewTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;
    qb::MainWindow* window = nullptr;

    FakeBackend* backend() { return rig.backend; }
    static BidScreen* screen() { return qobject_cast<BidScreen*>(qb::Navigator::instance().currentWidget()); }
    // Null whenever something other than the bid screen is in front, such as the record dialog or
    // the bid page, so tests that need the list keep the frame or card pointer before they
    // navigate away.
    static BidView* view() {
        auto* s = qobject_cast<BidScreen*>(qb::Navigator::instance().currentWidget());
        return s ? qobject_cast<BidView*>(s->body()->content()->current()) : nullptr;
    }
    static PagedListFrame* frame() { return view() ? view()->frame() : nullptr; }
    // Card titles from top to bottom. It needs the bid screen in front with its list built, as
    // neither the frame nor the label is checked for null.
    static QStringList titles() {
        QStringList out;
        for (QWidget* card : frame()->cards()) out << card->findChild<QLabel*>("bidTitle")->text();
        return out;
    }
    // Clicks near the top edge: a card 105 high is hit 10 pixels down, a box 16 high at 8. A
    // failed check here returns from this helper alone, so the calling test runs on and is
    // reported as failed.
    static void tap(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, qMin(10, w->height() / 2)));
    }
    QList<RecordedRequest> listLoads(int tab = 0) { return backend()->requestsTo(QString::fromLatin1(kStagePaths[tab])); }
    // The reply is scripted before the screen opens, because opening already loads tab 0. Another
    // tab is loaded by selecting it and waiting for the controller to go idle, so callers can read
    // the cards or the empty state straight away.
    BidController* openWith(const Json& reply, int tab = 0) {
        backend()->onJson("GET", QString::fromLatin1(kStagePaths[tab]), reply);
        BidController* c = rig.open();
        if (tab) {
            c->selectMenu(tab);
            bidfixture::BidRig::idle(c);
        }
        return c;
    }

private slots:
    void init() {
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        // The navigator needs the window's page area and overlay before a test opens the screen,
        // since currentWidget and the dialogs are read through it.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1300, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    void cleanup() {
        rig.stop();
        // Detaches the navigator before the window is deleted; otherwise it would keep pointers to
        // a page area and an overlay that are gone.
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void headingPerTab_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("heading");
        QTest::newRow("0") << 0 << "Offer";
        QTest::newRow("1") << 1 << "Revise";
        QTest::newRow("2") << 2 << "Rejected";
        QTest::newRow("3") << 3 << "Approved";
    }
    // Tab 0 is selected explicitly too, so the four rows run the same steps although the screen
    // opens on that tab.
    void headingPerTab() {
        QFETCH(int, tab);
        QFETCH(QString, heading);
        BidController* c = rig.open();
        c->selectMenu(tab);
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(frame()->heading()->text(), heading);
        QCOMPARE(frame()->heading()->font(), headingB1.font());
        // A tab number beyond the last one falls back to the heading of the approved stage.
        QCOMPARE(BidView::headingOf(7), QString("Approved"));
    }

    // Ten placeholders while the list loads; the heading and the search stay.
    void placeholdersWhileLoading() {
        BidController* c = rig.open();
        // Holding the reply freezes the tab in its loading state, so the placeholders can be
        // counted without racing the answer.
        backend()->hold("GET", kStagePaths[1]);
        c->selectMenu(1);
        // Once one request is held, the revised list has been asked for and the view is waiting
        // for it.
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        const auto boxes = frame()->findChildren<ShimmerRowPlaceholder*>("bidListPlaceholder");
        QCOMPARE(boxes.size(), 10);
        QCOMPARE(boxes[0]->maximumHeight(), 105);
        QVERIFY(frame()->heading()->isVisibleTo(window));
        QVERIFY(frame()->search() && frame()->search()->isVisibleTo(window));
        // The body cannot be scrolled by a bar while placeholders stand in it.
        QCOMPARE(frame()->body()->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOff);
        QVERIFY(frame()->cards().isEmpty());
        // With the answer let through, the controller goes idle and the placeholders must be gone,
        // not just hidden: findChildren would still find hidden ones.
        backend()->release(0);
        QVERIFY(bidfixture::BidRig::idle(c));
        QVERIFY(frame()->findChildren<ShimmerRowPlaceholder*>("bidListPlaceholder").isEmpty());
    }

    void emptyStates_data() {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("icon");
        QTest::addColumn<int>("width");
        QTest::newRow("offer") << 0 << "No bid yet" << "When you have any bids, they\u2019ll show up here."
                               << "assets/icons/ic_bidzero.svg" << 180;
        QTest::newRow("revised") << 1 << "No bid revised yet" << "When you have any bids revised, they\u2019ll show up here."
                                 << "assets/icons/ic_bidrevisedzero.svg" << 160;
        QTest::newRow("rejected") << 2 << "No bid rejected yet"
                                  << "When you have any bids rejected, they\u2019ll show up here."
                                  << "assets/icons/ic_bidrejectedzero.svg" << 140;
        QTest::newRow("approved") << 3 << "No bid approved yet"
                                  << "When you have any bids approved, they\u2019ll show up here."
                                  << "assets/icons/ic_bidapprovedzero.svg" << 140;
    }
    // Each stage has its own title, text, picture and picture width. An empty page 1 of 1 is
    // loaded into the tab, and the blank screen is then read label by label.
    void emptyStates() {
        QFETCH(int, tab);
        QFETCH(QString, title);
        QFETCH(QString, desc);
        QFETCH(QString, icon);
        QFETCH(int, width);
        openWith(listPage(Json::array(), 1, 1), tab);
        auto* blank = frame()->findChild<ScreenBlank*>("bidListEmpty");
        QVERIFY(blank);
        QCOMPARE(blank->findChild<QLabel*>("screenBlankTitle")->text(), title);
        QCOMPARE(blank->findChild<QLabel*>("screenBlankDesc")->text(), desc);
        auto* picture = blank->findChild<QLabel*>("screenBlankIcon");
        QVERIFY(picture && Assets::exists(icon));
        // The width is measured in device-independent pixels, so a picture 360 pixels wide at a
        // ratio of 2 counts as 180.
        QCOMPARE(picture->pixmap().deviceIndependentSize().width(), qreal(width));
        // Compares the pixels with the same asset drawn at the same width and a ratio of 2, which
        // tells a wrong icon from a right one of equal size.
        QCOMPARE(picture->pixmap().toImage(), Assets::svg(icon, width, std::nullopt, 2.0).toImage());
        // No page bar on an empty list, although the reply carries links; the same reply with one
        // row does get one, as cardTitles checks.
        QVERIFY(!frame()->pageBar());
    }

    // Version and site vary independently. An absent version and version 1 both leave the title
    // without a version mark, version 3 adds "v3", and a missing site adds nothing, not even a
    // trailing space.
    void cardTitles_data() {
        QTest::addColumn<Json>("version");
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("title");
        QTest::newRow("no version, site") << Json() << true << "B-7 Gudang Utara";
        QTest::newRow("no version, no site") << Json() << false << "B-7";
        QTest::newRow("1, site") << Json(1) << true << "B-7 Gudang Utara";
        QTest::newRow("1, no site") << Json(1) << false << "B-7";
        QTest::newRow("3, site") << Json(3) << true << "B-7 v3 Gudang Utara";
        QTest::newRow("3, no site") << Json(3) << false << "B-7 v3";
    }
    // A reply far over the page size (a server that ignores it): the cards come as the body is
    // scrolled, the last row is reached, shown, and opens its bid.
    void aLongListReachesItsLastRow() {
        // Enough rows for many slices and groups of cards; the benchmark takes 4,000 (a whole
        // server page), which the sanitizer build cannot scroll through in its time.
        constexpr int kRows = 1000;
        // Rows are numbered from 0, so the last of 1000 is "b-999".
        const QString lastId = QStringLiteral("b-%1").arg(kRows - 1);
        Json rows = Json::array();
        for (int i = 0; i < kRows; ++i) {
            Json row = bidRow("x", 1, true);
            // Each row needs its own id and number, so that the card reached at the end can be
            // told apart and its tap traced to one bid.
            row["id"] = "b-" + std::to_string(i);
            row["bid_no"] = "B-" + std::to_string(i);
            rows.push_back(std::move(row));
        }
        BidController* c = openWith(listPage(std::move(rows), 1, 1));
        PagedListFrame* f = frame();
        QVERIFY(f);
        QVERIFY(!f->cards().isEmpty());
        // Fewer cards than rows right after loading shows that the list is built in slices and not
        // in one go.
        QVERIFY(f->cards().size() < kRows);
        QScrollBar* bar = f->body()->verticalScrollBar();
        // The comma expression scrolls to the current bottom on every try and then counts. Each
        // new slice moves the bottom further down, so a single jump would not reach the end; the
        // long timeout leaves room for slow builds.
        QTRY_VERIFY_WITH_TIMEOUT((bar->setValue(bar->maximum()), f->cards().size() == kRows), 120000);
        QWidget* last = f->cards().last();
        // The bottom may still move after the last card is made, so the scroll is repeated until
        // part of that card is really in view.
        QTRY_VERIFY((bar->setValue(bar->maximum()), !last->visibleRegion().isEmpty()));
        // The space after the number makes the match exact: "B-999 " does not match a title
        // starting with "B-9990".
        QVERIFY(last->findChild<QLabel*>("bidTitle")->text().startsWith(QStringLiteral("B-%1 ").arg(kRows - 1)));
        // Far from the view, the cards' groups are hidden, still holding their place.
        QVERIFY(!f->cards().first()->isVisible());
        // A hidden group with no height would shrink the content and make the scroll position
        // jump.
        QVERIFY(f->cards().first()->parentWidget()->height() > 0);
        bar->setValue(0);
        QVERIFY(f->cards().first()->isVisible());
        QVERIFY(!last->isVisible());
        bar->setValue(bar->maximum());
        // The show request is held so it can be counted while in flight; what the screen does with
        // the answer is not examined here.
        backend()->hold("GET", "/api/v1/bid/" + lastId + "/show");
        tap(last);
        // The last row's bid is asked for.
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        QCOMPARE(backend()->requestsTo("/api/v1/bid/" + lastId + "/show").size(), qsizetype(1));
        backend()->release(0);
        // Another list in its place drops all its cards, over later turns, and shows its own.
        QPointer<QWidget> dropped = last;
        // Keeps the first row and replaces the list with it, so the view has to swap 1000 cards
        // for one.
        c->list().bidList.assign({c->list().bidList.at(0)});
        QCOMPARE(f->cards().size(), qsizetype(1));
        QVERIFY(f->cards().first() != last);
        // At once: the old cards gone from sight and the scroll range the new list's.
        QVERIFY(!last->isVisible());
        // One card fits the body, so a maximum above 0 would mean the old cards still take up
        // room.
        QCOMPARE(bar->maximum(), 0);
        QVERIFY(f->cards().first()->isVisible());
        // The pointer turns null when the card is destroyed. That is waited for, because the old
        // cards are removed over several turns of the event loop.
        QTRY_VERIFY(!dropped);
    }

    // A short list replaced (as a card's own tap handler may do) leaves its cards hidden and
    // deletes them later, never while their handler may still run.
    void aShortListReplacedGoesLater() {
        BidController* c = openWith(listPage(Json::array({bidRow("x", 1, true)}), 1, 1));
        PagedListFrame* f = frame();
        QVERIFY(f);
        // A guarded pointer shows both stages: still set while the card is merely hidden, null
        // once it is deleted.
        QPointer<QWidget> old = f->cards().first();
        c->list().bidList.assign({c->list().bidList.at(0)});
        // The old card is still alive at this point, so its address cannot have been reused and
        // different pointers do mean a new card.
        QVERIFY(f->cards().first() != old.data());
        // No event loop turn lies between the replacement and this check, so a card deleted
        // directly, rather than later, would fail here.
        QVERIFY(old);
        QVERIFY(!old->isVisible());
        QTRY_VERIFY(!old);
    }

    // One row per case is loaded into the offer tab. Besides the title, the card's client, its
    // history text, the title's weight and the band's height are checked with each combination.
    void cardTitles() {
        QFETCH(Json, version);
        QFETCH(bool, site);
        QFETCH(QString, title);
        openWith(listPage(Json::array({bidRow("x", version, site)}), 1, 1));
        QCOMPARE(titles(), QStringList{title});
        QWidget* card = frame()->cards().first();
        QCOMPARE(card->findChild<QLabel*>("bidClient")->text(), QString("PT Sinar"));
        QCOMPARE(card->findChild<QLabel*>("bidHistory")->text(), QString("Masuk tahap Offer"));
        QCOMPARE(card->findChild<QLabel*>("bidTitle")->font().weight(), QFont::DemiBold);
        QCOMPARE(card->findChild<QWidget*>("bidCardBand")->height(), 30);
        QVERIFY(frame()->pageBar());
    }

    // Absent values inside the card read "null"; no history leaves its place empty.
    void absentCardTexts() {
        // The first row has no number, client or site, and its one history entry has no desc. The
        // second has a number and a site without a name, and no histories at all.
        Json row{{"id", "x"}, {"status", "Bid"}, {"histories", Json::array({{{"id", "h"}}})}};
        Json bare{{"id", "y"}, {"bid_no", "B-8"}};
        bare["contact_address"] = Json{{"id", "a"}};
        openWith(listPage(Json::array({row, bare}), 1, 1));
        // A missing number reads "null" by itself, while a site that is present but nameless adds
        // "null" after the number: "B-8 null".
        QCOMPARE(titles(), (QStringList{"null", "B-8 null"}));
        QCOMPARE(frame()->cards()[0]->findChild<QLabel*>("bidClient")->text(), QString("null"));
        QCOMPARE(frame()->cards()[0]->findChild<QLabel*>("bidHistory")->text(), QString("null"));
        QCOMPARE(frame()->cards()[1]->findChild<QLabel*>("bidHistory")->text(), QString());
    }

    // Typing and Enter do not search; the button asks page 1 with the text.
    void searchFromPageFour() {
        // Starts from page 4 so that the reset shows: a search that kept the current page would
        // ask for page 4 instead of 1.
        BidController* c = rig.open();
        c->fetchBidWithPagination(4);
        QVERIFY(bidfixture::BidRig::idle(c));
        InputVeltaroSufix* search = frame()->search();
        QTest::keyClicks(search->editor(), "Sinar");
        QTest::keyClick(search->editor(), Qt::Key_Return);
        // Neither the typed letters nor Enter may have started a load by now.
        QVERIFY(!c->list().isLoadingList());
        // Clears the record of opening and paging, so the single request counted below can only
        // come from the button.
        backend()->clearRequests();
        search->searchButton()->click();
        QVERIFY(bidfixture::BidRig::idle(c));
        QCOMPARE(listLoads().size(), qsizetype(1));
        QCOMPARE(listLoads()[0].queryValue("page"), QString("1"));
        QCOMPARE(listLoads()[0].queryValue("q_bid_no"), QString("Sinar"));
        QCOMPARE(c->list().bidPage(), 1);
    }

    // The asked column is the page the tap must request; 0 means that no request may go out, as
    // for "Previous" on page 1, whose url is null.
    void pageBarOnPageThreeOfFive_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("asked");
        QTest::newRow("next") << 3 << "Next &raquo;" << 4;
        QTest::newRow("previous") << 3 << "&laquo; Previous" << 2;
        QTest::newRow("number") << 3 << "5" << 5;
        QTest::newRow("previous without url") << 1 << "&laquo; Previous" << 0;
    }
    void pageBarOnPageThreeOfFive() {
        QFETCH(int, shown);
        QFETCH(QString, label);
        QFETCH(int, asked);
        // Answers with whatever page was asked for, out of 5. A missing or unreadable page number
        // converts to 0 and is raised to 1.
        backend()->onHandler("GET", kStagePaths[0], [](const RecordedRequest& r) {
            const int page = qMax(1, r.queryValue("page").toInt());
            return ScriptedReply::json(listPage(Json::array({bidRow("x", 1, true)}), page, 5));
        });
        BidController* c = rig.open();
        c->fetchBidWithPagination(shown);
        QVERIFY(bidfixture::BidRig::idle(c));
        const auto links = c->list().bidMeta().links;
        QWidget* box = nullptr;
        for (int i = 0; i < links.size(); ++i) {
            // Boxes and links run in the same order, so the index of a label finds its box. An
            // index beyond the boxes gives null, which the check after the loop catches.
            if (links[i].label == label) box = frame()->pageBar()->boxes().value(i);
            // The active link is the page shown, in red.
            if (links[i].active.value_or(false)) QCOMPARE(links[i].label.value_or(""), QString::number(shown));
        }
        QVERIFY(box);
        backend()->clearRequests();
        tap(box);
        if (asked) {
            QVERIFY(bidfixture::BidRig::idle(c));
            QTRY_COMPARE(listLoads().size(), qsizetype(1));
            QCOMPARE(listLoads()[0].queryValue("page"), QString::number(asked));
        } else {
            // A tap on a link without a url must leave the controller idle, send nothing and keep
            // the page shown.
            QVERIFY(!c->list().isLoadingList());
            QVERIFY(listLoads().isEmpty());
            QCOMPARE(c->list().bidPage(), shown);
        }
    }

    // A card's tap: the bid awaited, the dialog, the chosen report's page titled by the stage.
    void aCardOpensTheBidPage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("tile");
        QTest::addColumn<QString>("tabs");
        QTest::addColumn<QString>("title");
        QTest::newRow("offer, survey") << "Offer" << "Survey Report" << "SurveyReportContent" << "Bid Offer";
        QTest::newRow("sales revision, proposal") << "Sales Revision" << "Proposal Report" << "ProposalReportContent"
                                                  << "Project";
    }
    void aCardOpensTheBidPage() {
        QFETCH(QString, stage);
        QFETCH(QString, tile);
        QFETCH(QString, tabs);
        QFETCH(QString, title);
        Json row = sample::bidList("0")["data"]["data"][0];
        // Overwrites the stage of the sample row, which is what the title of the opened page is
        // derived from.
        row["status_sub"] = stage.toStdString();
        openWith(listPage(Json::array({row}), 1, 1));
        BidController* c = qb::Registry::instance().find<BidController>();
        auto& nav = qb::Navigator::instance();
        // Held so the moment between the tap and the dialog can be looked at: the veil covers the
        // list, and the dialog must wait for the bid's detail.
        backend()->hold("GET", "/api/v1/bid/b-101/show");
        tap(frame()->cards().first());
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        QVERIFY(screen()->body()->veil());
        QVERIFY(!nav.isDialog(nav.currentRouteId()));
        backend()->release(0);
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        // The bid opened with its card's id and stage.
        QCOMPARE(c->open().bidId(), QString("b-101"));
        QCOMPARE(c->statusSub()(), stage);
        // Checked before a report is chosen in the dialog, when the index still has its starting
        // value.
        QCOMPARE(c->open().reportIndex(), 0);
        QCOMPARE(c->isStatusCRM()(), QString("Bid"));
        QWidget* dialog = nav.currentWidget();
        QCOMPARE(dialog->findChild<QLabel*>("dialogHeading")->text(), QString("BID/2026/101 Pabrik Utama"));
        auto* choice = dialog->findChild<Subcategory*>("recordEntry " + tile);
        QVERIFY(choice);
        choice->button()->click();
        // The choice closes the dialog and brings the page to the front through the event loop, so
        // the page is fetched again from the navigator.
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        auto* page = dynamic_cast<BidDetail*>(nav.currentWidget());
        QCOMPARE(page->appBarTitle(), title);
        QCOMPARE(page->tabs()->objectName(), tabs);
        QTRY_COMPARE(backend()->requestsTo("/api/v1/lead/connection/index").size(), qsizetype(1));
    }

    // The panel's power line and date line of a bid.
    void thePanelsPowerAndDate_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::newRow("with zone") << "2024-03-06T01:00:00+07:00";
        QTest::newRow("without zone") << "2024-03-05T23:30:00";
    }
    void thePanelsPowerAndDate() {
        QFETCH(QString, createdAt);
        Json detail = sample::bidDetail("b-101");
        // Power and bill arrive as plain digit strings; the expected line groups their thousands
        // with dots, so "1500000" reads "1.500.000".
        detail["data"]["electrical_use"] = "2200";
        detail["data"]["estimated_monthly_bill"] = "1500000";
        detail["data"]["created_at"] = createdAt.toStdString();
        backend()->onJson("GET", "/api/v1/bid/b-101/show", detail);
        BidController* c = rig.open();
        c->fetchBidDetail("b-101");
        QVERIFY(bidfixture::BidRig::idle(c));
        // The detail has reached the model once its id is set; a page built earlier could show an
        // empty bid.
        QTRY_VERIFY(c->bidDetail()().id.has_value());
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        // Built directly on the stack from the controller's state, without the navigator, since
        // just its labels are read.
        BidDetail page(c, QStringLiteral("Bid Offer"));
        auto* power = page.findChild<FormList*>("bidDetailViewPower");
        QVERIFY(power);
        QCOMPARE(power->valueLabel()->text(), QString("2.200 kVA - Rp. 1.500.000"));
        QCOMPARE(page.findChild<QLabel*>("bidDetailViewDate")->text(), QString("Created at 05/03/2024"));
    }

    // "Cancel" sends nothing and keeps the page; while a confirmed decision runs a second press
    // sends nothing.
    void cancelAndASecondPress() {
        const QString path = "/api/v1/bid/offer/b-101/approve";
        // The backend refuses the approval, so after the confirmed press the page and the stage
        // must be unchanged, as the last checks demand.
        backend()->onJson("POST", path, Json{{"status", false}, {"message", "Not now"}});
        BidController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        // No card is tapped in this test, so the id, status and stage that a tap would set are put
        // in by hand before the page opens.
        c->open().bidId.set(c->open().ticket(), "b-101");
        c->open().isStatusCRM.set(c->open().ticket(), "Bid");
        c->open().statusSub.set(c->open().ticket(), "Offer");
        c->openBidPage(0);
        QTRY_VERIFY(dynamic_cast<BidDetail*>(nav.currentWidget()));
        // Kept to prove that the very same page comes back after the dialog, not a newly built
        // one.
        QWidget* page = nav.currentWidget();
        backend()->clearRequests();
        page->findChild<QAbstractButton*>("bidApprove")->click();
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        nav.currentWidget()->findChild<QAbstractButton*>("dialogOutlinedButton")->click();
        QTRY_VERIFY(!nav.isDialog(nav.currentRouteId()));
        QCOMPARE(nav.currentWidget(), page);
        // Gives a request queued by closing the dialog a chance to go out before the log is
        // checked for none.
        QCoreApplication::processEvents();
        QVERIFY(backend()->requestsTo(path).isEmpty());

        // Keeps the confirmed approval in flight, so the presses that follow fall within the time
        // it is being submitted.
        backend()->hold("POST", path);
        page->findChild<QAbstractButton*>("bidApprove")->click();
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        nav.currentWidget()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        QVERIFY(c->open().isSubmitting());
        // Approve and reject are both pressed while the step runs; neither may open a confirmation
        // dialog.
        page->findChild<QAbstractButton*>("bidApprove")->click();
        page->findChild<QAbstractButton*>("bidReject")->click();
        QVERIFY(!nav.isDialog(nav.currentRouteId()));
        backend()->release(0);
        QTRY_VERIFY(!c->open().isSubmitting());
        // Counts everything since the log was cleared: the cancelled try, the confirmed one and
        // the presses in between add up to one request.
        QCOMPARE(backend()->requestsTo(path).size(), qsizetype(1));
        QCOMPARE(nav.currentWidget(), page);
        QCOMPARE(c->statusSub()(), QString("Offer"));
    }

    // The revision stages show the spinner only while a step runs; the deciding stages their
    // buttons.
    void theRevisionSpinner_data() {
        // The spinner needs both a revision stage and a running step. Idle revision stages lack
        // the step, while "Offer" and "Rejected" lack the stage, so they show none even when
        // submitting.
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("submitting");
        QTest::addColumn<bool>("spinner");
        for (const char* stage : {"Proposal Revision", "Sales Revision"}) {
            QTest::addRow("%s idle", stage) << stage << false << false;
            QTest::addRow("%s submitting", stage) << stage << true << true;
        }
        QTest::newRow("Offer submitting") << "Offer" << true << false;
        QTest::newRow("Rejected submitting") << "Rejected" << true << false;
    }
    void theRevisionSpinner() {
        QFETCH(QString, stage);
        QFETCH(bool, submitting);
        QFETCH(bool, spinner);
        BidController* c = rig.open();
        c->open().statusSub.set(c->open().ticket(), stage);
        // Stage and submitting state are set before the area is made and no event loop turn
        // follows, so the spinner must come from building the area, not from a later update.
        c->open().isSubmitting = submitting;
        BidDecisionArea area(c);
        QCOMPARE(bool(area.findChild<QWidget*>("bidDecisionSpinner")), spinner);
    }
};

QB_TEST(BidViewTest)
#include "bid_view_test.moc"
