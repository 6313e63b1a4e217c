#pragma once
// The body of the billing screen: the side menu beside the chosen list, under the waiting veil
// while a contract or an invoice loads.
#include <QWidget>

class BilingContent;
class BilingController;
class BilingMenu;
class LoadingWaitingDetail;
class WaitingVeil;

class OrganismBiling : public QWidget {
    Q_OBJECT
public:
    explicit OrganismBiling(BilingController* controller, QWidget* parent = nullptr);
    BilingMenu* menu() const { return menu_; }
    BilingContent* content() const { return content_; }
    // Null while no veil shows.
    LoadingWaitingDetail* veil() const;

private:
    BilingMenu* menu_ = nullptr;
    BilingContent* content_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
