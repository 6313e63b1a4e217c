/*
 * Checks how ListChat turns a chat room into one row of the room list: title, picture, time text,
 * preview, read marks and selection. Most tests build a room as Json with the fixture's helpers,
 * adjust it in place, parse it with readRoom and pass it to ListChat::personal or ListChat::group
 * together with a row index and a Context that says who is looking and what is open. The time,
 * preview and icon rules are called directly, without building a row. Table-driven tests come in
 * pairs, where the _data slot fills the columns that its partner fetches by the same names.
 */
#include "chat_controller_fixture.h"
#include "datalayers/models/chat/list_chat_response_model.h"
#include "infrastructure/component/molekul/chat/list_chat.h"
#include "presentation/chat/controllers/chat_controller.h"
#include "test_registry.h"

#include <QTest>

using namespace chatfixture;

namespace {

// qFatal ends the whole run, so the dereference below is reached only with a parsed room. A broken
// fixture therefore stops everything instead of showing up as a wrong row.
ListChat::Room readRoom(const Json& j) {
    auto room = qb::fromJson<ListChat::Room>(j);
    if (!room) qFatal("room does not read");
    return *room;
}

// A room whose last message was sent by `sender` and read by `readers`.
Json roomWithLast(const QString& id, const QString& sender, const QStringList& readers, const Json& body = "Halo",
                  const Json& file = nullptr) {
    Json r = room(id, "2026-03-12T09:05:00Z", {{"7", "Rina Hartono", "rina@demo.test"}, {"3", "Sari Wulandari", "sari@demo.test"}});
    // A reference into r, so the edits below land in the room that is returned.
    Json& last = r["last_message"][0];
    last["created_by"] = sender.toStdString();
    last["body"] = body;
    last["file"] = file;
    // Starting from an array keeps read_by an empty list, not null, when there are no readers.
    Json by = Json::array();
    for (const auto& u : readers) by.push_back({{"id", "m" + u.toStdString()}, {"user_id", u.toStdString()}});
    last["read_by"] = by;
    return r;
}

// The viewer is user 7, who is also a member in most rooms here. No row is selected, and the open
// chat's kind and id are empty.
const ListChat::Context kMe{QStringLiteral("7"), ChatController::kNoRow, QString(), QString()};

}  // namespace

// Qt Test runs each private slot as a test, except that a slot ending in _data only supplies the
// rows for its namesake. Column names and types must match the QFETCH calls, or the test aborts at
// run time.
class ListChatTest : public QObject {
    Q_OBJECT

private slots:
    void timeText_data() {
        QTest::addColumn<QString>("time");
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QString>("shown");
        const QDateTime tenAm(QDate(2024, 3, 13), QTime(10, 0));  // a Wednesday, on this machine's clock
        const QDateTime oneAm(QDate(2024, 3, 13), QTime(1, 0));
        // A text with the same calendar date as the clock shows its hour and minute.
        QTest::newRow("today") << "2024-03-13T09:05:00" << tenAm << "09:05";
        QTest::newRow("today, just after midnight") << "2024-03-13T00:01:00" << oneAm << "00:01";
        // Only 90 minutes old, but the date differs, so the hour is not shown.
        QTest::newRow("yesterday late, seen at one") << "2024-03-12T23:30:00" << oneAm << "Yesterday";
        // Past today, whole elapsed days count rather than calendar dates: 30 hours is one full
        // day, so this is still Yesterday although the date is two back.
        QTest::newRow("30 hours old, the day before yesterday") << "2024-03-11T23:00:00" << QDateTime(QDate(2024, 3, 13), QTime(5, 0))
                                                                << "Yesterday";
        // Times ahead of the clock on another date also fall in the Yesterday case, however far
        // ahead they are.
        QTest::newRow("a day ahead of the clock") << "2024-03-14T09:00:00" << tenAm << "Yesterday";
        QTest::newRow("far ahead of the clock") << "2024-04-20T09:00:00" << tenAm << "Yesterday";
        // 49 hours make two whole days, where weekday names start. They last through six days.
        QTest::newRow("two days: weekday") << "2024-03-11T09:00:00" << tenAm << "Monday";
        QTest::newRow("three days: weekday") << "2024-03-10T09:00:00" << tenAm << "Sunday";
        QTest::newRow("six days: weekday") << "2024-03-07T09:00:00" << tenAm << "Thursday";
        // 169 hours make seven whole days, the first age that shows a date. A weekday name here
        // would read the same as today's.
        QTest::newRow("seven days: the date") << "2024-03-06T09:00:00" << tenAm << "6/3/2024";
        QTest::newRow("d/M/y without leading zeros") << "2024-03-05T09:00:00" << tenAm << "5/3/2024";
        QTest::newRow("a year back") << "2023-12-25T08:00:00.000000" << tenAm << "25/12/2023";
        QTest::newRow("Z: its own UTC clock") << "2024-03-13T09:05:00.000000Z" << tenAm << "09:05";
        // 16:05 at +07:00 is 09:05 in UTC, and the UTC clock is what gets shown.
        QTest::newRow("+07:00: the UTC clock") << "2024-03-13T16:05:00+07:00" << tenAm << "09:05";
        // 22:30 at -03:00 on the 12th is 01:30 UTC on the 13th. The date must be compared after
        // the conversion, otherwise this would read Yesterday.
        QTest::newRow("-03:00: the UTC date") << "2024-03-12T22:30:00-03:00" << tenAm << "01:30";
        QTest::newRow("empty") << "" << tenAm << "";
        QTest::newRow("unreadable") << "kemarin sore" << tenAm << "";
        // The shape is right but February has no 30th day, so the result is empty, as for
        // unreadable text.
        QTest::newRow("no such day") << "2024-02-30T09:00:00Z" << tenAm << "";
    }
    void timeText() {
        QFETCH(QString, time);
        QFETCH(QDateTime, now);
        QFETCH(QString, shown);
        QCOMPARE(ListChat::timeText(time, now), shown);
    }

    void timeTextIgnoresTheMachineZone() {
        // The same texts against a clock given in UTC and in +07:00 show the same clock.
        const QString text = QStringLiteral("2024-03-13T09:05:00Z");
        QCOMPARE(ListChat::timeText(text, QDateTime(QDate(2024, 3, 13), QTime(10, 0), Qt::UTC)), QString("09:05"));
        // Converting the text to this clock's zone would give 16:05, so the expected 09:05 shows
        // that no such conversion happens.
        QCOMPARE(ListChat::timeText(text, QDateTime(QDate(2024, 3, 13), QTime(20, 0), Qt::OffsetFromUTC, 7 * 3600)),
                 QString("09:05"));
    }

    void readMarks_data() {
        QTest::addColumn<QString>("sender");
        QTest::addColumn<QStringList>("readers");
        QTest::addColumn<bool>("isMe");
        QTest::addColumn<bool>("isRead");
        QTest::addColumn<bool>("isReadByMe");
        QTest::addColumn<bool>("dot");
        QTest::newRow("mine, read by nobody") << "7" << QStringList{} << true << false << false << false;
        // isRead needs a reader other than the viewer, so my own entry sets only isReadByMe.
        QTest::newRow("mine, read only by me") << "7" << QStringList{"7"} << true << false << true << false;
        QTest::newRow("mine, read by the other") << "7" << QStringList{"7", "3"} << true << true << true << false;
        QTest::newRow("theirs, unread, empty read_by") << "3" << QStringList{} << false << false << false << true;
        // The sender's own entry counts for isRead, since user 3 is not the viewer. The dot stays
        // because user 7 is not in the list.
        QTest::newRow("theirs, read only by them") << "3" << QStringList{"3"} << false << true << false << true;
        QTest::newRow("theirs, read by me") << "3" << QStringList{"3", "7"} << false << true << true << false;
    }
    void readMarks() {
        QFETCH(QString, sender);
        QFETCH(QStringList, readers);
        QFETCH(bool, isMe);
        QFETCH(bool, isRead);
        QFETCH(bool, isReadByMe);
        QFETCH(bool, dot);
        // Private and group rows must give the same marks, so every table row runs through both
        // builders.
        for (const bool group : {false, true}) {
            Json j = roomWithLast("P", sender, readers);
            if (group) j["project"] = project("88", "Lead", "LD-1", nullptr, nullptr, "PT Surya Abadi");
            const ListChat row = group ? ListChat::group(readRoom(j), 0, kMe) : ListChat::personal(readRoom(j), 0, kMe);
            QCOMPARE(row.isMe, isMe);
            QCOMPARE(row.isRead, isRead);
            QCOMPARE(row.isReadByMe, isReadByMe);
            // The dot is not a field of the row; it is derived here from two marks. A message of
            // mine never gets one, even when read_by lacks me.
            QCOMPARE(!row.isReadByMe && !row.isMe, dot);
        }
    }

    void aRoomWithoutMessagesHasNoMarks() {
        const ListChat row = ListChat::group(
            readRoom(room("G", "none", {}, project("88", "Lead", "LD-1", nullptr, nullptr, "PT Surya Abadi"))), 0, kMe);
        QCOMPARE(row.title, QString("LD-1 PT Surya Abadi"));
        QVERIFY(row.time.isEmpty() && row.body.isEmpty() && row.file.isEmpty());
        // isReadByMe is true when there is no message, which keeps the dot rule false: an empty
        // room does not look unread.
        QVERIFY(!row.isMe && !row.isRead && row.isReadByMe);
    }

    void previews_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        // The enum travels as an int, so the column needs no metatype for FileKind.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("text");
        using K = ListChat::FileKind;
        QTest::newRow("text") << "Halo" << "" << int(K::None) << "Halo";
        // The file's ending decides the kind, whatever its letter case. With an empty body, the
        // kind supplies the text.
        QTest::newRow("bodiless PDF") << "" << "https://cdn.test/chat/Report.PDF" << int(K::Document) << "Document";
        QTest::newRow("photo with a body") << "Atap selatan" << "https://cdn.test/chat/photo.jpg" << int(K::Image) << "Atap selatan";
        QTest::newRow("bodiless photo") << "" << "https://cdn.test/chat/photo.jpg" << int(K::Image) << "Images";
        QTest::newRow("bodiless video") << "" << "https://cdn.test/chat/clip.mp4" << int(K::Video) << "Video";
        QTest::newRow("video with a body") << "Hari 1" << "https://cdn.test/chat/clip.mov" << int(K::Video) << "Hari 1";
        QTest::newRow("zip with a body") << "Berkas" << "https://cdn.test/chat/archive.zip" << int(K::None) << "Berkas";
        // An ending outside the known kinds gives None, which has no label, so nothing is left to
        // show.
        QTest::newRow("bodiless zip") << "" << "https://cdn.test/chat/archive.zip" << int(K::None) << "";
        // The query counts as part of the ending, so this address is not recognised as an image.
        QTest::newRow("query after the name") << "" << "https://cdn.test/a.jpg?size=2" << int(K::None) << "";
    }
    void previews() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(int, kind);
        QFETCH(QString, text);
        const auto p = ListChat::preview(body, file);
        QCOMPARE(int(p.kind), kind);
        QCOMPARE(p.text, text);
        // An icon exists exactly when the kind is not None.
        QCOMPARE(ListChat::kindIcon(p.kind).isEmpty(), kind == int(ListChat::FileKind::None));
    }

    void groupTitlesAndIcons_data() {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("icon");
        QTest::newRow("lead") << "Lead" << "LD-2026-0088 PT Surya Abadi" << "assets/icons/ic_chatlead.svg";
        QTest::newRow("bid") << "Bid" << "BID-2026-0041 PT Surya Abadi" << "assets/icons/ic_chatbid.svg";
        QTest::newRow("project") << "Project" << "PRJ-2026-0017 PT Surya Abadi" << "assets/icons/ic_chatproject.svg";
        // A status other than Lead or Bid takes the project number and the project icon.
        QTest::newRow("any other status") << "Done" << "PRJ-2026-0017 PT Surya Abadi" << "assets/icons/ic_chatproject.svg";
    }
    void groupTitlesAndIcons() {
        QFETCH(QString, status);
        QFETCH(QString, title);
        QFETCH(QString, icon);
        // All three numbers are filled in, so the title reveals which one the status picked.
        const Json p = project("88", status, "LD-2026-0088", "BID-2026-0041", "PRJ-2026-0017", "PT Surya Abadi");
        const ListChat row = ListChat::group(readRoom(room("G", "2026-03-12T09:05:00Z", {}, p, "88")), 0, kMe);
        QCOMPARE(row.title, title);
        QCOMPARE(row.status, status);
        QCOMPARE(ListChat::statusIcon(row.status), icon);
        QCOMPARE(row.time, QString("2026-03-12T09:05:00Z"));
    }

    void groupTitleWritesNullForMissingParts() {
        // The status is Bid and the bid number is null. The lead number LD-1 is present but does
        // not stand in for it, and the missing company is written as null too.
        const Json p = project("41", "Bid", "LD-1", nullptr, nullptr, nullptr);
        QCOMPARE(ListChat::group(readRoom(room("G", "none", {}, p)), 0, kMe).title, QString("null null"));
    }

    void privateTitlesAndPictures_data() {
        QTest::addColumn<QList<QStringList>>("members");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("picture");
        QTest::newRow("the other member") << QList<QStringList>{{"7", "Rina Hartono"}, {"3", "Sari Wulandari"}} << "Sari Wulandari"
                                          << "https://cdn.demo.quorbit.test/avatar/3.png";
        // The member is chosen by comparing ids with the viewer's, not by position in the list.
        QTest::newRow("the other first, whatever the order") << QList<QStringList>{{"3", "Sari Wulandari"}, {"7", "Rina Hartono"}}
                                                             << "Sari Wulandari" << "https://cdn.demo.quorbit.test/avatar/3.png";
        // The third entry is the e-mail, used as the title only because the name is empty.
        QTest::newRow("empty name: the e-mail") << QList<QStringList>{{"7", "Rina"}, {"5", "", "dewi@demo.test"}} << "dewi@demo.test"
                                                << "https://cdn.demo.quorbit.test/avatar/5.png";
        // With nobody else in the room, the viewer's own name and picture are used.
        QTest::newRow("only me: me") << QList<QStringList>{{"7", "Rina Hartono"}} << "Rina Hartono"
                                     << "https://cdn.demo.quorbit.test/avatar/7.png";
    }
    void privateTitlesAndPictures() {
        QFETCH(QList<QStringList>, members);
        QFETCH(QString, title);
        QFETCH(QString, picture);
        const ListChat row = ListChat::personal(readRoom(room("P", "2026-03-12T09:05:00Z", members)), 0, kMe);
        QCOMPARE(row.title, title);
        QCOMPARE(row.picture, picture);
    }

    void privateTimeFallsBackToTheRoomsDates() {
        // Without a last message, the row's time has to come from the room itself: updated_at
        // first, then created_at once that is null.
        Json j = room("P", "none", {{"7", "Rina"}, {"3", "Sari"}});
        j["updated_at"] = "2026-03-11T10:00:00Z";
        j["created_at"] = "2026-03-01T10:00:00Z";
        QCOMPARE(ListChat::personal(readRoom(j), 0, kMe).time, QString("2026-03-11T10:00:00Z"));
        j["updated_at"] = nullptr;
        QCOMPARE(ListChat::personal(readRoom(j), 0, kMe).time, QString("2026-03-01T10:00:00Z"));
    }

    void marks_data() {
        QTest::addColumn<int>("selectedIndex");
        QTest::addColumn<QString>("typeChat");
        QTest::addColumn<QString>("idChat");
        QTest::addColumn<bool>("privateMarked");
        QTest::addColumn<bool>("groupMarked");
        // A mark needs three matches: the row index, the kind of chat and the room id. The tested
        // room is R at row 2.
        QTest::newRow("open private room") << 2 << "Private" << "R" << true << false;
        QTest::newRow("open group room") << 2 << "Group" << "R" << false << true;
        // The plural form marks a group row just as "Group" does.
        QTest::newRow("deep link kind") << 2 << "Groups" << "R" << false << true;
        QTest::newRow("nothing open: 500") << 500 << "" << "" << false << false;
        QTest::newRow("not in the list: -1") << -1 << "Private" << "R" << false << false;
        QTest::newRow("another row") << 1 << "Private" << "R" << false << false;
        // The index alone is not enough: room X is open, so room R at the same position stays
        // unmarked.
        QTest::newRow("same place, another room") << 2 << "Private" << "X" << false << false;
    }
    void marks() {
        QFETCH(int, selectedIndex);
        QFETCH(QString, typeChat);
        QFETCH(QString, idChat);
        QFETCH(bool, privateMarked);
        QFETCH(bool, groupMarked);
        const ListChat::Context context{QStringLiteral("7"), selectedIndex, typeChat, idChat};
        Json j = room("R", "2026-03-12T09:05:00Z", {{"7", "Rina"}, {"3", "Sari"}});
        QCOMPARE(ListChat::personal(readRoom(j), 2, context).isSelected, privateMarked);
        // The same Json becomes a group room here, after the private check above has already used
        // it without a project.
        j["project"] = project("88", "Lead", "LD-1", nullptr, nullptr, "PT Surya Abadi");
        QCOMPARE(ListChat::group(readRoom(j), 2, context).isSelected, groupMarked);
        // Row 500 of a long list is never marked before a room is open.
        QVERIFY(!ListChat::personal(readRoom(j), 500, {QStringLiteral("7"), 500, QString(), QString()}).isSelected);
    }

    void aGroupRoomWithoutRecordTakesNoSpace() {
        // No project is passed, and that alone hides the room in the group list. The same room
        // still takes its place in the private one.
        const auto bare = readRoom(room("G4", "2026-03-11T09:00:00Z"));
        QVERIFY(ListChat::takesNoSpace(bare, ListChat::Variant::Group));
        QVERIFY(!ListChat::takesNoSpace(bare, ListChat::Variant::Private));
    }
};

// The include after this line brings in moc's output, needed because the Q_OBJECT class is defined
// in a .cpp file.
QB_TEST(ListChatTest)
#include "list_chat_test.moc"
