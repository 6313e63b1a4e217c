#pragma once
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_form.h"
// Page 1 of the "Grid Connection" tab: the selected connection's tariff group, power capacity
// with its unit, and voltage and phase, with "Back" and "Save".
#include "presentation/crm/controllers/grid_connection_host.h"
#include <QPointer>
#include <QWidget>

class QHBoxLayout;
class QVBoxLayout;

class TechnicalSpesificationGridView : public QWidget {
    Q_OBJECT
public:
    explicit TechnicalSpesificationGridView(GridConnectionHost* controller, GridForm form = {}, QWidget* parent = nullptr);

private:
    void rebuildRates();
    void rebuildCapacity();
    void rebuildUnits();
    void rebuildVoltage();
    void rebuildButtons();

    GridHostRef controller_;
    GridForm form_;
    QVBoxLayout* rateSlot_ = nullptr;
    QVBoxLayout* capacitySlot_ = nullptr;
    QVBoxLayout* unitSlot_ = nullptr;
    QVBoxLayout* voltageSlot_ = nullptr;
    QHBoxLayout* buttons_ = nullptr;
};
