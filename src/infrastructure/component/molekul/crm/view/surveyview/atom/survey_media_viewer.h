#pragma once
// The media viewer an editable survey card (or page) owns: the card's selection, its one player,
// the thumbnails of the card grid, the Edit Content grid and the upload grid, the "Image Preview"
// dialog, the video and document dialogs. The owner makes it whenever it builds itself (so a
// rebuild starts from the start values) and hands it its title, items, notes and mode; the
// player and its surface go with it. It changes nothing on the server.
#include "infrastructure/component/molekul/crm/view/proposal/surveyviewreport/atom/media/survey_media.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class ProposalReportHost;
class QScrollArea;
class TextEditingController;
namespace crm::building_detail { struct Image; }
namespace crm::calculation_detail { struct Image; }
namespace crm::other_detail { struct FileElement; }

// One stored medium as the viewer sees it.
struct SurveyMediaItem {
    // The address: a survey picture's `image`, an "Others" file's `file` (absent: empty).
    QString url;
    // A survey picture's description; absent for files and when the record has none.
    std::optional<QString> desc;

    static QList<SurveyMediaItem> fromPictures(const QList<crm::building_detail::Image>& pictures);
    static QList<SurveyMediaItem> fromAttachments(const QList<crm::calculation_detail::Image>& pictures);
    static QList<SurveyMediaItem> fromFiles(const QList<crm::other_detail::FileElement>& files);
    static QStringList urlsOf(const QList<SurveyMediaItem>& items);
};

class SurveyMediaViewer : public SurveyMediaSelection {
    Q_OBJECT
public:
    // No tile has this index, so none is highlighted before a selection.
    static constexpr int kNoSelection = 100;
    // The card grid shows this many tiles; the last of them carries "+N" when there are more.
    static constexpr int kCardTiles = 8;
    static constexpr int kUploadThumbnail = 50;

    struct Options {
        // The card's title: the preview's heading.
        QString title;
        QList<SurveyMediaItem> items;
        // The card's own notes ("Others" subjects; "null" for none); absent on picture pages.
        std::optional<QString> notes;
        // The CRM controller's `nameCategorySurvey` is "Others".
        bool othersMode = false;
        // Whose `downloadAndSaveFiles` "Save Document" calls (the CRM controller); without one
        // the download routine is called directly.
        ProposalReportHost* host = nullptr;
    };
    explicit SurveyMediaViewer(Options o, QObject* parent = nullptr);
    ~SurveyMediaViewer() override;

    // ---- Selection state (all observable) ----
    qb::Rx<QString>& selectedMedia() { return url(); }
    qb::Rx<int>& selectedIndex() { return index(); }
    // "No Notes" at first; the selected picture's description or "No notes" after.
    qb::Rx<QString>& selectedNotes() { return selectedNotes_; }
    // What the read-only notes fields of the Edit Content dialog and the preview show; bind an
    // InputVeltaroText to it.
    TextEditingController* notesView() const { return notesView_; }
    QString notesViewText() const;

    // ---- Inputs (the owner calls these when what it shows changes; the selection stays) ----
    void setItems(QList<SurveyMediaItem> items);
    void setNotes(std::optional<QString> notes) { o_.notes = std::move(notes); }
    void setOthersMode(bool othersMode) { o_.othersMode = othersMode; }
    const QList<SurveyMediaItem>& items() const { return o_.items; }
    QStringList urls() const { return SurveyMediaItem::urlsOf(o_.items); }
    const Options& options() const { return o_; }

    // The card's player (`controllerPlayer`): made at the first video, reused after, released
    // with the viewer; null when the media library is missing.
    qb::Player* controllerPlayer() { return player(); }

    // Selects item `index` (an Edit Content tile's tap, the preview's opening, a strip tap):
    // media, notes, index and notes view in this order; a video plays from its start, anything
    // else pauses the player.
    void selectItem(int index);
    // A strip tap: the same as selectItem, so the notes follow the picture.
    void select(int index, const QString& url) override;

    // ---- Thumbnails ----
    // The card grid's tile of item `index` (0 to `tiles` - 1): the network picture with
    // `imageLoadErrorPlaceholder`, or the video or document mark; highlighted while selected
    // (never the last of the `tiles`); the last veiled with "+N" when there are more items than
    // tiles. Its tap opens the preview; the card lays the tiles out.
    MediaTile* cardTile(int index, QWidget* parent = nullptr, int tiles = kCardTiles);
    // The Edit Content grid's tile of item `index`: the thumbnail's own tap opens the picture full
    // screen, the video dialog or the document dialog; a tap on the rim selects the item.
    // Highlighted while selected.
    MediaTile* editTile(int index, QWidget* parent = nullptr);
    // The upload grid's tile of a picked local file: the picture 50 by 50, decoded and scaled off
    // the user-interface thread once the tile shows, opening full screen; or the video mark
    // (video dialog) or document mark (document dialog). The rest of the tile takes no tap.
    // `allPictures` draws every file as a picture (the report pages' upload dialogs).
    QWidget* uploadTile(const QString& path, QWidget* parent = nullptr, bool allPictures = false);
    // The upload grid itself: a box 500 by 150 scrolling four columns of square tiles (spacing 2
    // between rows, 5 between columns), one per path in order.
    QScrollArea* uploadGrid(const QStringList& paths, QWidget* parent = nullptr, bool allPictures = false);

    // ---- Dialogs (each returns its route id) ----
    // "Image Preview" on item `index`, selected first. Closing it pauses the player.
    int openPreview(int index);
    // The video dialog: `urlOrPath` (a picked local file when `picked`) becomes the selected
    // medium and plays from its start. An outside click closes it and pauses the player.
    int openVideoDialog(const QString& urlOrPath, bool picked = false);
    // The document dialog: `urlOrPath` becomes the selected medium; "Open Document" opens a
    // stored one in the browser (http and https only) and a picked one with `_openFile`.
    int openDocumentDialog(const QString& urlOrPath, bool picked = false);
    // The full-screen picture of a stored picture or of a picked local file.
    static void openFullScreen(const QString& urlOrPath, bool picked = false);

    // Hands `urls` to the host's download routine (or the routine itself), without waiting.
    void saveFiles(QWidget* context, const QStringList& urls);

private:
    Options o_;
    qb::Rx<QString> selectedNotes_;
    TextEditingController* notesView_ = nullptr;
};
