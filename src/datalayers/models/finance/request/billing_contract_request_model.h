#pragma once
// The bodies of the contract store and update and of the contract's item additions.
#include "datalayers/models/finance/request/request_body.h"

namespace finance {

// The contract store and update; the three dates are written "dd-MM-yyyy" by the caller.
struct BillingContractRequestModel {
    std::optional<QString> projectId;
    std::optional<QString> number;
    std::optional<QString> status;
    std::optional<QString> contractDate;
    std::optional<QString> startDate;
    std::optional<QString> endDate;
    std::optional<double> plnPrice;
    std::optional<double> discount;
    std::optional<double> vat;
    std::optional<QString> bankId;
    static constexpr auto fields = std::tuple{
        qb::field("project_id", &BillingContractRequestModel::projectId),
        qb::field("number", &BillingContractRequestModel::number),
        qb::field("status", &BillingContractRequestModel::status),
        qb::field("contract_date", &BillingContractRequestModel::contractDate),
        qb::field("start_date", &BillingContractRequestModel::startDate),
        qb::field("end_date", &BillingContractRequestModel::endDate),
        qb::field("pln_price", &BillingContractRequestModel::plnPrice),
        qb::field("discount", &BillingContractRequestModel::discount),
        qb::field("vat", &BillingContractRequestModel::vat),
        qb::field("bank_id", &BillingContractRequestModel::bankId)};
    FINANCE_REQUEST_BODY
};

// A harvest ("Rent") item added to a contract.
struct HarvestItemRequestModel {
    std::optional<QString> billingItemId;
    std::optional<QString> type;
    static constexpr auto fields = std::tuple{
        qb::field("billing_item_id", &HarvestItemRequestModel::billingItemId),
        qb::field("type", &HarvestItemRequestModel::type)};
    FINANCE_REQUEST_BODY
};

// A maintenance item added to a contract; its price is a real.
struct MaintenanceItemRequestModel {
    std::optional<QString> billingItemId;
    std::optional<qint64> qty;
    std::optional<QString> unit;
    std::optional<double> price;
    std::optional<QString> type;
    static constexpr auto fields = std::tuple{
        qb::field("billing_item_id", &MaintenanceItemRequestModel::billingItemId),
        qb::field("qty", &MaintenanceItemRequestModel::qty),
        qb::field("unit", &MaintenanceItemRequestModel::unit),
        qb::field("price", &MaintenanceItemRequestModel::price),
        qb::field("type", &MaintenanceItemRequestModel::type)};
    FINANCE_REQUEST_BODY
};

}  // namespace finance
