// The open room's operations: pages, read marks, sends, the picked file, new private chats,
// contacts and group members.
#include "datalayers/models/global/global_response.h"
#include "datalayers/service/remote/chat_service.h"
#include "datalayers/service/remote/contact_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "platform/alerts.h"
#include "platform/desktop.h"
#include "platform/worker_task.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>

namespace {

// Puts `rows` into `list` by message id: a known id is replaced where it stands, a new one is
// added; rows without an id are always added.
void mergeById(QList<ChatController::Message>& list, const QList<ChatController::Message>& rows) {
    QHash<QString, qsizetype> at;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list[i].id) at.insert(*list[i].id, i);
    for (const auto& row : rows) {
        const auto it = row.id ? at.constFind(*row.id) : at.constEnd();
        if (it != at.constEnd()) {
            list[*it] = row;
        } else {
            if (row.id) at.insert(*row.id, list.size());
            list.append(row);
        }
    }
}

// Up to this many messages a page is merged and sorted in place; a longer one (a server that
// ignores the page size) on a worker, so the window goes on meanwhile.
constexpr qsizetype kOrderedInPlace = 2000;

// `rows` merged into `shown` (when `merge`) and sorted by time, `now` for those without one.
QCoro::Task<QList<ChatController::Message>> orderedPage(QList<ChatController::Message> shown,
                                                        QList<ChatController::Message> rows, bool merge, QDateTime now) {
    const qsizetype items = shown.size() + rows.size();
    return qb::inPlaceOrOnWorker(items, kOrderedInPlace,
                                 [list = std::move(shown), page = std::move(rows), merge, now]() mutable {
                                     if (merge) mergeById(list, page);
                                     else list = std::move(page);
                                     ChatController::sortMessages(list, now);
                                     return std::move(list);
                                 });
}

template <class Page>
int lastPageOf(const Page& reply) {
    if (!reply.data || !reply.data->messages || !reply.data->messages->lastPage) return 1;
    return *reply.data->messages->lastPage;
}

}  // namespace

// ---- Pages and read marks ----

QCoro::Task<> ChatController::loadPage(bool group, int number, QString room, QString kind) {
    if (!_chatService) co_return;
    QPointer<ChatController> self(this);
    if (room.isNull()) {
        room = idChat();
        kind = typeChat();
    }
    // Another room opened since the load was asked for: nothing to load.
    if (idChat() != room || typeChat() != kind) co_return;
    // A newer page load (another page, or the room again) supersedes this one.
    const int ticket = pageLoad_.begin();
    QList<Message> rows;
    std::optional<QList<Member>> members;
    int last = 1;
    if (group) {
        auto reply = co_await _chatService->fetchShowChatGroups(room, number);
        if (!self || !pageLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
        last = lastPageOf(*reply);
        // Moved, not shared: sorting them then copies nothing, and nothing is left to free here.
        if (reply->data && reply->data->messages) rows = std::move(reply->data->messages->data);
        members = reply->data ? reply->data->members : QList<Member>{};
    } else {
        auto reply = co_await _chatService->fetchShowChatPrivate(room, number);
        if (!self || !pageLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
        last = lastPageOf(*reply);
        if (reply->data && reply->data->messages) rows = std::move(reply->data->messages->data);
    }
    // A reply for a room the user has left since would show the wrong messages.
    if (idChat() != room || typeChat() != kind) co_return;

    const bool merge = page() >= 2;
    auto ordering = orderedPage(merge ? listMessage() : QList<Message>{}, std::move(rows), merge, now());
    QList<Message> list = co_await std::move(ordering);
    // The room or the page may have changed while a long page was ordered.
    if (!self || !pageLoad_.isLatest(ticket) || idChat() != room || typeChat() != kind) co_return;

    lastPage = last;
    listMessage.assign(std::move(list));

    if (members) {
        QList<QString> ids;
        for (const auto& m : *members) ids.append(m.userId.value_or(QString()));
        listMember.assign(std::move(*members));
        memberUserIds.assign(std::move(ids));
        selectedContactIds.clear();
    }
}

QCoro::Task<> ChatController::fetchShowChatPrivate() { return loadPage(false, page()); }

QCoro::Task<> ChatController::fetchShowChatGroups() { return loadPage(true, page()); }

void ChatController::loadMoreAt(int position) {
    if (page() >= lastPage() || position % kPageStep != 0) return;
    page = page() + 1;
    if (typeChat() == kPrivate) fetchShowChatPrivate();
    else fetchShowChatGroups();
}

QCoro::Task<> ChatController::markRead(bool group, QString room, QString kind) {
    if (!_chatService) co_return;
    QPointer<ChatController> self(this);
    if (room.isNull()) {
        room = idChat();
        kind = typeChat();
    }
    // GCC 12 miscompiles co_await inside a conditional expression: one await per statement.
    std::optional<GlobalResponse> reply;
    if (group) reply = co_await _chatService->fetchReadChatGroups(room);
    else reply = co_await _chatService->fetchReadChatPrivate(room);
    if (!self || !reply || reply->status != true) co_return;
    // The newest page, merged into those loaded: it holds what was just read or sent. It is for
    // the room read, of the kind read, and only while that room is still the one open.
    co_await loadPage(group, 1, room, kind);
    if (!self) co_return;
    if (group) co_await fetchListChatGroups();
    else co_await fetchListChatPrivate();
}

QCoro::Task<> ChatController::fetchReadChatPrivate() { return markRead(false); }

QCoro::Task<> ChatController::fetchReadChatGroups() { return markRead(true); }

// ---- Sends ----

void ChatController::clearReply() {
    isReply = false;
    replyBody = QString();
    replyFile = QString();
    replyMessageId = QString();
}

QCoro::Task<> ChatController::send(bool group, Send kind) {
    if (!_chatService) co_return;
    const bool withFile = kind == Send::File || kind == Send::FileReply;
    if (withFile && !pickedFile()) {
        qDebug() << "error " << "no file picked";
        co_return;
    }
    QPointer<ChatController> self(this);
    const QString project = idProject(), room = idChat(), kindOpen = typeChat(), text = messageController->text();
    const QString parent = replyMessageId(), file = pickedFile().value_or(QString());
    const ChatService& s = *_chatService;

    std::optional<GlobalResponse> reply;
    switch (kind) {
    case Send::Text:
        if (group) reply = co_await s.fetchSentChatGroups(project, room, text);
        else reply = co_await s.fetchSentChatPrivate(project, room, text);
        break;
    case Send::Reply:
        if (group) reply = co_await s.fetchSentReplyChatGroups(parent, project, room, text);
        else reply = co_await s.fetchSentReplyChatPrivate(parent, project, room, text);
        break;
    case Send::File:
        if (group) reply = co_await s.fetchAddFileMessageGroups(project, room, text, file);
        else reply = co_await s.fetchAddFileMessagePrivate(project, room, text, file);
        break;
    case Send::FileReply:
        if (group) reply = co_await s.fetchReplyFileMessageGroups(parent, project, room, text, file);
        else reply = co_await s.fetchReplyFileMessagePrivate(parent, project, room, text, file);
        break;
    }
    if (!self) co_return;
    if (!reply) {
        // The text calls report their own network failure; the file calls are silent.
        if (withFile) {
            qDebug() << "error " << "the file message was not sent";
            qb::Alerts::instance().failed(qb::kUnknownNetworkError);
        }
        co_return;
    }
    // A refusal keeps the text, the file and the reply preview for another try.
    if (reply->status != true) co_return;

    if (withFile) pickedFile = std::nullopt;
    // What was typed while the message went out stays.
    if (messageController->text() == text) messageController->clear();
    isEmojiHidden = true;
    if (kind != Send::File) clearReply();

    // The follow-ups are for the room sent to; its page only while it is still open.
    if (kind == Send::FileReply) {
        co_await loadPage(group, 1, room, kindOpen);
        if (!self) co_return;
        if (group) co_await fetchListChatGroups();
        else co_await fetchListChatPrivate();
        co_return;
    }
    co_await markRead(group, room, kindOpen);
}

QCoro::Task<> ChatController::fetchSentChatPrivate() { return send(false, Send::Text); }
QCoro::Task<> ChatController::fetchSentChatGroups() { return send(true, Send::Text); }
QCoro::Task<> ChatController::fetchSentReplyChatPrivate() { return send(false, Send::Reply); }
QCoro::Task<> ChatController::fetchSentReplyChatGroups() { return send(true, Send::Reply); }
QCoro::Task<> ChatController::fetchAddFileMessagePrivate() { return send(false, Send::File); }
QCoro::Task<> ChatController::fetchAddFileMessageGroups() { return send(true, Send::File); }
QCoro::Task<> ChatController::fetchReplyFileMessagePrivate() { return send(false, Send::FileReply); }
QCoro::Task<> ChatController::fetchReplyFileMessageGroups() { return send(true, Send::FileReply); }

void ChatController::pickImageFile(QWidget* parent) {
    if (!parent) parent = QApplication::activeWindow();
    const QStringList picked = qb::Desktop::instance().pickFiles(parent, QString(), pickableExtensions(), false);
    if (!picked.isEmpty()) pickedFile = picked.first();
}

// ---- New private chats ----

void ChatController::openPrivateRoom(const Room& room) {
    page = 1;
    idChat = room.id.value_or(QString());
    idProject = room.project ? room.project->id.value_or(QString()) : QString();
    typeChat = kPrivate;
    isEmptyChat = false;
    const auto* user = otherUser(room, idUser());
    const QString name = user ? user->name.value_or(QString()) : QString();
    titleChat = !name.isEmpty() ? name : (user ? user->email.value_or(QString()) : QString());
    iconChat = user ? user->picture.value_or(QString()) : QString();
}

QCoro::Task<> ChatController::fetchAddChatPrivate() {
    if (!_chatService) co_return;
    QPointer<ChatController> self(this);
    const QString userId = selectedUserId();
    auto withUser = [&userId](const QList<Room>& rooms) {
        for (int i = 0; i < rooms.size(); ++i)
            for (const auto& m : rooms[i].members)
                if (!userId.isEmpty() && m.userId && *m.userId == userId) return i;
        return -1;
    };

    co_await fetchListChatPrivate();
    if (!self) co_return;
    int at = withUser(listChatPrivate());
    std::optional<Room> room;
    if (at >= 0) {
        isLoadingChat = true;
        selectedIndex = at;
        room = listChatPrivate.at(at);
    } else {
        // A room with the user may exist without any message yet; only when none does is one made.
        auto found = [&] {
            at = withUser(listChatPrivateAll());
            if (at >= 0) return std::optional<Room>(listChatPrivateAll.at(at));
            at = withUser(privateRoomsReceived_);
            return at >= 0 ? std::optional<Room>(privateRoomsReceived_.at(at)) : std::nullopt;
        };
        room = found();
        if (!room && !userId.isEmpty()) {
            co_await _chatService->fetchAddChatPrivate(userId);
            if (!self) co_return;
            co_await fetchListChatPrivate();
            if (!self) co_return;
            room = found();
        }
        isLoadingChat = true;
        selectedIndex = kNoRow;
        if (!room) {
            endFailedOpening();
            co_return;
        }
    }
    openPrivateRoom(*room);
    co_await fetchReadChatPrivate();
    if (!self) co_return;
    isLoadingChat = false;
}

// ---- Contacts and members ----

QCoro::Task<> ChatController::fetchListContact() {
    if (!_contactService) co_return;
    QPointer<ChatController> self(this);
    const int ticket = contactLoad_.begin();
    const auto reply = co_await _contactService->fetchListContact(kContactPageSize);
    if (!self || !contactLoad_.isLatest(ticket) || !reply || reply->status != true) co_return;
    listContact.assign(reply->data ? reply->data->data : QList<Contact>{});
    findContactList();
}

const QList<ChatController::Contact>& ChatController::findContactList() {
    const QString q = searchContactController ? searchContactController->text().toLower() : QString();
    QList<Contact> found;
    for (const auto& c : listContact()) {
        if (q.isEmpty()) {
            found.append(c);
            continue;
        }
        if (!c.user) continue;
        if ((c.user->email && c.user->email->toLower().contains(q)) ||
            (c.user->name && c.user->name->toLower().contains(q)))
            found.append(c);
    }
    listContactFiltered.assign(std::move(found));
    return listContactFiltered();
}

QCoro::Task<> ChatController::fetchAddMemberGroups() {
    if (!_chatService) co_return;
    QPointer<ChatController> self(this);
    const auto reply = co_await _chatService->fetchAddMemberGroups(idProject(), selectedContactIds());
    if (!self) co_return;
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(kAddParticipantsDone);
        fetchReadChatGroups();
        co_return;
    }
    // The service stays silent here, so a failure of any kind (no reply, a status outside its
    // range, a refusal) is said once.
    qb::Alerts::instance().failed(reply ? reply->message.value_or(qb::kUnknownNetworkError) : qb::kUnknownNetworkError);
}
