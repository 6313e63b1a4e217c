/*
 * Builds a centred, word-wrapped label whose text is the media library's own message that it is
 * unavailable.
 */
#include "platform/video_unavailable_view.h"

#include "platform/media_library.h"

namespace qb {

VideoUnavailableView::VideoUnavailableView(QWidget* parent) : QLabel(MediaLibrary::unavailableMessage(), parent) {
    setObjectName("videoUnavailable");
    setAlignment(Qt::AlignCenter);
    setWordWrap(true);
}

}  // namespace qb
