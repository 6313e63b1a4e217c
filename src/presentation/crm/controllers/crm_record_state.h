#pragma once
// What the record loaders fill from an open lead, bid or project for the proposal, commission,
// flexilease, bid and project pages: the request lists that are sent back, the commission and
// deposit fields, the engineers, the cost lines by group with their totals, the final price and
// the proposed-installation pictures.
#include "datalayers/models/crm/lead_detail_response_model.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QString>

#include <cstdint>
#include <memory>

// The parts of a lead, bid and project record share their keys; the controller holds them in the
// lead reply's types, which keep every detail of any of the three (pictures and covers alike).
using CrmPicture = crm::lead_detail::Cover;
using CrmSurveyor = crm::lead_detail::Surveyor;
using CrmEngineer = crm::lead_detail::Engineer;

// One cost line of whichever record is open; `lineTotal` is the whole-rupiah total the record
// worked out (qty x price, or qty x the product's price for a bid); `unitPrice` is a lead's price
// as its record read it. A lead line whose price reads as no amount has neither (`unpriced`).
struct CrmCostLine {
    QString id;
    QString type;
    QString itemId;
    QString itemName;
    std::optional<qint64> qty;
    QString price;
    QString amount;
    std::int64_t lineTotal = 0;
    std::optional<std::int64_t> unitPrice;
    bool unpriced = false;
};

// A text field that views may keep while the controller puts a new one in place.
using CrmTextField = std::shared_ptr<TextEditingController>;

// A text field of the open record that the user edits (a discount, a deposit, an amount): each
// opening puts a fresh, empty one in place, as a record load does before it fills it.
class CrmRecordTextField : public TextFieldHolder, private qb::GroupMember {
    void reset() override { renew(); }
};

// Emptied by each opening.
struct CrmRecordState : qb::Group<CrmRecordState> {
    using Group::Group;
    // Sent as they came: rows {"type", "user_id"}, {"type", "item_id", "qty"} and
    // {"contact_id", "commission_percent", "commission_amount"}.
    qb::GroupRxList<qb::Json> engineerRequest;
    qb::GroupRxList<qb::Json> costRequest;
    qb::GroupRxList<qb::Json> commissionRequest;

    CrmRecordTextField discountPercent;
    // The record's surveyors whose `status` is "Approved", and one amount and one percent field
    // for each, in the same order.
    qb::GroupRxList<CrmSurveyor> surveyorApproved;
    qb::GroupRxList<CrmTextField> commissionAmountFields;
    qb::GroupRxList<CrmTextField> commissionPercentFields;
    qb::GroupRx<std::int64_t> commissionTotal{0};
    CrmRecordTextField depositMin;
    qb::GroupRx<int> depositMinValue{0};
    // True once a minimum deposit has been set.
    qb::GroupRx<bool> depositStatus{false};

    qb::GroupRxList<CrmPicture> proposedInstallation;
    qb::GroupRxList<CrmEngineer> selectEngineerLead;
    qb::GroupRxList<CrmEngineer> selectEngineer;

    // The cost lines by `type`, record order kept, and the whole-rupiah sum of each group.
    qb::GroupRxList<CrmCostLine> harvestCost;
    qb::GroupRxList<CrmCostLine> standardCost;
    qb::GroupRxList<CrmCostLine> enjoyCost;
    qb::GroupRxList<CrmCostLine> storeCost;
    qb::GroupRxList<CrmCostLine> accessoriesCost;
    qb::GroupRxList<CrmCostLine> convertCost;
    qb::GroupRxList<CrmCostLine> otherCost;
    qb::GroupRx<std::int64_t> totalAmountHarvest{0};
    qb::GroupRx<std::int64_t> totalAmountStandard{0};
    qb::GroupRx<std::int64_t> totalAmountEnjoy{0};
    qb::GroupRx<std::int64_t> totalAmountStore{0};
    qb::GroupRx<std::int64_t> totalAmountAccessories{0};
    qb::GroupRx<std::int64_t> totalAmountConvert{0};
    qb::GroupRx<std::int64_t> totalAmountOther{0};

    // Shown grouped with "."; sent with the dots removed (the VAT as typed).
    CrmRecordTextField amountFinal;
    CrmRecordTextField ppnField;
    qb::GroupRx<QString> totalFinalPriceValue;
    // False until a record loads, then false only for a record whose `lead_type` is "Indirect".
    qb::GroupRx<bool> isProductDirect{false};

    // True from "Change products" until the first reload after the shop has returned.
    qb::GroupRx<bool> isChangingProducts{false};
};

namespace crmrecord {
// A request list as the JSON array the services send.
inline qb::Json asArray(const QList<qb::Json>& rows) {
    qb::Json a = qb::Json::array();
    for (const auto& row : rows) a.push_back(row);
    return a;
}
}  // namespace crmrecord
