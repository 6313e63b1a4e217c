#pragma once
// The open room: what the pane shows of it and the user's reply started in it. Opening a room
// (another, or the same again) empties all of it before the room's first request, and a reply
// taken under the room opened before writes nothing.
#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/chat_view_response_model.h"
#include "platform/state_group.h"

#include <QString>

struct ChatRoomState : qb::Group<ChatRoomState> {
    using Group::Group;
    using Message = chat::chat_view::Datum;
    using Member = chat::chat_view_groups::MemberElement;

    // The pane's faces: no room yet, a room opening, the room.
    qb::GroupRx<bool> isEmptyChat{true};
    qb::GroupRx<bool> isLoadingChat{false};
    qb::GroupRx<QString> typeChat;
    qb::GroupRx<QString> idChat;
    qb::GroupRx<QString> idProject;
    qb::GroupRx<QString> titleChat;
    qb::GroupRx<QString> iconChat;
    // Every page loaded so far, merged by id and oldest first; `page` is the newest asked for.
    qb::GroupRxList<Message> listMessage;
    qb::GroupRx<int> page{1};
    qb::GroupRx<int> lastPage{0};
    // Group rooms: the members of the last page, and the contacts ticked in "Participants".
    qb::GroupRxList<Member> listMember;
    qb::GroupRxList<QString> memberUserIds;
    qb::GroupRxList<QString> selectedContactIds;
    // The reply the user started with a double tap on a bubble of this room.
    qb::GroupRx<bool> isReply{false};
    qb::GroupRx<QString> replyName;
    qb::GroupRx<QString> replyBody;
    qb::GroupRx<QString> replyFile;
    qb::GroupRx<QString> replyMessageId;
    qb::GroupRx<bool> isEmojiHidden{true};
};
