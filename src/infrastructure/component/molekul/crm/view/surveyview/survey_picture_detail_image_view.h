#pragma once
// The editable category picture page of one building ("Outside", "Inside" or "Electrical", by the
// host's `nameCategorySurvey`; the CRM controller or a job's survey host): the header, the record band, the building's name and
// the category's checklist of sub-category cards. Drawn once; the cards follow their lists.
#include <QWidget>

class BuildingReportHost;
class GlobalAppBar;
namespace surveychecklist { class Checklist; }

class SurveyPictureDetailImageView : public QWidget {
    Q_OBJECT
public:
    SurveyPictureDetailImageView(BuildingReportHost& host, const QString& title, QWidget* parent = nullptr);

    GlobalAppBar* appBar() const { return appBar_; }
    surveychecklist::Checklist* checklist() const { return checklist_; }

private:
    GlobalAppBar* appBar_ = nullptr;
    surveychecklist::Checklist* checklist_ = nullptr;
};
