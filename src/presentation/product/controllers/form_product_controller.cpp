/*
 * Fills the item form from the page's arguments, keeps its price up to date and sends it. The
 * fields are created first and connected to the price calculation, then the arguments are written
 * into them, and in edit mode the current files are downloaded. Everything kept in the state group
 * is written with a ticket of the open record, so a late download can tell that its form has gone.
 * The save copies all it needs before it waits, and afterwards closes the page only if the record
 * is still the same.
 */
#include "presentation/product/controllers/form_product_controller.h"

#include "datalayers/models/product/add_product_response_model.h"
#include "datalayers/models/product/product_item_request_model.h"
#include "datalayers/service/remote/product_service.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/convert_urlto_file.h"
#include "infrastructure/component/extentions/format_number.h"
#include "platform/desktop.h"
#include "platform/money.h"
#include "platform/navigator.h"
#include "presentation/productclient/widgets/shop_price.h"

#include <QDebug>
#include <QLocale>

namespace {
// Groups with dots as Indonesian does: 1234567 becomes "1.234.567".
QString groupedWhole(qint64 value) {
    static const QLocale indonesian(QLocale::Indonesian);
    return indonesian.toString(qlonglong(value));
}

// An empty field counts as 0; anything else must be a whole number.
std::optional<qint64> wholeOrZero(const QString& text) {
    if (text.isEmpty()) return 0;
    return qb::wholeAmount(text);
}
}  // namespace

FormProductController::FormProductController() : productService(std::make_unique<ProductService>()) {}

FormProductController::~FormProductController() = default;

// Gives the addresses of the member pointers, so that onInit can fill them and onClose can null
// them in one loop. A new field must be added here and the array size raised, or it stays null.
std::array<TextEditingController**, 11> FormProductController::textFields() {
    return {&subCategoryIdController, &mainCategoryNameController, &subCategoryLabelController, &unitController,
            &itemNameController, &conversionController, &priceFactorController, &priceAmountController,
            &productDescController, &weightController, &dimensionController};
}

void FormProductController::onInit() {
    // Remembered now because another page may be on top when the reply to a save arrives;
    // submitProduct closes this route by its id.
    routeId_ = qb::Navigator::instance().currentPageRouteId();
    for (TextEditingController** field : textFields()) *field = new TextEditingController({}, this);
    connect(conversionController, &TextEditingController::textChanged, this, &FormProductController::recomputePrice);
    connect(priceFactorController, &TextEditingController::textChanged, this, &FormProductController::recomputePrice);
    // Runs after the fields exist and are connected, since it writes to them without null checks.
    getDataInitial();
}

void FormProductController::onClose() {
    for (TextEditingController** field : textFields()) {
        // The null matters as well as the delete: recomputePrice tests `priceAmountController`
        // before it uses the fields.
        delete *field;
        *field = nullptr;
    }
}

// Only a zero fraction goes: "12.50" stays as it is, and a repeated ending such as "5.00.00" is
// cut down to "5".
QString FormProductController::withoutZeroCents(const QString& text) {
    QString out = text;
    while (out.endsWith(QLatin1String(".00"))) out.chop(3);
    return out;
}

// For example, conversion 3, unit price 1255 and factor 101 give 3765, then 380265; divided by 100
// that is 3802 with rest 65, so the result is "3.803". A missing unit price gives an empty text,
// unlike an empty conversion or factor.
QString FormProductController::autoPrice(const QString& conversion, const std::optional<QString>& unitPrice,
                                         const QString& factor) {
    const auto c = wholeOrZero(conversion);
    const auto u = unitPrice ? qb::wholeAmount(*unitPrice) : std::nullopt;
    const auto f = wholeOrZero(factor);
    if (!c || !u || !f) return {};
    // Multiplies in two checked steps. The full product must fit before the division by 100, even
    // if the final price would be small enough.
    const auto cu = qb::checkedProduct(*c, *u);
    const auto all = cu ? qb::checkedProduct(*cu, *f) : std::nullopt;
    if (!all) return {};
    // Whole rupiah, halves away from zero.
    qint64 price = *all / 100;
    // The rest has the sign of the product, so negative values need their own branch: -150 gives
    // -1 with rest -50, which rounds to -2.
    const qint64 rest = *all % 100;
    if (rest >= 50) ++price;
    else if (rest <= -50) --price;
    return groupedWhole(price);
}

// Runs for a change in either factor field and reads both again. With only one of them filled the
// other counts as 0, so during the prefill the price can be "0" until the second factor is set.
void FormProductController::recomputePrice(const QString& changedText) {
    // An emptied field keeps the last price.
    if (changedText.isEmpty() || !priceAmountController) return;
    priceAmountController->setText(
        autoPrice(conversionController->text(), subCategory().price, priceFactorController->text()));
}

QCoro::Task<> FormProductController::getDataInitial() {
    // Opens a new record before anything is written; the ticket marks the writes below as
    // belonging to this opening.
    const qb::RecordTicket life = record_.open();
    const QVariantMap args = qb::Navigator::instance().arguments();
    const QVariant sub = args.value(QStringLiteral("sub_category"));
    if (sub.canConvert<product::DataSubCategory>()) form_.subCategory.set(life, sub.value<product::DataSubCategory>());
    const product::DataSubCategory& s = subCategory();
    unitController->setText(s.uoms.value_or(QString()));
    subCategoryIdController->setText(s.id.value_or(QString()));
    subCategoryLabelController->setText(s.name.value_or(QString()));
    mainCategoryNameController->setText(s.category ? s.category->name.value_or(QString()) : QString());
    isEdit = args.value(QStringLiteral("is_edit")).toBool();
    // A missing `is_edit` reads as false and so means adding. This path ends without waiting, and
    // the switch keeps its initial false.
    if (!isEdit) {
        form_.title.set(life, QStringLiteral("Add Item"));
        co_return;
    }
    form_.title.set(life, QStringLiteral("Edit Item"));
    const QVariant item = args.value(QStringLiteral("product"));
    if (item.canConvert<product::DataProduct>()) form_.product.set(life, item.value<product::DataProduct>());
    // A copy, because it is still read after the first download, when the state may already belong
    // to another record.
    const product::DataProduct p = product();
    itemNameController->setText(p.name.value_or(QString()));
    conversionController->setText(withoutZeroCents(p.conversion.value_or(QString())));
    priceFactorController->setText(withoutZeroCents(p.price.value_or(QString())));
    // The stored price shows until a factor changes; the prefill above has already recomputed it.
    priceAmountController->setText(FormatNumber::convertToComa(ShopPrice::amountOf(p.priceAmount), 0));
    productDescController->setText(p.desc.value_or(QString()));
    weightController->setText(p.weight.value_or(QString()));
    dimensionController->setText(p.dimension.value_or(QString()));
    // Only the exact text "Active" turns the switch on; a missing status counts as inactive.
    form_.isActive.set(life, p.status == QLatin1String("Active"));

    if (p.picture && !p.picture->isEmpty()) {
        QCoro::Task<std::optional<QString>> download = ConvertUrltoFile::instance().urlToFile(*p.picture);
        const std::optional<QString> file = co_await std::move(download);
        // The form may have closed during the download, so the ticket is asked before the state is
        // touched. A dead ticket also skips the data sheet. From here on the text fields are not
        // used, as onClose may have deleted them.
        if (!life.lives()) co_return;
        // A picture the user picked or removed during the wait wins over the downloaded one. If
        // the download gave no file, the slot is set to nothing.
        if (!form_.pictureChosen()) form_.pictureFile.set(life, file);
    }
    if (p.datasheet && !p.datasheet->isEmpty()) {
        QCoro::Task<std::optional<QString>> download = ConvertUrltoFile::instance().urlToFile(*p.datasheet);
        const std::optional<QString> file = co_await std::move(download);
        if (!life.lives()) co_return;
        if (!form_.datasheetChosen()) form_.datasheetFile.set(life, file);
    }
}

void FormProductController::pickImage() {
    pickInto(form_.pictureFile, form_.pictureChosen, QStringLiteral("Product Picture"),
             {QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("png"), QStringLiteral("gif"),
              QStringLiteral("bmp"), QStringLiteral("webp")});
}

void FormProductController::pickDatasheet() {
    pickInto(form_.datasheetFile, form_.datasheetChosen, QStringLiteral("Datasheet/Brochure"), {QStringLiteral("pdf")});
}

// Puts the first picked file into the slot and marks it as the user's choice. A cancelled dialog
// changes neither, so a running download may still fill the slot.
void FormProductController::pickInto(qb::GroupRx<std::optional<QString>>& slot, qb::GroupRx<bool>& chosen,
                                     const QString& title, const QStringList& extensions) {
    const QStringList files = qb::Desktop::instance().pickFiles(nullptr, title, extensions, false);
    if (files.isEmpty()) {
        qDebug() << "No file selected";
        return;
    }
    // Taken after the dialog has returned, so the choice goes to the record that is open by then.
    const qb::RecordTicket now = form_.ticket();
    chosen.set(now, true);
    slot.set(now, files.first());
}

void FormProductController::removePicture() {
    const qb::RecordTicket now = form_.ticket();
    // Removing counts as a choice too; without the flag a download still running would fill the
    // emptied slot again.
    form_.pictureChosen.set(now, true);
    form_.pictureFile.set(now, std::nullopt);
}

void FormProductController::removeDatasheet() {
    const qb::RecordTicket now = form_.ticket();
    form_.datasheetChosen.set(now, true);
    form_.datasheetFile.set(now, std::nullopt);
}

// Ticket, route, success text and request are copied before the wait, because the form may be
// closed when the reply comes. After it, only these locals and the global helpers are used.
QCoro::Task<bool> FormProductController::submitProduct() {
    const qb::RecordTicket life = record_.ticket();
    const int route = routeId_;
    const QString done = QStringLiteral("You are succesfully ") + title();
    const product::ProductItemRequestModel request{.productCategorySubId = subCategoryIdController->text(),
                                                   .name = itemNameController->text(),
                                                   .conversion = conversionController->text(),
                                                   .price = priceFactorController->text(),
                                                   .status = isActive() ? QStringLiteral("Active")
                                                                        : QStringLiteral("Inactive"),
                                                   .desc = productDescController->text(),
                                                   .weight = weightController->text(),
                                                   .dimension = dimensionController->text(),
                                                   .picture = pictureFile(),
                                                   .datasheet = datasheetFile()};
    std::optional<product::AddProductResponseModel> reply;
    if (isEdit) {
        const QString id = product().id.value_or(QString());
        reply = co_await productService->fetchUpdateProduct(id, request);  // unguarded: the save's own outcome
    } else {
        reply = co_await productService->fetchAddProduct(request);  // unguarded: the save's own outcome
    }
    // No reply, a missing status and a false status all count as failure. The server's message is
    // shown if it has one, otherwise the fixed text.
    if (!reply || !reply->status.value_or(false)) {
        const QString message = reply ? reply->message.value_or(QString()) : QString();
        AlertVeltaro::errorSnackBar(message.isEmpty() ? QStringLiteral("Please try again ..") : message);
        co_return false;
    }
    // The form page closes only while it is still this item's.
    if (life.lives()) qb::Navigator::instance().popRoute(route, true);
    // Shown even when the page was already gone, since the item has been saved either way.
    AlertVeltaro::validSnackBar(done);
    co_return true;
}
