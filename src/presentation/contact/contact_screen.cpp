/*
 * Builds the contact page around the ContactController found in the registry and ties the app
 * bar's loading state to two of the controller's flags.
 */
#include "presentation/contact/contact_screen.h"

#include "infrastructure/component/organism/contact/organism_contact.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/registry.h"
#include "presentation/contact/controllers/contact_controller.h"

#include <QVBoxLayout>

ContactScreen::ContactScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("contactScreen"));
    // Without a registered controller the page keeps only its frame and app bar, and body() stays
    // null.
    controller_ = qb::Registry::instance().find<ContactController>();
    auto* column = GlobalPage::frame(this, {.title = QStringLiteral("Contact")});
    appBar_ = findChild<GlobalAppBar*>();
    ContactController* c = controller_;
    if (!c) return;
    // Busy while the list or a contact loads: every way back waits.
    auto busy = [this, c] {
        if (appBar_) appBar_->setLoading(c->isLoadingList() || c->isLoadingDetail());
    };
    c->isLoadingList.listen(this, busy);
    c->isLoadingDetail.listen(this, busy);
    // Run once by hand so the bar also shows a load that began before the page was built.
    busy();
    body_ = new OrganismContact(c);
    column->addWidget(body_, 1);
}
