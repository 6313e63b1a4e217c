#pragma once
// Shown where a video would be when the media library cannot be loaded.
#include <QLabel>

namespace qb {

class VideoUnavailableView : public QLabel {
    Q_OBJECT
public:
    explicit VideoUnavailableView(QWidget* parent = nullptr);
};

}  // namespace qb
