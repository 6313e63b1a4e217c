#pragma once
// One card of the master price: a sub category's name, unit of measure, unit price, item count
// and the dot of its main category's colour. A click runs the tap action.
#include <QColor>
#include <QWidget>

#include <optional>

#include <functional>

namespace product {
struct DataSubCategory;
}

class MasterPriceItem : public QWidget {
    Q_OBJECT
public:
    MasterPriceItem(const product::DataSubCategory& subCategory, std::function<void()> onTap,
                    const QString& categoryName, QWidget* parent = nullptr);
    // "IDR " and the price with every ".00" dropped, in the Indonesian grouping.
    static QString priceText(const std::optional<QString>& price);
    QColor dotColor() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    std::function<void()> onTap_;
    QRgb dot_;
};
