#pragma once
// The card of one survey sub-category: its stored pictures, videos and documents as a grid of at
// most eight tiles in a dashed box, the notes panel, the guidance row and the actions the stage
// allows. Placed by the category picture pages (on the host's observable list of the
// sub-category) and by the editable "Others" page (on a subject's files, with its removal). The
// card keeps no data of its own; it acts through the host its page was given, and only a host
// with picture writes (the CRM controller) in stage "Survey" offers uploads and removals.
#include <QCoroTask>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <optional>

#include "datalayers/models/crm/building_detail.h"
#include "datalayers/models/crm/other_detail.h"

class BuildingReportHost;
class DashedFrame;
class KitButton;
class LinesLabel;
class QHBoxLayout;
class SubCategoryTileGrid;
class SurveyMediaViewer;
class SurveyPictureWrites;
namespace qb { template <class T> class RxRead; }

class CardSubCategory : public QWidget {
    Q_OBJECT
public:
    static constexpr int kTiles = 8;

    struct Options {
        // The heading; also the `category_sub` under which uploads are stored.
        QString title;
        // The picture pages: the host's list of the sub-category, followed as it changes.
        const qb::RxRead<QList<crm::building_detail::Image>>* pictures = nullptr;
        // The "Others" page: the subject's files.
        QList<crm::other_detail::FileElement> files;
        // The subject's notes, the text "null" for none; absent on the picture pages.
        std::optional<QString> notes;
        QString description;
        // The placing page's removal of the subject ("Remove Subject"); absent: no removal.
        std::function<void()> onRemove;
        BuildingReportHost* host = nullptr;
    };

    // One stored medium: a survey picture (`image`, `id`, `desc`, `createdBy`) or a subject's
    // file (`file`).
    struct Item {
        std::optional<QString> image;
        std::optional<QString> file;
        std::optional<QString> id;
        std::optional<QString> desc;
        std::optional<QString> createdBy;
    };

    explicit CardSubCategory(Options o, QWidget* parent = nullptr);
    ~CardSubCategory() override;

    const Options& options() const { return o_; }
    const QList<Item>& items() const { return items_; }
    // The host's stage is "Survey" and the host offers picture writes.
    bool surveyStage() const;
    // The host's `nameCategorySurvey` is "Others".
    bool othersMode() const;
    // The item's address: its `file` in "Others" mode, its `image` otherwise ("" when absent).
    QString urlOf(int index) const;
    // Every item's address, in order; an item without one is left out.
    QStringList downloadUrls() const;
    // The delete mark: the picture's uploader (both ids known and equal) or an "Administrator".
    bool canDelete(int index) const;
    // What the notes panel shows now.
    QString notesText() const;

    // "Save": every address to the host's download routine, awaited.
    QCoro::Task<> saveAll();
    // The dialogs; each returns its route id (0 when the card offers no such action).
    int openEditContent();
    int openUpload();
    int openDeleteConfirmation(int index);

    // The card's media viewer: its selection, player, thumbnails and preview.
    SurveyMediaViewer* viewer() const { return viewer_; }
    // The parts the tests read.
    DashedFrame* mediaBox() const { return mediaBox_; }
    SubCategoryTileGrid* grid() const { return grid_; }
    LinesLabel* notesLabel() const { return notesLabel_; }

signals:
    // The items changed (the host's list reloaded).
    void itemsChanged();

private:
    void readItems();
    void redraw();
    void fillMediaBox();
    void fillActions();
    void showNotes();
    // The viewer follows the items and the mode.
    void feedViewer();
    SurveyPictureWrites* writes() const;

    Options o_;
    QPointer<QObject> hostObject_;
    QList<Item> items_;
    SurveyMediaViewer* viewer_ = nullptr;
    DashedFrame* mediaBox_ = nullptr;
    QWidget* mediaContent_ = nullptr;
    SubCategoryTileGrid* grid_ = nullptr;
    LinesLabel* notesLabel_ = nullptr;
    QHBoxLayout* firstRow_ = nullptr;
    QHBoxLayout* secondRow_ = nullptr;
    QList<QWidget*> actionButtons_;
};
