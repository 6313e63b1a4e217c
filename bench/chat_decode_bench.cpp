// Decoding the chat's two big replies into records, against parsing the same bytes alone: a room
// list of 10,000 rooms and a page of 10,000 messages that each quote one earlier message.
#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "platform/record.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <cstdio>

namespace {

// Composes chat replies from small JSON builders, a user inside a member and members inside a
// message, then times parsing against decoding on the finished bytes. The payloads are complete
// before measure starts, so building them costs nothing in the figures. measure takes a callback
// that counts the decoded rows, which lets one template serve both replies although their rows sit
// at different depths.
qb::Json user(const std::string& n) {
    return {{"id", n}, {"code", nullptr}, {"name", "Sari Wulandari " + n}, {"phone", "+62812000" + n},
            {"email", "sari" + n + "@example.co.id"}, {"picture", "https://x/storage/avatar/" + n + ".png"}};
}

qb::Json member(const std::string& n) { return {{"id", "m" + n}, {"user_id", n}, {"status", "Active"}, {"user", user(n)}}; }

// A null parent ends the nesting: message_id then becomes null as well, otherwise it repeats the
// id of the quoted message. The parent is embedded whole, with its own member and readers.
qb::Json message(const std::string& n, const qb::Json& parent) {
    return {{"id", n},
            {"project_chat_room_member_id", "m" + n},
            {"body", "Selamat pagi, jadwal survei atap jadi hari Kamis jam 10? " + n},
            {"file", nullptr},
            {"created_by", n},
            {"updated_by", nullptr},
            {"created_at", "2026-03-12T09:15:00.000000Z"},
            {"updated_at", "2026-03-12T09:15:00.000000Z"},
            {"message_id", parent.is_null() ? qb::Json(nullptr) : parent["id"]},
            {"member", member(n)},
            {"parent", parent},
            {"read_by", {member(n), member("1")}}};
}

QByteArray roomList(int rooms) {
    qb::Json data = qb::Json::array();
    for (int i = 0; i < rooms; ++i) {
        const std::string n = std::to_string(i);
        qb::Json last = message(n, nullptr);
        last["laravel_through_key"] = n;
        // Replaces the null parent with an object that holds just an id, such as p5 for room 5, so
        // the decoder also meets a quoted message with its other fields absent. message_id stays
        // null.
        last["parent"] = {{"id", "p" + n}};
        qb::Json room_member = member(n);
        room_member["project_chat_room_id"] = n;
        // Ids are joined as text, so room 12 belongs to project 312. project_no is a number here,
        // while the neighbouring lead_no is a string.
        data.push_back({{"id", n}, {"project_id", "3" + n}, {"type", "Group"}, {"name", "PT Surya Abadi " + n},
                        {"image", nullptr}, {"created_by", "1"}, {"updated_by", nullptr},
                        {"created_at", "2026-03-01T08:00:00.000000Z"}, {"updated_at", "2026-03-12T09:15:00.000000Z"},
                        {"members", {room_member, room_member}}, {"last_message", {last}},
                        {"project", {{"id", "3" + n}, {"lead_no", "LD-2026-" + n}, {"bid_no", nullptr}, {"project_no", 17},
                                     {"client_name", "PT Surya Abadi " + n}, {"status", "Lead"}, {"status_sub", "Survey"}}}});
    }
    return QByteArray::fromStdString(qb::Json{{"status", true}, {"message", "List chat"}, {"data", data}}.dump());
}

QByteArray messagePage(int messages) {
    qb::Json data = qb::Json::array();
    // Message 5 quotes a full message q5. Each of the two carries three member objects, its sender
    // and two readers, so a page of 10,000 rows holds 60,000 of them.
    for (int i = 0; i < messages; ++i) data.push_back(message(std::to_string(i), message("q" + std::to_string(i), nullptr)));
    // The page fields describe a single page holding everything: per_page, to and total all equal
    // the number of messages.
    qb::Json page = {{"current_page", 1}, {"data", data}, {"first_page_url", "https://x/?page=1"}, {"from", 1},
                     {"last_page", 1}, {"last_page_url", "https://x/?page=1"}, {"links", qb::Json::array()},
                     {"next_page_url", nullptr}, {"path", "https://x/"}, {"per_page", messages},
                     {"prev_page_url", nullptr}, {"to", messages}, {"total", messages}};
    return QByteArray::fromStdString(
        qb::Json{{"status", true}, {"message", "Show chat"}, {"data", {{"members", qb::Json::array()}, {"messages", page}}}}.dump());
}

double ms(auto&& f) {
    QElapsedTimer t;
    t.start();
    f();
    return double(t.nsecsElapsed()) / 1e6;
}

// rows is called only on a successful decode and returns the row count that goes into sink.
template <class R>
void measure(const char* what, const QByteArray& body, auto&& rows) {
    std::size_t sink = 0;
    // Interleaved, best of many, so a busy machine slows both sides alike.
    double parse = 1e18, decode = 1e18;
    // The parsed value and the records are destroyed inside their lambdas, so freeing them is part
    // of both times.
    for (int round = 0; round < 20; ++round) {
        parse = std::min(parse, ms([&] { sink += qb::Json::parse(body.constBegin(), body.constEnd(), nullptr, false).size(); }));
        decode = std::min(decode, ms([&] {
            auto r = qb::fromJsonBytes<R>(body);
            sink += r ? rows(*r) : 0;
        }));
    }
    // The sink doubles as a check. Each reply has 3 top-level keys and 10,000 rows, so 20 rounds
    // give 20 * (3 + 10,000) = 200,060; if no decode succeeded it would show 60.
    std::printf("%s: %lld bytes, parse alone %.1f ms, parse + records %.1f ms, record layer adds %.0f %% (sink %zu)\n",
                what, static_cast<long long>(body.size()), parse, decode, (decode / parse - 1.0) * 100.0, sink);
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    measure<chat::ListChatResponseModel>("10,000 rooms", roomList(10000), [](const auto& r) { return r.data.size(); });
    measure<chat::ChatViewGroupsResponseModel>("10,000 messages", messagePage(10000),
                                               [](const auto& r) { return r.data->messages->data.size(); });
    return 0;
}
