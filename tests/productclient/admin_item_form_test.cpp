// The item form: the auto price, the edit prefill with the current files, the picked files and
// the multipart save with its outcome.
#include "admin_fixture.h"
#include "await_task.h"
#include "datalayers/models/product/product_list_response_model.h"
#include "datalayers/service/remote/product_service.h"
#include "../../tools/demo-backend/demo_data.h"
#include "datalayers/models/product/product_rows.h"
#include "infrastructure/component/atom/alert/alert_veltaro.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/product/view/formproduct/form_product_view.h"
#include "infrastructure/component/molekul/product/view/formproduct/product_file_panel.h"
#include "platform/desktop.h"
#include "presentation/product/controllers/form_product_controller.h"
#include "settle.h"
#include "test_registry.h"

#include <QLabel>
#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

using namespace adminfixture;

namespace {

// Stands in for the file dialog: it returns the prepared answer at once and notes which extensions
// were asked for. An empty answer acts as a cancelled dialog.
struct PickDesktop : qb::Desktop {
    QStringList answer;
    QStringList extensions;
    QStringList pickFiles(QWidget*, const QString&, const QStringList& ext, bool) override {
        extensions = ext;
        return answer;
    }
};

// The unit price of 750.00 is what the price checks in this class build on: conversion 2 at factor
// 110 gives 2 x 750 x 110 / 100 = 1650.
product::DataSubCategory moduleSub() {
    product::DataCategory harvest;
    harvest.name = QStringLiteral("Harvest");
    return product::DataSubCategory{.id = QStringLiteral("s1"),
                                    .name = QStringLiteral("PV Module"),
                                    .uoms = QStringLiteral("Wp"),
                                    .price = QStringLiteral("750.00"),
                                    .category = harvest};
}

// Names of the text parts in the order in which the form sends them. The save test compares the
// whole list, so the order counts as well as the names.
const QStringList kTexts{"product_category_sub_id", "name", "conversion", "price", "status", "desc", "weight", "dimension"};

}  // namespace

// Drives the item form from outside. open() pushes it with route arguments, the fake desktop feeds
// its file pickers, the scripted back end records what is sent, and closed tells whether and with
// what result the page was left.
class AdminItemFormTest : public QObject {
    Q_OBJECT
    Catalogue cat;
    // Registered by address in initTestCase() and taken out in cleanupTestCase(), so it has to
    // live as long as the whole run. Its answer carries over between cases unless init() clears
    // it.
    PickDesktop desktop;
    QTemporaryDir dir;
    // Result of the form opened last. It is empty until open() has run, and a second open()
    // replaces it, so a test with two forms can only ask about the later one.
    std::optional<qb::RouteResult> closed;

    // Gives an empty string when no alert is showing, so it can be polled before the snackbar
    // appears.
    static QString snack() {
        const auto* s = AlertVeltaro::instance().current();
        return s ? s->message : QString();
    }
    // The QFile closes when it goes out of scope, so the bytes are on disk by the time the caller
    // hands the returned path to a picker. A failed open gives an empty path.
    QString file(const QString& name, const QByteArray& bytes) const {
        QFile f(dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly)) return {};
        f.write(bytes);
        return f.fileName();
    }
    // price is the factor in percent, priceAmount the stored amount. The stored 1650000.00 differs
    // on purpose from the 1650 that the factors give, so a test can tell a prefilled amount from a
    // computed one.
    product::DataProduct item(const QString& picture, const QString& datasheet) const {
        return product::DataProduct{.id = QStringLiteral("i7"),
                                    .name = QStringLiteral("LEC 450Wp"),
                                    .datasheet = datasheet,
                                    .picture = picture,
                                    .conversion = QStringLiteral("2.00"),
                                    .price = QStringLiteral("110.00"),
                                    .priceAmount = QStringLiteral("1650000.00"),
                                    .status = QStringLiteral("Active"),
                                    .desc = QStringLiteral("Modul monokristal"),
                                    .weight = QStringLiteral("22 kg"),
                                    .dimension = QStringLiteral("1903 x 1134 mm")};
    }
    // Pushes the form over the home page as the item list would.
    FormProductView* open(const std::optional<product::DataProduct>& edit = std::nullopt,
                          const product::DataSubCategory& sub = moduleSub()) {
        auto& nav = qb::Navigator::instance();
        // Going home first drops any form still open, so the new one always sits directly above
        // the home page. The tests with two forms rely on this to get rid of the first.
        nav.offAllNamed("/home");
        QVariantMap args{{QStringLiteral("sub_category"), QVariant::fromValue(sub)}};
        // Both keys go in together: an add form receives neither the product nor the edit flag,
        // only the sub category.
        if (edit) {
            args.insert(QStringLiteral("product"), QVariant::fromValue(*edit));
            args.insert(QStringLiteral("is_edit"), true);
        }
        // The binding renews the controller for each push, so a form never starts with the texts
        // or files of the one before it.
        closed = nav.toPageForResult([] { return new FormProductView; }, QStringLiteral("FormProductView"), args,
                                     [] { ProductControllerBinding::renew<FormProductController>(); });
        // The cast gives null when something other than the form is on top. Callers check for that
        // before using the view.
        auto* view = qobject_cast<FormProductView*>(nav.currentWidget());
        if (view) {
            view->resize(1280, 900);
            view->show();
        }
        return view;
    }
    static void click(QWidget* view, const char* name) {
        auto* b = view->findChild<KitButton*>(name);
        QVERIFY(b);
        b->click();
    }
    // The path is the common start of the store and update addresses, so either kind of save is
    // found. Before the first save an empty record comes back, whose path matches neither, which
    // lets callers poll.
    RecordedRequest lastSave() const {
        auto calls = cat.calls("POST", "/api/v1/product/item/");
        return calls.isEmpty() ? RecordedRequest{} : calls.last();
    }

private slots:
    void initTestCase() {
        adminfixture::installRoutes();
        QVERIFY(dir.isValid());
        qb::Desktop::setInstance(&desktop);
    }
    void cleanupTestCase() { qb::Desktop::setInstance(nullptr); }
    void init() {
        shopfixture::resetApp();
        cat = Catalogue{};
        QVERIFY(cat.start(this));
        // The desktop object is shared by all cases, so a file chosen in the previous one must not
        // be offered here.
        desktop.answer.clear();
        // panel.png and spec.pdf are files that can be fetched; gone.png stands for one that the
        // item still names but the server no longer has.
        cat.backend->on("GET", "/files/panel.png", ScriptedReply{200, "PNGDATA", "image/png"});
        cat.backend->on("GET", "/files/spec.pdf", ScriptedReply{200, "%PDF-1.4 spec", "application/pdf"});
        cat.backend->on("GET", "/files/gone.png", ScriptedReply{404, "{}"});
        // Default replies for a save that succeeds. A case that needs another outcome registers
        // its own reply for the same path before it saves.
        cat.backend->on("POST", "/api/v1/product/item/store",
                        ScriptedReply::json(Json{{"status", true}, {"message", "Product stored"}}));
        cat.backend->on("POST", "/api/v1/product/item/i7/update",
                        ScriptedReply::json(Json{{"status", true}, {"message", "Product updated"}}));
    }
    void cleanup() {
        // A save still on its way ends here, so its snackbar is this test's, not the next one's.
        QVERIFY(qbtest::settle());
        closed.reset();
        stop(cat);
    }

    void autoPrice_data() {
        QTest::addColumn<QString>("conversion");
        QTest::addColumn<QString>("unit");
        QTest::addColumn<QString>("factor");
        QTest::addColumn<QString>("shown");
        // 2 x 750 x 110 / 100 = 1650, shown with a dot between the thousands.
        QTest::newRow("whole") << "2" << "750.00" << "110" << "1.650";
        // A field that is still empty counts as nothing entered and gives "0". Text that cannot be
        // used as a number, as in the rows further down, gives an empty string instead.
        QTest::newRow("no conversion yet") << "" << "750.00" << "110" << "0";
        QTest::newRow("no factor yet") << "3" << "750.00" << "" << "0";
        // 333 x 50 / 100 = 166.5 goes up to 167, while the next row's 33.3 goes down to 33.
        QTest::newRow("a fraction rounds") << "1" << "333" << "50" << "167";
        QTest::newRow("a fraction below a half") << "1" << "333" << "10" << "33";
        QTest::newRow("large") << "1000" << "1500000.00" << "115" << "1.725.000.000";
        QTest::newRow("conversion not whole") << "2.5" << "750.00" << "110" << "";
        QTest::newRow("factor not a number") << "2" << "750.00" << "1l0" << "";
        // A unit price may carry decimals only if they are zero: 750.00 is accepted in the other
        // rows, 750.50 is not.
        QTest::newRow("unit price not whole") << "2" << "750.50" << "110" << "";
        // 9223372036854775 x 750 is about 6.9e18 and still fits a signed 64-bit number, but times
        // 110 it does not. The expected answer is empty, although the amount after dividing by
        // 100, about 7.6e18, would fit again.
        QTest::newRow("beyond 64 bits") << "9223372036854775" << "750.00" << "110" << "";
    }
    void autoPrice() {
        QFETCH(QString, conversion);
        QFETCH(QString, unit);
        QFETCH(QString, factor);
        QFETCH(QString, shown);
        QCOMPARE(FormProductController::autoPrice(conversion, unit, factor), shown);
    }

    void autoPriceWithoutUnitPrice() {
        // A missing unit price gives an empty text, not the "0" of an unfilled field.
        QCOMPARE(FormProductController::autoPrice("2", std::nullopt, "110"), QString());
    }

    void priceFollowsTheFactors() {
        FormProductView* view = open();
        QVERIFY(view);
        FormProductController* c = view->controller();
        QCOMPARE(c->title(), QString("Add Item"));
        QCOMPARE(c->mainCategoryNameController->text(), QString("Harvest"));
        QCOMPARE(c->subCategoryLabelController->text(), QString("PV Module"));
        QCOMPARE(c->unitController->text(), QString("Wp"));
        // Only the factor is filled at this point, so the amount is computed with an empty
        // conversion and reads "0".
        c->priceFactorController->setText("110");
        QCOMPARE(c->priceAmountController->text(), QString("0"));
        c->conversionController->setText("2");
        QCOMPARE(c->priceAmountController->text(), QString("1.650"));
        // Emptying the conversion afterwards leaves the last amount standing, although autoPrice()
        // by itself answers "0" for an empty conversion.
        c->conversionController->setText("");
        QCOMPARE(c->priceAmountController->text(), QString("1.650"));
    }

    void editPrefillsAndFetchesTheFiles_data() {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<bool>("pictureArrives");
        QTest::newRow("both files") << "files/panel.png" << true;
        QTest::newRow("picture gone") << "files/gone.png" << false;
    }
    void editPrefillsAndFetchesTheFiles() {
        QFETCH(QString, picture);
        QFETCH(bool, pictureArrives);
        // The item carries complete addresses on the test's own back end, so the form's downloads
        // are answered by the replies set up in init().
        FormProductView* view = open(item(cat.base() + picture, cat.base() + "files/spec.pdf"));
        QVERIFY(view);
        FormProductController* c = view->controller();
        QCOMPARE(c->title(), QString("Edit Item"));
        QCOMPARE(c->itemNameController->text(), QString("LEC 450Wp"));
        // The stored "2.00" and "110.00" appear without their zero decimals.
        QCOMPARE(c->conversionController->text(), QString("2"));
        QCOMPARE(c->priceFactorController->text(), QString("110"));
        // This is the stored amount. Computing it from conversion 2, unit price 750 and factor 110
        // would have shown 1.650.
        QCOMPARE(c->priceAmountController->text(), QString("1.650.000"));
        QVERIFY(c->isActive());
        // Only the data sheet is waited for, and the picture is judged right after. The check
        // therefore needs the picture's download to have ended, well or badly, by the time the
        // data sheet is there.
        QTRY_VERIFY_WITH_TIMEOUT(c->datasheetFile().has_value(), 6000);
        QCOMPARE(c->pictureFile().has_value(), pictureArrives);
        QCOMPARE(view->picturePanel()->hasFile(), pictureArrives);
        QVERIFY(view->datasheetPanel()->hasFile());
        QFile sheet(*c->datasheetFile());
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        QCOMPARE(sheet.readAll(), QByteArray("%PDF-1.4 spec"));
        // The stored price stands until a factor changes.
        c->priceFactorController->setText("100");
        // 2 x 750 x 100 / 100 = 1500: the first change of a factor replaces the stored amount with
        // a computed one.
        QCOMPARE(c->priceAmountController->text(), QString("1.500"));
    }

    void saveSendsTheMultipartBody_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<bool>("removePicture");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QStringList>("files");
        QTest::newRow("add") << false << false << "/api/v1/product/item/store" << QStringList{"picture", "datasheet"};
        QTest::newRow("add, picture removed") << false << true << "/api/v1/product/item/store" << QStringList{"datasheet"};
        QTest::newRow("update") << true << false << "/api/v1/product/item/i7/update" << QStringList{"picture", "datasheet"};
    }
    void saveSendsTheMultipartBody() {
        QFETCH(bool, edit);
        QFETCH(bool, removePicture);
        QFETCH(QString, path);
        QFETCH(QStringList, files);
        // Both current files of the edited item answer 404, so the files in the body can only be
        // the ones picked below.
        FormProductView* view =
            open(edit ? std::optional(item(cat.base() + "files/gone.png", cat.base() + "files/gone.png")) : std::nullopt);
        QVERIFY(view);
        FormProductController* c = view->controller();
        // The same address is used for picture and data sheet, hence two requests. Both must have
        // gone out before new files are picked.
        if (edit) QTRY_VERIFY_WITH_TIMEOUT(cat.calls("GET", "/files/gone.png").size() == 2, 6000);
        // The answer has to be in place before the click, because the fake picker returns it
        // immediately.
        desktop.answer = {file("panel.png", "PICTURE")};
        QTest::mouseClick(view->picturePanel()->uploadBox(), Qt::LeftButton);
        QVERIFY(desktop.extensions.contains("png"));
        desktop.answer = {file("spec sheet.pdf", "%PDF sheet")};
        QTest::mouseClick(view->datasheetPanel()->uploadBox(), Qt::LeftButton);
        // The data sheet picker offers PDF alone, while the picture picker above includes png
        // among others or by itself.
        QCOMPARE(desktop.extensions, QStringList{"pdf"});
        QCOMPARE(view->datasheetPanel()->fileName()->text(), QString("spec sheet.pdf"));
        // The picture is taken out after it was picked, so this row shows that removal really
        // keeps it from the body.
        if (removePicture) view->picturePanel()->removeButton()->click();
        QCOMPARE(view->picturePanel()->hasFile(), !removePicture);
        // An empty name does not hold the save back: the part is sent with an empty value and the
        // decision is left to the server.
        c->itemNameController->setText("");
        c->conversionController->setText("2");
        c->priceFactorController->setText("110");
        click(view, "productFormSave");
        QTRY_COMPARE_WITH_TIMEOUT(lastSave().path, path, 5000);
        const RecordedRequest r = lastSave();
        QStringList names, fileParts;
        // A part with a file name is a file, one without is a text field. Each list keeps the
        // order of the body.
        for (const auto& part : r.parts) (part.fileName.isEmpty() ? names : fileParts) << part.name;
        // An update travels as a POST and names the real verb in one more text part, _method,
        // placed after the usual ones.
        QCOMPARE(names, edit ? kTexts + QStringList{"_method"} : kTexts);
        QCOMPARE(fileParts, files);
        // The texts come first, then the picture before the data sheet.
        QCOMPARE(r.parts.size(), names.size() + files.size());
        for (int i = 0; i < names.size(); ++i) QVERIFY(r.parts[i].fileName.isEmpty());
        QCOMPARE(r.formValue("name"), QString(""));
        QCOMPARE(r.formValue("price"), QString("110"));
        QCOMPARE(r.formValue("conversion"), QString("2"));
        QCOMPARE(r.formValue("product_category_sub_id"), QString("s1"));
        // A new item starts as Inactive, while an edited one keeps the status it came with.
        QCOMPARE(r.formValue("status"), QString(edit ? "Active" : "Inactive"));
        if (edit) QCOMPARE(r.formValue("_method"), QString("PUT"));
        for (const auto& part : r.parts) {
            if (part.name == "picture") {
                QCOMPARE(part.fileName, QString("panel.png"));
                QCOMPARE(part.body, QByteArray("PICTURE"));
            }
            if (part.name == "datasheet") QCOMPARE(part.fileName, QString("spec sheet.pdf"));
        }
    }

    void saveOutcome_data() {
        QTest::addColumn<bool>("edit");
        QTest::addColumn<int>("status");
        QTest::addColumn<QByteArray>("body");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<bool>("closes");
        // The status flag in the body decides along with the HTTP code: 200 with status false is
        // still a refusal. A refusal shows the server's message if it has one and a fixed text
        // otherwise, also when the body is not JSON.
        QTest::newRow("added") << false << 200 << QByteArray("{\"status\":true}") << "You are succesfully Add Item" << true;
        QTest::newRow("edited") << true << 200 << QByteArray("{\"status\":true}") << "You are succesfully Edit Item" << true;
        QTest::newRow("refused with a message")
            << true << 422 << QByteArray("{\"status\":false,\"message\":\"The name field is required.\"}")
            << "The name field is required." << false;
        QTest::newRow("refused without a message") << false << 200 << QByteArray("{\"status\":false}") << "Please try again .." << false;
        QTest::newRow("server error") << false << 500 << QByteArray("oops") << "Please try again .." << false;
    }
    void saveOutcome() {
        QFETCH(bool, edit);
        QFETCH(int, status);
        QFETCH(QByteArray, body);
        QFETCH(QString, shown);
        QFETCH(bool, closes);
        // Takes the place of the successful reply from init(), and must do so before the form
        // saves.
        cat.backend->on("POST", edit ? "/api/v1/product/item/i7/update" : "/api/v1/product/item/store",
                        ScriptedReply{status, body});
        // The item is given no file addresses, so no download runs beside the save.
        FormProductView* view = open(edit ? std::optional(item({}, {})) : std::nullopt);
        QVERIFY(view);
        // A successful save closes the page and may delete the view, so later checks go through a
        // guarded pointer.
        QPointer<FormProductView> guard(view);
        view->controller()->itemNameController->setText("Baterai 5 kWh");
        click(view, "productFormSave");
        QTRY_COMPARE_WITH_TIMEOUT(snack(), shown, 5000);
        // The result is ready exactly when the page has been left, so this one line covers both
        // the closing and the staying rows.
        QCOMPARE(closed->await_ready(), closes);
        if (closes) {
            // The value true tells the opener that something was stored, as opposed to the empty
            // result of a cancelled form.
            QCOMPARE(closed->await_resume(), std::optional<QVariant>(true));
        } else {
            // After a refusal the same form is still on top with the typed name, so the user can
            // correct it and save again.
            QCOMPARE(qb::Navigator::instance().currentWidget(), guard.data());
            QCOMPARE(view->controller()->itemNameController->text(), QString("Baterai 5 kWh"));
        }
    }

    void cancelledPickerChangesNothing() {
        FormProductView* view = open();
        QVERIFY(view);
        const QString picked = file("atap.png", "PNG");
        // One real pick comes first, so that the cancelled ones have something they could wrongly
        // clear.
        desktop.answer = {picked};
        view->controller()->pickImage();
        desktop.answer.clear();
        // From here on the picker answers with nothing. Upload box, replace button and data sheet
        // picker all have to leave the controller's files as they were.
        QTest::mouseClick(view->picturePanel()->uploadBox(), Qt::LeftButton);
        view->picturePanel()->replaceButton()->click();
        view->controller()->pickDatasheet();
        QCOMPARE(view->controller()->pictureFile(), std::optional<QString>(picked));
        QVERIFY(!view->controller()->datasheetFile().has_value());
        QVERIFY(!view->datasheetPanel()->hasFile());
    }

    void cancelClosesWithoutResult() {
        FormProductView* view = open();
        QVERIFY(view);
        click(view, "productFormCancel");
        // Ready but without a value means that the page was closed and nothing was saved.
        QVERIFY(closed->await_ready());
        QVERIFY(!closed->await_resume().has_value());
        QVERIFY(cat.calls("POST", "/api/v1/product/item/").isEmpty());
    }

    // The demo back end keeps what an update uploads and serves it as the item's files.
    void demoKeepsTheUploadedFiles() {
        FakeBackend demo;
        QVERIFY(demo.start());
        installProductDemo(demo);
        // The service finds its address through the environment, so the reload has to follow the
        // change and come before the first request. From here on the requests go to the demo, not
        // to the catalogue of init().
        qputenv("QUORBIT_URL_APPS", demo.baseUrl().toUtf8());
        ConfigEnvironments::reload();
        ProductService service;
        // Reads the item back through the service after a save. It looks at page 1 only and gives
        // nothing when the fetch fails or the id is not on that page.
        auto itemOf = [&service](const QString& id) -> std::optional<product::DataProduct> {
            const auto page = awaitTask(service.fetchProductWithSubCategory(QStringLiteral("101"), {}, 1));
            if (page && page->data)
                for (const auto& row : page->data->data)
                    if (row.id == id) return row;
            return std::nullopt;
        };
        const auto page = awaitTask(service.fetchProductWithSubCategory(QStringLiteral("101"), {}, 1));
        QVERIFY(page && page->data && !page->data->data.isEmpty());
        const product::DataProduct first = page->data->data.first();
        product::DataSubCategory sub = moduleSub();
        // The form sends the id of its sub category with the save, so it must be the one the item
        // was listed under, or the item would not be found there afterwards.
        sub.id = QStringLiteral("101");
        FormProductView* view = open(first, sub);
        QVERIFY(view);
        // Both current files have to be in before the save, since the data sheet is not picked
        // anew and its bytes are compared at the end.
        QTRY_VERIFY_WITH_TIMEOUT(view->controller()->pictureFile() && view->controller()->datasheetFile(), 6000);
        QFile sheet(*view->controller()->datasheetFile());
        QVERIFY(sheet.open(QIODevice::ReadOnly));
        const QByteArray sheetBytes = sheet.readAll();
        QVERIFY(sheetBytes.startsWith("%PDF"));
        desktop.answer = {file("atap baru.png", "NEW PICTURE")};
        // Only the picture and the factor change. The data sheet stays the copy that was fetched.
        view->controller()->pickImage();
        view->controller()->priceFactorController->setText("120");
        QVERIFY(awaitTask(view->controller()->submitProduct()));
        const auto saved = itemOf(*first.id);
        QVERIFY(saved && saved->picture && saved->datasheet);
        // The new upload must show under a new address, since an unchanged one would still name
        // the old picture.
        QVERIFY(saved->picture != first.picture);
        QCOMPARE(saved->price, std::optional<QString>("120"));
        // Editing again fetches the uploaded files back.
        FormProductView* again = open(*saved, sub);
        QVERIFY(again);
        QTRY_VERIFY_WITH_TIMEOUT(again->controller()->pictureFile() && again->controller()->datasheetFile(), 6000);
        QFile picture(*again->controller()->pictureFile());
        QVERIFY(picture.open(QIODevice::ReadOnly));
        QCOMPARE(picture.readAll(), QByteArray("NEW PICTURE"));
        QFile sheetAgain(*again->controller()->datasheetFile());
        QVERIFY(sheetAgain.open(QIODevice::ReadOnly));
        // The data sheet that nobody touched has to survive the update byte for byte.
        QCOMPARE(sheetAgain.readAll(), sheetBytes);
    }

    void aLateFileOfTheItemBeforeWritesNothing_data() {
        QTest::addColumn<QString>("bPicture");
        QTest::addColumn<QByteArray>("bShown");  // empty: no file
        QTest::newRow("B's picture comes") << "files/b.png" << QByteArray("B PICTURE");
        QTest::newRow("B's picture is gone") << "files/gone.png" << QByteArray();
    }
    // Item A's current picture held while item B's form opens (A's form and its controller are
    // gone by then): B's slot ends with B's own file or none, never A's.
    void aLateFileOfTheItemBeforeWritesNothing() {
        QFETCH(QString, bPicture);
        QFETCH(QByteArray, bShown);
        cat.backend->on("GET", "/files/a.png", ScriptedReply{200, "A PICTURE", "image/png"});
        cat.backend->on("GET", "/files/b.png", ScriptedReply{200, "B PICTURE", "image/png"});
        // The request reaches the back end but its answer is kept until release(), which makes the
        // picture of A late in a controlled way.
        cat.backend->hold("GET", "/files/a.png");
        FormProductView* a = open(item(cat.base() + "files/a.png", QString()));
        QVERIFY(a);
        QPointer<FormProductController> ca = a->controller();
        // A's request must be held before holding stops, or it would be answered normally and
        // nothing would be late.
        QTRY_COMPARE(cat.backend->heldCount(), qsizetype(1));
        // Later requests, B's among them, are answered at once again. The one already held stays
        // held.
        cat.backend->stopHolding();
        product::DataProduct other = item(cat.base() + bPicture, QString());
        other.id = QStringLiteral("i8");
        FormProductView* b = open(other);
        QVERIFY(b);
        // The controller of A may be deleted some time after its page is dropped, so this is
        // polled. Only then is the late answer one that has lost its receiver.
        QTRY_VERIFY(!ca);
        FormProductController* cb = b->controller();
        QTRY_COMPARE(cat.calls("GET", "/" + bPicture).size(), qsizetype(1));
        // B's own download is finished first, so A's answer released next is the last to arrive
        // and would overwrite B's file if anything could.
        QVERIFY(qbtest::settle());
        cat.backend->release(0);
        // Gives the released answer time to be handled. Checking earlier would pass without having
        // tested anything.
        QVERIFY(qbtest::settle());
        QCOMPARE(qb::Navigator::instance().currentWidget(), b);
        QCOMPARE(cb->pictureFile().has_value(), !bShown.isEmpty());
        if (cb->pictureFile()) {
            QFile f(*cb->pictureFile());
            QVERIFY(f.open(QIODevice::ReadOnly));
            QCOMPARE(f.readAll(), bShown);
        }
    }

    // A's save held while B's form opens: A's outcome shows, B's page stays open.
    void aSaveEndsWithItsOwnSnackbarAfterTheNextFormOpened() {
        cat.backend->hold("POST", "/api/v1/product/item/i7/update");
        FormProductView* a = open(item(QString(), QString()));
        QVERIFY(a);
        QPointer<FormProductController> ca = a->controller();
        // The task is kept and not awaited here, because it cannot finish while its reply is held.
        auto saving = ca->submitProduct();
        QTRY_COMPARE(cat.backend->heldCount(), qsizetype(1));
        cat.backend->stopHolding();
        product::DataProduct other = item(QString(), QString());
        other.id = QStringLiteral("i8");
        FormProductView* b = open(other);
        QVERIFY(b);
        // A's controller is gone while its save is still under way, so the rest of the save has to
        // run without it.
        QTRY_VERIFY(!ca);
        cat.backend->release(0);
        // The save still counts as successful after its form has gone.
        QVERIFY(awaitTask(std::move(saving)));
        QCOMPARE(snack(), QString("You are succesfully Edit Item"));
        QVERIFY(qbtest::settle());
        // A successful save normally closes its page. Here the page on top belongs to B and must
        // not be closed in its place.
        QCOMPARE(qb::Navigator::instance().currentWidget(), b);
    }

    void fileNameIsTheLastSegment_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("slashes") << "/home/dewi/Dokumen/spec.pdf" << "spec.pdf";
        QTest::newRow("backslashes") << "C:\\Users\\dewi\\Documents\\datasheet LEC.pdf" << "datasheet LEC.pdf";
        // Both separators count on every platform, even mixed in one path: what follows the last
        // of either is the name, here "brosur.pdf". A path without any comes back unchanged.
        QTest::newRow("mixed") << "C:\\Users/dewi\\brosur.pdf" << "brosur.pdf";
        QTest::newRow("bare") << "brosur.pdf" << "brosur.pdf";
    }
    void fileNameIsTheLastSegment() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        QCOMPARE(ProductFilePanel::baseName(path), name);
    }
};

QB_TEST(AdminItemFormTest)
#include "admin_item_form_test.moc"
