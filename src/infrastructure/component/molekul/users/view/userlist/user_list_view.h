#pragma once
// The user list block: title with the order chip and sort button, the search box and
// "Add User", the rows (shimmer bars while loading) and the page bar.
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

class PagedPersonList;
class QHBoxLayout;
class UserListModel;
class UsersController;

// Paints one row of a `PersonRowModel`: the round avatar (the person picture until or unless the
// picture loads), the name line over the line under it, and the badge of the given width.
class UserRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit UserRowDelegate(QObject* parent = nullptr, int badgeWidth = 140)
        : QStyledItemDelegate(parent), badgeWidth_(badgeWidth) {}
    static constexpr int kRowHeight = 64;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;

private:
    int badgeWidth_;
};

class UserListView : public QWidget {
    Q_OBJECT
public:
    explicit UserListView(UsersController* controller, QWidget* parent = nullptr);
    UserListModel* model() const { return model_; }

private:
    void rebuildChip();
    QPointer<UsersController> controller_;
    UserListModel* model_ = nullptr;
    PagedPersonList* list_ = nullptr;
    QHBoxLayout* header_ = nullptr;
    QPointer<QWidget> chip_;
};
