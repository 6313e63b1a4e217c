/*
 * Serves one variant of the chat rooms, group or private, as a flat list copied from the
 * controller. Rooms are kept raw and turned into display rows on request, using a stored context
 * of user, selection and open room. A new list resets the model, while a change of context just
 * repaints the rows. Pictures are loaded when a private row first asks for one, and are dropped
 * when the row leaves the kept range or the list is replaced.
 */
#include "infrastructure/component/molekul/chat/chat_room_list_model.h"

#include "datalayers/models/chat/list_chat_response_model.h"
#include "platform/image_cache.h"
#include "platform/index_scroll_controller.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QImage>
#include <QTimer>
#include <QUrl>

namespace {
const QString kPictureGroup = QStringLiteral("Chat");
}

ChatRoomListModel::ChatRoomListModel(ChatController* controller, ListChat::Variant variant, QObject* parent)
    : QAbstractListModel(parent), controller_(controller), variant_(variant), highlightTimer_(new QTimer(this)) {
    highlightTimer_->setSingleShot(true);
    highlightTimer_->setInterval(qb::IndexScrollController::kDurationMs);
    connect(highlightTimer_, &QTimer::timeout, this, [this] {
        // The mark is cleared before the signal, so the repaint already sees no highlight. The
        // list may have shrunk since the timer started, hence the range check.
        const int was = highlighted_;
        highlighted_ = -1;
        if (was >= 0 && was < rooms_.size()) emit dataChanged(index(was), index(was));
    });
    follow();
}

ChatRoomListModel::~ChatRoomListModel() = default;

// Runs once, from the constructor; a second run would connect everything twice.
void ChatRoomListModel::follow() {
    ChatController* c = controller_;
    if (!c) return;
    const bool group = variant_ == ListChat::Variant::Group;
    const auto& shown = group ? c->listChatGroups : c->listChatPrivate;
    shown.listen(this, [this, group] {
        if (controller_) setRooms(group ? controller_->listChatGroups() : controller_->listChatPrivate());
    });
    for (const auto* sig : {c->selectedIndex.signal(), c->idUser.signal()})
        connect(sig, &qb::RxSignal::changed, this, &ChatRoomListModel::refreshMarks);
    for (const auto* sig : {c->room().typeChat.signal(), c->room().idChat.signal()})
        connect(sig, &qb::RxSignal::changed, this, &ChatRoomListModel::refreshMarks);
    if (group && c->scrollGroupsController) {
        connect(c->scrollGroupsController, &qb::IndexScrollController::scrollRequested, this, [this](int i) {
            const int was = highlighted_;
            highlighted_ = i;
            if (was >= 0 && was < rooms_.size()) emit dataChanged(index(was), index(was));
            if (i >= 0 && i < rooms_.size()) emit dataChanged(index(i), index(i));
            // Starting a running timer begins its time anew. If row 3 is marked and row 7 is
            // requested, 3 loses the mark at once and 7 gets the full duration.
            highlightTimer_->start();
        });
    }
    context_ = {c->idUser(), c->selectedIndex(), c->room().typeChat(), c->room().idChat()};
    // Set without a model reset, as no view can be attached during construction.
    rooms_ = group ? c->listChatGroups() : c->listChatPrivate();
}

void ChatRoomListModel::refreshMarks() {
    if (!controller_) return;
    const ChatRoomState& r = controller_->room();
    context_ = {controller_->idUser(), controller_->selectedIndex(), r.typeChat(), r.idChat()};
    // The check matters: an empty list would give the range 0 to -1.
    if (!rooms_.isEmpty()) emit dataChanged(index(0), index(int(rooms_.size()) - 1));
}

void ChatRoomListModel::setRooms(QList<Room> rooms) {
    beginResetModel();
    rooms_ = std::move(rooms);
    // Pictures are keyed by row number, and after a reset the same number may mean another person.
    pictures_.clear();
    endResetModel();
}

int ChatRoomListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : int(rooms_.size());
}

QVariant ChatRoomListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rooms_.size()) return {};
    if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return row(index.row()).title;
    return {};
}

const ChatRoomListModel::Room& ChatRoomListModel::room(int i) const {
    return rooms_.at(i);
}

// Built anew on each call, so refreshMarks() needs only a new context and a repaint.
ListChat ChatRoomListModel::row(int i) const {
    const Room& r = rooms_.at(i);
    return variant_ == ListChat::Variant::Group ? ListChat::group(r, i, context_) : ListChat::personal(r, i, context_);
}

bool ChatRoomListModel::takesNoSpace(int i) const {
    return i >= 0 && i < rooms_.size() && ListChat::takesNoSpace(rooms_.at(i), variant_);
}

ChatRoomListModel::Picture ChatRoomListModel::picture(int i) const {
    if (variant_ != ListChat::Variant::Private || i < 0 || i >= rooms_.size()) return {};
    if (const auto it = pictures_.constFind(i); it != pictures_.constEnd()) return (*it)->picture;
    const auto* user = ChatController::otherUser(rooms_.at(i), context_.idUser);
    const QString url = user ? user->picture.value_or(QString()) : QString();
    auto held = std::make_shared<Held>();
    held->url = url;
    // Stored even when the address is empty, so later paints find the entry and skip the lookup.
    pictures_.insert(i, held);
    if (url.isEmpty()) return {};
    held->ticket = std::make_unique<QObject>();
    auto* self = const_cast<ChatRoomListModel*>(this);
    // Once the entry is dropped or the model is gone, the lock fails and a late answer returns
    // before touching `self`.
    std::weak_ptr<Held> weak = held;
    held->asking = true;
    qb::ImageCache::instance().load(QUrl(url), kPictureGroup, held->ticket.get(), [self, weak, i](qb::Picture p) {
        const auto h = weak.lock();
        if (!h) return;
        h->picture = std::move(p);
        // An answer from the cache comes during the paint that asked; it needs no repaint.
        if (!h->asking && i < self->rooms_.size()) emit self->dataChanged(self->index(i), self->index(i));
    });
    held->asking = false;
    return held->picture;
}

void ChatRoomListModel::keepPictures(int first, int last) {
    for (auto it = pictures_.begin(); it != pictures_.end();) {
        // Erasing already yields the next entry. With rows 2, 5 and 9 held, keeping 4 to 8 leaves
        // 5; the others load again when asked for.
        if (it.key() < first || it.key() > last) it = pictures_.erase(it);
        else ++it;
    }
}
