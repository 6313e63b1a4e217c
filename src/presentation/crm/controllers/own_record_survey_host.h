#pragma once
// What a survey host whose buildings all belong to one record of its own (a job of My Jobs)
// tells the shared survey pages beyond the report contracts. The pages ask a host for it by
// cross-cast, so the record controllers (CRM, bid, project) implement nothing.
#include <QCoroTask>
#include <QString>

namespace qb { class RxSignal; }
namespace surveywork { struct Outcome; }

class OwnRecordSurveyHost {
public:
    virtual ~OwnRecordSurveyHost() = default;

    // The building band's address: the record's own contact address on one line, whatever the
    // building's record kind, and the signal of its changes.
    virtual QString bandAddress() = 0;
    virtual qb::RxSignal* bandAddressChanged() = 0;
    // On such a host only an upload's or a subject's creator removes it; no role removes what
    // another user uploaded.

    // The open building's removal with its outcome: the building page waits for it and closes
    // only when the server took it (a refusal keeps the page with the reply's message).
    virtual QCoro::Task<surveywork::Outcome> removeOpenBuilding() = 0;
};
