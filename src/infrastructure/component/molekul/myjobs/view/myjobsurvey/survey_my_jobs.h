#pragma once
// The survey job list of My Jobs on the list frame: "Survey" with the status sort, the search on
// the screen's one search field, twelve placeholders while a page loads, one two-band card per
// job with the surveyor's answer as a picture, the empty state and the page bar. A card tap opens
// the job; the list keeps nothing of its own.
#include "datalayers/models/myjobs/myjobs_survey_list_response.h"

#include <QPointer>
#include <QWidget>

class MyjobsController;
class PagedListFrame;

class SurveyMyJobs : public QWidget {
    Q_OBJECT
public:
    explicit SurveyMyJobs(MyjobsController* controller, QWidget* parent = nullptr);

    PagedListFrame* frame() const { return frame_; }

    // The card's title: the lead number and the site's name; empty without a site.
    static QString cardTitle(const myjobs::survey_list::Datum& row);
    // The card band's client name; empty without a site.
    static QString cardClient(const myjobs::survey_list::Datum& row);
    // The picture of the surveyor's answer; empty when the user has no surveyor record.
    static QString statusIcon(const std::optional<myjobs::survey_list::Surveyor>& mine);
    // The "Sort by Status" dialog over `statusFilter`; "Done" loads the list. Returns its route.
    static int showSortDialog(MyjobsController* controller);

private:
    QPointer<MyjobsController> controller_;
    PagedListFrame* frame_ = nullptr;
};
