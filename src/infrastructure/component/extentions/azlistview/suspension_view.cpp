/*
 * Presents an observed contact list as a Qt list model and shows it in a view that can jump to a
 * row. The model copies no items: it reads them through a pointer on each request, so the list
 * must outlive it. Lookups by row or tag stop at the limited row count, so an item beyond it is
 * neither found nor jumped to.
 */
#include "infrastructure/component/extentions/azlistview/suspension_view.h"

#include "datalayers/models/contact/contact_helper.h"
#include "platform/rx.h"

#include <algorithm>

SuspensionListModel::SuspensionListModel(const qb::RxList<contact::ContactHelper>* items,
                                         std::optional<int> itemCount, QObject* parent)
    : QAbstractListModel(parent), items_(items), itemCount_(itemCount) {
    // The callback gets no details of the change, so the views are told to read everything again.
    if (items_) items_->listen(this, [this] {
        beginResetModel();
        endResetModel();
    });
}

void SuspensionListModel::setItemCount(std::optional<int> itemCount) {
    beginResetModel();
    itemCount_ = itemCount;
    endResetModel();
}

int SuspensionListModel::rowCount(const QModelIndex& parent) const {
    // A valid parent asks for the children of a row, and a flat list has none.
    if (parent.isValid() || !items_) return 0;
    const int held = int(items_->size());
    // With 5 items held, a limit of 8 gives 5, a limit of -1 gives 0 and no limit gives 5.
    return std::clamp(itemCount_.value_or(held), 0, held);
}

const contact::ContactHelper* SuspensionListModel::at(int row) const {
    if (row < 0 || row >= rowCount()) return nullptr;
    // The pointer leads into the list itself, as does the one given out under ItemRole, so it must
    // not be kept across a change of the list.
    return &items_->at(row);
}

QVariant SuspensionListModel::data(const QModelIndex& index, int role) const {
    const contact::ContactHelper* item = at(index.row());
    if (!item) return {};
    switch (role) {
    case Qt::DisplayRole:
    case TagRole: return item->tag;
    case ShowHeaderRole: return item->showHeader;
    case ItemRole: return QVariant::fromValue(item);
    default: return {};
    }
}

int SuspensionListModel::firstRowOf(const QString& tag) const {
    const int n = rowCount();
    for (int row = 0; row < n; ++row)
        if (items_->at(row).tag == tag) return row;
    return -1;
}

SuspensionView::SuspensionView(SuspensionListModel* model, QAbstractItemDelegate* itemBuilder, QWidget* parent)
    : QListView(parent), model_(model) {
    setObjectName(QStringLiteral("suspensionView"));
    setFrameShape(QFrame::NoFrame);
    setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setSelectionMode(QAbstractItemView::NoSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setMouseTracking(true);
    // Neither setModel nor setItemDelegate takes ownership, so the view becomes the parent of both
    // explicitly.
    model_->setParent(this);
    setModel(model_);
    if (itemBuilder) {
        itemBuilder->setParent(this);
        setItemDelegate(itemBuilder);
    }
}

void SuspensionView::jumpTo(int row) {
    const QModelIndex at = model_->index(row, 0);
    if (!at.isValid()) return;
    // Rows near the end may stay lower, because the scroll range ends before they reach the top.
    scrollTo(at, QAbstractItemView::PositionAtTop);
}
