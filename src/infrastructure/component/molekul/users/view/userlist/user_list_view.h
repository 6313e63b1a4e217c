#pragma once
// The user list block: title with the order chip and sort button, the search box and
// "Add User", the rows (shimmer bars while loading) and the page bar.
#include <QPointer>
#include <QStyledItemDelegate>
#include <QWidget>

#include "infrastructure/component/atom/pagebar/page_bar.h"
class QListView;
class QStackedWidget;
class QHBoxLayout;
class UserListModel;
class UsersController;

// Paints one user row: the round avatar (the person picture until or unless the picture loads),
// the name line over the first role, and the badge.
class UserRowDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    static constexpr int kRowHeight = 64;
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

class UserListView : public QWidget {
    Q_OBJECT
public:
    explicit UserListView(UsersController* controller, QWidget* parent = nullptr);
    UserListModel* model() const { return model_; }
    QListView* rows() const { return rows_; }
    PageBar* pageBar() const { return pageBar_; }

private:
    void rebuildPager();
    void rebuildChip();
    QPointer<UsersController> controller_;
    UserListModel* model_ = nullptr;
    QListView* rows_ = nullptr;
    QStackedWidget* body_ = nullptr;
    QHBoxLayout* pagerRow_ = nullptr;
    QPointer<PageBar> pageBar_;
    QHBoxLayout* header_ = nullptr;
    QPointer<QWidget> chip_;
};
