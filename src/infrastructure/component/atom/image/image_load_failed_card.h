#pragma once
// The load-state builder of report pictures: nothing while the picture loads or once it has
// loaded (the picture's own display stays); once loading failed, a white card with the
// no-picture icon over the small centred text "Failed to load image".
#include "infrastructure/component/atom/avatar/avatar_fallback.h"

class QWidget;

QWidget* imageLoadFailedCard(ImageLoadState state, QWidget* parent);
