#pragma once
// The page of an invoice's payment confirmations on "/biling", handed the screen's controller.
#include <QPointer>
#include <QWidget>

class BilingController;

class BilingPayment : public QWidget {
    Q_OBJECT
public:
    explicit BilingPayment(BilingController* controller, QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }

private:
    QPointer<BilingController> controller_;
};
