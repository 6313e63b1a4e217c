/*
 * Gives the finance tests a repeatable world: local HTTP replies, a stored session and a page
 * stack with the finance page on top. A test class calls installRoutes once, then Rig::start
 * before and Rig::stop after each test. Rig::open signs in, navigates and waits for the first
 * load. Replies are built from the sample rows by the free functions, and the contract route reads
 * Rig::contracts at each request, so a test can change the list while the server runs.
 */
#pragma once
// Shared set-up of the finance screen tests: a fake back end as the REST base and the energy-data
// server, serving the sample billing lists by page, a signed-in user of a given role, and
// "/finance" opened over "/home".
#include "patience.h"
#include "datalayers/domain/config_environments.h"
#include "datalayers/service/local/cache_manager.h"
#include "fake_backend.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/ion/app_theme.h"
#include "infrastructure/navigation/bindings/controllers/finance_controller_binding.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/finance/controllers/billing_lists.h"
#include "presentation/finance/controllers/finance_contract_detail_state.h"
#include "presentation/finance/controllers/finance_contract_form_state.h"
#include "presentation/finance/controllers/finance_controller.h"
#include "presentation/finance/controllers/finance_list_state.h"
#include "presentation/finance/finance_screen.h"
#include "sample/billing_sample.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

namespace financefixture {

inline const QString kContractIndex = QStringLiteral("/api/v1/billing/contract/index");
inline const QString kInvoiceIndex = QStringLiteral("/api/v1/billing/invoice/index");
inline const QString kBankIndex = QStringLiteral("/api/v1/bank_account/index");
inline const QString kHarvestMonth = QStringLiteral("/api/v1/chart/harvest/month");

// Runs before and after each test. The navigator comes before the registry because pages keep a
// pointer to the controller.
inline void resetApp() {
    qb::Navigator::instance().reset();
    qb::Registry::instance().reset();
    AlertVeltaro::instance().reset();
    CacheManager().removeSession();
}

inline void installRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/finance", [] { return new FinanceScreen; }, [] { FinanceControllerBinding::dependencies(); }},
    });
}

// Stores `role` as the signed-in user's; an empty text stores none.
inline void signInAs(const QString& role) {
    // The using lines make both names public here, so a role can be stored without a login.
    struct Store : CacheManager {
        using CacheManager::remove;
        using CacheManager::write;
    };
    CacheManager().saveToken(QStringLiteral("tok-finance"), QStringLiteral("finance@demo.quorbit.test"));
    // Removed first, so an empty role does not leave the former one in place.
    Store::remove(CacheManagerKey::ROLES);
    if (!role.isEmpty()) Store::write(CacheManagerKey::ROLES, role);
}

// `count` contracts made from the sample ones, ids "k-1" ... in the sample's order.
inline QList<qb::Json> contractRows(int count) {
    const QList<qb::Json> base = sample::billingContracts();
    QList<qb::Json> rows;
    // The sample rows repeat in a cycle while the ids go on counting: row index 100 gets "k-101".
    // The sample must not be empty, as its size is the divisor.
    for (int i = 0; i < count; ++i) {
        qb::Json row = sample::contractListRow(base.at(i % base.size()));
        row["id"] = "k-" + std::to_string(i + 1);
        rows << row;
    }
    return rows;
}

inline qb::Json contractPage(const QList<qb::Json>& rows, int page) {
    return sample::billingOk(sample::billingPage(rows, "https://api.quorbit.example/api/v1/billing/contract/index", page, 50));
}

// A harvest month of points `kwh` summing to `sum`.
inline qb::Json harvestMonth(const QList<double>& kwh, double sum) {
    // The sum is passed in, not added up, so a test may let header and points differ.
    qb::Json chart = qb::Json::array();
    for (int i = 0; i < kwh.size(); ++i) chart.push_back({{"dateTime", std::to_string(i + 1)}, {"dataKwh", kwh[i]}});
    return qb::Json{{"success", true}, {"data", {{"header", {{"sum_harvest", sum}}}, {"chart", std::move(chart)}}}};
}

struct Rig {
    FakeBackend* backend = nullptr;
    // What the contract list serves, 50 a page.
    QList<qb::Json> contracts = contractRows(5);

    bool start(QObject* owner) {
        resetApp();
        contracts = contractRows(5);
        backend = new FakeBackend(owner);
        if (!backend->start()) return false;
        qputenv("QUORBIT_URL_APPS", backend->baseUrl().toUtf8());
        qputenv("QUORBIT_URL_SYSTEM_DATA_LIVE", backend->baseUrl().toUtf8());
        // Comes after both variables are set, so that the reload sees this server's address.
        ConfigEnvironments::reload();
        backend->onHandler("GET", kContractIndex, [this](const RecordedRequest& r) {
            // A missing or unreadable page converts to 0 and is raised to 1.
            return ScriptedReply::json(contractPage(contracts, qMax(1, r.queryValue("page").toInt())));
        });
        backend->onJson("GET", kInvoiceIndex, sample::invoiceListReply());
        backend->onJson("GET", kBankIndex, sample::bankAccountListReply());
        backend->onJson("GET", kHarvestMonth, harvestMonth({10.5, 20}, 30.5));
        return true;
    }
    void stop() {
        resetApp();
        // Deleting a QObject also takes it off its parent, so the owner does not delete it again.
        delete backend;
        backend = nullptr;
        qunsetenv("QUORBIT_URL_SYSTEM_DATA_LIVE");
        billing::setClock({});
    }
    // "/finance" over "/home" for a user of `role`, once its first load is over.
    FinanceController* open(const QString& role = QStringLiteral("Finance")) {
        // The role has to be stored before navigating, because the first invoice request already
        // depends on it.
        signInAs(role);
        auto& nav = qb::Navigator::instance();
        nav.offAllNamed("/home");
        nav.toNamed("/finance");
        auto* c = qb::Registry::instance().find<FinanceController>();
        // Null means no controller or a load still running after five seconds, so callers check
        // the result.
        if (c && !idle(c)) return nullptr;
        return c;
    }
    // Covers the lists, the banks and the opening of a contract, but not the invoice detail, which
    // has its own flag. It counts on a fetch raising its flag before returning.
    static bool idle(FinanceController* c) {
        return qbtest::waitFor(
            [c] {
                const FinanceListState& s = c->lists();
                return !s.isLoadingContract() && !s.isLoadingInvoice() && !c->contractForm().isLoadingBank() &&
                       !c->isOpeningContract();
            },
            5000);
    }
};

}  // namespace financefixture
