#include "infrastructure/component/molekul/productclient/product_card_item.h"

#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/fitted_font.h"
#include "infrastructure/component/ion/text.h"
#include "presentation/productclient/widgets/shop_price.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

#include <algorithm>

namespace {
// The picture cache of the shop's product pictures.
const QString kShopPictures = QStringLiteral("shop");
}  // namespace

ProductCardItem::ProductCardItem(std::function<void()> onTap, const product::DataProduct& product, QWidget* parent)
    : QAbstractButton(parent), picture_(new NetworkPicture(this)), name_(new KitLabel(this)), price_(new KitLabel(this)) {
    setObjectName(QStringLiteral("productCardItem"));
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Fixed);
    auto* col = new QVBoxLayout(this);
    col->setContentsMargins(8, 8, 8, 8);
    col->setSpacing(4);
    picture_->setCacheGroup(kShopPictures);
    picture_->setFit(NetworkPicture::Fit::Contain);
    picture_->setCornerRadius(4);
    picture_->setEmptyText(QStringLiteral("No Image"));
    picture_->setUrl(product.picture.value_or(QString()));
    picture_->setAttribute(Qt::WA_TransparentForMouseEvents);
    col->addWidget(picture_, 1);

    const QString name = product.name.value_or(QString());
    fullName_ = name;
    name_->setObjectName(QStringLiteral("productCardName"));
    name_->setTextFormat(Qt::PlainText);
    name_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    regular5.applyTo(name_);
    name_->setText(name);
    name_->setToolTip(KitText::toolTip(name));
    name_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    col->addWidget(name_);

    price_->setObjectName(QStringLiteral("productCardPrice"));
    price_->setTextFormat(Qt::PlainText);
    price_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    headingB5.applyTo(price_);
    price_->setText(ShopPrice::idr(ShopPrice::amountOf(product.priceAmount)));
    col->addWidget(price_);
    if (onTap) connect(this, &QAbstractButton::clicked, this, std::move(onTap));
}

void ProductCardItem::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(KitColor::withOpacity(KitColor::greyShade, 0.3));
    p.setBrush(KitColor::argb(KitColor::white));
    p.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), 6, 6);
}

// The name is one line, cut to the card's width with an ellipsis; on a narrow card it first
// takes a slightly smaller font, so a usual name with its rating still reads whole. A name too
// long for any size reads in the size of its neighbours in the grid (the smallest of theirs; the
// smallest size on a card alone), so it looks like them and shows as much of itself as they allow.
void ProductCardItem::resizeEvent(QResizeEvent* e) {
    QAbstractButton::resizeEvent(e);
    fitName();
}

void ProductCardItem::fitName() {
    const QString& full = fullName_;
    const int room = qMax(0, width() - 16);
    QFont font;
    if (auto fits = fittingFont(regular5, full, room, regular7.size)) {
        font = *fits;
    } else {
        int size = 0;
        // The cards of a grid are equally wide: each neighbour is measured in this card's room.
        if (parentWidget())
            for (const auto* other : parentWidget()->findChildren<ProductCardItem*>(Qt::FindDirectChildrenOnly)) {
                if (other == this) continue;
                if (auto theirs = fittingFont(regular5, other->fullName_, room, regular7.size))
                    size = size ? std::min(size, theirs->pixelSize()) : theirs->pixelSize();
            }
        font = regular5.font();
        font.setPixelSize(size ? size : regular7.size);
    }
    if (name_->font() != font) name_->setFont(font);
    const QString cut = QFontMetrics(font).elidedText(full, Qt::ElideRight, room);
    if (name_->text() != cut) name_->setText(cut);
}
