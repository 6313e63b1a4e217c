#pragma once
// The project pane of a customer reference's detail page: the project rows (display name,
// project id, capacity, online dot), the time of the last update with its refresh button, and the
// export button with its dialog.
#include <QPointer>
#include <QWidget>

class QLabel;
class QListView;
class SystemdataController;
class SystemdataRowModel;

class SystemDataDetailList : public QWidget {
    Q_OBJECT
public:
    explicit SystemDataDetailList(SystemdataController* controller, QWidget* parent = nullptr);
    QListView* list() const { return list_; }
    // "Export Excel System Data": the projects to tick, the date button, "Cancel" and "Print".
    void openExportDialog();

private:
    void showRows();
    void openExportDatePicker(QWidget* dateButton);
    QPointer<SystemdataController> c_;
    QListView* list_ = nullptr;
    SystemdataRowModel* model_ = nullptr;
    QLabel* lastUpdate_ = nullptr;
    int exportRoute_ = 0;
    int pickerRoute_ = 0;
};
