/*
 * Draws one survey sub-category as a dashed media box beside its notes, guidance and buttons, and
 * rebuilds the changing parts from the item list and the host's state. A change of the host's
 * stage or category leads to redraw(); a change of its picture list reads the items again first.
 * redraw() hands the items to the media viewer before asking it for tiles, because viewer and card
 * address a medium by the same index. The host is kept as a raw pointer with a QPointer beside it,
 * and that QPointer is tested before the host is used.
 */
#include "infrastructure/component/molekul/crm/view/surveyview/atom/cardsubcategory/card_sub_category.h"

#include "infrastructure/component/atom/button/elevated_veltaro_button.h"
#include "infrastructure/component/atom/button/outlined_veltaro_button.h"
#include "infrastructure/component/atom/button/text_button_veltaro.h"
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_card_parts.h"
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_tile_grid.h"
#include "infrastructure/component/molekul/crm/view/surveyview/atom/survey_media_viewer.h"
#include "platform/rx.h"
#include "presentation/crm/controllers/building_report_host.h"
#include "presentation/crm/controllers/proposal_report_host.h"
#include "presentation/crm/controllers/own_record_survey_host.h"
#include "presentation/crm/controllers/survey_picture_writes.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace {

// Compared with a subject's notes letter for letter, case included, so "Null" would be shown as
// written.
const QString kNull = QStringLiteral("null");

// An absent text and an empty one become the same, so users of an address need only test
// isEmpty().
QString textOf(const std::optional<QString>& t) { return t.value_or(QString()); }

// Takes a widget out of the card at once and deletes it once control is back in the event loop.
void retireCardPart(QWidget* w) {
    // The first redraw has no earlier content to retire.
    if (!w) return;
    // A widget without a parent is a window of its own, so it is hidden before it loses its parent
    // and must not be shown again.
    w->hide();
    w->setParent(nullptr);
    w->deleteLater();
}

}  // namespace

// o_ is declared before hostObject_, so the host is read from the options already moved in.
// hostObject_ turns null when the host is destroyed, which the raw o_.host cannot show; test it
// before each use of the host.
CardSubCategory::CardSubCategory(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), hostObject_(o_.host ? o_.host->hostObject() : nullptr) {
    setObjectName(QStringLiteral("cardSubCategory"));
    // A child widget paints its palette's Window colour only with this switched on.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(0xFFF5F5F5));
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(16, 14, 16, 14);
    column->setSpacing(10);
    auto* title = new KitLabel(o_.title);
    title->setObjectName(QStringLiteral("cardTitle"));
    TextStyle{14, QFont::DemiBold}.copyWith(KitColor::darkText).applyTo(title);
    column->addWidget(title);

    auto* row = new QHBoxLayout;
    row->setSpacing(16);
    mediaBox_ = new DashedFrame;
    mediaBox_->setObjectName(QStringLiteral("cardMediaFrame"));
    mediaBox_->setFixedHeight(subcategorycard::kMediaHeight);
    row->addWidget(mediaBox_, 1);

    auto* right = new QWidget;
    right->setObjectName(QStringLiteral("cardRight"));
    auto* rv = new QVBoxLayout(right);
    rv->setContentsMargins(0, 0, 0, 0);
    rv->setSpacing(10);
    // The helper hands its label back through notesLabel_, which showNotes() writes to without a
    // null check.
    rv->addWidget(subcategorycard::notesPanel(QStringLiteral("No Notes"), &notesLabel_));
    rv->addLayout(subcategorycard::descriptionRow(o_.description));
    // The action rows keep their buttons on the right.
    firstRow_ = new QHBoxLayout;
    firstRow_->setSpacing(10);
    firstRow_->addStretch(1);
    secondRow_ = new QHBoxLayout;
    secondRow_->setSpacing(10);
    secondRow_->addStretch(1);
    rv->addLayout(firstRow_);
    rv->addLayout(secondRow_);
    rv->addStretch(1);
    row->addWidget(right, 1, Qt::AlignTop);
    column->addLayout(row);
    column->addStretch(1);

    // The items and the viewer must both exist before the first redraw() at the end, which passes
    // the one to the other.
    readItems();
    viewer_ = new SurveyMediaViewer({.title = o_.title,
                                     .notes = o_.notes,
                                     .host = dynamic_cast<ProposalReportHost*>(o_.host)},
                                    this);
    // A new selection only changes the notes text, so the tiles and buttons are left standing.
    viewer_->selectedNotes().listen(this, [this] { showNotes(); });
    if (o_.host && hostObject_) {
        // Stage and category decide how the items are shown, not which ones there are, so the list
        // is not read again here.
        const auto onHost = [this] {
            if (hostObject_) redraw();
        };
        o_.host->statusSub().listen(this, onHost);
        o_.host->nameCategorySurvey().listen(this, onHost);
        if (o_.pictures)
            o_.pictures->listen(this, [this] {
                // The order matters: the items are read, then redraw() passes them to the viewer,
                // and only then is itemsChanged sent. The Edit Content grid answers that signal by
                // asking the card for its count and the viewer for its tiles.
                if (!hostObject_) return;
                readItems();
                redraw();
                emit itemsChanged();
            });
    }
    redraw();
}

CardSubCategory::~CardSubCategory() = default;

// Fills items_ from one source only: a given picture list wins and the files are then ignored. The
// picture list is read afresh at each call, while the files are the copy in the options.
void CardSubCategory::readItems() {
    items_.clear();
    if (o_.pictures) {
        for (const auto& p : (*o_.pictures)())
            items_.append({.image = p.image, .file = std::nullopt, .id = p.id, .desc = p.desc, .createdBy = p.createdBy});
        return;
    }
    // A file has no uploader here, so canDelete() can accept it only through the "Administrator"
    // role.
    for (const auto& f : o_.files) items_.append({.image = std::nullopt, .file = f.file});
}

// Null when there is no host, when it has been destroyed, or when it offers no picture writes.
// Callers take a non-null result as proof that o_.host may be used.
SurveyPictureWrites* CardSubCategory::writes() const {
    return o_.host && hostObject_ ? o_.host->surveyPictureWrites() : nullptr;
}

bool CardSubCategory::surveyStage() const {
    // The stage is read only after writes() has shown that the host is alive.
    return writes() && o_.host->statusSub()() == u"Survey";
}

bool CardSubCategory::othersMode() const {
    return o_.host && hostObject_ && o_.host->nameCategorySurvey()() == u"Others";
}

// An index out of range gives "" instead of failing. The mode picks the field, so a picture item
// has no address while the host is in "Others" mode, and a file item has none outside it.
QString CardSubCategory::urlOf(int index) const {
    if (index < 0 || index >= items_.size()) return {};
    const Item& item = items_[index];
    return textOf(othersMode() ? item.file : item.image);
}

// Positions here need not match items_: of three items whose second has no address, the third
// comes back at position 1.
QStringList CardSubCategory::downloadUrls() const {
    QStringList urls;
    for (int i = 0; i < items_.size(); ++i)
        if (const QString url = urlOf(i); !url.isEmpty()) urls << url;
    return urls;
}

// Without picture writes or with an index out of range nothing may be deleted, so a true result
// also means that items_[index] exists.
bool CardSubCategory::canDelete(int index) const {
    SurveyPictureWrites* w = writes();
    if (!w || index < 0 || index >= items_.size()) return false;
    // A host of one record's own survey (a job) grants no role the removal of others' uploads.
    if (!dynamic_cast<OwnRecordSurveyHost*>(o_.host) && w->userRole()() == u"Administrator") return true;
    // With the user "17", a picture created by "17" passes, while one created by "18" or by nobody
    // known does not.
    const QString user = w->idCreated()();
    const auto& creator = items_[index].createdBy;
    // An unknown uploader never matches an unknown user.
    return creator && !creator->isEmpty() && !user.isEmpty() && *creator == user;
}

// The button starts this task and does not wait for it. Nothing of the card is used after the
// await, so the card may be gone by the time the download ends.
QCoro::Task<> CardSubCategory::saveAll() {
    if (!o_.host || !hostObject_) co_return;
    co_await o_.host->downloadAndSaveFiles(window(), downloadUrls());  // unguarded: the download's own outcome
}

// Items without an address are passed on too. Leaving them out would shift the viewer's indexes
// against items_, and a tile would then stand for another medium than its delete mark.
void CardSubCategory::feedViewer() {
    QList<SurveyMediaItem> media;
    media.reserve(items_.size());
    for (int i = 0; i < items_.size(); ++i) media.append({urlOf(i), items_[i].desc});
    viewer_->setItems(std::move(media));
    viewer_->setOthersMode(othersMode());
}

// The viewer comes first because fillMediaBox() takes its tiles from it, and the notes come last
// because they may show its selection.
void CardSubCategory::redraw() {
    feedViewer();
    fillMediaBox();
    fillActions();
    showNotes();
}

void CardSubCategory::fillMediaBox() {
    // The old content leaves at once and is deleted later: a tile or button of it may be the one
    // whose handler is running (a "Save" waiting in its folder dialog when a reload lands).
    retireCardPart(mediaContent_);
    // The grid goes with the retired content, so the pointer is cleared; it stays null as long as
    // the card is empty.
    grid_ = nullptr;
    mediaContent_ = new QWidget;
    auto* v = new QVBoxLayout(mediaContent_);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    mediaBox_->body()->addWidget(mediaContent_);
    const int n = int(items_.size());
    if (n == 0) {
        // Only an empty picture card in stage "Survey" invites an upload; an empty "Others"
        // subject gets the plain empty state even in that stage.
        if (surveyStage() && !othersMode()) {
            v->addStretch(1);
            auto* icon = new KitLabel;
            icon->setObjectName(QStringLiteral("cardUploadIcon"));
            icon->setPixmap(Assets::svgFit(QStringLiteral("assets/icons/ic_upload_image.svg"), 80, 80, std::nullopt,
                                           icon->devicePixelRatioF()));
            icon->setAlignment(Qt::AlignCenter);
            v->addWidget(icon);
            // A retired button has no parent and waits for its deletion, so it can outlast the
            // card. Its handler therefore holds a QPointer and not this.
            QPointer<CardSubCategory> self(this);
            auto* upload = new ElevatedVeltaroButton({.text = QStringLiteral("Upload Picture"),
                                                      .textStyle = headingSemi6,
                                                      .textColor = KitColor::white,
                                                      .backgroundColor = KitColor::darkText,
                                                      .onPressed =
                                                          [self] {
                                                              if (self) self->openUpload();
                                                          },
                                                      .shape = 5,
                                                      .width = 160,
                                                      .height = 32});
            upload->setObjectName(QStringLiteral("cardUploadPicture"));
            v->addWidget(upload, 0, Qt::AlignHCenter);
            v->addStretch(1);
        } else {
            subcategorycard::addEmptyState(v);
        }
        return;
    }
    grid_ = new SubCategoryTileGrid;
    QList<QWidget*> tiles;
    // With 11 items, tiles 0 to 7 are made here. The other three are still covered by "Save" and
    // by the Edit Content grid.
    for (int i = 0; i < qMin(n, kTiles); ++i) tiles << viewer_->cardTile(i);
    grid_->setTiles(tiles);
    v->addWidget(grid_);
}

// Builds both action rows anew from the items, the stage and the mode.
void CardSubCategory::fillActions() {
    for (QWidget* w : std::as_const(actionButtons_)) retireCardPart(w);
    actionButtons_.clear();
    const bool hasFiles = !items_.isEmpty();
    const bool survey = surveyStage();
    const bool others = othersMode();
    QPointer<CardSubCategory> self(this);
    const auto save = [self] {
        if (self) self->saveAll();
    };
    // Each button has to be placed through this helper: one that is missing from actionButtons_
    // would survive the next fill and stand there twice. The rows begin with a stretch, so buttons
    // line up at the right in the order they are added.
    const auto add = [this](QHBoxLayout* row, QWidget* w, const char* name) {
        w->setObjectName(QString::fromLatin1(name));
        row->addWidget(w);
        actionButtons_ << w;
    };
    // A function and not a ready widget, so that a button is made only in a branch that places it.
    const auto removeButton = [this, self] {
        auto* remove = new TextButtonVeltaro({.text = QStringLiteral("Remove Subject"),
                                              .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                              .onPressed =
                                                  [self] {
                                                      if (self && self->o_.onRemove) self->o_.onRemove();
                                                  },
                                              .icon = QStringLiteral("assets/icons/ic_delete.svg"),
                                              .iconWidth = 16,
                                              .iconColor = KitColor::brandRed});
        return remove;
    };
    // At most one branch fills the first row. In stage "Survey", a card with pictures gets "Edit
    // Content" and "Save", an empty "Others" subject gets only its removal, and an empty picture
    // card gets nothing, as its upload button sits in the media box.
    if (hasFiles && others && o_.onRemove) {
        add(firstRow_, removeButton(), "cardRemoveSubject");
        add(firstRow_, subcategorycard::saveButton(save), "cardSave");
    } else if (hasFiles && survey && !others) {
        auto* edit = new OutlinedVeltaroButton({.text = QStringLiteral("Edit Content"),
                                                .textStyle = headingSemi5.copyWith(KitColor::brandRed),
                                                .borderColor = KitColor::brandRed,
                                                .onPressed =
                                                    [self] {
                                                        if (self) self->openEditContent();
                                                    },
                                                .width = 150,
                                                .icon = QStringLiteral("assets/icons/ic_pencil.svg"),
                                                .iconWidth = 16});
        add(firstRow_, edit, "cardEditContent");
        add(firstRow_, subcategorycard::saveButton(save), "cardSave");
    } else if (!hasFiles && survey && others && o_.onRemove) {
        add(firstRow_, removeButton(), "cardRemoveSubject");
    }
    // Decided apart from the branches above: stored files can be saved in the other stages as
    // well.
    if (hasFiles && !survey) add(secondRow_, subcategorycard::saveButton(save), "cardSaveSecond");
}

void CardSubCategory::showNotes() {
    notesLabel_->setFullText(notesText());
}

QString CardSubCategory::notesText() const {
    // Notes given in the options win over the viewer's selection. "null" becomes "No Notes", while
    // an empty text is shown as it is.
    if (o_.notes) return *o_.notes == kNull ? QStringLiteral("No Notes") : *o_.notes;
    return viewer_->selectedNotes()();
}
