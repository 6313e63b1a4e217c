// The survey job list on its frame (sort dialog, cards, opening a job), the survey job page's
// stages and decisions, and the assignment tab.
#include "patience.h"
#include "myjobs_fixture.h"

#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/assigment_survey_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs_detail.h"
#include "infrastructure/component/molekul/myjobs/view/survey_my_jobs_detail_view.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "platform/alerts.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_job_state.h"
#include "settle.h"
#include "test_registry.h"

#include <QToolButton>
#include <QLineEdit>
#include <QToolButton>
#include <QSignalSpy>

using qb::Json;
using namespace myjobsfixture;

namespace {

// Null means either that the navigator has no current widget or that the current page holds no
// survey list, so the tests also use this as the check for being back on the list page. The list
// is searched for as a descendant, because the route's own widget is a page around it.
SurveyMyJobs* shownSurveyList() {
    auto* w = qb::Navigator::instance().currentWidget();
    return w ? w->findChild<SurveyMyJobs*>() : nullptr;
}

// The job page is itself the route's widget, so a cast is enough. It gives null while another page
// is current, which is what openRow() polls for after its click.
SurveyMyJobsDetail* shownSurveyPage() {
    return qobject_cast<SurveyMyJobsDetail*>(qb::Navigator::instance().currentWidget());
}

// Collects the non-empty label texts at any depth, hidden labels included. The stage test looks
// for texts in this list, so it does not depend on where the view places them.
QStringList stageTexts(QWidget* w) {
    QStringList out;
    for (auto* l : w->findChildren<QLabel*>())
        if (!l->text().isEmpty()) out << l->text();
    return out;
}

// The name parts are Json rather than strings so that a case can pass nullptr for a null name. The
// email is fixed because it is the text expected in place of a name when the first name is null.
Json surveyorJson(const char* userId, const Json& first, const Json& middle, const Json& last, const char* status) {
    Json user = {{"id", userId}, {"email", "p@example.co.id"}, {"picture", ""}};
    user["first_name"] = first;
    user["middle_name"] = middle;
    user["last_name"] = last;
    return Json{{"status", status}, {"contact", Json{{"user", user}}}};
}

}  // namespace

// The rig is started before and stopped after each test function or data row. Tests that need a
// controller take it from rig.open(), which leaves the survey list on screen. They then drive the
// real widgets and check three things: the widgets, the controller's records and the requests the
// rig's backend has noted.
class SurveyJobPageTest : public QObject {
    Q_OBJECT
    Rig rig;

    // Opens row `row` of the shown list and waits for the page.
    SurveyMyJobsDetail* openRow(MyjobsController* c, int row) {
        // A row that never appears ends in nullptr after five seconds instead of an out-of-range
        // access in at(), so callers wrap the result in QVERIFY.
        auto* list = shownSurveyList();
        if (!list) return nullptr;
        // Cards after the first slice are made in the next turns of the event loop.
        if (!qbtest::waitFor([list, row] { return row < list->frame()->cards().size(); }, 5000)) return nullptr;
        QTest::mouseClick(list->frame()->cards().at(row), Qt::LeftButton);
        // The page does not have to be current when the click returns, so it is polled for. The
        // idle wait after it lets the loads started by the opening finish, and callers can then
        // read the stage and count requests without waiting themselves.
        if (!qbtest::waitFor([] { return shownSurveyPage() != nullptr; }, 5000)) return nullptr;
        Rig::idle(c);
        // Looked up again after the wait instead of being kept from before it, so a page that is
        // no longer current comes back as null.
        return shownSurveyPage();
    }

private slots:
    // Qt Test runs initTestCase() once before all tests, while init() and cleanup() run around
    // each test function and each data row. The routes are therefore installed once and the rig is
    // renewed every time.
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    // "Done" stands clear of the last option.
    void sortDialogDoneStandsApart() {
        MyjobsController* c = rig.open();
        QVERIFY(c && shownSurveyList());
        SurveyMyJobs::showSortDialog(c);
        QWidget* dialog = qb::Navigator::instance().currentWidget();
        QWidget* window = dialog->window();
        // Positions mean something only after the layout has run, so the window is shown and
        // exposed before anything is measured.
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
        auto* last = dialog->findChild<QWidget*>("surveyJobsStatusAll");
        auto* done = dialog->findChild<QWidget*>("surveyJobsSortDone");
        QVERIFY(last && done);
        QTRY_VERIFY(done->isVisible());
        // Measures from the bottom edge of the last option to the top edge of "Done", both mapped
        // to the window because the two may have different parents. With the option at y 300 and
        // 40 high, its bottom is 340, so "Done" must start at 356 or lower.
        const int gap = done->mapTo(window, QPoint(0, 0)).y() - last->mapTo(window, QPoint(0, last->height())).y();
        QVERIFY2(gap >= 16, qPrintable(QString::number(gap)));
    }

    void sortDialogSetsTheFilterAndDoneLoads() {
        MyjobsController* c = rig.open();
        QVERIFY(c && shownSurveyList());
        // Moves the list to page 3 so that the later checks can tell a load that keeps the page
        // from one that starts over at page 1.
        c->fetchWithPaginationSurveyList(3);
        QVERIFY(Rig::idle(c));
        // Forgets the requests made while opening and paging, so the counts below belong to the
        // dialog alone.
        rig.backend->clearRequests();
        auto& nav = qb::Navigator::instance();
        // The returned route id is kept because it is what closes this dialog later without
        // pressing "Done".
        const int route = SurveyMyJobs::showSortDialog(c);
        QWidget* dialog = nav.currentWidget();
        // "All" is not a status of its own: it is stored as the empty filter.
        const QList<QPair<const char*, QString>> options = {{"surveyJobsStatusApproved", "Approved"},
                                                             {"surveyJobsStatusRejected", "Rejected"},
                                                             {"surveyJobsStatusWaiting", "Waiting"},
                                                             {"surveyJobsStatusAll", ""}};
        // A click has to take effect at once, both in the stored filter and in the colours. After
        // "Rejected", for example, the filter is "Rejected", that button is dark and the other
        // three are light grey. Going through all four in turn also shows that the earlier choice
        // loses its dark colour.
        for (const auto& [name, status] : options) {
            auto* b = dialog->findChild<KitButton*>(QString::fromLatin1(name));
            QVERIFY(b);
            b->click();
            QCOMPARE(c->lists().statusFilter(), status);
            QCOMPARE(b->look().background, KitColor::argb(KitColor::darkText));
            for (const auto& [other, _] : options)
                if (QByteArray(other) != name)
                    QCOMPARE(dialog->findChild<KitButton*>(QString::fromLatin1(other))->look().background,
                             KitColor::argb(KitColor::lightGrey));
        }
        // Closed without "Done": nothing loads.
        dialog->findChild<KitButton*>("surveyJobsStatusWaiting")->click();
        // Closing this way does not undo the choice: "Waiting" stays in the controller's filter,
        // and the second dialog below relies on that.
        nav.popRoute(route);
        // Lets pending work run first, so that a request sent late would still be noticed by the
        // check that nothing was loaded.
        QVERIFY(qbtest::settle());
        QVERIFY(rig.backend->requestsTo(kSurveyIndex).isEmpty());
        // "Done" loads once, with the filter, on the page the list is on.
        SurveyMyJobs::showSortDialog(c);
        // No option is clicked in this second dialog. The "Waiting" in the request therefore comes
        // from the filter the controller kept from the first one.
        auto* done = nav.currentWidget()->findChild<QWidget*>("surveyJobsSortDone");
        QVERIFY(done);
        QTest::mouseClick(done, Qt::LeftButton);
        QVERIFY(Rig::idle(c));
        const auto sent = rig.backend->requestsTo(kSurveyIndex);
        // Exactly one request: a click on "Done" that loaded twice would fail here even if both
        // requests carried the right filter.
        QCOMPARE(sent.size(), qsizetype(1));
        QCOMPARE(sent[0].queryValue("q_surveyors_status"), QString("Waiting"));
        QCOMPARE(sent[0].queryValue("page"), QString("3"));
        QVERIFY(shownSurveyList());
        // A search from page 3 also asks page 3.
        rig.backend->clearRequests();
        shownSurveyList()->frame()->search()->searchButton()->click();
        QVERIFY(Rig::idle(c));
        QCOMPARE(rig.backend->last().queryValue("page"), QString("3"));
    }

    void statusPictures_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("hasRecord");
        QTest::addColumn<QString>("icon");
        QTest::newRow("waiting") << "Waiting" << true << "assets/icons/ic_waiting_job.svg";
        QTest::newRow("approved") << "Approved" << true << "assets/icons/ic_approve_job.svg";
        QTest::newRow("rejected") << "Rejected" << true << "assets/icons/ic_rejected_job.svg";
        QTest::newRow("accepted") << "Accepted" << true << "assets/icons/ic_rejected_job.svg";
        QTest::newRow("no record") << "" << false << "";
    }
    void statusPictures() {
        QFETCH(QString, status);
        QFETCH(bool, hasRecord);
        QFETCH(QString, icon);
        // Left empty unless the row has a record. This keeps "no record" apart from a record whose
        // status is an empty string.
        std::optional<myjobs::survey_list::Surveyor> mine;
        if (hasRecord) {
            mine.emplace();
            mine->status = status;
        }
        QCOMPARE(SurveyMyJobs::statusIcon(mine), icon);
    }

    void cardsEmptyStateAndPager() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        PagedListFrame* frame = shownSurveyList()->frame();
        QCOMPARE(frame->heading()->text(), QString("Survey"));
        // The cards after the first slice come in the next turns of the event loop.
        QTRY_COMPARE(frame->cards().size(), 50);
        // Row i of the sample list is job 2001 + i, so index 40 is "2041", a waiting job. The
        // approve, reject and refusal tests open the same row.
        auto* card = qobject_cast<TwoBandCard*>(frame->cards().at(40));
        QVERIFY(card);
        QCOMPARE(card->title()->text(), QString("LD-2025-3040 Gudang Surya Abadi"));
        QCOMPARE(card->findChild<QLabel*>("surveyJobStatus")->property("icon").toString(),
                 QString("assets/icons/ic_waiting_job.svg"));
        QVERIFY(frame->pageBar());

        // A single page still draws its links; a row without a site has empty texts and opens.
        Json row = sample::surveyJobRow("2041");
        // Only the address is removed. The title and the client text are both expected to be empty
        // afterwards, so both depend on it, and the title does not fall back to the lead number
        // alone.
        row.erase("contact_address");
        rig.backend->onJson("GET", kSurveyIndex, sample::ok(sample::jobPage(Json::array({row}), "https://x/", 1, 50)));
        c->fetchListSurvey();
        QVERIFY(Rig::idle(c));
        QCOMPARE(frame->cards().size(), 1);
        QVERIFY(frame->pageBar());
        // Fetched again because the reload replaced the 50 cards with one; the pointer to the
        // earlier card 40 must not be used any more.
        card = qobject_cast<TwoBandCard*>(frame->cards().at(0));
        QCOMPARE(card->title()->text(), QString());
        QCOMPARE(card->findChild<QLabel*>("surveyJobClient")->text(), QString());
        // A non-null page is the point here: the missing address must not stop the row from
        // opening.
        QVERIFY(openRow(c, 0));
        qb::Navigator::instance().back();
        QTRY_VERIFY(shownSurveyList());

        // No rows: the empty state, no pager.
        rig.backend->onJson("GET", kSurveyIndex, sample::ok(sample::jobPage(Json::array(), "https://x/", 1, 50)));
        c->fetchListSurvey();
        QVERIFY(Rig::idle(c));
        // The job page was opened and closed in between, so the frame is looked up from the page
        // that is current now.
        frame = shownSurveyList()->frame();
        QVERIFY(frame->findChild<QWidget*>("surveyJobsEmpty"));
        QVERIFY(!frame->pageBar());
    }

    void openingLoadsByTheAnswer() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // Row 1 ("2002") is approved: the full record; row 0 ("2001") waits: the short one.
        QVERIFY(openRow(c, 1));
        // The surveyor's status on the list row chooses the address: "edit" for the full record,
        // "show" for the short one. Both counts are checked, because loading both would also fill
        // the page but is not allowed.
        QCOMPARE(rig.backend->requestsTo("/api/v1/myjob/survey/2002/edit").size(), qsizetype(1));
        QCOMPARE(rig.backend->requestsTo("/api/v1/myjob/survey/2002/show").size(), qsizetype(0));
        // Tabs exist only in the work stage, so their presence shows that the approved job went
        // straight there without asking a question.
        QVERIFY(shownSurveyPage()->contentView()->tabs());
        qb::Navigator::instance().back();
        QTRY_VERIFY(shownSurveyList());
        // A failed load still opens the page.
        rig.backend->onJson("GET", "/api/v1/myjob/survey/2001/show", Json{{"status", false}}, 500);
        // openRow() returns null if no page appears, so this also checks that the 500 reply does
        // not block the opening. The request count below makes sure that the load was really tried
        // and the page did not open without it.
        SurveyMyJobsDetail* page = openRow(c, 0);
        QVERIFY(page);
        QCOMPARE(page->appBarTitle(), QString("My Jobs Survey"));
        QCOMPARE(rig.backend->requestsTo("/api/v1/myjob/survey/2001/show").size(), qsizetype(1));
    }

    // The columns are the job's status, the surveyor's status, the label texts and the object
    // names of the buttons. An empty text list stands for the work stage, where the test expects
    // tabs instead of a message.
    void stages_data() {
        QTest::addColumn<QString>("statusSub");
        QTest::addColumn<QString>("statusSurveyor");
        QTest::addColumn<QStringList>("texts");
        QTest::addColumn<QStringList>("buttons");
        // "Draft" wins over the surveyor's status: the same "Waiting" that asks for a decision in
        // the next row gives the "not available" message here.
        QTest::newRow("draft") << "Draft" << "Waiting"
                               << QStringList{"Survey not available", "You no longer have time to submit the survey"}
                               << QStringList{"surveyJobBack"};
        QTest::newRow("waiting") << "Survey" << "Waiting" << QStringList{"Approve this job?"}
                                 << QStringList{"surveyJobReject", "surveyJobApprove"};
        QTest::newRow("accepted") << "Survey" << "Accepted"
                                  << QStringList{"Ready to Work", "Please complete your assignment"}
                                  << QStringList{"surveyJobComplete"};
        QTest::newRow("rejected") << "Survey" << "Rejected"
                                  << QStringList{"Ready to Work", "You are no longer have this survey job in your job list"}
                                  << QStringList{"surveyJobBack"};
        QTest::newRow("approved") << "Survey" << "Approved" << QStringList{} << QStringList{};
        // An empty surveyor status is not treated as waiting. It leads to the tabs, just as
        // "Approved" does.
        QTest::newRow("empty") << "Survey" << "" << QStringList{} << QStringList{};
    }
    void stages() {
        QFETCH(QString, statusSub);
        QFETCH(QString, statusSurveyor);
        QFETCH(QStringList, texts);
        QFETCH(QStringList, buttons);
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // Both statuses are written straight into the controller before the view is built, so a
        // stage is reached without opening a job or scripting a reply. The view then has to pick
        // the right stage while it is being constructed.
        c->surveyJob().statusSub.set(c->surveyJob().ticket(), statusSub);
        c->surveyJob().statusSurveyor.set(c->surveyJob().ticket(), statusSurveyor);
        SurveyMyJobsContentView view(c);
        const QStringList shown = stageTexts(&view);
        for (const QString& t : texts) QVERIFY2(shown.contains(t), qPrintable(t));
        for (const QString& b : buttons) QVERIFY2(view.findChild<QWidget*>(b), qPrintable(b));
        // Compares two conditions at once: tabs must be there when no message is expected and must
        // be absent when one is.
        QCOMPARE(view.tabs() != nullptr, texts.isEmpty());
        if (view.tabs()) {
            QCOMPARE(view.tabs()->label(0), QString("Survey"));
            QCOMPARE(view.tabs()->label(1), QString("Survey Picture"));
            QCOMPARE(view.tabs()->label(2), QString("Grid Connection"));
        }
    }

    // Takes one job through Waiting, Accepted and Work on the same page, without reopening it. The
    // view has to follow the controller's status by itself, because the test never refreshes it.
    void approveThenCompleteTheAssignment() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        SurveyMyJobsDetail* page = openRow(c, 40);  // "2041" waits
        QVERIFY(page);
        SurveyMyJobsContentView* view = page->contentView();
        QCOMPARE(view->stage(), SurveyMyJobsContentView::Stage::Waiting);
        rig.backend->onJson("POST", "/api/v1/myjob/survey/2041/approve", Json{{"status", true}, {"message", "Success"}});
        // While the answer runs the buttons are inert.
        rig.backend->hold("POST", "/api/v1/myjob/survey/2041/approve");
        QTest::mouseClick(view->findChild<QWidget*>("surveyJobApprove"), Qt::LeftButton);
        // The view is busy as soon as the click returns, before any reply. The two clicks after
        // this one must therefore be ignored: one held request shows that the second approval was
        // dropped, and the count of reject requests further down shows the same for the rejection.
        QVERIFY(view->busy());
        QTest::mouseClick(view->findChild<QWidget*>("surveyJobApprove"), Qt::LeftButton);
        QTest::mouseClick(view->findChild<QWidget*>("surveyJobReject"), Qt::LeftButton);
        QTRY_COMPARE(rig.backend->heldCount(), qsizetype(1));
        rig.backend->stopHolding();
        rig.backend->releaseAll();
        QTRY_COMPARE(view->stage(), SurveyMyJobsContentView::Stage::Accepted);
        QVERIFY(Rig::idle(c));
        // Counted only after the controller is idle, so a rejection that was merely queued during
        // the busy time would be caught too.
        QCOMPARE(rig.backend->requestsTo("/api/v1/myjob/survey/2041/reject").size(), qsizetype(0));
        // The stage and the info panel's form both follow the surveyor's status: "Accepted" gives
        // the short form, "Approved" the full one.
        QCOMPARE(SurveyMyJobsDetailView::formOf(c->surveyJob().statusSurveyor()), SurveyMyJobsDetailView::Form::Short);
        // Completing the assignment is the step that turns "Accepted" into "Approved", and with it
        // the message into the tabs.
        QTest::mouseClick(view->findChild<QWidget*>("surveyJobComplete"), Qt::LeftButton);
        QTRY_COMPARE(view->stage(), SurveyMyJobsContentView::Stage::Work);
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Approved"));
        QCOMPARE(SurveyMyJobsDetailView::formOf(c->surveyJob().statusSurveyor()), SurveyMyJobsDetailView::Form::Full);
        // The first tab shows the accepted job itself: its surveyors, from the detail just loaded.
        QCOMPARE(c->surveyJob().detailSurvey().id, std::optional<QString>("2041"));
        // The expected number of rows is read from the loaded record instead of being written
        // down. It must be above zero, or the comparison below could pass with no rows on either
        // side.
        const qsizetype surveyors = c->surveyJob().detailSurvey().surveyors.size();
        QVERIFY(surveyors > 0);
        QTRY_COMPARE(view->tabs()->currentBody()->findChildren<QWidget*>("assignedSurveyorRow").size(), surveyors);
    }

    void rejectReloadsTheListAndBackCloses() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        SurveyMyJobsDetail* page = openRow(c, 40);
        QVERIFY(page);
        rig.backend->onJson("POST", "/api/v1/myjob/survey/2041/reject", Json{{"status", true}, {"message", "Success"}});
        // Cleared after the page has opened, so that a list request counted later can only come
        // from the rejection.
        rig.backend->clearRequests();
        QTest::mouseClick(page->contentView()->findChild<QWidget*>("surveyJobReject"), Qt::LeftButton);
        QTRY_COMPARE(page->contentView()->stage(), SurveyMyJobsContentView::Stage::Rejected);
        QVERIFY(Rig::idle(c));
        // One list load and no more. It has already happened while the job page is still open,
        // before "Back" is pressed.
        QCOMPARE(rig.backend->requestsTo(kSurveyIndex).size(), qsizetype(1));
        QTest::mouseClick(page->contentView()->findChild<QWidget*>("surveyJobBack"), Qt::LeftButton);
        QTRY_VERIFY(shownSurveyList());
    }

    // Three ways for an approval to fail. With a message in the reply, that message is shown; a
    // JSON reply without one and a reply that is not JSON both fall back to the general network
    // error text.
    void refusedAnswerStaysOnTheQuestion_data() {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("text");
        QTest::newRow("message") << "message" << "Jadwal survei sudah ditutup";
        QTest::newRow("no message") << "bare" << qb::kUnknownNetworkError;
        QTest::newRow("no reply") << "html" << qb::kUnknownNetworkError;
    }
    void refusedAnswerStaysOnTheQuestion() {
        QFETCH(QString, kind);
        QFETCH(QString, text);
        MyjobsController* c = rig.open();
        QVERIFY(c);
        SurveyMyJobsDetail* page = openRow(c, 40);
        QVERIFY(page);
        const QString path = "/api/v1/myjob/survey/2041/approve";
        // The text column serves twice in the "message" case: it is scripted into the reply here
        // and expected in the alert below.
        if (kind == "message") rig.backend->onJson("POST", path, Json{{"status", false}, {"message", text.toStdString()}});
        if (kind == "bare") rig.backend->onJson("POST", path, Json{{"status", false}});
        if (kind == "html") {
            ScriptedReply html;
            html.body = "<html></html>";
            html.contentType = "text/html";
            rig.backend->on("POST", path, html);
        }
        // Connected only after the page has opened, so alerts from the opening cannot be counted.
        // The second argument of the signal is the text the user sees.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        QTest::mouseClick(page->contentView()->findChild<QWidget*>("surveyJobApprove"), Qt::LeftButton);
        // The click makes the view busy before it returns, so this wait cannot succeed before the
        // request has been answered.
        QTRY_VERIFY(!page->contentView()->busy());
        QCOMPARE(page->contentView()->stage(), SurveyMyJobsContentView::Stage::Waiting);
        QCOMPARE(c->surveyJob().statusSurveyor(), QString("Waiting"));
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts[0][1].toString(), text);
        // The question can be answered again: neither the stage nor the status has moved, and the
        // button takes clicks once more.
        QVERIFY(page->contentView()->findChild<QWidget*>("surveyJobApprove")->isEnabled());
    }

    // The chosen tab is held by the controller and not by the page. It therefore outlives the page
    // that is closed here and applies to the next job that is opened.
    void theChosenTabCarriesToTheNextJob() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        SurveyMyJobsDetail* page = openRow(c, 1);
        QVERIFY(page && page->contentView()->tabs());
        // Indexes start at 0, so 2 is the third tab, "Grid Connection".
        c->controllerSurvey()->jumpTo(2);
        QVERIFY(page->contentView()->tabs()->currentBody()->objectName() == "GridConnectionMyJobs");
        qb::Navigator::instance().back();
        QTRY_VERIFY(shownSurveyList());
        page = openRow(c, 5);  // "2006", approved too
        QVERIFY(page && page->contentView()->tabs());
        // The index alone would not be enough: a new page could keep index 2 and still show its
        // first body. For that reason the body is checked as well.
        QCOMPARE(c->controllerSurvey()->index(), 2);
        QCOMPARE(page->contentView()->tabs()->currentBody()->objectName(), QString("GridConnectionMyJobs"));
    }

    void surveyorNames_data() {
        QTest::addColumn<QByteArray>("surveyor");
        QTest::addColumn<QString>("name");
        // The JSON travels through the data table as text in a QByteArray and is parsed again in
        // the test.
        const auto text = [](const Json& j) { return QByteArray::fromStdString(j.dump()); };
        QTest::newRow("no contact") << text(Json{{"status", "Waiting"}}) << "";
        // Without a first name the email is shown, even though a last name is there.
        QTest::newRow("no first name") << text(surveyorJson("7", nullptr, nullptr, "Putra", "Waiting"))
                                       << "p@example.co.id";
        // A missing middle name must not leave a double space between the other two.
        QTest::newRow("no middle name") << text(surveyorJson("7", "Budi", nullptr, "Putra", "Waiting")) << "Budi Putra";
        QTest::newRow("all three") << text(surveyorJson("7", "Made", "Putu", "Wirawan", "Waiting"))
                                   << "Made Putu Wirawan";
    }
    void surveyorNames() {
        QFETCH(QByteArray, surveyor);
        QFETCH(QString, name);
        // Goes through the real conversion instead of filling the struct by hand, so null names
        // and the missing contact are covered as they arrive in a reply.
        const auto s = qb::fromJson<myjobs::survey_detail::Surveyor>(Json::parse(surveyor.toStdString()));
        QVERIFY(s);
        QCOMPARE(AssigmentSurveyMyJobs::surveyorName(*s), name);
    }

    // A surveyor whose user id equals the lead's creator gets the text "Lead Survey" whatever the
    // answer was; the others get a picture for their status. The icon column is empty in the two
    // lead rows because it is not compared there.
    void surveyorMarks_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("surveyorId");
        QTest::addColumn<QString>("createdBy");
        QTest::addColumn<QString>("lead");
        QTest::addColumn<QString>("icon");
        QTest::newRow("lead creator approved") << "Approved" << "7" << "7" << "Lead Survey" << "";
        QTest::newRow("lead creator rejected") << "Rejected" << "7" << "7" << "Lead Survey" << "";
        QTest::newRow("approved") << "Approved" << "7" << "1" << "" << "assets/icons/ic_approve_job.svg";
        QTest::newRow("rejected") << "Rejected" << "7" << "1" << "" << "assets/icons/ic_rejected_job.svg";
        QTest::newRow("waiting") << "Waiting" << "7" << "1" << "" << "assets/icons/ic_waiting_job.svg";
        // A null QString stands for a lead without a creator. It differs from the empty but
        // non-null text in the next row, where the creator is present and empty.
        QTest::newRow("no creator") << "Waiting" << "7" << QString() << "" << "assets/icons/ic_waiting_job.svg";
        // Two empty ids are no match.
        QTest::newRow("both ids empty") << "Waiting" << "" << "" << "" << "assets/icons/ic_waiting_job.svg";
    }
    void surveyorMarks() {
        QFETCH(QString, status);
        QFETCH(QString, surveyorId);
        QFETCH(QString, createdBy);
        QFETCH(QString, lead);
        QFETCH(QString, icon);
        // The temporary byte arrays live until the end of this full expression, and surveyorJson()
        // copies the characters into the Json before that, so no pointer is left dangling.
        const auto s = qb::fromJson<myjobs::survey_detail::Surveyor>(surveyorJson(
            surveyorId.toUtf8().constData(), "Budi", nullptr, "Putra", status.toUtf8().constData()));
        QVERIFY(s);
        // isNull() and not isEmpty(): with isEmpty() the "both ids empty" row would become another
        // case without a creator and would no longer test two equal empty ids.
        const std::optional<QString> creator = createdBy.isNull() ? std::nullopt : std::optional<QString>(createdBy);
        QCOMPARE(AssigmentSurveyMyJobs::leadMark(*s, creator), lead);
        if (lead.isEmpty()) QCOMPARE(AssigmentSurveyMyJobs::answerIcon(*s), icon);
    }

    void assignmentTabRowsSearchAndEmptyState() {
        MyjobsController* c = rig.open();
        QVERIFY(c);
        // "2046": three surveyors, the second created the lead.
        c->surveyJob().detailSurvey.set(c->surveyJob().ticket(), *qb::fromJson<myjobs::DataSurvey>(sample::surveyJobDetail("2046")));
        // The tab is built on its own, without a job page around it, so the detail record has to
        // be in the controller before this line.
        AssigmentSurveyMyJobs tab(c);
        const auto rows = tab.findChildren<QWidget*>("assignedSurveyorRow");
        QCOMPARE(rows.size(), 3);
        QCOMPARE(rows[0]->findChild<QLabel*>("assignedSurveyorName")->text(), QString("Sari Wulandari"));
        QCOMPARE(rows[1]->findChild<QLabel*>("assignedSurveyorLead")->text(), QString("Lead Survey"));
        QCOMPARE(rows[2]->findChild<QLabel*>("assignedSurveyorName")->text(), QString("Made Putu Wirawan"));
        QCOMPARE(rows[2]->findChild<QLabel*>("assignedSurveyorStatus")->property("icon").toString(),
                 QString("assets/icons/ic_rejected_job.svg"));
        // What is typed here is the list's search text.
        auto* search = tab.findChild<InputVeltaroSufix*>("assignedSurveyorsSearch");
        QVERIFY(search);
        QTest::keyClicks(search->editor(), "Sari");
        QCOMPARE(c->lists().searchController.text(), QString("Sari"));
        rig.backend->clearRequests();
        // The search button of the list page loads the list. The one on this tab sends nothing
        // when clicked, although both fields share their text.
        search->searchButton()->click();
        QVERIFY(rig.backend->requests().isEmpty());
        // No surveyors: only the empty state.
        c->surveyJob().detailSurvey.set(c->surveyJob().ticket(), myjobs::DataSurvey{});
        // A second tab is built for the empty record while the first one still exists, and both
        // use the same controller. The search field must be missing as well, not just the rows.
        AssigmentSurveyMyJobs empty(c);
        QVERIFY(empty.findChild<QWidget*>("assignedSurveyorsEmpty"));
        QVERIFY(!empty.findChild<QWidget*>("assignedSurveyorsSearch"));
    }
};

// The class with Q_OBJECT is declared in this .cpp, so its moc output has to be included below or
// its meta-object code would be missing at link time.
QB_TEST(SurveyJobPageTest)
#include "survey_job_page_test.moc"
