#pragma once
// One bill of the yearly enjoy page: its month, in "Survey" its delete and edit icons, and its
// LWBP, WBP, kWh and rupiah figures.
#include "datalayers/models/crm/bill_list.h"

#include <QPointer>
#include <QWidget>

class CrmController;

class BillWidget : public QWidget {
    Q_OBJECT
public:
    BillWidget(CrmController* controller, crm::bill_list::Datum bill, QWidget* parent = nullptr);

private:
    QPointer<CrmController> controller_;
    crm::bill_list::Datum bill_;
};
