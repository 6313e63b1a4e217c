#pragma once
// The "Assigned Survey" tab of the survey report: when the site was surveyed and the approved
// surveyors, as the host holds them when the tab is built.
#include <QString>
#include <QWidget>

#include <optional>

class SurveyReportHost;

class AssigmentSurveyReportView : public QWidget {
    Q_OBJECT
public:
    explicit AssigmentSurveyReportView(SurveyReportHost& host, QWidget* parent = nullptr);

    // "05 March 2024" for a `survey_at` of that day, whatever its zone; empty without one.
    static QString surveyDay(const std::optional<QString>& surveyAt);
};
