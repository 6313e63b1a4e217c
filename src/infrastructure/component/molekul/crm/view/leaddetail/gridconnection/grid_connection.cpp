/*
 * Keeps at most one page widget in the tab's layout, picked by the host's gridPageIndex. The
 * constructor puts the index back to 0, starts listening and builds the first page; from then on a
 * reported change of the index runs showPage, which retires the page on screen and constructs its
 * successor from scratch.
 */
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection.h"

#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/grid_connection_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/technical_spesification_grid_view.h"
#include "infrastructure/component/molekul/crm/view/leaddetail/gridconnection/year_enjoy_info_grid_view.h"
#include "presentation/crm/controllers/grid_connection_host.h"
#include "presentation/crm/controllers/grid_work.h"
#include "presentation/crm/controllers/crm_grid_state.h"

#include <QVBoxLayout>

GridConnection::GridConnection(GridConnectionHost* controller, GridForm form, QWidget* parent)
    : QWidget(parent), controller_(controller), form_(form) {
    setObjectName(QStringLiteral("GridConnection"));
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    if (controller) {
        // A record's tab opens on its list, whatever page the record before was left on.
        CrmGridState& g = controller->gridConnections();
        // Reset before the listener below exists, so this write does not reach showPage through
        // it.
        g.gridPageIndex.set(g.ticket(), 0);
        controller->gridConnections().gridPageIndex.listen(this, [this] { showPage(); });
    }
    showPage();
}

void GridConnection::showPage() {
    // The old page may be running the click that changed the index: it goes once that is over.
    if (page_) {
        page_->hide();
        // The old page stays a child until the deferred delete runs; without its name a lookup by
        // object name can't find it next to its successor.
        page_->setObjectName(QString());
        page_->deleteLater();
    }
    page_ = nullptr;
    GridConnectionHost* c = controller_;
    // Without a host the tab stays empty and page() returns null.
    if (!c) return;
    switch (c->gridConnections().gridPageIndex()) {
    case 0: page_ = new GridConnectionView(c); break;
    case 1: page_ = new TechnicalSpesificationGridView(c, form_); break;
    case 2: page_ = new YearEnjoyInfoGridView(c, form_); break;
    default: page_ = new QWidget; page_->setObjectName(QStringLiteral("gridConnectionNoPage")); break;
    }
    layout()->addWidget(page_);
}
