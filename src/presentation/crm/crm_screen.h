#pragma once
// The page of "/crm": the app bar "CRM" over the menu pane and the content of the chosen entry.
#include <QPointer>
#include <QWidget>

class CrmController;
class GlobalAppBar;

class CrmScreen : public QWidget {
    Q_OBJECT
public:
    explicit CrmScreen(QWidget* parent = nullptr);
    CrmController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }

private:
    QPointer<CrmController> controller_;
    GlobalAppBar* appBar_ = nullptr;
};
