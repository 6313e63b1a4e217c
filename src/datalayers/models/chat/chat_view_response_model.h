#pragma once
// One page of a private room's messages.
#include "datalayers/models/chat/chat_records.h"

namespace chat::chat_view {

using User = ChatUser<struct UserTag>;
using Member = ChatMember<User>;
using Datum = ChatMessage<Member>;
using Link = ChatPageLink<struct LinkTag>;
// The private page's next page is a URL text.
using Messages = ChatMessagePage<Datum, Link, Text>;

struct Data {
    std::optional<Messages> messages;
    static constexpr auto fields = std::tuple{qb::field("messages", &Data::messages)};
};

struct ChatViewResponseModel : ChatReply<ChatViewResponseModel, std::optional<Data>> {};

}  // namespace chat::chat_view

namespace chat {
using ChatViewResponseModel = chat_view::ChatViewResponseModel;
}
