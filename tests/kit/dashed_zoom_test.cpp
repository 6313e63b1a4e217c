// The dashed frame's line and the zoom and drag rules of the preview of a picked picture.
#include "infrastructure/component/atom/dashed/dashed_frame.h"
#include "infrastructure/component/atom/image/zoomable_picture.h"
#include "test_registry.h"

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

// Qt counts wheel movement in eighths of a degree and a usual notch is 15 degrees, hence 120.
// Positive notches zoom in. sendEvent delivers at once, so the zoom can be read on the next line.
void wheel(QWidget& w, QPointF at, int notches) {
    QWheelEvent e(at, w.mapToGlobal(at), QPoint(), QPoint(0, notches * 120), Qt::NoButton, Qt::NoModifier,
                  Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&w, &e);
}

}  // namespace

class DashedZoomTest : public QObject {
    Q_OBJECT
    QTemporaryDir dir_;
    QString png_;

private slots:
    void initTestCase() {
        QVERIFY(dir_.isValid());
        png_ = dir_.filePath("wide.png");
        // Twice as wide as high, so in a square view the width decides the fit and free bands stay
        // above and below.
        QImage image(100, 50, QImage::Format_ARGB32);
        image.fill(Qt::blue);
        QVERIFY(image.save(png_));
    }

    // Along the top edge: 4 grey pixels, 6 clear, and again; the body is inset by the margin.
    void frameDrawsDashesOfFourWithGapsOfSix() {
        DashedFrame frame;
        frame.resize(60, 30);
        QCOMPARE(frame.body()->contentsMargins(), QMargins(10, 10, 10, 10));
        QImage image(frame.size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        // DrawChildren without DrawWindowBackground leaves the gaps as transparent as the image
        // was filled, so alpha tells dash from gap.
        frame.render(&image, {}, {}, QWidget::DrawChildren);
        QString row;
        // Twenty pixels cover two periods of 4 + 6.
        for (int x = 0; x < 20; ++x) row += qAlpha(image.pixel(x, 0)) > 128 ? u'#' : u'.';
        QCOMPARE(row, QStringLiteral("####......####......"));
        QCOMPARE(QColor(image.pixel(1, 0)), QColor(0xA7, 0xA7, 0xA7));
        QCOMPARE(qAlpha(image.pixel(30, 15)), 0);
    }

    void previewStartsFittedAndCentred() {
        ZoomablePicture view;
        view.resize(200, 200);
        QVERIFY(view.setFile(png_));
        // The scale is the smaller of 200 / 100 and 200 / 50, so 2: the picture becomes 200 by
        // 100, and (200 - 100) / 2 puts its top at 50.
        QCOMPARE(view.pictureRect(), QRectF(0, 50, 200, 100));
        QCOMPARE(view.zoom(), 1.0);
    }

    void wheelZoomStaysInItsBounds_data() {
        QTest::addColumn<int>("notches");
        QTest::addColumn<qreal>("zoom");
        QTest::newRow("one in") << 1 << 1.2;
        // Twenty notches arrive in a single event, so the bound must hold for one large step too.
        QTest::newRow("far in") << 20 << ZoomablePicture::kMaxZoom;
        QTest::newRow("far out") << -20 << ZoomablePicture::kMinZoom;
    }
    void wheelZoomStaysInItsBounds() {
        QFETCH(int, notches);
        QFETCH(qreal, zoom);
        ZoomablePicture view;
        view.resize(200, 200);
        QVERIFY(view.setFile(png_));
        wheel(view, {100, 100}, notches);
        QVERIFY(qAbs(view.zoom() - zoom) < 1e-9);
    }

    // The picture point under the pointer stays under it.
    void zoomKeepsThePointUnderThePointer() {
        ZoomablePicture view;
        view.resize(200, 200);
        QVERIFY(view.setFile(png_));
        const QPointF anchor(150, 100);
        const QRectF before = view.pictureRect();
        // The share of the width left of the pointer: 150 / 200 = 0.75. At zoom 2 the picture is
        // 400 wide, so its left edge must be at 150 - 300 = -150.
        const qreal u = (anchor.x() - before.left()) / before.width();
        view.zoomTo(2, anchor);
        const QRectF after = view.pictureRect();
        QVERIFY(qAbs(after.left() + u * after.width() - anchor.x()) < 1e-6);
        QCOMPARE(after.width(), 400.0);
    }

    // Dragging moves a zoomed picture only as far as its edge; a fitted one does not move.
    void dragMovesWithinThePicture() {
        ZoomablePicture view;
        view.resize(200, 200);
        QVERIFY(view.setFile(png_));
        QTest::mousePress(&view, Qt::LeftButton, {}, {100, 100});
        QTest::mouseMove(&view, {150, 100});
        QTest::mouseRelease(&view, Qt::LeftButton, {}, {150, 100});
        QCOMPARE(view.offset(), QPointF(0, 0));

        view.zoomTo(2, {100, 100});
        QTest::mousePress(&view, Qt::LeftButton, {}, {100, 100});
        QTest::mouseMove(&view, {130, 100});
        // Read before the release: the picture follows the pointer during the drag.
        QCOMPARE(view.offset(), QPointF(30, 0));
        QTest::mouseRelease(&view, Qt::LeftButton, {}, {130, 100});
        // This drag starts from the offset of 30 left by the last one and asks for 180 more; 210
        // is cut to (400 - 200) / 2 = 100. Vertically there is no room, so 180 becomes 0.
        QTest::mousePress(&view, Qt::LeftButton, {}, {10, 10});
        QTest::mouseMove(&view, {190, 190});
        QTest::mouseRelease(&view, Qt::LeftButton, {}, {190, 190});
        QCOMPARE(view.offset(), QPointF(100, 0));  // 400 wide in 200, 200 high in 200
        QTest::mouseDClick(&view, Qt::LeftButton, {}, {100, 100});
        QCOMPARE(view.zoom(), 1.0);
        QCOMPARE(view.offset(), QPointF(0, 0));
    }

    void aFileThatIsNoPictureShowsNothing() {
        // The name ends in .png but the content is text, so the suffix alone must not make it a
        // picture.
        const QString text = dir_.filePath("notes.png");
        QFile f(text);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a picture");
        f.close();
        ZoomablePicture view;
        view.resize(200, 200);
        QVERIFY(!view.setFile(text));
        QVERIFY(!view.hasPicture());
        // Without a picture the wheel must leave the zoom at 1.
        wheel(view, {100, 100}, 3);
        QCOMPARE(view.zoom(), 1.0);
        QVERIFY(view.pictureRect().isEmpty());
    }
};

QB_TEST(DashedZoomTest)
#include "dashed_zoom_test.moc"
