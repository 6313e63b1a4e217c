/*
 * Declares a client with no state beyond the base address, whose public calls are const and return
 * a task holding an optional reply. A caller awaits the task and must check the optional before
 * using it. The calls come in private and group pairs, and the two private frame functions decide
 * how a failure is reported.
 */
#pragma once
// The chat's REST client: room lists, message pages, read marks, texts, replies, files, new
// private rooms and group members. Holds nothing between calls; each yields its reply or nothing.
#include "platform/call_frame.h"

#include <QCoroTask>
#include <QStringList>

// Forward declarations suffice for naming the reply types in signatures; code that reads a reply
// must include the model's own header.
struct GlobalResponse;
namespace chat {
namespace list_chat { struct ListChatResponseModel; }
namespace chat_view { struct ChatViewResponseModel; }
namespace chat_view_groups { struct ChatViewGroupsResponseModel; }
}  // namespace chat

// Because the calls share only a constant address, several can be under way on one object without
// disturbing each other's data.
class ChatService {
public:
    // Taken by value and moved into the member; inside the parentheses the name means the
    // parameter, not the member.
    explicit ChatService(QString urlApps) : urlApps(std::move(urlApps)) {}

    // Fixed for the object's lifetime. Being const, it also rules out assigning one ChatService to
    // another, so a different address needs a new object.
    const QString urlApps;

    using Rooms = chat::list_chat::ListChatResponseModel;
    using PrivatePage = chat::chat_view::ChatViewResponseModel;
    using GroupPage = chat::chat_view_groups::ChatViewGroupsResponseModel;

    // Takes no page or filter, so the request carries no query.
    QCoro::Task<std::optional<Rooms>> fetchListChatPrivate() const;
    QCoro::Task<std::optional<Rooms>> fetchListChatGroups() const;
    // An empty room id gives an empty result without any request.
    QCoro::Task<std::optional<PrivatePage>> fetchShowChatPrivate(const QString& roomId, int page) const;
    QCoro::Task<std::optional<GroupPage>> fetchShowChatGroups(const QString& roomId, int page) const;
    // Shares the empty room check with the page calls, but its request is marked as changing data.
    QCoro::Task<std::optional<GlobalResponse>> fetchReadChatPrivate(const QString& roomId) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchReadChatGroups(const QString& roomId) const;
    // The project id may be empty; it is then sent as the text "null".
    QCoro::Task<std::optional<GlobalResponse>> fetchSentChatPrivate(const QString& projectId, const QString& roomId,
                                                                    const QString& body) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSentChatGroups(const QString& projectId, const QString& roomId,
                                                                   const QString& body) const;
    // The message id comes first, before project and room. All four parameters are texts, so the
    // compiler will not notice if two are swapped.
    QCoro::Task<std::optional<GlobalResponse>> fetchSentReplyChatPrivate(const QString& messageId,
                                                                         const QString& projectId,
                                                                         const QString& roomId,
                                                                         const QString& body) const;
    QCoro::Task<std::optional<GlobalResponse>> fetchSentReplyChatGroups(const QString& messageId,
                                                                        const QString& projectId,
                                                                        const QString& roomId,
                                                                        const QString& body) const;
    // `file` is a local path; the file is streamed from disk when sent.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddFileMessagePrivate(const QString& projectId,
                                                                          const QString& roomId,
                                                                          const QString& body,
                                                                          const QString& file) const;
    // Same order of project, room and body as the plain text call, with the file path last.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddFileMessageGroups(const QString& projectId,
                                                                         const QString& roomId,
                                                                         const QString& body,
                                                                         const QString& file) const;
    // Unlike a new private file message, an empty project id is sent as "null" here.
    QCoro::Task<std::optional<GlobalResponse>> fetchReplyFileMessagePrivate(const QString& messageId,
                                                                            const QString& projectId,
                                                                            const QString& roomId,
                                                                            const QString& body,
                                                                            const QString& file) const;
    // Five text parameters in a row: message, project, room, body, file.
    QCoro::Task<std::optional<GlobalResponse>> fetchReplyFileMessageGroups(const QString& messageId,
                                                                           const QString& projectId,
                                                                           const QString& roomId,
                                                                           const QString& body,
                                                                           const QString& file) const;
    // Needs only the other person's user id; the reply is the general response type, not a room
    // list, so the rooms have to be fetched separately.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddChatPrivate(const QString& userId) const;
    // Silent like the file calls: its caller reports every failure once, a status outside the
    // accepted range included.
    QCoro::Task<std::optional<GlobalResponse>> fetchAddMemberGroups(const QString& projectId,
                                                                    const QStringList& contactIds) const;

private:
    // The other calls without a file show the network snackbar on failure; the file calls stay silent.
    qb::CallFrame frame() const;
    // Choosing between this and frame() decides who tells the user about a failure: a caller of a
    // method using this frame has to handle the empty result itself.
    qb::CallFrame fileFrame() const;
};
