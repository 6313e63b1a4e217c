#pragma once
// What every record controller offers the report pages it hosts: the kind and stage of the open
// record and the three record holders. The report pages and the record panel read only these, so
// the CRM, bid and project controllers can each host them.
#include <QString>

class QObject;
namespace qb {
template <class T> class Rx;
template <class T> class RxRead;
}
namespace crm::lead_detail { struct DataDetail; }
namespace bid::bid_detail { struct BidDetail; }
namespace project::project_detail { struct ProjectDetail; }

class ReportHost {
public:
    virtual ~ReportHost() = default;

    // The controller behind the contract (views guard their callbacks with it).
    virtual QObject* hostObject() = 0;
    // "Lead", "Bid" or "Project"; any other value reads as "Project".
    virtual const qb::RxRead<QString>& isStatusCRM() = 0;
    // The stage of the open record.
    virtual const qb::RxRead<QString>& statusSub() = 0;
    virtual const qb::RxRead<crm::lead_detail::DataDetail>& leadDetail() = 0;
    virtual const qb::RxRead<bid::bid_detail::BidDetail>& bidDetail() = 0;
    virtual const qb::RxRead<project::project_detail::ProjectDetail>& projectDetail() = 0;
};
