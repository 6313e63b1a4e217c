#pragma once
// The item form of a sub category: adding an item or editing one (`is_edit`), with the price
// worked out from the sub category's unit price and the two factors, the picture and the data
// sheet to upload, and the save. A new one is made for each opening of the form page.
#include "datalayers/models/product/product_rows.h"
#include "platform/controller.h"
#include "platform/open_record.h"
#include "platform/rx.h"
#include "platform/state_group.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class ProductService;
class TextEditingController;

// The item being added or edited: its sub category, the item as the page was given it, the
// switch, the title and the two files to upload. Emptied whole when the form opens.
struct FormProductState : qb::Group<FormProductState> {
    using Group::Group;
    qb::GroupRx<product::DataSubCategory> subCategory;
    qb::GroupRx<bool> isActive{false};
    qb::GroupRx<QString> title;
    qb::GroupRx<product::DataProduct> product;
    // Local files to upload; nothing when the slot is empty.
    qb::GroupRx<std::optional<QString>> pictureFile;
    qb::GroupRx<std::optional<QString>> datasheetFile;
    // The user changed the slot while its current file was downloading: the download keeps off it.
    qb::GroupRx<bool> pictureChosen{false};
    qb::GroupRx<bool> datasheetChosen{false};
};

class FormProductController : public qb::Controller {
    Q_OBJECT
    // First: the group is made over its record, and the read names below refer to it.
    qb::OpenRecord record_;
    FormProductState form_{record_};

public:
    FormProductController();
    ~FormProductController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    const qb::RxRead<product::DataSubCategory>& subCategory = form_.subCategory;
    TextEditingController* subCategoryIdController = nullptr;
    TextEditingController* mainCategoryNameController = nullptr;
    TextEditingController* subCategoryLabelController = nullptr;
    TextEditingController* unitController = nullptr;
    TextEditingController* itemNameController = nullptr;
    TextEditingController* conversionController = nullptr;
    TextEditingController* priceFactorController = nullptr;
    TextEditingController* priceAmountController = nullptr;
    TextEditingController* productDescController = nullptr;
    TextEditingController* weightController = nullptr;
    TextEditingController* dimensionController = nullptr;
    const qb::RxRead<bool>& isActive = form_.isActive;
    const qb::RxRead<QString>& title = form_.title;
    const qb::RxRead<product::DataProduct>& product = form_.product;
    const qb::RxRead<std::optional<QString>>& pictureFile = form_.pictureFile;
    const qb::RxRead<std::optional<QString>>& datasheetFile = form_.datasheetFile;
    bool isEdit = false;
    // The switch, the user's own choice.
    void setActive(bool on) { form_.isActive.set(form_.ticket(), on); }

    // The page's arguments into the fields; in edit mode then the item's current picture and
    // data sheet, fetched one after the other.
    QCoro::Task<> getDataInitial();
    void pickImage();
    void pickDatasheet();
    // "Remove picture" and "Remove Datasheet": the slot empties, and the next save sends no such part.
    void removePicture();
    void removeDatasheet();
    // Sends the form; true when the server took it (the page has then closed with true).
    QCoro::Task<bool> submitProduct();

    // conversion x unit price x factor / 100 in whole rupiah (a fraction rounded), in the
    // Indonesian grouping; empty when a value is no whole number or the product leaves 64 bits.
    // An empty conversion or factor counts as 0.
    static QString autoPrice(const QString& conversion, const std::optional<QString>& unitPrice, const QString& factor);
    // The text with its zero fraction removed ("110.00" gives "110").
    static QString withoutZeroCents(const QString& text);

private:
    void recomputePrice(const QString& changedText);
    std::array<TextEditingController**, 11> textFields();
    void pickInto(qb::GroupRx<std::optional<QString>>& slot, qb::GroupRx<bool>& chosen, const QString& title,
                  const QStringList& extensions);
    int routeId_ = 0;
};
