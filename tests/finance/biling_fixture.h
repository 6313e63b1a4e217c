#pragma once
// Shared set-up of the billing screen tests: the finance rig's fake back end, plus "/biling"
// opened over "/home" for a user of a given role.
#include "patience.h"
#include "finance_fixture.h"

#include "infrastructure/navigation/bindings/controllers/biling_controller_binding.h"
#include "presentation/biling/biling_screen.h"
#include "presentation/biling/controllers/biling_controller.h"
#include "presentation/biling/controllers/biling_state.h"

namespace bilingfixture {

using namespace financefixture;

inline void installBilingRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/biling", [] { return new BilingScreen; }, [] { BilingControllerBinding::dependencies(); }},
    });
}

inline bool bilingIdle(BilingController* c) {
    return qbtest::waitFor(
        [c] {
            const BilingState& s = c->state();
            return !s.isLoadingContract() && !s.isLoadingInvoice() && !s.isLoadingDetail() && !c->isOpeningContract();
        },
        5000);
}

// "/biling" over "/home" for a user of `role`, once its first loads are over.
inline BilingController* openBiling(const QString& role = QStringLiteral("Client")) {
    signInAs(role);
    auto& nav = qb::Navigator::instance();
    nav.offAllNamed("/home");
    nav.toNamed("/biling");
    auto* c = qb::Registry::instance().find<BilingController>();
    if (c && !bilingIdle(c)) return nullptr;
    return c;
}

inline BilingScreen* bilingScreen() {
    return qobject_cast<BilingScreen*>(qb::Navigator::instance().currentWidget());
}

// Three invoices of contract `number`: two "RENT" ones and one "rent" one, out of date order.
inline QList<qb::Json> contractInvoiceRows(const QString& number) {
    QList<qb::Json> rows;
    const char* numbers[] = {"INV/RENT/1", "INV/rent/2", "INV/RENT/3"};
    const char* dates[] = {"2024-02-05", "2024-04-05", "2024-03-05"};
    for (int i = 0; i < 3; ++i) {
        qb::Json row{{"id", "ci-" + std::to_string(i + 1)}, {"number", numbers[i]}, {"date", dates[i]},
                     {"status", i == 0 ? "Paid" : "Unpaid"}, {"billing_project_contract_id", "k-1"},
                     {"contract", {{"number", number.toStdString()}}}};
        rows << row;
    }
    return rows;
}

inline qb::Json invoicePageOf(const QList<qb::Json>& rows) {
    return sample::billingOk(sample::billingPage(rows, "https://api.quorbit.example/api/v1/billing/invoice/index", 1, 50));
}

}  // namespace bilingfixture
