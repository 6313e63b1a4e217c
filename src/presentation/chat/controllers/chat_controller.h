#pragma once
// The one controller of "/chat": the two room lists and their search, the open room with its
// message pages, read marks, the eight sends, the picked file, new private chats, the contacts of
// the contact dialogs and the members of a group room. Views read its fields and call its
// operations; nothing here polls.
#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/chat_view_response_model.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "datalayers/models/contact/list_contact_response.h"
#include "datalayers/service/local/cache_manager.h"
#include "platform/controller.h"
#include "platform/latest_load.h"
#include "platform/rx.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>

#include <functional>

class ChatService;
class ContactService;
class TextEditingController;
class QWidget;
namespace qb {
class IndexScrollController;
class TabState;
}  // namespace qb

class ChatController : public qb::Controller, public CacheManager {
    Q_OBJECT
public:
    using Room = chat::list_chat::Datum;
    // Group pages carry the same message keys; they are held as this one type.
    using Message = chat::chat_view::Datum;
    using Member = chat::chat_view_groups::MemberElement;
    using Contact = contact::contact_list::Datum;

    static constexpr int kNoRow = 500;
    static constexpr int kPageStep = 100;
    static constexpr int kContactPageSize = 100;
    static inline const QString kPrivate = QStringLiteral("Private");
    static inline const QString kGroups = QStringLiteral("Groups");
    static inline const QString kFindChat = QStringLiteral("Find Chat");
    static inline const QString kRoomNotFound = QStringLiteral("Chat room not found");
    static inline const QString kAddParticipantsDone = QStringLiteral("Add participants Successful");
    // The extensions the attach button offers, in the order the picker lists them.
    static const QStringList& pickableExtensions();

    ChatController();
    ~ChatController() override;

    qb::Rx<QString> userRole;
    qb::TabState* controllerListChat = nullptr;
    ChatService* _chatService = nullptr;
    ContactService* _contactService = nullptr;
    qb::Rx<bool> isLoadingChat{false};
    qb::Rx<bool> isEmptyChat{true};
    qb::Rx<bool> isEmojiHidden{true};
    qb::Rx<int> selectedIndex{kNoRow};
    qb::Rx<QString> idUser;
    qb::Rx<bool> isPrivateTab{true};
    TextEditingController* searchController = nullptr;
    qb::RxList<Room> listChatPrivate;
    qb::RxList<Room> listChatPrivateAll;
    qb::RxList<Contact> listContact;
    qb::RxList<Contact> listContactFiltered;
    qb::Rx<QString> selectedUserId;
    // Each contact dialog puts a new field here when it opens.
    TextEditingController* searchContactController = nullptr;
    qb::RxList<Message> listMessage;
    qb::RxList<Member> listMember;
    qb::RxList<QString> memberUserIds;
    qb::RxList<QString> selectedContactIds;
    qb::Rx<QString> typeChat;
    qb::Rx<QString> idChat;
    qb::Rx<QString> idProject;
    qb::Rx<QString> titleChat;
    qb::Rx<QString> iconChat;
    TextEditingController* messageController = nullptr;
    // A local path.
    qb::Rx<std::optional<QString>> pickedFile;
    qb::RxList<Room> listChatGroups;
    qb::RxList<Room> listChatGroupsAll;
    qb::Rx<QString> replyName;
    qb::Rx<QString> replyBody;
    qb::Rx<QString> replyFile;
    qb::Rx<bool> isReply{false};
    qb::Rx<QString> replyMessageId;
    qb::Rx<QString> isNotif;
    qb::Rx<int> page{1};
    qb::Rx<int> lastPage{0};
    qb::Rx<int> tabIndex{0};
    qb::IndexScrollController* scrollMessageController = nullptr;
    qb::IndexScrollController* scrollGroupsController = nullptr;
    qb::Rx<bool> isLoadingPrivate{false};
    qb::Rx<bool> isLoadingGroups{false};

    void onInit() override;
    void onReady() override;
    // The deep link of onReady, awaitable.
    QCoro::Task<> openFromRoute(QVariantMap arguments);

    // ---- Room lists ----
    QCoro::Task<> fetchListChatPrivate();
    QCoro::Task<> fetchListChatGroups();
    void findChat(const QString& text);
    void refreshSearch();
    void scrollToIndex(int index);
    void scrollToIndexGrups(int index);

    // ---- The open room ----
    QCoro::Task<> fetchShowChatPrivate();
    QCoro::Task<> fetchShowChatGroups();
    QCoro::Task<> fetchReadChatPrivate();
    QCoro::Task<> fetchReadChatGroups();
    // The message list calls this for the position it builds; every 100th position asks for the
    // next older page while there is one.
    void loadMoreAt(int position);

    QCoro::Task<> fetchSentChatPrivate();
    QCoro::Task<> fetchSentChatGroups();
    QCoro::Task<> fetchSentReplyChatPrivate();
    QCoro::Task<> fetchSentReplyChatGroups();
    QCoro::Task<> fetchAddFileMessagePrivate();
    QCoro::Task<> fetchAddFileMessageGroups();
    QCoro::Task<> fetchReplyFileMessagePrivate();
    QCoro::Task<> fetchReplyFileMessageGroups();
    void pickImageFile(QWidget* parent = nullptr);

    // ---- Contacts and members ----
    QCoro::Task<> fetchAddChatPrivate();
    QCoro::Task<> fetchListContact();
    const QList<Contact>& findContactList();
    QCoro::Task<> fetchAddMemberGroups();

    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls);

    // The order keys, exposed for the views and tests: rooms newest last message first (no
    // message: after those, as received), messages oldest first (no readable date: now).
    static void sortRooms(QList<Room>& rooms, const QDateTime& now);
    static void sortMessages(QList<Message>& messages, const QDateTime& now);
    // The pane title of a group room: its record number, one space, the client name.
    static QString groupTitle(const Room& room);
    // The member a private room is named after: the first who is not `ownId`, else the first.
    static const chat::list_chat::PurpleUser* otherUser(const Room& room, const QString& ownId);

    // Tests fix the clock of the sorts.
    static void setClock(std::function<QDateTime()> clock);
    // The time of the sorts and the day labels: the clock tests fix, else now.
    static QDateTime now();

private:
    enum class Send { Text, Reply, File, FileReply };
    // For `room` of `kind` (the open one when null); a page for a room no longer open is dropped.
    QCoro::Task<> loadPage(bool group, int number, QString room = QString(), QString kind = QString());
    QCoro::Task<> markRead(bool group, QString room = QString(), QString kind = QString());
    QCoro::Task<> send(bool group, Send kind);
    void onTabSettled(int index);
    void openPrivateRoom(const Room& room);
    void endFailedOpening();
    void clearReply();

    // Every private room of the last list reply, those without a message too: "Start Message"
    // opens a room that has none yet, which the lists do not show.
    QList<Room> privateRoomsReceived_;
    qb::LatestLoad privateLoad_;
    qb::LatestLoad groupsLoad_;
    qb::LatestLoad pageLoad_;
    qb::LatestLoad contactLoad_;
};
