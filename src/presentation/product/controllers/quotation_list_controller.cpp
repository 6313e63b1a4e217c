/*
 * Hands the quotation requests and the fields they fill to the AdminList helpers, which this
 * controller shares with the sub-category list. Starting, paging and a delete's reload all end in
 * fetchQuotationList, which reads page and search text at the moment it is called.
 */
#include "presentation/product/controllers/quotation_list_controller.h"

#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "presentation/product/controllers/admin_list.h"

// The search field is made here and not in onInit, so it exists before any fetch reads its text;
// as a child it goes with the controller.
QuotationListController::QuotationListController()
    : productService(std::make_unique<ProductService>()), searchField(new TextEditingController({}, this)) {}

QuotationListController::~QuotationListController() = default;

void QuotationListController::onInit() {
    fetchQuotationList();
}

QCoro::Task<> QuotationListController::fetchQuotationList() {
    return AdminList::load(
        QPointer<QObject>(this), productService->fetchQuotationList(page(), searchField->text()),
        AdminList::Page<product::DataQuotation>{quotationList, selectedQuotations, meta, isLoading, pageLoads_});
}

void QuotationListController::fetchWithPagination(int number) {
    // Written first, because the fetch builds its request from page().
    page = number;
    fetchQuotationList();
}

void QuotationListController::itemSelected(bool state, const product::DataQuotation& quotation) {
    AdminList::tick(selectedQuotations, state, quotation);
}

QCoro::Task<bool> QuotationListController::deleteItem(const QString& id) {
    return AdminList::deleteThenReload(
        own_.ticket(), productService->fetchDeleteQuotation(id), [this] { fetchQuotationList(); },
        {.done = QStringLiteral("You are succesfully delete quotation"), .failed = QStringLiteral("Error delete quotation")});
}
