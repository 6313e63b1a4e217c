// The dialogs of the sub-category card: Edit Content (the scrolling grid of the stored media with
// their delete marks and the "+" tile, and the notes of the selection), the delete confirmation,
// the upload dialog and its unsaved-changes alert. Each dialog closes before its requests are
// answered; each action then awaits its controller calls in turn.
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category_dialogs.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/card/card_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/dialog/unsaved_alert.h"
#include "infrastructure/component/atom/image/network_picture.h"
#include "infrastructure/component/atom/tap/tap_area.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_field_holder.h"
#include "infrastructure/component/extentions/is_image_file.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_dialogs.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/navigator.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/survey_picture_writes.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QLabel>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include <memory>

namespace {

// The width serves both dialogs: it sizes the Edit Content box and sets the least width of the
// upload body.
constexpr int kEditBoxWidth = 500;
constexpr int kEditBoxHeight = 250;
// The gaps are counted into each item's size, since the view's own spacing is 0, and
// updateEditorGeometry() takes them off again. Change sizeHint() and that method together.
constexpr int kColumnGap = 5;
constexpr int kRowGap = 2;
constexpr int kMarkSize = 16;

QLabel* dialogText(const QString& t, TextStyle style, const char* name) {
    auto* l = new KitLabel(t);
    l->setObjectName(QString::fromLatin1(name));
    style.applyTo(l);
    return l;
}

// A dialog's handlers are built before its route id exists, so they share this int, which is
// filled once the dialog has been opened. While it is still 0 there is nothing to close.
void closeRoute(const std::shared_ptr<int>& route) {
    if (*route) qb::Navigator::instance().popRoute(*route);
}

}  // namespace

// ---- The Edit Content grid ----

EditContentSource::EditContentSource(Hooks hooks, QObject* parent) : QObject(parent), hooks_(std::move(hooks)) {}

// Without a tile hook the cell still gets a widget, so makeItemCell() has something to put in its
// layout.
QWidget* EditContentSource::tile(int row) const { return hooks_.tile ? hooks_.tile(row) : new QWidget; }

// Wraps a card in hooks that each hold a QPointer to it, so the source may outlive the card: it
// then counts 0 items, gives empty addresses and allows no deletion. With a null parent the caller
// has to take ownership of the result.
EditContentSource* EditContentSource::ofCard(CardSubCategory* card, QObject* parent) {
    QPointer<CardSubCategory> c(card);
    auto* source = new EditContentSource(
        {.count = [c] { return c ? int(c->items().size()) : 0; },
         .url = [c](int row) { return c ? c->urlOf(row) : QString(); },
         .tile = [c](int row) -> QWidget* { return c ? c->viewer()->editTile(row) : new QWidget; },
         .canDelete = [c](int row) { return c && c->canDelete(row); },
         .onDelete =
             [c](int row) {
                 if (c) c->openDeleteConfirmation(row);
             },
         .onAdd =
             [c] {
                 if (c) c->openUpload();
             }},
        parent);
    // Passes the card's signal on, which resets the model and so rebuilds the grid while the
    // dialog stays open.
    if (card) connect(card, &CardSubCategory::itemsChanged, source, &EditContentSource::itemsChanged);
    return source;
}

EditContentModel::EditContentModel(EditContentSource* source, QObject* parent)
    : QAbstractListModel(parent), source_(source) {
    // The model stores nothing itself, so there is no data to change between the two calls. The
    // reset makes the view ask for the count again and tells the grid to drop its cells.
    connect(source, &EditContentSource::itemsChanged, this, [this] {
        beginResetModel();
        endResetModel();
    });
}

// One row more than there are items, for the "+" tile: five items give six rows, with "+" at row
// 5. An empty source still has that one row, and a valid parent has none because the list is flat.
int EditContentModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || !source_ ? 0 : source_->count() + 1;
}

QVariant EditContentModel::data(const QModelIndex& index, int role) const {
    // The "+" row lies just past the last item and has no address, so it is turned away here.
    if (!source_ || role != Qt::UserRole || index.row() >= source_->count()) return {};
    return source_->url(index.row());
}

// A cell of 114 gives an item of 119 by 116, gaps included.
QSize EditContentDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const {
    return {cell_ + kColumnGap, cell_ + kRowGap};
}

// Left empty on purpose: what a row shows is the widget set on it, and nothing should be painted
// beneath.
void EditContentDelegate::paint(QPainter*, const QStyleOptionViewItem&, const QModelIndex&) const {}

// The view places the widgets set on its rows through this call as well. It cuts the gaps off the
// right and bottom, so an item of 119 by 116 holds a square cell of 114.
void EditContentDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option,
                                               const QModelIndex&) const {
    editor->setGeometry(option.rect.adjusted(0, 0, -kColumnGap, -kRowGap));
}

// The source is made without a parent because the grid cannot serve as one until its own
// construction has run; the body then adopts it.
EditContentGrid::EditContentGrid(CardSubCategory* card, QWidget* parent)
    : EditContentGrid(EditContentSource::ofCard(card, nullptr), parent) {
    // The grid keeps the card's source.
    source_->setParent(this);
}

// A source passed in here is not adopted: its owner stays responsible for it.
EditContentGrid::EditContentGrid(EditContentSource* source, QWidget* parent) : QListView(parent), source_(source) {
    setObjectName(QStringLiteral("editContentGrid"));
    // A list that flows to the right and wraps gives rows of cells. Uniform sizes fit because the
    // delegate returns the same size for each row.
    setViewMode(QListView::ListMode);
    setFlow(QListView::LeftToRight);
    setWrapping(true);
    setResizeMode(QListView::Adjust);
    setUniformItemSizes(true);
    setMovement(QListView::Static);
    setSpacing(0);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setFrameShape(QFrame::NoFrame);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A bar that is there at all times keeps the viewport's width, and with it the cell size, the
    // same whether or not the rows overflow.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    viewport()->setAutoFillBackground(false);
    delegate_ = new EditContentDelegate(this);
    setItemDelegate(delegate_);
    model_ = new EditContentModel(source, this);
    setModel(model_);
    // Cells are built for a fixed row number, and after a deletion that number can mean another
    // picture: with row 1 gone, the old row 2 is row 1. So all cells are forgotten, and new ones
    // are made by a queued call, once the reset has run its course.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        cells_.clear();
        scheduleDelayedItemsLayout();
        QMetaObject::invokeMethod(this, [this] { showVisible(); }, Qt::QueuedConnection);
    });
    // Scrolling moves the visible range, so cells are made and dropped as it goes.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { showVisible(); });
}

// Null is a normal answer: rows away from the visible part have no widget.
QWidget* EditContentGrid::cellWidget(int row) const {
    const auto it = cells_.find(row);
    return it == cells_.end() ? nullptr : it->data();
}

void EditContentGrid::resizeEvent(QResizeEvent* e) {
    QListView::resizeEvent(e);
    // A little slack keeps four cells in a row whatever the rounding.
    const int cell = qMax(8, (viewport()->width() - 2) / 4 - kColumnGap);
    // With a viewport 480 wide, (480 - 2) / 4 is 119, less the gap of 5 is 114; four items then
    // take 476 and fit. The lower bound of 8 keeps the size positive while the viewport has hardly
    // any width. A new layout is asked for only when the size really changes.
    if (cell != delegate_->cell()) {
        delegate_->setCell(cell);
        scheduleDelayedItemsLayout();
    }
    // Outside the condition, because a change of height alone can uncover rows. It is queued so
    // that it runs after the resize has been dealt with.
    QMetaObject::invokeMethod(this, [this] { showVisible(); }, Qt::QueuedConnection);
}

void EditContentGrid::showEvent(QShowEvent* e) {
    QListView::showEvent(e);
    QMetaObject::invokeMethod(this, [this] { showVisible(); }, Qt::QueuedConnection);
}

// Keeps cell widgets only for the rows in view and a few around them, so a long list does not
// build all its tiles at once. It can be called at any time: rows that already have a cell keep
// it.
void EditContentGrid::showVisible() {
    if (!source_ || !model_) return;
    // The positions asked for below are right only once a pending layout has been carried out.
    executeDelayedItemsLayout();
    const int rows = model_->rowCount();
    if (!rows) return;
    const QModelIndex first = indexAt(QPoint(1, 1));
    // With 21 rows, items 116 high and a viewport of 230, the tops are 0, 116 and 232, so rows 0
    // to 7 are in view. Adding four on either side within the list gives 0 to 11. If no item lies
    // at the corner, the search starts at row 0.
    int from = first.isValid() ? first.row() : 0;
    int to = from;
    const int bottom = viewport()->height();
    while (to + 1 < rows && visualRect(model_->index(to + 1)).top() < bottom) ++to;
    // One row above and below stays made, so a small scroll shows no empty cell.
    from = qMax(0, from - 4);
    to = qMin(rows - 1, to + 4);
    // Setting a null widget makes the view delete the old one. erase() already returns the next
    // entry, so only the other branch steps forward.
    for (auto it = cells_.begin(); it != cells_.end();) {
        if (it.key() < from || it.key() > to) {
            setIndexWidget(model_->index(it.key()), nullptr);
            it = cells_.erase(it);
        } else {
            ++it;
        }
    }
    for (int row = from; row <= to; ++row) {
        if (cells_.contains(row)) continue;
        // The last row is the "+" tile whatever the number of items.
        QWidget* w = row == rows - 1 ? makeAddCell() : makeItemCell(row);
        setIndexWidget(model_->index(row), w);
        cells_.insert(row, w);
    }
}

// The row is fixed in the cell's handler and stays right until the next model reset, which throws
// the cell away.
QWidget* EditContentGrid::makeItemCell(int row) {
    auto* cell = new QWidget;
    cell->setObjectName(QStringLiteral("editContentCell"));
    cell->setProperty("row", row);
    auto* v = new QVBoxLayout(cell);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(source_->tile(row));
    // The mark is made only for an item the user may delete; openDeleteConfirmation() checks
    // again, as the list or the user may have changed by then.
    if (source_->canDelete(row)) {
        QPointer<EditContentSource> source(source_);
        auto* mark = new TapArea(
            [source, row] {
                if (source) source->remove(row);
            },
            cell);
        mark->setObjectName(QStringLiteral("editContentDelete"));
        mark->setFixedSize(kMarkSize, kMarkSize);
        auto* icon = new KitLabel(mark);
        icon->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_deleteitem.svg"), kMarkSize, kMarkSize, std::nullopt,
                                       icon->devicePixelRatioF()));
        icon->setFixedSize(kMarkSize, kMarkSize);
        // The icon covers the whole mark, so without this it would stand between the press and the
        // tap area.
        icon->setAttribute(Qt::WA_TransparentForMouseEvents);
        // The mark sits in the top right corner, over the tile.
        auto place = [cell, mark] { mark->move(cell->width() - kMarkSize - 2, 2); };
        // The mark belongs to no layout, so it has to be moved whenever the cell changes size. In
        // a cell 114 wide it lands at x = 114 - 16 - 2 = 96. The follower is a child of the cell
        // and goes with it.
        cell->installEventFilter(new ResizeFollower(cell, place));
        place();
        mark->raise();
    }
    return cell;
}

QWidget* EditContentGrid::makeAddCell() {
    // The tile holds the source and not the card, so the grid works with any source.
    QPointer<EditContentSource> source(source_);
    auto* add = new TapArea([source] {
        if (source) source->add();
    });
    add->setObjectName(QStringLiteral("editContentAdd"));
    add->setAutoFillBackground(true);
    QPalette pal = add->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    add->setPalette(pal);
    auto* v = new QVBoxLayout(add);
    auto* plus = dialogText(QStringLiteral("+"), TextStyle{36, QFont::Normal}.copyWith(KitColor::darkText), "editContentPlus");
    plus->setAlignment(Qt::AlignCenter);
    v->addWidget(plus);
    return add;
}

// The filter runs before the cell handles the event, but the cell's new size is already set, so
// the handler reads the right width. The event is passed on, as the cell's layout needs it too.
bool ResizeFollower::eventFilter(QObject* watched, QEvent* e) {
    if (e->type() == QEvent::Resize && onResize_) onResize_();
    return QObject::eventFilter(watched, e);
}

// ---- The card's dialogs ----

namespace cardsubcategory {

// A free function with its arguments by value: they live in the coroutine's own frame, so the
// dialog and the card may be gone during the upload. The ticket tells after the await whether the
// record is still the open one, and writes is not used again if it is not.
QCoro::Task<> uploadThenReload(qb::RecordTicket life, SurveyPictureWrites* writes, QString category, QString sub) {
    co_await writes->fetchAddImageBuilding(category, sub);
    // The building reloads whatever the upload's outcome, while its record is the open one.
    if (!life.lives()) co_return;
    writes->fetchLeadBuildingDetail();
}

// Follows the same pattern as uploadThenReload(), with the picture's id in place of category and
// title.
QCoro::Task<> deleteThenReload(qb::RecordTicket life, SurveyPictureWrites* writes, QString pictureId) {
    // The building reloads whatever the deletion's outcome.
    co_await writes->fetchDeleteImageBuilding(pictureId);
    // Asked after the await, because the user may have left the record while the request was
    // running.
    if (!life.lives()) co_return;
    writes->fetchLeadBuildingDetail();
}

// Shows the medium with the question and returns the dialog's route id. It knows nothing of cards
// or hosts: the caller puts the deletion and its own checks into onRemove.
int removeImageDialog(const QString& url, QSize pictureSize, std::function<void()> onRemove) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("deleteImageBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(12);
    const MediaKind kind = mediaKindOf(url);
    auto* tap = new TapArea([url, kind] {
        // Only a picture opens full screen; a press on a video or document mark does nothing.
        if (kind == MediaKind::Picture) SurveyMediaViewer::openFullScreen(url);
    });
    tap->setObjectName(QStringLiteral("deleteImagePicture"));
    tap->setFixedSize(pictureSize);
    auto* tv = new QVBoxLayout(tap);
    tv->setContentsMargins(0, 0, 0, 0);
    if (kind == MediaKind::Picture) {
        auto* picture = new NetworkPicture;
        picture->setCacheGroup(surveymedia::kCacheGroup);
        picture->setUrl(url);
        // Lets the press through to the tap area around the picture.
        picture->setAttribute(Qt::WA_TransparentForMouseEvents);
        tv->addWidget(picture);
    } else {
        QLabel* mark = kind == MediaKind::Video ? SurveyMediaDialogs::videoMark(100) : SurveyMediaDialogs::documentMark(100);
        mark->setAttribute(Qt::WA_TransparentForMouseEvents);
        tv->addWidget(mark, 0, Qt::AlignCenter);
    }
    auto* card = new CardVeltaro({.child = tap});
    v->addWidget(card, 0, Qt::AlignHCenter);
    auto* question = dialogText(QStringLiteral("Are you sure to remove this image?"), regular5.copyWith(KitColor::darkText),
                                "deleteImageQuestion");
    question->setAlignment(Qt::AlignCenter);
    v->addWidget(question);
    v->addSpacing(8);

    auto route = std::make_shared<int>(0);
    DialogVeltaro::Options o;
    o.titleHeading = QStringLiteral("Alert!");
    o.centerTitleHeading = true;
    o.column = body;
    o.stringConfirm = QStringLiteral("Remove Image");
    o.styleTextOutline = headingSemi5.copyWith(KitColor::brandRed);
    // The dialog is closed before the removal starts, so it does not stay up during the request.
    o.onConfirm = [route, onRemove = std::move(onRemove)] {
        closeRoute(route);
        if (onRemove) onRemove();
    };
    o.stringCancel = QStringLiteral("Cancel");
    o.onCancel = [route] { closeRoute(route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}

// Leaves the upload dialog at once if nothing was picked or the guard is gone; otherwise it asks
// first. Of the two answers, the first closes and empties the list, the second closes and submits.
void cancelPicked(int dialog, qb::RxList<QString>& files, QPointer<QObject> guard, std::function<void()> submit) {
    // The guard is tested before the list, which must not be touched once its owner is gone.
    if (!guard || files.isEmpty()) {
        qb::Navigator::instance().popRoute(dialog);
        return;
    }
    // The handlers run later, from the alert, so they keep a pointer to the list and use it only
    // while the guard is set.
    qb::RxList<QString>* picked = &files;
    kitdialog::unsavedAlert(
        [dialog, picked, guard] {
            qb::Navigator::instance().popRoute(dialog);
            if (guard) picked->assign({});
        },
        [dialog, guard, submit = std::move(submit)] {
            // The picked files are left in place here, since it is they that are to be submitted.
            qb::Navigator::instance().popRoute(dialog);
            if (guard) submit();
        });
}

// Returns an area that shows the upload icon while the list is empty and the viewer's grid of
// files otherwise. The list must outlive this call, as the area keeps following it. If the viewer
// is gone, picked files leave the area blank.
QWidget* pickedFiles(qb::RxList<QString>& files, QPointer<SurveyMediaViewer> viewer, int iconSize, const char* iconName,
                     bool allPictures) {
    auto* area = new QWidget;
    auto* layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    qb::RxList<QString>* picked = &files;
    const QString name = QString::fromLatin1(iconName);
    const auto show = [area, layout, picked, viewer, iconSize, name, allPictures] {
        while (QLayoutItem* item = layout->takeAt(0)) {
            // Out of the tree at once; deleted later, as a tap on it may be what changed the list.
            if (QWidget* w = item->widget()) {
                w->hide();
                w->setParent(nullptr);
                w->deleteLater();
            }
            // takeAt() hands the layout item to the caller, and that item does not own its widget,
            // so the two are freed separately.
            delete item;
        }
        const QStringList paths = (*picked)();
        if (paths.isEmpty()) {
            auto* icon = new KitLabel;
            icon->setObjectName(name);
            icon->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_upload_image.svg"), iconSize, iconSize,
                                           std::nullopt, area->devicePixelRatioF()));
            icon->setAlignment(Qt::AlignCenter);
            layout->addWidget(icon);
        } else if (viewer) {
            layout->addWidget(viewer->uploadGrid(paths, nullptr, allPictures), 0, Qt::AlignHCenter);
        }
    };
    files.listen(area, show);
    // Draws the first state by hand; the listener takes care of the changes after it.
    show();
    return area;
}

// Builds the form from what the caller supplies and decides nothing itself: picking, cancelling
// and submitting are the form's handlers. form.files must be set, as it is dereferenced without a
// check.
QWidget* uploadBody(const UploadForm& form) {
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("uploadBody"));
    // The picked-files grid is 500 wide inside the dashed box.
    body->setMinimumWidth(kEditBoxWidth + 2 * 10);
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(dialogText(QStringLiteral("Attach File"), headingSemi5.copyWith(KitColor::darkText), "uploadHeading"));
    auto* box = new DashedFrame;
    box->setObjectName(QStringLiteral("uploadBox"));
    // The picked-files area follows the shared list of picked files.
    QWidget* picked = pickedFiles(*form.files, form.viewer, 100, "uploadEmptyIcon");
    picked->setObjectName(QStringLiteral("uploadPicked"));
    box->body()->addWidget(picked);
    auto* choose = new ElevatedVeltaroButton({.text = QStringLiteral("Choose Picture"),
                                              .textStyle = headingSemi6,
                                              .textColor = KitColor::white,
                                              .backgroundColor = KitColor::darkText,
                                              .onPressed =
                                                  [choose = form.choose, body] {
                                                      // The window is looked up at the press, because the
                                                      // body is not yet inside a dialog when the button is
                                                      // made.
                                                      if (choose) choose(body->window());
                                                  },
                                              .shape = 5,
                                              .width = 160,
                                              .height = 32});
    choose->setObjectName(QStringLiteral("uploadChoose"));
    box->body()->addWidget(choose, 0, Qt::AlignHCenter);
    v->addWidget(box);
    // An optional widget of the caller, placed between the file box and the notes.
    if (form.extra) v->addWidget(form.extra);
    auto* notes = new InputVeltaroText({.controller = form.notes,
                                        .label = QStringLiteral("Notes"),
                                        .width = 0,
                                        .keyboardType = KeyboardType::Multiline,
                                        .minLines = 3,
                                        .maxLines = 5,
                                        .optional = true});
    notes->setObjectName(QStringLiteral("uploadNotes"));
    v->addWidget(notes);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(12);
    buttons->addStretch(1);
    auto* cancel = new OutlinedVeltaroButton({.text = QStringLiteral("Cancel"),
                                              .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                              .borderColor = KitColor::brandRed,
                                              .onPressed = form.cancel,
                                              .width = 120});
    cancel->setObjectName(QStringLiteral("uploadCancel"));
    auto* send = new ElevatedVeltaroButton({.text = QStringLiteral("Submit"),
                                            .textStyle = headingSemi5,
                                            .textColor = KitColor::white,
                                            .backgroundColor = KitColor::brandRed,
                                            .onPressed = form.submit,
                                            .width = 120});
    send->setObjectName(QStringLiteral("uploadSubmit"));
    buttons->addWidget(cancel);
    buttons->addWidget(send);
    buttons->addStretch(1);
    v->addLayout(buttons);

    return body;
}

}  // namespace cardsubcategory

// Returns 0 without opening anything outside stage "Survey" or in "Others" mode, the same
// condition under which fillActions() offers the button, apart from the card having files.
int CardSubCategory::openEditContent() {
    if (!surveyStage() || othersMode()) return 0;
    auto* body = new QWidget;
    body->setObjectName(QStringLiteral("editContentBody"));
    auto* v = new QVBoxLayout(body);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(10);
    v->addWidget(dialogText(QStringLiteral("Attach File"), headingSemi5.copyWith(KitColor::darkText), "editContentHeading"));
    auto* box = new DashedFrame;
    box->setObjectName(QStringLiteral("editContentBox"));
    box->setFixedSize(kEditBoxWidth, kEditBoxHeight);
    // The grid follows the card's itemsChanged, so a deletion or an upload made from this dialog
    // shows up in it without reopening.
    box->body()->addWidget(new EditContentGrid(this));
    v->addWidget(box);
    // The field has no text of its own: it borrows the viewer's controller, and being read-only it
    // cannot alter it.
    auto* notes = new InputVeltaroText({.controller = viewer_->notesView(),
                                        .label = QStringLiteral("Notes"),
                                        .width = kEditBoxWidth,
                                        .readOnly = true,
                                        .keyboardType = KeyboardType::Multiline,
                                        .minLines = 3,
                                        .maxLines = 3});
    notes->setObjectName(QStringLiteral("editContentNotes"));
    v->addWidget(notes);
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                             {.titleHeading = o_.title, .column = body, .hide = false});
}

int CardSubCategory::openDeleteConfirmation(int index) {
    SurveyPictureWrites* w = writes();
    // canDelete() also checks the range, so items_[index] may be read below.
    if (!w || !canDelete(index)) return 0;
    // Id and address are copied now. The list can reload while the question is open, and the same
    // index could then mean another picture.
    const QString pictureId = items_[index].id.value_or(QString());
    // This QPointer speaks for both raw pointers captured below: they are used only while it is
    // set.
    QPointer<QObject> host(hostObject_);
    BuildingReportHost* building = o_.host;
    return cardsubcategory::removeImageDialog(items_[index].image.value_or(QString()), QSize(500, 200),
                                              [host, building, w, pictureId] {
                                                  // The ticket is taken at the moment of confirming,
                                                  // not when the dialog opens.
                                                  if (host) cardsubcategory::deleteThenReload(building->surveyTicket(), w, pictureId);
                                              });
}

// Only writes() is tested here; the stage is checked where the buttons leading here are made.
int CardSubCategory::openUpload() {
    SurveyPictureWrites* w = writes();
    if (!w) return 0;
    // Runs ahead of the reads of the picked list and the notes controller below, so the form is
    // built on the state this call leaves.
    w->openSurveyPictureUpload();
    auto route = std::make_shared<int>(0);
    QPointer<QObject> host(hostObject_);
    QPointer<CardSubCategory> self(this);
    const QString sub = o_.title;
    // The upload itself: the page's category and the card's title, then the building's reload.
    const auto submit = [host, w, sub, self] {
        // Both are needed: the host for the writes, and the card for the way to the ticket and the
        // category. The category is read at submit time, while the title was copied when the
        // dialog opened.
        if (!host || !self) return;
        cardsubcategory::uploadThenReload(self->o_.host->surveyTicket(), w, self->o_.host->nameCategorySurvey()(), sub);
    };

    QWidget* body = cardsubcategory::uploadBody(
        {.files = &w->imageFileMulti(),
         .viewer = viewer_,
         .choose =
             [host, w](QWidget* window) {
                 if (host) w->pickImagMultiple(window);
             },
         .notes = w->descUploadSurvey().current(),
         .cancel =
             [route, host, w, submit] {
                 // Notes alone are no change.
                 cardsubcategory::cancelPicked(*route, w->imageFileMulti(), host, submit);
             },
         .submit =
             [route, submit] {
                 // Closing comes first; the submit needs nothing from the dialog, as it works
                 // through the host and the card.
                 closeRoute(route);
                 submit();
             }});
    DialogVeltaro::Options o;
    o.titleHeading = o_.title;
    o.column = body;
    o.hide = false;
    // The close mark closes at once, without asking.
    o.onCloseTitleHeading = [route] { closeRoute(route); };
    *route = DialogVeltaro::confirmationDialog(MainAxisAlignment::Center, o);
    return *route;
}
