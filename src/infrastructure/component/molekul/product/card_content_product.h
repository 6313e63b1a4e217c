#pragma once
// The content card of the product administration: the block of the frame's `menuIndex`, built
// anew at every switch (the lists' controllers keep their state while the route lives).
#include <QPointer>
#include <QWidget>

class ProductController;

class CardContentProduct : public QWidget {
    Q_OBJECT
public:
    explicit CardContentProduct(ProductController* controller, QWidget* parent = nullptr);
    QWidget* current() const { return current_; }

private:
    void rebuild();
    QPointer<ProductController> controller_;
    QPointer<QWidget> current_;
};
