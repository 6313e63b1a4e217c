/*
 * Builds fixed JSON replies for private and group chat and scripts them on a FakeBackend. Small
 * builders nest into each other: a user goes into a member, a member into a message, messages into
 * a page, and the public functions wrap the result in a status envelope. install() registers these
 * replies under paths made from the kind and the room. The bodies keep the room id "R" whatever
 * room is passed, so only the paths follow the argument.
 */
#include "chat_samples.h"

#include "fake_backend.h"

namespace chat_samples {

namespace {

// The id is appended to the phone number, so id "3" gives "08123456783" and users with different
// ids get different numbers.
qb::Json user(const char* id, const char* name, const char* slug) {
    return {{"id", id}, {"code", nullptr}, {"name", name}, {"phone", std::string("0812345678") + id},
            {"email", std::string(slug) + "@demo.quorbit.test"}, {"picture", nullptr}};
}

qb::Json member(const char* id, const char* userId, const qb::Json& u) {
    return {{"id", id}, {"user_id", userId}, {"status", "Active"}, {"user", u}};
}

// `parent` may be null, a whole message or a bare id. A whole message gives its own id as
// message_id; null and a bare id are copied as they are, so "501" stands in both message_id and
// parent.
qb::Json message(const char* id, const char* body, const qb::Json& parent) {
    const qb::Json sender = member("21", "3", user("3", "Sari Wulandari", "sales"));
    return {{"id", id},           {"project_chat_room_member_id", "21"},
            {"body", body},       {"file", nullptr},
            {"created_by", "3"},  {"updated_by", nullptr},
            {"created_at", "2026-03-12T09:15:00.000000Z"},
            {"updated_at", "2026-03-12T09:15:00.000000Z"},
            {"message_id", parent.is_object() ? parent["id"] : parent},
            {"member", sender},   {"parent", parent},
            {"read_by", {sender}}};
}

qb::Json page() {
    // Built first because the reply embeds it whole as its parent. The reply leads the list, and
    // "to" and "total" must match the two entries.
    const qb::Json first = message("501", "Selamat pagi, jadwal survei jadi hari Kamis?", nullptr);
    return {{"current_page", 1},
            {"data", {message("502", "Jadi, jam 10 pagi.", first), first}},
            {"first_page_url", "http://127.0.0.1/api/v1/lead/chat/private/R/show?page=1"},
            {"from", 1},
            {"last_page", 1},
            {"last_page_url", "http://127.0.0.1/api/v1/lead/chat/private/R/show?page=1"},
            {"links", {{{"url", nullptr}, {"label", "&laquo; Previous"}, {"active", false}},
                       {{"url", "http://127.0.0.1/api/v1/lead/chat/private/R/show?page=1"}, {"label", "1"}, {"active", true}}}},
            {"next_page_url", nullptr},
            {"path", "http://127.0.0.1/api/v1/lead/chat/private/R/show"},
            {"per_page", 20},
            {"prev_page_url", nullptr},
            {"to", 2},
            {"total", 2}};
}

qb::Json done(const char* message) { return {{"status", true}, {"message", message}}; }

}  // namespace

qb::Json rooms(bool group) {
    qb::Json room = {{"id", "R"},
                     {"project_id", group ? "88" : ""},
                     {"type", group ? "Group" : "Private"},
                     {"name", group ? "PT Surya Abadi" : "Sari Wulandari"},
                     {"image", nullptr},
                     {"created_by", "1"},
                     {"updated_by", nullptr},
                     {"created_at", "2026-03-01T08:00:00.000000Z"},
                     {"updated_at", "2026-03-12T09:15:00.000000Z"},
                     {"members", {{{"id", "21"}, {"project_chat_room_id", "R"}, {"user_id", "3"}, {"status", "Active"},
                                   {"user", user("3", "Sari Wulandari", "sales")}}}},
                     {"last_message", {message("502", "Jadi, jam 10 pagi.", "501")}},
                     {"project", group ? qb::Json{{"id", "88"}, {"lead_no", "LD-2026-0088"}, {"bid_no", nullptr},
                                                  {"project_no", nullptr}, {"client_name", "PT Surya Abadi"},
                                                  {"status", "Lead"}, {"status_sub", "Survey"}}
                                       : qb::Json(nullptr)}};
    // Laravel adds this key to rows loaded through an intermediate table. It is set here, not in
    // message(), so the messages of a page do not carry it.
    room["last_message"][0]["laravel_through_key"] = "R";
    return {{"status", true}, {"message", "List chat"}, {"data", {room}}};
}

qb::Json privatePage() { return {{"status", true}, {"message", "Show chat"}, {"data", {{"messages", page()}}}}; }

qb::Json groupPage() {
    qb::Json p = page();
    // The group page has false where the private page has null, so a reader must accept both as
    // "no next page".
    p["next_page_url"] = false;
    return {{"status", true},
            {"message", "Show chat"},
            {"data", {{"members", {{{"id", "21"}, {"project_chat_room_id", "R"}, {"user_id", "3"}, {"status", "Active"},
                                    {"user", user("3", "Sari Wulandari", "sales")}}}},
                      {"messages", p}}}};
}

// Registers twelve routes: five for each kind and two outside the loop. The four send and reply
// routes each take two body types, which makes the sixteen calls.
void install(FakeBackend& backend, const QString& room) {
    const QString base = "/api/v1/lead/chat/";
    const QString r = qb::seg(room);
    for (const QString kind : {"private", "group"}) {
        const bool group = kind == "group";
        backend.onJson("GET", base + kind, rooms(group));
        backend.onJson("GET", base + kind + "/" + r + "/show", group ? groupPage() : privatePage());
        backend.onJson("GET", base + kind + "/" + r + "/read", done("Chat read"));
        for (const QString op : {"send", "reply"}) {
            backend.onHandler("POST", base + kind + "/" + op, [](const RecordedRequest& q) {
                // The header goes on with a boundary after the media type, so only its start is
                // compared.
                const bool multipart = q.header("Content-Type").startsWith("multipart/form-data");
                return ScriptedReply::json(done(multipart ? "File sent" : "Message sent"));
            });
        }
    }
    backend.onJson("POST", base + "private/create", done("Chat created"));
    backend.onJson("POST", base + "group/add_member", done("Member added"));
}

}  // namespace chat_samples
