/*
 * Stacks a placeholder page and a room list and shows one of them by the controller's loading flag
 * for the list's kind. The model supplies the rows; the view turns clicks into ListChat::open and
 * tells the model which rows are in view, so it can let go of the other pictures. The model has to
 * be set on the list before the reset handler is connected, because that handler works on a list
 * that has already reset itself.
 */
#include "infrastructure/component/molekul/chat/chat_room_list_view.h"

#include "datalayers/models/chat/list_chat_response_model.h"
#include "infrastructure/component/atom/loading/shimmer_row_placeholder.h"
#include "infrastructure/component/molekul/chat/chat_room_list_model.h"
#include "infrastructure/component/molekul/chat/list_chat_delegate.h"
#include "platform/index_scroll_controller.h"
#include "presentation/chat/controllers/chat_controller.h"

#include <QListView>
#include <QScrollBar>
#include <QTimer>

namespace {
constexpr int kShimmerRows = 15;
constexpr int kShimmerMargin = 10;

// Holds the placeholder rows at their own height and cuts off what the list area cannot show:
// the rows do not scroll, and a short area must not squeeze them into each other.
class ShimmerPage : public QWidget {
public:
    explicit ShimmerPage(QWidget* rows) : rows_(rows) { rows->setParent(this); }

protected:
    // The width follows the page while the height stays the rows' own size hint: a page 320 wide
    // gives rows 300 wide at (10, 10), and what reaches below the page is clipped by it.
    void resizeEvent(QResizeEvent*) override {
        rows_->setGeometry(kShimmerMargin, kShimmerMargin, width() - 2 * kShimmerMargin, rows_->sizeHint().height());
    }

private:
    QWidget* rows_;
};
}  // namespace

ChatRoomListView::ChatRoomListView(ChatController* controller, ListChat::Variant variant, QWidget* parent)
    : QStackedWidget(parent), controller_(controller), variant_(variant) {
    const bool group = variant == ListChat::Variant::Group;
    setObjectName(group ? QStringLiteral("ChatListGroupsView") : QStringLiteral("ChatListPrivateView"));

    shimmer_ = ShimmerRowPlaceholder::column(kShimmerRows);
    shimmer_->setObjectName(group ? QStringLiteral("chatGroupsShimmer") : QStringLiteral("chatPrivateShimmer"));
    addWidget(new ShimmerPage(shimmer_));

    rows_ = new QListView;
    rows_->setObjectName(group ? QStringLiteral("chatGroupsRows") : QStringLiteral("chatPrivateRows"));
    rows_->setFrameShape(QFrame::NoFrame);
    rows_->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    rows_->setUniformItemSizes(true);
    rows_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    rows_->setSelectionMode(QAbstractItemView::NoSelection);
    rows_->setMouseTracking(true);
    rows_->setCursor(Qt::PointingHandCursor);
    rows_->setStyleSheet(QStringLiteral("QListView{background:transparent;border:none}"));
    rows_->viewport()->setAutoFillBackground(false);
    model_ = new ChatRoomListModel(controller, variant, rows_);
    rows_->setModel(model_);
    rows_->setItemDelegate(new ListChatDelegate(rows_));
    addWidget(rows_);

    connect(rows_, &QListView::clicked, this, [this](const QModelIndex& index) {
        if (!controller_ || !index.isValid() || model_->takesNoSpace(index.row())) return;
        ListChat::open(controller_, model_->room(index.row()), index.row(), variant_);
    });
    // Pictures of rows scrolled away or reset are dropped, so only rows in view hold one.
    connect(rows_->verticalScrollBar(), &QScrollBar::valueChanged, this, &ChatRoomListView::keepVisiblePictures);
    // QListView forgets its hidden rows on a reset, so they are hidden again here. The pictures
    // wait for the next turn of the event loop, after the handlers of the reset have run.
    connect(model_, &QAbstractItemModel::modelReset, this, [this] {
        hideRowsWithoutSpace();
        QTimer::singleShot(0, this, &ChatRoomListView::keepVisiblePictures);
    });
    // Rows the model already holds came without a reset that the handler above could hear.
    hideRowsWithoutSpace();

    if (controller) {
        if (group && controller->scrollGroupsController) controller->scrollGroupsController->attach(rows_);
        (group ? controller->isLoadingGroups : controller->isLoadingPrivate).listen(this, [this] { showState(); });
    }
    showState();
}

// Page 0 is the shimmer and page 1 the rows, by the order the constructor adds them. Without a
// controller nothing counts as loading, so the rows page shows.
void ChatRoomListView::showState() {
    const bool loading = controller_ && (variant_ == ListChat::Variant::Group ? controller_->isLoadingGroups()
                                                                              : controller_->isLoadingPrivate());
    setCurrentIndex(loading ? 0 : 1);
}

void ChatRoomListView::hideRowsWithoutSpace() {
    // Hidden rather than left out, so the rows keep the positions the controller counts.
    for (int i = 0, n = model_->rowCount(); i < n; ++i)
        if (model_->takesNoSpace(i)) rows_->setRowHidden(i, true);
}

void ChatRoomListView::keepVisiblePictures() {
    const QRect area = rows_->viewport()->rect();
    const QModelIndex first = rows_->indexAt(area.topLeft());
    // No row at the top left means no row is in view; the range 0 to -1 is empty, so every picture
    // is dropped.
    if (!first.isValid()) {
        model_->keepPictures(0, -1);
        return;
    }
    QModelIndex last = rows_->indexAt(QPoint(area.left(), area.bottom()));
    // A blank bottom edge means the list ends above it: with four rows in a taller area the range
    // runs from 0 to 3.
    const int end = last.isValid() ? last.row() : model_->rowCount() - 1;
    model_->keepPictures(first.row(), end);
}
