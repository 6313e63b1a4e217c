/*
 * Draws a chat list with real bubble widgets, opened as persistent editors only for rows in or
 * near the viewport. Scrolling, resizing and model changes start a zero-delay timer, and refresh()
 * then closes the bubbles that are out of range and opens those that are missing. Rows without a
 * bubble get a painted card and an estimated height. When createEditor() builds a bubble,
 * measured() stores its real height and makes the view lay the row out again, which can lead to
 * another refresh. open_ and heights_ are keyed by persistent indexes, so they follow rows that
 * move.
 */
#include "infrastructure/component/molekul/chat/chat_bubble_delegate.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/chat/private_chat.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QPainter>
#include <QScrollBar>
#include <QSet>
#include <QTimer>

namespace {

// Watches the viewport's size for the delegate (a delegate's own event filter serves its editors).
class ResizeWatch : public QObject {
public:
    ResizeWatch(QObject* parent, std::function<void()> onResize) : QObject(parent), onResize_(std::move(onResize)) {}

protected:
    // Show counts as well, since refresh() opens nothing while the view is hidden. Returning false
    // lets the viewport handle the event as usual.
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Resize || e->type() == QEvent::Show) onResize_();
        return false;
    }

private:
    std::function<void()> onResize_;
};

// An unset action stays an empty function. The persistent index keeps the handler on its message:
// after an insert above, row 5 is called as row 6, and a removed row is not called at all.
std::function<void()> boundTo(const std::function<void(const QModelIndex&)>& action, const QModelIndex& index) {
    if (!action) return {};
    return [action, row = QPersistentModelIndex(index)] {
        if (row.isValid()) action(row);
    };
}

// Gives a default Input when the model holds no such value under the role.
ChatBubbleRules::Input inputOf(const QModelIndex& index) {
    return index.data(ChatBubbleDelegate::InputRole).value<ChatBubbleRules::Input>();
}

}  // namespace

ChatBubbleDelegate::ChatBubbleDelegate(Options o, QAbstractItemView* view)
    : QStyledItemDelegate(view), o_(std::move(o)), view_(view), refresh_(new QTimer(this)) {
    // Starting a running timer only restarts it, so a burst of signals ends in one refresh() when
    // control returns to the event loop.
    refresh_->setSingleShot(true);
    refresh_->setInterval(0);
    connect(refresh_, &QTimer::timeout, this, &ChatBubbleDelegate::refresh);
    view->setItemDelegate(this);
    // Editors are opened by refresh() alone, never by a click or key press.
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    connect(view->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatBubbleDelegate::scheduleRefresh);
    connect(view->verticalScrollBar(), &QScrollBar::rangeChanged, this, &ChatBubbleDelegate::scheduleRefresh);
    view->viewport()->installEventFilter(new ResizeWatch(this, [this] { scheduleRefresh(); }));
    // The delay also lets the caller set a model after constructing the delegate.
    scheduleRefresh();
}

void ChatBubbleDelegate::scheduleRefresh() {
    refresh_->start();
}

// Order matters here: first follow a changed model, then drop dead rows, find the wanted ones,
// close, and open last.
void ChatBubbleDelegate::refresh() {
    if (!view_) return;
    QAbstractItemModel* model = view_->model();
    if (model != model_) {
        if (model_) disconnect(model_, nullptr, this, nullptr);
        model_ = model;
        // The stored heights belong to rows of the former model.
        heights_.clear();
        if (model) {
            connect(model, &QAbstractItemModel::rowsInserted, this, &ChatBubbleDelegate::scheduleRefresh);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &ChatBubbleDelegate::scheduleRefresh);
            connect(model, &QAbstractItemModel::rowsMoved, this, &ChatBubbleDelegate::scheduleRefresh);
            // A reset invalidates the persistent indexes, so both containers are emptied as a
            // whole.
            connect(model, &QAbstractItemModel::modelReset, this, [this] {
                heights_.clear();
                open_.clear();
                scheduleRefresh();
            });
            connect(model, &QAbstractItemModel::layoutChanged, this, &ChatBubbleDelegate::scheduleRefresh);
            connect(model, &QAbstractItemModel::dataChanged, this, [this](const QModelIndex& from, const QModelIndex& to) {
                // A changed message is built again from its new inputs.
                for (int r = from.row(); r <= to.row(); ++r) {
                    const QModelIndex index = model_->index(r, 0, from.parent());
                    // Without this, sizeHint() would keep the height of the old content.
                    heights_.remove(index);
                    if (open_.remove(index)) view_->closePersistentEditor(index);
                }
                scheduleRefresh();
            });
        }
    }
    // Rows gone from the model took their bubbles with them.
    open_.removeIf([](const QPersistentModelIndex& i) { return !i.isValid(); });
    QSet<QPersistentModelIndex> wanted;
    // For a hidden view wanted stays empty, so the bubbles are closed below until a Show event
    // brings a new refresh.
    if (model && view_->isVisible()) {
        // With a viewport 600 high and an overscan of 200 the area is 1000 high and starts 200
        // above the top edge.
        const QRect area = view_->viewport()->rect().adjusted(0, -o_.overscan, 0, o_.overscan);
        const int rows = model->rowCount(view_->rootIndex());
        auto rectOf = [&](int r) { return view_->visualRect(model->index(r, 0, view_->rootIndex())); };
        // The walk starts at the row under the top edge and goes outwards both ways, so a long
        // list is not scanned in full. No row at that point means starting at row 0.
        int start = view_->indexAt(QPoint(view_->viewport()->width() / 2, 0)).row();
        if (start < 0) start = 0;
        for (int r = start; r >= 0 && rectOf(r).bottom() >= area.top(); --r)
            if (rectOf(r).intersects(area)) wanted.insert(model->index(r, 0, view_->rootIndex()));
        for (int r = start + 1; r < rows && rectOf(r).top() <= area.bottom(); ++r)
            if (rectOf(r).intersects(area)) wanted.insert(model->index(r, 0, view_->rootIndex()));
    }
    for (auto it = open_.begin(); it != open_.end();) {
        if (wanted.contains(*it)) {
            ++it;
            continue;
        }
        view_->closePersistentEditor(*it);
        // erase() returns the next valid position, so the iterator must not be advanced as well.
        it = open_.erase(it);
    }
    for (const auto& index : std::as_const(wanted)) {
        if (open_.contains(index)) continue;
        // Recorded first, as opening the editor runs createEditor() at once.
        open_.insert(index);
        view_->openPersistentEditor(index);
    }
}

QList<QPersistentModelIndex> ChatBubbleDelegate::liveRows() const {
    return {open_.begin(), open_.end()};
}

QWidget* ChatBubbleDelegate::bubbleAt(const QModelIndex& index) const {
    return view_ && open_.contains(index) ? view_->indexWidget(index) : nullptr;
}

// Uses the measured height if there is one, else the estimate, so no bubble has to be built just
// for layout.
QSize ChatBubbleDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const {
    const int width = view_ ? view_->viewport()->width() : option.rect.width();
    const auto known = heights_.constFind(index);
    if (known != heights_.cend()) return {width, *known};
    return {width, estimatedHeight(inputOf(index), o_.variant, width)};
}

void ChatBubbleDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    if (open_.contains(index)) return;  // the live bubble covers the row
    // A plain card in the bubble's place until the live one is built.
    const auto in = inputOf(index);
    // The card leaves 4 pixels free above and below: a row 80 high gives a card of 72. Own
    // messages sit 10 pixels from the right edge, others 10 from the left.
    const int width = qMin(PrivateChat::kMaxWidth + 24, option.rect.width() - 20);
    QRect card(0, 0, width, qMax(0, option.rect.height() - 8));
    card.moveTop(option.rect.top() + 4);
    if (in.isMe) card.moveRight(option.rect.right() - 10);
    else card.moveLeft(option.rect.left() + 10);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setPen(KitColor::argb(KitColor::lightGrey));
    painter->setBrush(Qt::white);
    // The half-pixel inset puts the one-pixel outline on whole pixels.
    painter->drawPath(KitPaint::roundedPath(QRectF(card).adjusted(0.5, 0.5, -0.5, -0.5), 10));
    painter->setPen(KitColor::argb(KitColor::darkText));
    painter->setFont(regular4.font());
    const QRect text = card.adjusted(12, 8, -12, -8);
    painter->drawText(text, Qt::AlignLeft | Qt::AlignTop, painter->fontMetrics().elidedText(in.body, Qt::ElideRight, text.width()));
    painter->restore();
}

QWidget* ChatBubbleDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    PrivateChat::Options options{.input = inputOf(index),
                                 .onDoubleTap = boundTo(o_.onDoubleTap, index),
                                 .onTapParent = boundTo(o_.onTapParent, index),
                                 .onLongPress = boundTo(o_.onLongPress, index),
                                 .controller = o_.controller};
    PrivateChat* bubble = o_.variant == ChatBubbleRules::Variant::Group ? new PrivateChatGroups(std::move(options), parent)
                                                                        : new PrivateChat(std::move(options), parent);
    bubble->setAutoFillBackground(false);
    // The bubble has no size yet, so its height is asked for at the width the row will have.
    const int width = qMax(option.rect.width(), view_ ? view_->viewport()->width() : 0);
    measured(index, bubble->hasHeightForWidth() ? bubble->heightForWidth(width) : bubble->sizeHint().height());
    return bubble;
}

void ChatBubbleDelegate::updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex&) const {
    editor->setGeometry(option.rect);
}

void ChatBubbleDelegate::measured(const QModelIndex& index, int height) const {
    const QPersistentModelIndex row(index);
    // An unchanged height ends here; otherwise each rebuild of a bubble would trigger a new
    // layout. -1 stands for a row not measured yet.
    if (heights_.value(row, -1) == height) return;
    heights_.insert(row, height);
    // The view lays the row out again once it is done with the current pass.
    QMetaObject::invokeMethod(
        const_cast<ChatBubbleDelegate*>(this),
        [self = QPointer<ChatBubbleDelegate>(const_cast<ChatBubbleDelegate*>(this)), row] {
            if (self && row.isValid()) emit self->sizeHintChanged(row);
        },
        Qt::QueuedConnection);
}

// Adds up the parts a bubble would show, without creating widgets. The result only has to be
// close, as measured() replaces it.
int ChatBubbleDelegate::estimatedHeight(const ChatBubbleRules::Input& in, ChatBubbleRules::Variant variant, int width) {
    using R = ChatBubbleRules;
    constexpr int kSpacing = 6;
    const int shadow = KitPaint::shadowExtent(4) + 1;
    int h = 8 + 2 * shadow + 14;  // row margins, the card's shadow and border, its content margins
    int parts = 0;
    auto add = [&](int part) {
        h += part;
        ++parts;
    };
    const R::Layout layout = R::layoutOf(in);
    const R::Kind kind = R::kindOf(in.file);
    if (R::showsName(in, variant)) add(QFontMetrics(headingB5.font()).height());
    if (R::showsQuote(in, variant)) add(55);
    if (layout != R::Layout::Text) {
        if (kind == R::Kind::Picture) add(200 + (variant == R::Variant::Group && layout == R::Layout::TextAndFile ? 6 : 0));
        else if (kind == R::Kind::Video) add(340);
        else add(layout == R::Layout::File ? (variant == R::Variant::Group ? 71 : 73) : 64);
    }
    if (layout != R::Layout::File) {
        // With a width of 400 the text gets 360 - 24 = 336 pixels, unless kMaxWidth is below 360;
        // it never goes under 40.
        const int textWidth = qMax(40, qMin(PrivateChat::kMaxWidth, width - 40) - 24);
        add(QFontMetrics(regular4.font()).boundingRect(QRect(0, 0, textWidth, 100000), Qt::TextWordWrap, in.body).height());
    }
    add(QFontMetrics(regular7.font()).height() + 4);
    // Spacing lies between parts only: name, text and the last line make three parts and two gaps,
    // 12 pixels. The line added just above ensures at least one part.
    return h + kSpacing * (parts - 1);
}
