/*
 * Loads, sorts and searches the private and group room lists, and opens rooms, from a route's
 * arguments among others. Init starts both list loads and each settled tab loads its own list
 * again; a ticket lets only the latest load of a kind write. Opening a room takes a new ticket
 * from the room record, writes the room's state under it and awaits the read mark. After a wait, a
 * coroutine checks that the controller or the room's ticket still lives before it touches state
 * again, since either may have ended meanwhile.
 */
#include "presentation/chat/controllers/chat_controller.h"

#include "datalayers/domain/config_environments.h"
#include "datalayers/service/remote/chat_service.h"
#include "datalayers/service/remote/contact_service.h"
#include "infrastructure/component/atom/textfield/text_editing_controller.h"
#include "platform/alerts.h"
#include "platform/index_scroll_controller.h"
#include "platform/navigator.h"
#include "platform/registry.h"
#include "platform/tab_state.h"
#include "presentation/biling/controllers/download_and_save_files.h"

#include <QPointer>

#include <algorithm>
#include <limits>

namespace {

// Holds an empty function until setClock fills it; being static, it is shared by every controller.
std::function<QDateTime()>& clockSource() {
    static std::function<QDateTime()> clock;
    return clock;
}

// A record number as text: the server sends numbers or texts; none stays absent.
std::optional<QString> anyText(const qb::Json& j) {
    if (j.is_null()) return std::nullopt;
    // Taken directly because dump() would wrap a text in JSON quotes; the number 42 goes through
    // dump() and becomes "42".
    if (j.is_string()) return QString::fromStdString(j.get<std::string>());
    return QString::fromStdString(j.dump());
}

bool containsLower(const std::optional<QString>& value, const QString& lowered) {
    return value && value->toLower().contains(lowered);
}

std::optional<QDateTime> readDate(const std::optional<QString>& text) {
    if (!text || text->isEmpty()) return std::nullopt;
    // Named so that the bytes outlive the string_view handed to the parser.
    const QByteArray utf8 = text->toUtf8();
    return qb::parseIsoDateTime(std::string_view(utf8.constData(), size_t(utf8.size())));
}

// Computes each key once, not at every comparison, which matters when a key means parsing a date.
// Sorting (key, index) pairs also means each row moves just once, and equal keys keep their
// received order. On an empty list rows.first() is harmless: decltype does not evaluate it.
template <class Row, class Key>
void stableSortBy(QList<Row>& rows, Key keyOf) {
    using K = decltype(keyOf(rows.first()));
    QList<std::pair<K, qsizetype>> keys;
    keys.reserve(rows.size());
    for (qsizetype i = 0; i < rows.size(); ++i) keys.append({keyOf(rows[i]), i});
    std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QList<Row> sorted;
    sorted.reserve(rows.size());
    for (const auto& k : keys) sorted.append(std::move(rows[k.second]));
    rows = std::move(sorted);
}

bool hasUser(const ChatController::Room& room, const QString& userId) {
    return std::any_of(room.members.begin(), room.members.end(),
                       [&](const auto& m) { return m.userId && *m.userId == userId; });
}

// Returns the first match or -1. A null `projectId` compares the id alone. A missing id or project
// counts as empty text, so an empty `id` matches a room without one.
int indexOfRoom(const QList<ChatController::Room>& rooms, const QString& id, const QString* projectId) {
    for (int i = 0; i < rooms.size(); ++i) {
        if (rooms[i].id.value_or(QString()) != id) continue;
        if (projectId && rooms[i].projectId.value_or(QString()) != *projectId) continue;
        return i;
    }
    return -1;
}

}  // namespace

const QStringList& ChatController::pickableExtensions() {
    static const QStringList list = {"avi", "flv", "mkv", "mov", "mp4",  "mpeg", "webm",
                                     "wmv", "bmp", "gif", "jpeg", "jpg", "png", "pdf"};
    return list;
}

// The room state is built on roomRecord_, which the header must keep declared before room_:
// members are constructed in that order and destroyed in reverse.
ChatController::ChatController()
    : searchController(new TextEditingController({}, this)),
      searchContactController(new TextEditingController({}, this)),
      messageController(new TextEditingController({}, this)),
      scrollMessageController(new qb::IndexScrollController(this)),
      scrollGroupsController(new qb::IndexScrollController(this)),
      room_(std::make_unique<ChatRoomState>(roomRecord_)) {
    searchController->setObjectName(QStringLiteral("searchController"));
    messageController->setObjectName(QStringLiteral("messageController"));
}

ChatController::~ChatController() = default;

// Passing an empty function brings back the real time.
void ChatController::setClock(std::function<QDateTime()> clock) { clockSource() = std::move(clock); }

QDateTime ChatController::now() {
    return clockSource() ? clockSource()() : QDateTime::currentDateTimeUtc();
}

void ChatController::onInit() {
    idUser = getIdUser().value_or(QStringLiteral("null"));

    controllerListChat = new qb::TabState(2, this);
    connect(controllerListChat, &qb::TabState::settled, this, [this](int index) { onTabSettled(index); });

    auto& registry = qb::Registry::instance();
    const QString urlApps = ConfigEnvironments::getEnvironments().value(QStringLiteral("urlApps"));
    // A service set before init is kept; otherwise the new one is also put in the registry.
    if (!_chatService) _chatService = registry.put(new ChatService(urlApps));
    if (!_contactService) _contactService = registry.put(new ContactService());

    userRole = getRoles().value_or(QStringLiteral("null"));

    // Neither load is awaited, so both requests are under way together and may finish in either
    // order.
    fetchListChatPrivate();
    fetchListChatGroups();
}

void ChatController::onTabSettled(int index) {
    isPrivateTab = index == 0;
    if (index == 0) fetchListChatPrivate();
    else fetchListChatGroups();
}

void ChatController::onReady() { openFromRoute(qb::Navigator::instance().arguments()); }

// ---- Room lists ----

void ChatController::sortRooms(QList<Room>& rooms, const QDateTime& at) {
    // (rank, -instant): rooms with a message by newest first, then those without as received.
    const qint64 current = at.toMSecsSinceEpoch();
    // Keys sort ascending, so the instant is negated: messages at 1000 and 2000 ms give {0, -1000}
    // and {0, -2000}, and the later one comes first. An absent date counts as now; an unreadable
    // one gets the largest value, which puts it behind the dated rooms but still ahead of the
    // rooms without a message, whose rank is 1.
    stableSortBy(rooms, [current](const Room& r) -> std::pair<int, qint64> {
        const auto* last = r.latest();
        if (!last) return {1, 0};
        if (!last->createdAt || last->createdAt->isEmpty()) return {0, -current};
        const auto when = readDate(last->createdAt);
        if (!when) return {0, std::numeric_limits<qint64>::max()};
        return {0, -when->toMSecsSinceEpoch()};
    });
}

void ChatController::sortMessages(QList<Message>& messages, const QDateTime& at) {
    const qint64 current = at.toMSecsSinceEpoch();
    stableSortBy(messages, [current](const Message& m) {
        const auto when = readDate(m.createdAt);
        return when ? when->toMSecsSinceEpoch() : current;
    });
}

QCoro::Task<> ChatController::fetchListChatPrivate() {
    if (!_chatService) co_return;
    QPointer<ChatController> self(this);
    isLoadingPrivate = true;
    // With loads 1 and 2 both out, reply 1 is no longer the latest and is dropped, even if it
    // arrives last. It also leaves the loading flag alone, because load 2 clears that when it
    // ends.
    const int ticket = privateLoad_.begin();
    const auto reply = co_await _chatService->fetchListChatPrivate();
    // `self` is tested first: privateLoad_ is a member and must not be read once the controller is
    // gone.
    if (!self || !privateLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        privateRoomsReceived_ = reply->data;
        QList<Room> rooms;
        for (const auto& room : reply->data)
            if (!room.lastMessage.isEmpty()) rooms.append(room);
        sortRooms(rooms, now());
        // Both lists get the full result, so a reload replaces whatever a search had narrowed.
        listChatPrivateAll.assign(rooms);
        listChatPrivate.assign(std::move(rooms));
    }
    // Also reached after a failed reply, which keeps the old rows but still has to end the loading
    // state. It is -1, not kNoRow, when the open room is not listed.
    selectedIndex = indexOfRoom(listChatPrivate(), room().idChat(), nullptr);
    isLoadingPrivate = false;
}

QCoro::Task<> ChatController::fetchListChatGroups() {
    if (!_chatService) co_return;
    QPointer<ChatController> self(this);
    isLoadingGroups = true;
    const int ticket = groupsLoad_.begin();
    const auto reply = co_await _chatService->fetchListChatGroups();
    if (!self || !groupsLoad_.isLatest(ticket)) co_return;
    if (reply && reply->status == true) {
        QList<Room> rooms = reply->data;
        sortRooms(rooms, now());
        listChatGroupsAll.assign(rooms);
        listChatGroups.assign(std::move(rooms));
    }
    const QString project = room().idProject();
    // Group rooms must match on project as well as id, unlike private ones.
    selectedIndex = indexOfRoom(listChatGroups(), room().idChat(), &project);
    isLoadingGroups = false;
}

// Filters the list of the current tab, always starting from the full copy, so shortening the text
// brings rooms back. A group room matches on its project's client name or numbers: a numeric bidNo
// 1024 is found by "02". One without a project matches no text but the empty one. Private rooms
// match on any member's name or email, the own user's included.
void ChatController::findChat(const QString& text) {
    const bool group = tabIndex() != 0;
    auto& shown = group ? listChatGroups : listChatPrivate;
    const auto& all = group ? listChatGroupsAll() : listChatPrivateAll();
    if (text.isEmpty()) {
        shown.assign(all);
        return;
    }
    const QString q = text.toLower();
    QList<Room> found;
    for (const auto& room : all) {
        bool match = false;
        if (group) {
            if (const auto& p = room.project)
                match = containsLower(p->clientName, q) || containsLower(anyText(p->projectNo), q) ||
                        containsLower(anyText(p->bidNo), q) || containsLower(p->leadNo, q);
        } else {
            match = std::any_of(room.members.begin(), room.members.end(), [&](const auto& m) {
                return m.user && (containsLower(m.user->name, q) || containsLower(m.user->email, q));
            });
        }
        if (match) found.append(room);
    }
    shown.assign(std::move(found));
}

void ChatController::refreshSearch() {
    listChatPrivate.assign(listChatPrivateAll());
    listChatGroups.assign(listChatGroupsAll());
}

void ChatController::scrollToIndex(int index) {
    scrollMessageController->scrollTo(index, qb::IndexScrollController::Align::End);
}

void ChatController::scrollToIndexGrups(int index) {
    scrollGroupsController->scrollTo(index, qb::IndexScrollController::Align::Center);
}

// The status picks the number: "Lead" takes leadNo, "Bid" takes bidNo, anything else, a missing
// status too, takes projectNo. Status "Bid", bidNo 17 and client "Harbor" give "17 Harbor". A
// missing part is written as "null"; a room without a project has an empty title.
QString ChatController::groupTitle(const Room& room) {
    if (!room.project) return {};
    const auto& p = *room.project;
    const QString status = p.status.value_or(QString());
    const std::optional<QString> number = status == QLatin1String("Lead")  ? p.leadNo
                                          : status == QLatin1String("Bid") ? anyText(p.bidNo)
                                                                           : anyText(p.projectNo);
    const QString null = QStringLiteral("null");
    return number.value_or(null) + ' ' + p.clientName.value_or(null);
}

// The result points into `room`, so it is valid only while that room lives and its members stay
// unchanged. It is null when no member carries a user.
const chat::list_chat::PurpleUser* ChatController::otherUser(const Room& room, const QString& ownId) {
    for (const auto& m : room.members)
        if (m.user && m.userId.value_or(QString()) != ownId) return &*m.user;
    for (const auto& m : room.members)
        if (m.user) return &*m.user;
    return nullptr;
}

void ChatController::endFailedOpening() {
    // No room is open: the pane is back to its start face.
    roomRecord_.close();
    qb::Alerts::instance().failed(kRoomNotFound);
}

// open() has to come first, as the writes below need the new room's ticket. The loading flag is
// left on; the caller must clear it under the returned ticket, as enterRoom does.
qb::RecordTicket ChatController::openRoom(const Opening& opening) {
    const qb::RecordTicket life = roomRecord_.open();
    ChatRoomState& s = room();
    s.typeChat.set(life, opening.type);
    s.idChat.set(life, opening.id);
    s.idProject.set(life, opening.project);
    s.titleChat.set(life, opening.title);
    s.iconChat.set(life, opening.icon);
    s.isEmptyChat.set(life, false);
    s.isLoadingChat.set(life, true);
    return life;
}

// `opening` is taken by value so that the coroutine owns it across the wait.
QCoro::Task<> ChatController::enterRoom(Opening opening, bool group) {
    const qb::RecordTicket life = openRoom(opening);
    co_await markRead(life, group, opening.id);
    // If another room was opened during the wait, the loading flag now belongs to that room and
    // must stay as it is. A failed read mark simply returns, so it ends the wait too.
    if (!life.lives()) co_return;
    room().isLoadingChat.set(life, false);
}

QCoro::Task<> ChatController::openFromRoute(QVariantMap arguments) {
    if (arguments.isEmpty()) co_return;
    isNotif = arguments.value(QStringLiteral("isNotif")).toString();
    const QString id = arguments.value(QStringLiteral("idChat")).toString();
    const QString project = arguments.value(QStringLiteral("idProject")).toString();
    // The route's room, before any is open: a send of the deep-linked room carries its project.
    const qb::RecordTicket life = room().ticket();
    room().idChat.set(life, id);
    room().idProject.set(life, project);
    if (isNotif() != kFindChat) co_return;

    controllerListChat->jumpTo(1);
    // Awaited because the room is looked up in the list this fills.
    co_await fetchListChatGroups();
    // A room the user opened meanwhile stays.
    if (!life.lives()) co_return;
    // Searched by id alone; the route's project is not compared here.
    const int index = indexOfRoom(listChatGroups(), id, nullptr);
    selectedIndex = index;
    // The index is tested first, since at(-1) would be out of range. A room without a project
    // counts as not found, because title and icon are read from the project.
    if (index < 0 || !listChatGroups.at(index).project) {
        endFailedOpening();
        co_return;
    }
    // For a group room the opening's icon is the project's status text, where a private room
    // passes the user's picture.
    const Room found = listChatGroups.at(index);
    scrollToIndexGrups(index);
    // Named, not a temporary of the co_await: GCC 12 mishandles those across the suspension.
    Opening opening{kGroups, id, project, groupTitle(found), found.project->status.value_or(QString())};
    co_await enterRoom(std::move(opening), true);  // unguarded: the opening's own chain, nothing follows
}

// The leading :: picks the free function; without it the name would resolve to this method and
// call itself.
QCoro::Task<> ChatController::downloadAndSaveFiles(QWidget* context, QStringList urls) const {
    return ::downloadAndSaveFiles(context, std::move(urls));
}
