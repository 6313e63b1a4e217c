/*
 * Turns the JSON reply of a room list into typed records and back. The reply's fromJson starts at
 * the envelope and follows each record's `fields` table down through the rooms to their members,
 * last messages and project; toJson walks the same tables. Texts are optional, so a reader must
 * test them before use. The two user aliases have the same keys and differ only in their tag,
 * which keeps a room member's user and a message sender's or reader's user distinct types.
 */
#pragma once
// The rooms of the signed-in user, private or group: the reply of both room-list calls.
#include "datalayers/models/chat/chat_records.h"

namespace chat::list_chat {

using PurpleUser = ChatUser<struct PurpleUserTag>;
using ReadByUser = ChatUser<struct ReadByUserTag>;
using MemberElement = ChatRoomMember<PurpleUser>;
using ReadByClass = ChatMember<ReadByUser>;

// The room's last message; its `parent` stays the raw value the server sent.
struct LastMessage {
    Text id;
    Text projectChatRoomMemberId;
    Text body;
    Text file;
    Text createdBy;
    qb::Any updatedBy;
    Text createdAt;
    qb::Any updatedAt;
    qb::Any messageId;
    Text laravelThroughKey;
    // The sender has the same record type as the entries of `readBy`, despite the alias's name.
    std::optional<ReadByClass> member;
    qb::Any parent;
    QList<ReadByClass> readBy;
    // A member added above also needs an entry here, since reading and writing go by this table.
    static constexpr auto fields = std::tuple{
        qb::field("id", &LastMessage::id),
        qb::field("project_chat_room_member_id", &LastMessage::projectChatRoomMemberId),
        qb::field("body", &LastMessage::body),
        qb::field("file", &LastMessage::file),
        qb::field("created_by", &LastMessage::createdBy),
        qb::field("updated_by", &LastMessage::updatedBy),
        qb::field("created_at", &LastMessage::createdAt),
        qb::field("updated_at", &LastMessage::updatedAt),
        qb::field("message_id", &LastMessage::messageId),
        qb::field("laravel_through_key", &LastMessage::laravelThroughKey),
        qb::field("member", &LastMessage::member),
        qb::field("parent", &LastMessage::parent),
        qb::field("read_by", &LastMessage::readBy)};
};

// The lead, bid or project a room belongs to; `status` says which number names it.
struct Project {
    Text id;
    Text leadNo;
    // Unlike `leadNo`, this and `projectNo` accept more than text, so check the kind held before
    // showing them.
    qb::Any bidNo;
    qb::Any projectNo;
    Text clientName;
    Text status;
    Text statusSub;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Project::id),
        qb::field("lead_no", &Project::leadNo),
        qb::field("bid_no", &Project::bidNo),
        qb::field("project_no", &Project::projectNo),
        qb::field("client_name", &Project::clientName),
        qb::field("status", &Project::status),
        qb::field("status_sub", &Project::statusSub)};
};

// A room.
struct Datum {
    Text id;
    Text projectId;
    Text type;
    Text name;
    Text image;
    Text createdBy;
    qb::Any updatedBy;
    Text createdAt;
    qb::Any updatedAt;
    QList<MemberElement> members;
    // latest() points into this list: for [A, B] it yields A, and the pointer holds only while the
    // room lives and the list is unchanged.
    QList<LastMessage> lastMessage;
    std::optional<Project> project;
    static constexpr auto fields = std::tuple{
        qb::field("id", &Datum::id),
        qb::field("project_id", &Datum::projectId),
        qb::field("type", &Datum::type),
        qb::field("name", &Datum::name),
        qb::field("image", &Datum::image),
        qb::field("created_by", &Datum::createdBy),
        qb::field("updated_by", &Datum::updatedBy),
        qb::field("created_at", &Datum::createdAt),
        qb::field("updated_at", &Datum::updatedAt),
        qb::field("members", &Datum::members),
        qb::field("last_message", &Datum::lastMessage),
        qb::field("project", &Datum::project)};

    // The room's last message: the first element the server sent, or none.
    const LastMessage* latest() const { return lastMessage.isEmpty() ? nullptr : &lastMessage.first(); }
};

// `data` is the list itself, not an optional, so there is no separate state for a reply without
// rooms.
struct ListChatResponseModel : ChatReply<ListChatResponseModel, QList<Datum>> {};

}  // namespace chat::list_chat

namespace chat {
using ListChatResponseModel = list_chat::ListChatResponseModel;
}
