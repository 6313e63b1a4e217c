#pragma once
// The Admin Mode body of "/product": the dark menu pane beside the white content card.
#include <QWidget>

class CardContentProduct;
class CardMenuProduct;
class ProductController;

class OrganismProduct : public QWidget {
    Q_OBJECT
public:
    explicit OrganismProduct(ProductController* controller, QWidget* parent = nullptr);
    CardMenuProduct* menu() const { return menu_; }
    CardContentProduct* content() const { return content_; }

private:
    CardMenuProduct* menu_;
    CardContentProduct* content_;
};
