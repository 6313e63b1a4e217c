#pragma once
// The read-only "Others" page of one building in the survey report: the band, the building's
// name and one picture card per subject of the host's `otherBuildingSurvey`.
#include <QPointer>
#include <QWidget>

class BuildingReportHost;
class CardSubCategoryReport;
class GlobalAppBar;
class QVBoxLayout;

class SurveyPictureOtherImageReportView : public QWidget {
    Q_OBJECT
public:
    SurveyPictureOtherImageReportView(BuildingReportHost& host, const QString& title, QWidget* parent = nullptr);

    GlobalAppBar* appBar() const { return appBar_; }
    QList<CardSubCategoryReport*> cards() const { return cards_; }

private:
    void rebuild();

    BuildingReportHost& host_;
    QPointer<QObject> hostObject_;
    GlobalAppBar* appBar_ = nullptr;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
    QList<CardSubCategoryReport*> cards_;
};

namespace buildingreport {
// The openers' steps before each page is pushed with the stage title of the host's `statusSub`:
// "Calculation" sets the category, zeroes the totals, awaits the calculation load, totals it and
// leaves edit mode; "Others" sets the category and awaits the subjects' load.
void openCalculation(BuildingReportHost& host);
void openOthers(BuildingReportHost& host);
}  // namespace buildingreport
