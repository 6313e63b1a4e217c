#include "infrastructure/component/organism/crm/organism_crm.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/crm/card_content_crm.h"
#include "infrastructure/component/molekul/crm/card_menu_crm.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QHBoxLayout>

namespace {
QWidget* pane(QWidget* child, QRgb colour, const char* name) {
    auto* w = new QWidget;
    w->setObjectName(QString::fromLatin1(name));
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, KitColor::argb(colour));
    w->setPalette(pal);
    auto* l = new QVBoxLayout(w);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(child);
    return w;
}
}  // namespace

OrganismCRM::OrganismCRM(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("OrganismCRM"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    menu_ = new CardMenuCRM(controller);
    QWidget* menuPane = pane(menu_, KitColor::menuPane, "crmMenuPane");
    menuPane->setFixedWidth(kMenuWidth);
    row->addWidget(menuPane);
    content_ = new CardContentCRM(controller);
    QWidget* contentPane = pane(content_, KitColor::white, "crmContentPane");
    row->addWidget(contentPane, 1);
    panes_ = {menuPane, contentPane};
    if (!controller) return;
    controller->shared().isLoadingDetail.listen(this, [this] { updateVeil(); });
    updateVeil();
}

LoadingWaitingDetail* OrganismCRM::veil() const {
    return veil_;
}

void OrganismCRM::updateVeil() {
    const bool loading = controller_ && controller_->shared().isLoadingDetail();
    // The veil takes the pointer; the panes also refuse keys, so nothing of the body acts.
    for (QWidget* p : panes_) p->setEnabled(!loading);
    if (loading && !veil_) {
        veil_ = new LoadingWaitingDetail(this);
        veil_->show();
    } else if (!loading && veil_) {
        veil_->deleteLater();
        veil_ = nullptr;
    }
}
