#pragma once
// The page of "/finance": the app bar "Finance" over the menu pane and the chosen list, laid
// over the maker's logo.
#include <QPointer>
#include <QWidget>

class FinanceController;
class GlobalAppBar;
class OrganismFinance;

class FinanceScreen : public QWidget {
    Q_OBJECT
public:
    explicit FinanceScreen(QWidget* parent = nullptr);
    FinanceController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismFinance* body() const { return body_; }

private:
    QPointer<FinanceController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismFinance* body_ = nullptr;
};
