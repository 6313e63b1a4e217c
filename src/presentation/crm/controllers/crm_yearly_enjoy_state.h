#pragma once
// The yearly enjoy information and bills of a grid connection.
#include "platform/rx.h"

#include <QList>
#include <QMap>
#include <QString>

struct CrmYearlyEnjoyState {
    // Maps of `id` and `nameDateSource`.
    const QList<QMap<QString, QString>> dataSourceList{
        {{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("nameDateSource"), QStringLiteral("Energy Bill Data")}},
        {{QStringLiteral("id"), QStringLiteral("2")}, {QStringLiteral("nameDateSource"), QStringLiteral("Simulated Data")}},
        {{QStringLiteral("id"), QStringLiteral("3")},
         {QStringLiteral("nameDateSource"), QStringLiteral("Energy Accounting System")}}};
    qb::Rx<QString> dataSource;
    qb::Rx<int> isCalender{1};
    // "yyyy-MM-dd"; today once the controller starts.
    qb::Rx<QString> dateFormat;
};
