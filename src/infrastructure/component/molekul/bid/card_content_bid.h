#pragma once
// The bid screen's content card: the bid list of the chosen stage, built anew whenever the stage
// changes.
#include <QPointer>
#include <QWidget>

class BidController;
class QVBoxLayout;

class CardContentBID : public QWidget {
    Q_OBJECT
public:
    explicit CardContentBID(BidController* controller, QWidget* parent = nullptr);
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<BidController> controller_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
};
