#pragma once
// The body of the CRM page: the menu pane beside the content pane, under a waiting veil while a
// record loads.
#include <QPointer>
#include <QWidget>

class CrmController;
class CardContentCRM;
class CardMenuCRM;
class LoadingWaitingDetail;
class WaitingVeil;

class OrganismCRM : public QWidget {
    Q_OBJECT
public:
    explicit OrganismCRM(CrmController* controller, QWidget* parent = nullptr);
    CardMenuCRM* menu() const { return menu_; }
    CardContentCRM* content() const { return content_; }
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    QPointer<CrmController> controller_;
    CardMenuCRM* menu_ = nullptr;
    CardContentCRM* content_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
