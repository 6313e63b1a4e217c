#pragma once
// The pieces of the sub-category card's dialogs: the Edit Content grid (a model of the card's
// items plus the "+" tile, and a list view that makes a cell's widget only while the cell is in
// or near view, so thousands of pictures open at once), and the steps the dialogs run.
#include "platform/open_record.h"

#include <QAbstractListModel>
#include <QCoroTask>
#include <QHash>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>

#include <functional>

class CardSubCategory;
class TextEditingController;
class SurveyMediaViewer;
class SurveyPictureWrites;
namespace qb {
template <class T> class RxList;
}

// What an Edit Content grid shows and runs: its items (addresses and tiles), which of them the
// user may delete and what the delete mark and the "+" tile do. The sub-category card and the
// stage pictures panel each give the grid one; `itemsChanged` redraws it.
class EditContentSource : public QObject {
    Q_OBJECT
public:
    struct Hooks {
        std::function<int()> count;
        std::function<QString(int row)> url;
        std::function<QWidget*(int row)> tile;
        std::function<bool(int row)> canDelete;
        std::function<void(int row)> onDelete;
        std::function<void()> onAdd;
    };
    explicit EditContentSource(Hooks hooks, QObject* parent = nullptr);
    int count() const { return hooks_.count ? hooks_.count() : 0; }
    QString url(int row) const { return hooks_.url ? hooks_.url(row) : QString(); }
    QWidget* tile(int row) const;
    bool canDelete(int row) const { return hooks_.canDelete && hooks_.canDelete(row); }
    void remove(int row) const {
        if (hooks_.onDelete) hooks_.onDelete(row);
    }
    void add() const {
        if (hooks_.onAdd) hooks_.onAdd();
    }
    // The card's source: its items, its viewer's tiles, its delete rule and dialogs.
    static EditContentSource* ofCard(CardSubCategory* card, QObject* parent);

signals:
    void itemsChanged();

private:
    Hooks hooks_;
};

// One row per item of the source, then the "+" tile; reset when the items change.
class EditContentModel : public QAbstractListModel {
    Q_OBJECT
public:
    explicit EditContentModel(EditContentSource* source, QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    // The item's address as Qt::UserRole (nothing for the "+" tile); the cells draw themselves.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    QPointer<EditContentSource> source_;
};

// Square cells, 5 between columns and 2 between rows.
class EditContentDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    int cell() const { return cell_; }
    void setCell(int side) { cell_ = side; }
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The cells' widgets draw everything.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int cell_ = 100;
};

// Four columns of the source's tiles (with the delete mark where the user may delete) and the
// "+" tile last.
class EditContentGrid : public QListView {
    Q_OBJECT
public:
    explicit EditContentGrid(EditContentSource* source, QWidget* parent = nullptr);
    // The grid of a sub-category card.
    explicit EditContentGrid(CardSubCategory* card, QWidget* parent = nullptr);
    EditContentSource* source() const { return source_; }
    EditContentModel* contentModel() const { return model_; }
    // The widget made for `row`, or null while the row is out of view.
    QWidget* cellWidget(int row) const;
    int madeCells() const { return int(cells_.size()); }
    // Makes the cells in and near view and drops the others.
    void showVisible();

protected:
    void resizeEvent(QResizeEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* makeItemCell(int row);
    QWidget* makeAddCell();

    QPointer<EditContentSource> source_;
    EditContentModel* model_ = nullptr;
    EditContentDelegate* delegate_ = nullptr;
    QHash<int, QPointer<QWidget>> cells_;
};

// Runs a step whenever the watched widget is resized.
class ResizeFollower : public QObject {
public:
    ResizeFollower(QObject* parent, std::function<void()> onResize) : QObject(parent), onResize_(std::move(onResize)) {}

protected:
    bool eventFilter(QObject* watched, QEvent* e) override;

private:
    std::function<void()> onResize_;
};

namespace cardsubcategory {
// The upload of the picked files under (`category`, `sub`), then the building's reload.
QCoro::Task<> uploadThenReload(qb::RecordTicket life, SurveyPictureWrites* writes, QString category, QString sub);
// The deletion of a picture, then the building's reload whatever the outcome.
QCoro::Task<> deleteThenReload(qb::RecordTicket life, SurveyPictureWrites* writes, QString pictureId);
// The "Alert!" removal question of a stored medium: the item in a card (the picture at
// `pictureSize`, or the video or document mark) that opens full screen, "Are you sure to remove
// this image?", "Remove Image" (outlined; closes, then runs `onRemove`) and "Cancel". Its route id.
int removeImageDialog(const QString& url, QSize pictureSize, std::function<void()> onRemove);
// The "Cancel" of an upload dialog (route `dialog`): without picked files it closes (what was
// typed stays); with some the alert asks, and "Cancel Anyway" closes and drops them, "Save"
// closes and runs `submit`. Once `guard` is gone it only closes.
void cancelPicked(int dialog, qb::RxList<QString>& files, QPointer<QObject> guard, std::function<void()> submit);
// The picked-files box of an upload dialog, following `files`: the upload picture (`iconSize`
// square, named `iconName`) while there are none, else `viewer`'s upload grid of them.
QWidget* pickedFiles(qb::RxList<QString>& files, QPointer<SurveyMediaViewer> viewer, int iconSize, const char* iconName,
                     bool allPictures = false);
// What an upload dialog's body shows and runs.
struct UploadForm {
    qb::RxList<QString>* files = nullptr;
    QPointer<SurveyMediaViewer> viewer;
    std::function<void(QWidget* window)> choose;  // "Choose Picture", with the dialog's window
    TextEditingController* notes = nullptr;
    // Between the box and "Notes"; may be null.
    QWidget* extra = nullptr;
    std::function<void()> cancel;
    std::function<void()> submit;
};
// An upload dialog's body: "Attach File", the dashed box with the picked files and "Choose
// Picture", `extra`, "Notes", then "Cancel" and "Submit".
QWidget* uploadBody(const UploadForm& form);
}  // namespace cardsubcategory
