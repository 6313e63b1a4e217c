#pragma once
// The app-bar actions of the shop pages: the cart icon (with or without its badge) and, in the
// plain shop, a gap and the quotation icon.
#include <QWidget>

#include <functional>

class CartIconBadge;
class ProductClientController;
class QToolButton;

class ShopAppBarActions : public QWidget {
    Q_OBJECT
public:
    struct Options {
        bool withBadge = true;
        std::function<void()> onCart;
        std::function<void()> onQuotation;
    };
    ShopAppBarActions(ProductClientController* controller, Options o, QWidget* parent = nullptr);
    CartIconBadge* cart() const { return cart_; }
    // Null in picker mode.
    QToolButton* quotation() const { return quotation_; }
    // The quotation icon alone (20 by 20), for pages that show it by rules of their own.
    static QToolButton* quotationButton(const std::function<void()>& onPressed, QWidget* parent = nullptr);

private:
    CartIconBadge* cart_;
    QToolButton* quotation_ = nullptr;
};
