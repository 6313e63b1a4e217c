#pragma once
// Building blocks of the chat replies. Each reply file instantiates them with records of its own,
// so a `User` or `Datum` of one reply is a different type from its namesake in another.
#include "platform/record.h"

namespace chat {

using Text = std::optional<QString>;

// A user as the chat replies carry one; `Tag` makes each reply's user a type of its own.
template <class Tag>
struct ChatUser {
    Text id;
    Text code;
    Text name;
    Text phone;
    Text email;
    Text picture;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ChatUser::id),       qb::field("code", &ChatUser::code),
        qb::field("name", &ChatUser::name),   qb::field("phone", &ChatUser::phone),
        qb::field("email", &ChatUser::email), qb::field("picture", &ChatUser::picture)};
};

// A room member as sender or reader of a message.
template <class User>
struct ChatMember {
    Text id;
    Text userId;
    Text status;
    std::optional<User> user;
    static constexpr auto fields =
        std::tuple{qb::field("id", &ChatMember::id), qb::field("user_id", &ChatMember::userId),
                   qb::field("status", &ChatMember::status), qb::field("user", &ChatMember::user)};
};

// A member of a room, with the room it belongs to.
template <class User>
struct ChatRoomMember {
    Text id;
    Text projectChatRoomId;
    Text userId;
    Text status;
    std::optional<User> user;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ChatRoomMember::id), qb::field("project_chat_room_id", &ChatRoomMember::projectChatRoomId),
        qb::field("user_id", &ChatRoomMember::userId), qb::field("status", &ChatRoomMember::status),
        qb::field("user", &ChatRoomMember::user)};
};

// A message of a page. `parent` is the message it answers, read by this same table; its chain
// is bounded only by the reply parser's nesting limit.
template <class Member>
struct ChatMessage {
    Text id;
    Text projectChatRoomMemberId;
    Text body;
    Text file;
    Text createdBy;
    qb::Any updatedBy;
    Text createdAt;
    qb::Any updatedAt;
    qb::Any messageId;
    std::optional<Member> member;
    qb::Boxed<ChatMessage, qb::kUnboundedBoxedDepth> parent;
    QList<Member> readBy;
    static constexpr auto fields = std::tuple{
        qb::field("id", &ChatMessage::id),
        qb::field("project_chat_room_member_id", &ChatMessage::projectChatRoomMemberId),
        qb::field("body", &ChatMessage::body),
        qb::field("file", &ChatMessage::file),
        qb::field("created_by", &ChatMessage::createdBy),
        qb::field("updated_by", &ChatMessage::updatedBy),
        qb::field("created_at", &ChatMessage::createdAt),
        qb::field("updated_at", &ChatMessage::updatedAt),
        qb::field("message_id", &ChatMessage::messageId),
        qb::field("member", &ChatMessage::member),
        qb::field("parent", &ChatMessage::parent),
        qb::field("read_by", &ChatMessage::readBy)};
};

template <class Tag>
struct ChatPageLink {
    Text url;
    Text label;
    std::optional<bool> active;
    static constexpr auto fields = std::tuple{qb::field("url", &ChatPageLink::url),
                                              qb::field("label", &ChatPageLink::label),
                                              qb::field("active", &ChatPageLink::active)};
};

// One page of messages: rows and paging keys side by side in one object.
template <class Datum, class Link, class NextPageUrl>
struct ChatMessagePage {
    std::optional<int> currentPage;
    QList<Datum> data;
    Text firstPageUrl;
    std::optional<int> from;
    std::optional<int> lastPage;
    Text lastPageUrl;
    QList<Link> links;
    NextPageUrl nextPageUrl;
    Text path;
    std::optional<int> perPage;
    qb::Any prevPageUrl;
    std::optional<int> to;
    std::optional<int> total;
    static constexpr auto fields = std::tuple{
        qb::field("current_page", &ChatMessagePage::currentPage),
        qb::field("data", &ChatMessagePage::data),
        qb::field("first_page_url", &ChatMessagePage::firstPageUrl),
        qb::field("from", &ChatMessagePage::from),
        qb::field("last_page", &ChatMessagePage::lastPage),
        qb::field("last_page_url", &ChatMessagePage::lastPageUrl),
        qb::field("links", &ChatMessagePage::links),
        qb::field("next_page_url", &ChatMessagePage::nextPageUrl),
        qb::field("path", &ChatMessagePage::path),
        qb::field("per_page", &ChatMessagePage::perPage),
        qb::field("prev_page_url", &ChatMessagePage::prevPageUrl),
        qb::field("to", &ChatMessagePage::to),
        qb::field("total", &ChatMessagePage::total)};
};

// The reply envelope: `status`, `message` and the reply's `data`.
template <class Self, class Data>
struct ChatReply {
    std::optional<bool> status;
    Text message;
    Data data;
    static constexpr auto fields = std::tuple{qb::field("status", &ChatReply::status),
                                              qb::field("message", &ChatReply::message),
                                              qb::field("data", &ChatReply::data)};
    static std::optional<Self> fromJson(const qb::Json& j) { return qb::fromJson<Self>(j); }
    qb::Json toJson() const { return qb::toJson(static_cast<const Self&>(*this)); }
};

}  // namespace chat
