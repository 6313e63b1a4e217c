/*
 * Frames the lead page with a title bar above two panels and keeps the title in step with
 * `statusSub`. The page notes its own route id while it is built, so that a step started inside it
 * can later close exactly this page.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail.h"

#include "infrastructure/component/molekul/crm/view/leaddetail/lead_content_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/lead_detail_view.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_controller.h"
#include "presentation/crm/controllers/crm_shared_state.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

LeadDetail::LeadDetail(CrmController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("LeadDetail"));
    // Relies on the navigator counting this page as current while the factory given to pushPage()
    // runs.
    routeId_ = qb::Navigator::instance().currentPageRouteId();
    CrmController* c = controller;
    auto* column = GlobalPage::frame(this, {.title = titleFor(c ? c->shared().statusSub() : QString())});
    appBar_ = findChild<GlobalAppBar*>();
    if (!c) return;
    c->shared().statusSub.listen(this, [this] {
        if (controller_ && appBar_) appBar_->titleLabel()->setText(titleFor(controller_->shared().statusSub()));
    });
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("leadDetailBody"));
    auto* row = new QHBoxLayout(body);
    row->setContentsMargins(20, 20, 20, 20);
    row->setSpacing(20);
    row->addWidget(new LeadDetailView(c), 3);
    row->addWidget(new LeadContentView(c), 7);
    column->addWidget(body, 1);
}

int LeadDetail::open(CrmController* controller) {
    // The factory holds a guarded pointer: if the controller is gone when it runs, the page gets
    // null and shows only its frame.
    QPointer<CrmController> c = controller;
    return qb::Navigator::instance().pushPage([c] { return new LeadDetail(c); }, QStringLiteral("LeadDetail"));
}

QString LeadDetail::titleFor(const QString& statusSub) {
    return statusSub == u"Draft" ? QStringLiteral("Lead Details") : QStringLiteral("Lead Survey");
}
