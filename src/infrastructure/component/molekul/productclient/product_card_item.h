#pragma once
// A product card: the picture (or "No Image") over the name and the price, right-aligned; the
// whole card reacts to a tap.
#include "datalayers/models/product/product_rows.h"

#include <QAbstractButton>

#include <functional>

class QLabel;
class NetworkPicture;

class ProductCardItem : public QAbstractButton {
    Q_OBJECT
public:
    ProductCardItem(std::function<void()> onTap, const product::DataProduct& product, QWidget* parent = nullptr);
    QLabel* nameLabel() const { return name_; }
    QLabel* priceLabel() const { return price_; }
    NetworkPicture* picture() const { return picture_; }
    // Sizes and cuts the name to the card's width (again when a neighbour joins the grid).
    void fitName();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    NetworkPicture* picture_;
    QLabel* name_;
    QLabel* price_;
    // The whole name, which the label shows cut to the card's width.
    QString fullName_;
};
