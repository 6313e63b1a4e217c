#pragma once
// The page of "/bid": the app bar "Bid" over the stage menu and the chosen stage's bids. The back
// arrow (and every way back) waits while a list or a bid loads.
#include <QPointer>
#include <QWidget>

class BidController;
class GlobalAppBar;
class OrganismBID;

class BidScreen : public QWidget {
    Q_OBJECT
public:
    explicit BidScreen(QWidget* parent = nullptr);
    BidController* controller() const { return controller_; }
    GlobalAppBar* appBar() const { return appBar_; }
    OrganismBID* body() const { return body_; }

private:
    QPointer<BidController> controller_;
    GlobalAppBar* appBar_ = nullptr;
    OrganismBID* body_ = nullptr;
};
