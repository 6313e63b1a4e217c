#include "infrastructure/navigation/my_custom_scroll_behavior.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QPlainTextEdit>
#include <QScroller>
#include <QTextEdit>

namespace {
class DragScrollFilter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::Show && MyCustomScrollBehavior::isDraggable(watched) &&
            !watched->property("qbDragScroll").toBool()) {
            watched->setProperty("qbDragScroll", true);
            QWidget* viewport = static_cast<QAbstractScrollArea*>(watched)->viewport();
            QScroller::grabGesture(viewport, QScroller::LeftMouseButtonGesture);
            QScroller::grabGesture(viewport, QScroller::TouchGesture);
        }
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
