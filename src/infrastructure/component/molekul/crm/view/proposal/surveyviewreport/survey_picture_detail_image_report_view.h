#pragma once
// The read-only twin of a category picture page, on any record controller that hosts a
// building's report pages: the same checklist of sub-category cards, with the report's record
// band (the bid's version, the project number). A host without picture writes gives cards that
// only download.
#include <QWidget>

class BuildingReportHost;
class GlobalAppBar;
namespace surveychecklist { class Checklist; }

class SurveyPictureDetailImageReportView : public QWidget {
    Q_OBJECT
public:
    SurveyPictureDetailImageReportView(BuildingReportHost& host, const QString& title, QWidget* parent = nullptr);

    GlobalAppBar* appBar() const { return appBar_; }
    surveychecklist::Checklist* checklist() const { return checklist_; }

private:
    GlobalAppBar* appBar_ = nullptr;
    surveychecklist::Checklist* checklist_ = nullptr;
};
