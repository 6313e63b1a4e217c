#pragma once
// Paints the rows of a chat room list (ChatRoomListModel) as ListChat rows, all of one height.
#include <QStyledItemDelegate>

class ListChatDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};
