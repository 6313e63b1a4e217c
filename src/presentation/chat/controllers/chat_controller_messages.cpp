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

// `rows` merged by id into `shown` and sorted by time, `now` for those without one.
QList<ChatController::Message> merged(QList<ChatController::Message> shown, const QList<ChatController::Message>& rows,
                                      const QDateTime& now) {
    mergeById(shown, rows);
    ChatController::sortMessages(shown, now);
    return shown;
}

QCoro::Task<QList<ChatController::Message>> orderedPage(QList<ChatController::Message> shown,
                                                        QList<ChatController::Message> rows, QDateTime now) {
    const qsizetype items = shown.size() + rows.size();
    return qb::inPlaceOrOnWorker(items, kOrderedInPlace,
                                 [list = std::move(shown), page = std::move(rows), now]() mutable {
                                     return merged(std::move(list), page, now);
                                 });
}

template <class Page>
int lastPageOf(const Page& reply) {
    if (!reply.data || !reply.data->messages || !reply.data->messages->lastPage) return 1;
    return *reply.data->messages->lastPage;
}

}  // namespace

// ---- Pages and read marks ----

QCoro::Task<> ChatController::loadPage(qb::RecordTicket life, bool group, int number) {
    if (!_chatService || !life.lives()) co_return;
    const QString id = room().idChat();
    QList<Message> rows;
    std::optional<QList<Member>> members;
    int last = 1;
    // Every page of the room still open counts, in whatever order they come: each is merged by
    // id into those already shown. Only a page of a room left since (or opened again) is dropped.
    if (group) {
        auto reply = co_await _chatService->fetchShowChatGroups(id, number);
        if (!life.lives()) co_return;
        if (!reply || reply->status != true) co_return;
        last = lastPageOf(*reply);
        // Moved out of the reply, not copied: nothing of it is left to free here.
        if (reply->data && reply->data->messages) rows = std::move(reply->data->messages->data);
        members = reply->data ? reply->data->members : QList<Member>{};
    } else {
        auto reply = co_await _chatService->fetchShowChatPrivate(id, number);
        if (!life.lives()) co_return;
        if (!reply || reply->status != true) co_return;
        last = lastPageOf(*reply);
        if (reply->data && reply->data->messages) rows = std::move(reply->data->messages->data);
    }

    const QList<Message> shown = room().listMessage();
    auto ordering = orderedPage(shown, rows, now());
    QList<Message> list = co_await std::move(ordering);
    if (!life.lives()) co_return;
    // Another page landed while this long one was ordered: merged into that list instead.
    if (!shown.isSharedWith(room().listMessage())) list = merged(room().listMessage(), rows, now());

    room().lastPage.set(life, last);
    room().listMessage.assign(life, std::move(list));

    if (members) {
        QList<QString> ids;
        for (const auto& m : *members) ids.append(m.userId.value_or(QString()));
        room().listMember.assign(life, std::move(*members));
        room().memberUserIds.assign(life, std::move(ids));
        room().selectedContactIds.clear(life);
    }
}

QCoro::Task<> ChatController::fetchShowChatPrivate() { return loadPage(room().ticket(), false, room().page()); }

QCoro::Task<> ChatController::fetchShowChatGroups() { return loadPage(room().ticket(), true, room().page()); }

void ChatController::loadMoreAt(int position) {
    ChatRoomState& s = room();
    if (s.page() >= s.lastPage() || position % kPageStep != 0) return;
    s.page.set(s.ticket(), s.page() + 1);
    if (s.typeChat() == kPrivate) fetchShowChatPrivate();
    else fetchShowChatGroups();
}

QCoro::Task<> ChatController::markRead(qb::RecordTicket life, bool group, QString id) {
    if (!_chatService) co_return;
    const qb::OwnTicket alive = own_.ticket();
    // GCC 12 miscompiles co_await inside a conditional expression: one await per statement.
    std::optional<GlobalResponse> reply;
    if (group) reply = co_await _chatService->fetchReadChatGroups(id);
    else reply = co_await _chatService->fetchReadChatPrivate(id);
    if (!alive.lives()) co_return;
    if (!reply || reply->status != true) co_return;
    // The newest page, merged into those loaded: it holds what was just read or sent. It is
    // dropped when another room opened meanwhile; the room list, the controller's own, still
    // shows the mark.
    co_await loadPage(life, group, 1);
    if (!alive.lives()) co_return;
    if (group) co_await fetchListChatGroups();  // unguarded: the list guards its own reply, nothing follows
    else co_await fetchListChatPrivate();  // unguarded: the list guards its own reply, nothing follows
}

QCoro::Task<> ChatController::fetchReadChatPrivate() { return markRead(room().ticket(), false, room().idChat()); }

QCoro::Task<> ChatController::fetchReadChatGroups() { return markRead(room().ticket(), true, room().idChat()); }

// ---- Sends ----

void ChatController::clearReply(const qb::RecordTicket& life) {
    ChatRoomState& s = room();
    s.isReply.set(life, false);
    s.replyBody.set(life, QString());
    s.replyFile.set(life, QString());
    s.replyMessageId.set(life, QString());
}

void ChatController::cancelReply() { clearReply(room().ticket()); }

QCoro::Task<> ChatController::send(bool group, Send kind) {
    if (!_chatService) co_return;
    const bool withFile = kind == Send::File || kind == Send::FileReply;
    if (withFile && !pickedFile()) {
        qDebug() << "error " << "no file picked";
        co_return;
    }
    // The room sent to: its reply preview, picker and reloads only while it is still open.
    const qb::RecordTicket life = room().ticket();
    const qb::OwnTicket alive = own_.ticket();
    const ChatRoomState& r = room();
    const QString project = r.idProject(), id = r.idChat(), text = messageController->text();
    const QString parent = r.replyMessageId(), file = pickedFile().value_or(QString());
    const ChatService& s = *_chatService;

    std::optional<GlobalResponse> reply;
    switch (kind) {
    case Send::Text:
        if (group) reply = co_await s.fetchSentChatGroups(project, id, text);  // unguarded: the send's own outcome
        else reply = co_await s.fetchSentChatPrivate(project, id, text);  // unguarded: the send's own outcome
        break;
    case Send::Reply:
        if (group) reply = co_await s.fetchSentReplyChatGroups(parent, project, id, text);  // unguarded: the send's own outcome
        else reply = co_await s.fetchSentReplyChatPrivate(parent, project, id, text);  // unguarded: the send's own outcome
        break;
    case Send::File:
        if (group) reply = co_await s.fetchAddFileMessageGroups(project, id, text, file);  // unguarded: the send's own outcome
        else reply = co_await s.fetchAddFileMessagePrivate(project, id, text, file);  // unguarded: the send's own outcome
        break;
    case Send::FileReply:
        if (group) reply = co_await s.fetchReplyFileMessageGroups(parent, project, id, text, file);  // unguarded: the send's own outcome
        else reply = co_await s.fetchReplyFileMessagePrivate(parent, project, id, text, file);  // unguarded: the send's own outcome
        break;
    }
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
    if (!alive.lives()) co_return;

    // What was sent is taken out of the input, whatever room is open now; what was typed or
    // picked while it went out stays.
    if (withFile && pickedFile() == file) pickedFile = std::nullopt;
    if (messageController->text() == text) messageController->clear();
    // The room's own state only while it is still open: a dead ticket writes nothing.
    room().isEmojiHidden.set(life, true);
    if (kind != Send::File) clearReply(life);

    // The room sent to is read and listed again; its page lands only while it is still open.
    if (kind == Send::FileReply) {
        co_await loadPage(life, group, 1);
        if (!alive.lives()) co_return;
        if (group) co_await fetchListChatGroups();  // unguarded: the list guards its own reply, nothing follows
        else co_await fetchListChatPrivate();  // unguarded: the list guards its own reply, nothing follows
        co_return;
    }
    co_await markRead(life, group, id);  // unguarded: the read mark guards its own replies, nothing follows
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

ChatController::Opening ChatController::privateOpening(const Room& room) const {
    const auto* user = otherUser(room, idUser());
    const QString name = user ? user->name.value_or(QString()) : QString();
    return {kPrivate, room.id.value_or(QString()), room.project ? room.project->id.value_or(QString()) : QString(),
            !name.isEmpty() ? name : (user ? user->email.value_or(QString()) : QString()),
            user ? user->picture.value_or(QString()) : QString()};
}

QCoro::Task<> ChatController::fetchAddChatPrivate() {
    if (!_chatService) co_return;
    // A room the user opens meanwhile is the newer choice: this one then opens nothing.
    const qb::RecordTicket life = room().ticket();
    const QString userId = selectedUserId();
    auto withUser = [&userId](const QList<Room>& rooms) {
        for (int i = 0; i < rooms.size(); ++i)
            for (const auto& m : rooms[i].members)
                if (!userId.isEmpty() && m.userId && *m.userId == userId) return i;
        return -1;
    };
    // A room with the user may exist without any message yet; only when none does is one made.
    auto received = [&withUser](const QList<Room>& listed, const QList<Room>& all) -> std::optional<Room> {
        int at = withUser(listed);
        if (at >= 0) return listed.at(at);
        at = withUser(all);
        return at >= 0 ? std::optional<Room>(all.at(at)) : std::nullopt;
    };

    co_await fetchListChatPrivate();
    if (!life.lives()) co_return;
    std::optional<Room> found;
    const int at = withUser(listChatPrivate());
    if (at >= 0) {
        selectedIndex = at;
        found = listChatPrivate.at(at);
    } else {
        found = received(listChatPrivateAll(), privateRoomsReceived_);
        if (!found && !userId.isEmpty()) {
            co_await _chatService->fetchAddChatPrivate(userId);
            if (!life.lives()) co_return;
            co_await fetchListChatPrivate();
            if (!life.lives()) co_return;
            found = received(listChatPrivateAll(), privateRoomsReceived_);
        }
        selectedIndex = kNoRow;
        if (!found) {
            endFailedOpening();
            co_return;
        }
    }
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    Opening opening = privateOpening(*found);
    co_await enterRoom(std::move(opening), false);  // unguarded: the opening's own chain, nothing follows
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
    const qb::RecordTicket life = room().ticket();
    const QString project = room().idProject();
    const QList<QString> chosen = room().selectedContactIds();
    const auto reply = co_await _chatService->fetchAddMemberGroups(project, chosen);  // unguarded: the addition's own outcome
    if (reply && reply->status == true) {
        qb::Alerts::instance().success(kAddParticipantsDone);
        // The members shown are reloaded only for the room still open.
        if (!life.lives()) co_return;
        markRead(life, true, room().idChat());
        co_return;
    }
    // The service stays silent here, so a failure of any kind (no reply, a status outside its
    // range, a refusal) is said once.
    qb::Alerts::instance().failed(reply ? reply->message.value_or(qb::kUnknownNetworkError) : qb::kUnknownNetworkError);
}
