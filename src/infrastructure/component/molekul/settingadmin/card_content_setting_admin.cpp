/*
 * Shows one settings page at a time, chosen by the controller's `menuIndex` and `subIndex`. A
 * change of either index discards the page and builds a new one, so nothing typed into a page's
 * widgets is carried over by this pane. The name table and the branches in `rebuild()` describe
 * the same choice separately and must be kept in step.
 */
#include "infrastructure/component/molekul/settingadmin/card_content_setting_admin.h"

#include "infrastructure/component/molekul/settingadmin/view/contacttype/contact_type_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/setting_table_pages.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/list_project_system_data_view.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/register_account_system_data.h"
#include "infrastructure/component/organism/global/system_blank.h"
#include "presentation/settingadmin/controllers/settingadmin_controller.h"

#include <QVBoxLayout>

namespace {

// The position in the table is the menu index, so rows must not be reordered or left out.
struct SettingPagePair {
    const char* form;
    const char* list;
};

// By menu entry: its form page and its list page.
constexpr SettingPagePair kSettingPages[] = {
    {"AddCommissionFeeView", "CommissionFeeView"},
    {"AddFlexileaseRateView", "FlexileaseRateView"},
    {"AddSkillsView", "SkillsView"},
    {"AddRatePLNView", "RatePLNView"},
    {"AddContactTypeView", "ContactTypeView"},
    {"AddCustomerGroupView", "CustomerGroupView"},
    {"AddLeadCategoryView", "LeadCategoryView"},
    {"AddLeadTypeView", "LeadTypeView"},
    {"AddSystemTypeView", "SystemTypeView"},
    {"ListProjectSystemDataView", "ListProjectSystemDataView"},
    {"RegisterAccountSystemData", "RegisterAccountSystemData"},
    {"AddBillingItemView", "FormBillingItemsView"},
    {"AddBillingCategoryView", "FormBillingCategoryView"},
    {"AddBankAccountView", "BankAccountView"},
};

}  // namespace

// Only 1 selects the form; every other sub index gives the list. So (0, 1) is
// "AddCommissionFeeView", (0, 0) is "CommissionFeeView", and (14, 0) lies past the last row, 13,
// and gives "SystemBlank".
QString CardContentSettingAdmin::pageFor(int menuIndex, int subIndex) {
    if (menuIndex < 0 || menuIndex >= int(std::size(kSettingPages))) return QStringLiteral("SystemBlank");
    const SettingPagePair& pair = kSettingPages[menuIndex];
    return QString::fromLatin1(subIndex == 1 ? pair.form : pair.list);
}

CardContentSettingAdmin::CardContentSettingAdmin(SettingadminController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentSettingAdmin"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Runs before the null check, so the pane has a page even without a controller.
    rebuild();
    if (!controller) return;
    controller->menuIndex.listen(this, [this] { rebuild(); });
    controller->subIndex.listen(this, [this] { rebuild(); });
}

void CardContentSettingAdmin::rebuild() {
    // Deletion waits for the event loop, because the change may have been set off by a handler of
    // the very page being replaced.
    if (current_) current_->deleteLater();
    const int menu = controller_ ? controller_->menuIndex() : -1;
    const int sub = controller_ ? controller_->subIndex() : 0;
    // Contact types have page classes of their own, so they are picked before the table lookup.
    // The cast gives both arms of the conditional one common pointer type.
    if (menu == 4)
        current_ = sub == 1 ? static_cast<QWidget*>(new AddContactTypeView(controller_)) : new ContactTypeView(controller_);
    else if (menu == 9)
        current_ = new ListProjectSystemDataView(controller_);
    else if (menu == 10)
        current_ = new RegisterAccountSystemData(controller_);
    else if (const settingpages::TableDesc* desc = settingpages::settingTable(menu))
        current_ = sub == 1 ? static_cast<QWidget*>(new settingpages::SettingFormPage(controller_, *desc))
                            : new settingpages::SettingListPage(controller_, *desc);
    else
        current_ = new SystemBlank;
    // Records the page's name on the widget, from the same pair of indexes that selected it.
    current_->setProperty("settingPage", pageFor(menu, sub));
    layout()->addWidget(current_);
}
