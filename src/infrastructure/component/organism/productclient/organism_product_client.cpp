/*
 * Fills the whole widget with a single ProductListView, which gets the controller directly; this
 * class keeps no reference to the controller and adds no margin.
 */
#include "infrastructure/component/organism/productclient/organism_product_client.h"

#include "infrastructure/component/molekul/productclient/product_list_view.h"

#include <QVBoxLayout>

OrganismProductClient::OrganismProductClient(ProductClientController* controller, QWidget* parent)
    : QWidget(parent), list_(new ProductListView(controller, this)) {
    setObjectName(QStringLiteral("OrganismProductClient"));
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(0, 0, 0, 0);
    col->addWidget(list_);
}
