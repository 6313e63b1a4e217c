/*
 * Asks KitStyle directly for scroll bar geometry, with no bar on screen. An option filled in by
 * hand goes to subControlRect and hitTestComplexControl, and the answers are compared with places
 * worked out beforehand. The last test goes through a real QScrollBar, to see that the width
 * reaches the widget.
 */
#include "infrastructure/component/ion/kit_style.h"
#include "test_registry.h"

#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>

// The thin scroll bars: the handle's place and size along a bar with no arrow buttons, and what
// a press on the bar hits.
class ThinScrollBarTest : public QObject {
    Q_OBJECT

    static QStyleOptionSlider bar(int maximum, int page, int value, int length = 200) {
        QStyleOptionSlider o;
        o.orientation = Qt::Vertical;
        o.rect = QRect(0, 0, KitStyle::kBarExtent, length);
        o.minimum = 0;
        o.maximum = maximum;
        o.pageStep = page;
        o.sliderPosition = o.sliderValue = value;
        return o;
    }

private slots:
    void handleFollowsRangeAndValue_data() {
        QTest::addColumn<int>("maximum");
        QTest::addColumn<int>("page");
        QTest::addColumn<int>("value");
        QTest::addColumn<QRect>("handle");
        // The handle takes page / (range + page) of the bar: 100 / (100 + 100) of 200 is 100. That
        // leaves 100 of travel, which the value 100 in the next row uses up.
        QTest::newRow("half visible, top") << 100 << 100 << 0 << QRect(0, 0, 8, 100);
        QTest::newRow("half visible, bottom") << 100 << 100 << 100 << QRect(0, 100, 8, 100);
        QTest::newRow("nothing to scroll") << 0 << 100 << 0 << QRect(0, 0, 8, 200);
        // In proportion the handle would be 10 / 1000010 of 200, less than a pixel, so the least
        // length of 24 applies. At the greatest value its top is 200 - 24 = 176.
        QTest::newRow("long content keeps the least handle") << 1000000 << 10 << 1000000 << QRect(0, 176, 8, 24);
    }
    void handleFollowsRangeAndValue() {
        QFETCH(int, maximum);
        QFETCH(int, page);
        QFETCH(int, value);
        QFETCH(QRect, handle);
        KitStyle style;
        const auto o = bar(maximum, page, value);
        QCOMPARE(style.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSlider), handle);
        QVERIFY(style.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarAddLine).isEmpty());
        QVERIFY(style.subControlRect(QStyle::CC_ScrollBar, &o, QStyle::SC_ScrollBarSubLine).isEmpty());
    }

    void pressHitsHandleOrPage() {
        KitStyle style;
        const auto o = bar(100, 100, 50);  // handle from 50 to 149
        // x = 4 lies inside the 8 wide handle, so only y decides what is hit.
        auto hit = [&](int y) { return style.hitTestComplexControl(QStyle::CC_ScrollBar, &o, QPoint(4, y)); };
        QCOMPARE(hit(10), QStyle::SC_ScrollBarSubPage);
        QCOMPARE(hit(100), QStyle::SC_ScrollBarSlider);
        QCOMPARE(hit(190), QStyle::SC_ScrollBarAddPage);
    }

    void barsAreThin() {
        // A widget does not own the style it is given: it outlives the bar.
        KitStyle style;
        QScrollBar bar(Qt::Vertical);
        bar.setStyle(&style);
        QCOMPARE(bar.sizeHint().width(), KitStyle::kBarExtent);
    }
};

QB_TEST(ThinScrollBarTest)
#include "thin_scroll_bar_test.moc"
