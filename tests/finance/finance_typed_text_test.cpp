// An invoice's project, client, item and bank texts are shown as typed on the invoice's page.
#include "finance_fixture.h"
#include "infrastructure/component/molekul/finance/view/invoiceview/invoices_detail_view.h"
#include "layout_checks.h"
#include "settle.h"
#include "test_registry.h"
#include "typed_text.h"

#include <QScrollArea>

using qb::Json;
using namespace financefixture;

namespace {

// What people typed into an invoice's record: the project and its client and site, the lines'
// items, the banks' account names.
const QStringList kTypedInvoiceKeys{"name",        "client_name", "project_name", "billing_item_name",
                                    "desc",        "address",     "street",       "city",
                                    "account_name", "notes"};

}  // namespace

// Each test function gets a freshly started rig: init starts it with this object and cleanup stops
// it, so replies have to be scripted inside the test itself.
class FinanceTypedTextTest : public QObject {
    Q_OBJECT
    Rig rig;

private slots:
    void initTestCase() { installRoutes(); }
    void init() { QVERIFY(rig.start(this)); }
    void cleanup() { rig.stop(); }

    void theInvoicePageShowsTypedTextAsTyped() {
        Json reply = typedtext::typedRecord(sample::invoiceDetailReply(), kTypedInvoiceKeys);
        // Id and status are set after the typed texts are filled in, so they keep plain values.
        // The id matches both the scripted path and the billingId argument.
        reply["data"]["id"] = "i-1";
        reply["data"]["status"] = "Unpaid";
        // The reply is in place before the page opens, because opening the page is what sends the
        // request.
        rig.backend->onJson("GET", QStringLiteral("/api/v1/billing/invoice/i-1/edit"), reply);
        qbtest::AttachedWindow shown;
        shown.window.resize(1366, 800);
        QVERIFY(shown.exposed());
        FinanceController* c = rig.open();
        QVERIFY(c);
        // The builder lambda captures a QPointer, which reads null instead of dangling if the
        // controller is deleted first.
        QPointer<FinanceController> guard = c;
        qb::Navigator::instance().toPageForResult([guard]() -> QWidget* { return new InvoicesDetailView(guard); },
                                                  QStringLiteral("InvoicesDetailView"), {{"billingId", "i-1"}}, {});
        QWidget* page = qb::Navigator::instance().currentWidget();
        QVERIFY(qobject_cast<InvoicesDetailView*>(page));
        // The texts are checked only after the single edit request, a settle and the scroll area's
        // appearance, since an earlier look could find no invoice.
        QTRY_VERIFY(rig.backend->requestsTo(QStringLiteral("/api/v1/billing/invoice/i-1/edit")).size() == 1);
        QVERIFY(qbtest::settle());
        QTRY_VERIFY(page->findChild<QScrollArea*>(QStringLiteral("invoiceDetailScroll")));
        QB_VERIFY_SHOWN_AS_TYPED(page);
    }
};

#include "finance_typed_text_test.moc"
QB_TEST(FinanceTypedTextTest)
