/*
 * Sets the room list and the room pane side by side with a one-pixel line between them; both get
 * the same controller and are not linked to each other here.
 */
#include "infrastructure/component/organism/chat/organism_chat.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/molekul/chat/chat_list_view.h"
#include "infrastructure/component/molekul/chat/chat_view.h"

#include <QHBoxLayout>

OrganismChat::OrganismChat(ChatController* controller, QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("OrganismChat"));
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(0);
    list_ = new ChatListView(controller);
    row->addWidget(list_);
    auto* divider = new QWidget;
    divider->setFixedWidth(1);
    // A plain QWidget does not paint its palette's window colour by itself; without this the line
    // would not show.
    divider->setAutoFillBackground(true);
    QPalette pal = divider->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::lightGrey));
    divider->setPalette(pal);
    row->addWidget(divider);
    pane_ = new ChatView(controller);
    // Only the pane has a stretch, so it takes the extra width when the window grows.
    row->addWidget(pane_, 1);
}
