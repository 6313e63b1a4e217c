#pragma once
// The technical specification of a grid connection.
#include "platform/rx.h"

#include <QStringList>

struct CrmTechnicalState {
    const QStringList voltagePhaseList{QStringLiteral("220 V - 1 Phase"), QStringLiteral("380 V - 3 Phase"),
                                       QStringLiteral("20 kV - 3 Phase")};
    qb::Rx<QString> voltagePhase;
};
