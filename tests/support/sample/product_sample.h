#pragma once
// The sample catalogue (main categories, sub categories with units and prices, items with a
// picture and a data sheet), carts and quotations, shared by the tests and the demo back end.
// Rows are JSON as the server sends them.
#include "platform/record.h"

#include <QList>
#include <QString>

namespace sample {

// The six main categories of the shop and one other name.
QList<qb::Json> productCategories();
// Every sub category, each with its main category and its item count.
QList<qb::Json> productSubCategories();
// Every item (the item-list row); picture and data sheet addresses lie under `base`.
QList<qb::Json> productItems(const QString& base);
// The item as the detail reply and a cart line carry it: `conversion` and the sub category.
qb::Json productDetail(const qb::Json& item);
qb::Json cartLine(const QString& id, const QString& userId, const QString& type, const QString& projectId,
                  const qb::Json& item, const QString& qty);
// The user a quotation names (no reset credential).
qb::Json quotationUser();
// A quotation of `lines` ({item, qty} pairs) with 11 % VAT; its document lies under `base`.
qb::Json quotation(const QString& id, const QString& code, const QString& subject, const QList<QPair<qb::Json, qb::Json>>& lines,
                   const QString& createdAt, const QString& base);

// One page of `rows` as the list replies page them (Laravel's shape), under "status" true.
qb::Json productPage(const QList<qb::Json>& rows, const QString& path, int page, int perPage);

// Small replies for the tests.
qb::Json categoryListReply();
qb::Json subCategoryListReply();
qb::Json productListReply();
qb::Json productDetailReply();
// Lines of 3 x "250000.00" and "2.00" x "1500000".
qb::Json cartListReply();
qb::Json quotationListReply();

}  // namespace sample
