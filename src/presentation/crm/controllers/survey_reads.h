#pragma once
// The read half of a record's survey work, one body for every controller that shows a building's
// survey (the CRM, My Jobs, the bid and project screens): the open building with its pictures by sub-category and its
// completion values, its "Others" subjects and its PV calculation, loaded into a `CrmSurveyState`.
// A controller passes its state, its service, the record id and the stage it reads them by.
#include "platform/open_record.h"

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

// Empties what the building open before showed: detail, pictures, values, "Others", calculation
// (the record's opening empties the whole state by itself). `t` is a ticket of the state's record.
void clearBuildingFields(CrmSurveyState& s, const qb::RecordTicket& t);
void clearCalculationFields(CrmSurveyState& s, const qb::RecordTicket& t);

// A building tapped: `id` set, the building's fields emptied, a new round of `loads` begun;
// returns its ticket.
int beginOpening(CrmSurveyState& s, CrmBuildingLoads& loads, const QString& id);

// Each is true when the reply's `status` was and it belongs to the record and the building
// opening of `loads` that were current when it started (both lifetimes still run).
QCoro::Task<bool> loadBuildingDetail(BuildingSource source);
QCoro::Task<bool> loadBuildingOthers(BuildingSource source);
QCoro::Task<bool> loadBuildingCalculation(BuildingSource source);

// A new round of the three loads of the open building, started in this order; waits for none.
void startBuildingRound(CrmBuildingLoads& loads, const std::function<QCoro::Task<bool>()>& detail,
                        const std::function<QCoro::Task<bool>()>& others,
                        const std::function<QCoro::Task<bool>()>& calculation);

// The two totals over the roofs, never past the end of a list.
void sumRoofs(CrmSurveyState& s, const qb::RecordTicket& t);

}  // namespace surveyreads
