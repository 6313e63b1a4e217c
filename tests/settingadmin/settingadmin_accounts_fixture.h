/*
 * Lets a test drive the account page without a real server. The reply builders make JSON that a
 * test hands to the fake back end, and the finders read back what the current route's widget
 * shows. That widget is asked for anew on each call, so a name can resolve differently once a
 * dialog opens or closes. The energy-data switch changes environment variables of the whole
 * process, so a test that turns it on has to turn it off again or later tests inherit the fake's
 * address.
 */
#pragma once
// The users' account page over the fake: its replies, finders and the energy-data servers on the fake.
#include "demo_data.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/atom/dropdown/dropdown_veltaro.h"
#include "infrastructure/component/atom/pagebar/page_bar.h"
#include "infrastructure/component/atom/textfield/input_veltaro_sufix.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/molekul/settingadmin/card_menu_setting_admin.h"
#include "infrastructure/component/molekul/settingadmin/view/systemdata/register_account_system_data.h"
#include "settingadmin_pages_fixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QMenu>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>
#include <QToolButton>

using qb::Json;
using namespace settingfixture;

namespace {

const QString kUsers = QStringLiteral("/api/v1/access/user/index");
const QString kRegister = QStringLiteral("/api/v1/auth/register");
const QString kMe = QStringLiteral("/api/v1/me_user/");
const QString kCustomers = QStringLiteral("/api/v1/list-customer");
const QString kSignup = QStringLiteral("/api/v1/signup_user");
const QString kRemove = QStringLiteral("/api/v1/delete_user");
const QByteArray kPassword = "57392046";

QWidget* accountsTop() { return qb::Navigator::instance().currentWidget(); }
template <class W = QWidget>
W* accountsFind(const QString& name) {
    QWidget* t = accountsTop();
    return t ? t->findChild<W*>(name) : nullptr;
}
QString accountsText(const QString& name) {
    auto* l = accountsFind<QLabel>(name);
    // The marker tells a missing label from one with empty text, so a test can also assert that a
    // label is absent.
    return l ? l->text() : QStringLiteral("<none>");
}
bool shownButton(const QString& name) {
    auto* b = accountsFind<QAbstractButton>(name);
    // isVisibleTo looks only at hiding between the button and the top widget, so this works even
    // when the window itself is not on screen.
    return b && b->isVisibleTo(accountsTop());
}

// Page N of the users holds "userN-1@demo.id" and "userN-2@demo.id"; links to pages 1 to 5.
Json usersPage(const RecordedRequest& r) {
    const std::string page = r.queryValue("page").toStdString();
    Json rows = Json::array();
    for (int i = 1; i <= 2; ++i)
        rows.push_back({{"id", page + std::to_string(i)},
                        {"email", "user" + page + "-" + std::to_string(i) + "@demo.id"},
                        {"name", "User " + page + "-" + std::to_string(i)}});
    // Seven links result: Previous, 1 to 5, Next. A link's index from 1 to 5 is therefore its page
    // number, with Previous at 0 and Next at 6.
    Json links = Json::array({{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}}});
    for (int p = 1; p <= 5; ++p)
        links.push_back({{"url", "?page=" + std::to_string(p)}, {"label", std::to_string(p)}, {"active", std::to_string(p) == page}});
    links.push_back({{"url", "?page=2"}, {"label", "Next &raquo;"}, {"active", false}});
    return {{"status", true}, {"data", {{"data", rows}, {"meta", {{"links", links}, {"total", 10}}}}}};
}

Json registered(bool status) {
    if (!status) return {{"status", false}, {"message", "The email has already been taken."}};
    return {{"status", true},
            {"message", "Registered"},
            {"data", {{"id", "100"}, {"email", "new@demo.id"}, {"blocked", 0}}}};
}

Json account(const char* company) {
    // A null company stands for an address without an energy-data account, and the reply then has
    // no data object at all.
    if (!company) return {{"success", false}, {"message", "User not found"}};
    return {{"success", true}, {"data", {{"user_id", "77"}, {"company", company}}}};
}

Json customers() {
    return {{"success", true},
            {"message", {{"text", "Customer reference"}}},
            {"data",
             {{{"company", "surya abadi"}, {"siteName", "Gudang Cikarang"}, {"capacity", 12.5}},
              {{"company", "bumi lestari"}, {"siteName", "Pabrik Karawang"}, {"capacity", 30}}}}};
}

// The energy-data servers are the same fake, on their own paths; `off` points them back.
void energyDataOnFake(Rig& rig, bool on = true) {
    for (const char* name : {"QUORBIT_URL_SYSTEM_DATA", "QUORBIT_URL_SYSTEM_DATA_LIVE"}) {
        if (on)
            qputenv(name, rig.backend->baseUrl().toUtf8());
        else
            qunsetenv(name);
    }
    ConfigEnvironments::reload();
}

// Every message Qt reports while it is installed.
struct MessageLog {
    // Static because the handler below is a plain function pointer and cannot reach an instance. A
    // second log would clear and share the same list.
    static QStringList& lines() {
        static QStringList l;
        return l;
    }
    QtMessageHandler previous;
    MessageLog() {
        lines().clear();
        // Messages are only collected, not passed on to the previous handler, so they do not reach
        // the usual output meanwhile.
        previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString& m) { lines() << m; });
    }
    ~MessageLog() { qInstallMessageHandler(previous); }
};

}  // namespace
