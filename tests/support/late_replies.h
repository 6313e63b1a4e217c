#pragma once
// Late replies of an earlier record on a controller over `RecordReportHost` (the bid and project
// controllers). Each load of the open record is described by the request it sends for a record,
// a reply whose rows carry that record's id, and the ids it leaves in the controller's state. A
// test opens record A, holds A's reply, opens B and releases A's reply before or after B's own
// load (which may fail): nothing of A may show afterwards.
#include "await_task.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "fake_backend.h"
#include "presentation/crm/controllers/crm_document_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"

#include <QCoroTask>
#include <QStringList>
#include <QTest>
#include <QTimer>

#include <functional>

namespace latereplies {

using qb::Json;

template <class C>
struct Load {
    QString name;
    // The raw path this load asks for record `id`.
    std::function<QString(const QString& id)> path;
    // Whether `r` is this load's request for record `id`.
    std::function<bool(const RecordedRequest& r, const QString& id)> asks;
    std::function<Json(const QString& id)> reply;
    // Runs the load for the open record `id` (a building load opens building "g-<id>" first).
    std::function<QCoro::Task<>(C& c, QString id)> run;
    // The ids the load's state holds now.
    std::function<QStringList(C& c)> shown;
};

inline Json okRows(Json rows) {
    return Json{{"status", true}, {"message", "OK"},
                {"data", Json{{"data", std::move(rows)}, {"meta", Json{{"current_page", 1}}}}}};
}

inline std::string std8(const QString& s) { return s.toStdString(); }

template <class List>
QStringList idsOf(const List& list) {
    QStringList out;
    for (const auto& row : list()) out << row.id.value_or(QString());
    return out;
}

inline bool onPath(const RecordedRequest& r, const QString& path) { return r.method == u"GET" && r.path == path; }

// The loads every such controller has.
template <class C>
QList<Load<C>> recordLoads() {
    QList<Load<C>> out;
    auto at = [](const char* pattern) {
        return [pattern](const QString& id) { return QString::fromLatin1(pattern).arg(id); };
    };
    auto byPath = [](std::function<QString(const QString&)> path) {
        return [path](const RecordedRequest& r, const QString& id) { return onPath(r, path(id)); };
    };
    {
        const auto path = at("/api/v1/lead/building/%1/index");
        out << Load<C>{"buildings", path, byPath(path),
                       [](const QString& id) { return okRows(Json::array({{{"id", std8("g-" + id)}, {"name", std8(id)}}})); },
                       [](C& c, QString) -> QCoro::Task<> { co_await c.fetchLeadBuildingList(); },
                       [](C& c) { return idsOf(c.buildingList()); }};
    }
    {
        const auto path = at("/api/v1/lead/contact/%1");
        out << Load<C>{"contact persons", path, byPath(path),
                       [](const QString& id) {
                           return okRows(Json::array({{{"id", std8("cp-" + id)}, {"name", std8(id)}, {"phone", "1"}}}));
                       },
                       [](C& c, QString) -> QCoro::Task<> { co_await c.fetchLeadContactPersonEngineerList(); },
                       [](C& c) { return idsOf(c.contactPersonEngineerList()); }};
    }
    {
        const auto path = [](const QString&) { return QStringLiteral("/api/v1/lead/connection/index"); };
        out << Load<C>{"connections", path,
                       [](const RecordedRequest& r, const QString& id) {
                           return onPath(r, "/api/v1/lead/connection/index") && r.queryValue("q_lead_id") == id;
                       },
                       [](const QString& id) {
                           return okRows(Json::array({{{"id", std8("gc-" + id)}, {"project_id", std8(id)},
                                                        {"connection_name", std8(id)}}}));
                       },
                       [](C& c, QString) -> QCoro::Task<> { co_await c.fetchContectionList(); },
                       [](C& c) { return idsOf(c.gridLeadList()); }};
    }
    {
        const auto path = at("/api/v1/lead/docs/%1/index");
        out << Load<C>{"report files", path, byPath(path),
                       [](const QString& id) {
                           return Json{{"status", true}, {"message", "OK"},
                                       {"data", Json::array({{{"id", std8("er-" + id)}, {"type", "Proposal"},
                                                              {"category", "Engineering Report"},
                                                              {"created_at", "2026-01-01 08:00:00"}},
                                                             {{"id", std8("q-" + id)}, {"type", "Lead"},
                                                              {"category", "Quotation"},
                                                              {"created_at", "2026-01-01 08:00:00"}}})}};
                       },
                       [](C& c, QString id) -> QCoro::Task<> { co_await c.fetchDocumentList(id); },
                       [](C& c) { return idsOf(c.engineerReportFile()) + idsOf(c.quatationList()); }};
    }
    {
        const auto path = at("/api/v1/lead/building/%1/g-%1/show");
        out << Load<C>{"building", path, byPath(path),
                       [](const QString& id) {
                           return Json{{"status", true}, {"message", "OK"},
                                       {"data", Json{{"id", std8("g-" + id)}, {"name", std8(id)},
                                                     {"images", Json::array({{{"id", std8("pic-" + id)}, {"type", "Survey"},
                                                                              {"category", "Outside"},
                                                                              {"category_sub", "Sketsa Lokasi"}}})}}}};
                       },
                       [](C& c, QString id) -> QCoro::Task<> {
                           c.beginBuildingOpening("g-" + id);
                           co_await c.fetchLeadBuildingDetail();
                       },
                       [](C& c) {
                           QStringList ids = idsOf(c.outsideTwo());
                           if (c.buildingDetail()().id) ids << *c.buildingDetail()().id;
                           return ids;
                       }};
    }
    {
        const auto path = at("/api/v1/lead/others/%1/g-%1");
        out << Load<C>{"building others", path, byPath(path),
                       [](const QString& id) {
                           return Json{{"status", true}, {"message", "OK"},
                                       {"data", Json::array({{{"id", std8("o-" + id)}, {"subject", std8(id)},
                                                              {"files", Json::array()}}})}};
                       },
                       [](C& c, QString id) -> QCoro::Task<> {
                           c.beginBuildingOpening("g-" + id);
                           co_await c.fetchLeadBuildingDetailOther();
                       },
                       [](C& c) { return idsOf(c.otherBuildingSurvey()); }};
    }
    {
        const auto path = at("/api/v1/lead/calculation/%1/g-%1");
        out << Load<C>{"building calculation", path, byPath(path),
                       [](const QString& id) {
                           return Json{{"status", true}, {"message", "OK"},
                                       {"data", Json{{"roofs", Json::array({{{"id", std8("roof-" + id)}, {"wp", "550"},
                                                                             {"pcs", "2"}}})},
                                                     {"cables", Json::array({{{"dc_cable", "10"}, {"ac_cable", "20"},
                                                                              {"inverter_type", std8(id)},
                                                                              {"inventer_qty", "1"}}})},
                                                     {"images", Json::array({{{"id", std8("calc-" + id)}}})}}}};
                       },
                       [](C& c, QString id) -> QCoro::Task<> {
                           c.beginBuildingOpening("g-" + id);
                           co_await c.fetchLeadBuildingDetailCalculation();
                       },
                       [](C& c) {
                           QStringList ids = idsOf(c.pvImage());
                           for (const auto& roof : c.calculationData()().roofs) ids << roof.id.value_or(QString());
                           if (!c.inverterType().text().isEmpty()) ids << c.inverterType().text();
                           return ids;
                       }};
    }
    return out;
}

// Scripts `load`'s replies: A's as they come, B's as they come or failing.
template <class C>
void script(FakeBackend& b, const Load<C>& load, const QString& a, const QString& other, bool otherFails) {
    const auto handler = [load, a, other, otherFails](const RecordedRequest& r) {
        if (load.asks(r, other))
            return otherFails ? ScriptedReply::json(Json::object(), 500) : ScriptedReply::json(load.reply(other));
        return ScriptedReply::json(load.reply(a));
    };
    b.onHandler("GET", load.path(a), handler);
    b.onHandler("GET", load.path(other), handler);
}

// Returns once the turns that follow a page's close have run: its opener resumes on the next turn
// and what it starts then (closing a route) runs on the turn after, both queued before these.
inline void afterTheOpenersTurns() {
    bool done = false;
    QTimer::singleShot(0, [&done] { QTimer::singleShot(0, [&done] { QTimer::singleShot(0, [&done] { done = true; }); }); });
    QTRY_VERIFY(done);
}

// Every id shown that names record `id`.
inline QStringList naming(const QStringList& shown, const QString& id) {
    QStringList out;
    for (const QString& s : shown)
        if (s.endsWith(id)) out << s;
    return out;
}

// The whole round on controller `c`: `openCard` opens a record as its card does; A's reply of
// `load` is held, B opened, A's reply released before B's own load or after it (`lateLast`), B's
// load possibly failing. Nothing of A shows, B's rows show unless its load failed, and nothing
// sent after A's held request names A. Returns the number of requests up to A's held one.
template <class C>
qsizetype lateReplyRound(FakeBackend& backend, C& c, const Load<C>& load, const QString& a, const QString& b,
                         bool otherFails, bool lateLast, const std::function<void(const QString&)>& openCard) {
    script(backend, load, a, b, otherFails);
    openCard(a);
    if (QTest::currentTestFailed()) return 0;
    backend.hold([load, a](const RecordedRequest& r) { return load.asks(r, a); });
    auto late = load.run(c, a);
    [&] { QTRY_COMPARE(backend.heldCount(), qsizetype(1)); }();
    backend.stopHolding();
    const qsizetype sent = backend.requests().size();
    openCard(b);
    if (QTest::currentTestFailed()) return sent;
    [&] {
        QCOMPARE(naming(load.shown(c), a), QStringList{});
        if (!lateLast) {
            backend.release(0);
            awaitTask(std::move(late));
            QCOMPARE(naming(load.shown(c), a), QStringList{});
        }
        awaitTask(load.run(c, b));
        if (lateLast) {
            backend.release(0);
            awaitTask(std::move(late));
        }
        const QStringList shown = load.shown(c);
        QCOMPARE(naming(shown, a), QStringList{});
        if (otherFails) QCOMPARE(shown, QStringList{});
        else QVERIFY2(!naming(shown, b).isEmpty(), qPrintable(shown.join(',')));
    }();
    return sent;
}

// No request from `from` on names record `id`.
inline void nothingNames(const FakeBackend& backend, qsizetype from, const QString& id) {
    for (qsizetype i = from; i < backend.requests().size(); ++i) {
        const RecordedRequest& r = backend.requests().at(i);
        QVERIFY2(!(r.path + '?' + r.query).contains(id), qPrintable(r.path + '?' + r.query));
    }
}

}  // namespace latereplies
