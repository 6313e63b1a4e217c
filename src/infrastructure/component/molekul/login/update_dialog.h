#pragma once
// The body of the update dialog: picture, notice, what is new, and the row of "Update Now" and
// "Exit App" or "Not Now".
#include "datalayers/models/login/version_app_response.h"

#include <QWidget>

#include <functional>

class UpdateDialog {
public:
    static QWidget* build(const login::VersionAppResponse::Version& version, bool exitApp, std::function<void()> onUpdate,
                          std::function<void()> onSecond);
};
