#pragma once
// The page of one sub category's products: its header, a grid of the current page and the page
// links. A card closes this page and opens the product over the catalogue.
#include <QPointer>
#include <QWidget>

class PageBar;
class ProductClientController;
class QScrollArea;
class QVBoxLayout;
class ShopAppBarActions;

class ProductWithSubcategoryView : public QWidget {
    Q_OBJECT
public:
    explicit ProductWithSubcategoryView(ProductClientController* controller, QWidget* parent = nullptr);
    ShopAppBarActions* actions() const { return actions_; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void rebuild();
    QPointer<ProductClientController> controller_;
    ShopAppBarActions* actions_ = nullptr;
    QScrollArea* scroll_ = nullptr;
    QWidget* links_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    int routeId_ = 0;
    bool rebuilding_ = false;
};
