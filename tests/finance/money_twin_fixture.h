#pragma once
// One invoice served to both screens: the finance invoice page and the billing statement open it
// from the same reply, so what each shows can be set side by side.
#include "patience.h"
#include "biling_fixture.h"

#include "infrastructure/component/atom/loading/loading_waiting_detail.h"
#include "infrastructure/component/molekul/biling/view/biling_statement.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"
#include "presentation/finance/controllers/finance_payment_state.h"

namespace moneytwin {

using qb::Json;

inline const QString kInvoiceId = QStringLiteral("m-1");

inline void installBothRoutes() {
    AppTheme::install(*qobject_cast<QApplication*>(QCoreApplication::instance()));
    qb::Navigator::instance().setRoutes({
        {"/home", [] { return new QLabel(QStringLiteral("home")); }, {}},
        {"/finance", [] { return new FinanceScreen; }, [] { FinanceControllerBinding::dependencies(); }},
        {"/biling", [] { return new BilingScreen; }, [] { BilingControllerBinding::dependencies(); }},
    });
}

// An unpaid invoice of a contract with 0,50 left to pay: a "kWh" line with a fractional quantity,
// an hourly line with a fractional price and quantity, and one payment.
inline Json invoiceWithHalfLeft() {
    Json reply = sample::invoiceDetailReply();
    Json& d = reply["data"];
    d["id"] = kInvoiceId.toStdString();
    d["status"] = "Unpaid";
    d["billing_project_contract_id"] = "k-1";
    d["contract"] = {{"number", "KTR/2024/001"}};
    d["items"] = Json::array(
        {{{"billing_item_name", "Rent"}, {"type", "Harvest"}, {"unit", "kWh"}, {"qty", "1234.5"}, {"price", "1444.70"},
          {"amount", "1783482.15"}},
         {{"billing_item_name", "Panel cleaning"}, {"type", "Maintenance"}, {"unit", "Hour"}, {"qty", "1234.567"},
          {"price", "150000.50"}, {"amount", "185185667.28"}}});
    d["sub_total"] = "186969149.43";
    d["discount"] = 1;
    d["vat_percent"] = 11;
    d["vat_amount"] = "20361040.37";
    d["total"] = "205460498.50";
    d["payments"] = Json::array({{{"date", "2024-03-10"}, {"amount", "205460498.00"}, {"bank_account", {{"provider", "BCA"}}}}});
    d["payments_sum_amount"] = "205460498.00";
    return reply;
}

inline void serveInvoice(FakeBackend& backend) {
    backend.onJson("GET", QStringLiteral("/api/v1/billing/invoice/%1/edit").arg(kInvoiceId), invoiceWithHalfLeft());
}

// The finance invoice page of the served invoice, pushed as the invoice list pushes it, once loaded.
inline InvoicesDetailView* openFinancePage(FinanceController* c) {
    QPointer<FinanceController> guard = c;
    qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new InvoicesDetailView(guard); },
                                              QStringLiteral("InvoicesDetailView"), {{"billingId", kInvoiceId}}, {});
    auto* page = qobject_cast<InvoicesDetailView*>(qb::Navigator::instance().currentWidget());
    const bool loaded = page && qbtest::waitFor([c] {
        return !c->payment().isLoadingDetail() && c->payment().invoiceDetail().id == kInvoiceId;
    });
    return loaded ? page : nullptr;
}

// The billing statement of the served invoice, loaded as an invoice card loads it first.
inline BilingStatement* openStatement(BilingController* c) {
    c->state().invoiceId = kInvoiceId;
    c->fetchShowBillingInvoice();
    if (!qbtest::waitFor([c] { return !c->state().isLoadingDetail() && c->state().invoiceDetail().id == kInvoiceId; }))
        return nullptr;
    QPointer<BilingController> guard = c;
    qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new BilingStatement(guard); },
                                              QStringLiteral("BilingStatement"), {}, {});
    return qobject_cast<BilingStatement*>(qb::Navigator::instance().currentWidget());
}

inline QString labelText(QWidget* root, const QString& name) {
    auto* l = root ? root->findChild<QLabel*>(name) : nullptr;
    return l ? l->text() : QStringLiteral("<none>");
}

}  // namespace moneytwin
