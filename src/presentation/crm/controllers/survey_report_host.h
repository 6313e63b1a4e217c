#pragma once
// What the survey report reads of its host beyond the report contract: its tab state, the
// surveyors, grid connections, buildings and engineering contacts of the open record with their
// reloads, and the opening of a building. Every record controller offers these; the writes of a
// survey in progress are a separate part that only the CRM controller has (`surveyWrites`).
#include "presentation/crm/controllers/report_host.h"

#include <QCoroTask>
#include <QList>

#include <optional>

class TextFieldHolder;
class SurveyReportWrites;
namespace qb {
class TabState;
template <class T> class Rx;
template <class T> class RxList;
template <class T> class RxRead;
}
namespace crm::building_list { struct Datum; }
namespace crm::connection_list { struct Datum; }
namespace crm::contact_person_list { struct Datum; }
namespace crm::lead_detail { struct ReplyTag; }
namespace shared {
template <class Tag, class MiddleName, class Otp> struct UserT;
template <class Tag, class User> struct ContactT;
template <class Tag, class Contact> struct SurveyorT;
}

// `crm::lead_detail::Surveyor`, spelt out so that this header needs no record header.
using ReportSurveyor =
    shared::SurveyorT<crm::lead_detail::ReplyTag,
                      shared::ContactT<crm::lead_detail::ReplyTag,
                                       shared::UserT<crm::lead_detail::ReplyTag, std::optional<QString>, QString>>>;

class SurveyReportHost : public virtual ReportHost {
public:
    // Three tabs ("Assigned Survey", "Survey Result", "Grid Connection"); the chosen tab lives as
    // long as the host and is shared with the host's other pages that use it.
    virtual qb::TabState* controllerSurvey() const = 0;
    // The open record's surveyors whose status is "Approved".
    virtual const qb::RxRead<QList<ReportSurveyor>>& surveyorApproved() = 0;
    // The signed-in user's id.
    virtual qb::Rx<QString>& idCreated() = 0;

    // Reloads; a failed one keeps its list.
    virtual QCoro::Task<> fetchContectionList() = 0;
    virtual QCoro::Task<> fetchLeadBuildingList() = 0;
    virtual QCoro::Task<bool> fetchLeadContactPersonEngineerList() = 0;
    virtual const qb::RxRead<QList<crm::connection_list::Datum>>& gridLeadList() = 0;
    virtual const qb::RxRead<QList<crm::building_list::Datum>>& buildingList() = 0;
    virtual const qb::RxRead<QList<crm::contact_person_list::Datum>>& contactPersonEngineerList() = 0;

    // The building search field's text.
    virtual TextFieldHolder& searchBuilding() = 0;
    // Opening a building: the report begins an opening (which sets `buildingId`), awaits the
    // detail, then the value loads (which return once their own loads are started).
    virtual const qb::RxRead<QString>& buildingId() = 0;
    virtual QCoro::Task<bool> fetchLeadBuildingDetail() = 0;
    virtual QCoro::Task<> fetchLeadBuildingValue() = 0;
    // A building tapped: its id set and what the building open before showed cleared, as a new
    // opening; returns its ticket. An opening that is no longer the latest opens no page.
    virtual int beginBuildingOpening(const QString& id) = 0;
    virtual bool isLatestBuildingOpening(int ticket) const = 0;

    // The writes of stage "Survey"; null on a host that has none (the bid and project hosts).
    virtual SurveyReportWrites* surveyWrites() = 0;
};
