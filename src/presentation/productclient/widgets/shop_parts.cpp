#include "presentation/productclient/widgets/shop_parts.h"

#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QLabel>

namespace ShopParts {

QLabel* label(const QString& text, const TextStyle& style, const char* name, QWidget* parent) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    if (name) l->setObjectName(QLatin1String(name));
    style.applyTo(l);
    return l;
}

NetworkPicture* picture(const std::optional<QString>& url, int w, int h, QWidget* parent) {
    auto* p = new NetworkPicture(parent);
    p->setFixedSize(w, h);
    p->setCacheGroup(QStringLiteral("shop"));
    p->setFit(NetworkPicture::Fit::Contain);
    p->setCornerRadius(6);
    p->setEmptyText(QStringLiteral("No Image"));
    p->setUrl(url.value_or(QString()));
    return p;
}

ElevatedVeltaroButton::Options button(const QString& text, std::function<void()> onPressed, std::optional<qreal> width,
                                      const QString& icon, bool active) {
    ElevatedVeltaroButton::Options o{.text = text,
                                     .textStyle = headingSemi5,
                                     .textColor = KitColor::white,
                                     .backgroundColor = active ? KitColor::brandRed : KitColor::grey,
                                     .onPressed = std::move(onPressed),
                                     .shape = 6,
                                     .width = width,
                                     .height = 40};
    if (!icon.isEmpty()) {
        o.icon = icon;
        o.iconWidth = 18;
        o.iconColor = KitColor::white;
    }
    return o;
}

}  // namespace ShopParts
