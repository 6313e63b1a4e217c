#pragma once
// The "Survey" tab of a survey job: the job's surveyors, each with their picture, name and either
// "Lead Survey" (the one who created the lead) or the picture of their answer; the search field
// above is the job list's own search text. Read from the full record when the tab is built.
#include "datalayers/models/myjobs/myjobs_survey_detail_response.h"

#include <QWidget>

class MyjobsController;

class AssigmentSurveyMyJobs : public QWidget {
    Q_OBJECT
public:
    explicit AssigmentSurveyMyJobs(MyjobsController* controller, QWidget* parent = nullptr);

    // Empty without a contact; the e-mail without a first name.
    static QString surveyorName(const myjobs::survey_detail::Surveyor& surveyor);
    // "Lead Survey" for the lead's creator (both ids present and equal), else empty.
    static QString leadMark(const myjobs::survey_detail::Surveyor& surveyor, const std::optional<QString>& createdBy);
    // The answer's picture for a surveyor without the lead mark.
    static QString answerIcon(const myjobs::survey_detail::Surveyor& surveyor);
};
