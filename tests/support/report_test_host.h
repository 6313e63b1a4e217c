/*
 * Lets a test drive report pages without a back end: the test writes the public fields, and the
 * accessors hand out references to those same fields, so the code under test reads what the test
 * set. The fetch and download operations load nothing; they count or log the call and finish,
 * which lets a test check what was asked for. Only the building detail can be held midway, through
 * a gate that the test closes before the call and releases afterwards.
 */
#pragma once
// A record controller of its own for the report pages: the proposal and survey report members as
// plain fields, the way a bid or project controller offers them (no survey writes).
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "platform/rx.h"
#include "platform/tab_state.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/crm/controllers/survey_report_host.h"

#include <QObject>
#include <QStringList>

#include <coroutine>
#include <type_traits>
#include <utility>

// surveyorApproved() returns the surveyors field as a list of ReportSurveyor, which works only
// while both names mean one type; this stops the build here if they part.
static_assert(std::is_same_v<ReportSurveyor, crm::lead_detail::Surveyor>);

// A step a test holds open: an operation awaiting `wait()` stays suspended until `release()`.
struct ReportTestGate {
    // Open at first, so wait() passes without suspending. A test sets this to false before the
    // operation starts in order to hold it.
    bool open = true;
    // Room for one suspended operation: a second one waiting at the same time would replace the
    // first handle, and release() would resume only the second.
    std::coroutine_handle<> waiting;
    // The awaiter refers to the gate, so a copy made by the coroutine machinery still reaches it.
    struct Awaiter {
        ReportTestGate* gate;
        bool await_ready() const noexcept { return gate->open; }
        void await_suspend(std::coroutine_handle<> h) noexcept { gate->waiting = h; }
        void await_resume() const noexcept {}
    };
    Awaiter wait() { return {this}; }
    void release() {
        open = true;
        // The handle is cleared before it is resumed, so a repeated release() cannot resume the
        // same suspension twice. The operation runs on inside this call, up to its next suspension
        // or its end.
        if (auto h = std::exchange(waiting, {})) h.resume();
    }
};

class ReportTestHost : public QObject, public ProposalReportHost, public SurveyReportHost {
public:
    // Names the record that is to be read. The host does not tie it to the three record fields
    // below: their accessors answer whatever the kind is.
    qb::Rx<QString> kind{QStringLiteral("Lead")};
    qb::Rx<QString> stage;
    qb::Rx<crm::DataDetail> lead;
    qb::Rx<bid::BidDetailRecord> bid;
    qb::Rx<project::ProjectDetailRecord> project;
    qb::Rx<bool> productDirect{false};
    qb::Rx<bool> direct{false};
    qb::Rx<int> deposit{20};
    qb::Rx<int> duration{20};
    qb::Rx<double> total{0.0};
    qb::RxList<bid::rate_flexilease::Datum> rates;
    qb::TabState* proposalTabs = new qb::TabState(4, this);
    // Counts rate fetches. A fetch leaves the rates list as it is, so a test that needs rates
    // fills it itself.
    int rateLoads = 0;
    qb::RxList<crm::lead_detail::Engineer> assignedLeadEngineers;
    qb::RxList<crm::lead_detail::Engineer> assignedEngineers;
    qb::RxList<crm::lead_detail::Cover> installation;
    qb::RxList<crm::lead_document::Datum> reportFiles;
    // One entry per call: two addresses asked for together give one entry of two, and asked for
    // one by one they give two entries of one.
    QList<QStringList> downloads;  // what each download was given

    qb::TabState* surveyTabs = new qb::TabState(3, this);
    qb::RxList<crm::lead_detail::Surveyor> surveyors;
    qb::Rx<QString> userId;
    qb::RxList<crm::connection_list::Datum> connections;
    qb::RxList<crm::building_list::Datum> buildings;
    qb::RxList<crm::contact_person_list::Datum> engineers;
    TextFieldHolder buildingSearch;
    qb::Rx<QString> openBuilding;
    // Every survey operation called, in order ("connections", "buildings", "engineers",
    // "buildingDetail <id>", "buildingValue <id>").
    QStringList calls;
    // Held open by a test to see what waits for the building detail.
    ReportTestGate buildingDetailGate;

    QObject* hostObject() override { return this; }
    const qb::RxRead<QString>& isStatusCRM() override { return kind; }
    const qb::RxRead<QString>& statusSub() override { return stage; }
    const qb::RxRead<crm::lead_detail::DataDetail>& leadDetail() override { return lead; }
    const qb::RxRead<bid::bid_detail::BidDetail>& bidDetail() override { return bid; }
    const qb::RxRead<project::project_detail::ProjectDetail>& projectDetail() override { return project; }
    qb::TabState* controllerProposal() const override { return proposalTabs; }
    const qb::RxRead<bool>& isProductDirect() override { return productDirect; }
    const qb::RxRead<bool>& directProject() override { return direct; }
    const qb::RxRead<int>& depositAdjustment() override { return deposit; }
    const qb::RxRead<int>& durationAdjustment() override { return duration; }
    const qb::RxRead<double>& currentTotal() override { return total; }
    // The three setters write the field that the matching accessor returns, so the caller's own
    // change comes back to it, with no range check.
    void setDepositAdjustment(int percent) override { deposit = percent; }
    void setDurationAdjustment(int years) override { duration = years; }
    void setCurrentTotal(double value) override { total = value; }
    qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() override { return rates; }
    QCoro::Task<> fetchFlexileaseRate() override {
        ++rateLoads;
        co_return;
    }
    const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineerLead() override { return assignedLeadEngineers; }
    const qb::RxRead<QList<crm::lead_detail::Engineer>>& selectEngineer() override { return assignedEngineers; }
    const qb::RxRead<QList<crm::lead_detail::Cover>>& proposedInstallation() override { return installation; }
    const qb::RxRead<QList<crm::lead_document::Datum>>& engineerReportFile() override { return reportFiles; }
    QCoro::Task<> downloadAndSaveFiles(QWidget*, QStringList urls) override {
        downloads.append(urls);
        co_return;
    }

    qb::TabState* controllerSurvey() const override { return surveyTabs; }
    const qb::RxRead<QList<ReportSurveyor>>& surveyorApproved() override { return surveyors; }
    qb::Rx<QString>& idCreated() override { return userId; }
    QCoro::Task<> fetchContectionList() override {
        calls << QStringLiteral("connections");
        co_return;
    }
    QCoro::Task<> fetchLeadBuildingList() override {
        calls << QStringLiteral("buildings");
        co_return;
    }
    // The answer is true whatever the engineers list holds, so an empty list still counts as a
    // successful load.
    QCoro::Task<bool> fetchLeadContactPersonEngineerList() override {
        calls << QStringLiteral("engineers");
        co_return true;
    }
    const qb::RxRead<QList<crm::connection_list::Datum>>& gridLeadList() override { return connections; }
    const qb::RxRead<QList<crm::building_list::Datum>>& buildingList() override { return buildings; }
    const qb::RxRead<QList<crm::contact_person_list::Datum>>& contactPersonEngineerList() override { return engineers; }
    TextFieldHolder& searchBuilding() override { return buildingSearch; }
    const qb::RxRead<QString>& buildingId() override { return openBuilding; }
    QCoro::Task<bool> fetchLeadBuildingDetail() override {
        // Logged before the wait, so the entry is there while the gate still holds the operation,
        // and it names the building that was open at the call.
        calls << QStringLiteral("buildingDetail ") + openBuilding();
        co_await buildingDetailGate.wait();
        co_return true;
    }
    QCoro::Task<> fetchLeadBuildingValue() override {
        // Not gated, so an entry here while the detail is still held shows that the caller did not
        // wait for it.
        calls << QStringLiteral("buildingValue ") + openBuilding();
        co_return;
    }
    // Each opening takes the next ticket and makes the earlier ones stale. On a new host, opening
    // A gives 1 and then B gives 2, so a late answer holding ticket 1 can be told from the current
    // one.
    int beginBuildingOpening(const QString& id) override {
        openBuilding = id;
        return ++openings;
    }
    bool isLatestBuildingOpening(int ticket) const override { return ticket == openings; }
    int openings = 0;
    // Null means there are no write operations, so callers have to check the pointer before using
    // it.
    SurveyReportWrites* surveyWrites() override { return nullptr; }

    // The product overview twin's members.
    qb::RxList<CrmCostLine> harvest, convert, store, enjoy, accessories, standard, other;
    // Set by the test on their own, not summed from the lists above; lines and totals agree only
    // if the test makes them.
    qb::Rx<std::int64_t> harvestTotal{0}, convertTotal{0}, storeTotal{0}, enjoyTotal{0}, accessoriesTotal{0},
        standardTotal{0}, otherTotal{0};
    qb::Rx<QString> finalPrice;
    qb::RxList<crm::lead_document::Datum> quotations;
    const qb::RxRead<QList<CrmCostLine>>& harvestCost() override { return harvest; }
    const qb::RxRead<QList<CrmCostLine>>& convertCost() override { return convert; }
    const qb::RxRead<QList<CrmCostLine>>& storeCost() override { return store; }
    const qb::RxRead<QList<CrmCostLine>>& enjoyCost() override { return enjoy; }
    const qb::RxRead<QList<CrmCostLine>>& accessoriesCost() override { return accessories; }
    const qb::RxRead<QList<CrmCostLine>>& standardCost() override { return standard; }
    const qb::RxRead<QList<CrmCostLine>>& otherCost() override { return other; }
    const qb::RxRead<std::int64_t>& totalAmountHarvest() override { return harvestTotal; }
    const qb::RxRead<std::int64_t>& totalAmountConvert() override { return convertTotal; }
    const qb::RxRead<std::int64_t>& totalAmountStore() override { return storeTotal; }
    const qb::RxRead<std::int64_t>& totalAmountEnjoy() override { return enjoyTotal; }
    const qb::RxRead<std::int64_t>& totalAmountAccessories() override { return accessoriesTotal; }
    const qb::RxRead<std::int64_t>& totalAmountStandard() override { return standardTotal; }
    const qb::RxRead<std::int64_t>& totalAmountOther() override { return otherTotal; }
    const qb::RxRead<QString>& totalFinalPriceValue() override { return finalPrice; }
    const qb::RxRead<QList<crm::lead_document::Datum>>& quatationList() override { return quotations; }
};
