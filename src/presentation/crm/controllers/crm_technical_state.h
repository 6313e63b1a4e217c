#pragma once
// The technical specification page of one grid connection, bound to the connection's page
// (`CrmGridState::page`): opening another connection's page, or another record, empties it.
#include "datalayers/models/crm/rate_list.h"
#include "infrastructure/component/atom/textfield/group_text_field.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QStringList>

struct CrmTechnicalState : qb::Group<CrmTechnicalState> {
    // `units`: what `unitList` offers before a specification is loaded.
    explicit CrmTechnicalState(qb::OpenRecord& page, QStringList units = {}) : Group(page), unitList(std::move(units)) {}

    const QStringList voltagePhaseList{QStringLiteral("220 V - 1 Phase"), QStringLiteral("380 V - 3 Phase"),
                                       QStringLiteral("20 kV - 3 Phase")};
    qb::GroupRx<QString> voltagePhase;
    // The chosen tariff group's id (sent as `ts_rate_id`).
    qb::GroupRx<QString> rateId;
    // Digits grouped with "." as typed; a new field on every load.
    GroupTextField powerCapacity;
    qb::GroupRxList<QString> unitList;
    qb::GroupRx<QString> powerUnit;
    // The heading of the technical data and yearly enjoy pages.
    qb::GroupRx<QString> connectionNameDetail;

    // ---- Outlive an opening ----
    // The tariff groups, one table for every connection.
    qb::RxList<crm::rate_list::Datum> rateList;
    // The busy flag of the controller's own save.
    qb::Rx<bool> isSavingSpecification{false};
};
