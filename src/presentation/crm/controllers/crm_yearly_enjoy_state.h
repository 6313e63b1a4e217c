#pragma once
// The yearly enjoy information and bills of one grid connection, bound to the connection's page
// (`CrmGridState::page`): opening another connection's page, or another record, empties it, the
// bill dialog's values with it.
#include "datalayers/models/crm/bill_list.h"
#include "infrastructure/component/atom/textfield/group_text_field.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QDate>
#include <QList>
#include <QMap>
#include <QString>

struct CrmYearlyEnjoyState : qb::Group<CrmYearlyEnjoyState> {
    using Group::Group;

    // Maps of `id` and `nameDateSource`.
    const QList<QMap<QString, QString>> dataSourceList{
        {{QStringLiteral("id"), QStringLiteral("1")}, {QStringLiteral("nameDateSource"), QStringLiteral("Energy Bill Data")}},
        {{QStringLiteral("id"), QStringLiteral("2")}, {QStringLiteral("nameDateSource"), QStringLiteral("Simulated Data")}},
        {{QStringLiteral("id"), QStringLiteral("3")},
         {QStringLiteral("nameDateSource"), QStringLiteral("Energy Accounting System")}}};
    qb::GroupRx<QString> dataSource;
    // "yyyy-MM-dd"; today until a bill is opened for editing (each opening of a page sets it).
    qb::GroupRx<QString> dateFormat{QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    qb::GroupRxList<crm::bill_list::Datum> billList;
    // The bill the edit dialog saves to; set only once that bill loaded.
    qb::GroupRx<QString> billId;
    // The add and edit dialogs share these; a new empty field after every change.
    GroupTextField lwbp;
    GroupTextField wbp;
    // A bill opened for editing is loading.
    qb::GroupRx<bool> isLoadingBill{false};
    // Sums over `billList`.
    qb::GroupRx<qint64> totalLwbp{0};
    qb::GroupRx<qint64> totalWbp{0};
    qb::GroupRx<qint64> totalAmountKwh{0};
    qb::GroupRx<qint64> totalAmountIdr{0};

    // ---- Outlive an opening ----
    // The date picker's view (0 months, 1 years), the user's.
    qb::Rx<int> isCalender{1};
};
