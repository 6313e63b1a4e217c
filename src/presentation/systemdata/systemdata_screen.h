#pragma once
// The page of "/systemdata": the app bar over the menu pane with its one entry "System Data" and
// the customer-reference list; a row opens its detail page.
#include <QPointer>
#include <QWidget>

class ListSystemDataView;
class LoadingWaitingDetail;
class SystemdataController;
class WaitingVeil;

class SystemdataScreen : public QWidget {
    Q_OBJECT
public:
    explicit SystemdataScreen(QWidget* parent = nullptr);
    SystemdataController* controller() const { return controller_; }
    ListSystemDataView* list() const { return list_; }
    // The waiting veil over the list, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    QPointer<SystemdataController> controller_;
    ListSystemDataView* list_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
