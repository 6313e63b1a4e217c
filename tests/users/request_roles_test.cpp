// The role requests of the users screen: the three calls, the list block with its status dialog,
// search and pager, and the request page with its sentence, pictures, Approve and Reject.
#include "patience.h"
#include "await_task.h"
#include "crm_samples.h"
#include "datalayers/service/remote/users_service.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_roles.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_detail_view.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_model.h"
#include "infrastructure/component/molekul/users/view/userrequestroles/request_roles_view.h"
#include "settle.h"
#include "test_registry.h"
#include "users_fixture.h"

#include <QAbstractButton>
#include <QLineEdit>
#include <QListView>
#include <QStackedWidget>

using qb::Json;
using namespace usersfixture;

namespace {

const QString kIndex = QStringLiteral("/api/v1/access/user/role/request/admin/index");
const QString kAdmin = QStringLiteral("/api/v1/access/user/role/request/admin/");

// The arguments are Json, so a test can pass null for a missing name part. The id "31" matches the
// user_id that request() writes, and password_otp is filled in so that a test can prove it is
// dropped on the way back out.
Json person(const Json& first, const Json& middle, const Json& last, const std::string& email = "sari@demo.id") {
    return {{"id", "31"},         {"email", email},   {"first_name", first}, {"middle_name", middle},
            {"last_name", last},  {"referral", "QB31"}, {"picture", ""},       {"gender", "Female"},
            {"date_of_birth", "1990-01-05"}, {"password_otp", "493021"}};
}

// Builds one role request as the server sends it. A null status leaves the key out altogether,
// whereas null times stay in the object as explicit nulls. The two default times differ in day and
// hour, so a text that used created_at in place of updated_at would show.
Json request(const std::string& id, const Json& status, const Json& user = person("Sari", nullptr, "Wulandari"),
             const Json& created = "2024-05-03T14:30:00.000000Z", const Json& updated = "2024-05-04T09:05:00.000000Z") {
    Json r = {{"id", id},        {"user_id", "31"},       {"role_id", "3"},         {"desc", "Request New Roles"},
              {"reason", nullptr}, {"created_by", "31"},    {"updated_by", nullptr},  {"created_at", created},
              {"updated_at", updated}, {"role", {{"id", "3"}, {"name", "Sales"}}}, {"user", user}};
    if (!status.is_null()) r["status"] = status;
    return r;
}

// The parse result is dereferenced unchecked, so pass only JSON that is known to form a valid
// record.
users::RequestRole record(const Json& j) {
    return *qb::fromJson<users::RequestRole>(j);
}

QWidget* top() {
    return qb::Navigator::instance().currentWidget();
}
// Searches only beneath the current page and gives null when there is no page or no such child.
// The default type lets find("name")->click() work directly; other widgets need their type named.
template <class W = QAbstractButton>
W* find(const QString& name) {
    QWidget* t = top();
    return t ? t->findChild<W*>(name) : nullptr;
}
// Joins the runs and drops their bold flags, so wording and emphasis can be checked separately.
QString plain(const QList<RequestRolesDetailRoles::Run>& runs) {
    QString s;
    for (const auto& r : runs) s += r.text;
    return s;
}
bool onDetail() {
    return top() && top()->objectName() == u"RequestRolesDetail";
}
// A message may still be waiting its turn, so the queue counts as well as the one on display.
bool snackShown() {
    return AlertVeltaro::instance().current() || AlertVeltaro::instance().queued() > 0;
}

}  // namespace

// Each test drives the real controller and widgets against a fake backend that is started in
// init() and stopped in cleanup(). The usual path is openRequests(), then tapPage() or
// tapRequest(), then a look at both the recorded requests and the screen. A test that needs other
// replies installs its own handler, often after the first page has loaded, so that there is old
// state to keep or lose.
class RequestRolesTest : public QObject {
    Q_OBJECT
    Rig rig;
    FakeBackend* backend = nullptr;
    QList<Json> rows;  // what the list handler pages through, 50 a page

    // With nothing recorded the index is -1, for which value() gives a default record instead of
    // failing. Missing requests therefore show up as empty query values.
    RecordedRequest lastList() const {
        const auto all = backend->requestsTo(kIndex);
        return all.value(all.size() - 1);
    }
    // The handler reads rows at the time of the request, so it serves whatever the member holds
    // then. A missing or unreadable page becomes 1. With 160 rows, page 4 starts at offset 150 and
    // holds the last 10. Filters in the query are ignored, so a search still gets the full set of
    // page links.
    void serveRows() {
        backend->onHandler("GET", kIndex, [this](const RecordedRequest& r) {
            const int page = qMax(1, r.queryValue("page").toInt());
            return ScriptedReply::json(
                {{"status", true},
                 {"data", crm_samples::pagedReply(rows.mid((page - 1) * 50, 50), page, 50, int(rows.size()),
                                                  backend->baseUrl() + "api/v1/access/user/role/request/admin/index")}});
        });
    }
    // "/users" on the "Request Role" entry with its first page in.
    UsersController* openRequests() {
        // Null means the users screen itself did not open. The later waits are not checked here:
        // if the entry is missing or the load hangs, the controller is still returned after the
        // timeout, and the caller's own checks have to notice.
        UsersController* c = open();
        if (!c) return nullptr;
        (void)qbtest::waitFor([c] { return !c->isLoadingUsers(); }, 5000);
        if (auto* entry = find("usersMenuRequestRole")) entry->click();
        (void)qbtest::waitFor([c] { return !c->isLoadingRequestRoles() && find<QWidget>("RequestRolesView"); }, 5000);
        return c;
    }
    // Finds the box by position: box i of the bar belongs to link i of the controller's meta. That
    // holds only once the bar has been rebuilt for the current meta, so let a load finish before
    // calling. Returns false if the bar or the label is absent.
    bool tapPage(UsersController* c, const QString& label) {
        auto* bar = find<PageBar>("requestRolesPageBar");
        if (!bar) return false;
        const auto links = c->metaRequestRoles().links;
        for (int i = 0; i < links.size(); ++i)
            if (links[i].label == label) {
                static_cast<KitButton*>(bar->boxes().at(i))->click();
                return true;
            }
        return false;
    }
    // A row tap on request `id`, waited for until the load is done.
    void tapRequest(UsersController* c, const QString& id) {
        // The check macros return only from this helper, so a failure here is recorded but the
        // calling test carries on. Callers that need the page check onDetail() themselves; a load
        // that fails is a valid outcome too.
        RequestRolesDetail::openFromRow(c, id);
        QTRY_VERIFY(!c->isLoadingUserDetail());
        QVERIFY(qbtest::settle());
    }

private slots:
    void initTestCase() { installRoutes(); }
    // Every test starts from the same 160 rows with ids 700 to 859, even ids "Approved" and odd
    // ids "Open". At 50 a page that makes four pages, which is where the six links (previous, 1 to
    // 4, next) in later checks come from.
    void init() {
        QVERIFY(rig.start(this));
        // The pointer is fetched anew for each test, after the rig has started, and has to be set
        // before serveRows() uses it.
        backend = rig.backend;
        rows.clear();
        for (int i = 0; i < 160; ++i)
            rows.append(request(std::to_string(700 + i), i % 2 ? "Open" : "Approved"));
        serveRows();
    }
    void cleanup() { rig.stop(); }

    void listQueryKeepsKeysInOrder_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("search");
        QTest::newRow("all empty") << 1 << "" << "";
        // Space, &, = and # would split or cut off the query if they went out raw. The text must
        // come back from the parsed query as one unchanged value.
        QTest::newRow("search with delimiters") << 4 << "Open" << "a b&c=d#e";
    }
    void listQueryKeepsKeysInOrder() {
        QFETCH(int, page);
        QFETCH(QString, status);
        QFETCH(QString, search);
        QVERIFY(awaitTask(UsersService().fetchListUsersRequestRoles(page, status, search)));
        const RecordedRequest r = backend->last();
        QCOMPARE(r.method, QString("GET"));
        QCOMPARE(r.path, kIndex);
        // One search text fills both q_name and q_email. The comparison covers order too, and keys
        // with empty values must still be sent.
        const qb::Pairs expected{{"q_paging", "50"}, {"page", QString::number(page)}, {"q_status", status},
                                 {"q_name", search}, {"q_email", search}};
        QCOMPARE(r.queryItems, expected);
        QVERIFY(r.header("Authorization").startsWith("Bearer "));
        QCOMPARE(r.header("Content-Type"), QByteArray("application/json"));
    }

    // An id with a slash must stay one path segment, so "7/8" has to travel as 7%2F8. Sent raw it
    // would add a segment and address another path.
    void detailAndDecisionPathsEncodeTheId() {
        backend->onPrefix("GET", kAdmin, [](const RecordedRequest&) {
            return ScriptedReply::json({{"status", true}, {"data", request("7/8", "Open")}});
        });
        // Both handlers match by prefix, so a wrongly built path would still get an answer and the
        // path comparison below is what fails.
        backend->onPrefix("PUT", kAdmin, [](const RecordedRequest&) { return ScriptedReply::json({{"status", true}}); });
        const auto detail = awaitTask(UsersService().fetchDetailUserRequestRoles("7/8"));
        QVERIFY(detail && detail->data);
        QCOMPARE(backend->last().path, QString("/api/v1/access/user/role/request/admin/7%2F8/show"));
        QCOMPARE(backend->last().header("Content-Type"), QByteArray("application/json"));
        QVERIFY(awaitTask(UsersService().fetchUserRequestConfirmation("7/8", "31", "3", "d", "Approved", "r")));
        const RecordedRequest put = backend->last();
        QCOMPARE(put.method, QString("PUT"));
        QCOMPARE(put.path, QString("/api/v1/access/user/role/request/admin/7%2F8/update"));
        const qb::Pairs form{{"user_id", "31"}, {"role_id", "3"}, {"desc", "d"}, {"status", "Approved"}, {"reason", "r"}};
        QCOMPARE(put.form, form);
        QVERIFY(put.header("Authorization").startsWith("Bearer "));
        QCOMPARE(put.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // No id: nothing is sent.
        const int before = int(backend->requests().size());
        QVERIFY(!awaitTask(UsersService().fetchDetailUserRequestRoles("")));
        QVERIFY(!awaitTask(UsersService().fetchUserRequestConfirmation("", "31", "3", "d", "Approved", "r")));
        QCOMPARE(int(backend->requests().size()), before);
    }

    void recordsKeepNoOtpAndTheDetailRoleHasNoGroup() {
        Json j = request("5", "Open");
        // The same JSON, now with a group inside the role, is read through two record types. The
        // list record keeps the group, while a RequestRole written back has none. The one-time
        // password must be gone from the output of both.
        j["role"]["group"] = {{"id", "11"}, {"name", "sales team"}};
        const auto list = users::list_request_roles::readListUsersRequestRoles(
            {{"status", true}, {"data", {{"data", Json::array({j})}}}});
        QVERIFY(list && list->data);
        QCOMPARE(list->data->data.at(0).role->group->name, std::optional<QString>("sales team"));
        const Json listBack = users::list_request_roles::writeListUsersRequestRoles(*list);
        QVERIFY(!listBack["data"]["data"][0]["user"].contains("password_otp"));
        const users::RequestRole one = record(j);
        // The birth date is held as a real date and must be written back in the same 1990-01-05
        // form it came in.
        QCOMPARE(one.user->dateOfBirth, std::optional<QDate>(QDate(1990, 1, 5)));
        const Json back = qb::toJson(one);
        QVERIFY(!back["user"].contains("password_otp"));
        QVERIFY(!back["role"].contains("group"));
        QCOMPARE(back["user"]["date_of_birth"], Json("1990-01-05"));
    }

    void repliesThatChangeNothing_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::newRow("404 status false") << 404 << QByteArray("{\"status\":false,\"message\":\"Not Found\"}");
        // The body claims success with an empty list, so the 50 rows survive only if the HTTP
        // status is judged before the body.
        QTest::newRow("500") << 500 << QByteArray("{\"status\":true,\"data\":{\"data\":[]}}");
    }
    void repliesThatChangeNothing() {
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        UsersController* c = openRequests();
        QVERIFY(c);
        QCOMPARE(c->listRequestRoles.size(), 50);
        // Replaces the paging handler only after a good first page is in, so there are rows and
        // links that a bad reply could wrongly wipe.
        backend->on("GET", kIndex, ScriptedReply{.status = status, .body = body, .contentType = "application/json"});
        // Clears messages left from opening the screen; otherwise the check at the end could see
        // an old one.
        AlertVeltaro::instance().reset();
        c->fetchListUsersRequestRoles();
        QTRY_VERIFY(!c->isLoadingRequestRoles());
        QCOMPARE(c->listRequestRoles.size(), 50);
        QCOMPARE(c->metaRequestRoles().links.size(), 6);
        QVERIFY(!snackShown());
    }

    // A successful reply that lacks parts is treated differently from a failed one: what is
    // missing is emptied, not kept. First the links are missing, then the whole data object.
    void aPageWithoutDataOrMetaEmptiesWhatItLacks() {
        UsersController* c = openRequests();
        QVERIFY(c);
        auto* body = find<QStackedWidget>("requestRolesBody");
        QCOMPARE(body->currentWidget()->objectName(), QString("requestRolesRows"));
        QTRY_COMPARE(find<PageBar>("requestRolesPageBar")->boxes().size(), 6);  // previous, 1..4, next
        // One row and no paging fields: the list must shrink from 50 to 1 and the page bar from
        // six boxes to none.
        backend->onJson("GET", kIndex, {{"status", true}, {"data", {{"data", Json::array({request("1", "Open")})}}}});
        c->fetchListUsersRequestRoles();
        // Compared without waiting, because the placeholders have to be up as soon as the fetch
        // call returns. Waiting here could let the reply arrive and bring the rows back.
        QCOMPARE(body->currentWidget()->objectName(), QString("requestRolesShimmer"));
        QCOMPARE(body->currentWidget()->findChildren<ShimmerRowPlaceholder*>().size(), 15);
        QTRY_COMPARE(c->listRequestRoles.size(), 1);
        QTRY_COMPARE(find<PageBar>("requestRolesPageBar")->boxes().size(), 0);
        QCOMPARE(find<QListView>("requestRolesRows")->model()->rowCount(), 1);
        // With no data at all even the current page number becomes unset, so nothing of the former
        // page is left in the meta.
        backend->onJson("GET", kIndex, {{"status", true}});
        c->fetchListUsersRequestRoles();
        QTRY_COMPARE(c->listRequestRoles.size(), 0);
        QVERIFY(!c->metaRequestRoles().currentPage);
    }

    void sortByStatusDialog() {
        UsersController* c = openRequests();
        QVERIFY(c);
        // Moving off page 1 first makes it visible later that applying a status keeps the page.
        QVERIFY(tapPage(c, "2"));
        QTRY_COMPARE(lastList().queryValue("page"), QString("2"));
        find("requestRolesSortButton")->click();
        QTRY_VERIFY(find<QWidget>("requestRolesSortBody"));
        // The three lists run in parallel and also fix the order of the buttons. The status "Open"
        // is labelled "Request", "Show All" has no icon, and Rejected and Canceled share one.
        const QStringList names{"requestRolesStatusAll", "requestRolesStatusOpen", "requestRolesStatusApproved",
                                "requestRolesStatusRejected", "requestRolesStatusCanceled"};
        const QStringList labels{"Show All", "Request", "Approved", "Rejected", "Canceled"};
        const QStringList icons{"", "assets/icons/ic_waiting_job.svg", "assets/icons/ic_approve_job.svg",
                                "assets/icons/ic_rejected_job.svg", "assets/icons/ic_rejected_job.svg"};
        const auto buttons = find<QWidget>("requestRolesSortBody")->findChildren<KitButton*>();
        QCOMPARE(buttons.size(), 5);
        for (int i = 0; i < 5; ++i) {
            QCOMPARE(buttons[i]->objectName(), names[i]);
            QCOMPARE(buttons[i]->look().text, labels[i]);
            QCOMPARE(buttons[i]->look().icon, icons[i]);
            QCOMPARE(buttons[i]->size(), QSize(300, 40));
        }
        // The chosen button is recognised by its dark background. With no status set yet that is
        // button 0, "Show All"; after the click it must move to button 2 and leave button 0.
        auto dark = [&](int i) { return buttons[i]->look().background == KitColor::argb(KitColor::darkText); };
        QVERIFY(dark(0) && !dark(2));
        // Taken before the choice, so the same number proves two things: choosing adds no request,
        // and Done adds exactly one.
        const int before = int(backend->requestsTo(kIndex).size());
        buttons[2]->click();
        QVERIFY(dark(2) && !dark(0));
        QCOMPARE(buttons[2]->labelColor(), KitColor::argb(KitColor::white));
        QCOMPARE(c->statusRequestRole(), QString("Approved"));
        QCOMPARE(int(backend->requestsTo(kIndex).size()), before);  // choosing loads nothing
        // Escape closes a dialog only where a click outside would.
        qb::Navigator::instance().escape();
        QVERIFY(find<QWidget>("requestRolesSortBody"));
        // Done sends the new status with the page still at 2. A new search, by contrast, goes back
        // to page 1.
        find("requestRolesSortDone")->click();
        QTRY_COMPARE(int(backend->requestsTo(kIndex).size()), before + 1);
        QCOMPARE(lastList().queryValue("q_status"), QString("Approved"));
        QCOMPARE(lastList().queryValue("page"), QString("2"));
        QTRY_VERIFY(!find<QWidget>("requestRolesSortBody"));
    }

    void searchAndPager() {
        UsersController* c = openRequests();
        QVERIFY(c);
        // The load has to finish as well as the page change, or a late reply would disturb the
        // request counts taken below.
        QVERIFY(tapPage(c, "3"));
        QTRY_VERIFY(!c->isLoadingRequestRoles() && c->pageRequestRoles() == 3);
        QTest::keyClicks(find<QLineEdit>("requestRolesSearchEditor"), "a b&c=d#e");
        // Sets the filter directly, without the dialog, to show later that turning a page carries
        // the status along with the search text.
        c->statusRequestRole = QStringLiteral("Open");
        const int before = int(backend->requestsTo(kIndex).size());
        QTest::keyClick(find<QLineEdit>("requestRolesSearchEditor"), Qt::Key_Return);
        QCOMPARE(int(backend->requestsTo(kIndex).size()), before);  // Enter starts nothing
        find("requestRolesSearchButton")->click();
        // The page is reset during the click itself, so this needs no wait, unlike the request
        // that follows.
        QCOMPARE(c->pageRequestRoles(), 1);
        QTRY_COMPARE(int(backend->requestsTo(kIndex).size()), before + 1);
        QCOMPARE(lastList().queryValue("page"), QString("1"));  // a new search starts at page 1
        QCOMPARE(lastList().queryValue("q_name"), QString("a b&c=d#e"));
        QCOMPARE(lastList().queryValue("q_email"), QString("a b&c=d#e"));
        QTRY_VERIFY(!c->isLoadingRequestRoles());
        // Puts the page out of step on purpose. From 3, a pager that merely counted on would ask
        // for 4, so a request for page 2 can only come from the tapped link.
        c->pageRequestRoles = 3;
        QVERIFY(tapPage(c, "2"));
        QTRY_COMPARE(int(backend->requestsTo(kIndex).size()), before + 2);
        QCOMPARE(lastList().queryValue("page"), QString("2"));
        QCOMPARE(lastList().queryValue("q_status"), QString("Open"));
        QCOMPARE(lastList().queryValue("q_name"), QString("a b&c=d#e"));
        // A link without url does nothing.
        QTRY_VERIFY(!c->isLoadingRequestRoles());
        c->metaRequestRoles = PageMeta{.links = {PageLink{std::nullopt, QStringLiteral("5"), false}}};
        // Waits until the bar shows the single new box. Clicking too early would hit the old first
        // box, which belongs to the previous set of links.
        QTRY_COMPARE(find<PageBar>("requestRolesPageBar")->boxes().size(), 1);
        static_cast<KitButton*>(find<PageBar>("requestRolesPageBar")->boxes().at(0))->click();
        // Nothing is expected to happen, so there is no condition to wait for. Settling gives an
        // unwanted request time to appear before the count is compared.
        QVERIFY(qbtest::settle());
        QCOMPARE(int(backend->requestsTo(kIndex).size()), before + 2);
        QCOMPARE(c->pageRequestRoles(), 2);
    }

    void badges_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<bool>("present");
        QTest::addColumn<QString>("text");
        QTest::addColumn<uint>("colour");
        QTest::newRow("open") << "Open" << true << "Request" << uint(0xFFFFEB3B);
        QTest::newRow("canceled") << "Canceled" << true << "Canceled" << uint(KitColor::failedRed);
        QTest::newRow("rejected") << "Rejected" << true << "Rejected" << uint(KitColor::failedRed);
        QTest::newRow("approved") << "Approved" << true << "Approved" << uint(KitColor::successGreen);
        // "Open" is replaced by "Request" even inside a longer text, giving "Request Again", but
        // the yellow needs the exact status. Anything unknown, or no status at all, falls back to
        // green.
        QTest::newRow("unexpected") << "Open Again" << true << "Request Again" << uint(KitColor::successGreen);
        QTest::newRow("no status") << "" << false << "" << uint(KitColor::successGreen);
    }
    void badges() {
        QFETCH(QString, status);
        QFETCH(bool, present);
        QFETCH(QString, text);
        QFETCH(uint, colour);
        RequestRolesModel model;
        // A row marked as not present passes null, for which request() omits the key, so the model
        // sees a record without any status.
        model.setRows({*qb::fromJson<users::list_request_roles::Datum>(
            request("1", present ? Json(status.toStdString()) : Json(nullptr)))});
        const QModelIndex i = model.index(0);
        QCOMPARE(i.data(PersonRowModel::BadgeTextRole).toString(), text);
        QCOMPARE(i.data(PersonRowModel::BadgeColourRole).toUInt(), colour);
        QCOMPARE(i.data(PersonRowModel::RoleNameRole).toString(), QString("Sales"));
    }

    void names_data() {
        QTest::addColumn<QByteArray>("user");
        QTest::addColumn<QString>("row");
        QTest::addColumn<QString>("header");
        QTest::addColumn<QString>("sentence");
        QTest::newRow("no first name") << QByteArray("{\"email\":\"wayan@demo.id\",\"last_name\":\"Putra\"}")
                                       << "wayan@demo.id " << "" << "";
        QTest::newRow("first and last") << QByteArray("{\"first_name\":\"Sari\",\"last_name\":\"Wulandari\"}")
                                        << "Sari Wulandari" << "Sari Wulandari " << "Sari Wulandari";
        QTest::newRow("with middle name")
            << QByteArray("{\"first_name\":\"Made\",\"middle_name\":\"Ayu\",\"last_name\":\"Putri\"}") << "Made Ayu Putri"
            << "Made Ayu Putri" << "Made Ayu Putri";
    }
    void names() {
        QFETCH(QByteArray, user);
        QFETCH(QString, row);
        QFETCH(QString, header);
        QFETCH(QString, sentence);
        const Json u = Json::parse(user.toStdString());
        RequestRolesModel model;
        model.setRows({*qb::fromJson<users::list_request_roles::Datum>(request("1", "Open", u))});
        QCOMPARE(model.index(0).data(PersonRowModel::NameRole).toString(), row);
        const users::RequestRole r = record(request("1", "Open", u));
        QCOMPARE(RequestRolesDetailView::headerName(r.user->firstName, r.user->middleName, r.user->lastName), header);
        // The first run of the sentence is the name on its own and bold; the space after it
        // belongs to the next run.
        QCOMPARE(RequestRolesDetailRoles::sentence(r).at(0), (RequestRolesDetailRoles::Run{sentence, true}));
    }

    // Times are shown on a 12-hour clock without a day-half mark: 14:30 becomes 02:30, 00:15
    // becomes 12:15, 12:40 stays and 23:59 becomes 11:59. An "Open" request has just the first
    // sentence; other states add a second paragraph with the status and the update time.
    void sentenceAndPicture_data() {
        QTest::addColumn<QByteArray>("status");
        QTest::addColumn<QByteArray>("created");
        QTest::addColumn<QByteArray>("updated");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("picture");
        const QString who = QStringLiteral("Sari Wulandari has been requesting role as Sales ");
        QTest::newRow("open") << QByteArray("Open") << QByteArray("2024-05-03T14:30:00Z") << QByteArray("2024-05-03T14:30:00Z")
                              << who + "03/05/2024, 02:30." << "";
        QTest::newRow("rejected") << QByteArray("Rejected") << QByteArray("2024-05-03T14:30:00Z")
                                  << QByteArray("2024-05-06T00:15:00Z")
                                  << who + "03/05/2024, 02:30.\n\nRejected at 06/05/2024, 12:15."
                                  << "assets/icons/ic_rejected_roles.svg";
        QTest::newRow("approved at noon") << QByteArray("Approved") << QByteArray("2024-05-03T09:05:00Z")
                                          << QByteArray("2024-05-04T12:40:00Z")
                                          << who + "03/05/2024, 09:05.\n\nApproved at 04/05/2024, 12:40."
                                          << "assets/icons/ic_approved_roles.svg";
        // Without times the date and its full stop disappear, but the words around them stay.
        // Canceled has no picture, the same as Open.
        QTest::newRow("canceled without times") << QByteArray("Canceled") << QByteArray() << QByteArray()
                                                << who + "\n\nCanceled at " << "";
        // A missing status is not treated as open: the second paragraph appears with a blank
        // status, and the picture is the one for rejected.
        QTest::newRow("no status") << QByteArray() << QByteArray("2024-05-03T23:59:00Z") << QByteArray()
                                   << who + "03/05/2024, 11:59.\n\n at " << "assets/icons/ic_rejected_roles.svg";
    }
    void sentenceAndPicture() {
        QFETCH(QByteArray, status);
        QFETCH(QByteArray, created);
        QFETCH(QByteArray, updated);
        QFETCH(QString, text);
        QFETCH(QString, picture);
        // Empty test data stands for null. For the status that means the key is left out, for the
        // two times an explicit null.
        auto textOrNull = [](const QByteArray& b) { return b.isEmpty() ? Json(nullptr) : Json(b.toStdString()); };
        Json j = request("9", textOrNull(status), person("Sari", nullptr, "Wulandari"), textOrNull(created), textOrNull(updated));
        const users::RequestRole r = record(j);
        const auto runs = RequestRolesDetailRoles::sentence(r);
        QCOMPARE(plain(runs), text);
        // Bold alternates: name, text, role, text. A sentence of four runs is the open case; a
        // longer one must reach index 6, with the status bold at 5 and its time plain at 6.
        QVERIFY(runs.at(0).bold && runs.at(2).bold && !runs.at(1).bold && !runs.at(3).bold);
        if (runs.size() > 4) QVERIFY(runs.at(5).bold && !runs.at(6).bold);
        QCOMPARE(RequestRolesDetailRoles::pictureFor(r.status), picture);
    }

    // Names and status come from the server and end up in rich text, so markup in them must show
    // as typed. A last name of "&amp;" becomes "&amp;amp;", which displays as the original five
    // characters. The unknown status also brings in the second paragraph, whose two line breaks
    // must turn into br tags.
    void serverTextsAreEscaped() {
        const users::RequestRole r =
            record(request("9", "<i>x</i>", person("<b>Sari</b>", nullptr, "&amp;")));
        const QString html = RequestRolesDetailRoles::richText(RequestRolesDetailRoles::sentence(r));
        QVERIFY(html.contains("&lt;b&gt;Sari&lt;/b&gt; &amp;amp;"));
        QVERIFY(html.contains("&lt;i&gt;x&lt;/i&gt; "));
        QVERIFY(!html.contains("<i>"));
        QVERIFY(html.contains("<br><br>"));
    }

    void approveAndRejectDecideTheOpenRequest_data() {
        QTest::addColumn<bool>("approve");
        QTest::addColumn<QString>("desc");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<QString>("snack");
        QTest::newRow("approve") << true << "Request New Roles Approved" << "Approved" << "Request Roles Approved"
                                 << "Request New Roles Approved Successful";
        QTest::newRow("reject") << false << "Request New Roles Rejected" << "Rejected" << "Request Roles Rejected"
                                << "Request New Roles Rejected Successful";
    }
    void approveAndRejectDecideTheOpenRequest() {
        QFETCH(bool, approve);
        QFETCH(QString, desc);
        QFETCH(QString, status);
        QFETCH(QString, reason);
        QFETCH(QString, snack);
        // Shared by the two handlers so the backend behaves as if it stored the decision: the PUT
        // writes the status, and the next GET of the request returns it. Captured by value, so the
        // string lives as long as the handlers do.
        auto decided = std::make_shared<QString>();
        backend->onShape("GET", kAdmin + "*/show", [decided](const RecordedRequest&) {
            return ScriptedReply::json(
                {{"status", true}, {"data", request("77", decided->isEmpty() ? "Open" : decided->toStdString())}});
        });
        backend->onShape("PUT", kAdmin + "*/update", [decided](const RecordedRequest& r) {
            *decided = r.formValue("status");
            return ScriptedReply::json({{"status", true}, {"message", "ok"}});
        });
        UsersController* c = openRequests();
        QVERIFY(c);
        // Page 2, status "Open" and the text "sari" are set up before the decision, so that the
        // list reload afterwards can be shown to keep all three. The text is only typed, never
        // submitted with the search button.
        QVERIFY(tapPage(c, "2"));
        QTRY_VERIFY(!c->isLoadingRequestRoles() && c->pageRequestRoles() == 2);
        c->statusRequestRole = QStringLiteral("Open");
        QTest::keyClicks(find<QLineEdit>("requestRolesSearchEditor"), "sari");
        tapRequest(c, "77");
        QTRY_VERIFY(onDetail());
        QCOMPARE(c->idRequestRole(), QString("77"));
        // The picture and the two buttons exclude each other; an open request shows the buttons.
        QVERIFY(!find<QWidget>("roleApprovalPicture"));
        const int lists = int(backend->requestsTo(kIndex).size());
        find(approve ? "requestRolesApprove" : "requestRolesReject")->click();
        // There may be no current message yet, so null is mapped to an empty text while the check
        // keeps trying.
        QTRY_COMPARE(AlertVeltaro::instance().current() ? AlertVeltaro::instance().current()->message : QString(), snack);
        const auto puts = backend->requestsTo(kAdmin + "77/update");
        QCOMPARE(puts.size(), 1);
        const qb::Pairs form{{"user_id", "31"}, {"role_id", "3"}, {"desc", desc}, {"status", status}, {"reason", reason}};
        QCOMPARE(puts.first().form, form);
        // The new status has to come from a fresh load of the request, since the PUT reply carries
        // no record.
        QTRY_COMPARE(c->detailRequestRole().status, std::optional<QString>(status));
        QTRY_COMPARE(int(backend->requestsTo(kIndex).size()), lists + 1);
        QCOMPARE(lastList().queryValue("page"), QString("2"));
        QCOMPARE(lastList().queryValue("q_status"), QString("Open"));
        QCOMPARE(lastList().queryValue("q_name"), QString("sari"));
        // The page stays, with the picture in place of the buttons.
        QTRY_VERIFY(find<QWidget>("roleApprovalPicture"));
        QVERIFY(!find("requestRolesApprove"));
        QVERIFY(onDetail());
    }

    void refusedDecisionShowsAndReloadsNothing() {
        backend->onShape("GET", kAdmin + "*/show",
                         [](const RecordedRequest&) { return ScriptedReply::json({{"status", true}, {"data", request("77", "Open")}}); });
        backend->onShape("PUT", kAdmin + "*/update", [](const RecordedRequest&) {
            // The refusal sits in the body's status field. It must be read as a failure even
            // though a reply arrived.
            return ScriptedReply::json({{"status", false}, {"message", "Refused"}});
        });
        UsersController* c = openRequests();
        QVERIFY(c);
        tapRequest(c, "77");
        QTRY_VERIFY(onDetail());
        const int before = int(backend->requests().size());
        AlertVeltaro::instance().reset();
        find("requestRolesApprove")->click();
        // First waits for the PUT itself, then settles and compares again, so that a reload of the
        // detail or the list after the refusal would be caught as a second request.
        QTRY_COMPARE(int(backend->requests().size()), before + 1);
        QVERIFY(qbtest::settle());
        QCOMPARE(int(backend->requests().size()), before + 1);
        QVERIFY(!snackShown());
        QVERIFY(find("requestRolesApprove"));
    }

    // Request 77 opens properly first, so the controller has held real ids before the load of 78
    // fails. The failure must push no page and must empty the old detail, or a later decision
    // could go out for 77.
    void aFailedLoadOpensNothingAndSendsNothing() {
        backend->onShape("GET", kAdmin + "*/show", [](const RecordedRequest& r) {
            if (r.path.contains("/77/"))
                return ScriptedReply::json({{"status", true}, {"data", request("77", "Open")}});
            return ScriptedReply::json({{"status", false}, {"message", "Not found"}}, 404);
        });
        // An update would be accepted if it were sent, so it is up to the controller to hold it
        // back.
        backend->onShape("PUT", kAdmin + "*/update", [](const RecordedRequest&) { return ScriptedReply::json({{"status", true}}); });
        UsersController* c = openRequests();
        QVERIFY(c);
        tapRequest(c, "77");
        QTRY_VERIFY(onDetail());
        qb::Navigator::instance().pop();
        QTRY_VERIFY(!onDetail());
        const int depth = qb::Navigator::instance().depth();
        tapRequest(c, "78");
        QCOMPARE(qb::Navigator::instance().depth(), depth);
        QVERIFY(!c->detailRequestRole().id);
        // Whatever ids a caller still holds, nothing goes out under another request's id.
        c->fetchUserRequestConfirmationApproved(QStringLiteral("31"), QStringLiteral("3"));
        // Puts the id in by hand while no detail is loaded. An id alone must not be enough to send
        // a decision; neither the old 77 nor the new 78 may receive one.
        c->request().idRequestRole.set(c->request().ticket(), QStringLiteral("78"));
        c->fetchUserRequestConfirmationApproved(QStringLiteral("31"), QStringLiteral("3"));
        QVERIFY(qbtest::settle());
        QVERIFY(backend->requestsTo(kAdmin + "77/update").isEmpty());
        QVERIFY(backend->requestsTo(kAdmin + "78/update").isEmpty());
    }

    void detailPageShowsTheRequest() {
        backend->onShape("GET", kAdmin + "*/show", [](const RecordedRequest&) {
            Json r = request("77", "Rejected", person("Made", "Ayu", "Putri"));
            // A null picture must not keep the page from opening.
            r["user"]["picture"] = nullptr;
            return ScriptedReply::json({{"status", true}, {"data", r}});
        });
        UsersController* c = openRequests();
        QVERIFY(c);
        tapRequest(c, "77");
        QTRY_VERIFY(onDetail());
        QCOMPARE(find<QLabel>("requestRolesName")->text(), QString("Made Ayu Putri"));
        QCOMPARE(find<QWidget>("roleApprovalPicture")->property("asset").toString(),
                 QString("assets/icons/ic_rejected_roles.svg"));
        QVERIFY(!find("requestRolesApprove") && !find("requestRolesReject"));
        // Both rows contain a label called "detailValue", so the search has to go through the row
        // first.
        QCOMPARE(find<QWidget>("birthdayRow")->findChild<QLabel*>("detailValue")->text(), QString("January 05, 1990"));
        QCOMPARE(find<QWidget>("genderRow")->findChild<QLabel*>("detailValue")->text(), QString("Female"));
        // The time is request()'s default updated_at, 2024-05-04T09:05. The space after the status
        // belongs to the bold run, which is why it stands before the closing tag.
        QVERIFY(find<QLabel>("roleApprovalSentence")->text().contains("<b>Rejected </b>at 04/05/2024, 09:05."));
    }
};

// The moc include has to follow because a class with Q_OBJECT is declared in a source file, not in
// a header.
QB_TEST(RequestRolesTest)
#include "request_roles_test.moc"
