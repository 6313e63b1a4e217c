/*
 * Checks scrolling by dragging with the left button. The behaviour is installed once on the
 * application, then one slot sends mouse events to the viewport of a shown scroll area and reads
 * its scroll bar. The other asks isDraggable directly which widgets take part.
 */
#include "infrastructure/navigation/my_custom_scroll_behavior.h"
#include "test_registry.h"

#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

// Drag scrolling of every scroll area with the left mouse button.
class MyCustomScrollBehaviorTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { MyCustomScrollBehavior::install(*qApp); }

    void dragMovesTheContent() {
        QScrollArea area;
        area.resize(200, 200);
        auto* content = new QWidget;
        content->setFixedSize(180, 2000);
        area.setWidget(content);
        area.show();
        QVERIFY(QTest::qWaitForWindowExposed(&area));
        QWidget* viewport = area.viewport();
        QTest::mousePress(viewport, Qt::LeftButton, {}, QPoint(100, 180));
        // The pointer travels 180 - 20 = 160 pixels upwards in steps of 5, which moves the content
        // down. The bound of 100 leaves room for the distance used up before a drag begins.
        for (int y = 175; y >= 20; y -= 5) QTest::mouseMove(viewport, QPoint(100, y), 5);
        QTest::mouseRelease(viewport, Qt::LeftButton, {}, QPoint(100, 20), 5);
        QTRY_VERIFY(area.verticalScrollBar()->value() > 100);
    }

    void textEditorsKeepDragToSelect() {
        QPlainTextEdit edit;
        QVERIFY(!MyCustomScrollBehavior::isDraggable(&edit));
        QScrollArea area;
        QVERIFY(MyCustomScrollBehavior::isDraggable(&area));
        QVERIFY(!MyCustomScrollBehavior::isDraggable(new QLabel(&area)));
    }
};

QB_TEST(MyCustomScrollBehaviorTest)
#include "my_custom_scroll_behavior_test.moc"
