#pragma once
// The page of "/chat".
#include "presentation/chat/controllers/chat_controller.h"
#include "presentation/placeholder/placeholder_screen.h"

class ChatScreen : public PlaceholderPage<ChatController> {
public:
    ChatScreen() : PlaceholderPage(QStringLiteral("chatScreen"), QStringLiteral("Chat")) {}
};
