/*
 * Lists the sub categories the registered controller holds and leads each row's menu on to editing
 * or deleting. Two controllers take part: the sub-category controller supplies the records, the
 * loading state and the pages, while the product frame opens the add and edit forms. A change of
 * subCategoryList runs showRows, which rebuilds all rows in list order, so a row number is also
 * the index that edit and confirmDelete look up. Without the sub-category controller the frame is
 * shown unconnected, and nothing is loaded.
 */
#include "infrastructure/component/molekul/product/view/subcategory/sub_category_view.h"

#include "datalayers/models/product/sub_category_request_model.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/molekul/product/view/product_delete_dialog.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "platform/registry.h"
#include "presentation/product/controllers/product_controller.h"
#include "presentation/product/controllers/sub_category_controller.h"
#include "presentation/productclient/widgets/shop_price.h"

#include <QVBoxLayout>

SubCategoryView::SubCategoryView(ProductController* frame, QWidget* parent)
    : QWidget(parent), frame_(frame), controller_(qb::Registry::instance().find<SubCategoryController>()) {
    setObjectName(QStringLiteral("SubCategoryView"));
    // The callbacks below capture these guarded copies rather than the view, so a press after a
    // controller is gone finds null and does nothing.
    QPointer<SubCategoryController> c = controller_;
    QPointer<ProductController> f = frame_;
    auto* table = new CheckDataTable({.columns = {{QStringLiteral("Main Category (Initial)"), 0.67},
                                                  {QStringLiteral("SubCategory Name"), 1.2},
                                                  {QStringLiteral("UoMS"), 0.67},
                                                  {QStringLiteral("Price/UoMS"), 0.67, CheckCell::Money},
                                                  {QStringLiteral("Active"), 0.67, CheckCell::Pill},
                                                  {QStringLiteral("Action"), 0.67, CheckCell::Action}},
                                      .action = [c, f](int row) -> QWidget* {
                                          // The row is turned into a record only on the press, by
                                          // edit and confirmDelete, which check it against the
                                          // list as it is then.
                                          return new PopupSettingsGlobal({.onEdit = [c, f, row] { edit(f, c, row); },
                                                                          .onDelete = [c, row] { confirmDelete(c, row); }});
                                      },
                                      // A narrow window scrolls the table sideways rather than
                                      // cutting "Main Category (Initial)".
                                      .widenToTexts = true});
    table->setObjectName(QStringLiteral("subCategoryTable"));
    // The list call takes only the page, so the search box has nothing to ask for.
    list_ = new ProductListFrame({.title = QStringLiteral("Sub Category"),
                                  .search = c ? c->searchController : nullptr,
                                  .addText = QStringLiteral("Add Sub Category"),
                                  .addWidth = 200,
                                  .onAdd = [f] {
                                      if (f) f->add(5);
                                  },
                                  .table = table});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list_);
    // showRows and the fetch below use the controller without a check, so the constructor has to
    // stop here when there is none.
    if (!c) return;
    list_->tickInto(c.data(), &SubCategoryController::subCategoryList, &SubCategoryController::itemSelected);
    c->subCategoryList.listen(this, [this] { showRows(); });
    showRows();
    // Asked for only after the listener is in place, so the change the answer makes to the list
    // reaches showRows. Until then the rows are those the controller already held.
    c->fetchSubProductCategory();
    list_->follow(c->isLoading, c->meta, c->page, [c](int page) {
        if (c) c->fetchWithPagination(page);
    });
}

// The cell's text is for display only; edit passes on the stored price text instead, so the
// grouping dots do not get into a request.
QString SubCategoryView::priceText(const std::optional<QString>& price) {
    return FormatNumber::convertToComa(ShopPrice::amountOf(price), 0);
}

void SubCategoryView::showRows() {
    QList<QStringList> rows;
    rows.reserve(controller_->subCategoryList.size());
    // The category is optional as a whole and its initial once more inside it, so both are
    // checked; either one missing leaves the first cell empty. The cells follow the column order
    // of the constructor, with an empty one for Action.
    for (const auto& sub : controller_->subCategoryList())
        rows.append({sub.category ? sub.category->initial.value_or(QString()) : QString(), sub.name.value_or(QString()),
                     sub.uoms.value_or(QString()), priceText(sub.price), sub.status.value_or(QString()), QString()});
    list_->table()->setRows(std::move(rows));
}

void SubCategoryView::edit(ProductController* frame, SubCategoryController* c, int row) {
    // Both controllers are needed, and the row must still exist: with 10 records, rows 0 to 9
    // pass, and row 10, left over from a longer list, is ignored.
    if (!frame || !c || row < 0 || row >= c->subCategoryList.size()) return;
    const auto& sub = c->subCategoryList.at(row);
    // The form is filled from the loaded record, not from the table's cells. The category goes
    // along as its id, although the table shows its initial, and absent fields become empty texts.
    frame->edit(sub.id.value_or(QString()),
                product::SubCategoryRequestModel{.productCategoryId = sub.productCategoryId.value_or(QString()),
                                                 .name = sub.name.value_or(QString()),
                                                 .uoms = sub.uoms.value_or(QString()),
                                                 .price = sub.price.value_or(QString()),
                                                 .status = sub.status.value_or(QString())});
}

int SubCategoryView::confirmDelete(SubCategoryController* c, int row) {
    // A row that no longer exists gives 0 without a dialog. Otherwise the controller and the
    // record go to the shared dialog, which also supplies the result.
    if (!c || row < 0 || row >= c->subCategoryList.size()) return 0;
    return ProductDeleteDialog::ask(QStringLiteral("Delete SubCategory Item"), c, c->subCategoryList.at(row));
}
