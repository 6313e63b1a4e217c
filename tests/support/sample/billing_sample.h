#pragma once
// The sample billing data: bank accounts, billing item categories and items, contracts on the
// approved sample projects, invoices with lines and payments, payment confirmations with their
// receipts. Rows are JSON as the server sends them; shared by the tests, the benchmark and the
// demo back end, which keeps and changes its own copy.
#include "platform/record.h"

#include <QList>
#include <QString>

namespace sample {

// The bank accounts of the settings' table ("b-1" ... "b-3"; "b-3" is inactive).
QList<qb::Json> billingBanks();
// The categories "Rent" and "Maintenance".
QList<qb::Json> billingCategories();
// The billing items, each with its category ("bi-1" is the harvested energy in kWh).
QList<qb::Json> billingItems();
// The billed project record of an approved sample project; null for an unknown id.
qb::Json billingProject(const QString& projectId);

// A contract item of `billingItemId`; `type` "Harvest" or "Maintenance".
qb::Json contractItem(const QString& id, const qb::Json& contract, const QString& billingItemId, const QString& type,
                      const QString& qty, const QString& unit, const QString& price);
// The contracts: every status ("Active", "Expired", "Inactive", none), with and without items,
// bank and project. A row carries `bank_id` and the detail's `bank`; the list reply drops the bank.
QList<qb::Json> billingContracts();
// A contract as the list carries it (items and project, no bank) and as the detail does.
qb::Json contractListRow(const qb::Json& contract);
qb::Json contractDetail(const qb::Json& contract);

// An invoice line of `billingItemId`: `amount` is qty x price, exact.
qb::Json invoiceLine(const QString& id, const qb::Json& invoice, const QString& billingItemId, const QString& qty,
                     const QString& unit, const QString& price);
// A payment recorded on `invoice`; `date` as the server writes it.
qb::Json invoicePayment(const QString& id, const qb::Json& invoice, const QString& date, const QString& amount,
                        const QString& bankId);
// A payment confirmation of `invoice` in `status` ("Open", "Confirm", "Fail") with its receipts
// (addresses `images`, pictures or a PDF).
qb::Json paymentConfirmation(const QString& id, const qb::Json& invoice, const QString& status, const QString& amount,
                             const QString& bankId, const QStringList& images);
// The invoices: of contracts ("RENT" numbers) and stand-alone, paid and unpaid, with and without
// lines, a kWh line with a fractional quantity, payments short of, equal to and over the total;
// each carries its `payments`, `payment_confirmations` and `banks_id` for the detail.
QList<qb::Json> billingInvoices();
// Sub-total, VAT and total of an invoice from its lines, discount and VAT percent.
void totalInvoice(qb::Json& invoice);
// An invoice as the list carries it and as the detail does (contract, project, banks).
qb::Json invoiceListRow(const qb::Json& invoice, const QList<qb::Json>& contracts);
qb::Json invoiceDetail(const qb::Json& invoice, const QList<qb::Json>& contracts, bool cancelled);

// One page of `rows` in the paged-list shape (page links built from `path`); `perPage` rows a page.
qb::Json billingPage(const QList<qb::Json>& rows, const QString& path, int page, int perPage);
qb::Json billingOk(qb::Json data, const char* message = "OK");

// Whole replies for the tests and the benchmark.
qb::Json contractListReply();
qb::Json contractDetailReply();
qb::Json invoiceListReply();
qb::Json invoiceDetailReply();
qb::Json bankAccountListReply();
qb::Json billingItemListReply();
qb::Json itemCategoryListReply();

}  // namespace sample
