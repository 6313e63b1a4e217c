#pragma once
// The "Survey Result" tab: the engineering contact persons on top, then the buildings of the open
// record with their survey progress, the search over their names and, in "Survey", "Add Building".
// A building card opens the building's page; closing it stores the building's progress in
// "Survey". Each showing of the tab reloads the buildings.
#include "infrastructure/component/molekul/crm/view/leaddetail/contact_person_engineer_box.h"

#include <QPointer>
#include <QWidget>

#include <functional>

class CrmController;
class SurveyReportHost;
class QShowEvent;
class QVBoxLayout;
namespace crm::building_list { struct Datum; }

class SurveyPictureView : public QWidget {
    Q_OBJECT
public:
    // What the placing tab decides: how a building card opens its building, where "Add
    // Building" shows (the CRM: in "Survey"; a job's tab: beside buildings in every stage, without
    // them in every stage but "Draft") and the contact panel's rules.
    struct Options {
        std::function<void(const QString& buildingId)> open;
        bool addOutsideSurvey = false;
        ContactPersonEngineerBox::Rules contacts;
    };

    explicit SurveyPictureView(CrmController* controller, QWidget* parent = nullptr);
    SurveyPictureView(SurveyReportHost* host, Options options, QWidget* parent = nullptr);

    // A fresh empty name field, then the "Add Building" dialog; returns its route id.
    static int showAddBuilding(CrmController* controller);
    // The same on any host; `anyStage` opens it outside "Survey" too.
    static int showAddBuilding(SurveyReportHost& host, bool anyStage);
    // Whether "Add Building" shows in `stage` with or without buildings.
    static bool offersAdd(const QString& stage, bool hasBuildings, bool addOutsideSurvey);
    // The building's card: sets the id, starts its loads, shows its page and waits until it
    // closes, then stores its progress in "Survey".
    static void openBuilding(QPointer<CrmController> controller, const QString& buildingId);
    // The ring's fill (0 to 1) and label of a building in `stage`.
    static qreal ringValue(const crm::building_list::Datum& row, const QString& stage);
    static QString ringText(const crm::building_list::Datum& row, const QString& stage);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuild();
    void filter();

    SurveyReportHost* host_ = nullptr;
    QPointer<QObject> hostObject_;
    Options options_;
    QVBoxLayout* body_ = nullptr;
    QList<QWidget*> cards_;
};
