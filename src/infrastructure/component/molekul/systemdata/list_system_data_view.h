#pragma once
// The customer references the user may watch: the search box over the painted rows (site name,
// sites, capacity, harvest ratio), a ring while loading, and the no-access line while the user's
// company is unknown. A row opens its detail page.
#include <QPointer>
#include <QWidget>

class CircularProgress;
class QLabel;
class QListView;
class SystemdataController;
class SystemdataRowModel;

class ListSystemDataView : public QWidget {
    Q_OBJECT
public:
    explicit ListSystemDataView(SystemdataController* controller, QWidget* parent = nullptr);
    QListView* list() const { return list_; }
    SystemdataRowModel* model() const { return model_; }

private:
    void showRows();
    void showState();
    QPointer<SystemdataController> c_;
    QListView* list_ = nullptr;
    SystemdataRowModel* model_ = nullptr;
    QWidget* header_ = nullptr;
    QLabel* noAccess_ = nullptr;
    CircularProgress* busy_ = nullptr;
};
