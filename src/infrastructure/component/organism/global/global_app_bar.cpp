#include "infrastructure/component/organism/global/global_app_bar.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/organism/global/popup_appbar_global.h"
#include "infrastructure/component/organism/global/window_buttons.h"
#include "platform/navigator.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr int kToolbarHeight = 56;
constexpr int kShadow = 4;  // the app bar's elevation, painted below it

GlobalAppBar::BellFactory& bellFactory() {
    static GlobalAppBar::BellFactory f;
    return f;
}
}  // namespace

void GlobalAppBar::setBellFactory(BellFactory factory) {
    bellFactory() = std::move(factory);
}

GlobalAppBar::GlobalAppBar(QWidget* parent) : GlobalAppBar(Options{}, parent) {}

GlobalAppBar::GlobalAppBar(Options o, QWidget* parent) : QWidget(parent), loading_(o.isLoading.value_or(false)) {
    setObjectName(QStringLiteral("globalAppBar"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, kShadow);
    column->setSpacing(0);
    buttons_ = new WindowButtons;
    column->addWidget(buttons_);

    auto* bar = new QWidget;
    bar->setObjectName(QStringLiteral("appBar"));
    bar->setFixedHeight(kToolbarHeight);
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 0, 8, 0);
    row->setSpacing(0);

    back_ = new QToolButton;
    back_->setObjectName(QStringLiteral("appBarBack"));
    back_->setAutoRaise(true);
    back_->setCursor(Qt::PointingHandCursor);
    back_->setFixedSize(48, 48);
    back_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_arrow_back.svg"), 24, QColor(Qt::white), 2.0)));
    back_->setIconSize(QSize(24, 24));
    back_->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:24px}QToolButton:hover{background:rgba(255,255,255,30)}"));
    // Only a page with another below it has a way back.
    back_->setVisible(qb::Navigator::instance().canPop());
    connect(back_, &QToolButton::clicked, this, [this] {
        if (loading_) return;
        qb::Navigator::instance().pop();
    });
    // The page's busy flag holds every way back, Escape included, not only this arrow.
    auto& nav = qb::Navigator::instance();
    nav.setPopGuard(nav.currentPageRouteId(), [bar = QPointer<GlobalAppBar>(this)] { return !bar || !bar->isLoading(); });
    row->addWidget(back_);
    row->addSpacing(back_->isVisibleTo(bar) ? 8 : 12);

    title_ = new KitLabel(o.title.value_or(QString()));
    title_->setObjectName(QStringLiteral("appBarTitle"));
    TextStyle{20, QFont::Bold, KitColor::white}.applyTo(title_);
    row->addWidget(title_, 1);

    if (const auto& make = bellFactory()) {
        bell_ = make(bar);
        if (bell_) row->addWidget(bell_);
    }
    if (o.action) row->addWidget(o.action);
    account_ = new PopupAppbarGlobal;
    row->addWidget(account_);
    column->addWidget(bar);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void GlobalAppBar::paintEvent(QPaintEvent*) {
    QPainter p(this);
    const QRect bar(0, 0, width(), height() - kShadow);
    p.fillRect(bar, KitColor::argb(KitColor::brandRed));
    // The Material app bar's elevation: a short shade fading below its edge.
    QLinearGradient g(0, bar.bottom() + 1, 0, height());
    g.setColorAt(0, QColor(0, 0, 0, 60));
    g.setColorAt(1, QColor(0, 0, 0, 0));
    p.fillRect(QRect(0, bar.bottom() + 1, width(), kShadow), g);
}
