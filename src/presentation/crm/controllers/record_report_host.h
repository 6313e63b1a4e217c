#pragma once
// The open record of a screen whose reports only read it (the bid and project screens), in one
// place: what the proposal and survey reports read of it (surveyors, engineers, pictures, costs,
// documents, buildings, engineering contacts, grid connections, the open building with its
// pictures, "Others" and calculation), the loads that fill it, and its lifetime.
//
// A record opens when its detail comes back good; a failed load opens nothing and leaves the
// record open before as it was. Right before that reply is applied, and so before any other
// request of the new record goes out, everything the record open before showed is emptied and
// every reply still on its way for it dies. Each load takes a ticket of the record open when it
// was asked for and writes only while that record is still the open one; a reply arriving after
// the controller has gone is dropped the same way.
#include "platform/open_record.h"
#include "platform/state_group.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class CRMService;
class CrmBuildingLoads;
class QObject;
class QWidget;
namespace qb { class LatestLoad; }
namespace crm::calculation_detail { struct DataCalculation; }

struct CrmDocumentState;
struct CrmRecordState;
struct CrmSurveyState;

class RecordReportHost : public ProposalReportHost, public SurveyReportHost, public BuildingReportHost {
public:
    ~RecordReportHost() override;

    // ---- The open record's state, by field group ----
    // Surveyors, engineers, installation pictures, cost groups, final price, product flag.
    CrmRecordState& record() const { return *recordState_; }
    // Quotations and engineering reports, newest first.
    CrmDocumentState& documents() const { return *documentState_; }
    // The open building, its pictures, values, "Others" and calculation.
    CrmSurveyState& survey() const { return *surveyState_; }

    // The CRM service the loads call; none before the controller's `onInit`.
    virtual CRMService* crmService() const = 0;

    // ---- Proposal report members ----
    const qb::RxRead<bool>& isProductDirect() override;
    const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineerLead() override;
    const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineer() override;
    const qb::RxRead<QList<crm::lead_detail::Cover>>& proposedInstallation() override;
    const qb::RxRead<QList<crm::lead_document::Datum>>& engineerReportFile() override;
    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) override;
    const qb::RxRead<QList<CrmCostLine>>& harvestCost() override;
    const qb::RxRead<QList<CrmCostLine>>& convertCost() override;
    const qb::RxRead<QList<CrmCostLine>>& storeCost() override;
    const qb::RxRead<QList<CrmCostLine>>& enjoyCost() override;
    const qb::RxRead<QList<CrmCostLine>>& accessoriesCost() override;
    const qb::RxRead<QList<CrmCostLine>>& standardCost() override;
    const qb::RxRead<QList<CrmCostLine>>& otherCost() override;
    const qb::RxRead<std::int64_t>& totalAmountHarvest() override;
    const qb::RxRead<std::int64_t>& totalAmountConvert() override;
    const qb::RxRead<std::int64_t>& totalAmountStore() override;
    const qb::RxRead<std::int64_t>& totalAmountEnjoy() override;
    const qb::RxRead<std::int64_t>& totalAmountAccessories() override;
    const qb::RxRead<std::int64_t>& totalAmountStandard() override;
    const qb::RxRead<std::int64_t>& totalAmountOther() override;
    const qb::RxRead<QString>& totalFinalPriceValue() override;
    const qb::RxRead<QList<crm::lead_document::Datum>>& quatationList() override;

    // ---- Survey report members ----
    const qb::RxRead<QList<ReportSurveyor>>& surveyorApproved() override;
    // The open record's connections; a reply without `data` keeps the list or empties it, as the
    // screen's option says.
    QCoro::Task<> fetchContectionList() override;
    // A reply without `data` keeps the list.
    QCoro::Task<> fetchLeadBuildingList() override;
    QCoro::Task<bool> fetchLeadContactPersonEngineerList() override;
    const qb::RxRead<QList<crm::connection_list::Datum>>& gridLeadList() override;
    const qb::RxRead<QList<crm::building_list::Datum>>& buildingList() override;
    const qb::RxRead<QList<crm::contact_person_list::Datum>>& contactPersonEngineerList() override;
    TextFieldHolder& searchBuilding() override;
    const qb::RxRead<QString>& buildingId() override;
    QCoro::Task<bool> fetchLeadBuildingDetail() override;
    // Starts the detail, "Others" and calculation loads of `buildingId`; waits for none.
    QCoro::Task<> fetchLeadBuildingValue() override;
    int beginBuildingOpening(const QString& id) override;
    bool isLatestBuildingOpening(int ticket) const override;
    SurveyReportWrites* surveyWrites() override { return nullptr; }

    // ---- Building pages' members (read only: every write capability is null) ----
    qb::RecordTicket surveyTicket() const override { return lifetime_.ticket(); }
    const qb::RxRead<crm::building_detail::BuildingDetail>& buildingDetail() override;
    const qb::RxRead<QString>& nameCategorySurvey() override;
    void chooseCategory(const QString& name) override;
    const qb::RxRead<double>& outsideValue() override;
    const qb::RxRead<double>& insideValue() override;
    const qb::RxRead<double>& electricalValue() override;
    const qb::RxRead<double>& othersValue() override;
    const qb::RxRead<double>& calculationValue() override;
    BuildingEdits* buildingEdits() override { return nullptr; }
    OthersSubjectWrites* othersWrites() override { return nullptr; }
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideOne() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideTwo() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideThree() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& outsideFour() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& insideOne() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalOne() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalTwo() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalThree() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalFour() override;
    const qb::RxRead<QList<crm::building_detail::Image>>& electricalFive() override;
    SurveyPictureWrites* surveyPictureWrites() override { return nullptr; }
    const qb::RxRead<QList<crm::other_detail::Datum>>& otherBuildingSurvey() override;
    QCoro::Task<bool> fetchLeadBuildingDetailOther() override;
    // The building's calculation (the CRM's `calculationDetail`).
    const qb::RxRead<crm::calculation_detail::DataCalculation>& calculationData();
    const qb::RxRead<bool>& calculationSurveyData() override;
    const qb::RxRead<int>& roofsLength() override;
    const qb::RxRead<QList<TextField>>& pvPanel() override;
    const qb::RxRead<QList<TextField>>& quantityPv() override;
    const qb::RxRead<QList<TextField>>& descPv() override;
    TextFieldHolder& dcCable() override;
    TextFieldHolder& acCable() override;
    TextFieldHolder& inverterType() override;
    TextFieldHolder& inverterQty() override;
    const qb::RxRead<QList<crm::calculation_detail::Image>>& pvImage() override;
    const qb::RxRead<double>& totalPvPanel() override;
    const qb::RxRead<double>& totalQuantityPv() override;
    qb::Rx<bool>& isEdit() override;
    QCoro::Task<bool> fetchLeadBuildingDetailCalculation() override;
    void calculateTotal() override;

protected:
    struct Options {
        // A connection reply without `data` empties the list (otherwise it keeps it).
        bool emptyConnectionsWithoutData = false;
    };
    // `owner` is the controller itself; the building loads are its children.
    RecordReportHost(QObject* owner, Options options);

    // The id of the open record that the loads ask for.
    virtual QString recordId() const = 0;
    // A ticket of the record open now: it dies when another record opens or the controller goes.
    qb::RecordTicket recordTicket() const { return lifetime_.ticket(); }
    // The open record, for the controller's own state groups of it.
    qb::OpenRecord& openRecordLife() { return lifetime_; }
    // A ticket of the controller: it dies only with it (screen-wide loads and steps).
    qb::OwnTicket ownerTicket() const { return ownerLife_.ticket(); }
    // The route closed: the controller's own tickets die now, not at its deferred delete, so a
    // step that lands in between starts nothing more.
    void endOwnLifetime() { ownerLife_.close(); }

    // The detail call of record `id`. A good reply that is still the latest of `latest`
    // (`ticket`) opens the record (emptying another record's state) and runs `opened` (what the
    // opener sets with it) before it is handed on to be applied.
    template <class Reply>
    QCoro::Task<std::optional<Reply>> opening(QString id, QCoro::Task<std::optional<Reply>> call,
                                              const qb::LatestLoad& latest, int ticket,
                                              std::function<void()> opened);

    // The rows of a paged reply into `list`, only when it came with `status` true; a reply
    // without `data` keeps the list unless `emptyWithout`. True when the list was written.
    template <class Reply, class Row>
    static bool assignRows(const std::optional<Reply>& reply, qb::RxList<Row>& list, bool emptyWithout) {
        if (!reply || reply->status != true) return false;
        if (reply->data) list.assign(reply->data->data);
        else if (emptyWithout) list.clear();
        else return false;
        return true;
    }
    // The same into a list of the open record's state, through the ticket `life` of the record
    // the load was asked for (a dead one writes nothing).
    template <class Reply, class Row>
    static bool assignRows(const std::optional<Reply>& reply, qb::GroupRxList<Row>& list, const qb::RecordTicket& life,
                           bool emptyWithout) {
        if (!reply || reply->status != true) return false;
        if (reply->data) return list.assign(life, reply->data->data);
        if (emptyWithout) return list.clear(life);
        return false;
    }

private:
    struct Lists;
    void openRecord(const QString& id);

    QObject* const ownerObject_;
    const Options options_;
    // First: the record exists before the state groups bound to it.
    qb::OpenRecord lifetime_;
    std::unique_ptr<CrmRecordState> recordState_;
    std::unique_ptr<CrmDocumentState> documentState_;
    std::unique_ptr<CrmSurveyState> surveyState_;
    std::unique_ptr<Lists> lists_;
    CrmBuildingLoads* buildingLoads_ = nullptr;
    // The id the running lifetime was opened for; none before the first opening.
    std::optional<QString> openedId_;
    qb::Lifetime ownerLife_;
};
