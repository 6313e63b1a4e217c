#pragma once
// A chat back end for controller tests: room lists, paged rooms that grow with each send, read
// marks, room creation, members and the contact book, with every request logged.
#include "fake_backend.h"
#include "platform/record.h"

#include <QMap>
#include <QStringList>

namespace chatfixture {

using qb::Json;

Json user(const QString& id, const QString& name, const QString& email);
// A room with members (user id, name, e-mail); `last` is the last message's `created_at` (a
// string, null for none set, or the text "none" for a room without messages).
Json room(const QString& id, const Json& last, const QList<QStringList>& members = {},
          const Json& project = nullptr, const QString& projectId = {});
Json project(const QString& id, const QString& status, const Json& leadNo, const Json& bidNo,
             const Json& projectNo, const Json& clientName);
Json message(const QString& id, const Json& createdAt, const QString& body = QStringLiteral("Halo"));

struct Server {
    FakeBackend* backend = nullptr;
    QList<Json> privateRooms, groupRooms, contacts;
    // Messages of room "R", oldest first; a page holds `perPage`, newest page first.
    QList<Json> messages;
    int perPage = 100;
    Json members = Json::array();
    // The reply of every send and of the member call.
    Json sendReply = Json{{"status", true}, {"message", "Message sent"}};
    Json memberReply = Json{{"status", true}, {"message", "Member added"}};
    int sendStatus = 200;
    bool contactsOk = true;
    // After a create call this room is listed (and so found).
    Json created = nullptr;
    int delayMs = 0;

    void install(FakeBackend& b);
    // "GET path?query" of every request since the last clear.
    QStringList log() const;
};

}  // namespace chatfixture
