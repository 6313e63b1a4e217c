/*
 * Tests the record layer, which reads JSON into structs by their field lists and writes it back.
 * The small records at the top exercise one feature each: values computed after reading, keys that
 * are checked but not kept, nested records with a depth bound, and recasting between records with
 * the same keys. Most tests read JSON text, look at the struct and compare what is written back.
 * Two others cover the thread on which replaced observable values are freed and the file name of
 * an upload part.
 */
#include "platform/call_frame.h"
#include "platform/money.h"
#include "platform/record.h"
#include "platform/record_recast.h"
#include "platform/rx.h"
#include "test_registry.h"

#include <QTest>
#include <QThread>

#include <atomic>

using qb::Json;

namespace {
// A line whose total is computed from its texts once read.
struct Line {
    std::optional<qint64> qty;
    std::optional<QString> price;
    qint64 total = 0;
    // The checked key has no member: if present it must be of the right kind or the record fails,
    // but its value is not kept and not written back. total is not listed either, so it stays out
    // of the JSON.
    static constexpr auto fields =
        std::tuple{qb::field("qty", &Line::qty), qb::field("price", &Line::price), qb::checked<QString>("updated_by")};
    bool afterRead() {
        // Both parts are needed for a total, so a missing one refuses the whole record instead of
        // leaving total at 0.
        if (!qty || !price) return false;
        const auto p = qb::wholeAmount(*price);
        if (!p) return false;
        // "250.00" reads as 250, and times 3 gives 750. A product beyond 64 bits, such as 1000 x
        // 9223372036854776, gives no value and refuses the record.
        const auto t = qb::checkedProduct(*qty, *p);
        if (!t) return false;
        total = *t;
        return true;
    }
};

struct Note {
    std::optional<QString> body;
    // A struct cannot hold itself by value, so the parent sits in a box, which may be empty.
    qb::Boxed<Note> parent;
    static constexpr auto fields = std::tuple{qb::field("body", &Note::body), qb::field("parent", &Note::parent)};
};

// The same keys, with the chain's bound set per field.
template <int Max>
struct BoundNote {
    std::optional<QString> body;
    qb::Boxed<BoundNote, Max> parent;
    static constexpr auto fields =
        std::tuple{qb::field("body", &BoundNote::body), qb::field("parent", &BoundNote::parent)};
};

// One reply's picture and another's of the same keys, with kinds that differ where the replies do.
struct SourceUser {
    std::optional<QString> name;
    std::optional<QString> phone;
    static constexpr auto fields = std::tuple{qb::field("name", &SourceUser::name), qb::field("phone", &SourceUser::phone)};
};
struct SourcePicture {
    std::optional<QString> id;
    std::optional<QString> desc;
    // Holds whatever kind the reply sent. TargetPicture wants text under this key, so a number
    // here reads as a source but fails the recast.
    qb::Any buildingId;
    std::optional<SourceUser> user;
    QList<SourceUser> seenBy;
    std::optional<qint64> qty;
    std::optional<QString> price;
    static constexpr auto fields = std::tuple{
        qb::field("id", &SourcePicture::id),         qb::field("desc", &SourcePicture::desc),
        qb::field("building_id", &SourcePicture::buildingId), qb::field("user", &SourcePicture::user),
        qb::field("seen_by", &SourcePicture::seenBy), qb::field("qty", &SourcePicture::qty),
        qb::field("price", &SourcePicture::price)};
};
struct TargetUser {
    std::optional<QString> name;
    std::optional<QString> email;
    // "otp" has no counterpart in SourceUser; its absence must not make the user fail.
    static constexpr auto fields = std::tuple{qb::field("name", &TargetUser::name), qb::checked<QString>("otp"),
                                              qb::field("email", &TargetUser::email)};
};
struct TargetPicture {
    std::optional<QString> id;
    // The other way round from buildingId: the source has text here and the target takes any kind.
    qb::Any desc;
    std::optional<QString> buildingId;
    std::optional<TargetUser> user;
    QList<TargetUser> seenBy;
    // SourcePicture has no such key, so this stays empty both by recast and by the round trip.
    std::optional<QString> extension;
    std::optional<qint64> qty;
    std::optional<QString> price;
    qint64 total = 0;
    static constexpr auto fields = std::tuple{
        qb::field("id", &TargetPicture::id),         qb::field("desc", &TargetPicture::desc),
        qb::field("building_id", &TargetPicture::buildingId), qb::field("user", &TargetPicture::user),
        qb::field("seen_by", &TargetPicture::seenBy), qb::field("extension", &TargetPicture::extension),
        qb::field("qty", &TargetPicture::qty),        qb::field("price", &TargetPicture::price)};
    // A price that reads as no amount fails the record; none counts 0.
    bool afterRead() {
        if (!price) return true;
        const auto p = qb::wholeAmount(*price);
        if (!p) return false;
        // A missing quantity counts as 0, unlike in Line, where it refuses the record. A quantity
        // of 3 at "250.00" gives 750.
        total = qty.value_or(0) * *p;
        return true;
    }
};

// A row whose rows share one token: the thread that frees the last of them is noted.
struct TrackedRow {
    std::optional<QString> id;
    // Left out of the fields, so reading and writing do not touch it. Copies of a row share the
    // token, and its deleter runs when the last copy goes.
    std::shared_ptr<int> token;
    static constexpr auto fields = std::tuple{qb::field("id", &TrackedRow::id)};
};

std::shared_ptr<int> tokenNoting(std::shared_ptr<std::atomic<QThread*>> where) {
    // The deleter holds where by value, so the atomic is still alive if a worker frees the token
    // late. It is atomic because the test reads it from its own thread.
    return std::shared_ptr<int>(new int(0), [where](int* p) {
        *where = QThread::currentThread();
        delete p;
    });
}

Json chain(int depth) {
    // The depth counts parent links, not records: chain(2) has the bodies "2", "1" and "0" from
    // the outside in, and the parent of "0" is null.
    Json j = {{"body", "0"}, {"parent", nullptr}};
    for (int i = 1; i <= depth; ++i) j = Json{{"body", std::to_string(i)}, {"parent", j}};
    return j;
}
}  // namespace

class RecordExtrasTest : public QObject {
    Q_OBJECT
private slots:
    void wholeAmounts_data() {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("value");
        QTest::newRow("plain") << "250" << true << qint64(250);
        QTest::newRow("zero cents") << "250000.00" << true << qint64(250000);
        QTest::newRow("one zero") << "3.0" << true << qint64(3);
        QTest::newRow("negative") << "-12.00" << true << qint64(-12);
        QTest::newRow("cents") << "99.50" << false << qint64(0);
        // Dropping the point and joining the digits would turn this into 1001.
        QTest::newRow("never joins digits") << "1.001" << false << qint64(0);
        QTest::newRow("bare point") << "3." << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("letters") << "12a" << false << qint64(0);
        QTest::newRow("sign alone") << "-" << false << qint64(0);
        QTest::newRow("int64 max") << "9223372036854775807" << true << std::numeric_limits<qint64>::max();
        QTest::newRow("int64 min") << "-9223372036854775808" << true << std::numeric_limits<qint64>::min();
        // One above the largest qint64: it must be refused, not wrapped to a negative amount.
        QTest::newRow("beyond 64 bits") << "9223372036854775808" << false << qint64(0);
    }
    void wholeAmounts() {
        QFETCH(QString, text);
        QFETCH(bool, ok);
        QFETCH(qint64, value);
        const auto v = qb::wholeAmount(text);
        QCOMPARE(bool(v), ok);
        // Refused texts have no value to compare; the 0 in their rows is only a filler.
        if (ok) QCOMPARE(*v, value);
    }

    void computedAfterRead_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<qint64>("total");
        QTest::newRow("250.00 x 3") << R"({"qty": 3, "price": "250.00"})" << true << qint64(750);
        QTest::newRow("missing qty") << R"({"price": "250.00"})" << false << qint64(0);
        // The product is 9223372036854776000, just above the largest qint64, 9223372036854775807.
        // Each factor fits on its own, so only the checked product can notice.
        QTest::newRow("overflow") << R"({"qty": 1000, "price": "9223372036854776"})" << false << qint64(0);
        QTest::newRow("checked key of right kind") << R"({"qty": 1, "price": "5", "updated_by": "x"})" << true
                                                   << qint64(5);
        QTest::newRow("checked key of wrong kind") << R"({"qty": 1, "price": "5", "updated_by": 7})" << false
                                                   << qint64(0);
    }
    void computedAfterRead() {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        QFETCH(qint64, total);
        const auto line = qb::fromJsonBytes<Line>(json.toUtf8());
        QCOMPARE(bool(line), ok);
        // A refused line is empty and must not be dereferenced below.
        if (!ok) return;
        QCOMPARE(line->total, total);
        // Neither the computed value nor the checked key is written back.
        QCOMPARE(qb::toJson(*line).dump(), std::string("{\"qty\":") + std::to_string(*line->qty) +
                                                ",\"price\":\"" + line->price->toStdString() + "\"}");
    }

    void boxedChains() {
        auto two = qb::fromJson<Note>(chain(2));
        QVERIFY(two);
        // Two links and then an empty box, so a null parent in the JSON reads as no parent and not
        // as an empty note.
        QVERIFY(two->parent && two->parent->parent && !two->parent->parent->parent);
        QCOMPARE(*two->parent->parent->body, QString("0"));
        // A deep copy: changing the copy leaves the original alone.
        Note copy = *two;
        copy.parent->body = QString("changed");
        QCOMPARE(*two->parent->body, QString("1"));
        // Compared after the copy was changed, so this also shows that the original kept all its
        // bodies. An empty box must be written as null for it to match.
        QVERIFY(qb::toJson(*two) == chain(2));

        // The bound is inclusive: a chain of exactly kMaxBoxedDepth links reads, and one link more
        // refuses the whole record, not just its tail.
        QVERIFY(qb::fromJson<Note>(chain(qb::kMaxBoxedDepth)));
        QVERIFY(!qb::fromJson<Note>(chain(qb::kMaxBoxedDepth + 1)));
        QVERIFY(!qb::fromJson<Note>(Json{{"parent", "text"}}));
        // A failed deep read leaves the depth count clean for the next reply.
        QVERIFY(qb::fromJson<Note>(chain(qb::kMaxBoxedDepth)));
    }

    void boxedDepthPerField() {
        // The field's own bound of 3 replaces the default: three links read, four do not.
        QVERIFY(qb::fromJson<BoundNote<3>>(chain(3)));
        QVERIFY(!qb::fromJson<BoundNote<3>>(chain(4)));
        // Lifted: well past the default bound, and written back whole.
        auto deep = qb::fromJson<BoundNote<qb::kUnboundedBoxedDepth>>(chain(200));
        QVERIFY(deep);
        QVERIFY(qb::toJson(*deep) == chain(200));
    }

    // Carrying a record into another of the same keys gives what the writer and reader would.
    void recastIsTheRoundTrip_data() {
        QTest::addColumn<QString>("json");
        QTest::addColumn<bool>("ok");
        QTest::newRow("every kind")
            << R"({"id": "p-1", "desc": "Atap timur", "building_id": "b-7", "user": {"name": "Rina", "phone": "0812"},
                   "seen_by": [{"name": "Adi"}, {"name": null}], "qty": 3, "price": "250.00"})"
            << true;
        // With no price, afterRead accepts the record and total stays 0.
        QTest::newRow("nothing present") << "{}" << true;
        QTest::newRow("nulls") << R"({"id": null, "desc": null, "building_id": null, "user": null, "seen_by": null})"
                               << true;
        QTest::newRow("any that is no text") << R"({"building_id": 7})" << false;
        QTest::newRow("any that is an object") << R"({"building_id": {"id": "b-7"}})" << false;
        // All kinds match here; only TargetPicture's afterRead refuses, so this shows that recast
        // runs it as well.
        QTest::newRow("after read refuses") << R"({"qty": 2, "price": "abc"})" << false;
    }
    void recastIsTheRoundTrip() {
        QFETCH(QString, json);
        QFETCH(bool, ok);
        const auto source = qb::fromJsonBytes<SourcePicture>(json.toUtf8());
        // Each row must read as a source, so an expected failure can only come from the step into
        // TargetPicture.
        QVERIFY(source);
        // The trip through JSON is the reference; recast must agree with it both in success and in
        // content.
        const auto trip = qb::fromJson<TargetPicture>(qb::toJson(*source));
        const auto direct = qb::recast<TargetPicture>(*source);
        QCOMPARE(bool(trip), ok);
        QCOMPARE(bool(direct), ok);
        if (!ok) return;
        QCOMPARE(qb::toJson(*direct).dump(), qb::toJson(*trip).dump());
        // total is not among the fields, so the JSON comparison above cannot see it and it needs
        // its own check.
        QCOMPARE(direct->total, trip->total);
        // A list keeps only the items that read; here every item does or none is tried.
        const auto all = qb::recastList<TargetPicture>(QList<SourcePicture>{*source, *source});
        QCOMPARE(all.size(), qsizetype(2));
    }
    void recastListLeavesOutWhatDoesNotRead() {
        const auto good = qb::fromJsonBytes<SourcePicture>(R"({"id": "a", "building_id": "b-1"})");
        const auto bad = qb::fromJsonBytes<SourcePicture>(R"({"id": "b", "building_id": 7})");
        QVERIFY(good && bad);
        // A failing item stands at each end, so the good one must be kept both after a failure and
        // before one.
        const auto all = qb::recastList<TargetPicture>(QList<SourcePicture>{*bad, *good, *bad});
        QCOMPARE(all.size(), qsizetype(1));
        QCOMPARE(all[0].id, QString("a"));
    }

    // What an observable field held goes where it is freed: a record, or a list of many records,
    // on a worker; a short list at once, on the window's thread.
    void replacedValuesAreFreedOffTheWindowsThread_data() {
        // Here 0 does not mean an empty list: it selects the single record held in an Rx.
        QTest::addColumn<int>("rows");
        QTest::addColumn<bool>("offThread");
        QTest::newRow("one record") << 0 << true;
        QTest::newRow("a short list") << 10 << false;
        QTest::newRow("a long list") << 300 << true;
    }
    void replacedValuesAreFreedOffTheWindowsThread() {
        QFETCH(int, rows);
        QFETCH(bool, offThread);
        // Stays null until the token is freed, which lets the wait below tell "not yet" from a
        // thread.
        auto where = std::make_shared<std::atomic<QThread*>>(nullptr);
        {
            // The field holds the only rows with the token.
            TrackedRow row{QStringLiteral("r"), tokenNoting(where)};
            if (rows == 0) {
                qb::Rx<TrackedRow> field(std::move(row));
                // The row was moved in, so the replaced value held the last reference to the
                // token.
                field = TrackedRow{QStringLiteral("next"), nullptr};
                QCOMPARE(field().id, QString("next"));
            } else {
                qb::RxList<TrackedRow> list;
                list.assign(QList<TrackedRow>(rows, row));
                // The list's rows are copies sharing one token with this local. Unless the local
                // lets go first, the token would be freed here at the end of the block and not
                // where the list frees its rows.
                row.token.reset();
                list.assign({});
                QVERIFY(list.isEmpty());
            }
        }
        // A short list must already be freed by now, so the thread is read without waiting.
        if (!offThread) {
            QCOMPARE(where->load(), QThread::currentThread());
            return;
        }
        // The worker frees the value in its own time, so this polls until the deleter has noted a
        // thread.
        QTRY_VERIFY(where->load() != nullptr);
        QVERIFY(where->load() != QThread::currentThread());
    }

    void uploadPartNames_data() {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("name");
        QTest::newRow("unix") << "/tmp/a/plan.png" << "plan.png";
        // A raw string, so the backslashes are single ones. They must count as separators on a
        // platform that uses slashes too.
        QTest::newRow("windows") << R"(C:\Users\me\plan.png)" << "plan.png";
        QTest::newRow("bare") << "plan.png" << "plan.png";
    }
    void uploadPartNames() {
        QFETCH(QString, path);
        QFETCH(QString, name);
        // The outer parentheses keep the macro from taking the commas inside the braces as its own
        // argument separators.
        QCOMPARE((qb::UploadFile{"file", path}.partFileName()), name);
        // A name given explicitly wins over the one taken from the path, whatever the path looks
        // like.
        QCOMPARE((qb::UploadFile{"file", path, "given.bin"}.partFileName()), QString("given.bin"));
    }
};

QB_TEST(RecordExtrasTest)
#include "record_extras_test.moc"
