/*
 * Builds the whole page in the constructor, from the outside in: the frame yields a column, the
 * backdrop goes into it, and the finance body fills the backdrop.
 */
#include "presentation/finance/finance_screen.h"

#include "infrastructure/component/organism/finance/organism_finance.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/logo_watermark.h"
#include "platform/registry.h"
#include "presentation/finance/controllers/finance_controller.h"

#include <QVBoxLayout>

FinanceScreen::FinanceScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("financeScreen"));
    controller_ = qb::Registry::instance().find<FinanceController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Finance")});
    // Comes after the frame call, since findChild sees only widgets already below this one.
    appBar_ = findChild<GlobalAppBar*>();
    auto* backdrop = new LogoWatermark;
    backdrop->setObjectName(QStringLiteral("financeBackdrop"));
    auto* inner = new QVBoxLayout(backdrop);
    inner->setContentsMargins(0, 0, 0, 0);
    body_ = new OrganismFinance(controller_);
    inner->addWidget(body_);
    // Stretch 1 gives the backdrop the column's spare height.
    column->addWidget(backdrop, 1);
}
