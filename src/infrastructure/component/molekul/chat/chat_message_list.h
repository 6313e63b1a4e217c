#pragma once
// The open room's messages as a list of message bubbles (the bubbles' delegate: live bubbles only
// for the rows in sight): blocks by local day, oldest day at the top, each block headed by its day
// label in a small white box that scrolls with the messages. Rows are the
// messages of the controller's `listMessage`, regrouped by day; a row keeps its position in that
// list, which paging, replies and the scroll controller count in. The list opens at its newest
// end, keeps what is in view when older pages come in, and hands each position it shows to the
// controller's paging operation.
#include "infrastructure/component/molekul/chat/chat_bubble_rules.h"

#include <QAbstractListModel>
#include <QDate>
#include <QDateTime>
#include <QListView>
#include <QPointer>
#include <QSet>

#include <functional>

class ChatBubbleDelegate;
class ChatController;
class QTimer;

class ChatMessageListModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Role { PositionRole = Qt::UserRole + 1, DayLabelRole, HighlightRole };
    struct Row {
        int position = -1;
        QString id;
        QDate day;
        QString dayLabel;  // set on the first row of a day only
        ChatBubbleRules::Input input;
    };

    using QAbstractListModel::QAbstractListModel;
    // Rebuilds the rows from the open room's `listMessage` against the local time `now`.
    void rebuild(const ChatController& controller, const QDateTime& now);
    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

    const Row& row(int r) const { return rows_.at(r); }
    int rowOfPosition(int position) const;
    int rowOfId(const QString& id) const;
    bool isGroup() const { return group_; }
    // The position shown highlighted (-1: none).
    void setHighlighted(int position);
    int highlighted() const { return highlighted_; }

private:
    QList<Row> rows_;
    QList<int> rowAt_;  // position -> row
    bool group_ = false;
    int highlighted_ = -1;
};

class ChatMessageList : public QListView {
    Q_OBJECT
public:
    explicit ChatMessageList(ChatController* controller, QWidget* parent = nullptr);
    ChatMessageListModel* messages() const { return model_; }
    // The positions shown at least partly, in row order.
    QList<int> visiblePositions() const;
    // The rectangle of a row's quote in viewport coordinates (empty: none or no live bubble).
    QRect quoteRect(int row) const;
    // The live bubble of a row (rows in sight have one), or null.
    QWidget* bubbleAt(int row) const;
    // A double tap starts a reply, a tap on a quote goes to the quoted message, a long press
    // asks for the message's info; each gets the position in `listMessage`. The live bubble
    // answers the tap on its quote and the long press (PrivateChat); the list only the double
    // tap of a row still drawn as a plain card.
    std::function<void(int)> onDoubleTap;
    std::function<void(int)> onTapParent;
    std::function<void(int)> onLongPress;

protected:
    void resizeEvent(QResizeEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;

private:
    void reload();
    void reportBuilt();
    void useDelegate(bool group);

    QPointer<ChatController> controller_;
    ChatMessageListModel* model_ = nullptr;
    QPointer<ChatBubbleDelegate> bubbles_;
    ChatBubbleRules::Variant variant_ = ChatBubbleRules::Variant::Private;
    QString room_;
    bool atBottom_ = true;
    // Positions already handed to paging since the rows were last rebuilt.
    QSet<int> built_;
};
