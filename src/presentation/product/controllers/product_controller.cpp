/*
 * Moves the administration frame between its lists and forms by writing menuIndex, with the record
 * to edit held beside it. Add and edit both settle the request before menuIndex, so whoever reacts
 * to the index finds the matching request in place.
 */
#include "presentation/product/controllers/product_controller.h"

#include "datalayers/models/product/category_request_model.h"
#include "datalayers/models/product/sub_category_request_model.h"

void ProductEditRequest::clear() {
    category_.reset();
    subCategory_.reset();
}

// Resetting the other kind keeps at most one of the two pointers set.
void ProductEditRequest::set(const product::CategoryRequestModel& r) {
    subCategory_.reset();
    category_ = std::make_shared<const product::CategoryRequestModel>(r);
}

void ProductEditRequest::set(const product::SubCategoryRequestModel& r) {
    category_.reset();
    subCategory_ = std::make_shared<const product::SubCategoryRequestModel>(r);
}

void ProductController::add(int formIndex) {
    editRequest.clear();
    menuIndex = formIndex;
}

void ProductController::edit(const QString& id, const product::CategoryRequestModel& request) {
    editId = id;
    editRequest.set(request);
    menuIndex = 4;
}

void ProductController::edit(const QString& id, const product::SubCategoryRequestModel& request) {
    editId = id;
    editRequest.set(request);
    menuIndex = 5;
}
