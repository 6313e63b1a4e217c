#pragma once
// The page of "/systemdata": the app bar over the menu pane with its one entry "System Data" and
// the customer-reference list; a row opens its detail page.
#include <QPointer>
#include <QWidget>

class ListSystemDataView;
class SystemdataController;

class SystemdataScreen : public QWidget {
    Q_OBJECT
public:
    explicit SystemdataScreen(QWidget* parent = nullptr);
    SystemdataController* controller() const { return controller_; }
    ListSystemDataView* list() const { return list_; }

private:
    QPointer<SystemdataController> controller_;
    ListSystemDataView* list_ = nullptr;
};
