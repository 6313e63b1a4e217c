// 20 MB replies of the loads whose parts used to be read or converted on the window's thread: a
// bid's and a project's record (pictures, stage pictures, engineers, covers), an installation
// job's pictures, the user list and a group room's page of messages. Each is fetched from a fake
// server on a thread of its own and loaded by its controller (the user list by its service, held
// as its controller holds it), five times, each load replacing the one before. The figure is the
// longest single stretch of the window's thread from the call to the end of the load (the longest
// event, or the widest gap between the ticks of a 1 ms timer, whichever is longer), best and worst
// of the five, against a bare parse of the same body on that thread (what one read there costs).
// The process's first load of such a reply, the one a user meets, is a row of its own: it runs
// first, on the user list, and is measured the same way.
#include "datalayers/service/remote/users_service.h"
#include "datalayers/domain/config_environments.h"
#include "fake_backend.h"
#include "platform/call_frame.h"
#include "platform/rx.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "sample/bid_project_sample.h"
#include "sample/myjobs_sample.h"
#include "sample/users_sample.h"
#include "stretch_meter.h"
#include "threaded_backend.h"

#include <QCoroTask>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QThread>
#include <QTimer>

#include <cstdio>
#include <functional>

namespace {

constexpr qsizetype kBytes = 20 * 1024 * 1024;

// Repeats `item` (with its `id` made unique) into `list` until the whole reply is `kBytes`.
void fill(qb::Json& list, qb::Json item, qsizetype rest) {
    if (!list.is_array()) list = qb::Json::array();
    const qsizetype each = qsizetype(item.dump().size()) + 1;
    for (qsizetype i = 0; i * each < rest; ++i) {
        item["id"] = "x-" + std::to_string(i);
        list.push_back(item);
    }
}

// A picture the loaders keep: a report picture, a stage picture or a cover.
qb::Json picture(const char* category, const char* type, const char* sub = "Roof") {
    return qb::Json{{"id", "x"},
                    {"category", category},
                    {"category_sub", sub},
                    {"type", type},
                    {"image", "https://files.quorbit.example/report/panel-roof-east.jpg"},
                    {"desc", "Panel di atap timur"},
                    {"extension", "jpg"},
                    {"created_at", "2026-03-05T08:00:00.000000Z"}};
}

// A record reply with its pictures at `key` (for a project also its stages'), its engineers and
// its covers, 20 MB: the lists a record shows. Its surveyors are the sample's: each approved one
// is a pair of fields of the commission form, no list.
QByteArray recordReply(qb::Json reply, const char* key) {
    qb::Json& data = reply["data"];
    qb::Json engineer = data["engineers"].empty() ? qb::Json{{"user_id", "u-1"}} : data["engineers"][0];
    const qsizetype third = kBytes / 3;
    fill(data[key], picture("Proposed Installation", "Installation"), third / 2);
    // Half of the rest stage pictures (a project files them by stage), half of another kind.
    fill(data[key], picture("Installation", "Installation", "Installation"), third / 2);
    qb::Json engineers = qb::Json::array();
    engineer["type"] = "Lead Engineer";
    fill(engineers, engineer, third / 2);
    engineer["type"] = "Engineer";
    fill(engineers, engineer, third / 2);
    data["engineers"] = std::move(engineers);
    fill(data["covers"], picture("Cover", "Image"), third);
    return QByteArray::fromStdString(reply.dump());
}

QByteArray usersReply() {
    qb::Json rows = qb::Json::array();
    qsizetype size = 0;
    for (int i = 0; size < kBytes; ++i) {
        qb::Json row = users_sample::userRow(i % 200, 200, QStringLiteral("http://127.0.0.1/"));
        row["id"] = "u-" + std::to_string(i);
        size += qsizetype(row.dump().size()) + 1;
        rows.push_back(std::move(row));
    }
    const qb::Json reply{{"status", true}, {"message", "Success"}, {"data", {{"data", std::move(rows)}}}};
    return QByteArray::fromStdString(reply.dump());
}

QByteArray groupPage() {
    qb::Json messages = qb::Json::array();
    fill(messages,
         qb::Json{{"id", "m"},
                  {"message", "Panel di atap timur sudah terpasang, mohon dicek sebelum serah terima."},
                  {"user_id", "u-1"},
                  {"created_at", "2026-03-05T08:00:00.000000Z"},
                  {"read_by", qb::Json::array({{{"user_id", "u-2"}, {"created_at", "2026-03-05T08:01:00.000000Z"}}})}},
         kBytes);
    const qb::Json reply{{"status", true},
                         {"message", "Success"},
                         {"data", {{"members", qb::Json::array()}, {"messages", {{"data", std::move(messages)}, {"last_page", 1}}}}}};
    return QByteArray::fromStdString(reply.dump());
}

// Runs the load to its end in an event loop; the longest stretch of the window's thread meanwhile.
double longestDuring(const std::function<QCoro::Task<>()>& load) {
    StretchApp::instance()->longestNs = 0;
    QEventLoop loop;
    bool done = false;
    auto runner = [&]() -> QCoro::Task<> {
        co_await load();
        done = true;
        loop.quit();
    };
    QElapsedTimer t;
    t.start();
    // A tick every millisecond: the largest gap between two also shows work outside the events.
    QTimer tick;
    qint64 lastTick = 0, widestGap = 0;
    QObject::connect(&tick, &QTimer::timeout, [&] {
        const qint64 now = t.nsecsElapsed();
        widestGap = std::max(widestGap, now - lastTick);
        lastTick = now;
    });
    tick.start(1);
    auto running = runner();
    const qint64 start = t.nsecsElapsed();  // the call's own first stretch
    lastTick = start;
    if (!done) loop.exec();
    const qint64 wall = t.nsecsElapsed();
    widestGap = std::max(widestGap, wall - lastTick);
    return double(std::max({start, StretchApp::instance()->longestNs, widestGap})) / 1e6;
}

double bareParse(const QByteArray& body) {
    QElapsedTimer t;
    t.start();
    const qb::Json j = qb::parseJson(body);
    const double ms = double(t.nsecsElapsed()) / 1e6;
    return j.is_discarded() ? -1 : ms;
}

}  // namespace

int main(int argc, char** argv) {
    StretchApp app(argc, argv);
    struct Path {
        const char* name;
        const char* method;
        const char* path;
        QByteArray body;
    };
    QList<Path> paths{
        {"bid record", "GET", "/api/v1/bid/b-101/show", recordReply(sample::bidDetail("b-101"), "image_installations")},
        {"project record", "GET", "/api/v1/project/approved/p-201/show", recordReply(sample::projectDetail("p-201"), "images")},
        {"installation job", "GET", "/api/v1/myjob/installation/1961/edit",
         recordReply(sample::ok(sample::installationJobDetail("1961")), "image_installations")},
        {"user list", "GET", "/api/v1/access/user/index", usersReply()},
        {"group messages", "GET", "/api/v1/lead/chat/group/r-1/show", groupPage()},
    };

    const ThreadedBackend backend([&](FakeBackend& b) {
        for (const Path& p : paths) {
            ScriptedReply r;
            r.body = p.body;
            b.on(p.method, p.path, r);
        }
    });
    qputenv("QUORBIT_URL_APPS", backend.baseUrl().toUtf8());
    ConfigEnvironments::reload();

    CrmController crm;
    crm.onInit();
    MyjobsController jobs;
    jobs.onInit();
    ChatController chat;
    chat.onInit();
    UsersService users;
    qb::RxList<users::list_users::Datum> listUsers;
    // Each load gives how many rows it read, so a failed load cannot pass for a fast one.
    qsizetype rows = 0;
    const std::function<QCoro::Task<>()> loads[] = {
        [&]() -> QCoro::Task<> {
            co_await crm.fetchBidDetail(QStringLiteral("b-101"));
            rows = crm.record().proposedInstallation().size();
        },
        [&]() -> QCoro::Task<> {
            co_await crm.fetchProjectDetail(QStringLiteral("p-201"));
            rows = crm.record().proposedInstallation().size();
        },
        [&]() -> QCoro::Task<> {
            co_await jobs.fetchDetailInstallation(QStringLiteral("1961"));
            rows = jobs.proposedInstallation()().size();
        },
        [&]() -> QCoro::Task<> {
            // Held as the users screen's controller holds it (its load needs a signed-in administrator).
            const auto reply = co_await users.fetchListUsers(1, QString(), QString(), QString());
            if (reply && reply->data) listUsers.assign(reply->data->data);
            rows = listUsers.size();
        },
        [&]() -> QCoro::Task<> {
            chat.openRoom({.type = QStringLiteral("group"), .id = QStringLiteral("r-1")});
            co_await chat.fetchShowChatGroups();
            rows = chat.room().listMessage.size();
        },
    };
    // Whatever the start-up loads asked for is in before the figures.
    QEventLoop settle;
    QTimer::singleShot(500, &settle, &QEventLoop::quit);
    settle.exec();
    // The stretch counts the widest gap between the ticks too, so it holds the time the window's
    // thread waited for a core on a busy machine; the longest event alone is the program's own.
    std::printf("%-18s %8s %10s %26s %16s %14s\n", "20 MB reply", "MB", "rows read", "longest stretch ms (best, worst)",
                "longest event ms", "bare parse ms");
    int failed = 0;
    {
        // The process's first reply of many megabytes: the first touch of that much memory.
        const double ms = longestDuring(loads[3]);
        const StretchApp* a = StretchApp::instance();
        std::printf("%-18s %8.1f %10lld %15.1f %15.1f %16.1f %14s%s\n", "first (user list)",
                    paths[3].body.size() / 1048576.0, qlonglong(rows), ms, ms, double(a->longestNs) / 1e6, "",
                    rows == 0 ? "  NOTHING READ" : ms > 50 ? "  OVER 50 ms" : "");
        std::printf("  its longest event: %.1f ms of processor time on the window's thread (event type %d, to a %s)\n",
                    double(a->longestCpuNs) / 1e6, int(a->longestType), a->longestReceiver);
        failed += rows == 0;
    }
    // One path alone when its name (or part of it) is given.
    const QString only = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
    for (qsizetype i = 0; i < paths.size(); ++i) {
        if (!only.isEmpty() && !QString::fromLatin1(paths[i].name).contains(only)) continue;
        double best = 1e18, worst = 0, event = 0;
        for (int round = 0; round < 5; ++round) {
            const double ms = longestDuring(loads[i]);
            best = std::min(best, ms);
            worst = std::max(worst, ms);
            event = std::max(event, double(StretchApp::instance()->longestNs) / 1e6);
        }
        std::printf("%-18s %8.1f %10lld %15.1f %15.1f %16.1f %14.1f%s\n", paths[i].name, paths[i].body.size() / 1048576.0,
                    qlonglong(rows), best, worst, event, bareParse(paths[i].body),
                    rows == 0 ? "  NOTHING READ" : worst > 50 ? "  OVER 50 ms" : "");
        failed += rows == 0;
    }

    return failed ? 1 : 0;
}
