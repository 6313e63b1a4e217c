#pragma once
// The menu pane of the product administration: "Main Category", "Sub Category", "Master Price"
// and "Quotation List"; the entry of the frame's `menuIndex` is marked, none while a form shows.
#include <QPointer>
#include <QWidget>

class MenuItem;
class ProductController;

class CardMenuProduct : public QWidget {
    Q_OBJECT
public:
    explicit CardMenuProduct(ProductController* controller, QWidget* parent = nullptr);
    QList<MenuItem*> items() const { return items_; }
    // The entry marked now, -1 when none is.
    int marked() const;

private:
    void highlight();
    QPointer<ProductController> controller_;
    QList<MenuItem*> items_;
};
