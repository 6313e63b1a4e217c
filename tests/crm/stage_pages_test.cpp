// The record info panel family and the proposal, commission, flexilease and print pages: what
// each member shows of a lead, a bid and a project, the stars, the chat link, the titles and the
// tab sets on the host's tab states.
#include "crm_fixture.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/molekul/crm/view/commisionreport/commission_report.h"
#include "infrastructure/component/molekul/crm/view/commission/commission_surveyor_report.h"
#include "infrastructure/component/molekul/crm/view/commission/proposalreport/proposal_report.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer.h"
#include "infrastructure/component/molekul/crm/view/flexylease/flexilease_offer_view.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/record_info_panel.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "report_test_records.h"
#include "stage_panel_samples.h"
#include "test_registry.h"
#include "test_zone.h"

#include <QLabel>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>

#include <ctime>

using Member = RecordInfoPanel::Member;

namespace {

using reporttest::lead;
using reporttest::openRecord;

// Looks for a label first and a form row second. The marker at the end keeps a widget that does
// not exist apart from one that is empty, so a comparison with "" cannot pass by accident. A label
// with a "fullText" property is read through that property.
QString text(QWidget* w, const QString& name) {
    if (auto* label = w->findChild<QLabel*>(name)) return label->property("fullText").isValid()
                                                            ? label->property("fullText").toString()
                                                            : label->text();
    if (auto* row = w->findChild<FormList*>(name)) return row->valueLabel()->text();
    return QStringLiteral("<missing>");
}

// The enum value is the index, so the names must stay in the order of Member, and a new member
// needs its name at the same place. Tests add a suffix such as "Heading" to get an object name.
QString prefixOf(Member m) {
    static const char* names[] = {"proposalReportView", "commissionReportDetailView", "printReportDetailView",
                                  "leadProposalDetailView", "commissionSurveyorReportView", "flexileaseOfferView"};
    return QString::fromLatin1(names[int(m)]);
}

QString blankTitle(QWidget* body) {
    auto* blank = qobject_cast<ScreenBlank*>(body);
    if (!blank) return body ? QString::fromLatin1(body->metaObject()->className()) : QStringLiteral("<none>");
    for (QWidget* e : blank->entries())
        if (auto* l = qobject_cast<QLabel*>(e); l && !l->text().isEmpty()) return l->text();
    return {};
}

// A click where the star is drawn, through the window as the pointer would: a bar that ignores
// gestures lets it pass.
void tapStar(RatingBar* bar, int star) {
    QWidget* top = bar->window();
    // Aims at the middle of the star: for star 3 that is 2.5 item widths from the left edge. The
    // point is mapped to the window, which must have been shown, because the window handle exists
    // only then.
    const QPoint at = bar->mapTo(top, QPoint(int((star - 0.5) * RatingBar::itemSize), bar->height() / 2));
    QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {}, at);
}

}  // namespace

// Two kinds of host are used. Tests of a single panel fill a ReportTestHost through openRecord()
// and change its fields directly, while tests of pages and tab states take a CrmController from
// rig.openCrm(). The rig is started and stopped around each test, so a tab or stage chosen in one
// does not reach the next.
class StagePagesTest : public QObject {
    Q_OBJECT
    crmfixture::Rig rig;

private slots:
    void init() {
        QVERIFY(rig.start(this));
        crmfixture::installRoutes();
    }
    void cleanup() { rig.stop(); }

    void headingFollowsKindAndVersion_data() {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("version");  // 0: absent
        QTest::addColumn<bool>("address");
        QTest::addColumn<QString>("heading");
        QTest::newRow("lead") << Member::ProposalReport << "Lead" << 0 << true << "LD-0001 Gudang Cikarang";
        QTest::newRow("lead without address") << Member::LeadProposalDetail << "Lead" << 0 << false << "LD-0001";
        QTest::newRow("bid no version") << Member::ProposalReport << "Bid" << 0 << true << "BD-0007 Gudang Cikarang";
        // Version 1 reads like no version at all; the number shows up with a later one, as "v3"
        // does below.
        QTest::newRow("bid v1") << Member::CommissionReportDetail << "Bid" << 1 << true << "BD-0007 Gudang Cikarang";
        QTest::newRow("bid v3") << Member::PrintReportDetail << "Bid" << 3 << true << "BD-0007 v3 Gudang Cikarang";
        QTest::newRow("bid v3 flexilease") << Member::FlexileaseOffer << "Bid" << 3 << true << "BD-0007 v3 Gudang Cikarang";
        // The commission page leaves the version out even at 3.
        QTest::newRow("bid v3 commission") << Member::CommissionSurveyorReport << "Bid" << 3 << true << "BD-0007 Gudang Cikarang";
        QTest::newRow("project") << Member::CommissionReportDetail << "Project" << 0 << true << "PRJ-0042 Gudang Cikarang";
        // A member that has no heading for this kind still has the label, with empty text. A
        // missing label would give "<missing>" and fail.
        QTest::newRow("project on a lead member") << Member::LeadProposalDetail << "Project" << 0 << true << "";
        QTest::newRow("lead on the flexilease member") << Member::FlexileaseOffer << "Lead" << 0 << true << "";
    }
    void headingFollowsKindAndVersion() {
        QFETCH(Member, member);
        QFETCH(QString, kind);
        QFETCH(int, version);
        QFETCH(bool, address);
        QFETCH(QString, heading);
        ReportTestHost h;
        openRecord(h, kind);
        // Set for each kind, but it matters to the bid rows alone. A version of 0 in the table
        // becomes an unset value.
        h.bid.update([&](auto& b) { b.bidVersion = version ? std::optional<qint64>(version) : std::nullopt; });
        if (!address) h.lead.update([](auto& l) { l.contactAddress.reset(); });
        RecordInfoPanel panel(h, member);
        QCOMPARE(text(&panel, prefixOf(member) + "Heading"), heading);
        // Without an address the row stays in place with an empty value. Its second line may be
        // empty or not exist, and both are accepted.
        if (!address) {
            auto* row = panel.findChild<FormList*>(prefixOf(member) + "Address");
            QCOMPARE(row->valueLabel()->text(), QString());
            QCOMPARE(row->subValueLabel() ? row->subValueLabel()->text() : QString(), QString());
        }
    }

    void dateLineByMemberAndKind_data() {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("line");
        const QString created = "Created at 03/11/2025", proposed = "01/12/2025";
        // One line per member and one column per kind. The wording does not tell which date is
        // used: "Surveyed at" goes with 01/12/2025 in most places but with 03/11/2025 for a bid on
        // the print report. An empty cell means the label is there without text.
        const struct {
            Member m;
            QString lead, bid, project;
        } table[] = {
            {Member::ProposalReport, "Surveyed at " + proposed, "Surveyed at " + proposed, "Surveyed at " + proposed},
            {Member::CommissionReportDetail, created, "Surveyed at " + proposed, "Project at 20/01/2026"},
            {Member::PrintReportDetail, created, "Surveyed at 03/11/2025", "Project at 03/11/2025"},
            {Member::LeadProposalDetail, created, "Survey at " + proposed, ""},
            {Member::CommissionSurveyorReport, "Survey at " + proposed, "Survey at " + proposed, ""},
            {Member::FlexileaseOffer, "", "Surveyed at " + proposed, ""},
        };
        // Six members and three kinds give 18 rows. The names are built from the object name
        // prefix, so a failing row points to its member.
        for (const auto& row : table) {
            const QString name = prefixOf(row.m);
            QTest::newRow(qPrintable(name + " Lead")) << row.m << "Lead" << row.lead;
            QTest::newRow(qPrintable(name + " Bid")) << row.m << "Bid" << row.bid;
            QTest::newRow(qPrintable(name + " Project")) << row.m << "Project" << row.project;
        }
    }
    void dateLineByMemberAndKind() {
        QFETCH(Member, member);
        QFETCH(QString, kind);
        QFETCH(QString, line);
        ReportTestHost h;
        openRecord(h, kind);
        RecordInfoPanel panel(h, member);
        QCOMPARE(text(&panel, prefixOf(member) + "Date"), line);
        // Two members have a survey label of their own besides the date line, and the others must
        // not have it.
        const bool surveyed = member == Member::PrintReportDetail || member == Member::LeadProposalDetail;
        QCOMPARE(panel.findChild<QLabel*>(prefixOf(member) + "Surveyed") != nullptr, surveyed);
    }

    void dateLineKeepsTheSentDay_data() {
        QTest::addColumn<QString>("stamp");
        QTest::newRow("UTC") << "2024-03-05T23:30:00.000000Z";
        // 01:00 on the 6th at +07:00 is 18:00 UTC on the 5th, so the expected day is the 5th as in
        // the other two rows.
        QTest::newRow("+07:00") << "2024-03-06T01:00:00+07:00";
        QTest::newRow("no zone") << "2024-03-05T23:30:00";
    }
    // In Asia/Jakarta too: a stamp with a zone on its UTC clock, one without as written.
    void dateLineKeepsTheSentDay() {
        QFETCH(QString, stamp);
        // Jakarta is seven hours ahead of UTC, so 23:30 UTC on the 5th is 06:30 on the 6th there.
        // A panel that converted to local time would show 06/03/2024 in the first row.
        const TestZone zone("Asia/Jakarta");
        ReportTestHost h;
        openRecord(h, "Lead");
        h.lead.update([&](auto& l) { l.createdAt = stamp; });
        RecordInfoPanel panel(h, Member::CommissionReportDetail);
        QCOMPARE(text(&panel, prefixOf(Member::CommissionReportDetail) + "Date"), QString("Created at 05/03/2024"));
    }

    void rowsOfTheRecord_data() {
        QTest::addColumn<bool>("firstName");
        QTest::addColumn<QString>("contact");
        QTest::newRow("name") << true << "Dewi Lestari";
        QTest::newRow("e-mail without a first name") << false << "dewi@example.test";
    }
    void rowsOfTheRecord() {
        QFETCH(bool, firstName);
        QFETCH(QString, contact);
        ReportTestHost h;
        openRecord(h, "Bid");
        // The contact row falls back to the e-mail address as soon as the first name is unset,
        // even though the rest of the user is still there.
        if (!firstName) h.bid.update([](auto& b) { b.contact->user->firstName.reset(); });
        RecordInfoPanel panel(h, Member::ProposalReport);
        const QString p = prefixOf(Member::ProposalReport);
        QCOMPARE(text(&panel, p + "Contact"), contact);
        QCOMPARE(text(&panel, p + "ClientName"), QString("PT Surya Abadi"));
        QCOMPARE(text(&panel, p + "Address"), QString("Gudang Cikarang"));
        // The row holds the short address as its value and the street with the city on a second
        // line.
        QCOMPARE(panel.findChild<FormList*>(p + "Address")->subValueLabel()->text(), QString("Jl. Industri 5 Cikarang"));
        QCOMPARE(text(&panel, p + "Power"), QString("5 kVA - Rp. 1.500.000"));
    }

    void anAbsentOrUnreadableNumberShowsEmpty() {
        ReportTestHost h;
        openRecord(h, "Project");
        // Covers both ways of having no number: fields that are unset and fields whose text cannot
        // be read as one.
        h.project.update([](auto& p) {
            p.electricalUse.reset();
            p.estimatedMonthlyBill = QStringLiteral("n/a");
            p.capacity = QStringLiteral("lots");
            p.totalFinal.reset();
        });
        RecordInfoPanel panel(h, Member::ProposalReport);
        const QString p = prefixOf(Member::ProposalReport);
        // The units and currency stay and only the numbers are blank, so neither a 0 nor the raw
        // "n/a" may appear. The same holds for "IDR " below.
        QCOMPARE(text(&panel, p + "Power"), QString(" kVA - Rp. "));
        QCOMPARE(text(&panel, p + "HarvestCapacity"), QString());
        QCOMPARE(text(&panel, p + "Value"), QString("IDR "));
    }

    void projectTailOnReportMembersOnly_data() {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("tail");
        // Nine rows for the three report members, of which the Project ones expect the extra rows.
        // The other three members are tried with a project alone and must not show them.
        for (Member m : {Member::ProposalReport, Member::CommissionReportDetail, Member::PrintReportDetail})
            for (const char* kind : {"Lead", "Bid", "Project"})
                QTest::newRow(qPrintable(prefixOf(m) + " " + kind)) << m << QString(kind) << (QString(kind) == "Project");
        for (Member m : {Member::LeadProposalDetail, Member::CommissionSurveyorReport, Member::FlexileaseOffer})
            QTest::newRow(qPrintable(prefixOf(m) + " Project")) << m << QString("Project") << false;
    }
    void projectTailOnReportMembersOnly() {
        QFETCH(Member, member);
        QFETCH(QString, kind);
        QFETCH(bool, tail);
        ReportTestHost h;
        openRecord(h, kind);
        RecordInfoPanel panel(h, member);
        const QString p = prefixOf(member);
        QCOMPARE(panel.findChild<QWidget*>(p + "ValueCard") != nullptr, tail);
        QCOMPARE(panel.findChild<FormList*>(p + "Groups") != nullptr, tail);
        // Relies on the order of the enum: the members from LeadProposalDetail on have stars and
        // those before it have none. A member inserted elsewhere has to respect that split.
        QCOMPARE(panel.stars() != nullptr, member >= Member::LeadProposalDetail);
        if (!tail) return;
        QCOMPARE(text(&panel, p + "Value"), QString("IDR 125.000.000"));
        QCOMPARE(text(&panel, p + "Groups"), QString("Korporasi"));
        QCOMPARE(text(&panel, p + "GeoCoordinates"), QString("-6.2° 106.8°"));
        // The project has no contract number, and its row is still present with an empty value.
        QCOMPARE(text(&panel, p + "ContractNo"), QString());
        h.project.update([](auto& r) { r.contactAddress.reset(); });
        // A second panel is built because the report members do not follow later changes of their
        // host. Without an address there are no coordinates, and the degree signs go too.
        RecordInfoPanel again(h, member);
        QCOMPARE(text(&again, p + "GeoCoordinates"), QString());
    }

    // Two panels are built on the same lead and the number is then changed. The report panel keeps
    // LD-0001, the values it read when it was built, while the lead page's panel changes to
    // LD-0002 without being rebuilt.
    void reportMembersReadTheirHostOnce() {
        ReportTestHost h;
        openRecord(h, "Lead");
        RecordInfoPanel report(h, Member::ProposalReport);
        RecordInfoPanel action(h, Member::LeadProposalDetail);
        h.lead.update([](auto& l) { l.leadNo = QStringLiteral("LD-0002"); });
        QCOMPARE(text(&report, prefixOf(Member::ProposalReport) + "Heading"), QString("LD-0001 Gudang Cikarang"));
        QCOMPARE(text(&action, prefixOf(Member::LeadProposalDetail) + "Heading"), QString("LD-0002 Gudang Cikarang"));
    }

    void priorityStars_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("priority");  // -1: absent
        QTest::addColumn<int>("filled");
        QTest::addColumn<int>("afterTap");  // tapping the third star
        // In Proposal and Commission the stars are for reading, so a tap on the third leaves them
        // as they were. In Draft the same tap goes from 2 to 3.
        QTest::newRow("two in Proposal") << "Proposal" << 2 << 2 << 2;
        QTest::newRow("absent in Commission") << "Commission" << -1 << 0 << 0;
        QTest::newRow("two in Draft") << "Draft" << 2 << 2 << 3;
    }
    void priorityStars() {
        QFETCH(QString, stage);
        QFETCH(int, priority);
        QFETCH(int, filled);
        QFETCH(int, afterTap);
        CrmController* c = rig.openCrm();
        c->detail().leadDetail.set(c->detail().ticket(), lead());
        c->detail().leadDetail.update(c->detail().ticket(), [&](auto& l) { l.priority = priority < 0 ? std::nullopt : std::optional<qint64>(priority); });
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        // Kind and stage are in place before the panel is built, so it starts out knowing whether
        // its stars may be tapped.
        c->shared().statusSub.set(c->shared().ticket(), stage);
        LeadProposalDetailView panel(*c);
        panel.resize(400, 700);
        panel.show();
        // tapStar() goes through the window handle, so the panel has to be on screen first.
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        RatingBar* stars = panel.stars();
        QVERIFY(stars);
        QCOMPARE(stars->objectName(), QString("leadProposalDetailViewStars"));
        QCOMPARE(stars->filledCount(), filled);
        tapStar(stars, 3);
        QCOMPARE(stars->filledCount(), afterTap);
        // The tap changes the bar and nothing behind it: the record keeps its priority, with -1
        // again meaning unset, and no request goes out, not even in Draft.
        QCOMPARE(c->detail().leadDetail().priority.value_or(-1), qint64(priority));
        QCOMPARE(rig.backend->requests().size(), 0);
    }

    void chatIconOpensTheFirstRoom_data() {
        QTest::addColumn<Member>("member");
        QTest::addColumn<bool>("room");
        QTest::newRow("report") << Member::ProposalReport << true;
        QTest::newRow("commission page") << Member::CommissionSurveyorReport << true;
        QTest::newRow("no room") << Member::FlexileaseOffer << false;
    }
    void chatIconOpensTheFirstRoom() {
        QFETCH(Member, member);
        QFETCH(bool, room);
        auto& nav = qb::Navigator::instance();
        crmfixture::installRoutes();
        crmfixture::addTestRoute("/chat");
        nav.offAllNamed("/home");
        ReportTestHost h;
        openRecord(h, "Bid");
        // With no room to open the button is disabled. Qt ignores click() on a disabled button, so
        // the navigator must still be at "/home".
        if (!room) h.bid.update([](auto& b) { b.chatRooms.clear(); });
        RecordInfoPanel panel(h, member);
        QToolButton* chat = panel.chatButton();
        QCOMPARE(chat->objectName(), prefixOf(member) + "Chat");
        QCOMPARE(chat->isEnabled(), room);
        chat->click();
        if (!room) {
            QCOMPARE(nav.currentName(), QString("/home"));
            return;
        }
        QCOMPARE(nav.currentName(), QString("/chat"));
        // The chat page gets its target through these arguments: how it was opened, the project
        // and the first room of the record.
        QCOMPARE(nav.arguments().value("isNotif").toString(), QString("Find Chat"));
        QCOMPARE(nav.arguments().value("idProject").toString(), QString("chat-project-1"));
        QCOMPARE(nav.arguments().value("idChat").toString(), QString("room-1"));
    }

    void pageTitlesAndTabCounts() {
        CrmController* c = rig.openCrm();
        const QString lead = "Lead Proposal";
        // A title passed in goes before the page's own name with a slash between them. The last
        // two calls pass none and show the page's name alone.
        QCOMPARE(ProposalReport(*c, lead).appBarTitle(), QString("Lead Proposal / Proposal Report"));
        QCOMPARE(CommissionReport(*c, "Project").appBarTitle(), QString("Project / Commission Report"));
        QCOMPARE(PrintReport(*c).appBarTitle(), QString("Print Report"));
        QCOMPARE(LeadProposalDetail(*c).appBarTitle(), QString("Proposal Report"));
        // Pairs each set of tabs with the tab state it must use. The two proposal sets share one
        // state, and so do the commission report and the print report, which is why a tab chosen
        // on one page is also the one open on the other.
        const struct {
            StageTabSet* tabs;
            qb::TabState* state;
        } sets[] = {{new ProposalReportContent(*c), c->controllerProposal()},
                    {new LeadProposalContentView(*c), c->controllerProposal()},
                    {new CommissionReportContent(*c), c->controllerPrint()},
                    {new CommissionSurveyorReportContent(*c), c->controllerCommision()},
                    {new FlexileaseOfferContent(*c), c->controllerBid()},
                    {new PrintReportContent(*c), c->controllerPrint()}};
        for (const auto& s : sets) {
            // The bodies, the tab bar and the state must agree in number, because an index from
            // one is used in the others.
            QCOMPARE(s.tabs->count(), s.state->length());
            QCOMPARE(s.tabs->tabBar()->count(), s.state->length());
            delete s.tabs;
        }
    }

    void commissionPageTitle_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("title");
        QTest::newRow("Commission") << "Commission" << "Lead Commision";
        QTest::newRow("Sales Revision") << "Sales Revision" << "Sales Revision";
        // A stage without a title of its own gives an empty bar and does not keep the title of
        // another stage.
        QTest::newRow("Offer") << "Offer" << "";
    }
    void commissionPageTitle() {
        QFETCH(QString, stage);
        QFETCH(QString, title);
        CrmController* c = rig.openCrm();
        c->shared().statusSub.set(c->shared().ticket(), stage);
        QCOMPARE(CommissionSurveyorReport(*c).appBarTitle(), title);
    }

    void fourthProposalTab_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("body");
        // The body depends on both kind and stage. A lead has no offer in either stage, a bid
        // under revision shows a waiting screen, and a bid in Offer or Approval and a project show
        // the offer itself.
        QTest::newRow("lead in Proposal") << "Lead" << "Proposal" << "Not Available Flexilease Offer";
        QTest::newRow("lead in Sales Revision") << "Lead" << "Sales Revision" << "Not Available Flexilease Offer";
        QTest::newRow("bid in Proposal Revision") << "Bid" << "Proposal Revision" << "Waiting Revision Proposal";
        QTest::newRow("bid in Sales Revision") << "Bid" << "Sales Revision" << "Waiting Revision Proposal";
        QTest::newRow("bid in Offer") << "Bid" << "Offer" << "FlexileaseOfferReportView";
        QTest::newRow("bid in Approval") << "Bid" << "Approval" << "FlexileaseOfferReportView";
        QTest::newRow("project") << "Project" << "Project" << "FlexileaseOfferReportView";
    }
    void fourthProposalTab() {
        QFETCH(QString, kind);
        QFETCH(QString, stage);
        QFETCH(QString, body);
        ReportTestHost h;
        // The stage is set after the record is opened, so the value from the table is the one in
        // force when the tabs are built.
        openRecord(h, kind);
        h.stage = stage;
        ProposalReportContent report(h);
        QCOMPARE(report.label(3), QString("FlexiLease Offer"));
        // A change of kind or stage before the fourth tab is first shown still shows the body
        // chosen when the set was built; the next build shows the new one.
        const bool offered = body == u"FlexileaseOfferReportView";
        // Switches to a kind and stage that would give a different body: rows that show the offer
        // become a lead in Proposal, and the others become a bid in Offer. The old text in body(3)
        // therefore proves that the choice was made earlier.
        h.kind = offered ? QStringLiteral("Lead") : QStringLiteral("Bid");
        h.stage = offered ? QStringLiteral("Proposal") : QStringLiteral("Offer");
        QCOMPARE(blankTitle(report.body(3)), body);
        ProposalReportContent rebuilt(h);
        QCOMPARE(blankTitle(rebuilt.body(3)),
                 offered ? QString("Not Available Flexilease Offer") : QString("FlexileaseOfferReportView"));

        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), kind);
        c->shared().statusSub.set(c->shared().ticket(), stage);
        // The page built on the real controller has to choose the same body as the report for the
        // same kind and stage.
        LeadProposalContentView page(*c);
        QCOMPARE(blankTitle(page.body(3)), body);
    }

    void productTabFollowsTheFlagLive() {
        ReportTestHost h;
        openRecord(h, "Bid");
        // The tab whose name is about to change is selected first, so the test can tell that a new
        // label does not move the selection.
        h.proposalTabs->jumpTo(2);
        ProposalReportContent report(h);
        QCOMPARE(report.label(2), QString("Product Overview"));
        h.productDirect = true;
        // The label changes on the existing tab set without a rebuild, unlike the body of the
        // fourth tab. It goes back to the old name when the flag is cleared.
        QCOMPARE(report.label(2), QString("Project Proposal"));
        QCOMPARE(report.tabBar()->currentIndex(), 2);
        h.productDirect = false;
        QCOMPARE(report.label(2), QString("Product Overview"));
        QCOMPARE(h.proposalTabs->index(), 2);
    }

    void commissionTabsByRoleAndStage_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("labels");
        QTest::addColumn<QString>("offer");
        const QStringList both{"Offer", "Commission Surveyor"}, one{"Commission Surveyor"};
        // Administrator and Sales Veltaro get an extra first tab, Sales does not. The stage leaves
        // the labels alone but decides which view is inside "Offer".
        QTest::newRow("admin Commission") << "Administrator" << "Commission" << both << "SettingFlexileaseSettingView";
        QTest::newRow("admin Sales Revision") << "Administrator" << "Sales Revision" << both << "CommissionReportContentOfferView";
        QTest::newRow("veltaro Commission") << "Sales Veltaro" << "Commission" << both << "SettingFlexileaseSettingView";
        QTest::newRow("veltaro Sales Revision") << "Sales Veltaro" << "Sales Revision" << both << "CommissionReportContentOfferView";
        QTest::newRow("sales Commission") << "Sales" << "Commission" << one << "";
        QTest::newRow("sales Sales Revision") << "Sales" << "Sales Revision" << one << "";
    }
    void commissionTabsByRoleAndStage() {
        QFETCH(QString, role);
        QFETCH(QString, stage);
        QFETCH(QStringList, labels);
        QFETCH(QString, offer);
        CrmController* c = rig.openCrm(role);
        // The role is fixed when the controller is opened and the stage is set next, both before
        // the tabs are built from them.
        c->shared().statusSub.set(c->shared().ticket(), stage);
        CommissionSurveyorReportContent tabs(*c);
        QStringList shown;
        for (int i = 0; i < tabs.count(); ++i) shown << tabs.label(i);
        QCOMPARE(shown, labels);
        // The controller's tab state must have the same length, so it is 1 for Sales and 2 for the
        // other two roles.
        QCOMPARE(tabs.count(), c->controllerCommision()->length());
        // The surveyor tab comes last in both layouts: index 1 beside the offer and index 0 alone.
        QCOMPARE(tabs.body(tabs.count() - 1)->objectName(), QString("CommissionSurveyorView"));
        if (!offer.isEmpty()) QCOMPARE(tabs.body(0)->objectName(), offer);
    }

    void printReportKeepsTheCommissionReportTab() {
        CrmController* c = rig.openCrm();
        {
            CommissionReport report(*c, "Lead Commission");
            QCOMPARE(report.tabs()->label(1), QString("Commision Surveyor"));
            // The choice is made in a page that is destroyed at the end of this block, so it can
            // reach the print report only through the tab state in the controller.
            report.tabs()->tabBar()->setCurrentIndex(1);
        }
        PrintReport print(*c);
        QCOMPARE(print.tabs()->tabBar()->currentIndex(), 1);
        // The index is carried over, not the meaning: tab 1 was the surveyor's commission on the
        // report page and is the PDF on this one.
        QCOMPARE(print.tabs()->label(1), QString("PDF Report"));
        QCOMPARE(print.tabs()->currentBody()->objectName(), QString("PrintReportView"));
    }

    void aSwipeOverABodyChangesNothing() {
        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        LeadProposalDetail page(*c, "Lead Proposal");
        page.resize(1200, 800);
        page.show();
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const int before = c->controllerProposal()->index();
        QWidget* body = page.tabs()->currentBody();
        // The drag starts 10 pixels from the right edge and runs left in steps of 40, the gesture
        // that would bring up the next page in a view that can be swiped.
        QTest::mousePress(body, Qt::LeftButton, {}, QPoint(body->width() - 10, 50));
        for (int x = body->width() - 10; x > 10; x -= 40) QTest::mouseMove(body, QPoint(x, 50));
        QTest::mouseRelease(body, Qt::LeftButton, {}, QPoint(10, 50));
        QCOMPARE(c->controllerProposal()->index(), before);
        // Compares the widget itself, so a body that was rebuilt fails as well as a different tab.
        QCOMPARE(page.tabs()->currentBody(), body);
    }

    void proposalPageOpensOnTheTabChosenLast() {
        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Lead"));
        {
            LeadProposalDetail first(*c);
            QCOMPARE(first.tabs()->tabBar()->currentIndex(), 0);
            // The first page is gone before the second is made, which shows that the chosen tab is
            // kept in the controller and survives the page.
            first.tabs()->tabBar()->setCurrentIndex(1);
        }
        LeadProposalDetail again(*c);
        QCOMPARE(again.tabs()->tabBar()->currentIndex(), 1);
        QCOMPARE(again.tabs()->currentBody()->objectName(), QString("ProposedInstallationProposalView"));
        // The proposal report shares the tab state.
        ProposalReport report(*c, "Lead Proposal");
        QCOMPARE(report.tabs()->tabBar()->currentIndex(), 1);
    }

    void demoRecordsReachThePanelThroughTheLoaders_data() {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("date");
        // The expected headings join number, version and address, with a version for the two bids.
        // The date is the same in each row.
        QTest::newRow("lead in Proposal") << "9001" << "LD-2025-9001 Pabrik Karawang" << "Surveyed at 14/11/2025";
        QTest::newRow("lead in Commission") << "9002" << "LD-2025-9002 Depo Air Sidoarjo" << "Surveyed at 14/11/2025";
        QTest::newRow("bid in Offer") << "9003" << "BD-2025-9003 v2 Gudang Denpasar" << "Surveyed at 14/11/2025";
        QTest::newRow("bid in Proposal Revision") << "9004" << "BD-2025-9004 v3 Gedung Utama" << "Surveyed at 14/11/2025";
        QTest::newRow("project") << "9005" << "PRJ-2026-9005 Pabrik Cilegon" << "Surveyed at 14/11/2025";
    }
    void demoRecordsReachThePanelThroughTheLoaders() {
        QFETCH(QString, id);
        QFETCH(QString, heading);
        QFETCH(QString, date);
        // The demo answers are installed before the controller is opened, so they are in place for
        // whatever it asks for.
        installStagePanelsDemo(*rig.backend);
        CrmController* c = rig.openCrm();
        for (const auto& sample : stage_panel_samples::samples()) {
            if (sample.id != id) continue;
            // Kind and stage are written first, then the loader that fits them runs to its end. A
            // lead in Commission has a loader of its own; a lead in another stage goes through the
            // proposal loader.
            c->shared().isStatusCRM.set(c->shared().ticket(), sample.kind);
            c->shared().statusSub.set(c->shared().ticket(), sample.stage);
            if (sample.kind == u"Bid") QVERIFY(crmfixture::finish(c->fetchBidDetail(id)));
            else if (sample.kind == u"Project") QVERIFY(crmfixture::finish(c->fetchProjectDetail(id)));
            else if (sample.stage == u"Commission") QVERIFY(crmfixture::finish(c->fetchLeadCommission(id)));
            else QVERIFY(crmfixture::finish(c->fetchLeadProposal(id)));
        }
        // Built after the loading has finished, because this panel reads its record once and would
        // otherwise keep the empty one.
        ProposalReportView panel(*c);
        QCOMPARE(text(&panel, "proposalReportViewHeading"), heading);
        QCOMPARE(text(&panel, "proposalReportViewDate"), date);
        QCOMPARE(text(&panel, "proposalReportViewContact").isEmpty(), false);
        QVERIFY(panel.chatButton()->isEnabled());
        // The value card exists for a project alone, so the check is limited to that row.
        if (id == u"9005") QCOMPARE(text(&panel, "proposalReportViewValue"), QString("IDR 125.000.000"));
    }

    // The date line shows the day the server sent: a stamp with a zone on its UTC clock, one
    // without as written, whatever the workstation's zone.
    void theDateLineReadsTheSentClock_data() {
        QTest::addColumn<QString>("stamp");
        QTest::addColumn<QString>("line");
        QTest::newRow("with zone") << "2024-03-06T01:00:00+07:00" << "Created at 05/03/2024";
        QTest::newRow("without zone") << "2024-03-05T23:30:00" << "Created at 05/03/2024";
        // A stamp that cannot be read leaves the line empty, without a lone "Created at".
        QTest::newRow("unreadable") << "soon" << "";
    }
    void theDateLineReadsTheSentClock() {
        QFETCH(QString, stamp);
        QFETCH(QString, line);
        const QByteArray oldZone = qgetenv("TZ");
        // Kiritimati is 14 hours ahead of UTC, where 18:00 UTC on 5 March is already 08:00 on the
        // 6th. A slip into local time would therefore change the day shown for the stamp with a
        // zone.
        qputenv("TZ", "Pacific/Kiritimati");
        // The C library reads TZ again when told to, so tzset() follows the change here and the
        // one at the end.
        tzset();
        ReportTestHost h;
        openRecord(h, "Bid");
        h.bid.update([&](auto& b) { b.createdAt = stamp; });
        BidDetailView panel(h);
        QCOMPARE(text(&panel, "bidDetailViewDate"), line);
        // If TZ was unset or empty before, it is removed rather than set to an empty text, so that
        // later tests run in the zone they started with.
        if (oldZone.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", oldZone);
        tzset();
    }

    void flexileasePageHoldsTheEditableView() {
        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Bid"));
        FlexileaseOffer page(*c, "Bid Offer");
        QCOMPARE(page.appBarTitle(), QString("Bid Offer / Flexilease Offer"));
        QCOMPARE(page.tabs()->label(0), QString("Bid Offer"));
        // The cast checks the type of the first tab's body, so another view under the same label
        // would fail.
        QVERIFY(qobject_cast<FlexileaseOfferContentOfferView*>(page.tabs()->body(0)));
    }
};

QB_TEST(StagePagesTest)
#include "stage_pages_test.moc"
