/*
 * Swaps the one view shown in the product administration whenever the frame's menu index changes.
 * The constructor shows the view for the present index and then listens; rebuild() drops the old
 * view, creates the next one and puts it in the layout.
 */
#include "infrastructure/component/molekul/product/card_content_product.h"

#include "infrastructure/component/molekul/product/view/formcategory/form_category_view.h"
#include "infrastructure/component/molekul/product/view/formsubcategory/form_sub_category_view.h"
#include "infrastructure/component/molekul/product/view/maincategory/main_category_view.h"
#include "infrastructure/component/molekul/product/view/masterprice/master_price_view.h"
#include "infrastructure/component/molekul/product/view/quotationlist/quotation_list_view.h"
#include "infrastructure/component/molekul/product/view/subcategory/sub_category_view.h"
#include "infrastructure/component/organism/global/system_blank.h"
#include "presentation/product/controllers/product_controller.h"

#include <QVBoxLayout>

CardContentProduct::CardContentProduct(ProductController* controller, QWidget* parent)
    : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("CardContentProduct"));
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    // Needs the layout created above, as rebuild() adds the view to it.
    rebuild();
    if (controller) controller->menuIndex.listen(this, [this] { rebuild(); });
}

void CardContentProduct::rebuild() {
    // The switch may come from a button inside the old view, such as a form's cancel, so its
    // deletion waits for the event loop. Hiding it keeps it from showing beside its successor
    // until then.
    if (current_) {
        current_->hide();
        current_->deleteLater();
    }
    ProductController* c = controller_;
    // 0 to 3 are the menu's entries, 4 and 5 the forms; a lost controller gives -1 and thus the
    // blank view.
    switch (c ? c->menuIndex() : -1) {
    case 0:
        current_ = new MainCategoryView(c);
        break;
    case 1:
        current_ = new SubCategoryView(c);
        break;
    case 2:
        current_ = new MasterPriceView;
        break;
    case 3:
        current_ = new QuotationListView;
        break;
    case 4:
        current_ = new FormCategoryView(c);
        break;
    case 5:
        current_ = new FormSubCategoryView(c);
        break;
    default:
        current_ = new SystemBlank;
        break;
    }
    layout()->addWidget(current_);
}
