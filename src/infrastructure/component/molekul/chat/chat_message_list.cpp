#include "infrastructure/component/molekul/chat/chat_message_list.h"

#include "infrastructure/component/ion/assets.h"
#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/kit_paint.h"
#include "infrastructure/component/ion/text.h"
#include "infrastructure/component/molekul/chat/chat_days.h"
#include "platform/index_scroll_controller.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QHash>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTimer>

#include <algorithm>

namespace {

int longPressMs = 500;

constexpr int kLabelHeight = 36;
constexpr int kMaxCard = 340;
constexpr int kPad = 10;
constexpr int kSide = 12;
constexpr int kQuote = 55;
constexpr int kFileBlock = 44;
constexpr int kTimeRow = 18;
constexpr int kRowGap = 6;

QString text(const std::optional<QString>& t) { return t.value_or(QString()); }

template <class Member>
QString displayName(const Member& m) {
    if (!m.user) return {};
    const QString name = text(m.user->name);
    return name.isEmpty() ? text(m.user->email) : name;
}

QFont fontOf(const TextStyle& s) { return s.font(); }

// Where each part of a row stands, for a viewport `width`; one computation serves painting,
// sizes and hit tests.
struct Geometry {
    QRect label, card, name, quote, file, body, time;
    int height = 0;
};

Geometry layoutRow(const ChatMessageListModel::Row& row, bool group, int width) {
    const auto& in = row.input;
    const auto variant = group ? ChatBubbleRules::Variant::Group : ChatBubbleRules::Variant::Private;
    Geometry g;
    int y = 0;
    if (!row.dayLabel.isEmpty()) {
        g.label = QRect(0, 4, width, kLabelHeight - 8);
        y = kLabelHeight;
    }
    int cardWidth = std::max(120, std::min(kMaxCard, width - 2 * kSide));
    static const QFontMetrics fm(fontOf(regular5));
    static const QFontMetrics nameFm(fontOf(headingB5));
    const bool showsName = ChatBubbleRules::showsName(in, variant), showsQuote = ChatBubbleRules::showsQuote(in, variant);
    const bool hasFile = !in.file.isEmpty() || in.body.isEmpty();
    // Most messages are one short line: the wrapping layout runs only for the others, and a
    // text bubble shrinks to its content.
    const int advance = in.body.contains(u'\n') ? cardWidth : fm.horizontalAdvance(in.body);
    if (!showsQuote && !hasFile) {
        const int natural = std::max({advance, showsName ? nameFm.horizontalAdvance(in.name) : 0, 90});
        cardWidth = std::min(cardWidth, natural + 2 * kPad + 2);
    }
    const int inner = cardWidth - 2 * kPad;
    int h = kPad;
    if (showsName) {
        g.name = QRect(kPad, h, inner, 16);
        h += 18;
    }
    if (showsQuote) {
        g.quote = QRect(kPad, h, inner, kQuote);
        h += kQuote + 6;
    }
    if (hasFile) {
        g.file = QRect(kPad, h, inner, kFileBlock);
        h += kFileBlock + 4;
    }
    if (!in.body.isEmpty()) {
        const bool oneLine = advance <= inner;
        const int textHeight = oneLine ? fm.height() : fm.boundingRect(QRect(0, 0, inner, 100000), Qt::TextWordWrap, in.body).height();
        g.body = QRect(kPad, h, inner, textHeight);
        h += textHeight + 4;
    }
    g.time = QRect(kPad, h, inner, kTimeRow);
    h += kTimeRow + kPad;
    const int x = in.isMe ? width - kSide - cardWidth : kSide;
    g.card = QRect(x, y + kRowGap / 2, cardWidth, h);
    for (QRect* r : {&g.name, &g.quote, &g.file, &g.body, &g.time})
        if (!r->isNull()) r->translate(g.card.topLeft());
    g.height = y + h + kRowGap;
    return g;
}

// The few icons rows draw, rendered once each rather than at every paint.
const QPixmap& icon(const QString& asset, int width, bool tinted = false) {
    static QHash<QString, QPixmap> made;
    const QString key = asset + (tinted ? QStringLiteral("#red") : QString());
    auto it = made.find(key);
    if (it == made.end())
        it = made.insert(key, Assets::svg(asset, width, tinted ? std::optional<QColor>(KitColor::argb(KitColor::brandRed)) : std::nullopt));
    return *it;
}

QString kindLabel(const QString& file) {
    switch (ChatBubbleRules::kindOf(file)) {
    case ChatBubbleRules::Kind::Picture: return QStringLiteral("Images");
    case ChatBubbleRules::Kind::Video: return QStringLiteral("Video");
    case ChatBubbleRules::Kind::Document: break;
    }
    return QStringLiteral("Document");
}

// A light drawing of each message: the card with sender, quote, file line, text and time. It
// builds nothing per row, so only the rows in view cost anything.
class MessageDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* m = static_cast<const ChatMessageListModel*>(index.model());
        const int width = option.widget ? static_cast<const QListView*>(option.widget)->viewport()->width() : 400;
        const auto& row = m->row(index.row());
        if (row.measuredWidth != width) {
            row.measuredHeight = layoutRow(row, m->isGroup(), width).height;
            row.measuredWidth = width;
        }
        return {width, row.measuredHeight};
    }

    void paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
        const auto* m = static_cast<const ChatMessageListModel*>(index.model());
        const auto& row = m->row(index.row());
        const auto& in = row.input;
        Geometry g = layoutRow(row, m->isGroup(), option.rect.width());
        const QPoint at = option.rect.topLeft();
        p->save();
        p->setRenderHint(QPainter::Antialiasing);
        p->translate(at);
        if (index.data(ChatMessageListModel::HighlightRole).toBool())
            p->fillRect(QRect(0, g.card.top() - 2, option.rect.width(), g.card.height() + 4), KitColor::withOpacity(KitColor::brandRed, 0.12));
        if (!row.dayLabel.isEmpty()) {
            const QFont f = fontOf(headingSemi6);
            const int w = QFontMetrics(f).horizontalAdvance(row.dayLabel) + 24;
            const QRectF box(g.label.center().x() - w / 2.0, g.label.top(), w, g.label.height());
            KitPaint::shadow(*p, box, 6, 3, KitColor::withOpacity(KitColor::greyShade, 0.25));
            p->fillPath(KitPaint::roundedPath(box, 6), KitColor::argb(KitColor::white));
            p->setFont(f);
            p->setPen(KitColor::argb(KitColor::darkText));
            p->drawText(box, Qt::AlignCenter, row.dayLabel);
        }
        KitPaint::shadow(*p, g.card, 10, 4, KitColor::withOpacity(KitColor::greyShade, 0.25));
        p->fillPath(KitPaint::roundedPath(g.card, 10), KitColor::argb(KitColor::white));
        p->setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
        p->drawPath(KitPaint::roundedPath(QRectF(g.card).adjusted(0.5, 0.5, -0.5, -0.5), 10));
        if (!g.name.isNull()) {
            p->setFont(fontOf(headingB5));
            p->setPen(KitColor::argb(KitColor::darkText));
            p->drawText(g.name, Qt::AlignLeft | Qt::AlignVCenter, in.name);
        }
        if (!g.quote.isNull()) {
            p->fillRect(QRect(g.quote.topLeft(), QSize(4, g.quote.height())), KitColor::argb(KitColor::brandRed));
            const QRect box = g.quote.adjusted(4, 0, 0, 0);
            p->fillRect(box, KitColor::argb(KitColor::lightGrey));
            p->setPen(KitColor::argb(KitColor::darkText));
            p->setFont(fontOf(headingB5));
            p->drawText(box.adjusted(8, 6, -8, 0), Qt::AlignLeft | Qt::AlignTop, in.parentName);
            p->setFont(fontOf(regular6));
            const QRect line = box.adjusted(8, 26, -8, -6);
            p->drawText(line, Qt::AlignLeft | Qt::AlignTop,
                        QFontMetrics(p->font()).elidedText(ChatBubbleRules::quoteLine(in), Qt::ElideRight, line.width()));
        }
        if (!g.file.isNull()) {
            p->fillRect(g.file, KitColor::argb(KitColor::lightGrey));
            const char* asset = nullptr;
            switch (ChatBubbleRules::kindOf(in.file)) {
            case ChatBubbleRules::Kind::Picture: asset = "assets/icons/ic_chatphoto.svg"; break;
            case ChatBubbleRules::Kind::Video: asset = "assets/icons/ic_chatplay.svg"; break;
            case ChatBubbleRules::Kind::Document: asset = "assets/icons/ic_chatdocument.svg"; break;
            }
            p->drawPixmap(g.file.left() + 8, g.file.center().y() - 12, ::icon(QString::fromLatin1(asset), 24));
            p->setPen(KitColor::argb(KitColor::darkText));
            p->setFont(fontOf(headingSemi6));
            const QRect t = g.file.adjusted(40, 4, -8, -4);
            p->drawText(t, Qt::AlignLeft | Qt::AlignTop, kindLabel(in.file));
            p->setFont(fontOf(regular7));
            p->drawText(t, Qt::AlignLeft | Qt::AlignBottom,
                        QFontMetrics(p->font()).elidedText(ChatBubbleRules::fileName(in.file), Qt::ElideMiddle, t.width()));
        }
        if (!g.body.isNull()) {
            p->setFont(fontOf(regular5));
            p->setPen(KitColor::argb(KitColor::darkText));
            p->drawText(g.body, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, in.body);
        }
        p->setFont(fontOf(regular7));
        p->setPen(KitColor::argb(KitColor::grey));
        QRect time = g.time;
        if (in.isMe) {
            p->drawPixmap(time.right() - 16, time.center().y() - 8, ::icon(QStringLiteral("assets/icons/ic_read_chat.svg"), 16, in.isRead));
            time.adjust(0, 0, -20, 0);
        }
        p->drawText(time, Qt::AlignRight | Qt::AlignVCenter, ChatBubbleRules::timeText(in.createdAt));
        p->restore();
    }
};

}  // namespace

// ---- Model ----

void ChatMessageListModel::rebuild(const ChatController& c, const QDateTime& now) {
    beginResetModel();
    const auto& list = c.listMessage();
    const QString me = c.idUser();
    group_ = c.typeChat() != ChatController::kPrivate;
    rows_.clear();
    rows_.reserve(list.size());
    for (int i = 0; i < list.size(); ++i) {
        const auto& m = list.at(i);
        Row r;
        r.position = i;
        r.id = text(m.id);
        r.day = ChatDays::dayKey(m.createdAt, now);
        auto& in = r.input;
        in.body = text(m.body);
        in.file = text(m.file);
        in.createdAt = text(m.createdAt);
        in.isMe = m.member && text(m.member->userId) == me;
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
    rowAt_ = QList<int>(rows_.size(), -1);
    for (int r = 0; r < rows_.size(); ++r) {
        rowAt_[rows_[r].position] = r;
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
    case HighlightRole: return highlighted_ >= 0 && r.position == highlighted_;
    default: return {};
    }
}

int ChatMessageListModel::rowOfPosition(int position) const {
    return position >= 0 && position < rowAt_.size() ? rowAt_.at(position) : -1;
}

int ChatMessageListModel::rowOfId(const QString& id) const {
    for (int r = 0; r < rows_.size(); ++r)
        if (rows_[r].id == id) return r;
    return -1;
}

void ChatMessageListModel::setHighlighted(int position) {
    const int before = rowOfPosition(highlighted_);
    highlighted_ = position;
    if (before >= 0) emit dataChanged(index(before), index(before), {HighlightRole});
    const int now = rowOfPosition(position);
    if (now >= 0) emit dataChanged(index(now), index(now), {HighlightRole});
}

// ---- View ----

void ChatMessageList::setLongPressMs(int ms) { longPressMs = ms; }

ChatMessageList::ChatMessageList(ChatController* controller, QWidget* parent)
    : QListView(parent), controller_(controller), model_(new ChatMessageListModel(this)) {
    setObjectName(QStringLiteral("chatMessageList"));
    setModel(model_);
    setItemDelegate(new MessageDelegate(this));
    setFrameShape(QFrame::NoFrame);
    setSelectionMode(QAbstractItemView::NoSelection);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setResizeMode(QListView::Adjust);
    setMouseTracking(false);
    viewport()->setAutoFillBackground(false);
    longPress_ = new QTimer(this);
    longPress_->setSingleShot(true);
    connect(longPress_, &QTimer::timeout, this, [this] {
        const int row = pressedRow_;
        pressedRow_ = -1;
        if (row >= 0 && row < model_->rowCount() && onLongPress) onLongPress(model_->row(row).position);
    });
    if (!controller) return;
    controller->scrollMessageController->attach(this, [this](int position) { return model_->rowOfPosition(position); });
    connect(controller->scrollMessageController, &qb::IndexScrollController::highlightChanged, this,
            [this](int position) { model_->setHighlighted(position); });
    model_->setHighlighted(controller->scrollMessageController->highlightedIndex());
    controller->listMessage.listen(this, [this] { reload(); });
    controller->typeChat.listen(this, [this] { reload(); });
    reload();
}

void ChatMessageList::reload() {
    if (!controller_) return;
    QScrollBar* bar = verticalScrollBar();
    const bool newRoom = controller_->idChat() != room_ || model_->rowCount() == 0;
    const bool atBottom = bar->value() >= bar->maximum() - 4;
    QString anchorId;
    int anchorTop = 0;
    if (!newRoom && !atBottom) {
        const QModelIndex top = indexAt(QPoint(1, 1));
        if (top.isValid()) {
            anchorId = model_->row(top.row()).id;
            anchorTop = visualRect(top).top();
        }
    }
    room_ = controller_->idChat();
    model_->rebuild(*controller_, ChatController::now());
    built_.clear();
    doItemsLayout();
    const int anchorRow = anchorId.isEmpty() ? -1 : model_->rowOfId(anchorId);
    if (anchorRow >= 0) {
        // Older pages come in above: what the user was reading stays where it was.
        bar->setValue(bar->value() + visualRect(model_->index(anchorRow)).top() - anchorTop);
    } else {
        scrollToBottom();
    }
    reportBuilt();
}

QList<int> ChatMessageList::visiblePositions() const {
    QList<int> out;
    const int rows = model_->rowCount();
    if (!rows) return out;
    const QModelIndex first = indexAt(QPoint(1, 0));
    const QModelIndex last = indexAt(QPoint(1, viewport()->height() - 1));
    const int from = first.isValid() ? first.row() : 0;
    const int to = last.isValid() ? last.row() : rows - 1;
    for (int r = from; r <= to; ++r)
        if (visualRect(model_->index(r)).intersects(viewport()->rect())) out << model_->row(r).position;
    return out;
}

void ChatMessageList::reportBuilt() {
    if (!controller_) return;
    for (int position : visiblePositions()) {
        if (built_.contains(position)) continue;
        built_.insert(position);
        controller_->loadMoreAt(position);
        if (!controller_) return;
    }
}

QRect ChatMessageList::quoteRect(int row) const {
    if (row < 0 || row >= model_->rowCount()) return {};
    const QRect item = visualRect(model_->index(row));
    const Geometry g = layoutRow(model_->row(row), model_->isGroup(), item.width());
    return g.quote.isNull() ? QRect() : g.quote.translated(item.topLeft());
}

void ChatMessageList::resizeEvent(QResizeEvent* e) {
    QListView::resizeEvent(e);
    reportBuilt();
}

void ChatMessageList::scrollContentsBy(int dx, int dy) {
    QListView::scrollContentsBy(dx, dy);
    reportBuilt();
}

void ChatMessageList::mousePressEvent(QMouseEvent* e) {
    QListView::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    pressedRow_ = indexAt(e->position().toPoint()).row();
    if (pressedRow_ >= 0) longPress_->start(longPressMs);
}

void ChatMessageList::mouseReleaseEvent(QMouseEvent* e) {
    QListView::mouseReleaseEvent(e);
    const bool wasTap = longPress_->isActive();
    longPress_->stop();
    const int row = pressedRow_;
    pressedRow_ = -1;
    if (!wasTap || row < 0 || e->button() != Qt::LeftButton) return;
    if (quoteRect(row).contains(e->position().toPoint()) && onTapParent) onTapParent(model_->row(row).position);
}

void ChatMessageList::mouseDoubleClickEvent(QMouseEvent* e) {
    longPress_->stop();
    pressedRow_ = -1;
    const QModelIndex at = indexAt(e->position().toPoint());
    if (e->button() == Qt::LeftButton && at.isValid() && onDoubleTap) onDoubleTap(model_->row(at.row()).position);
}
