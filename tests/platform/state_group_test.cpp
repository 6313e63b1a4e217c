#include "platform/state_group.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

namespace {
// A group as a screen declares it: nothing lists its fields for the opening.
struct SampleGroup : qb::Group<SampleGroup> {
    using Group::Group;
    qb::GroupRx<QString> name;
    qb::GroupRx<int> priority{3};
    qb::GroupRxList<QString> ids;
    // Added later, named nowhere else: still emptied.
    qb::GroupRx<bool> addedLater{false};
};

// Two groups of one record, the second holding a plain value between its fields.
struct OtherGroup : qb::Group<OtherGroup> {
    using Group::Group;
    qb::GroupRx<QString> title;
    int notAField = 7;
    qb::GroupRxList<int> rows;
};
}  // namespace

class StateGroupTest : public QObject {
    Q_OBJECT
private slots:
    void openingEmptiesEveryFieldOfEveryGroup() {
        qb::OpenRecord record;
        SampleGroup s(record);
        OtherGroup o(record);
        const qb::RecordTicket life = record.ticket();
        QVERIFY(s.name.set(life, QStringLiteral("A")));
        QVERIFY(s.priority.set(life, 5));
        QVERIFY(s.ids.append(life, QStringLiteral("x")));
        QVERIFY(s.addedLater.set(life, true));
        QVERIFY(o.title.set(life, QStringLiteral("T")));
        QVERIFY(o.rows.assign(life, {1, 2}));
        QSignalSpy priorityChanged(s.priority.signal(), &qb::RxSignal::changed);

        record.open();
        QCOMPARE(s.name(), QString());
        QCOMPARE(s.priority(), 3);  // back to what it was made with
        QVERIFY(s.ids.isEmpty());
        QCOMPARE(s.addedLater(), false);
        QCOMPARE(o.title(), QString());
        QVERIFY(o.rows.isEmpty());
        QCOMPARE(o.notAField, 7);
        QCOMPARE(priorityChanged.size(), 1);
    }

    // A dead ticket (another opening, or the record gone) and a ticket of another record change
    // nothing and tell nobody.
    void deadOrForeignTicketWritesNothing() {
        qb::OpenRecord record;
        qb::OpenRecord other;
        SampleGroup s(record);
        const qb::RecordTicket before = record.ticket();
        record.open();
        const qb::RecordTicket now = record.ticket();
        QVERIFY(s.name.set(now, QStringLiteral("B")));
        QSignalSpy nameChanged(s.name.signal(), &qb::RxSignal::changed);
        QSignalSpy idsChanged(s.ids.signal(), &qb::RxSignal::changed);

        QVERIFY(!before.lives());
        QVERIFY(!s.name.set(before, QStringLiteral("A")));
        QVERIFY(!s.ids.append(before, QStringLiteral("a")));
        QVERIFY(!s.ids.assign(before, {QStringLiteral("a")}));
        QVERIFY(!s.name.update(before, [](QString& v) { v = QStringLiteral("A"); }));
        QVERIFY(!s.name.set(other.ticket(), QStringLiteral("A")));
        QVERIFY(!s.name.set(qb::RecordTicket(), QStringLiteral("A")));
        QCOMPARE(s.name(), QStringLiteral("B"));
        QVERIFY(s.ids.isEmpty());
        QCOMPARE(nameChanged.size(), 0);
        QCOMPARE(idsChanged.size(), 0);
    }

    void groupOutlivingItsRecordTakesNoWrite() {
        auto record = std::make_unique<qb::OpenRecord>();
        SampleGroup s(*record);
        const qb::RecordTicket life = record->ticket();
        record.reset();
        QVERIFY(!life.lives());
        QVERIFY(!s.name.set(life, QStringLiteral("A")));
        QVERIFY(!s.ticket().lives());
    }

    // Groups on the heap, made one after another, each keep their own fields.
    void groupsMadeInTurnKeepTheirOwnFields() {
        qb::OpenRecord first;
        qb::OpenRecord second;
        auto a = std::make_unique<SampleGroup>(first);
        auto b = std::make_unique<SampleGroup>(second);
        QVERIFY(a->name.set(first.ticket(), QStringLiteral("A")));
        QVERIFY(b->name.set(second.ticket(), QStringLiteral("B")));
        QVERIFY(!a->name.set(second.ticket(), QStringLiteral("x")));
        first.open();
        QCOMPARE(a->name(), QString());
        QCOMPARE(b->name(), QStringLiteral("B"));
    }
};

QB_TEST(StateGroupTest)
#include "state_group_test.moc"
