#pragma once
// The billing screen's content pane: the invoice list for menu entry 0, the contract list
// otherwise.
#include <QPointer>
#include <QWidget>

class BilingController;
class QVBoxLayout;

class BilingContent : public QWidget {
    Q_OBJECT
public:
    explicit BilingContent(BilingController* controller, QWidget* parent = nullptr);
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<BilingController> controller_;
    QVBoxLayout* column_ = nullptr;
    QPointer<QWidget> current_;
    int shown_ = -1;
};
