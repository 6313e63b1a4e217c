/*
 * Shows the open room's messages grouped by day, and keeps the reading position while the list
 * changes. The model copies the controller's messages into rows sorted by day; the delegate adds
 * the day label and highlight around the bubbles; the view reloads when the message list or the
 * room type changes. Two numberings run side by side: a position is a message's index in the
 * controller's list, a row its place after sorting. Callbacks, highlights and load requests use
 * positions, while painting and geometry use rows, and the model translates between them.
 */
#include "infrastructure/component/molekul/chat/chat_message_list.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/chat/chat_bubble_delegate.h"
#include "infrastructure/component/molekul/chat/chat_days.h"
#include "platform/index_scroll_controller.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTimer>

#include <algorithm>

namespace {


// The full strip above a block's first bubble: a box 24 high with a gap of 6 above and below it.
constexpr int kLabelHeight = 36;

QString text(const std::optional<QString>& t) { return t.value_or(QString()); }

// The name shown for a quoted message's author: the email stands in when the name is missing or
// empty, and without a user the result is empty.
template <class Member>
QString displayName(const Member& m) {
    if (!m.user) return {};
    const QString name = text(m.user->name);
    return name.isEmpty() ? text(m.user->email) : name;
}

// Measuring, painting and placing the live bubble all take the strip's height from here, so they
// agree on where the bubble begins.
int labelHeight(const QModelIndex& index) {
    return index.data(ChatMessageListModel::DayLabelRole).toString().isEmpty() ? 0 : kLabelHeight;
}

// Moves just the top edge, so the rectangle loses the height that sizeHint added for the label. A
// row at 100 with height 96 and a label becomes 136 with height 60.
QStyleOptionViewItem below(const QStyleOptionViewItem& option, int top) {
    QStyleOptionViewItem moved = option;
    moved.rect.setTop(option.rect.top() + top);
    return moved;
}

// The bubbles' delegate with the day label of a block's first row above its bubble, and the
// highlight of the message gone to behind it.
class DayBubbleDelegate : public ChatBubbleDelegate {
public:
    using ChatBubbleDelegate::ChatBubbleDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return ChatBubbleDelegate::sizeHint(option, index) + QSize(0, labelHeight(index));
    }
    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const int top = labelHeight(index);
        // Painted first so that the bubble lies over it, and started below the label so that the
        // strip above stays untinted.
        if (index.data(ChatMessageListModel::HighlightRole).toBool())
            p->fillRect(option.rect.adjusted(0, top, 0, 0), KitColor::withOpacity(KitColor::brandRed, 0.12));
        if (top) {
            const QString label = index.data(ChatMessageListModel::DayLabelRole).toString();
            const QFont f = headingSemi6.font();
            // The extra 24 leaves 12 on either side of the text.
            const int w = QFontMetrics(f).horizontalAdvance(label) + 24;
            const QRectF box(option.rect.center().x() - w / 2.0, option.rect.top() + 6, w, kLabelHeight - 12);
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            KitPaint::shadow(*p, box, 6, 3, KitColor::withOpacity(KitColor::greyShade, 0.25));
            p->fillPath(KitPaint::roundedPath(box, 6), KitColor::argb(KitColor::white));
            p->setFont(f);
            p->setPen(KitColor::argb(KitColor::darkText));
            p->drawText(box, Qt::AlignCenter, label);
            p->restore();
        }
        ChatBubbleDelegate::paint(p, below(option, top), index);
    }
    // The live bubble gets the same shifted rectangle as the painted card; with the full one it
    // would cover the day label.
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        return ChatBubbleDelegate::createEditor(parent, below(option, labelHeight(index)), index);
    }
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        ChatBubbleDelegate::updateEditorGeometry(editor, below(option, labelHeight(index)), index);
    }
};

}  // namespace

// ---- Model ----

void ChatMessageListModel::rebuild(const ChatController& c, const QDateTime& now) {
    beginResetModel();
    const auto& list = c.room().listMessage();
    const QString me = c.idUser();
    // Any type other than kPrivate counts as a group.
    group_ = c.room().typeChat() != ChatController::kPrivate;
    rows_.clear();
    rows_.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const auto& m = list.at(i);
        Row r;
        // Taken before sorting, so the row still knows its index in the controller's list
        // afterwards.
        r.position = i;
        r.id = text(m.id);
        r.day = ChatDays::dayKey(m.createdAt, now);
        auto& in = r.input;
        in.body = text(m.body);
        in.file = text(m.file);
        in.createdAt = text(m.createdAt);
        // A message without a member counts as someone else's.
        in.isMe = m.member && text(m.member->userId) == me;
        // One reader other than the user is enough; the user's own entry does not count, and an
        // empty list means unread.
        in.isRead = std::any_of(m.readBy.begin(), m.readBy.end(), [&](const auto& reader) { return text(reader.userId) != me; });
        if (m.member && m.member->user) in.name = text(m.member->user->name);
        if (m.parent) {
            in.hasParent = true;
            if (m.parent->member) in.parentName = displayName(*m.parent->member);
            in.parentBody = text(m.parent->body);
            in.parentFile = text(m.parent->file);
        }
        rows_.append(std::move(r));
    }
    // Days ascending; inside a day the list's own order.
    std::stable_sort(rows_.begin(), rows_.end(), [](const Row& a, const Row& b) { return a.day < b.day; });
    // The reverse map from position to row. With positions 0, 1, 2 on the 5th, 4th and 5th, the
    // rows hold positions 1, 0, 2 and rowAt_ becomes 1, 0, 2.
    rowAt_ = QList<int>(rows_.size(), -1);
    for (int r = 0; r < rows_.size(); ++r) {
        rowAt_[rows_[r].position] = r;
        // Sorting has put equal days next to each other, so a day gets one label, on its first
        // row. The others keep an empty one, which labelHeight turns into no strip.
        if (r == 0 || rows_[r - 1].day != rows_[r].day) rows_[r].dayLabel = ChatDays::dayLabel(rows_[r].day, now);
    }
    endResetModel();
}

int ChatMessageListModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant ChatMessageListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const Row& r = rows_.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return r.input.body;
    case PositionRole: return r.position;
    case DayLabelRole: return r.dayLabel;
    // The highlight is kept as a position, with a negative value for none, so a rebuild that moves
    // the message to another row needs no update here.
    case HighlightRole: return highlighted_ >= 0 && r.position == highlighted_;
    case ChatBubbleDelegate::InputRole: return QVariant::fromValue(r.input);
    default: return {};
    }
}

int ChatMessageListModel::rowOfPosition(int position) const {
    // Negative positions and those past the end give -1, which callers take as no row.
    return position >= 0 && position < rowAt_.size() ? rowAt_.at(position) : -1;
}

int ChatMessageListModel::rowOfId(const QString& id) const {
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].id == id) return r;
    return -1;
}

// The old row is looked up before the field changes, and the field changes before the first
// signal, so a view that reads the old row in response already finds it unlit. Just the two
// affected rows are repainted.
void ChatMessageListModel::setHighlighted(int position) {
    const int before = rowOfPosition(highlighted_);
    highlighted_ = position;
    if (before >= 0) emit dataChanged(index(before), index(before), {HighlightRole});
    const int now = rowOfPosition(position);
    if (now >= 0) emit dataChanged(index(now), index(now), {HighlightRole});
}

// ---- View ----

ChatMessageList::ChatMessageList(ChatController* controller, QWidget* parent)
    : QListView(parent), controller_(controller), model_(new ChatMessageListModel(this)) {
    setObjectName(QStringLiteral("chatMessageList"));
    setModel(model_);
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    // Bubbles measured once built change the heights under the view: the newest end stays in view
    // while the user is there.
    connect(verticalScrollBar(), &QScrollBar::valueChanged, this,
            [this](int value) { atBottom_ = value >= verticalScrollBar()->maximum() - 4; });
    // When content grows, the range changes but the value stays, so atBottom_ still tells where
    // the user was before the growth.
    connect(verticalScrollBar(), &QScrollBar::rangeChanged, this, [this](int, int max) {
        if (atBottom_) verticalScrollBar()->setValue(max);
    });
    if (!controller) return;
    // The scroll controller thinks in positions, so it is given the way to turn them into rows.
    controller->scrollMessageController->attach(this, [this](int position) { return model_->rowOfPosition(position); });
    connect(controller->scrollMessageController, &qb::IndexScrollController::highlightChanged, this,
            [this](int position) { model_->setHighlighted(position); });
    // Picks up a highlight that was set before this view existed.
    model_->setHighlighted(controller->scrollMessageController->highlightedIndex());
    controller->room().listMessage.listen(this, [this] { reload(); });
    controller->room().typeChat.listen(this, [this] { reload(); });
    reload();
}

// Changes the delegate when the bubble variant changes, and otherwise keeps the current one. The
// callbacks look up the view's handlers at the moment of the tap, so those may be set after the
// delegate is made.
void ChatMessageList::useDelegate(bool group) {
    const auto variant = group ? ChatBubbleRules::Variant::Group : ChatBubbleRules::Variant::Private;
    if (bubbles_ && variant_ == variant) return;
    variant_ = variant;
    ChatBubbleDelegate* old = bubbles_;
    auto position = [this](const QModelIndex& index) { return index.data(ChatMessageListModel::PositionRole).toInt(); };
    bubbles_ = new DayBubbleDelegate({.variant = variant,
                                      .onDoubleTap = [this, position](const QModelIndex& i) { if (onDoubleTap) onDoubleTap(position(i)); },
                                      .onTapParent = [this, position](const QModelIndex& i) { if (onTapParent) onTapParent(position(i)); },
                                      .onLongPress = [this, position](const QModelIndex& i) { if (onLongPress) onLongPress(position(i)); },
                                      .controller = controller_},
                                     this);
    // The old delegate goes after the new one has taken over the view, and through the event loop,
    // since one of its own calls may still be running.
    if (old) old->deleteLater();
}

void ChatMessageList::reload() {
    if (!controller_) return;
    QScrollBar* bar = verticalScrollBar();
    const bool newRoom = controller_->room().idChat() != room_ || model_->rowCount() == 0;
    // Read before the rebuild, because the model reset and the new layout change the scroll bar.
    const bool atBottom = bar->value() >= bar->maximum() - 4;
    QString anchorId;
    int anchorTop = 0;
    if (!newRoom && !atBottom) {
        const QModelIndex top = indexAt(QPoint(1, 1));
        if (top.isValid()) {
            // The anchor is remembered by id, since older messages inserted in front shift both
            // positions and rows. Its top is relative to the viewport and is often negative, for a
            // row partly scrolled off.
            anchorId = model_->row(top.row()).id;
            anchorTop = visualRect(top).top();
        }
    }
    room_ = controller_->room().idChat();
    // Each kind of room has its bubbles; the live ones of the old rows go with the reset.
    model_->rebuild(*controller_, ChatController::now());
    useDelegate(model_->isGroup());
    // After a rebuild a position may stand for another message, so the rows in sight are reported
    // afresh.
    built_.clear();
    // Lays out at once, so that visualRect below answers for the new rows.
    doItemsLayout();
    const int anchorRow = anchorId.isEmpty() ? -1 : model_->rowOfId(anchorId);
    // If the anchor's top was at -20 and is now at 780, the bar moves by 800 and the row is back
    // at -20. An anchor that is gone from the list leads to the newest end instead.
    if (anchorRow >= 0) {
        // Older pages come in above: what the user was reading stays where it was.
        bar->setValue(bar->value() + visualRect(model_->index(anchorRow)).top() - anchorTop);
    } else {
        scrollToBottom();
        // Set by hand because scrolling to the end may leave the bar's value unchanged, and then
        // no valueChanged arrives to set it.
        atBottom_ = true;
    }
    reportBuilt();
}

QList<int> ChatMessageList::visiblePositions() const {
    QList<int> out;
    const int rows = model_->rowCount();
    if (!rows) return out;
    const QModelIndex first = indexAt(QPoint(1, 0));
    const QModelIndex last = indexAt(QPoint(1, viewport()->height() - 1));
    // indexAt finds nothing where no row lies, as below a short list; the range then widens to the
    // list's end and the intersection test drops rows out of sight.
    const int from = first.isValid() ? first.row() : 0;
    const int to = last.isValid() ? last.row() : rows - 1;
    for (int r = from; r <= to; ++r)
        if (visualRect(model_->index(r)).intersects(viewport()->rect())) out << model_->row(r).position;
    return out;
}

// Tells the controller which messages have come into view, once per position between reloads, so
// it can decide whether to load more.
void ChatMessageList::reportBuilt() {
    if (!controller_) return;
    for (int position : visiblePositions()) {
        if (built_.contains(position)) continue;
        // Marked before the call, so that a scroll or resize caused by loadMoreAt does not report
        // the same position again.
        built_.insert(position);
        controller_->loadMoreAt(position);
        if (!controller_) return;
    }
}

// The quote's rectangle in viewport coordinates. It is empty when the row is out of range, has no
// live bubble or shows no quote, so callers must expect an empty result for rows out of sight.
QRect ChatMessageList::quoteRect(int row) const {
    if (row < 0 || row >= model_->rowCount() || !bubbles_) return {};
    QWidget* bubble = bubbles_->bubbleAt(model_->index(row));
    QWidget* quote = bubble ? bubble->findChild<QWidget*>(QStringLiteral("chatBubbleQuote")) : nullptr;
    if (!quote || !quote->isVisible()) return {};
    return QRect(quote->mapTo(viewport(), QPoint(0, 0)), quote->size());
}

QWidget* ChatMessageList::bubbleAt(int row) const {
    return bubbles_ && row >= 0 && row < model_->rowCount() ? bubbles_->bubbleAt(model_->index(row)) : nullptr;
}

void ChatMessageList::resizeEvent(QResizeEvent* e) {
    QListView::resizeEvent(e);
    reportBuilt();
}

void ChatMessageList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    // The base class moves the content first, so the visible rows are worked out from the new
    // offset.
    reportBuilt();
}

// Handles double clicks that reach the view itself. The base handler is not called, so QListView's
// own doubleClicked signal does not fire; clicks on empty space or with other buttons do nothing.
void ChatMessageList::mouseDoubleClickEvent(QMouseEvent* e) {
    const QModelIndex at = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && at.isValid() && onDoubleTap) onDoubleTap(model_->row(at.row()).position);
}
