#pragma once
// The editable stage pictures panel of the CRM project page: the section's title, its media in a
// dashed box ("Upload Picture" while empty), "Date" of the item viewed last, its notes and the
// section's hint, and "Edit Content" and "Save" while there are items. Uploads go through the page's CRM controller
// with the section's category and title; the panel never makes a controller of its own.
#include "infrastructure/component/molekul/crm/view/project/atom/stage_pictures.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class CrmController;
class MediaTile;
class QVBoxLayout;
class SurveyMediaViewer;

class ProjectImage : public QWidget {
    Q_OBJECT
public:
    struct Options {
        CrmController* controller = nullptr;
        StagePictures pictures;
        QString category;
        QString title;
        bool showDate = true;
        std::optional<QString> hint;
    };
    explicit ProjectImage(Options o, QWidget* parent = nullptr);
    ~ProjectImage() override;

    // The state of the list now shown; a new one each time the list is replaced.
    StageMediaState* state() const { return state_; }
    QList<MediaTile*> tiles() const { return tiles_; }
    const Options& options() const { return o_; }

    // The upload dialog (its route id): reset, then the picked files, "Choose Picture", the date
    // and "Notes" over "Cancel" and "Submit".
    int openUpload();
    // Every item's address, in order, through the controller's download routine.
    void saveAll();
    // "Edit Content": every item with its delete mark where allowed, and the "+" tile.
    int openEditContent();
    // The removal question of the item `pictureId`; "Remove Image" deletes by that id, so a
    // reload in between never removes another item. 0 when no item has the id.
    int openRemoval(const QString& pictureId);
    // "Administrator" on every item; otherwise the item's uploader.
    bool canDelete(int row) const;

signals:
    // The list was replaced and the panel has a new state.
    void stateReplaced();

private:
    void rebuild();

    Options o_;
    QPointer<StageMediaState> state_;
    // Only for the upload dialog's picked-files tiles.
    SurveyMediaViewer* pickViewer_ = nullptr;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    QList<MediaTile*> tiles_;
};
