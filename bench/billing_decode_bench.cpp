// Decoding a 1,000-row invoice list (three lines, two payments and a project each) into records,
// against parsing the same bytes alone.
#include "datalayers/models/finance/response/billing_invoice_list_response_model.h"
#include "decode_ratio.h"
#include "sample/billing_sample.h"

#include <QCoreApplication>

namespace {

// Grows one sample invoice into a page of 1,000 list rows, serialises it and hands the bytes to
// measureDecode together with a check on the decoded result. The outcome of that call becomes the
// exit code, 0 or 1.
constexpr int kInvoices = 1000;

QByteArray invoiceList() {
    const QList<qb::Json> contracts = sample::billingContracts();
    qb::Json base = sample::billingInvoices().first();
    QList<qb::Json> rows;
    for (int i = 0; i < kInvoices; ++i) {
        // A fresh copy per row; the ids run from inv-10000 to inv-10999.
        qb::Json inv = base;
        inv["id"] = "inv-" + std::to_string(10000 + i);
        inv["items"] = qb::Json::array(
            {sample::invoiceLine("l1", inv, "bi-1", "1234.5", "kWh", "1444.70"),
             sample::invoiceLine("l2", inv, "bi-2", "2", "visit", "150000.00"),
             sample::invoiceLine("l3", inv, "bi-3", "1", "unit", "750000.00")});
        // One payment has a bare date and the other a timestamp with microseconds, so both forms
        // pass through the decoder.
        inv["payments"] = qb::Json::array({sample::invoicePayment("p1", inv, "2026-03-05", "1000000.00", "b-1"),
                                           sample::invoicePayment("p2", inv, "2026-03-12T10:00:00.123456Z",
                                                                  "500000.50", "b-2")});
        // Comes after the lines and payments are in place and before the list row is taken from
        // the invoice.
        sample::totalInvoice(inv);
        rows << sample::invoiceListRow(inv, contracts);
    }
    return QByteArray::fromStdString(
        sample::billingOk(sample::billingPage(rows, "https://api.quorbit.example/api/v1/billing/invoice/index", 1,
                                              kInvoices))
            .dump());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const bool ok = measureDecode<finance::BillingInvoiceListResponseModel>(
        "1,000-row invoice list", invoiceList(), 20, [](const auto& r) {
            // The order matters: data is tested before it is dereferenced, and the row count
            // before row 0 is read.
            return r.data && r.data->data.size() == kInvoices && r.data->data[0].payments.size() == 2 &&
                   r.data->data[0].project;
        });
    return ok ? 0 : 1;
}
