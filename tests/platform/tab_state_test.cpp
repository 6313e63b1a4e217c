/*
 * Moves a tab index by jumps, by animation and with indexes out of range, and counts through
 * signal spies how often each move settles. Each test builds its own state object; what they share
 * is the static animation length, shortened before a test and set to 300 ms after it.
 */
#include "patience.h"
#include "platform/tab_state.h"
#include "test_registry.h"

#include <QSignalSpy>
#include <QTest>

class TabStateTest : public QObject {
    Q_OBJECT
private slots:
    void init() { qb::TabState::setAnimationMs(20); }
    void cleanup() { qb::TabState::setAnimationMs(300); }

    void jumpSettlesAtOnce() {
        qb::TabState tabs(3);
        QSignalSpy settled(&tabs, &qb::TabState::settled);
        QSignalSpy changed(&tabs, &qb::TabState::indexChanged);
        tabs.jumpTo(2);
        // No event loop runs between the jump and these checks, so both signals must be emitted
        // inside jumpTo itself.
        QCOMPARE(tabs.index(), 2);
        QCOMPARE(tabs.previousIndex(), 0);
        QVERIFY(!tabs.indexIsChanging());
        QCOMPARE(settled.size(), 1);
        QCOMPARE(settled[0][0].toInt(), 2);
        QCOMPARE(changed.size(), 1);
    }

    void animatedMoveSettlesAfterItsAnimation() {
        qb::TabState tabs(4);
        QSignalSpy settled(&tabs, &qb::TabState::settled);
        tabs.animateTo(1);
        QCOMPARE(tabs.index(), 1);
        QVERIFY(tabs.indexIsChanging());
        QCOMPARE(settled.size(), 0);
        QVERIFY(qbtest::waitForSignal(settled, 2000));
        QVERIFY(!tabs.indexIsChanging());
        QCOMPARE(settled[0][0].toInt(), 1);
    }

    void jumpDuringAnimationSettlesOnce() {
        qb::TabState tabs(4);
        QSignalSpy settled(&tabs, &qb::TabState::settled);
        tabs.animateTo(1);
        // Cuts in while the move to 1 is still animating, so the single settle must carry 3.
        tabs.jumpTo(3);
        QCOMPARE(settled.size(), 1);
        QCOMPARE(settled[0][0].toInt(), 3);
        // The animation's own settle does not follow: a move started after it settles first.
        qb::TabState later(2);
        QSignalSpy laterSettled(&later, &qb::TabState::settled);
        later.animateTo(1);
        QVERIFY(qbtest::waitForSignal(laterSettled, 2000));
        // Still 1: the first animation's time has run out by now, so a late settle from it would
        // have made this 2.
        QCOMPARE(settled.size(), 1);
    }

    void outOfRangeIsIgnored_data() {
        QTest::addColumn<int>("index");
        QTest::newRow("negative") << -1;
        // Two tabs give the indexes 0 and 1, so 2 is the first past the end.
        QTest::newRow("length") << 2;
    }
    void outOfRangeIsIgnored() {
        QFETCH(int, index);
        qb::TabState tabs(2);
        QSignalSpy settled(&tabs, &qb::TabState::settled);
        tabs.jumpTo(index);
        tabs.animateTo(index);
        QCOMPARE(tabs.index(), 0);
        QCOMPARE(settled.size(), 0);
        QCOMPARE(tabs.length(), 2);
    }
};

QB_TEST(TabStateTest)
#include "tab_state_test.moc"
