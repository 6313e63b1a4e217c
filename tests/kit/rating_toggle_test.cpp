// The rating bar's taps and drags, the two toggles and the fixed-height grid rule.
#include "infrastructure/component/extentions/animated_toggle.h"
#include "infrastructure/component/extentions/custom_switch.h"
#include "infrastructure/component/extentions/rating_bar.h"
#include "infrastructure/component/extentions/sliver_grid_delegate_with_fixed_cross_axis_count_and_fixed_height.h"
#include "test_registry.h"

#include <QApplication>
#include <QPainter>
#include <QTest>
#include <QVariantAnimation>

namespace {
// A filled circle on a transparent 35 x 35 ground. Its middle at (17, 17) is solid colour, which
// lets a test read a single pixel per item.
QIcon star() {
    QPixmap pm(35, 35);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setBrush(QColor(0xFFE11F26));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRect(4, 4, 27, 27));
    return QIcon(pm);
}
// A drag from `from` to `to` along the bar's middle line.
void drag(QWidget* w, int from, int to) {
    // The items are 35 high, so y 17 is the middle.
    QTest::mousePress(w, Qt::LeftButton, {}, QPoint(from, 17));
    const int dir = to >= from ? 1 : -1;
    // The first move goes one pixel past the platform's drag distance, in the direction of travel,
    // so that the press counts as a drag and not a tap. The second move sets the end point.
    QTest::mouseMove(w, QPoint(from + dir * (QApplication::startDragDistance() + 1), 17));
    QTest::mouseMove(w, QPoint(to, 17));
    QTest::mouseRelease(w, Qt::LeftButton, {}, QPoint(to, 17));
}
}  // namespace

// The slots collect callback values in lists and compare whole lists, so a missing or doubled call
// fails as well as a wrong value.
class RatingToggleTest : public QObject {
    Q_OBJECT
private slots:
    void filledItems_data() {
        QTest::addColumn<qreal>("rating");
        QTest::addColumn<int>("filled");
        QTest::newRow("0") << 0.0 << 0;
        QTest::newRow("2") << 2.0 << 2;
        // A started item is drawn full: 2.5 fills three.
        QTest::newRow("2.5 fills all three") << 2.5 << 3;
        QTest::newRow("3") << 3.0 << 3;
    }
    void filledItems() {
        QFETCH(qreal, rating);
        QFETCH(int, filled);
        RatingBar bar({.initialRating = rating, .itemBuilder = [](int) { return star(); }});
        bar.grab();  // one drawing
        QCOMPARE(bar.filledCount(), filled);
        // Three items of 35 without gaps give 3 x 35 = 105.
        QCOMPARE(bar.size(), QSize(105, 35));
    }

    void unratedItemsAreGrey() {
        RatingBar bar({.initialRating = 2, .itemBuilder = [](int) { return star(); }});
        const QImage img = bar.grab().toImage();
        QCOMPARE(QColor(img.pixelColor(17, 17)).rgba(), 0xFFE11F26u);
        QCOMPARE(QColor(img.pixelColor(35 + 17, 17)).rgba(), 0xFFE11F26u);
        // The item centres are at x 17, 52 and 87. With a rating of 2 the third is repainted in
        // grey, whatever colour the icon has.
        QCOMPARE(QColor(img.pixelColor(70 + 17, 17)).rgba(), 0xFFA7A7A7u);
    }

    void taps_data() {
        QTest::addColumn<qreal>("rating");
        QTest::addColumn<int>("x");
        QTest::addColumn<qreal>("result");
        // With items 35 wide, x 10 is in the first, 50 in the second and 100 in the third. A tap
        // gives the item's number, except that the first item sets 0 when the rating is above 0
        // and at most 1. From 0 or 3 it gives 1.
        QTest::newRow("1, first item clears") << 1.0 << 10 << 0.0;
        QTest::newRow("0.5, first item clears") << 0.5 << 10 << 0.0;
        QTest::newRow("0, first item") << 0.0 << 10 << 1.0;
        QTest::newRow("3, first item") << 3.0 << 10 << 1.0;
        QTest::newRow("0, second item") << 0.0 << 50 << 2.0;
        QTest::newRow("1, third item") << 1.0 << 100 << 3.0;
    }
    void taps() {
        QFETCH(qreal, rating);
        QFETCH(int, x);
        QFETCH(qreal, result);
        QList<qreal> calls;
        RatingBar bar({.onRatingUpdate = [&](qreal v) { calls << v; }, .initialRating = rating,
                       .itemBuilder = [](int) { return star(); }});
        QTest::mouseClick(&bar, Qt::LeftButton, {}, QPoint(x, 17));
        QCOMPARE(calls, QList<qreal>{result});
        QCOMPARE(bar.rating(), result);
    }

    void drags_data() {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::addColumn<qreal>("result");
        QTest::newRow("ends at 60: two") << 5 << 60 << 2.0;
        QTest::newRow("beyond the right end") << 5 << 400 << 3.0;
        QTest::newRow("beyond the left end") << 100 << -200 << 0.0;
        // The drag position is divided by the item width and rounded: 17 / 35 = 0.49 gives 0, 18 /
        // 35 = 0.51 gives 1 and 60 / 35 = 1.71 gives 2. Positions outside the bar are held to 0
        // and 3.
        QTest::newRow("ends at 17: round to 0") << 100 << 17 << 0.0;
        QTest::newRow("ends at 18: round to 1") << 100 << 18 << 1.0;
    }
    void drags() {
        QFETCH(int, from);
        QFETCH(int, to);
        QFETCH(qreal, result);
        QList<qreal> calls;
        RatingBar bar({.onRatingUpdate = [&](qreal v) { calls << v; }, .initialRating = 1,
                       .itemBuilder = [](int) { return star(); }});
        QTest::mousePress(&bar, Qt::LeftButton, {}, QPoint(from, 17));
        QTest::mouseMove(&bar, QPoint(from + (to >= from ? 1 : -1) * (QApplication::startDragDistance() + 1), 17));
        // The glow begins once the drag is recognised, before the pointer reaches its end point,
        // and stops on release.
        QVERIFY(bar.glowing());
        QTest::mouseMove(&bar, QPoint(to, 17));
        QVERIFY(calls.isEmpty());  // nothing during the drag
        // The rating follows the pointer at once, while the callback waits for the release and
        // then comes exactly once.
        QCOMPARE(bar.rating(), result);
        QTest::mouseRelease(&bar, Qt::LeftButton, {}, QPoint(to, 17));
        QVERIFY(!bar.glowing());
        QCOMPARE(calls, QList<qreal>{result});
    }

    void rightToLeftDragCountsFromTheRight() {
        QList<qreal> calls;
        RatingBar bar({.onRatingUpdate = [&](qreal v) { calls << v; }, .itemBuilder = [](int) { return star(); }});
        bar.setLayoutDirection(Qt::RightToLeft);
        // The drag ends at 35 / 35 = 1 item from the left, which leaves 3 - 1 = 2 items on the
        // right.
        drag(&bar, 5, 35);  // n = 1 from the left is 2 from the right
        QCOMPARE(calls, QList<qreal>{2});
    }

    void ignoreTouchesChangesNothing() {
        QList<qreal> calls;
        QWidget host;
        // The host owns the bar, so it needs no delete. The mouse events go to the host at points
        // over the bar, which must neither change its rating nor report one.
        auto* bar = new RatingBar({.onRatingUpdate = [&](qreal v) { calls << v; }, .initialRating = 2,
                                   .ignoreGestures = true, .itemBuilder = [](int) { return star(); }},
                                  &host);
        QVERIFY(bar->testAttribute(Qt::WA_TransparentForMouseEvents));
        host.resize(200, 50);
        host.show();
        QTest::mouseClick(&host, Qt::LeftButton, {}, QPoint(10, 17));
        drag(&host, 5, 100);
        QCOMPARE(bar->rating(), 2.0);
        QVERIFY(calls.isEmpty());
    }

    void hostRedrawWithANewInitialRating() {
        RatingBar bar({.initialRating = 1, .itemBuilder = [](int) { return star(); }});
        // A new initial rating replaces the current one, and the filled count follows without a
        // drawing in between.
        bar.setInitialRating(3);
        QCOMPARE(bar.rating(), 3.0);
        QCOMPARE(bar.filledCount(), 3);
    }

    void toggleTapsBesideTheKnob_data() {
        QTest::addColumn<bool>("positive");
        // The index of the value that is not selected, which is what a tap beside the knob asks
        // for.
        QTest::addColumn<int>("expected");
        QTest::newRow("first selected asks for 1") << true << 1;
        QTest::newRow("second selected asks for 0") << false << 0;
    }
    void toggleTapsBesideTheKnob() {
        QFETCH(bool, positive);
        QFETCH(int, expected);
        QList<int> calls;
        AnimatedToggle t({.values = {QStringLiteral("Direct"), QStringLiteral("Indirect")},
                          .onToggleCallback = [&](int i) { calls << i; }, .width = 90, .height = 30, .positive = positive});
        // The knob and track rectangles depend on the widget's size, so it is resized before they
        // are read.
        t.resize(t.sizeHint());
        const QRectF knob = t.knobRect();
        const QRectF track = t.trackRect();
        QCOMPARE(knob.width(), 90.0);
        QCOMPARE(track.height(), 30.0);
        // The knob rests 1 pixel inside the track's end, at the left for the first value and at
        // the right for the second.
        QCOMPARE(positive ? knob.left() - track.left() : track.right() - knob.right(), 1.0);
        QTest::mouseClick(&t, Qt::LeftButton, {}, knob.center().toPoint());
        QVERIFY(calls.isEmpty());  // the knob swallows its taps
        // A point 5 pixels in from the track's end opposite the knob.
        const QPointF beside = positive ? QPointF(track.right() - 5, track.center().y()) : QPointF(track.left() + 5, track.center().y());
        QTest::mouseClick(&t, Qt::LeftButton, {}, beside.toPoint());
        QCOMPARE(calls, QList<int>{expected});
        QCOMPARE(t.knobRect(), knob);  // it stays until the host redraws
        t.setPositive(!positive);
        // The knob moves by animation after setPositive, so its position is polled for up to 2
        // seconds until it rests 1 pixel inside the other end.
        QTRY_COMPARE_WITH_TIMEOUT(positive ? t.knobRect().right() : t.knobRect().left(),
                                  positive ? track.right() - 1 : track.left() + 1, 2000);
    }

    void toggleDefaults() {
        AnimatedToggle t({.values = {QStringLiteral("C"), QStringLiteral("H")}});
        // The size hint is 20 higher than the default height of 150.
        QCOMPARE(t.sizeHint().height(), 150 + 20);
        t.resize(t.sizeHint());
        QCOMPARE(t.knobRect().width(), 110.0);
    }

    void switchFollowsValueAndAnimation_data() {
        QTest::addColumn<bool>("value");
        QTest::addColumn<QRgb>("track");
        QTest::newRow("true: right and red") << true << QRgb(0xFFE11F26);
        QTest::newRow("false: left and grey") << false << QRgb(0xFF3F3F3F);
    }
    void switchFollowsValueAndAnimation() {
        QFETCH(bool, value);
        QFETCH(QRgb, track);
        QList<bool> calls;
        CustomSwitch s({.value = value, .onChanged = [&](bool v) { calls << v; }});
        QCOMPARE(s.size(), QSize(48, 24));
        QCOMPARE(s.circleAtRight(), value);
        QCOMPARE(s.trackColor(), track);
        QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(24, 12));
        // A tap only asks for the opposite value. The switch keeps its own until the host calls
        // setValue.
        QCOMPARE(calls, QList<bool>{!value});
        QTRY_COMPARE_WITH_TIMEOUT(s.animation()->state(), QAbstractAnimation::Stopped, 2000);
        // The tap's animation has ended, so the track already has the other colour. setValue now
        // brings the circle to the same side.
        s.setValue(!value);
        QCOMPARE(s.circleAtRight(), !value);
        QCOMPARE(s.trackColor(), value ? QRgb(0xFF3F3F3F) : QRgb(0xFFE11F26));
        // Completed: the next tap runs it back.
        QTest::mouseClick(&s, Qt::LeftButton, {}, QPoint(24, 12));
        QTRY_COMPARE_WITH_TIMEOUT(s.animation()->state(), QAbstractAnimation::Stopped, 2000);
        // The value was not set back, so the return to the first colour comes from the animation
        // alone.
        QCOMPARE(s.trackColor(), track);
    }

    void switchTrackFollowsTheAnimationNotTheValue() {
        CustomSwitch s({.value = true});
        s.setValue(false);  // the host changes it without a tap
        QCOMPARE(s.circleAtRight(), false);
        // The circle follows the value, but the track colour follows the animation, which only a
        // tap has started in these slots. It therefore keeps the red it was built with.
        QCOMPARE(s.trackColor(), QRgb(0xFFE11F26));
    }

    void gridLayout_data() {
        QTest::addColumn<qreal>("width");
        QTest::addColumn<qreal>("height");
        QTest::addColumn<qreal>("itemWidth");
        QTest::addColumn<qreal>("columnStep");
        QTest::addColumn<qreal>("rowStep");
        // Six columns have five gaps of 10, so an item is (650 - 50) / 6 = 100 wide. The steps add
        // one gap: 100 + 10 = 110 across and 280 + 10 = 290 down.
        QTest::newRow("650, 280") << 650.0 << 280.0 << 100.0 << 110.0 << 290.0;
        QTest::newRow("650, 180") << 650.0 << 180.0 << 100.0 << 110.0 << 190.0;
        QTest::newRow("1250, 280") << 1250.0 << 280.0 << 200.0 << 210.0 << 290.0;
        // (30 - 50) / 6 would be negative, so the item width is held at 0 and the column step is
        // the gap alone.
        QTest::newRow("narrower than the gaps") << 30.0 << 280.0 << 0.0 << 10.0 << 290.0;
    }
    void gridLayout() {
        QFETCH(qreal, width);
        QFETCH(qreal, height);
        QFETCH(qreal, itemWidth);
        QFETCH(qreal, columnStep);
        QFETCH(qreal, rowStep);
        const SliverGridDelegateWithFixedCrossAxisCountAndFixedHeight grid{.crossAxisCount = 6, .mainAxisSpacing = 10,
                                                                           .crossAxisSpacing = 10, .height = height};
        const SliverGridRegularTileLayout l = grid.getLayout(width);
        QCOMPARE(l.childCrossAxisExtent, itemWidth);
        QCOMPARE(l.childMainAxisExtent, height);
        QCOMPARE(l.crossAxisStride, columnStep);
        QCOMPARE(l.mainAxisStride, rowStep);
    }

    void gridItemBoxes() {
        // Only the height is given, so six columns and gaps of 10 come from the defaults.
        const SliverGridDelegateWithFixedCrossAxisCountAndFixedHeight grid{.height = 280};
        // Item 7 is in row 7 / 6 = 1 and column 7 % 6 = 1, which puts it at x 110 and y 290.
        QCOMPARE(grid.getLayout(650).itemRect(7, 650), QRectF(110, 290, 100, 280));
        // A cross axis running to the left puts the first column at the right.
        QCOMPARE(grid.getLayout(650, true).itemRect(0, 650), QRectF(550, 0, 100, 280));
    }
};

#include "rating_toggle_test.moc"
QB_TEST(RatingToggleTest)
