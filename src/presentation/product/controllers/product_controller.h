#pragma once
// The state of the administration frame of "/product": which content the Admin Mode shows, the
// record a list opened for editing, and the mode. It loads nothing itself.
#include "datalayers/models/product/product_records_fwd.h"
#include "platform/controller.h"
#include "platform/rx.h"

#include <QString>

#include <memory>

// The values of the row opened by Edit: a main category or a sub category; nothing when adding.
class ProductEditRequest {
public:
    bool isEmpty() const { return !category_ && !subCategory_; }
    void clear();
    void set(const product::CategoryRequestModel& r);
    void set(const product::SubCategoryRequestModel& r);
    // The record, or nullptr when the request holds none of that kind.
    const product::CategoryRequestModel* category() const { return category_.get(); }
    const product::SubCategoryRequestModel* subCategory() const { return subCategory_.get(); }

private:
    std::shared_ptr<const product::CategoryRequestModel> category_;
    std::shared_ptr<const product::SubCategoryRequestModel> subCategory_;
};

class ProductController : public qb::Controller {
    Q_OBJECT
public:
    using qb::Controller::Controller;

    // 0 main categories, 1 sub categories, 2 master price, 3 quotation list, 4 main-category
    // form, 5 sub-category form; any other value shows an empty card.
    qb::Rx<int> menuIndex{0};
    QString editId;
    ProductEditRequest editRequest;
    qb::Rx<bool> isAdminMode{false};

    // A list's Add: the form `formIndex` (4 or 5) for a new record.
    void add(int formIndex);
    // A list's Edit: the main-category (4) or sub-category (5) form filled with the row's values.
    void edit(const QString& id, const product::CategoryRequestModel& request);
    void edit(const QString& id, const product::SubCategoryRequestModel& request);
};
