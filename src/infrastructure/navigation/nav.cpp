/*
 * Ties each route name to the screen it shows and to the binding that registers that screen's
 * controllers. The route() template turns a screen type and a binding type into one table row
 * holding two callbacks, and Nav::routes() collects the rows. AppStart::run hands the table to the
 * navigator before it opens the first route, so the name Routes::initialRoute() returns, "/login",
 * has to stay among the rows.
 */
#include "infrastructure/navigation/nav.h"

#include "infrastructure/navigation/bindings/controllers/bid_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/biling_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/chat_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/contact_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/crm_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/engineertabs_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/finance_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/home_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/login_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/myjobs_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/notification_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/product_client_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/product_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/profile_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/project_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/settingadmin_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/sitelocation_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/systemdata_controller_binding.h"
#include "infrastructure/navigation/bindings/controllers/users_controller_binding.h"
#include "presentation/bid/bid_screen.h"
#include "presentation/biling/biling_screen.h"
#include "presentation/chat/chat_screen.h"
#include "presentation/contact/contact_screen.h"
#include "presentation/crm/crm_screen.h"
#include "presentation/engineertabs/engineertabs_screen.h"
#include "presentation/finance/finance_screen.h"
#include "presentation/home/controllers/home_controller.h"
#include "presentation/home/home_screen.h"
#include "presentation/login/login_screen.h"
#include "presentation/myjobs/myjobs_screen.h"
#include "presentation/notification/controllers/notification_controller.h"
#include "presentation/notification/notification_screen.h"
#include "presentation/product/product_screen.h"
#include "presentation/productclient/productclient_screen.h"
#include "presentation/profil/profile_screen.h"
#include "presentation/project/project_screen.h"
#include "presentation/settingadmin/settingadmin_screen.h"
#include "presentation/sitelocation/sitelocation_screen.h"
#include "presentation/systemdata/systemdata_screen.h"
#include "presentation/users/users_screen.h"

namespace {
// A route whose page is made by its default constructor and whose binding registers its
// controllers.
template <class Screen, class Binding>
qb::RouteDef route(const char* name) {
    // Neither lambda runs while the table is built, so listing a route makes no widget and
    // registers no controller. Both types are template arguments, so the lambdas capture nothing.
    // Each call of the first makes a new screen, with no parent given here. For example,
    // route<BidScreen, BidControllerBinding>("/bid") yields the name "/bid", a maker of BidScreen
    // and a call that registers BidController lazily.
    return {QString::fromLatin1(name), [] { return new Screen; }, [] { Binding::dependencies(); }};
}
}  // namespace

// The reference stays valid until static objects are destroyed at exit, so callers may keep it
// without copying the list.
const QList<qb::RouteDef>& Nav::routes() {
    // Built once, at the first call; later calls return the same list. A binding only needs a
    // static dependencies(), so the "/home" and "/notification" structs fit beside the LazyBinding
    // ones. One row can register several controllers: "/product" registers nine. A new screen
    // needs its row here and both its headers included above.
    static const QList<qb::RouteDef> table{
        route<HomeScreen, HomeControllerBinding>("/home"),
        route<LoginScreen, LoginControllerBinding>("/login"),
        route<ProfileScreen, ProfileControllerBinding>("/profil"),
        route<SystemdataScreen, SystemdataControllerBinding>("/systemdata"),
        route<ProductScreen, ProductControllerBinding>("/product"),
        route<ContactScreen, ContactControllerBinding>("/contact"),
        route<CrmScreen, CrmControllerBinding>("/crm"),
        route<ProductclientScreen, ProductClientControllerBinding>("/productclient"),
        route<EngineertabsScreen, EngineertabsControllerBinding>("/engineertabs"),
        route<MyjobsScreen, MyjobsControllerBinding>("/myjobs"),
        route<BidScreen, BidControllerBinding>("/bid"),
        route<UsersScreen, UsersControllerBinding>("/users"),
        route<SettingadminScreen, SettingadminControllerBinding>("/settingadmin"),
        route<ProjectScreen, ProjectControllerBinding>("/project"),
        route<NotificationScreen, NotificationControllerBinding>("/notification"),
        route<ChatScreen, ChatControllerBinding>("/chat"),
        route<SitelocationScreen, SitelocationControllerBinding>("/sitelocation"),
        route<FinanceScreen, FinanceControllerBinding>("/finance"),
        route<BilingScreen, BilingControllerBinding>("/biling"),
    };
    return table;
}
