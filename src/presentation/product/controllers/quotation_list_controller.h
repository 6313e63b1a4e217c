#pragma once
// All users' quotations in the administration: a page with the search text as the subject
// filter, ticks, paging and delete. It loads page 1 once when it starts and lives while
// "/product" lives, so the list shows as it was when the menu comes back to it.
#include "datalayers/models/product/paged_data.h"
#include "datalayers/models/product/quotation_list_response_model.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/open_record.h"
#include "platform/rx.h"

#include <QCoroTask>

#include <memory>

class ProductService;
class TextEditingController;

class QuotationListController : public qb::Controller {
    Q_OBJECT
public:
    QuotationListController();
    ~QuotationListController() override;
    void onInit() override;

    std::unique_ptr<ProductService> productService;
    TextEditingController* searchField;
    qb::Rx<product::DataMeta> meta;
    qb::RxList<product::DataQuotation> quotationList;
    qb::RxList<product::DataQuotation> selectedQuotations;
    qb::Rx<bool> isLoading{false};
    qb::Rx<int> page{1};

    QCoro::Task<> fetchQuotationList();
    void fetchWithPagination(int page);
    void itemSelected(bool state, const product::DataQuotation& quotation);
    QCoro::Task<bool> deleteItem(const QString& id);

private:
    // The controller's own lifetime: a reply after it is gone reloads nothing.
    qb::Lifetime own_;
    qb::LatestLoad pageLoads_;
};
