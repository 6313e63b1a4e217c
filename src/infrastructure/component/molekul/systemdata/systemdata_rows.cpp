#include "infrastructure/component/molekul/systemdata/systemdata_rows.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QPainter>

void SystemdataRowModel::setRows(QList<SystemdataRow> rows) {
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

int SystemdataRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant SystemdataRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const SystemdataRow& row = rows_.at(index.row());
    if (role == Qt::DisplayRole) return row.cells;
    if (role == Qt::AccessibleTextRole) return row.cells.join(u' ');
    if (role == OnlineRole) return row.online;
    return {};
}

void SystemdataRowDelegate::paint(QPainter* p, const QStyleOptionViewItem& option, const QModelIndex& index) const {
    p->save();
    p->setRenderHint(QPainter::Antialiasing);
    const QRect r = option.rect;
    if (option.state & (QStyle::State_Selected | QStyle::State_MouseOver))
        p->fillRect(r, KitColor::argb(KitColor::lightGrey));
    p->setPen(QPen(KitColor::argb(KitColor::lightGrey), 1));
    p->drawLine(r.bottomLeft(), r.bottomRight());
    const QStringList cells = index.data(Qt::DisplayRole).toStringList();
    const int online = index.data(SystemdataRowModel::OnlineRole).toInt();
    int left = r.left() + 12;
    if (online >= 0) {
        p->setPen(Qt::NoPen);
        p->setBrush(KitColor::argb(online == 1 ? KitColor::successGreen : KitColor::grey));
        p->drawEllipse(QPointF(left + 5, r.center().y() + 0.5), 5, 5);
        left += 20;
    }
    qreal total = 0;
    for (qreal s : shares_) total += s;
    const int width = r.right() - 12 - left;
    qreal x = left;
    for (int i = 0; i < cells.size(); ++i) {
        const qreal share = i < shares_.size() && total > 0 ? shares_[i] / total : 1.0 / cells.size();
        const QRectF cell(x, r.top(), width * share - 8, r.height());
        p->setFont(i == 0 ? TextStyle{13, QFont::DemiBold}.font() : regular5.font());
        p->setPen(KitColor::argb(KitColor::darkText));
        p->drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
                    p->fontMetrics().elidedText(cells[i], Qt::ElideRight, int(cell.width())));
        x += width * share;
    }
    p->restore();
}

QSize SystemdataRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {200, kRowHeight}; }
