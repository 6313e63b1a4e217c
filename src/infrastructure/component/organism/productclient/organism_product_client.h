#pragma once
// The shop's body: the catalogue of the given controller.
#include <QWidget>

class ProductClientController;
class ProductListView;

class OrganismProductClient : public QWidget {
    Q_OBJECT
public:
    explicit OrganismProductClient(ProductClientController* controller, QWidget* parent = nullptr);
    ProductListView* list() const { return list_; }

private:
    ProductListView* list_;
};
