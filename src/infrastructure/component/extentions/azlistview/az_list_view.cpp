/*
 * Puts three parts together: a model over the host's items, a body that shows its rows and a
 * letter bar laid over the body. The bar publishes presses and drags through a shared notifier;
 * the list listens, looks up the first row with that letter and scrolls the body there. The
 * notifier and the controller are owned here and reach the bar as raw pointers, so the bar has to
 * be destroyed before them.
 */
#include "infrastructure/component/extentions/azlistview/az_list_view.h"

#include "infrastructure/component/extentions/azlistview/index_bar.h"
#include "infrastructure/component/extentions/azlistview/suspension_view.h"

#include <QStyle>

QStringList AzListView::defaultIndexBarData() {
    QStringList letters;
    for (char c = 'A'; c <= 'Z'; ++c) letters << QString(QLatin1Char(c));
    letters << QStringLiteral("#");
    return letters;
}

AzListView::AzListView(Options o, QWidget* parent)
    : QWidget(parent), o_(std::move(o)), notifier_(IndexBarDragListener::create()),
      barController_(std::make_unique<IndexBarController>()) {
    setObjectName(QStringLiteral("azListView"));
    auto* model = new SuspensionListModel(o_.data, o_.itemCount);
    body_ = new SuspensionView(model, o_.itemBuilder, this);
    // The body is now the delegate's parent and deletes it, so the copy kept in the options is
    // dropped.
    o_.itemBuilder = nullptr;
    bar_ = new IndexBar({.data = o_.indexBarData, .width = o_.indexBarWidth, .itemHeight = o_.indexBarItemHeight,
                         .margin = o_.indexBarMargin, .look = o_.indexBarOptions, .notifier = notifier_.get(),
                         .controller = barController_.get()},
                        this);
    notifier_->listen(this, [this] { onDrag(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { showBodyOrEmpty(); });
    // The model was filled before the connection above existed, so the first check has to be made
    // by hand.
    showBodyOrEmpty();
    placeBar();
}

// Members are destroyed before QWidget deletes its children, so a bar left to the base class would
// outlive the notifier and controller it points to.
AzListView::~AzListView() {
    // The bar goes first: it lets go of its controller and removes the bubble.
    delete bar_;
}

void AzListView::setItemCount(std::optional<int> itemCount) {
    body_->listModel()->setItemCount(itemCount);
}

int AzListView::jumpToTag(const QString& tag) {
    const int row = body_->listModel()->firstRowOf(tag);
    if (row >= 0) body_->jumpTo(row);
    return row;
}

void AzListView::onDrag() {
    const IndexBarDragDetails& d = notifier_->value();
    // An absent action becomes -1, which matches no event; end and cancel leave the list where the
    // last letter put it.
    const int action = d.action.value_or(-1);
    if ((action == IndexBarDragDetails::actionDown || action == IndexBarDragDetails::actionUpdate) && d.tag)
        jumpToTag(*d.tag);
}

void AzListView::showBodyOrEmpty() {
    // No rows: an empty box, the bar still built.
    body_->setVisible(body_->listModel()->rowCount() > 0);
}

void AzListView::resizeEvent(QResizeEvent* e) {
    QWidget::resizeEvent(e);
    body_->setGeometry(rect());
    placeBar();
}

void AzListView::placeBar() {
    const QSize want = bar_->sizeHint();
    // A bar without width or letters takes no room and no touches.
    const bool empty = bar_->bar()->sizeHint().isEmpty();
    bar_->setVisible(!empty);
    if (empty) {
        bar_->setGeometry(QRect());
        return;
    }
    const QSize size = want.boundedTo(this->size());
    // In a right-to-left layout alignedRect mirrors the alignment, so AlignRight lands on the left
    // edge.
    bar_->setGeometry(QStyle::alignedRect(layoutDirection(), o_.indexBarAlignment, size, rect()));
    bar_->raise();
}
