/*
 * Checks the pure decisions behind a chat bubble: its layout, the kind and name of its file,
 * whether and how it quotes the message replied to, the time shown and whether the sender is
 * named. Most tests are tables: a _data method lists inputs with expected results, and the slot of
 * the same name runs once per row. Enums travel through the tables as ints and are cast back to
 * ints for the comparison. No widget, model or event loop takes part, as each rule is called
 * directly on an Input or a string.
 */
#include "infrastructure/component/molekul/chat/chat_bubble_rules.h"
#include "test_registry.h"

#include <QTest>

using R = ChatBubbleRules;

class ChatBubbleRulesTest : public QObject {
    Q_OBJECT

private slots:
    void layoutAndKind_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<int>("layout");
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("name");
        // The ending is matched in any case, while the name keeps the case it was written in.
        QTest::newRow("upper-case picture") << "" << "https://cdn.test/chat/photo.JPG" << int(R::Layout::File) << int(R::Kind::Picture) << "photo.JPG";
        // The ending is sought at the very end of the address. With "?size=2" behind it, ".jpg" no
        // longer counts, and the query stays in the name.
        QTest::newRow("query: a document named with it") << "" << "https://cdn.test/chat/photo.jpg?size=2" << int(R::Layout::File)
                                                        << int(R::Kind::Document) << "photo.jpg?size=2";
        // Document is the fallback for each ending outside the picture and video sets, and mpeg
        // falls there too, unlike mp4 further down.
        QTest::newRow("mpeg") << "" << "https://cdn.test/a.mpeg" << int(R::Layout::File) << int(R::Kind::Document) << "a.mpeg";
        QTest::newRow("mp3") << "" << "https://cdn.test/a.mp3" << int(R::Layout::File) << int(R::Kind::Document) << "a.mp3";
        QTest::newRow("svg") << "" << "https://cdn.test/a.svg" << int(R::Layout::File) << int(R::Kind::Document) << "a.svg";
        QTest::newRow("zip") << "" << "https://cdn.test/a.zip" << int(R::Layout::File) << int(R::Kind::Document) << "a.zip";
        QTest::newRow("video") << "" << "https://cdn.test/hari1.mp4" << int(R::Layout::File) << int(R::Kind::Video) << "hari1.mp4";
        // With neither text nor file the layout is still File, so a message that carries nothing
        // gets a document bubble with an empty name.
        QTest::newRow("both empty: a nameless document") << "" << "" << int(R::Layout::File) << int(R::Kind::Document) << "";
        // An empty file also counts as a Document. The kind therefore means something only when
        // the layout has a file in it.
        QTest::newRow("text") << "Halo" << "" << int(R::Layout::Text) << int(R::Kind::Document) << "";
        QTest::newRow("text and file") << "Atap selatan" << "https://cdn.test/atap.png" << int(R::Layout::TextAndFile)
                                       << int(R::Kind::Picture) << "atap.png";
    }
    void layoutAndKind() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(int, layout);
        QFETCH(int, kind);
        QFETCH(QString, name);
        R::Input in;
        in.body = body;
        in.file = file;
        QCOMPARE(int(R::layoutOf(in)), layout);
        QCOMPARE(int(R::kindOf(file)), kind);
        QCOMPARE(R::fileName(file), name);
    }

    void quotes_data() {
        QTest::addColumn<QString>("body");
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("privateShows");
        QTest::addColumn<bool>("groupShows");
        // The variants differ here alone: a private chat drops the quote when the reply has no
        // text and its file is not a picture. A group shows it for any reply in this table.
        QTest::newRow("video reply without text") << "" << "https://cdn.test/a.mp4" << false << true;
        QTest::newRow("document reply without text") << "" << "https://cdn.test/a.pdf" << false << true;
        QTest::newRow("unknown file reply without text") << "" << "https://cdn.test/a.zip" << false << true;
        QTest::newRow("picture reply") << "" << "https://cdn.test/a.png" << true << true;
        QTest::newRow("video reply with text") << "Lihat" << "https://cdn.test/a.mp4" << true << true;
        QTest::newRow("text reply") << "Siap" << "" << true << true;
    }
    void quotes() {
        QFETCH(QString, body);
        QFETCH(QString, file);
        QFETCH(bool, privateShows);
        QFETCH(bool, groupShows);
        R::Input in;
        in.body = body;
        in.file = file;
        in.hasParent = true;
        QCOMPARE(R::showsQuote(in, R::Variant::Private), privateShows);
        QCOMPARE(R::showsQuote(in, R::Variant::Group), groupShows);
        // Without a parent no quote is shown, whatever the body, file or variant, so the same
        // input is tried again with just that flag turned off.
        in.hasParent = false;
        QVERIFY(!R::showsQuote(in, R::Variant::Private) && !R::showsQuote(in, R::Variant::Group));
    }

    void quoteLinesAndIcons_data() {
        QTest::addColumn<QString>("parentBody");
        QTest::addColumn<QString>("parentFile");
        QTest::addColumn<QString>("line");
        QTest::addColumn<int>("icon");
        QTest::newRow("text") << "Jadwal survei?" << "" << "Jadwal survei?" << int(R::QuoteIcon::None);
        QTest::newRow("picture") << "" << "https://cdn.test/a.jpg" << "Images" << int(R::QuoteIcon::Picture);
        // The text and the icon are chosen apart: the parent's own text wins over the word
        // "Images", yet the icon still follows the file.
        QTest::newRow("picture with text") << "Atap" << "https://cdn.test/a.jpg" << "Atap" << int(R::QuoteIcon::Picture);
        QTest::newRow("video") << "" << "https://cdn.test/a.mov" << "Video" << int(R::QuoteIcon::Play);
        QTest::newRow("document") << "" << "https://cdn.test/a.PDF" << "Document" << int(R::QuoteIcon::Document);
        // The word falls back to "Document" for an unknown ending, but the icon does not. Only the
        // pdf row gets the document icon.
        QTest::newRow("unrecognised: no icon") << "" << "https://cdn.test/a.xlsx" << "Document" << int(R::QuoteIcon::None);
    }
    void quoteLinesAndIcons() {
        QFETCH(QString, parentBody);
        QFETCH(QString, parentFile);
        QFETCH(QString, line);
        QFETCH(int, icon);
        R::Input in;
        in.hasParent = true;
        in.parentBody = parentBody;
        in.parentFile = parentFile;
        QCOMPARE(R::quoteLine(in), line);
        QCOMPARE(int(R::quoteIcon(parentFile)), icon);
    }

    void time_data() {
        QTest::addColumn<QString>("createdAt");
        QTest::addColumn<QString>("shown");
        QTest::newRow("Z") << "2024-05-01T23:59:00.000000Z" << "23:59";
        // A time with an offset is turned into UTC, not into local time: 23:59 at +07:00 is 16:59.
        // The result is thus the same on a machine in any zone.
        QTest::newRow("+07:00: UTC") << "2024-05-01T23:59:00+07:00" << "16:59";
        // Without a zone nothing is shifted, so the hour and minute appear just as they stand in
        // the text.
        QTest::newRow("no zone: as written") << "2024-05-01T23:59:00" << "23:59";
        QTest::newRow("unreadable: nothing") << "kemarin" << "";
        QTest::newRow("empty") << "" << "";
    }
    void time() {
        QFETCH(QString, createdAt);
        QFETCH(QString, shown);
        QCOMPARE(R::timeText(createdAt), shown);
    }

    void names() {
        R::Input in;
        QVERIFY(R::showsName(in, R::Variant::Group));  // others' messages, even with an empty name
        // The user's own messages carry no name even in a group, and a private chat names nobody,
        // since there is only one other person.
        in.isMe = true;
        QVERIFY(!R::showsName(in, R::Variant::Group));
        in.isMe = false;
        QVERIFY(!R::showsName(in, R::Variant::Private));
    }
};

QB_TEST(ChatBubbleRulesTest)
#include "chat_bubble_rules_test.moc"
