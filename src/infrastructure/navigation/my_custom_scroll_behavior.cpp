#include "infrastructure/navigation/my_custom_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScroller>
#include <QTextEdit>

namespace {
const char* const kDragViewport = "qbDragViewport";

// Feeds the left-button drags of every scroll area's viewport to its QScroller. The scroller's own
// gesture grab registers a recognizer per area that Qt never frees, so no gesture is used: the
// scroller is driven directly and goes with its viewport.
class DragScrollFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        switch (e->type()) {
        case QEvent::Show:
            if (MyCustomScrollBehavior::isDraggable(watched))
                static_cast<QAbstractScrollArea*>(watched)->viewport()->setProperty(kDragViewport, true);
            return false;
        case QEvent::MouseButtonPress:
        case QEvent::MouseMove:
        case QEvent::MouseButtonRelease:
            if (!watched->isWidgetType() || !watched->property(kDragViewport).toBool()) return false;
            return feed(watched, static_cast<QMouseEvent*>(e));
        default:
            return false;
        }
    }

private:
    // True when the event is the scroller's: a move that drags the content reaches no item.
    static bool feed(QObject* viewport, QMouseEvent* me) {
        // Touch arrives as synthesised mouse events, which drag the same way.
        const QPointF pos = me->position();
        const qint64 time = qint64(me->timestamp());
        if (me->type() == QEvent::MouseButtonPress) {
            if (me->button() == Qt::LeftButton) QScroller::scroller(viewport)->handleInput(QScroller::InputPress, pos, time);
            return false;
        }
        if (!QScroller::hasScroller(viewport)) return false;
        QScroller* scroller = QScroller::scroller(viewport);
        if (me->type() == QEvent::MouseMove) {
            if (!(me->buttons() & Qt::LeftButton)) return false;
            scroller->handleInput(QScroller::InputMove, pos, time);
            return scroller->state() == QScroller::Dragging;
        }
        if (me->button() == Qt::LeftButton) scroller->handleInput(QScroller::InputRelease, pos, time);
        return false;
    }
};
}  // namespace

bool MyCustomScrollBehavior::isDraggable(const QObject* o) {
    return qobject_cast<const QAbstractScrollArea*>(o) && !qobject_cast<const QTextEdit*>(o) &&
           !qobject_cast<const QPlainTextEdit*>(o);
}

void MyCustomScrollBehavior::install(QApplication& app) {
    static DragScrollFilter* filter = nullptr;
    if (filter) return;
    filter = new DragScrollFilter(&app);
    app.installEventFilter(filter);
}
