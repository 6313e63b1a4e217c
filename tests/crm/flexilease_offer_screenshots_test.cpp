// Pictures of the flexilease views for a look by eye (under Xvfb): written into
// $QUORBIT_SCREENSHOT_DIR (skipped without it).
#include "crm_fixture.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_chart.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_body.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_view.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "test_registry.h"

#include <QDir>
#include <QTest>

using crmfixture::Rig;

// Writes PNGs of the flexilease views when QUORBIT_SCREENSHOT_DIR is set (run under Xvfb).
class FlexileaseScreenshots : public QObject {
    Q_OBJECT
    Rig rig;
    // Read again in init for each test; when it is empty the test is skipped before the rig
    // starts.
    QString dir;

    // The fixed size keeps the pictures comparable between runs, and the wait lets the shown view
    // paint before it is grabbed. The folder has to exist, as saving does not create it. A failed
    // save leaves just this function, so the caller goes on to the next picture.
    void shoot(QWidget* view, const QString& name) {
        view->resize(1000, 640);
        view->show();
        QTest::qWait(300);
        QVERIFY(view->grab().save(QDir(dir).filePath("flexilease_" + name + ".png")));
    }
    // Sets up one bid of 1.25 billion with a deposit of 35 % over 8 years. Stage and minimum
    // deposit vary between the pictures. Call it before building the view that is to show these
    // terms.
    void terms(CrmController* crm, const QString& stage, const QString& depositMin) {
        bid::BidDetailRecord bid;
        bid.totalFinal = QStringLiteral("1250000000.00");
        bid.depositMin = depositMin;
        crm->bids().bidDetail.set(crm->bids().ticket(), bid);
        // The views reload the rate table when built: the back end serves it.
        qb::Json rows = qb::Json::array();
        // The totals rise from 192.00 in year 1 to 300.00 in year 10, so the columns do not grow
        // by equal steps.
        for (int year = 1; year <= 10; ++year)
            rows.push_back({{"id", std::to_string(year)}, {"year", year},
                            {"total", std::to_string(180 + year * 12) + ".00"}});
        rig.backend->onJson("GET", "/api/v1/flexilease_rate/index",
                            crm_samples::envelope(true, "Success", {{"data", rows}}));
        crm->bids().depositAdjustment.set(crm->bids().ticket(), 35);
        crm->bids().durationAdjustment.set(crm->bids().ticket(), 8);
        crm->shared().statusSub.set(crm->shared().ticket(), stage);
        crm->shared().isStatusCRM.set(crm->shared().ticket(), QStringLiteral("Bid"));
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        dir = qEnvironmentVariable("QUORBIT_SCREENSHOT_DIR");
        if (dir.isEmpty()) QSKIP("QUORBIT_SCREENSHOT_DIR not set");
        QVERIFY(rig.start(this));
    }
    void cleanup() { rig.stop(); }

    void views() {
        CrmController* crm = rig.openCrm();
        QVERIFY(crm);
        terms(crm, "Offer", "30.00");
        FlexileaseOfferContentOfferView offer(*crm);
        // Without the ten rows of the reload the picture could show an unfinished chart.
        QTRY_COMPARE(crm->bids().flexiLeaseRate.size(), 10);
        shoot(&offer, "offer");
        auto* chart = offer.body()->chart();
        // Index 4 is the fifth column; the tap opens its tooltip for the second picture.
        QTest::mouseClick(chart, Qt::LeftButton, {}, chart->columnRect(4).center().toPoint());
        shoot(&offer, "offer_tooltip");
        terms(crm, "Approval", "25.00");
        FlexileaseOfferReportView twin(*crm);
        shoot(&twin, "twin_approval");
        // The same twin is pictured again after the flag changes, which shows it switching while
        // it is open.
        crm->projects().directProject.set(crm->projects().ticket(), true);
        shoot(&twin, "direct_project");
    }
};

QB_TEST(FlexileaseScreenshots)
#include "flexilease_offer_screenshots_test.moc"
