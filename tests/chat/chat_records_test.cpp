/*
 * Checks how chat replies turn from JSON into records and back, without a backend or widgets.
 * Three replies are covered: the room list, the private message page and the group message page.
 * Small JSON texts or built values go into fromJson(), which gives either a whole record or
 * nothing, and the tests then look at the fields. Two rules run through the cases: a value of the
 * wrong type refuses the whole reply, while a missing or null list reads as empty. Fields that the
 * server fills with varying types are kept as raw JSON, and some cases write a record back with
 * toJson() to compare.
 */
#include "datalayers/models/chat/chat_view_groups_response_model.h"
#include "datalayers/models/chat/chat_view_response_model.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "test_registry.h"

#include <QTest>

using qb::Json;

namespace {

Json parse(const char* text) { return Json::parse(text); }

// A private page whose one message has a chain of `depth` parents.
Json pageWithChain(int depth) {
    // Built from the inside out: "0" is the oldest message and each round wraps the chain so far
    // as the parent of a new one. A depth of 2 gives "2" with parent "1" with parent "0", so the
    // message on the page has the depth as its id.
    Json m = {{"id", "0"}, {"body", "first"}, {"parent", nullptr}};
    for (int i = 1; i <= depth; ++i) m = Json{{"id", std::to_string(i)}, {"body", "re"}, {"parent", m}};
    // The braces around m make a list with one message, as the page's "data" must be a list.
    return {{"status", true}, {"data", {{"messages", {{"current_page", 1}, {"data", {m}}}}}}};
}

// Counts the steps to the last parent, so a message without one gives 0 and the message itself is
// not counted. It walks by pointer instead of recursing, which keeps long chains cheap on the
// stack.
int chainLength(const chat::chat_view::Datum& d) {
    int n = 0;
    for (const auto* p = &d; p->parent; p = &*p->parent) ++n;
    return n;
}

}  // namespace

class ChatRecordsTest : public QObject {
    Q_OBJECT

private slots:
    // Which reply decodes, per edge case: 'L' the room list, 'P' the private page, 'G' the group page.
    void strictDecoding_data() {
        QTest::addColumn<char>("reply");
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("decodes");
        // Ids are text in these records. A number is not converted, and one bad id refuses the
        // list with it.
        QTest::newRow("list: number id") << 'L' << QByteArray("{\"data\":[{\"id\":7}]}") << false;
        // lead_no takes text or null but no number, unlike bid_no and project_no in the rows
        // below, which take text, number and null alike.
        QTest::newRow("list: lead_no number") << 'L' << QByteArray("{\"data\":[{\"project\":{\"lead_no\":12}}]}") << false;
        QTest::newRow("list: lead_no null") << 'L' << QByteArray("{\"data\":[{\"project\":{\"lead_no\":null}}]}") << true;
        QTest::newRow("list: bid_no text") << 'L' << QByteArray("{\"data\":[{\"project\":{\"bid_no\":\"BID-1\"}}]}") << true;
        QTest::newRow("list: bid_no number") << 'L' << QByteArray("{\"data\":[{\"project\":{\"bid_no\":31}}]}") << true;
        QTest::newRow("list: bid_no null") << 'L' << QByteArray("{\"data\":[{\"project\":{\"bid_no\":null}}]}") << true;
        QTest::newRow("list: project_no text") << 'L' << QByteArray("{\"data\":[{\"project\":{\"project_no\":\"PRJ-7\"}}]}") << true;
        QTest::newRow("list: project_no null") << 'L' << QByteArray("{\"data\":[{\"project\":{\"project_no\":null}}]}") << true;
        QTest::newRow("list: project_no number") << 'L' << QByteArray("{\"data\":[{\"project\":{\"project_no\":4.5}}]}") << true;
        QTest::newRow("list: member user id number")
            << 'L' << QByteArray("{\"data\":[{\"members\":[{\"user\":{\"id\":3}}]}]}") << false;
        // last_message has to be a list, even for a single message.
        QTest::newRow("list: last_message object") << 'L' << QByteArray("{\"data\":[{\"last_message\":{\"id\":\"1\"}}]}") << false;
        QTest::newRow("list: data object") << 'L' << QByteArray("{\"data\":{}}") << false;
        QTest::newRow("list: status text") << 'L' << QByteArray("{\"status\":\"true\"}") << false;
        QTest::newRow("private: current_page text")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"current_page\":\"1\"}}}") << false;
        // On the private page next_page_url is text or null. The group page takes a number or an
        // object for the same key, as its rows further down show, so the two page records cannot
        // share one type for it.
        QTest::newRow("private: next_page_url text")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"next_page_url\":\"http://x/?page=2\"}}}") << true;
        QTest::newRow("private: next_page_url null")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"next_page_url\":null}}}") << true;
        QTest::newRow("private: next_page_url number")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"next_page_url\":2}}}") << false;
        QTest::newRow("private: message id number")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"data\":[{\"id\":5}]}}}") << false;
        QTest::newRow("private: parent text")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"data\":[{\"parent\":\"5\"}]}}}") << false;
        // Parents are decoded as full messages at each level, so a wrong type two levels down
        // refuses the page.
        QTest::newRow("private: bad key deep in parent")
            << 'P' << QByteArray("{\"data\":{\"messages\":{\"data\":[{\"parent\":{\"parent\":{\"body\":1}}}]}}}") << false;
        QTest::newRow("group: next_page_url number")
            << 'G' << QByteArray("{\"data\":{\"messages\":{\"next_page_url\":2}}}") << true;
        QTest::newRow("group: next_page_url object")
            << 'G' << QByteArray("{\"data\":{\"messages\":{\"next_page_url\":{\"page\":2}}}}") << true;
        QTest::newRow("group: member status number")
            << 'G' << QByteArray("{\"data\":{\"members\":[{\"status\":1}]}}") << false;
        // Flags are strict as well: the text "true" does not pass for a boolean.
        QTest::newRow("group: link active text")
            << 'G' << QByteArray("{\"data\":{\"messages\":{\"links\":[{\"active\":\"true\"}]}}}") << false;
        QTest::newRow("group: total text") << 'G' << QByteArray("{\"data\":{\"messages\":{\"total\":\"3\"}}}") << false;
    }
    void strictDecoding() {
        QFETCH(char, reply);
        QFETCH(QByteArray, json);
        QFETCH(bool, decodes);
        // The text is parsed first, so a refusal comes from the record and not from malformed
        // JSON.
        const Json j = Json::parse(json.toStdString());
        bool ok = false;
        // The returned value counts as true when the reply was decoded. A letter other than 'L' or
        // 'P' falls through to the group page, so a new kind of row needs its own branch.
        if (reply == 'L') ok = bool(chat::ListChatResponseModel::fromJson(j));
        else if (reply == 'P') ok = bool(chat::ChatViewResponseModel::fromJson(j));
        else ok = bool(chat::ChatViewGroupsResponseModel::fromJson(j));
        QCOMPARE(ok, decodes);
    }

    // An empty value stands for leaving the key out; "null" writes the key with a null.
    void missingAndNullListsAreEmpty_data() {
        QTest::addColumn<QByteArray>("value");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("null") << QByteArray("null");
    }
    void missingAndNullListsAreEmpty() {
        QFETCH(QByteArray, value);
        // Gives a key, its value and a trailing comma, or nothing. With "null", with("data") is
        // "data":null, and the list text becomes {"data":null,"status":true}; without a value it
        // is {"status":true}. Because of the comma, another key must follow in the same object.
        const auto with = [&](const char* key) {
            return value.isEmpty() ? QByteArray() : QByteArray("\"") + key + "\":" + value + ",";
        };
        const QByteArray list = "{" + with("data") + "\"status\":true}";
        auto rooms = chat::ListChatResponseModel::fromJson(Json::parse(list.toStdString()));
        QVERIFY(rooms && rooms->data.isEmpty());

        const QByteArray room = "{\"data\":[{" + with("members") + with("last_message") + "\"id\":\"1\"}]}";
        rooms = chat::ListChatResponseModel::fromJson(Json::parse(room.toStdString()));
        QVERIFY(rooms);
        QVERIFY(rooms->data[0].members.isEmpty());
        // With no last message, latest() gives something that tests false, so callers must check
        // it before use.
        QVERIFY(!rooms->data[0].latest());

        const QByteArray page = "{\"data\":{" + with("members") + "\"messages\":{" + with("data") + with("links") +
                                "\"total\":0}}}";
        auto group = chat::ChatViewGroupsResponseModel::fromJson(Json::parse(page.toStdString()));
        // The reply, its data and its messages can each be absent, so they are tested from the
        // outside in before the lists are read.
        QVERIFY(group && group->data && group->data->messages);
        QVERIFY(group->data->members.isEmpty());
        QVERIFY(group->data->messages->data.isEmpty());
        QVERIFY(group->data->messages->links.isEmpty());

        const QByteArray msg = "{\"data\":{\"messages\":{\"data\":[{" + with("read_by") + "\"id\":\"9\"}]}}}";
        auto priv = chat::ChatViewResponseModel::fromJson(Json::parse(msg.toStdString()));
        QVERIFY(priv);
        QVERIFY(priv->data->messages->data[0].readBy.isEmpty());
    }

    // latest() takes the element at the front and does not compare dates: of "Newest" and "Older"
    // it returns the first. The server's order therefore decides what a room row shows.
    void lastMessageIsTheFirstElement() {
        auto rooms = chat::ListChatResponseModel::fromJson(parse(
            "{\"data\":[{\"id\":\"1\",\"last_message\":[]},"
                        "{\"id\":\"2\",\"last_message\":[{\"id\":\"a\",\"body\":\"Newest\",\"read_by\":null},{\"id\":\"b\",\"body\":\"Older\"}]}]}"));
        QVERIFY(rooms);
        QVERIFY(!rooms->data[0].latest());
        QCOMPARE(*rooms->data[1].latest()->body, QString("Newest"));
        QVERIFY(rooms->data[1].latest()->readBy.isEmpty());
    }

    // In the room list the parent of a last message is not decoded, so an object, a text and a
    // null are all accepted. On the private page a text parent is refused.
    void lastMessageParentStaysRaw_data() {
        QTest::addColumn<QByteArray>("parent");
        QTest::newRow("object") << QByteArray("{\"id\":\"3\",\"body\":\"Jadwal survei?\",\"parent\":{\"id\":1}}");
        QTest::newRow("text") << QByteArray("\"3\"");
        QTest::newRow("null") << QByteArray("null");
    }
    void lastMessageParentStaysRaw() {
        QFETCH(QByteArray, parent);
        const Json raw = Json::parse(parent.toStdString());
        // The nested braces build one room whose last_message is a list of one message with the
        // raw parent in it.
        Json reply = {{"data", {{{"id", "1"}, {"last_message", {{{"id", "m"}, {"parent", raw}}}}}}}};
        auto rooms = chat::ListChatResponseModel::fromJson(reply);
        QVERIFY(rooms);
        QVERIFY(rooms->data[0].latest()->parent == raw);
        // Writing back must give the same JSON, without reshaping what was not understood.
        QVERIFY(rooms->toJson()["data"][0]["last_message"][0]["parent"] == raw);
    }

    void parentChains() {
        auto none = chat::ChatViewResponseModel::fromJson(pageWithChain(0));
        QVERIFY(none);
        // A null parent reads as no parent, which is what ends chainLength().
        QVERIFY(!none->data->messages->data[0].parent);

        auto two = chat::ChatViewResponseModel::fromJson(pageWithChain(2));
        QVERIFY(two);
        const auto& m = two->data->messages->data[0];
        // The page holds message "2", so one step up is "1" and two steps up is "0", whose body is
        // "first".
        QCOMPARE(chainLength(m), 2);
        QCOMPARE(*m.parent->id, QString("1"));
        QCOMPARE(*m.parent->parent->body, QString("first"));
        // Written back and read again, the chain is the same.
        auto again = chat::ChatViewResponseModel::fromJson(two->toJson());
        QVERIFY(again);
        QCOMPARE(chainLength(again->data->messages->data[0]), 2);
        QCOMPARE(*again->data->messages->data[0].parent->parent->body, QString("first"));

        // No bound of its own: a chain well past the record layer's default decodes whole.
        auto deep = chat::ChatViewResponseModel::fromJson(pageWithChain(300));
        QVERIFY(deep);
        QCOMPARE(chainLength(deep->data->messages->data[0]), 300);
        // The one bound is the reply parser's nesting limit: below it a chain arrives whole,
        // past it the reply is unreadable (and nothing recurses deep enough to crash).
        const auto bytes = [](int depth) { return QByteArray::fromStdString(pageWithChain(depth).dump()); };
        // The nesting counts more than the chain: the outer object, "data", "messages", the list
        // and the message add 5 levels. A depth of the limit - 20 thus nests to the limit - 15,
        // and a depth of the limit + 10 to the limit + 15, so both cases stay clear of the edge.
        auto belowLimit = qb::fromJsonBytes<chat::ChatViewResponseModel>(bytes(qb::kMaxJsonDepth - 20));
        QVERIFY(belowLimit);
        QCOMPARE(chainLength(belowLimit->data->messages->data[0]), qb::kMaxJsonDepth - 20);
        QVERIFY(!qb::fromJsonBytes<chat::ChatViewResponseModel>(bytes(qb::kMaxJsonDepth + 10)));

        // The same page serves as a group reply once it has a members list. Here the point is that
        // a chain of 40 does not keep the group page from decoding.
        Json group = pageWithChain(40);
        group["data"]["members"] = Json::array();
        auto g = chat::ChatViewGroupsResponseModel::fromJson(group);
        QVERIFY(g);
        QCOMPARE(int(g->data->messages->data.size()), 1);
    }

    // Mixes odd but acceptable values in one reply, to show that decoding neither parses nor
    // tidies them.
    void textsKeptUnchanged() {
        auto page = chat::ChatViewGroupsResponseModel::fromJson(parse(
            "{\"status\":true,\"message\":\"OK\",\"data\":{\"members\":[{\"id\":\"11\",\"project_chat_room_id\":\"5\",\"user_id\":\"3\","
                "\"status\":\"Active\",\"user\":{\"id\":\"3\",\"code\":null,\"name\":\"\",\"phone\":\"081234567893\","
                "\"email\":\"sales@demo.quorbit.test\",\"picture\":null}}],"
              "\"messages\":{\"current_page\":2,\"data\":[{\"id\":\"77\",\"created_at\":\"12/03/2026 kemarin\","
                "\"updated_at\":1700000000,\"message_id\":\"70\",\"member\":{\"id\":\"11\",\"user_id\":\"3\"}}],"
                "\"last_page\":4,\"prev_page_url\":\"http://x/?page=1\",\"next_page_url\":false}}}"));
        QVERIFY(page);
        const auto& d = *page->data;
        QCOMPARE(*d.members[0].user->email, QString("sales@demo.quorbit.test"));
        // Reading through the optional needs the name to be present; an empty text is a value, not
        // an absent one. QString compares empty and null strings as equal, so the check does not
        // tell those two apart.
        QCOMPARE(*d.members[0].user->name, QString());
        const auto& msg = d.messages->data[0];
        // The creation time is plain text, so words that are no date survive.
        QCOMPARE(*msg.createdAt, QString("12/03/2026 kemarin"));
        // updated_at, message_id and the group's next_page_url are compared as JSON values: the
        // number stays a number, the text a text and false stays false.
        QVERIFY(msg.updatedAt == Json(1700000000));
        QVERIFY(msg.messageId == Json("70"));
        QCOMPARE(*msg.member->userId, QString("3"));
        QCOMPARE(*d.messages->lastPage, 4);
        QVERIFY(d.messages->nextPageUrl == Json(false));

        // Written back with every key in table order, absent ones as null.
        const Json user = page->toJson()["data"]["members"][0]["user"];
        QStringList keys;
        // Walking the object gives the keys in the order they are stored, so the comparison fails
        // on a reordered key as well as on a missing one.
        for (auto it = user.begin(); it != user.end(); ++it) keys << QString::fromStdString(it.key());
        QCOMPARE(keys, QStringList({"id", "code", "name", "phone", "email", "picture"}));
        QVERIFY(user["code"].is_null());
    }
};

QB_TEST(ChatRecordsTest)
#include "chat_records_test.moc"
