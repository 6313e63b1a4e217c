/*
 * Builds the display for a picture that failed to load, with or without a text under the icon.
 * Both public functions go through one helper and differ in the text and the object name. The icon
 * is rendered again on resize to match the space the layout leaves it.
 */
#include "infrastructure/component/atom/image/image_load_error_placeholder.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QResizeEvent>
#include <QVBoxLayout>

namespace {

constexpr auto kNoImage = "assets/icons/ic_no_imagesurvey.svg";

// The icon drawn as large as the space leaves it (at most 48), so a 60 px strip thumbnail and a
// card tile both show it whole.
class FittedIcon : public KitLabel {
public:
    FittedIcon() {
        setObjectName(QStringLiteral("imageLoadFailedIconPicture"));
        setAlignment(Qt::AlignCenter);
        setMinimumSize(8, 8);
        // Setting a pixmap changes the label's size hint; ignoring the hint keeps the icon's own
        // size from driving the layout that determines it.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

protected:
    void resizeEvent(QResizeEvent* e) override {
        QLabel::resizeEvent(e);
        // The shorter side decides, held between 8 and 48. Without the text, a 60 px tile less its
        // 2 px margins leaves 56, giving 48; a 30 px tile gives 26.
        const int side = qBound(8, qMin(e->size().width(), e->size().height()), 48);
        setPixmap(Assets::svgFit(QString::fromLatin1(kNoImage), side, side, std::nullopt, devicePixelRatioF()));
    }
};

QWidget* failedDisplay(ImageLoadState state, QWidget* parent, bool withText) {
    // The null result stands for nothing to lay over the picture, so the caller must expect it.
    if (state != ImageLoadState::Failed) return nullptr;
    auto* w = new QWidget(parent);
    w->setObjectName(withText ? QStringLiteral("imageLoadErrorPlaceholder") : QStringLiteral("imageLoadFailedIcon"));
    auto* v = new QVBoxLayout(w);
    v->setContentsMargins(2, 2, 2, 2);
    v->setSpacing(2);
    // The icon has the stretch, so it gets the height left over by the text.
    v->addWidget(new FittedIcon, 1);
    if (withText) {
        auto* t = new KitLabel(QStringLiteral("Failed to load image"), w);
        t->setObjectName(QStringLiteral("imageLoadErrorText"));
        regular7.copyWith(KitColor::grey).applyTo(t);
        t->setAlignment(Qt::AlignCenter);
        t->setWordWrap(true);
        v->addWidget(t);
    }
    return w;
}

}  // namespace

QWidget* imageLoadErrorPlaceholder(ImageLoadState state, QWidget* parent) { return failedDisplay(state, parent, true); }

QWidget* imageLoadFailedIcon(ImageLoadState state, QWidget* parent) { return failedDisplay(state, parent, false); }
