#pragma once
// What the proposal report reads of its host beyond the report contract: its tab state, the
// product flag and the flexilease terms of the open bid or project.
#include "presentation/crm/controllers/engineering_report_host.h"
#include "presentation/crm/controllers/report_host.h"

#include "datalayers/models/crm/report_records_fwd.h"

#include <QCoroTask>
#include <QStringList>

class QWidget;

#include <cstdint>

namespace qb {
class TabState;
template <class T> class Rx;
template <class T> class RxList;
template <class T> class RxRead;
}
namespace bid::rate_flexilease { struct Datum; }
namespace crm::lead_document { struct Datum; }
struct CrmCostLine;

class ProposalReportHost : public virtual ReportHost, public virtual EngineeringReportHost {
public:
    // Four tabs, made when the host starts; keeps the chosen tab while the host lives.
    virtual qb::TabState* controllerProposal() const = 0;
    // False only for a record whose lead type is "Indirect".
    virtual const qb::RxRead<bool>& isProductDirect() = 0;
    // A project created directly (the flexilease twin then shows only its notice).
    virtual const qb::RxRead<bool>& directProject() = 0;
    virtual const qb::RxRead<int>& depositAdjustment() = 0;
    virtual const qb::RxRead<int>& durationAdjustment() = 0;
    virtual const qb::RxRead<double>& currentTotal() = 0;
    // The flexilease views' own writes: a term the user dragged, and the running total they
    // worked out from the terms; each lands on the record open now.
    virtual void setDepositAdjustment(int percent) = 0;
    virtual void setDurationAdjustment(int years) = 0;
    virtual void setCurrentTotal(double total) = 0;
    virtual qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() = 0;
    virtual QCoro::Task<> fetchFlexileaseRate() = 0;

    // The engineers tab: the record's engineers by type (the engineering report tab reads the
    // report host).
    virtual const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineerLead() = 0;
    virtual const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineer() = 0;
    // The product overview twin: the cost lines of the seven groups and their whole-rupiah
    // totals, the final price of a direct record, grouped, and its quotations, newest first.
    virtual const qb::RxRead<QList<CrmCostLine>>& harvestCost() = 0;
    virtual const qb::RxRead<QList<CrmCostLine>>& convertCost() = 0;
    virtual const qb::RxRead<QList<CrmCostLine>>& storeCost() = 0;
    virtual const qb::RxRead<QList<CrmCostLine>>& enjoyCost() = 0;
    virtual const qb::RxRead<QList<CrmCostLine>>& accessoriesCost() = 0;
    virtual const qb::RxRead<QList<CrmCostLine>>& standardCost() = 0;
    virtual const qb::RxRead<QList<CrmCostLine>>& otherCost() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountHarvest() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountConvert() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountStore() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountEnjoy() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountAccessories() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountStandard() = 0;
    virtual const qb::RxRead<std::int64_t>& totalAmountOther() = 0;
    virtual const qb::RxRead<QString>& totalFinalPriceValue() = 0;
    virtual const qb::RxRead<QList<crm::lead_document::Datum>>& quatationList() = 0;
};
