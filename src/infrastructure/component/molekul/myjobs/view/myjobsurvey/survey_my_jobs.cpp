/*
 * Builds the survey job list from callbacks over the controller's list state, with a status filter
 * button beside the heading. Each card combines two lists by position: the job itself and the
 * surveyor entry whose status picks its picture. Searching, filtering and paging only ask the
 * controller to fetch; the signals passed to the frame tell it when the state has changed. The
 * callbacks hold the controller through a QPointer and give neutral answers once it is gone.
 */
#include "infrastructure/component/molekul/myjobs/view/myjobsurvey/survey_my_jobs.h"

#include "infrastructure/component/atom/card/two_band_card.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/organism/global/paged_list_frame.h"
#include "infrastructure/component/organism/global/sort_by_status_dialog.h"
#include "presentation/myjobs/controllers/myjobs_controller.h"
#include "presentation/myjobs/controllers/myjobs_list_state.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// The status texts and icon paths are the same ones statusIcon uses for the cards, so a change to
// either has to be made in both places.
QList<sortbystatus::Option> surveyJobStatusOptions() {
    return {
        {QStringLiteral("Show All"), QString(), QString(), QStringLiteral("surveyJobsStatusAll")},
        {QStringLiteral("Approved"), QStringLiteral("Approved"), QStringLiteral("assets/icons/ic_approve_job.svg"),
         QStringLiteral("surveyJobsStatusApproved")},
        {QStringLiteral("Rejected"), QStringLiteral("Rejected"), QStringLiteral("assets/icons/ic_rejected_job.svg"),
         QStringLiteral("surveyJobsStatusRejected")},
        {QStringLiteral("Waiting"), QStringLiteral("Waiting"), QStringLiteral("assets/icons/ic_waiting_job.svg"),
         QStringLiteral("surveyJobsStatusWaiting")},
    };
}

}  // namespace

// Without an address the whole title is empty, even if there is a lead number. With lead number
// "L-7" and site "Harbour" it is "L-7 Harbour"; an address without a name leaves "L-7 " with its
// trailing blank.
QString SurveyMyJobs::cardTitle(const myjobs::survey_list::Datum& row) {
    if (!row.contactAddress) return {};
    return row.leadNo.value_or(QString()) + u' ' + row.contactAddress->name.value_or(QString());
}

// Depends on the address as well, so title and client name go blank together.
QString SurveyMyJobs::cardClient(const myjobs::survey_list::Datum& row) {
    if (!row.contactAddress) return {};
    return row.clientName.value_or(QString());
}

// No entry gives an empty path, which the card takes as no picture at all. An entry gets the
// rejected picture for every status other than the two tested, a missing one included.
QString SurveyMyJobs::statusIcon(const std::optional<myjobs::survey_list::Surveyor>& mine) {
    if (!mine) return {};
    const QString status = mine->status.value_or(QString());
    if (status == u"Waiting") return QStringLiteral("assets/icons/ic_waiting_job.svg");
    if (status == u"Approved") return QStringLiteral("assets/icons/ic_approve_job.svg");
    return QStringLiteral("assets/icons/ic_rejected_job.svg");
}

// The dialog gets a pointer to the controller's own status filter, or null without a controller.
// The callback captures a QPointer because the controller may be gone by the time it runs.
int SurveyMyJobs::showSortDialog(MyjobsController* controller) {
    QPointer<MyjobsController> c = controller;
    return sortbystatus::show(controller, controller ? &controller->lists().statusFilter : nullptr,
                              surveyJobStatusOptions(), QStringLiteral("surveyJobsSortBody"),
                              QStringLiteral("surveyJobsSortDone"), [c] {
                                  // The page stays as it is.
                                  if (c) c->fetchListSurvey();
                              });
}

SurveyMyJobs::SurveyMyJobs(MyjobsController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("SurveyMyJobs"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // frame() has nothing to return in this case: the frame is neither created nor added to the
    // column.
    if (!controller) return;
    MyjobsListState& s = controller->lists();
    QPointer<MyjobsController> c(controller);

    // Created first because the frame takes it as its heading action. If the controller is gone at
    // the click, the QPointer passes null on, which showSortDialog accepts.
    QWidget* sort = sortbystatus::sortButton(QStringLiteral("surveyJobsSortButton"), [c] { showSortDialog(c); });

    frame_ = new PagedListFrame({
        .heading = [] { return QStringLiteral("Survey"); },
        .headingAction = sort,
        .search = &s.searchController,
        // Neither the search nor a filter resets the page.
        .onSearch =
            [c] {
                if (c) c->fetchListSurvey();
            },
        .placeholderCount = 12,
        .placeholderHeight = 110,
        .isLoading = [c] { return c && c->lists().isLoadingSurvey(); },
        .rowCount = [c] { return c ? int(c->lists().surveyList.size()) : 0; },
        .card =
            [c](int row) -> QWidget* {
                // Reached when the controller has been destroyed; there is no record left to build
                // a card from.
                if (!c) return nullptr;
                const MyjobsListState& l = c->lists();
                const myjobs::survey_list::Datum& d = l.surveyList.at(row);
                // The surveyor entries run parallel to the jobs by index, but the two lists may
                // differ in length. With 5 jobs and 3 entries, rows 3 and 4 get none and show no
                // picture, where at() would be out of range. Both lists' signals are passed in
                // `.changes`, since a card depends on both.
                const auto mine = row < l.mySurveyorList.size() ? l.mySurveyorList.at(row) : std::nullopt;
                const QString icon = statusIcon(mine);
                auto* card = new TwoBandCard({.title = cardTitle(d),
                                              .titleStyle = headingB4.withWeight(QFont::DemiBold),
                                              .bandLeft = cardClient(d),
                                              .namePrefix = QStringLiteral("surveyJob"),
                                              .onTap =
                                                  [c, row] {
                                                      // Passes the row's position, so the tap relies on
                                                      // the list still having the order this card was
                                                      // built from.
                                                      if (c) c->openSurveyJob(row);
                                                  },
                                              .decorate =
                                                  [icon](QBoxLayout* titleRow, QBoxLayout*) {
                                                      // The path was captured by value, so this works
                                                      // without the list record. An empty one leaves the
                                                      // title row without a picture label.
                                                      if (icon.isEmpty()) return;
                                                      auto* picture = new KitLabel;
                                                      picture->setObjectName(QStringLiteral("surveyJobStatus"));
                                                      picture->setProperty("icon", icon);
                                                      picture->setPixmap(Assets::svg(icon, 25, std::nullopt, 2.0));
                                                      titleRow->addWidget(picture, 0, Qt::AlignVCenter);
                                                  }});
                card->setObjectName(QStringLiteral("surveyJobCard"));
                card->setProperty("jobId", d.id.value_or(QString()));
                return card;
            },
        .emptyState =
            [] {
                return PagedListFrame::EmptyState{
                    QStringLiteral("No survey job for you yet"),
                    QStringLiteral("When you have any survey job, they\u2019ll show up here."),
                    QStringLiteral("assets/icons/ic_surveyzero.svg"), 200};
            },
        .links = [c] { return c ? c->lists().metaSurvey().links : QList<PageLink>(); },
        .currentPage = [c] { return c ? c->lists().pageSurvey() : 1; },
        .onPage =
            [c](int page) {
                // Asks for the chosen page, unlike the search and the filter, which call the plain
                // fetch and leave the page number alone.
                if (c) c->fetchWithPaginationSurveyList(page);
            },
        .changes = {s.surveyList.signal(), s.mySurveyorList.signal(), s.isLoadingSurvey.signal(),
                    s.metaSurvey.signal(), s.pageSurvey.signal()},
        .namePrefix = QStringLiteral("surveyJobs"),
    });
    // The layout gives the frame this widget as its parent, which ties their lifetimes together.
    column->addWidget(frame_);
}
