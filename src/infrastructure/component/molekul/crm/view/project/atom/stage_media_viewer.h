#pragma once
// What both stage pictures panels (the editable one of the CRM project page and the read-only one
// of the project report) share for looking at a section's media: the item as the panels read it,
// the panel state with its one player, the panel grid's tile and the viewer dialog with its
// preview, strip, "Date" and "Description".
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"

#include <QList>
#include <QString>

#include <functional>
#include <optional>

class QVBoxLayout;
class TextEditingController;

// One stored stage picture, video or document.
struct StageMediaItem {
    QString id;
    QString url;  // `image`
    std::optional<QString> desc;
    std::optional<QString> date;
    QString createdBy;

    static QStringList urlsOf(const QList<StageMediaItem>& items);
};

// The selection of one panel as it was built: made anew whenever the panel's list is replaced,
// so a fresh state has nothing selected, "No Notes" and no player. The player is made at the
// first video and released with the state, so no unseen video plays on.
class StageMediaState : public SurveyMediaSelection {
    Q_OBJECT
public:
    // A chosen video plays (the report) or waits paused at its start (the CRM page).
    enum class Mode { ReadOnly, Editable };
    // No tile of a list shorter than 101 items has this index.
    static constexpr int kNoSelection = 100;

    StageMediaState(Mode mode, QList<StageMediaItem> items, QObject* parent = nullptr);
    ~StageMediaState() override;

    Mode mode() const { return mode_; }
    const QList<StageMediaItem>& items() const { return items_; }

    qb::Rx<int>& selectedIndex() { return index(); }
    qb::Rx<QString>& selectedUrl() { return url(); }
    // The item's notes, "No Notes" when it has none.
    qb::Rx<QString>& selectedNotes() { return selectedNotes_; }
    // The item's date as "05 January 2024", empty without a readable one.
    TextEditingController* selectedDate() const { return selectedDate_; }
    // What the viewer's "Description" shows.
    TextEditingController* selectedNotesField() const { return selectedNotesField_; }
    // Made at the first video, reused after; null when the media library is missing.
    qb::Player* controllerPlayer() { return player(); }

    // Makes item `index` the selected one: notes, index, date, address, notes field, then the
    // player (a video opens; anything else pauses what plays and loads nothing).
    void selectMediaItem(int index);
    // A strip tap.
    void select(int index, const QString& url) override;

    // The panel is done with this state (its list was replaced or it went): the player goes now,
    // the state itself once no viewer shows it any more.
    void retire();
    // A viewer shows this state from now until viewerClosed().
    void viewerOpened() { ++viewers_; }
    void viewerClosed();

    // The date text of an item's `date` ("dd MMMM yyyy", English months); empty when absent or
    // unreadable.
    static QString dateText(const std::optional<QString>& date);

private:
    Mode mode_;
    QList<StageMediaItem> items_;
    qb::Rx<QString> selectedNotes_;
    TextEditingController* selectedDate_ = nullptr;
    TextEditingController* selectedNotesField_ = nullptr;
    int viewers_ = 0;
    bool retired_ = false;
};

// The stage viewer: heading, close icon and divider over the preview, the strip of every item,
// "Date" (with `showDate`) and "Description". Only its close icon closes it, which pauses the
// state's player.
class MediaViewerDialog {
public:
    static constexpr int kCloseDistance = 100;
    static constexpr int kStripTile = 34;

    struct Options {
        QString title;
        StageMediaState* state = nullptr;
        bool showDate = true;
        // "Save Document"; without it the download routine is called directly.
        std::function<void(QWidget* context, const QStringList& urls)> save;
    };
    // Selects item `index` and shows the dialog; its route id.
    static int open(int index, Options o);
    // The column under the preview: the "Date" field (with `showDate`) and "Description".
    static QWidget* fields(StageMediaState* state, bool showDate);
};

namespace stagemedia {
// The panel grid shows at most this many tiles; the last carries "+N" when there are more.
inline constexpr int kGridTiles = 6;
// The panel grid's tile of item `index`: the card look, grey inner while selected,
// `imageLoadErrorPlaceholder` on failure, "+N" on the sixth of more than six; a tap anywhere
// runs `onTap`.
// `plusVeil` false leaves the "+N" off (the Edit Content grid shows every item).
MediaTile* gridTile(StageMediaState* state, int index, std::function<void()> onTap, QWidget* parent = nullptr,
                    bool plusVeil = true);
// The read-only "Date" field on `controller` (hint "No Date"), `width` wide.
QWidget* dateField(TextEditingController* controller, int width);
// Both panels' grid of `state`'s items: 160 high, three columns, up to six `gridTile`s, a tap on
// one running `onTap` with its index; the tiles are added to `tiles`.
QWidget* panelGrid(StageMediaState* state, std::function<void(int)> onTap, QList<MediaTile*>& tiles);
// Both panels' right column: the notes card following the state's notes, then the hint.
QVBoxLayout* notesColumn(StageMediaState* state, const std::optional<QString>& hint);
}  // namespace stagemedia
