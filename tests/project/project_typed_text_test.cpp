// A project's client, site and history texts are shown as typed on the project cards, in the
// record dialog's title and on the project's report pages.
#include "infrastructure/component/molekul/project/project_view.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/project/organism_project.h"
#include "layout_checks.h"
#include "project_fixture.h"
#include "settle.h"
#include "test_registry.h"
#include "typed_text.h"

namespace {

using qb::Json;

// What a person typed into a project: the client, the site and its address, the history.
const QStringList kTypedProjectKeys{"client_name", "name", "desc", "address", "notes", "project_name"};

// Takes the reply by value, so a caller that passes a variable keeps its own unchanged.
Json typedProjects(Json reply) { return typedtext::typedRecord(std::move(reply), kTypedProjectKeys); }

QWidget* typedProjectTop() { return qb::Navigator::instance().currentWidget(); }

}  // namespace

// Feeds the list and the detail with typed texts and checks them on one screen per data row. Init
// cuts the list to one project and registers a detail under that project's id, so the card that is
// clicked finds its reply. The test follows a single path from card to dialog to report page and
// returns early at the screen its row names.
class ProjectTypedTextTest : public QObject {
    Q_OBJECT
    projectfixture::ProjectRig rig;
    std::unique_ptr<qbtest::AttachedWindow> window;

private slots:
    void init() {
        QVERIFY(rig.start(this));
        Json list = sample::projectList();
        Json& rows = list["data"]["data"];
        // One row only, so the first card is certain to be the project whose detail is registered
        // below.
        rows = Json::array({rows[0]});
        rig.backend->onJson("GET", "/api/v1/project/approved/index", typedProjects(list));
        // `rows` still refers to the untouched list, because typedProjects was given a copy.
        const QString id = QString::fromStdString(rows[0]["id"].get<std::string>());
        rig.backend->onJson("GET", "/api/v1/project/approved/" + id + "/show", typedProjects(sample::projectDetail(id)));
        window = std::make_unique<qbtest::AttachedWindow>();
        window->window.resize(1300, 860);
        QVERIFY(window->exposed());
    }
    void cleanup() {
        rig.stop();
        window.reset();
    }

    // The last two values are also the tile texts to tap, so they must match the dialog's tiles
    // exactly.
    void typedTextIsShownAsTyped_data() {
        QTest::addColumn<QString>("screen");  // the list, the dialog, or the dialog's tile opened
        QTest::newRow("project cards") << "cards";
        QTest::newRow("record dialog title") << "dialog";
        QTest::newRow("survey report") << "Survey Report";
        QTest::newRow("project report") << "Project Report";
    }
    void typedTextIsShownAsTyped() {
        QFETCH(QString, screen);
        QVERIFY(rig.open());
        auto* projects = qobject_cast<ProjectScreen*>(typedProjectTop());
        QVERIFY(projects && projects->body());
        PagedListFrame* frame = projects->body()->view()->frame();
        QTRY_COMPARE(frame->cards().size(), qsizetype(1));
        if (screen == "cards") {
            QB_VERIFY_SHOWN_AS_TYPED(frame);
            return;
        }
        auto& nav = qb::Navigator::instance();
        QWidget* card = frame->cards().first();
        // Stays inside a low card: one 200 high is clicked at 10, one 12 high at 6.
        QTest::mouseClick(card, Qt::LeftButton, {}, QPoint(card->width() / 2, qMin(10, card->height() / 2)));
        QTRY_VERIFY(nav.isDialog(nav.currentRouteId()));
        // An empty heading would leave the title with nothing to check.
        QVERIFY(!projectfixture::projectDialogHeading().isEmpty());
        if (screen == "dialog") {
            QB_VERIFY_SHOWN_AS_TYPED(typedProjectTop());
            return;
        }
        QVERIFY(projectfixture::tapProjectTile(screen));
        // The tap replaces the dialog with a page. Waiting for both changes keeps the check from
        // running on the dialog or the list, and settling lets the page's own loads land first.
        QTRY_VERIFY(!nav.isDialog(nav.currentRouteId()) && !qobject_cast<ProjectScreen*>(typedProjectTop()));
        QVERIFY(qbtest::settle());
        QB_VERIFY_SHOWN_AS_TYPED(typedProjectTop());
    }
};

#include "project_typed_text_test.moc"
QB_TEST(ProjectTypedTextTest)
