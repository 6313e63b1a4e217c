#pragma once
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_form.h"
// Page 2 of the "Grid Connection" tab: the selected connection's data source, its bills and the
// summary of their sums with the yearly projection; in "Survey" the data source and the bills can
// be changed.
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QPointer>
#include <QWidget>

class QVBoxLayout;

class YearEnjoyInfoGridView : public QWidget {
    Q_OBJECT
public:
    explicit YearEnjoyInfoGridView(GridConnectionHost* controller, GridForm form = {}, QWidget* parent = nullptr);

private:
    void rebuild();

    GridHostRef controller_;
    GridForm form_;
    QVBoxLayout* column_ = nullptr;
};
