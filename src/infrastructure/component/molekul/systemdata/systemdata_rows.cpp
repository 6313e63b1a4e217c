/*
 * Paints rows of text cells in proportional columns and draws a heading row from the same column
 * arithmetic. Replacing the model's rows resets it, and that reset marks the delegate's cached
 * text widths stale; they are measured again the next time columns are asked for. Row painting and
 * the heading widget both get their positions from the delegate's columns(), so a change to the
 * width rules belongs there and nowhere else. Cells travel from model to delegate as one string
 * list per row, not as one index per cell.
 */
#include "infrastructure/component/molekul/systemdata/systemdata_rows.h"

#include "infrastructure/component/ion/color.h"
#include "infrastructure/component/ion/text.h"

#include <QFontMetrics>
#include <QListView>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace {

const TextStyle kFirstCell{13, QFont::DemiBold};

// Measuring and painting both take their fonts from here, so measured widths match the drawn text.
// Any column other than 0 gives the same font, which is why needs() can ask for column 1 on behalf
// of them all.
const QFont& systemdataCellFont(int column) {
    static const QFont first = kFirstCell.font();
    static const QFont other = regular5.font();
    return column == 0 ? first : other;
}

}  // namespace

void SystemdataRowModel::setRows(QList<SystemdataRow> rows) {
    // The reset pair also emits modelReset, which is what makes the delegate drop its measured
    // widths.
    beginResetModel();
    rows_ = std::move(rows);
    endResetModel();
}

// A flat list: a valid parent is a row, and rows have no children.
int SystemdataRowModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : int(rows_.size()); }

QVariant SystemdataRowModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rows_.size()) return {};
    const SystemdataRow& row = rows_.at(index.row());
    // The whole row comes back as a QStringList, which paint() unpacks; a delegate expecting a
    // plain string here would not find one.
    if (role == Qt::DisplayRole) return row.cells;
    if (role == Qt::AccessibleTextRole) return row.cells.join(u' ');
    if (role == OnlineRole) return row.online;
    return {};
}

SystemdataRowDelegate::SystemdataRowDelegate(QList<qreal> shares, SystemdataRowModel* model, QStringList headings,
                                             QObject* parent)
    : QStyledItemDelegate(parent), shares_(std::move(shares)), model_(model), headings_(std::move(headings)) {
    // Without a model the widths come from the headings alone, and there is nothing to listen to.
    if (!model) return;
    const auto remeasure = [this] { measured_ = false; };
    connect(model, &QAbstractItemModel::modelReset, this, remeasure);
    connect(model, &QAbstractItemModel::rowsInserted, this, remeasure);
    connect(model, &QAbstractItemModel::dataChanged, this, remeasure);
}

// Measures on first use and keeps the result until a model signal clears `measured_`. Entry 0
// stays 0, because the first column gives way instead of claiming room. Headings or cells beyond
// the number of shares are ignored.
const QList<int>& SystemdataRowDelegate::needs() const {
    if (measured_) return needs_;
    needs_ = QList<int>(shares_.size(), 0);
    const QFontMetrics heading(headingSemi5.font());
    for (int i = 1; i < headings_.size() && i < needs_.size(); ++i) needs_[i] = heading.horizontalAdvance(headings_[i]);
    if (model_) {
        const QFontMetrics cell(systemdataCellFont(1));
        for (const SystemdataRow& row : model_->rows())
            for (int i = 1; i < row.cells.size() && i < needs_.size(); ++i)
                needs_[i] = std::max(needs_[i], cell.horizontalAdvance(row.cells[i]));
    }
    measured_ = true;
    return needs_;
}

// Splits the width by share, then widens each later column that is too narrow and takes the
// difference from the first. With shares 2, 1, 1 over 400 the widths start as 200, 100, 100; if
// column 1 has a text 120 wide it needs 120 + 8 + 1 = 129, so the result is 171, 129, 100, still
// 400 in total.
QList<SystemdataColumn> SystemdataRowDelegate::columns(qreal left, qreal right) const {
    const QList<int>& need = needs();
    qreal total = 0;
    for (qreal s : shares_) total += s;
    const qreal width = std::max<qreal>(0, right - left);
    QList<qreal> widths;
    for (qreal s : shares_) widths << (total > 0 ? width * s / total : 0);
    qreal deficit = 0;
    for (int i = 1; i < widths.size(); ++i) {
        // The extra pixel keeps the text whole after paint() takes off the gap and truncates the
        // width to an integer.
        const qreal whole = need.value(i) + kCellGap + 1;
        if (widths[i] < whole) {
            deficit += whole - widths[i];
            widths[i] = whole;
        }
    }
    // The first column stops at 0. If the shortage is larger than that, the later columns keep
    // their widths and the row runs past `right`; wholeWidth() gives the width at which this does
    // not happen.
    if (!widths.isEmpty()) widths[0] = std::max<qreal>(0, widths[0] - deficit);
    QList<SystemdataColumn> out;
    qreal x = left;
    for (qreal w : widths) {
        out.append({x, w});
        x += w;
    }
    return out;
}

// Counts the first column as 0 wide and reserves the dot's room whether or not a row has one.
// Later texts of 50 and 60 give 24 + 20 + 59 + 69 = 172.
int SystemdataRowDelegate::wholeWidth() const {
    int width = 2 * kInset + kDotRoom;
    for (int i = 1; i < shares_.size(); ++i) width += needs().value(i) + kCellGap + 1;
    return width;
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
    int left = r.left() + kInset;
    // The dot is 10 wide and takes 20, so the columns of a row with a dot share 20 less than those
    // of a row without one.
    if (online >= 0) {
        p->setPen(Qt::NoPen);
        p->setBrush(KitColor::argb(online == 1 ? KitColor::successGreen : KitColor::grey));
        p->drawEllipse(QPointF(left + 5, r.center().y() + 0.5), 5, 5);
        left += kDotRoom;
    }
    const QList<SystemdataColumn> cols = columns(left, r.right() - kInset);
    for (int i = 0; i < cells.size() && i < cols.size(); ++i) {
        const QRectF cell(cols[i].left, r.top(), std::max<qreal>(0, cols[i].width - kCellGap), r.height());
        p->setFont(systemdataCellFont(i));
        p->setPen(KitColor::argb(KitColor::darkText));
        p->drawText(cell, Qt::AlignVCenter | Qt::AlignLeft,
                    p->fontMetrics().elidedText(cells[i], Qt::ElideRight, int(cell.width())));
    }
    p->restore();
}

QSize SystemdataRowDelegate::sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const { return {200, kRowHeight}; }

// `delegate` must not be null and must outlive this widget, since painting uses it unchecked; the
// list may go first.
SystemdataHeading::SystemdataHeading(QListView* list, SystemdataRowDelegate* delegate, QWidget* parent)
    : QWidget(parent), list_(list), delegate_(delegate) {
    // Follows the list's width, which a scroll bar narrows.
    if (list && list->verticalScrollBar())
        connect(list->verticalScrollBar(), &QScrollBar::rangeChanged, this, qOverload<>(&QWidget::update));
}

QSize SystemdataHeading::sizeHint() const { return {200, QFontMetrics(headingSemi5.font()).height() + 16}; }

QRectF SystemdataHeading::headingRect(int i) const {
    // The rows' own span: the list's viewport, in this widget's coordinates.
    qreal left = 0, right = width();
    if (list_ && list_->viewport()) {
        const QPoint at = mapFromGlobal(list_->viewport()->mapToGlobal(QPoint(0, 0)));
        left = at.x();
        right = at.x() + list_->viewport()->width();
    }
    // QRect::right(), which paint() uses, is left + width - 1; the same pixel comes off here so
    // that the heading divides the same span as a row without a dot.
    const QList<SystemdataColumn> cols = delegate_->columns(left + SystemdataRowDelegate::kInset, right - 1 - SystemdataRowDelegate::kInset);
    if (i < 0 || i >= cols.size()) return {};
    return QRectF(cols[i].left, 0, std::max<qreal>(0, cols[i].width - SystemdataRowDelegate::kCellGap), height());
}

void SystemdataHeading::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setFont(headingSemi5.font());
    p.setPen(KitColor::argb(KitColor::grey));
    const QStringList& heads = delegate_->headings();
    for (int i = 0; i < heads.size(); ++i) {
        const QRectF cell = headingRect(i);
        p.drawText(cell, Qt::AlignVCenter | Qt::AlignLeft, p.fontMetrics().elidedText(heads[i], Qt::ElideRight, int(cell.width())));
    }
}
