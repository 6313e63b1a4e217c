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
    qb::RxList<crm::lead_detail::Engineer> assignedLeadEngineers;
    qb::RxList<crm::lead_detail::Engineer> assignedEngineers;
    qb::RxList<crm::lead_detail::Cover> installation;
    qb::RxList<crm::lead_document::Datum> reportFiles;
    QList<QStringList> downloads;  // what each download was given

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
    qb::RxList<crm::lead_detail::Engineer>& selectEngineerLead() override { return assignedLeadEngineers; }
    qb::RxList<crm::lead_detail::Engineer>& selectEngineer() override { return assignedEngineers; }
    qb::RxList<crm::lead_detail::Cover>& proposedInstallation() override { return installation; }
    qb::RxList<crm::lead_document::Datum>& engineerReportFile() override { return reportFiles; }
    QCoro::Task<> downloadAndSaveFiles(QWidget*, QStringList urls) override {
        downloads.append(urls);
        co_return;
    }
};
