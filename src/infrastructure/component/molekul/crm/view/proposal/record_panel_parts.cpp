/*
 * Builds the round chat button that record panels place in their header band; the caller hands
 * over the action and must give the unparented button an owner.
 */
#include "infrastructure/component/molekul/crm/view/proposal/record_panel_parts.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"

#include <QToolButton>

namespace recordpanel {

QToolButton* chatButton(const QString& objectName, std::function<void()> open) {
    auto* chat = new QToolButton;
    chat->setObjectName(objectName);
    chat->setAutoRaise(true);
    chat->setFixedSize(34, 34);
    chat->setIconSize(QSize(22, 22));
    // One flag taken from `open` drives the enabled state, cursor, icon colour and connection, so
    // they cannot disagree.
    const bool room = bool(open);
    // Without a chat room there is nothing to open: the icon is dimmed and inert.
    chat->setEnabled(room);
    chat->setCursor(room ? Qt::PointingHandCursor : Qt::ArrowCursor);
    chat->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_movechat.svg"), 22,
                                    room ? QColor(Qt::white) : KitColor::argb(KitColor::grey), 2.0)));
    // The radius of 17 is half the fixed side of 34, which makes the hover fill a circle; change
    // both together.
    chat->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:17px}"
                                       "QToolButton:hover{background:rgba(255,255,255,30)}"
                                       "QToolButton:disabled{background:transparent}"));
    if (room) QObject::connect(chat, &QToolButton::clicked, chat, std::move(open));
    return chat;
}

}  // namespace recordpanel
