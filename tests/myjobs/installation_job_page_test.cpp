// The installation job list and page: the one title rule of card and page, the stars, the list's
// states, search and pages, opening a job, the info panel, the engineers and the report tab.
#include "patience.h"
#include "myjobs_fixture.h"

#include "await_task.h"
#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/atom/formlist/form_list.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/molekul/myjobs/card_content_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs.h"
#include "infrastructure/component/molekul/myjobs/view/myjobinstallation/installation_my_jobs_detail.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/myjobs/organism_my_jobs.h"
#include "platform/tab_state.h"
#include "presentation/myjobs/controllers/myjobs_installation_state.h"
#include "presentation/myjobs/controllers/myjobs_survey_work_state.h"
#include "test_registry.h"

#include <QLabel>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QToolButton>

#include <cstdlib>
#include <ctime>

using qb::Json;
using namespace myjobsfixture;

namespace {

// Switches the process time zone for one scope. The destructor puts the old zone back, so it also
// happens when a failed QCOMPARE returns early from the test.
struct PageZone {
    // Filled before the constructor body runs, so it holds the value from before qputenv
    // overwrites it.
    QByteArray old = qgetenv("TZ");
    explicit PageZone(const char* zone) {
        qputenv("TZ", zone);
        // The C library keeps its own copy of the zone data. tzset makes it read the changed
        // variable again, here and in the destructor.
        tzset();
    }
    ~PageZone() {
        // qgetenv gives an empty array both for an unset and for an empty variable, so either one
        // ends up unset.
        if (old.isEmpty()) qunsetenv("TZ");
        else qputenv("TZ", old);
        tzset();
    }
};

// Lays the given fields over the sample row. A null value removes the key, so {"priority",
// nullptr} yields a row without any priority, not one with an explicit null. The id goes in first,
// so an "id" among the fields would win.
Json jobRowOf(const char* id, Json fields) {
    Json row = sample::installationJobRow("1961");
    row["id"] = id;
    for (auto it = fields.begin(); it != fields.end(); ++it) {
        if (it.value().is_null()) row.erase(it.key());
        else row[it.key()] = it.value();
    }
    return row;
}

// The marker text keeps an absent row apart from a row with blank text, and a failed compare then
// shows which of the two it was.
QString formValue(QWidget* w, const char* name) {
    auto* row = w->findChild<FormList*>(QString::fromLatin1(name));
    return row && row->valueLabel() ? row->valueLabel()->text() : QStringLiteral("<missing>");
}

}  // namespace

// The tests feed JSON through the fake backend, drive the controller, and read the result from the
// widgets that the navigator currently shows.
class InstallationJobPageTest : public QObject {
    Q_OBJECT
    Rig rig;
    // Borrowed from the rig: set anew in init() once the rig has started, and not deleted here.
    FakeBackend* backend = nullptr;

    // The answer has to be registered before the menu is chosen, since the list is filled from it.
    // The wait lets loading finish before a caller reads cards. Returns null when the rig yields
    // no controller, so callers check both the controller and list().
    MyjobsController* openList(const Json& rows) {
        backend->onJson("GET", kInstallationIndex,
                        sample::ok(sample::jobPage(rows, "https://api.quorbit.example/api/v1/myjob/installation/index", 1, 50)));
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        if (!c) return nullptr;
        c->selectMenu(1);
        Rig::idle(c);
        return c;
    }
    // Looked up afresh on each call, so no pointer to a replaced screen is kept. Null when there
    // is no current widget or it holds no list.
    static InstallationMyJobs* list() {
        auto* w = qb::Navigator::instance().currentWidget();
        return w ? w->findChild<InstallationMyJobs*>() : nullptr;
    }
    // The cast gives null while any other kind of widget is current, so tests use this both to
    // wait for the page to open and to see that it has closed.
    static InstallationMyJobsDetail* page() {
        return qobject_cast<InstallationMyJobsDetail*>(qb::Navigator::instance().currentWidget());
    }
    // Opens the job directly through start arguments instead of through a list row. The routes and
    // the argument are fixed to 1977, so the job passed in should carry that id. If the page has
    // not appeared after five seconds the controller is still returned, which is why callers also
    // check page().
    MyjobsController* openJob(const Json& job) {
        backend->onJson("GET", "/api/v1/myjob/installation/1977/edit", sample::ok(job));
        backend->onJson("GET", "/api/v1/lead/docs/1977/index", sample::ok(Json::array()));
        MyjobsController* c = rig.open({{"isNotif", "Engineer Jobs"}, {"leadId", "1977"}},
                                       QLatin1String(sample::kJobEngineerUserId));
        if (!c) return nullptr;
        qbtest::waitFor([] { return page() != nullptr; }, 5000);
        return c;
    }

private slots:
    void initTestCase() { installRoutes(); }
    // Runs before each test and each data row. QVERIFY leaves the function on failure, so the
    // backend is taken only from a rig that started.
    void init() { QVERIFY(rig.start(this)); backend = rig.backend; }
    void cleanup() { rig.stop(); }

    // The version shows only in the "Proposal Revision" stage and only from 2 upwards. Other
    // stages use the first number, "L-1", and ignore the version, even 3.
    void titlesAsOneTable_data() {
        QTest::addColumn<QString>("stage");
        QTest::addColumn<int>("version");  // 0: none
        QTest::addColumn<bool>("site");
        QTest::addColumn<QString>("card");
        QTest::addColumn<QString>("page");
        QTest::newRow("revision, no version") << "Proposal Revision" << 0 << true << "B-9 Gudang" << "B-9 Gudang";
        QTest::newRow("revision, v1") << "Proposal Revision" << 1 << true << "B-9 Gudang" << "B-9 Gudang";
        QTest::newRow("revision, v1, no site") << "Proposal Revision" << 1 << false << "B-9" << "B-9";
        QTest::newRow("revision, v2") << "Proposal Revision" << 2 << true << "B-9 v2 Gudang" << "B-9 v2 Gudang";
        // The one row where card and page differ: without a site the card keeps the space after
        // "v2", while the page title has none.
        QTest::newRow("revision, v2, no site") << "Proposal Revision" << 2 << false << "B-9 v2 " << "B-9 v2";
        QTest::newRow("installation, v2") << "Installation" << 2 << true << "L-1 Gudang" << "L-1 Gudang";
        QTest::newRow("installation, no site") << "Installation" << 3 << false << "L-1" << "L-1";
    }
    void titlesAsOneTable() {
        QFETCH(QString, stage);
        QFETCH(int, version);
        QFETCH(bool, site);
        QFETCH(QString, card);
        QFETCH(QString, page);
        // The table cannot hold an optional, so 0 stands for no version and becomes nullopt. A
        // missing site likewise becomes nullopt, not an empty string.
        const auto v = version ? std::optional<qint64>(version) : std::nullopt;
        const auto s = site ? std::optional<QString>("Gudang") : std::nullopt;
        // Only the last argument differs between the two calls: true gives the card's title, false
        // the page's.
        QCOMPARE(InstallationMyJobs::jobTitle(stage, "L-1", "B-9", v, s, true), card);
        QCOMPARE(InstallationMyJobs::jobTitle(stage, "L-1", "B-9", v, s, false), page);
    }

    // The first row takes its title from bid_no with the version. The second uses lead_no and has
    // no address, so nothing follows the number. The third has no priority key at all.
    void cardsShowTitleStarsAndClient() {
        MyjobsController* c = openList(Json::array({
            jobRowOf("1", {{"status_sub", "Proposal Revision"}, {"bid_no", "BD-1"}, {"bid_version", 2},
                           {"priority", 3}, {"client_name", "PT Satu"}}),
            jobRowOf("2", {{"status_sub", "Installation"}, {"lead_no", "LD-2"}, {"bid_no", "BD-2"}, {"priority", 0},
                           {"contact_address", nullptr}}),
            jobRowOf("3", {{"priority", nullptr}}),
        }));
        QVERIFY(c && list());
        const auto cards = list()->frame()->cards();
        QCOMPARE(cards.size(), qsizetype(3));
        // Read from the sample, so the expected title follows the sample's site name when that
        // changes.
        const QString site = QString::fromStdString(sample::installationJobRow("1961")["contact_address"]["name"].get<std::string>());
        QCOMPARE(cards[0]->findChild<QLabel*>("installationJobTitle")->text(), "BD-1 v2 " + site);
        QCOMPARE(cards[0]->findChild<QLabel*>("installationJobClient")->text(), QString("PT Satu"));
        QCOMPARE(cards[0]->findChildren<QLabel*>("installationJobStar").size(), qsizetype(3));
        QCOMPARE(cards[1]->findChild<QLabel*>("installationJobTitle")->text(), QString("LD-2"));
        // A priority of 0 and a missing one both draw no stars.
        QCOMPARE(cards[1]->findChildren<QLabel*>("installationJobStar").size(), qsizetype(0));
        QCOMPARE(cards[2]->findChildren<QLabel*>("installationJobStar").size(), qsizetype(0));
    }

    void noRowsShowTheEmptyStateWithoutPager() {
        MyjobsController* c = openList(Json::array());
        QVERIFY(c && list());
        QVERIFY(list()->findChild<QWidget*>("installationJobsEmpty"));
        QVERIFY(!list()->frame()->pageBar());
    }

    // The page number is set to 3 by hand, so the request after the search can prove that
    // searching does not go back to page 1.
    void searchKeepsThePageAndThePagerSteps() {
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        c->selectMenu(1);
        QVERIFY(Rig::idle(c));
        QVERIFY(list());
        c->lists().pageInstallation = 3;
        // Drops the requests made while the list opened, so the next check sees only what typing
        // causes.
        backend->clearRequests();
        QTest::keyClicks(list()->frame()->search()->editor(), "Surya");
        // Typing alone sends nothing; the request follows the click on the search button.
        QVERIFY(backend->requestsTo(kInstallationIndex).isEmpty());
        list()->frame()->search()->searchButton()->click();
        QVERIFY(Rig::idle(c));
        QCOMPARE(backend->last().queryValue("page"), QString("3"));
        // The sample's one page: "&laquo; Previous" and "Next &raquo;" have no url and ask nothing.
        c->lists().pageInstallation = 2;
        PageLink prev{QStringLiteral("https://x/?page=1"), QStringLiteral("&laquo; Previous"), false};
        // The target is counted from the current page, not read from the url: from page 1 this
        // link leads to 2 although its url says 3. The url only has to be present, and without one
        // there is no target.
        PageLink next{QStringLiteral("https://x/?page=3"), QStringLiteral("Next &raquo;"), false};
        PageLink none{std::nullopt, QStringLiteral("Next &raquo;"), false};
        QCOMPARE(PageBar::targetPage(prev, 2), std::optional<int>(1));
        QCOMPARE(PageBar::targetPage(next, 1), std::optional<int>(2));
        QCOMPARE(PageBar::targetPage(none, 1), std::optional<int>());
    }

    // Holding the detail answer back freezes the moment between the call and the page, so the
    // chosen id and the loading flag can be checked while the job is still on its way.
    void openingSetsTheJobFirstAndShowsTheVeil() {
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        c->selectMenu(1);
        QVERIFY(Rig::idle(c));
        const QString id = c->lists().installationList.at(2).id.value_or(QString());
        // Has to come before the job is opened, or the answer could arrive at once and the loading
        // state would be gone.
        backend->hold("GET", "/api/v1/myjob/installation/" + id + "/edit");
        c->openInstallationJob(2);
        QCOMPARE(c->lists().leadId(), id);
        QVERIFY(c->lists().isLoadingDetail());
        // Waits until the request has really reached the backend, so that releaseAll has something
        // to release.
        QTRY_COMPARE(backend->heldCount(), qsizetype(1));
        backend->releaseAll();
        QTRY_VERIFY(page());
        QVERIFY(page()->contentView()->tabs());
    }

    void aRefusedJobOpensNotAvailableAndBackCloses() {
        backend->onJson("GET", "/api/v1/myjob/installation/1977/edit", Json{{"status", false}, {"message", "No"}}, 403);
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        // With the list emptied and the id set directly, the page has no list row to draw on when
        // the request is refused.
        c->lists().installationList.assign({});
        c->lists().leadId = QStringLiteral("1977");
        c->surveyInstallation();
        QTRY_VERIFY(page());
        // The page still opens after a 403, but without tabs and without a title in the panel.
        QVERIFY(!page()->contentView()->tabs());
        QVERIFY(!page()->panel()->findChild<QLabel*>("installationJobTitle"));
        auto* back = page()->findChild<QWidget*>("installationJobBack");
        QVERIFY(back);
        // Taken before the click, because closing is recognised by the navigator's depth falling
        // below this value.
        const int depth = qb::Navigator::instance().depth();
        QTest::mouseClick(back, Qt::LeftButton, {}, QPoint(10, 10));
        QTRY_VERIFY(qb::Navigator::instance().depth() < depth);
    }

    // The raw values are chosen to show the formatting: "1300" becomes "1.300", "1500000" becomes
    // "1.500.000", and the line break in the address becomes a space.
    void panelRows() {
        Json job = sample::installationJobDetail("1977");
        job["electrical_use"] = "1300";
        job["estimated_monthly_bill"] = "1500000";
        job["contact_address"]["address"] = "Jl. Merdeka 1\nBandung";
        job["priority"] = 2;
        job["desc"] = "Baris satu\nBaris dua\nBaris tiga";
        MyjobsController* c = openJob(job);
        QVERIFY(c && page());
        QWidget* panel = page()->panel();
        QCOMPARE(formValue(panel, "installationJobPower"), QString("1.300 kVA - Rp. 1.500.000"));
        auto* address = panel->findChild<FormList*>("installationJobAddress");
        QVERIFY(address && address->subValueLabel());
        QCOMPARE(address->subValueLabel()->text(), QString("Jl. Merdeka 1 Bandung"));
        auto* desc = panel->findChild<FormList*>("installationJobDescription");
        QVERIFY(desc);
        // At most two lines high, whatever the width.
        QLabel* text = desc->valueLabel();
        // Measured at a narrow 120 pixels, where three lines of text would need more room. The
        // extra 2 pixels allow for rounding.
        QVERIFY(text->heightForWidth(120) <= 2 * text->fontMetrics().lineSpacing() + 2);
        auto* stars = panel->findChild<RatingBar*>("installationJobStars");
        QVERIFY(stars);
        QCOMPARE(stars->rating(), 2.0);
        QCOMPARE(panel->findChild<QLabel*>("installationJobDateRight")->text(), QString("Surveyed"));
        // Clicks and drags pass through the stars.
        QVERIFY(stars->testAttribute(Qt::WA_TransparentForMouseEvents));
    }

    // Each stamp must show 5 March, the day in UTC. 23:30 UTC is already 06:30 on the 6th in
    // Jakarta, and 01:00+07:00 on the 6th is 18:00 UTC on the 5th. A stamp without a zone keeps
    // its written day.
    void createdDayInAnyZone_data() {
        QTest::addColumn<QString>("stamp");
        QTest::newRow("utc") << "2024-03-05T23:30:00.000000Z";
        QTest::newRow("offset") << "2024-03-06T01:00:00+07:00";
        QTest::newRow("no zone") << "2024-03-05T23:30:00";
    }
    void createdDayInAnyZone() {
        QFETCH(QString, stamp);
        // Must be in place before the job opens and stay until the label is read, so it lives for
        // the whole function.
        PageZone zone("Asia/Jakarta");
        Json job = sample::installationJobDetail("1977");
        job["created_at"] = stamp.toStdString();
        QVERIFY(openJob(job) && page());
        QCOMPARE(page()->panel()->findChild<QLabel*>("installationJobDate")->text(), QString("Created at 05/03/2024"));
    }

    // Without a first name the email stands in, even though a last name is given. A null middle
    // name leaves no double space.
    void contactNameAsATable_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("name");
        QTest::newRow("no first name") << QByteArray(R"({"first_name":null,"email":"a@b.id","last_name":"X"})") << "a@b.id";
        QTest::newRow("no middle") << QByteArray(R"({"first_name":"Rina","middle_name":null,"last_name":"K"})") << "Rina K";
        QTest::newRow("all three") << QByteArray(R"({"first_name":"Rina","middle_name":"Ayu","last_name":"K"})")
                                   << "Rina Ayu K";
    }
    void contactNameAsATable() {
        QFETCH(QByteArray, user);
        QFETCH(QString, name);
        Json job = sample::installationJobDetail("1977");
        const Json u = Json::parse(user.toStdString());
        // Overwrites only the keys named in the row; the rest of the sample user stays. Unlike in
        // jobRowOf, a null is stored as a null.
        for (auto it = u.begin(); it != u.end(); ++it) job["contact"]["user"][it.key()] = it.value();
        QVERIFY(openJob(job) && page());
        QCOMPARE(formValue(page()->panel(), "installationJobContact"), name);
    }

    void engineersInOrderAndTheSearchFiltersNothing() {
        Json job = sample::installationJobDetail("1977");
        Json first = job["engineers"][0];
        // Json copies by value, so the changes below leave the first engineer as the sample has
        // it.
        Json second = first;
        second["type"] = "Engineer";
        second["user"]["first_name"] = "Bayu";
        second["user"]["middle_name"] = nullptr;
        second["user"]["last_name"] = "Nugroho";
        Json third = first;
        third["type"] = "Electrician";
        // An engineer without a user still gets a name label, with empty text, so names and types
        // keep matching by position.
        third.erase("user");
        job["engineers"] = Json::array({first, second, third});
        MyjobsController* c = openJob(job);
        QVERIFY(c && page());
        c->controllerInstallation()->jumpTo(0);
        auto* tab = page()->findChild<EngineerInProject*>();
        QVERIFY(tab);
        // Searches the tab again on each call, so the check after the search reads the labels as
        // they are then.
        auto names = [tab] {
            QStringList out;
            for (auto* l : tab->findChildren<QLabel*>("engineerInProjectName")) out << l->text();
            return out;
        };
        auto types = [tab] {
            QStringList out;
            for (auto* l : tab->findChildren<QLabel*>("engineerInProjectType")) out << l->text();
            return out;
        };
        QCOMPARE(types(), QStringList({"Lead Engineer", "Engineer", "Electrician"}));
        QCOMPARE(names().at(1), QString("Bayu Nugroho"));
        QCOMPARE(names().at(2), QString());
        QTest::keyClicks(tab->search()->editor(), "Bayu");
        tab->search()->searchButton()->click();
        // The search text reaches the controller's state, yet the same three rows stay in the same
        // order.
        QCOMPARE(types(), QStringList({"Lead Engineer", "Engineer", "Electrician"}));
        QCOMPARE(c->installation().searchEngineer.text(), QString("Bayu"));
    }

    // The tab index belongs to the controller, not to the page, so it outlasts the closed page and
    // applies to the next job.
    void theChosenTabIsTheTabOfTheNextJob() {
        MyjobsController* c = rig.open({}, QLatin1String(sample::kJobEngineerUserId));
        QVERIFY(c);
        c->selectMenu(1);
        QVERIFY(Rig::idle(c));
        c->openInstallationJob(0);
        QTRY_VERIFY(page());
        c->controllerInstallation()->jumpTo(1);
        qb::Navigator::instance().pop();
        // Without this wait the next check for a page could be met by the old one, before the
        // second job has opened.
        QTRY_VERIFY(!page());
        c->openInstallationJob(1);
        QTRY_VERIFY(page());
        QCOMPARE(c->controllerInstallation()->index(), 1);
        QVERIFY(page()->contentView()->tabs()->currentBody()->inherits("ProposedInstalationMyJobsView"));
    }

    void theReportTabFollowsAnUpload() {
        Json job = sample::installationJobDetail("1977");
        job["image_installations"] = Json::array();
        MyjobsController* c = openJob(job);
        QVERIFY(c && page());
        c->controllerInstallation()->jumpTo(1);
        // Fetched once and kept through the upload: the new entry has to appear in this same
        // widget, with no reopening of the page.
        QWidget* report = page()->contentView()->tabs()->currentBody();
        QVERIFY(report->findChild<QWidget*>("noReportAttached"));
        Json after = job;
        after["image_installations"] = Json::array({Json{{"id", "n1"}, {"type", "Installation"},
                                                         {"category", "Proposed Installation"},
                                                         {"image", "https://x/new.pdf"}, {"created_by", "5"},
                                                         {"category_sub", "Baru"}, {"desc", "d"}}});
        // Replaces the earlier answer for this job before the upload starts, so a reload after
        // saving gets the job with its new image.
        backend->onJson("GET", "/api/v1/myjob/installation/1977/edit", sample::ok(after));
        backend->onJson("POST", "/api/v1/lead/image/store", sample::ok(Json::object()));
        // Deletes its folder when it goes out of scope, so it has to live until the upload has
        // finished.
        QTemporaryDir dir;
        const QString file = dir.filePath("new.pdf");
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("%PDF-1.4\n");
        // Closing writes out the buffered bytes, so the upload finds a complete file.
        f.close();
        c->imageFile() = file;
        QVERIFY(awaitTask(c->fetchSaveImageProposedInstallation()));
        // The entry may appear only after the save task has ended, hence a retrying compare.
        QTRY_COMPARE(report->findChildren<QWidget*>("engineeringReportEntry").size(), qsizetype(1));
    }
};

QB_TEST(InstallationJobPageTest)
#include "installation_job_page_test.moc"
