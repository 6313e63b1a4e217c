/*
 * Lists the items of one sub category in a table with search, page buttons, and edit and delete
 * for each row. The constructor wires a ProductListFrame to the ProductItemController and then
 * asks for the items. Results come back through listeners: a new product list refills the table,
 * and a change of meta or page rebuilds the page buttons. User actions go straight to the
 * controller, except a delete, which is confirmed in a dialog first.
 */
#include "infrastructure/component/molekul/product/view/productitem/product_item_view.h"

#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/atom/datatable/check_data_table.h"
#include "infrastructure/component/extentions/format_number.h"
#include "infrastructure/component/molekul/product/view/product_delete_dialog.h"
#include "infrastructure/component/molekul/product/view/product_list_frame.h"
#include "infrastructure/component/molekul/product/view/product_path_header.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "infrastructure/component/organism/global/popup_settings_global.h"
#include "platform/registry.h"
#include "presentation/product/controllers/product_item_controller.h"
#include "presentation/productclient/widgets/shop_price.h"

#include <QVBoxLayout>

ProductItemView::ProductItemView(QWidget* parent)
    : QWidget(parent), controller_(qb::Registry::instance().find<ProductItemController>()) {
    setObjectName(QStringLiteral("ProductItemView"));
    QVBoxLayout* page = GlobalPage::frame(this, {.title = QStringLiteral("Product")});
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("productItemBody"));
    auto* column = new QVBoxLayout(body);
    column->setContentsMargins(24, 20, 24, 20);
    page->addWidget(body, 1);
    QPointer<ProductItemController> c = controller_;
    // Without a controller only the page frame and an empty body are shown, as everything below
    // needs it.
    if (!c) return;
    // The columns must keep the order of the values that showRows() puts in each row: seven
    // columns, seven texts.
    auto* table = new CheckDataTable({.columns = {{QStringLiteral("Item Name"), 1.2},
                                                  {QStringLiteral("UoMS"), 0.67},
                                                  {QStringLiteral("Price (IDR)"), 1.2},
                                                  {QStringLiteral("Conversion Factor"), 1.2, CheckCell::Boxed},
                                                  {QStringLiteral("Price Factor"), 0.67, CheckCell::Percent},
                                                  {QStringLiteral("Active"), 0.67, CheckCell::Pill},
                                                  {QStringLiteral("Action"), 0.67, CheckCell::Action}},
                                      .action = [c](int row) -> QWidget* {
                                          // A menu knows its row number, not its record. The
                                          // record is looked up at the press, so the number is
                                          // checked against the list, which may have become
                                          // shorter since the menu was made.
                                          auto* menu = new PopupSettingsGlobal(
                                              {.onEdit =
                                                   [c, row] {
                                                       if (c && row < c->productList.size())
                                                           c->goingToEditProduct(c->productList.at(row));
                                                   },
                                               .onDelete = [c, row] { confirmDelete(c, row); }});
                                          menu->setObjectName(QStringLiteral("productItemMenu%1").arg(row));
                                          return menu;
                                      }});
    table->setObjectName(QStringLiteral("productItemTable"));
    // The header is built from the sub category the controller holds at this moment, so that has
    // to be set before this view is created.
    list_ = new ProductListFrame({.heading = ProductPathHeader::make(c->subCategory()),
                                  .search = c->searchController,
                                  // A new search asks for the first page of its matches.
                                  .onSearch = [c] {
                                      if (c) c->fetchWithPagination(1);
                                  },
                                  .addText = QStringLiteral("Add Item"),
                                  .addWidth = 200,
                                  .onAdd = [c] {
                                      if (c) c->goingToAddProduct();
                                  },
                                  .table = table});
    column->addWidget(list_);
    // Passes each tick to itemSelected() with the record at that row, so table rows and
    // `productList` must stay in the same order.
    list_->tickInto(c.data(), &ProductItemController::productList, &ProductItemController::itemSelected);
    c->productList.listen(this, [this] { showRows(); });
    // No spinner: while a page loads the table keeps the rows it has.
    auto pages = [this, c] {
        if (c) list_->setPages(c->meta().links, c->page(), [c](int page) {
            if (c) c->fetchWithPagination(page);
        });
    };
    // The buttons need both values, so either change rebuilds them. The frame's follow() isn't
    // used, as it would bring in the spinner as well.
    c->meta.listen(this, pages);
    c->page.listen(this, pages);
    pages();
    showRows();
    // Comes last, when the listeners are in place and what the controller already holds has been
    // drawn.
    c->fetchProductItem();
}

// Shared by the three number columns, so prices and factors are all read and written in the same
// way.
QString ProductItemView::numberText(const std::optional<QString>& text) {
    return FormatNumber::convertToComa(ShopPrice::amountOf(text), 0);
}

// Builds all rows anew from `productList`, in its order. The unit of measure belongs to the sub
// category, so it is the same in every row. "Price (IDR)" shows `priceAmount`, while "Price
// Factor" shows `price`. The last text is empty because that column holds the menu.
void ProductItemView::showRows() {
    if (!controller_) return;
    const QString uoms = controller_->subCategory().uoms.value_or(QString());
    QList<QStringList> rows;
    rows.reserve(controller_->productList.size());
    for (const auto& item : controller_->productList())
        rows.append({item.name.value_or(QString()), uoms, numberText(item.priceAmount), numberText(item.conversion),
                     numberText(item.price), item.status.value_or(QString()), QString()});
    list_->table()->setRows(std::move(rows));
}

// Returns the dialog's route id, or 0 when there is nothing to ask about: no controller, or a row
// outside the list, such as row 3 of three items.
int ProductItemView::confirmDelete(ProductItemController* c, int row) {
    if (!c || row < 0 || row >= c->productList.size()) return 0;
    const product::DataProduct& item = c->productList.at(row);
    QPointer<ProductItemController> cc = c;
    // The action keeps a copy of the id and not the record or its row, since the list may be
    // reloaded while the question is open. The item named in the dialog is therefore the one
    // deleted.
    return ProductDeleteDialog::show(QStringLiteral("Delete Product Item"), item.name.value_or(QString()),
                                     [cc, id = item.id.value_or(QString())] {
                                         // The controller may be gone by the time of the answer;
                                         // the delete is then skipped.
                                         if (cc) cc->deleteProduct(id);
                                     });
}
