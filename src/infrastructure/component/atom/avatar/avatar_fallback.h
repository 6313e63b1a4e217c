#pragma once
// The load-state callback of network avatar pictures: the person picture once loading failed,
// nothing otherwise (so the picture's own rendering, or its loading state, stays).
#include <QPixmap>

enum class ImageLoadState { Loading, Completed, Failed };

inline constexpr const char* kPersonEmptyIcon = "assets/icons/ic_person_empty.svg";

// A null pixmap means "nothing": draw the picture as it is.
QPixmap avatarFallback(ImageLoadState state, qreal size, qreal dpr = 1.0);
