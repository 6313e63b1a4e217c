#pragma once
// A round avatar: the person picture for an empty URL, otherwise the image at the URL cut to a
// circle, falling back to the person picture when it cannot be loaded. With a cache group the
// picture is shared through the program's memory cache while some view shows it; without one it
// is dropped with the widget.
#include "infrastructure/component/atom/image/network_picture.h"

class NetworkAvatar : public NetworkPicture {
    Q_OBJECT
public:
    explicit NetworkAvatar(int size = 40, QWidget* parent = nullptr);
    bool showsPlaceholder() const { return url().isEmpty() || state() != ImageLoadState::Completed || !hasPicture(); }
};
