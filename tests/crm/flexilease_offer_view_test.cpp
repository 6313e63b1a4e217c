// The flexilease views over the CRM controller: ranges and end labels, drags by stage, the report
// twin's record and its direct-project notice.
#include "crm_fixture.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_chart.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_body.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_view.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "sample/bid_project_sample.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QTest>

using crmfixture::Rig;
using crmfixture::SnackRig;

namespace {
// The years count from 1 and each row has the same total, which keeps the expected columns easy to
// work out by hand.
QList<bid::rate_flexilease::Datum> rates(int count, const QString& total) {
    QList<bid::rate_flexilease::Datum> out;
    for (int i = 0; i < count; ++i) {
        bid::rate_flexilease::Datum row;
        row.year = i + 1;
        row.total = total;
        out.append(row);
    }
    return out;
}

// The marker keeps a label that was not found apart from one that is empty, and shows up in the
// failed comparison.
QString textOf(QWidget* view, const char* name) {
    auto* label = view->findChild<QLabel*>(QString::fromLatin1(name));
    return label ? label->text() : QStringLiteral("<missing>");
}

// Drags a slider to `position` and lets it go, as the mouse would.
void dragTo(QSlider* slider, int position) {
    // The order matters: Qt reports a move just while the slider is held down, and setting it up
    // again emits the release, on which the views save.
    slider->setSliderDown(true);
    slider->setSliderPosition(position);
    slider->setSliderDown(false);
}
}  // namespace

// init opens the CRM over a fake rate table, openBid writes known terms into the controller, and
// the views are then built on the stack and driven through their sliders and chart. Results are
// read from the controller's state, the labels and the recorded requests. Since the views are not
// shown, sizes and visibility need care in the tests that use them.
class FlexileaseOfferViewTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Set in init from the opened CRM and used by openBid, so it is null before init has run.
    CrmController* crm = nullptr;

    // A bid of Rp 1 billion with a minimum deposit of 30 %, ten rate rows of 200 (millions).
    void openBid(const QString& stage) {
        // Writes the bid, its rates and its terms, then the stage and the "Bid" status. It
        // overwrites the bid id and the status, so a test that needs other values must set them
        // after this call. With 30 % over 4 years the columns are -220, -140, -60 and 20.
        bid::BidDetailRecord bid;
        bid.totalFinal = QStringLiteral("1000000000.00");
        bid.depositMin = QStringLiteral("30.00");
        crm->bids().bidDetail.set(crm->bids().ticket(), bid);
        crm->bids().bidId.set(crm->bids().ticket(), QStringLiteral("41"));
        crm->bids().flexiLeaseRate.assign(rates(10, QStringLiteral("200.00")));
        crm->bids().depositAdjustment.set(crm->bids().ticket(), 30);
        crm->bids().durationAdjustment.set(crm->bids().ticket(), 4);
        crm->shared().statusSub.set(crm->shared().ticket(), stage);
        crm->shared().isStatusCRM.set(crm->shared().ticket(), QStringLiteral("Bid"));
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        // The same rows for the controller's own first load and for the reload each view starts:
        // that first load can still be answered after a test has set the rates.
        qb::Json rows = qb::Json::array();
        for (int year = 1; year <= 10; ++year) rows.push_back({{"id", std::to_string(year)}, {"year", year}, {"total", "200.00"}});
        rig.backend->onJson("GET", "/api/v1/flexilease_rate/index", crm_samples::envelope(true, "Success", {{"data", rows}}));
        crm = rig.openCrm();
        QVERIFY(crm);
    }
    void cleanup() { rig.stop(); }

    void eachBuildReloadsTheRateTable() {
        openBid("Offer");
        FlexileaseOfferContentOfferView view(*crm);
        // The count grows by one with each view, although openBid has already filled the rates.
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/flexilease_rate/index").size(), 1);
        FlexileaseOfferReportView twin(*crm);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/flexilease_rate/index").size(), 2);
    }

    void rangesAndEndLabels() {
        openBid("Offer");
        FlexileaseOfferContentOfferView view(*crm);
        FlexileaseOfferBody* body = view.body();
        QCOMPARE(textOf(&view, "depositMinLabel"), "30%");
        QCOMPARE(textOf(&view, "depositMaxLabel"), "100%");
        QCOMPARE(textOf(&view, "durationMinLabel"), "0yr");
        QCOMPARE(textOf(&view, "durationMaxLabel"), "10yr");
        QCOMPARE(body->depositMinimum(), 30.0);
        // The slider's 100 steps spread over the range from the minimum to 100 %, here 0.7 % a
        // step. The fraction is cut off, not rounded.
        QCOMPARE(body->depositAt(0), 30);
        QCOMPARE(body->depositAt(1), 30);  // 30.7
        QCOMPARE(body->depositAt(2), 31);  // 31.4
        QCOMPARE(body->depositAt(100), 100);
        // The stored terms computed: four years at 30 %.
        QCOMPARE(body->chart()->columns().size(), 4);
        // The rate at 30 % is 0.4, so year 1 is 200 - (80% of nothing more than) 120 - 300 = -220,
        // and each later year adds 80 up to 20.
        QCOMPARE(body->chart()->columns().first().total, -220.0);
        QCOMPARE(crm->bids().currentTotal(), 20.0);
        QCOMPARE(textOf(&view, "flexileaseSummaryRow2Middle"), "6.7%");
        QCOMPARE(FlexileaseChart::columnColor(-220.0), QColor::fromRgba(KitColor::brandRed));
        // Zero counts as a saving: just negative totals are red.
        QCOMPARE(FlexileaseChart::columnColor(0), QColor::fromRgba(KitColor::successGreen));
    }

    void dragsWriteTermsOnlyInOffer_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("writes");
        QTest::newRow("Offer") << "Offer" << true;
        QTest::newRow("Approval") << "Approval" << false;
        QTest::newRow("Proposal Revision") << "Proposal Revision" << false;
    }
    void dragsWriteTermsOnlyInOffer() {
        QFETCH(QString, stage);
        QFETCH(bool, writes);
        openBid(stage);
        FlexileaseOfferReportView view(*crm);
        auto* body = view.body();
        // The duration slider counts in tenths of a year, and the stored term is the whole years,
        // so 75 becomes 7.
        dragTo(body->durationSlider(), 75);  // 7.5 years
        dragTo(body->depositSlider(), 2);    // 31.4 %
        QCOMPARE(crm->bids().durationAdjustment(), writes ? 7 : 4);
        QCOMPARE(crm->bids().depositAdjustment(), writes ? 31 : 30);
        // The chart follows the stored term, not the position of the slider: outside Offer it
        // keeps its four columns.
        QCOMPARE(body->chart()->columns().size(), writes ? 7 : 4);
        if (!writes) QCOMPARE(body->durationSlider()->value(), 40);  // back on the stored term
    }

    void releaseInOfferSavesThenReloads_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("snack");
        QTest::newRow("accepted") << 200 << "Flexilease Offer Updated";
        QTest::newRow("server error") << 500 << "An unknown network error has occurred";
    }
    void releaseInOfferSavesThenReloads() {
        QFETCH(int, status);
        QFETCH(QString, snack);
        // A sample id is used because the view reloads the bid after saving, and that needs a full
        // detail record to answer with.
        const QString id = sample::bidIds().first();
        rig.backend->onJson("GET", "/api/v1/bid/" + id + "/show", sample::bidDetail(id));
        rig.backend->onJson("PUT", "/api/v1/bid/flexilease/" + id + "/update",
                            {{"status", status == 200}, {"message", status == 200 ? "Success" : "Server Error"}}, status);
        openBid("Offer");
        // Must come after openBid, which sets the id to 41; the prepared paths would not match
        // that one.
        crm->bids().bidId.set(crm->bids().ticket(), id);
        FlexileaseOfferContentOfferView view(*crm);
        // Drops what opening and building have asked for, so the counts below belong to the drags.
        rig.backend->clearRequests();
        dragTo(view.body()->durationSlider(), 60);
        // Saving starts within the release itself, without a turn of the event loop, so the next
        // drag surely falls into it.
        QVERIFY(view.isSaving());
        dragTo(view.body()->depositSlider(), 10);  // a second release while saving sends nothing
        QTRY_VERIFY(!view.isSaving());
        const auto puts = rig.backend->requestsTo("/api/v1/bid/flexilease/" + id + "/update");
        QCOMPARE(puts.size(), 1);
        QCOMPARE(puts.first().formValue("flexilease_duration_year"), "6");
        // Position 10 would be 37 %, but the one request carries the 30 % that stood when the
        // first drag was released.
        QCOMPARE(puts.first().formValue("deposit_percent"), "30");
        // The bid is loaded again in both rows, so a refused save also ends on the terms the
        // backend holds.
        QCOMPARE(rig.backend->requestsTo("/api/v1/bid/" + id + "/show").size(), 1);
        QCOMPARE(rig.snacks.value(0), snack);
        // The reload put the bid's stored terms back: the larger of deposit and minimum, its years.
        QCOMPARE(crm->bids().depositAdjustment(), 20);
        QCOMPARE(crm->bids().durationAdjustment(), 5);
        // Five years are position 50, so the slider moved back from the 60 it was dragged to.
        QCOMPARE(view.body()->durationSlider()->value(), 50);
    }

    void releaseOutsideOfferSendsNothing() {
        openBid("Approval");
        FlexileaseOfferContentOfferView view(*crm);
        // The view's own rate request has to be in before the list is cleared; arriving later, it
        // would be taken for one sent by the drag.
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/flexilease_rate/index").size(), 1);
        rig.backend->clearRequests();
        dragTo(view.body()->durationSlider(), 60);
        QVERIFY(!view.isSaving());
        // An absent request can be claimed just after everything under way has had time to finish.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requests().isEmpty());
    }

    void failedRateReloadKeepsComputing() {
        openBid("Offer");
        // The rates the bid's opening loaded are what the failed reload must keep.
        QTRY_COMPARE(crm->bids().flexiLeaseRate.size(), 10);
        // Registered once the ten rows are in, so that the reload started by the view is the one
        // that fails.
        rig.backend->onJson("GET", "/api/v1/flexilease_rate/index", {{"status", false}}, 500);
        FlexileaseOfferReportView view(*crm);
        QTRY_COMPARE(rig.backend->requestsTo("/api/v1/flexilease_rate/index").size(), 1);
        // A request is recorded before its answer is handled; checking the rates straight away
        // could pass before the failure has arrived.
        QVERIFY(qbtest::settle());
        QCOMPARE(crm->bids().flexiLeaseRate.size(), 10);
        QCOMPARE(textOf(&view, "durationMaxLabel"), "10yr");
        QCOMPARE(view.body()->chart()->columns().size(), 4);
    }

    void twinReadsTheProjectUnlessBidAndShowsTheDirectNotice() {
        // The bid keeps its minimum of 30 %, so the label of 25 % further down can come just from
        // the project record.
        openBid("Offer");
        project::ProjectDetailRecord project;
        project.totalFinal = QStringLiteral("0.00");
        project.depositMin = QStringLiteral("25.00");
        crm->projects().projectDetail.set(crm->projects().ticket(), project);
        // Follows openBid, which writes "Bid", and precedes the twin, which reads its record by
        // this status.
        crm->shared().isStatusCRM.set(crm->shared().ticket(), QStringLiteral("Project"));
        FlexileaseOfferReportView twin(*crm);
        QCOMPARE(textOf(&twin, "depositMinLabel"), "25%");
        QCOMPARE(textOf(&twin, "flexileaseSummaryRow0Value"), "0,00 IDR");
        QCOMPARE(textOf(&twin, "flexileaseSummaryRow2Middle"), "0.0%");  // no deposit to divide by
        QVERIFY(!twin.findChild<QWidget*>("flexileaseDirectNotice"));

        crm->projects().directProject.set(crm->projects().ticket(), true);
        auto* notice = twin.findChild<QWidget*>("flexileaseDirectNotice");
        QVERIFY(notice);
        // The twin is not shown, so isVisible would be false for the notice and the body alike;
        // isVisibleTo asks whether each would be seen if the twin were.
        QVERIFY(notice->isVisibleTo(&twin));
        QVERIFY(!twin.body()->isVisibleTo(&twin));
    }

    void tappedColumnShowsItsSaving() {
        openBid("Offer");
        // Without a deposit the rate is 0.1, so the first column is 10 % of 15,000,000, the
        // 1,500,000 that the tooltip must repeat.
        crm->bids().depositAdjustment.set(crm->bids().ticket(), 0);
        crm->bids().flexiLeaseRate.assign(rates(3, QStringLiteral("15000000.00")));
        FlexileaseOfferReportView view(*crm);
        FlexileaseChart* chart = view.body()->chart();
        // The view has not been shown or laid out, so the chart gets a size of its own for its
        // columns to have an area to tap.
        chart->resize(480, 300);
        QCOMPARE(chart->columns().first().total, 1500000.0);
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->columnRect(0).center().toPoint());
        QCOMPARE(chart->tooltipText(), "Cummulative saving: 1500000.0");
    }
};

QB_TEST(FlexileaseOfferViewTest)
#include "flexilease_offer_view_test.moc"
