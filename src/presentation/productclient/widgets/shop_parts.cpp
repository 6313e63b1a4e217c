/*
 * Builds the small widgets that give the shop pages a common look: labels, pictures, button
 * settings, divider lines, header boxes and empty states. The larger pieces are put together from
 * the smaller ones, so a change to label() or button() also reaches the header box and the empty
 * state. Object names are set throughout and also serve as style sheet selectors.
 */
#include "presentation/productclient/widgets/shop_parts.h"

#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/atom/label/kit_label.h"

namespace ShopParts {

QLabel* label(const QString& text, const TextStyle& style, const char* name, QWidget* parent) {
    auto* l = new KitLabel(text, parent);
    // Plain text keeps markup in a product name from being interpreted: "<b>" appears as typed.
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
    // The address is set last, after size, cache group and fit are in place; a missing one becomes
    // an empty text.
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

QWidget* rule(QWidget* parent) {
    auto* r = new QFrame(parent);
    r->setFixedHeight(1);
    r->setStyleSheet(QStringLiteral("background: %1;").arg(KitColor::argb(KitColor::lightGrey).name()));
    return r;
}

QWidget* headerBox(const char* name, const QString& title, const char* titleName, QWidget* parent) {
    auto* header = new QFrame(parent);
    header->setObjectName(QLatin1String(name));
    // The rule is bound to the object name because QLabel is a QFrame too, and an unscoped border
    // would also be drawn around the title inside. `name` must therefore be usable as a style
    // sheet id.
    header->setStyleSheet(QStringLiteral("#%1 { border: 1px solid %2; border-radius: 8px; }")
                              .arg(QLatin1String(name), KitColor::argb(KitColor::lightGrey).name()));
    auto* row = new QHBoxLayout(header);
    row->setContentsMargins(16, 10, 16, 10);
    row->addWidget(label(title, headingB2, titleName, header));
    return header;
}

QWidget* emptyState(const EmptyState& e, QWidget* parent) {
    auto* w = new QWidget(parent);
    // The parts derive their names from this one: "cartEmpty" gives "cartEmptyPicture",
    // "cartEmptyTitle" and "cartEmptyText".
    const QString name = QLatin1String(e.name);
    w->setObjectName(name);
    auto* col = new QVBoxLayout(w);
    col->setSpacing(10);
    // One share of the free height goes above the content and two below, so with 300 to spare the
    // content starts 100 down, a little above the middle.
    col->addStretch(1);
    auto* picture = new KitLabel(w);
    picture->setObjectName(name + QStringLiteral("Picture"));
    // The picture is rendered for the screen's pixel ratio so that it stays sharp on dense
    // displays.
    picture->setPixmap(Assets::svg(e.picture, 120, std::nullopt, w->devicePixelRatioF()));
    col->addWidget(picture, 0, Qt::AlignHCenter);
    col->addSpacing(6);
    auto* title = label(e.title, headingB2, nullptr, w);
    title->setObjectName(name + QStringLiteral("Title"));
    col->addWidget(title, 0, Qt::AlignHCenter);
    auto* text = label(e.text, regular4.copyWith(KitColor::grey), nullptr, w);
    text->setObjectName(name + QStringLiteral("Text"));
    col->addWidget(text, 0, Qt::AlignHCenter);
    col->addSpacing(10);
    auto* b = new ElevatedVeltaroButton(button(e.button, e.onPressed, 200, QStringLiteral("assets/icons/ic_add.svg")), w);
    b->setObjectName(QLatin1String(e.buttonName));
    col->addWidget(b, 0, Qt::AlignHCenter);
    col->addStretch(2);
    return w;
}

}  // namespace ShopParts
