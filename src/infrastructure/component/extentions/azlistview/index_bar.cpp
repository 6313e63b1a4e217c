/*
 * Wraps the letter column in its margin and shows the touched letter in a bubble. The column sends
 * its events to the shared notifier; this bar listens there too, stores the latest tag and action,
 * shows the bubble on a down or update and deletes it otherwise. The bubble is a child of the
 * window, held in one static guarded pointer that all bars share.
 */
#include "infrastructure/component/extentions/azlistview/index_bar.h"

#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace {

// Keeps its own copy of the look, so it does not depend on the bar that made it.
class LetterBubble : public QWidget {
public:
    LetterBubble(const IndexBarOptions& look, QWidget* parent) : QWidget(parent), look_(look) {
        setObjectName(QStringLiteral("indexBarBubble"));
        // Mouse events pass through to the widgets beneath, so the bubble does not block the page
        // it covers.
        setAttribute(Qt::WA_TransparentForMouseEvents);
        setFixedSize(look.indexHintWidth, look.indexHintHeight);
    }
    void setLetter(const QString& letter) {
        letter_ = letter;
        setAccessibleName(letter);
        update();
    }
    // Uses the parent's size at the moment of the call, so after a window resize the bubble is
    // centred again with the next letter.
    void centre() {
        if (QWidget* host = parentWidget()) move((host->width() - width()) / 2, (host->height() - height()) / 2);
        raise();
    }

protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.fillPath(KitPaint::roundedPath(QRectF(rect()), look_.indexHintRadius), QColor::fromRgba(look_.indexHintColor));
        p.setFont(TextStyle{look_.indexHintTextSize}.font());
        p.setPen(QColor::fromRgba(look_.indexHintTextColor));
        p.drawText(rect(), Qt::AlignCenter, letter_);
    }

private:
    IndexBarOptions look_;
    QString letter_;
};

// The QPointer turns null when the bubble is deleted, also when its window deletes it, so testing
// it tells whether a bubble exists.
QPointer<LetterBubble>& theBubble() {
    static QPointer<LetterBubble> b;
    return b;
}

}  // namespace

IndexBar::IndexBar(Options o, QWidget* parent) : QWidget(parent), o_(std::move(o)) {
    setObjectName(QStringLiteral("indexBar"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(o_.margin);
    layout->setSpacing(0);
    bar_ = new BaseIndexBar({.data = o_.data, .width = o_.width, .itemHeight = o_.itemHeight,
                             .look = o_.look, .notifier = o_.notifier},
                            this);
    layout->addWidget(bar_);
    // This listener is the only way into onDrag, which can therefore use the notifier without a
    // null check.
    if (o_.notifier) o_.notifier->listen(this, [this] { onDrag(); });
}

IndexBar::~IndexBar() {
    // The controller is the host's; the bar only lets go of it.
    o_.controller = nullptr;
    if (theBubble()) removeBubble();
}

QWidget* IndexBar::bubble() {
    return theBubble().data();
}

void IndexBar::onDrag() {
    const IndexBarDragDetails& d = o_.notifier->value();
    selectTag_ = d.tag.value_or(QString());
    // An event without an action counts as an end, so it hides the bubble.
    action_ = d.action.value_or(IndexBarDragDetails::actionEnd);
    if (action_ == IndexBarDragDetails::actionDown || action_ == IndexBarDragDetails::actionUpdate) showBubble();
    else removeBubble();
}

void IndexBar::showBubble() {
    // The window's overlay: the bubble floats over the pages in the window's middle.
    QWidget* host = window();
    LetterBubble* b = theBubble();
    // A bubble in the same window is reused and only gets a new letter; one in another window is
    // replaced. The explicit show is needed because a child added to a visible window starts
    // hidden.
    if (!b || b->parentWidget() != host) {
        delete b;
        b = new LetterBubble(o_.look, host);
        theBubble() = b;
        b->show();
    }
    b->setLetter(selectTag_);
    b->centre();
}

void IndexBar::removeBubble() {
    // Deleting null does nothing, and a real delete clears the guarded pointer by itself.
    delete theBubble().data();
}
