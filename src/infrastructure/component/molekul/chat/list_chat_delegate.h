#pragma once
// Paints the rows of a chat room list (ChatRoomListModel) as ListChat rows; a group room without
// a record takes no height.
#include <QStyledItemDelegate>

class ListChatDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
