/*
 * Builds the page for adding or editing a product: a scrolling card of paired fields, two file
 * panels, the active switch and the buttons. The values live in a controller from the registry,
 * and the fields are bound to its text controllers. File picks and removals go to that controller,
 * and the panels change when its file values report back. Two local helpers create the fields, one
 * for editable and one for greyed ones, so that the rows below state little more than texts and
 * names.
 */
#include "infrastructure/component/molekul/product/view/formproduct/form_product_view.h"

#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/product/view/formproduct/product_file_panel.h"
#include "infrastructure/component/molekul/product/view/product_form_parts.h"
#include "infrastructure/component/molekul/product/view/product_path_header.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "presentation/product/controllers/form_product_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {
// Equal stretch shares the width evenly between the two halves. The row has no parent until the
// caller adds it to a layout.
QHBoxLayout* pair(QWidget* left, QWidget* right) {
    auto* row = new QHBoxLayout;
    row->setSpacing(24);
    row->addWidget(left, 1);
    row->addWidget(right, 1);
    return row;
}
}  // namespace

FormProductView::FormProductView(QWidget* parent)
    : QWidget(parent), controller_(qb::Registry::instance().find<FormProductController>()) {
    setObjectName(QStringLiteral("FormProductView"));
    QVBoxLayout* page = GlobalPage::frame(this, {.title = QStringLiteral("Product")});
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("formProductScroll"));
    // Lets the content follow the width of the viewport, so the paired fields stretch with the
    // window.
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    auto* content = new QWidget;
    content->setObjectName(QStringLiteral("formProductContent"));
    auto* column = new QVBoxLayout(content);
    column->setContentsMargins(24, 20, 24, 24);
    column->setSpacing(16);
    // QScrollArea wants the content's layout in place before setWidget(); the rows can still be
    // added to it afterwards.
    scroll->setWidget(content);
    page->addWidget(scroll, 1);
    FormProductController* c = controller_;
    // Without the controller the page stays at its frame and an empty scroll area, as everything
    // below reads from it.
    if (!c) return;
    column->addWidget(ProductPathHeader::make(c->subCategory()));
    QVBoxLayout* fields = ProductFormParts::card(content, column);
    // Read once, so the heading and its path keep this title for as long as the view lives.
    const QString title = c->title();
    fields->addWidget(ProductFormParts::heading(title, c->subCategory().name.value_or(QString()),
                                                QStringLiteral(" / ") + title));
    auto* divider = new QFrame;
    divider->setObjectName(QStringLiteral("formProductDivider"));
    divider->setFixedHeight(1);
    // name() gives the "#rrggbb" form a style sheet accepts; the alpha part is left out.
    divider->setStyleSheet(QStringLiteral("background: %1;").arg(QColor::fromRgba(KitColor::lightGrey).name()));
    fields->addWidget(divider);

    // Creates an editable field. `extra` carries the rarer options such as keyboard type, prefix
    // or suffix, while controller, label, hint and width are always overwritten here, so a hint
    // set in `extra` has no effect by this way.
    auto field = [](TextEditingController* text, const QString& label, const QString& hint, const char* name,
                    InputVeltaroText::Options extra = {}) {
        extra.controller = text;
        extra.label = label;
        extra.hint = hint;
        extra.width = 0;
        auto* f = new InputVeltaroText(std::move(extra));
        f->setObjectName(QLatin1String(name));
        return f;
    };
    // Greyed and not editable; not checked, since the user cannot fill them.
    auto readOnly = [&field](TextEditingController* text, const QString& label, const char* name,
                             InputVeltaroText::Options extra = {}) {
        // The hint is taken out of `extra` first and passed as an argument, because field() would
        // otherwise replace it. The price row below relies on this; the other greyed fields set
        // none and get an empty hint.
        const QString hint = extra.hint.value_or(QString());
        extra.readOnly = true;
        extra.filled = true;
        extra.fillColor = QColor::fromRgba(KitColor::lightGrey);
        extra.optional = true;
        return field(text, label, hint, name, std::move(extra));
    };
    fields->addLayout(pair(readOnly(c->mainCategoryNameController, QStringLiteral("Main Category"), "formProductMainCategory"),
                           readOnly(c->subCategoryLabelController, QStringLiteral("SubCategory"), "formProductSubCategory")));
    fields->addLayout(pair(field(c->itemNameController, QStringLiteral("Item Name"), QStringLiteral("e.g LEC 450Wp"),
                                 "formProductItemName"),
                           readOnly(c->unitController, QStringLiteral("Unit of Measure for Sales (UoMS)"), "formProductUnit")));
    // Built ahead of the row because it is handed to the price factor's field as its suffix.
    auto* percent = new KitLabel(QStringLiteral("%"));
    percent->setObjectName(QStringLiteral("formProductPercent"));
    headingB4.copyWith(KitColor::darkText).applyTo(percent);
    fields->addLayout(pair(field(c->conversionController, QStringLiteral("Conversion Factor"),
                                 QStringLiteral("Enter Conversion Factor.."), "formProductConversion",
                                 {.keyboardType = KeyboardType::Number}),
                           field(c->priceFactorController, QStringLiteral("Price Factor"),
                                 QStringLiteral("Enter Price Factor.."), "formProductPriceFactor",
                                 {.keyboardType = KeyboardType::Number, .suffix = percent})));
    auto* idr = new KitLabel(QStringLiteral("IDR"));
    idr->setObjectName(QStringLiteral("formProductIdr"));
    headingB4.copyWith(KitColor::darkText).applyTo(idr);
    // Nothing is computed here: the field shows what the controller puts into
    // priceAmountController, and the hint tells the user which two inputs it waits for.
    fields->addWidget(readOnly(c->priceAmountController, QStringLiteral("Price (Auto Generate)"), "formProductPrice",
                               {.hint = QStringLiteral("(Auto Generate once the Conversion Factor and the Price Factor "
                                                       "are filled)"),
                                .prefix = idr}));

    // A weak pointer, copied into the callbacks of both panels and of the save button, so that
    // each turns into a no-op once the controller is gone.
    QPointer<FormProductController> cc = controller_;
    // Picking doesn't touch the panel directly. The controller takes the request, and the panel is
    // updated through the listener on pictureFile below.
    picture_ = new ProductFilePanel(
        {.name = QStringLiteral("formProductPicture"),
         .label = QStringLiteral("Product Picture"),
         .uploadIcon = QStringLiteral("assets/icons/ic_upload_image.svg"),
         .uploadText = QStringLiteral("Upload Picture"),
         .note = QStringLiteral("Format gambar .jpg .jpeg .png dan ukuran minimum 300 x 300px (Untuk gambar optimal "
                                "gunakan ukuran minimum 700 x 700 px)."),
         .replaceText = QStringLiteral("Replace picture"),
         .replaceIcon = QStringLiteral("assets/icons/ic_upload_pdf.svg"),
         .removeText = QStringLiteral("Remove picture"),
         .picture = true,
         .onPick = [cc] { if (cc) cc->pickImage(); },
         .onRemove = [cc] { if (cc) cc->removePicture(); }});
    // Works like the picture panel, with datasheetFile as the value that comes back.
    datasheet_ = new ProductFilePanel({.name = QStringLiteral("formProductDatasheet"),
                                       .label = QStringLiteral("Datasheet/Brochure"),
                                       .uploadIcon = QStringLiteral("assets/icons/ic_upload_pdf.svg"),
                                       .uploadText = QStringLiteral("Upload PDF"),
                                       .note = QStringLiteral("Format .pdf dan ukuran maksimum 1 mb."),
                                       .replaceText = QStringLiteral("Replace Datasheet"),
                                       .replaceIcon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                       .removeText = QStringLiteral("Remove Datasheet"),
                                       .picture = false,
                                       .onPick = [cc] { if (cc) cc->pickDatasheet(); },
                                       .onRemove = [cc] { if (cc) cc->removeDatasheet(); }});
    fields->addLayout(pair(picture_, datasheet_));
    // Shows the files the controller already holds when the page opens; the listeners below take
    // care of later changes.
    picture_->setFile(c->pictureFile());
    datasheet_->setFile(c->datasheetFile());
    c->pictureFile.listen(this, [this] {
        // Reads the value through the weak member rather than the local `c`, which is a raw
        // pointer and is not captured.
        if (controller_) picture_->setFile(controller_->pictureFile());
    });
    c->datasheetFile.listen(this, [this] {
        if (controller_) datasheet_->setFile(controller_->datasheetFile());
    });

    fields->addWidget(field(c->productDescController, QStringLiteral("Product Description"),
                            QStringLiteral("Product Description"), "formProductDesc"));
    fields->addLayout(pair(field(c->weightController, QStringLiteral("Weight"), QStringLiteral("Enter Product Weight.."),
                                 "formProductWeight"),
                           field(c->dimensionController, QStringLiteral("Dimesion"),
                                 QStringLiteral("Enter Product Dimension.."), "formProductDimension")));
    QPointer<FormProductController> own = c;
    // The switch starts from the controller's present state, and changes go back through
    // setActive() instead of being written to isActive from here.
    ProductFormParts::activeRow(
        c->isActive,
        [own](bool on) {
            if (own) own->setActive(on);
        },
        fields);
    // Taken while the page is being built, so that cancelling closes this page's route. Asked at
    // the time of the tap, the navigator could name a different route that has since become
    // current.
    const int route = qb::Navigator::instance().currentPageRouteId();
    // The last argument, where the category form passes its return to the list, is empty here:
    // this view adds no step of its own after saving.
    fields->addWidget(ProductFormParts::buttons(
        this, [route] { qb::Navigator::instance().popRoute(route); },
        [cc]() -> QCoro::Task<bool> {
            // A lost controller counts as a failed save; the false needs its own small coroutine
            // because the surrounding lambda merely returns a task.
            if (!cc) return []() -> QCoro::Task<bool> { co_return false; }();
            return cc->submitProduct();
        },
        {}));
}
