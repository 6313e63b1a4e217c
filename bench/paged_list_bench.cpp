// 4,000 real bid, project and survey-job rows in one reply (a server that ignores the page size)
// arriving at their lists on the paged list frame, against a bare QListView of the same rows'
// titles, in one run. For each: the time from the rows' arrival until the first rows are painted,
// and the longest single stretch of the window's thread from the arrival until every card that is
// wanted without scrolling has been made. The reply is decoded beforehand: that is off the
// window's thread in the program (see the decode benchmarks).
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"
#include "datalayers/models/project/project_list_response_model.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/component/molekul/bid/bid_view.h"
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs.h"
#include "infrastructure/component/molekul/project/project_view.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "presentation/bid/controllers/bid_controller.h"
#include "presentation/bid/controllers/bid_list_state.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "presentation/project/controllers/project_controller.h"
#include "presentation/project/controllers/project_state.h"
#include "sample/bid_project_sample.h"
#include "sample/myjobs_sample.h"
#include "stretch_meter.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListView>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStringListModel>

#include <algorithm>
#include <cstdio>
#include <functional>

namespace {

constexpr int kRows = 4000;
const QSize kSize(1000, 700);

struct Figures {
    double firstMs = 0;
    double longestMs = 0;
};

// `arrive` is what the controller does when the reply is in (one stretch); the first paint
// follows; then the loop runs until `settled`.
Figures measure(QWidget& view, const std::function<void()>& arrive, const std::function<bool()>& settled) {
    QCoreApplication::processEvents();
    StretchApp::instance()->longestNs = 0;
    QElapsedTimer t;
    t.start();
    arrive();
    const qint64 arrival = t.nsecsElapsed();
    QElapsedTimer paint;
    paint.start();
    view.repaint();
    const qint64 painted = paint.nsecsElapsed();
    Figures f;
    f.firstMs = double(t.nsecsElapsed()) / 1e6;
    for (int turn = 0; turn < 100000 && !settled(); ++turn) QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    f.longestMs = double(std::max({arrival, painted, StretchApp::instance()->longestNs})) / 1e6;
    return f;
}

qb::Json manyRows(const qb::Json& first, const std::function<void(qb::Json&, int)>& vary) {
    qb::Json rows = qb::Json::array();
    for (int i = 0; i < kRows; ++i) {
        qb::Json r = first;
        vary(r, i);
        rows.push_back(std::move(r));
    }
    return rows;
}

template <class Reply>
std::optional<Reply> decoded(const qb::Json& reply) {
    return qb::fromJsonBytes<Reply>(QByteArray::fromStdString(reply.dump()));
}

// The rows arriving at `View` on `Controller`'s list as its load does it: the loading flag set
// while the call runs, then the rows and the page, then the flag cleared.
template <class Controller, class View>
Figures onList(const std::function<qb::Rx<bool>&(Controller&)>& loading, const std::function<void(Controller&)>& rows) {
    Controller c;
    View view(&c);
    view.resize(kSize);
    view.show();
    loading(c) = true;
    return measure(
        view,
        [&] {
            rows(c);
            loading(c) = false;
        },
        [&] { return !view.frame()->isBuilding(); });
}

Figures bidList(const bid::bid_list::BidListResponse& reply) {
    return onList<BidController, BidView>([](BidController& c) -> qb::Rx<bool>& { return c.list().isLoadingList; },
                                          [&](BidController& c) {
                                              c.list().bidList.assign(reply.data->data);
                                              c.list().bidMeta = reply.data->meta.value_or(PageMeta{});
                                          });
}

// The same rows arriving again after the user had scrolled through every card of the first ones:
// the longest stretch until the new cards are made and every old one is gone.
Figures bidListReplaced(const bid::bid_list::BidListResponse& reply) {
    BidController c;
    BidView view(&c);
    view.resize(kSize);
    view.show();
    c.list().bidList.assign(reply.data->data);
    PagedListFrame* frame = view.frame();
    QScrollBar* bar = frame->body()->verticalScrollBar();
    for (int turn = 0; turn < 1000000 && frame->cards().size() < kRows; ++turn) {
        bar->setValue(bar->maximum());
        QCoreApplication::processEvents();
    }
    QPointer<QWidget> old = frame->cards().isEmpty() ? nullptr : frame->cards().last();
    return measure(
        view, [&] { c.list().bidList.assign(reply.data->data); },
        [&] { return !frame->isBuilding() && !old; });
}

Figures projectList(const project::ProjectListResponseModel& reply) {
    return onList<ProjectController, ProjectView>(
        [](ProjectController& c) -> qb::Rx<bool>& { return c.list().isLoadingList; },
        [&](ProjectController& c) {
            c.list().projectList.assign(reply.data->data);
            c.list().projectMeta = reply.data->meta.value_or(PageMeta{});
        });
}

Figures surveyList(const myjobs::survey_list::MyJobsSurveyListResponse& reply) {
    QList<std::optional<myjobs::survey_list::Surveyor>> mine;
    for (const auto& row : reply.data->data)
        mine.append(row.surveyors.isEmpty() ? std::nullopt : std::optional(row.surveyors.first()));
    return onList<MyjobsController, SurveyMyJobs>(
        [](MyjobsController& c) -> qb::Rx<bool>& { return c.lists().isLoadingSurvey; },
        [&](MyjobsController& c) {
            c.lists().mySurveyorList.assign(mine);
            c.lists().surveyList.assign(reply.data->data);
            c.lists().metaSurvey = reply.data->meta.value_or(PageMeta{});
        });
}

Figures bareList(const QStringList& texts) {
    QStringListModel model;
    QListView view;
    view.setModel(&model);
    view.resize(kSize);
    view.show();
    return measure(
        view, [&] { model.setStringList(texts); }, [] { return true; });
}

QStringList titles(const char* prefix) {
    QStringList out;
    for (int i = 0; i < kRows; ++i) out << QStringLiteral("%1/2026/%2 Pabrik Utama").arg(QLatin1String(prefix)).arg(i);
    return out;
}

void keepBest(Figures& best, const Figures& f) {
    best.firstMs = std::min(best.firstMs, f.firstMs);
    best.longestMs = std::min(best.longestMs, f.longestMs);
}

}  // namespace

int main(int argc, char** argv) {
    StretchApp application(argc, argv);
    AppTheme::install(application);

    const qb::Json bidFirst = sample::bidList(QString())["data"]["data"][0];
    const auto bids = decoded<bid::bid_list::BidListResponse>(sample::ok(sample::page(
        manyRows(bidFirst,
                 [](qb::Json& r, int i) {
                     r["id"] = "b-" + std::to_string(i);
                     r["bid_no"] = "BID/2026/" + std::to_string(i);
                     r["priority"] = i % 4;
                 }),
        "http://127.0.0.1/api/v1/bid/offer/index")));
    const qb::Json projectFirst = sample::projectList()["data"]["data"][0];
    const auto projects = decoded<project::ProjectListResponseModel>(sample::ok(sample::page(
        manyRows(projectFirst,
                 [](qb::Json& r, int i) {
                     r["id"] = "p-" + std::to_string(i);
                     r["project_no"] = "PRJ/2026/" + std::to_string(i);
                 }),
        "http://127.0.0.1/api/v1/project/approved/index")));
    const qb::Json surveyFirst = sample::surveyJobRow(QStringLiteral("2041"));
    const auto surveys = decoded<myjobs::survey_list::MyJobsSurveyListResponse>(sample::ok(sample::jobPage(
        manyRows(surveyFirst, [](qb::Json& r, int i) { r["id"] = std::to_string(10000 + i); }),
        QStringLiteral("http://127.0.0.1/api/v1/myjob/survey/index"), 1, kRows)));
    if (!bids || !bids->data || !projects || !projects->data || !surveys || !surveys->data ||
        bids->data->data.size() != kRows || projects->data->data.size() != kRows || surveys->data->data.size() != kRows) {
        std::printf("decoding failed\n");
        return 1;
    }

    const QStringList bidTitles = titles("BID");
    const QStringList projectTitles = titles("PRJ");
    const QStringList surveyTitles = titles("LD");
    const Figures none{1e18, 1e18};
    Figures bid = none, project = none, survey = none, bareBid = none, bareProject = none, bareSurvey = none,
            replaced = none, bareReplaced = none;
    // The process's first list of so many rows, the one a user meets, before any other: its
    // first touch of the cards' code, styles and memory.
    const Figures firstBid = bidList(*bids), firstBare = bareList(bidTitles);
    // Interleaved, best of several, so a busy machine slows both sides alike.
    for (int round = 0; round < 7; ++round) {
        keepBest(bid, bidList(*bids));
        keepBest(bareBid, bareList(bidTitles));
        keepBest(project, projectList(*projects));
        keepBest(bareProject, bareList(projectTitles));
        keepBest(survey, surveyList(*surveys));
        keepBest(bareSurvey, bareList(surveyTitles));
        if (round < 3) {
            keepBest(replaced, bidListReplaced(*bids));
            keepBest(bareReplaced, bareList(bidTitles));
        }
    }
    const auto line = [](const char* name, const Figures& f, const Figures& bare) {
        std::printf("%-12s first rows %6.1f ms (bare list %6.1f ms, ratio %.2f); longest stretch %6.1f ms "
                    "(bare list %6.1f ms, ratio %.2f)%s\n",
                    name, f.firstMs, bare.firstMs, f.firstMs / bare.firstMs, f.longestMs, bare.longestMs,
                    f.longestMs / bare.longestMs, f.longestMs > 50 ? "  OVER 50 ms" : "");
    };
    std::printf("%d rows a list\n", kRows);
    line("bids, first", firstBid, firstBare);
    line("bids", bid, bareBid);
    line("projects", project, bareProject);
    line("survey jobs", survey, bareSurvey);
    line("bids again", replaced, bareReplaced);
    return 0;
}
