#pragma once
// The settings screen at screenshot size, for the screenshot classes of the settings pages.
#include "settingadmin_pages_fixture.h"
#include "shot_size.h"

#include <QDir>

namespace settingfixture {

// Shows the screen at screenshot size; the returned call saves it as settings_<name>.png.
inline std::function<void(const QString&)> settingShots(const QString& dir) {
    auto& nav = qb::Navigator::instance();
    QWidget* w = nav.currentWidget();
    w->resize(qbtest::shotSize({1366, 800}));
    w->show();
    if (!QTest::qWaitForWindowExposed(w)) return {};
    return [dir](const QString& name) {
        QTest::qWait(400);
        const bool saved = qb::Navigator::instance().currentWidget()->grab().save(
            QDir(dir).filePath("settings_" + name + ".png"));
        if (!saved) qWarning("screenshot %s not saved", qPrintable(name));
    };
}

}  // namespace settingfixture
