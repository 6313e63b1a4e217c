#pragma once
// The body of the bid page: the stage menu beside the content card, under a waiting veil while a
// bid loads.
#include <QPointer>
#include <QWidget>

class BidController;
class CardContentBID;
class CardMenuBID;
class LoadingWaitingDetail;
class WaitingVeil;

class OrganismBID : public QWidget {
    Q_OBJECT
public:
    explicit OrganismBID(BidController* controller, QWidget* parent = nullptr);
    CardMenuBID* menu() const { return menu_; }
    CardContentBID* content() const { return content_; }
    // The veil, or nullptr while none is shown.
    LoadingWaitingDetail* veil() const;

private:
    CardMenuBID* menu_ = nullptr;
    CardContentBID* content_ = nullptr;
    WaitingVeil* veil_ = nullptr;
};
