#pragma once
// The "Survey Result" tab: the engineering contact persons on top, then the buildings of the open
// record with their survey progress, the search over their names and, in "Survey", "Add Building".
// A building card opens the building's page; closing it stores the building's progress in
// "Survey". Each showing of the tab reloads the buildings.
#include <QPointer>
#include <QWidget>

class CrmController;
class QShowEvent;
class QVBoxLayout;
namespace crm::building_list { struct Datum; }

class SurveyPictureView : public QWidget {
    Q_OBJECT
public:
    explicit SurveyPictureView(CrmController* controller, QWidget* parent = nullptr);

    // A fresh empty name field, then the "Add Building" dialog; returns its route id.
    static int showAddBuilding(CrmController* controller);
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

    QPointer<CrmController> controller_;
    QVBoxLayout* body_ = nullptr;
    QList<QWidget*> cards_;
};
