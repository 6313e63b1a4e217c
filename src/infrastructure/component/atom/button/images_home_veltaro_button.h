#pragma once
// The home menu tile. A disabled tile is never inert: its press opens the under-construction
// notice.
#include "infrastructure/component/atom/button/kit_button.h"

class ImagesHomeVeltaroButton : public KitButton {
    Q_OBJECT
public:
    struct Options {
        QString icon;
        QString disabledIcon;
        QString label;
        std::function<void()> onTap;
        std::optional<bool> enabled;
    };
    explicit ImagesHomeVeltaroButton(Options o, QWidget* parent = nullptr);
    bool tileEnabled() const { return tileEnabled_; }
    QString shownIcon() const { return look().icon; }

private:
    static Look lookFor(const Options& o);
    bool tileEnabled_ = false;
};
