#pragma once
// Draws the messages of a room in a list view cheaply: rows out of sight are only measured and, at
// most, painted as a plain card; the rows in sight get live bubbles (PrivateChat or
// PrivateChatGroups, with their pictures, buttons and video surfaces) as persistent editors, which
// go again (and with them their players) once their rows leave the view. The model hands each
// row's inputs under InputRole as a ChatBubbleRules::Input.
#include "infrastructure/component/molekul/chat/chat_bubble_rules.h"

#include <QHash>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QSet>
#include <QStyledItemDelegate>

#include <functional>

class ChatController;
class QAbstractItemView;
class QTimer;

class ChatBubbleDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    static constexpr int InputRole = Qt::UserRole + 0x109;

    struct Options {
        ChatBubbleRules::Variant variant = ChatBubbleRules::Variant::Private;
        std::function<void(const QModelIndex&)> onDoubleTap;
        std::function<void(const QModelIndex&)> onTapParent;
        std::function<void(const QModelIndex&)> onLongPress;
        ChatController* controller = nullptr;
        // Rows this far beyond the visible part get live bubbles too, so a short scroll shows no
        // plain card.
        int overscan = 200;
    };

    // Becomes `view`'s delegate and keeps live bubbles on the rows in sight.
    ChatBubbleDelegate(Options o, QAbstractItemView* view);

    // A row's height: measured once its bubble was built, estimated before.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void updateEditorGeometry(QWidget* editor, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void setEditorData(QWidget*, const QModelIndex&) const override {}
    void setModelData(QWidget*, QAbstractItemModel*, const QModelIndex&) const override {}

    // The rows with a live bubble now.
    QList<QPersistentModelIndex> liveRows() const;
    // The live bubble of a row, or null.
    QWidget* bubbleAt(const QModelIndex& index) const;
    // Opens and closes live bubbles for what is in sight now (done by itself after scrolls,
    // resizes and model changes, on the next turn of the event loop).
    void refresh();
    // The estimate of a row's height before its bubble is built.
    static int estimatedHeight(const ChatBubbleRules::Input& in, ChatBubbleRules::Variant variant, int width);

private:
    void scheduleRefresh();
    void measured(const QModelIndex& index, int height) const;

    Options o_;
    QPointer<QAbstractItemView> view_;
    QTimer* refresh_ = nullptr;
    QPointer<QAbstractItemModel> model_;
    QSet<QPersistentModelIndex> open_;
    mutable QHash<QPersistentModelIndex, int> heights_;
};
