#pragma once
// The body of the finance screen: the side menu beside the chosen list, under the waiting veil
// of a contract row that is opening.
#include <QWidget>

class FinaceMenu;
class FinanceContent;
class FinanceController;
class LoadingWaitingDetail;
class WaitingVeil;

class OrganismFinance : public QWidget {
    Q_OBJECT
public:
    explicit OrganismFinance(FinanceController* controller, QWidget* parent = nullptr);
    FinaceMenu* menu() const { return menu_; }
    FinanceContent* content() const { return content_; }
    // Null while no veil shows.
    LoadingWaitingDetail* veil() const;

private:
    FinaceMenu* menu_ = nullptr;
    FinanceContent* content_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
