#pragma once
// The read half of a record's survey work, one body for every controller that shows a building's
// survey (the CRM, My Jobs, the bid and project screens): the open building with its pictures by sub-category and its
// completion values, its "Others" subjects and its PV calculation, loaded into a `CrmSurveyState`.
// A controller passes its state, its service, the record id and the stage it reads them by.
#include <QCoroTask>
#include <QPointer>
#include <QString>

#include <functional>

class CRMService;
class CrmBuildingLoads;
class QObject;
struct CrmSurveyState;

namespace surveyreads {

struct BuildingSource {
    // The controller the state belongs to; nothing is written once it is gone.
    QPointer<QObject> owner;
    CRMService* service = nullptr;
    CrmSurveyState* state = nullptr;
    CrmBuildingLoads* loads = nullptr;
    QString recordId;
    // The open record's stage, read when a reply is applied.
    std::function<QString()> stage;
    // The calculation's value in "Survey": 100 only when there is a calculation (true), or 100
    // in every stage but "Draft" (false).
    bool calculationByPresence = true;
};

// Empties what the building open before showed: detail, pictures, values, "Others", calculation.
void clearBuildingFields(CrmSurveyState& s);
void clearCalculationFields(CrmSurveyState& s);

// A building tapped: `id` set, the building's fields emptied, a new round of `loads` begun;
// returns its ticket.
int beginOpening(CrmSurveyState& s, CrmBuildingLoads& loads, const QString& id);
// Another record opened: no building is open, its fields and totals are emptied and the replies
// of its loads still on their way are dropped.
void endOpening(CrmSurveyState& s, CrmBuildingLoads& loads);

// Each is true when the reply's `status` was and it belongs to the building opening of `loads`
// that was current when it started (the round's lifetime still runs).
QCoro::Task<bool> loadBuildingDetail(BuildingSource source);
QCoro::Task<bool> loadBuildingOthers(BuildingSource source);
QCoro::Task<bool> loadBuildingCalculation(BuildingSource source);

// A new round of the three loads of the open building, started in this order; waits for none.
void startBuildingRound(CrmBuildingLoads& loads, const std::function<QCoro::Task<bool>()>& detail,
                        const std::function<QCoro::Task<bool>()>& others,
                        const std::function<QCoro::Task<bool>()>& calculation);

// The two totals over the roofs, never past the end of a list.
void sumRoofs(CrmSurveyState& s);

}  // namespace surveyreads
