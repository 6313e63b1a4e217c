#pragma once
// The "Survey Result" tab of the survey report: the engineering contact persons of the site and
// the record's buildings with their survey progress. A building card loads that building on the
// host and opens its page. Every showing reloads both lists; the content follows the host's lists
// and stage. The add and edit controls appear only in stage "Survey" on a host with the survey
// writes.
#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QLabel;
class QShowEvent;
class QToolButton;
class QVBoxLayout;
class SurveyReportHost;
class SurveyReportWrites;
namespace crm::building_list { struct Datum; }

class SurveyReportPictureView : public QWidget {
    Q_OBJECT
public:
    explicit SurveyReportPictureView(SurveyReportHost& host, QWidget* parent = nullptr);

    // The survey writes while the host holds stage "Survey"; null otherwise.
    static SurveyReportWrites* writesInSurvey(SurveyReportHost& host);
    // Height of the contacts body: 70 with none, 120 with one, 190 with more.
    static int contactsHeight(qsizetype count);
    // The ring's centre text: the building's progress in "Survey", "100%" in every other stage.
    static QString progressText(const crm::building_list::Datum& row, const QString& stage);
    // A building tapped: its id on the host, the detail and the value loads awaited, then its
    // page pushed with the stage title.
    static QCoro::Task<> openBuilding(SurveyReportHost& host, QString buildingId);
    // A fresh name field, then the "Add Building" dialog; returns its route id.
    static int showAddBuilding(SurveyReportWrites& writes, QObject* owner);

protected:
    void showEvent(QShowEvent* e) override;

private:
    void rebuildContacts();
    void rebuildBuildings();

    SurveyReportHost& host_;
    QPointer<QObject> guard_;
    QToolButton* addContact_ = nullptr;
    QWidget* contactsBody_ = nullptr;
    QVBoxLayout* contactsList_ = nullptr;
    QLabel* more_ = nullptr;
    QVBoxLayout* buildings_ = nullptr;
};
