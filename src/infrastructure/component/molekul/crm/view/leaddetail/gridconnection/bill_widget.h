#pragma once
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_form.h"
// One bill of the yearly enjoy page: its month, in "Survey" its delete and edit icons, and its
// LWBP, WBP, kWh and rupiah figures.
#include "presentation/crm/controllers/grid_connection_host.h"
#include "datalayers/models/crm/bill_list.h"

#include <QPointer>
#include <QWidget>


class BillWidget : public QWidget {
    Q_OBJECT
public:
    BillWidget(GridConnectionHost* controller, crm::bill_list::Datum bill, GridForm form = {}, QWidget* parent = nullptr);

private:
    GridHostRef controller_;
    crm::bill_list::Datum bill_;
};
