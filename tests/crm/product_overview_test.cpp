// The product tab of the proposal page and its report twin: the body by lead type and stage, the
// group cards and amounts, the discount, the Direct/Indirect switch, the shop's round trip and
// the quotation dialogs.
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/extentions/animated_toggle.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/product_overview_proposal_report_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_parts.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_proposal_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/quotation_dialogs.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "product_overview_samples.h"
#include "report_test_host.h"
#include "sample/bid_project_sample.h"
#include "settle.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include "platform/tab_state.h"

using crmfixture::SnackRig;
using qb::Json;
namespace pos = product_overview_samples;

namespace {

// Stands in for the desktop while a test runs: it notes what was to be opened and opens nothing.
// The tests compare these lists, so the order and the number of entries matter.
struct FakeDesktop : qb::Desktop {
    QStringList urls;
    QStringList files;
    QStringList picked;
    QStringList extensions;
    bool openUrl(const QUrl& url) override {
        urls << url.toString();
        return true;
    }
    bool openFile(const QString& path) override {
        files << path;
        return true;
    }
    // Returns whatever the test put in `picked`, without applying the filter; the filter itself is
    // kept so that uploadDialog() can check it. An empty `picked` acts as a file dialog closed
    // without a choice.
    QStringList pickFiles(QWidget*, const QString&, const QStringList& ext, bool) override {
        extensions = ext;
        return picked;
    }
};

// The stages whose record is a bid. Every other stage, "Commission Revision" included, counts as a
// lead in showPath(), serve() and recordFor().
bool isBidStage(const QString& stage) {
    return stage == u"Proposal Revision" || stage == u"Sales Revision" || stage == u"Offer" || stage == u"Approval";
}

// The address the view is expected to load for a stage. "Offer" with 9123 gives
// /api/v1/bid/9123/show, "Commission" with 9121 gives /api/v1/lead/commission/9121/edit. "Draft"
// falls through to the proposal address, but no test waits for a load in that stage.
QString showPath(const QString& stage, const QString& id) {
    if (isBidStage(stage)) return "/api/v1/bid/" + id + "/show";
    if (stage == u"Commission") return "/api/v1/lead/commission/" + id + "/edit";
    return "/api/v1/lead/proposal/" + id + "/show";
}

// Accepts a null widget, so a findChild() result can be passed straight in. A missing label gives
// "<missing>", which keeps it apart from a label that exists with an empty text, a case several
// tests expect.
QString overviewTextOf(QWidget* w, const char* name) {
    auto* l = w ? w->findChild<QLabel*>(QString::fromLatin1(name)) : nullptr;
    return l ? l->text() : QStringLiteral("<missing>");
}

// Returns the texts of all labels that share the object name, not the names themselves. Unlike
// overviewTextOf() it needs a widget that is not null.
QStringList childNames(QWidget* w, const char* name) {
    QStringList out;
    for (QLabel* l : w->findChildren<QLabel*>(QString::fromLatin1(name))) out << l->text();
    return out;
}

// A missing button fails the test but returns only from press(), so the caller's next lines still
// run. click() does nothing on a disabled button; twinReadsTheRecordOfItsKind() relies on that.
void press(QWidget* root, const char* name) {
    auto* b = root ? root->findChild<QAbstractButton*>(QString::fromLatin1(name)) : nullptr;
    QVERIFY2(b, name);
    b->click();
}

// The cards of the group column, in their order.
QStringList cardOrder(QWidget* view) {
    // No group column gives an empty list, the same as a column without cards. Layout items that
    // hold no widget, such as spacers, are skipped.
    QStringList out;
    auto* column = view->findChild<QWidget*>(QStringLiteral("costGroups"));
    if (!column) return out;
    for (int i = 0; i < column->layout()->count(); ++i)
        if (QWidget* w = column->layout()->itemAt(i)->widget()) out << w->objectName();
    return out;
}

// `price` fills both text fields after the quantity. The amount a card shows is still quantity
// times price: 2 and "1500000.00" give IDR 3.000.000.
CrmCostLine line(const QString& type, const QString& name, qint64 qty, const QString& price) {
    return CrmCostLine{QStringLiteral("k"), type, QStringLiteral("it"), name, qty, price, price, 0};
}

// The samples run from oldest to newest, so they are walked backwards, and entries of another
// category are dropped. `count` is the number of quotations: with 3, the first entry of the result
// is q3.
QList<crm::lead_document::Datum> documents(const QString& id, int count) {
    QList<crm::lead_document::Datum> out;
    const Json docs = pos::quotations(id, count, QStringLiteral("https://files.quorbit.test/"));
    // Newest first, as the controller lists them.
    for (auto it = docs.rbegin(); it != docs.rend(); ++it)
        if (it->value("category", std::string()) == "Quotation")
            out << *qb::fromJson<crm::lead_document::Datum>(*it);
    return out;
}

}  // namespace

// Each test gets a fresh rig, controller and desktop. Tests of the proposal page call serve(),
// build the view and then settle(), so the data passes through the controller's real load; tests
// of the report twin and the cards put values straight into a ReportTestHost and need no back end
// reply.
class ProductOverviewTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    CrmController* c = nullptr;
    FakeDesktop desktop;

    // `record` served for `stage` and the record opened as the view would find it.
    void serve(const QString& stage, const QString& id, const Json& record, int quotations = 0) {
        // Both routes must be in place before the test builds the view, because building it starts
        // the load. The stage alone decides the kind, and just the id of that kind is set.
        rig.backend->onJson("GET", showPath(stage, id), sample::ok(record));
        rig.backend->onJson("GET", "/api/v1/lead/docs/" + id + "/index",
                            sample::ok(pos::quotations(id, quotations, rig.backend->baseUrl() + "files/")));
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().isStatusCRM.set(c->shared().ticket(), isBidStage(stage) ? QStringLiteral("Bid") : QStringLiteral("Lead"));
        if (isBidStage(stage)) c->bids().bidId.set(c->bids().ticket(), id);
        else c->shared().leadId.set(c->shared().ticket(), id);
    }
    // Waits for the request first: the loading flag is also false before a load begins, so the
    // flag alone could pass too early. Stage and id must match those given to serve(), and the
    // stage must be one that loads, or the first wait runs into its timeout. A timeout returns
    // from settle() only.
    void settle(const QString& stage, const QString& id) {
        QTRY_VERIFY(!rig.backend->requestsTo(showPath(stage, id)).isEmpty());
        QTRY_VERIFY(!c->shared().isLoadingDetail());
    }
    // One bid sample serves all four bid stages and one lead sample the rest, so the stage inside
    // the record is overwritten to agree with the one being tested.
    Json recordFor(const QString& stage) {
        Json r = isBidStage(stage) ? pos::revisionBid() : pos::indirectLead();
        r["status_sub"] = stage.toStdString();
        return r;
    }

private slots:
    void initTestCase() { crmfixture::installRoutes(); }
    void init() {
        QVERIFY(rig.start(this));
        c = rig.openCrm();
        QVERIFY(c);
        // Drops the addresses and files recorded by the previous test, since the member outlives
        // it.
        desktop = {};
        qb::Desktop::setInstance(&desktop);
    }
    void cleanup() {
        // The instance is a member of this object, so the global pointer to it is taken back after
        // each test.
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    // Rows are grouped by what decides the body. A direct lead gets its own body whether or not it
    // has lines, so those rows carry none; an indirect one depends on stage, lines and the
    // changing flag.
    void bodyByLeadTypeAndStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("leadType");  // "" leaves `lead_type` out
        QTest::addColumn<bool>("costs");
        QTest::addColumn<bool>("changing");
        QTest::addColumn<QString>("body");
        QTest::addColumn<bool>("setting");  // "Setting Product Final" (direct) or "Change products"
        for (const char* stage : {"Proposal", "Proposal Revision"})
            QTest::addRow("direct in %s", stage) << stage << "Direct" << false << false << "productDirectBody" << true;
        for (const char* stage : {"Commission", "Sales Revision", "Offer", "Approval", "Draft"})
            QTest::addRow("direct in %s", stage) << stage << "Direct" << false << false << "productDirectBody" << false;
        // A record without `lead_type` counts as direct, even though this one has lines.
        QTest::newRow("no lead type") << "Proposal" << "" << true << false << "productDirectBody" << true;
        // The changing flag replaces the body in "Proposal" only. The next row sets the same flag
        // in "Proposal Revision" and still expects the usual layout.
        QTest::newRow("changing products") << "Proposal" << "Indirect" << true << true << "productsChanging" << false;
        QTest::newRow("flag unread in revision")
            << "Proposal Revision" << "Indirect" << true << true << "productLayout" << true;
        for (const char* stage : {"Proposal", "Proposal Revision"}) {
            QTest::addRow("lines in %s", stage) << stage << "Indirect" << true << false << "productLayout" << true;
            QTest::addRow("no lines in %s", stage)
                << stage << "Indirect" << false << false << "productsEmptyWithButton" << false;
        }
        for (const char* stage : {"Commission", "Sales Revision", "Offer", "Approval"}) {
            QTest::addRow("lines in %s", stage) << stage << "Indirect" << true << false << "productLayout" << false;
            QTest::addRow("no lines in %s", stage) << stage << "Indirect" << false << false << "productsEmpty" << false;
        }
        // In "Draft" an indirect lead shows neither its lines nor an empty state with a button,
        // although this one has lines.
        QTest::newRow("indirect in Draft") << "Draft" << "Indirect" << true << false << "productsNone" << false;
    }
    void bodyByLeadTypeAndStage() {
        QFETCH(QString, stage);
        QFETCH(QString, leadType);
        QFETCH(bool, costs);
        QFETCH(bool, changing);
        QFETCH(QString, body);
        QFETCH(bool, setting);
        const QString id = isBidStage(stage) ? pos::kRevisionBid : pos::kIndirectLead;
        Json r = recordFor(stage);
        if (leadType.isEmpty()) r.erase("lead_type");
        else r["lead_type"] = leadType.toStdString();
        if (!costs) r["costs"] = Json::array();
        serve(stage, id, r);
        const bool direct = leadType != u"Indirect";
        // In "Commission" and "Draft" the load does not set the direct flag, so the test sets the
        // right value itself. Elsewhere it starts wrong: an indirect lead in "Proposal" begins
        // with the flag true, and the row passes only if the load turns it to false.
        const bool loadsTheFlag = stage != u"Commission" && stage != u"Draft";
        // Where the load reads `lead_type`, it decides; the flag starts the other way.
        c->record().isProductDirect.set(c->record().ticket(), loadsTheFlag ? !direct : direct);
        c->record().isChangingProducts.set(c->record().ticket(), changing);
        // These stages take the lead from the detail state. "Draft" has no load to wait for, so
        // the record has to be there before the view is built.
        if (stage == u"Draft" || stage == u"Commission")
            c->detail().leadDetail.set(c->detail().ticket(), *qb::fromJson<crm::lead_detail::DataDetail>(r));
        ProductOverviewProposalView view(*c);
        if (stage != u"Draft") settle(stage, id);
        QCOMPARE(view.body()->objectName(), body);
        // The view is never shown here, so isVisible() would be false for every child.
        // isVisibleTo() tells whether the row would show if the view did.
        QCOMPARE(view.findChild<QWidget*>("productToggleRow")->isVisibleTo(&view),
                 stage == u"Proposal" || stage == u"Proposal Revision");
        // Only the button that belongs to the lead type is looked up. "no lines in Proposal"
        // expects false although its body has a button, because that one does not go by the name
        // "changeProductsButton".
        const char* extra = direct ? "settingProductFinal" : "changeProductsButton";
        QCOMPARE(view.findChild<QWidget*>(extra) != nullptr, setting);
        // With lines to show, the discount panel comes and goes together with the change button.
        // The role is left as the rig set it; discountPanelForAdministratorsOnly() covers the
        // other roles.
        if (body == u"productLayout") QCOMPARE(view.findChild<QWidget*>("discountPanel") != nullptr, setting);
    }

    // Each loading stage asks for two things, the list of its kind and the record itself.
    // "Commission Revision" has no loader, so its list of paths is empty.
    void eachBuildLoadsTheStagesRecord_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("paths");
        QTest::newRow("Proposal") << "Proposal" << QStringList{"/api/v1/lead/index", "/api/v1/lead/proposal/9121/show"};
        QTest::newRow("Commission") << "Commission"
                                    << QStringList{"/api/v1/lead/index", "/api/v1/lead/commission/9121/edit"};
        QTest::newRow("Offer") << "Offer" << QStringList{"/api/v1/bid/index", "/api/v1/bid/9123/show"};
        QTest::newRow("Commission Revision") << "Commission Revision" << QStringList{};
    }
    // Both ids are set on purpose: the path requested then shows which of them the stage picked.
    // No record is served, as the test counts requests and does not look at the replies.
    void eachBuildLoadsTheStagesRecord() {
        QFETCH(QString, stage);
        QFETCH(QStringList, paths);
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->shared().leadId.set(c->shared().ticket(), pos::kIndirectLead);
        c->bids().bidId.set(c->bids().ticket(), pos::kRevisionBid);
        qb::TabState tabs(4);
        // The product tab is made current before the view exists, so the jumps to 0 and back below
        // are a real departure and return.
        tabs.jumpTo(2);
        ProductOverviewProposalView view(*c);
        // A loader marks its start at once; in another stage nothing starts.
        QCOMPARE(c->shared().isLoadingDetail(), !paths.isEmpty());
        view.reloadOnReturnTo(&tabs, 2);
        tabs.jumpTo(0);
        tabs.jumpTo(2);  // back on the tab: built anew, loaded again
        // One request comes from the constructor and one from the return, so exactly 2 also shows
        // that leaving the tab loads nothing. For an empty list the loop checks nothing, and the
        // loading flag above is the check.
        for (const QString& path : paths) QTRY_COMPARE(rig.backend->requestsTo(path).size(), 2);
    }

    // The column has a fixed order of groups. A line whose type matches none of the named groups
    // lands in "Others", which is where the delivery and permit lines of the sample appear.
    void groupsKeepTheirOrderAndOthersTakesTheRest() {
        serve("Proposal", pos::kIndirectLead, pos::indirectLead());
        ProductOverviewProposalView view(*c);
        settle("Proposal", pos::kIndirectLead);
        QCOMPARE(cardOrder(&view), QStringList({"costGroupHarvest", "costGroupConvert", "costGroupStore", "costGroupEnjoy",
                                                "costGroupAccessories", "costGroupStandardPackage", "costGroupOthers"}));
        auto* others = view.findChild<QWidget*>("costGroupOthers");
        QCOMPARE(childNames(others, "costLineName"), QStringList({"Jasa Pengiriman Kupang", "Biaya Perizinan PLN"}));
        auto* enjoy = view.findChild<QWidget*>("costGroupEnjoy");
        // Amounts are quantity times price with dots between thousands: 2 x 1,500,000 is shown as
        // IDR 3.000.000. The group has this one line, so its total is the same.
        QCOMPARE(overviewTextOf(enjoy, "costLineAmount"), QString("IDR 3.000.000"));
        QCOMPARE(overviewTextOf(enjoy, "costLineQtyPrice"), QString("2 x 1.500.000"));
        QCOMPARE(overviewTextOf(enjoy, "costGroupTotal"), QString("IDR 3.000.000"));
        QCOMPARE(overviewTextOf(view.findChild<QWidget*>("costGroupHarvest"), "costGroupTotal"),
                 productoverview::idr(double(c->record().totalAmountHarvest())));
        // 110,000,000 + 10,200,000 = 120,200,000. The check above only ties the card to the
        // controller's total; this one ties that total to the sample's lines.
        QCOMPARE(c->record().totalAmountHarvest(), 40 * 2750000LL + 24 * 425000LL);
    }

    // A price read by the lead's rule shows its amount; one that reads as nothing leaves that line's
    // figures empty and the rest of the lead loads; a line without `price` counts 0.
    void leadPricesThatReadAndThatDoNot_data() {
        QTest::addColumn<QString>("price");
        QTest::addColumn<QString>("amount");
        QTest::addColumn<QString>("qtyPrice");
        QTest::addColumn<QString>("total");
        // The text is read as 250 in spite of its second ".00", so the line comes to 2 x 250 =
        // 500.
        QTest::newRow("250.00.00") << "250.00.00" << "IDR 500" << "2 x 250" << "IDR 500";
        // The unreadable price leaves "2 x" with nothing after it, while the group total still
        // counts the line as 0.
        QTest::newRow("abc") << "abc" << "" << "2 x" << "IDR 0";
        // A null string, unlike an empty one, tells the test to remove the keys from the record
        // altogether.
        QTest::newRow("no price") << QString() << "IDR 0" << "2 x 0" << "IDR 0";
    }
    void leadPricesThatReadAndThatDoNot() {
        QFETCH(QString, price);
        QFETCH(QString, amount);
        QFETCH(QString, qtyPrice);
        QFETCH(QString, total);
        Json r = pos::indirectLead();
        // This single line replaces all the sample's lines, so the total of the "Enjoy" card is
        // this line's amount and nothing else.
        r["costs"] = Json::array({{{"id", "k1"}, {"type", "Enjoy"}, {"item_id", "e1"}, {"item_name", "Inverter"},
                                   {"qty", 2}, {"price", price.toStdString()}, {"amount", price.toStdString()}}});
        if (price.isNull()) {
            r["costs"][0].erase("price");
            r["costs"][0].erase("amount");
        }
        serve("Proposal", pos::kIndirectLead, r);
        ProductOverviewProposalView view(*c);
        settle("Proposal", pos::kIndirectLead);
        QVERIFY(!c->record().isProductDirect());  // the record's own `lead_type` was read
        auto* enjoy = view.findChild<QWidget*>("costGroupEnjoy");
        QVERIFY(enjoy);
        QCOMPARE(overviewTextOf(enjoy, "costLineName"), QString("Inverter"));
        QCOMPARE(overviewTextOf(enjoy, "costLineAmount"), amount);
        QCOMPARE(overviewTextOf(enjoy, "costLineQtyPrice"), qtyPrice);
        QCOMPARE(overviewTextOf(enjoy, "costGroupTotal"), total);
    }

    void theFooterShowsTheHostsTotal() {
        ReportTestHost h;
        h.storeTotal = 123456;  // not the lines' sum: the card shows the host's member
        // The card is made without a parent, so the unique_ptr owns it and deletes it at the end
        // of the test.
        std::unique_ptr<QWidget> card(
            productoverview::getCostGroup(h, "Store", {line("Store", "Baterai", 2, "1500000.00"), line("Store", "", 2, "")}));
        // The two lines add up to 3,000,000 + 0, so 123.456 can only have come from the host.
        QCOMPARE(overviewTextOf(card.get(), "costGroupTotal"), QString("IDR 123.456"));
        QCOMPARE(childNames(card.get(), "costLineAmount"), QStringList({"IDR 3.000.000", "IDR 0"}));
        // No name and no price: an empty name and 2 x 0.
        QCOMPARE(childNames(card.get(), "costLineName"), QStringList({"Baterai", ""}));
        QCOMPARE(childNames(card.get(), "costLineQtyPrice"), QStringList({"2 x 1.500.000", "2 x 0"}));
        // Any other name is the "Others" card with its total.
        h.otherTotal = 5;
        std::unique_ptr<QWidget> other(productoverview::getCostGroup(h, "X", {}));
        QCOMPARE(overviewTextOf(other.get(), "costGroupTotal"), QString("IDR 5"));
        // Compares addresses, not contents: an unknown name must resolve to the very same entry as
        // "Others", so costGroupOf() has to go on returning a reference to shared data.
        QCOMPARE(&productoverview::costGroupOf("X"), &productoverview::costGroupOf("Others"));
    }

    // Gross is the final amount plus the discount: 100 + 10 = 110 for the lead, 200 + 20 = 220 for
    // the bid and 1,000,000 + 250,000 = 1,250,000 for the project. A kind that is neither lead nor
    // bid reads the project.
    void twinReadsTheRecordOfItsKind_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("gross");
        QTest::newRow("Lead") << "Lead" << "IDR 110";
        QTest::newRow("Bid") << "Bid" << "IDR 220";
        QTest::newRow("Project") << "Project" << "IDR 1.250.000";
        QTest::newRow("another kind") << "Survey" << "IDR 1.250.000";
    }
    // All three records are filled at once with different amounts, so the gross figure alone tells
    // which one the twin read.
    void twinReadsTheRecordOfItsKind() {
        QFETCH(QString, kind);
        QFETCH(QString, gross);
        ReportTestHost h;
        h.kind = kind;
        h.stage = QStringLiteral("Draft");
        crm::lead_detail::DataDetail lead;
        // One blank line is enough to get the layout instead of the empty state; the amounts come
        // from the record's own fields.
        lead.costs.resize(1);
        lead.amountFinal = QStringLiteral("100.00");
        lead.discountAmount = QStringLiteral("10.00");
        h.lead = lead;
        bid::BidDetailRecord bid;
        bid.costs.resize(1);
        bid.amountFinal = QStringLiteral("200.00");
        bid.discountAmount = QStringLiteral("20.00");
        h.bid = bid;
        // The project's own amounts, which the lines do not add up to; no discount percent.
        project::ProjectDetailRecord project;
        project.costs.resize(1);
        project.amountFinal = QStringLiteral("1000000.00");
        project.discountAmount = QStringLiteral("250000.00");
        project.vatAmount = QStringLiteral("110000.00");
        project.totalFinal = QStringLiteral("1110000.00");
        project.quotation = QStringLiteral("https://files.quorbit.test/quotations/PRJ-1.pdf");
        h.project = project;
        h.store.assign({line("Store", "Baterai", 1, "5.00")});
        ProductOverviewProposalReportView view(h);
        QCOMPARE(view.body()->objectName(), QString("productLayout"));
        QCOMPARE(overviewTextOf(view.findChild<QWidget*>("grossAmountRow"), "tileAmountValue"), gross);
        // The checks below use the project's figures, so the lead and bid rows end here.
        if (kind == u"Lead" || kind == u"Bid") return;
        auto* discount = view.findChild<QWidget*>("discountAmountRow");
        // The project has no discount percent, and the label then says 0% even though a discount
        // amount is shown beside it.
        QCOMPARE(overviewTextOf(discount, "tileAmountName"), QString("Discount Amount (0%)"));
        QCOMPARE(overviewTextOf(discount, "tileAmountValue"), QString("IDR 250.000"));
        QCOMPARE(overviewTextOf(view.findChild<QWidget*>("totalAmountRow"), "tileAmountValue"), QString("IDR 1.000.000"));
        QCOMPARE(overviewTextOf(view.findChild<QWidget*>("vatAmountRow"), "tileAmountName"), QString("VAT (11%)"));
        // The three figures fit together: 1,000,000 after the discount plus 110,000 VAT is the
        // 1,110,000 shown as the total.
        QCOMPARE(overviewTextOf(view.findChild<QWidget*>("vatAmountRow"), "tileAmountValue"), QString("IDR 110.000"));
        QCOMPARE(overviewTextOf(view.findChild<QWidget*>("totalIncludingVatRow"), "tileAmountValue"), QString("IDR 1.110.000"));
        QCOMPARE(cardOrder(&view), QStringList({"costGroupStore"}));
        QVERIFY(!view.findChild<QWidget*>("changeProductsButton"));
        QVERIFY(!view.findChild<QWidget*>("discountPanel"));
        QVERIFY(view.findChild<QAbstractButton*>("printQuatationButton")->isEnabled());
        press(&view, "printQuatationButton");
        QCOMPARE(desktop.urls, QStringList({"https://files.quorbit.test/quotations/PRJ-1.pdf"}));
        // Without a quotation, or with an address the browser may not get, the button shows
        // disabled and nothing opens.
        for (const std::optional<QString>& quotation : {std::optional<QString>(), std::optional<QString>(QString()),
                                                        std::optional<QString>(QStringLiteral("file:///etc/passwd"))}) {
            // Each change goes through update() on the live view, and the button is looked up anew
            // each time because the body may have been rebuilt. The count stays at 1, the address
            // opened before the loop.
            h.project.update([&](auto& p) { p.quotation = quotation; });
            QTRY_VERIFY(!view.findChild<QAbstractButton*>("printQuatationButton")->isEnabled());
            press(&view, "printQuatationButton");
            QCOMPARE(desktop.urls.size(), 1);
        }
        // No lines: the plain empty state, whatever the stage.
        h.stage = QStringLiteral("Proposal");
        // In this stage the proposal page shows "productsEmptyWithButton" for a lead without
        // lines; the twin leaves the button out because it offers no editing.
        h.project.update([](auto& p) { p.costs.clear(); });
        QCOMPARE(view.body()->objectName(), QString("productsEmpty"));
    }

    // The button is absent while there are no quotations and appears once the list is assigned, so
    // the view has to follow the host's list after it is built. A press opens the first entry, q3
    // of three, directly in the browser; on the proposal page the button of the same name opens a
    // dialog.
    void twinDirectBoxAndNewestQuotation() {
        ReportTestHost h;
        h.productDirect = true;
        h.finalPrice = QStringLiteral("427.350.000");
        ProductOverviewProposalReportView view(h);
        QCOMPARE(overviewTextOf(view.body(), "finalPriceHeading"), QString("Product Final"));
        QCOMPARE(overviewTextOf(view.body(), "finalPriceValue"), QString("IDR 427.350.000"));
        QVERIFY(!view.findChild<QWidget*>("quotationButton"));
        h.quotations.assign(documents(pos::kDirectLead, 3));
        press(&view, "quotationButton");
        QCOMPARE(desktop.urls, QStringList({h.quotations().first().file.value()}));
        QVERIFY(desktop.urls.first().endsWith("9122-q3.pdf"));
        QVERIFY(!qb::Navigator::instance().isDialog(qb::Navigator::instance().currentRouteId()));
    }

    void orderDetailCountsAMissingAmountAsZero() {
        // Only the final amount is given. The missing discount adds nothing, so gross is 100 + 0,
        // and the missing total is shown as IDR 0 instead of being worked out from the other
        // figures.
        std::unique_ptr<QWidget> panel(productoverview::orderDetailPanel({.hasCosts = true, .amountFinal = "100.00"}));
        QCOMPARE(overviewTextOf(panel->findChild<QWidget*>("grossAmountRow"), "tileAmountValue"), QString("IDR 100"));
        QCOMPARE(overviewTextOf(panel->findChild<QWidget*>("totalIncludingVatRow"), "tileAmountValue"), QString("IDR 0"));
    }

    // Every keystroke is judged on the whole text, and a text that is not a number from 1 to 100
    // without a leading zero empties the field; the earlier value does not come back. Typing "100"
    // passes through 1 and 10, which are both allowed.
    void discountFieldKeepsOneToHundred_data() {
        QTest::addColumn<QString>("start");
        QTest::addColumn<int>("caret");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("result");
        QTest::newRow("1") << "" << 0 << "1" << "1";
        QTest::newRow("50") << "" << 0 << "50" << "50";
        QTest::newRow("100") << "" << 0 << "100" << "100";
        QTest::newRow("0") << "" << 0 << "0" << "";
        // Adding "1" at the end of "10" gives 101, one above the limit.
        QTest::newRow("101") << "10" << 2 << "1" << "";
        // The caret stands before the 5, so the "0" makes the text "05"; it is refused although
        // its value would be 5.
        QTest::newRow("05") << "5" << 0 << "0" << "";
    }
    void discountFieldKeepsOneToHundred() {
        QFETCH(QString, start);
        QFETCH(int, caret);
        QFETCH(QString, typed);
        QFETCH(QString, result);
        serve("Proposal", pos::kIndirectLead, pos::indirectLead());
        c->shared().userRole = QStringLiteral("Administrator");
        ProductOverviewProposalView view(*c);
        view.resize(900, 640);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        settle("Proposal", pos::kIndirectLead);
        // Set only after settle(), so that the load cannot overwrite the starting text. It goes
        // into the controller's text, which the field edits, and the result is read back from
        // there.
        c->record().discountPercent.current()->setText(start);
        auto* field = view.findChild<InputVeltaroText*>("discountPercentField");
        QVERIFY(field);
        auto* editor = qobject_cast<QLineEdit*>(field->editor());
        QVERIFY(editor);
        // Comes after the text is set, because giving a QLineEdit a new text moves its caret to
        // the end, and the "05" row needs it at the start.
        editor->setCursorPosition(caret);
        QTest::keyClicks(editor, typed);
        QCOMPARE(c->record().discountPercent.text(), result);
    }

    void discountPanelForAdministratorsOnly_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<bool>("shown");
        QTest::newRow("Administrator") << "Administrator" << true;
        QTest::newRow("Sales Veltaro") << "Sales Veltaro" << false;
        QTest::newRow("no role") << "" << false;
    }
    // The role is set before the view is built. It governs the discount panel only: the change
    // button and the Direct/Indirect switch are there for every role tested.
    void discountPanelForAdministratorsOnly() {
        QFETCH(QString, role);
        QFETCH(bool, shown);
        serve("Proposal", pos::kIndirectLead, pos::indirectLead());
        c->shared().userRole = role;
        ProductOverviewProposalView view(*c);
        settle("Proposal", pos::kIndirectLead);
        QCOMPARE(view.findChild<QWidget*>("discountPanel") != nullptr, shown);
        QVERIFY(view.findChild<QWidget*>("changeProductsButton"));
        QVERIFY(view.findChild<QWidget*>("productToggleRow")->isVisibleTo(&view));
    }

    // The two addresses take the discount in different forms: the lead's as the text "15", the
    // revision's as the number 15.
    void discountSubmitByStage_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("path");
        QTest::addColumn<bool>("asNumber");
        QTest::newRow("Proposal") << "Proposal" << "/api/v1/lead/cost/9121/update" << false;
        QTest::newRow("Proposal Revision") << "Proposal Revision" << "/api/v1/bid/proposal_revision/9123/cost/update"
                                           << true;
    }
    void discountSubmitByStage() {
        QFETCH(QString, stage);
        QFETCH(QString, path);
        QFETCH(bool, asNumber);
        const Json discount = asNumber ? Json(15) : Json("15");
        const QString id = isBidStage(stage) ? pos::kRevisionBid : pos::kIndirectLead;
        serve(stage, id, recordFor(stage));
        rig.backend->onJson("PUT", path, Json{{"status", true}, {"message", "Success"}});
        c->shared().userRole = QStringLiteral("Administrator");
        ProductOverviewProposalView view(*c);
        settle(stage, id);
        // Entered after settle(), as the load may fill this field from the record.
        c->record().discountPercent.current()->setText(QStringLiteral("15"));
        press(view.body(), "discountSubmitButton");
        QTRY_COMPARE(rig.backend->requestsTo(path).size(), 1);
        const Json sent = rig.backend->requestsTo(path).first().json;
        QCOMPARE(sent["discount_percent"], discount);
        // The cost lines travel along with the discount. They are not sent in card order: the
        // first one is an "Accessories" line, while the column of cards starts with "Harvest".
        QVERIFY(!sent["cost"].empty());
        const Json first = sent["cost"][0];
        QCOMPARE(first["item_id"], Json("pr-p7"));
        QCOMPARE(first["qty"], Json(120));
        QCOMPARE(first["type"], Json("Accessories"));
    }

    void toggleAsksAndFollowsTheReload_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void toggleAsksAndFollowsTheReload() {
        QFETCH(bool, accepted);
        Json direct = pos::directLead();
        serve("Proposal", pos::kDirectLead, direct);
        const QString update = "/api/v1/lead/9122/update/partial";
        ProductOverviewProposalView view(*c);
        view.resize(900, 640);
        view.show();
        QVERIFY(QTest::qWaitForWindowExposed(&view));
        settle("Proposal", pos::kDirectLead);
        // The tab's load also asks for the lead list; the body is rebuilt once it lands, so the
        // switch is taken only after that.
        QTRY_VERIFY(!rig.backend->requestsTo(crmfixture::kLeadIndex).isEmpty());
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        QTRY_VERIFY(!c->leads().isLoadingLead());
        QCoreApplication::processEvents();
        // Taken only after the list has landed and pending events have run, so the pointer belongs
        // to the body that stays for the tap.
        AnimatedToggle* toggle = view.toggle();
        FakeBackend* b = rig.backend;
        bool positiveWhenAsked = false;
        // On acceptance the handler swaps the served record before it replies, so the reload that
        // follows finds the lead as indirect. `positiveWhenAsked` is captured by reference and
        // starts as false, so it can become true only if the request really arrived while the
        // switch was still on its old side.
        b->onHandler("PUT", update, [b, direct, accepted, toggle, &positiveWhenAsked](const RecordedRequest&) {
            positiveWhenAsked = toggle->positive();
            Json now = direct;
            now["lead_type"] = "Indirect";
            if (accepted) b->onJson("GET", "/api/v1/lead/proposal/9122/show", sample::ok(now));
            return ScriptedReply::json(Json{{"status", accepted}, {"message", "x"}});
        });
        QVERIFY(toggle->positive());
        QCOMPARE(c->record().amountFinal.text(), QString("385.000.000"));
        // Forgets the loads made so far, so the counts below cover only what the tap causes.
        rig.backend->clearRequests();
        const QRectF track = toggle->trackRect();
        // A point 8 pixels inside the right end of the track, at mid height.
        const QPointF beside(track.right() - 8, track.center().y());
        // The knob slides for 250 ms after the loaded record sets its side; a tap on the knob does
        // nothing, so the tap waits until it has left that spot.
        QTRY_VERIFY(!toggle->knobRect().contains(beside));
        QTest::mouseClick(toggle, Qt::LeftButton, {}, beside.toPoint());
        QTRY_COMPARE(rig.backend->requestsTo(update).size(), 1);
        QVERIFY(positiveWhenAsked);  // the tap alone does not move the thumb
        const Json sent = rig.backend->requestsTo(update).first().json;
        // The amount loses its dots, "385.000.000" becoming "385000000", and both figures are sent
        // as text.
        QCOMPARE(sent, Json({{"amount_final", "385000000"}, {"vat", "11"}, {"lead_type", "Indirect"}}));
        // The switch moves only when the reloaded record says so. This lead has no lines, so as an
        // indirect one it gets the empty state with the button.
        if (accepted) {
            QTRY_VERIFY(!toggle->positive());
            QTRY_COMPARE(view.body()->objectName(), QString("productsEmptyWithButton"));
            QVERIFY(rig.snacks.contains("Indirect Product Successfully"));
        } else {
            // The message is awaited first, since it shows that the refusal was handled. Checked
            // earlier, the lines below would pass merely because nothing had happened yet.
            QTRY_VERIFY(rig.snacks.contains("Indirect Product Unsuccessfully"));
            QVERIFY(toggle->positive());
            QCOMPARE(rig.backend->requestsTo("/api/v1/lead/proposal/9122/show").size(), 0);
            QCOMPARE(view.body()->objectName(), QString("productDirectBody"));
        }
    }

    // The record is a bid in revision, but the final price goes to the lead's partial update
    // address with the bid's id, 9123. The dots are taken out, so "1.250.000" is sent as
    // "1250000".
    void submitFinalProductSendsDirect() {
        serve("Proposal Revision", pos::kRevisionBid, [] {
            Json r = pos::revisionBid();
            r["lead_type"] = "Direct";
            return r;
        }());
        const QString update = "/api/v1/lead/9123/update/partial";
        rig.backend->onJson("PUT", update, Json{{"status", true}, {"message", "Success"}});
        ProductOverviewProposalView view(*c);
        settle("Proposal Revision", pos::kRevisionBid);
        c->record().amountFinal.current()->setText(QStringLiteral("1.250.000"));
        press(view.body(), "submitFinalProductButton");
        QTRY_COMPARE(rig.backend->requestsTo(update).size(), 1);
        QCOMPARE(rig.backend->requestsTo(update).first().json["lead_type"], Json("Direct"));
        QCOMPARE(rig.backend->requestsTo(update).first().json["amount_final"], Json("1250000"));
    }

    // The lead's shop gets no discount, even though the field holds 15. A revision passes it as a
    // number, and an empty field becomes 0.
    void shopRoundTrip_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("discount");
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("Proposal") << "Proposal" << "15"
                                  << QVariantMap{{"inCRM", true}, {"leadId", pos::kIndirectLead}};
        QTest::newRow("Proposal Revision")
            << "Proposal Revision" << "15"
            << QVariantMap{{"inBid", true}, {"bidId", pos::kRevisionBid}, {"discountPercent", 15}};
        QTest::newRow("revision, empty discount")
            << "Proposal Revision" << "" << QVariantMap{{"inBid", true}, {"bidId", pos::kRevisionBid}, {"discountPercent", 0}};
    }
    void shopRoundTrip() {
        QFETCH(QString, stage);
        QFETCH(QString, discount);
        QFETCH(QVariantMap, args);
        crmfixture::addTestRoute("/productclient");
        const QString id = isBidStage(stage) ? pos::kRevisionBid : pos::kIndirectLead;
        serve(stage, id, recordFor(stage));
        ProductOverviewProposalView view(*c);
        settle(stage, id);
        c->record().discountPercent.current()->setText(discount);
        rig.backend->clearRequests();
        // -1 stands for "never cleared", so the check for 1 further down also fails if the flag is
        // left on.
        int loadsWhenCleared = -1;
        QObject listening;
        // Notes how many record loads had been requested at the moment the changing flag went back
        // to false.
        c->record().isChangingProducts.listen(&listening, [&] {
            if (!c->record().isChangingProducts()) loadsWhenCleared = int(rig.backend->requestsTo(showPath(stage, id)).size());
        });
        press(view.body(), "changeProductsButton");
        auto& nav = qb::Navigator::instance();
        QCOMPARE(nav.currentName(), QString("/productclient"));
        QCOMPARE(nav.arguments(), args);
        QVERIFY(c->record().isChangingProducts());
        // Checked for "Proposal" only, because in a revision the flag does not change the body.
        if (stage == u"Proposal") QCOMPARE(view.body()->objectName(), QString("productsChanging"));
        QVERIFY(nav.pop(true));
        // Coming back from the shop loads the record twice. Together with the 1 noted by the
        // listener this fixes the order: first load, flag cleared, second load.
        QTRY_COMPARE(rig.backend->requestsTo(showPath(stage, id)).size(), 2);
        QCOMPARE(loadsWhenCleared, 1);
        QTRY_VERIFY(!c->shared().isLoadingDetail());
        QCOMPARE(view.body()->objectName(), QString("productLayout"));
        crmfixture::installRoutes();
    }

    // The newest quotation has its own card and the others form the history, 66 pixels each up to
    // 200. Four documents give 3 x 66 = 198, which still fits; five would need 264, so the list
    // stops at 200 and scrolls.
    void historyByDocumentCount_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("height");  // 0: no history
        QTest::newRow("1") << 1 << 0;
        QTest::newRow("2") << 2 << 66;
        QTest::newRow("3") << 3 << 132;
        QTest::newRow("4") << 4 << 198;
        QTest::newRow("5") << 5 << 200;
    }
    void historyByDocumentCount() {
        QFETCH(int, count);
        QFETCH(int, height);
        c->documents().quatationList.assign(c->documents().ticket(), documents(pos::kDirectLead, count));
        std::unique_ptr<QWidget> body(QuotationDialogs::quotationBody(c));
        body->resize(560, 500);
        body->show();
        // Heights and the scroll range are known only once the layout has run, so the body is
        // really shown before it is measured.
        QVERIFY(QTest::qWaitForWindowExposed(body.get()));
        auto* inClient = body->findChild<QWidget*>("inClientCard");
        QVERIFY(inClient);
        QCOMPARE(overviewTextOf(inClient, "quotationDate"), QuotationDialogs::dateText(c->documents().quatationList().first().createdAt.value()));
        // The current quotation cannot be deleted here; only the cards of the history have the
        // delete button.
        QVERIFY(!inClient->findChild<QWidget*>("quotationDelete"));
        auto* history = body->findChild<QScrollArea*>("historyList");
        QCOMPARE(history != nullptr, height > 0);
        QCOMPARE(body->findChild<QWidget*>("historyLabel") != nullptr, height > 0);
        // With one document there is no list, and the lines below would use a null pointer.
        if (!history) return;
        QCOMPARE(history->height(), height);
        QCOMPARE(history->findChildren<QWidget*>("historyCard").size(), count - 1);
        for (QWidget* card : history->findChildren<QWidget*>("historyCard"))
            QVERIFY(card->findChild<QWidget*>("quotationDelete"));
        QCOMPARE(history->verticalScrollBar()->maximum() > 0, count == 5);
    }

    void dateText_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("text");
        // A time without a zone is shown unchanged. The next row has one and is turned into UTC:
        // 23:15 at +07:00 is 16:15 on the same day.
        QTest::newRow("as written") << "2026-03-04 10:15:00" << "04 March 2026 - 10:15:00";
        QTest::newRow("zone on its UTC clock") << "2026-03-04T23:15:00.000000+07:00" << "04 March 2026 - 16:15:00";
        // Text that is no date gives an empty string, just as an empty input does.
        QTest::newRow("unreadable") << "yesterday" << "";
        QTest::newRow("none") << "" << "";
    }
    void dateText() {
        QFETCH(QString, createdAt);
        QFETCH(QString, text);
        QCOMPARE(QuotationDialogs::dateText(createdAt), text);
    }

    void deletingAHistoryEntry_data() {
        QTest::addColumn<bool>("accepted");
        QTest::newRow("accepted") << true;
        QTest::newRow("refused") << false;
    }
    void deletingAHistoryEntry() {
        QFETCH(bool, accepted);
        serve("Proposal", pos::kDirectLead, pos::directLead(), 2);
        FakeBackend* b = rig.backend;
        // On acceptance the document list is replaced before the reply goes out, so a list fetched
        // afterwards already lacks the entry. On refusal the old list stays in place.
        b->onHandler("DELETE", "/api/v1/lead/docs/q1/delete", [b, accepted](const RecordedRequest&) {
            if (accepted) {
                Json docs = pos::quotations("9122", 2, b->baseUrl() + "files/");
                docs.erase(docs.begin());  // the older one, "q1"
                b->onJson("GET", "/api/v1/lead/docs/9122/index", sample::ok(docs));
            }
            return ScriptedReply::json(Json{{"status", accepted}, {"message", "x"}});
        });
        ProductOverviewProposalView view(*c);
        settle("Proposal", pos::kDirectLead);
        QCOMPARE(c->documents().quatationList.size(), 2);
        press(view.body(), "quotationButton");
        auto& nav = qb::Navigator::instance();
        QWidget* dialog = nav.currentWidget();
        QVERIFY(dialog->findChild<QWidget*>("historyLabel"));
        // Of the two quotations only the older, q1, is in the history, so there is just one card
        // and the address of the request is certain.
        press(dialog->findChild<QWidget*>("historyCard"), "quotationDelete");
        QWidget* confirm = nav.currentWidget();
        QVERIFY(confirm != dialog);
        QCOMPARE(overviewTextOf(confirm, "dialogTitle"), QString("Are you sure to delete document "));
        // The roles of the buttons are easy to mix up: in this confirmation the outlined button
        // deletes and the filled one cancels.
        auto* del = confirm->findChild<QAbstractButton*>("dialogOutlinedButton");
        QCOMPARE(qobject_cast<KitButton*>(del)->look().text, QString("Delete "));
        QCOMPARE(qobject_cast<KitButton*>(confirm->findChild<QAbstractButton*>("dialogFilledButton"))->look().text,
                 QString("Cancel"));
        del->click();
        // The confirmation closes at once, without waiting for the reply, and leaves the quotation
        // dialog on top.
        QCOMPARE(nav.currentWidget(), dialog);
        QTRY_COMPARE(b->requestsTo("/api/v1/lead/docs/q1/delete").size(), 1);
        if (accepted) {
            // The dialog stays open and follows the list: with one quotation left the history and
            // its label disappear.
            QTRY_VERIFY(!dialog->findChild<QWidget*>("historyLabel"));
            QVERIFY(rig.snacks.contains("Delete document successful"));
            QCOMPARE(c->documents().quatationList.size(), 1);
        } else {
            // Waiting for the message ensures that the refusal has arrived before the list is
            // checked to be unchanged.
            QTRY_VERIFY(rig.snacks.contains("Delete document unsuccessful"));
            QCOMPARE(c->documents().quatationList.size(), 2);
            QVERIFY(dialog->findChild<QWidget*>("historyLabel"));
        }
    }

    void uploadDialog() {
        serve("Proposal", pos::kDirectLead, pos::directLead(), 1);
        ProductOverviewProposalView view(*c);
        settle("Proposal", pos::kDirectLead);
        auto& nav = qb::Navigator::instance();
        const int base = nav.depth();
        // Whatever was picked before, the dialog opens without a file; "Save" then only closes.
        c->documents().imageFile = QStringLiteral("/tmp/old.pdf");
        press(view.body(), "uploadQuotationButton");
        QWidget* dialog = nav.currentWidget();
        QVERIFY(c->documents().imageFile().isEmpty());
        QVERIFY(dialog->findChild<QWidget*>("uploadFileButton"));
        press(dialog, "dialogFilledButton");
        QCOMPARE(nav.depth(), base);
        // Gives a request that might have been started the time to show up; a count of 0 taken
        // right after the click would prove little.
        QVERIFY(qbtest::settle());
        QCOMPARE(rig.backend->requestsTo("/api/v1/lead/docs/store").size(), 0);

        QTemporaryDir dir;
        const QString file = dir.filePath("penawaran final.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4 penawaran");
        // Closed before the upload so that the content is flushed to disk. The temporary directory
        // must live to the end of the test, because the file is picked once more below.
        f.close();
        desktop.picked = {file};
        FakeBackend* b = rig.backend;
        // The new document is added at the end because the samples run from oldest to newest. The
        // controller lists them the other way round, which is why "new" is expected as the first
        // entry.
        b->onHandler("POST", "/api/v1/lead/docs/store", [b](const RecordedRequest&) {
            Json docs = pos::quotations("9122", 1, b->baseUrl() + "files/");
            docs.push_back(crm_stage_samples::document("9122", "new", "Quotation", "Lead", "2026-04-01 08:00:00",
                                                       b->baseUrl() + "files/"));
            b->onJson("GET", "/api/v1/lead/docs/9122/index", sample::ok(docs));
            return ScriptedReply::json(Json{{"status", true}, {"message", "Success"}, {"data", Json::object()}});
        });
        press(view.body(), "uploadQuotationButton");
        dialog = nav.currentWidget();
        press(dialog, "uploadFileButton");
        QCOMPARE(desktop.extensions, QStringList({"pdf", "doc", "docx", "txt", "rtf", "odt", "csv", "xls"}));
        QCOMPARE(c->documents().imageFile(), file);
        press(dialog, "openDocumentButton");
        QCOMPARE(desktop.files, QStringList({QFileInfo(file).absoluteFilePath()}));
        press(dialog, "dialogFilledButton");
        // The dialog closes on the press itself; the upload is awaited only afterwards.
        QCOMPARE(nav.depth(), base);
        QTRY_COMPARE(b->requestsTo("/api/v1/lead/docs/store").size(), 1);
        QMap<QString, QString> fields;
        int files = 0;
        // Named: a loop over a member of the temporary list's element would read freed memory.
        const RecordedRequest store = b->requestsTo("/api/v1/lead/docs/store").first();
        for (const auto& part : store.parts) {
            // File parts are counted apart from the text fields, so the map holds nothing but
            // text.
            if (part.name == u"files[]") ++files;
            else fields[part.name] = QString::fromUtf8(part.body);
        }
        QCOMPARE(files, 1);
        // Comparing the whole map means that an extra field would fail too. The three unused
        // fields are sent as empty texts, not left out.
        QCOMPARE(fields, (QMap<QString, QString>{{"lead_id", "9122"}, {"type", "Lead"}, {"category", "Quotation"},
                                                 {"category_sub", ""}, {"date", ""}, {"desc", ""}}));
        QTRY_COMPARE(c->documents().quatationList.size(), 2);
        QCOMPARE(c->documents().quatationList().first().id, std::optional<QString>("new"));
        QVERIFY(rig.snacks.contains("Add document successful"));

        // "Cancel" with a picked file drops it.
        press(view.body(), "uploadQuotationButton");
        dialog = nav.currentWidget();
        press(dialog, "uploadFileButton");
        QVERIFY(!c->documents().imageFile().isEmpty());
        // Here the outlined button cancels, whereas in the delete confirmation it is the one that
        // deletes.
        press(dialog, "dialogOutlinedButton");
        QVERIFY(c->documents().imageFile().isEmpty());
        QCOMPARE(nav.depth(), base);
    }
};

QB_TEST(ProductOverviewTest)
#include "product_overview_test.moc"
