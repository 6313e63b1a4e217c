/*
 * Builds a card with an icon and a short text for a picture that failed to load, and returns
 * nullptr in other states. The content is assembled in a plain widget first and then handed to the
 * card as its child.
 */
#include "infrastructure/component/atom/image/image_load_failed_card.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QVBoxLayout>

QWidget* imageLoadFailedCard(ImageLoadState state, QWidget* parent) {
    if (state != ImageLoadState::Failed) return nullptr;
    auto* inner = new QWidget;
    auto* v = new QVBoxLayout(inner);
    v->setContentsMargins(4, 4, 4, 4);
    // Together with the stretch at the end, this keeps the icon and text vertically centred in a
    // taller card.
    v->addStretch();
    auto* icon = new KitLabel;
    icon->setObjectName(QStringLiteral("imageLoadFailedIcon"));
    icon->setAlignment(Qt::AlignCenter);
    // The icon is rendered once at a fixed size and does not follow the card when it is resized.
    icon->setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_no_imagesurvey.svg"), 48, std::nullopt, 2.0));
    v->addWidget(icon);
    auto* text = new KitLabel(QStringLiteral("Failed to load image"));
    text->setObjectName(QStringLiteral("imageLoadFailedText"));
    text->setAlignment(Qt::AlignCenter);
    regular7.copyWith(KitColor::darkText).applyTo(text);
    v->addWidget(text);
    v->addStretch();
    auto* card = new CardVeltaro({.child = inner}, parent);
    card->setObjectName(QStringLiteral("imageLoadFailedCard"));
    return card;
}
