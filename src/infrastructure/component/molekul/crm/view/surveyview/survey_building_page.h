#pragma once
// One surveyed building, the layout and behaviour that the editable page and its report twin
// share: the app bar "<title> / Survey Result", the record band, the building's name with the
// edit pencil, and the five category cards with their completion. A card runs its category's
// steps on the host and pushes the category page with the stage label of `statusSub` at that
// moment, without waiting for it. The pencil (rename and removal) shows only on a host that can
// edit buildings, in "Survey", for the user who created the building. The page redraws whenever
// a host member it shows changes.
#include "platform/open_record.h"

#include <QPointer>
#include <QWidget>

#include <functional>

#include <QCoroTask>

class BuildingReportHost;
class CardCategory;
class OwnRecordSurveyHost;
class GlobalAppBar;
class QVBoxLayout;

namespace surveybuilding {

// Makes a category page from the stage label.
using PageFactory = std::function<QWidget*(const QString& stageLabel)>;

// "Outside", "Inside", "Electrical": the category set, the page pushed.
void openPictures(BuildingReportHost& host, const QString& category, PageFactory page);
// "Others": the category set, the subjects awaited (a failed load pushes all the same).
void openOthers(BuildingReportHost& host, PageFactory page);
// "Calculation": the category set, the calculation awaited, the totals summed anew, edit mode
// left, the page pushed.
void openCalculation(BuildingReportHost& host, PageFactory page);
// A job's building removal: awaited; taken, the page of route `pageRoute` closes; refused, the
// reply's message (or "An unknown network error has occurred") shows in red and the page stays.
// `life`: a ticket of the record whose building it is, taken as the user confirms.
QCoro::Task<> removeAwaited(qb::RecordTicket life, OwnRecordSurveyHost* host, int pageRoute);

}  // namespace surveybuilding

class SurveyBuildingPage : public QWidget {
    Q_OBJECT
public:
    enum class Variant { Editable, Report };
    // The category pages of a variant; `reloadBuilding` (editable page) starts the building's
    // reload when a picture category opens.
    struct Pages {
        surveybuilding::PageFactory pictures;
        surveybuilding::PageFactory others;
        surveybuilding::PageFactory calculation;
        std::function<void()> reloadBuilding;
    };

    SurveyBuildingPage(const QString& objectName, BuildingReportHost& host, const QString& title, Variant variant,
                       Pages pages, QWidget* parent = nullptr);

    BuildingReportHost& buildingHost() const { return host_; }
    GlobalAppBar* appBar() const { return appBar_; }
    QString appBarTitle() const;
    // The five cards in their order, as last drawn.
    QList<CardCategory*> cards() const;
    // The edit pencil, null when the page offers none.
    QWidget* pencil() const;

    // "<title> / Survey Result"; the twin shows "Survey Result" alone for an empty title.
    static QString headerTitle(const QString& title, Variant variant);
    // Whether the pencil shows: a host that edits buildings, stage "Survey", and the building's
    // `createdBy` equal to `idCreated`.
    static bool mayEdit(BuildingReportHost& host);
    // The edit dialog over the page of route `pageRoute` ("Remove Building" there closes it too);
    // its route id, 0 when the host cannot edit buildings.
    static int showEdit(BuildingReportHost& host, int pageRoute);
    // The removal question over the edit dialog; its route id.
    static int showRemove(BuildingReportHost& host, int editRoute, int pageRoute);

private:
    void rebuild();
    void arrangeCards();

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    BuildingReportHost& host_;
    QPointer<QObject> hostObject_;
    Variant variant_;
    Pages pages_;
    GlobalAppBar* appBar_ = nullptr;
    QVBoxLayout* bodyBox_ = nullptr;
    QPointer<QWidget> body_;
};
