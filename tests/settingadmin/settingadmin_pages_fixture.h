#pragma once
// The settings screen on its route, for the page tests: the shown page and lookups in it.
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/settingadmin_controller_binding.h"
#include "presentation/settingadmin/settingadmin_screen.h"
#include "settingadmin_fixture.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>

namespace settingfixture {

inline void installSettingScreenRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/settingadmin", [] { return new SettingadminScreen; }, [] { SettingadminControllerBinding::dependencies(); }},
    });
}

// The screen opened for `role`, and its controller.
inline SettingadminController* openSettingScreen(const QString& role) {
    signIn(role);
    qb::Navigator::instance().offAllNamed("/home");
    qb::Navigator::instance().toNamed("/settingadmin");
    return qb::Registry::instance().find<SettingadminController>();
}

// The page on top, once the pages replaced meanwhile are gone, so a lookup finds the one shown.
inline QWidget* shownTop() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return qb::Navigator::instance().currentWidget();
}
template <class W = QWidget>
W* findShown(const QString& name) {
    QWidget* t = shownTop();
    return t ? t->findChild<W*>(name) : nullptr;
}
// The line editor of the kit field `field`.
inline QLineEdit* shownEditor(const QString& field) {
    auto* f = findShown<InputVeltaroText>(field);
    return f ? qobject_cast<QLineEdit*>(f->editor()) : nullptr;
}

}  // namespace settingfixture
