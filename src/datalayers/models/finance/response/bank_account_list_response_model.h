#pragma once
// One page of the bank accounts kept in the settings: the finance pickers and the settings'
// bank account table read it.
#include "datalayers/models/finance/response/billing_record_parts.h"
#include "datalayers/models/global/paged_list.h"

namespace finance::bank_account_list {

struct ReplyTag;

// One bank account; its stamps are date-times.
using Datum = BankT<ReplyTag, OptText, qb::Any, OptStamp>;
// `prev` and `next` keep whatever came.
using Links = PageLinks;
using Data = PagedList<Datum, Links>;
using BankAccountListResponseModel = Envelope<Data>;

}  // namespace finance::bank_account_list

namespace finance {
using BankAccountListResponseModel = bank_account_list::BankAccountListResponseModel;
}  // namespace finance
