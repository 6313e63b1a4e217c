/*
 * Shows one sub-category as a card of fixed size with its name, unit, price and product count, and
 * runs a callback when it is clicked. The texts are copied into labels once, in the constructor,
 * so changed data needs a new card. The background and the coloured dot are not widgets but are
 * painted under the labels, and the dot's position repeats the layout's margins of 14 and 12.
 */
#include "infrastructure/component/molekul/product/view/masterprice/master_price_item.h"

#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/productclient/widgets/main_category_color.h"
#include "presentation/productclient/widgets/shop_price.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>

namespace {
constexpr int kDot = 16;

// Stacks a small grey caption over its value. The object name goes to the value label, not to the
// box, and the box has no parent until the card's layout takes it in.
QWidget* captioned(const QString& caption, const QString& value, const char* name) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(2);
    auto* top = new KitLabel(caption);
    regular6.copyWith(KitColor::grey).applyTo(top);
    auto* bottom = new KitLabel(value);
    bottom->setObjectName(QLatin1String(name));
    headingSemi5.copyWith(KitColor::darkText).applyTo(bottom);
    column->addWidget(top);
    column->addWidget(bottom);
    return box;
}
}  // namespace

MasterPriceItem::MasterPriceItem(const product::DataSubCategory& sub, std::function<void()> onTap,
                                 const QString& categoryName, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)), dot_(MainCategoryColor::of(categoryName)) {
    setObjectName(QStringLiteral("masterPriceItem"));
    setCursor(Qt::PointingHandCursor);
    setFixedHeight(138);
    setFixedWidth(280);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(14, 12, 14, 12);
    column->setSpacing(8);
    auto* name = new KitLabel(sub.name.value_or(QString()));
    name->setObjectName(QStringLiteral("masterPriceItemName"));
    headingSemi3.copyWith(KitColor::darkText).applyTo(name);
    column->addWidget(name);
    auto* values = new QHBoxLayout;
    values->setSpacing(20);
    values->addWidget(captioned(QStringLiteral("UoMS"), sub.uoms.value_or(QStringLiteral("-")), "masterPriceItemUoms"));
    values->addWidget(captioned(QStringLiteral("Price/UoMS"), priceText(sub.price), "masterPriceItemPrice"));
    values->addStretch();
    column->addLayout(values);
    column->addStretch();
    auto* bottom = new QHBoxLayout;
    // The test is on whether a count is present, not on its value: a count of 0 reads "0 Product",
    // a missing one "- Product".
    auto* count = new KitLabel((sub.itemsCount ? QString::number(*sub.itemsCount) : QStringLiteral("-")) +
                             QStringLiteral(" Product"));
    count->setObjectName(QStringLiteral("masterPriceItemCount"));
    regular5.copyWith(KitColor::darkText).applyTo(count);
    bottom->addWidget(count);
    bottom->addStretch();
    // Keeps the width of the painted dot free, as the layout knows nothing of it and a long count
    // could otherwise run under it.
    bottom->addSpacing(kDot);
    column->addLayout(bottom);
}

QString MasterPriceItem::priceText(const std::optional<QString>& price) {
    return ShopPrice::idr(ShopPrice::amountOf(price));
}

QColor MasterPriceItem::dotColor() const {
    return QColor::fromRgba(dot_);
}

void MasterPriceItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor::fromRgba(KitColor::lightGrey), 1));
    p.setBrush(QColor::fromRgba(KitColor::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    p.setPen(Qt::NoPen);
    p.setBrush(dotColor());
    // With the card at 280 by 138 the dot starts at 280 - 14 - 16 = 250 and 138 - 12 - 16 = 110.
    // It ends at 266 and 126, on the inner edge of the margins.
    p.drawEllipse(QRectF(width() - 14 - kDot, height() - 12 - kDot, kDot, kDot));
}

void MasterPriceItem::mouseReleaseEvent(QMouseEvent* e) {
    // Releasing outside the card cancels the click. The callback runs before the base handler, so
    // it must not delete the card directly; deleteLater is fine.
    if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && onTap_) onTap_();
    QWidget::mouseReleaseEvent(e);
}
