#pragma once
// The CRM menu pane: "Leads", "Bid" and "Project". A tap resets the entry's search, sort and
// selection, reloads its list (the page last shown) and shows it.
#include <QPointer>
#include <QWidget>

class CrmController;
class MenuItem;
class QVBoxLayout;

class CardMenuCRM : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuCRM(CrmController* controller, QWidget* parent = nullptr);
    // The entries, in menu order.
    QList<MenuItem*> items() const { return items_; }
    // What a tap on entry `index` does.
    static void select(CrmController* controller, int index);

private:
    void rebuild();
    QPointer<CrmController> controller_;
    QVBoxLayout* column_ = nullptr;
    QList<MenuItem*> items_;
};
