#pragma once
// Page 0 of the "Grid Connection" tab: the search row with "Add Connection", then the connection
// cards or the empty state; a host whose rules hide the list shows an empty area. Building it
// starts a load of the list.
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QPointer>
#include <QSet>
#include <QWidget>

class QVBoxLayout;

class GridConnectionView : public QWidget {
    Q_OBJECT
public:
    explicit GridConnectionView(GridConnectionHost* controller, QWidget* parent = nullptr);

private:
    void rebuild();

    GridHostRef controller_;
    QWidget* header_ = nullptr;
    QWidget* scroll_ = nullptr;
    QWidget* addButton_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QSet<QString> expanded_;
};
