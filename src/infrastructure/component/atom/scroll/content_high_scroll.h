#pragma once
// A scroll area that asks for the whole height of what it holds (a plain one caps its wish at a
// few text lines), and asks again whenever that content's layout changes (the viewport has no
// layout to pass the change on). It still gives way to a window too small for the content.
#include <QEvent>
#include <QScrollArea>

class ContentHighScroll : public QScrollArea {
public:
    using QScrollArea::QScrollArea;

    QSize sizeHint() const override {
        const QWidget* w = widget();
        return w ? QSize(QScrollArea::sizeHint().width(), w->sizeHint().height() + 2 * frameWidth()) : QScrollArea::sizeHint();
    }

protected:
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (watched == widget() && e->type() == QEvent::LayoutRequest) contentChanged();
        return QScrollArea::eventFilter(watched, e);
    }
    virtual void contentChanged() { updateGeometry(); }
};
