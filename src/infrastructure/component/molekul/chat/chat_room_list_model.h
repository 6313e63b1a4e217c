#pragma once
// The rooms of one chat room list as a Qt model over the controller's shown list, with each
// row's values (ListChat) and, for private rows, the other member's picture while the row is in
// view.
#include "infrastructure/component/molekul/chat/list_chat.h"

#include <QAbstractListModel>
#include <QHash>
#include <QList>
#include <QPointer>

#include <memory>

class QImage;
class QTimer;
namespace chat::list_chat {
struct Datum;
}

class ChatRoomListModel : public QAbstractListModel {
    Q_OBJECT
public:
    using Room = chat::list_chat::Datum;
    using Picture = std::shared_ptr<const QImage>;

    ChatRoomListModel(ChatController* controller, ListChat::Variant variant, QObject* parent = nullptr);
    ~ChatRoomListModel() override;

    ListChat::Variant variant() const { return variant_; }
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Room& room(int i) const;
    ListChat row(int i) const;
    bool takesNoSpace(int i) const;
    // The row `scrollGroupsController` last scrolled to, for a moment after the scroll.
    bool isHighlighted(int i) const { return i == highlighted_; }

    // The picture of private row `i`, asked for once while the row is kept; null until loaded.
    Picture picture(int i) const;
    // Drops the pictures of rows outside first..last, the rows in view.
    void keepPictures(int first, int last);
    int heldPictures() const { return int(pictures_.size()); }

    // Shows these rooms instead of the controller's list (the benchmark feeds rows directly).
    void setRooms(QList<Room> rooms);

private:
    void follow();
    void refreshMarks();

    QPointer<ChatController> controller_;
    ListChat::Variant variant_;
    QList<Room> rooms_;
    ListChat::Context context_;
    struct Held {
        QString url;
        Picture picture;
        std::unique_ptr<QObject> ticket;  // context of the load; going drops its answer
        bool asking = false;
    };
    mutable QHash<int, std::shared_ptr<Held>> pictures_;
    int highlighted_ = -1;
    QTimer* highlightTimer_ = nullptr;
};
