/*
 * Lets the "/chat" route register ChatController, made at its first lookup.
 */
#pragma once
#include "infrastructure/navigation/bindings/lazy_binding.h"
#include "presentation/chat/controllers/chat_controller.h"

struct ChatControllerBinding : LazyBinding<ChatController> {};
