// The readers and writers of the survey and grid-connection replies, instantiated here once.
#include "datalayers/models/crm/add_image.h"
#include "datalayers/models/crm/bill_detail.h"
#include "datalayers/models/crm/bill_list.h"
#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/building_list.h"
#include "datalayers/models/crm/calculation_detail.h"
#include "datalayers/models/crm/connection_add.h"
#include "datalayers/models/crm/connection_list.h"
#include "datalayers/models/crm/contact_person_list.h"
#include "datalayers/models/crm/other_detail.h"
#include "datalayers/models/crm/rate_list.h"
#include "datalayers/models/crm/connection_technical_data.h"
#include "datalayers/models/crm/year_enjoy.h"
#include "platform/money.h"

// Defines both members of a reply record by handing over to the generic reader and writer, which
// work from the record's field table. Reply is used unqualified, so the macro has to be expanded
// inside the record's own namespace, with its full definition included above. A reply that
// declares this pair needs one expansion: without it the link fails, and a second one is a
// redefinition.
#define CRM_REPLY_IO(Reply)                                                   \
    std::optional<Reply> Reply::fromJson(const qb::Json& j) {                 \
        return qb::fromJson<Reply>(j);                                        \
    }                                                                         \
    qb::Json Reply::toJson() const {                                          \
        return qb::toJson(*this);                                             \
    }

namespace crm {

namespace building_list { CRM_REPLY_IO(LeadBuildingListResponseModel) }
namespace building_detail { CRM_REPLY_IO(LeadBuildingDetailResponseModel) }
namespace contact_person_list { CRM_REPLY_IO(LeadContactEngineerLeadListResponseModel) }
namespace calculation_detail { CRM_REPLY_IO(LeadBuildingSubcategoryCalculationDetailResponseModel) }
namespace other_detail { CRM_REPLY_IO(LeadBuildingSubcategoryOtherDetailResponse) }
namespace add_image { CRM_REPLY_IO(AddImageResponseModel) }
namespace connection_list { CRM_REPLY_IO(ConnectionListResponseModel) }
namespace technical_data { CRM_REPLY_IO(LeadConnectionDetailTechnicalSpesificationResponseModel) }
namespace year_enjoy { CRM_REPLY_IO(LeadConnectionDetailYearEnjoyResponseModel) }
namespace bill_list { CRM_REPLY_IO(LeadConnectionDetailBillResponseModel) }
namespace bill_detail { CRM_REPLY_IO(LeadConnectionEditDetailBillResponseModel) }
namespace connection_add { CRM_REPLY_IO(ConnectionAddResponseModel) }
namespace rate_list { CRM_REPLY_IO(RateResponseModel) }

// Adds up one text column of the bills, chosen by a member pointer, so the same loop serves
// different amounts. Bills of 100, no value and 250 give 350. An empty list, or one without a
// single value, gives 0 rather than nothing.
std::optional<qint64> bill_list::billTotal(const QList<Datum>& bills, OptText Datum::*value) {
    qint64 sum = 0;
    for (const auto& bill : bills) {
        const auto& text = bill.*value;
        // A missing amount counts as zero, while a text that is present but not readable as a
        // whole amount voids the total below.
        if (!text) continue;
        const auto amount = qb::wholeAmount(*text);
        // The test of amount must come first, since the addition dereferences it. On overflow the
        // builtin leaves a wrapped value in sum, which is dropped by returning nothing.
        if (!amount || __builtin_add_overflow(sum, *amount, &sum)) return std::nullopt;
    }
    return sum;
}

}  // namespace crm
