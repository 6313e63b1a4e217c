#pragma once
// The yearly enjoy information and bills of a grid connection.
#include "datalayers/models/crm/bill_list.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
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
    qb::RxList<crm::bill_list::Datum> billList;
    // The bill the edit dialog saves to; set only once that bill loaded.
    qb::Rx<QString> billId;
    // The add and edit dialogs share these; a new empty field after every change.
    TextFieldHolder lwbp;
    TextFieldHolder wbp;
    // Sums over `billList`.
    qb::Rx<qint64> totalLwbp{0};
    qb::Rx<qint64> totalWbp{0};
    qb::Rx<qint64> totalAmountKwh{0};
    qb::Rx<qint64> totalAmountIdr{0};
};
