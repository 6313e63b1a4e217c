#pragma once
// The sub-category list of the administration frame: each build loads the list's current page;
// the table, its ticks and the page buttons follow the list's controller.
#include <QPointer>
#include <QWidget>

#include <optional>

class ProductController;
class ProductListFrame;
class SubCategoryController;

class SubCategoryView : public QWidget {
    Q_OBJECT
public:
    explicit SubCategoryView(ProductController* frame, QWidget* parent = nullptr);
    ProductListFrame* list() const { return list_; }

    static void edit(ProductController* frame, SubCategoryController* c, int row);
    static int confirmDelete(SubCategoryController* c, int row);
    // The price cell: the number without decimals, "." between thousands; 0 when absent.
    static QString priceText(const std::optional<QString>& price);

private:
    void showRows();
    QPointer<ProductController> frame_;
    QPointer<SubCategoryController> controller_;
    ProductListFrame* list_;
};
