/*
 * Connects Qt's item view to ListChat: each paint takes a row's values, picture and highlight from
 * the model and lets ListChat draw them.
 */
#include "infrastructure/component/molekul/chat/list_chat_delegate.h"

#include "infrastructure/component/molekul/chat/chat_room_list_model.h"

#include <QDateTime>
#include <QImage>
#include <QPainter>

QSize ListChatDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const {
    // Every row is one height; the list hides the rows that take no space.
    return {option.rect.width(), ListChat::kHeight};
}

void ListChatDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const auto* model = qobject_cast<const ChatRoomListModel*>(index.model());
    // Any other model, a proxy included, fails the cast and paints nothing.
    if (!model || model->takesNoSpace(index.row())) return;
    const int i = index.row();
    // Held here so the picture lives through the draw.
    const ChatRoomListModel::Picture picture = model->picture(i);
    model->row(i).paint(*painter, option.rect, picture.get(), model->isHighlighted(i), QDateTime::currentDateTime());
}
