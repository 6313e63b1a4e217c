#pragma once
// The item form of a sub category: adding an item or editing one (`is_edit`), with the price
// worked out from the sub category's unit price and the two factors, the picture and the data
// sheet to upload, and the save. A new one is made for each opening of the form page.
#include "datalayers/models/product/product_rows.h"
#include "platform/controller.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QString>
#include <QStringList>

#include <array>
#include <memory>
#include <optional>

class ProductService;
class TextEditingController;

class FormProductController : public qb::Controller {
    Q_OBJECT
public:
    FormProductController();
    ~FormProductController() override;
    void onInit() override;
    void onClose() override;

    std::unique_ptr<ProductService> productService;
    qb::Rx<product::DataSubCategory> subCategory;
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
    qb::Rx<bool> isActive{false};
    qb::Rx<QString> title;
    qb::Rx<product::DataProduct> product;
    // Local files to upload; nothing when the slot is empty.
    qb::Rx<std::optional<QString>> pictureFile;
    qb::Rx<std::optional<QString>> datasheetFile;
    bool isEdit = false;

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
    void pickInto(qb::Rx<std::optional<QString>>& slot, bool& chosen, const QString& title,
                  const QStringList& extensions);
    // Which slot the user changed while its current file was downloading, so the download keeps off it.
    bool pictureChosen_ = false;
    bool datasheetChosen_ = false;
    int routeId_ = 0;
};
