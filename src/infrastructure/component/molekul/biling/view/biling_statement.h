#pragma once
// The page of an invoice's statement on "/biling", handed the screen's controller.
#include <QPointer>
#include <QWidget>

class BilingController;

class BilingStatement : public QWidget {
    Q_OBJECT
public:
    explicit BilingStatement(BilingController* controller, QWidget* parent = nullptr);
    BilingController* controller() const { return controller_; }

private:
    QPointer<BilingController> controller_;
};
