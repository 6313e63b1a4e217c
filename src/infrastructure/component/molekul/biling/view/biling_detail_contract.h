#pragma once
// The page of the customer's contract on "/biling", handed the screen's controller.
#include <QPointer>
#include <QWidget>

class BilingController;

class BilingDetailContract : public QWidget {
    Q_OBJECT
public:
    explicit BilingDetailContract(BilingController* controller, QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }

private:
    QPointer<BilingController> controller_;
};
