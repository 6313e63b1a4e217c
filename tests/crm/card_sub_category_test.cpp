// The survey sub-category card on the CRM controller and on a bid host: what its media box and
// action rows show by files, stage, "Others" mode and removal; the grid; the notes panel; the
// delete mark and the removal; the upload dialog with its unsaved-changes alert; download all.
#include "building_report_test_host.h"
#include "crm_fixture.h"
#include "infrastructure/component/atom/button/kit_button.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_tile_grid.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "layout_checks.h"
#include "platform/alerts.h"
#include "platform/navigator.h"
#include "presentation/crm/controllers/crm_grid_state.h"
#include "presentation/crm/controllers/crm_project_state.h"
#include "presentation/crm/controllers/crm_shared_state.h"
#include "presentation/crm/controllers/crm_survey_state.h"
#include "datalayers/service/remote/crm_service.h"
#include "settle.h"
#include "test_registry.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QVBoxLayout>

using qb::Json;
using namespace crmfixture;

namespace {

// Ends in a slash, so the path helpers append their part without one. Changing that breaks every
// route registered and checked here.
const QString kCardApi = QStringLiteral("/api/v1/lead/");
const QString kCardTitle = QStringLiteral("Sketsa Lokasi");

// The paths below carry lead 102 and building b7 as fixed text. crm() puts the same two ids into
// the controller state, so a change on one side alone makes the requests miss the registered
// replies.
QString cardDetailPath() { return kCardApi + "building/102/b7/show"; }
QString cardStorePath() { return kCardApi + "building/image/b7/store"; }
QString cardDeletePath(const QString& picture) { return kCardApi + "building/image/b7/" + picture + "/delete"; }

// Picture n gets the id and file name pN: cardPicture(2) is p2 with an address ending in p2.jpg.
// The uploader defaults to user 9, and the description is absent unless given.
crm::building_detail::Image cardPicture(int n, const QString& createdBy = QStringLiteral("9"),
                                        std::optional<QString> desc = std::nullopt, const QString& ext = "jpg") {
    crm::building_detail::Image p;
    p.id = QStringLiteral("p%1").arg(n);
    p.category = QStringLiteral("Outside");
    p.categorySub = kCardTitle;
    p.image = QStringLiteral("https://files.example/survey/p%1.%2").arg(n).arg(ext);
    // An empty uploader leaves the optional unset instead of holding an empty text. The "no
    // uploader" rows of deleteMark depend on that.
    if (!createdBy.isEmpty()) p.createdBy = createdBy;
    p.desc = std::move(desc);
    return p;
}

// Numbering starts at 1 while list positions start at 0, so position 1 holds p2. removeImage
// counts on this shift.
QList<crm::building_detail::Image> cardPictures(int count) {
    QList<crm::building_detail::Image> out;
    for (int i = 1; i <= count; ++i) out << cardPicture(i);
    return out;
}

// The "Others" counterpart of cardPictures: just the address is filled in, as f1.jpg, f2.jpg and
// so on in list order.
QList<crm::other_detail::FileElement> cardFiles(int count) {
    QList<crm::other_detail::FileElement> out;
    for (int i = 1; i <= count; ++i) {
        crm::other_detail::FileElement f;
        f.file = QStringLiteral("https://files.example/others/f%1.jpg").arg(i);
        out << f;
    }
    return out;
}

// The building reply with `pictures` (id, created_by, desc and address as the card reads them).
Json cardBuildingReply(const QList<crm::building_detail::Image>& pictures) {
    // The id and the address are dereferenced unchecked, so both must be set on each picture
    // passed in. An unset uploader or description becomes a JSON null.
    Json images = Json::array();
    for (const auto& p : pictures)
        images.push_back({{"id", p.id->toStdString()},
                          {"category", "Outside"},
                          {"category_sub", kCardTitle.toStdString()},
                          {"image", p.image->toStdString()},
                          {"created_by", p.createdBy ? Json(p.createdBy->toStdString()) : Json(nullptr)},
                          {"desc", p.desc ? Json(p.desc->toStdString()) : Json(nullptr)}});
    return crm_samples::envelope(true, "OK", Json{{"id", "b7"}, {"name", "Gudang Timur"}, {"images", images}});
}

// The objectNames of the card's action buttons, first row then second.
QStringList cardActions(CardSubCategory* card) {
    // Other kit buttons inside the card are skipped. The result keeps the order in which
    // findChildren walks the card, and the tests compare it as an ordered list, so swapping two
    // buttons fails them.
    static const QStringList names{"cardRemoveSubject", "cardEditContent", "cardSave", "cardSaveSecond"};
    QStringList out;
    for (auto* b : card->findChildren<KitButton*>())
        if (names.contains(b->objectName())) out << b->objectName();
    return out;
}

// Names what the media box shows with one word. The grid is asked first, then the upload button,
// then the empty text; "nothing" makes a box with none of them a readable mismatch instead of a
// crash.
QString cardMediaShown(CardSubCategory* card) {
    if (card->grid()) return QStringLiteral("grid");
    if (card->mediaBox()->findChild<QWidget*>("cardUploadPicture")) return QStringLiteral("upload");
    if (card->mediaBox()->findChild<QLabel*>("cardMediaEmptyText")) return QStringLiteral("empty");
    return QStringLiteral("nothing");
}

// Passes a null root on as a null button, so a lookup in a dialog that is not there can be tested
// by the caller.
KitButton* cardButton(QWidget* root, const char* name) { return root ? root->findChild<KitButton*>(name) : nullptr; }

// Presses the button `text` of the dialog on top.
bool pressDialogButton(const QString& text) {
    // Finds the button by its visible text in the route on top. Visibility is judged relative to
    // that widget, so it works even when the whole window is not on screen, while a hidden button
    // with the same text is passed over.
    QWidget* top = qb::Navigator::instance().currentWidget();
    if (!top) return false;
    for (auto* b : top->findChildren<QAbstractButton*>())
        if (b->text() == text && b->isVisibleTo(top)) {
            // The click may close the dialog and delete its buttons, so the loop is left at once
            // and the collected pointers are not touched again.
            b->click();
            return true;
        }
    return false;
}

// Replaces the system's file and folder dialogs, which would block a test. A test puts its answers
// in the fields before pressing a button; the folder is left unset throughout, which the
// controller reports as a cancelled choice.
struct CardDesktop : qb::Desktop {
    QStringList files;
    QString folder;
    int folderAsked = 0;
    QStringList pickFiles(QWidget*, const QString&, const QStringList&, bool) override { return files; }
    // Runs while the folder dialog would be open (a reload landing meanwhile).
    std::function<void()> whilePicking;
    QString pickFolder(QWidget*, const QString&) override {
        ++folderAsked;
        // The hook is emptied before it runs, so it fires for one folder dialog and not for the
        // next. aReloadDuringTheFolderDialog presses "Save" twice and needs the second press
        // undisturbed.
        if (whilePicking) std::exchange(whilePicking, {})();
        return folder;
    }
};

}  // namespace

// Each test starts from a fresh rig with default replies. It brings a host to a stage and
// category, either through crm() or on a local bid host, puts a card in a window with show(), then
// reads widgets by objectName, the route on top of the navigator, and the requests the fake
// backend recorded. init() must have run before crm(), because the rig opens the controller.
class CardSubCategoryTest : public QObject {
    Q_OBJECT
    SnackRig rig;
    FakeBackend* backend = nullptr;
    CardDesktop desktop;
    // Shared by all tests of the class, so a file name picked again in a later test overwrites the
    // earlier file.
    QTemporaryDir dir;
    // Owns the card through Qt parenthood: replacing or resetting the window deletes the card
    // inside it.
    std::unique_ptr<QWidget> window;

    // Opens a controller on lead 102 and building b7 with the given stage and category. The stage
    // goes into statusSub and the category into nameCategorySurvey, the two values the card's
    // media and action rows react to. Each value is written with a ticket from the state that owns
    // it.
    CrmController* crm(const QString& stage, const QString& category = QStringLiteral("Outside"),
                       const QString& role = QStringLiteral("Sales")) {
        CrmController* c = rig.openCrm(role);
        c->shared().leadId.set(c->shared().ticket(), "102");
        c->shared().isStatusCRM.set(c->shared().ticket(), "Lead");
        c->shared().statusSub.set(c->shared().ticket(), stage);
        c->survey().buildingId.set(c->survey().ticket(), "b7");
        c->survey().nameCategorySurvey.set(c->survey().ticket(), category);
        return c;
    }
    CardSubCategory* show(CardSubCategory* card, int width = 1200) {
        // Assigning the new window destroys the former one together with its card. A test that
        // shows a second card must not use its pointer to the first any more.
        window = std::make_unique<QWidget>();
        auto* v = new QVBoxLayout(window.get());
        v->addWidget(card);
        window->resize(width, 420);
        window->show();
        return card;
    }
    // Hands over the address of the list, not a copy, so a later assign to it reaches the card
    // that is already shown. followsHost and removeImage build on this.
    CardSubCategory* pictureCard(BuildingReportHost* host, const qb::RxRead<QList<crm::building_detail::Image>>& list) {
        return show(new CardSubCategory(
            {.title = kCardTitle, .pictures = &list, .description = QStringLiteral("Foto pengukuran"), .host = host}));
    }
    // Unlike pictureCard, this one gets its files as a fixed list. The default notes are the text
    // "null", which the card shows as "No Notes"; notesPanel checks that.
    CardSubCategory* othersCard(BuildingReportHost* host, int files, bool removable, int* removed = nullptr,
                                const QString& notes = QStringLiteral("null")) {
        std::function<void()> onRemove;
        // Without `removable` the callback stays an empty std::function, and that is what hides
        // the remove button in the matrix. The lambda keeps the raw counter pointer, which may be
        // null but must otherwise outlive the clicks.
        if (removable) onRemove = [removed] {
            if (removed) ++*removed;
        };
        return show(new CardSubCategory({.title = QStringLiteral("Pagar"),
                                         .files = cardFiles(files),
                                         .notes = notes,
                                         .description = QStringLiteral("Masukan Pagar"),
                                         .onRemove = onRemove,
                                         .host = host}));
    }
    // Creates a real file with contents that depend on its name and returns its full path. The
    // upload request is later compared by the bare name, such as atap.jpg, not by this path.
    QString pickedFile(const QString& name) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::WriteOnly)) f.write("bytes of " + name.toUtf8());
        return f.fileName();
    }
    // Looks in the route on top, so it yields null as soon as the upload dialog is closed or
    // covered by another.
    InputVeltaroText* uploadNotes() {
        QWidget* top = qb::Navigator::instance().currentWidget();
        return top ? top->findChild<InputVeltaroText*>("uploadNotes") : nullptr;
    }
    // Sends key events to the inner editor instead of setting the text, so the notes take the way
    // of real typing. An empty text sends no key. A failed check leaves this helper alone; the
    // calling test goes on.
    void typeNotes(const QString& text) {
        InputVeltaroText* field = uploadNotes();
        QVERIFY(field);
        QTest::keyClicks(field->editor(), text);
    }
    bool dialogOpen(const char* name) {
        QWidget* top = qb::Navigator::instance().currentWidget();
        return top && top->findChild<QWidget*>(name);
    }

private slots:
    void initTestCase() {
        // Done once for the whole class, before the first init().
        installRoutes();
        QVERIFY(dir.isValid());
    }
    void init() {
        // The rig comes first, since the backend pointer is taken from it and the replies below
        // are registered there.
        QVERIFY(rig.start(this));
        backend = rig.backend;
        // Clears the prepared files, the folder counter and a hook left from the test before. The
        // registered address stays the same object.
        desktop = {};
        qb::Desktop::setInstance(&desktop);
        // Default replies: a building with two pictures and an accepted upload. A test that needs
        // another answer registers the same route again after this point.
        backend->onJson("GET", cardDetailPath(), cardBuildingReply(cardPictures(2)));
        backend->onJson("POST", cardStorePath(), crm_samples::envelope(true, "OK"));
        backend->onJson("GET", kCardApi + "survey/102/edit", crm_samples::envelope(false, "No"));
    }
    void cleanup() {
        // The card goes first, while the rig and the controller it listens to still exist. The
        // desktop is unregistered before the rig stops.
        window.reset();
        qb::Desktop::setInstance(nullptr);
        rig.stop();
    }

    // The rows pin these rules. An empty card offers an upload only on the CRM controller at
    // Survey outside "Others". "Edit Content" needs files, Survey and a picture page. The second
    // save appears with files at Proposal or on a bid host. The remove button needs "Others" and a
    // callback, and is missing at Proposal when there are no files.
    void matrix_data() {
        QTest::addColumn<int>("files");
        QTest::addColumn<QString>("stage");
        QTest::addColumn<bool>("others");
        QTest::addColumn<bool>("removable");
        QTest::addColumn<bool>("bidHost");
        QTest::addColumn<QString>("media");
        QTest::addColumn<QStringList>("actions");
        const QStringList none;
        QTest::newRow("none, Draft") << 0 << "Draft" << false << false << false << "empty" << none;
        QTest::newRow("none, Survey, picture page") << 0 << "Survey" << false << false << false << "upload" << none;
        QTest::newRow("none, Others, Survey, removable")
            << 0 << "Survey" << true << true << false << "empty" << QStringList{"cardRemoveSubject"};
        QTest::newRow("none, Others, Survey, not removable") << 0 << "Survey" << true << false << false << "empty" << none;
        QTest::newRow("none, Others, Proposal, removable") << 0 << "Proposal" << true << true << false << "empty" << none;
        QTest::newRow("files, Survey, picture page")
            << 3 << "Survey" << false << false << false << "grid" << QStringList{"cardEditContent", "cardSave"};
        QTest::newRow("files, Proposal, picture page")
            << 3 << "Proposal" << false << false << false << "grid" << QStringList{"cardSaveSecond"};
        // The fullest case: the remove button and both saves together. It is the row in which the
        // save loop of matrix() presses two buttons.
        QTest::newRow("files, Others, Proposal, removable")
            << 3 << "Proposal" << true << true << false << "grid"
            << QStringList{"cardRemoveSubject", "cardSave", "cardSaveSecond"};
        QTest::newRow("files, Others, Survey, removable")
            << 3 << "Survey" << true << true << false << "grid" << QStringList{"cardRemoveSubject", "cardSave"};
        // Differs from the row above by the callback alone, and loses the first save along with
        // the remove button.
        QTest::newRow("files, Others, Survey, not removable") << 3 << "Survey" << true << false << false << "grid" << none;
        // A bid host offers no picture writes: its cards only download, whatever the stage reads.
        QTest::newRow("bid host, files, Survey")
            << 3 << "Survey" << false << false << true << "grid" << QStringList{"cardSaveSecond"};
        QTest::newRow("bid host, none, Survey") << 0 << "Survey" << false << false << true << "empty" << none;
    }
    void matrix() {
        QFETCH(int, files);
        QFETCH(QString, stage);
        QFETCH(bool, others);
        QFETCH(bool, removable);
        QFETCH(bool, bidHost);
        QFETCH(QString, media);
        QFETCH(QStringList, actions);
        BuildingReportTestHost bid;
        // The host, the list and the fill function describe one side and must change together.
        // They start on the bid host and are all three switched to the controller when the row
        // asks for it.
        BuildingReportHost* host = &bid;
        const qb::RxRead<QList<crm::building_detail::Image>>* list = &bid.pictures[1];
        std::function<void(QList<crm::building_detail::Image>)> fill = [&bid](auto l) { bid.pictures[1].assign(l); };
        if (bidHost) {
            bid.stage = stage;
            bid.category = others ? "Others" : "Outside";
        } else {
            CrmController* c = crm(stage, others ? "Others" : "Outside");
            host = c;
            list = &c->outsideTwo();
            fill = [c](auto l) { c->survey().outsideTwo.assign(c->survey().ticket(), l); };
        }
        int removed = 0;
        CardSubCategory* card = nullptr;
        if (others) {
            card = othersCard(host, files, removable, &removed);
        } else {
            // The list is filled before the card exists, so this checks the first drawing.
            // Redrawing on a later change is the matter of followsHost.
            fill(cardPictures(files));
            card = pictureCard(host, *list);
        }
        QCOMPARE(cardMediaShown(card), media);
        QCOMPARE(cardActions(card), actions);
        // Rows without the button skip this; whether it should be there was settled by the
        // comparison of the actions above.
        if (auto* remove = cardButton(card, "cardRemoveSubject")) {
            remove->click();
            QCOMPARE(removed, 1);
        }
        // Every "Save" downloads all: here the folder choice is cancelled.
        QSignalSpy alerts(&qb::Alerts::instance(), &qb::Alerts::requested);
        // Counts the save buttons actually present, none to two, and so gives the expected number
        // of downloads. The row with both buttons expects two folder questions and two alerts.
        int saves = 0;
        for (const char* name : {"cardSave", "cardSaveSecond"})
            if (auto* save = cardButton(card, name)) {
                save->click();
                ++saves;
            }
        // The bid host records a download call directly, so a count is enough. The controller asks
        // for a folder, and its alert is awaited because it need not arrive before the click
        // returns.
        if (bidHost) {
            QCOMPARE(bid.downloads.size(), qsizetype(saves));
        } else {
            QTRY_COMPARE_WITH_TIMEOUT(desktop.folderAsked, saves, 5000);
            QTRY_COMPARE_WITH_TIMEOUT(int(alerts.count()), saves, 5000);
            for (const auto& alert : alerts) QCOMPARE(alert.at(1).toString(), QString("File selection canceled by user."));
        }
    }

    // A stage or category change redraws the card; a reload of the list too.
    void followsHost() {
        // One card object goes through all the steps, which shows that it redraws itself and need
        // not be built anew.
        CrmController* c = crm("Draft");
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        QCOMPARE(cardMediaShown(card), QString("empty"));
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        QCOMPARE(cardMediaShown(card), QString("upload"));
        c->survey().outsideTwo.assign(c->survey().ticket(), cardPictures(2));
        QCOMPARE(cardActions(card), (QStringList{"cardEditContent", "cardSave"}));
        // The card has no removal callback, and without one an "Others" card at Survey has no
        // actions. The two pictures still in the list change nothing about that.
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Others");
        QVERIFY(cardActions(card).isEmpty());
    }

    // The veil counts what lies beyond the eight tiles and leaves out the picture under the veil
    // itself: 20 pictures give 20 - 8 = 12, so "+12", and 9 give "+1". Exactly 8 need no veil.
    void grid_data() {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("tiles");
        QTest::addColumn<QString>("veil");
        QTest::newRow("8") << 8 << 8 << "";
        QTest::newRow("9") << 9 << 8 << "+1";
        QTest::newRow("20") << 20 << 8 << "+12";
        QTest::newRow("3") << 3 << 3 << "";
    }
    // At most eight tiles, the eighth veiled with the rest; the eighth is never highlighted.
    void grid() {
        QFETCH(int, count);
        QFETCH(int, tiles);
        QFETCH(QString, veil);
        BuildingReportTestHost host;
        host.stage = "Proposal";
        host.pictures[1].assign(cardPictures(count));
        CardSubCategory* card = pictureCard(&host, host.pictures[1]);
        // Restricted to direct children, so a media tile nested deeper in the grid would not be
        // counted.
        const auto shown = card->grid()->findChildren<MediaTile*>(Qt::FindDirectChildrenOnly);
        QCOMPARE(shown.size(), qsizetype(tiles));
        // Stops before the last tile, which is compared with the expected veil on its own.
        for (int i = 0; i < tiles - 1; ++i) QVERIFY(shown[i]->veilText().isEmpty());
        QCOMPARE(shown.last()->veilText(), veil);
        // With 3 pictures this selects position 2 and the tile lights up, as 3 is below kTiles.
        // With 8 or more it selects position 7, which stays plain even in the row of exactly 8,
        // where it carries no veil.
        card->viewer()->selectItem(tiles - 1);
        QCOMPARE(shown.last()->isSelected(), tiles < CardSubCategory::kTiles);
        // Shows that highlighting works in each row, so a plain eighth tile is due to its rule and
        // not to a selection that had no effect.
        card->viewer()->selectItem(0);
        QVERIFY(shown.first()->isSelected());
    }

    // Both sides of each limit: above 1560 the ratio is 2.0, above 1150 up to and including 1560
    // it is 1.5, and at 1150 or less it is 1.0.
    void tileShape_data() {
        QTest::addColumn<int>("width");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("1561") << 1561 << 2.0;
        QTest::newRow("1560") << 1560 << 1.5;
        QTest::newRow("1151") << 1151 << 1.5;
        QTest::newRow("1150") << 1150 << 1.0;
    }
    void tileShape() {
        QFETCH(int, width);
        QFETCH(qreal, ratio);
        // Checks the plain function first and the real layout after it, so a failure tells which
        // of the two is off.
        QCOMPARE(SubCategoryTileGrid::tileRatio(width), ratio);
        BuildingReportTestHost host;
        host.pictures[1].assign(cardPictures(2));
        CardSubCategory* card = pictureCard(&host, host.pictures[1]);
        // The width that counts is the window's: the tiles are expected to have the ratio for this
        // number, not for the grid's own width.
        window->resize(width, 420);
        QTRY_VERIFY_WITH_TIMEOUT(window->width() == width, 2000);
        // Lays the tiles out now, so the geometry read next does not depend on layout events still
        // waiting.
        card->grid()->layoutTiles();
        const QRect tile = card->grid()->tiles().first()->geometry();
        // The ratio is width by height, and heights are whole pixels, so one pixel of difference
        // is allowed. A tile 200 wide at 1.5 should be 133.3 high; 133 and 134 both pass.
        QVERIFY2(qAbs(tile.width() / ratio - tile.height()) <= 1,
                 qPrintable(QStringLiteral("%1x%2").arg(tile.width()).arg(tile.height())));
    }

    // The mark appears when the uploader is the current user, whatever the role, or when the role
    // is Administrator. User 7 may delete a picture by 7 as Finance, but not one by 9 as Sales.
    void deleteMark_data() {
        QTest::addColumn<QString>("role");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("uploader");
        QTest::addColumn<bool>("mark");
        QTest::newRow("another's, Sales") << "Sales" << "7" << "9" << false;
        QTest::newRow("another's, Administrator") << "Administrator" << "7" << "9" << true;
        QTest::newRow("own, Sales") << "Sales" << "7" << "7" << true;
        QTest::newRow("own, Finance") << "Finance" << "7" << "7" << true;
        // Guards against comparing two missing ids: no uploader and no user must not count as the
        // same person.
        QTest::newRow("no uploader, no user") << "Sales" << "" << "" << false;
        QTest::newRow("no uploader, a user") << "Sales" << "7" << "" << false;
    }
    // The mark in the Edit Content grid follows the uploader rule.
    void deleteMark() {
        QFETCH(QString, role);
        QFETCH(QString, user);
        QFETCH(QString, uploader);
        QFETCH(bool, mark);
        // Opens the controller without crm(), leaving lead and building unset, because this test
        // sends nothing. idCreated is the id that the picture's uploader is compared with.
        CrmController* c = rig.openCrm(role);
        c->shared().idCreated = user;
        c->shared().userRole = role;
        c->shared().statusSub.set(c->shared().ticket(), "Survey");
        c->survey().nameCategorySurvey.set(c->survey().ticket(), "Outside");
        c->survey().outsideTwo.assign(c->survey().ticket(), {cardPicture(1, uploader)});
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        // The rule is checked twice, on the card's own answer and on the widget in the grid, so
        // the two cannot drift apart unnoticed.
        QCOMPARE(card->canDelete(0), mark);
        QVERIFY(card->openEditContent());
        auto* grid = qb::Navigator::instance().currentWidget()->findChild<EditContentGrid*>();
        QVERIFY(grid);
        // The grid gets a size and shows its visible part before the cells are read, since a cell
        // without a widget would give null.
        grid->resize(480, 230);
        grid->showVisible();
        QVERIFY(grid->cellWidget(0));
        QCOMPARE(grid->cellWidget(0)->findChild<QWidget*>("editContentDelete") != nullptr, mark);
        // One picture takes cell 0, and the add cell follows the last picture. The grid therefore
        // has one row more than there are pictures.
        QVERIFY(grid->cellWidget(1)->objectName() == u"editContentAdd");
    }

    // A refusal and a server failure both stay without a snackbar. The whole list of snackbars is
    // compared, so an extra message fails a row too.
    void removeImage_data() {
        QTest::addColumn<int>("status");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("snacks");
        QTest::newRow("removed") << 200 << true << QStringList{"The picture has been successfully deleted"};
        QTest::newRow("refused") << 403 << false << QStringList();
        QTest::newRow("failing") << 500 << false << QStringList();
    }
    // "Remove Image" deletes, then reloads whatever the outcome; the Edit Content grid redraws.
    void removeImage() {
        QFETCH(int, status);
        QFETCH(bool, accepted);
        QFETCH(QStringList, snacks);
        // The pictures were uploaded by user 9, and an Administrator has the delete mark on those
        // as well.
        CrmController* c = crm("Survey", "Outside", "Administrator");
        c->survey().outsideTwo.assign(c->survey().ticket(), cardPictures(3));
        // The reload answers with two pictures in all rows, even the refused one. The grid going
        // from 4 rows to 3, that is from 3 + 1 to 2 + 1, thus comes from the reloaded list and not
        // from striking out a picture locally.
        backend->onJson("GET", cardDetailPath(), cardBuildingReply(cardPictures(2)));
        backend->onJson("DELETE", cardDeletePath("p2"), crm_samples::envelope(accepted, accepted ? "OK" : "No"), status);
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        const int edit = card->openEditContent();
        QVERIFY(edit);
        auto* grid = qb::Navigator::instance().currentWidget()->findChild<EditContentGrid*>();
        QCOMPARE(grid->contentModel()->rowCount(), 4);
        // Position 1 is picture p2, the one in the registered delete path.
        QVERIFY(card->openDeleteConfirmation(1));
        QVERIFY(dialogOpen("deleteImageQuestion"));
        QVERIFY(pressDialogButton("Remove Image"));
        // The confirmation is gone right after the press, before any reply, and Edit Content is on
        // top again.
        QCOMPARE(qb::Navigator::instance().currentRouteId(), edit);
        // Waiting for the reload also covers the deletion sent before it, so the order of the
        // requests can be read afterwards.
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(cardDetailPath()).size(), 1, 5000);
        const auto& all = backend->requests();
        QCOMPARE(all.first().method, QString("DELETE"));
        QCOMPARE(all.first().path, cardDeletePath("p2"));
        QCOMPARE(all.last().path, cardDetailPath());
        QTRY_COMPARE_WITH_TIMEOUT(grid->contentModel()->rowCount(), 3, 5000);
        QCOMPARE(rig.snacks, snacks);
    }

    void removeCancelled() {
        CrmController* c = crm("Survey", "Outside", "Administrator");
        c->survey().outsideTwo.assign(c->survey().ticket(), cardPictures(1));
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        const int edit = card->openEditContent();
        QVERIFY(card->openDeleteConfirmation(0));
        QVERIFY(pressDialogButton("Cancel"));
        QCOMPARE(qb::Navigator::instance().currentRouteId(), edit);
        // Leaves time for a request that should not be sent. Checked right after the press, an
        // empty list would prove little.
        QVERIFY(qbtest::settle());
        QVERIFY(backend->requests().isEmpty());
    }

    // The alert depends on picked files: notes alone are dropped on "Cancel" without a question.
    // Submitting needs no file. `filesLeft` is read just in rows that send nothing: "Cancel
    // Anyway" empties the picked list, while the close mark leaves both files in it.
    void upload_data() {
        QTest::addColumn<QStringList>("files");
        QTest::addColumn<QString>("notes");
        QTest::addColumn<QStringList>("presses");
        QTest::addColumn<bool>("sends");
        QTest::addColumn<bool>("alert");
        QTest::addColumn<int>("filesLeft");
        const QStringList two{"atap.jpg", "keliling.mp4"};
        QTest::newRow("Submit") << two << "Sisi utara" << QStringList{"Submit"} << true << false << 0;
        QTest::newRow("Submit without a file") << QStringList() << "Sisi utara" << QStringList{"Submit"} << true << false << 0;
        QTest::newRow("Cancel, Cancel Anyway") << two << "" << QStringList{"Cancel", "Cancel Anyway"} << false << true << 0;
        QTest::newRow("Cancel, Save") << two << "Sisi utara" << QStringList{"Cancel", "Save"} << true << true << 0;
        QTest::newRow("Cancel with notes only") << QStringList() << "Sisi utara" << QStringList{"Cancel"} << false << false << 0;
        QTest::newRow("close mark") << two << "Sisi utara" << QStringList{"close"} << false << false << 2;
    }
    // The dialog opens empty; "Submit" (and the alert's "Save") uploads the fields, the files in
    // picked order, then reloads the building.
    void upload() {
        QFETCH(QStringList, files);
        QFETCH(QString, notes);
        QFETCH(QStringList, presses);
        QFETCH(bool, sends);
        QFETCH(bool, alert);
        QFETCH(int, filesLeft);
        CrmController* c = crm("Survey");
        // Stale files and notes are planted before opening, so the checks below prove that opening
        // the dialog clears them.
        c->projects().imageFileMulti.assign({"/tmp/left-over.jpg"});
        c->grid().descUploadSurvey.current()->setText("left over");
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        // The route under the dialog. Being back on it at the end shows that neither the dialog
        // nor the alert stayed open.
        const int below = qb::Navigator::instance().currentRouteId();
        QVERIFY(card->openUpload());
        QVERIFY(c->projects().imageFileMulti().isEmpty());
        QVERIFY(uploadNotes()->text().isEmpty());
        QVERIFY(dialogOpen("uploadEmptyIcon"));
        QStringList paths;
        for (const QString& f : files) paths << pickedFile(f);
        // Must be set before the press on "uploadChoose", because the pick returns whatever is
        // stored at that moment.
        desktop.files = paths;
        if (!paths.isEmpty()) cardButton(qb::Navigator::instance().currentWidget(), "uploadChoose")->click();
        QCOMPARE(c->projects().imageFileMulti(), paths);
        if (!paths.isEmpty()) QVERIFY(!dialogOpen("uploadEmptyIcon"));
        typeNotes(notes);
        bool alerted = false;
        for (const QString& press : presses) {
            // Fetched anew for each press, since the one before may have put the alert on top of
            // the dialog.
            QWidget* top = qb::Navigator::instance().currentWidget();
            if (press == u"close") {
                top->findChild<QAbstractButton*>("dialogHeadingClose")->click();
            } else if (press == u"Cancel") {
                cardButton(top, "uploadCancel")->click();
                // Looks at the route that is on top after the press. When "Cancel" opened the
                // alert, its description is found here; when it simply closed the dialog,
                // `alerted` stays false.
                auto* desc = qb::Navigator::instance().currentWidget()->findChild<QLabel*>("dialogDesc");
                alerted = desc && desc->text() == u"You can save changes by clicking on the following button";
            } else if (press == u"Submit") {
                cardButton(top, "uploadSubmit")->click();
            } else {
                QVERIFY(pressDialogButton(press));
            }
        }
        QCOMPARE(alerted, alert);
        // Every dialog is closed.
        QCOMPARE(qb::Navigator::instance().currentRouteId(), below);
        // In rows that send, the picked files are still held right after the press, since the
        // upload needs them. They are cleared once it has succeeded, which the last line of the
        // test checks.
        QCOMPARE(int(c->projects().imageFileMulti().size()), sends ? int(files.size()) : filesLeft);
        if (!sends) {
            QVERIFY(qbtest::settle());
            QVERIFY(backend->requestsTo(cardStorePath()).isEmpty());
            return;
        }
        QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(cardDetailPath()).size(), 1, 5000);
        const RecordedRequest req = backend->requestsTo(cardStorePath()).first();
        QStringList names, values;
        for (const auto& part : req.parts) {
            // A file part is represented by its file name and a text part by its body, so both
            // kinds fit in one list.
            names << part.name;
            values << (part.fileName.isEmpty() ? QString::fromUtf8(part.body) : part.fileName);
        }
        // The fields are compared in order, text before files: with two files there are 5 + 2 = 7
        // parts. "type" carries the stage, here Survey.
        QStringList wantNames{"lead_id", "type", "category", "category_sub", "desc"};
        QStringList wantValues{"102", "Survey", "Outside", kCardTitle, notes};
        for (const QString& f : files) {
            wantNames << "images[]";
            wantValues << f;
        }
        QCOMPARE(names, wantNames);
        QCOMPARE(values, wantValues);
        // The upload comes first, the reload after it.
        const auto& all = backend->requests();
        QCOMPARE(all[all.size() - 1].path, cardDetailPath());
        QTRY_VERIFY_WITH_TIMEOUT(rig.snacks.contains("Your image has been uploaded"), 5000);
        QVERIFY(c->projects().imageFileMulti().isEmpty());
    }

    // In the window's least size, a pick grows the dialog with the picked files: "Cancel" and
    // "Submit" stay in sight, not behind a scroll bar inside it.
    void uploadButtonsStayInSightAfterAPick() {
        CrmController* c = crm("Survey");
        auto& nav = qb::Navigator::instance();
        qbtest::AttachedWindow shown;
        QVERIFY(shown.exposed());
        // Pins the size this test is about. In a larger window the buttons would fit anyway and
        // the checks below would say nothing.
        QCOMPARE(shown.window.size(), QSize(1024, 700));
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        QVERIFY(card->openUpload());
        QWidget* dialog = nav.currentWidget();
        QVERIFY(dialog);
        // Checked before the pick as well, so a failure in the second loop is caused by the dialog
        // growing.
        for (const char* name : {"uploadCancel", "uploadSubmit"})
            QTRY_VERIFY2(qbtest::insideVisible(cardButton(dialog, name), shown.window.overlay()), name);
        desktop.files = {pickedFile("a.jpg"), pickedFile("b.jpg"), pickedFile("c.jpg"), pickedFile("d.jpg"), pickedFile("e.jpg")};
        cardButton(dialog, "uploadChoose")->click();
        // The empty icon leaves when the picked files are drawn. Waiting for that keeps the second
        // check from passing on the layout from before the pick.
        QTRY_VERIFY(dialog->findChild<QWidget*>("uploadEmptyIcon") == nullptr);
        for (const char* name : {"uploadCancel", "uploadSubmit"})
            QTRY_VERIFY2(qbtest::insideVisible(cardButton(dialog, name), shown.window.overlay()), name);
        // The dialog sits in the overlay of a window local to this test, so its route is closed
        // before that window is destroyed.
        nav.popRoute(nav.currentRouteId());
    }

    void uploadFailure_data() {
        QTest::addColumn<QString>("kind");
        QTest::newRow("refused") << "refused";
        QTest::newRow("failing") << "failing";
        QTest::newRow("unreachable") << "unreachable";
    }
    // The failure snackbar, the reload, the files kept until the dialog opens again.
    void uploadFailure() {
        QFETCH(QString, kind);
        // Puts in a service that talks past the fake backend to a local port where no answer is
        // expected. This comes before crm(), so the controller is opened with the service already
        // in place.
        if (kind == u"unreachable") qb::Registry::instance().put(new CRMService(QStringLiteral("http://127.0.0.1:9/")));
        CrmController* c = crm("Survey");
        if (kind == u"refused") backend->onJson("POST", cardStorePath(), crm_samples::envelope(false, "Forbidden"), 403);
        if (kind == u"failing") backend->onJson("POST", cardStorePath(), Json{{"message", "Server Error"}}, 500);
        CardSubCategory* card = pictureCard(c, c->outsideTwo());
        QVERIFY(card->openUpload());
        desktop.files = {pickedFile("atap.jpg")};
        cardButton(qb::Navigator::instance().currentWidget(), "uploadChoose")->click();
        cardButton(qb::Navigator::instance().currentWidget(), "uploadSubmit")->click();
        // All three kinds of failure lead to the same text, whatever the actual cause was.
        QTRY_VERIFY_WITH_TIMEOUT(rig.snacks.contains("Unable to upload picture: The file size exceeds the maximum limit. "
                                                     "Please choose a smaller file size and try again"),
                                 5000);
        // The unreachable service never talks to the fake backend, so no reload can be counted
        // there.
        if (kind != u"unreachable") QTRY_COMPARE_WITH_TIMEOUT(backend->requestsTo(cardDetailPath()).size(), 1, 5000);
        QCOMPARE(c->projects().imageFileMulti(), desktop.files);
        QVERIFY(card->openUpload());
        QVERIFY(c->projects().imageFileMulti().isEmpty());
    }

    // "No Notes" until a selection, then the picture's description or "No notes"; an "Others"
    // card without notes keeps "No Notes".
    void notesPanel() {
        BuildingReportTestHost host;
        host.category = "Outside";
        // One picture with a description and one without, to tell the two texts after a selection
        // apart.
        host.pictures[1].assign({cardPicture(1, "9", QStringLiteral("Denah atap utara")), cardPicture(2)});
        CardSubCategory* card = pictureCard(&host, host.pictures[1]);
        // The capital letter matters: "No Notes" stands for no selection, "No notes" for a
        // selected picture without a description.
        QCOMPARE(card->notesText(), QString("No Notes"));
        card->viewer()->selectItem(0);
        // Reads the label's full text from its property, not the text it currently displays.
        QCOMPARE(card->notesLabel()->property("fullText").toString(), QString("Denah atap utara"));
        card->viewer()->selectItem(1);
        QCOMPARE(card->notesText(), QString("No notes"));

        host.category = "Others";
        // Showing this card replaces the window, so the picture card above is gone from here on.
        CardSubCategory* others = othersCard(&host, 2, false);
        others->viewer()->selectItem(1);
        QCOMPARE(others->notesText(), QString("No Notes"));
        // Notes of an "Others" card belong to the card as a whole and appear without a selection.
        CardSubCategory* noted = othersCard(&host, 2, false, nullptr, QStringLiteral("Pagar besi"));
        QCOMPARE(noted->notesText(), QString("Pagar besi"));
    }

    // All addresses in order: `file` in "Others" mode, `image` otherwise; an item without one is
    // left out.
    // "Save" waits in the folder dialog while a reload rebuilds the card: the pressed button
    // goes (even deleted inside the dialog's own event loop) and its press ends safely; the
    // rebuilt card saves again.
    void aReloadDuringTheFolderDialog() {
        CrmController* c = crm("Proposal");
        CrmSurveyState& s = c->survey();
        s.outsideTwo.assign(s.ticket(), cardPictures(2));
        CardSubCategory* card = pictureCard(c, s.outsideTwo);
        // A guarded pointer turns null when the button is deleted, which is how the test sees that
        // the rebuild really removed it.
        QPointer<KitButton> save = cardButton(card, "cardSaveSecond");
        QVERIFY(save);
        // Runs inside the folder question, while the button's click is still on the call stack.
        // The new list rebuilds the card, and flushing the deferred deletes does what the event
        // loop of a real dialog would do.
        desktop.whilePicking = [&s] {
            s.outsideTwo.assign(s.ticket(), cardPictures(3));
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        };
        save->click();
        QCOMPARE(desktop.folderAsked, 1);
        // Carries out deletions still waiting after the click has returned, so the null check
        // below does not depend on when they were queued.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(save.isNull());
        // The card itself survived the rebuild, so the new button is found under the same name in
        // the same card.
        KitButton* again = cardButton(card, "cardSaveSecond");
        QVERIFY(again);
        again->click();
        QCOMPARE(desktop.folderAsked, 2);
    }

    void downloadAll() {
        BuildingReportTestHost host;
        host.stage = "Proposal";
        host.category = "Outside";
        auto pictures = cardPictures(3);
        // The middle picture loses its address, so p1 and p3 are expected, in that order and
        // without a gap.
        pictures[1].image.reset();
        host.pictures[1].assign(pictures);
        CardSubCategory* card = pictureCard(&host, host.pictures[1]);
        cardButton(card, "cardSaveSecond")->click();
        // value() gives an empty list when no download was recorded, so a missing call fails the
        // comparison instead of reading past the end.
        QCOMPARE(host.downloads.value(0), (QStringList{*pictures[0].image, *pictures[2].image}));

        host.category = "Others";
        // At Proposal, with files and a callback, this card has both save buttons. Each must pass
        // on the same complete list, f1 and then f2.
        CardSubCategory* others = othersCard(&host, 2, true);
        cardButton(others, "cardSaveSecond")->click();
        cardButton(others, "cardSave")->click();
        const QStringList files{"https://files.example/others/f1.jpg", "https://files.example/others/f2.jpg"};
        QCOMPARE(host.downloads.value(1), files);
        QCOMPARE(host.downloads.value(2), files);
    }
};

// Registers the class with the test program. As the class is declared in a .cpp file, its moc code
// has to be included at the end of the same file.
QB_TEST(CardSubCategoryTest)
#include "card_sub_category_test.moc"
