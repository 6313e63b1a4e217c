#pragma once
// The bid list of the chosen stage: heading, search, placeholders, one two-band card per bid,
// the stage's empty state and the page bar, on the list frame. A card opens the bid's report
// dialog through the controller.
#include <QPointer>
#include <QWidget>

class BidController;
class PagedListFrame;

class BidView : public QWidget {
    Q_OBJECT
public:
    explicit BidView(BidController* controller, QWidget* parent = nullptr);
    PagedListFrame* frame() const { return frame_; }

    // "Offer", "Revise", "Rejected", and "Approved" for any other stage.
    static QString headingOf(int menuIndex);

private:
    QPointer<BidController> controller_;
    PagedListFrame* frame_ = nullptr;
};
