/*
 * Builds the chat page in a shared frame and ties the app bar's loading state to a controller
 * found in the registry. Three flags feed one callback that recomputes the whole state, so one
 * load ending cannot hide another still running. Without a controller only the frame is built and
 * body() stays null.
 */
#include "presentation/chat/chat_screen.h"

#include "infrastructure/component/organism/chat/organism_chat.h"
#include "infrastructure/component/organism/global/global_app_bar.h"
#include "infrastructure/component/organism/global/global_page.h"
#include "platform/registry.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QVBoxLayout>

ChatScreen::ChatScreen(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("chatScreen"));
    controller_ = qb::Registry::instance().find<ChatController>();
    auto* column = GlobalPage::frame(this, {});
    appBar_ = findChild<GlobalAppBar*>();
    ChatController* c = controller_;
    if (!c) return;
    // Busy while either room list loads or a room opens: every way back waits.
    auto busy = [this, c] {
        if (appBar_) appBar_->setLoading(c->isLoadingPrivate() || c->isLoadingGroups() || c->room().isLoadingChat());
    };
    c->isLoadingPrivate.listen(this, busy);
    c->isLoadingGroups.listen(this, busy);
    c->room().isLoadingChat.listen(this, busy);
    // Run once now, so a load already under way shows at once.
    busy();
    body_ = new OrganismChat(c);
    column->addWidget(body_, 1);
}
