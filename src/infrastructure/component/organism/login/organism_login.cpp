/*
 * Shows the login page as two equal halves: a draggable logo pane and a scroll area holding the
 * current form. The controller's loginMode, registerStep and resetStep are the only inputs. A
 * change to one of them runs rebuild(), which asks pageFor() for a new page, retires the old one
 * and wraps the new one in a centred column. Pages are built anew each time, so nothing kept only
 * in a page's widgets survives a step change.
 */
#include "infrastructure/component/organism/login/organism_login.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/login/info_forget_pasword.h"
#include "infrastructure/component/molekul/login/screen_change_password.h"
#include "infrastructure/component/molekul/login/screen_forget_pasword.h"
#include "infrastructure/component/molekul/login/screen_login.h"
#include "infrastructure/component/molekul/login/screen_register.h"
#include "infrastructure/component/molekul/login/validate_forget_pasword.h"
#include "infrastructure/component/molekul/login/validate_referral.h"
#include "infrastructure/component/molekul/login/validate_register.h"
#include "presentation/login/controllers/login_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPalette>
#include <QScrollArea>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// The red half with the logo; dragging it moves the window.
class LogoPane : public KitLabel {
public:
    LogoPane() {
        setObjectName(QStringLiteral("loginLogoPane"));
        setAlignment(Qt::AlignCenter);
        setPixmap(Assets::svg(QStringLiteral("assets/icons/ic_logoveltaro.svg"), 400, std::nullopt, devicePixelRatioF()));
        // Ignored stops the 400 wide logo from setting a minimum size, so the equal stretch
        // factors can keep the halves the same width in a small window.
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
    }

protected:
    void mousePressEvent(QMouseEvent* e) override {
        // windowHandle() is null until the top-level widget has a native window, hence the test
        // before the system move.
        if (e->button() == Qt::LeftButton && window()->windowHandle()) window()->windowHandle()->startSystemMove();
    }
};
}  // namespace

OrganismLogin::OrganismLogin(LoginController* c, QWidget* parent)
    : QWidget(parent), c_(c), logo_(new LogoPane), right_(new QScrollArea) {
    setObjectName(QStringLiteral("organismLogin"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    row->addWidget(logo_, 1);
    auto* scroll = static_cast<QScrollArea*>(right_);
    scroll->setObjectName(QStringLiteral("loginRightPane"));
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // White under the form whatever the palette; a style sheet here would restyle the whole form.
    QPalette white = scroll->palette();
    white.setColor(QPalette::Base, Qt::white);
    white.setColor(QPalette::Window, Qt::white);
    scroll->setPalette(white);
    row->addWidget(right_, 1);
    for (const auto* field : {&c->loginMode, &c->registerStep, &c->resetStep}) field->listen(this, [this] { rebuild(); });
    // The first page is built by hand, after right_ has joined the row: rebuild() may call
    // right_->show(), which on a parentless widget would open a separate window.
    rebuild();
}

// Only the step of the active mode counts: mode 1 with registerStep 2 gives ValidateReferral
// whatever resetStep holds. The page is returned without a parent, so the caller must place it or
// delete it.
QWidget* OrganismLogin::pageFor(LoginController* c, int loginMode, int registerStep, int resetStep) {
    switch (loginMode) {
    case 0: return new ScreenLogin(c);
    case 1:
        switch (registerStep) {
        case 0: return new ScreenRegister(c);
        case 1: return new ValidateRegister(c);
        case 2: return new ValidateReferral(c);
        }
        return nullptr;
    case 2:
        switch (resetStep) {
        case 0: return new ScreenForgetPasword(c);
        case 1: return new InfoForgetPasword(c);
        case 2: return new ValidateForgetPasword(c);
        case 3: return new ScreenChangePassword(c);
        }
        return nullptr;
    }
    return nullptr;
}

void OrganismLogin::rebuild() {
    auto* scroll = static_cast<QScrollArea*>(right_);
    QWidget* page = pageFor(c_, c_->loginMode(), c_->registerStep(), c_->resetStep());
    // The old page may be running the click that changed the mode: it goes later, not now.
    if (QWidget* old = scroll->takeWidget()) old->deleteLater();
    page_ = page;
    if (!page) {
        // The layout skips a hidden widget, so the logo pane then takes the whole width.
        right_->hide();
        return;
    }
    // White, an inner margin of 40, the content centred from top to bottom.
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("loginRightContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(40, 40, 40, 40);
    column->addStretch(1);
    column->addWidget(page);
    column->addStretch(1);
    // The scroll area now owns content and, through its layout, the page; the next takeWidget()
    // hands both back to be deleted together.
    scroll->setWidget(content);
    right_->show();
}
