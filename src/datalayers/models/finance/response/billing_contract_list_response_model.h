#pragma once
// One page of billing contracts, each with its items and project (no bank).
#include "datalayers/models/finance/response/billing_record_parts.h"
#include "datalayers/models/finance/response/link_paging_response.h"

namespace finance::billing_contract_list {

// Gives the shared-shape parts below types of this reply's own.
struct ReplyTag;

using ContactAddress = ContactAddressT<ReplyTag>;
using Project = ProjectT<ReplyTag>;
using ItemItem = BillingItemT<ReplyTag, OptText, OptText>;
using ItemElement = ContractItemT<ReplyTag>;
using Datum = ContractT<ReplyTag>;
using Links = TextLinksT<ReplyTag>;
// `data` is a list only: an object in its place makes the reply unreadable.
using Data = PagedList<Datum, Links>;
using BillingContractListResponseModel = Envelope<Data>;

}  // namespace finance::billing_contract_list

namespace finance {
using BillingContractListResponseModel = billing_contract_list::BillingContractListResponseModel;
}  // namespace finance
