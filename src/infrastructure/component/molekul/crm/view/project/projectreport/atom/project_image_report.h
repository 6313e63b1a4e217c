#pragma once
// The read-only stage pictures panel of the project report: the section's title, its media in a
// dashed box (or the empty state), "Date" of the item viewed last, its notes and the section's
// hint. A tile opens the stage viewer, where a chosen video plays. It offers no upload, edit,
// removal or save, to any user, and calls no controller.
#include "infrastructure/component/molekul/crm/view/project/atom/stage_pictures.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class LinesLabel;
class MediaTile;
class QVBoxLayout;

class ProjectImageReport : public QWidget {
    Q_OBJECT
public:
    struct Options {
        StagePictures pictures;
        QString category;  // given by the stage view; not used here
        QString title;
        bool showDate = true;
        std::optional<QString> hint;
    };
    explicit ProjectImageReport(Options o, QWidget* parent = nullptr);
    ~ProjectImageReport() override;

    // The state of the list now shown; a new one each time the list is replaced.
    StageMediaState* state() const { return state_; }
    QList<MediaTile*> tiles() const { return tiles_; }
    const Options& options() const { return o_; }

private:
    void rebuild();

    Options o_;
    QPointer<StageMediaState> state_;
    QVBoxLayout* column_ = nullptr;
    QWidget* body_ = nullptr;
    QList<MediaTile*> tiles_;
};
