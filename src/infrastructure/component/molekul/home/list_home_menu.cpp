/*
 * Builds the home screen's tile menus. The derived classes are fixed grids of HomeTile values
 * handed to the ListHomeMenu constructor, which turns each value into a button through makeTile
 * and lays the rows out centred. Labels, icons and routes come from one static table indexed by
 * the enum, so HomeTile and that table must change together. A tile's enabled state depends on its
 * route alone; the role decides only which tiles appear and where.
 */
#include "infrastructure/component/molekul/home/list_home_menu.h"

#include "infrastructure/component/atom/button/images_home_veltaro_button.h"
#include "infrastructure/component/ion/size.h"
#include "platform/navigator.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

// The enum value is the index, so the rows below must keep the exact order of HomeTile: Users is 1
// and reads the second row, Setting is 17 and reads the last. A row inserted in only one of the
// two places shifts every later tile to another tile's label and route. The table is static, so
// the returned reference outlives the call.
const HomeTileDef& ListHomeMenu::tile(HomeTile t) {
    static const QList<HomeTileDef> table{
        {"Mobile App", "ic_mobileapp.svg", "ic_mobileappdisable.svg", {}},
        {"Users", "ic_user.svg", "ic_userdisable.svg", "/users"},
        {"Contact", "ic_contact.svg", "ic_contactdisable.svg", "/contact"},
        {"Chat", "ic_chat.svg", "ic_chatdisable.svg", "/chat"},
        {"Product", "ic_product.svg", "ic_productdisable.svg", "/product"},
        {"CRM", "ic_crm.svg", "ic_crmdisable.svg", "/crm"},
        {"Bid", "ic_bid.svg", "ic_biddisable.svg", "/bid"},
        {"Project", "ic_project.svg", "ic_projectdisable.svg", "/project"},
        {"Project Map", "ic_sitelocation.svg", "ic_sitelocationdisable.svg", "/sitelocation"},
        {"System Data", "ic_systemdata.svg", "ic_systemdatadisable.svg", "/systemdata"},
        {"System Configurator", "ic_systemconfigurator.svg", "ic_systemconfiguratordisable.svg", {}},
        {"EV Map", "ic_evmap.svg", "ic_evmapdisable.svg", {}},
        {"My Jobs", "ic_myJobs_menu.svg", "ic_myJobs_menudisable.svg", "/myjobs"},
        {"NOC", "ic_noc.svg", "ic_noc_disable.svg", {}},
        {QStringLiteral("Engineer’s Tab"), "ic_engineer.svg", "ic_engineer_disable.svg", "/engineertabs"},
        {"Finance", "ic_finance.svg", "ic_finance_disable.svg", "/finance"},
        {"Billing", "ic_biling.svg", "ic_setting_admindisable.svg", "/biling"},
        {"Setting", "ic_setting_admin.svg", "ic_setting_admindisable.svg", "/settingadmin"},
    };
    return table[int(t)];
}

// Derives the name from the visible label, so rewording a label also renames the widget. Spaces
// and non-ASCII characters drop out: "Project Map" gives "tileProjectMap", and the curly
// apostrophe of the engineer tile vanishes.
QString ListHomeMenu::objectNameFor(HomeTile t) {
    QString name = QStringLiteral("tile");
    for (QChar c : tile(t).label)
        if (c.isLetterOrNumber() && c.unicode() < 128) name += c;
    return name;
}

// An empty route makes the tile disabled. The tap handler captures its own copy of the route, so
// it doesn't depend on locals of this function.
ImagesHomeVeltaroButton* ListHomeMenu::makeTile(HomeTile t, QWidget* parent) {
    const HomeTileDef& def = tile(t);
    const QString route = def.route;
    // No tile push carries arguments.
    auto* b = new ImagesHomeVeltaroButton({.icon = "assets/icons/" + def.icon,
                                           .disabledIcon = "assets/icons/" + def.disabledIcon,
                                           .label = def.label,
                                           .onTap = [route] { qb::Navigator::instance().toNamed(route); },
                                           .enabled = !route.isEmpty()},
                                          parent);
    b->setObjectName(objectNameFor(t));
    return b;
}

ListHomeMenu::ListHomeMenu(Rows rows, const QString& name, QWidget* parent) : QWidget(parent), rows_(std::move(rows)) {
    setObjectName(name);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // Walks the member, because the parameter was moved into it in the initialiser list and no
    // longer holds the rows.
    for (const auto& tiles : rows_) {
        auto* row = new QHBoxLayout;
        row->setSpacing(0);
        // This stretch and the one after the tiles share the spare width, which centres rows of
        // unequal length.
        row->addStretch();
        for (int i = 0; i < tiles.size(); ++i) {
            // The gap goes before each tile but the first, so six tiles get five gaps.
            if (i > 0) paddingRowEnter.addTo(row);
            // The tile is created without a parent; it becomes a child of this menu once its row
            // joins the column, and tiles() relies on that.
            row->addWidget(makeTile(tiles[i]));
        }
        row->addStretch();
        column->addLayout(row);
        paddingItem.addTo(column);
    }
}

// Searches the widget tree on each call instead of keeping a second list beside rows_.
QList<ImagesHomeVeltaroButton*> ListHomeMenu::tiles() const {
    return findChildren<ImagesHomeVeltaroButton*>();
}

using T = HomeTile;

// The full set: all eighteen tiles, six to a row, including the ones without a route.
ListHomeMenuAdmin::ListHomeMenuAdmin(QWidget* parent)
    : ListHomeMenu({{T::MobileApp, T::Users, T::Contact, T::Chat, T::Product, T::Crm},
                    {T::Bid, T::Project, T::ProjectMap, T::SystemData, T::SystemConfigurator, T::EvMap},
                    {T::MyJobs, T::Noc, T::EngineersTab, T::Finance, T::Billing, T::Setting}},
                   QStringLiteral("ListHomeMenuAdmin"), parent) {}

// The controller is only stored for callers; it plays no part in choosing the tiles. Noc is the
// one tile here without a route, so it shows disabled.
ListHomeMenuEngineer::ListHomeMenuEngineer(HomeController* controller, QWidget* parent)
    : ListHomeMenu({{T::Contact, T::Chat, T::Product, T::Project, T::ProjectMap},
                    {T::SystemData, T::Billing, T::MyJobs, T::Noc, T::EngineersTab, T::Setting}},
                   QStringLiteral("ListHomeMenuEngineer"), parent),
      controller_(controller) {}

ListHomeMenuFinance::ListHomeMenuFinance(QWidget* parent)
    : ListHomeMenu({{T::Contact, T::Chat, T::Product, T::Bid, T::Project},
                    {T::ProjectMap, T::SystemData, T::Finance, T::Billing, T::Setting}},
                   QStringLiteral("ListHomeMenuFinance"), parent) {}

ListHomeMenuSales::ListHomeMenuSales(QWidget* parent)
    : ListHomeMenu({{T::Contact, T::Chat, T::Product, T::Crm, T::Bid},
                    {T::Project, T::ProjectMap, T::SystemData, T::Billing, T::MyJobs}},
                   QStringLiteral("ListHomeMenuSales"), parent) {}

// The sales menu without Crm, which leaves rows of four and five.
ListHomeMenuClient::ListHomeMenuClient(QWidget* parent)
    : ListHomeMenu({{T::Contact, T::Chat, T::Product, T::Bid},
                    {T::Project, T::ProjectMap, T::SystemData, T::Billing, T::MyJobs}},
                   QStringLiteral("ListHomeMenuClient"), parent) {}

ListHomeMenuGuest::ListHomeMenuGuest(QWidget* parent)
    : ListHomeMenu({{T::EngineersTab, T::SystemData}}, QStringLiteral("ListHomeMenuGuest"), parent) {}
