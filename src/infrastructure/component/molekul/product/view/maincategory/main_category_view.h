#pragma once
// The main-category list of the administration frame: each build loads the list's current page;
// the table, its ticks and the page buttons follow the list's controller.
#include <QPointer>
#include <QWidget>

class MainCategoryController;
class ProductController;
class ProductListFrame;

class MainCategoryView : public QWidget {
    Q_OBJECT
public:
    explicit MainCategoryView(ProductController* frame, QWidget* parent = nullptr);
    ProductListFrame* list() const { return list_; }

    // What the row's "Edit" and "Delete" do.
    static void edit(ProductController* frame, MainCategoryController* c, int row);
    static int confirmDelete(MainCategoryController* c, int row);

private:
    void showRows();
    QPointer<ProductController> frame_;
    QPointer<MainCategoryController> controller_;
    ProductListFrame* list_;
};
