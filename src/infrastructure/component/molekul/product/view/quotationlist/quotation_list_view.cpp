/*
 * Shows the registered controller's quotations as table rows and passes what the user does back to
 * that controller. A change of quotationList runs showRows, which turns each record into cells
 * through the static text helpers; the search button and the page buttons go the other way and
 * call fetchWithPagination. Table row and list index are the same number, and Print and Delete use
 * it to find the record again. Without a controller the frame is still built but stays
 * unconnected.
 */
#include "infrastructure/component/molekul/product/view/quotationlist/quotation_list_view.h"

#include "datalayers/models/product/quotation_list_response_model.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/extentions/launch_url.h"
#include "infrastructure/component/molekul/product/view/product_delete_dialog.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/organism/global/pop_up_setting_print_delete.h"
#include "platform/registry.h"
#include "presentation/product/controllers/quotation_list_controller.h"
#include "presentation/productclient/widgets/shop_price.h"

#include <QDate>
#include <QRegularExpression>
#include <QVBoxLayout>

QuotationListView::QuotationListView(QWidget* parent)
    : QWidget(parent), controller_(qb::Registry::instance().find<QuotationListController>()) {
    setObjectName(QStringLiteral("QuotationListView"));
    QPointer<QuotationListController> c = controller_;
    auto* table = new CheckDataTable({.columns = {{QStringLiteral("Quotation ID"), 1.2},
                                                  {QStringLiteral("Date"), 0.67},
                                                  {QStringLiteral("User"), 0.67},
                                                  {QStringLiteral("Total Amount"), 1.2},
                                                  {QStringLiteral("Action"), 0.67, CheckCell::Action}},
                                      .action = [c](int row) -> QWidget* {
                                          // The callbacks hold a guarded controller and a row
                                          // number, not the record: the list can change while the
                                          // menu is open, so the record is looked up when an entry
                                          // is pressed.
                                          return new PopUpSettingPrintDelete(
                                              {.onPrint = [c, row] {
                                                   if (c && row < c->quotationList.size()) print(c->quotationList.at(row));
                                               },
                                               .onDelete = [c, row] { confirmDelete(c, row); }});
                                      }});
    table->setObjectName(QStringLiteral("quotationTable"));
    list_ = new ProductListFrame({.title = QStringLiteral("Quotation List"),
                                  .search = c ? c->searchField : nullptr,
                                  // A new search asks for the first page of its matches.
                                  .onSearch = [c] {
                                      if (c) c->fetchWithPagination(1);
                                  },
                                  .table = table});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list_);
    // showRows uses controller_ unchecked, so nothing from here on may run without one.
    if (!c) return;
    list_->tickInto(c.data(), &QuotationListController::quotationList, &QuotationListController::itemSelected);
    c->quotationList.listen(this, [this] { showRows(); });
    // Quotations loaded before this view was built are shown here, without waiting for the next
    // change of the list.
    showRows();
    list_->follow(c->isLoading, c->meta, c->page, [c](int page) {
        if (c) c->fetchWithPagination(page);
    });
}

QString QuotationListView::dateText(const std::optional<QString>& createdAt) {
    // The day must be followed by the end of the text, a "T" or a blank: "2024-03-05T23:30:00Z"
    // gives 05/03/2024, while "2024-03-051" does not match. The time behind it is not read.
    static const QRegularExpression day(QStringLiteral("^(\\d{4})-(\\d{2})-(\\d{2})(?:$|[T ])"));
    const auto m = day.match(createdAt.value_or(QString()));
    if (!m.hasMatch()) return {};
    const QDate d(m.captured(1).toInt(), m.captured(2).toInt(), m.captured(3).toInt());
    // The pattern checks digits, not the calendar: "2024-02-30" matches, but its QDate is invalid
    // and the cell stays empty.
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}

QString QuotationListView::userText(const std::optional<product::DataUser>& user) {
    if (!user) return {};
    QString names;
    // Absent parts are skipped, so "Ana", no middle name and "Putri" give "Ana Putri " with the
    // closing blank. The e-mail stands in only when all three are absent.
    for (const auto& part : {user->firstName, user->middleName, user->lastName})
        if (part) names += *part + u' ';
    return names.isEmpty() ? user->email.value_or(QString()) : names;
}

QString QuotationListView::totalText(const std::optional<QString>& totalAfterDiscount) {
    return FormatNumber::convertToComa(ShopPrice::amountOf(totalAfterDiscount), 0);
}

// Serves both the first cell and the delete dialog, so the user is asked about the same text the
// row shows. An absent code or subject leaves its side of the dash empty.
QString QuotationListView::title(const product::DataQuotation& q) {
    return q.code.value_or(QString()) + QStringLiteral(" - ") + q.subject.value_or(QString());
}

void QuotationListView::print(const product::DataQuotation& q) {
    LaunchUrl::instance().launchURL(q.quotation.value_or(QString()));
}

int QuotationListView::confirmDelete(QuotationListController* c, int row) {
    // The list may have become shorter since the row was drawn; then no dialog opens and the
    // result is 0.
    if (!c || row < 0 || row >= c->quotationList.size()) return 0;
    const auto& q = c->quotationList.at(row);
    QPointer<QuotationListController> cc = c;
    // The id is copied before the dialog opens, because q refers into the list and a reload could
    // replace its records while the question is open.
    return ProductDeleteDialog::show(QStringLiteral("Delete Quotation Item"), title(q), [cc, id = q.id.value_or(QString())] {
        if (cc) cc->deleteItem(id);
    });
}

void QuotationListView::showRows() {
    QList<QStringList> rows;
    rows.reserve(controller_->quotationList.size());
    // The cells must keep the order of the columns set in the constructor. The last one is empty
    // because the Action column gets its widget from the action callback.
    for (const auto& q : controller_->quotationList())
        rows.append({title(q), dateText(q.createdAt), userText(q.user), totalText(q.totalAfterDiscount), QString()});
    list_->table()->setRows(std::move(rows));
}
