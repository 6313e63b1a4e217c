#pragma once
// The decision area of the bid page's panel: "Reject" and "Approve" for the roles that decide in
// the bid's stage, with their confirmation dialogs; the spinner of a revision stage while a
// decision is sent. A confirmed decision waits for its reply: success sets the stage and closes
// the page, a refusal keeps the page (the controller says why).
#include <QPointer>
#include <QWidget>

#include <optional>

class BidController;
class QVBoxLayout;

class BidDecisionArea : public QWidget {
    Q_OBJECT
public:
    explicit BidDecisionArea(BidController* controller, QWidget* parent = nullptr);

private:
    void rebuild();
    std::optional<bool> decidesOffer() const;
    // Opens the approval (`approving`) or rejection dialog of the bid's stage.
    void confirm(bool approving);
    QPointer<BidController> controller_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
};
