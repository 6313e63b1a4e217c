#pragma once
// The cart page: "Cart" with the quotation icon (not in lead mode); the empty state, or "My Cart"
// over the lines grouped in coloured cards (placeholders while loading) beside the "Order Detail"
// panel with the total of the ticked lines.
#include "presentation/productclient/controllers/product_group.h"

#include <QFrame>
#include <QPointer>
#include <QWidget>

#include <array>

class CartItem;
class KitButton;
class ProductClientController;
class QLabel;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class ShopTickBox;

// One group's card: the header with the group's tick box and name on its colour, its lines,
// and the group's amount of ticked lines at its foot.
class CartGroupCard : public QFrame {
    Q_OBJECT
public:
    CartGroupCard(ProductClientController* controller, ProductGroup::Id group, const QList<CartLinePtr>& lines,
                  QWidget* parent = nullptr);
    ProductGroup::Id group() const { return group_; }
    const QList<CartItem*>& rows() const { return rows_; }
    // The ids of the lines shown, in order.
    QStringList lineIds() const;
    // The same lines reloaded (same ids in the same order).
    void setLines(const QList<CartLinePtr>& lines);
    void refresh();

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPointer<ProductClientController> controller_;
    ProductGroup::Id group_;
    ShopTickBox* tick_ = nullptr;
    QLabel* amount_ = nullptr;
    QList<CartItem*> rows_;
};

class CartProductView : public QWidget {
    Q_OBJECT
public:
    explicit CartProductView(ProductClientController* controller, QWidget* parent = nullptr);

    int routeId() const { return routeId_; }
    // The group cards shown, in display order.
    QList<CartGroupCard*> cards() const;
    CartGroupCard* getCartGroup(ProductGroup::Id cartType, const QList<CartLinePtr>& data);

private:
    QWidget* emptyState();
    QWidget* loadingColumns();
    QWidget* orderDetail();
    void orderDetailPressed();
    void scheduleRebuild();
    void scheduleRefresh();
    void rebuild();
    void rebuildCards();
    void refresh();

    QPointer<ProductClientController> controller_;
    int routeId_ = 0;
    QStackedWidget* pages_ = nullptr;  // empty state or the cart
    QWidget* empty_ = nullptr;
    QWidget* cart_ = nullptr;
    QStackedWidget* columns_ = nullptr;  // placeholders or the lines
    QWidget* loading_ = nullptr;
    QWidget* lines_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* cardsHost_ = nullptr;
    QVBoxLayout* cardsColumn_ = nullptr;
    ShopTickBox* selectAll_ = nullptr;
    QLabel* total_ = nullptr;
    KitButton* button_ = nullptr;
    QList<CartGroupCard*> cards_;
    bool rebuildPending_ = false;
    bool refreshPending_ = false;
};
