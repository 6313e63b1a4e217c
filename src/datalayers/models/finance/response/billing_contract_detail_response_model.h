#pragma once
// One billing contract with its items, project and bank.
#include "datalayers/models/finance/response/billing_record_parts.h"
#include "datalayers/models/global/paged_list.h"

namespace finance::billing_contract_detail {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using ContactAddress = ContactAddressT<ReplyTag>;
using Project = ProjectT<ReplyTag>;
using ItemItem = BillingItemT<ReplyTag, OptText, OptText>;
using ItemElement = ContractItemT<ReplyTag>;
// A bank account of the settings' table, every key a text.
using Bank = BankT<ReplyTag, OptText, OptText, OptText>;

// The contract list row's sixteen keys, then the bank named on the contract.
struct Data : ContractT<ReplyTag> {
    std::optional<Bank> bank;
    static constexpr auto fields =
        std::tuple_cat(ContractT<ReplyTag>::fields, std::tuple{qb::field("bank", &Data::bank)});
};

using BillingContractDetailResponseModel = Envelope<Data>;

}  // namespace finance::billing_contract_detail

namespace finance {
using BillingContractDetailResponseModel = billing_contract_detail::BillingContractDetailResponseModel;
}  // namespace finance
