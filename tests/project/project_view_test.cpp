// The project screen: the frame's busy arrow and menu, the list's placeholders, empty state,
// card titles and progress, search, "Project Reference", the page bar, and a card's tap through
// to the report dialog.
#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/menuitem/menu_item.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/project/card_menu_project.h"
#include "infrastructure/component/molekul/project/project_view.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/global/screen_blank.h"
#include "infrastructure/component/organism/project/organism_project.h"
#include "platform/main_window.h"
#include "project_fixture.h"
#include "test_registry.h"

#include <QAbstractButton>
#include <QToolButton>
#include <QLineEdit>
#include <QScrollArea>

namespace {

using qb::Json;

// Used both to script the list's replies and to pick its requests out of the backend's record, so
// the stub and the counts taken from it stay on the same path.
constexpr const char* kProjectListPath = "/api/v1/project/approved/index";

// A project list reply of `rows` on page `page` of `last`, with the server's links.
Json projectListPage(Json rows, int page, int last) {
    // Links carry absolute URLs with the page in the query. For page 3 of 5 the row of links is
    // Previous (?page=2), 1 to 5, then Next (?page=4), seven in all.
    const std::string path = "https://api.quorbit.example/api/v1/project/approved/index";
    auto url = [&](int p) { return Json(path + "?page=" + std::to_string(p)); };
    // On page 1 the url is a JSON null rather than a missing key. The label keeps its HTML entity,
    // and pageBarOnPageThree looks links up by exactly this text.
    Json links = Json::array({{{"url", page > 1 ? url(page - 1) : Json()}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= last; ++p) links.push_back({{"url", url(p)}, {"label", std::to_string(p)}, {"active", p == page}});
    links.push_back({{"url", page < last ? url(page + 1) : Json()}, {"label", "Next &raquo;"}, {"active", false}});
    // per_page stays 50 however many rows are passed in; the page position comes from the
    // arguments alone and is not worked out from the rows.
    return sample::ok(Json{{"data", std::move(rows)},
                           {"meta", {{"current_page", page}, {"last_page", last}, {"links", links}, {"per_page", 50}}}});
}

// A null `sub` leaves the key out of the row altogether, while Json("") and Json("null") are
// strings and are sent. That is how the title cases tell an absent value from an empty one and
// from the word "null".
Json projectRow(const Json& sub, bool site, Json images = Json::array()) {
    Json row{{"id", "p-7"},          {"project_no", "PR-7"},  {"project_status", "Running"},
             {"client_name", "Ibu Sari"}, {"images", std::move(images)}};
    if (!sub.is_null()) row["project_sub"] = sub;
    // Without a site the whole contact_address object is missing, not merely its name.
    if (site) row["contact_address"] = Json{{"id", "a"}, {"name", "Home"}};
    return row;
}

// The picture's address is built from its id, so two pictures with different ids never share one.
// The category pair is what varies between the stages in the progress cases.
Json stagePicture(const char* id, const char* category, const char* sub) {
    return Json{{"id", id}, {"project_id", "p-7"}, {"type", "Project"}, {"category", category}, {"category_sub", sub},
                {"image", std::string("https://files.quorbit.test/") + id + ".jpg"}};
}

}  // namespace

class ProjectViewTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;
    // Made anew in init() and deleted in cleanup(), so no widget is carried from one test or data
    // row to the next.
    qb::MainWindow* window = nullptr;

    FakeBackend* backend() { return rig.backend; }
    // Looked up afresh on each call, because navigation changes the current widget. The cast gives
    // null when another screen is on top.
    static ProjectScreen* screen() { return qobject_cast<ProjectScreen*>(qb::Navigator::instance().currentWidget()); }
    static PagedListFrame* frame() {
        ProjectScreen* s = screen();
        return s && s->body() ? s->body()->view()->frame() : nullptr;
    }
    static QString cardText(int card, const char* name) {
        auto* label = frame()->cards().value(card)->findChild<QLabel*>(name);
        return label ? label->text() : QStringLiteral("<none>");
    }
    // Clicks in the middle across but at most 10 pixels down, which keeps to the top edge of a
    // tall card: a height of 120 gives y = 10, a height of 12 gives y = 6. On null, QVERIFY marks
    // the test failed but returns only from this helper; the caller runs on.
    static void tap(QWidget* w) {
        QVERIFY(w);
        QTest::mouseClick(w, Qt::LeftButton, {}, QPoint(w->width() / 2, qMin(10, w->height() / 2)));
    }
    // Counts from the last clearRequests(), so a test clears the record right before the action it
    // wants to measure.
    QList<RecordedRequest> listLoads() { return backend()->requestsTo(QString::fromLatin1(kProjectListPath)); }
    // The reply is scripted before the screen opens, since opening is what loads the list.
    ProjectController* openWith(const Json& reply) {
        backend()->onJson("GET", kProjectListPath, reply);
        return rig.open();
    }
    // Answers whichever page is asked for, with one row on each. `last` is captured by value
    // because the handler is called long after this method has returned.
    void servePages(int last) {
        backend()->onHandler("GET", kProjectListPath, [last](const RecordedRequest& r) {
            // A request without a page, or with one that is no number, converts to 0 and is lifted
            // to page 1.
            const int page = qMax(1, r.queryValue("page").toInt());
            return ScriptedReply::json(projectListPage(Json::array({projectRow("2", true)}), page, last));
        });
    }

private slots:
    // The order matters: the rig is started first, then the navigator gets the new window's pages
    // and overlay, and only then may a test navigate. Waiting for exposure gives the widgets real
    // sizes before they are clicked.
    void init() {
        QVERIFY(rig.start(this));
        window = new qb::MainWindow;
        qb::Navigator::instance().attach(window->pages(), window->overlay());
        window->resize(1300, 860);
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window));
    }
    // The navigator is a singleton that outlives the window, so it is detached before the window
    // is deleted; otherwise it would keep pointers to destroyed widgets.
    void cleanup() {
        rig.stop();
        qb::Navigator::instance().attach(nullptr, nullptr);
        delete window;
        window = nullptr;
    }

    void frameAndMenu() {
        ProjectController* c = rig.open();
        QVERIFY(c && screen());
        QCOMPARE(frame()->heading()->text(), QString("Project"));
        QCOMPARE(frame()->search()->objectName().isEmpty(), false);
        auto* item = screen()->body()->menu()->item();
        QCOMPARE(item->objectName(), QString("projectMenu Project Reference"));
        QCOMPARE(item->look().background, KitColor::argb(0xFF3F3F3F));
        QVERIFY(!screen()->appBar()->isLoading());
    }

    void cardTitlesAndProgress_data() {
        QTest::addColumn<Json>("sub");
        QTest::addColumn<bool>("site");
        QTest::addColumn<Json>("images");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("progress");
        // Two pictures from different stages make 50% in the rows below; an empty picture list
        // makes 0%.
        const Json two = Json::array({stagePicture("a", "Timeline", "Project Timeline Implementation"),
                                      stagePicture("b", "Installation", "Installation")});
        // The sub number is joined to the project number with a dash and the site name follows
        // after a space: "PR-7", "2" and "Home" become "PR-7-2 Home".
        QTest::newRow("sub 2, site") << Json("2") << true << Json::array() << "PR-7-2 Home" << "0%";
        QTest::newRow("sub empty") << Json("") << true << two << "PR-7 Home" << "50%";
        // This is the text "null", not a JSON null, and the title has to treat it like an absent
        // value instead of showing "PR-7-null Home".
        QTest::newRow("sub null") << Json("null") << true << Json::array() << "PR-7 Home" << "0%";
        QTest::newRow("sub absent") << Json() << true << Json::array() << "PR-7 Home" << "0%";
        // Without a site the sub number is dropped as well: the title is "PR-7", not "PR-7-2".
        // Progress does not depend on the site.
        QTest::newRow("sub 2, no site") << Json("2") << false << two << "PR-7" << "50%";
    }
    void cardTitlesAndProgress() {
        QFETCH(Json, sub);
        QFETCH(bool, site);
        QFETCH(Json, images);
        QFETCH(QString, title);
        QFETCH(QString, progress);
        openWith(projectListPage(Json::array({projectRow(sub, site, images)}), 1, 1));
        QCOMPARE(frame()->cards().size(), qsizetype(1));
        QCOMPARE(frame()->cards()[0]->objectName(), QString("projectCard"));
        QCOMPARE(cardText(0, "projectTitle"), title);
        QCOMPARE(cardText(0, "projectStatus"), QString("Running"));
        QCOMPARE(cardText(0, "projectClient"), QString("Ibu Sari"));
        QCOMPARE(cardText(0, "projectHistory"), progress);
        // A single page still gets its page bar as long as there are rows;
        // placeholdersThenEmptyState checks that an empty list has none.
        QVERIFY(frame()->pageBar());
    }

    // The status is a line of its own under the title, 11 points, at the right.
    void statusLineUnderTheTitle() {
        openWith(projectListPage(Json::array({projectRow(Json("2"), true, Json::array())}), 1, 1));
        QWidget* card = frame()->cards().value(0);
        QVERIFY(card);
        // Positions mean something only once the layout has run, so the card's window must be on
        // screen before the labels are compared.
        card->window()->show();
        QVERIFY(QTest::qWaitForWindowExposed(card->window()));
        auto* title = card->findChild<QLabel*>("projectTitle");
        auto* status = card->findChild<QLabel*>("projectStatus");
        QVERIFY(title && status);
        QCOMPARE(status->font().pixelSize(), regular6.font().pixelSize());
        QCOMPARE(int(status->font().weight()), int(QFont::Normal));
        // Both points are mapped into the card's coordinates, so the comparison holds even if the
        // labels have different parents. A title at y = 12 with height 18 ends at 30, and the
        // status must start at 30 or lower.
        QVERIFY(status->mapTo(card, QPoint(0, 0)).y() >= title->mapTo(card, QPoint(0, title->height())).y());
        QVERIFY(status->alignment() & Qt::AlignRight);
    }

    // A row without number, status or client shows empty texts there.
    void absentCardTexts() {
        // The row has an id and nothing else. QString() equals any empty text, so these checks ask
        // for labels that exist and are blank, while progress still reads "0%".
        openWith(projectListPage(Json::array({Json{{"id", "p-9"}}}), 1, 1));
        QCOMPARE(cardText(0, "projectTitle"), QString());
        QCOMPARE(cardText(0, "projectStatus"), QString());
        QCOMPARE(cardText(0, "projectClient"), QString());
        QCOMPARE(cardText(0, "projectHistory"), QString("0%"));
    }

    void placeholdersThenEmptyState() {
        backend()->onJson("GET", kProjectListPath, projectListPage(Json::array(), 1, 1));
        // Holding the reply freezes the screen in its loading state, which would otherwise pass
        // too quickly to be inspected.
        backend()->hold("GET", kProjectListPath);
        projectfixture::signInAs("Administrator");
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/project");
        // Placeholders are looked at only after the request has arrived, when the load is known to
        // be under way.
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        const auto boxes = frame()->findChildren<ShimmerRowPlaceholder*>("projectListPlaceholder");
        QCOMPARE(boxes.size(), 6);
        QCOMPARE(boxes[0]->maximumHeight(), 105);
        QVERIFY(frame()->cards().isEmpty());
        QVERIFY(screen()->appBar()->isLoading());
        // Holding is switched off first so that later requests are answered at once; releaseAll()
        // then lets go the one already waiting.
        backend()->stopHolding();
        backend()->releaseAll();
        auto* c = qb::Registry::instance().find<ProjectController>();
        QVERIFY(projectfixture::ProjectRig::idle(c));
        auto* blank = frame()->findChild<ScreenBlank*>("projectListEmpty");
        QVERIFY(blank);
        QCOMPARE(blank->findChild<QLabel*>("screenBlankTitle")->text(), QString("No project yet"));
        QCOMPARE(blank->findChild<QLabel*>("screenBlankDesc")->text(),
                 QString("When you have any projects, they\u2019ll show up here."));
        // Measured in device-independent pixels, so the check gives 140 on a high-density display
        // too.
        QCOMPARE(blank->findChild<QLabel*>("screenBlankIcon")->pixmap().deviceIndependentSize().width(), 140.0);
        QVERIFY(!frame()->pageBar());
    }

    // Typing and Enter ask nothing; the button asks page 1 with the text; the menu entry
    // reloads the page shown with the field's text.
    void searchAndReferenceFromPageFour() {
        servePages(6);
        ProjectController* c = rig.open();
        // Starts away from page 1, so that "reload this page" and "go back to the first page" lead
        // to different requests.
        c->fetchWithPagination(4);
        QVERIFY(projectfixture::ProjectRig::idle(c));
        InputVeltaroSufix* search = frame()->search();
        backend()->clearRequests();
        QTest::keyClicks(search->editor(), "Sari");
        QTest::keyClick(search->editor(), Qt::Key_Return);
        // Checked straight after the key events, without waiting: a load begun by typing or Enter
        // would already show here or in the record.
        QVERIFY(!c->list().isLoadingList());
        QVERIFY(listLoads().isEmpty());
        // The menu entry keeps the page: page 4 is asked for again, now with "Sari" from the field
        // although no search has been run.
        screen()->body()->menu()->item()->click();
        QVERIFY(projectfixture::ProjectRig::idle(c));
        QCOMPARE(listLoads().size(), qsizetype(1));
        QCOMPARE(listLoads()[0].queryValue("page"), QString("4"));
        QCOMPARE(listLoads()[0].queryValue("q_client_name"), QString("Sari"));
        backend()->clearRequests();
        // The button starts a new search, so the page falls from 4 to 1. The two halves of the
        // test check different query names, and both carry the same typed text.
        frame()->search()->searchButton()->click();
        QVERIFY(projectfixture::ProjectRig::idle(c));
        QCOMPARE(listLoads().size(), qsizetype(1));
        QCOMPARE(listLoads()[0].queryValue("page"), QString("1"));
        QCOMPARE(listLoads()[0].queryValue("q_project_no"), QString("Sari"));
        QCOMPARE(c->list().projectPage(), 1);
    }

    // On page 3 of 5, and on page 1 where "Previous" has no url (which asks nothing).
    void pageBarOnPageThree_data() {
        QTest::addColumn<int>("shown");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("asked");
        QTest::newRow("previous") << 3 << "&laquo; Previous" << 2;
        QTest::newRow("next") << 3 << "Next &raquo;" << 4;
        QTest::newRow("five") << 3 << "5" << 5;
        // An `asked` of 0 stands for "no request", which the test takes as a separate branch.
        QTest::newRow("previous without url") << 1 << "&laquo; Previous" << 0;
    }
    void pageBarOnPageThree() {
        QFETCH(int, shown);
        QFETCH(QString, label);
        QFETCH(int, asked);
        servePages(5);
        ProjectController* c = rig.open();
        c->fetchWithPagination(shown);
        QVERIFY(projectfixture::ProjectRig::idle(c));
        // The page bar's boxes are in the order of the reply's links, so the index of the link
        // with the wanted label is also the index of its box.
        const auto links = c->list().projectMeta().links;
        QWidget* box = nullptr;
        for (int i = 0; i < links.size(); ++i)
            if (links[i].label == label) box = frame()->pageBar()->boxes().value(i);
        QVERIFY(box);
        backend()->clearRequests();
        tap(box);
        // A link without url must leave everything as it was: no load running, no request recorded
        // and the same page shown.
        if (!asked) {
            QVERIFY(!c->list().isLoadingList());
            QVERIFY(listLoads().isEmpty());
            QCOMPARE(c->list().projectPage(), shown);
            return;
        }
        QVERIFY(projectfixture::ProjectRig::idle(c));
        QTRY_COMPARE(listLoads().size(), qsizetype(1));
        QCOMPARE(listLoads()[0].queryValue("page"), QString::number(asked));
    }

    void aFailedListKeepsTheRows_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QStringList>("snacks");
        // Each row expects no message of its own; a case that should show one would list its text
        // in `snacks`.
        QTest::newRow("status false") << 200 << QByteArray(R"({"status":false,"message":"Server error","data":null})")
                                      << QStringList{};
        QTest::newRow("outside the range") << 500 << QByteArray(R"({"status":false,"message":"Server error"})")
                                           << QStringList{};
        QTest::newRow("unreadable") << 200 << QByteArray("<html>busy</html>") << QStringList{};
    }
    // A failed list keeps the rows shown and shows no message: a refusal, a status outside its
    // range and a reply that cannot be read alike.
    void aFailedListKeepsTheRows() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QStringList, snacks);
        ProjectController* c = rig.open();
        const qsizetype shown = frame()->cards().size();
        // Without rows at the start, the later comparison would pass as 0 == 0 and prove nothing.
        QVERIFY(shown > 0);
        ScriptedReply reply;
        reply.status = status;
        reply.body = body;
        // Replaces the list's reply only after the first load has succeeded, so the failure meets
        // a screen that already has rows.
        backend()->on("GET", kProjectListPath, reply);
        rig.snacks.clear();
        frame()->search()->searchButton()->click();
        QVERIFY(projectfixture::ProjectRig::idle(c));
        QCOMPARE(frame()->cards().size(), shown);
        // Snackbars show in the order asked: one asked now comes after any the load asked for.
        AlertVeltaro::errorSnackBar(QStringLiteral("end of the load"));
        QTRY_VERIFY(rig.snacks.contains(QStringLiteral("end of the load")));
        // Compares the whole list, so a message asked for by the load would stand before the
        // closing one and fail the test.
        QCOMPARE(rig.snacks, snacks + QStringList{"end of the load"});
    }

    // A card's tap: the veil and an inert back arrow while the project loads, then the dialog
    // headed by number and site.
    void aCardOpensTheReportDialog() {
        ProjectController* c = rig.open();
        auto& nav = qb::Navigator::instance();
        // The id is read from the card itself, so the held path belongs to the very project that
        // is tapped, whatever the rig's data holds.
        const QString id = frame()->cards().first()->property("projectId").toString();
        backend()->hold("GET", "/api/v1/project/approved/" + id + "/show");
        tap(frame()->cards().first());
        QTRY_COMPARE(backend()->heldCount(), qsizetype(1));
        QVERIFY(c->screen().isLoadingDetail());
        QVERIFY(screen()->body()->veil());
        QVERIFY(screen()->appBar()->isLoading());
        const int route = nav.currentRouteId();
        // Escape stands for going back. While the detail loads, the route id must not change, or
        // the dialog would later open over another screen.
        QTest::keyClick(window, Qt::Key_Escape);
        QCOMPARE(nav.currentRouteId(), route);
        backend()->stopHolding();
        backend()->releaseAll();
        // The dialog is a route of its own on the navigator, so its arrival shows as the current
        // route becoming a dialog.
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        QVERIFY(!projectfixture::projectDialogHeading().isEmpty());
        QVERIFY(!projectfixture::projectTileTexts().isEmpty());
    }
};

// Q_OBJECT is used inside a .cpp here, so the .moc file has to be included after the class;
// without it the meta-object that finds the test slots would not be compiled in.
QB_TEST(ProjectViewTest)
#include "project_view_test.moc"
