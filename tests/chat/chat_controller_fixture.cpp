/*
 * Builds the JSON of a small chat service and answers the controller's requests with it. The free
 * functions make users, rooms, projects and messages, and Server::install registers handlers that
 * read the Server's fields when a request arrives, so a test can change lists, replies or delays
 * after installing. Accepted sends add to the messages and a create call adds to the private
 * rooms, which the next load then returns. The handlers keep the Server's address, so it must stay
 * in place as long as the backend can be called. The log turns recorded requests into short lines
 * that tests compare in order.
 */
#include "chat_controller_fixture.h"

namespace chatfixture {

Json user(const QString& id, const QString& name, const QString& email) {
    Json u = {{"id", id.toStdString()}, {"code", nullptr}};
    // A null string becomes JSON null while an empty one stays "", so a test can tell a missing
    // name from a blank one.
    u["name"] = name.isNull() ? Json(nullptr) : Json(name.toStdString());
    u["phone"] = "081234567890";
    u["email"] = email.isNull() ? Json(nullptr) : Json(email.toStdString());
    u["picture"] = "https://cdn.demo.quorbit.test/avatar/" + id.toStdString() + ".png";
    return u;
}

Json room(const QString& id, const Json& last, const QList<QStringList>& members, const Json& proj,
          const QString& projectId) {
    Json ms = Json::array();
    // Member ids count from "1" within each room and are not unique across rooms. The user id is
    // what tells people apart.
    int n = 0;
    for (const auto& m : members)
        ms.push_back({{"id", std::to_string(++n)}, {"project_chat_room_id", id.toStdString()},
                      {"user_id", m.value(0).toStdString()}, {"status", "Active"},
                      {"user", user(m.value(0), m.value(1), m.size() > 2 ? m.value(2) : QString())}});
    Json lastMessages = Json::array();
    // The text "none" leaves the list of last messages empty. Null keeps a last message but takes
    // its created_at key away, so the field is absent instead of null.
    if (!(last.is_string() && last.get<std::string>() == "none")) {
        Json lm = message("L" + id, last);
        if (last.is_null()) lm.erase("created_at");
        lastMessages.push_back(lm);
    }
    return {{"id", id.toStdString()},
            {"project_id", projectId.toStdString()},
            {"type", proj.is_null() ? "Private" : "Group"},
            {"members", ms},
            {"last_message", lastMessages},
            {"project", proj}};
}

Json project(const QString& id, const QString& status, const Json& leadNo, const Json& bidNo,
             const Json& projectNo, const Json& clientName) {
    return {{"id", id.toStdString()}, {"lead_no", leadNo},         {"bid_no", bidNo},
            {"project_no", projectNo}, {"client_name", clientName}, {"status", status.toStdString()}};
}

Json message(const QString& id, const Json& createdAt, const QString& body) {
    return {{"id", id.toStdString()}, {"body", body.toStdString()}, {"created_at", createdAt}};
}

void Server::install(FakeBackend& b) {
    backend = &b;
    const QString base = "/api/v1/lead/chat/";
    auto list = [this](bool group) {
        Json data = Json::array();
        for (const auto& r : group ? groupRooms : privateRooms) data.push_back(r);
        return Json{{"status", true}, {"message", "List chat"}, {"data", data}};
    };
    // Both kinds share the same handlers. The flag is captured by value, because the handlers run
    // long after the loop has ended.
    for (const QString kind : {"private", "group"}) {
        const bool group = kind == "group";
        b.onHandler("GET", base + kind, [this, list, group](const RecordedRequest&) {
            ScriptedReply r = ScriptedReply::json(list(group));
            r.delayMs = delayMs;
            return r;
        });
        // The star accepts any room id, so all rooms serve the same messages. A test about two
        // rooms tells them apart by path, not by content.
        b.onShape("GET", base + kind + "/*/show", [this, group](const RecordedRequest& q) {
            // A missing or unreadable page gives 0 and is raised to 1.
            const int page = qMax(1, q.queryValue("page").toInt());
            const int count = int(messages.size());
            // Rounds up, with at least one page: 150 messages at 100 a page give (150 + 99) / 100
            // = 2, and none give 1.
            const int last = qMax(1, (count + perPage - 1) / perPage);
            Json rows = Json::array();
            // Walks back from the newest. With 150 messages page 1 runs from index 149 down to 50
            // and page 2 from 49 down to 0, so rows go out newest first.
            for (int i = count - 1 - (page - 1) * perPage; i >= 0 && i > count - 1 - page * perPage; --i)
                rows.push_back(messages[i]);
            Json data = {{"messages", {{"current_page", page}, {"data", rows}, {"last_page", last}}}};
            if (group) data["members"] = members;
            ScriptedReply r = ScriptedReply::json({{"status", true}, {"message", "Show chat"}, {"data", data}});
            r.delayMs = delayMs;
            return r;
        });
        b.onShape("GET", base + kind + "/*/read", [this](const RecordedRequest&) {
            ScriptedReply r = ScriptedReply::json({{"status", true}, {"message", "Chat read"}});
            r.delayMs = delayMs;
            return r;
        });
        for (const QString op : {"send", "reply"})
            b.onHandler("POST", base + kind + "/" + op, [this](const RecordedRequest& q) {
                // Only a reply body with status true stores the message. A refused send leaves the
                // history as it was.
                if (sendReply.value("status", false) == true) {
                    QString body = q.formValue("body");
                    // A send with a file comes as multipart, where the text is a part named "body"
                    // and not a form field.
                    for (const auto& p : q.parts)
                        if (p.name == "body") body = QString::fromUtf8(p.body);
                    // The id is taken from the count before adding, so the first send after 150
                    // messages is "S150". Its date is later than those the tests give their
                    // messages, which puts it last.
                    messages.append(message("S" + QString::number(messages.size()), "2026-03-12T10:00:00Z", body));
                }
                return ScriptedReply::json(sendReply, sendStatus);
            });
    }
    b.onHandler("POST", base + "private/create", [this](const RecordedRequest&) {
        // The room is listed before the reply goes out, so the very next list load finds it.
        if (!created.is_null()) privateRooms.append(created);
        return ScriptedReply::json({{"status", true}, {"message", "Chat created"}});
    });
    b.onHandler("POST", base + "group/add_member", [this](const RecordedRequest&) {
        return ScriptedReply::json(memberReply, sendStatus);
    });
    b.onHandler("GET", "/api/v1/contact/index", [this](const RecordedRequest&) {
        // The failure is one in the body, with HTTP status 200, as distinct from a failing status
        // code.
        if (!contactsOk) return ScriptedReply::json({{"status", false}, {"message", "Unauthenticated"}});
        Json rows = Json::array();
        for (const auto& c : contacts) rows.push_back(c);
        return ScriptedReply::json({{"status", true}, {"message", "List contact"}, {"data", {{"data", rows}}}});
    });
}

QStringList Server::log() const {
    QStringList out;
    for (const auto& r : backend->requests()) {
        QString path = r.path;
        // Only the chat prefix is cut: a page load reads "GET private/R/show?page=1", while a
        // contact request keeps its full path.
        path.remove("/api/v1/lead/chat/");
        out << r.method + " " + path + (r.query.isEmpty() ? QString() : "?" + r.query);
    }
    return out;
}

}  // namespace chatfixture
