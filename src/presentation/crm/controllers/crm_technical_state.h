#pragma once
// The technical specification of a grid connection.
#include "datalayers/models/crm/rate_list.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "platform/rx.h"

#include <QStringList>

struct CrmTechnicalState {
    const QStringList voltagePhaseList{QStringLiteral("220 V - 1 Phase"), QStringLiteral("380 V - 3 Phase"),
                                       QStringLiteral("20 kV - 3 Phase")};
    qb::Rx<QString> voltagePhase;
    // The tariff groups and the chosen one's id (sent as `ts_rate_id`).
    qb::RxList<crm::rate_list::Datum> rateList;
    qb::Rx<QString> rateId;
    // Digits grouped with "." as typed; a new field on every load.
    TextFieldHolder powerCapacity;
    qb::RxList<QString> unitList;
    qb::Rx<QString> powerUnit;
    // The heading of the technical data and yearly enjoy pages.
    qb::Rx<QString> connectionNameDetail;
    qb::Rx<bool> isSavingSpecification{false};
};
