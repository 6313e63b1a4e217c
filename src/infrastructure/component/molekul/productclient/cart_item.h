#pragma once
// One line of the cart page: its tick box, picture, name and unit price, and under them the
// delete icon and the quantity counter. A changed quantity is sent at once (one update of the line
// at a time, the newest waiting); it stays on the row while it is being saved, and the row goes
// back to the stored quantity when the save fails, once the field is left.
#include "platform/open_record.h"
#include "presentation/productclient/controllers/product_group.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

#include <functional>
#include <optional>

class ProductClientController;
class QLineEdit;
class QToolButton;
class ShopTickBox;

class CartItem : public QWidget {
    Q_OBJECT
public:
    CartItem(ProductClientController* controller, CartLinePtr cart, std::function<void()> onDelete,
             QWidget* parent = nullptr);

    const CartLinePtr& cart() const { return cart_; }
    // The same line reloaded: the row shows the stored quantity, unless one is being typed.
    void setCart(CartLinePtr cart);
    // The tick box follows the controller's selection.
    void refreshTick();

    qint64 counter() const { return counter_; }
    QString cartType() const { return cartType_; }
    qint64 amount() const { return amount_; }
    QLineEdit* qtyController() const { return qtyController_; }
    ShopTickBox* tickBox() const { return tick_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void incrementCounter();
    void decrementCounter();
    void typed(const QString& text);
    void showCounter();
    void showStored();
    QCoro::Task<> send(QString qty);

    QPointer<ProductClientController> controller_;
    CartLinePtr cart_;
    std::function<void()> onDelete_;
    ShopTickBox* tick_ = nullptr;
    QToolButton* minus_ = nullptr;
    QLineEdit* qtyController_ = nullptr;
    qint64 counter_ = 1;
    QString cartType_;
    qint64 amount_ = 0;
    // An update of the line is under way; the value typed since waits for it.
    bool sending_ = false;
    // The row's own lifetime: an update answered after the row is gone touches nothing.
    qb::Lifetime life_;
    std::optional<QString> pendingQty_;
};
