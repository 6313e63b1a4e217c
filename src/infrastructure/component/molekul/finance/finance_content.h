#pragma once
// The finance screen's content pane: the invoice list for menu entry 0, the contract list for 1,
// nothing for any other value.
#include <QPointer>
#include <QWidget>

class FinanceController;
class QVBoxLayout;

class FinanceContent : public QWidget {
    Q_OBJECT
public:
    explicit FinanceContent(FinanceController* controller, QWidget* parent = nullptr);
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<FinanceController> controller_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    int shown_ = -1;
};
