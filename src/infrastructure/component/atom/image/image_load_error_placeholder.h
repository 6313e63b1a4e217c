#pragma once
// The load-state displays of survey pictures: nothing while the picture loads or once it has
// loaded (the picture view's own display stays); once loading failed, the no-picture icon
// centred, over the small text "Failed to load image" (`imageLoadErrorPlaceholder`) or alone
// (`imageLoadFailedIcon`). Both fit a tile of any size.
#include "infrastructure/component/atom/avatar/avatar_fallback.h"

class QWidget;

QWidget* imageLoadErrorPlaceholder(ImageLoadState state, QWidget* parent);
QWidget* imageLoadFailedIcon(ImageLoadState state, QWidget* parent);
