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
#include "platform/open_record.h"
#include "platform/rx.h"
#include "presentation/chat/controllers/chat_room_state.h"

#include <QCoroTask>
#include <QDateTime>
#include <QStringList>

#include <functional>
#include <memory>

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

    // The open room's state (platform/state_group.h): written only under a live ticket of it.
    ChatRoomState& room() const { return *room_; }

    qb::Rx<QString> userRole;
    qb::TabState* controllerListChat = nullptr;
    ChatService* _chatService = nullptr;
    ContactService* _contactService = nullptr;
    // Free: every room list load recomputes it from the room open then.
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
    // Typed text, free: it outlives an opening, and a send clears it only while it still holds
    // what was sent.
    TextEditingController* messageController = nullptr;
    // A local path. Free: the user's pick outlives an opening until a send takes it or the user
    // drops it.
    qb::Rx<std::optional<QString>> pickedFile;
    qb::RxList<Room> listChatGroups;
    qb::RxList<Room> listChatGroupsAll;
    qb::Rx<QString> isNotif;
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
    // What a room is opened with.
    struct Opening {
        QString type;
        QString id;
        QString project;
        QString title;
        QString icon;
    };
    // Opens the room: the one open before ends (its late replies write nothing) and its state,
    // reply preview included, is emptied; the pane waits on the new room from page 1.
    qb::RecordTicket openRoom(const Opening& opening);
    // Opens the room, marks it read as a group or private room (which loads its newest page and the room list of its
    // kind), and ends the waiting face, while it is still the room open.
    QCoro::Task<> enterRoom(Opening opening, bool group);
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
    // The preview's delete icon: reply mode ends; the sender's name stays.
    void cancelReply();

    // ---- Contacts and members ----
    QCoro::Task<> fetchAddChatPrivate();
    QCoro::Task<> fetchListContact();
    const QList<Contact>& findContactList();
    QCoro::Task<> fetchAddMemberGroups();

    QCoro::Task<> downloadAndSaveFiles(QWidget* context, QStringList urls) const;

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
    // Page `number` of the room open under `life`, merged by id into those loaded; dropped once
    // another room (or the same again) opened.
    QCoro::Task<> loadPage(qb::RecordTicket life, bool group, int number);
    // Marks room `id` read; then the newest page of the room open under `life` and the list of
    // its kind.
    QCoro::Task<> markRead(qb::RecordTicket life, bool group, QString id);
    QCoro::Task<> send(bool group, Send kind);
    void onTabSettled(int index);
    Opening privateOpening(const Room& room) const;
    void endFailedOpening();
    void clearReply(const qb::RecordTicket& life);

    qb::OpenRecord roomRecord_;
    std::unique_ptr<ChatRoomState> room_;
    // The controller's own lifetime: its tickets die with it.
    qb::Lifetime own_;

    // Every private room of the last list reply, those without a message too: "Start Message"
    // opens a room that has none yet, which the lists do not show.
    QList<Room> privateRoomsReceived_;
    qb::LatestLoad privateLoad_;
    qb::LatestLoad groupsLoad_;
    qb::LatestLoad contactLoad_;
};
