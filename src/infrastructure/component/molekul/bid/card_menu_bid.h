#pragma once
// The bid screen's stage menu: "Offer", "Revised", "Rejected", "Approved". A choice empties the
// search, sets the stage, goes to page 1 and reloads; the chosen entry is highlighted.
#include <QPointer>
#include <QWidget>

class BidController;
class MenuItem;

class CardMenuBID : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuBID(BidController* controller, QWidget* parent = nullptr);
    QList<MenuItem*> items() const { return items_; }

private:
    void highlight();
    QPointer<BidController> controller_;
    QList<MenuItem*> items_;
};
