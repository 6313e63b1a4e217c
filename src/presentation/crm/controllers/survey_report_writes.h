#pragma once
// The survey report's writes while the record is in stage "Survey": adding a building and
// keeping the engineering contacts. Only the CRM controller offers them; a view reaches them
// through `SurveyReportHost::surveyWrites()` and only while `statusSub` is "Survey".
#include <QCoroTask>
#include <QString>

class TextFieldHolder;

class SurveyReportWrites {
public:
    virtual ~SurveyReportWrites() = default;

    // The dialog fields; a dialog renews them each time it opens.
    virtual TextFieldHolder& buildingName() = 0;
    virtual TextFieldHolder& contactPersonEngineerName() = 0;
    virtual TextFieldHolder& contactPersonEngineerPhone() = 0;
    virtual TextFieldHolder& contactPersonEngineerDesc() = 0;
    // The engineering contact being edited or removed: the user's choice, on the record open now.
    virtual void chooseContactPersonEngineer(const QString& id) = 0;

    // Each reloads its list; true when the reply's `status` was.
    virtual QCoro::Task<bool> fetchLeadBuildingListAdd() = 0;
    virtual QCoro::Task<bool> fetchLeadContactPersonEngineerListAdd() = 0;
    virtual QCoro::Task<bool> fetchLeadContactPersonEngineerListEdit() = 0;
    virtual QCoro::Task<bool> fetchLeadContactPersonEngineerListDelete() = 0;
};
