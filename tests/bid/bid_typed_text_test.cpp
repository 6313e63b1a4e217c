// A bid's client, site and history texts are shown as typed on the bid cards, in the record
// dialog's title and on the bid page.
#include "bid_fixture.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/bid/bid_detail.h"
#include "infrastructure/component/molekul/bid/bid_view.h"
#include "infrastructure/component/molekul/bid/card_content_bid.h"
#include "infrastructure/component/organism/bid/organism_bid.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "layout_checks.h"
#include "settle.h"
#include "test_registry.h"
#include "typed_text.h"

namespace {

using qb::Json;

// What a person typed into a bid: the client, the site and its address, the history.
const QStringList kTypedBidKeys{"client_name", "name", "desc", "address", "notes"};

// The list reply and the detail reply both pass through here with the same keys, so a card and the
// page opened from it carry the same typed texts.
Json typedBids(Json reply) { return typedtext::typedRecord(std::move(reply), kTypedBidKeys); }

// Read afresh after each step: the same call gives the bid screen, then the record dialog, then
// the bid page, as each comes to the front.
QWidget* typedBidTop() { return qb::Navigator::instance().currentWidget(); }

}  // namespace

class BidTypedTextTest : public QObject {
    Q_OBJECT
    bidfixture::BidRig rig;
    std::unique_ptr<qbtest::AttachedWindow> window;

private slots:
    void init() {
        QVERIFY(rig.start(this));
        Json list = sample::bidList("0");
        Json& rows = list["data"]["data"];
        // Cuts the sample list to its first row, so the test can wait for exactly one card and tap
        // it without choosing.
        rows = Json::array({rows[0]});
        rig.backend->onJson("GET", "/api/v1/bid/offer/index", typedBids(list));
        const QString id = QString::fromStdString(rows[0]["id"].get<std::string>());
        // Answers for the id taken from that row, so tapping the card finds a detail reply with
        // typed texts too.
        rig.backend->onJson("GET", "/api/v1/bid/" + id + "/show", typedBids(sample::bidDetail(id)));
        window = std::make_unique<qbtest::AttachedWindow>();
        window->window.resize(1300, 860);
        QVERIFY(window->exposed());
    }
    void cleanup() {
        // The rig stops while the window still exists; the window goes last.
        rig.stop();
        window.reset();
    }

    void typedTextIsShownAsTyped_data() {
        QTest::addColumn<QString>("screen");
        QTest::newRow("bid cards") << "cards";
        QTest::newRow("record dialog title") << "dialog";
        QTest::newRow("bid page") << "page";
    }
    // The three data rows share one path and leave it at different depths: "cards" returns at the
    // list, "dialog" after the tap, and "page" goes on through the dialog's survey entry.
    void typedTextIsShownAsTyped() {
        QFETCH(QString, screen);
        QVERIFY(rig.open());
        auto* bids = qobject_cast<BidScreen*>(typedBidTop());
        QVERIFY(bids);
        auto* view = qobject_cast<BidView*>(bids->body()->content()->current());
        QVERIFY(view);
        // The list reply arrives through the event loop, so the card is waited for before its
        // texts are checked.
        QTRY_COMPARE(view->frame()->cards().size(), qsizetype(1));
        if (screen == "cards") {
            QB_VERIFY_SHOWN_AS_TYPED(view);
            return;
        }
        auto& nav = qb::Navigator::instance();
        QWidget* card = view->frame()->cards().first();
        // Clicks at half the width and at most 10 pixels down: a card 12 pixels high is hit at 6.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, qMin(10, card->height() / 2)));
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        QVERIFY(typedBidTop()->findChild<QWidget*>("dialogHeading"));
        if (screen == "dialog") {
            QB_VERIFY_SHOWN_AS_TYPED(typedBidTop());
            return;
        }
        auto* choice = typedBidTop()->findChild<Subcategory*>("recordEntry Survey Report");
        QVERIFY(choice);
        choice->button()->click();
        QTRY_VERIFY(dynamic_cast<BidDetail*>(typedBidTop()));
        // Lets the newly opened page settle first, so the check reads its final texts.
        QVERIFY(qbtest::settle());
        QB_VERIFY_SHOWN_AS_TYPED(typedBidTop());
    }
};

#include "bid_typed_text_test.moc"
QB_TEST(BidTypedTextTest)
