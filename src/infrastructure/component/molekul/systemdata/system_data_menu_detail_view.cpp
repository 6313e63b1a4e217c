/*
 * Assembles the detail page: an app bar frame, a fixed-width card with the project pane, and the
 * content filling the rest. Both halves get the same controller and follow it on their own; this
 * widget itself only keeps the title and the card's visibility up to date. One method does both,
 * run at the end of construction and on each change of the three values it depends on.
 */
#include "infrastructure/component/molekul/systemdata/system_data_menu_detail_view.h"

#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/molekul/systemdata/system_data_detail_content.h"
#include "infrastructure/component/molekul/systemdata/system_data_detail_list.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "presentation/systemdata/controllers/systemdata_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

QString SystemDataMenuDetailView::titleFor(const SystemdataController& c) {
    return c.isFromSiteLocation() ? QStringLiteral("System Data")
                                  : QStringLiteral("System Data (") + c.reference.siteNameCR() + u')';
}

SystemDataMenuDetailView::SystemDataMenuDetailView(SystemdataController* controller, QWidget* parent)
    : QWidget(parent), c_(controller) {
    setObjectName(QStringLiteral("SystemDataMenuDetailView"));
    auto* column = GlobalPage::frame(this, {.title = controller ? titleFor(*controller) : QStringLiteral("System Data")});
    // The frame call above creates the bar, so the search has to follow it. The result may be null
    // and is tested at each use.
    bar_ = findChild<GlobalAppBar*>();
    if (bar_ && bar_->titleLabel()) bar_->titleLabel()->setObjectName(QStringLiteral("systemDataDetailTitle"));
    auto* body = new QHBoxLayout;
    body->setContentsMargins(25, 25, 25, 25);
    body->setSpacing(20);
    pane_ = new SystemDataDetailList(controller);
    paneCard_ = new CardVeltaro({.child = pane_});
    paneCard_->setObjectName(QStringLiteral("systemDataPane"));
    paneCard_->setFixedWidth(360);
    body->addWidget(paneCard_);
    content_ = new SystemDataDetailContent(controller);
    body->addWidget(content_, 1);
    column->addLayout(body, 1);
    if (!controller) return;
    // The first two values feed the title, the third the pane's visibility.
    for (auto* sig : {controller->reference.siteNameCR.signal(), controller->isFromSiteLocation.signal(),
                      controller->isFullScreen.signal()})
        connect(sig, &qb::RxSignal::changed, this, [this] { showTitleAndPane(); });
    showTitleAndPane();
}

// Hiding the card keeps the pane and its state alive, so leaving full screen brings back the same
// list.
void SystemDataMenuDetailView::showTitleAndPane() {
    if (!c_) return;
    if (bar_ && bar_->titleLabel()) bar_->titleLabel()->setText(titleFor(*c_));
    // Full screen gives the content the whole width.
    paneCard_->setVisible(!c_->isFullScreen());
}
