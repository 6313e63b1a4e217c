// The CRM project page and the project report: the info panel's rows by kind, the title, the
// date line, the chat link, the pencil's steps on the CRM controller, the four stage tabs over
// the stage table and the report's differences.
#include "patience.h"
#include "crm_fixture.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/molekul/crm/view/project/atom/project_image.h"
#include "infrastructure/component/molekul/crm/view/project/project_detail.h"
#include "infrastructure/component/molekul/crm/view/project/projectreport/atom/project_image_report.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/project_stage_table.h"
#include "report_test_records.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>
#include <QTest>
#include <QToolButton>

using Member = RecordInfoPanel::Member;

namespace {

// Reads a panel text by object name, trying a plain label first and then the value of a form row.
// A label's fullText property wins over its visible text. A widget that does not exist gives
// "<missing>", which keeps it apart from a row that exists but is blank; several tests below
// compare with an empty string and rely on that difference.
QString projectPanelText(QWidget* w, const QString& name) {
    if (auto* label = w->findChild<QLabel*>(name))
        return label->property("fullText").isValid() ? label->property("fullText").toString() : label->text();
    if (auto* row = w->findChild<FormList*>(name)) return row->valueLabel()->text();
    return QStringLiteral("<missing>");
}

// Finds a row's caption by elimination: the first non-empty label that is neither the value nor
// the sub-value. An empty result means the row exists without a caption.
QString projectPanelLabel(QWidget* w, const QString& name) {
    auto* row = w->findChild<FormList*>(name);
    if (!row) return QStringLiteral("<missing>");
    for (auto* l : row->findChildren<QLabel*>())
        if (l != row->valueLabel() && l != row->subValueLabel() && !l->text().isEmpty()) return l->text();
    return {};
}

// Prefixes of the widgets' object names; a row is found by adding its suffix, as in
// "projectDetailViewDate". One prefix begins with the other, but findChild compares whole names,
// so the two panels' rows cannot be confused.
const char* const kCrmPanel = "projectDetailView";
const char* const kReportPanel = "projectDetailViewReport";

// The open project of the panel tests: PR-7 at Home.
void openProject(ReportTestHost& h, const QString& kind) {
    // Has to come first: it supplies the record that the update below changes, including the
    // contact address that is dereferenced there.
    reporttest::openRecord(h, kind);
    h.project.update([](auto& p) {
        p.projectNo = QStringLiteral("PR-7");
        p.contactAddress->name = QStringLiteral("Home");
        p.projectDate = QStringLiteral("2024-01-05");
        p.electricalUse = QStringLiteral("2200");
        p.capacity = QStringLiteral("1500");
        p.storageCapacity = QStringLiteral("12");
        p.totalFinal = QStringLiteral("15000000.00");
    });
}

}  // namespace

// Covers two levels. The panel tests build a RecordInfoPanel directly on a ReportTestHost whose
// records they edit beforehand, while the page tests take a real CRM controller from the rig and
// put a ProjectDetail on it. The rig is started and stopped around every test, so no controller
// state carries over between them.
class ProjectPagesTest : public QObject {
    Q_OBJECT
    crmfixture::Rig rig;

private slots:
    void init() {
        QVERIFY(rig.start(this));
        crmfixture::installRoutes();
    }
    void cleanup() { rig.stop(); }

    // An empty sub-number, the text "null" and an absent one all add nothing, while "2" turns PR-7
    // into "PR-7-2 Home". Without an address the sub-number goes too: "2" then gives plain "PR-7".
    void titleBySubNumberAndAddress_data() {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("sub");  // "<absent>": no sub-number
        QTest::addColumn<bool>("address");
        QTest::addColumn<QString>("title");
        // Both panel kinds must give the same titles, so each case is added twice, with the prefix
        // keeping the row names distinct.
        for (Member m : {Member::ProjectDetail, Member::ProjectDetailReport}) {
            const char* page = m == Member::ProjectDetail ? "page " : "report ";
            QTest::newRow(qPrintable(QString(page) + "empty sub")) << m << "" << true << "PR-7 Home";
            QTest::newRow(qPrintable(QString(page) + "null sub")) << m << "null" << true << "PR-7 Home";
            QTest::newRow(qPrintable(QString(page) + "absent sub")) << m << "<absent>" << true << "PR-7 Home";
            QTest::newRow(qPrintable(QString(page) + "sub 2")) << m << "2" << true << "PR-7-2 Home";
            QTest::newRow(qPrintable(QString(page) + "no address")) << m << "2" << false << "PR-7";
        }
    }
    void titleBySubNumberAndAddress() {
        QFETCH(Member, member);
        QFETCH(QString, sub);
        QFETCH(bool, address);
        QFETCH(QString, title);
        ReportTestHost h;
        openProject(h, "Project");
        h.project.update([&](auto& p) {
            // A QString column cannot hold an absent value, so the marker text is turned into
            // nullopt here; the empty string and "null" go through as real values.
            p.projectSub = sub == "<absent>" ? std::nullopt : std::optional<QString>(sub);
            if (!address) p.contactAddress.reset();
        });
        // Built after the record is changed, so the panel reads the final values while it is being
        // constructed.
        RecordInfoPanel panel(h, member);
        const QString p = member == Member::ProjectDetail ? kCrmPanel : kReportPanel;
        QCOMPARE(projectPanelText(&panel, p + "Heading"), title);
        QCOMPARE(projectPanelText(&panel, p + "Address"), address ? QString("Home") : QString());
        // The coordinates belong to the address, so they go blank together with it.
        QCOMPARE(projectPanelText(&panel, p + "GeoCoordinates"), address ? QString("-6.2° 106.8°") : QString());
    }

    void rowsOfAProject_data() {
        QTest::addColumn<Member>("member");
        QTest::newRow("page") << Member::ProjectDetail;
        QTest::newRow("report") << Member::ProjectDetailReport;
    }
    // Pins how the raw strings of openProject are shown, with a dot for thousands and a comma for
    // decimals. Capacity "1500" is divided by a thousand to give "1,50 MWp", storage "12" gets one
    // decimal as "12,0 kWh", and the ISO date turns into day, month, year. The bill in the power
    // row comes from the host's own record.
    void rowsOfAProject() {
        QFETCH(Member, member);
        ReportTestHost h;
        openProject(h, "Project");
        RecordInfoPanel panel(h, member);
        const QString p = member == Member::ProjectDetail ? kCrmPanel : kReportPanel;
        QCOMPARE(projectPanelText(&panel, p + "Date"), QString("Project at 05/01/2024"));
        QCOMPARE(projectPanelText(&panel, p + "Contact"), QString("Dewi Lestari"));
        QCOMPARE(projectPanelText(&panel, p + "Power"), QString("2.200 kVA - Rp. 1.500.000"));
        QCOMPARE(projectPanelText(&panel, p + "Value"), QString("IDR 15.000.000"));
        QCOMPARE(projectPanelText(&panel, p + "HarvestCapacity"), QString("1,50 MWp"));
        QCOMPARE(projectPanelText(&panel, p + "StorageCapacity"), QString("12,0 kWh"));
        QCOMPARE(projectPanelText(&panel, p + "GeoCoordinates"), QString("-6.2° 106.8°"));
        // Blank, not "<missing>": the row is there even when the project has no contract number.
        QCOMPARE(projectPanelText(&panel, p + "ContractNo"), QString());
        QCOMPARE(projectPanelText(&panel, p + "Groups"), QString("Korporasi"));
        // The two-line address on one line.
        QCOMPARE(panel.findChild<FormList*>(p + "Address")->subValueLabel()->text(), QString("Jl. Industri 5 Cikarang"));
        QCOMPARE(projectPanelLabel(&panel, p + "Description"),
                 member == Member::ProjectDetail ? QString("Description") : QString("Desctiption"));
        // Only the project page has the stars and the priority card; the report must build
        // neither.
        QCOMPARE(panel.stars() != nullptr, member == Member::ProjectDetail);
        QCOMPARE(panel.findChild<QWidget*>(p + "PriorityCard") != nullptr, member == Member::ProjectDetail);
    }

    // With no date the line stops after "Project at", with no trailing space and no placeholder
    // date.
    void dateLineWithoutADate() {
        ReportTestHost h;
        openProject(h, "Project");
        h.project.update([](auto& p) { p.projectDate.reset(); });
        for (Member m : {Member::ProjectDetail, Member::ProjectDetailReport}) {
            RecordInfoPanel panel(h, m);
            QCOMPARE(projectPanelText(&panel, QString(m == Member::ProjectDetail ? kCrmPanel : kReportPanel) + "Date"),
                     QString("Project at"));
        }
    }

    // The first name decides: without it the contact's mail address is shown, even though a last
    // name is stored. Otherwise the parts are joined by single spaces in their stored case, and an
    // absent middle name leaves no double space.
    void contactName_data() {
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("middle");
        QTest::addColumn<QString>("last");
        QTest::addColumn<QString>("shown");
        QTest::newRow("no first name") << "" << "" << "putri" << "dewi@example.test";
        QTest::newRow("first and last, as stored") << "ana" << "" << "putri" << "ana putri";
        QTest::newRow("with a middle name") << "ana" << "sari" << "putri" << "ana sari putri";
    }
    void contactName() {
        QFETCH(QString, first);
        QFETCH(QString, middle);
        QFETCH(QString, last);
        QFETCH(QString, shown);
        ReportTestHost h;
        openProject(h, "Project");
        h.project.update([&](auto& p) {
            auto& u = *p.contact->user;
            u.firstName = first.isEmpty() ? std::nullopt : std::optional<QString>(first);
            // The middle name is a JSON value, not an optional, so its absence is written as a
            // JSON null.
            u.middleName = middle.isEmpty() ? qb::Json(nullptr) : qb::Json(middle.toStdString());
            u.lastName = last;
        });
        RecordInfoPanel panel(h, Member::ProjectDetail);
        QCOMPARE(projectPanelText(&panel, QString(kCrmPanel) + "Contact"), shown);
    }

    // The Draft row repeats the value 2 to show that the stage does not make the stars editable.
    void priorityStarsOnlyShow_data() {
        QTest::addColumn<int>("priority");  // -1: absent
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("filled");
        QTest::newRow("absent") << -1 << "Installation" << 0;
        QTest::newRow("two") << 2 << "Installation" << 2;
        QTest::newRow("two in Draft") << 2 << "Draft" << 2;
    }
    // Checks that the bar shows the stored priority and that a click leaves it alone.
    void priorityStarsOnlyShow() {
        QFETCH(int, priority);
        QFETCH(QString, stage);
        QFETCH(int, filled);
        ReportTestHost h;
        openProject(h, "Project");
        h.stage = stage;
        h.project.update([&](auto& p) { p.priority = priority < 0 ? std::nullopt : std::optional<qint64>(priority); });
        RecordInfoPanel panel(h, Member::ProjectDetail);
        panel.resize(400, 900);
        // The click below goes through the native window and needs laid-out positions, so the
        // panel has to be shown and exposed first.
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        RatingBar* stars = panel.stars();
        QVERIFY(stars);
        QCOMPARE(stars->filledCount(), filled);
        // Through the window as the pointer would: a bar that ignores gestures lets it pass.
        QWidget* top = stars->window();
        // Aims at 2.5 item widths, the middle of the third star. A bar that took the click would
        // move to 3, which differs from both expected counts, 0 and 2, so a change cannot go
        // unnoticed.
        QTest::mouseClick(top->windowHandle(), Qt::LeftButton, {},
                          stars->mapTo(top, QPoint(int(2.5 * RatingBar::itemSize), stars->height() / 2)));
        QCOMPARE(stars->filledCount(), filled);
    }

    // The kind picks the record that feeds the panel. On the page, a lead or bid leaves the
    // heading empty and gives its own 5 kVA. An empty kind on the report still takes heading and
    // power from the project, yet shows neither the date line nor the figures.
    void kinds_data() {
        QTest::addColumn<Member>("member");
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("power");
        QTest::addColumn<bool>("figures");
        QTest::addColumn<bool>("chat");
        QTest::newRow("page Project") << Member::ProjectDetail << "Project" << "PR-7 Home" << "2.200 kVA - Rp. 1.500.000"
                                      << true << true;
        QTest::newRow("page Lead") << Member::ProjectDetail << "Lead" << "" << "5 kVA - Rp. 1.500.000" << false << true;
        QTest::newRow("page Bid") << Member::ProjectDetail << "Bid" << "" << "5 kVA - Rp. 1.500.000" << false << true;
        QTest::newRow("report empty kind") << Member::ProjectDetailReport << "" << "PR-7 Home"
                                           << "2.200 kVA - Rp. 1.500.000" << false << true;
        // The project controller holds no lead or bid: their rows stay empty.
        QTest::newRow("report Lead") << Member::ProjectDetailReport << "Lead" << "" << "" << false << false;
    }
    // Distinguishes rows that stay but go blank from widgets that are not built at all for a kind.
    void kinds() {
        QFETCH(Member, member);
        QFETCH(QString, kind);
        QFETCH(QString, title);
        QFETCH(QString, power);
        QFETCH(bool, figures);
        QFETCH(bool, chat);
        ReportTestHost h;
        openProject(h, kind);
        h.lead.update([](auto& l) { l.desc = QStringLiteral("Lead desc"); });
        if (member == Member::ProjectDetailReport) {
            // Empties the host's lead and bid so that the report is tested with only a project to
            // read from.
            h.lead = crm::DataDetail{};
            h.bid = bid::BidDetailRecord{};
        }
        RecordInfoPanel panel(h, member);
        const QString p = member == Member::ProjectDetail ? kCrmPanel : kReportPanel;
        QCOMPARE(projectPanelText(&panel, p + "Heading"), title);
        QCOMPARE(projectPanelText(&panel, p + "Power"), power);
        // The date line needs the kind to be exactly "Project"; the report's empty kind gets a
        // heading but no date.
        QCOMPARE(projectPanelText(&panel, p + "Date"), kind == "Project" ? QString("Project at 05/01/2024") : QString());
        // For the other kinds these rows must exist and be blank, since the "<missing>" marker is
        // not empty and would fail the comparison.
        for (const char* row : {"Contact", "ClientName", "Category", "Type", "Address"})
            QCOMPARE(projectPanelText(&panel, p + row).isEmpty(), kind != "Project");
        // The figures, unlike the rows above, are left out altogether when they do not apply, so
        // the lookup itself must return null.
        QCOMPARE(panel.findChild<FormList*>(p + "Groups") != nullptr, figures);
        QCOMPARE(panel.findChild<QWidget*>(p + "ValueCard") != nullptr, figures);
        QCOMPARE(panel.chatButton()->isEnabled(), chat);
        if (member == Member::ProjectDetail && kind == "Lead")
            QCOMPARE(projectPanelText(&panel, p + "Description"), QString("Lead desc"));
    }

    // Follows a click on the chat button to the route it opens and to the arguments passed along,
    // which name the project's chat and its first room.
    void chatOpensTheFirstRoom() {
        auto& nav = qb::Navigator::instance();
        crmfixture::addTestRoute("/chat");
        // Starts from a known page, so that ending on the chat route can only come from the click.
        nav.offAllNamed("/home");
        ReportTestHost h;
        openProject(h, "Project");
        RecordInfoPanel panel(h, Member::ProjectDetailReport);
        QCOMPARE(panel.chatButton()->objectName(), QString("projectDetailViewReportChat"));
        // The report panel offers no editing, so it has no pencil.
        QVERIFY(!panel.pencilButton());
        panel.chatButton()->click();
        QCOMPARE(nav.currentName(), QString("/chat"));
        QCOMPARE(nav.arguments().value("isNotif").toString(), QString("Find Chat"));
        QCOMPARE(nav.arguments().value("idProject").toString(), QString("chat-project-1"));
        QCOMPARE(nav.arguments().value("idChat").toString(), QString("room-1"));
    }

    // Walks the page's tabs and compares each picture panel with the next entry of the shared
    // stage table, so the table and the page cannot drift apart in order, wording or tab.
    void stageTableIsTheOneBothPagesRead() {
        CrmController* c = rig.openCrm();
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Project"));
        CrmPicture wrong;
        wrong.category = QStringLiteral("Commissioning");
        wrong.categorySub = QStringLiteral("Commissioning Test");
        ProjectDetail page(c);
        QCOMPARE(page.appBarTitle(), QString("Project Detail"));
        StageTabSet* tabs = page.tabs();
        QCOMPARE(tabs->objectName(), QString("ProjectDetailContent"));
        QCOMPARE(tabs->count(), 4);
        const QStringList titles{"Project Timeline Implementation", "Logistic", "Installation", "Commissiong"};
        const QStringList views{"ProjectTimelineImplementationView", "ProjectLogisticView", "ProjectInstallationView",
                                "ProjectCommisioningnView"};
        // Counts on across the tabs instead of restarting, so the table has to be grouped by tab
        // in tab order. A section without its panel would shift every later comparison.
        int sections = 0;
        for (int t = 0; t < 4; ++t) {
            QCOMPARE(tabs->label(t), titles[t]);
            QWidget* body = tabs->body(t);
            QCOMPARE(body->objectName(), views[t]);
            // The CRM page's panels are the editable ones, on the page's controller.
            QVERIFY(body->findChildren<ProjectImageReport*>().isEmpty());
            // findChildren follows the order of the children, so the panels also have to be
            // created in the order of the table.
            const auto panels = body->findChildren<ProjectImage*>();
            for (ProjectImage* panel : panels) {
                const auto& s = projectstages::kSections[sections++];
                QCOMPARE(panel->options().controller, c);
                QCOMPARE(s.tab, t);
                QCOMPARE(panel->options().title, QString::fromUtf16(s.categorySub));
                QCOMPARE(panel->options().category, QString::fromUtf16(s.category));
                // Dates are shown on every tab but the first, and only the second, Logistic,
                // carries a hint.
                QCOMPARE(panel->options().showDate, t != 0);
                QCOMPARE(panel->options().hint.has_value(), t == 1);
                if (t == 1) QCOMPARE(*panel->options().hint, QString("Foto bukti saat pengiriman"));
            }
        }
        QCOMPARE(sections, 7);
    }

    // The chosen tab is kept by the controller, not by the page, so a page opened later starts on
    // it.
    void tabChosenLastOnBothPages() {
        CrmController* c = rig.openCrm();
        {
            // This inner scope destroys the first page before the second is built; only the
            // controller is left to remember index 2.
            ProjectDetail page(c);
            page.tabs()->tabBar()->setCurrentIndex(2);
        }
        ProjectDetail again(c);
        QCOMPARE(c->controllerProject()->index(), 2);
        QCOMPARE(again.tabs()->tabBar()->currentIndex(), 2);
        QCOMPARE(again.tabs()->label(again.tabs()->tabBar()->currentIndex()), QString("Installation"));
    }

    // Steps through the pencil's chain by holding back the contact replies. The click marks the
    // edit, then the contact list is awaited, then the contact and project ids are set, then the
    // addresses are awaited, and only after those do the form mode change and the groups get
    // requested. Checking the state at each stop shows that no step runs ahead of the reply it
    // waits for.
    void pencilFillsTheFormInOrder() {
        CrmController* c = rig.openCrm();
        rig.backend->onJson("GET", "/api/v1/contact/index", sample::contactList());
        // Answers any address path below this prefix, since the test does not fix which one the
        // controller asks for.
        rig.backend->onPrefix("GET", "/api/v1/contact/address/", [](const RecordedRequest&) {
            return ScriptedReply::json(sample::contactAddresses("ct-x"));
        });
        rig.backend->onJson("GET", "/api/v1/contact/address/index", sample::contactAddresses("ct-x"));
        c->shared().isStatusCRM.set(c->shared().ticket(), QStringLiteral("Project"));
        project::ProjectDetailRecord p = reporttest::projectRecord();
        p.id = QStringLiteral("p-7");
        p.contactId = QStringLiteral("ct-7");
        p.contactAddressId = QStringLiteral("ad-7");
        p.electricalUse = QStringLiteral("2200");
        p.capacity = QStringLiteral("1500");
        p.storageCapacity = QStringLiteral("12.5");
        p.projectDate = QStringLiteral("2024-01-05");
        p.vatPercent = QStringLiteral("11.00");
        p.projectSub.reset();
        p.group->id = QStringLiteral("g-3");
        p.systemType = QStringLiteral("Hybrid");
        p.leadType = QStringLiteral("Indirect");
        c->projects().projectDetail.set(c->projects().ticket(), p);
        // The last load stopped before the VAT: the field is empty.
        c->record().ppnField.renew();

        auto& nav = qb::Navigator::instance();
        // The page builder captures a guarded pointer, which turns null if the controller is
        // deleted instead of dangling.
        QPointer<CrmController> guard = c;
        const int route = nav.pushPage([guard]() -> QWidget* { return new ProjectDetail(guard); }, "ProjectDetail");
        auto* page = qobject_cast<ProjectDetail*>(nav.currentWidget());
        QVERIFY(page);
        QVERIFY(page->view()->pencilButton());
        QCOMPARE(page->view()->pencilButton()->objectName(), QString("projectDetailViewPencil"));

        // Only contact paths are held. The group request passes freely, so its absence from the
        // log later proves that it was not sent yet.
        rig.backend->hold([](const RecordedRequest& r) { return r.path.startsWith("/api/v1/contact/"); });
        // Drops whatever opening the page requested, leaving only the requests that the click
        // causes.
        rig.backend->clearRequests();
        page->view()->pencilButton()->click();
        // Checked before any reply is released: the edit flag does not wait for the network.
        QVERIFY(c->shared().isEdit());
        QVERIFY(qbtest::waitFor([&] { return rig.backend->heldCount() == 1; }, 5000));
        QCOMPARE(rig.backend->heldRequest(0).path, QString("/api/v1/contact/index"));
        QCOMPARE(c->leadForm().contactId(), QString());  // contacts still awaited
        // Lets the contact list through, but the hold stays in force and catches the address
        // request next.
        rig.backend->release();
        QVERIFY(qbtest::waitFor([&] { return rig.backend->heldCount() == 1; }, 5000));
        QVERIFY(rig.backend->heldRequest(0).path.startsWith("/api/v1/contact/address"));
        QCOMPARE(c->leadForm().contactId(), QString("ct-7"));
        QCOMPARE(c->projects().projectId(), QString("p-7"));
        QVERIFY(rig.backend->requestsTo("/api/v1/group/index").isEmpty());  // addresses still awaited
        // The form must not open while the addresses are outstanding.
        QCOMPARE(c->menu().formMode(), 0);
        rig.backend->release();
        QVERIFY(qbtest::waitFor([&] { return c->menu().formMode() == 1; }, 5000));
        QVERIFY(qbtest::waitFor([&] { return !rig.backend->requestsTo("/api/v1/group/index").isEmpty(); }, 5000));
        QCOMPARE(c->leadForm().contactAddressId(), QString("ad-7"));
        // The form formats the record's strings for editing: "2200" turns into "2.200" and "12.5"
        // into "12,50". Capacity stays unscaled here as "1.500,00", unlike the panel's "1,50 MWp".
        QCOMPARE(c->leadForm().electricalUse.text(), QString("2.200"));
        QCOMPARE(c->leadForm().estimatedMonthlyBill.text(), QString("1.500.000"));
        QCOMPARE(c->projects().capacity.text(), QString("1.500,00"));
        QCOMPARE(c->projects().storageCapacity.text(), QString("12,50"));
        QCOMPARE(c->projects().projectDateText(), QString("05 January 2024"));
        // Compares the day alone, so the stored text may also carry a time.
        QCOMPARE(QDateTime::fromString(c->projects().projectDate(), Qt::ISODate).date(), QDate(2024, 1, 5));
        QCOMPARE(c->record().ppnField.text(), QString("11"));
        QCOMPARE(c->projects().projectSub.text(), QString("null"));
        QCOMPARE(c->projects().groupId(), QString("g-3"));
        QCOMPARE(c->projects().systemType(), QString("Hybrid"));
        // Follows from the lead type "Indirect" in the record.
        QVERIFY(!c->record().isProductDirect());
        // The pencil also takes the detail page off the navigator, so the page pointer must not be
        // used from here on.
        QVERIFY(!nav.contains(route));
    }
};

QB_TEST(ProjectPagesTest)
#include "project_detail_test.moc"
