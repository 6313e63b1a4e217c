#pragma once
// The media pieces the read-only survey cards and pages share: the selection with its player,
// the tiles that show a file by its kind, and the "Image Preview" dialog with its strip.
#include <QLabel>
#include <QPointer>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <memory>

#include "platform/rx.h"
#include "infrastructure/component/atom/label/kit_label.h"

class NetworkPicture;
class QHBoxLayout;
class TextEditingController;
class QScrollArea;
class QVBoxLayout;
namespace qb { class Player; }

// The selected file of one card or page, and the player that plays it. The player is made at
// the first video and goes with the selection. Only a video from a web address reaches it;
// any other selection pauses what plays and loads nothing.
class SurveyMediaSelection : public QObject {
    Q_OBJECT
public:
    explicit SurveyMediaSelection(int initialIndex, QObject* parent = nullptr);
    ~SurveyMediaSelection() override;

    qb::Rx<int>& index() { return index_; }
    qb::Rx<QString>& url() { return url_; }
    // Selects `url` at `index`; a video is opened from its start and played. A selection that
    // carries more (the viewer's notes) selects through its own step.
    virtual void select(int index, const QString& url);
    // Makes `urlOrPath` the selected medium without touching the index: a video is opened from
    // its start and played (a stored one from a web address only, a `picked` one as a local file
    // the user chose); anything else pauses what plays.
    void play(const QString& urlOrPath, bool picked = false);
    // Pauses a video that plays (a preview closed).
    void pause();
    // A video then opens paused at its start instead of playing (the editable stage panels).
    void setStartPaused(bool startPaused) { startPaused_ = startPaused; }
    // The player, made at first need; null when the media library is missing.
    qb::Player* player();
    // The player if one was made.
    qb::Player* existingPlayer() const { return player_.get(); }
    // Lets the player go (views showing it keep only a guard); a later video makes a new one.
    void releasePlayer();

private:
    qb::Rx<int> index_;
    qb::Rx<QString> url_;
    std::unique_ptr<qb::Player> player_;
    bool playerTried_ = false;
    bool loaded_ = false;
    bool startPaused_ = false;
};

// One file drawn as a tile: the network picture, or the play or document icon by its kind.
class MediaTile : public QWidget {
    Q_OBJECT
public:
    enum class Failed { Plain, Icon, IconAndText };
    struct Options {
        QString url;
        QString cacheGroup;
        // What a picture that fails to load shows: the picture view's own display, the icon, or
        // the icon over "Failed to load image".
        Failed failed = Failed::Plain;
        // A lazy tile starts its picture only at load().
        bool lazy = false;
        qreal radius = 5;
        int iconSize = 32;
        // The tile's tap, outside the thumbnail when the thumbnail has a tap of its own.
        std::function<void()> onTap;
        // A tap of the thumbnail itself (picture or mark), which comes before the tile's.
        std::function<void()> onThumbnailTap;
        // Room between the tile's edge and its thumbnail, where the selection shade shows.
        int inset = 3;
        // The card look: a white rounded card whose inner area turns light grey while selected
        // (in place of the dark shade).
        bool card = false;
    };
    explicit MediaTile(Options o, QWidget* parent = nullptr);

    void setSelected(bool selected);
    bool isSelected() const { return selected_; }
    // Covers the tile with a black veil that shows `text` ("+3").
    void setVeil(const QString& text);
    QString veilText() const;
    void load();
    bool isLoaded() const { return loaded_; }
    NetworkPicture* picture() const { return picture_; }
    const QString& url() const { return o_.url; }

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    Options o_;
    NetworkPicture* picture_ = nullptr;
    QLabel* veil_ = nullptr;
    bool selected_ = false;
    bool loaded_ = false;
};

// A row of tiles that loads each picture once it scrolls into view.
class MediaStrip : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTileSide = 60;
    // `failed` is what a picture that fails to load shows in the strip; `tileSide` the square
    // tiles' side (the strip is that plus its scroll bar high); `card` the tiles' card look.
    MediaStrip(const QStringList& urls, SurveyMediaSelection* selection, QWidget* parent = nullptr,
               MediaTile::Failed failed = MediaTile::Failed::Icon, int tileSide = kTileSide, bool card = false);
    QList<MediaTile*> tiles() const { return tiles_; }
    QScrollArea* scrollArea() const { return scroll_; }

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    void loadVisible();
    void highlight();

    QPointer<SurveyMediaSelection> selection_;
    QScrollArea* scroll_ = nullptr;
    QList<MediaTile*> tiles_;
};

// The content of "Image Preview": a heading, the selected file by its kind (a picture opening
// full screen, the video on the selection's player, or the document box), the strip of every
// file and, below it, whatever the caller adds.
class MediaPreview : public QWidget {
    Q_OBJECT
public:
    struct Options {
        QString heading;
        QStringList urls;
        SurveyMediaSelection* selection = nullptr;
        QWidget* below = nullptr;
        // What a strip picture that fails to load shows.
        MediaTile::Failed stripFailed = MediaTile::Failed::Icon;
        // "Save Document": the download routine, or the caller's (its host's) one.
        std::function<void(QWidget* context, const QStringList& urls)> save;
        // The stage viewer's look: no heading (its dialog carries it), a picture in a zoomable
        // view whose tap opens it full screen (closed by a drag of `closeDistance`), the strip's
        // tiles `stripTile` on the card look, and the document view of the media dialogs.
        bool stage = false;
        int closeDistance = 300;
        int stripTile = MediaStrip::kTileSide;
    };
    explicit MediaPreview(Options o, QWidget* parent = nullptr);

    // Shows the dialog; closing it pauses the selection's player. Returns the route's id.
    static int open(Options o);

    MediaStrip* strip() const { return strip_; }
    // The main view now shown.
    QWidget* mainView() const { return main_; }

private:
    void showSelected();

    Options o_;
    QVBoxLayout* mainBox_ = nullptr;
    QWidget* main_ = nullptr;
    MediaStrip* strip_ = nullptr;
};

// Text wrapped to the label's width and cut after `maxLines` lines with an ellipsis; the whole
// text stays in the "fullText" property.
class LinesLabel : public KitLabel {
    Q_OBJECT
public:
    LinesLabel(const QString& text, int maxLines, QWidget* parent = nullptr);
    void setFullText(const QString& text);
    QSize minimumSizeHint() const override;
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* e) override;

private:
    void refit();
    QString full_;
    int maxLines_;
};

namespace surveymedia {
inline const QString kCacheGroup = QStringLiteral("SurveyMedia");
// Opens a document's address in the system browser (web addresses only).
void openDocument(const QString& url);
// Saves the files through the download routine, asking for a folder once.
void saveFiles(QWidget* context, const QStringList& urls);
// The preview's notes: the heading "Notes" over a read-only field, 500 wide and without label,
// showing `notes`.
QWidget* previewNotes(TextEditingController* notes);
}  // namespace surveymedia
