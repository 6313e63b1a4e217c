#pragma once
// Checks of what a user sees drawn: a label's text not cut, a widget inside the visible part of
// an area (a dialog, a card, a scroll area's viewport).
#include "platform/main_window.h"
#include "platform/navigator.h"

#include <QLabel>
#include <QTest>
#include <QWidget>

namespace qbtest {

// The label's text fits its box: one line as wide as the text, or wrapped lines as high as the
// box allows.
inline bool labelShowsWhole(const QLabel* label) {
    if (!label || !label->isVisible()) return false;
    const QRect box = label->contentsRect();
    if (label->wordWrap()) return label->heightForWidth(label->width()) <= label->height();
    const QFontMetrics fm(label->font());
    return fm.horizontalAdvance(label->text()) <= box.width() && fm.height() <= box.height();
}

// `w` is shown and its whole rectangle lies inside `area` and inside every widget between them,
// so no ancestor (a scroll area's viewport included) cuts it.
inline bool insideVisible(const QWidget* w, const QWidget* area) {
    if (!w || !area || !w->isVisible()) return false;
    for (const QWidget* p = w->parentWidget(); p; p = p->parentWidget()) {
        const QRect inP(w->mapTo(p, QPoint(0, 0)), w->size());
        if (!p->rect().contains(inP)) return false;
        if (p == area) return true;
    }
    return false;
}

// The rows of a data test that runs at the window's least size and at a large one: a QSize
// column named `column`.
inline void addWindowSizes(const char* column = "size") {
    QTest::addColumn<QSize>(column);
    QTest::newRow("1024x700") << QSize(1024, 700);
    QTest::newRow("1920x1080") << QSize(1920, 1080);
}

// The program's window at its initial (least) size with the navigator's pages and dialogs drawn
// into it, for the scope's life.
struct AttachedWindow {
    qb::MainWindow window;
    AttachedWindow() {
        qb::Navigator::instance().attach(window.pages(), window.overlay());
        window.setUpAndShow();
    }
    ~AttachedWindow() { qb::Navigator::instance().attach(nullptr, nullptr); }
    bool exposed() { return QTest::qWaitForWindowExposed(&window); }
};

}  // namespace qbtest
