// Opening a record: the lead row's tap and a deep link into "/crm", the record dialog's entries
// and where each page leaves the user when it closes.
#include "patience.h"
#include "crm_fixture.h"
#include "crm_stage_samples.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/menuitem/subcategory.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/lead_proposal_detail.h"
#include "infrastructure/component/molekul/crm/view/proposal/product_overview_proposal_view.h"
#include "infrastructure/component/molekul/crm/view/proposal/stage_page_frame.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_lead_detail_state.h"
#include "presentation/crm/controllers/crm_menu_state.h"
#include "presentation/crm/controllers/crm_record_menu.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_lead_form_state.h"
#include "sample/bid_project_sample.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QLabel>

using qb::Json;
using namespace crmfixture;

namespace {
// "text[title]" per entry, "!" when the page leaves, "~" when it empties the commission.
QString describe(const QList<crmopen::Entry>& entries) {
    // The markers follow the bracket in a fixed order, "!" before "~", and a missing title prints
    // as "-". An entry "Survey Report" titled "Project" that both leaves and empties gives "Survey
    // Report[Project]!~". Expected strings in entries_data must keep that order, since they are
    // compared whole.
    QStringList out;
    for (const auto& e : entries)
        out << e.text + u'[' + e.title.value_or("-") + u']' + (e.leaves ? "!" : "") + (e.emptiesCommission ? "~" : "");
    // An empty list joins to an empty string, which is what the "link Chat" row expects.
    return out.join(u" | ");
}

// The entries of the dialog on top, by their texts.
QStringList shownEntries() {
    // The result is empty both when nothing is on the navigator and when the top widget has no
    // entry tiles, so an empty list means "no record dialog on top" and not "a dialog without
    // entries".
    QStringList out;
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return out;
    // Entry tiles are recognised by the object name prefix "recordEntry ", twelve characters with
    // its space, so mid(12) leaves the bare text: "recordEntry Print Report" becomes "Print
    // Report". The names come in widget tree order, and tests that compare whole lists rely on it.
    for (auto* tile : top->findChildren<Subcategory*>())
        if (tile->objectName().startsWith("recordEntry ")) out << tile->objectName().mid(12);
    return out;
}

// Returns false when the top widget has no such entry, so callers wrap it in QVERIFY and stop
// there instead of waiting for a page that will not open. The click goes to the button inside the
// tile, as a user's tap would.
bool tap(const QString& entry) {
    QWidget* top = qb::Navigator::instance().currentWidget();
    auto* tile = top ? top->findChild<Subcategory*>("recordEntry " + entry) : nullptr;
    if (!tile) return false;
    tile->button()->click();
    return true;
}

// A stage page is described as "objectName: app bar title", for instance "PrintReport: Print
// Report". Another widget gives only its class name, without a colon, and an empty navigator gives
// an empty string. rowTap uses the colon to tell the two forms apart.
QString topTitle() {
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (auto* page = qobject_cast<StagePage*>(top)) return page->objectName() + ": " + page->appBarTitle();
    return top ? QString::fromLatin1(top->metaObject()->className()) : QString();
}
}  // namespace

// Each test drives the real controller and navigator against a scripted backend, then reads the
// result from three places: the top widget, the requests the backend recorded and the snack texts.
// Records are opened either by openLeadRow, as a tapped row does, or by link(), which goes through
// the "/crm" arguments.
class CrmOpenRecordTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    // Valid only between init() and cleanup(), since init() takes it from the rig again after each
    // start. snacks is a reference into rig, so rig has to stay declared before it.
    FakeBackend* backend = nullptr;
    QStringList& snacks = rig.snacks;

    // The same lead body answers the detail, survey, proposal and commission paths of lead 104, so
    // the stage decides which path is asked while the record stays the same. A test that needs
    // another reply scripts the path again after init().
    void serveRecords() {
        const Json lead = crm_stage_samples::stageRecord(crm_samples::leadDetail(3));
        for (const char* path : {"/api/v1/lead/detail/104/edit", "/api/v1/lead/survey/104/edit",
                                 "/api/v1/lead/proposal/104/show", "/api/v1/lead/commission/104/edit"})
            backend->onJson("GET", path, crm_samples::envelope(true, "OK", lead));
        // The bid and project samples carry their record under "data". Only that part is taken,
        // because envelope() wraps it again and the whole sample would end up nested one level too
        // deep.
        backend->onJson("GET", "/api/v1/bid/b-103/show",
                        crm_samples::envelope(true, "OK", crm_stage_samples::stageRecord(sample::bidDetail("b-103")["data"])));
        backend->onJson("GET", "/api/v1/project/approved/p-201/show",
                        crm_samples::envelope(true, "OK",
                                              crm_stage_samples::stageRecord(sample::projectDetail("p-201")["data"])));
    }

    // "/crm" pushed over "/home" with a deep link's arguments, its dialog awaited.
    CrmController* link(const QVariantMap& args, const QString& role = "Administrator") {
        // The role is set before any page is built, so the CRM screen opens under it. "/home" is
        // then made the only page below "/crm", which lets the tests tell an entry that leaves the
        // CRM (back on "/home") from one that stays (back on "/crm").
        signIn(role);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/crm", args);
        auto* c = qb::Registry::instance().find<CrmController>();
        // The wait ends when neither the record nor the lead list is loading. Its result is
        // dropped on purpose of the signature: a timeout shows up only in the caller's own checks,
        // which is why callers still poll for the dialog. Returns null when no controller is
        // registered, so callers verify it first.
        if (c) (void)qbtest::waitFor([c] { return !c->shared().isLoadingDetail() && !c->leads().isLoadingLead(); }, 5000);
        return c;
    }

private slots:
    void initTestCase() { installRoutes(); }
    // Qt Test runs this before every data row as well as every test function, so no row sees the
    // requests, snacks or scripts of the one before. The order matters: backend exists only after
    // rig.start(), and serveRecords() dereferences it.
    void init() {
        QVERIFY(rig.start(this));
        backend = rig.backend;
        serveRecords();
    }
    void cleanup() { rig.stop(); }

    // "how" takes three forms: "row" for a lead row, "row Bid" or "row Project" for a row of the
    // other tabs, and a bare kind such as "Bid" for a deep link. The expected text uses the
    // notation of describe().
    void entries_data() {
        QTest::addColumn<QString>("how");  // "row" or the deep link's kind
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("entries");
        // The role matters only through isBackOfficeRole(). In these rows "Print Report" is
        // offered to Administrator, Finance, Engineer Veltaro and Sales Veltaro, and withheld from
        // Sales and Client.
        QTest::newRow("row Draft") << "row" << "Draft" << "Administrator" << "Survey Report[-] | Print Report[-]";
        QTest::newRow("row Survey, Sales") << "row" << "Survey" << "Sales" << "Survey Report[-]";
        QTest::newRow("row Proposal, Finance")
            << "row" << "Proposal" << "Finance" << "Survey Report[Lead Proposal] | Proposal Report[-] | Print Report[-]";
        QTest::newRow("row Commission, Engineer Veltaro")
            << "row" << "Commission" << "Engineer Veltaro"
            << "Survey Report[Lead Commission] | Proposal Report[Lead Commision] | Commission Survey Report[-] | "
               "Print Report[-]";
        QTest::newRow("row Commission, Client") << "row" << "Commission" << "Client"
                                                << "Survey Report[Lead Commission] | Proposal Report[Lead Commision] | "
                                                   "Commission Survey Report[-]";
        QTest::newRow("link lead Survey") << "Lead" << "Survey" << "Sales Veltaro"
                                          << "Survey Report[-]! | Print Report[-]";
        // Both revision stages of a bid have a short list with no "Print Report", even for an
        // Administrator. In "Sales Revision" the survey entry also empties the commission; in
        // "Proposal Revision" it does not.
        QTest::newRow("link bid Sales Revision")
            << "Bid" << "Sales Revision" << "Administrator"
            << "Survey Report[Project]!~ | Proposal Revision Report[Project]! | Sales Revision Report[-]!";
        QTest::newRow("link bid Proposal Revision")
            << "Bid" << "Proposal Revision" << "Administrator"
            << "Survey Report[Proposal Revision]! | Proposal Revision Report[Proposal Revision]!";
        QTest::newRow("link bid Offer")
            << "Bid" << "Offer" << "Administrator"
            << "Survey Report[Bid Offer]!~ | Proposal Report[Bid Offer] | Commission Survey Report[Bid Offer] | "
               "Flexilease Offer[Bid Offer] | Print Report[-]";
        // Leaving is decided per entry and not per dialog: here the commission survey and print
        // entries stay on the CRM while the other three leave. projectLink() follows the same
        // split through real pages.
        QTest::newRow("link project") << "Project" << "Installation" << "Finance"
                                      << "Survey Report[Project]! | Proposal Report[Project]! | Commission Survey "
                                         "Report[Project] | Project Report[-]! | Print Report[-]";
        QTest::newRow("link Chat") << "Chat" << "Offer" << "Administrator" << "";
        // Bid and project rows of the CRM's tabs: the same entries, none leaving the CRM.
        QTest::newRow("bid row Proposal Revision")
            << "row Bid" << "Proposal Revision" << "Administrator"
            << "Survey Report[Proposal Revision] | Proposal Revision Report[Proposal Revision]";
        QTest::newRow("bid row Sales Revision")
            << "row Bid" << "Sales Revision" << "Finance"
            << "Survey Report[Project]~ | Proposal Revision Report[Project] | Sales Revision Report[-]";
        QTest::newRow("bid row Offer, Engineer Veltaro")
            << "row Bid" << "Offer" << "Engineer Veltaro"
            << "Survey Report[Bid Offer]~ | Proposal Report[Bid Offer] | Commission Survey Report[Bid Offer] | "
               "Flexilease Offer[Bid Offer] | Print Report[-]";
        QTest::newRow("bid row Approval, Sales")
            << "row Bid" << "Approval" << "Sales"
            << "Survey Report[Bid Approval]~ | Proposal Report[Bid Approval] | Commission Survey Report[Bid Approval] | "
               "Flexilease Offer[Bid Approval]";
        QTest::newRow("project row, Sales Veltaro")
            << "row Project" << "Installation" << "Sales Veltaro"
            << "Survey Report[Project] | Proposal Report[Project] | Commission Survey Report[Project] | Project "
               "Report[-] | Print Report[-]";
        QTest::newRow("project row, Client") << "row Project" << "Installation" << "Client"
                                             << "Survey Report[Project] | Proposal Report[Project] | Commission "
                                                "Survey Report[Project] | Project Report[-]";
    }
    void entries() {
        QFETCH(QString, how);
        QFETCH(QString, stage);
        QFETCH(QString, role);
        QFETCH(QString, entries);
        const bool backOffice = CrmController::isBackOfficeRole(role);
        // The exact "row" has to be tested before the prefix "row ". mid(4) then strips the
        // prefix, so "row Bid" reaches recordRowEntries() as "Bid", and anything else is taken as
        // the kind of a deep link.
        const QList<crmopen::Entry> got = how == "row"            ? crmopen::rowEntries(stage, backOffice)
                                          : how.startsWith("row ") ? crmopen::recordRowEntries(how.mid(4), stage, backOffice)
                                                                   : crmopen::linkEntries(how, stage, backOffice);
        QCOMPARE(describe(got), entries);
    }

    // "loaded" is the one path the stage must ask. "page" is either a full topTitle() text with a
    // colon or a bare class name. The heading "site" is a marker that rowTap() replaces with the
    // name from the row's contact address.
    void rowTap_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("loaded");
        QTest::addColumn<QString>("heading");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("page");
        QTest::newRow("Draft") << "Draft" << "/api/v1/lead/detail/104/edit" << "LD-2026-0104 Rumah Ibu Siti Rahayu"
                               << "Survey Report" << "LeadDetail";
        QTest::newRow("Survey") << "Survey" << "/api/v1/lead/survey/104/edit" << "LD-2026-0104 Rumah Ibu Siti Rahayu"
                                << "Survey Report" << "LeadDetail";
        QTest::newRow("Proposal") << "Proposal" << "/api/v1/lead/proposal/104/show"
                                  << "LD-2026-0104 Rumah Ibu Siti Rahayu" << "Survey Report"
                                  << "SurveyReportDetail: Lead Proposal / Survey Report";
        QTest::newRow("Commission") << "Commission" << "/api/v1/lead/commission/104/edit" << "site"
                                    << "Proposal Report" << "ProposalReport: Lead Commision / Proposal Report";
    }
    // The row's stage picks the loader and the dialog; the page opens over the CRM screen and
    // closing it returns there.
    void rowTap() {
        QFETCH(QString, stage);
        QFETCH(QString, loaded);
        QFETCH(QString, heading);
        QFETCH(QString, entry);
        QFETCH(QString, page);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        Json rowJson = crm_samples::leadRow(3);
        rowJson["status_sub"] = stage.toStdString();
        const auto row = qb::fromJson<crm::lead_list::Datum>(rowJson);
        QVERIFY(row);
        // In "Commission" the heading carries the site's name instead of the project's, so the
        // expected text is built from the same sample row and follows it if the sample changes.
        if (heading == "site") heading = "LD-2026-0104 " + row->contactAddress->name.value_or("?");
        QVERIFY(finish(c->openLeadRow(*row)));
        // Exactly one request: a second load of the same record, or a load through another stage's
        // path, fails here or in the checks on the dialog that follow.
        QCOMPARE(backend->requestsTo(loaded).size(), 1);
        QCOMPARE(c->shared().leadId(), QString("104"));
        QCOMPARE(c->recordMenu().heading, heading);
        QVERIFY(shownEntries().contains(entry));
        QVERIFY(shownEntries().contains("Print Report"));
        QVERIFY(tap(entry));
        // The page is awaited by the part before the colon first, and the title is compared once
        // the page is there. A row without a colon, such as "LeadDetail", has no title to compare
        // and is settled by the class name alone.
        QTRY_COMPARE_WITH_TIMEOUT(topTitle().section(':', 0, 0), page.section(':', 0, 0), 5000);
        QCOMPARE(topTitle(), page.contains(':') ? page : topTitle());
        qb::Navigator::instance().pop();
        QTRY_COMPARE_WITH_TIMEOUT(qb::Navigator::instance().currentName(), QString("/crm"), 5000);
    }

    // The same record opened twice, the first reply answered last: the latest opening writes the
    // record and owns the busy flag; the older one ends without a word or a dialog.
    void theLatestOpeningWins_data() {
        // One row per loader, because each of these stages asks its own path and has to discard an
        // outdated reply by itself.
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QString>("path");
        QTest::newRow("record X then X again, Draft") << "Draft" << "/api/v1/lead/detail/104/edit";
        QTest::newRow("record X then X again, Survey") << "Survey" << "/api/v1/lead/survey/104/edit";
        QTest::newRow("record X then X again, Proposal") << "Proposal" << "/api/v1/lead/proposal/104/show";
    }
    void theLatestOpeningWins() {
        QFETCH(QString, stage);
        QFETCH(QString, path);
        CrmController* c = rig.openCrm();
        QVERIFY(c);
        Json rowJson = crm_samples::leadRow(3);
        rowJson["status_sub"] = stage.toStdString();
        const auto row = qb::fromJson<crm::lead_list::Datum>(rowJson);
        QVERIFY(row);
        Json lead = crm_stage_samples::stageRecord(crm_samples::leadDetail(3));
        lead["project_name"] = "Lama";
        // "Lama" is scripted for the first opening and replaced by "Baru" only once that request
        // is held, so the project name left in the record at the end shows which opening wrote it.
        backend->onJson("GET", path, crm_samples::envelope(true, "OK", lead));
        backend->hold("GET", path);
        // The connection uses this local object as its context, so it ends with the function and
        // the lambda cannot touch menus after that.
        QObject watcher;
        int menus = 0;
        connect(c, &CrmController::recordMenuReady, &watcher, [&menus] { ++menus; });
        // The lambda captures nothing and takes the controller and row by value, so the coroutine
        // keeps its own copies across the suspension. The result goes into the caller's optional:
        // no value means still running, false means ended without opening the record.
        auto opening = [](CrmController* ctl, crm::lead_list::Datum r, std::optional<bool>& o) -> QCoro::Task<> {
            o = co_await ctl->openLeadRow(std::move(r));
        };
        std::optional<bool> firstLoaded, secondLoaded;
        auto first = opening(c, *row, firstLoaded);
        // Waiting for the first request to be held before starting the second fixes the numbering:
        // index 0 is the older opening, index 1 the newer one.
        QTRY_COMPARE(backend->heldCount(), 1);
        lead["project_name"] = "Baru";
        backend->onJson("GET", path, crm_samples::envelope(true, "OK", lead));
        auto second = opening(c, *row, secondLoaded);
        QTRY_COMPARE(backend->heldCount(), 2);
        backend->stopHolding();
        // The newer reply lands first. Its opening must finish and clear the busy flag while the
        // older request is still open, which is why isLoadingDetail() is checked before
        // release(0).
        backend->release(1);
        QTRY_VERIFY(secondLoaded.has_value());
        QVERIFY(*secondLoaded);
        QVERIFY(!c->shared().isLoadingDetail());
        backend->release(0);
        QTRY_VERIFY(firstLoaded.has_value());
        // The older opening reports false although its reply was a success, because it no longer
        // owns the record. The name stays "Baru", the dialog signal has fired once in total, and
        // no snack appears, since being overtaken is not an error to the user.
        QVERIFY(!*firstLoaded);
        QCOMPARE(c->detail().leadDetail().projectName.value_or(QString()), QString("Baru"));
        QVERIFY(!c->shared().isLoadingDetail());
        QCOMPARE(menus, 1);
        QVERIFY2(snacks.isEmpty(), qPrintable(snacks.join(", ")));
    }

    // A record that did not load shows the red text and no dialog.
    void failedLoad() {
        // This replaces the success reply that serveRecords() scripted for the same path. The
        // whole snack list is compared afterwards, so a second message would fail the test too.
        backend->onJson("GET", "/api/v1/lead/proposal/104/show", crm_samples::envelope(false, "No"));
        CrmController* c = rig.openCrm();
        Json rowJson = crm_samples::leadRow(3);
        rowJson["status_sub"] = "Proposal";
        QVERIFY(!awaitLoaded(c, *qb::fromJson<crm::lead_list::Datum>(rowJson)));
        QCOMPARE(snacks, QStringList{"Unable to load this record"});
        QVERIFY(shownEntries().isEmpty());
    }

    // A bid in "Sales Revision": the bid list, the bid loaded, three entries; "Survey Report"
    // empties the commission fields and, once closed, leaves where the link came from.
    void bidLink() {
        // The "name" argument becomes the dialog's heading as it stands, and "isNotif" selects the
        // tab: a bid lands on index 1, a project on index 2.
        CrmController* c = link({{"isNotif", "Bid"}, {"bidId", "b-103"}, {"statusSub", "Sales Revision"},
                                 {"isStatusCRM", "Bid"}, {"name", "BID/2026/103 Hotel Puri Indah"}});
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(shownEntries(), QStringList({"Survey Report", "Proposal Revision Report",
                                                               "Sales Revision Report"}),
                                  5000);
        QCOMPARE(c->menu().menuIndex(), 1);
        QCOMPARE(backend->requestsTo("/api/v1/bid/b-103/show").size(), 1);
        QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo("/api/v1/bid/index").isEmpty(), 5000);
        QCOMPARE(c->recordMenu().heading, QString("BID/2026/103 Hotel Puri Indah"));
        // One field is put in by hand so that the empty list after the tap proves the entry
        // cleared it. Without this the later check would also pass on a list that had never been
        // filled.
        c->record().commissionAmountFields.assign(c->record().ticket(), {std::make_shared<TextEditingController>("1")});
        QVERIFY(tap("Survey Report"));
        QTRY_COMPARE_WITH_TIMEOUT(topTitle(), QString("SurveyReportDetail: Project / Survey Report"), 5000);
        QVERIFY(c->record().commissionAmountFields.isEmpty());
        qb::Navigator::instance().pop();
        QTRY_COMPARE_WITH_TIMEOUT(qb::Navigator::instance().currentName(), QString("/home"), 5000);
    }

    void projectLink_data() {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("backOn");
        QTest::newRow("survey report leaves") << "Survey Report" << "/home";
        QTest::newRow("commission survey report stays") << "Commission Survey Report" << "/crm";
        QTest::newRow("print report stays") << "Print Report" << "/crm";
    }
    void projectLink() {
        QFETCH(QString, entry);
        QFETCH(QString, backOn);
        CrmController* c = link({{"isNotif", "Project"}, {"projectId", "p-201"}, {"statusSub", "Installation"},
                                 {"isStatusCRM", "Project"}, {"name", "PRJ/2026/201 Villa Ubud Hijau"}});
        QVERIFY(c);
        QTRY_COMPARE_WITH_TIMEOUT(shownEntries().size(), 5, 5000);
        QCOMPARE(c->menu().menuIndex(), 2);
        // Requests made while the link was opening are dropped, so the building and connection
        // lists checked below can only have been asked for by the entry just tapped.
        backend->clearRequests();
        QVERIFY(tap(entry));
        QTRY_VERIFY_WITH_TIMEOUT(qb::Navigator::instance().currentName() != "/crm", 5000);
        // The print page loads its lists itself, through the lead paths but with the project's id
        // p-201 in the building path.
        if (entry == "Print Report") {
            QCOMPARE(topTitle(), QString("PrintReport: Print Report"));
            QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo("/api/v1/lead/building/p-201/index").isEmpty(), 5000);
            QTRY_VERIFY_WITH_TIMEOUT(!backend->requestsTo("/api/v1/lead/connection/index").isEmpty(), 5000);
        }
        qb::Navigator::instance().pop();
        QTRY_COMPARE_WITH_TIMEOUT(qb::Navigator::instance().currentName(), backOn, 5000);
    }

    // A deep-linked lead in "Draft": the pencil closes the detail for the lead form, "/crm" stays
    // (the user has not left it), and "Cancel" comes back to the detail over it.
    void deepLinkedDraftEditsOnTheCrmScreen() {
        CrmController* c = link({{"isNotif", "Lead"}, {"leadId", "101"}, {"statusSub", "Draft"},
                                 {"isStatusCRM", "Lead"}, {"name", "LD-2026-0101 Hotel Sanur Indah"}});
        QVERIFY(c);
        // The pointer turns null as soon as the controller is destroyed, so checking it later
        // shows whether the controller outlived the page changes. The raw c would simply dangle.
        QPointer<CrmController> alive(c);
        QTRY_COMPARE_WITH_TIMEOUT(shownEntries(), QStringList({"Survey Report", "Print Report"}), 5000);
        QVERIFY(tap("Survey Report"));
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LeadDetail*>(nav.currentWidget()), 5000);
        auto* pencil = nav.currentWidget()->findChild<QAbstractButton*>("leadDetailPencil");
        QVERIFY(pencil);
        pencil->click();
        QTRY_COMPARE_WITH_TIMEOUT(c->menu().formMode(), 1, 5000);
        // Events still queued get to run before the stack is compared, so a page that closes late
        // would be seen. The exact comparison also shows that the detail is gone and the form sits
        // inside "/crm", not on a page of its own.
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QCOMPARE(nav.stackNames(), (QStringList{"/home", "/crm"}));
        QVERIFY(alive);
        QAbstractButton* cancel = nav.currentWidget()->findChild<QAbstractButton*>("addLeadCancel");
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LeadDetail*>(nav.currentWidget()), 5000);
        // Only the two lowest pages are compared, because the detail now lies on top of them.
        QCOMPARE(nav.stackNames().mid(0, 2), (QStringList{"/home", "/crm"}));
        QVERIFY(alive);
        nav.pop();
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentName(), QString("/crm"), 5000);
    }

    // In "Survey", "Submit Survey" closes the detail and opens the proposal page, which holds the
    // controller: "/crm" stays under it, and its product tab opens on a live controller.
    void deepLinkedSurveySubmitKeepsTheController() {
        CrmController* c = link({{"isNotif", "Lead"}, {"leadId", "102"}, {"statusSub", "Survey"},
                                 {"isStatusCRM", "Lead"}, {"name", "LD-2026-0102 CV Maju Bersama"}});
        QVERIFY(c);
        QPointer<CrmController> alive(c);
        QTRY_COMPARE_WITH_TIMEOUT(shownEntries(), QStringList({"Survey Report", "Print Report"}), 5000);
        QVERIFY(tap("Survey Report"));
        auto& nav = qb::Navigator::instance();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LeadDetail*>(nav.currentWidget()), 5000);
        // submitStage() asks for confirmation first, so the current widget on the next line is
        // that dialog, and clicking its filled button is what submits.
        QVERIFY(LeadDetailView::submitStage(c));
        nav.currentWidget()->findChild<QAbstractButton*>("dialogFilledButton")->click();
        QTRY_VERIFY_WITH_TIMEOUT(qobject_cast<LeadProposalDetail*>(nav.currentWidget()), 5000);
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        QVERIFY(alive);
        QCOMPARE(nav.stackNames().mid(0, 2), (QStringList{"/home", "/crm"}));
        // Index 2 is the product tab. Its view is built from the controller, so finding it after
        // the detail has closed exercises the controller as well as the page.
        c->controllerProposal()->jumpTo(2);
        QTRY_VERIFY_WITH_TIMEOUT(nav.currentWidget()->findChild<ProductOverviewProposalView*>(), 5000);
        nav.pop();
        QTRY_COMPARE_WITH_TIMEOUT(nav.currentName(), QString("/crm"), 5000);
        QVERIFY(alive);
    }

    // "Submit Commission" lands on the bid tab (empty here) inside the CRM screen's own frame;
    // coming back to "Leads" loads the lead list again.
    void submittedCommissionLandsOnTheBidTab() {
        CrmController* c = rig.openCrm();
        // The lead id and stage are written straight into the shared state, in place of opening a
        // record, so the submit runs with no dialog or page over "/crm". Each write passes the
        // state's current ticket.
        c->shared().leadId.set(c->shared().ticket(), "104");
        c->shared().statusSub.set(c->shared().ticket(), "Commission");
        QVERIFY(finish(c->fetchCommissionSubmit()));
        QCOMPARE(c->menu().menuIndex(), 1);
        auto& nav = qb::Navigator::instance();
        QCOMPARE(nav.currentName(), QString("/crm"));
        // The bid view is looked up inside the current widget, which shows that the tab changed
        // within the CRM screen and no page was pushed.
        QWidget* bids = nav.currentWidget()->findChild<QWidget*>("BidCRMView");
        QVERIFY(bids);
        auto* blank = bids->findChild<QLabel*>("screenBlankTitle");
        QVERIFY(blank);
        QTRY_COMPARE(blank->text(), QString("No bid yet"));
        // Clearing here makes the count below cover only the return to "Leads": exactly one load
        // of the lead list, not the one made when the screen opened.
        backend->clearRequests();
        CardMenuCRM::select(c, 0);
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo("/api/v1/lead/index").size(), 1, 5000);
        QCOMPARE(c->menu().menuIndex(), 0);
    }

    // The "Chat" row carries a lead id on purpose: the id alone must not open a record, the kind
    // decides.
    void noDialog_data() {
        QTest::addColumn<QVariantMap>("args");
        QTest::newRow("no arguments") << QVariantMap();
        QTest::newRow("Chat") << QVariantMap{{"isNotif", "Chat"}, {"leadId", "104"}};
    }
    void noDialog() {
        QFETCH(QVariantMap, args);
        CrmController* c = link(args);
        QVERIFY(c);
        QCoreApplication::processEvents();
        QVERIFY(shownEntries().isEmpty());
        QCOMPARE(qb::Navigator::instance().currentName(), QString("/crm"));
        // Only the failed load text is excluded. It would mean that a load had been tried for
        // arguments that name no record to open.
        QVERIFY2(!snacks.contains("Unable to load this record"), qPrintable(snacks.join(", ")));
    }

private:
    // Runs openLeadRow() to its end and returns what it reported. QVERIFY returns without a value
    // on failure, which a function returning bool cannot do, hence the void lambda around it.
    bool awaitLoaded(CrmController* c, crm::lead_list::Datum row) {
        std::optional<bool> out;
        [&] { QVERIFY(finish([](CrmController* ctl, crm::lead_list::Datum r, std::optional<bool>& o) -> QCoro::Task<> {
                  o = co_await ctl->openLeadRow(std::move(r));
              }(c, std::move(row), out))); }();
        // If the load never finished, out is still empty and the answer is true. failedLoad()
        // expects false, so a hang fails there as well and is not mistaken for a refused record.
        return out.value_or(true);
    }
};

// Because the Q_OBJECT class is defined in a .cpp, its generated moc code is included after it;
// without that include the class's meta-object would be missing at link time.
QB_TEST(CrmOpenRecordTest)
#include "crm_open_record_test.moc"
