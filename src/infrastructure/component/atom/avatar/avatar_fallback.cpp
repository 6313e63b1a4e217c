/*
 * Only a Failed state reaches the SVG rendering; the other two return a null pixmap.
 */
#include "infrastructure/component/atom/avatar/avatar_fallback.h"

#include "infrastructure/component/ion/assets.h"

QPixmap avatarFallback(ImageLoadState state, qreal size, qreal dpr) {
    if (state != ImageLoadState::Failed) return {};
    return Assets::svgFit(QString::fromLatin1(kPersonEmptyIcon), size, size, std::nullopt, dpr);
}
