/*
 * Shows a tab bar over one content widget that is replaced rather than kept, so only the current
 * tab's view is held. Tab presses and the settle timer both end in build(), which discards the old
 * view and creates the one for the index. The chosen index is also handed to the TabState of the
 * profile controller, from which a new card takes its first tab. Without a controller the card
 * starts on the first tab and passes null to the views.
 */
#include "infrastructure/component/molekul/profil/card_content_profil.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/profil/view/address_view.h"
#include "infrastructure/component/molekul/profil/view/network_view.h"
#include "infrastructure/component/molekul/profil/view/skill_view.h"
#include "infrastructure/component/molekul/profil/view/upgrade_roles_view.h"
#include "platform/tab_state.h"
#include "presentation/profil/controllers/profile_controller.h"

#include <QFrame>
#include <QResizeEvent>
#include <QTabBar>
#include <QTimer>
#include <QVBoxLayout>

namespace {
// One value shared by every card in the process; a change takes effect the next time a resize
// starts a timer.
int settleMs = 250;

// Writes the colour as #AARRGGBB, a form Qt style sheets accept, so the alpha part is kept.
QString colour(QRgb c) {
    return QColor::fromRgba(c).name(QColor::HexArgb);
}
}  // namespace

void CardContentProfil::setResizeSettleMs(int ms) {
    settleMs = ms;
}

CardContentProfil::CardContentProfil(ProfileController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentProfil"));
    column_ = new QVBoxLayout(this);
    column_->setContentsMargins(0, 0, 0, 0);
    column_->setSpacing(0);
    bar_ = new QTabBar;
    bar_->setObjectName(QStringLiteral("profileTabs"));
    bar_->setExpanding(true);
    bar_->setDrawBase(false);
    bar_->setFont(headingB4.font());
    bar_->setStyleSheet(QStringLiteral("QTabBar::tab { background: transparent; color: %1; padding: 12px 8px; "
                                       "border: none; border-bottom: 2px solid transparent; }"
                                       "QTabBar::tab:selected { color: %2; border-bottom: 2px solid %2; }")
                            .arg(colour(KitColor::darkText), colour(KitColor::brandRed)));
    // The order here fixes the indexes that the switch in build() relies on: 0 is "Address" and 3
    // is "Network". Reorder both together.
    for (const char* t : {"Address", "Skills", "Upgrade Request", "Network"}) bar_->addTab(QLatin1String(t));
    column_->addWidget(bar_);
    auto* line = new QFrame;
    line->setFixedHeight(1);
    line->setStyleSheet(QStringLiteral("background: %1;").arg(colour(KitColor::lightGrey)));
    column_->addWidget(line);

    qb::TabState* tabs = controller ? controller->controller : nullptr;
    const int start = tabs ? tabs->index() : 0;
    // Set before the click handler is connected; the handler listens to presses only, so the
    // opening content comes from the explicit build(start) below.
    bar_->setCurrentIndex(start);
    // A press builds the tab's content, also when it is the one already shown.
    connect(bar_, &QTabBar::tabBarClicked, this, [this, tabs](int i) {
        // Qt reports -1 when the press hits the bar but no tab.
        if (i < 0) return;
        if (tabs) tabs->jumpTo(i);
        bar_->setCurrentIndex(i);
        build(i);
    });
    settle_ = new QTimer(this);
    settle_->setObjectName(QStringLiteral("resizeSettle"));
    settle_->setSingleShot(true);
    // The index is read when the timer fires, not when it starts, so a tab chosen while the resize
    // was settling is the one rebuilt.
    connect(settle_, &QTimer::timeout, this, [this] { build(bar_->currentIndex()); });
    build(start);
}

void CardContentProfil::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    // The first layout is the opening build; later resizes repeat the load once they settle.
    if (!shown_) {
        shown_ = true;
        return;
    }
    // Only a new width: the card's height follows its own content, which a reload rebuilds.
    if (e->oldSize().width() == e->size().width()) return;
    // Starting a running timer restarts it, so a drag gives one build: with 250 ms and width
    // changes at 0, 100 and 200 ms, it comes at about 450 ms.
    settle_->start(settleMs);
}

void CardContentProfil::build(int index) {
    // The old view is destroyed once control returns to the event loop, and its layout entry goes
    // with it. Because current_ is a QPointer, a view destroyed in some other way reads as null
    // here.
    if (current_) current_->deleteLater();
    QWidget* w = nullptr;
    ProfileController* c = controller_;
    switch (index) {
    case 0:
        w = new AddressView(c);
        break;
    case 1:
        w = new SkillView(c);
        break;
    case 2:
        w = new UpgradeRolesView(c);
        break;
    // Takes index 3 and also any value outside the list, so w is never null below.
    default:
        w = new NetworkView(c);
        break;
    }
    current_ = w;
    // Adding it to the column makes this card the parent; the stretch of 1 gives the view the
    // height left under the bar and the line.
    column_->addWidget(w, 1);
}
