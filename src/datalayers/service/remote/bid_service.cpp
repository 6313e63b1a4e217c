/*
 * Builds the HTTP requests for bids and sends each through a CallFrame made for that one call. A
 * method assembles the path and the query or body, takes its frame from alerting() or silent(),
 * and returns the task that yields the decoded reply. Calls about one bid go through callWithId,
 * which gets the id beside the request; the list, the rate table and the export have no id and use
 * the frame directly. Nothing is kept between calls, so updating a revision and submitting it are
 * separate requests, and the caller decides their order.
 */
#include "datalayers/service/remote/bid_service.h"

#include "datalayers/models/bid/bid_detail_response_model.h"
#include "datalayers/models/bid/bid_list_response.h"
#include "datalayers/models/bid/bid_rate_flexilease_response.h"
#include "datalayers/models/bid/connection_list_bid_response_model.h"
#include "datalayers/models/global/export_model_response.h"
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/id_guard.h"

using qb::Request;
using qb::seg;

namespace {

// The code is compared as text, not as a number: "1" gives bid/revised/index, while "01" or an
// empty stage matches no case and falls through to bid/index. A new stage needs its line above
// that last return.
QString listPath(const QString& stage) {
    if (stage == u"0") return QStringLiteral("bid/offer/index");
    if (stage == u"1") return QStringLiteral("bid/revised/index");
    if (stage == u"2") return QStringLiteral("bid/rejected/index");
    if (stage == u"3") return QStringLiteral("bid/approval/index");
    return QStringLiteral("bid/index");
}

}  // namespace

// Differs from silent() only in the policy flag. The frame is built anew from urlApps, so changing
// the policy here affects just the calls that ask for this frame.
qb::CallFrame BidService::alerting() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = true});
}

qb::CallFrame BidService::silent() const { return qb::CallFrame(urlApps); }

// Stage selects the path and is not sent as a parameter. With stage "1", page 2 and a page size of
// 20, the request is bid/revised/index with page=2 and q_paging=20. The search text fills two
// parameters, so both must change together.
QCoro::Task<std::optional<bid::bid_list::BidListResponse>> BidService::fetchBidList(
    int page, const QString& stage, const QString& role, const QString& search, const QString& orderType,
    const QString& orderBy) const {
    return alerting().call<bid::bid_list::BidListResponse>(Request::get(listPath(stage),
                                                                        {{"page", QString::number(page)},
                                                                         {"q_paging", QString::number(pageSize)},
                                                                         {"q_role", role},
                                                                         {"q_client_name", search},
                                                                         {"q_order_type", orderType},
                                                                         {"q_order_by", orderBy},
                                                                         {"q_bid_no", search}},
                                                                        false));
}

// The request, with the encoded id in its path, is built before callWithId runs; the plain id
// therefore travels as an argument of its own.
QCoro::Task<std::optional<bid::bid_detail::BidDetailResponseModel>> BidService::fetchBidDetail(
    const QString& id) const {
    return qb::callWithId<bid::bid_detail::BidDetailResponseModel>(
        alerting(), id, Request::get("bid/" + seg(id) + "/show", {}, false));
}

// Shared by the six approve, reject and submit calls. Here stage is a word of the path, not the
// digit code that listPath takes: "offer", "42" and "approve" give a POST to bid/offer/42/approve.
// The path carries the whole decision, so the request has no body.
static QCoro::Task<std::optional<GlobalResponse>> decision(const qb::CallFrame& frame, const QString& stage,
                                                           const QString& id, const char* verb) {
    return qb::callWithId<GlobalResponse>(frame, id,
                                          Request::postEmpty("bid/" + stage + "/" + seg(id) + "/" + verb));
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchSubmitApprovedOffer(const QString& id) const {
    return decision(silent(), "offer", id, "approve");
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchSubmitRejectedOffer(const QString& id) const {
    return decision(silent(), "offer", id, "reject");
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchSubmitApprovedFinance(const QString& id) const {
    return decision(silent(), "approval", id, "approve");
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchSubmitRejectedFinance(const QString& id) const {
    return decision(silent(), "approval", id, "reject");
}

// Only the row count is sent, without a page number, so this asks for a single page.
QCoro::Task<std::optional<bid::rate_flexilease::BidRateFlexileaseResponse>> BidService::fetchFlexileaseRate() const {
    return silent().call<bid::rate_flexilease::BidRateFlexileaseResponse>(
        Request::get("flexilease_rate/index", {{"q_paging", "50"}}, false));
}

// The id is a query value here, not a path segment, so it is passed without seg. It still goes
// through callWithId like the calls that have it in the path.
QCoro::Task<std::optional<bid::connection_list::ConnectionListBidResponseModel>> BidService::fetchContectionListBid(
    const QString& id) const {
    return qb::callWithId<bid::connection_list::ConnectionListBidResponseModel>(
        alerting(), id, Request::get("lead/connection/index", {{"q_lead_id", id}, {"q_paging", "100"}}, true));
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchUpdateSalesRevision(const QString& id,
                                                                                const qb::Json& commission) const {
    qb::Json body = qb::Json::object();
    body["commission"] = commission;
    return qb::callWithId<GlobalResponse>(silent(), id,
                                          Request::putJson("bid/sales_revision/" + seg(id) + "/update", body));
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchSubmitSalesRevision(const QString& id) const {
    return decision(silent(), "sales_revision", id, "submit");
}

// The cost list and the discount travel in one body, so a caller changing one must supply the
// other too. The discount is a JSON number in whole percent: 10 is sent as 10, not as "10".
QCoro::Task<std::optional<GlobalResponse>> BidService::fetchUpdateProposalRevisionCost(const QString& id,
                                                                                       const qb::Json& cost,
                                                                                       int discountPercent) const {
    qb::Json body = qb::Json::object();
    body["cost"] = cost;
    body["discount_percent"] = discountPercent;
    return qb::callWithId<GlobalResponse>(
        silent(), id, Request::putJson("bid/proposal_revision/" + seg(id) + "/cost/update", body));
}

// Engineer data has a path of its own and is not part of the cost update; a caller that changed
// both makes two requests.
QCoro::Task<std::optional<GlobalResponse>> BidService::fetchUpdateProposalRevisionEngineer(
    const QString& id, const qb::Json& engineer) const {
    qb::Json body = qb::Json::object();
    body["engineer"] = engineer;
    return qb::callWithId<GlobalResponse>(
        silent(), id, Request::putJson("bid/proposal_revision/" + seg(id) + "/engineer/update", body));
}

QCoro::Task<std::optional<GlobalResponse>> BidService::fetchSubmitProposalRevision(const QString& id) const {
    return decision(silent(), "proposal_revision", id, "submit");
}

// Unlike the revision updates this is a form, so the duration and the deposit percentage go out as
// the texts given, with no conversion or range check here.
QCoro::Task<std::optional<GlobalResponse>> BidService::fetchFlexileaseOffer(const QString& id,
                                                                            const QString& durationYear,
                                                                            const QString& depositPercent) const {
    return qb::callWithId<GlobalResponse>(
        silent(), id,
        Request::putForm("bid/flexilease/" + seg(id) + "/update",
                         {{"flexilease_duration_year", durationYear}, {"deposit_percent", depositPercent}}));
}

// Takes neither stage, search nor page, so the export request does not carry the filters last
// given to fetchBidList, only the role and the sort order.
QCoro::Task<std::optional<ExportModelResponse>> BidService::fetchExportBid(const QString& role,
                                                                          const QString& orderType,
                                                                          const QString& orderBy) const {
    return silent().call<ExportModelResponse>(
        Request::get("bid/export", {{"q_role", role}, {"q_order_type", orderType}, {"q_order_by", orderBy}}, true));
}
