/*
 * Holds the chosen item of a stage's media list and builds the widgets that show it: the panel's
 * grid, the read-only fields and the full viewer. A choice made in any of them ends in
 * selectMediaItem(), which updates index, notes, date, address and player together, and the
 * widgets follow by listening. The panel owns a state until it retires it; open viewers are
 * counted, so a retired state goes away with the last of them. Calls of viewerOpened() and
 * viewerClosed() must therefore come in pairs.
 */
#include "infrastructure/component/molekul/crm/view/project/atom/stage_media_viewer.h"

#include "infrastructure/component/atom/dialog/dialog_veltaro.h"
#include "infrastructure/component/atom/textfield/input_veltaro_text.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/extentions/date_format.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/cardsubcategory/sub_category_card_parts.h"

#include <QGridLayout>
#include <QPointer>
#include <QVBoxLayout>

namespace {

const QString kStageNoNotes = QStringLiteral("No Notes");
constexpr int kStageFieldWidth = 500;

InputVeltaroText* stageReadOnlyField(TextEditingController* controller, const QString& label, const QString& hint,
                                     int width, bool multiline, const char* name) {
    InputVeltaroText::Options o{.controller = controller,
                                .label = label,
                                .hint = hint,
                                .textStyle = regular6.copyWith(KitColor::grey),
                                .width = qreal(width),
                                .readOnly = true,
                                .filled = true,
                                .fillColor = QColor(Qt::white)};
    // A multiline field starts four lines high and may grow to six; the date stays a single line.
    if (multiline) {
        o.keyboardType = KeyboardType::Multiline;
        o.minLines = 4;
        o.maxLines = 6;
    }
    auto* field = new InputVeltaroText(std::move(o));
    field->setObjectName(QString::fromLatin1(name));
    return field;
}

}  // namespace

// ---- StageMediaItem ----

QStringList StageMediaItem::urlsOf(const QList<StageMediaItem>& items) {
    // Keeps the order and skips nothing, so index i means the same item in the addresses and in
    // the items.
    QStringList out;
    out.reserve(items.size());
    for (const StageMediaItem& i : items) out << i.url;
    return out;
}

// ---- StageMediaState ----

StageMediaState::StageMediaState(Mode mode, QList<StageMediaItem> items, QObject* parent)
    : SurveyMediaSelection(kNoSelection, parent), mode_(mode), items_(std::move(items)), selectedNotes_(kStageNoNotes),
      selectedDate_(new TextEditingController({}, this)), selectedNotesField_(new TextEditingController({}, this)) {
    // Editable panels load a chosen video without starting it; the other modes do not ask for
    // that.
    setStartPaused(mode == Mode::Editable);
}

StageMediaState::~StageMediaState() = default;

QString StageMediaState::dateText(const std::optional<QString>& date) {
    // No date and an empty one both give an empty text, which lets the field show its hint.
    if (!date || date->isEmpty()) return {};
    return FormatTimeString::asSent(*date, QStringLiteral("dd MMMM yyyy"));
}

void StageMediaState::selectMediaItem(int index) {
    // An index outside the list changes nothing: the earlier choice stays, and so does a video
    // that is playing.
    if (index < 0 || index >= items_.size()) return;
    const StageMediaItem& item = items_[index];
    // An item without notes gets "No Notes" as its text, while notes that are present but empty
    // stay empty.
    selectedNotes_.set(item.desc.value_or(kStageNoNotes));
    selectedIndex().set(index);
    selectedDate_->setText(dateText(item.date));
    selectedUrl().set(item.url);
    // Takes the text after the fallback, so the field receives "No Notes" as real text; its hint
    // appears before a choice or for empty notes.
    selectedNotesField_->setText(selectedNotes_());
    // Only a video reaches the player; anything else pauses what plays.
    play(item.url);
}

// The address passed in is ignored in favour of the list's own at `index`, so notes and date
// cannot drift from the media shown.
void StageMediaState::select(int index, const QString&) { selectMediaItem(index); }

// May delete the object, so the caller must not use it afterwards unless through a guarded
// pointer. With one viewer open it survives this call; that viewer's viewerClosed() then takes the
// count from 1 to 0 and deletes it.
void StageMediaState::retire() {
    retired_ = true;
    releasePlayer();
    // Without this the panel's destructor would delete the state along with its other children,
    // under a viewer still showing it.
    setParent(nullptr);
    if (viewers_ == 0) delete this;
}

void StageMediaState::viewerClosed() {
    // Deferred, because the call comes out of a closing dialog or a widget's destruction. A state
    // not yet retired stays with its panel at a count of 0.
    if (--viewers_ <= 0 && retired_) deleteLater();
}

// ---- MediaViewerDialog ----

QWidget* MediaViewerDialog::fields(StageMediaState* state, bool showDate) {
    // Needs a state that is not null; the fields show its controllers directly and so change with
    // each choice without being rebuilt.
    auto* column = new QWidget;
    column->setObjectName(QStringLiteral("mediaViewerFields"));
    auto* v = new QVBoxLayout(column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(8);
    if (showDate)
        v->addWidget(stageReadOnlyField(state->selectedDate(), QStringLiteral("Date"), QStringLiteral("No Date"),
                                        kStageFieldWidth, false, "mediaViewerDate"),
                     0, Qt::AlignHCenter);
    v->addWidget(stageReadOnlyField(state->selectedNotesField(), QStringLiteral("Description"), QStringLiteral("No Notes"),
                                    kStageFieldWidth, true, "mediaViewerDescription"),
                 0, Qt::AlignHCenter);
    return column;
}

int MediaViewerDialog::open(int index, Options o) {
    StageMediaState* state = o.state;
    // The caller gets -1 here, not a route id.
    if (!state) return -1;
    // Chosen before the content is made, so the preview starts on the tapped item.
    state->selectMediaItem(index);
    auto* content = new MediaPreview({.heading = o.title,
                                      .urls = StageMediaItem::urlsOf(state->items()),
                                      .selection = state,
                                      .below = fields(state, o.showDate),
                                      // At the strip's size the failed text cannot be read: the icon stands for it.
                                      .stripFailed = MediaTile::Failed::Icon,
                                      .save = std::move(o.save),
                                      .stage = true,
                                      .closeDistance = kCloseDistance,
                                      .stripTile = kStripTile});
    content->setObjectName(QStringLiteral("mediaViewer"));
    QPointer<StageMediaState> guard(state);
    // Paired with viewerClosed() in the closing callback below; in between, a list change in the
    // panel may retire the state but not delete it.
    state->viewerOpened();
    // Closing pauses a video, so none plays on unseen.
    return DialogVeltaro::confirmationDialog(MainAxisAlignment::Center,
                                             {.titleHeading = o.title,
                                              .styleheading = headingSemi3,
                                              .column = content,
                                              .hide = false,
                                              .barrierDismissible = false},
                                             [guard] {
                                                 if (!guard) return;
                                                 guard->pause();
                                                 guard->viewerClosed();
                                             });
}

// ---- grid ----

namespace stagemedia {

MediaTile* gridTile(StageMediaState* state, int index, std::function<void()> onTap, QWidget* parent, bool plusVeil) {
    const QList<StageMediaItem>& items = state->items();
    // An index outside the list gives a tile with an empty address instead of a failed access.
    const QString url = index >= 0 && index < items.size() ? items[index].url : QString();
    auto* tile = new MediaTile({.url = url,
                                .cacheGroup = surveymedia::kCacheGroup,
                                .failed = MediaTile::Failed::IconAndText,
                                .radius = 10,
                                .onTap = std::move(onTap),
                                .inset = 4,
                                .card = true},
                               parent);
    tile->setObjectName(QStringLiteral("stageTile%1").arg(index));
    // The veil counts the items that have no tile, not the one it covers: kGridTiles + 3 items
    // give "+3" on the last tile, exactly kGridTiles give no veil.
    if (plusVeil && index == kGridTiles - 1 && items.size() > kGridTiles) tile->setVeil(QStringLiteral("+%1").arg(items.size() - kGridTiles));
    // A tile can outlive the state for a moment, as a replaced panel body is deleted later than a
    // state without viewers; the tile then counts as not selected.
    QPointer<StageMediaState> guard(state);
    const auto shade = [guard, tile, index] { tile->setSelected(guard && guard->selectedIndex()() == index); };
    state->selectedIndex().listen(tile, shade);
    shade();
    return tile;
}

QWidget* dateField(TextEditingController* controller, int width) {
    return stageReadOnlyField(controller, QStringLiteral("Date"), QStringLiteral("No Date"), width, false, "stageDate");
}

QWidget* panelGrid(StageMediaState* state, std::function<void(int)> onTap, QList<MediaTile*>& tiles) {
    constexpr int kPanelGridHeight = 160;
    constexpr int kPanelColumns = 3;
    auto* gridArea = new QWidget;
    gridArea->setObjectName(QStringLiteral("stageMediaGrid"));
    gridArea->setFixedHeight(kPanelGridHeight);
    auto* grid = new QGridLayout(gridArea);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->setSpacing(8);
    // Equal stretch for all three columns and both rows, even the empty ones, so a single picture
    // fills one cell and not the whole box.
    for (int c = 0; c < kPanelColumns; ++c) grid->setColumnStretch(c, 1);
    grid->setRowStretch(0, 1);
    grid->setRowStretch(1, 1);
    const int shown = int(qMin<qsizetype>(state->items().size(), kGridTiles));
    for (int i = 0; i < shown; ++i) {
        MediaTile* tile = gridTile(
            state, i,
            [onTap, i] {
                if (onTap) onTap(i);
            },
            gridArea);
        // Fills row by row: tile 4 goes to row 1, column 1.
        grid->addWidget(tile, i / kPanelColumns, i % kPanelColumns);
        // Added to what the caller's list already holds, so the caller clears it first; the tiles
        // themselves belong to the grid area.
        tiles.append(tile);
    }
    return gridArea;
}

QVBoxLayout* notesColumn(StageMediaState* state, const std::optional<QString>& hint) {
    auto* right = new QVBoxLayout;
    right->setSpacing(10);
    // Filled in by notesPanel(), which returns the whole panel but hands out the label inside it,
    // the part that has to follow the choice.
    LinesLabel* notes = nullptr;
    right->addWidget(subcategorycard::notesPanel(state->selectedNotes()(), &notes));
    QPointer<StageMediaState> guard(state);
    // The panel is made with the text of the moment; this keeps it current as other items are
    // chosen.
    state->selectedNotes().listen(notes, [notes, guard] {
        if (guard) notes->setFullText(guard->selectedNotes()());
    });
    if (hint) right->addLayout(subcategorycard::descriptionRow(*hint));
    return right;
}

}  // namespace stagemedia
