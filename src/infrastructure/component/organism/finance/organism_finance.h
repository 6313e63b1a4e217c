#pragma once
// The body of the finance screen: the side menu beside the chosen list.
#include <QWidget>

class FinaceMenu;
class FinanceContent;
class FinanceController;

class OrganismFinance : public QWidget {
    Q_OBJECT
public:
    explicit OrganismFinance(FinanceController* controller, QWidget* parent = nullptr);
    FinaceMenu* menu() const { return menu_; }
    FinanceContent* content() const { return content_; }

private:
    FinaceMenu* menu_ = nullptr;
    FinanceContent* content_ = nullptr;
};
