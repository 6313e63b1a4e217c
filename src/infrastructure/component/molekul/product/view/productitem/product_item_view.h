#pragma once
// The items of one sub category as a page of its own: the app bar "Product", the path header,
// the search and "Add Item", the items' table and the page buttons. Each build loads the page.
#include <QPointer>
#include <QString>
#include <QWidget>

#include <optional>

class ProductItemController;
class ProductListFrame;

class ProductItemView : public QWidget {
    Q_OBJECT
public:
    explicit ProductItemView(QWidget* parent = nullptr);
    ProductItemController* controller() const { return controller_; }
    ProductListFrame* list() const { return list_; }

    // The number a money or factor text shows as: every ".00" dropped, no decimals, "." between
    // thousands; 0 when absent or unreadable.
    static QString numberText(const std::optional<QString>& text);

private:
    void showRows();
    static int confirmDelete(ProductItemController* c, int row);

    QPointer<ProductItemController> controller_;
    ProductListFrame* list_ = nullptr;
};
