#pragma once
// What the proposal report reads of its host beyond the report contract: its tab state, the
// product flag and the flexilease terms of the open bid or project.
#include "presentation/crm/controllers/report_host.h"

#include <QCoroTask>

namespace qb {
class TabState;
template <class T> class RxList;
}
namespace bid::rate_flexilease { struct Datum; }

class ProposalReportHost : public virtual ReportHost {
public:
    // Four tabs, made when the host starts; keeps the chosen tab while the host lives.
    virtual qb::TabState* controllerProposal() const = 0;
    // False only for a record whose lead type is "Indirect".
    virtual qb::Rx<bool>& isProductDirect() = 0;
    // A project created directly (the flexilease twin then shows only its notice).
    virtual qb::Rx<bool>& directProject() = 0;
    virtual qb::Rx<int>& depositAdjustment() = 0;
    virtual qb::Rx<int>& durationAdjustment() = 0;
    virtual qb::Rx<double>& currentTotal() = 0;
    virtual qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() = 0;
    virtual QCoro::Task<> fetchFlexileaseRate() = 0;
};
