#pragma once
// The REST client of the bid stage: lists by stage, one bid, the offer and finance decisions,
// sales and proposal revisions, flexilease terms, the export, the rate table and the grid
// connections of a bid. The bid id is the one id of the lead, bid and project record.
#include "datalayers/service/local/cache_manager.h"
#include "platform/call_frame.h"

#include <QCoroTask>

struct GlobalResponse;
struct ExportModelResponse;
namespace bid::bid_list { struct BidListResponse; }
namespace bid::bid_detail { struct BidDetailResponseModel; }
namespace bid::rate_flexilease { struct BidRateFlexileaseResponse; }
namespace bid::connection_list { struct ConnectionListBidResponseModel; }

class BidService : public CacheManager {
public:
    BidService(QString urlApps, int pageSize) : urlApps(std::move(urlApps)), pageSize(pageSize) {}

    const QString urlApps;
    const int pageSize;

    // Stage "0" offer, "1" revised, "2" rejected, "3" approval; any other code the whole list.
    // The search text goes out as the client name and as the bid number.
    QCoro::Task<std::optional<bid::bid_list::BidListResponse>> fetchBidList(int page, const QString& stage,
                                                                           const QString& role, const QString& search,
                                                                           const QString& orderType,
                                                                           const QString& orderBy) const;
    QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>> fetchBidDetail(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitApprovedOffer(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitRejectedOffer(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitApprovedFinance(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitRejectedFinance(const QString& id) const;
    // Always 50 rows, whatever the page size.
    QCoro::Task<std::optional<bid::rate_flexilease::BidRateFlexileaseResponse>> fetchFlexileaseRate() const;
    QCoro::Task<std::optional<bid::connection_list::ConnectionListBidResponseModel>> fetchContectionListBid(
        const QString& id) const;
    // The lists are sent as the callers built them (JSON arrays of objects).
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateSalesRevision(const QString& id,
                                                                        const qb::Json& commission) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitSalesRevision(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateProposalRevisionCost(const QString& id, const qb::Json& cost,
                                                                               int discountPercent) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchUpdateProposalRevisionEngineer(const QString& id,
                                                                                   const qb::Json& engineer) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSubmitProposalRevision(const QString& id) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchFlexileaseOffer(const QString& id, const QString& durationYear,
                                                                    const QString& depositPercent) const;
    QCoro::Task<std::optional<ExportModelResponse>> fetchExportBid(const QString& role, const QString& orderType,
                                                                   const QString& orderBy) const;

    // The list, the detail and the connection list report an exception; the others are silent.
    qb::CallFrame alerting() const;
    qb::CallFrame silent() const;
};
