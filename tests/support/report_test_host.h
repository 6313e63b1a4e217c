#pragma once
// A record controller of its own for the report pages: the proposal report's members as plain
// fields, the way a bid or project controller offers them.
#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "datalayers/models/crm/lead_document_response_model.h"
#include "datalayers/models/project/project_detail_response_model.h"
#include "platform/rx.h"
#include "platform/tab_state.h"
#include "presentation/crm/controllers/crm_record_state.h"
#include "presentation/crm/controllers/proposal_report_host.h"

#include <QObject>

class ReportTestHost : public QObject, public ProposalReportHost {
public:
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
    int rateLoads = 0;

    QObject* hostObject() override { return this; }
    qb::Rx<QString>& isStatusCRM() override { return kind; }
    qb::Rx<QString>& statusSub() override { return stage; }
    qb::Rx<crm::lead_detail::DataDetail>& leadDetail() override { return lead; }
    qb::Rx<bid::bid_detail::BidDetail>& bidDetail() override { return bid; }
    qb::Rx<project::project_detail::ProjectDetail>& projectDetail() override { return project; }
    qb::TabState* controllerProposal() const override { return proposalTabs; }
    qb::Rx<bool>& isProductDirect() override { return productDirect; }
    qb::Rx<bool>& directProject() override { return direct; }
    qb::Rx<int>& depositAdjustment() override { return deposit; }
    qb::Rx<int>& durationAdjustment() override { return duration; }
    qb::Rx<double>& currentTotal() override { return total; }
    qb::RxList<bid::rate_flexilease::Datum>& flexiLeaseRate() override { return rates; }
    QCoro::Task<> fetchFlexileaseRate() override {
        ++rateLoads;
        co_return;
    }

    // The product overview twin's members.
    qb::RxList<CrmCostLine> harvest, convert, store, enjoy, accessories, standard, other;
    qb::Rx<std::int64_t> harvestTotal{0}, convertTotal{0}, storeTotal{0}, enjoyTotal{0}, accessoriesTotal{0},
        standardTotal{0}, otherTotal{0};
    qb::Rx<QString> finalPrice;
    qb::RxList<crm::lead_document::Datum> quotations;
    qb::RxList<CrmCostLine>& harvestCost() override { return harvest; }
    qb::RxList<CrmCostLine>& convertCost() override { return convert; }
    qb::RxList<CrmCostLine>& storeCost() override { return store; }
    qb::RxList<CrmCostLine>& enjoyCost() override { return enjoy; }
    qb::RxList<CrmCostLine>& accessoriesCost() override { return accessories; }
    qb::RxList<CrmCostLine>& standardCost() override { return standard; }
    qb::RxList<CrmCostLine>& otherCost() override { return other; }
    qb::Rx<std::int64_t>& totalAmountHarvest() override { return harvestTotal; }
    qb::Rx<std::int64_t>& totalAmountConvert() override { return convertTotal; }
    qb::Rx<std::int64_t>& totalAmountStore() override { return storeTotal; }
    qb::Rx<std::int64_t>& totalAmountEnjoy() override { return enjoyTotal; }
    qb::Rx<std::int64_t>& totalAmountAccessories() override { return accessoriesTotal; }
    qb::Rx<std::int64_t>& totalAmountStandard() override { return standardTotal; }
    qb::Rx<std::int64_t>& totalAmountOther() override { return otherTotal; }
    qb::Rx<QString>& totalFinalPriceValue() override { return finalPrice; }
    qb::RxList<crm::lead_document::Datum>& quatationList() override { return quotations; }
};
