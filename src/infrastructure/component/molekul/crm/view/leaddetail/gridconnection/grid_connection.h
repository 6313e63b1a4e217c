#pragma once
// The "Grid Connection" tab of the lead detail page: the page of `gridPageIndex` (0 the list, 1
// the technical specification, 2 the yearly enjoy information, anything else nothing), made anew
// on every change so the list reloads on every return. A new tab (a record opened) starts on the
// list. `form` says how the pages draw their fields (the CRM's by default).
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_form.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QPointer>
#include <QWidget>


class GridConnection : public QWidget {
    Q_OBJECT
public:
    explicit GridConnection(GridConnectionHost* controller, GridForm form = {}, QWidget* parent = nullptr);
    QWidget* page() const { return page_; }

private:
    void showPage();

    GridHostRef controller_;
    GridForm form_;
    QWidget* page_ = nullptr;
};
