/*
 * Answers the chat requests of a FakeBackend from one ChatState held in memory. installChatDemo
 * resets that state, seeds the rooms, then registers the media, the list and send handlers of both
 * kinds, and the show and read handlers of each room; a room has to be in the map before its own
 * routes are installed. Handlers take the caller from the Authorization header, look rooms up when
 * the request comes, and answer with JSON built by roomJson and messageJson. demoChatRoomOf adds
 * rooms later from a record and relies on the backend pointer that installChatDemo stored.
 */
#include "demo_data.h"
#include "demo_media.h"
#include "fake_backend.h"

#include <QBuffer>
#include <QDateTime>
#include <QImage>
#include <QMap>
#include <QPointer>
#include <QPainter>
#include <QSet>
#include <QtEndian>

// The chat of the demo accounts: private rooms between them, group rooms of demo leads, bids and
// projects, one long room for paging, and messages with pictures, documents and a video that the
// demo serves itself. Sends, replies, files, read marks, new rooms and members change the data
// for the run; an uploaded file is kept and served back under a URL of its own.
namespace {

struct ChatUser {
    const char* slug;
    const char* id;
    const char* name;
    bool picture;
};

// Rooms, senders and read marks refer to these rows by id, login tokens by slug. Id "1" is also
// the fallback login in userIdForToken, so that row has to stay.
const ChatUser kUsers[] = {
    {"administrator", "1", "Rina Hartono", true},   {"finance", "2", "Budi Santoso", true},
    {"sales", "3", "Sari Wulandari", false},        {"sales-veltaro", "4", "Agus Pratama", true},
    {"engineer-veltaro", "5", "Dewi Lestari", false}, {"client", "6", "PT Surya Abadi", false},
};

struct Message {
    QString id;
    QString userId;
    QString body;
    QString file;  // path below the base URL, or empty
    QDateTime at;
    // Id of the answered message in the same room, empty when this is not a reply.
    QString parentId;
    // User ids, not member ids. say() puts the sender in from the start, so a message is never
    // unread for its own author.
    QSet<QString> readBy;
};

struct Room {
    QString id;
    // Has to be set before installRoomRoutes runs, which reads it once to choose the group or
    // private path.
    bool group = false;
    QString name;
    QString projectId;
    qb::Json project;  // null when the room has none
    // The first entry is reported as the room's creator, so the order matters.
    QStringList members;  // user ids
    // Paging goes by position and not by date, so new messages have to be appended at the end.
    QList<Message> messages;  // oldest first
};

struct ChatState {
    // Turns null by itself when the backend is destroyed, which makes demoChatRoomOf do nothing
    // instead of using a dead object.
    QPointer<FakeBackend> backend;
    QMap<QString, Room> rooms;
    // The three counters give out ids for new messages, rooms and uploads. Seeding uses up message
    // ids too; room ids start at 300, above the seeded 101 to 107 and 201 to 204.
    int nextMessage = 9000;
    int nextRoom = 300;
    int nextUpload = 1;
};

ChatState& state() {
    static ChatState s;
    return s;
}

// The fixed "now" of the seeded rooms, which keeps their dates the same on each run. seedRecent
// and messages sent during the run use the real clock instead.
const QDateTime kNow = QDateTime(QDate(2026, 3, 12), QTime(16, 30), Qt::UTC);

std::string text(const QString& s) { return s.toStdString(); }

// Writes UTC with whole seconds and six zeros for the fraction, so half past four becomes
// T16:30:00.000000Z.
std::string iso(const QDateTime& t) { return text(t.toUTC().toString("yyyy-MM-ddTHH:mm:ss.000000Z")); }

// Maps "Bearer demo-token-finance" to "2", ignoring case in the slug. A missing token or the
// literal "null" gives an empty id, which callers treat as not logged in; other tokens, unknown
// slugs included, count as user "1". The result is thus either empty or an id found in kUsers.
QString userIdForToken(const QByteArray& authorization) {
    const QByteArray token = authorization.mid(int(qstrlen("Bearer ")));
    const QByteArray prefix = "demo-token-";
    if (token.startsWith(prefix))
        for (const auto& u : kUsers)
            if (token.mid(prefix.size()).toLower() == u.slug) return u.id;
    return token.isEmpty() || token == "null" ? QString() : QStringLiteral("1");
}

const ChatUser* userById(const QString& id) {
    for (const auto& u : kUsers)
        if (id == u.id) return &u;
    return nullptr;
}

// Also accepts ids outside kUsers, which add_member can put into a room: id "42" gets the slug
// "contact-42", an empty name and a null picture.
qb::Json userJson(const QString& id, const QString& base) {
    const ChatUser* u = userById(id);
    const std::string slug = u ? u->slug : "contact-" + text(id);
    return {{"id", text(id)},
            {"code", nullptr},
            {"name", u ? u->name : ""},
            {"phone", "0812345678" + text(id)},
            {"email", slug + "@demo.quorbit.test"},
            {"picture", u && u->picture ? qb::Json(text(base) + "storage/avatar/" + slug + ".png") : qb::Json(nullptr)}};
}

// Derives a stable id instead of storing one: user "3" in room "101" is member "101003". Messages
// and member lists both use it, so their ids agree.
QString memberId(const Room& room, const QString& userId) { return room.id + userId.rightJustified(3, '0'); }

qb::Json memberJson(const Room& room, const QString& userId, const QString& base, bool withRoom) {
    qb::Json m = {{"id", text(memberId(room, userId))}};
    if (withRoom) m["project_chat_room_id"] = text(room.id);
    m["user_id"] = text(userId);
    m["status"] = "Active";
    m["user"] = userJson(userId, base);
    return m;
}

// The pointer goes into the room's list, so it must not be kept across an append to that list.
const Message* findMessage(const Room& room, const QString& id) {
    for (const auto& m : room.messages)
        if (m.id == id) return &m;
    return nullptr;
}

// Builds one message with its parent nested up to parentLevels deep. With 2, a reply shows its
// parent and grandparent; the level below has a null "parent" but keeps its "message_id". The base
// has to end in a slash, because file paths are stored without a leading one.
qb::Json messageJson(const Room& room, const Message& m, const QString& base, int parentLevels, bool last) {
    qb::Json readBy = qb::Json::array();
    // Walking the members rather than the set gives the readers in a steady order and leaves out
    // ids that are not in the room.
    for (const auto& uid : room.members)
        if (m.readBy.contains(uid)) readBy.push_back(memberJson(room, uid, base, false));
    const Message* parent = m.parentId.isEmpty() ? nullptr : findMessage(room, m.parentId);
    qb::Json j = {{"id", text(m.id)},
                  {"project_chat_room_member_id", text(memberId(room, m.userId))},
                  {"body", text(m.body)},
                  {"file", m.file.isEmpty() ? qb::Json(nullptr) : qb::Json(text(base + m.file))},
                  {"created_by", text(m.userId)},
                  {"updated_by", nullptr},
                  {"created_at", iso(m.at)},
                  {"updated_at", iso(m.at)},
                  {"message_id", m.parentId.isEmpty() ? qb::Json(nullptr) : qb::Json(text(m.parentId))}};
    // Laravel adds this key to models loaded through an intermediate table, here the members, so
    // it appears on a room's last message but not on the messages of a page.
    if (last) j["laravel_through_key"] = text(room.id);
    j["member"] = memberJson(room, m.userId, base, false);
    j["parent"] = parent && parentLevels > 0 ? messageJson(room, *parent, base, parentLevels - 1, false) : qb::Json(nullptr);
    j["read_by"] = readBy;
    return j;
}

qb::Json roomJson(const Room& room, const QString& base) {
    qb::Json members = qb::Json::array();
    for (const auto& uid : room.members) members.push_back(memberJson(room, uid, base, true));
    qb::Json last = qb::Json::array();
    // "last_message" is an array of one message, or an empty one for a room without messages. One
    // parent level is enough for the list.
    if (!room.messages.isEmpty()) last.push_back(messageJson(room, room.messages.last(), base, 1, true));
    // No creation time is stored: it is taken as ten minutes before the first message, or three
    // days before kNow in an empty room.
    const QDateTime made = room.messages.isEmpty() ? kNow.addDays(-3) : room.messages.first().at.addSecs(-600);
    return {{"id", text(room.id)},
            {"project_id", text(room.projectId)},
            {"type", room.group ? "Group" : "Private"},
            {"name", text(room.name)},
            {"image", nullptr},
            {"created_by", text(room.members.value(0))},
            {"updated_by", nullptr},
            {"created_at", iso(made)},
            {"updated_at", iso(room.messages.isEmpty() ? made : room.messages.last().at)},
            {"members", members},
            {"last_message", last},
            {"project", room.project}};
}

using demomedia::pdf;
using demomedia::picture;
using demomedia::video;

struct Media {
    const char* path;
    const char* type;
    // Called once per file when the demo is installed; the bytes are then served from memory.
    QByteArray (*make)();
};

// The seeds pick files by index, such as kMedia[2] for the proposal, so new entries belong at the
// end. Paths have no leading slash, since messages store them as they stand and the route adds
// one.
const Media kMedia[] = {
    {"storage/chat/atap_pt_surya_abadi.png", "image/png", [] { return picture(QColor("#81D4FA"), "Atap gudang, sisi selatan"); }},
    {"storage/chat/panel_terpasang.png", "image/png", [] { return picture(QColor("#B3E5FC"), "Panel terpasang 24 x 550 Wp"); }},
    {"storage/chat/proposal_plts_12kwp.pdf", "application/pdf",
     [] { return pdf("Proposal PLTS Atap 12 kWp", "PT Surya Abadi - Jl. Soekarno-Hatta No. 45, Bandung - Rp 186.500.000"); }},
    {"storage/chat/rincian_anggaran.csv", "text/csv",
     [] { return QByteArray("Item;Jumlah;Harga satuan (Rp);Total (Rp)\nPanel 550 Wp;24;2.350.000;56.400.000\n"
                            "Inverter 12 kW;1;28.750.000;28.750.000\nMounting & kabel;1;17.600.000;17.600.000\n"
                            "Instalasi;1;21.000.000;21.000.000\n"); }},
    {"storage/chat/pemasangan_hari_1.avi", "video/x-msvideo", &video},
};

// Makes a message but does not add it to a room; the caller appends it. Each call uses up an id
// from the shared counter, so ids rise in the order of the calls.
Message say(const QString& userId, const QString& body, const QDateTime& at, const QString& file = {},
            const QString& parentId = {}) {
    return {QString::number(state().nextMessage++), userId, body, file, at, parentId, {userId}};
}

// Messages of the last ten days on the real clock, so that the room pane shows "Today",
// "Yesterday", weekdays and dates, over three pages.
void seedRecent(Room& room, Room& project) {
    const QDateTime now = QDateTime::currentDateTimeUtc();
    const QStringList lines = {"Pagi Bu, inverter di Cimahi sudah terpasang.", "Bagus. Hasil uji produksinya?",
                               "Hari ini 41,2 kWh, cuaca cerah.", "Catat di laporan harian ya.",
                               "Siap, Bu. Besok lanjut ke lokasi Lembang.", "Hati-hati di jalan."};
    for (int i = 0; i < 48; ++i) {
        // Steps of five hours, ending ten minutes short of a full step: i = 0 lies 10 days and 10
        // minutes back, i = 47 lies 5 hours and 10 minutes back. With the two messages after the
        // loop the room holds 50, which makes pages of 20, 20 and 10.
        Message m = say(i % 2 ? "1" : "5", lines[i % lines.size()], now.addSecs(-(48 - i) * 5 * 3600 - 600));
        m.readBy = {"1", "5"};
        // Makes every seventh message, from i = 3 to i = 45, a reply to the one just before it.
        if (i % 7 == 3) m.parentId = room.messages.isEmpty() ? QString() : room.messages.last().id;
        room.messages << m;
    }
    room.messages << say("5", "Foto panel terpasang, Bu.", now.addSecs(-1800), kMedia[1].path);
    // The parent id is read while the photo message is still the last one, so the proposal becomes
    // a reply to the photo.
    room.messages << say("5", "Proposal revisinya terlampir.", now.addSecs(-1200), kMedia[2].path, room.messages.last().id);
    project.messages << say("5", "Pemasangan hari kedua selesai, tinggal commissioning.", now.addSecs(-26 * 3600));
    project.messages << say("4", "Klien minta jadwal serah terima.", now.addSecs(-3 * 3600), {}, project.messages.last().id);
    project.messages.last().readBy << "1";
}

void seed() {
    auto& rooms = state().rooms;
    // Stores the room and returns a reference to the stored value, not to the local copy, so
    // messages added through it land in the state. Both ids have to be in kUsers, as their names
    // are read without a check.
    auto privateRoom = [&](const char* id, const char* a, const char* b) -> Room& {
        Room r;
        r.id = id;
        r.name = QString(userById(a)->name) + " & " + userById(b)->name;
        r.members = {a, b};
        return rooms[r.id] = r;
    };
    auto groupRoom = [&](const char* id, const char* projectId, qb::Json project, QStringList members) -> Room& {
        Room r;
        r.id = id;
        r.group = true;
        r.projectId = projectId;
        // The name has to be taken before the project is moved into the room below. A room without
        // a project gets the fixed team name.
        r.name = project.is_null() ? QStringLiteral("Tim Operasional Bandung")
                                   : QString::fromStdString(project["client_name"].get<std::string>());
        r.project = std::move(project);
        r.members = std::move(members);
        return rooms[r.id] = r;
    };
    const QDateTime day = kNow.addDays(-1);

    // A long conversation, so that the pages show.
    Room& longRoom = privateRoom("101", "1", "3");
    const QStringList lines = {"Sudah kirim penawaran ke Ibu Ratna?", "Sudah, tadi pagi lewat e-mail.",
                               "Beliau minta simulasi tagihan 12 bulan.", "Siap, saya siapkan hari ini.",
                               "Jangan lupa lampirkan foto atapnya.", "Baik, Bu."};
    // 260 messages make 13 full pages of 20. They are three hours apart, so the last one lies 7
    // days and 15 hours before kNow.
    for (int i = 0; i < 260; ++i) {
        Message m = say(i % 2 ? "3" : "1", lines[i % lines.size()], kNow.addDays(-40).addSecs(i * 3 * 3600));
        m.readBy = {"1", "3"};
        longRoom.messages << m;
    }
    // Leaves the newest message read by its sender "3" alone, which gives user "1" one unread
    // message here.
    longRoom.messages.last().readBy = {longRoom.messages.last().userId};

    Room& files = privateRoom("102", "1", "4");
    files.messages << say("4", "Bu Rina, ini foto atap gudang PT Surya Abadi.", day.addSecs(-5 * 3600), kMedia[0].path);
    files.messages.last().readBy << "1";
    files.messages << say("1", "Kemiringannya cukup. Proposalnya sudah jadi?", day.addSecs(-4 * 3600), {}, files.messages.last().id);
    files.messages.last().readBy << "4";
    files.messages << say("4", "Sudah, ini filenya.", day.addSecs(-3 * 3600), kMedia[2].path, files.messages.last().id);
    files.messages.last().readBy << "1";
    files.messages << say("4", "Rincian anggarannya juga.", day.addSecs(-3 * 3600 + 120), kMedia[3].path);
    files.messages << say("1", "Terima kasih, nanti saya cek totalnya.", day.addSecs(-2 * 3600), {}, files.messages.last().id);
    // Stays without messages, to show the empty room: no last message, and one page with nothing
    // on it.
    privateRoom("103", "1", "5");
    Room& sales = privateRoom("104", "3", "4");
    sales.messages << say("3", "Agus, jadwal survei Pak Hendra jadi Kamis?", day.addSecs(3600));
    sales.messages << say("4", "Jadi, jam 10 pagi.", day.addSecs(5400), {}, sales.messages.last().id);
    privateRoom("105", "2", "1");
    Room& field = privateRoom("106", "5", "4");
    field.messages << say("5", "Hari pertama pemasangan sudah selesai.", kNow.addSecs(-7200), kMedia[4].path);
    field.messages << say("4", "Mantap, kirim foto panelnya juga ya.", kNow.addSecs(-6000), {}, field.messages.last().id);
    field.messages << say("5", "Ini, Pak.", kNow.addSecs(-5400), kMedia[1].path, field.messages.last().id);

    Room& lead = groupRoom("201", "3101",
                           {{"id", "3101"}, {"lead_no", "LD-2026-0142"}, {"bid_no", nullptr}, {"project_no", nullptr},
                            {"client_name", "Bapak Hendra Wijaya"}, {"status", "Lead"}, {"status_sub", "Survey"}},
                           {"1", "3", "4", "5"});
    lead.messages << say("3", "Lead baru dari pameran: rumah 2 lantai di Cimahi, tagihan sekitar Rp 2.400.000/bulan.", day);
    lead.messages << say("5", "Saya bisa survei Kamis siang.", day.addSecs(1800), {}, lead.messages.last().id);
    Room& bid = groupRoom("202", "3087",
                          {{"id", "3087"}, {"lead_no", "LD-2026-0098"}, {"bid_no", "BID-2026-0041"}, {"project_no", nullptr},
                           {"client_name", "PT Tekstil Nusantara Jaya"}, {"status", "Bid"}, {"status_sub", "Negotiation"}},
                          {"1", "2", "4"});
    bid.messages << say("4", "Klien minta diskon 5% untuk pembayaran termin.", day.addSecs(7200));
    bid.messages << say("2", "Maksimal 3%, margin sudah tipis.", day.addSecs(9000), {}, bid.messages.last().id);
    bid.messages.last().readBy << "1";
    Room& project = groupRoom("203", "2954",
                              {{"id", "2954"}, {"lead_no", "LD-2025-0711"}, {"bid_no", "BID-2025-0302"},
                               {"project_no", "PRJ-2026-0017"}, {"client_name", "CV Maju Bersama Sejahtera"},
                               {"status", "Project"}, {"status_sub", "Installation"}},
                              {"1", "2", "3", "4", "5", "6"});
    project.messages << say("5", "Material sudah tiba di lokasi.", kNow.addSecs(-20000), kMedia[1].path);
    project.messages << say("6", "Terima kasih, kapan mulai pemasangan?", kNow.addSecs(-18000), {}, project.messages.last().id);
    project.messages << say("1", "Besok pagi, tim Bu Dewi.", kNow.addSecs(-16000), {}, project.messages.last().id);
    project.messages.last().readBy << "5" << "6";
    groupRoom("204", "", nullptr, {"1", "2", "3", "4", "5"});
    // The project reference was taken before room 107 is added. It still holds, because QMap keeps
    // each value in a node of its own and adding another does not move it.
    seedRecent(privateRoom("107", "1", "5"), project);
}

// Error replies carry the reason in the body and the HTTP status beside it; "status" false marks
// the failure for clients that look at the body.
ScriptedReply refused(int status, const char* message) {
    return ScriptedReply::json({{"status", false}, {"message", message}}, status);
}

ScriptedReply done(const char* message) { return ScriptedReply::json({{"status", true}, {"message", message}}); }

void installRoomRoutes(FakeBackend& backend, const QString& roomId);

// The fields of a form or multipart send, and the kept upload's path when a file came.
struct Sent {
    QString roomId, body, parentId, file;
};

// Reads both encodings. A file part is registered as a GET route right here, before the caller
// checks the room, and its path is returned for the message to carry. A file part without a file
// name is ignored.
Sent readSend(FakeBackend& backend, const RecordedRequest& r) {
    Sent s;
    if (r.parts.isEmpty()) {
        // Filled by position, in the order of the fields of Sent. This encoding brings no file, so
        // that field stays empty.
        s = {r.formValue("room_id"), r.formValue("body"), r.formValue("message_id"), {}};
        return s;
    }
    for (const auto& part : r.parts) {
        const QString value = QString::fromUtf8(part.body);
        if (part.name == "room_id") s.roomId = value;
        else if (part.name == "body") s.body = value;
        else if (part.name == "message_id") s.parentId = value;
        else if (part.name == "file" && !part.fileName.isEmpty()) {
            // The counter keeps uploads of the same name apart: the first photo.png goes to
            // storage/chat/uploads/1/photo.png, the next to uploads/2/photo.png. The name is
            // filled in last, so a percent sign in it is not taken for a placeholder.
            s.file = QStringLiteral("storage/chat/uploads/%1/%2")
                         .arg(state().nextUpload++)
                         .arg(qb::seg(part.fileName));
            ScriptedReply kept;
            kept.body = part.body;
            kept.contentType = part.contentType.isEmpty() ? "application/octet-stream" : part.contentType.toUtf8();
            backend.on("GET", "/" + s.file, kept);
        }
    }
    return s;
}

// Registers the list, send and reply routes of one kind. The rooms are searched on each request,
// so rooms made later need nothing more here. The handlers keep a reference to the backend, which
// has to outlive them.
void installKindRoutes(FakeBackend& backend, bool group) {
    const QString base = QStringLiteral("/api/v1/lead/chat/") + (group ? "group" : "private");
    backend.onHandler("GET", base, [&backend, group](const RecordedRequest& r) {
        const QString me = userIdForToken(r.header("Authorization"));
        if (me.isEmpty()) return refused(401, "Unauthenticated.");
        qb::Json data = qb::Json::array();
        // Rooms come in the map's order, sorted by id as text, and not by their latest message.
        for (const auto& room : state().rooms)
            if (room.group == group && room.members.contains(me)) data.push_back(roomJson(room, backend.baseUrl()));
        return ScriptedReply::json({{"status", true}, {"message", "List chat"}, {"data", data}});
    });
    for (const char* op : {"send", "reply"}) {
        const bool reply = QByteArray(op) == "reply";
        backend.onHandler("POST", base + "/" + op, [&backend, group, reply](const RecordedRequest& r) {
            const QString me = userIdForToken(r.header("Authorization"));
            if (me.isEmpty()) return refused(401, "Unauthenticated.");
            const Sent s = readSend(backend, r);
            auto it = state().rooms.find(s.roomId);
            // A missing room, a room of the other kind and a room the caller is not in get the
            // same answer.
            if (it == state().rooms.end() || it->group != group || !it->members.contains(me))
                return refused(404, "Chat room not found");
            // The parent is looked up in this room alone, so a reply cannot point to a message of
            // another room.
            if (reply && !findMessage(*it, s.parentId)) return refused(404, "Message not found");
            // A file without text is enough; the send is refused when both are missing.
            if (s.body.isEmpty() && s.file.isEmpty()) return refused(422, "The body field is required.");
            // A plain send drops the parent id even when the request carries one.
            it->messages << say(me, s.body, QDateTime::currentDateTimeUtc(), s.file, reply ? s.parentId : QString());
            return done(reply ? "Reply sent successfully" : "Message sent successfully");
        });
    }
}

// Registers the show and read routes of one room that is already in the state: the lookup below
// would otherwise create an empty private room. The handlers keep the id and not a reference, and
// so see the room's current messages and members.
void installRoomRoutes(FakeBackend& backend, const QString& roomId) {
    const Room& room = state().rooms[roomId];
    const QString base = QStringLiteral("/api/v1/lead/chat/") + (room.group ? "group/" : "private/") + qb::seg(roomId);
    backend.onHandler("GET", base + "/show", [&backend, roomId](const RecordedRequest& r) {
        const QString me = userIdForToken(r.header("Authorization"));
        const Room& room = state().rooms[roomId];
        // There is no 401 on this route: a request without a token goes through the membership
        // test like one from a stranger, and failing it gives 404.
        if (!room.members.contains(me)) return refused(404, "Chat room not found");
        // The base URL ends in a slash and the path begins with one, so one of them is dropped.
        const QString url = backend.baseUrl() + r.path.mid(1);
        const int perPage = 20, total = int(room.messages.size());
        // Rounds up: 50 messages give (50 + 19) / 20 = 3 pages. An empty room still has one page.
        const int lastPage = std::max(1, (total + perPage - 1) / perPage);
        // A missing or non-numeric page reads as 0 and is raised to 1. A page past the end is not
        // lowered; it comes back with no data.
        const int page = std::max(1, r.queryValue("page").toInt());
        // Newest first: page 1 holds the latest messages.
        qb::Json data = qb::Json::array();
        // For 50 messages, page 3 starts at index 49 - 40 = 9 and runs down to 0, which gives ten
        // rows. Past the last page the index starts below zero and the loop does not run.
        for (int i = total - 1 - (page - 1) * perPage, n = 0; i >= 0 && n < perPage; --i, ++n)
            data.push_back(messageJson(room, room.messages[i], backend.baseUrl(), 2, false));
        auto pageUrl = [&](int p) { return text(url + "?page=" + QString::number(p)); };
        // Follows Laravel's paginator: a "previous" entry, one entry per page, then a "next"
        // entry, with null URLs at the two ends.
        qb::Json links = {{{"url", page > 1 ? qb::Json(pageUrl(page - 1)) : qb::Json(nullptr)}, {"label", "&laquo; Previous"}, {"active", false}}};
        for (int p = 1; p <= lastPage; ++p) links.push_back({{"url", pageUrl(p)}, {"label", std::to_string(p)}, {"active", p == page}});
        links.push_back({{"url", page < lastPage ? qb::Json(pageUrl(page + 1)) : qb::Json(nullptr)}, {"label", "Next &raquo;"}, {"active", false}});
        // Positions count from 1 at the newest message. Page 3 of 50 messages reports from 41 to
        // 41 + 10 - 1 = 50; an empty page reports null for both.
        const int from = (page - 1) * perPage + 1;
        qb::Json messages = {{"current_page", page},
                             {"data", data},
                             {"first_page_url", pageUrl(1)},
                             {"from", data.empty() ? qb::Json(nullptr) : qb::Json(from)},
                             {"last_page", lastPage},
                             {"last_page_url", pageUrl(lastPage)},
                             {"links", links},
                             {"next_page_url", page < lastPage ? qb::Json(pageUrl(page + 1)) : qb::Json(nullptr)},
                             {"path", text(url)},
                             {"per_page", perPage},
                             {"prev_page_url", page > 1 ? qb::Json(pageUrl(page - 1)) : qb::Json(nullptr)},
                             {"to", data.empty() ? qb::Json(nullptr) : qb::Json(from + int(data.size()) - 1)},
                             {"total", total}};
        qb::Json body = {{"messages", messages}};
        // A group's reply carries its members as well; a private room's reply has the messages
        // alone.
        if (room.group) {
            qb::Json members = qb::Json::array();
            for (const auto& uid : room.members) members.push_back(memberJson(room, uid, backend.baseUrl(), true));
            body = {{"members", members}, {"messages", messages}};
        }
        return ScriptedReply::json({{"status", true}, {"message", "Show chat"}, {"data", body}});
    });
    backend.onHandler("GET", base + "/read", [roomId](const RecordedRequest& r) {
        const QString me = userIdForToken(r.header("Authorization"));
        Room& room = state().rooms[roomId];
        if (!room.members.contains(me)) return refused(404, "Chat room not found");
        // A GET that changes data: it marks the whole room as read, not just one page. Repeating
        // it changes nothing, as readBy is a set, and messages sent later start unread for the
        // others.
        for (auto& m : room.messages) m.readBy.insert(me);
        return done("Chat read");
    });
}

}  // namespace

// Adds a group room for each entry of the record's "chat_rooms" that the state does not know yet,
// and installs its routes. Known ids are skipped, so repeated calls keep the messages already
// there. Without a live backend, or with a record of another shape, it does nothing.
void demoChatRoomOf(const qb::Json& record) {
    FakeBackend* backend = state().backend.data();
    if (!backend || !record.is_object() || !record.contains("chat_rooms") || !record["chat_rooms"].is_array()) return;
    // Gives an empty string for a missing or non-string value. The object test comes first because
    // value() throws on other JSON types.
    const auto textOf = [](const qb::Json& j, const char* key) {
        const qb::Json v = j.is_object() ? j.value(key, qb::Json()) : qb::Json();
        return v.is_string() ? QString::fromStdString(v.get<std::string>()) : QString();
    };
    for (const qb::Json& entry : record["chat_rooms"]) {
        const QString id = textOf(entry, "id");
        if (id.isEmpty() || state().rooms.contains(id)) continue;
        Room room;
        room.id = id;
        room.group = true;
        room.projectId = textOf(entry, "project_id");
        room.name = textOf(record, "client_name");
        room.project = qb::Json::object();
        room.project["id"] = text(room.projectId);
        // Fields the record lacks are set to null, so the keys are present in each project.
        for (const char* key : {"lead_no", "bid_no", "project_no", "client_name", "status", "status_sub"})
            room.project[key] = record.value(key, qb::Json(nullptr));
        // The record's team: every staff account of the demo.
        room.members = {"1", "2", "3", "4", "5"};
        state().rooms[id] = room;
        // Has to follow the store above, since the route path is chosen from the stored room's
        // kind.
        installRoomRoutes(*backend, id);
    }
}

void installChatDemo(FakeBackend& backend) {
    // Starts from fresh data and counters on each install. The backend pointer is set afterwards
    // because this clears it too.
    state() = {};
    state().backend = &backend;
    seed();
    for (const auto& media : kMedia) {
        ScriptedReply file;
        file.body = media.make();
        file.contentType = media.type;
        backend.on("GET", QStringLiteral("/") + media.path, file);
    }
    installKindRoutes(backend, false);
    installKindRoutes(backend, true);
    // keys() returns a separate list, so the loop does not depend on the map that
    // installRoomRoutes reads from.
    for (const auto& id : state().rooms.keys()) installRoomRoutes(backend, id);

    backend.onHandler("POST", "/api/v1/lead/chat/private/create", [&backend](const RecordedRequest& r) {
        const QString me = userIdForToken(r.header("Authorization"));
        const QString other = r.formValue("user_id");
        if (me.isEmpty()) return refused(401, "Unauthenticated.");
        // The other user has to be one of the demo accounts, and not the caller. This also makes
        // reading both names below valid.
        if (!userById(other) || other == me) return refused(404, "User not found");
        // One private room per pair, whoever opened it: a second request succeeds without making
        // another room.
        for (const auto& room : state().rooms)
            if (!room.group && room.members.contains(me) && room.members.contains(other)) return done("Chat already exists");
        Room room;
        room.id = QString::number(state().nextRoom++);
        room.name = QString(userById(me)->name) + " & " + userById(other)->name;
        room.members = {me, other};
        state().rooms[room.id] = room;
        // The list and send routes find the new room by themselves, but show and read are
        // registered per room and have to be added here.
        installRoomRoutes(backend, room.id);
        return done("Chat created successfully");
    });
    backend.onHandler("POST", "/api/v1/lead/chat/group/add_member", [](const RecordedRequest& r) {
        if (userIdForToken(r.header("Authorization")).isEmpty()) return refused(401, "Unauthenticated.");
        const auto& j = r.json;
        if (!j.is_object() || !j.value("project_id", qb::Json()).is_string() || !j.value("contact_id", qb::Json()).is_array())
            return refused(422, "The contact id field is required.");
        const QString projectId = QString::fromStdString(j["project_id"].get<std::string>());
        // Adds to the first group room of the project, in id order, and stops there. With no such
        // room the answer is 404.
        for (auto& room : state().rooms) {
            if (!room.group || room.projectId != projectId) continue;
            for (const auto& id : j["contact_id"]) {
                if (!id.is_string()) continue;
                // The demo book's contact "ct-<user id>" joins as that user.
                QString user = QString::fromStdString(id.get<std::string>());
                // "ct-5" becomes "5", while a plain "5" is taken as it is. Users already in the
                // room are skipped, so the same request can be sent twice, and entries that are
                // not strings are passed over.
                if (user.startsWith(QLatin1String("ct-"))) user = user.mid(3);
                if (!room.members.contains(user)) room.members << user;
            }
            return done("Member added successfully");
        }
        return refused(404, "Chat room not found");
    });
}
