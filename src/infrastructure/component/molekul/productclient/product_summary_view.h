#pragma once
// The order summary of the ticked cart lines: one card per group with ticked lines, "Order
// Detail" with the totals and 11 % VAT, and the "Quotation ID" panel with the name and "Request
// for Quotation".
#include <QPointer>
#include <QWidget>

class InputVeltaroText;
class KitButton;
class LoadingVeltaro;
class ProductClientController;
class QVBoxLayout;

// One amount row: the label at the left, "IDR " and the value at the right.
QWidget* tileAmount(const QString& label, const QString& amount, int fontSize = 12, bool isBold = false,
                    QWidget* parent = nullptr);

class ProductSummaryView : public QWidget {
    Q_OBJECT
public:
    explicit ProductSummaryView(ProductClientController* controller, QWidget* parent = nullptr);
    int routeId() const { return routeId_; }

private:
    QWidget* groups();
    QWidget* orderDetail();
    QWidget* quotationPanel();
    void refreshRequest();

    QPointer<ProductClientController> controller_;
    int routeId_ = 0;
    InputVeltaroText* name_ = nullptr;
    KitButton* request_ = nullptr;
    LoadingVeltaro* spinner_ = nullptr;
};
