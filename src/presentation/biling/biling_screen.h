#pragma once
// The page of "/biling": the app bar "Billing" (busy while a list, a contract or an invoice
// loads) over the menu pane and the chosen list.
#include <QPointer>
#include <QWidget>

class BilingController;
class GlobalAppBar;
class OrganismBiling;

class BilingScreen : public QWidget {
    Q_OBJECT
public:
    explicit BilingScreen(QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismBiling* body() const { return body_; }

private:
    QPointer<BilingController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismBiling* body_ = nullptr;
};
