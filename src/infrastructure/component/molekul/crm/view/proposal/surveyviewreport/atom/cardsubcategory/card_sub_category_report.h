#pragma once
// The read-only card of one "Others" subject in the survey report: its files as up to eight
// tiles (the eighth veiled with "+N" when there are more), the notes, a hint line and "Save"
// outside stage "Survey". A tile opens "Image Preview" on the card's own selection and player.
#include <QPointer>
#include <QStringList>
#include <QWidget>

class ElevatedVeltaroButton;
class LinesLabel;
class MediaTile;
class ReportHost;
class SubCategoryTileGrid;
class SurveyMediaSelection;
class TextEditingController;

class CardSubCategoryReport : public QWidget {
    Q_OBJECT
public:
    // No tile matches this index, so none is highlighted before a selection.
    static constexpr int kNoSelection = 100;
    static constexpr int kTiles = 8;

    struct Options {
        QString cardTitle;
        // The subject's file addresses, in the order received.
        QStringList cardMedia;
        // The subject's notes; the text "null" stands for none.
        QString cardNotes;
        QString cardDescription;
        ReportHost* hostController = nullptr;
    };
    explicit CardSubCategoryReport(Options o, QWidget* parent = nullptr);
    ~CardSubCategoryReport() override;

    // Width to height of a tile at a window width.
    static qreal tileRatio(int windowWidth);

    // Selects the file at `index` and opens the preview on it; returns the dialog's route id.
    int openPreview(int index);
    void select(int index);

    SurveyMediaSelection* selection() const { return selection_; }
    QList<MediaTile*> tiles() const { return tiles_; }
    ElevatedVeltaroButton* saveButton() const { return save_; }
    // The text the preview's notes field shows.
    QString selectionNotes() const;
    const Options& options() const { return o_; }

private:
    QWidget* buildMedia();
    QWidget* buildRight();
    void showSave();
    void highlight();

    Options o_;
    QPointer<QObject> host_;
    SurveyMediaSelection* selection_ = nullptr;
    TextEditingController* notesField_ = nullptr;
    SubCategoryTileGrid* grid_ = nullptr;
    QList<MediaTile*> tiles_;
    ElevatedVeltaroButton* save_ = nullptr;
};
