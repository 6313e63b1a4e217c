#pragma once
// Page 0 of the "Grid Connection" tab: the search row with "Add Connection", then the connection
// cards or the empty state. Building it starts a load of the list.
#include <QPointer>
#include <QSet>
#include <QWidget>

class CrmController;
class QVBoxLayout;

class GridConnectionView : public QWidget {
    Q_OBJECT
public:
    explicit GridConnectionView(CrmController* controller, QWidget* parent = nullptr);

private:
    void rebuild();

    QPointer<CrmController> controller_;
    QWidget* addButton_ = nullptr;
    QVBoxLayout* list_ = nullptr;
    QSet<QString> expanded_;
};
