/*
 * Turns chat actions into requests under two parallel path trees, one for private rooms and one
 * for groups. Reading a room goes through inRoom, which puts the room id in the path and stops
 * early without one; sending and replying put the ids into form fields or multipart fields
 * instead. The small request builders add the Accept header, and frame() or fileFrame() decides
 * whether a failure is shown to the user. Private and group methods mostly mirror each other, but
 * differ in how an empty project id is sent.
 */
#include "datalayers/service/remote/chat_service.h"

#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/chat_view_response_model.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "datalayers/models/global/global_response.h"

using qb::Request;

namespace {

// Both bases have no slash at the end; the methods append "/send", "/reply" and the like, and
// inRoom adds its own slash before the room id.
const QString kPrivate = QStringLiteral("lead/chat/private");
const QString kGroup = QStringLiteral("lead/chat/group");

// GET and form POST ask for JSON; a GET sends no content type.
Request acceptingJson(Request r) {
    // Appended to the headers the request already has, so those stay in place.
    r.headers.append(qMakePair(QByteArray("Accept"), QByteArray("application/json")));
    return r;
}

// These two helpers share their names with Request's own builders but add the Accept header;
// calling Request::get directly in a method would leave it out.
Request get(const QString& path, qb::Pairs query = {}) {
    return acceptingJson(Request::get(path, std::move(query), false));
}

Request postForm(const QString& path, qb::Pairs form) {
    return acceptingJson(Request::postForm(path, std::move(form)));
}

// The upload's field is named "file" and its type is the general octet-stream, whatever kind of
// file is given. This builder does not go through acceptingJson, so no Accept header is added
// here.
Request postFile(const QString& path, qb::Pairs fields, const QString& file) {
    return Request::multipart(path, std::move(fields),
                              {qb::UploadFile{QStringLiteral("file"), file, {}, "application/octet-stream"}});
}

// A private room without a project sends the text "null" in texts and replies.
QString privateProjectId(const QString& projectId) {
    // "" becomes the four letters null, while "12" stays "12". Group calls do not use this and
    // send their project id as given.
    return projectId.isEmpty() ? QStringLiteral("null") : projectId;
}

// inRoom is an ordinary function that returns a task, so it cannot return std::nullopt itself.
// This coroutine wraps the empty result in a task, and the caller awaits it like a real reply.
template <class R>
QCoro::Task<std::optional<R>> nothing() {
    co_return std::nullopt;
}

// A room id goes into the path as one segment; without one nothing is sent.
template <class R>
QCoro::Task<std::optional<R>> inRoom(const qb::CallFrame& frame, const QString& base, const QString& roomId,
                                     const QString& tail, qb::Pairs query = {}, bool changes = false) {
    // Checked before the path is built: an empty id would otherwise leave a path with no room in
    // it. The caller gets the same empty optional as for a call that yields no reply, so the two
    // cannot be told apart.
    if (roomId.isEmpty()) return nothing<R>();
    // Room "7" with tail "/show" under the private base gives lead/chat/private/7/show; the tail
    // must bring its own leading slash.
    Request request = get(base + '/' + qb::seg(roomId) + tail, std::move(query));
    request.changes = changes;  // marking a room read is sent once
    return frame.call<R>(std::move(request));
}

}  // namespace

// Made for each call from urlApps, so no frame is shared between calls that run at the same time.
qb::CallFrame ChatService::frame() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{.alertOnException = true});
}

// The policy is spelled out but left at its defaults, so alertOnException is not set here as it is
// in frame().
qb::CallFrame ChatService::fileFrame() const {
    return qb::CallFrame(urlApps, qb::CallPolicy{});
}

QCoro::Task<std::optional<ChatService::Rooms>> ChatService::fetchListChatPrivate() const {
    return frame().call<Rooms>(get(kPrivate));
}

QCoro::Task<std::optional<ChatService::Rooms>> ChatService::fetchListChatGroups() const {
    return frame().call<Rooms>(get(kGroup));
}

// The page number is passed on as text without a range check; which page comes first is the
// caller's concern.
QCoro::Task<std::optional<ChatService::PrivatePage>> ChatService::fetchShowChatPrivate(const QString& roomId,
                                                                                      int page) const {
    return inRoom<PrivatePage>(frame(), kPrivate, roomId, QStringLiteral("/show"), {{"page", QString::number(page)}});
}

QCoro::Task<std::optional<ChatService::GroupPage>> ChatService::fetchShowChatGroups(const QString& roomId,
                                                                                   int page) const {
    return inRoom<GroupPage>(frame(), kGroup, roomId, QStringLiteral("/show"), {{"page", QString::number(page)}});
}

// A GET that changes something, hence the final true, which inRoom stores in the request's changes
// flag. Dropping it would make the request look like a plain read, as the "/show" calls are.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchReadChatPrivate(const QString& roomId) const {
    return inRoom<GlobalResponse>(frame(), kPrivate, roomId, QStringLiteral("/read"), {}, true);
}

QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchReadChatGroups(const QString& roomId) const {
    return inRoom<GlobalResponse>(frame(), kGroup, roomId, QStringLiteral("/read"), {}, true);
}

// The room id is a form field here, so inRoom and its empty check are not involved: an empty room
// id is sent as an empty field.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchSentChatPrivate(const QString& projectId,
                                                                            const QString& roomId,
                                                                            const QString& body) const {
    return frame().call<GlobalResponse>(postForm(
        kPrivate + "/send", {{"project_id", privateProjectId(projectId)}, {"room_id", roomId}, {"body", body}}));
}

// Differs from the private text in more than the base: the project id is not replaced by "null"
// when empty.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchSentChatGroups(const QString& projectId,
                                                                           const QString& roomId,
                                                                           const QString& body) const {
    return frame().call<GlobalResponse>(
        postForm(kGroup + "/send", {{"project_id", projectId}, {"room_id", roomId}, {"body", body}}));
}

// A reply names the message it answers in message_id and still sends project and room; it uses the
// "/reply" path where a new text uses "/send".
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchSentReplyChatPrivate(const QString& messageId,
                                                                                 const QString& projectId,
                                                                                 const QString& roomId,
                                                                                 const QString& body) const {
    return frame().call<GlobalResponse>(postForm(kPrivate + "/reply", {{"message_id", messageId},
                                                                       {"project_id", privateProjectId(projectId)},
                                                                       {"room_id", roomId},
                                                                       {"body", body}}));
}

QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchSentReplyChatGroups(const QString& messageId,
                                                                                const QString& projectId,
                                                                                const QString& roomId,
                                                                                const QString& body) const {
    return frame().call<GlobalResponse>(postForm(
        kGroup + "/reply", {{"message_id", messageId}, {"project_id", projectId}, {"room_id", roomId}, {"body", body}}));
}

QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchAddFileMessagePrivate(const QString& projectId,
                                                                                  const QString& roomId,
                                                                                  const QString& body,
                                                                                  const QString& file) const {
    // A private file message sends the project id unchanged, empty too.
    return fileFrame().call<GlobalResponse>(
        postFile(kPrivate + "/send", {{"project_id", projectId}, {"room_id", roomId}, {"body", body}}, file));
}

// Same path and fields as fetchSentChatGroups, but multipart, with the file added and the silent
// frame in place of the alerting one.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchAddFileMessageGroups(const QString& projectId,
                                                                                 const QString& roomId,
                                                                                 const QString& body,
                                                                                 const QString& file) const {
    return fileFrame().call<GlobalResponse>(
        postFile(kGroup + "/send", {{"project_id", projectId}, {"room_id", roomId}, {"body", body}}, file));
}

// An empty project id is replaced by "null" here, as in the private texts; the new file message
// above does not do this, so the two cannot simply share their fields.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchReplyFileMessagePrivate(const QString& messageId,
                                                                                    const QString& projectId,
                                                                                    const QString& roomId,
                                                                                    const QString& body,
                                                                                    const QString& file) const {
    return fileFrame().call<GlobalResponse>(postFile(kPrivate + "/reply",
                                                     {{"message_id", messageId},
                                                      {"project_id", privateProjectId(projectId)},
                                                      {"room_id", roomId},
                                                      {"body", body}},
                                                     file));
}

// The project id goes out unchanged, in line with the other group calls.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchReplyFileMessageGroups(const QString& messageId,
                                                                                   const QString& projectId,
                                                                                   const QString& roomId,
                                                                                   const QString& body,
                                                                                   const QString& file) const {
    return fileFrame().call<GlobalResponse>(postFile(
        kGroup + "/reply", {{"message_id", messageId}, {"project_id", projectId}, {"room_id", roomId}, {"body", body}},
        file));
}

// No room id exists yet, so the other person's user id identifies the room to create. The project
// field is present but empty, not the text "null" that private messages use.
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchAddChatPrivate(const QString& userId) const {
    return frame().call<GlobalResponse>(postForm(kPrivate + "/create", {{"user_id", userId}, {"project_id", ""}}));
}

// The one JSON body in this client, because the contact ids form a list. For project "5" and
// contacts "8" and "9" it holds project_id "5" and contact_id ["8","9"].
QCoro::Task<std::optional<GlobalResponse>> ChatService::fetchAddMemberGroups(const QString& projectId,
                                                                            const QStringList& contactIds) const {
    // Started as an array, so an empty contact list still goes out as an empty array. Ids stay
    // texts and keep their order, duplicates included.
    qb::Json ids = qb::Json::array();
    for (const auto& id : contactIds) ids.push_back(id.toStdString());
    qb::Json body = qb::Json::object();
    body["project_id"] = projectId.toStdString();
    body["contact_id"] = std::move(ids);
    return fileFrame().call<GlobalResponse>(Request::postJson(kGroup + "/add_member", std::move(body)));
}
