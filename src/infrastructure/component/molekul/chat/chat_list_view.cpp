/*
 * Builds the panel from a dark header and two stacked room lists, and ties it to the controller in
 * both directions. Typed text goes to the controller's search text and on to findChat, while a
 * change made on the controller's side comes back into the field. The tab state drives the stack,
 * and once a tab settles its index is stored in the controller and the search is refreshed. With a
 * null controller the widgets are still built, but none of these links is made.
 */
#include "infrastructure/component/molekul/chat/chat_list_view.h"

#include "infrastructure/component/atom/tabbar/kit_tab_bar.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/chat/chat_room_list_view.h"
#include "infrastructure/component/molekul/chat/new_message_dialog.h"
#include "platform/tab_state.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "infrastructure/component/atom/label/kit_label.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

ChatListView::ChatListView(ChatController* controller, QWidget* parent) : QWidget(parent), controller_(controller) {
    setObjectName(QStringLiteral("ChatListView"));
    setFixedWidth(kWidth);
    // A plain child widget paints no background of its own; auto-fill makes it paint the palette's
    // Window colour set below.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::white));
    setPalette(pal);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    // buildHeader reads controller_, which the initializer list has already set by now.
    column->addWidget(buildHeader());

    auto* tabs = new KitTabBar({QStringLiteral("Private"), QStringLiteral("Group")});
    tabs->setObjectName(QStringLiteral("chatTabs"));
    tabs->addTo(column);
    tabs_ = tabs;

    // Only the tab bar (or the controller's selector) changes the shown list: there is no swipe.
    bodies_ = new QStackedWidget;
    bodies_->setObjectName(QStringLiteral("chatTabView"));
    private_ = new ChatListPrivateView(controller);
    groups_ = new ChatListGroupsView(controller);
    // The pages go in the order of the tab labels, private at 0 and group at 1, because one tab
    // index selects both. Swapping these two lines would show the wrong list under each tab.
    bodies_->addWidget(private_);
    bodies_->addWidget(groups_);
    column->addWidget(bodies_, 1);

    qb::TabState* state = controller ? controller->controllerListChat : nullptr;
    if (!state) return;
    tabs->follow(state, bodies_);
    connect(state, &qb::TabState::settled, this, [this](int i) {
        // The panel can outlive the controller, whose QPointer then reads null, so handlers that
        // run later test it again.
        if (!controller_) return;
        // The index is stored first, so that the refreshed search already finds the new tab in the
        // controller.
        controller_->tabIndex = i;
        controller_->refreshSearch();
    });
}

QWidget* ChatListView::buildHeader() {
    auto* header = new QWidget;
    header->setObjectName(QStringLiteral("chatListHeader"));
    header->setAutoFillBackground(true);
    QPalette pal = header->palette();
    pal.setColor(QPalette::Window, KitColor::argb(KitColor::darkText));
    header->setPalette(pal);
    auto* column = new QVBoxLayout(header);
    column->setContentsMargins(16, 12, 12, 14);
    column->setSpacing(10);

    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 0, 0, 0);
    auto* heading = new KitLabel(QStringLiteral("Chats"));
    heading->setObjectName(QStringLiteral("chatListHeading"));
    headingB2.copyWith(KitColor::white).applyTo(heading);
    row->addWidget(heading);
    row->addStretch();
    add_ = new QToolButton;
    add_->setObjectName(QStringLiteral("chatNewMessageButton"));
    add_->setAutoRaise(true);
    add_->setCursor(Qt::PointingHandCursor);
    add_->setFixedSize(32, 32);
    add_->setIcon(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_add.svg"), 24, KitColor::argb(KitColor::white), 2.0)));
    add_->setIconSize(QSize(24, 24));
    add_->setStyleSheet(QStringLiteral("QToolButton{border:none;border-radius:16px}QToolButton:hover{background:rgba(255,255,255,30)}"));
    // The header keeps its height when "+" hides on the Group tab.
    QSizePolicy keep = add_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    add_->setSizePolicy(keep);
    connect(add_, &QToolButton::clicked, this, &ChatListView::openNewMessage);
    row->addWidget(add_);
    column->addLayout(row);

    search_ = new QLineEdit;
    search_->setObjectName(QStringLiteral("chatSearchField"));
    search_->setPlaceholderText(QStringLiteral("Search Chats"));
    search_->addAction(QIcon(Assets::svg(QStringLiteral("assets/icons/ic_search.svg"), 20, KitColor::argb(KitColor::white), 2.0)),
                       QLineEdit::LeadingPosition);
    search_->setFixedHeight(40);
    regular4.copyWith(KitColor::white).applyTo(search_);
    search_->setStyleSheet(QStringLiteral("QLineEdit{background:rgba(255,255,255,30);border:none;border-radius:8px;"
                                          "padding:0 8px;color:white}"));
    QPalette fieldPal = search_->palette();
    fieldPal.setColor(QPalette::PlaceholderText, KitColor::withOpacity(KitColor::white, 0.7));
    search_->setPalette(fieldPal);
    column->addWidget(search_);

    if (ChatController* c = controller_) {
        TextEditingController* text = c->searchController;
        // Filled before textChanged is connected, so taking over an existing search text does not
        // start a search by itself.
        search_->setText(text->text());
        connect(search_, &QLineEdit::textChanged, this, [this](const QString& t) {
            if (!controller_) return;
            controller_->searchController->setText(t);
            controller_->findChat(t);
        });
        connect(text, &TextEditingController::textChanged, search_, [this](const QString& t) {
            // The comparison ends the round trip: a typed letter goes to the controller and comes
            // back equal to the field. It also protects the caret, since setText on a QLineEdit
            // moves it to the end, which would disturb typing in the middle of a word.
            if (search_->text() != t) search_->setText(t);
        });
        auto plus = [this] {
            if (controller_) add_->setVisible(controller_->isPrivateTab());
        };
        c->isPrivateTab.listen(this, plus);
        // Run once by hand so that the button starts out right for the current tab, without
        // waiting for a change.
        plus();
    }
    return header;
}

void ChatListView::openNewMessage() {
    ChatController* c = controller_;
    if (!c) return;
    c->fetchListContact();
    // Each opening starts with an empty search; the load, when it lands, filters with it.
    NewMessageBody::freshSearch(c);
    NewMessageBody::open(c);
}
