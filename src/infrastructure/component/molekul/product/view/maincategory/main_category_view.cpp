/*
 * Shows the controller's main categories in a table with search, paging and an edit and delete
 * menu on each row. A row is known only by its index in categoryList: showRows writes the rows in
 * list order, and edit and confirmDelete look the same index up again when they run. Data comes in
 * through the controller's fetches, and the list's listener redraws the table; editing is handed
 * to the frame, deleting to a dialog.
 */
#include "infrastructure/component/molekul/product/view/maincategory/main_category_view.h"

#include "datalayers/models/product/category_request_model.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/molekul/product/view/product_delete_dialog.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "platform/registry.h"
#include "presentation/product/controllers/main_category_controller.h"
#include "presentation/product/controllers/product_controller.h"

#include <QVBoxLayout>

MainCategoryView::MainCategoryView(ProductController* frame, QWidget* parent)
    : QWidget(parent), frame_(frame), controller_(qb::Registry::instance().find<MainCategoryController>()) {
    setObjectName(QStringLiteral("MainCategoryView"));
    QPointer<MainCategoryController> c = controller_;
    QPointer<ProductController> f = frame_;
    auto* table = new CheckDataTable({.columns = {{QStringLiteral("Main Category"), 1.2},
                                                  {QStringLiteral("Initial"), 0.67},
                                                  {QStringLiteral("Description"), 1.2},
                                                  {QStringLiteral("Active"), 0.67, CheckCell::Pill},
                                                  {QStringLiteral("Action"), 0.67, CheckCell::Action}},
                                      .action = [c, f](int row) -> QWidget* {
                                          // The menu callbacks capture guarded pointers and the
                                          // row, not the view. A destroyed controller or frame
                                          // arrives as null in the static functions, which check
                                          // for it.
                                          return new PopupSettingsGlobal({.onEdit = [c, f, row] { edit(f, c, row); },
                                                                          .onDelete = [c, row] { confirmDelete(c, row); }});
                                      }});
    table->setObjectName(QStringLiteral("mainCategoryTable"));
    list_ = new ProductListFrame({.title = QStringLiteral("Main Category"),
                                  .search = c ? c->searchController : nullptr,
                                  .onSearch = [c] {
                                      if (c) c->fetchProductCategory();
                                  },
                                  .addText = QStringLiteral("Add Main Category"),
                                  .addWidth = 210,
                                  .onAdd = [f] {
                                      if (f) f->add(4);
                                  },
                                  .table = table});
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(list_);
    // Past this point the controller exists; showRows relies on that and does not test it.
    if (!c) return;
    list_->tickInto(c.data(), &MainCategoryController::categoryList, &MainCategoryController::itemSelected);
    // Listening starts before the fetch so that its result is not missed. Rows the controller
    // still holds from an earlier load are shown at once and replaced when the new ones arrive.
    c->categoryList.listen(this, [this] { showRows(); });
    showRows();
    c->fetchProductCategory();
    list_->follow(c->isLoading, c->meta, c->page, [c](int page) {
        if (c) c->fetchWithPagination(page);
    });
}

void MainCategoryView::showRows() {
    QList<QStringList> rows;
    rows.reserve(controller_->categoryList.size());
    // The cells follow the column order given in the constructor: name, initial, description,
    // status for the pill, and an empty text for the action column, whose widget comes from the
    // table's action callback. Missing values become empty cells.
    for (const auto& category : controller_->categoryList())
        rows.append({category.name.value_or(QString()), category.initial.value_or(QString()),
                     category.desc.value_or(QString()), category.status.value_or(QString()), QString()});
    list_->table()->setRows(std::move(rows));
}

void MainCategoryView::edit(ProductController* frame, MainCategoryController* c, int row) {
    // The list may have been reloaded since the menu was made. If row 7 was opened and only 5
    // categories remain, the call does nothing.
    if (!frame || !c || row < 0 || row >= c->categoryList.size()) return;
    const auto& category = c->categoryList.at(row);
    // value_or returns copies, so the request keeps no reference into the list and a later reload
    // cannot change it. A missing id is passed as an empty string.
    frame->edit(category.id.value_or(QString()),
                product::CategoryRequestModel{.name = category.name.value_or(QString()),
                                              .desc = category.desc.value_or(QString()),
                                              .status = category.status.value_or(QString())});
}

// Returns the dialog's result, or 0 without asking when the controller is gone or the row is no
// longer in the list.
int MainCategoryView::confirmDelete(MainCategoryController* c, int row) {
    if (!c || row < 0 || row >= c->categoryList.size()) return 0;
    return ProductDeleteDialog::ask(QStringLiteral("Delete Main Category Item"), c, c->categoryList.at(row));
}
