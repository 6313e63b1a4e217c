#pragma once
// One page of a group room's messages, with every member of the room.
#include "datalayers/models/chat/chat_records.h"
#include "datalayers/models/chat/chat_view_response_model.h"

namespace chat::chat_view_groups {

using User = ChatUser<struct UserTag>;
using MemberElement = ChatRoomMember<User>;
// The keys are a private page's: read as its message, the one kind a room holds, so a page of
// messages is read once (off the window's thread when large) and never converted again.
using Datum = chat_view::Datum;
using Link = ChatPageLink<struct LinkTag>;
// The group page's next page may be any value.
using Messages = ChatMessagePage<Datum, Link, qb::Any>;

struct Data {
    QList<MemberElement> members;
    std::optional<Messages> messages;
    static constexpr auto fields =
        std::tuple{qb::field("members", &Data::members), qb::field("messages", &Data::messages)};
};

struct ChatViewGroupsResponseModel : ChatReply<ChatViewGroupsResponseModel, std::optional<Data>> {};

}  // namespace chat::chat_view_groups

namespace chat {
using ChatViewGroupsResponseModel = chat_view_groups::ChatViewGroupsResponseModel;
}
