// The print page's "PDF Report" tab: which cards show for which record, what each card asks the
// server for, and the print dialog over the request's state.
#include "crm_fixture.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/loading/circular_progress.h"
#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/molekul/crm/view/printreport/card_print.h"
#include "infrastructure/component/molekul/crm/view/printreport/card_print_down.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report.h"
#include "infrastructure/component/molekul/crm/view/printreport/print_report_view.h"
#include "presentation/crm/controllers/crm_bid_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "platform/alerts.h"
#include "platform/tab_state.h"
#include "test_registry.h"

#include <QLabel>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>

namespace {

// Tests the report tab and its dialog against a scripted backend, and the whole print page once at
// the end. Every slot and data row gets a new window and controller from init; it then sets a
// record with openRecord, fills the lists, builds the tab with showView, taps a card and reads the
// dialog through the navigator. This struct replaces the desktop services for the whole run, so no
// browser or folder picker appears. It records what was asked of it, and init clears that record
// each time.
struct PrintDesktop : qb::Desktop {
    QStringList opened;
    // The answer pickFolder gives. init empties it, which the download treats as a cancelled
    // choice, so a test that wants a saved file must set it first.
    QString folder;
    int folderAsks = 0;
    bool openUrl(const QUrl& url) override {
        opened << url.toString();
        return true;
    }
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsks;
        return folder;
    }
};

// The picture lists of a project, by letter: s shipping, t stepping, a arrival, i installation,
// c commissioning test, r running test.
void setPictures(CrmController& c, const QString& lists) {
    CrmProjectState& p = c.projects();
    // One default picture is enough, because the cards are tested on filled against empty lists
    // and not on what a picture holds.
    const QList<CrmPicture> one{CrmPicture{}};
    const QList<std::pair<QChar, qb::GroupRxList<CrmPicture>*>> table{
        {u's', &p.shippingImages}, {u't', &p.steppingImages},        {u'a', &p.arrivalImages},
        {u'i', &p.installationImages}, {u'c', &p.commissioningTestImages}, {u'r', &p.runningTestImages}};
    // All six lists are assigned on every call, so a letter left out empties its list instead of
    // keeping an older value. With "sairc" five lists get one picture and the stepping list gets
    // none.
    for (const auto& [letter, list] : table) list->assign(p.ticket(), lists.contains(letter) ? one : QList<CrmPicture>());
}

QList<crm::building_list::Datum> buildingsOf(const QStringList& names) {
    QList<crm::building_list::Datum> out;
    for (int i = 0; i < names.size(); ++i) {
        crm::building_list::Datum d;
        // Ids count from 1 in the order of the names, so {"Gedung A", "Gudang"} become b1 and b2.
        // The request paths in eachCardAsksItsReport_data rely on this.
        d.id = QStringLiteral("b%1").arg(i + 1);
        d.name = names[i];
        out << d;
    }
    return out;
}

QList<crm::connection_list::Datum> connectionsOf(const QStringList& names) {
    QList<crm::connection_list::Datum> out;
    for (int i = 0; i < names.size(); ++i) {
        crm::connection_list::Datum d;
        // Numbered like the buildings but with the letter g, so a path built from the wrong list
        // would show.
        d.id = QStringLiteral("g%1").arg(i + 1);
        d.connectionName = names[i];
        out << d;
    }
    return out;
}

// The titles of the cards the view shows, in order.
QStringList cardTitles(const QWidget* view) {
    QStringList out;
    // findChildren walks the widget tree in child order, so comparing the result with a list
    // checks the order of the cards as well as their presence. isVisibleTo asks whether a label
    // would show with its window, so hidden cards drop out without depending on the window being
    // exposed.
    for (auto* l : view->findChildren<QLabel*>(QStringLiteral("cardPrintTitle")))
        if (l->isVisibleTo(view->window())) out << l->text();
    return out;
}

}  // namespace

class PrintReportViewTest : public QObject {
    Q_OBJECT
    crmfixture::SnackRig rig;
    // Installed by address in initTestCase and taken out in cleanupTestCase, so the global
    // instance does not outlive this member.
    PrintDesktop desktop;
    QTemporaryDir dir;
    // Handed over by the rig in init and not deleted here.
    CrmController* crm = nullptr;
    qb::MainWindow* window = nullptr;
    // Every snackbar asked for, whichever way it is shown.
    QStringList alerts;

    void openRecord(const QString& kind, const QString& stage) {
        // All three ids are set whatever the kind, each with its own value. A request that picks
        // the id of the wrong kind is then visible: a bid must send B1, and L1 or P1 would fail
        // the comparison.
        crm->shared().isStatusCRM.set(crm->shared().ticket(), kind);
        crm->shared().statusSub.set(crm->shared().ticket(), stage);
        crm->shared().leadId.set(crm->shared().ticket(), QStringLiteral("L1"));
        crm->bids().bidId.set(crm->bids().ticket(), QStringLiteral("B1"));
        crm->projects().projectId.set(crm->projects().ticket(), QStringLiteral("P1"));
    }
    static QWidget* dialog() {
        // Null when the current route is not a dialog, so the tests use this both to reach the
        // dialog and to check that it has closed.
        auto& nav = qb::Navigator::instance();
        return nav.isDialog(nav.currentRouteId()) ? nav.currentWidget() : nullptr;
    }
    static void tap(QWidget* w) {
        // A failed QVERIFY in a helper returns from the helper only; by default the calling test
        // goes on to its next line.
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, w->height() / 2));
    }
    static void tapCard(QWidget* view, const QString& title) {
        // Takes the first card whose title matches exactly and clicks the title's parent. The
        // return leaves the method after the tap, so the failure below is reached only when no
        // title matched.
        for (auto* l : view->findChildren<QLabel*>(QStringLiteral("cardPrintTitle")))
            if (l->text() == title) return tap(l->parentWidget());
        QFAIL(qPrintable("no card " + title));
    }
    // A tab inside the window, so its cards have sizes and take clicks.
    PrintReportView* showView() {
        // No parent is passed, so the caller owns the view. The tests hold it in a unique_ptr,
        // which destroys it at the end of the slot, before cleanup deletes the window and stops
        // the rig.
        auto* view = new PrintReportView(*crm);
        view->resize(1000, 800);
        view->show();
        return view;
    }
    QString statusText() const {
        auto* l = dialog() ? dialog()->findChild<QLabel*>(QStringLiteral("printDialogStatus")) : nullptr;
        return l ? l->text() : QStringLiteral("<none>");
    }
    bool spinning() const {
        // A missing dialog, a missing spinner and a hidden spinner all count as not spinning.
        auto* s = dialog() ? dialog()->findChild<CircularProgress*>(QStringLiteral("printDialogSpinner")) : nullptr;
        return s && s->isVisibleTo(dialog());
    }
    void press(const char* name) {
        QVERIFY(dialog());
        auto* b = dialog()->findChild<QAbstractButton*>(QString::fromLatin1(name));
        QVERIFY(b);
        // click() has no effect on a disabled button, so the same helper serves to show that a
        // press does something and that it does nothing.
        b->click();
    }
    void closeIcon() {
        QVERIFY(dialog());
        dialog()->findChild<QToolButton*>(QStringLiteral("dialogHeadingClose"))->click();
    }

private slots:
    void initTestCase() {
        crmfixture::installRoutes();
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    void init() {
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        // The navigator is a single shared object, so it has to be pointed at the pages and
        // overlay of each new window before a test pushes anything.
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1300, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        crm = rig.openCrm();
        QVERIFY(crm);
        // The desktop double lives as long as the test class, so its record is cleared here;
        // otherwise the counts of one slot would leak into the next.
        desktop.opened.clear();
        desktop.folder.clear();
        desktop.folderAsks = 0;
        alerts.clear();
        // Connected anew for each slot and disconnected in cleanup. Without the disconnect the
        // second slot would record each message twice, the third three times.
        connect(&qb::Alerts::instance(), &qb::Alerts::requested, this,
                [this](qb::AlertKind, const QString& message) { alerts << message; });
    }
    void cleanup() {
        disconnect(&qb::Alerts::instance(), nullptr, this, nullptr);
        // The navigator is reset while the window it was attached to still exists, and the rig
        // that supplied the controller stops last.
        qb::Navigator::instance().reset();
        delete window;
        window = nullptr;
        rig.stop();
    }

    void whichCardsShow_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<QStringList>("buildings");
        QTest::addColumn<QStringList>("connections");
        QTest::addColumn<QString>("pictures");
        QTest::addColumn<QStringList>("cards");
        const QStringList two{"Gedung A", "Gudang"};
        const QStringList one{"PLN 1"};
        const QStringList none;
        // The expected order is fixed: the "All" card of a section comes before its entries, and
        // buildings come before grid connections.
        const QStringList survey{"Survey Report", "All Building", "Gedung A", "Gudang", "All Grid Connection", "PLN 1"};
        QTest::newRow("lead in Draft") << "Lead" << "Draft" << two << one << "" << survey;
        QTest::newRow("lead in Survey") << "Lead" << "Survey" << two << one << "" << survey;
        QTest::newRow("lead in Proposal") << "Lead" << "Proposal" << two << one << ""
                                          << survey + QStringList{"Proposal Report"};
        // All six picture lists are filled here and still no project card is expected, which shows
        // that pictures count only for the kind "Project".
        QTest::newRow("bid in Offer") << "Bid" << "Offer" << two << one << "stairc"
                                      << survey + QStringList{"Proposal Report"};
        QTest::newRow("no buildings") << "Lead" << "Draft" << none << one << ""
                                      << QStringList{"Survey Report", "All Grid Connection", "PLN 1"};
        QTest::newRow("no connections") << "Lead" << "Draft" << two << none << ""
                                        << QStringList{"Survey Report", "All Building", "Gedung A", "Gudang"};
        QTest::newRow("neither") << "Lead" << "Draft" << none << none << "" << QStringList{"Survey Report"};
        // The two cards for the combined reports lead the page and are expected for projects only.
        const QStringList top{"Generate the report", "Generate all report to a single file", "Survey Report"};
        QTest::newRow("project with all six") << "Project" << "Approval" << none << none << "stairc"
                                              << top + QStringList{"Proposal Report", "Project Report", "Logistic",
                                                                   "Installation", "Commissioning"};
        // With only the stepping list empty "Logistic" disappears, although shipping and arrival
        // have pictures; the other project cards stay.
        QTest::newRow("shipping and arrival, no stepping") << "Project" << "Approval" << none << none << "sairc"
                                                           << top + QStringList{"Proposal Report", "Project Report",
                                                                                "Installation", "Commissioning"};
        // Commissioning pictures alone do not bring up "Commissioning". The card is expected in
        // the rows above, where the running test has pictures too.
        QTest::newRow("commissioning test only") << "Project" << "Approval" << none << none << "c"
                                                 << top + QStringList{"Proposal Report", "Project Report"};
        QTest::newRow("installation only") << "Project" << "Approval" << none << none << "i"
                                           << top + QStringList{"Proposal Report", "Project Report", "Installation"};
    }
    void whichCardsShow() {
        QFETCH(QString, kind);
        QFETCH(QString, stage);
        QFETCH(QStringList, buildings);
        QFETCH(QStringList, connections);
        QFETCH(QString, pictures);
        QFETCH(QStringList, cards);
        openRecord(kind, stage);
        // The lists are filled before the view exists, so this covers the first drawing;
        // aLateListAddsItsSection covers changes after it.
        crm->survey().buildingList.assign(crm->survey().ticket(), buildingsOf(buildings));
        crm->grid().gridLeadList.assign(crm->grid().ticket(), connectionsOf(connections));
        setPictures(*crm, pictures);
        std::unique_ptr<PrintReportView> view(showView());
        QCOMPARE(cardTitles(view.get()), cards);
        QWidget* body = view->body();
        // The bool casts turn the found pointers into present or absent, so each container is
        // checked in both directions: there when expected and missing otherwise.
        QCOMPARE(bool(body->findChild<QWidget*>("printTopRow")), kind == u"Project");
        QCOMPARE(bool(body->findChild<QWidget*>("printProjectCard")), kind == u"Project");
        QCOMPARE(bool(body->findChild<QWidget*>("printBuildingSection")), !buildings.isEmpty());
        QCOMPARE(bool(body->findChild<QWidget*>("printConnectionSection")), !connections.isEmpty());
        QCOMPARE(body->findChild<QLabel*>("printSectionHeading")->text(), QString("Generate report by section"));
        // The height is compared only where a strip is found, since rows without buildings have no
        // building section to hold one.
        if (auto* strip = body->findChild<QScrollArea*>("printBuildingStrip")) QCOMPARE(strip->height(), 91);
    }

    // A list that arrives after the tab was drawn adds its section.
    void aLateListAddsItsSection() {
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"));
        crm->survey().buildingList.assign(crm->survey().ticket(), {});
        crm->grid().gridLeadList.assign(crm->grid().ticket(), {});
        std::unique_ptr<PrintReportView> view(showView());
        QVERIFY(!view->body()->findChild<QWidget*>("printBuildingSection"));
        // The section is checked right after the assignment without waiting, so the view has to
        // react to the list synchronously. body() is asked again for each check, so no pointer is
        // kept to a widget that a redraw may have replaced.
        crm->survey().buildingList.assign(crm->survey().ticket(), buildingsOf({"Gedung A"}));
        QVERIFY(view->body()->findChild<QWidget*>("printBuildingSection"));
        crm->grid().gridLeadList.assign(crm->grid().ticket(), connectionsOf({"PLN 1"}));
        QVERIFY(view->body()->findChild<QWidget*>("printConnectionSection"));
    }

    void eachCardAsksItsReport_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("record");
        QTest::addColumn<QString>("title");
        const char* pdf = "/api/v1/projects/export/pdf/";
        // Builds one row per card. The path is the part after the common export prefix, and kind
        // and card together form the row's name, such as "Bid All Building".
        auto row = [pdf](const char* kind, const char* card, const char* path, const char* record, const char* title) {
            QTest::addRow("%s %s", kind, card) << kind << card << QString(pdf) + path << record << title;
        };
        row("Project", "Generate the report", "allreport", "P1", "All Report (into one pdf)");
        row("Project", "Generate all report to a single file", "report", "P1", "All Report (separate pdf)");
        row("Lead", "Survey Report", "survey/report", "L1", "Survey Report");
        row("Bid", "All Building", "survey/allbuilding/report", "B1", "Survey Report - All Building");
        // The b1 in the path is the id buildingsOf gives to the only building in the list, while
        // the dialog title uses its name. The "PLN Timur" row does the same with g1.
        row("Lead", "Gedung A", "survey/b1/building/report", "L1", "Survey Report - Gedung A");
        row("Bid", "All Grid Connection", "survey/allconnection/report", "B1", "Survey Report - All Grid Connection");
        row("Project", "PLN Timur", "survey/g1/connection/report", "P1", "Survey Report - PLN Timur");
        row("Bid", "Proposal Report", "proposal/report", "B1", "Proposal Report");
        row("Project", "Project Report", "project/report", "P1", "Project Report");
        row("Project", "Logistic", "project/logistic/report", "P1", "Project Report - Logistic");
        row("Project", "Installation", "project/installation/report", "P1", "Project Report - Installation");
        row("Project", "Commissioning", "project/commission/report", "P1", "Project Report - Commissioning");
    }
    void eachCardAsksItsReport() {
        QFETCH(QString, kind);
        QFETCH(QString, card);
        QFETCH(QString, path);
        QFETCH(QString, record);
        QFETCH(QString, title);
        // Every export path gets the same successful reply, so a wrong path would still reach
        // "Report ready"; the request checks below are what tell the cards apart.
        rig.backend->onPrefix("GET", "/api/v1/projects/export/pdf/", [](const RecordedRequest&) {
            return ScriptedReply::json(crm_samples::envelope(true, "Ready", "https://files.example.test/r.pdf"));
        });
        openRecord(kind, QStringLiteral("Offer"));
        crm->survey().buildingList.assign(crm->survey().ticket(), buildingsOf({"Gedung A"}));
        crm->grid().gridLeadList.assign(crm->grid().ticket(), connectionsOf({"PLN Timur"}));
        // All picture lists are filled so that each project card named in the rows exists to be
        // tapped.
        setPictures(*crm, QStringLiteral("stairc"));
        std::unique_ptr<PrintReportView> view(showView());
        // Cleared after the view is built, so that the counts below cover only what the tap sends.
        rig.backend->clearRequests();
        tapCard(view.get(), card);
        QVERIFY(dialog());
        QCOMPARE(dialog()->findChild<QLabel*>("dialogHeading")->text(), title);
        QTRY_COMPARE(rig.backend->requestsTo(path).size(), qsizetype(1));
        // Together with the count for the path this proves that the tap sent one request and no
        // other.
        QCOMPARE(rig.backend->requests().size(), qsizetype(1));
        // The parameter has the same name for every kind, so a lead's request carries L1 in it and
        // a bid's B1.
        QCOMPARE(rig.backend->requestsTo(path)[0].queryValue("q_project_id"), record);
        QTRY_COMPARE(statusText(), QString("Report ready"));
    }

    // While the report is made nothing in the dialog acts; once ready both buttons work on its
    // address and the close icon closes.
    void theDialogFollowsTheRequest() {
        const QString pdf = "/api/v1/projects/export/pdf/proposal/report";
        // The file sits on the fake backend's own address, so the download is answered by the
        // route for /files/r.pdf and stays off the network.
        const QString file = rig.backend->baseUrl() + "files/r.pdf";
        rig.backend->onJson("GET", pdf, crm_samples::envelope(true, "Ready", file.toStdString()));
        rig.backend->onJson("GET", "/files/r.pdf", qb::Json::object());
        desktop.folder = dir.path();
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"));
        std::unique_ptr<PrintReportView> view(showView());
        // Holding the reply freezes the dialog in its running state, so the checks up to
        // release(0) do not race with the answer.
        rig.backend->hold("GET", pdf);
        tapCard(view.get(), QStringLiteral("Proposal Report"));
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        QVERIFY(spinning());
        QCOMPARE(statusText(), QString("Report is being created, please wait a moment"));
        // Both buttons and the close icon are tried while the request is held; the dialog must
        // remain, with no address opened and no folder asked for.
        press("printViewPdf");
        press("printDownloadPdf");
        closeIcon();
        QVERIFY(dialog());
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(desktop.folderAsks, 0);

        rig.backend->release(0);
        QTRY_COMPARE(statusText(), QString("Report ready"));
        QVERIFY(!spinning());
        press("printViewPdf");
        // The list must hold exactly one address, which also shows that the press made during the
        // wait was not queued and carried out later.
        QCOMPARE(desktop.opened, QStringList{file});
        QVERIFY(dialog());
        rig.backend->clearRequests();
        press("printDownloadPdf");
        QTRY_COMPARE(rig.backend->requestsTo("/files/r.pdf").size(), qsizetype(1));
        // A total of one again rules out a delayed effect of the earlier press.
        QCOMPARE(desktop.folderAsks, 1);
        QTRY_VERIFY(alerts.contains(QStringLiteral("Files downloaded and saved successfully.")));
        QVERIFY(dialog());
        closeIcon();
        QVERIFY(!dialog());
    }

    // After a failed report neither button offers the earlier file.
    void aFailedReportOffersNoEarlierFile_data() {
        // broken chooses between a reply that cannot be parsed and a valid envelope that reports
        // no success. An empty snack means that the row checks no message.
        QTest::addColumn<bool>("broken");
        QTest::addColumn<QString>("snack");
        QTest::newRow("refused") << false << "";
        QTest::newRow("network error") << true << "An unknown network error has occurred";
    }
    void aFailedReportOffersNoEarlierFile() {
        QFETCH(bool, broken);
        QFETCH(QString, snack);
        const QString survey = "/api/v1/projects/export/pdf/survey/report";
        const QString proposal = "/api/v1/projects/export/pdf/proposal/report";
        // The first report succeeds and leaves an address behind; the second then fails, so a
        // button still holding old.pdf would show up in desktop.opened or folderAsks.
        rig.backend->onJson("GET", survey, crm_samples::envelope(true, "Ready", "https://files.example.test/old.pdf"));
        if (broken) {
            // A reply that is no JSON at all fails as a network error does.
            ScriptedReply garbled;
            garbled.body = "<html>gateway</html>";
            rig.backend->on("GET", proposal, garbled);
        } else {
            rig.backend->onJson("GET", proposal, crm_samples::envelope(false, "No"));
        }
        desktop.folder = dir.path();
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"));
        std::unique_ptr<PrintReportView> view(showView());
        tapCard(view.get(), QStringLiteral("Survey Report"));
        QTRY_COMPARE(statusText(), QString("Report ready"));
        closeIcon();
        QVERIFY(!dialog());
        // Both message records are emptied, so nothing shown for the first report can satisfy the
        // check after the second.
        rig.snacks.clear();
        alerts.clear();
        // A second request overwrites the status at once.
        tapCard(view.get(), QStringLiteral("Proposal Report"));
        QCOMPARE(statusText(), QString("Report is being created, please wait a moment"));
        QTRY_COMPARE(statusText(), QString("Report failed"));
        QVERIFY(!spinning());
        // The message may arrive through the alerts signal or the rig's snack record, so either is
        // accepted, and a failure prints both.
        if (!snack.isEmpty()) QTRY_VERIFY2(alerts.contains(snack) || rig.snacks.contains(snack), qPrintable((alerts + rig.snacks).join(" | ")));
        press("printViewPdf");
        press("printDownloadPdf");
        // Lets queued handlers run first; otherwise the checks for nothing happening could pass
        // merely because they came too early.
        QCoreApplication::processEvents();
        QVERIFY(desktop.opened.isEmpty());
        QCOMPARE(desktop.folderAsks, 0);
        closeIcon();
        QVERIFY(!dialog());
    }

    void aCancelledFolderChoiceSavesNothing() {
        const QString pdf = "/api/v1/projects/export/pdf/survey/report";
        rig.backend->onJson("GET", pdf, crm_samples::envelope(true, "Ready", "https://files.example.test/r.pdf"));
        openRecord(QStringLiteral("Lead"), QStringLiteral("Draft"));
        std::unique_ptr<PrintReportView> view(showView());
        tapCard(view.get(), QStringLiteral("Survey Report"));
        QTRY_COMPARE(statusText(), QString("Report ready"));
        // Drops the request for the report itself, so the last check concerns only what the
        // download button causes.
        rig.backend->clearRequests();
        press("printDownloadPdf");
        // The folder is still empty from init, so the choice counts as cancelled. Waiting for the
        // message ensures the download path has run before the requests are checked.
        QTRY_VERIFY(alerts.contains(QStringLiteral("File selection canceled by user.")));
        QCOMPARE(desktop.folderAsks, 1);
        // Nothing is fetched, so nothing is saved.
        QVERIFY(rig.backend->requests().isEmpty());
    }

    void anOutsideClickKeepsTheDialog() {
        openRecord(QStringLiteral("Lead"), QStringLiteral("Draft"));
        std::unique_ptr<PrintReportView> view(showView());
        tapCard(view.get(), QStringLiteral("Survey Report"));
        QWidget* host = qb::Navigator::instance().overlayHost();
        // The barrier is looked up under the overlay host and not under the dialog. A missing host
        // gives a null barrier, which the next check reports.
        QWidget* barrier = host ? host->findChild<QWidget*>(QStringLiteral("dialogBarrier")) : nullptr;
        QVERIFY(barrier);
        // A running request keeps the dialog open by itself, so the click waits until printing has
        // ended; only then does it test the barrier alone.
        QTRY_VERIFY(!crm->documents().isPrinting());
        // A point near the corner lands on the barrier, away from the dialog.
        QTest::mouseClick(barrier, Qt::LeftButton, {}, QPoint(3, 3));
        QVERIFY(dialog());
    }

    // The print page of a lead in "Proposal": "Cover" and "PDF Report" on the host's print tabs;
    // a tap on the second shows the lead's survey cards and "Proposal Report", none of a project's.
    void thePdfTabOfALeadInProposal() {
        openRecord(QStringLiteral("Lead"), QStringLiteral("Proposal"));
        crm->survey().buildingList.assign(crm->survey().ticket(), buildingsOf({"Gedung A"}));
        crm->grid().gridLeadList.assign(crm->grid().ticket(), connectionsOf({"PLN 1"}));
        // The project pictures are filled on purpose, so the absence of the project cards below
        // comes from the record being a lead.
        setPictures(*crm, QStringLiteral("stairc"));
        // Starts on the first tab, so the click on the second one is a real change that the
        // controller's index has to follow.
        crm->controllerPrint()->jumpTo(0);
        // Lives on the stack and is destroyed when the slot returns, before cleanup takes down the
        // window and the rig.
        PrintReport print(*crm);
        print.resize(1280, 800);
        print.show();
        QVERIFY(QTest::qWaitForWindowExposed(&print));
        QCOMPARE(print.appBarTitle(), QString("Print Report"));
        StageTabSet* tabs = print.tabs();
        QVERIFY(tabs);
        QCOMPARE(tabs->count(), 2);
        QCOMPARE(tabs->label(0), QString("Cover"));
        QCOMPARE(tabs->label(1), QString("PDF Report"));
        QTest::mouseClick(tabs->tabBar(), Qt::LeftButton, {}, tabs->tabBar()->tabRect(1).center());
        QTRY_COMPARE(crm->controllerPrint()->index(), 1);
        // Read only after the index has changed, so this is the body of the second tab and not
        // that of "Cover".
        QWidget* shown = tabs->currentBody();
        QTRY_VERIFY(shown && shown->isVisibleTo(&print));
        // The extra parentheses keep the commas of the braced list from being taken as separate
        // macro arguments.
        QCOMPARE(cardTitles(shown), (QStringList{"Survey Report", "All Building", "Gedung A", "All Grid Connection",
                                                 "PLN 1", "Proposal Report"}));
        QVERIFY(!shown->findChild<QWidget*>("printTopRow"));
        QVERIFY(!shown->findChild<QWidget*>("printProjectCard"));
    }
};

QB_TEST(PrintReportViewTest)
#include "print_report_view_test.moc"
